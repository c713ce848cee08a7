// Turns a saved game into the moment before the final victory: every planet won (Earth too, which
// a landing to defend it may have lost) and every hint shown except the three of the victory
// itself, so the next flight ends the campaign. Used by the scenario that plays the road to the
// ending.
//   kovrane_campaign_won FOLDER FILE
#include <cstdio>
#include <string>

#include "frontend/hint_dialogs.h"
#include "frontend/saved_game.h"
#include "shell/game_app.h"
#include "space/galaxy.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: kovrane_campaign_won FOLDER FILE\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const std::string file = argv[2];
    if (folder.size() >= kProgramFolderUnits) return 2;
    for (size_t i = 0; i < folder.size(); ++i) g_programFolder[i] = static_cast<char16_t>(folder[i]);
    const std::u16string name(file.begin(), file.end());
    if (!LoadGame(name.c_str())) {
        std::fprintf(stderr, "cannot read %s%s\n", folder.c_str(), file.c_str());
        return 1;
    }
    for (int32_t p = 0; p < g_planetCount && p < kPlanetCount; ++p) g_planets[p].m_kovraned = 1;
    g_victories = g_planetCount - 1;
    for (int32_t id = 0; id < kHintIdCount; ++id)
        g_hintShown[id] = id == kHintFinalVictory || id == kHintHomecoming || id == kHintLegend ? 0 : 1;
    if (!SaveGame(name.c_str())) {
        std::fprintf(stderr, "cannot write %s%s\n", folder.c_str(), file.c_str());
        return 1;
    }
    return 0;
}
