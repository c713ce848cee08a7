// The teleporters that move the ship on to the next one of the world.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/rasterizer.h"

constexpr int32_t kTeleporterCount = 12;
constexpr size_t kTeleporterRecordSize = 124;

struct Teleporter {
    uint8_t m_active = 0;
    float m_x = 0.0f;  // world position of the centre
    float m_y = 0.0f;
    int32_t m_slot = 0;  // index of this record in g_teleporters
    int32_t m_imageRow = 0;
    uint8_t m_animated = 0;
    int32_t m_frames[15] = {};
    int32_t m_frame = 0;
    float m_frameTimer = 0.0f;
    float m_framePeriod = 0.0f;
    int32_t m_glowCounter = 0;
    int32_t m_reserved = 0;
    int32_t m_triggerDistance = 0;  // half-width of the jump box
    uint8_t m_far = 0;
    uint8_t m_triggered = 0;  // arrival latch
};

extern Teleporter g_teleporters[kTeleporterCount];
// Teleporters placed since the last clear.
extern int32_t g_teleporterCount;

void PlaceTeleporter(int32_t worldWidth, int32_t worldHeight);
void ClearTeleporters();
void UpdateTeleporters(float dt);
void DrawTeleporters(Rasterizer* display);

// Saved-game record; what is not yet a field is written as zeros.
void WriteTeleporterRecord(const Teleporter& teleporter, uint8_t* out);
void ReadTeleporterRecord(Teleporter& teleporter, const uint8_t* in);
