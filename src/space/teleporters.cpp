/*
 * Places the world's teleporters, moves the ship along them, draws them and converts them to and
 * from saved-game records. Slots are filled from 0 and g_teleporterCount bounds the update and
 * draw loops, so active records have to sit at the front of the pool. The update asks
 * UpdateStructureRecord whether the ship has entered a box, and TeleportShip then sends it to the
 * next slot and closes the latch there so that it is not passed on at once.
 */
#include "space/teleporters.h"

#include <cstring>

#include "combat/record_bytes.h"
#include "combat/saturating.h"
#include "shell/image_sets_space.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shaders.h"
#include "shell/sounds.h"
#include "space/alien_bases.h"
#include "space/galaxy.h"
#include "space/shop_stations.h"
#include "space/structure_update.h"

Teleporter g_teleporters[kTeleporterCount];
int32_t g_teleporterCount = 0;

namespace {

constexpr int32_t kTeleporterSpacing = 2500;
constexpr int32_t kStructureSpacing = 300;

// Compares only with the slots before the new one, which is enough because PlaceTeleporter passes
// the first free slot.
bool FreePlaceForTeleporter(int32_t slot, int32_t x, int32_t y) {
    for (int32_t k = 0; k < slot; ++k) {
        const Teleporter& t = g_teleporters[k];
        if (t.m_active &&
            CloserThan(t.m_x, t.m_y, static_cast<float>(x), static_cast<float>(y), kTeleporterSpacing))
            return false;
    }
    return !NearPlaced(x, y, kStructureSpacing, kPlacedPlanets | kPlacedStations | kPlacedBases);
}

}  // namespace

void PlaceTeleporter(int32_t w, int32_t h) {
    int32_t slot = 0;
    while (slot < kTeleporterCount && g_teleporters[slot].m_active) ++slot;
    // With the pool full, nothing is placed and the count stays as it is.
    if (slot == kTeleporterCount) return;
    // A world too crowded for the rule takes the last point drawn rather than spinning for ever
    // on the new-campaign screen.
    int32_t x = 0;
    int32_t y = 0;
    for (int32_t draw = 0; draw < kStructurePlacementDraws; ++draw) {
        DrawPlacementPoint(w, h, &x, &y);
        if (FreePlaceForTeleporter(slot, x, y)) break;
    }
    InitTeleporter(g_teleporters[slot], x, y, slot);
}

void InitTeleporter(Teleporter& t, int32_t x, int32_t y, int32_t slot) {
    // Counts on each call, so calling this for a slot already in use would push the count past the
    // records really placed.
    ++g_teleporterCount;
    // The row is written as for a station; teleporters draw their own pictures.
    InitStructureRecord(t, x, y, kShopStationImageRow);
    t.m_slot = slot;
}

void ClearTeleporters() {
    g_teleporterCount = 0;
    for (Teleporter& teleporter : g_teleporters) {
        teleporter.m_active = 0;
        teleporter.m_x = 0.0f;
    }
}

void UpdateTeleporters(float dt) {
    for (int32_t i = 0; i < g_teleporterCount && i < kTeleporterCount; ++i) {
        Teleporter& t = g_teleporters[i];
        // After a jump the loop goes on with the ship at its new place, often the very next slot.
        // The latch set there makes that record return false; without it the ship would run down
        // the chain in one pass.
        if (UpdateStructureRecord(t, dt, &t.m_glowCounter)) TeleportShip(t);
    }
}

void TeleportShip(const Teleporter& from) {
    const int32_t next = from.m_slot + 1;
    // The range is tested before the slot is read, so slot 11 wraps to 0. With three placed, slot
    // 2 finds slot 3 inactive and also leads to 0. A lone teleporter leads to itself.
    Teleporter& to = next >= 0 && next < kTeleporterCount && g_teleporters[next].m_active
                         ? g_teleporters[next]
                         : g_teleporters[0];
    // Only a damaged saved game can leave slot 0 empty: the ship then stays where it is.
    if (!to.m_active) return;
    g_speaker.playSound(g_spaceTeleportSound, hssSpeaker::kUnityGain);
    g_playerShip.m_x = to.m_x;
    g_playerShip.m_y = to.m_y;
    // The camera jumps along with the ship, since DrawTeleporters places its pictures relative to
    // it.
    g_cameraX = to.m_x;
    g_cameraY = to.m_y;
    to.m_triggered = 1;
}

