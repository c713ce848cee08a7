// The story films: the preamble and the briefing on their timetables, the landing cut-scene's
// phases and bot, and the ending's surrender scenes over the generated program folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_state.h"
#include "battle/choppers.h"
#include "battle/ground_units.h"
#include "battle/level.h"
#include "battle/screen_effects.h"
#include "combat/effects.h"
#include "combat/parameters.h"
#include "frontend/ending.h"
#include "frontend/landing_scene.h"
#include "frontend/preamble_briefing.h"
#include "frontend_fixture.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_fixtures.h"
#include "platform/files.h"
#include "platform/headless/png_shot.h"
#include "program_folder.h"
#include "shell/font.h"
#include "shell/image_pack.h"
#include "shell/image_sets_battle.h"
#include "shell/random.h"
#include "shell/shared_images.h"
#include "shell/sounds.h"
#include "space/galaxy.h"
#include "space/space_frame.h"

namespace {

using frontend_test::FrontendFixture;

// About thirty frames a second. The length tests allow one such frame of overshoot for each page,
// so a longer step needs wider bounds there.
constexpr float kFrame = 0.033f;
// White is the ground the films are drawn over, so a test can tell black stripes from pixels that
// a frame left alone.
constexpr uint16_t kWhite = 0xFFFF;
// The films take any hardware key.
constexpr int32_t kAnyKey = 13;

// The films keep their state in globals, which outlive a test, so the constructor puts back the
// values that the tests rely on. g_botLandTime is the page clock of the preamble and the briefing
// as well as the clock of the landing scene: running one film moves the clock of the next.
class Films : public FrontendFixture {
  protected:
    Films() {
        g_botLandTime = 0.0f;
        g_storyPage = 0;
        g_scenePosX = g_scenePosY = 0;
        g_sceneFrameTimer = 0.0f;
        g_sceneFrameCounter = 0;
        g_briefingPage = 0;
        g_briefingPictureTimer = 0.0f;
        g_briefingFlicker = 0;
        ClearEffects();
    }

    // Runs a film's frame function at a fixed frame time until it requests another mode; the
    // seconds it took.
    template <class Update>
    float RunUntilModeChanges(GameMode film, Update update, float dt, float limit) {
        g_mode = film;
        float elapsed = 0.0f;
        // The limit stops a film that never leaves its mode. The caller then gets a time at or
        // past the limit and finds g_mode unchanged.
        while (g_mode == film && elapsed < limit) {
            update(m_display.get(), dt);
            // The frame that changes the mode is counted too, so the result can lie up to one
            // frame past the true end.
            elapsed += dt;
        }
        return elapsed;
    }

