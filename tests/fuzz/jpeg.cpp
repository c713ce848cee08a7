// JPEG pictures, as the pack and the program folder hold them.
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "platform/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The GIF target covers the other decoder.
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return 0;
    fuzz::CheckDecodedPicture(LoadImageMemory(data, size));
    return 0;
}
