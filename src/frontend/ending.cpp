/*
 * Runs the game's ending one frame at a time: first a timed outro picture with story text, then a
 * surrender scene for each alien race. EndingFrame is the driver and passes its frames to
 * OutroFrame while g_outroActive is set. In a scene, four choppers fly past one after another in
 * slot 0 of g_choppers, and g_endingPhase tells which one is due. The last brings on a fade to
 * black, after which SetupSurrenderScene loads the next race or, when none is left, switches to
 * the hall of fame.
 */
#include "frontend/ending.h"

#include <algorithm>
#include <cstdlib>

#include "battle/battle_frame.h"
#include "battle/battle_state.h"
#include "battle/choppers.h"
#include "battle/ground_units.h"
#include "battle/level.h"
#include "battle/screen_effects.h"
#include "combat/effects.h"
#include "combat/weapons.h"
#include "frontend/preamble_briefing.h"
#include "shell/font.h"
#include "shell/image_pack.h"
#include "shell/image_sets_battle.h"
#include "shell/loading_screen.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shared_images.h"
#include "shell/sounds.h"

int32_t g_endingRace = 0;
// The chopper of the fly-past, 0 to 3, or -1 just after a scene change, which holds back the first
// spawn until a frame with time in it.
int32_t g_endingPhase = 0;
uint8_t g_outroActive = 0;
float g_outroTime = 0.0f;
Surface* g_outroImage = nullptr;

// This table and the two below share the race as their index, so their rows must stay in step: row
// 1 pairs landscape 5 with KELAVR and "Ultimate Shields".
const EndingLandscape kEndingLandscapes[kEndingRaces] = {
    {14, 14, 14}, {5, 5, 5}, {8, 8, 8}, {16, 16, 16}, {17, 17, 12},
};
const char* const kEndingTechnologies[kEndingRaces] = {
    "Personal Teleportations", "Ultimate Shields",  "Underwater Settlement",
    "Deep Core Mining",        "Advanced Robotics",
};
const char* const kAlienRaceNames[kEndingRaces] = {"XOGNARA", "KELAVR", "HIALIMUS", "ZORDAK", "CRIONORG"};

namespace {

constexpr float kFadeSeconds = 1.5f;
constexpr int32_t kSoldiers = 20;
constexpr int32_t kLastPhase = 3;
// The fly-past runs faster than a battle.
constexpr float kFlyPastSpeed = 1.9f;
// The fade between scenes rises against its own decay until it is this deep.
constexpr float kSceneChangeBlack = 300.0f;
constexpr int32_t kTextUnits = 256;
constexpr int32_t kPortraitBase = 20;

// Cuts towards zero, so 1.9 and -1.9 become 1 and -1; the arrival test in EndingFrame therefore
// accepts speeds below 2 either way.
int32_t Trunc(float value) {
    return static_cast<int32_t>(value);
}

// Flash, fade and red flash over the whole scene. The fade between scenes runs deeper than
// opaque black, so it holds the screen black a moment before the next scene shows through.
void DrawEndingScreenEffects(Rasterizer* display) {
    // Levels at or below the thresholds are not drawn at all. Red is applied after black, so it
    // still shows over a dark screen; a level of 200 adds 200, 40 and 40.
    const float white = g_screenEffects[kScreenWhiteFlash];
    if (white > 30.0f) display->TintAdditive(Trunc(white), Trunc(white), Trunc(white));
    const float black = g_screenEffects[kScreenBlackFade];
    if (black > 35.0f) FillFilmBlack(display, 0, std::min(Trunc(black), 255));
    const float red = g_screenEffects[kScreenRedFlash];
    if (red > 30.0f) display->TintAdditive(Trunc(red), Trunc(red) / 5, Trunc(red) / 5);
}

}  // namespace

void InitOutro() {
    g_outroTime = 0.0f;
    // A picture that is already loaded is kept, so starting the outro again only rewinds its
    // clock.
    if (!g_outroImage) LoadPackedImage(g_display, &g_outroImage, "outro_01.jpg", kNoColourKey);
    g_outroActive = 1;
}

