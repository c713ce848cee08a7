/*
 * Runs the game as a set of modes. A mode is requested by writing g_mode; the next GameLoop pass
 * sees that it differs from g_activeMode, calls InitMode to load what the mode needs, then makes
 * the two equal and goes on to time, update and draw the frame. During InitMode g_activeMode still
 * names the mode being left, and entry functions use it to choose what to free or silence. A
 * battle hands its result back through g_planetWon, g_planetLost and a temporary save of the space
 * state, booked on the return to space. Drawing goes to g_display, which must be fetched again
 * after a frame is presented.
 */
#include "shell/mode_machine.h"

#include <cmath>
#include <cstdio>

#include "battle/battle_frame.h"
#include "battle/battle_outcome.h"
#include "battle/battle_state.h"
#include "battle/choppers.h"
#include "battle/ground_units.h"
#include "battle/level.h"
#include "battle/screen_effects.h"
#include "combat/bullets.h"
#include "combat/effects.h"
#include "combat/saturating.h"
#include "frontend/caption.h"
#include "frontend/ending.h"
#include "frontend/hall_of_fame.h"
#include "frontend/hint_dialogs.h"
#include "frontend/hint_triggers.h"
#include "frontend/key_bindings.h"
#include "frontend/landing_scene.h"
#include "frontend/main_menu.h"
#include "frontend/options_screen.h"
#include "frontend/preamble_briefing.h"
#include "frontend/save_screens.h"
#include "frontend/saved_game.h"
#include "frontend/settings.h"
#include "frontend/text_pages.h"
#include "platform/clock.h"
#include "platform/trace.h"
#include "shell/game_app.h"
#include "shell/glyph_table_font.h"
#include "shell/image_pack.h"
#include "shell/image_sets_battle.h"
#include "shell/image_sets_space.h"
#include "shell/input.h"
#include "shell/loading_screen.h"
#include "shell/random.h"
#include "shell/shared_images.h"
#include "shell/sounds.h"
#include "shell/stars.h"
#include "space/alien_bases.h"
#include "space/galaxy.h"
#include "space/player_ship.h"
#include "space/space_frame.h"
#include "space/space_shop.h"

GameMode g_mode = kModePreamble;
// Starts out different from g_mode so that the first GameLoop pass enters the preamble through
// InitMode; with equal values its pictures would never be loaded.
GameMode g_activeMode = kModePlanetBattle;
GameMode g_prevMode = kModePreamble;

// 0 means that no frame has been timed yet; GameLoop then sets it to the current time.
uint32_t g_lastFrameTick = 0;
int32_t g_frameCounter = 0;
float g_sceneTime = 0.0f;
uint8_t g_paused = 0;
float g_spaceTimeRamp = 0.0f;
uint8_t g_inputEnabled = 0;
// Set while space_temp.kv holds the space state of a running battle. BookBattleResult loads the
// file and clears the flag.
uint8_t g_loadTempSave = 0;

Rasterizer* g_display = nullptr;
// 1 from the moment a frame is presented until the back buffer is fetched again; g_display must
// not be drawn on in between.
uint8_t g_framePresented = 0;

float g_cameraX = 0.0f;
float g_cameraY = 0.0f;
float g_cameraTargetX = 0.0f;
float g_cameraTargetY = 0.0f;

uint32_t g_fpsTicks[16] = {};
int32_t g_fpsCount = 0;

