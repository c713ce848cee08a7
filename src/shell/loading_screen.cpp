#include "shell/loading_screen.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/trace.h"
#include "shell/font.h"
#include "shell/game_app.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shaders.h"
#include "shell/stars.h"

Quote g_quotes[kQuoteCount] = {};
int32_t g_loadingBoxX = 20;
int32_t g_loadingBoxY = 160;
int32_t g_loadingProgress = 0;
Surface* g_loadingBoxImage = nullptr;
Surface* g_loadingBarImage = nullptr;

namespace {

// Only the first 18 quotes are ever shown.
constexpr int32_t kShownQuotes = 18;
constexpr size_t kMaxQuoteBytes = 20000;
constexpr size_t kMaxQuoteUnitsRead = 9999;

// Shows what is drawn at once, and takes the back buffer again for more.
void Flush() {
    PresentFrame();
    ReacquireBackBuffer();
}

}  // namespace

void ShowLoadingMessage(int32_t x, int32_t y, const char16_t* text, bool backdrop, bool plainText,
                        bool withQuote) {
    // A pass that shows the message loads pictures, as a mode entry does: timed with those.
    NoteModeEntry();
    Flush();
    Rasterizer* display = g_display;
    if (backdrop && display) {
        display->Clear(0);
        DrawMenuStars(display);
    }
    g_loadingProgress = 0;
    if (backdrop && !plainText && withQuote) {
        const Quote& quote = g_quotes[Rand() % kShownQuotes];
        const int32_t used = DrawTextWrapped(g_fontSmallBlue, 20, 20, 0, 210, quote.m_text, kNoTint, display);
        DrawTextWrapped(g_fontSmallGold, 60, 25 + used, 0, 180, quote.m_author, kNoTint, display);
    }
    g_loadingBoxX = x;
    g_loadingBoxY = y;
    if (plainText) {
        DrawText(g_fontSmallGold, x, y - 20, text, kNoTint, true, false, display);
    } else {
        DrawCentered(x, y - 10, display, g_loadingBoxImage);
        DrawText(g_fontSmallBlue, x, y - 20, text, kNoTint, true, false, display);
    }
    Flush();
}

void LoadingProgressStep() {
    // Between two steps nothing else is drawn as a rule: what is on the back buffer goes out with
    // this step's segment (presenting it first would show the same frame twice per picture).
    ReacquireBackBuffer();
    Rasterizer* display = g_display;
    const int32_t x = g_loadingBoxX;
    const int32_t y = g_loadingBoxY;
    if (g_loadingProgress > kLoadingBarWidth - kLoadingStep) {
        if (display) display->FillRect(x - 74, y - 4, x + 73, y + 3, 0);
        g_loadingProgress = 0;
    }
    const int32_t p = g_loadingProgress;
    const Rect segment{p, 0, p + kLoadingStep, 7};
    if (display) display->Blit(x - 73 + p, y - 3, g_loadingBarImage, &segment);
    g_loadingProgress += kLoadingStep;
    Flush();
}

void ReadQoutesList() {
    std::u16string path = g_programFolder;
    path += u"quotes_u.txt";
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(path.c_str(), kMaxQuoteBytes, &bytes)) return;

    std::memset(g_quotes, 0, sizeof(g_quotes));
    // A file of odd length ends with a unit whose high byte is zero, as in a zeroed buffer.
    bytes.push_back(0);
    const size_t units = std::min(bytes.size() / 2, kMaxQuoteUnitsRead);
    int32_t record = 0;
    bool author = false;
    int32_t position = 0;
    for (size_t k = 0; k < units && record < kQuoteCount; ++k) {
        const char16_t unit = static_cast<char16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
        if (unit == 0) break;
        if (unit == 10) {
            if (author) ++record;
            author = !author;
            position = 0;
            continue;
        }
        // Lines longer than the record's room are cut; the terminator always stays.
        if (position >= kQuoteUnits - 1) continue;
        char16_t* line = author ? g_quotes[record].m_author : g_quotes[record].m_text;
        line[position++] = unit;
    }
}
