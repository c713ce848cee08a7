// Screen mock-ups for the contact sheet: the pictures placed where the game draws them and the
// texts written in the game's fonts by its own rules, so the set can be judged as screens.
#pragma once

#include <string>
#include <vector>

#include "fonts/font_rules.h"

namespace forge {

struct Painted;

// One 240 x 320 screen per entry, with a title; screens whose pictures are missing are skipped.
struct Mockup {
    std::string title;
    FontPreview screen;
};
// `pages`: the help pages' texts as the game reads them (name, text), drawn as the page screens.
struct PageText {
    std::string name, text;
};
std::vector<Mockup> MakeMockups(const std::vector<Painted>& painted, const std::vector<PageText>& pages = {});

}  // namespace forge
