// The command line of the program: window options and the headless runner (LaunchUsage has them
// all, as --help prints them).
#pragma once

#include <cstdint>
#include <string>

struct LaunchOptions {
    bool headless = false;
    std::string dataDir;  // empty: the executable's folder
    bool hasSeed = false;
    uint32_t seed = 0;
    uint32_t stepMs = 33;  // virtual milliseconds per loop pass
    int64_t passes = -1;   // -1: until the game quits
    std::string inputFile;
    bool trace = false;
    int64_t residentEvery = 10000;  // with --trace: resident memory every so many passes
    int32_t scale = 0;              // 0: the largest whole factor that fits the screen, at least 2
    bool fullscreen = false;
    bool help = false;  // --help: print the usage and do nothing else
};

// False with a message for an unknown option or a bad value.
bool ParseLaunchOptions(int argc, char** argv, LaunchOptions* options, std::string* error);

// The usage text: every option with what it does, one option a line.
const char* LaunchUsage();

// The options of this run (set by Game::Run).
const LaunchOptions& GetLaunchOptions();
void SetLaunchOptions(const LaunchOptions& options);
