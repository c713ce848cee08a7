#include "frontend/preamble_briefing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "combat/effects.h"
#include "frontend/landing_scene.h"
#include "frontend/story_texts.h"
#include "shell/font.h"
#include "shell/image_pack.h"
#include "shell/image_sets.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shaders.h"
#include "shell/shared_images.h"
#include "shell/sounds.h"
#include "space/galaxy.h"

int32_t g_storyPage = 0;
int32_t g_scenePosX = 0;
int32_t g_scenePosY = 0;
float g_sceneFrameTimer = 0.0f;
int32_t g_sceneFrameCounter = 0;
int32_t g_briefingPage = 0;
int32_t g_briefingPicture = 0;
float g_briefingPictureTimer = 0.0f;
int32_t g_briefingFlicker = 0;
float g_grabberAngleA = 0.0f;
float g_grabberAngleB = 0.0f;
uint8_t g_launchSoundPlayed = 0;
float g_briefingShipAngle = 1.57079632679f;

Surface* g_preambleImages[kPreambleImageCount] = {};
Surface* g_briefingImages[kBriefingImageCount] = {};
hssMusic g_preambleMusic;
hssMusic g_briefingMusic;
hssSound g_windSound;
hssSound g_launchSound;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kFadeSeconds = 1.5f;
constexpr float kPairStep = 0.15f;
constexpr float kMissionPictureSeconds = 1.8f;
constexpr float kWindSeconds = 4.0f;
constexpr int32_t kMissionPictures = 7;
constexpr int32_t kTextUnits = 512;
// The preamble's first picture is taller than the screen; it scrolls up by this much.
constexpr int32_t kPreambleScrollEnd = -80;
constexpr int32_t kStripeColumn = 20;

enum PreambleImage : int32_t {
    kOvercrowded0 = 0,
    kOvercrowded1 = 1,
    kCollapse0 = 2,
    kCollapse1 = 3,
    kStars = 4,
    kAliens0 = 5,
    kAliens1 = 6,
};

constexpr const char* kPreambleNames[kPreambleImageCount] = {
    "preambula1_01.jpg",    "preambula1_02.jpg", "preambula2_01.jpg", "preambula2_02.jpg",
    "preambula3_stars.jpg", "preambula4_01.jpg", "preambula4_02.jpg",
};

constexpr int32_t kPreamblePages = 4;
// When each page ends (the last one ends the film).
constexpr float kPreamblePageEnds[kPreamblePages] = {13.4f, 11.4f, 10.0f, 6.0f};
// The pictures each page shows: kPreamblePictures[page] up to kPreamblePictures[page + 1].
constexpr int32_t kPreamblePictures[kPreamblePages + 1] = {kOvercrowded0, kCollapse0, kStars, kAliens0,
                                                           kPreambleImageCount};
// Entering the film decodes only the picture of its first frame: a player who skips it at once
// has waited for nothing more, the first page's second picture shows 0.15 s later and the later
// pages come seconds apart. A picture is decoded when it is first drawn, and each later page's
// during the last second of the page before (the fade to black), one picture a frame, so no
// frame takes more than one decode.
constexpr float kPreambleLoadAhead = 1.0f;

// Pictures of this showing still to be loaded; a load is tried once, failed or not.
bool g_preamblePending[kPreambleImageCount] = {};

void LoadPreamblePicture(int32_t k) {
    g_preamblePending[k] = false;
    // The loading screen is long gone: its bar must not step over the film.
    const LoadingCallback callback = g_loadingCallback;
    g_loadingCallback = nullptr;
    LoadPackedImage(g_display, &g_preambleImages[k], kPreambleNames[k], kNoColourKey);
    g_loadingCallback = callback;
}

// A picture about to be drawn, loaded first if it is still to come.
const Surface* PreamblePicture(int32_t k) {
    if (g_preamblePending[k]) LoadPreamblePicture(k);
    return g_preambleImages[k];
}

// Loads the first of the page's pictures still to come.
void LoadAheadOnPage(int32_t page) {
    if (page < 0 || page >= kPreamblePages) return;
    for (int32_t k = kPreamblePictures[page]; k < kPreamblePictures[page + 1]; ++k) {
        if (!g_preamblePending[k]) continue;
        LoadPreamblePicture(k);
        return;
    }
}

int32_t Trunc(float value) {
    return static_cast<int32_t>(value);
}

// The black over the whole screen that opens every page.
void FadeIn(Rasterizer* display, float t) {
    if (t < kFadeSeconds) FillFilmBlack(display, 0, Trunc(255.0f - t * 254.0f / kFadeSeconds));
}

void FadeOutFrom(Rasterizer* display, float t, float from) {
    if (t > from) FillFilmBlack(display, 0, Trunc((t - from) * 254.0f / kFadeSeconds));
}