namespace {

// The menu's dark blue behind the stars.
constexpr uint16_t kMenuBackdropColour = 0x0022;
// The space flight's time ramp runs over the first two seconds after each entry.
constexpr float kSpaceRampSeconds = 2.0f;
// Every won planet makes each alien base this much tougher.
constexpr int32_t kBaseHealthPerVictory = 450;
constexpr int32_t kLostBotPenalty = 1000;

void SetCameraTarget(float x, float y) {
    g_cameraTargetX = x;
    g_cameraTargetY = y;
}

// The camera moves one way and the drawing the other, hence the minus sign. The cast drops the
// fraction: a camera at 12.7 gives an offset of -12.
int32_t CameraOffsetX() {
    return static_cast<int32_t>(-g_cameraX);
}
int32_t CameraOffsetY() {
    return static_cast<int32_t>(-g_cameraY);
}

void PlayOnlyMusic(const hssMusic& music) {
    g_speaker.stopMusics();
    g_speaker.playMusic(music, hssSpeaker::kUnityGain);
}

// The stars and the big planet three times, moving at half the camera speed.
void DrawMenuBackdrop(Rasterizer* display) {
    if (!display) return;
    display->Clear(kMenuBackdropColour);
    DrawMenuStars(display);
    // With the camera at (-400, -200) halfX is 200 and halfY is 100, which puts the three planets
    // at (0, -200), (80, 580) and (-300, 250).
    const float halfX = -g_cameraX / 2.0f;
    const float halfY = -g_cameraY / 2.0f;
    display->Blit(static_cast<int32_t>(halfX - 200.0f), static_cast<int32_t>(halfY - 300.0f),
                  g_menuPlanetImage);
    display->Blit(static_cast<int32_t>(halfX - 120.0f), static_cast<int32_t>(480.0f + halfY),
                  g_menuPlanetImage);
    display->Blit(static_cast<int32_t>(halfX - 500.0f), static_cast<int32_t>(150.0f + halfY),
                  g_menuPlanetImage);
}

// Draws all the screens in every menu mode, not just the current one, because during a glide the
// screen being left and the one being reached can both be in view.
void DrawMenuScreens(Rasterizer* display) {
    const int32_t ox = CameraOffsetX();
    const int32_t oy = CameraOffsetY();
    DrawMainMenu(ox, oy, display);
    DrawNewGameScreen(ox, oy, display);
    DrawSaveScreen(ox, oy, display);
    DrawLoadScreen(ox, oy, display);
    DrawOptionsScreen(ox, oy, display);
    DrawControlsScreen(ox, oy, display);
    DrawNameEntryScreen(ox, oy, display);
}

// One axis of the menu camera's glide: fast far away, slowing near the target, still within a
// pixel of it.
float GlideStep(float camera, float target) {
    // The step is the root of 0.7 times the whole pixels left. From 100 to 0 the first step is
    // sqrt(70), about 8.4. At a distance of 1.5 it is about 0.84, and below one pixel n is 0 and
    // the camera rests. The root is smaller than n from 1 upwards, so the camera never overshoots.
    // Steps are per call and take no account of the frame time.
    const float d = camera - target;
    const int32_t n = static_cast<int32_t>(d);
    const double sign = d >= 0.0f ? 1.0 : -1.0;
    return static_cast<float>(camera - sign * std::sqrt(0.7 * std::abs(static_cast<double>(n))));
}

// The result of a finished battle, booked on the space state that was saved when it began.
void BookBattleResult() {
    // The saved state must come back before anything is booked, because loading it later would
    // replace the new money, score and planet. When neither result flag is set, the state from
    // before the battle returns with no reward and no loss.
    if (g_loadTempSave) {
        ClearBullets();
        ClearEffects();
        LoadGame(u"space_temp.kv");
        g_loadTempSave = 0;
    }
    if (g_planetWon) {
        ClearBullets();
        ClearEffects();
        // Cleared as the win is booked, so that the next entry to space does not book it again.
        g_planetWon = 0;
        g_victories += 1;
        if (g_currentPlanet >= 0 && g_currentPlanet < kPlanetCount) g_planets[g_currentPlanet].m_kovraned = 1;
        g_currentPlanet = -1;
        g_level += (g_easyMode || g_galaxySize == 2) ? 1 : 2;
        g_money += g_planetReward;
        const int32_t group = g_lastUnlock[0];
        const int32_t index = g_lastUnlock[1];
        // The pair is checked because it indexes the table directly; one outside it unlocks
        // nothing.
        if (group >= 0 && group < kUnlockGroups && index >= 0 && index < kUnlockEntries)
            g_weaponUnlocked[group][index] = 1;
        // The score grows with the difficulty while the money does not: a reward of 500 at
        // difficulty 2 adds 1500 points and 500 money.
        g_score += g_planetReward * (g_difficulty + 1);
        for (AlienBase& base : g_alienBases) {
            // Subtracting a negative amount adds it, so 1000 becomes 1450. Maximum and current
            // health rise by the same amount, which keeps the damage a base has already taken.
            base.m_maxHealth = SaturatingSub(base.m_maxHealth, -kBaseHealthPerVictory);
            base.m_health = SaturatingSub(base.m_health, -kBaseHealthPerVictory);
        }
    }
    if (g_planetLost) {
        ClearBullets();
        ClearEffects();
        g_planetLost = 0;
        // A bot already gone (a loaded game) is not lost twice: the count stays at 0.
        if (g_botType >= 0 && g_botType < 3 && g_botsLeft[g_botType] > 0) g_botsLeft[g_botType] -= 1;
        // There is no floor at zero: 300 points become -700.
        g_score -= kLostBotPenalty;
    }
}

void EnterPlanetBattle() {
    DeleteBotLandImages();
    g_loadingCallback = LoadingProgressStep;
    g_hintTimer = 0.0f;
    g_stylusX = 120;
    g_stylusY = 160;
    // An empty g_environmentBg means that no level is loaded, so this is a fresh landing. The
    // space state has to be saved before InitLevel below sets up the battle. With a level already
    // present, both the save and InitLevel are skipped and the battle goes on as it stands.
    if (!g_environmentBg) {
        SaveGame(u"space_temp.kv");
        g_loadTempSave = 1;
    }
    // The space pictures go before the battle's are loaded, so that the two sets do not fill
    // memory together.
    if (g_activeMode == kModeSpace || g_activeMode == kModeLandingScene || g_activeMode == kModeBriefing) {
        DeleteSpaceEnemies();
        DeletePlanets();
        DeletePlanetAttackInterface();
    }
    // Row 0 is tested because the space capsules in rows 35-37 may already be loaded in the same
    // table.
    if (!g_bonusImages[0][0]) {
        ShowLoadingMessage(120, 190, u"Initiating landing..", true, false, true);
        LoadBonuses();
    }
    if (!g_gunBaseImages[0]) LoadGuns();
    if (!g_weaponImages[0]) LoadWeaponImages();
    if (!g_environmentBg) {
        g_battleTime = 0.0f;
        g_botDropY = -100.0f;
        // The landing planet comes from a saved game too; a bad index lands on Earth.
        const int32_t planet = g_landingPlanet >= 0 && g_landingPlanet < kPlanetCount ? g_landingPlanet : 0;
        InitLevel(g_planets[planet]);
    }
}

void EnterSpace() {
    DeleteProgramFile(u"suspended.kv");
    g_crashDetected = 0;
    g_comingCaptionShown = 0;
    for (float& level : g_screenEffects) level = 0.0f;
    // GameLoop raises the counter before it runs the frame, so the first frame after a change from
    // another mode counts as 0.
    g_frameCounter = -1;
    g_spaceTimeRamp = 0.0f;
    g_stylusX = 120;
    g_stylusY = 160;
    DeleteSpaceShopInterFace();
    if (g_environmentBg) DeleteLandingResources();
    // On entry from any other mode the music already playing goes on.
    if (g_activeMode == kModeBriefing || g_activeMode == kModePlanetBattle ||
        g_activeMode == kModeSpaceShop) {
        g_speaker.stopMusics();
        g_speaker.stopSounds();
        g_speaker.playMusic(g_spaceMusic[0], hssSpeaker::kUnityGain);
    }
    if (!g_mineImages[0][0]) {
        ShowLoadingMessage(120, 180, u"Entering space..", true, false, true);
        InitSpaceEnemies();
    }
    DeleteBriefing();
    if (!g_spaceWeaponIconImages[0]) LoadSpaceWeaponIcons();
    if (!g_bonusImages[35][0]) LoadBonusesSpace();
    if (!g_planetAtmosphereImage) LoadPlanets();
    if (!g_planetAttackPanelImage) LoadPlanetAttackInterface();
    BookBattleResult();
    // EnterMainMenu clears g_gameInProgress, so coming from the menu starts a new campaign unless
    // something has set the flag in between. A return from the shop or a battle finds it still
    // set.
    if (!g_gameInProgress) StartNewGame();
}

void EnterSpaceShop() {
    // The emptied mine slot makes EnterSpace load the enemies again after the visit.
    DeleteSpaceEnemies();
    if (!g_shopSentinelImage) {
        ShowLoadingMessage(120, 160, u"Entering Spaceshop..", false, false, false);
        InitSpaceShopInterface();
    }
    // Outside the test above, because DeleteSpaceShopInterFace drops the track each time the shop
    // is left.
    LoadMusic(g_shopMusic, u"music\\spaceshop.mus");
    PlayOnlyMusic(g_shopMusic);
    g_shopPage = 1;
    g_shopScroll = 0;
    g_shopCategory = 0;
    // Docking repairs the hull in full at no cost.
    g_playerShip.m_hull = g_playerShip.m_maxHull;
}

void EnterMainMenu() {
    FreeImage(&g_splashImage);
    // A battle given up for the menu must not bring its saved space state into the next game.
    g_loadTempSave = 0;
    CheckSuspendedGame();
    DeleteLandingResources();
    FreeTextPageImages(g_textPage);
    DeletePreamble();
    PlayOnlyMusic(g_menuMusic);
    g_returnToGame = 0;
    ScatterStars(255, 511, 130);
    SetCameraTarget(0.0f, 0.0f);
    g_gameInProgress = 0;
    // StylusDown and StylusUp ignore the stylus while this is 0, its starting value, so taps first
    // work when the menu is reached. Keys do not depend on it.
    g_inputEnabled = 1;
}

void EnterQuit() {
    DeleteProgramFile(u"gameactive.0");
    g_speaker.stopMusics();
    g_speaker.stopSounds();
    g_speaker.close();
    // A player who has seen the greeting and the hint on switching hints off has been told how.
    if (g_hintShown[kHintGreetings] && g_hintShown[kHintDisableHints] && g_hintsEnabled) g_hintsEnabled = 0;
    // Comes after the hint switch has been changed, so that the new value is saved too.
    SaveSettings();
}

// The start-up's time until the main menu is first entered: the loader's from the process start
// and each mode entry's.
double g_startupWallMs = 0.0;
double g_startupCpuMs = 0.0;
bool g_menuReached = false;

// A traced mode entry's cost and the memory the process holds after it: every mode's pictures are
// loaded in its entry, so these lines show what each mode adds.
void TraceModeEntry(GameMode mode, double wallMs, double cpuMs) {
    TracePrintf("mode %d entered in %.1f ms (cpu %.1f ms), resident %ld kB, peak %ld kB",
                static_cast<int>(mode), wallMs, cpuMs, ResidentKilobytes(), PeakResidentKilobytes());
    if (g_menuReached) return;
    g_startupWallMs += wallMs;
    g_startupCpuMs += cpuMs;
    // The menu's own entry has been added by now, so the total includes it. Later entries stop at
    // the test above.
    if (mode != kModeMainMenu) return;
    g_menuReached = true;
    TracePrintf("start-up to the menu %.1f ms (cpu %.1f ms)", g_startupWallMs, g_startupCpuMs);
}

void EnterOutro() {
    DeleteSpaceEnemies();
    DeletePlanets();
    DeletePlanetAttackInterface();
    g_cameraX = 0.0f;
    g_cameraY = 0.0f;
    InitOutro();
    g_endingRace = 0;
    SetupSurrenderScene();
    g_screenEffects[kScreenBlackFade] = 255.0f;  // the first scene fades in
    g_endingPhase = 0;
}

}  // namespace

