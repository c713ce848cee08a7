// The hall of fame ("hallfame.hi"), read and then drawn as the screen shows it.
#include "frontend/hall_of_fame.h"

#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratchFile("hallfame.hi", data, size);
    fuzz::QuietStderr quiet;
    LoadHallFromFile(u"hallfame.hi");
    DrawHallOfFameScreen(0, 0, fuzz::ScratchDisplay());
    return 0;
}
