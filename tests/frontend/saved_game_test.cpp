/*
 * Checks that a campaign written to disk is read back unchanged, that the bytes stand at fixed
 * offsets, and that damaged or unwritable files do no harm. The game keeps its state in globals,
 * so a test starts a campaign, changes some of them, saves, and then loads over a different
 * campaign. A snapshot of those globals, taken before and after, is how the tests see that a load
 * restored the state or that a refused load left it alone. The last tests go through the save,
 * load and main menu screens by tapping at fixed points.
 */
#include "frontend/saved_game.h"

#include <gtest/gtest.h>

#include <cmath>

#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/record_bytes.h"
#include "combat/weapons.h"
#include "frontend/frontend_fixture.h"
#include "frontend/hint_dialogs.h"
#include "shell/random.h"
#include "space/alien_bases.h"
#include "space/galaxy.h"
#include "space/player_ship.h"
#include "space/shop_stations.h"
#include "space/space_frame.h"
#include "space/space_objects.h"
#include "space/teleporters.h"

namespace frontend_test {
namespace {

// Every record of the state as its writer puts it, and every value of the three lists.
struct StateImage {
    // The records of all the arrays joined end to end, in the order TakeImage appends them. A
    // mismatch shows that some record differs but not which one.
    std::vector<uint8_t> records;
    std::vector<int64_t> values;
    std::u16string name;
    // The defaulted comparison covers all three members, and C++20 derives the != that ASSERT_NE
    // needs from it.
    bool operator==(const StateImage&) const = default;
};

// Turns live records into comparable bytes. Each record gets a fresh buffer filled with zeros, so
// bytes its writer leaves alone compare equal instead of holding leftovers. The size must be the
// full length the writer fills, since the buffer has no room beyond it.
template <class Record, class Writer>
void AppendRecords(std::vector<uint8_t>& out, const Record* records, int32_t count, size_t size,
                   Writer write) {
    for (int32_t i = 0; i < count; ++i) {
        std::vector<uint8_t> bytes(size);
        write(records[i], bytes.data());
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
}

// Only reads the globals, so it can be called at any moment. A field missing from the lists below
// is not compared by the tests that rely on the image.
StateImage TakeImage() {
    StateImage image;
    AppendRecords(image.records, g_bullets, kBulletCount, kBulletRecordSize, WriteBulletRecord);
    AppendRecords(image.records, g_weaponSets, 2, kWeaponSetRecordSize, WriteWeaponSetRecord);
    AppendRecords(image.records, g_bonuses, kBonusCount, kBonusRecordSize, WriteBonusRecord);
    AppendRecords(image.records, &g_playerShip, 1, kPlayerShipRecordSize, WritePlayerShipRecord);
    AppendRecords(image.records, g_planets, kPlanetCount, kPlanetRecordSize, WritePlanetRecord);
    AppendRecords(image.records, g_spaceObjects, kSpaceObjectCount, kSpaceObjectRecordSize,
                  WriteSpaceObjectRecord);
    AppendRecords(image.records, g_shopStations, kShopStationCount, kShopStationRecordSize,
                  WriteShopStationRecord);
    AppendRecords(image.records, g_teleporters, kTeleporterCount, kTeleporterRecordSize,
                  WriteTeleporterRecord);
    AppendRecords(image.records, g_alienBases, kAlienBaseCount, kAlienBaseRecordSize, WriteAlienBaseRecord);
    // Fractional values are multiplied by 16 before they become integers, so differences of a
    // sixteenth survive: camera x 1234.5 becomes 19752, camera y -77.25 becomes -1236 and day 0.5
    // becomes 8. A plain cast would drop the fractions and hide their loss in the file.
    const int64_t values[] = {g_level,
                              g_landingPlanet,
                              g_botsLeft[0],
                              g_botsLeft[1],
                              g_botsLeft[2],
                              g_victories,
                              g_planetCount,
                              g_spaceObjectCount,
                              g_shopStationCount,
                              g_teleporterCount,
                              g_alienBaseCount,
                              g_wormCount,
                              g_spaceObjectTarget,
                              g_money,
                              g_shownMoney,
                              g_worldWidth,
                              g_worldHeight,
                              static_cast<int64_t>(g_cameraX * 16),
                              static_cast<int64_t>(g_cameraY * 16),
                              g_armourKind,
                              g_engineKind,
                              g_primaryWeaponItem,
                              g_secondaryWeaponItem,
                              g_bulletHighWater,
                              g_spaceObjectHighMark,
                              g_calendarMonth,
                              static_cast<int64_t>(g_calendarDay * 16),
                              g_calendarYear,
                              g_primaryWeaponId,
                              g_secondaryWeaponId,
                              g_galaxySize,
                              g_difficulty,
                              g_botSelection,
                              g_planetNameCounter,
                              g_playerPortrait,
                              g_score};
    image.values.assign(std::begin(values), std::end(values));
    for (const auto& group : g_weaponUnlocked)
        for (uint8_t unlocked : group) image.values.push_back(unlocked);
    for (uint8_t shown : g_hintShown) image.values.push_back(shown);
    // The copy ends at the terminator, so units after it in the name buffer play no part in the
    // comparison.
    image.name = g_playerName;
    return image;
}

class SavedGameTest : public FrontendFixture {
  protected:
    // A campaign of its own seed and galaxy, with shots and capsules in flight and every
    // campaign value set to something no fresh campaign has.
    void StartCampaign(uint32_t seed, int32_t galaxySize) {
        // The seed and the galaxy size must be in place before StartNewGame, which builds the
        // campaign from them. Two calls with different arguments give the tests two campaigns to
        // tell apart.
        SeedRandom(seed);
        g_galaxySize = galaxySize;
        // What the new game prints to stderr is captured and dropped. Google Test allows one
        // stderr capture at a time, so each start needs its matching GetCapturedStderr before the
        // next.
        testing::internal::CaptureStderr();
        StartNewGame();
        testing::internal::GetCapturedStderr();
    }
    // Call it after StartCampaign, so that the new game does not overwrite these values. Related
    // fields get different numbers, such as 4567 and 4560 for the two money values or 2, 3 and 4
    // for the bots, so that two fields swapped in the file would show.
    void MakeDistinct() {
        SpawnBullet(1, 0, 100, 200, 3.0f, -4.0f, 0.5f, 2.0f, 0.25f, 0, kTargetNone, 0);
        SpawnBullet(2, 1, 300, 400, -1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0, kTargetNone, 0);
        g_level = 13;
        g_landingPlanet = 5;
        g_botsLeft[0] = 2;
        g_botsLeft[1] = 3;
        g_botsLeft[2] = 4;
        g_victories = 6;
        g_money = 4567;
        g_shownMoney = 4560;
        g_armourKind = 2;
        g_engineKind = 3;
        g_primaryWeaponItem = 4;
        g_secondaryWeaponItem = 5;
        g_calendarMonth = 11;
        // A half is exact in binary, so the value can be compared for equality after the round
        // trip.
        g_calendarDay = 0.5f;
        g_calendarYear = 2353;
        g_primaryWeaponId = 46;
        g_secondaryWeaponId = 47;
        g_difficulty = 2;
        g_botSelection = 1;
        g_playerPortrait = 6;
        g_score = -1234;
        // Flag 2 * 10 + 9 = 29, counting from 0, is the last of the 30 in the file. Setting the
        // last one shows that the whole table is written.
        g_weaponUnlocked[2][9] = 1;
        g_hintShown[kHintFirstMoney] = 1;
        g_hintShown[99] = 1;
        // Copies ten letters and the terminator, 22 of the buffer's 30 bytes.
        std::memcpy(g_playerName, u"ABCDEFGHIJ", sizeof(u"ABCDEFGHIJ"));
        g_cameraX = 1234.5f;
        g_cameraY = -77.25f;
        // The panels are left open on purpose, so that a load has something to shut.
        g_playerShip.m_menuOpen = 1;
        g_playerShip.m_menuX = 15.0f;
        g_playerShip.m_menuSpeed = 400.0f;
        g_playerShip.m_mapOpen = 1;
        g_playerShip.m_mapSpeed = 3.0f;
    }
    // Decodes the first 200 bytes as up to 100 little-endian 16-bit units and stops at the first
    // zero unit. The bytes 0x41 0x00 give 'A'. The caller must pass at least 200 bytes, unless a
    // zero unit comes earlier.
    std::u16string Header(const std::vector<uint8_t>& bytes) const {
        std::u16string text;
        for (size_t i = 0; i < 100 && (bytes[2 * i] || bytes[2 * i + 1]); ++i)
            text += static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
        return text;
    }
};

TEST_F(SavedGameTest, WhatIsSavedComesBackOverAnotherCampaign) {
    StartCampaign(11, 2);
    MakeDistinct();
    ASSERT_TRUE(SaveGame(u"save1.kv"));
    // The panels are shut in the loaded game; the image is taken the way it will load.
    g_playerShip.m_menuOpen = 0;
    g_playerShip.m_menuX = -500.0f;
    g_playerShip.m_menuSpeed = 0.0f;
    g_playerShip.m_mapOpen = 0;
    g_playerShip.m_mapSpeed = 0.0f;
    const StateImage saved = TakeImage();

    StartCampaign(99, 0);
    ResetFrontendState();
    // Without this check the test could pass with a load that does nothing, if both campaigns
    // happened to look alike.
    ASSERT_NE(TakeImage(), saved);
    ASSERT_TRUE(LoadGame(u"save1.kv"));
    const StateImage loaded = TakeImage();
    // The parts are compared one by one, so that a failure tells whether records, values or name
    // went wrong.
    EXPECT_EQ(loaded.records, saved.records);
    EXPECT_EQ(loaded.values, saved.values);
    EXPECT_EQ(loaded.name, u"ABCDEFGHIJ");
    EXPECT_EQ(g_playerShip.m_menuOpen, 0);
    EXPECT_EQ(g_playerShip.m_mapOpen, 0);
    EXPECT_EQ(g_playerShip.m_menuX, -500.0f);
}

TEST_F(SavedGameTest, FileLayout) {
    StartCampaign(5, 1);
    MakeDistinct();
    ASSERT_TRUE(SaveGame(u"save2.kv"));
    const std::vector<uint8_t> bytes = m_folder.Read("save2.kv");
    // The total follows from the blocks: 200 for the header, 256 bullets of 180, 2 weapon sets of
    // 26012, 32 bonuses of 192, the ship's 740, 31 planets of 76, 64 space objects of 812, 12 shop
    // stations of 116, 12 teleporters of 124 and 30 alien bases of 1320 end at 201992. The single
    // values, name, flags and score take the other 698 bytes.
    ASSERT_EQ(bytes.size(), 202690u);
    // A month index of 11 shows 12, day 0.5 shows 1; a 10-letter name still makes six tokens.
    EXPECT_EQ(Header(bytes), u"ABCDEFGHIJ 4567 Date:_12/1/2353 Planets_Kovraned:_6/15 end end");
    // Header stops at the first zero and cannot see leftovers behind it. The text here has 62
    // units, so bytes 124 to 199 must be zero.
    for (size_t i = 2 * Header(bytes).size(); i < 200; ++i) ASSERT_EQ(bytes[i], 0) << i;

    // The offsets are not checked here; the ASSERT on the file's size is what keeps them inside
    // the vector.
    const auto recordAt = [&](size_t offset, size_t size) {
        return std::vector<uint8_t>(bytes.begin() + offset, bytes.begin() + offset + size);
    };
    const auto written = [](auto write, const auto& record, size_t size) {
        std::vector<uint8_t> out(size);
        write(record, out.data());
        return out;
    };
    EXPECT_EQ(recordAt(200, 180), written(WriteBulletRecord, g_bullets[0], 180));
    // The second weapon set is read, and below it the second planet, because an element with index
    // 1 also proves the distance between records: 46280 + 26012 = 72292.
    EXPECT_EQ(recordAt(46280 + 26012, 26012), written(WriteWeaponSetRecord, g_weaponSets[1], 26012));
    EXPECT_EQ(recordAt(98304, 192), written(WriteBonusRecord, g_bonuses[0], 192));
    EXPECT_EQ(recordAt(104448, 740), written(WritePlayerShipRecord, g_playerShip, 740));
    EXPECT_EQ(recordAt(105188 + 76, 76), written(WritePlanetRecord, g_planets[1], 76));
    EXPECT_EQ(recordAt(107544, 812), written(WriteSpaceObjectRecord, g_spaceObjects[0], 812));
    EXPECT_EQ(recordAt(159512, 116), written(WriteShopStationRecord, g_shopStations[0], 116));
    EXPECT_EQ(recordAt(160904, 124), written(WriteTeleporterRecord, g_teleporters[0], 124));
    EXPECT_EQ(recordAt(162392, 1320), written(WriteAlienBaseRecord, g_alienBases[0], 1320));
    // This block holds 25 four-byte values. Its checked offsets agree with the places in
    // TakeImage's list: camera x has index 17 and stands at 17 * 4 = 68, the high mark has index
    // 24 and stands at 96. The block ends at 201992 + 100 = 202092, where the name begins.
    EXPECT_EQ(GetI32(bytes.data(), 201992), 13);            // level
    EXPECT_EQ(GetF32(bytes.data(), 201992 + 68), 1234.5f);  // camera x
    EXPECT_EQ(GetI32(bytes.data(), 201992 + 96), g_spaceObjectHighMark);
    EXPECT_EQ(bytes[202092], 'A');                        // name
    EXPECT_EQ(GetI32(bytes.data(), 202122), 11);          // month
    EXPECT_EQ(GetF32(bytes.data(), 202126), 0.5f);        // day
    EXPECT_EQ(GetI32(bytes.data(), 202142 + 4 * 29), 1);  // last unlock flag
    EXPECT_EQ(GetI32(bytes.data(), 202262), 1);           // galaxy size
    EXPECT_EQ(GetI32(bytes.data(), 202262 + 20), 6);      // portrait
    EXPECT_EQ(GetI32(bytes.data(), 202286 + 4 * 99), 1);  // last hint flag
    EXPECT_EQ(GetI32(bytes.data(), 202686), -1234);       // score
}

TEST_F(SavedGameTest, AFileOfAnotherSizeChangesNothing) {
    StartCampaign(3, 2);
    MakeDistinct();
    ASSERT_TRUE(SaveGame(u"save1.kv"));
    const std::vector<uint8_t> whole = m_folder.Read("save1.kv");
    StartCampaign(4, 1);
    const StateImage before = TakeImage();
    // The sizes are 202689, 202691 and 0. The file that is one byte too long begins with a
    // complete saved game, so a loader that only asked for enough bytes would accept it. The added
    // byte is 7.
    for (size_t size : {whole.size() - 1, whole.size() + 1, size_t{0}}) {
        std::vector<uint8_t> resized = whole;
        resized.resize(size, 7);
        m_folder.Write("odd.kv", resized);
        EXPECT_FALSE(LoadGame(u"odd.kv")) << size;
        // The same image serves for every size, so a partial load in an earlier round would still
        // show in the later ones.
        EXPECT_EQ(TakeImage(), before) << size;
    }
    EXPECT_FALSE(LoadGame(u"missing.kv"));
    EXPECT_EQ(TakeImage(), before);
}

TEST_F(SavedGameTest, LoadHoldsTheCampaignValuesItReads) {
    StartCampaign(8, 0);
    ASSERT_TRUE(SaveGame(u"save1.kv"));
    // Values are changed in place and the length stays the same, so the file passes the size check
    // and the loader reaches them.
    std::vector<uint8_t> bytes = m_folder.Read("save1.kv");
    PutI32(bytes.data(), 202262, 7);              // galaxy size
    PutI32(bytes.data(), 202262 + 4, -2);         // difficulty
    PutI32(bytes.data(), 202262 + 20, 12);        // portrait
    PutI32(bytes.data(), 202122, 40);             // month
    // NaN compares false with both ends of a range, so clamping by comparisons alone could let it
    // through. It must load as 0.
    PutF32(bytes.data(), 202126, std::nanf(""));  // day
    PutI32(bytes.data(), 202142, 5);              // an unlock flag
    PutI32(bytes.data(), 202286 + 4, -9);         // a hint flag
    bytes[202092] = ' ';                          // the name begins with a space
    m_folder.Write("save1.kv", bytes);
    ASSERT_TRUE(LoadGame(u"save1.kv"));
    // Numbers beyond a range go to its nearest end: 7 becomes 2, -2 becomes 0, portrait 12 becomes
    // 7 and month 40 becomes 11. Flags are not clamped but reduced to 0 or 1, so even -9 loads as
    // 1.
    EXPECT_EQ(g_galaxySize, 2);
    EXPECT_EQ(g_difficulty, 0);
    EXPECT_EQ(g_playerPortrait, 7);
    EXPECT_EQ(g_calendarMonth, 11);
    EXPECT_EQ(g_calendarDay, 0.0f);
    EXPECT_EQ(g_weaponUnlocked[0][0], 1);
    EXPECT_EQ(g_hintShown[1], 1);
    EXPECT_EQ(Text(g_playerName), u"Player");
}

TEST_F(SavedGameTest, AFailedWriteKeepsTheOldFile) {
    StartCampaign(2, 0);
    ASSERT_TRUE(SaveGame(u"save3.kv"));
    const std::vector<uint8_t> before = m_folder.Read("save3.kv");
    // The state must differ from the file, or a save that did overwrite it would leave the same
    // bytes and pass.
    g_money = 999;
    {
        // 100000 bytes is less than half of a saved game, so the write fails part way through. The
        // block keeps the limit to this one save.
        ScopedFileSizeLimit limit(100000);
        EXPECT_FALSE(SaveGame(u"save3.kv"));
    }
    EXPECT_EQ(m_folder.Read("save3.kv"), before);
    // A single name in the folder means that the failed write left no temporary file beside the
    // old one.
    EXPECT_EQ(m_folder.Names().size(), 1u);
    // A folder that does not exist cannot be written either.
    EXPECT_FALSE(SaveGame(u"no such folder\\save1.kv"));
}

TEST_F(SavedGameTest, SaveScreenWritesTheSlotAndListsIt) {
    StartCampaign(6, 0);
    std::memcpy(g_playerName, u"ACE", sizeof(u"ACE"));
    g_money = 1500;
    g_mode = kModeSaveGame;
    g_returnToGame = 1;
    // Leaving the screen must put this saved position back into the camera, which is why camera x
    // is expected to be 300 after the save.
    g_savedCamera[0] = 300;
    g_savedCamera[1] = 400;
    SaveScreenTap(100, 150);  // the third row
    SaveScreenTap(190, 300);  // SAVE
    EXPECT_EQ(g_mode, kModeSpace);
    EXPECT_EQ(g_cameraX, 300.0f);
    EXPECT_EQ(m_folder.Read("save3.kv").size(), 202690u);
    EXPECT_EQ(g_caption.m_active, 1);

    // The slots are filled again from the files. Index 2 is the third row and save3.kv. The
    // header's underscores show as spaces, and the money is padded to seven digits, so 1500 reads
    // 0001500.
    ReadSaveSlots();
    EXPECT_EQ(g_saveSlots[2].m_empty, 0);
    EXPECT_EQ(Text(g_saveSlots[2].m_name), u"ACE");
    EXPECT_EQ(Text(g_saveSlots[2].m_moneyText), u"$ 0001500");
    EXPECT_EQ(Text(g_saveSlots[2].m_dateText), u"Date: 5/8/2351");
    EXPECT_EQ(Text(g_saveSlots[2].m_planetsText), u"Planets Kovraned: 0/10");

    // Loading it from the list: a fresh campaign with the slot over it, back in space.
    g_money = 0;
    g_mode = kModeLoadGame;
    LoadScreenTap(100, 150);
    // The first tap only picks the row. The second starts a campaign, which prints, so the capture
    // surrounds that one.
    testing::internal::CaptureStderr();
    LoadScreenTap(190, 300);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_mode, kModeSpace);
    EXPECT_EQ(g_money, 1500);
    // After a load the camera is taken from the ship, not from the position kept for the save
    // screen.
    EXPECT_EQ(g_cameraX, g_playerShip.m_x);
}

TEST_F(SavedGameTest, ContinueTakesTheSuspendedGameOverTheAutosave) {
    StartCampaign(1, 0);
    g_money = 111;
    ASSERT_TRUE(SaveGame(u"suspended.kv"));
    // Each source gets its own galaxy size and money: 0 and 111 in the suspended game, 1 and 222
    // in the autosave, and size 2 in memory. The values after the tap therefore tell which file
    // was loaded.
    g_galaxySize = 1;
    g_money = 222;
    ASSERT_TRUE(SaveGame(u"space_temp.kv"));
    g_crashDetected = 1;
    g_suspendedGameExists = 1;
    g_galaxySize = 2;
    g_sceneTime = 1.0f;
    g_mode = kModeMainMenu;
    testing::internal::CaptureStderr();
    MainMenuTap(50, 160);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_mode, kModeSpace);
    EXPECT_EQ(g_money, 111);
    EXPECT_EQ(g_galaxySize, 0);
    EXPECT_EQ(g_planetCount, 11);  // the campaign was built for the saved galaxy

    // Without the suspend file, RESTORE takes the autosave; with neither readable, nothing starts.
    g_suspendedGameExists = 0;
    g_mode = kModeMainMenu;
    testing::internal::CaptureStderr();
    MainMenuTap(50, 160);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(g_money, 222);
    // Three bytes cannot be a saved game, so the load is refused and the menu must stay.
    m_folder.Write("space_temp.kv", {1, 2, 3});
    g_mode = kModeMainMenu;
    MainMenuTap(50, 160);
    EXPECT_EQ(g_mode, kModeMainMenu);
}

}  // namespace
}  // namespace frontend_test
