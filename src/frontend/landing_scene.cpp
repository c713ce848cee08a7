/*
 * Plays the landing film in three phases: the ship releases a capsule in space, the capsule sinks
 * into the fog, and the bot sheds its plates in the braking fire until the battle mode starts.
 * LoadBotLandImages must have filled the pictures, and StartAnimationBotLand sets the first phase
 * and the music. After that UpdateAnimationBotLand both advances and draws the film. The phases
 * share one set of globals for time, scroll and capsule, so ResetAnimationBotLand runs between
 * them; a capsule x of exactly 0 means that the phase has not placed it yet.
 */
#include "frontend/landing_scene.h"

#include <algorithm>
#include <cmath>

#include "shell/image_pack.h"
#include "shell/image_sets_space.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/sounds.h"
#include "shell/stars.h"
#include "space/space_frame.h"

int32_t g_botLandPhase = kBotLandDescent;
float g_botLandTime = 0.0f;
float g_botLandScrollX = 0.0f;
float g_botLandScrollY = 0.0f;
float g_botLandShipX = 0.0f;
float g_botLandShipY = 0.0f;
float g_botLandShipAngle = 0.0f;
float g_botLandShipScale = 1.0f;
float g_botLandCapsuleX = 0.0f;
float g_botLandCapsuleY = 0.0f;
float g_botLandCapsuleAngle = 0.0f;
float g_botLandCapsuleScale = 1.0f;
// The two clocks and the frame counter only pick animation frames, so they run on through a reset.
float g_botLandShipClock = 0.0f;
float g_botLandCapsuleClock = 0.0f;
int32_t g_botLandFogAlpha = 0;
int32_t g_botLandFrameCounter = 0;
int32_t g_botLandPlateX[kBotLandPlates] = {};
int32_t g_botLandPlateY[kBotLandPlates] = {};
float g_botLandPlateAngle[kBotLandPlates] = {};

Surface* g_botLandImages[kBotLandImageCount] = {};
hssMusic g_botLandMusic;

