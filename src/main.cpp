// The entry: parses the command line and runs the game on the kit.
#include <cstdio>
#include <string>

#include "platform/game.h"
#include "platform/launch_options.h"

namespace {
// Stands in for the game object until the shell exists.
class StandInGame : public Game {};
}  // namespace

int main(int argc, char** argv) {
    LaunchOptions options;
    std::string error;
    if (!ParseLaunchOptions(argc, argv, &options, &error)) {
        std::fprintf(stderr, "kovrane: %s\n", error.c_str());
        return 2;
    }
    StandInGame game;
    return game.Run(options);
}
