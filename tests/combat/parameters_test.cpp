/*
 * Feeds small parameter scripts to the parser and checks what lands in the global weapon sets and
 * settings. ParseParameterText takes the script as a string, while ParseParameters takes a file
 * name and looks in the program folder, which the second fixture points at a temporary one. Both
 * write to globals that outlive a test, so the fixture resets the settings before each test and
 * expectations of 0 rely on the sets starting at zero. The second argument of both calls is a set
 * index, where -1 means that each entry names its own set.
 */
#include "combat/parameters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "combat_fixture.h"
#include "platform/temp_folder.h"
#include "program_folder.h"
#include "shell/game_app.h"

namespace {

class Parameters : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        // The missing-file test relies on this 1 to show that the setting was left alone.
        g_leftHanded = 1;
        g_chopperAnimSpeed = 0.05f;
        g_debugGiveMoney = 0;
        g_instantQuitEnabled = 0;
    }
};

TEST_F(Parameters, SetIndexFromTheEntryOrFromTheCaller) {
    ParseParameterText("CHANGESTATE m_bulletBaseSpeed 1 300", -1);
    EXPECT_EQ(g_weaponSets[0].m_bulletBaseSpeed, 0);
    EXPECT_EQ(g_weaponSets[1].m_bulletBaseSpeed, 300);

    // The caller's index replaces the entry's: the same file fills set 0 and then set 1.
    ParseParameterText("CHANGESTATE m_bulletBaseSpeed 1 250", 0);
    EXPECT_EQ(g_weaponSets[0].m_bulletBaseSpeed, 250);
    EXPECT_EQ(g_weaponSets[1].m_bulletBaseSpeed, 300);
}

TEST_F(Parameters, OnlyTheTwoSetsExist) {
    // Indexes 2 and -3 fall outside the two sets and are dropped, while 0x1 is read as hexadecimal
    // 1. 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits and let 80 replace the expected
    // 70.
    ParseParameterText(
        "CHANGESTATE m_gaussDamage 2 50 CHANGESTATE m_gaussDamage -3 60 "
        "CHANGESTATE m_gaussDamage 0x1 70 CHANGESTATE m_gaussDamage 4294967297 80",
        -1);
    EXPECT_EQ(g_weaponSets[0].m_gaussDamage, 0);
    EXPECT_EQ(g_weaponSets[1].m_gaussDamage, 70);
}

TEST_F(Parameters, LeadingZeroReadsAsOctal) {
    // "08" is the octal 0 followed by the value 8; the intended 300 is then an ordinary token.
    ParseParameterText("CHANGESTATE m_bulletBaseSpeed 08 300\nCHANGESTATE m_gaussDamage 0 40", -1);
    EXPECT_EQ(g_weaponSets[0].m_bulletBaseSpeed, 8);
    EXPECT_EQ(g_weaponSets[0].m_gaussDamage, 40);
}

TEST_F(Parameters, ValuesByMemberType) {
    // The g_ keys take no set index, so their value follows the key directly. Integer members
    // truncate toward zero, so -7.9 gives -7, but g_debugGiveMoney becomes 1 for 0.5, so it is
    // tested for non-zero before any truncation.
    ParseParameterText(
        "CHANGESTATE m_chopper1Health 0 99.9 CHANGESTATE m_chopper1Speed 0 99.9 "
        "CHANGESTATE m_chopper2Health 0 -7.9 CHANGESTATE m_chopperHealthReplSpeed 0 2.5 "
        "CHANGESTATE g_leftHanded 2.7 CHANGESTATE g_chopperAnimSpeed 0.08 "
        "CHANGESTATE g_debugGiveMoney 0.5 CHANGESTATE g_instantQuitEnabled 1",
        -1);
    EXPECT_EQ(g_weaponSets[0].m_chopper1Health, 99);
    EXPECT_FLOAT_EQ(g_weaponSets[0].m_chopper1Speed, 99.9f);
    EXPECT_EQ(g_weaponSets[0].m_chopper2Health, -7);
    EXPECT_FLOAT_EQ(g_weaponSets[0].m_chopperHealthReplSpeed, 2.5f);
    EXPECT_EQ(g_leftHanded, 2);
    EXPECT_FLOAT_EQ(g_chopperAnimSpeed, 0.08f);
    EXPECT_EQ(g_debugGiveMoney, 1);
    EXPECT_EQ(g_instantQuitEnabled, 1);

    ParseParameterText("CHANGESTATE g_debugGiveMoney 0", -1);
    EXPECT_EQ(g_debugGiveMoney, 0);
}

TEST_F(Parameters, HugeValuesAreHeldWithinTheIntRange) {
    // Converting 1e20 straight to a 32-bit integer is undefined in C++, so the limit has to be
    // applied before the conversion.
    ParseParameterText("CHANGESTATE m_nukeDamage 0 1e20 CHANGESTATE m_nukeSplashRange 0 -1e20", -1);
    EXPECT_EQ(g_weaponSets[0].m_nukeDamage, INT32_MAX);
    EXPECT_EQ(g_weaponSets[0].m_nukeSplashRange, INT32_MIN);
}

