// Small vector symbols for icons, buttons and cards, drawn into a box.
#pragma once

#include <string>

#include "core/canvas.h"

namespace forge {

void DrawTick(Canvas& c, double x0, double y0, double x1, double y1, Rgb color, double width = 3.0);

// Symbols: shield, quad, reload, bot, guns, star, speed, missile, luck, ammo, armour, damage,
// time, money, repair, cross, skull, planet, rocket, plasma, laser, lightning, spread, ring, menu,
// nuke.
// Each is lit from the upper left and outlined dark.
void DrawSymbol(Canvas& c, const std::string& name, double x0, double y0, double x1, double y1, Rgb color);

}  // namespace forge
