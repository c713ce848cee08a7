/*
 * Prepares the global state that the whole-frame benches rely on. Constructing a BenchScreen comes
 * first, then the folder load fills the picture slots, and after the timing the screen can be
 * saved as a PNG.
 */
#include "bench_setup.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "combat/parameters.h"
#include "platform/headless/png_shot.h"
#include "platform/launch_options.h"
#include "shell/game_app.h"
#include "shell/glyph_table_font.h"
#include "shell/image_pack.h"
#include "shell/image_sets.h"
#include "shell/mode_machine.h"
#include "shell/shared_images.h"

namespace bench_setup {

BenchScreen::BenchScreen() {
    LaunchOptions options;
    options.headless = true;
    SetLaunchOptions(options);
    screen.AllocatePixels(240, 320);
    display.ResetToBackBuffer();
    g_display = &display;
    g_loadingCallback = nullptr;
}

bool LoadGeneratedProgramFolder() {
    const std::string folder = KOVRANE_GAME_DIR;
    // The index file stands for the whole folder, and checking it first leaves the globals
    // untouched on failure.
    if (!std::filesystem::exists(folder + "/images/index.txt")) return false;
    std::u16string game;
    for (char c : folder + "/") game.push_back(c == '/' ? u'\\' : static_cast<char16_t>(c));
    // Zeroing first leaves the copied path terminated, as long as it is shorter than the buffer.
    std::memset(g_programFolder, 0, sizeof(g_programFolder));
    std::copy(game.begin(), game.end(), g_programFolder);
    ParseParameters(u"base.aas", 0);
    LoadImagePack(u"images\\index.txt", u"images\\pack.pak");
    LoadSharedImages();
    LoadInterfaceImages();
    LoadDigitalFonts();
    LoadTextFont2();
    LoadParticles();
    return true;
}

void KeepShotIfAsked(const Surface& screen) {
    const char* shot = std::getenv("KOVRANE_BENCH_SHOT");
    if (!shot) return;
    std::string error;
    // The pitch counts 16-bit pixels, so a pitch of 240 becomes 480 bytes.
    WritePngRgb565(shot, screen.m_pixels, screen.m_width, screen.m_height, screen.m_pitch * 2, &error);
}

}  // namespace bench_setup
