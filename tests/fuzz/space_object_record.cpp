// Space-object records of the saved game (ships, worms, asteroids, wreckage, mines).
#include "space_record_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> record = fuzz::RecordBytes(data, size, kSpaceObjectRecordSize);
    const int32_t slot = fuzz::RecordSlot(data, size, kSpaceObjectRecordSize, kSpaceObjectCount);
    fuzz::StartSpaceScene();
    ReadSpaceObjectRecord(g_spaceObjects[slot], record.data());
    fuzz::PlayLoadedSpace();
    space_test::ResetSpaceState();
    return 0;
}
