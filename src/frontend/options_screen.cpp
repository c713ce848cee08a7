/*
 * Draws the options screen and applies taps and drags on it to the settings globals. The drawing
 * reads those globals afresh on every call, so a tap only has to change a value for the screen to
 * follow. Volumes are also passed to the speaker at once, while SaveSettings runs only when the
 * player leaves by the bottom button. That button leads either back into a running game or to the
 * main menu, as g_returnToGame decides.
 */
#include "frontend/options_screen.h"

#include "battle/level.h"
#include "frontend/hint_dialogs.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "shell/font.h"
#include "shell/geometry.h"
#include "shell/mode_machine.h"
#include "shell/shared_images.h"
#include "shell/sounds.h"
#include "space/game_menu.h"
#include "space/player_ship.h"
#include "space/space_frame.h"

namespace {

// The screen's corner on the menu plane; OptionsTap measures its rectangles from this corner,
// without the offset.
constexpr int32_t kTargetX = -100;
constexpr int32_t kTargetY = -500;
// Switching hints on again shows the tutorial hints (ids below this) once more.
constexpr int32_t kTutorialHints = 40;
constexpr int32_t kSwitchMarkX = 210;

// The volume under x on a bar 213 pixels long; the last few pixels count as full.
int32_t VolumeAt(int32_t x) {
    // The bar starts at x 10, so x 116 gives 49. At x 218 the result is 97, and from x 219 on it
    // snaps to 100. An x below 10 would come out negative, which the tap rectangles rule out by
    // starting at 10.
    const int32_t volume = static_cast<int32_t>((x - 10) / 213.0f * 100.0f);
    return volume >= 98 ? 100 : volume;
}

void ApplyVolumes() {
    g_speaker.volumeSounds(g_soundVolume);
    g_speaker.volumeMusics(g_musicVolume);
}

void Toggle(uint8_t* value) {
    *value = *value ? 0 : 1;
}

void ReturnFromOptions() {
    PlayMenuClick();
    if (g_returnToGame) {
        // A loaded battle background is what tells a game paused on a planet from one paused in
        // space.
        g_mode = g_environmentBg ? kModePlanetBattle : kModeSpace;
        // The menu plane uses the same camera, so the game's position is put back before play
        // resumes.
        g_cameraX = static_cast<float>(g_savedCamera[0]);
        g_cameraY = static_cast<float>(g_savedCamera[1]);
        CloseGameMenu(g_playerShip);
    } else {
        g_mode = kModeMainMenu;
    }
    // Reached on both ways out, so changes are saved whichever screen comes next.
    SaveSettings();
}

void DrawVolumeBar(Rasterizer* display, int32_t x, int32_t y, int32_t volume) {
    if (!g_volumeBarImage) return;
    // Cuts the bar's picture to the volume: 50 shows 104 of its 208 pixels. At 0 the width is 0
    // and the blit is skipped.
    const Rect source{0, 0, static_cast<int32_t>(volume / 100.0f * 208.0f), 6};
    if (source.right > 0) display->Blit(x, y, g_volumeBarImage, &source);
}

void DrawSwitchRow(Rasterizer* display, int32_t x0, int32_t y0, int32_t markY, uint8_t on) {
    display->Blit(x0 + kSwitchMarkX, y0 + markY, on ? g_optionOnImage : g_optionOffImage);
}

}  // namespace

