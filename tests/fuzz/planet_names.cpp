// The galaxy's planet names ("planetnames.txt").
#include <cstdint>

#include "fuzz_support.h"
#include "space/galaxy.h"

// Stores the input as the scratch folder's name list, then loads it by name with stderr silenced.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratchFile("planetnames.txt", data, size);
    fuzz::QuietStderr quiet;
    LoadPlanetNames(u"planetnames.txt");
    return 0;
}
