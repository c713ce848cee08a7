// Lit spheres: planets, moons and the menu's backdrop planet. Light comes from the upper left.
#pragma once

#include <cstdint>
#include <string>

#include "core/canvas.h"
#include "manifest.h"

namespace forge {

struct PlanetLook {
    std::string kind = "earth";  // earth, rock, gas, ice, lava, toxic
    Rgb deep = Hex(0x10306a), shallow = Hex(0x2a70c0), land = Hex(0x3c8a3a), high = Hex(0x8a7a50),
        ice = Hex(0xf0f8ff), atmosphere = Hex(0x70b0ff);
    double seaLevel = 0.52;
    double clouds = 0.35;  // 0 for none
    double spin = 0.0;     // turns the surface (for animation frames)
    double night = 0.08;   // brightness of the dark side
    int craters = 0;       // impact craters scattered over the surface
};

PlanetLook PlanetFrom(const Params& p);
void DrawPlanet(Canvas& c, double cx, double cy, double radius, const PlanetLook& look, uint64_t seed);

}  // namespace forge
