/*
 * Runs one frame of the planet battle and draws it from back to front. PlanetBattleFrame moves the
 * clocks first, then updates the world unless dt is zero, draws landscape, units, shots and
 * weather, and lays the HUD, flashes, upgrade screen, outcome and menu over them. The helpers talk
 * through globals: the battle clock opens the chopper spawner, g_botDropY carries the falling bot,
 * and the levels in g_screenEffects link a landing to the flash drawn later in the same frame. The
 * weather keeps no state between frames and is rolled anew on each call.
 */
#include "battle/battle_frame.h"

#include "battle/battle_hud.h"
#include "battle/battle_outcome.h"
#include "battle/battle_state.h"
#include "battle/choppers.h"
#include "battle/fly_bot.h"
#include "battle/ground_units.h"
#include "battle/guns.h"
#include "battle/level.h"
#include "battle/screen_effects.h"
#include "battle/upgrades.h"
#include "combat/bonuses.h"
#include "combat/bullet_draw.h"
#include "combat/bullet_flight.h"
#include "combat/bullet_hits.h"
#include "combat/effects.h"
#include "combat/fly_text.h"
#include "frontend/caption.h"
#include "frontend/settings.h"
#include "shell/image_sets_battle.h"
#include "shell/input.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shaders.h"
#include "shell/sounds.h"
#include "space/game_menu.h"
#include "space/player_ship.h"

// The frame sets this once and does not clear it, so a new battle has to begin with it at 0.
uint8_t g_comingCaptionShown = 0;
uint8_t g_slowMotion = 0;

namespace {

// The ground strip repeats every this many pixels.
constexpr int32_t kGroundPeriod = 464;

// For x = 100, y = 50 the first pair is (99, 49) and (99, 48), the sixth (94, 39) and (94, 38),
// and the closing pixel (93, 37). Near the top or left edge the points go negative; nothing is
// clipped here.
void DrawStreak(Rasterizer* display, int32_t x, int32_t y, const uint16_t (&colours)[7],
                const bool (&shown)[7]) {
    // Pairs of pixels running up and to the left, brightest first; the last part has three.
    for (int32_t part = 0; part < 6; ++part) {
        if (!shown[part]) continue;
        const int32_t px = x - 1 - part;
        display->SetPixel(px, y - 1 - 2 * part, colours[part]);
        display->SetPixel(px, y - 2 - 2 * part, colours[part]);
    }
    if (shown[5]) display->SetPixel(x - 7, y - 13, colours[5]);
}

// The chopper spawner's test, run every frame once the battle is 3 s old.
void SpawnChoppers() {
    if (g_planetWon || g_battleTime <= 3.0f) return;
    // A battle without chopper kinds (no pictures loaded) has nothing to send.
    const int32_t kinds = g_chopperKindCount < kChopperKindSlots ? g_chopperKindCount : kChopperKindSlots;
    if (kinds <= 0) return;
    // Nine frames in ten end here, so the pace of spawning follows the number of frames, not dt.
    if (Rand() % 10 != 0) return;
    int32_t slot = Rand() % kinds;
    const int32_t x = Rand() % 2 != 0 ? -70 : 360;
    // A ramp of zero or less would break the division below, so it counts as one second.
    const float ramp = g_chopperRampSeconds > 0.0f ? g_chopperRampSeconds : 1.0f;
    // The number allowed at once starts at 3 and grows by one per ramp, up to g_maxChoppers. With
    // a ramp of 30 s and a maximum of 8, at 60 s it is 60 / 30 + 3 = 5.
    const float grown = g_battleTime / ramp + 3.0f;
    const float most = static_cast<float>(g_maxChoppers);
    const int32_t limit = static_cast<int32_t>(most < grown ? most : grown);
    g_chopperLimit = limit;
    // The cap is exclusive and opens the higher classes as the limit nears its maximum. With a
    // maximum of 8, a limit of 5 allows classes 0 and 1, 6 or 7 adds class 2, and 8 adds class 3.
    int32_t cap = 2;
    if (limit > g_maxChoppers - 3) cap = 3;
    if (limit > g_maxChoppers - 1) cap = 4;
    // From 250 s on, class 0 is no longer sent.
    const int32_t lowest = g_battleTime >= 250.0f ? 1 : 0;
    // Half the class 3 picks fall back to the slot before. The class is read again afterwards,
    // because the slot may have changed.
    if (g_chopperKindClass[slot] == 3 && Rand() % 2 == 0 && slot > 0) slot -= 1;
    const int32_t chopperClass = g_chopperKindClass[slot];
    // A pick that fails is dropped, not drawn again; the next chance comes in a later frame.
    if (chopperClass < cap && chopperClass >= lowest && g_choppersActive < limit) {
        SpawnChopper(x, 90 + Rand() % 100, slot);
    }
}

}  // namespace

