/*
 * Chooses whole scale factors by integer division and converts window points back through the
 * chosen placement. FitLetterbox produces the box that WindowPointToPicture inverts, so both must
 * be given the same drawable size. The functions keep no state.
 */
#include "platform/window_fit.h"

#include <algorithm>

#include "platform/game.h"

WindowScale FitWindowScale(int32_t requested, int32_t usableWidth, int32_t usableHeight, int32_t frameWidth,
                           int32_t frameHeight) {
    const int32_t roomWidth = usableWidth - std::max(frameWidth, 0);
    const int32_t roomHeight = usableHeight - std::max(frameHeight, 0);
    // With 1920 x 1040 of room the factors are 8 across and 3 down, so 3 fits. The floor of 1 also
    // covers room that is too small or negative.
    const int32_t fit =
        std::max(1, std::min(roomWidth / Game::kScreenWidth, roomHeight / Game::kScreenHeight));
    WindowScale result;
    if (requested <= 0) {
        result.scale = fit;
    } else if (requested > fit) {
        result.scale = fit;
        result.reduced = true;
    } else {
        result.scale = requested;
    }
    return result;
}

LetterboxRect FitLetterbox(int32_t drawableWidth, int32_t drawableHeight) {
    LetterboxRect box;
    box.scale =
        std::max(1, std::min(drawableWidth / Game::kScreenWidth, drawableHeight / Game::kScreenHeight));
    box.w = Game::kScreenWidth * box.scale;
    box.h = Game::kScreenHeight * box.scale;
    // A 1920 x 1080 drawable gives scale 3, a 720 x 960 picture and offsets 600 and 60. A drawable
    // smaller than the picture gives negative offsets.
    box.x = (drawableWidth - box.w) / 2;
    box.y = (drawableHeight - box.h) / 2;
    return box;
}

void WindowPointToPicture(const LetterboxRect& box, int32_t windowWidth, int32_t windowHeight,
                          int32_t drawableWidth, int32_t drawableHeight, int32_t x, int32_t y, int32_t* px,
                          int32_t* py) {
    // Window units to drawable pixels first (equal unless the display scales windows).
    int64_t dx = x, dy = y;
    // Multiplies in 64 bits before dividing, which keeps precision: x 400 in a 960 wide window on
    // a 1920 wide drawable becomes 800.
    if (windowWidth > 0 && drawableWidth > 0) dx = dx * drawableWidth / windowWidth;
    if (windowHeight > 0 && drawableHeight > 0) dy = dy * drawableHeight / windowHeight;
    const int64_t scale = std::max(box.scale, 1);
    // Floor division, so the bar left of the picture maps to column 0 and not past it.
    auto floorDiv = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    *px = static_cast<int32_t>(std::clamp<int64_t>(floorDiv(dx - box.x, scale), 0, Game::kScreenWidth - 1));
    *py = static_cast<int32_t>(std::clamp<int64_t>(floorDiv(dy - box.y, scale), 0, Game::kScreenHeight - 1));
}
