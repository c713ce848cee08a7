// The front-end fixture with a fresh campaign for the adviser: no hint shown, no dialog open,
// planets, objects and effects cleared, hints on.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>

#include "combat/effects.h"
#include "frontend/hint_dialogs.h"
#include "frontend/hint_triggers.h"
#include "frontend_fixture.h"
#include "program_folder.h"
#include "shell/font.h"
#include "shell/image_pack.h"
#include "shell/random.h"
#include "space/galaxy.h"
#include "space/player_ship.h"
#include "space/space_objects.h"

namespace frontend_test {

// Points the game at the generated program folder and loads its pack and the three small fonts
// of the dialogs and films; false when the build has not generated the folder.
inline bool LoadGeneratedSmallFonts() {
    if (!test_support::UseGeneratedProgramFolder()) return false;
    LoadFont(g_fontSmallBlue, g_display, u"smartfontsmall_blue.gif", 1, 33, 1, 1, 4);
    LoadFont(g_fontSmallGold, g_display, u"smartfontsmall_gold.gif", 1, 33, 1, 1, 4);
    LoadFont(g_fontSmallYellow, g_display, u"smartfontsmall_yellow.gif", 1, 33, 1, 1, 4);
    return g_fontSmallBlue.m_stripHeight > 3;
}

class HintFixture : public FrontendFixture {
  protected:
    HintFixture() {
        std::memset(g_hintShown, 0, sizeof(g_hintShown));
        std::memset(g_hintShownLanding, 0, sizeof(g_hintShownLanding));
        for (Planet& planet : g_planets) planet = Planet();
        g_planetCount = 11;
        // Earth kovraned as a campaign starts; the Kelavr world far from the ship.
        g_planets[0].m_kovraned = 1;
        g_planets[0].m_level = 25;
        g_planets[0].m_x = 3000;
        g_planets[0].m_y = 3000;
        g_planets[6].m_x = 9000;
        g_planets[6].m_y = 9000;
        g_playerShip.m_x = 20000.0f;
        g_playerShip.m_y = 20000.0f;
        ClearSpaceObjects();
        ClearEffects();
        g_money = 0;
        g_victories = 0;
        g_mode = g_activeMode = kModeSpace;
        SeedRandom(11);
    }
    ~HintFixture() override {
        for (HintDialog& dialog : g_hintDialogs) dialog = HintDialog();
    }

    static int32_t OpenCount() {
        int32_t n = 0;
        for (const HintDialog& dialog : g_hintDialogs) n += dialog.m_open;
        return n;
    }
};

}  // namespace frontend_test
