// The game's glyph-table font objects by the names the forge's glyph tables give them.
#pragma once

#include <string>

#include "shell/glyph_table_font.h"

namespace forge_test {

// nullptr for a name the game has no font of.
inline GlyphTableFont* GameTableFont(const std::string& name) {
    const struct {
        const char* name;
        GlyphTableFont* font;
    } fonts[] = {{"g_fontText1", &g_fontText1},       {"g_fontText2", &g_fontText2},
                 {"g_fontDigital1", &g_fontDigital1}, {"g_fontDigital2", &g_fontDigital2},
                 {"g_fontDigital3", &g_fontDigital3}, {"g_fontDigital4", &g_fontDigital4},
                 {"g_fontDigital5", &g_fontDigital5}, {"g_fontDigital6", &g_fontDigital6},
                 {"g_fontDigital7", &g_fontDigital7}, {"g_fontDigital8", &g_fontDigital8},
                 {"g_fontDigital9", &g_fontDigital9}};
    for (const auto& f : fonts)
        if (name == f.name) return f.font;
    return nullptr;
}

}  // namespace forge_test