// The band under a picture darkens to its alpha over its seconds while the text fades in over
// 1.5 s; shown is the time since both began.
void DrawBandedText(Rasterizer* display, float shown, int32_t bandAlpha, float bandSeconds, const char* key) {
    FillFilmBlack(display, 255, std::min(bandAlpha, Trunc(shown * 255.0f / bandSeconds)));
    DrawStoryText(display, key, 20, 260, 200, std::min(255, Trunc(shown * 255.0f / kFadeSeconds)));
}

// Steps the two-frame pictures every 0.15 s.
void StepPairs(float dt) {
    g_sceneFrameTimer += dt;
    if (g_sceneFrameTimer > kPairStep) {
        g_sceneFrameCounter += 1;
        g_sceneFrameTimer = 0.0f;
    }
}

int32_t PairPicture(int32_t first) {
    return first + (g_sceneFrameCounter & 1);
}

void NextPage(float t, float end) {
    if (t > end) {
        g_botLandTime = 0.0f;
        g_storyPage += 1;
    }
}

// Overpopulation, then the collapse.
void PreamblePage0(Rasterizer* display, float t, float dt) {
    StepPairs(dt);
    display->Blit(g_scenePosX, g_scenePosY, PreamblePicture(PairPicture(kOvercrowded0)));
    g_scenePosY = std::max(kPreambleScrollEnd, Trunc(static_cast<float>(g_scenePosY) - 50.0f * dt));
    if (t > 3.5f) DrawBandedText(display, t - 3.5f, 130, 2.0f, t < 9.0f ? "P1" : "P2");
    FadeIn(display, t);
    FadeOutFrom(display, t, 12.0f);
    NextPage(t, kPreamblePageEnds[0]);
}

// The scientists' drive and what it found.
void PreamblePage1(Rasterizer* display, float t, float dt) {
    StepPairs(dt);
    g_scenePosY = 0;
    display->Blit(g_scenePosX, 0, PreamblePicture(PairPicture(kCollapse0)));
    if (t > 3.0f) DrawBandedText(display, t - 3.0f, 180, 1.5f, t < 6.5f ? "P3" : "P4");
    FadeIn(display, t);
    FadeOutFrom(display, t, 10.0f);
    NextPage(t, kPreamblePageEnds[1]);
}

// The galaxy turning slowly behind the news that every good planet is taken.
void PreamblePage2(Rasterizer* display, float t) {
    display->BlitRotated(120, 160, t / 5.5f, PreamblePicture(kStars));
    if (t > 3.0f)
        DrawStoryText(display, "P5", 20, 120, 210, std::min(255, Trunc((t - 3.0f) * 255.0f / 1.5f)), 10);
    FadeIn(display, t);
    FadeOutFrom(display, t, 8.6f);
    NextPage(t, kPreamblePageEnds[2]);
}

// The aliens, closing in black stripes.
void PreamblePage3(Rasterizer* display, float t, float dt) {
    StepPairs(dt);
    display->Blit(g_scenePosX, g_scenePosY, PreamblePicture(PairPicture(kAliens0)));
    if (t > 3.0f) {
        const float w = std::min(20.0f, (t - 3.0f) * 10.0f);
        for (int32_t x0 = 0; x0 < 240; x0 += kStripeColumn)
            for (int32_t k = 0; static_cast<float>(k) < w; ++k) display->DrawVLine(x0 + k, 0, 320, 0);
    }
    FadeIn(display, t);
    if (t > kPreamblePageEnds[3]) g_mode = kModeMainMenu;
}

// Where the ship's engine glows, dx and dy from its centre for the heading a turned by spread.
void GlowPoint(int32_t x, int32_t y, double a, double spread, int32_t drop, int32_t* gx, int32_t* gy) {
    *gx = static_cast<int32_t>(x - 14.0 * std::cos(a + spread));
    *gy = static_cast<int32_t>(y + drop + 14.0 * std::sin(a + spread));
}

// The mission text over the globe.
void BriefingPage0(Rasterizer* display, float t, float dt) {
    StepPairs(dt);
    g_briefingPictureTimer += dt;
    if (g_briefingPictureTimer > kMissionPictureSeconds) {
        g_briefingPicture += 1;
        g_briefingPictureTimer = 0.0f;
    }
    display->Blit(0, 0, g_briefingImages[PairPicture(kBriefingGlobe0)]);
    const int32_t picture = ((g_briefingPicture % kMissionPictures) + kMissionPictures) % kMissionPictures;
    display->Blit(39, 85, g_briefingImages[kBriefingMission + 2 * picture + (g_briefingFlicker & 1)]);
    FadeIn(display, t);
    if (t > 1.5f) {
        const int32_t alpha = std::min(255, Trunc((t - 1.5f) * 255.0f));
        if (t < 6.0f)
            DrawStoryText(display, "B1", 25, 15, 200, alpha);
        else
            DrawStoryText(display, "B2", 20, 15, 200, alpha);
    }
    FadeOutFrom(display, t, 10.0f);
    if (t > 11.4f) {
        g_briefingPage = 1;
        g_botLandTime = 0.0f;
        // The gusts count from the first one.
        g_briefingPictureTimer = 0.0f;
        g_speaker.stopMusics();
        g_speaker.playSound(g_windSound, hssSpeaker::kUnityGain);
    }
}

