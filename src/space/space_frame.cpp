/*
 * Runs one frame of space flight and routes stylus events to steering, buttons and panels.
 * SpaceFrame replays the last stylus point as steering, paints from the back forwards while
 * updating the objects on the way, and moves the player's ship last. While g_attackPanelOpen is
 * set it stops after the planets and teleporters and draws the panels over the dimmed scene, so
 * ships and bullets stand still. g_botChoiceOpen and g_noBotsMessage select both what DrawPanels
 * shows and which rectangles AttackPanelPress accepts.
 */
#include "space/space_frame.h"

#include "battle/battle_outcome.h"
#include "battle/screen_effects.h"
#include "combat/bonuses.h"
#include "combat/bullet_draw.h"
#include "combat/bullet_flight.h"
#include "combat/bullet_hits.h"
#include "combat/effects.h"
#include "combat/fly_text.h"
#include "combat/parameters.h"
#include "frontend/hint_triggers.h"
#include "frontend/saved_game.h"
#include "frontend/settings.h"
#include "platform/clock.h"
#include "shell/geometry.h"
#include "shell/image_sets_space.h"
#include "shell/input.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/sounds.h"
#include "shell/stars.h"
#include "space/alien_bases.h"
#include "space/attack_panels.h"
#include "space/galaxy.h"
#include "space/game_menu.h"
#include "space/player_ship.h"
#include "space/shop_stations.h"
#include "space/space_hud.h"
#include "space/space_objects.h"
#include "space/teleporters.h"

uint8_t g_attackPanelOpen = 0;
uint8_t g_botChoiceOpen = 0;
uint8_t g_noBotsMessage = 0;
int32_t g_panelFade = 0;
int32_t g_botSelection = 0;
int32_t g_botType = 0;
uint8_t g_returnToGame = 0;
int32_t g_savedCamera[2] = {};
float g_shownHull = 0.0f;

