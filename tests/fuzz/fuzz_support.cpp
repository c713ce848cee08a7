/*
 * Gives the targets a temporary program folder, a display, a size check for decoded pictures and a
 * guard that silences stderr. The folder and the display are made once and serve later inputs too.
 * A folder or file step that fails here aborts.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/files.h"
#include "platform/launch_options.h"
#include "platform/surface.h"
#include "program_folder.h"
#include "shell/game_app.h"
#include "shell/mode_machine.h"

namespace fuzz {

bool g_replaying = false;

namespace {
std::string g_scratch;

// The error_code overload keeps a failed removal from throwing during exit.
void RemoveScratch() {
    std::error_code error;
    if (!g_scratch.empty()) std::filesystem::remove_all(g_scratch, error);
}
}  // namespace

void UseScratchProgramFolder() {
    if (g_scratch.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kovrane-fuzz-XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern then holds the real path.
        if (!::mkdtemp(pattern.data())) std::abort();
        g_scratch = pattern;
        std::filesystem::create_directories(g_scratch + "/images");
        std::atexit(RemoveScratch);
        LaunchOptions options;
        options.headless = true;
        SetLaunchOptions(options);
    }
    // Runs on every call, not just the first; a folder /tmp/a/ is handed over as \tmp\a\.
    std::u16string game = Utf8ToUtf16(g_scratch + "/");
    std::replace(game.begin(), game.end(), u'/', u'\\');
    test_support::PointProgramFolderAt(game);
}

void WriteScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    UseScratchProgramFolder();
    const std::string path = g_scratch + "/" + name;
    const std::string temp = path + ".new";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file) std::abort();
    // An empty input skips the write and leaves an empty file.
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    if (std::rename(temp.c_str(), path.c_str()) != 0) std::abort();
}

Rasterizer* ScratchDisplay() {
    static Surface backBuffer;
    static std::unique_ptr<Rasterizer> display;
    if (!display) {
        backBuffer.AllocatePixels(240, 320);
        display = std::make_unique<Rasterizer>(&backBuffer);
    }
    // The display outlives each input, so it is reset before the next one draws.
    display->ResetToBackBuffer();
    g_display = display.get();
    return display.get();
}

void CheckDecodedPicture(Surface* picture) {
    if (!picture) return;
    // Each side may pass while the area fails: 4096 x 4096 is 16,777,216 pixels, over the limit of
    // 1,048,576. The 64-bit product cannot overflow.
    if (picture->m_width <= 0 || picture->m_height <= 0 || picture->m_width > 4096 ||
        picture->m_height > 4096 || int64_t{picture->m_width} * picture->m_height > (int64_t{1} << 20)) {
        std::abort();
    }
    delete picture;
}

QuietStderr::QuietStderr() {
    // m_saved stays -1 here, which makes the destructor do nothing.
    if (g_replaying) return;
    std::fflush(stderr);
    m_saved = ::dup(2);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, 2);
        ::close(null);
    }
}

QuietStderr::~QuietStderr() {
    if (m_saved < 0) return;
    // Text still buffered must go out before descriptor 2 is restored, or it would reach the
    // terminal.
    std::fflush(stderr);
    ::dup2(m_saved, 2);
    ::close(m_saved);
}

}  // namespace fuzz
