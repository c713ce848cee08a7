// Shot records of the saved game.
#include "combat/bullet_draw.h"
#include "combat/bullet_flight.h"
#include "combat/bullet_hits.h"
#include "fuzz_support.h"
#include "record_support.h"

// Puts one shot from the input in slot 0, then moves, collides and draws it for three frames, with
// the collision pass that fits the mode the input chose.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> record = fuzz::RecordBytes(data, size, kBulletRecordSize);
    const GameMode mode = fuzz::RecordMode(data, size, kBulletRecordSize);
    Rasterizer* display = fuzz::ScratchDisplay();
    ResetCombatState(mode);
    ReadBulletRecord(g_bullets[0], record.data());
    // The record went straight into the array, so the mark is set by hand to cover slot 0.
    g_bulletHighWater = 1;
    ClampBulletHighWater();
    for (int frame = 0; frame < 3; ++frame) {
        UpdateBullets(0.033f);
        if (mode == kModeSpace)
            CollideBulletsInSpace(0.033f);
        else
            CollideBulletsOnGround(0.033f);
        DrawBullets(display, 0.033f);
    }
    ResetCombatState(kModePreamble);
    return 0;
}
