// Turns a saved game into the moment before the final victory (see doctored_save.h). Used by the
// scenario that plays the road to the ending.
//   kovrane_campaign_won FOLDER FILE
#include <cstdio>
#include <string>

#include "doctored_save.h"
#include "frontend/saved_game.h"
#include "shell/game_app.h"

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
    CampaignOneStepFromVictory();
    if (!SaveGame(name.c_str())) {
        std::fprintf(stderr, "cannot write %s%s\n", folder.c_str(), file.c_str());
        return 1;
    }
    return 0;
}