void DrawLandscape(Rasterizer* display, int32_t shakeX, int32_t shakeY) {
    if (g_environmentBg) display->Blit(shakeX, shakeY, g_environmentBg);
    if (g_environmentMount) {
        // At g_cameraX = 90 the mountains stand at x = -90 / 3 - 20 = -50.
        display->Blit(static_cast<int32_t>(-g_cameraX / 3.0f - 20.0f),
                      static_cast<int32_t>(static_cast<float>(g_groundY) - g_cameraY / 3.0f - 75.0f),
                      g_environmentMount);
    }
    if (g_environmentGround) {
        const int32_t y = static_cast<int32_t>(static_cast<float>(g_groundY) - g_cameraY - 30.0f);
        // In C++ the remainder takes the sign of the left side, so 700 is added to keep it from
        // going negative down to a camera x of -700. At camera 0 this gives 700 % 464 = 236: one
        // copy at -236 and the next at 228, which together span the 240 pixel screen.
        const int32_t x = -(static_cast<int32_t>(g_cameraX + 700.0f) % kGroundPeriod);
        display->Blit(x, y, g_environmentGround);
        display->Blit(kGroundPeriod + x, y, g_environmentGround);
    }
}

namespace {

void DropBot(Rasterizer* display) {
    // A height of 1000 or more means the bot is down. Landing sets 5000, and since
    // PlanetBattleFrame only adds to the height, the landing happens once per drop.
    if (g_botDropY >= 1000.0f) return;
    for (int32_t k = 0; k < 10; ++k) {
        const int32_t x = 100 + Rand() % 40;
        const int32_t y = static_cast<int32_t>(g_botDropY - 20.0f + static_cast<float>(Rand() % 5));
        SpawnFirePuff(x, y, 0.0f, -10 - Rand() % 70);
    }
    DrawCentered(static_cast<int32_t>(120.0f - g_cameraX), static_cast<int32_t>(g_botDropY), display,
                 g_botImage);
    // Without its picture the bot lands all the same.
    const float height = g_botImage ? static_cast<float>(g_botImage->m_height) : 0.0f;
    if (height + g_botDropY > static_cast<float>(g_groundY + 40)) {
        g_botDropY = 5000.0f;
        g_screenEffects[kScreenWhiteFlash] = 255.0f;
        g_screenEffects[kScreenShake] = 5.0f;
        // Gun 0 is released at the moment of landing. The guns have already been drawn by then, so
        // it first shows in the next frame.
        g_guns[0].m_cannotFire = 0;
        g_guns[0].m_hidden = 0;
        for (int32_t k = 0; k < 3; ++k) g_speaker.playSound(g_explosionSounds[3], hssSpeaker::kUnityGain);
    }
}

// Levels at or under the thresholds are not drawn, so a fading flash ends with a cut and not a
// faint tint.
void DrawScreenEffects(Rasterizer* display) {
    if (g_graphicsQuality <= 20) return;
    const float white = g_screenEffects[kScreenWhiteFlash];
    if (white > 30.0f) {
        const int32_t w = static_cast<int32_t>(white);
        display->TintAdditive(w, w, w);
    }
    const float black = g_screenEffects[kScreenBlackFade];
    if (black > 35.0f) {
        // The fade level serves as the blending strength of a full-screen fill with colour 0.
        // Blending must be switched back, or whatever is drawn next would be see-through too.
        display->SetBlending(static_cast<int32_t>(black));
        display->FillRect(0, 0, 240, 320, 0);
        display->SetOpaque();
    }
    const float red = g_screenEffects[kScreenRedFlash];
    if (red > 30.0f) {
        const int32_t r = static_cast<int32_t>(red);
        display->TintAdditive(r, r / 5, r / 5);
    }
}

}  // namespace

