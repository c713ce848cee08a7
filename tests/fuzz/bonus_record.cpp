// Bonus capsule records of the saved game.
#include "fuzz_support.h"
#include "record_support.h"

// Reads the input as a bonus in slot 0 of an emptied list, then updates and draws it for three
// frames. Clearing again at the end keeps it from the next input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> record = fuzz::RecordBytes(data, size, kBonusRecordSize);
    Rasterizer* display = fuzz::ScratchDisplay();
    ResetCombatState(fuzz::RecordMode(data, size, kBonusRecordSize));
    ClearBonuses();
    ReadBonusRecord(g_bonuses[0], record.data());
    for (int frame = 0; frame < 3; ++frame) {
        UpdateBonuses(0.033f);
        DrawBonuses(display);
    }
    ClearBonuses();
    ResetCombatState(kModePreamble);
    return 0;
}
