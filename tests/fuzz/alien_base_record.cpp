// Alien-base records of the saved game.
#include "space_record_support.h"

// Overwrites one alien base, in a slot taken from the input, once the scene stands, then plays
// space and resets the state.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> record = fuzz::RecordBytes(data, size, kAlienBaseRecordSize);
    const int32_t slot = fuzz::RecordSlot(data, size, kAlienBaseRecordSize, kAlienBaseCount);
    fuzz::StartSpaceScene();
    ReadAlienBaseRecord(g_alienBases[slot], record.data());
    fuzz::PlayLoadedSpace();
    space_test::ResetSpaceState();
    return 0;
}