// The caption and the scene time are reset for every mode. ButtonDown compares g_sceneTime with
// its skip delay, so a value left from the last mode would let a key skip a film at once.
void InitMode(GameMode mode) {
    LogFormat("InitMode %i -> %i", static_cast<int>(g_activeMode), static_cast<int>(mode));
    g_caption.m_active = 0;
    g_sceneTime = 0.0f;
    switch (mode) {
        case kModePlanetBattle:
            EnterPlanetBattle();
            break;
        case kModeSpace:
            EnterSpace();
            break;
        case kModeSpaceShop:
            EnterSpaceShop();
            break;
        case kModeControls:
            // Many menu modes need only a target: their screens are drawn all the time, and
            // UpdateMenuCamera moves the view there over the next frames.
            SetCameraTarget(-400.0f, -1150.0f);
            break;
        case kModeMainMenu:
            EnterMainMenu();
            break;
        case kModeNewGame:
            SetCameraTarget(-400.0f, -200.0f);
            break;
        case kModeSaveGame:
            ReadSaveSlots();
            SetCameraTarget(-200.0f, 1050.0f);
            break;
        case kModeLoadGame:
            ReadSaveSlots();
            SetCameraTarget(-100.0f, 400.0f);
            break;
        case kModeOptions:
            SetCameraTarget(-100.0f, -500.0f);
            break;
        case kModeNameEntry:
            SetCameraTarget(-700.0f, -200.0f);
            break;
        case kModeInstructions:
            ShowLoadingMessage(120, 160, u"Loading instructions..", false, false, false);
            SetCameraTarget(415.0f, -300.0f);
            LoadTextPage(g_textPage, u"instructions.txt");
            LoadTextPageImages(g_textPage, g_display);
            break;
        case kModeCredits:
            SetCameraTarget(415.0f, -400.0f);
            LoadTextPage(g_textPage, u"credits.txt");
            LoadTextPageImages(g_textPage, g_display);
            break;
        case kModeHallOfFame:
            ReadSaveSlots();
            // The camera jumps to the origin first, so the glide to the table looks the same
            // whichever mode came before.
            g_cameraX = 0.0f;
            g_cameraY = 0.0f;
            SetCameraTarget(-100.0f, -400.0f);
            break;
        case kModeQuit:
            EnterQuit();
            break;
        case kModeLandingScene:
            ShowLoadingMessage(120, 160, u"Wait a second..", false, false, false);
            // Turns the loading bar off for the landing pictures; EnterPlanetBattle sets the
            // callback again for its own loading.
            g_loadingCallback = nullptr;
            LoadBotLandImages();
            StartAnimationBotLand();
            break;
        case kModePreamble:
            LoadPreambleImages();
            StartPreamble();
            break;
        case kModeBriefing:
            ShowLoadingMessage(120, 180, u"Generating Universe..", false, false, false);
            LoadBriefing();
            ResetBriefing();
            break;
        case kModeOutro:
            EnterOutro();
            break;
    }
}

