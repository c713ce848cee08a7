// The help pages ("instructions.txt", "credits.txt").
#include <cstdint>

#include "frontend/text_pages.h"
#include "fuzz_support.h"

// Passes the input through a scratch file to the page loader, whose result is not checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratchFile("instructions.txt", data, size);
    fuzz::QuietStderr quiet;
    LoadTextPage(g_textPage, u"instructions.txt");
    return 0;
}