namespace {

constexpr uint32_t kPanelSleepMs = 100;
constexpr float kFireworksSeconds = 8.0f;
constexpr int32_t kTileSide = 256;
constexpr int32_t kHudTop = 281;

bool Inside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

int32_t Trunc(float v) {
    return TruncateParameter(v);
}

void Dim(Rasterizer* display, int32_t alpha) {
    if (!display) return;
    display->SetBlending(alpha);
    display->FillRect(0, 0, 240, 320, 0);
    display->SetOpaque();
}

// The range test must come first, because a type outside 0 to 2 would read past g_botsLeft.
bool HasBots(int32_t type) {
    return type >= 0 && type < 3 && g_botsLeft[type] > 0;
}

// The selection moves on to the first type from it, cyclically, that still has bots.
void CorrectBotSelection() {
    // With the selection at 2 and bots only of type 1, the loop tries 2, 0 and 1. With no bots at
    // all the selection stays at start.
    const int32_t start = g_botSelection >= 0 && g_botSelection < 3 ? g_botSelection : 0;
    for (int32_t step = 0; step < 3; ++step) {
        const int32_t type = (start + step) % 3;
        if (HasBots(type)) {
            g_botSelection = type;
            return;
        }
    }
    g_botSelection = start;
}

void DrawBackground(Rasterizer* display, int32_t sx, int32_t sy) {
    if (!g_spaceBackgroundImage) return;
    display->SetClipRect(Rect{0, 0, 240, kHudTop});
    // Adding 2000 keeps the remainder from going negative for cameras down to -2000: -100 gives
    // 1900 % 256 = 108, and the tiles start 108 px left of the edge. An offset of up to 255 plus
    // 281 rows makes 536 px, more than two tiles, hence three rows.
    const int32_t ox = Trunc(g_cameraX + 2000.0f) % kTileSide;
    const int32_t oy = Trunc(g_cameraY + 2000.0f) % kTileSide;
    for (int32_t i = 0; i < 2; ++i)
        for (int32_t j = 0; j < 3; ++j)
            display->Blit(kTileSide * i + sx - ox, kTileSide * j + sy - oy, g_spaceBackgroundImage);
    display->SetClipRect(Rect{0, 0, 240, 320});
}

void DrawPanels(Rasterizer* display, int32_t sx, int32_t sy, float dt) {
    DrawSpaceHud(sx, sy, dt);
    Dim(display, g_panelFade / 3 < 120 ? g_panelFade / 3 : 120);
    if (g_botChoiceOpen) {
        CorrectBotSelection();
        g_botType = g_botSelection;
        DrawPlanetAttackPanel(14, 15, false, display);
        SleepMs(kPanelSleepMs);
    } else {
        DrawPlanetAttackPanel(14, 15, true, display);
    }
    // The second dimming darkens the attack panel too, leaving the choice panel bright on top.
    if (g_botChoiceOpen) {
        Dim(display, g_panelFade / 3 < 120 ? g_panelFade / 3 : 120);
        DrawBotChoicePanel(14, 36, display);
    }
    if (g_noBotsMessage) {
        if (display) {
            display->SetBlending(33);
            display->FillRect(0, 0, 240, 320, 0);
        }
        DrawPlanetAttackPanel(14, 15, false, display);
        if (display) display->SetOpaque();
        SleepMs(kPanelSleepMs);
        // Counted up from 0, the picture is opaque after 17 frames (17 * 15 = 255), each
        // lengthened by the 100 ms sleep above.
        g_panelFade = g_panelFade + 15 > 255 ? 255 : g_panelFade + 15;
        if (display && g_noLandBotsImage) {
            display->SetBlending(g_panelFade);
            display->Blit(14, 65, g_noLandBotsImage);
            display->SetOpaque();
        }
    }
}

// The camera must be saved before it is overwritten with the new screen's position. m_menuOpen is
// not touched here, so the game menu stays marked open.
void LeaveForScreen(GameMode mode, float cameraX, float cameraY) {
    g_savedCamera[0] = Trunc(g_cameraX);
    g_savedCamera[1] = Trunc(g_cameraY);
    g_cameraX = cameraX;
    g_cameraY = cameraY;
    g_returnToGame = 1;
    g_paused = 0;
    g_mode = mode;
}

void GameMenuPress(int32_t x, int32_t y) {
    PlayerShip& ship = g_playerShip;
    // Five rows of the menu picture, 18 px apart (the last is two short).
    if (InsideTapArea(x, y, 52, 104, 185, 121)) {
        SaveGame(u"suspended.kv");
        g_mode = kModeQuit;
    } else if (InsideTapArea(x, y, 52, 122, 185, 139)) {
        g_gameInProgress = 0;
        g_returnToGame = 0;
        g_paused = 0;
        g_mode = kModeMainMenu;
        g_cameraX = 270.0f;
        g_cameraY = 0.0f;
        CloseGameMenu(ship);
    } else if (InsideTapArea(x, y, 52, 140, 185, 157)) {
        LeaveForScreen(kModeSaveGame, -500.0f, 800.0f);
    } else if (InsideTapArea(x, y, 52, 158, 185, 175)) {
        LeaveForScreen(kModeLoadGame, -300.0f, 700.0f);
    } else if (InsideTapArea(x, y, 52, 176, 185, 191)) {
        LeaveForScreen(kModeOptions, -300.0f, -700.0f);
    } else {
        CloseGameMenu(ship);
    }
}

// The blocks run one after another on the same press, with the flags as the earlier ones left
// them. Only the rectangles keep one press from doing two things: the button that opens the choice
// lies at y 251 to 274, while the choice panel listens down to y 210 and the no-bots button down
// to 237. Moving a button must keep them apart.
void AttackPanelPress(int32_t x, int32_t y) {
    if (g_attackPanelOpen && !g_botChoiceOpen) {
        if (Inside(x, y, 68, 251, 117, 274)) {
            if (HasBots(0) || HasBots(1) || HasBots(2)) {
                g_panelFade = 0;
                g_botChoiceOpen = 1;
            } else {
                g_noBotsMessage = 1;
            }
        }
        if (Inside(x, y, 122, 251, 171, 274)) {
            g_attackPanelOpen = 0;
            g_noBotsMessage = 0;
            g_panelFade = 0;
        }
    }
    if (g_noBotsMessage && Inside(x, y, 83, 218, 153, 237)) {
        g_attackPanelOpen = g_botChoiceOpen = g_noBotsMessage = 0;
        g_panelFade = 0;
    }
    if (g_botChoiceOpen) {
        // A bot type that has no bots left cannot be sent down.
        if (Inside(x, y, 62, 186, 186, 210) && HasBots(g_botType)) {
            g_attackPanelOpen = 0;
            g_botChoiceOpen = 0;
            g_panelFade = 0;
            g_mode = kModeLandingScene;
        }
        const auto pick = [](int32_t type) {
            if (!HasBots(type)) return;
            g_botSelection = type;
            g_botType = type;
        };
        if (Inside(x, y, 38, 98, 94, 174)) pick(0);
        if (Inside(x, y, 95, 99, 145, 173)) pick(1);
        // Columns 141 to 145 belong to types 1 and 2 alike; type 2 is tested last and wins there
        // if it has bots.
        if (Inside(x, y, 141, 100, 197, 176)) pick(2);
    }
}

}  // namespace

