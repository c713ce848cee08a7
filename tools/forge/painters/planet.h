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

// Earth as the story pictures and the splash show it, one planet everywhere: the same blue seas
// and green continents with their deserts, mountains, ice and weather, seen turned by `spin`
// (a fraction of a turn) and leaned toward the eye by `pitch` (radians: a globe seen from above
// its north shows more of its middle). `smog` (0-1) veils it in the brown haze of the preamble's
// sick Earth.
void DrawEarth(Canvas& c, double cx, double cy, double radius, double spin, double smog = 0.0,
               double pitch = 0.0);

}  // namespace forge
