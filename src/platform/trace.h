// What a headless run reports: with --trace one line per event worth following, prefixed by
// the loop pass ("pass N: ...") on stdout.
#pragma once

#include <cstdint>

bool IsTraceEnabled();
// The number of the loop pass in progress (0 for the start-up before the first pass).
int64_t GetPassNumber();
void SetPassNumber(int64_t pass);

// "pass N: " + the formatted text, on stdout, when tracing.
void TracePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The game enters one of its modes in this pass, or loads pictures behind a loading message (the
// ending's next scene). Both load what is drawn next, so a headless run times them apart from
// the passes of play.
void NoteModeEntry();
int64_t GetModeEntryCount();

// A picture that failed to load: always on stderr, and on stdout when tracing.
void ReportMissingPicture(const char* name);

// Measures for the trace. Milliseconds since the process started (the program's loading before
// its first static initialiser counted as the processor time it took); the time this thread has
// run; the process's resident memory now and at its
// highest, in kB (0 where the system does not tell).
double MsSinceProcessStart();
double ThreadCpuMs();
long ResidentKilobytes();
long PeakResidentKilobytes();