    // The generated program folder, read only; false when it was not built.
    bool UseGeneratedFolder() {
        // The capture is taken back before returning because GoogleTest allows only one stderr
        // capture at a time, and callers start their own.
        testing::internal::CaptureStderr();
        const bool generated = test_support::UseGeneratedProgramFolder();
        m_stderr = testing::internal::GetCapturedStderr();
        return generated;
    }
};

TEST_F(Films, AKeySkipsEitherFilmOnlyAfterItsFirstSecondAndAHalf) {
    struct Case {
        GameMode film;
        GameMode next;
    };
    for (const Case& c : {Case{kModePreamble, kModeMainMenu}, Case{kModeBriefing, kModeSpace}}) {
        // Both modes are set again for each film because the key press of the previous round has
        // moved g_mode on.
        g_mode = c.film;
        g_activeMode = c.film;
        // The two presses lie on either side of 1.5 s: at 1.4 s the key must do nothing, at 1.6 s
        // it must end the film.
        g_sceneTime = 1.4f;
        m_app.ButtonDown(kAnyKey);
        EXPECT_EQ(g_mode, c.film) << "too early for film " << c.film;
        g_sceneTime = 1.6f;
        m_app.ButtonDown(kAnyKey);
        EXPECT_EQ(g_mode, c.next) << "film " << c.film;
    }
}

TEST_F(Films, ThePreamblesFirstPictureScrollsUpEightyPixelsInOnePointSixSecondsAndStands) {
    // Sixteen steps of 0.1 s make 1.6 s, and 80 pixels in that time is 50 a second. The twenty
    // further steps reach 3.6 s, where a scroll without a stop would stand at -180.
    for (int32_t k = 0; k < 16; ++k) UpdatePreamble(m_display.get(), 0.1f);
    EXPECT_EQ(g_scenePosY, -80);
    for (int32_t k = 0; k < 20; ++k) UpdatePreamble(m_display.get(), 0.1f);
    EXPECT_EQ(g_scenePosY, -80);
    EXPECT_EQ(g_storyPage, 0);
}

TEST_F(Films, TheLastPreamblePageClosesInStripesFromThreeSecondsToBlackAtFive) {
    g_storyPage = 3;
    // The page clock is set by hand, so the frame of 0.05 s draws the page at 3.05 s without
    // playing the three pages before it.
    g_botLandTime = 3.0f;
    m_display->Clear(kWhite);
    UpdatePreamble(m_display.get(), 0.05f);
    // The stripes start at twelve columns 20 pixels apart. At 3.05 s column 0 is black and column
    // 1 still white, and the same holds at 20 and 21, and so on to 220 and 221.
    for (int32_t x0 = 0; x0 < 240; x0 += 20) {
        EXPECT_EQ(m_display->GetPixel(x0, 160), 0) << x0;
        EXPECT_EQ(m_display->GetPixel(x0 + 1, 160), kWhite) << "one pixel wide just after 3 s, at " << x0;
    }
    m_display->Clear(kWhite);
    // 4.95 s and a frame of 0.05 s give 5 s, when the row must be black from edge to edge. The
    // mode must not have changed yet: the black picture stays up, and the film has left for the
    // menu at 6.05 s.
    g_botLandTime = 4.95f;
    UpdatePreamble(m_display.get(), 0.05f);
    for (int32_t x = 0; x < 240; ++x) ASSERT_EQ(m_display->GetPixel(x, 10), 0) << x;
    EXPECT_EQ(g_mode, kModePreamble);
    g_botLandTime = 5.95f;
    UpdatePreamble(m_display.get(), 0.1f);
    EXPECT_EQ(g_mode, kModeMainMenu);
}

// The preamble from its first frame to the menu, each frame drawn over white: a hash of every
// frame, and the most pictures that came in during one frame.
struct PreambleRun {
    std::vector<uint64_t> frames;
    int32_t mostLoadedInAFrame = 0;
};

// Plays the film from a reset clock and page, but leaves g_preambleImages as it finds them. The
// caller thus chooses between the lazy and the eager run by what it loads beforehand. The screen
// passed in must be the surface that display draws to, or the hashes say nothing about the film.
PreambleRun PlayPreamble(Rasterizer* display, const Surface& screen) {
    g_botLandTime = 0.0f;
    g_storyPage = 0;
    g_scenePosX = g_scenePosY = 0;
    g_sceneFrameTimer = 0.0f;
    g_sceneFrameCounter = 0;
    g_mode = kModePreamble;
    auto loaded = [] {
        return static_cast<int32_t>(std::count_if(std::begin(g_preambleImages), std::end(g_preambleImages),
                                                  [](Surface* s) { return s; }));
    };
    PreambleRun run;
    // The cap of 2000 frames is 66 s of film, well past its 40.8 s, so a film that never ends
    // fails the test instead of hanging it.
    while (g_mode == kModePreamble && run.frames.size() < 2000) {
        const int32_t before = loaded();
        // Clearing first makes each hash depend on this frame alone: a pixel the page does not
        // draw is white in both runs and not a remnant of the frame before.
        display->Clear(kWhite);
        UpdatePreamble(display, kFrame);
        run.mostLoadedInAFrame = std::max(run.mostLoadedInAFrame, loaded() - before);
        // An FNV-1a style hash taken over whole 16-bit pixels. It keeps eight bytes a frame
        // instead of a full picture for over a thousand frames. Rows are stepped by m_pitch, which
        // counts pixels here, and any padding past the width is left out.
        uint64_t hash = 14695981039346656037ull;
        for (int32_t y = 0; y < screen.m_height; ++y)
            for (int32_t x = 0; x < screen.m_width; ++x)
                hash = (hash ^ screen.m_pixels[y * screen.m_pitch + x]) * 1099511628211ull;
        run.frames.push_back(hash);
    }
    return run;
}

// Entering the film decodes the picture of its first frame only; the others come in during the
// film, one picture a frame, and every frame is the one the film showed with all seven decoded
// on entry, also when a picture fails to load (tried once, its page drawn without it).
TEST_F(Films, ThePreamblesLaterPagesLoadDuringTheFilmAndEveryFrameStaysTheSame) {
    if (!UseGeneratedFolder()) GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    const char* names[kPreambleImageCount] = {
        "preambula1_01.jpg",    "preambula1_02.jpg", "preambula2_01.jpg", "preambula2_02.jpg",
        "preambula3_stars.jpg", "preambula4_01.jpg", "preambula4_02.jpg",
    };
    // The value -1 breaks nothing. Picture 0 is not among the broken ones because it loads on
    // entry, and the check on entry expects it to be there.
    for (const int32_t broken : {-1, 1, 4, 6}) {
        SCOPED_TRACE(broken < 0 ? "every picture loads" : names[broken]);
        PackIndexEntry* entry = nullptr;
        int32_t end = 0;
        if (broken >= 0) {
            // An entry with no bytes: the picture fails to load.
            for (int32_t i = 0; i < g_packIndexCount; ++i)
                if (std::u16string(g_packIndex[i].m_name) == Utf8ToUtf16(names[broken]))
                    entry = &g_packIndex[i];
            ASSERT_NE(entry, nullptr);
            // The pack index is global, so the true end is kept and put back at the bottom of the
            // loop. Otherwise this picture would stay broken in the next rounds.
            end = entry->m_end;
            entry->m_end = entry->m_begin;
        }

        testing::internal::CaptureStderr();
        LoadPreambleImages();
        for (int32_t k = 0; k < kPreambleImageCount; ++k)
            EXPECT_EQ(g_preambleImages[k] != nullptr, k == 0) << "on entry, picture " << k;
        const PreambleRun lazy = PlayPreamble(m_display.get(), m_backBuffer);
        const std::string said = testing::internal::GetCapturedStderr();
        // The bound is one and not zero because later pictures are meant to arrive while the film
        // plays. Two in the same frame would put two decodes into one frame time.
        EXPECT_LE(lazy.mostLoadedInAFrame, 1);
        for (int32_t k = 0; k < kPreambleImageCount; ++k) {
            // The pictures stay loaded when the film ends by itself, and freeing them is left to
            // DeletePreamble. At this point only the broken one may be null.
            EXPECT_EQ(g_preambleImages[k] == nullptr, k == broken) << "at the end, picture " << k;
            const std::string report = std::string("Failed loading image: ") + names[k];
            // Counts how often the message occurs, not just whether it does. A loader that tried
            // the missing picture again on each frame of its page would print it many times.
            size_t reports = 0;
            for (size_t at = said.find(report); at != std::string::npos; at = said.find(report, at + 1))
                ++reports;
            EXPECT_EQ(reports, k == broken ? 1u : 0u) << names[k];
        }
        DeletePreamble();
        for (const Surface* image : g_preambleImages) EXPECT_EQ(image, nullptr);

        // The same film from all seven decoded before its first frame.
        testing::internal::CaptureStderr();
        // The broken entry is still empty here, so the same picture fails in this run too and both
        // runs draw its page without it.
        for (int32_t k = 0; k < kPreambleImageCount; ++k)
            LoadPackedImage(m_display.get(), &g_preambleImages[k], names[k], kNoColourKey);
        const PreambleRun eager = PlayPreamble(m_display.get(), m_backBuffer);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(eager.mostLoadedInAFrame, 0);
        // The lengths must match before the comparison, since std::mismatch with three iterators
        // trusts the second range to be at least as long as the first.
        ASSERT_EQ(lazy.frames.size(), eager.frames.size());
        const auto differs = std::mismatch(lazy.frames.begin(), lazy.frames.end(), eager.frames.begin());
        EXPECT_TRUE(differs.first == lazy.frames.end())
            << "frame " << (differs.first - lazy.frames.begin()) << " differs";
        DeletePreamble();
        if (entry) entry->m_end = end;
    }
}

TEST_F(Films, ThePreambleLastsFortyPointEightSecondsAndTheBriefingNineteenPointFour) {
    const float preamble = RunUntilModeChanges(kModePreamble, UpdatePreamble, kFrame, 60.0f);
    EXPECT_EQ(g_mode, kModeMainMenu);
    EXPECT_EQ(g_storyPage, 3);
    // Each of the four pages ends on the first frame past its end.
    EXPECT_GE(preamble, 40.8f);
    // Four pages can each overrun by up to one frame, which gives 40.8 + 0.132 s. The extra 0.01 s
    // covers rounding in the sum of over a thousand float steps.
    EXPECT_LE(preamble, 40.8f + 4 * kFrame + 0.01f);

    // The briefing counts its pages in the same g_botLandTime that the preamble has just used, so
    // it is reset before it is timed.
    ResetBriefing();
    const float briefing = RunUntilModeChanges(kModeBriefing, UpdateBriefing, kFrame, 60.0f);
    EXPECT_EQ(g_mode, kModeSpace);
    EXPECT_EQ(g_briefingPage, 1);
    EXPECT_GE(briefing, 19.4f);
    EXPECT_LE(briefing, 19.4f + 2 * kFrame + 0.01f);
}

TEST_F(Films, TheBriefingShowsItsSevenMissionPicturesAndTheShipClimbsAndTurnsOnTime) {
    ResetBriefing();
    g_mode = kModeBriefing;
    float t = 0.0f;
    // Stops at about 10.7 s, just before the last change of picture. g_briefingPicture counts from
    // 0, so 5 is the sixth picture. Two more frames, not one, carry the clock clearly past 10.8 s
    // whatever the float sum has lost.
    while (t < 10.7f) {
        UpdateBriefing(m_display.get(), 0.1f);
        t += 0.1f;
    }
    EXPECT_EQ(g_briefingPicture, 5);
    UpdateBriefing(m_display.get(), 0.1f);
    UpdateBriefing(m_display.get(), 0.1f);
    EXPECT_EQ(g_briefingPicture, 6) << "the seventh shows from 10.8 s";
    while (g_briefingPage == 0) UpdateBriefing(m_display.get(), 0.1f);

    // Lift-off: the ship stands until 4 s, climbs, and turns from 5 s.
    while (g_botLandTime < 3.95f) UpdateBriefing(m_display.get(), 0.05f);
    // From here g_botLandTime counts the second page. The loop stops just short of 4 s, so height
    // and angle must still be the resting ones, while the grabbers have already opened by equal
    // and opposite angles.
    EXPECT_EQ(g_scenePosY, 280);
    EXPECT_FLOAT_EQ(g_briefingShipAngle, 3.14159265f / 2.0f);
    EXPECT_FLOAT_EQ(g_grabberAngleA, 0.1f) << "the grabbers open from 3 s";
    EXPECT_FLOAT_EQ(g_grabberAngleB, -0.1f);
    while (g_botLandTime < 5.0f) UpdateBriefing(m_display.get(), 0.05f);
    // A smaller y is higher on the screen. At 5 s the ship has only climbed, so x is still 124. By
    // 6 s the angle has dropped below a quarter turn and x has grown: the ship swings to the
    // right.
    EXPECT_LT(g_scenePosY, 280);
    EXPECT_EQ(g_scenePosX, 124);
    while (g_botLandTime < 6.0f) UpdateBriefing(m_display.get(), 0.05f);
    EXPECT_LT(g_briefingShipAngle, 3.14159265f / 2.0f);
    EXPECT_GT(g_scenePosX, 124);
}

// The lift-off heard through the headless mixer.
class LiftOffSound : public Films {
  protected:
    // The speaker must be open before the lift-off page runs. Its output is headless, so Peak can
    // render the mix into memory instead of a sound device.
    void SetUp() override {
        SetAudioOutputKind(AudioOutputKind::kHeadless);
        ASSERT_TRUE(g_speaker.open(22050, 10, true, 10, 10));
        const std::vector<uint8_t> wav = audio_fixtures::MakeWav(22050, 16, 1, 40000, 4000);
        ASSERT_TRUE(LoadSoundFromMemory(g_launchSound, wav.data(), wav.size()));
    }
    void TearDown() override {
        // Playing stops and the speaker closes before g_launchSound is emptied, so the mixer is
        // done with the sound by the time its data goes.
        g_speaker.stopSounds();
        g_speaker.close();
        g_launchSound = hssSound{};
    }
    // The loudest sample in 256 rendered stereo frames, hence a buffer of 2 * 256 values. Copies
    // of a sound that play together add up in the mix, so a repeated start shows as a higher peak.
    int32_t Peak() {
        std::vector<int16_t> out(2 * 256);
        RenderSpeakerOutput(g_speaker, out.data(), 256);
        int32_t peak = 0;
        for (int16_t v : out) peak = std::max(peak, std::abs(static_cast<int32_t>(v)));
        return peak;
    }
};

TEST_F(LiftOffSound, PlaysOnceEvenWhenFramesAreSlow) {
    g_speaker.playSound(g_launchSound, hssSpeaker::kUnityGain);
    const int32_t once = Peak();
    ASSERT_GT(once, 0);
    // The reference copy is silenced, or it would be mixed into the second measurement.
    g_speaker.stopSounds();

    ResetBriefing();
    // Goes straight to the lift-off page, since only this page plays the sound.
    g_briefingPage = 1;
    g_mode = kModeBriefing;
    // Slow frames: every one of them past 2 s until the end of the page.
    while (g_mode == kModeBriefing) UpdateBriefing(m_display.get(), 0.1f);
    EXPECT_EQ(g_launchSoundPlayed, 1);
    EXPECT_EQ(Peak(), once) << "one lift-off sound, not one per frame";
}

TEST_F(Films, SpaceAfterASkippedBriefingFreesItAndCentresTheCameraOnEarth) {
    g_gameInProgress = 1;
    g_planets[0].m_x = 1500;
    g_planets[0].m_y = 2500;
    // Two small surfaces stand in for loaded briefing pictures, so there is something to free and
    // a null pointer afterwards proves that it was freed.
    g_briefingImages[0] = m_display->CreateSurface(4, 4);
    g_briefingImages[19] = m_display->CreateSurface(4, 4);
    g_cameraX = g_cameraY = 0.0f;
    g_mode = kModeBriefing;
    g_activeMode = kModeBriefing;
    g_sceneTime = 2.0f;
    m_app.ButtonDown(kAnyKey);
    ASSERT_EQ(g_mode, kModeSpace);
    testing::internal::CaptureStderr();
    // The key press only requests the new mode. Entering it, done here by hand, is what frees the
    // briefing and moves the camera.
    InitMode(kModeSpace);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_briefingImages[0], nullptr);
    EXPECT_EQ(g_briefingImages[19], nullptr);
    // The camera is the top left corner of the view. Earth at (1500, 2500) less half of the 240 by
    // 320 screen gives 1500 - 120 = 1380 and 2500 - 160 = 2340.
    EXPECT_FLOAT_EQ(g_cameraX, 1380.0f);
    EXPECT_FLOAT_EQ(g_cameraY, 2340.0f);

