/*
 * Draws three screens of the menu plane and turns taps on them into campaign choices and mode
 * changes. Each screen comes as a pair: a drawing function that adds the screen's place on the
 * plane to the camera offset, and a tap function whose fixed rectangles are measured from the
 * screen's own corner, so moving a label means changing both. The choices live in globals that the
 * taps write directly and the next drawing reads back. StartNewGame has to run after size and
 * difficulty are set, which is why both the START GAME tap and ContinueFrom settle them first.
 */
#include "frontend/main_menu.h"

#include <cmath>

#include "frontend/hall_of_fame.h"
#include "frontend/saved_game.h"
#include "frontend/settings.h"
#include "shell/font.h"
#include "shell/game_app.h"
#include "shell/geometry.h"
#include "shell/mode_machine.h"
#include "shell/shared_images.h"
#include "shell/sounds.h"
#include "space/galaxy.h"

// The defaults, size 2 with difficulty 0, show an overall rating of 150%.
int32_t g_galaxySize = 2;
int32_t g_difficulty = 0;
int32_t g_playerPortrait = 0;

namespace {

// A tap in the menu's first moments is still meant for the screen before it.
constexpr float kMenuTapGuardSeconds = 0.5f;
// The screen's corner on the menu plane. With a drawing offset of (400, 200) it lands on the
// display's origin, and there the pictures lie under the rectangles of NewGameTap.
constexpr int32_t kNewGameTargetX = -400;
constexpr int32_t kNewGameTargetY = -200;
constexpr int32_t kNameTargetX = -700;
constexpr int32_t kNameTargetY = -200;
constexpr int32_t kPortraitChoices = 8;
// TypeKey writes the terminator one place behind the new letter, so the name buffer needs at least
// kMaxTypedName + 1 units.
constexpr int32_t kMaxTypedName = 10;
// The strips on the right repeat every 214 pixels.
constexpr int32_t kStripPeriod = 214;

// Stops one short of the buffer's end even if no terminator is found, so the result is always a
// valid index into g_playerName.
int32_t NameLength() {
    int32_t length = 0;
    while (length < kPlayerNameUnits - 1 && g_playerName[length]) ++length;
    return length;
}

// A saved game continued from the main menu: the first read gives the galaxy size and difficulty
// the fresh campaign is built with, the second puts the saved state over it. A file that cannot
// be read leaves the player on the menu rather than in a campaign they did not ask for.
void ContinueFrom(const char16_t* name) {
    if (!LoadGame(name)) return;
    StartNewGame();
    LoadGame(name);
}

// Draws four copies so that the wrapped offset never leaves a gap. An offset of 1000 gives o = 144
// and copies at -284, -70, 144 and 358; with o anywhere in 0 to 213 they span at least -214 to
// 427, more than the 320 rows of the screen. The vertical camera offset plays no part, so the
// strips follow the camera sideways only.
void DrawStrip(Rasterizer* display, int32_t x, const Surface* strip, uint32_t offset) {
    const int32_t o = static_cast<int32_t>(offset % kStripPeriod);
    for (int32_t k = -2; k <= 1; ++k) display->Blit(x, o + k * kStripPeriod, strip);
}

// Appends over the old terminator and writes a new one behind it. Once the name has ten letters
// further keys are ignored, though the click still plays.
void TypeKey(char16_t letter) {
    const int32_t length = NameLength();
    if (length < kMaxTypedName) {
        g_playerName[length] = letter;
        g_playerName[length + 1] = 0;
    }
}

void Backspace() {
    const int32_t length = NameLength();
    if (length > 0) g_playerName[length - 1] = 0;
}

}  // namespace

void PlayMenuClick() {
    g_speaker.playSound(g_bipSounds[0], hssSpeaker::kUnityGain);
}

// A step in either choice counts the same 50 points: normal in a medium galaxy gives 50 * (1 + 1 +
// 1) = 150, as does easy in a large one.
int32_t OverallRating() {
    return 50 * (g_difficulty + g_galaxySize + 1);
}