void DrawOptionsScreen(int32_t ox, int32_t oy, Rasterizer* display) {
    if (!display) return;
    const int32_t x0 = ox + kTargetX;
    const int32_t y0 = oy + kTargetY;
    DrawText(g_fontBig, x0 + 15, y0 + 6, u"OPTIONS", kNoTint, false, false, display);
    DrawText(g_fontNormGreen, x0 + 13, y0 + 47, u"SETUP CONTROLS", kNoTint, false, false, display);
    DrawText(g_fontNormGreen, x0 + 13, y0 + 72, u"SOUND VOLUME:", kNoTint, false, false, display);
    DrawText(g_fontNormGreen, x0 + 13, y0 + 105, u"MUSIC VOLUME:", kNoTint, false, false, display);
    DrawText(g_fontNormGreen, x0 + 13, y0 + 139, u"GRAPHICS QUALITY:", kNoTint, false, false, display);
    DrawVolumeBar(display, x0 + 14, y0 + 87, g_soundVolume);
    DrawVolumeBar(display, x0 + 14, y0 + 120, g_musicVolume);

    // All three labels are drawn faintly first, then the chosen one again at full strength on top.
    // SetOpaque has to come in between, or the chosen label and everything after it would be
    // blended too.
    display->SetBlending(120);
    DrawText(g_fontNormBlue, x0 + 20, y0 + 154, u"LOW", kNoTint, false, false, display);
    DrawText(g_fontNormBlue, x0 + 80, y0 + 154, u"MEDIUM", kNoTint, false, false, display);
    DrawText(g_fontNormBlue, x0 + 164, y0 + 154, u"HIGH", kNoTint, false, false, display);
    display->SetOpaque();
    // The taps store 0, 50 or 100, but any other value still lights one label: up to 45 is low, 46
    // to 90 medium, 91 and above high.
    if (g_graphicsQuality >= 91)
        DrawText(g_fontNormBlue, x0 + 164, y0 + 154, u"HIGH", kNoTint, false, false, display);
    else if (g_graphicsQuality < 46)
        DrawText(g_fontNormBlue, x0 + 20, y0 + 154, u"LOW", kNoTint, false, false, display);
    else
        DrawText(g_fontNormBlue, x0 + 80, y0 + 154, u"MEDIUM", kNoTint, false, false, display);

    DrawText(g_fontNormBlue, x0 + 13, y0 + 177, u"GAME SETTINGS", kNoTint, false, false, display);

    DrawText(g_fontNormGreen, x0 + 13, y0 + 191, u"WEAPON AUTOSWITCH", kNoTint, false, false, display);
    DrawText(g_fontNormGreen, x0 + 13, y0 + 201, u"TO BEST", kNoTint, false, false, display);
    if (g_optionBoxImage) {
        // Leaves out the box's first 75 pixels to make room for the two-line label. Drawn at 88,
        // which is 13 + 75, the rest lines up with the whole boxes below.
        const Rect part{75, 0, 213, 16};
        display->Blit(x0 + 88, y0 + 194, g_optionBoxImage, &part);
    }
    DrawSwitchRow(display, x0, y0, 195, g_weaponAutoSwitch);

    struct SwitchRow {
        const char16_t* label;
        int32_t y;
        uint8_t value;
    };
    // The marks are placed from these y values, while the rectangles in OptionsTap are written out
    // separately; move a row in both places.
    const SwitchRow rows[] = {{u"SHOW FPS", 216, g_showFps},
                              {u"TOO HARD FOR ME!", 235, g_easyMode},
                              {u"I NEED HARDER!!", 254, g_hardMode},
                              {u"ENABLE HINTS", 273, g_hintsEnabled}};
    for (const SwitchRow& row : rows) {
        DrawText(g_fontNormGreen, x0 + 13, y0 + row.y, row.label, kNoTint, false, false, display);
        display->Blit(x0 + 13, y0 + row.y - 3, g_optionBoxImage);
        DrawSwitchRow(display, x0, y0, row.y - 2, row.value);
    }

    DrawText(g_fontNormGreen, x0 + 13, y0 + 296, g_returnToGame ? u"RETURN TO GAME" : u"MAIN MENU", kNoTint,
             false, false, display);
}

// A drag reaches only the two volume bars. The tests are separate ifs, not a chain, so each
// rectangle must stay clear of the others.
void OptionsTap(int32_t x, int32_t y, bool dragging) {
    if (InsideTapArea(x, y, 10, 82, 222, 94)) {
        g_soundVolume = VolumeAt(x);
        // Applied before the click, so the click is heard at the new volume. A drag stays silent,
        // as it would otherwise click at every step.
        ApplyVolumes();
        if (!dragging) PlayMenuClick();
    }
    if (InsideTapArea(x, y, 10, 116, 224, 128)) {
        g_musicVolume = VolumeAt(x);
        ApplyVolumes();
        if (!dragging) PlayMenuClick();
    }
    // Without this a stylus sliding over the switches would flip them again and again.
    if (dragging) return;

    if (InsideTapArea(x, y, 12, 153, 63, 166)) {
        g_graphicsQuality = 0;
        PlayMenuClick();
    }
    if (InsideTapArea(x, y, 70, 153, 144, 167)) {
        g_graphicsQuality = 50;
        PlayMenuClick();
    }
    if (InsideTapArea(x, y, 154, 153, 210, 167)) {
        g_graphicsQuality = 100;
        PlayMenuClick();
    }
    if (InsideTapArea(x, y, 7, 296, 129, 308)) ReturnFromOptions();

    // The switches' boxes, one column at the right.
    if (InsideTapArea(x, y, 209, 193, 224, 208)) {
        Toggle(&g_weaponAutoSwitch);
        PlayMenuClick();
    }
    if (InsideTapArea(x, y, 209, 212, 224, 227)) {
        Toggle(&g_showFps);
        PlayMenuClick();
    }
    if (InsideTapArea(x, y, 209, 231, 224, 246)) {
        // Easy and hard exclude each other: switching one on clears the other, and switching it
        // off leaves both off, the normal state.
        if (g_easyMode) {
            g_easyMode = 0;
        } else {
            g_easyMode = 1;
            g_hardMode = 0;
        }
        PlayMenuClick();
    }
    if (InsideTapArea(x, y, 209, 251, 224, 266)) {
        if (g_hardMode) {
            g_hardMode = 0;
        } else {
            g_hardMode = 1;
            g_easyMode = 0;
        }
        PlayMenuClick();
    }
    if (InsideTapArea(x, y, 209, 269, 224, 284)) {
        if (g_hintsEnabled) {
            g_hintsEnabled = 0;
        } else {
            g_hintsEnabled = 1;
            // Switching hints off leaves these flags alone; only switching them on clears ids 0 to
            // 39, and higher ids stay marked as shown.
            for (int32_t id = 0; id < kTutorialHints; ++id) g_hintShown[id] = 0;
        }
        PlayMenuClick();
    }
    if (InsideTapArea(x, y, 9, 46, 165, 59)) {
        PlayMenuClick();
        g_mode = kModeControls;
    }
}
