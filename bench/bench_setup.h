// What every whole-frame bench starts from: the kit told it runs headless, a 240 x 320 back
// buffer as the game's display, and the generated program folder with the pictures every mode
// draws with.
#pragma once

#include <utility>
#include <vector>

#include "platform/rasterizer.h"
#include "platform/surface.h"

namespace bench_setup {

// Headless launch options, the back buffer allocated and g_display pointing at it, no loading
// screen callback. Derive a bench's fixture from it so that all this comes first.
struct BenchScreen {
    Surface screen;
    Rasterizer display{&screen};

    BenchScreen();
    BenchScreen(const BenchScreen&) = delete;
    BenchScreen& operator=(const BenchScreen&) = delete;
};

// Points the program folder at the generated one (build/game) and loads what every mode uses:
// base.aas, the image pack, the shared and interface pictures, the digital fonts, text font 2 and
// the particles. False, with nothing loaded, when the forge has not made the folder yet.
bool LoadGeneratedProgramFolder();

// A bench's own pictures put in the game's picture slots for as long as the loan lives, then
// what was there before put back: a later bench's loaders free the slots' pictures, which must
// then be ones they loaded, never a bench's own.
class PictureLoan {
  public:
    PictureLoan() = default;
    PictureLoan(const PictureLoan&) = delete;
    PictureLoan& operator=(const PictureLoan&) = delete;
    ~PictureLoan() {
        for (auto it = m_before.rbegin(); it != m_before.rend(); ++it) *it->first = it->second;
    }
    void Lend(Surface*& slot, Surface* picture) {
        m_before.emplace_back(&slot, slot);
        slot = picture;
    }

  private:
    std::vector<std::pair<Surface**, Surface*>> m_before;
};

// With KOVRANE_BENCH_SHOT=FILE.png in the environment, the screen goes to that file, to see
// what was measured.
void KeepShotIfAsked(const Surface& screen);

}  // namespace bench_setup
