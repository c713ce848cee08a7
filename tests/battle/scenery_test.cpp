// Scenery objects and the level-object script that places them and ground units.
#include "battle/scenery.h"

#include <string>
#include <vector>

#include "battle/ground_units.h"
#include "battle_fixture.h"
#include "platform/temp_folder.h"
#include "program_folder.h"

namespace {

using namespace battle_test;

// Feeds level scripts to ParseLevelObjects, or to LoadLevelObjects through a file, and then reads
// the global pools g_activeObjects and g_sceneryObjects to see what was placed. Ground units and
// scenery share one script command but land in separate pools. Both pools are emptied before and
// after each test, because what one test places would otherwise be counted by the next. The checks
// by index rely on an emptied pool filling from slot 0. Drawing is checked through single pixels
// of m_display.
class SceneryTest : public BattleTest {
  protected:
    SceneryTest() {
        LandedBot();
        ClearActiveObjects();
        for (SceneryObject& s : g_sceneryObjects) s.m_active = 0;
    }
    ~SceneryTest() override {
        ClearActiveObjects();
        for (SceneryObject& s : g_sceneryObjects) s.m_active = 0;
        // The image table holds bare pointers, and a test may point one at a Surface on its own
        // stack. Nulling them here keeps a dead Surface from being drawn later.
        for (auto& row : g_sceneryImages)
            for (Surface*& s : row) s = nullptr;
    }
    // Adds up the flags themselves, so the count holds only while m_active is 0 or 1.
    static int32_t ActiveScenery() {
        int32_t n = 0;
        for (const SceneryObject& s : g_sceneryObjects) n += s.m_active;
        return n;
    }
    static int32_t ActiveUnits() {
        int32_t n = 0;
        for (const ActiveObject& u : g_activeObjects) n += u.m_active;
        return n;
    }
};

TEST_F(SceneryTest, TheScriptPlacesUnitsAndScenery) {
    // The numbers after the name depend on the kind of object: a unit takes race, x, y, while
    // scenery takes y, x, layer. So "Rock1 5 60 0" stands at x 60, y 5 in layer 0.
    ParseLevelObjects("ADDACTIVEOBJECT Infantry 2 100 -1000\nADDACTIVEOBJECT Rock1 5 60 0\n");
    ASSERT_EQ(ActiveUnits(), 1);
    const ActiveObject& soldier = g_activeObjects[0];
    EXPECT_EQ(soldier.m_type, Infantry);
    EXPECT_EQ(soldier.m_race, 2);
    EXPECT_EQ(soldier.m_x, 100.0f);
    // The script's y of -1000 is not kept for infantry: the soldier is put on the ground line.
    EXPECT_EQ(soldier.m_y, static_cast<float>(g_groundY));
    ASSERT_EQ(ActiveScenery(), 1);
    const SceneryObject& rock = g_sceneryObjects[0];
    EXPECT_EQ(rock.m_type, Rock1);
    EXPECT_EQ(rock.m_x, 60);
    EXPECT_EQ(rock.m_y, 5);
    EXPECT_EQ(rock.m_layer, 0);
    EXPECT_EQ(rock.m_pictureRow, 3);
    EXPECT_FALSE(rock.m_animated);
}

// A colon opens a comment and the next one closes it. The place limit is exclusive: 9999999 is
// accepted and 10000000 refused, with either sign. A refused entry does not stop the script, so
// entries behind it can still spawn.
TEST_F(SceneryTest, CommentsUnknownNamesBadRacesAndLongTokensSpawnNothing) {
    const struct {
        const char* script;
        int32_t units, scenery;
    } cases[] = {
        {": ADDACTIVEOBJECT Infantry 0 100 -1000 ADDACTIVEOBJECT Tree1 0 50 0 :", 0, 0},
        {": comment : ADDACTIVEOBJECT Tree2 0 50 0", 0, 1},
        // An unknown name reads nothing: its numbers are skipped as tokens.
        {"ADDACTIVEOBJECT Dragon 1 2 3 ADDACTIVEOBJECT Infantry 0 50 -1000", 1, 0},
        {"ADDACTIVEOBJECT Infantry 7 100 -1000 ADDACTIVEOBJECT Paratrooper -1 100 50", 0, 0},
        {"ADDACTIVEOBJECT Infantry 0 100", 0, 0},  // cut short
        {"ADDACTIVEOBJECT Infantry zero 100 -1000", 0, 0},
        // Places beyond what a saved game may hold (the numbers are held within the int range).
        {"ADDACTIVEOBJECT Infantry 2 99999999999 -1000 ADDACTIVEOBJECT Rock1 0 -99999999999 0", 0, 0},
        {"ADDACTIVEOBJECT Paratrooper 2 100 10000000 ADDACTIVEOBJECT Tree1 -10000000 50 0", 0, 0},
        {"ADDACTIVEOBJECT Paratrooper 2 -9999999 9999999 ADDACTIVEOBJECT Tree1 9999999 50 0", 1, 1},
        {"infantry Infantry 0 1 2 ADDACTIVEOBJECT", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        ClearActiveObjects();
        for (SceneryObject& s : g_sceneryObjects) s.m_active = 0;
        ParseLevelObjects(c.script);
        EXPECT_EQ(ActiveUnits(), c.units);
        EXPECT_EQ(ActiveScenery(), c.scenery);
    }
    ClearActiveObjects();
    // The 400-character name is passed over and the entry behind it is still read. The scenery
    // pool is already empty here, since the last script in the table is the empty one.
    const std::string longName(400, 'A');
    ParseLevelObjects("ADDACTIVEOBJECT " + longName + " ADDACTIVEOBJECT Wire 1 2 3");
    EXPECT_EQ(ActiveScenery(), 1);
}

TEST_F(SceneryTest, ScriptTypesWithoutBehaviourStandAndDrawNothing) {
    ParseLevelObjects("ADDACTIVEOBJECT Tank 4 100 200 ADDACTIVEOBJECT Cloud3 0 30 40");
    ASSERT_EQ(ActiveUnits(), 2);
    EXPECT_EQ(g_activeObjects[0].m_type, Tank);
    // Picture rows come in blocks of ten for each race, so a Tank of race 4 uses row 40 + Tank.
    EXPECT_EQ(g_activeObjects[0].m_imageRow, 4 * 10 + Tank);
    EXPECT_EQ(g_activeObjects[1].m_type, Cloud3);
    EXPECT_EQ(g_activeObjects[1].m_y, 40.0f);
    for (int32_t k = 0; k < 30; ++k) UpdateActiveObjects(0.033f);
    EXPECT_EQ(ActiveUnits(), 2);
    DrawActiveObjects(&m_display);
}

TEST_F(SceneryTest, MoreThan256SceneryEntriesKeepTheFirst256) {
    std::string script;
    // Each entry's x is its own number, so the last slot tells which entries were kept: x 255
    // there means that later ones were dropped and did not overwrite earlier ones.
    for (int32_t k = 0; k < 300; ++k) script += "ADDACTIVEOBJECT Flowers 0 " + std::to_string(k) + " 0\n";
    ParseLevelObjects(script);
    EXPECT_EQ(ActiveScenery(), kSceneryCount);
    EXPECT_EQ(g_sceneryObjects[kSceneryCount - 1].m_x, kSceneryCount - 1);
}

TEST_F(SceneryTest, SceneryStandsOnTheGroundLineByLayerAndStaysOnItsFirstFrame) {
    Surface tree;
    ASSERT_TRUE(tree.AllocatePixels(10, 20));
    for (int32_t y = 0; y < 20; ++y)
        for (int32_t x = 0; x < 10; ++x) tree.Row(y)[x] = 0x07E0;
    g_sceneryImages[SceneryPictureRow(Tree3)][0] = &tree;
    // The y of 999 has no effect on the drawing, which places the tree by the ground line.
    SpawnScenery(60, 999, Tree3, 2);
    SpawnScenery(150, 0, Tree3, -4);  // a negative layer is layer 0
    SpawnScenery(100, 0, 5, 0);       // no picture row: nothing to draw
    EXPECT_EQ(g_sceneryObjects[1].m_layer, 0);
    EXPECT_EQ(g_sceneryObjects[2].m_pictureRow, -1);
    UpdateScenery(1.0f);
    EXPECT_EQ(g_sceneryObjects[0].m_frame, 0);

    g_cameraX = 10.0f;
    m_display.Clear(0);
    // With the camera at 10 the tree at x 60 is centred on 50 and covers columns 45 to 54. Its 20
    // rows run from g_groundY - 25 to g_groundY - 6. The layer 0 tree at x 150 starts at column
    // 135.
    DrawScenery(&m_display, 2);
    // Its bottom 5 px above the ground line, centred on x less the camera.
    EXPECT_EQ(m_display.GetPixel(45, g_groundY - 6), 0x07E0);
    EXPECT_EQ(m_display.GetPixel(45, g_groundY - 5), 0);
    EXPECT_EQ(m_display.GetPixel(45, g_groundY - 25), 0x07E0);
    EXPECT_EQ(m_display.GetPixel(135, g_groundY - 6), 0) << "layer 0 is not drawn with layer 2";
    DrawScenery(&m_display, 0);
    EXPECT_EQ(m_display.GetPixel(135, g_groundY - 6), 0x07E0);
    // The camera is global and the fixture's destructor does not touch it.
    g_cameraX = 0.0f;
}

TEST_F(SceneryTest, TheScriptFileIsReadFromTheProgramFolder) {
    TempFolder folder;
    // Declared after the folder, so it is destroyed first and the program folder is put back while
    // the temporary folder still exists.
    const test_support::ScopedProgramFolder programFolder(folder.GamePath(""));
    const std::string text = "ADDACTIVEOBJECT Paratrooper 3 80 40\n";
    folder.Write("level1.txt", std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(LoadLevelObjects(u"level1.txt"), 1);
    EXPECT_EQ(ActiveUnits(), 1);
    EXPECT_EQ(g_activeObjects[0].m_type, Paratrooper);
    // A missing file gives 0 and leaves the units of the earlier load standing.
    EXPECT_EQ(LoadLevelObjects(u"missing.txt"), 0);
    EXPECT_EQ(ActiveUnits(), 1);
}

}  // namespace
