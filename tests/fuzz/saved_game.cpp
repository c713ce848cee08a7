// Saved games ("save1.kv"): the slot list reads the header, the load takes the whole file.
#include "frontend/saved_game.h"

#include <cstdint>

#include "frontend/save_screens.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratchFile("save1.kv", data, size);
    fuzz::QuietStderr quiet;
    ReadSaveSlots();
    LoadGame(u"save1.kv");
    return 0;
}
