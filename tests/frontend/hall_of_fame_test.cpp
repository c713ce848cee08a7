/*
 * Checks how finished campaigns are scored, ranked in a table of ten rows and kept in a file. The
 * table and the campaign's figures are globals, which the fixture or the test itself sets back
 * before each case. Entry builds a row that the loader accepts, and the file test then spoils one
 * value at a time in the saved bytes. The last test runs the whole path from the campaign's
 * globals through score and rank to the file on disk.
 */
#include <gtest/gtest.h>

#include "combat/record_bytes.h"
#include "frontend/frontend_fixture.h"
#include "space/galaxy.h"
#include "space/player_ship.h"

namespace frontend_test {
namespace {

class HallOfFameTest : public FrontendFixture {};

// The name is cut at 14 units, which leaves room for the closing zero. The second icon is -1,
// which means no second weapon and is valid in a file.
HallEntry Entry(const char16_t* name, int32_t score) {
    HallEntry entry;
    for (int32_t i = 0; name[i] && i < 14; ++i) entry.m_name[i] = name[i];
    entry.m_used = 1;
    entry.m_score = score;
    entry.m_portrait = 3;
    entry.m_armourKind = 2;
    entry.m_engineKind = 1;
    entry.m_weapon1Icon = 12;
    entry.m_weapon2Icon = -1;
    entry.m_money = 4321;
    entry.m_botsLeft[0] = 1;
    entry.m_botsLeft[2] = 5;
    entry.m_planetsWon = 9;
    entry.m_months = 17;
    return entry;
}

TEST_F(HallOfFameTest, Ranking) {
    struct Case {
        const char* what;
        std::vector<int32_t> table;  // scores of the used rows, best first
        int32_t score;
        int32_t newestRow;
        std::vector<int32_t> after;
    };
    // In the last case 65 belongs between 70 and 60, so it takes row 4, the rows below move down
    // by one and the 10 drops out.
    const Case cases[] = {
        {"a positive score in an empty table lands in row 0", {}, 5, 0, {5}},
        {"a score of 0 is not placed, even in an empty table", {}, 0, kHallNotPlaced, {}},
        {"a negative score neither", {}, -20, kHallNotPlaced, {}},
        {"an equal score goes below", {300, 200, 100}, 200, 2, {300, 200, 200, 100}},
        {"an eleventh better result pushes row 9 out",
         {100, 90, 80, 70, 60, 50, 40, 30, 20, 10},
         65,
         4,
         {100, 90, 80, 70, 65, 60, 50, 40, 30, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFrontendState();
        for (size_t i = 0; i < c.table.size(); ++i) g_hallOfFame[i] = Entry(u"OLD", c.table[i]);
        InsertHallEntry(Entry(u"NEW", c.score));
        EXPECT_EQ(g_hallNewestRow, c.newestRow);
        std::vector<int32_t> after;
        for (const HallEntry& entry : g_hallOfFame)
            if (entry.m_used) after.push_back(entry.m_score);
        EXPECT_EQ(after, c.after);
    }
}

TEST_F(HallOfFameTest, ScoreCountsTimeAndHoldsToTheRow) {
    // Month index 4 of 2351: no penalty; index 2 of 2352: 10000 - 2 x 833 off.
    EXPECT_EQ(HallScore(1, 2, 3, 1000, 1, 2351, 4), ((1 + 2) * 500 + 300 + 1000) * 2);
    // The rows, victories and money give (1500 + 300 + 1000) * 2 = 5600, where the factor is the
    // difficulty plus one. The time penalty is 8334, so the score is -2734: a late finish can
    // bring it below zero.
    EXPECT_EQ(HallScore(1, 2, 3, 1000, 1, 2352, 2), ((1 + 2) * 500 + 300 + 1000) * 2 - (10000 - 2 * 833));
    // Tripling the largest money value, or the penalty for an enormous year, would not fit in 32
    // bits. The score must stop at the limit and not wrap round to the other sign.
    EXPECT_EQ(HallScore(0, 0, 0, INT32_MAX, 2, 2351, 4), INT32_MAX);
    EXPECT_EQ(HallScore(0, 0, 0, 0, 0, INT32_MAX, 4), INT32_MIN);
}

TEST_F(HallOfFameTest, FileRoundTripAndRefusals) {
    g_hallOfFame[0] = Entry(u"ACE", 777);
    g_hallOfFame[1] = Entry(u"BOB", 55);
    ASSERT_TRUE(SaveHallToFile(u"hallfame.hi"));
    std::vector<uint8_t> bytes = m_folder.Read("hallfame.hi");
    // Ten rows of 84 bytes each. The offsets below are within a row, so 84 + 60 is the score of
    // the second row.
    ASSERT_EQ(bytes.size(), 840u);
    EXPECT_EQ(GetI32(bytes.data(), 0), 0);  // no dispatch word
    EXPECT_EQ(bytes[4], 'A');
    EXPECT_EQ(bytes[34], 1);
    EXPECT_EQ(GetI32(bytes.data(), 60), 777);
    EXPECT_EQ(GetI32(bytes.data(), 84 + 60), 55);
    EXPECT_EQ(GetI32(bytes.data(), 52), -1);

    ResetFrontendState();
    LoadHallFromFile(u"hallfame.hi");
    EXPECT_EQ(Text(g_hallOfFame[0].m_name), u"ACE");
    EXPECT_EQ(g_hallOfFame[0].m_months, 17);
    EXPECT_EQ(g_hallOfFame[0].m_botsLeft[2], 5);
    EXPECT_EQ(g_hallOfFame[1].m_score, 55);
    EXPECT_FALSE(g_hallOfFame[2].m_used);

    struct Bad {
        const char* what;
        size_t offset;
        int32_t value;
    };
    // The first icon may not be -1, while the second may: the good file already holds -1 at offset
    // 52.
    const Bad bads[] = {{"portrait 8", 36, 8},
                        {"armour kind 4", 40, 4},
                        {"engine kind -1", 44, -1},
                        {"first icon -1", 48, -1},
                        {"second icon 13", 52, 13}};
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.what);
        std::vector<uint8_t> broken = bytes;
        // The bad value goes into the second row, which is in use. One such row makes the loader
        // refuse the whole file: the good first row is not taken over, and the row already in the
        // table stays.
        PutI32(broken.data(), 84 + bad.offset, bad.value);
        m_folder.Write("hallfame.hi", broken);
        ResetFrontendState();
        g_hallOfFame[5] = Entry(u"KEPT", 1);
        LoadHallFromFile(u"hallfame.hi");
        EXPECT_FALSE(g_hallOfFame[0].m_used);
        EXPECT_EQ(Text(g_hallOfFame[5].m_name), u"KEPT");
    }
    // One byte short, one byte long and empty: a size other than 840 is refused before any row is
    // used.
    for (size_t size : {size_t{839}, size_t{841}, size_t{0}}) {
        std::vector<uint8_t> resized = bytes;
        resized.resize(size);
        m_folder.Write("hallfame.hi", resized);
        ResetFrontendState();
        LoadHallFromFile(u"hallfame.hi");
        EXPECT_FALSE(g_hallOfFame[0].m_used) << size;
    }
    // A used row with garbage in an unused one is fine, and a name without end is cut at 14.
    std::vector<uint8_t> longName = bytes;
    // Fifteen units fill the name field up to the used flag at offset 34, leaving no closing zero
    // in the file.
    for (size_t i = 0; i < 15; ++i) longName[4 + 2 * i] = 'X';
    PutI32(longName.data(), 84 * 9 + 36, 99);  // row 9 is not used
    m_folder.Write("hallfame.hi", longName);
    LoadHallFromFile(u"hallfame.hi");
    EXPECT_EQ(Text(g_hallOfFame[0].m_name), u"XXXXXXXXXXXXXX");
}

TEST_F(HallOfFameTest, AFinishedCampaignIsScoredPlacedAndWritten) {
    std::memcpy(g_playerName, u"ACE", sizeof(u"ACE"));
    g_playerPortrait = 5;
    g_armourKind = 3;
    g_engineKind = 2;
    g_victories = 10;
    g_money = 20000;
    g_difficulty = 1;
    g_calendarYear = 2352;
    g_calendarMonth = 2;
    g_botsLeft[0] = 1;
    g_botsLeft[1] = 2;
    g_botsLeft[2] = 3;
    g_playerShip.m_weapons[0].m_displayIndex = 4;
    g_playerShip.m_weapons[1].m_displayIndex = 6;
    // The second weapon slot holds icon 6, but without a second weapon the row must store -1 and
    // not that leftover.
    g_playerShip.m_hasSecondWeapon = 0;
    g_hallOfFame[0] = Entry(u"BEST", 1000000);
    AddToHallOfFame();
    EXPECT_EQ(g_hallNewestRow, 1);
    const HallEntry& row = g_hallOfFame[1];
    EXPECT_EQ(Text(row.m_name), u"ACE");
    // This comes to (2500 + 1000 + 20000) * 2 - 8334 = 38666, below the 1000000 in row 0, so the
    // entry lands in row 1.
    EXPECT_EQ(row.m_score, ((3 + 2) * 500 + 10 * 100 + 20000) * 2 - (10000 - 2 * 833));
    // Months count from index 4 of 2351: 12 for the year, less 2 for the earlier month, gives 10.
    EXPECT_EQ(row.m_months, 10);
    EXPECT_EQ(row.m_weapon1Icon, 4);
    EXPECT_EQ(row.m_weapon2Icon, -1);
    EXPECT_EQ(row.m_botsLeft[2], 3);
    EXPECT_EQ(m_folder.Read("hallfame.hi").size(), 840u);
}

}  // namespace
}  // namespace frontend_test
