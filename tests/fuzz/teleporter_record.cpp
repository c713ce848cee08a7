// Teleporter records of the saved game.
#include "space_record_support.h"

// Overwrites one teleporter in a fresh space scene with the input's record, then checks the state
// and plays frames.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> record = fuzz::RecordBytes(data, size, kTeleporterRecordSize);
    const int32_t slot = fuzz::RecordSlot(data, size, kTeleporterRecordSize, kTeleporterCount);
    fuzz::StartSpaceScene();
    ReadTeleporterRecord(g_teleporters[slot], record.data());
    // Runs from 1 to kTeleporterCount, the highest CheckSpaceState accepts.
    g_teleporterCount = slot + 1;
    fuzz::PlayLoadedSpace();
    space_test::ResetSpaceState();
    return 0;
}
