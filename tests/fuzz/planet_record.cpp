// Planet records of the saved game.
#include "space_record_support.h"

// Loads the record into a slot taken from the input, then plays space with it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> record = fuzz::RecordBytes(data, size, kPlanetRecordSize);
    const int32_t slot = fuzz::RecordSlot(data, size, kPlanetRecordSize, kPlanetCount);
    fuzz::StartSpaceScene();
    ReadPlanetRecord(g_planets[slot], record.data());
    // The count has to take in the loaded slot: slot 4 makes it 5.
    g_planetCount = slot + 1;
    fuzz::PlayLoadedSpace();
    space_test::ResetSpaceState();
    return 0;
}