// The lift-off from the cosmodrome in the rain.
void BriefingPage1(Rasterizer* display, float t, float dt) {
    StepPairs(dt);
    g_briefingPictureTimer += dt;
    if (g_briefingPictureTimer > kWindSeconds) {
        g_briefingPictureTimer = 0.0f;
        g_speaker.playSound(g_windSound, hssSpeaker::kUnityGain);
    }
    display->Blit(0, 0, g_briefingImages[kBriefingCosmodrome]);
    // The climb speeds up, about 100 px/s for every second past 4 s.
    if (t > 4.0f) g_scenePosY = Trunc(static_cast<float>(g_scenePosY) - (t - 4.0f) * dt * 100.0f);
    if (t > 2.0f && !g_launchSoundPlayed) {
        g_launchSoundPlayed = 1;
        g_speaker.playSound(g_launchSound, hssSpeaker::kUnityGain);
    }
    int32_t x = g_scenePosX;
    int32_t y = g_scenePosY;
    if (t > 2.0f && t < 4.0f) {
        x += Rand() % 3 - 1;
        y += Rand() % 3 - 1;
    }
    display->BlitRotatedSmooth(x, y, g_briefingShipAngle, g_shipImages[4]);
    if (t > 5.0f) {
        g_briefingShipAngle -= dt / 2.0f;
        g_scenePosX = Trunc((t - 5.0f) * dt * 100.0f + static_cast<float>(g_scenePosX));
    }
    const double a = g_briefingShipAngle;
    int32_t glowX = 0, glowY = 0, leftX = 0, leftY = 0, rightX = 0, rightY = 0;
    GlowPoint(x, y, a, 0.0, 0, &glowX, &glowY);
    GlowPoint(x, y, a, 0.9, 1, &leftX, &leftY);
    GlowPoint(x, y, a, -0.9, 1, &rightX, &rightY);
    if (t > 1.5f) {
        DrawCenteredAdditive(glowX, glowY, display, g_effectFrames[8][2]);
        DrawCenteredAdditive(leftX, leftY, display, g_effectFrames[8][3]);
        DrawCenteredAdditive(rightX, rightY, display, g_effectFrames[8][3]);
    }
    if (t > 1.8f) {
        int32_t px = static_cast<int32_t>(x - 17.0 * std::cos(a));
        px += Rand() % 3;
        px -= Rand() % 3;
        int32_t py = static_cast<int32_t>(y + 17.0 * std::sin(a));
        py += Rand() % 3;
        py -= Rand() % 3;
        SpawnFirePuff(px, py, 0.0f, 0);
        SpawnFireSpark(leftX, leftY, 0.0f, 0.0f);
        SpawnFireSpark(rightX, rightY, 0.0f, 0.0f);
    }
    UpdateEffects(dt);
    DrawEffects(display, 0);
    DrawEffects(display, 1);
    if (t > 3.0f) {
        g_grabberAngleA = std::min(0.1f, g_grabberAngleA + dt);
        g_grabberAngleB = std::max(-0.1f, g_grabberAngleB - dt);
    }
    display->BlitRotatedSmooth(98, 300, g_grabberAngleA, g_briefingImages[kBriefingGrabberRight]);
    display->BlitRotatedSmooth(150, 300, g_grabberAngleB, g_briefingImages[kBriefingGrabberLeft]);
    display->SetBlending(80);
    display->Blit(0, (g_sceneFrameCounter & 1) ? -20 : 0, g_briefingImages[kBriefingRain]);
    display->SetOpaque();
    FadeIn(display, t);
    FadeOutFrom(display, t, 7.0f);
    if (t > 8.0f) g_mode = kModeSpace;
}

}  // namespace

void FillFilmBlack(Rasterizer* display, int32_t top, int32_t alpha) {
    display->SetBlending(alpha);
    display->FillRect(0, top, 240, 320, 0);
    display->SetOpaque();
}

void DrawStoryText(Rasterizer* display, const char* key, int32_t x, int32_t y, int32_t width, int32_t alpha,
                   int32_t lineGap) {
    const char* story = StoryText(key);
    if (!story || !*story) return;
    char16_t text[kTextUnits];
    FormatText(text, kTextUnits, "%s", story);
    display->SetBlending(alpha);
    DrawTextWrapped(g_fontSmallBlue, x, y, 15, width, text, kNoTint, display, lineGap);
    display->SetOpaque();
}

