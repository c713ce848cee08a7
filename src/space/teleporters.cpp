#include "space/teleporters.h"

#include <cstring>

#include "combat/record_bytes.h"

Teleporter g_teleporters[kTeleporterCount];
int32_t g_teleporterCount = 0;

// The jumps come with the rest of the space structures; until then the galaxy has none.
void PlaceTeleporter(int32_t, int32_t) {}
void ClearTeleporters() {
    g_teleporterCount = 0;
    for (Teleporter& teleporter : g_teleporters) {
        teleporter.m_active = 0;
        teleporter.m_x = 0.0f;
    }
}
void UpdateTeleporters(float) {}
void DrawTeleporters(Rasterizer*) {}

void WriteTeleporterRecord(const Teleporter& t, uint8_t* out) {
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
}
