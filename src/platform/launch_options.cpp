#include "platform/launch_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {
LaunchOptions g_options;

bool ParseNumber(const char* text, int64_t low, int64_t high, int64_t* value) {
    if (!text || !*text) return false;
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
        auto number = [&](int64_t low, int64_t high, int64_t* value) {
            if (!ParseNumber(next, low, high, value)) {
                *error = "bad or missing value for " + arg;
                return false;
            }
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
        if (arg == "--headless") {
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
            if (!number(0, 0xFFFFFFFFll, &v)) return false;
            parsed.hasSeed = true;
            parsed.seed = static_cast<uint32_t>(v);
        } else if (arg == "--step-ms") {
            if (!number(1, 10000, &v)) return false;
            parsed.stepMs = static_cast<uint32_t>(v);
        } else if (arg == "--passes") {
            if (!number(0, INT64_MAX, &v)) return false;
            parsed.passes = v;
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

const LaunchOptions& GetLaunchOptions() { return g_options; }
void SetLaunchOptions(const LaunchOptions& options) { g_options = options; }
