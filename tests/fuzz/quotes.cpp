// The loading screen's quotes ("quotes_u.txt", UTF-16LE lines).
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "shell/loading_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratchFile("quotes_u.txt", data, size);
    ReadQoutesList();
    // Every line the screen may draw stays terminated within its record.
    for (const Quote& quote : g_quotes) {
        if (quote.m_text[kQuoteUnits - 1] != 0 || quote.m_author[kQuoteUnits - 1] != 0) std::abort();
    }
    return 0;
}
