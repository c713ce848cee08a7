/*
 * Turns the command line into a LaunchOptions value and holds one copy for the whole program. The
 * parser fills a local set of defaults and copies it out only after the last argument is accepted,
 * so a failed parse changes nothing but the error text. Parsing does not touch the held copy:
 * GetLaunchOptions gives the defaults until SetLaunchOptions is called.
 */
#include "platform/launch_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
LaunchOptions g_options;

// Accepts a decimal number that runs to the end of the text and lies in [low, high]; value is
// written only on success. With limits 1 and 16, "8" passes, "8x" stops at the x and "17" is too
// large.
bool ParseNumber(const char* text, int64_t low, int64_t high, int64_t* value) {
    if (!text || !*text) return false;
    // strtoll reports overflow through errno but never clears it, so an older error would reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    *value = v;
    return true;
}
}  // namespace

bool ParseLaunchOptions(int argc, char** argv, LaunchOptions* options, std::string* error) {
    LaunchOptions parsed;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        // At the end of the line next is null, which ParseNumber refuses, so a missing and a bad
        // value share one message.
        auto number = [&](int64_t low, int64_t high, int64_t* value) {
            if (!ParseNumber(next, low, high, value)) {
                *error = "bad or missing value for " + arg;
                return false;
            }
            // Steps over the value, or the loop would read it as an option.
            ++i;
            return true;
        };
        auto text = [&](std::string* value) {
            if (!next) {
                *error = "missing value for " + arg;
                return false;
            }
            *value = next;
            ++i;
            return true;
        };
        int64_t v = 0;
        if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (arg == "--headless") {
            parsed.headless = true;
        } else if (arg == "--trace") {
            parsed.trace = true;
        } else if (arg == "--fullscreen") {
            parsed.fullscreen = true;
        } else if (arg == "--data") {
            if (!text(&parsed.dataDir)) return false;
        } else if (arg == "--input") {
            if (!text(&parsed.inputFile)) return false;
        } else if (arg == "--seed") {
            // The upper limit is the largest uint32_t, so the cast below loses nothing.
            if (!number(0, 0xFFFFFFFFll, &v)) return false;
            // Tells an explicit seed of 0 from no seed given.
            parsed.hasSeed = true;
            parsed.seed = static_cast<uint32_t>(v);
        } else if (arg == "--step-ms") {
            if (!number(1, 10000, &v)) return false;
            parsed.stepMs = static_cast<uint32_t>(v);
        } else if (arg == "--passes") {
            // Negative counts are refused, so -1 (no limit) comes only from the default.
            if (!number(0, INT64_MAX, &v)) return false;
            parsed.passes = v;
        } else if (arg == "--resident-every") {
            if (!number(1, INT64_MAX, &v)) return false;
            parsed.residentEvery = v;
        } else if (arg == "--scale") {
            if (!number(1, 16, &v)) return false;
            parsed.scale = static_cast<int32_t>(v);
        } else {
            *error = "unknown option " + arg;
            return false;
        }
    }
    *options = parsed;
    return true;
}

const char* LaunchUsage() {
    return "usage: kovrane [options]\n"
           "  --help            print this and exit\n"
           "  --scale N         window scale factor 1-16 (default: the largest whole factor that fits\n"
           "                    the screen; a larger one is reduced to that)\n"
           "  --fullscreen      full screen: the whole picture at a whole factor, letterboxed\n"
           "  --data DIR        the program folder to read and write (default: the executable's folder)\n"
           "  --headless        no window and no sound card; a virtual clock advances a fixed step per pass\n"
           "    --step-ms MS    virtual milliseconds per pass (default 33)\n"
           "    --passes N      stop after N passes (default: run until the game quits)\n"
           "    --input FILE    scripted events, one per line: PASS EVENT ARGS\n"
           "    --trace         a line per mode entry and per picture that fails to load\n"
           "    --resident-every N  with --trace, resident memory every N passes (default 10000)\n"
           "    --seed N        seed the game's random numbers instead of the clock\n";
}

const LaunchOptions& GetLaunchOptions() {
    return g_options;
}
void SetLaunchOptions(const LaunchOptions& options) {
    g_options = options;
}
