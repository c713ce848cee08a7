// The interface's look, shared by panels, buttons, frames and icons: dark steel with cyan
// highlights, bevelled edges and inset screens.
#pragma once

#include <string>
#include <vector>

#include "core/canvas.h"
#include "fonts/freetype_text.h"
#include "painters/painter.h"

namespace forge {

struct SteelLook {
    Rgb plateTop = Hex(0x4a5a6c);
    Rgb plateBottom = Hex(0x222a36);
    Rgb edgeLight = Hex(0x9fb8cc);
    Rgb edgeDark = Hex(0x0c1016);
    Rgb accent = Hex(0x30e0ff);  // cyan highlight
    Rgb screen = Hex(0x04121c);
    Rgb text = Hex(0xd8f6ff);
};

SteelLook SteelFrom(const Params& p);

// A bevelled plate over a polygon (light upper-left edge, dark lower-right, brushed noise).
void SteelPlate(Canvas& c, const std::vector<Vec2>& poly, const SteelLook& look, uint64_t seed,
                double bevel = 2.0);
// A rounded rectangle plate.
void SteelRect(Canvas& c, double x0, double y0, double x1, double y1, double radius, const SteelLook& look,
               uint64_t seed, double bevel = 2.0);
// A dark inset (screen or slot) with an inner shadow and a faint cyan rim.
void Recess(Canvas& c, double x0, double y0, double x1, double y1, double radius, const SteelLook& look,
            bool glass = true);
// A raised button with a centred label.
void Button(Canvas& c, double x0, double y0, double x1, double y1, const std::string& label,
            const SteelLook& look, uint64_t seed, int textSize = 9);
// A small interface label (bold, hinted, outlined), centred on cx with its baseline at y.
void SmallLabel(Canvas& c, const std::string& text, double cx, double baseline, int size, Rgb top, Rgb bottom,
                bool outline = true);
// A glowing cyan line.
void AccentLine(Canvas& c, Vec2 a, Vec2 b, const SteelLook& look, double width = 1.0);
// A rivet.
void Rivet(Canvas& c, double x, double y, const SteelLook& look);

// Draws a list of interface elements given as text, one command per ';':
//   plate X0 Y0 X1 Y1 [R]        raised steel plate        recess X0 Y0 X1 Y1 [R]   dark inset
//   poly X Y X Y ...             plate over a polygon      hole X0 Y0 X1 Y1 [R]     cut back to empty
//   button X0 Y0 X1 Y1 LABEL..   raised button             black X0 Y0 X1 Y1        flat pure black
//   text CX BASE SIZE WORDS..    centred label             ltext X BASE SIZE WORDS..  left-aligned label
//   line X0 Y0 X1 Y1             cyan accent line          rivet X Y
//   grid X0 Y0 X1 Y1 STEP        faint screen grid         fill X0 Y0 X1 Y1 #rrggbb   flat colour
//   frame X0 Y0 X1 Y1 [R]        a bevelled outline only  symbol NAME X0 Y0 X1 Y1 [#rrggbb]
//   underline X0 Y0 X1 Y1        a row's underline, fading to the left
void DrawElements(Canvas& c, const std::string& commands, const SteelLook& look, uint64_t seed);

}  // namespace forge
