#include "platform/trace.h"

#include <cstdarg>
#include <cstdio>

#include "platform/launch_options.h"

namespace {
int64_t g_pass = 0;
int64_t g_modeEntries = 0;
}  // namespace

void NoteModeEntry() { ++g_modeEntries; }
int64_t GetModeEntryCount() { return g_modeEntries; }

bool IsTraceEnabled() { return GetLaunchOptions().trace; }
int64_t GetPassNumber() { return g_pass; }
void SetPassNumber(int64_t pass) { g_pass = pass; }

void TracePrintf(const char* format, ...) {
    if (!IsTraceEnabled()) return;
    std::printf("pass %lld: ", static_cast<long long>(g_pass));
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

void ReportMissingPicture(const char* name) {
    std::fprintf(stderr, "pass %lld: missing picture %s\n", static_cast<long long>(g_pass), name);
    TracePrintf("missing picture %s", name);
}