void DrawWeather() {
    if (!g_battleWeather || !g_display) return;
    Rasterizer* display = g_display;
    switch (g_battleWeatherKind) {
        case kWeatherRain: {
            static constexpr uint16_t kRain[7] = {0x0659, 0x05F7, 0x0514, 0x0492, 0x03CF, 0x032C, 0x032C};
            static constexpr bool kAll[7] = {true, true, true, true, true, true, true};
            for (int32_t k = 0; k < 150; ++k) {
                const int32_t x = Rand() % 240;
                const int32_t y = Rand() % 320;
                DrawStreak(display, x, y, kRain, kAll);
            }
            break;
        }
        case kWeatherSnow:
            for (int32_t k = 0; k < 150; ++k) {
                const int32_t x = Rand() % 240;
                const int32_t y = Rand() % 320;
                // A flake is a plus of five pixels, the centre in one colour and the four arms in
                // another.
                display->SetPixel(x, y, 0xFFFF);
                display->SetPixel(x - 1, y, 0x8410);
                display->SetPixel(x + 1, y, 0x8410);
                display->SetPixel(x, y - 1, 0x8410);
                display->SetPixel(x, y + 1, 0x8410);
            }
            break;
        case kWeatherSand:
            for (int32_t k = 0; k < 100; ++k) {
                const int32_t x = Rand() % 240;
                const int32_t y = Rand() % 320;
                const int32_t first = Rand() % 2;
                const int32_t second = Rand() % 2;
                // A quarter of the grains have the bright head, half the middle, all the tail.
                const bool head = first == 0 && second == 0;
                // The middle is drawn whenever the head is, so a grain has no gap. A full grain
                // has 3 + 3 + 7 = 13 pixels, the shortest only the 7 of the tail.
                const bool middle = first == 0;
                if (head) {
                    display->SetPixel(x - 1, y - 1, 0xCE40);
                    display->SetPixel(x - 1, y - 2, 0xCE40);
                    display->SetPixel(x - 2, y - 3, 0xBDE0);
                }
                if (middle) {
                    display->SetPixel(x - 2, y - 4, 0xBDE0);
                    display->SetPixel(x - 3, y - 5, 0xA500);
                    display->SetPixel(x - 3, y - 6, 0xA500);
                }
                display->SetPixel(x - 4, y - 7, 0x9480);
                display->SetPixel(x - 4, y - 8, 0x9480);
                display->SetPixel(x - 5, y - 9, 0x7BC0);
                display->SetPixel(x - 5, y - 10, 0x7BC0);
                display->SetPixel(x - 6, y - 11, 0x6320);
                display->SetPixel(x - 6, y - 12, 0x6320);
                display->SetPixel(x - 7, y - 13, 0x6320);
            }
            break;
        default:
            break;
    }
}