void OutroFrame(float dt) {
    Rasterizer* display = g_display;
    // The clock runs even without a display, so the outro still ends and the music still starts.
    g_outroTime += dt;
    const float t = g_outroTime;
    if (display) {
        display->Blit(0, 0, g_outroImage);
        // Fades in from black: the film's alpha is 255 at the start, 128 at 0.75 s and 1 at 1.5 s.
        if (t < kFadeSeconds) FillFilmBlack(display, 0, Trunc(255.0f - t * 254.0f / kFadeSeconds));
        if (t > kFadeSeconds) {
            // The film over the picture gains 170 a second and stops at 180, about 2.6 s in, so
            // the picture stays visible behind the text.
            FillFilmBlack(display, 255, std::min(180, Trunc((t - 1.5f) * 255.0f / 1.5f)));
            // Counted from 1.5 s for both texts: "E1" fades in over one second, while "E2"
            // replaces it at 6.5 s already at full strength.
            const int32_t alpha = std::min(255, Trunc((t - 1.5f) * 255.0f));
            if (t < 6.5f)
                DrawStoryText(display, "E1", 25, 260, 200, alpha);
            else
                DrawStoryText(display, "E2", 20, 260, 200, alpha);
        }
        if (t > 10.0f) FillFilmBlack(display, 0, Trunc((t - 10.0f) * 254.0f / kFadeSeconds));
    }
    // The closing fade has reached alpha 237 by now. Clearing g_outroActive below makes the next
    // EndingFrame run the scenes.
    if (t > 11.4f) {
        g_outroTime = 0.0f;
        LoadMusic(g_outroMusic, u"music\\credits_outro.mus");
        g_speaker.stopMusics();
        g_speaker.playMusic(g_outroMusic, hssSpeaker::kUnityGain);
        g_outroActive = 0;
    }
}

void EndingFrame(float dt) {
    if (g_outroActive) {
        OutroFrame(dt);
        return;
    }
    // The closing music repeats.
    if ((g_frameCounter & 5) == 0 && g_speaker.playingChannelMusics() == 0) {
        g_speaker.playMusic(g_outroMusic, hssSpeaker::kUnityGain);
        g_battleMusicStarted = 1;
    }
    UpdateWeaponTimers(g_weaponSets[0], dt);
    Chopper& lead = g_choppers[0];
    // With dt at zero nothing moves and no phase changes, but the scene is still drawn.
    if (dt != 0.0f) {
        UpdateChoppers(dt * kFlyPastSpeed);
        // Arrived in the middle: on to the left.
        if (std::abs(Trunc(lead.m_vx)) < 2) SetChopperDestination(lead, -300, 160);
        if (g_endingPhase == -1) {
            g_endingPhase = 0;
        } else if (lead.m_active && lead.m_x < -100.0f && g_endingPhase != kLastPhase) {
            // The chopper has left on the left side. Freeing its slot lets the spawn further down
            // send in the next one within this same call.
            g_endingPhase += 1;
            lead.m_active = 0;
        }
        if (g_endingPhase == kLastPhase) {
            // The last chopper is not retired; its passing the middle starts the fade, which
            // builds up while it flies on.
            if (lead.m_x < 120.0f) g_screenEffects[kScreenBlackFade] += 100.0f * dt;
            if (g_screenEffects[kScreenBlackFade] >= kSceneChangeBlack) {
                g_endingPhase = -1;
                g_endingRace += 1;
                SetupSurrenderScene();
                // The scene's objects have just been replaced and the mode may have changed, so
                // the rest of the frame must not run on them.
                return;
            }
        }
        UpdateActiveObjects(dt);
        UpdateEffects(dt);
    }
    g_sceneTime += dt;
    if (!lead.m_active && g_endingPhase >= 0 && g_endingPhase <= kLastPhase) {
        // The screen is 240 wide, so choppers start 100 pixels beyond its right edge, and the
        // first one 200 further out, which delays its entry. The next line steers slot 0, so the
        // spawn has to land there.
        SpawnChopper(g_endingPhase == 0 ? 540 : 340, 160, g_endingPhase);
        SetChopperDestination(lead, 120, 160);
    }
    Rasterizer* display = g_display;
    if (!display) return;
    DrawLandscape(display, 0, 0);
    UpdateScreenEffects(dt);
    DrawActiveObjects(display);
    DrawChoppers(display);
    DrawSurrenderText(display);
    // Drawn last so that the fade covers the texts and the portrait as well.
    DrawEndingScreenEffects(display);
}

