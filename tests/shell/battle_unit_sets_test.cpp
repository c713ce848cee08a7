// The ground units, choppers and race effects of every race over the generated program folder:
// the game's own loaders find every picture, at the sizes the unit and chopper tables give.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "program_folder.h"
#include "resource_fixture.h"
#include "shell/image_sets.h"
#include "shell/image_sets_battle.h"

namespace {

using namespace test_resources;

// Loads each race's ground units, choppers and effect pictures through the game's own loaders and
// checks what lands in the global picture tables. SetUp points the program at the generated folder
// or skips the test. Each test then walks races 0 to 4, runs the loader inside LoadQuietly, which
// turns a "missing picture" message on stderr into a failure, and looks at the table slots
// afterwards. The tables and the pack file are globals shared by the tests, so TearDown empties
// them.
class BattleUnitSetsTest : public DisplayFixture {
  protected:
    void SetUp() override {
        if (!test_support::UseGeneratedProgramFolder())
            GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    }
    // GoogleTest runs this even when SetUp has skipped, and two of the tests have already deleted
    // their own set by then, so each call must cope with nothing being loaded.
    void TearDown() override {
        DeleteMapActiveObjects();
        DeleteChoppers();
        DeleteRaceParticles();
        g_packFile.Close();
        g_packIndexCount = 0;
    }
    // Runs loaders and fails on any picture the pack lacks.
    void LoadQuietly(const std::function<void()>& load) {
        testing::internal::CaptureStderr();
        load();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("missing picture"), std::string::npos) << err;
    }
    // The ASSERT leaves only this helper, so after a null picture the caller's loops go on and
    // report the remaining slots too.
    static void ExpectSize(const Surface* s, int32_t w, int32_t h) {
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_width, w);
        EXPECT_EQ(s->m_height, h);
    }
};

TEST_F(BattleUnitSetsTest, EveryRacesGroundUnitsLoadAtTheirTableSizes) {
    struct Row {
        // The row is the first index into g_mapActiveObjectFrames; frames counts the plain
        // pictures without their mirrored copies.
        int32_t row, frames, width, height;
    };
    // Per race: soldiers, paratroopers, bombs and the attacker strips with their picture sizes.
    const std::vector<Row> races[5] = {
        {{0, 6, 16, 16}, {1, 5, 20, 20}, {3, 6, 17, 17}, {6, 7, 55, 46}},
        {{10, 6, 16, 16}, {11, 5, 20, 20}, {13, 8, 17, 17}, {14, 8, 52, 136}, {16, 8, 52, 136}},
        {{20, 6, 16, 16},
         {21, 5, 20, 20},
         {23, 6, 17, 17},
         {26, 7, 59, 50},
         {27, 5, 59, 50},
         {28, 4, 59, 50}},
        {{30, 6, 16, 16},
         {31, 5, 20, 20},
         {33, 4, 17, 17},
         {36, 6, 80, 46},
         {37, 12, 80, 46},
         {38, 3, 80, 46}},
        {{40, 6, 16, 16}, {41, 5, 20, 20}, {43, 3, 17, 17}, {46, 3, 59, 44}, {47, 3, 59, 44}},
    };
    for (int32_t race = 0; race < 5; ++race) {
        SCOPED_TRACE(race);
        LoadQuietly([&] { LoadMapActiveObjects(race, false); });
        for (const Row& r : races[race]) {
            SCOPED_TRACE(r.row);
            // Plain frames and their mirrored copies.
            for (int32_t col = 0; col < 2 * r.frames; ++col)
                ExpectSize(g_mapActiveObjectFrames[r.row][col], r.width, r.height);
        }
        DeleteMapActiveObjects();
    }
}

TEST_F(BattleUnitSetsTest, EveryChopperTypeLoadsAllItsPicturesAtItsTableSize) {
    const int32_t sizes[20][2] = {{53, 54},  {45, 53},   {72, 55}, {83, 87}, {51, 45},  {67, 45}, {54, 60},
                                  {76, 77},  {49, 35},   {68, 47}, {88, 69}, {116, 93}, {54, 36}, {66, 59},
                                  {102, 78}, {111, 110}, {43, 35}, {50, 42}, {55, 75},  {97, 102}};
    Surface** tables[4] = {g_chopperSlot0Images, g_chopperSlot1Images, g_chopperSlot2Images,
                           g_chopperSlot3Images};
    for (int32_t race = 0; race < 5; ++race) {
        SCOPED_TRACE(race);
        // One race alone fills slots 0-3 with its classes 0-3.
        LoadQuietly([&] { LoadChoppers(race, -1, -1); });
        for (int32_t cls = 0; cls < 4; ++cls) {
            SCOPED_TRACE(cls);
            // Types run four to a race: race 2, class 1 is type 9, expected at 68 x 47.
            const int32_t type = race * 4 + cls, n = g_chopperFramesPerRow[type];
            std::vector<int32_t> slots;
            for (int32_t i = 0; i < n; ++i) slots.push_back(i);
            // A single-row type is checked in slots 0 to n - 1 only. For the others, n = 3 adds
            // slots 0-5, 10-15 and 20-25, then the eight fixed ones.
            if (!g_chopperSingleRow[type]) {
                for (int32_t row : {0, 10, 20})
                    for (int32_t i = 0; i < 2 * n; ++i) slots.push_back(row + i);
                for (int32_t i : {30, 31, 32, 33, 40, 41, 42, 43}) slots.push_back(i);
            }
            for (int32_t slot : slots) {
                SCOPED_TRACE(slot);
                ExpectSize(tables[cls][slot], sizes[type][0], sizes[type][1]);
            }
        }
        // The next race fills the same four tables, so this race's pictures go first.
        DeleteChoppers();
    }
}

TEST_F(BattleUnitSetsTest, EveryRacesEffectRowsLoadWhole) {
    for (int32_t race = 0; race < 5; ++race) {
        SCOPED_TRACE(race);
        LoadQuietly([&] { LoadRaceParticles(race); });
        // Each race has its own pair of rows, 25 and 26 for race 0 up to 33 and 34 for race 4, so
        // nothing needs deleting between races.
        for (int32_t f = 0; f < 11; ++f) EXPECT_NE(g_effectFrames[25 + 2 * race][f], nullptr) << f;
        for (int32_t f = 0; f < 14; ++f) EXPECT_NE(g_effectFrames[26 + 2 * race][f], nullptr) << f;
    }
}

}  // namespace