void LoadPreambleImages() {
    for (Surface*& image : g_preambleImages) FreeImage(&image);
    for (bool& pending : g_preamblePending) pending = true;
    // The first frame's picture loads as every entry's pictures do.
    g_preamblePending[kOvercrowded0] = false;
    LoadPackedImage(g_display, &g_preambleImages[kOvercrowded0], kPreambleNames[kOvercrowded0], kNoColourKey);
}

void StartPreamble() {
    LoadMusic(g_preambleMusic, u"music\\z_preambula.mus");
    g_speaker.stopMusics();
    g_speaker.playMusic(g_preambleMusic, hssSpeaker::kUnityGain);
    g_storyPage = 0;
}

void UpdatePreamble(Rasterizer* display, float dt) {
    if (!display) return;
    g_botLandTime += dt;
    const float t = g_botLandTime;
    switch (g_storyPage) {
        case 0:
            PreamblePage0(display, t, dt);
            break;
        case 1:
            PreamblePage1(display, t, dt);
            break;
        case 2:
            PreamblePage2(display, t);
            break;
        case 3:
            PreamblePage3(display, t, dt);
            break;
        default:
            break;
    }
    const int32_t page = g_storyPage;
    if (page >= 0 && page + 1 < kPreamblePages &&
        g_botLandTime > kPreamblePageEnds[page] - kPreambleLoadAhead)
        LoadAheadOnPage(page + 1);
}

void DeletePreamble() {
    // Once the film is left nothing more of it is loaded.
    for (bool& pending : g_preamblePending) pending = false;
    if (!g_preambleImages[0]) return;
    for (Surface*& image : g_preambleImages) FreeImage(&image);
    g_speaker.stopMusics();
    LoadMusic(g_preambleMusic, nullptr);
}

void LoadBriefing() {
    LoadMusic(g_briefingMusic, u"music\\z_briefing.mus");
    g_speaker.stopMusics();
    g_speaker.playMusic(g_briefingMusic, hssSpeaker::kUnityGain);
    for (Surface*& image : g_briefingImages) FreeImage(&image);
    LoadPackedImage(g_display, &g_briefingImages[kBriefingGlobe0], "briefing_glob_01.jpg", kNoColourKey);
    LoadPackedImage(g_display, &g_briefingImages[kBriefingGlobe1], "briefing_glob_02.jpg", kNoColourKey);
    LoadPackedImage(g_display, &g_briefingImages[kBriefingRain], "rain_alpha.gif", 0xFFFF);
    LoadPackedImage(g_display, &g_briefingImages[kBriefingCosmodrome], "z_02_cosmodrom.jpg", kNoColourKey);
    char name[32];
    for (int32_t k = 0; k < 2 * kMissionPictures; ++k) {
        std::snprintf(name, sizeof(name), "briefing_%02d_%02d.gif", k / 2 + 1, k % 2 + 1);
        LoadPackedImage(g_display, &g_briefingImages[kBriefingMission + k], name, 0xF800);
    }
    LoadPackedImage(g_display, &g_briefingImages[kBriefingGrabberLeft], "grabber_left.gif", 0xF800);
    LoadPackedImage(g_display, &g_briefingImages[kBriefingGrabberRight], "grabber_right.gif", 0xF800);
    LoadSound(g_windSound, u"sound\\wind.wav");
    LoadSound(g_launchSound, u"sound\\alienator_vzlet.wav");
}

void ResetBriefing() {
    g_scenePosX = 124;
    g_scenePosY = 280;
    g_botLandTime = 0.0f;
    g_briefingPage = 0;
    g_briefingPicture = 0;
    // A second briefing of the run starts with its first mission picture too.
    g_briefingPictureTimer = 0.0f;
    g_cameraX = 0.0f;
    g_cameraY = 0.0f;
    g_grabberAngleA = -0.3f;
    g_grabberAngleB = 0.3f;
    g_briefingShipAngle = kPi / 2.0f;
    g_launchSoundPlayed = 0;
}

void UpdateBriefing(Rasterizer* display, float dt) {
    if (!display) return;
    g_botLandTime += dt;
    g_briefingFlicker += 1;
    if (g_briefingPage == 0)
        BriefingPage0(display, g_botLandTime, dt);
    else
        BriefingPage1(display, g_botLandTime, dt);
}

void DeleteBriefing() {
    if (!g_briefingImages[0]) return;
    for (Surface*& image : g_briefingImages) FreeImage(&image);
    LoadMusic(g_briefingMusic, nullptr);
    LoadSound(g_windSound, nullptr);
    LoadSound(g_launchSound, nullptr);
    // The first flight starts centred on Earth.
    g_cameraX = static_cast<float>(g_planets[0].m_x - 120);
    g_cameraY = static_cast<float>(g_planets[0].m_y - 160);
}
