// The player ship's record of the saved game.
#include "space_record_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> record = fuzz::RecordBytes(data, size, kPlayerShipRecordSize);
    fuzz::StartSpaceScene();
    ReadPlayerShipRecord(g_playerShip, record.data());
    fuzz::PlayLoadedSpace();
    space_test::ResetSpaceState();
    return 0;
}
