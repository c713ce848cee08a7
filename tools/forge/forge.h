// The forge's run: read the manifest, paint and encode every picture, write the program folder.
#pragma once

#include <string>
#include <vector>

#include "compose.h"
#include "manifest.h"

namespace forge {

struct Options {
    std::string manifestDir;
    std::string dataDir;  // empty: no text files
    std::string outDir;   // empty: nothing written (a check run)
    std::string fontDir = "/usr/share/fonts/truetype/dejavu";
    std::string sheetPath;   // a contact sheet PNG, when set
    std::string screensDir;  // the screen mock-ups as PNG files, when set
    std::string only;        // paint only names containing this (for quick looks with --sheet)
    int jobs = 0;            // 0: as many as the machine has, at most 8
    bool quiet = false;
};

struct Painted {
    PictureSpec spec;
    Picture565 picture;
    std::vector<uint8_t> bytes;  // the GIF or JPEG file
    std::string error;
};

// Paints, composes and encodes every spec (in parallel, the results in the specs' order).
std::vector<Painted> PaintAll(const std::vector<PictureSpec>& specs, const Options& options);

// The whole run; prints its faults on stderr and returns the exit status (0 on success).
int RunForge(const Options& options);

}  // namespace forge