void DrawMainMenu(int32_t ox, int32_t oy, Rasterizer* display) {
    if (!display) return;
    DrawText(g_fontBig, ox + 19, oy + 14, u"KOVRANE", kNoTint, false, false, display);
    // A suspended game takes precedence over a detected crash. MainMenuTap picks its file in the
    // same order, so the label and the file loaded stay in step.
    if (g_suspendedGameExists) {
        DrawText(g_fontNormBlue, ox + 19, oy + 155, u"CONTINUE GAME", kNoTint, false, false, display);
    } else if (g_crashDetected) {
        DrawText(g_fontNormBlue, ox + 19, oy + 155, u"RESTORE GAME", kNoTint, false, false, display);
        DrawTextWrapped(g_fontSmallYellow, ox + 24, oy + 70, 0, 150,
                        u"It looks like your last game was ended rather unexpectedly. Pressing 'Restore "
                        u"Game' will try to restore last autosave of this game.",
                        kNoTint, display);
    }
    const char16_t* const items[] = {u"NEW GAME", u"LOAD GAME", u"INSTRUCTIONS",
                                     u"OPTIONS",  u"CREDITS",   u"QUIT"};
    // The rows sit at y 173, 191 and so on to 263. MainMenuTap has a hand-written rectangle for
    // each, so reordering the items here means reordering its branches too.
    for (int32_t i = 0; i < 6; ++i)
        DrawText(g_fontNormGreen, ox + 19, oy + 173 + 18 * i, items[i], kNoTint, false, false, display);

    const uint32_t t = g_lastFrameTick;
    // A smaller divisor scrolls faster: the leftmost strip moves a pixel every 21 ticks, the
    // rightmost every 8. The added constants only shift the starting positions.
    DrawStrip(display, ox + 180, g_menuPartImages[2], t / 21 + 1000);
    DrawStrip(display, ox + 200, g_menuPartImages[1], t / 13 + 1100);
    DrawStrip(display, ox + 220, g_menuPartImages[0], t / 8 + 1050);

    if (g_hallOfFame[0].m_used) {
        // The button bobs slowly between y 269 and 273, while its tap rectangle stays where it is.
        const int32_t y = static_cast<int32_t>(2.0 * std::sin(g_frameCounter / 200000.0) + 1.5 + 270.0);
        display->Blit(ox + 200, oy + y, g_hallOfFameButtonImage);
    }
}

void MainMenuTap(int32_t x, int32_t y) {
    if (g_sceneTime < kMenuTapGuardSeconds) return;
    // With neither flag set no label is drawn on this row, and the tap falls through to rectangles
    // that do not reach it.
    if (InsideTapArea(x, y, 19, 155, 148, 169) && (g_suspendedGameExists || g_crashDetected)) {
        PlayMenuClick();
        // No mode is set here, so leaving the menu is up to the calls inside ContinueFrom; a
        // failed first read therefore changes nothing.
        ContinueFrom(g_suspendedGameExists ? u"suspended.kv" : u"space_temp.kv");
    } else if (InsideTapArea(x, y, 19, 173, 148, 187)) {
        PlayMenuClick();
        g_mode = kModeNewGame;
    } else if (InsideTapArea(x, y, 19, 190, 148, 204)) {
        PlayMenuClick();
        g_mode = kModeLoadGame;
    } else if (InsideTapArea(x, y, 15, 226, 144, 240)) {
        PlayMenuClick();
        g_mode = kModeOptions;
    } else if (InsideTapArea(x, y, 11, 208, 153, 222)) {
        PlayMenuClick();
        g_mode = kModeInstructions;
    } else if (InsideTapArea(x, y, 17, 245, 116, 259)) {
        PlayMenuClick();
        g_mode = kModeCredits;
    } else if (InsideTapArea(x, y, 15, 263, 114, 277)) {
        PlayMenuClick();
        g_mode = kModeQuit;
    } else if (InsideTapArea(x, y, 197, 269, 236, 308)) {
        PlayMenuClick();
        g_mode = kModeHallOfFame;
    }
}

void DrawNewGameScreen(int32_t ox, int32_t oy, Rasterizer* display) {
    if (!display) return;
    const int32_t x0 = ox + kNewGameTargetX;
    const int32_t y0 = oy + kNewGameTargetY;
    DrawText(g_fontBig, x0 + 120, y0 + 3, u"NEW GAME", kNoTint, true, false, display);
    DrawText(g_fontNormGreen, x0 + 120, y0 + 38, u"PLAYER NAME:", kNoTint, true, false, display);
    DrawText(g_fontNormGreen, x0 + 120, y0 + 88, u"GALAXY SIZE:", kNoTint, true, false, display);
    DrawText(g_fontNormGreen, x0 + 120, y0 + 176, u"DIFFICULTY LEVEL:", kNoTint, true, false, display);
    DrawText(g_fontNormBlue, x0 + 120, y0 + 58, g_playerName, kNoTint, true, false, display);
    char16_t wide[40];
    FormatText(wide, 40, "OVERALL RATING: %i%%", OverallRating());
    DrawText(g_fontNormBlue, x0 + 120, y0 + 268, wide, kNoTint, true, false, display);
    for (int32_t i = 0; i < 3; ++i) {
        display->Blit(x0 + 9 + 77 * i, y0 + 106, g_galaxySizeImages[i]);
        display->Blit(x0 + 9 + 77 * i, y0 + 192, g_difficultyImages[i]);
    }
    // A value outside 0 to 2 draws no frame at all. The frame starts one pixel up and left of the
    // picture it surrounds.
    if (g_galaxySize >= 0 && g_galaxySize < 3)
        display->Blit(x0 + 8 + 77 * g_galaxySize, y0 + 105, g_menuSelectFrameImage);
    if (g_difficulty >= 0 && g_difficulty < 3)
        display->Blit(x0 + 8 + 77 * g_difficulty, y0 + 191, g_menuSelectFrameImage);
    DrawText(g_fontNormGreen, x0 + 13, y0 + 296, u"CANCEL", kNoTint, false, false, display);
    DrawText(g_fontNormGreen, x0 + 121, y0 + 296, u"START GAME", kNoTint, false, false, display);
}

