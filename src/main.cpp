// The entry: parses the command line, builds the game object and runs it on the kit.
#include <cstdio>
#include <string>

#include "platform/game.h"
#include "platform/launch_options.h"
#include "shell/game_app.h"

int main(int argc, char** argv) {
    LaunchOptions options;
    std::string error;
    if (!ParseLaunchOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "kovrane: %s\n%s", error.c_str(), LaunchUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(LaunchUsage(), stdout);
        return 0;
    }
    // The game object's constructor already reads files of the program folder.
    Game::ApplyLaunchOptions(options);
    GameApp game;
    g_game = &game;
    const int status = game.Run(options);
    g_game = nullptr;
    return status;
}