void TraceStartupLoaded() {
    if (!IsTraceEnabled()) return;
    // Assigns the totals that TraceModeEntry later adds to, so it has to run before the first mode
    // entry.
    g_startupWallMs = MsSinceProcessStart();
    g_startupCpuMs = ThreadCpuMs();
    TracePrintf("start-up loaded in %.1f ms (cpu %.1f ms), resident %ld kB", g_startupWallMs, g_startupCpuMs,
                ResidentKilobytes());
}

void UpdateMenuCamera() {
    g_cameraX = GlideStep(g_cameraX, g_cameraTargetX);
    g_cameraY = GlideStep(g_cameraY, g_cameraTargetY);
}

void GameApp::GameLoop() {
    // Has to come first: the loading messages shown by InitMode draw on g_display as well as the
    // frame itself.
    ReacquireBackBuffer();

    if (g_activeMode != g_mode) {
        TracePrintf("mode %d -> %d", static_cast<int>(g_activeMode), static_cast<int>(g_mode));
        NoteModeEntry();
        const bool traced = IsTraceEnabled();
        const double startWall = traced ? MsSinceProcessStart() : 0.0;
        const double startCpu = traced ? ThreadCpuMs() : 0.0;
        g_prevMode = g_activeMode;
        InitMode(g_mode);
        g_activeMode = g_mode;
        if (traced) TraceModeEntry(g_activeMode, MsSinceProcessStart() - startWall, ThreadCpuMs() - startCpu);
    }

    if (g_lastFrameTick == 0) g_lastFrameTick = GetTimeMs();

    float dt = 0.0f;
    // A pause still draws frames, but with dt at 0 so that the game stands still. The sleep limits
    // their rate, as the minimum frame time is not tested here.
    if (g_paused) {
        SleepMs(20);
    } else {
        // Unsigned subtraction gives the right interval even when the millisecond counter wraps
        // round.
        const uint32_t elapsed = GetTimeMs() - g_lastFrameTick;
        dt = static_cast<float>(elapsed) / 1000.0f;
        // Time spent loading in InitMode counts as elapsed too. Without the limit, the first frame
        // after a long load would move the game on by all of it.
        if (dt > kMaxFrameTime) dt = kMaxFrameTime;
        // At most one frame every 30 ms; a pass in between leaves the last frame's tick alone.
        if (dt > 0.0f && dt < kMinFrameTime) return;
        if (dt == 0.0f) SleepMs(20);
    }
    // Counted here, past the early return, so that work staggered on its bits keeps its rhythm
    // however often the loop polls.
    ++g_frameCounter;
    // The clock is read again so that the sleep above is not counted in the next frame.
    g_lastFrameTick = GetTimeMs();

    // Dialogs get a small time step even when dt is 0, so they keep running in a pause. While the
    // call returns true, the rest of the pass runs with no time passing.
    if (UpdateHintDialogs(dt != 0.0f ? dt : 0.01f)) dt = 0.0f;

    if (g_mode == kModeSpace) {
        if (!g_attackPanelOpen && !g_botChoiceOpen && !g_noBotsMessage && dt != 0.0f) {
            g_hintTimer += dt;
            // The mask tests bits 0 and 2, so the hints are checked on frames 0 and 2 of every
            // eight, while the timer above runs on each frame.
            if ((g_frameCounter & 5) == 0) UpdateSpaceHints(dt);
        }
    }
    if (g_mode == kModePlanetBattle && !g_landingHintsOff) {
        g_hintTimer += dt;
        if ((g_frameCounter & 5) == 0) UpdateLandingHints(dt);
    }

    Rasterizer* display = g_display;
    switch (g_mode) {
        case kModePlanetBattle:
            PlanetBattleFrame(dt);
            break;
        case kModeSpace:
            if (g_spaceTimeRamp < kSpaceRampSeconds) {
                g_spaceTimeRamp += dt;
                // The ramp adds up real time and scales the step: when it has reached 0.5 seconds,
                // a frame of 0.04 becomes 0.04 * 0.5 / 2 = 0.01.
                dt = dt * g_spaceTimeRamp / kSpaceRampSeconds;
            }
            if (g_campaignWon) g_victoryTime += dt;
            SpaceFrame(dt);
            break;
        case kModeSpaceShop:
            DrawSpaceShop();
            break;
        case kModeControls:
        case kModeMainMenu:
        case kModeNewGame:
        case kModeSaveGame:
        case kModeLoadGame:
        case kModeOptions:
        case kModeNameEntry:
            g_sceneTime += dt;
            DrawMenuBackdrop(display);
            UpdateMenuCamera();
            DrawMenuScreens(display);
            break;
        case kModeInstructions:
        case kModeCredits:
            // The credits scroll by themselves, 25 pixels a second.
            if (g_mode == kModeCredits) g_cameraTargetY += 25.0f * dt;
            DrawMenuBackdrop(display);
            UpdateMenuCamera();
            DrawTextPage(g_textPage, display);
            DrawMainMenu(CameraOffsetX(), CameraOffsetY(), display);
            break;
        case kModeHallOfFame:
            UpdateMenuCamera();
            DrawHallOfFameScreen(CameraOffsetX(), CameraOffsetY(), display);
            break;
        case kModeQuit:
            Present();
            Shutdown();
            // Returns at once, so that the dialog, caption and present calls below do not run
            // after Shutdown.
            return;
        case kModeLandingScene:
            UpdateAnimationBotLand(display, dt);
            break;
        case kModePreamble:
            g_sceneTime += dt;
            UpdatePreamble(display, dt);
            break;
        case kModeBriefing:
            g_sceneTime += dt;
            UpdateBriefing(display, dt);
            break;
        case kModeOutro:
            EndingFrame(dt);
            break;
    }

    // Uses g_display and not the local copy, because a frame that showed loading progress has
    // presented and fetched the buffer again.
    DrawHintDialogs(g_display);
    // The caption also gets a step when dt is 0, so that it does not freeze in a pause.
    g_caption.Update(dt != 0.0f ? dt : 0.025f);
    g_caption.Draw(g_display);
    PresentFrame();
    SleepMs(1);
}

