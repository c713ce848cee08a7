// Screen mock-ups for the contact sheet: the pictures placed where the game draws them and the
// texts written in the game's fonts by its own rules, so the set can be judged as screens.
#pragma once

#include <vector>

#include "fonts/font_rules.h"

namespace forge {

struct Painted;

// One 240 x 320 screen per entry, with a title; screens whose pictures are missing are skipped.
struct Mockup {
    std::string title;
    FontPreview screen;
};
std::vector<Mockup> MakeMockups(const std::vector<Painted>& painted);

}  // namespace forge