    // Later entries, with the briefing gone, leave the camera to the flight.
    g_cameraX = 5.0f;
    // With the pictures already null, a second call must not centre the camera again, or it would
    // jump back to Earth in the middle of a flight.
    DeleteBriefing();
    EXPECT_FLOAT_EQ(g_cameraX, 5.0f);
    g_gameInProgress = 0;
}

TEST_F(Films, ALongLandingFrameEndsTheDescentAndRunsTheAtmosphereInTheSameFrame) {
    ResetAnimationBotLand();
    g_botLandPhase = kBotLandDescent;
    g_mode = kModeLandingScene;
    while (g_botLandTime < 6.95f) UpdateAnimationBotLand(m_display.get(), 0.05f);
    EXPECT_NE(g_botLandCapsuleX, 0.0f) << "the capsule was dropped at 4 s";
    // The clock goes from about 6.95 s to 7.05 s, past the end of the descent. The atmosphere then
    // starts with the whole 0.1 s of the frame and not just the 0.05 s left over.
    UpdateAnimationBotLand(m_display.get(), 0.1f);
    EXPECT_EQ(g_botLandPhase, kBotLandAtmosphere);
    EXPECT_FLOAT_EQ(g_botLandTime, 0.1f) << "the atmosphere ran with the frame's time";
    EXPECT_LT(g_botLandCapsuleX, 170.0f) << "and placed and moved the capsule";
    EXPECT_GT(g_botLandCapsuleY, 50.0f);
    EXPECT_EQ(g_botLandShipScale, 1.0f);

    while (g_botLandPhase == kBotLandAtmosphere) UpdateAnimationBotLand(m_display.get(), 0.05f);
    ASSERT_EQ(g_botLandPhase, kBotLandTouchdown);
    while (g_mode == kModeLandingScene) UpdateAnimationBotLand(m_display.get(), 0.05f);
    // With steps of 0.05 s the touchdown ends on the first frame past 5 s, so its clock stops
    // below 5.1 s.
    EXPECT_GT(g_botLandTime, 5.0f);
    EXPECT_LT(g_botLandTime, 5.1f);
    EXPECT_EQ(g_mode, kModePlanetBattle);
    // Every plate has flown off by then.
    for (int32_t p = 0; p < kBotLandPlates; ++p)
        EXPECT_GT(std::abs(g_botLandPlateX[p]) + std::abs(g_botLandPlateY[p]), 10) << p;
}