int32_t TeleporterGlowFrame(int32_t counter) {
    // The remainder takes the sign of the counter, which can wrap below zero: -1 gives -1 and
    // becomes 17, a valid index.
    const int32_t r = counter % kTeleporterGlowFrames;
    return r < 0 ? r + kTeleporterGlowFrames : r;
}

void DrawTeleporters(Rasterizer* display) {
    if (!display) return;
    for (int32_t i = 0; i < g_teleporterCount && i < kTeleporterCount; ++i) {
        const Teleporter& t = g_teleporters[i];
        if (!t.m_active) continue;
        const int32_t x = SaturatingTrunc(t.m_x - g_cameraX);
        const int32_t y = SaturatingTrunc(t.m_y - g_cameraY);
        if (t.m_frame >= 0 && t.m_frame < kTeleporterPictures && g_teleporterImages[t.m_frame])
            DrawCentered(x, y, display, g_teleporterImages[t.m_frame]);
        if (const Surface* glow = g_teleporterGlowImages[TeleporterGlowFrame(t.m_glowCounter)])
            DrawCenteredAdditive(x, y, display, glow);
    }
}

void WriteTeleporterRecord(const Teleporter& t, uint8_t* out) {
    // Clears the bytes no field covers, such as 5 to 7 and 24 to 31, so equal teleporters give
    // equal records.
    std::memset(out, 0, kTeleporterRecordSize);
    PutU8(out, 4, t.m_active);
    PutF32(out, 8, t.m_x);
    PutF32(out, 12, t.m_y);
    PutI32(out, 16, t.m_slot);
    PutI32(out, 20, t.m_imageRow);
    PutU8(out, 32, t.m_animated);
    for (size_t i = 0; i < 15; ++i) PutI32(out, 36 + 4 * i, t.m_frames[i]);
    PutI32(out, 96, t.m_frame);
    PutF32(out, 100, t.m_frameTimer);
    PutF32(out, 104, t.m_framePeriod);
    PutI32(out, 108, t.m_glowCounter);
    PutI32(out, 112, t.m_reserved);
    PutI32(out, 116, t.m_triggerDistance);
    PutU8(out, 120, t.m_far);
    PutU8(out, 121, t.m_triggered);
}

// Leaves g_teleporterCount alone, so the caller has to restore the count for the loops to reach
// the records.
void ReadTeleporterRecord(Teleporter& t, const uint8_t* in) {
    t.m_active = GetU8(in, 4);
    t.m_x = GetF32(in, 8);
    t.m_y = GetF32(in, 12);
    t.m_slot = GetI32(in, 16);
    t.m_imageRow = GetI32(in, 20);
    t.m_animated = GetU8(in, 32);
    for (size_t i = 0; i < 15; ++i) t.m_frames[i] = GetI32(in, 36 + 4 * i);
    t.m_frame = GetI32(in, 96);
    t.m_frameTimer = GetF32(in, 100);
    t.m_framePeriod = GetF32(in, 104);
    t.m_glowCounter = GetI32(in, 108);
    t.m_reserved = GetI32(in, 112);
    t.m_triggerDistance = GetI32(in, 116);
    t.m_far = GetU8(in, 120);
    t.m_triggered = GetU8(in, 121);
    // The picture shown is the frame index itself, so the list may not be longer than the pictures.
    const bool usable =
        t.m_slot >= 0 && t.m_slot < kTeleporterCount &&
        UsableStructureFrames(t.m_frames, t.m_frame, kTeleporterPictures, kTeleporterPictures) &&
        IsUsableRecordFloat(t.m_x) && IsUsableRecordFloat(t.m_y) && IsUsableRecordFloat(t.m_frameTimer) &&
        IsUsableRecordFloat(t.m_framePeriod);
    // A list of up to four entries passes, the length InitStructureRecord writes. With a longer
    // one the animation would step m_frame to 4, past the last picture.
    if (t.m_active && !usable) t.m_active = 0;
}