void SpaceFrame(float dt) {
    Rasterizer* display = g_display;
    PlayerShip& ship = g_playerShip;
    SpaceStylusInput(g_stylusX, g_stylusY, false);
    g_sceneTime += dt;
    // The mask passes frames 0 and 2 of every 8. Music starts again only when no music channel is
    // playing.
    if ((g_frameCounter & 5) == 0 && g_speaker.playingChannelMusics() == 0)
        g_speaker.playMusic(g_spaceMusic[1], hssSpeaker::kUnityGain);
    // No fireworks start while the game stands still.
    if (g_campaignWon && dt != 0.0f && Rand() % 6 == 0 && g_victoryTime < kFireworksSeconds) {
        const int32_t oy = Rand() % 250;
        const int32_t ox = Rand() % 250;
        SpawnSpaceExplosion(Trunc(ship.m_x - 125.0f + static_cast<float>(ox)),
                            Trunc(ship.m_y - 125.0f + static_cast<float>(oy)));
    }
    float& shake = g_screenEffects[kScreenShake];
    const int32_t amplitude = Trunc(shake);
    int32_t sx = 0;
    int32_t sy = 0;
    // An amplitude of 0 would divide by zero in the remainders. At 5 the difference of two draws
    // runs from -4 to 4, mostly near 0. The shake fades only while time runs.
    if (amplitude >= 1 && dt != 0.0f) {
        const int32_t x1 = Rand() % amplitude;
        const int32_t x2 = Rand() % amplitude;
        sx = x1 - x2;
        const int32_t y1 = Rand() % amplitude;
        const int32_t y2 = Rand() % amplitude;
        sy = y1 - y2;
        shake -= g_screenEffectDecay[kScreenShake] * dt;
    }
    if (display) DrawBackground(display, sx, sy);
    // Each frame closes a tenth of the gap to the point that puts the ship at (120, 140) on the
    // screen, shifted ahead by its speed: m_vx = 46 moves that point 20 to the right, and a gap of
    // 50 shrinks by 5. There is no dt in the step, so the camera goes on settling while time
    // stands still.
    g_cameraX -= 0.1f * static_cast<float>(Trunc(g_cameraX - (ship.m_x + ship.m_vx / 2.3f - 120.0f)));
    g_cameraY -= 0.1f * static_cast<float>(Trunc(g_cameraY - (ship.m_y + ship.m_vy / 2.3f - 140.0f)));
    DrawStars(display);
    DrawPlanets(display);
    // Placed before the panel test, so teleporters are still updated under an open panel.
    UpdateTeleporters(dt);

    if (g_attackPanelOpen) {
        DrawPanels(display, sx, sy, dt);
        return;
    }

    if ((g_frameCounter & 5) == 0) UpdatePlanetProximity();
    DrawTeleporters(display);
    UpdateAlienBases(dt);
    DrawAlienBases(display);
    UpdateShopStations(dt);
    DrawShopStations(display);
    UpdateSpaceObjects(dt);
    DrawSpaceObjects(display);
    // Bullets move first, so the hit test works on their new positions.
    UpdateBullets(dt);
    CollideBulletsInSpace(dt);
    UpdateEffects(dt);
    UpdateBonuses(dt);
    DrawWorldBorder(ship, display);
    DrawPlayerShip(ship, display, sx, sy);
    DrawBonuses(display);
    DrawBullets(display, dt);
    DrawEffects(display, 1);
    DrawEffects(display, 0);
    DrawSpaceHud(sx, sy, dt);
    UpdateFlyTexts(dt);
    DrawFlyTexts(display);
    DrawGalaxyMap(ship, display);
    DrawGameMenu(ship, display);
    if (g_showFps) DrawFps(display);
    // Moved last, so the camera and the drawing above work from the ship's position before this
    // step.
    UpdatePlayerShip(ship, dt);
}

void SpaceStylusInput(int32_t x, int32_t y, bool isPress) {
    PlayerShip& ship = g_playerShip;
    SetShipSteerTarget(ship, x, y);
    if (!isPress) return;
    if (!g_attackPanelOpen && !g_botChoiceOpen) {
        const bool closed = !ship.m_mapOpen && !ship.m_menuOpen;
        if (Inside(x, y, 101, 246, 152, 256) && closed) {
            OpenGalaxyMap(ship);
            return;
        }
        if (ship.m_mapOpen) {
            CloseGalaxyMap(ship);
            return;
        }
        if (Inside(x, y, 215, 300, 239, 319) && closed) {
            OpenGameMenu(ship);
            // Without this return the press that opens the menu would run on into the menu and
            // panel handling below.
            return;
        }
    }
    if (ship.m_menuOpen) {
        GameMenuPress(x, y);
        return;
    }
    AttackPanelPress(x, y);
}