TEST_F(Films, TheLandingFilmShowsTheChosenBot) {
    if (!UseGeneratedFolder()) GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    const char* names[3] = {"z1_bot_1.gif", "z1_bot_2.gif", "z1_bot_3.gif"};
    for (int32_t type = 0; type < 3; ++type) {
        g_botType = type;
        LoadBotLandImages();
        Surface* expected = nullptr;
        // A second copy, decoded straight from the file the bot should come from, is the
        // reference. The test owns it and frees it in each round.
        LoadPackedImage(m_display.get(), &expected, names[type], 0xF81E);
        const Surface* bot = g_botLandImages[kBotLandBot];
        ASSERT_NE(bot, nullptr);
        ASSERT_NE(expected, nullptr);
        ASSERT_EQ(bot->m_width, expected->m_width) << names[type];
        ASSERT_EQ(bot->m_height, expected->m_height);
        // Rows are compared one at a time, width * 2 bytes each for 16-bit pixels, because the two
        // surfaces may differ in pitch and in what lies in the padding.
        for (int32_t y = 0; y < bot->m_height; ++y)
            ASSERT_EQ(0, std::memcmp(bot->m_pixels + y * bot->m_pitch,
                                     expected->m_pixels + y * expected->m_pitch, bot->m_width * 2))
                << names[type] << " row " << y;
        for (const Surface* image : g_botLandImages) EXPECT_NE(image, nullptr);
        FreeImage(&expected);
        DeleteBotLandImages();
        for (const Surface* image : g_botLandImages) EXPECT_EQ(image, nullptr);
    }
    g_botType = 0;
}

