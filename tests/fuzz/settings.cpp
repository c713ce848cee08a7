// The options and the player's name ("settings.cfg").
#include "frontend/settings.h"

#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratchFile("settings.cfg", data, size);
    fuzz::QuietStderr quiet;
    LoadSettings();
    return 0;
}