namespace {

// The phase lengths add up to about 15 seconds. A phase ends on the first frame past its length,
// and the excess is dropped by the reset.
constexpr float kDescentSeconds = 7.0f;
constexpr float kAtmosphereSeconds = 3.0f;
constexpr float kTouchdownSeconds = 5.0f;
// The ship lets the capsule go this long into the descent.
constexpr float kCapsuleRelease = 4.0f;
// The large braking fire gives way to the small one when the last plate flies off.
constexpr float kSmallFireFrom = 3.3f;
constexpr float kPi = 3.14159265358979f;
constexpr int32_t kTile = 256;
constexpr uint16_t kSpaceColour = 34;

// One picture per image index, so the table must follow the order of the kBotLand indexes. The
// code also counts on neighbours: two-frame pictures lie side by side, and the four plates follow
// one another from kBotLandPlateUpLeft.
struct PictureName {
    const char* name;
    int32_t key;
};

constexpr PictureName kPictures[kBotLandImageCount] = {
    {"z1_alienator_big01.gif", 0x101F},
    {"z1_alienator_big02.gif", 0x101F},
    {nullptr, 0xF81E},  // the bot, by type
    {"z1_bot_fire_atmosphere_01.gif", 0},
    {"z1_bot_fire_atmosphere_02.gif", 0},
    {"z1_b_f_atmo_smal_01.gif", 0},
    {"z1_b_f_atmo_smal_02.gif", 0},
    {"z1_botcapsule_small_01.gif", 0x101F},
    {"z1_botcapsule_small_02.gif", 0x101F},
    {"z1_bot_side_up_l.gif", 0xF81E},
    {"z1_bot_side_up_r.gif", 0xF81E},
    {"z1_bot_side_low_l.gif", 0xF81E},
    {"z1_bot_side_low_r.gif", 0xF81E},
    {"z1_planet_big.gif", 0xF800},
    {"z1_fon_cykle256x256.gif", kNoColourKey},
    {"z1_planet_zoom.gif", kNoColourKey},
    {"z1_fog_atmosphere.gif", kNoColourKey},
    {"z1_fon_in_fog.gif", kNoColourKey},
};

// Each side plate: when it starts, its motion per second and where it sits on the bot.
struct PlateMotion {
    // Compared with the time of the touchdown phase: plate 1 goes first at 1.4 s, then 0, 2 and 3.
    float start;
    float dx;
    float dy;
    float turn;
    // Offset from the bot's own position; the distance flown so far is added to it.
    int32_t x;
    int32_t y;
};

constexpr PlateMotion kPlates[kBotLandPlates] = {
    {2.0f, -30.0f, -65.0f, -1.0f, -12, 0},
    {1.4f, 35.0f, -75.0f, 1.2f, 12, 0},
    {3.0f, -65.0f, -25.0f, -1.0f, -12, 20},
    {3.3f, 85.0f, -15.0f, -0.8f, 12, 20},
};

// Cuts towards zero, so -0.7 and 0.7 both give 0.
int32_t Trunc(float value) {
    return static_cast<int32_t>(value);
}

// Two-frame pictures pick their frame from a clock in seconds at the given rate.
Surface* ClockFrame(int32_t first, float clock, float rate) {
    // At rate 12 a clock of 0.3 gives 3.6, cut to 3, and so the second frame. The clock must not
    // be negative, or the remainder could point before the pair.
    return g_botLandImages[first + Trunc(clock * rate) % 2];
}

// The fog tiles over the whole screen, four columns and six rows from (-768, -768).
void DrawFog(Rasterizer* display, int32_t offsetX, int32_t offsetY) {
    // The callers' offsets stay within a tile, apart from the shake. With x shifted by up to 255
    // the tiles still reach from -513 to 256, and with y shifted by -255 they still reach down to
    // 513, so no gap opens at the screen's edges.
    for (int32_t x = -768; x <= 0; x += kTile)
        for (int32_t y = -768; y <= 512; y += kTile)
            display->Blit(x + offsetX, y + offsetY, g_botLandImages[kBotLandFog]);
}

// Draws from back to front: backdrop, stars, planet, capsule, ship. The scroll values stay 0 in
// this phase, so backdrop and planet stand still and the motion comes from the stars and the ship.
void RunDescent(Rasterizer* display, float dt) {
    display->Clear(kSpaceColour);
    for (int32_t x = -768; x <= 0; x += kTile)
        for (int32_t y = -768; y <= 256; y += kTile)
            display->Blit(Trunc(50.0f * g_botLandScrollX) + x, Trunc(50.0f * g_botLandScrollY) + y,
                          g_botLandImages[kBotLandBackdrop]);
    g_botLandTime += dt;
    DrawStars(display);
    display->Blit(Trunc(g_botLandScrollX - 40.0f), Trunc(g_botLandScrollY), g_botLandImages[kBotLandPlanet]);
    // The stars drift behind the ship.
    g_cameraX -= 20.0f * dt;
    g_cameraY -= 6.0f * dt;
    // By the release the ship has moved by (60, -220), which puts it at (140, 170) on the screen,
    // and has shrunk to 0.6.
    if (g_botLandTime < kCapsuleRelease) {
        g_botLandShipY -= 55.0f * dt;
        g_botLandShipX += 15.0f * dt;
        g_botLandShipAngle -= 0.025f * dt;
        g_botLandShipScale -= 0.1f * dt;
    } else {
        g_botLandShipY -= 30.0f * dt;
        g_botLandShipX += 45.0f * dt;
        g_botLandShipAngle -= 0.2f * dt;
        g_botLandShipScale -= 0.1f * dt;
        g_botLandCapsuleClock += dt;
        // Places the capsule once, on the ship. The ship's x is about 60 by then, and the capsule
        // drifts left by 45 in the 3 seconds that remain, so x does not come back to 0 and trigger
        // a second placing.
        if (g_botLandCapsuleX == 0.0f) {
            g_botLandCapsuleX = g_botLandShipX;
            g_botLandCapsuleY = g_botLandShipY;
            // The ship's own scale after 4 seconds, 1 - 0.1 * 4, so the capsule starts at matching
            // size.
            g_botLandCapsuleScale = 0.6f;
            g_botLandCapsuleAngle = -kPi / 4.0f;
        }
        if (g_botLandCapsuleX != 0.0f) {
            display->BlitRotatedScaled(g_botLandCapsuleX + 80.0f, g_botLandCapsuleY + 390.0f,
                                       g_botLandCapsuleAngle, g_botLandCapsuleScale, g_botLandCapsuleScale,
                                       ClockFrame(kBotLandCapsule0, g_botLandCapsuleClock, 12.0f));
            g_botLandCapsuleX -= 15.0f * dt;
            // The speed follows the scale: 36 pixels a second at 0.6, and less as the capsule
            // shrinks into the distance.
            g_botLandCapsuleY += g_botLandCapsuleScale * 60.0f * dt;
            g_botLandCapsuleScale -= 0.1f * dt;
            // Works per frame, not per second: the tilt is halved after about 34 frames, whatever
            // dt is.
            g_botLandCapsuleAngle *= 0.98f;
        }
    }
    // The ship enters from below at (80, 390) and climbs, then turns right and shrinks.
    g_botLandShipClock += dt;
    // Drawn after the capsule, so that the capsule comes out from behind the ship.
    display->BlitRotatedScaled(g_botLandShipX + 80.0f, g_botLandShipY + 390.0f, g_botLandShipAngle,
                               g_botLandShipScale, g_botLandShipScale,
                               ClockFrame(kBotLandShip0, g_botLandShipClock, 4.0f));
    if (g_botLandTime > kDescentSeconds) {
        // Sets time and capsule x back to 0. Otherwise the next phase would find 7 seconds on the
        // clock and end at once, and would carry on with this capsule instead of placing its own.
        ResetAnimationBotLand();
        g_botLandPhase = kBotLandAtmosphere;
    }
}

void RunAtmosphere(Rasterizer* display, float dt) {
    g_botLandScrollX += 6.0f * dt;
    g_botLandScrollY -= 20.0f * dt;
    display->Blit(Trunc(g_botLandScrollX - 70.0f), Trunc(g_botLandScrollY),
                  g_botLandImages[kBotLandPlanetZoom]);
    // The cap keeps the fog's alpha from running past 255, full cover.
    g_botLandFogAlpha = std::min(255, Trunc(static_cast<float>(g_botLandFogAlpha) + 80.0f * dt));
    display->SetBlending(g_botLandFogAlpha);
    // The fog scrolls faster than the planet below it, which gives depth. The remainder wraps it:
    // a scroll x of 18 gives 270 and an offset of 14. It keeps the sign, so the falling scroll y
    // gives offsets from -255 to 0.
    DrawFog(display, Trunc(15.0f * g_botLandScrollX) % kTile, Trunc(2.0f * g_botLandScrollY) % kTile);
    // The capsule comes next and must be solid, not as faint as the fog.
    display->SetOpaque();
    if (g_botLandCapsuleX == 0.0f) {
        g_botLandCapsuleX = 170.0f;
        g_botLandCapsuleY = 50.0f;
        g_botLandCapsuleScale = 1.0f;
        g_botLandCapsuleAngle = 0.0f;
    }
    // Ties the capsule's speed to its size: it falls at 75 pixels a second at full scale and at 30
    // near the end, when the scale is 0.4.
    const float k = g_botLandCapsuleScale * dt;
    g_botLandCapsuleX -= 20.0f * k;
    g_botLandCapsuleY += 75.0f * k;
    g_botLandCapsuleScale -= 0.2f * dt;
    g_botLandCapsuleClock += dt;
    // Seen from above and behind, the capsule is flattened.
    display->BlitRotatedScaled(g_botLandCapsuleX, g_botLandCapsuleY, g_botLandCapsuleAngle,
                               g_botLandCapsuleScale, 0.7f * g_botLandCapsuleScale,
                               ClockFrame(kBotLandCapsule0, g_botLandCapsuleClock, 12.0f));
    g_botLandTime += dt;
    if (g_botLandTime > kAtmosphereSeconds) {
        ResetAnimationBotLand();
        g_botLandPhase = kBotLandTouchdown;
    }
}

void RunTouchdown(Rasterizer* display, float dt) {
    g_botLandTime += dt;
    g_botLandScrollX += 4.0f * dt;
    g_botLandScrollY -= 20.0f * dt;
    // The capsule shakes in the braking fire, a new offset every frame.
    const int32_t hx = Rand() % 5 - 2;
    // From -2 to 2, like hx. Ground, fog, bot, plates and fire all get the same offset, so the
    // whole picture shakes together and the plates stay on the bot.
    const int32_t hy = Rand() % 5 - 2;
    // The shaken ground picture may leave a strip of up to two pixels at an edge; clearing keeps
    // the last frame from showing there.
    display->Clear(0);
    display->Blit(hx, hy, g_botLandImages[kBotLandGroundInFog]);
    display->SetBlending(160);
    DrawFog(display, Trunc(15.0f * g_botLandScrollX) % kTile + hx,
            Trunc(15.0f * g_botLandScrollY) % kTile + hy);
    display->SetOpaque();
    // Starts at (150, 120) and sinks to about (125, 170) in the 5 seconds of the phase.
    if (g_botLandCapsuleX == 0.0f) {
        g_botLandCapsuleX = 150.0f;
        g_botLandCapsuleY = 120.0f;
    }
    g_botLandCapsuleX -= 5.0f * dt;
    g_botLandCapsuleY += 10.0f * dt;
    ++g_botLandFrameCounter;
    const int32_t x = Trunc(static_cast<float>(hx) + g_botLandCapsuleX);
    const int32_t y = Trunc(static_cast<float>(hy) + g_botLandCapsuleY);
    display->BlitRotated(x, y, -0.1f, g_botLandImages[kBotLandBot]);
    // The plates come after the bot and so cover it until they fly off. Index p ties together
    // motion, offset and picture, so kPlates must keep the order of the plate pictures.
    for (int32_t p = 0; p < kBotLandPlates; ++p) {
        const PlateMotion& plate = kPlates[p];
        if (g_botLandTime > plate.start) {
            g_botLandPlateX[p] = Trunc(static_cast<float>(g_botLandPlateX[p]) + plate.dx * dt);
            g_botLandPlateY[p] = Trunc(static_cast<float>(g_botLandPlateY[p]) + plate.dy * dt);
            g_botLandPlateAngle[p] += plate.turn * dt;
        }
        // A plate still in place is tilted like the bot it covers.
        display->BlitRotated(x + plate.x + g_botLandPlateX[p], y + plate.y + g_botLandPlateY[p],
                             g_botLandPlateAngle[p] - 0.1f, g_botLandImages[kBotLandPlateUpLeft + p]);
    }
    const int32_t fire = g_botLandTime < kSmallFireFrom ? kBotLandFireLarge0 : kBotLandFireSmall0;
    // Drawn last and added to what is there, so the fire glows over bot and plates. Its two
    // pictures swap with each frame drawn, not by a clock.
    display->BlitRotatedAdditive(x, y, 0.0f, g_botLandImages[fire + g_botLandFrameCounter % 2]);
    if (g_botLandTime > kTouchdownSeconds) g_mode = kModePlanetBattle;
}

}  // namespace