class Ending : public Films {
  protected:
    // The ending fills the global chopper and soldier tables and the screen effects. They are
    // emptied here so that later tests in the same process do not start with them.
    void TearDown() override {
        DeleteChoppers();
        DeleteMapActiveObjects();
        DeleteEnvironment();
        ClearChoppers();
        ClearActiveObjects();
        for (float& level : g_screenEffects) level = 0.0f;
    }
    // The ending as the mode machine enters it.
    void Enter() {
        g_mode = kModeOutro;
        // InitMode runs while the active mode is still space, as in a real change of mode. Only
        // afterwards does the ending become the active mode.
        g_activeMode = kModeSpace;
        testing::internal::CaptureStderr();
        InitMode(kModeOutro);
        m_stderr = testing::internal::GetCapturedStderr();
        g_activeMode = kModeOutro;
    }
    // With KOVRANE_FILM_SHOT set (a file name prefix), the frame is kept as a PNG file.
    void Shot(float seconds) {
        const char* prefix = std::getenv("KOVRANE_FILM_SHOT");
        if (!prefix || !*prefix) return;
        char suffix[32];
        // Zero padding keeps the files in time order by name: 3.2 s becomes 0003.2.png.
        std::snprintf(suffix, sizeof(suffix), "%06.1f.png", seconds);
        std::string error;
        EXPECT_TRUE(WritePngRgb565(std::string(prefix) + suffix, m_backBuffer.m_pixels, 240, 320,
                                   m_backBuffer.m_pitch * 2, &error))
            << error;
    }
};

