// GIF pictures, as the pack and the program folder hold them.
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "platform/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The JPEG target covers the other decoder.
    if (size < 6 || std::memcmp(data, "GIF8", 4) != 0) return 0;
    fuzz::CheckDecodedPicture(LoadImageMemory(data, size));
    return 0;
}