void LoadBotLandImages() {
    // A film entered again before a battle freed it loads its pictures afresh.
    DeleteBotLandImages();
    for (int32_t k = 0; k < kBotLandImageCount; ++k) {
        const char* name = kPictures[k].name;
        // The table has no name for this slot, so one must be chosen before loading; types other
        // than 0 and 1 get the third picture.
        if (k == kBotLandBot) {
            name = g_botType == 0 ? "z1_bot_1.gif" : g_botType == 1 ? "z1_bot_2.gif" : "z1_bot_3.gif";
        }
        LoadPackedImage(g_display, &g_botLandImages[k], name, kPictures[k].key);
    }
}

void StartAnimationBotLand() {
    LoadSpaceBackground();
    ResetAnimationBotLand();
    // The reset leaves the phase alone, so a film started again would otherwise go on in the phase
    // where the last one ended.
    g_botLandPhase = kBotLandDescent;
    LoadMusic(g_botLandMusic, u"music\\z_landing.mus");
    g_speaker.stopMusics();
    g_speaker.playMusic(g_botLandMusic, hssSpeaker::kUnityGain);
}

void UpdateAnimationBotLand(Rasterizer* display, float dt) {
    // Without a display the film also stands still, since drawing and timing are done together.
    if (!display) return;
    // A phase that ends hands over to the next within the same frame.
    if (g_botLandPhase == kBotLandDescent) RunDescent(display, dt);
    if (g_botLandPhase == kBotLandAtmosphere) RunAtmosphere(display, dt);
    if (g_botLandPhase == kBotLandTouchdown) RunTouchdown(display, dt);
}

// Returns what the phases share to its start values, but not the phase, which the caller sets. The
// zeroed capsule x is what makes the next phase place its capsule.
void ResetAnimationBotLand() {
    g_botLandScrollX = g_botLandScrollY = 0.0f;
    g_botLandShipX = g_botLandShipY = 0.0f;
    g_botLandShipAngle = 0.0f;
    g_botLandTime = 0.0f;
    g_botLandFogAlpha = 0;
    g_botLandCapsuleX = g_botLandCapsuleY = 0.0f;
    g_botLandCapsuleAngle = 0.0f;
    for (int32_t p = 0; p < kBotLandPlates; ++p) {
        g_botLandPlateX[p] = 0;
        g_botLandPlateY[p] = 0;
        g_botLandPlateAngle[p] = 0.0f;
    }
    g_botLandShipScale = 1.0f;
    g_botLandCapsuleScale = 1.0f;
}

void DeleteBotLandImages() {
    // LoadBotLandImages also comes through here before the first load, when the slots are still
    // null.
    for (Surface*& image : g_botLandImages) FreeImage(&image);
    // The film's track may still sound into the battle: its player keeps the track until its
    // end. The next landing loads it again.
    LoadMusic(g_botLandMusic, nullptr);
}
