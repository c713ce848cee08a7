// The headless runner's input scripts.
#include "platform/headless/input_script.h"

#include <cstdint>
#include <string>

// Parses the input in memory as one script; the result is dropped, so only the parser is
// exercised.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    InputScript script;
    std::string error;
    ParseInputScript(text, &script, &error);
    return 0;
}
