// What the fuzz targets share: a scratch program folder for readers that take a file name, a
// back buffer for readers that draw, and a way to keep the game's failure messages off the
// terminal while libFuzzer runs millions of inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/rasterizer.h"
#include "platform/surface.h"

namespace fuzz {

// Stops (a finding) when a decoded picture is larger than the decoders may hand out, then frees
// it; nullptr passes.
void CheckDecodedPicture(Surface* picture);

// Set by the corpus replayer (the plain test build), where messages stay visible.
extern bool g_replaying;

// A temporary program folder of this process, with images/ in it, named by g_programFolder;
// made on the first call, removed at exit. Message boxes go to stderr only (headless).
void UseScratchProgramFolder();
// Writes a file of the scratch folder ("images/pack.pak"), replacing it through a rename, so a
// mapping of the previous file is never cut short under a reader.
void WriteScratchFile(const std::string& name, const uint8_t* data, size_t size);
// A 240 x 320 back buffer, installed as g_display.
Rasterizer* ScratchDisplay();

// While one lives, stderr goes nowhere (unless replaying): a damaged input makes the game
// report, and reporting a million times would drown libFuzzer's own lines.
class QuietStderr {
  public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int m_saved = -1;
};

}  // namespace fuzz