void DrawFps(Rasterizer* display) {
    const uint32_t now = GetTimeMs();
    g_fpsTicks[g_fpsCount & 15] = now;
    // The first sixteen calls only fill the ring, as there is no full span to measure yet.
    if (g_fpsCount > 15) {
        // Sixteen ticks over the fifteen intervals since the tick stored fifteen calls ago.
        uint32_t span = now - g_fpsTicks[(g_fpsCount + 1) & 15];
        if (span == 0) span = 1;
        // A span of 480 ms gives 16000 / 480.01, about 33.3, shown as 33.
        const auto fps = static_cast<unsigned long>(16000.0 / (span + 0.01));
        char text[24];
        std::snprintf(text, sizeof(text), "%lu", fps);
        char16_t wide[24] = {};
        // The digits are plain ASCII, so widening each one is enough. The zeroed array supplies
        // the terminator.
        for (int32_t i = 0; text[i] && i < 23; ++i) wide[i] = static_cast<char16_t>(text[i]);
        DrawGlyphTableText(227, 40, g_fontText1, wide, 0xFFFF, false, display);
    }
    ++g_fpsCount;
}

void RefreshDisplay(Game* game) {
    if (game) g_display = game->GetDisplay();
}

// Does nothing while the current buffer is still being drawn, so it can be called before any
// drawing without losing what is there.
void ReacquireBackBuffer() {
    if (g_framePresented) {
        RefreshDisplay(g_game);
        g_framePresented = 0;
    }
}

void PresentFrame() {
    // Input handlers also present, often after GameLoop has done so; the flag turns such a second
    // call into nothing. It is set even without a game object, which keeps the pairing with
    // ReacquireBackBuffer.
    if (!g_framePresented) {
        if (g_game) g_game->Present();
        g_framePresented = 1;
    }
}
