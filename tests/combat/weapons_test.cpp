// The weapon catalogue, the display names and the kill streak.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat_fixture.h"
#include "platform/clock.h"

namespace {

// The catalogue is filled by InitGame, and only after the base fixture has set up, so each test
// here reads entries as the game itself loads them.
class Catalogue : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        InitGame();
    }
};

TEST_F(Catalogue, EntriesLeftOutStayZero) {
    std::vector<uint8_t> empty(kWeaponRecordSize, 0), bytes(kWeaponRecordSize);
    for (int32_t entry : {5, 9, 34, 39, 42, 43, 57, 59, 81, 99}) {
        // Comparing the serialised record checks all the fields WriteWeaponRecord puts out at
        // once, where a list of single fields could miss one.
        WriteWeaponRecord(g_weaponSets[0].m_weapons[entry], bytes.data());
        EXPECT_EQ(bytes, empty) << entry;
    }
    // Only set 0 is filled.
    EXPECT_EQ(g_weaponSets[1].m_weapons[44].m_shotType, 0);
    EXPECT_EQ(g_weaponSets[0].m_ownerIndex, 0);
    EXPECT_EQ(g_weaponSets[0].m_isPlayerSet, 1);
}

TEST_F(Catalogue, TellingEntries) {
    const Weapon* w = g_weaponSets[0].m_weapons;
    // The ship's starting gun fires standard shots as a launcher: at 3/4 speed.
    EXPECT_EQ(w[44].m_shotType, 101);
    EXPECT_EQ(w[44].m_launcher, 1);
    EXPECT_EQ(w[44].m_muzzleDivisor, 9);
    EXPECT_EQ(w[44].m_altSoundIndex, 17);
    EXPECT_FLOAT_EQ(w[44].m_ammo, 2.0e8f);
    // The charge weapon.
    EXPECT_EQ(w[19].m_shotType, 202);
    EXPECT_FLOAT_EQ(w[19].m_chargeTime, 1.0f);
    EXPECT_EQ(w[19].m_flashKind, 200);
    EXPECT_EQ(w[19].m_ammoDivisor, 10);
    // Flags and spreads.
    EXPECT_EQ(w[12].m_alternateTriple, 1);
    EXPECT_EQ(w[12].m_alternatePair, 0);
    EXPECT_FLOAT_EQ(w[14].m_spread, 0.63f);
    EXPECT_EQ(w[14].m_aimHeight, -70);
    EXPECT_EQ(w[33].m_launcher, 1);
    EXPECT_EQ(w[33].m_steered, 1);
    EXPECT_EQ(w[33].m_patternSprite, 7);
    EXPECT_EQ(w[52].m_launcher, 0);
    EXPECT_EQ(w[52].m_steered, 1);
    EXPECT_FLOAT_EQ(w[23].m_bulletGravity, 270.0f);
    EXPECT_FLOAT_EQ(w[23].m_reloadTime, 0.0f);
    // This is 2 to the 31st, one more than an int32_t can hold but exact as a float, so the ammo
    // count has to stay a float.
    EXPECT_FLOAT_EQ(w[0].m_ammo, 2147483648.0f);
    EXPECT_FLOAT_EQ(w[53].m_ammo, 2.0e9f);
    EXPECT_FLOAT_EQ(w[75].m_bulletLife, 0.3f);
    EXPECT_EQ(w[73].m_soundIndex, 0);
    EXPECT_EQ(w[73].m_altSoundIndex, 16);
    EXPECT_EQ(w[80].m_shotType, 330);
    EXPECT_FLOAT_EQ(w[80].m_reloadTime, 3.0f);
    for (int32_t e = 0; e < kWeaponCount; ++e) EXPECT_EQ(w[e].m_reloadTimer, 0.0f);
}

TEST_F(Catalogue, DisplayNames) {
    EXPECT_EQ(std::u16string(WeaponDisplayName(2)), u" GATLING    LASER \"TORNADO\"");
    EXPECT_EQ(std::u16string(WeaponDisplayName(21)), u"13,");
    EXPECT_EQ(std::u16string(WeaponDisplayName(22)), u" CONTROL   MISSILE \"IRONHAND\"");
    // Entry 2 names display row 23, which has no name.
    EXPECT_EQ(g_weaponSets[0].m_weapons[2].m_displayIndex, 23);
    EXPECT_EQ(std::u16string(WeaponDisplayName(23)), u"");
    EXPECT_EQ(std::u16string(WeaponDisplayName(-1)), u"");
    // Sound indices end at 99: the index just past the end and a negative one give null, while the
    // last one still gives a name.
    EXPECT_EQ(WeaponSound(100), nullptr);
    EXPECT_EQ(WeaponSound(-1), nullptr);
    EXPECT_NE(WeaponSound(99), nullptr);
}

TEST_F(Catalogue, TimersOfTheFirstTenTemplatesRun) {
    // Entries 9 and 10 pin the boundary from both sides. A timer at 0 is not held there but runs
    // on to -0.25.
    UpdateWeaponTimers(g_weaponSets[0], 0.25f);
    EXPECT_FLOAT_EQ(g_weaponSets[0].m_weapons[0].m_reloadTimer, -0.25f);
    EXPECT_FLOAT_EQ(g_weaponSets[0].m_weapons[9].m_reloadTimer, -0.25f);
    EXPECT_FLOAT_EQ(g_weaponSets[0].m_weapons[10].m_reloadTimer, 0.0f);
}