void NewGameTap(int32_t x, int32_t y) {
    for (int32_t i = 0; i < 3; ++i) {
        // The columns start at 9, 86 and 164, the last one pixel further right than the even step
        // of 77 would give.
        const int32_t left = i == 2 ? 164 : 9 + 77 * i;
        if (InsideTapArea(x, y, left, 107, left + 65, 172)) {
            PlayMenuClick();
            g_galaxySize = i;
        }
        if (InsideTapArea(x, y, left, 193, left + 65, 258)) {
            PlayMenuClick();
            g_difficulty = i;
        }
    }
    if (InsideTapArea(x, y, 60, 46, 180, 78)) {
        PlayMenuClick();
        g_mode = kModeNameEntry;
    }
    if (InsideTapArea(x, y, 115, 293, 234, 312)) {
        PlayMenuClick();
        StartNewGame();
        // Written after StartNewGame, so the briefing follows whatever mode that call may leave
        // behind.
        g_mode = kModeBriefing;
    }
    // Cancelling keeps the size and difficulty just tapped; they are still selected when the
    // screen is opened again.
    if (InsideTapArea(x, y, 3, 293, 80, 312)) {
        PlayMenuClick();
        g_mode = kModeMainMenu;
    }
}

void DrawNameEntryScreen(int32_t ox, int32_t oy, Rasterizer* display) {
    if (!display) return;
    const int32_t x0 = ox + kNameTargetX;
    const int32_t y0 = oy + kNameTargetY;
    DrawText(g_fontBig, x0 + 13, y0 + 5, u"ENTER YOUR NAME", kNoTint, false, false, display);
    display->Blit(x0 + 12, y0 + 154, g_keyboardImage);
    display->Blit(x0 + 82, y0 + 47, g_portraitFrameImage);
    // The range check also guards the index into g_portraitImages.
    if (g_playerPortrait >= 0 && g_playerPortrait < kPortraitChoices)
        display->Blit(x0 + 85, y0 + 50, g_portraitImages[g_playerPortrait]);
    display->Blit(x0 + 32, y0 + 74, g_arrowImages[0]);
    display->Blit(x0 + 173, y0 + 74, g_arrowImages[1]);
    DrawText(g_fontNormBlue, x0 + 120, y0 + 154, g_playerName, kNoTint, true, false, display);
    DrawText(g_fontNormGreen, x0 + 13, y0 + 296, u"OK", kNoTint, false, false, display);
}

// Letters and portrait go straight into the globals, with no draft to discard, so OK only has to
// tidy the name and save.
void NameEntryTap(int32_t x, int32_t y) {
    static const char16_t kTopRow[] = u"QWERTYUIOP";
    static const char16_t kMiddleRow[] = u"ASDFGHJKL";
    static const char16_t kBottomRow[] = u"ZXCVBNM";
    if (InsideTapArea(x, y, 7, 288, 108, 307)) {
        g_mode = kModeNewGame;
        PlayMenuClick();
        // Backspace can leave the name empty; a pilot always has one.
        TidyPlayerName(g_playerName, kPlayerNameUnits, g_playerName);
        SaveSettings();
    } else if (InsideTapArea(x, y, 30, 71, 65, 107)) {
        PlayMenuClick();
        // The portraits wrap around: left from 0 goes to 7, and right from 7 goes to 0.
        g_playerPortrait = g_playerPortrait - 1 < 0 ? kPortraitChoices - 1 : g_playerPortrait - 1;
    } else if (InsideTapArea(x, y, 171, 71, 206, 107)) {
        PlayMenuClick();
        g_playerPortrait = g_playerPortrait + 1 >= kPortraitChoices ? 0 : g_playerPortrait + 1;
    } else if (InsideTapArea(x, y, 11, 194, 230, 213)) {
        PlayMenuClick();
        // Keys are 20 pixels wide. The row yields 0 to 10: x 210 is key 9, the P, and from x 211
        // on it is key 10, the backspace.
        const int32_t key = (x - 11) / 20;
        if (key < 10)
            TypeKey(kTopRow[key]);
        else
            Backspace();
    } else if (InsideTapArea(x, y, 11, 216, 190, 235)) {
        PlayMenuClick();
        // The rectangle's right edge keeps the index inside the row: x 190 gives 8, the L. A wider
        // rectangle would type the string's terminator.
        TypeKey(kMiddleRow[(x - 11) / 20]);
    } else if (InsideTapArea(x, y, 49, 236, 188, 255)) {
        PlayMenuClick();
        // This row is indented, so it counts from 49; its right edge, x 188, gives 6, the M.
        TypeKey(kBottomRow[(x - 49) / 20]);
    }
}
