// The shop stations where the ship docks to enter the space shop.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/rasterizer.h"

constexpr int32_t kShopStationCount = 12;
constexpr size_t kShopStationRecordSize = 116;
// The row of the station's pictures among the space structures.
constexpr int32_t kShopStationImageRow = 5;

struct ShopStation {
    uint8_t m_active = 0;
    float m_x = 0.0f;  // world position of the centre
    float m_y = 0.0f;
    int32_t m_imageRow = 0;
    uint8_t m_animated = 0;
    int32_t m_frames[15] = {};  // ended by -1
    int32_t m_frame = 0;        // index into m_frames
    float m_frameTimer = 0.0f;
    float m_framePeriod = 0.0f;
    int32_t m_reserved = 0;
    int32_t m_triggerDistance = 0;  // half-width of the docking box
    uint8_t m_far = 0;
    uint8_t m_triggered = 0;  // docking latch: the ship has not left the box since it docked
};

extern ShopStation g_shopStations[kShopStationCount];
// Stations placed since the last clear; they are slots 0 to the count - 1.
extern int32_t g_shopStationCount;

void SpawnShopStation(int32_t x, int32_t y);
void InitShopStation(ShopStation& station, int32_t x, int32_t y);
void ClearShopStations();
// Flying into a station's box opens the space shop.
void UpdateShopStations(float dt);
void DrawShopStations(Rasterizer* display);

// Saved-game record. A read station that does not show the station's pictures, or whose frame
// list or position cannot be used, comes back inactive.
void WriteShopStationRecord(const ShopStation& station, uint8_t* out);
void ReadShopStationRecord(ShopStation& station, const uint8_t* in);
