/*
 * Keeps a fixed pool of shop stations, from placement to storage. Spawning fills the first
 * inactive record, the update turns a station's trigger into a switch to the shop mode, and
 * drawing picks the current animation picture. Updating and drawing share g_shopStationCount as
 * their upper bound, so active records have to lie at the front of the pool.
 */
#include "space/shop_stations.h"

#include <cstring>

#include "combat/record_bytes.h"
#include "combat/saturating.h"
#include "shell/image_sets_space.h"
#include "shell/mode_machine.h"
#include "shell/shaders.h"
#include "space/structure_update.h"

ShopStation g_shopStations[kShopStationCount];
int32_t g_shopStationCount = 0;

namespace {

// Bounds both the row and the frame index of g_spaceStructureImages.
constexpr int32_t kRowPictures = 10;

}  // namespace

void SpawnShopStation(int32_t x, int32_t y) {
    for (ShopStation& station : g_shopStations) {
        if (station.m_active) continue;
        InitShopStation(station, x, y);
        // Stops after one record; with the pool full the loop runs out and no station appears.
        return;
    }
}

void InitShopStation(ShopStation& s, int32_t x, int32_t y) {
    // Counts on each call, so use it on a free record: initialising an active one again would
    // count it twice.
    ++g_shopStationCount;
    InitStructureRecord(s, x, y, kShopStationImageRow);
}

void ClearShopStations() {
    // The other fields keep old values until InitStructureRecord reuses the record.
    for (ShopStation& station : g_shopStations) station.m_active = 0;
    g_shopStationCount = 0;
}

void UpdateShopStations(float dt) {
    for (int32_t i = 0; i < g_shopStationCount && i < kShopStationCount; ++i) {
        ShopStation& s = g_shopStations[i];
        if (!UpdateStructureRecord(s, dt, nullptr)) continue;
        // A true result from UpdateStructureRecord opens the shop; the loop still goes on to the
        // remaining stations.
        s.m_triggered = 1;
        g_mode = kModeSpaceShop;
    }
}

void DrawShopStations(Rasterizer* display) {
    if (!display) return;
    for (int32_t i = 0; i < g_shopStationCount && i < kShopStationCount; ++i) {
        const ShopStation& s = g_shopStations[i];
        if (!s.m_active) continue;
        if (s.m_imageRow < 0 || s.m_imageRow >= kRowPictures || s.m_frame < 0 || s.m_frame >= kRowPictures)
            continue;
        const Surface* picture = g_spaceStructureImages[s.m_imageRow][s.m_frame];
        if (picture)
            DrawCentered(SaturatingTrunc(s.m_x - g_cameraX), SaturatingTrunc(s.m_y - g_cameraY), display,
                         picture);
    }
}

void WriteShopStationRecord(const ShopStation& s, uint8_t* out) {
    // Zeroes the bytes no field covers, such as 20 to 27.
    std::memset(out, 0, kShopStationRecordSize);
    PutU8(out, 4, s.m_active);
    PutF32(out, 8, s.m_x);
    PutF32(out, 12, s.m_y);
    PutI32(out, 16, s.m_imageRow);
    PutU8(out, 28, s.m_animated);
    // Fifteen four-byte entries fill offsets 32 to 91, right up to m_frame at 92.
    for (size_t i = 0; i < 15; ++i) PutI32(out, 32 + 4 * i, s.m_frames[i]);
    PutI32(out, 92, s.m_frame);
    PutF32(out, 96, s.m_frameTimer);
    PutF32(out, 100, s.m_framePeriod);
    PutI32(out, 104, s.m_reserved);
    PutI32(out, 108, s.m_triggerDistance);
    PutU8(out, 112, s.m_far);
    PutU8(out, 113, s.m_triggered);
}

void ReadShopStationRecord(ShopStation& s, const uint8_t* in) {
    s.m_active = GetU8(in, 4);
    s.m_x = GetF32(in, 8);
    s.m_y = GetF32(in, 12);
    s.m_imageRow = GetI32(in, 16);
    s.m_animated = GetU8(in, 28);
    for (size_t i = 0; i < 15; ++i) s.m_frames[i] = GetI32(in, 32 + 4 * i);
    s.m_frame = GetI32(in, 92);
    s.m_frameTimer = GetF32(in, 96);
    s.m_framePeriod = GetF32(in, 100);
    s.m_reserved = GetI32(in, 104);
    s.m_triggerDistance = GetI32(in, 108);
    s.m_far = GetU8(in, 112);
    s.m_triggered = GetU8(in, 113);
    const bool usable = s.m_imageRow == kShopStationImageRow &&
                        UsableStructureFrames(s.m_frames, s.m_frame, kRowPictures) &&
                        IsUsableRecordFloat(s.m_x) && IsUsableRecordFloat(s.m_y) &&
                        IsUsableRecordFloat(s.m_frameTimer) && IsUsableRecordFloat(s.m_framePeriod);
    // A record that fails a check is switched off, not repaired, so no bad index or float reaches
    // the update or the drawing.
    if (s.m_active && !usable) s.m_active = 0;
}