class KillStreak : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        // Starting well above zero keeps each recorded kill time different from the 0 that marks a
        // cleared slot.
        UseVirtualClock(100000);
    }
    // Kills with the given gaps between them (ms), the first at the current clock.
    void Kills(int32_t count, uint32_t gap) {
        for (int32_t k = 0; k < count; ++k) {
            // The clock moves between kills but not before the first or after the last. Kills(6,
            // 1000) from 100000 records 100000 to 105000 and leaves the clock on the newest kill,
            // so the caller's next advance is exactly the pause or gap it names.
            if (k > 0) AdvanceVirtualClock(gap);
            RecordKill(g_weaponSets[0]);
        }
    }
    std::u16string Shown() const {
        for (int32_t i = 0; i < kFlyTextCount; ++i)
            if (g_flyTexts[i].m_active) return g_flyTexts[i].m_text;
        return u"";
    }
};

TEST_F(KillStreak, ChainLengthPicksTheGlyph) {
    struct Case {
        int32_t kills;
        const char16_t* glyph;
    };
    // Each glyph is tried at the edges of its range: 6 gives "0", 7 to 9 give "1", 10 to 13 give
    // "2", and 14 or more give "3". With 30 kills the chain is longer than the ring, and the top
    // glyph still shows.
    const Case cases[] = {{5, u""},   {6, u"0"},  {7, u"1"},  {9, u"1"}, {10, u"2"},
                          {13, u"2"}, {14, u"3"}, {20, u"3"}, {30, u"3"}};
    for (const Case& c : cases) {
        // Without a reset, kills and texts from the case before would carry over, and Shown could
        // return the old glyph.
        ResetCombatState(kModePlanetBattle);
        Kills(c.kills, 1000);
        AdvanceVirtualClock(1500);
        CheckKillStreak(g_weaponSets[0]);
        EXPECT_EQ(Shown(), c.glyph) << c.kills << " kills";
        if (*c.glyph) {
            EXPECT_EQ(g_flyTexts[0].m_kind, 1);
            EXPECT_EQ(g_flyTexts[0].m_x, 100);
            EXPECT_EQ(g_flyTexts[0].m_y, 100);
            EXPECT_EQ(g_weaponSets[0].m_killTimes[0], 0) << "the ring is cleared";
        } else {
            EXPECT_NE(g_weaponSets[0].m_killTimes[0], 0) << "a short chain stays in the ring";
        }
    }
}

TEST_F(KillStreak, WaitsForThePauseAfterTheNewestKill) {
    Kills(6, 1000);
    // At 1499 ms the chain is still open, and the one added below makes 1500. The early check must
    // also leave the ring alone, or the second would no longer find six kills.
    AdvanceVirtualClock(1499);
    CheckKillStreak(g_weaponSets[0]);
    EXPECT_EQ(Shown(), u"");
    AdvanceVirtualClock(1);
    CheckKillStreak(g_weaponSets[0]);
    EXPECT_EQ(Shown(), u"0");
}

TEST_F(KillStreak, AGapOf1200EndsTheChain) {
    Kills(3, 1000);
    // Kills does not advance before its first kill, so this is the whole gap between the third and
    // fourth. If 1200 still chained, the eight kills would show "1".
    AdvanceVirtualClock(1200);
    Kills(5, 1199);
    AdvanceVirtualClock(1500);
    CheckKillStreak(g_weaponSets[0]);
    EXPECT_EQ(Shown(), u"") << "five kills after the break give only four short gaps";

    ResetCombatState(kModePlanetBattle);
    Kills(3, 1000);
    // One millisecond less joins both groups: 3 + 3 = 6 kills, which shows "0".
    AdvanceVirtualClock(1199);
    Kills(3, 1000);
    AdvanceVirtualClock(1500);
    CheckKillStreak(g_weaponSets[0]);
    EXPECT_EQ(Shown(), u"0");
}

TEST_F(KillStreak, KillTimesFromAnotherRunNeverChain) {
    // A ring written by a run whose clock had gone further than this one's.
    for (int32_t i = 0; i < kKillTimeCount; ++i) g_weaponSets[0].m_killTimes[i] = 900000 - 500 * i;
    // The new kills fall at 100000 and 101000, before the stored 900000. The gap across the join
    // is -800000, which a plain "less than 1200" test would accept, chaining the old kills on as
    // well.
    Kills(2, 1000);
    AdvanceVirtualClock(1500);
    CheckKillStreak(g_weaponSets[0]);
    EXPECT_EQ(Shown(), u"");
}

TEST_F(KillStreak, TheRingKeepsTwentyKills) {
    // The kills run from 100000 to 100240. Slot 0 holds the newest and slot 19 the twentieth
    // newest, 19 * 10 = 190 ms earlier at 100050; the first five have dropped out.
    Kills(25, 10);
    EXPECT_EQ(g_weaponSets[0].m_killTimes[0], static_cast<int32_t>(GetTimeMs()));
    EXPECT_EQ(g_weaponSets[0].m_killTimes[19], static_cast<int32_t>(GetTimeMs() - 190));
}

}  // namespace
