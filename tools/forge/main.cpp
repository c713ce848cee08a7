// kovrane-forge: generates the program folder's data (pictures, texts, sounds, music).
//   kovrane-forge --manifest DIR [--data DIR] [--out DIR] [--fonts DIR] [--sheet FILE.png]
//                 [--screens DIR] [--only TEXT] [--jobs N] [--quiet]
//   kovrane-forge --preview NAME [--out DIR]: a sound or track ("menu", "music\\menu.mus",
//                 "all") as a plain WAV to listen to, NAME_preview.wav in DIR (default: here)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "forge.h"
#include "sound/sound_files.h"

int main(int argc, char** argv) {
    forge::Options o;
    std::string preview;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "kovrane-forge: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--manifest")
            o.manifestDir = value();
        else if (a == "--data")
            o.dataDir = value();
        else if (a == "--out")
            o.outDir = value();
        else if (a == "--fonts")
            o.fontDir = value();
        else if (a == "--sheet")
            o.sheetPath = value();
        else if (a == "--screens")
            o.screensDir = value();
        else if (a == "--only")
            o.only = value();
        else if (a == "--jobs")
            o.jobs = std::atoi(value().c_str());
        else if (a == "--quiet")
            o.quiet = true;
        else if (a == "--preview")
            preview = value();
        else {
            std::fprintf(stderr,
                         "usage: kovrane-forge --manifest DIR [--data DIR] [--out DIR] [--fonts DIR]\n"
                         "                     [--sheet FILE.png] [--screens DIR] [--only TEXT] [--jobs N] "
                         "[--quiet]\n"
                         "       kovrane-forge --preview NAME [--out DIR]\n");
            return 2;
        }
    }
    if (!preview.empty()) return forge::sound::WritePreviews(preview, o.outDir, o.quiet);
    if (o.manifestDir.empty()) {
        std::fprintf(stderr, "kovrane-forge: --manifest DIR is required\n");
        return 2;
    }
    return forge::RunForge(o);
}