TEST_F(Parameters, CommentMode) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {
        // Everything between two colons is skipped, entries included.
        {": CHANGESTATE m_gaussDamage 0 5 : CHANGESTATE m_grenadeDamage 0 7", 0},
        // A colon glued to a word is an ordinary token and toggles nothing.
        {"note: CHANGESTATE m_gaussDamage 0 5", 5},
        // An odd number of colons leaves the rest of the file unread.
        {"CHANGESTATE m_gaussDamage 0 5 : : : CHANGESTATE m_gaussDamage 0 9", 5},
        // A colon in the key place is an unknown key, not a toggle.
        {"CHANGESTATE : CHANGESTATE m_gaussDamage 0 6", 6},
    };
    for (const Case& c : cases) {
        // Without this reset, the 5 left by the second case would let the third pass even if
        // nothing was parsed.
        g_weaponSets[0].m_gaussDamage = 0;
        ParseParameterText(c.text, -1);
        EXPECT_EQ(g_weaponSets[0].m_gaussDamage, c.expected) << c.text;
    }
    // The table checks only m_gaussDamage, so this run shows that reading resumes after the
    // closing colon.
    g_weaponSets[0].m_grenadeDamage = 0;
    ParseParameterText(": CHANGESTATE m_gaussDamage 0 5 : CHANGESTATE m_grenadeDamage 0 7", -1);
    EXPECT_EQ(g_weaponSets[0].m_grenadeDamage, 7);
}

TEST_F(Parameters, UnknownKeysAndUnreadableNumbersAreSkipped) {
    // Key matching is case-sensitive, and a word in place of the index or value drops only that
    // entry. The final m_bombDamage entry proves that parsing recovers afterwards.
    ParseParameterText(
        "CHANGESTATE m_noSuchKey 0 5 CHANGESTATE m_gaussDamage zero 5 "
        "CHANGESTATE m_GAUSSDAMAGE 0 3 CHANGESTATE m_grenadeDamage 0 many CHANGESTATE m_bombDamage 0 4",
        -1);
    EXPECT_EQ(g_weaponSets[0].m_gaussDamage, 0);
    EXPECT_EQ(g_weaponSets[0].m_grenadeDamage, 0);
    EXPECT_EQ(g_weaponSets[0].m_bombDamage, 4);
}

TEST_F(Parameters, LaterEntriesWin) {
    ParseParameterText("CHANGESTATE m_gaussDamage 0 5\r\n\tCHANGESTATE m_gaussDamage 0 8", -1);
    EXPECT_EQ(g_weaponSets[0].m_gaussDamage, 8);
}

TEST_F(Parameters, TheKeyTableMatchesTheStoredOrder) {
    // Spot checks of the offsets the saved game stores the members at.
    auto offsetOf = [](const char* key) {
        // A member's offset follows from its table position: m_chopper8Score at 0x70 must be entry
        // 23, since 0x14 + 4 * 23 = 0x70. Inserting or reordering a row shifts the later offsets.
        for (int32_t i = 0; i < kTuningMemberCount; ++i)
            if (std::strcmp(kTuningMembers[i].m_key, key) == 0) return 0x14 + 4 * i;
        // No expected offset is negative, so a key missing from the table fails its check.
        return -1;
    };
    EXPECT_EQ(offsetOf("m_chopper1Health"), 0x14);
    EXPECT_EQ(offsetOf("m_chopper8Score"), 0x70);
    EXPECT_EQ(offsetOf("m_infantryHealth"), 0x74);
    EXPECT_EQ(offsetOf("m_bulletBaseSpeed"), 0x8C);
    EXPECT_EQ(offsetOf("m_bombSplashDamage"), 0x94);
    EXPECT_EQ(offsetOf("m_nukeDamage"), 0xB4);
    EXPECT_EQ(offsetOf("m_gaussDamage"), 0x10C);
    EXPECT_EQ(offsetOf("m_chopperHealthReplSpeed"), 0x144);
}

class ParameterFile : public Parameters {
  protected:
    void Write(const std::string& name, const std::string& text) {
        m_folder.Write(name, std::vector<uint8_t>(text.begin(), text.end()));
    }

    TempFolder m_folder;
    // Must stay declared after m_folder, because members are initialised in declaration order and
    // this one takes its path from the folder. Destruction runs in reverse, so it ends before the
    // folder does.
    const test_support::ScopedProgramFolder m_programFolder{m_folder.GamePath("")};
};

TEST_F(ParameterFile, ReadsFromTheProgramFolder) {
    Write("base.aas", "CHANGESTATE m_bulletBaseSpeed 0 300\nCHANGESTATE g_debugLandKovraned 1\n");
    // The caller's index 1 overrides the 0 written in the file.
    EXPECT_TRUE(ParseParameters(u"base.aas", 1));
    EXPECT_EQ(g_weaponSets[1].m_bulletBaseSpeed, 300);
    EXPECT_EQ(g_debugLandKovraned, 1);
    // The fixture's SetUp here does not reset this flag, so the test clears it itself.
    g_debugLandKovraned = 0;
}

TEST_F(ParameterFile, MissingFileChangesNothing) {
    // A non-zero start value tells an untouched set from a cleared one.
    g_weaponSets[0].m_gaussDamage = 33;
    EXPECT_FALSE(ParseParameters(u"none.aas", 0));
    EXPECT_EQ(g_weaponSets[0].m_gaussDamage, 33);
    EXPECT_EQ(g_leftHanded, 1);
}

TEST_F(ParameterFile, UnicodeFileReadsByItsLowBytes) {
    const std::string text = "CHANGESTATE m_gaussDamage 0 45";
    // 0xFF 0xFE is the UTF-16 little-endian byte order mark, and each character then follows as
    // its low byte and a zero. The mark must not stick to the first CHANGESTATE, or the only entry
    // would be lost.
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    for (char c : text) {
        bytes.push_back(static_cast<uint8_t>(c));
        bytes.push_back(0);
    }
    m_folder.Write("init.aas", bytes);
    EXPECT_TRUE(ParseParameters(u"init.aas", -1));
    EXPECT_EQ(g_weaponSets[0].m_gaussDamage, 45);
}

}  // namespace
