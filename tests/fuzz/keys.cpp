// The key bindings ("keys.cfg").
#include <cstdint>

#include "frontend/key_bindings.h"
#include "fuzz_support.h"

// Stores the input as the scratch folder's keys.cfg, then loads the bindings from it with stderr
// silenced.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratchFile("keys.cfg", data, size);
    fuzz::QuietStderr quiet;
    LoadButtonsFromFile(u"keys.cfg");
    return 0;
}