void SetupSurrenderScene() {
    const int32_t race = g_endingRace;
    // The range is tested here to protect the table and again after the clean-up, so that running
    // past the last race still releases the old scene before the mode changes.
    if (race >= 0 && race < kEndingRaces) {
        g_environmentBgIndex = kEndingLandscapes[race].background;
        g_environmentMountIndex = kEndingLandscapes[race].mountains;
        g_environmentGroundIndex = kEndingLandscapes[race].ground;
    }
    g_sceneTime = 0.0f;
    DeleteEnvironment();
    DeleteMapActiveObjects();
    DeleteChoppers();
    ClearActiveObjects();
    ClearChoppers();
    if (race < 0 || race >= kEndingRaces) {
        g_mode = kModeHallOfFame;
        return;
    }
    ShowLoadingMessage(120, 160, u"Loading..", false, false, false);
    LoadEnvironment(g_environmentBgIndex, g_environmentMountIndex, g_environmentGroundIndex);
    LoadMapActiveObjects(race, true);
    LoadChoppers(race, -1, -1);
    // A column of the race's soldiers from the left edge, 20 to 29 pixels apart.
    int32_t x = 0;
    // The soldiers reach well past the 240-pixel screen: the twentieth stands somewhere between x
    // = 400 and x = 580.
    for (int32_t k = 0; k < kSoldiers; ++k) {
        x += 20 + Rand() % 10;
        SpawnActiveObject(x, g_groundY, race, Infantry);
    }
}

void DrawSurrenderText(Rasterizer* display) {
    // The race indexes the name and technology tables below, so a value outside them draws
    // nothing.
    if (!display || g_endingRace < 0 || g_endingRace >= kEndingRaces) return;
    const int32_t race = g_endingRace;
    char16_t text[kTextUnits];
    display->FillRect(Rect{0, 0, 240, 35}, 0);
    FormatText(
        text, kTextUnits,
        "The rest of the %s race have surrendered to mankind, providing all the highest technologies..",
        kAlienRaceNames[race]);
    DrawTextWrapped(g_fontSmallBlue, 10, 5, 0, 230, text, kNoTint, display, -1);
    display->FillRect(Rect{0, 290, 240, 320}, 0);
    // The buffer is used again, which works because the first sentence has already been drawn.
    FormatText(text, kTextUnits, "Using %s's advanced powers, human race can now take advantage of %s.",
               kAlienRaceNames[race], kEndingTechnologies[race]);
    DrawTextWrapped(g_fontSmallYellow, 10, 293, 0, 230, text, kNoTint, display, -1);
    display->FillRect(53, 70, 189, 100, 0);
    // Three outlines, each one pixel apart, form a frame with a different colour in its middle
    // line.
    display->DrawRect(53, 70, 189, 100, 0xFDE0);
    display->DrawRect(52, 69, 190, 101, 0xDB60);
    display->DrawRect(54, 71, 188, 99, 0xDB60);
    // The portraits of the races follow one another from image 20, so race 2 shows image 22.
    display->Blit(55, 73, g_smallPortraitImages[kPortraitBase + race]);
    // Between choppers the lead slot keeps the names of the last one.
    const Chopper& lead = g_choppers[0];
    DrawText(g_fontSmallGold, 132, 73, lead.m_className, kNoTint, true, false, display);
    DrawText(g_fontSmallGold, 132, 85, lead.m_alienName, kNoTint, true, false, display);
}
