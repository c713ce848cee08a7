// The two story films around the start of the game: the preamble (the first mode, ending in the
// main menu) and the briefing of a new game (ending in space flight). Both run on the shared
// cut-scene clock g_botLandTime, which counts the seconds of the current page.
#pragma once

#include <cstdint>

#include "platform/audio/hss_audio.h"
#include "platform/rasterizer.h"

constexpr int32_t kPreambleImageCount = 7;
constexpr int32_t kBriefingImageCount = 20;
// Slots of g_briefingImages: the globe pair, the rain, the cosmodrome, then the seven mission
// pictures in two variants each and the launch pad's grabber arms.
enum BriefingImage : int32_t {
    kBriefingGlobe0 = 0,
    kBriefingGlobe1 = 1,
    kBriefingRain = 2,
    kBriefingCosmodrome = 3,
    kBriefingMission = 4,
    kBriefingGrabberLeft = 18,
    kBriefingGrabberRight = 19,
};

extern int32_t g_storyPage;
// Top-left of the preamble's picture; centre of the ship in the briefing.
extern int32_t g_scenePosX;
extern int32_t g_scenePosY;
// Two-frame pictures step every 0.15 s; the counter's parity picks the picture of a pair.
extern float g_sceneFrameTimer;
extern int32_t g_sceneFrameCounter;
extern int32_t g_briefingPage;
extern int32_t g_briefingPicture;
// Toward the next mission picture (page 0) or the next gust of wind (page 1).
extern float g_briefingPictureTimer;
extern int32_t g_briefingFlicker;
extern float g_grabberAngleA;
extern float g_grabberAngleB;
extern uint8_t g_launchSoundPlayed;
// Radians; pi/2 points the ship up.
extern float g_briefingShipAngle;

extern Surface* g_preambleImages[kPreambleImageCount];
extern Surface* g_briefingImages[kBriefingImageCount];
extern hssMusic g_preambleMusic;
extern hssMusic g_briefingMusic;
extern hssSound g_windSound;
extern hssSound g_launchSound;

// The films' black: from the row top to the bottom of the screen at the alpha (a fade when top
// is 0, the text band at 255), opaque drawing again afterwards.
void FillFilmBlack(Rasterizer* display, int32_t top, int32_t alpha);
// A story text (StoryText key) in the films' blue at the alpha, its first line indented 15 px.
void DrawStoryText(Rasterizer* display, const char* key, int32_t x, int32_t y, int32_t width, int32_t alpha,
                   int32_t lineGap = 0);

// Loads the first page's pictures; each later page's are loaded by UpdatePreamble shortly
// before the page comes (a picture that fails to load is tried once and stays empty).
void LoadPreambleImages();
// Plays the preamble's music from the first page.
void StartPreamble();
void UpdatePreamble(Rasterizer* display, float dt);
// Frees the preamble's pictures and track once they are loaded; no later page loads after it.
void DeletePreamble();

// The briefing's music (playing at once), pictures and sounds.
void LoadBriefing();
void ResetBriefing();
void UpdateBriefing(Rasterizer* display, float dt);
// Frees the briefing once it is loaded and centres the camera on Earth for the first flight.
void DeleteBriefing();
