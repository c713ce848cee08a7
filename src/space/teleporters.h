// The teleporters that move the ship on to the next one of the world, the last one leading back
// to the first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/rasterizer.h"

constexpr int32_t kTeleporterCount = 12;
constexpr size_t kTeleporterRecordSize = 124;
constexpr int32_t kTeleporterPictures = 4;
constexpr int32_t kTeleporterGlowFrames = 18;

struct Teleporter {
    uint8_t m_active = 0;
    float m_x = 0.0f;  // world position of the centre
    float m_y = 0.0f;
    int32_t m_slot = 0;  // index of this record in g_teleporters
    int32_t m_imageRow = 0;
    uint8_t m_animated = 0;
    int32_t m_frames[15] = {};  // ended by -1
    int32_t m_frame = 0;        // index into m_frames, also the picture shown
    float m_frameTimer = 0.0f;
    float m_framePeriod = 0.0f;
    int32_t m_glowCounter = 0;  // updates near the ship; the glow picture is this modulo 18
    int32_t m_reserved = 0;
    int32_t m_triggerDistance = 0;  // half-width of the jump box
    uint8_t m_far = 0;
    uint8_t m_triggered = 0;  // arrival latch: the ship has not left the box since it arrived
};

extern Teleporter g_teleporters[kTeleporterCount];
// Teleporters placed since the last clear; they are slots 0 to the count - 1.
extern int32_t g_teleporterCount;

// A teleporter at a random point far from the others and clear of planets, stations and bases.
void PlaceTeleporter(int32_t worldWidth, int32_t worldHeight);
void InitTeleporter(Teleporter& teleporter, int32_t x, int32_t y, int32_t slot);
void ClearTeleporters();
// Flying into a teleporter's box jumps the ship on.
void UpdateTeleporters(float dt);
void DrawTeleporters(Rasterizer* display);
void TeleportShip(const Teleporter& teleporter);
// The glow picture of a counter, 0-17 whatever the counter holds.
int32_t TeleporterGlowFrame(int32_t counter);

// Saved-game record. A read teleporter with a slot outside the pool, a frame list or position
// that cannot be used comes back inactive.
void WriteTeleporterRecord(const Teleporter& teleporter, uint8_t* out);
void ReadTeleporterRecord(Teleporter& teleporter, const uint8_t* in);