void PlanetBattleFrame(float dt) {
    Rasterizer* display = g_display;
    if (!display) return;
    // Done before the clocks, so everything that is handed dt slows down together.
    if (g_slowMotion) dt /= 10.0f;

    g_battleTime += dt;
    g_victoryTime += dt;
    g_defeatTime += dt;
    // The bot falls 300 pixels a second, or 10 in a frame of 1/30 s.
    g_botDropY += 300.0f * dt;

    if (g_battleTime > 2.5f && !g_caption.m_active && !g_comingCaptionShown) {
        g_comingCaptionShown = 1;
        g_caption.Show(u"They Are Coming{", 5, 60, 8.0f, 0.13f, 0.1f, 0.12f);
    }

    // No stylus point yet: the guns point straight up.
    if (g_stylusX == 0 && g_stylusY == 0) {
        g_stylusX = 120;
        for (Gun& gun : g_guns) {
            gun.m_aimX = static_cast<int32_t>(120.0f - g_cameraX);
            gun.m_aimY = 0;
        }
    }

    // The mask tests bits 0 and 2, so the music is looked at in frames 0, 2, 8, 10, 16, 18 and so
    // on, two of every eight, and started again when nothing plays.
    if ((g_frameCounter & 5) == 0 && g_speaker.playingChannelMusics() == 0) {
        g_speaker.playMusic(g_landingMusic, hssSpeaker::kUnityGain);
        g_battleMusicStarted = 1;
    }

    UpdateWeaponTimers(g_weaponSets[0], dt);

    // A zero dt stops the world, yet everything below is still drawn.
    if (dt != 0.0f) {
        UpdateChoppers(dt);
        DirectChoppers();
        g_flyBot.Update(dt);
        UpdateActiveObjects(dt);
        CollideBulletsOnGround(dt);
        UpdateBonuses(dt);
        UpdateGuns(dt);
        UpdateFlyTexts(dt);
        UpdateEffects(dt);
    }

    // Raised again every frame while the garbling lasts, whatever UpdateScreenEffects does to the
    // level.
    if (g_alienEffects[kAlienHudGarbling].m_on) g_screenEffects[kScreenShake] = 2.0f;
    int32_t shakeX = 0;
    int32_t shakeY = 0;
    const int32_t shake = static_cast<int32_t>(g_screenEffects[kScreenShake]);
    // A level below 1 truncates to 0 and must not reach the modulo. The difference of two rolls
    // centres the shake: a level of 5 gives -4 to 4 on each axis.
    if (shake > 0 && dt != 0.0f) {
        const int32_t a = Rand() % shake;
        const int32_t b = Rand() % shake;
        const int32_t c = Rand() % shake;
        const int32_t d = Rand() % shake;
        shakeX = a - b;
        shakeY = c - d;
    }

    DrawLandscape(display, shakeX, shakeY);
    DrawActiveObjects(display);
    DrawBonuses(display);
    g_flyBot.Draw(display);
    DrawChoppers(display);
    DrawGuns(display);
    DrawBullets(display, dt);
    DrawEffects(display, 1);
    DrawEffects(display, 0);

    DropBot(display);

    if (g_graphicsQuality > 50) DrawWeather();

    // Shots move after they have been drawn, so the picture shows them where the last frame left
    // them.
    UpdateBullets(dt);

    DrawLandingHud(shakeX, shakeY);
    DrawFlyTexts(display);
    if (g_showFps) DrawFps(display);
    UpdateScreenEffects(dt);

    // The lines go over the HUD, and stop once the battle is decided or the picker is open.
    if (g_alienEffects[kAlienInterference].m_on && !g_planetWon && !g_planetLost && !g_pickerOpen) {
        for (int32_t k = 0; k < 30; ++k) display->DrawHLine(0, Rand() % 320, 240, 0);
    }

    // Drawn after the HUD so that flashes cover it, but before the upgrade screen, the outcome and
    // the menu, which stay clear of them.
    DrawScreenEffects(display);

    SpawnChoppers();

    DrawUpgradeScreen();

    // Victory is tested first, and each test requires that neither outcome has been reached. The
    // bot loses only below zero: at exactly 0 health it fights on.
    if (g_battleProgress >= g_requiredProgress && !g_planetWon && !g_planetLost) StartVictory();
    if (g_planetWon) DrawVictoryScreen();
    if (g_guns[0].m_health < 0 && !g_planetLost && !g_planetWon) StartDefeat();
    if (g_planetLost) DrawDefeatScreen();

    // The menu slides by a fixed step per frame, so it moves while the game is paused.
    g_playerShip.m_menuX += g_playerShip.m_menuSpeed * 0.06f;
    if (g_playerShip.m_menuX > 15.0f) g_playerShip.m_menuX = 15.0f;
    DrawGameMenu(g_playerShip, display);
}