TEST_F(Ending, EveryRaceSurrendersWithItsFourChopperClassesThenTheHallOfFame) {
    if (!UseGeneratedFolder()) GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    ParseParameters(u"base.aas", 0);
    // A fixed seed makes the random parts of the scenes the same on each run.
    SeedRandom(11);
    Enter();
    EXPECT_EQ(g_outroActive, 1);
    LoadSharedImages();
    LoadFont(g_fontSmallBlue, g_display, u"smartfontsmall_blue.gif", 1, 33, 1, 1, 4);
    LoadFont(g_fontSmallGold, g_display, u"smartfontsmall_gold.gif", 1, 33, 1, 1, 4);
    LoadFont(g_fontSmallYellow, g_display, u"smartfontsmall_yellow.gif", 1, 33, 1, 1, 4);
    for (int32_t frame = 0; g_outroActive; ++frame) {
        EndingFrame(kFrame);
        // Frames of the outro picture get negative times, so their names cannot clash with the
        // surrender scenes, which count from 0. Frame 30 gives 0.99 - 20, written as -019.0.
        if (frame % 75 == 30) Shot(frame * kFrame - 20.0f);
    }

    std::vector<std::pair<int32_t, int32_t>> seen;  // race, class of each chopper spawned
    std::set<std::u16string> names;
    int32_t lastRace = -1;
    int32_t lastScene = -1;
    float seconds = 0.0f;
    while (g_mode == kModeOutro && seconds < 600.0f) {
        // Read before the frame runs, because the frame itself may move on to the next race. The
        // soldiers are then counted once for each race, after the first frame that began with it.
        const int32_t race = g_endingRace;
        // No main loop runs in this test, so the frame counter is moved on by hand.
        g_frameCounter += 1;
        testing::internal::CaptureStderr();
        EndingFrame(kFrame);
        testing::internal::GetCapturedStderr();
        seconds += kFrame;
        if (g_frameCounter % 75 == 0) Shot(seconds);
        if (race != lastRace && race < kEndingRaces) {
            // The soldiers of each scene stand in a column from the left edge.
            int32_t soldiers = 0;
            for (const ActiveObject& unit : g_activeObjects) soldiers += unit.m_active ? 1 : 0;
            EXPECT_EQ(soldiers, 20) << "race " << race;
            lastRace = race;
        }
        const Chopper& lead = g_choppers[0];
        // A chopper leaves and the next comes within one frame: each new phase brings one.
        const int32_t scene = 10 * g_endingRace + g_endingPhase;
        // Race and phase together form one number, race 2 in phase 3 being 23, so a chopper is
        // recorded once when its phase begins and not on each frame it flies.
        if (lead.m_active && g_mode == kModeOutro && scene != lastScene) {
            lastScene = scene;
            seen.emplace_back(g_endingRace, lead.m_class);
            EXPECT_EQ(lead.m_race, g_endingRace);
            EXPECT_NE(lead.m_className[0], 0) << "race " << g_endingRace << " class " << lead.m_class;
            EXPECT_NE(lead.m_alienName[0], 0);
            names.insert(lead.m_className);
        }
        for (int32_t k = 1; k < kChopperCount; ++k)
            ASSERT_EQ(g_choppers[k].m_active, 0) << "only the lead flies";
    }
    EXPECT_EQ(g_mode, kModeHallOfFame);
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (int32_t race = 0; race < kEndingRaces; ++race)
        for (int32_t c = 0; c < 4; ++c) expected.emplace_back(race, c);
    // Comparing the whole lists checks order and number at once: classes 0 to 3 of race 0, then
    // those of race 1, and so on, with none missing or repeated.
    EXPECT_EQ(seen, expected);
    // The set drops repeats, so a class name given to two choppers would leave fewer than twenty.
    EXPECT_EQ(names.size(), 20u);
    std::printf("the surrender scenes took %.1f s\n", seconds);

    // A second ending in the same run starts again with the outro picture and race 0.
    Surface* const picture = g_outroImage;
    ASSERT_NE(picture, nullptr);
    // The first ending has left its race, phase and clock at their last values. Entering again
    // must start them over and begin from full black.
    Enter();
    EXPECT_EQ(g_outroImage, picture) << "kept, not loaded again";
    EXPECT_EQ(g_outroActive, 1);
    EXPECT_FLOAT_EQ(g_outroTime, 0.0f);
    EXPECT_EQ(g_endingRace, 0);
    EXPECT_EQ(g_endingPhase, 0);
    EXPECT_FLOAT_EQ(g_screenEffects[kScreenBlackFade], 255.0f);
}

TEST_F(Ending, TheOutroPictureHandsOverAfterElevenPointFourSecondsAndAKeyEndsTheFilm) {
    InitOutro();
    // One frame of 0.03 s gives 11.38 s, still short of the change at 11.4 s. The next gives 11.41
    // s, which ends the picture and sets its clock back to 0.
    g_outroTime = 11.35f;
    OutroFrame(0.03f);
    EXPECT_EQ(g_outroActive, 1);
    OutroFrame(0.03f);
    EXPECT_EQ(g_outroActive, 0);
    EXPECT_FLOAT_EQ(g_outroTime, 0.0f);

    InitOutro();
    g_mode = kModeOutro;
    // The key comes while the outro picture is still up and leads directly to the hall of fame,
    // past all the surrender scenes.
    m_app.ButtonDown(kAnyKey);
    EXPECT_EQ(g_mode, kModeHallOfFame);
}

}  // namespace
