// Pointing the game at a program folder of the tests: a temporary one, or the one the build
// generates (KOVRANE_GAME_DIR, every picture, sound and text the forge makes).
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files.h"
#include "shell/game_app.h"
#include "shell/image_pack.h"

namespace test_support {

// Names the folder in g_programFolder, the way the game names it (a game path, "\" between the
// parts, ending with one, as TempFolder::GamePath("") gives it). A path that does not fit stops
// the test binary rather than run the tests against a cut-off folder.
inline void PointProgramFolderAt(const std::u16string& gamePath) {
    if (gamePath.size() >= static_cast<size_t>(kProgramFolderUnits)) {
        std::fprintf(stderr, "test program folder path too long (%zu units)\n", gamePath.size());
        std::abort();
    }
    std::fill(g_programFolder, g_programFolder + kProgramFolderUnits, u'\0');
    std::copy(gamePath.begin(), gamePath.end(), g_programFolder);
}

// Points g_programFolder at a folder while it lives, then back at the one named before.
class ScopedProgramFolder {
  public:
    explicit ScopedProgramFolder(const std::u16string& gamePath) {
        std::copy(g_programFolder, g_programFolder + kProgramFolderUnits, m_saved);
        PointProgramFolderAt(gamePath);
    }
    ~ScopedProgramFolder() { std::copy(m_saved, m_saved + kProgramFolderUnits, g_programFolder); }
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

  private:
    char16_t m_saved[kProgramFolderUnits];
};

// The fuzz targets name no generated folder.
#ifdef KOVRANE_GAME_DIR
// True when the build has generated the program folder (its image index is there).
inline bool GeneratedProgramFolderExists() {
    return std::filesystem::exists(std::filesystem::path(KOVRANE_GAME_DIR) / "images" / "index.txt");
}

// Points g_programFolder at the generated program folder and opens its image pack; false (and
// nothing changed) when the forge has not written it.
inline bool UseGeneratedProgramFolder() {
    if (!GeneratedProgramFolderExists()) return false;
    std::u16string game = Utf8ToUtf16(std::string(KOVRANE_GAME_DIR) + "/");
    std::replace(game.begin(), game.end(), u'/', u'\\');
    PointProgramFolderAt(game);
    LoadImagePack(u"images\\index.txt", u"images\\pack.pak");
    return true;
}
#endif

}  // namespace test_support
