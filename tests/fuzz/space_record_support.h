// The space records of the saved game: an input is one record (cut or padded with zeros to its
// size), then one byte choosing its slot in the pool. The record is read as a saved game reads
// it, the loaded state is checked as after a load, and nothing out of range may survive that;
// then a few whole space frames work with what it holds, over small stand-in pictures so that
// every drawing call really draws.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "combat/saturating.h"
#include "fuzz_support.h"
#include "record_support.h"
#include "shell/image_sets_space.h"
#include "space_fixture.h"

namespace fuzz {

inline int32_t RecordSlot(const uint8_t* data, size_t size, size_t recordSize, int32_t poolSize) {
    return size > recordSize ? data[recordSize] % poolSize : 0;
}

// Every picture slot of the space frame's own tables holds one small picture.
inline void StandInSpacePictures() {
    static Surface picture;
    if (picture.m_width == 0) picture.AllocatePixels(6, 5);
    const auto fill = [](Surface** table, size_t n) {
        for (size_t i = 0; i < n; ++i) table[i] = &picture;
    };
    fill(&g_spaceStructureImages[0][0], 100);
    fill(g_teleporterImages, 4);
    fill(g_teleporterGlowImages, 18);
    fill(&g_mineImages[0][0], 50);
    fill(g_enemyShipImages, 45);
    fill(&g_asteroidImages[0][0], 200);
    fill(&g_driftImages[0][0], 200);
    fill(g_wormHeadImages, 10);
    fill(g_wormBodyImages, 10);
    fill(g_wormTailImages, 10);
    fill(g_planetImages, 20);
}

// A space scene around the record under test: Earth, the ship at rest at the centre, one of
// each structure near it.
inline Rasterizer* StartSpaceScene() {
    space_test::ResetSpaceState();
    StandInSpacePictures();
    InitHomePlanet(g_planets[0], 12000, 12000);
    g_planetCount = 1;
    SpawnShopStation(12150, 12000);
    InitTeleporter(g_teleporters[0], 11800, 12100, 0);
    SpawnAlienBase(12000, 12200, 3);
    return ScratchDisplay();
}

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "space state out of range: %s\n", what);
    std::abort();
}

inline bool FrameListEnds(const int32_t* frames, int32_t frame, int32_t pictures) {
    int32_t end = 0;
    while (end < 15 && frames[end] >= 0) {
        if (frames[end] >= pictures) return false;
        ++end;
    }
    return end > 0 && end < 15 && frame >= 0 && frame < end;
}

// What every use of the pools relies on after a load. Once frames have run, positions and
// speeds may have grown past the load's limit; they must still be numbers.
inline bool g_framesRun = false;
inline bool Usable(float v) {
    return g_framesRun ? std::isfinite(v) : IsUsableRecordFloat(v);
}

inline void CheckSpaceState() {
    for (const Planet& p : g_planets) {
        if (!p.m_active) continue;
        if (p.m_picture < 0 || p.m_picture > 19 || p.m_nameIndex < 0 || p.m_nameIndex >= kPlanetNameSlots)
            Fail("planet picture or name");
        for (int32_t race : p.m_races)
            if (race < -1 || race > 4) Fail("planet race");
    }
    for (const SpaceObject& o : g_spaceObjects)
        if (o.m_active &&
            (!Usable(o.m_x) || !Usable(o.m_y) || o.m_frame < 0 || o.m_frame >= kSpaceObjectFrameCount))
            Fail("space object");
    const PlayerShip& s = g_playerShip;
    if (!Usable(s.m_x) || !Usable(s.m_y) || !Usable(s.m_vx) || !Usable(s.m_vy) || s.m_bankFrame < 0 ||
        s.m_bankFrame > 6 || s.m_activeSlot < 0 || s.m_activeSlot > 1 || s.m_armourKind < 0 ||
        s.m_armourKind > 3 || s.m_engineKind < 0 || s.m_engineKind > 3)
        Fail("player ship");
    int32_t bases = 0;
    for (const AlienBase& b : g_alienBases) {
        if (!b.m_active) continue;
        ++bases;
        bool ended = false;
        for (const auto& sub : b.m_subCircles) ended = ended || sub[0] == -1;
        if (b.m_baseType < 0 || b.m_baseType > 3 || !ended || !FrameListEnds(b.m_frames, b.m_frame, 10) ||
            !Usable(b.m_x) || !Usable(b.m_y))
            Fail("alien base");
    }
    if (bases != g_alienBaseCount) Fail("alien base count");
    for (const ShopStation& st : g_shopStations)
        if (st.m_active && (st.m_imageRow != 5 || !FrameListEnds(st.m_frames, st.m_frame, 10) ||
                            !Usable(st.m_x) || !Usable(st.m_y)))
            Fail("shop station");
    for (const Teleporter& t : g_teleporters)
        if (t.m_active && (t.m_slot < 0 || t.m_slot >= kTeleporterCount || t.m_frame < 0 || t.m_frame > 3 ||
                           !FrameListEnds(t.m_frames, t.m_frame, 4) || !Usable(t.m_x) || !Usable(t.m_y)))
            Fail("teleporter");
    if (g_shopStationCount < 0 || g_shopStationCount > kShopStationCount || g_teleporterCount < 0 ||
        g_teleporterCount > kTeleporterCount)
        Fail("structure counts");
    if (!Usable(g_cameraX) || !Usable(g_cameraY)) Fail("camera");
}

// The load's own check, the state as it must then be, a few frames, and the state again.
inline void PlayLoadedSpace() {
    CheckLoadedSpaceState();
    g_framesRun = false;
    CheckSpaceState();
    for (int32_t frame = 0; frame < 4; ++frame) {
        g_frameCounter = frame;
        g_mode = kModeSpace;
        SpaceFrame(0.033f);
    }
    g_framesRun = true;
    CheckSpaceState();
}

}  // namespace fuzz
