/*
 * Stamps diagnostic lines with a loop pass number held in a plain global, and samples clocks and
 * memory for the trace. The loop number must be set with SetPassNumber before anything is
 * reported, since both printing functions read it at the moment of the call. Mode entries are a
 * running total, so a reader compares two counts to see whether one happened between them.
 */
#include "platform/trace.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/launch_options.h"

namespace {
int64_t g_pass = 0;
int64_t g_modeEntries = 0;
double CpuMsOfThisThread() {
    timespec now{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return 0.0;
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

// Taken by the first static initialiser. What ran before it (loading the program and its
// libraries) is counted as the processor time it took: the main thread's clock started with
// the process.
const std::chrono::steady_clock::time_point g_initialiserTime = std::chrono::steady_clock::now();
const double g_cpuMsBeforeInitialiser = CpuMsOfThisThread();
}  // namespace

// Adds processor time before the initialiser to wall time after it: 30 ms and then 200 ms give
// 230.
double MsSinceProcessStart() {
    return g_cpuMsBeforeInitialiser +
           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_initialiserTime)
               .count();
}

double ThreadCpuMs() {
    return CpuMsOfThisThread();
}

long ResidentKilobytes() {
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    long size = 0;
    long resident = 0;
    const int got = std::fscanf(file, "%ld %ld", &size, &resident);
    std::fclose(file);
    const long page = ::sysconf(_SC_PAGESIZE);
    // The second statm field counts pages, so 2500 pages of 4096 bytes become 2500 * 4 = 10000 kB.
    return got == 2 && page > 0 ? resident * (page / 1024) : 0;
}

long PeakResidentKilobytes() {
    FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return 0;
    long peak = 0;
    char line[256];
    while (std::fgets(line, sizeof(line), file)) {
        // Lines that do not match leave peak at 0, which is also the answer when no line matches.
        if (std::sscanf(line, "VmHWM: %ld kB", &peak) == 1) break;
    }
    std::fclose(file);
    return peak;
}

void NoteModeEntry() {
    ++g_modeEntries;
}
int64_t GetModeEntryCount() {
    return g_modeEntries;
}

bool IsTraceEnabled() {
    return GetLaunchOptions().trace;
}
int64_t GetPassNumber() {
    return g_pass;
}
void SetPassNumber(int64_t pass) {
    g_pass = pass;
}

void TracePrintf(const char* format, ...) {
    if (!IsTraceEnabled()) return;
    std::printf("pass %lld: ", static_cast<long long>(g_pass));
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    // Pushes each line out at once, even when stdout is a pipe and would otherwise be buffered.
    std::fflush(stdout);
}

void ReportMissingPicture(const char* name) {
    std::fprintf(stderr, "pass %lld: missing picture %s\n", static_cast<long long>(g_pass), name);
    TracePrintf("missing picture %s", name);
}
