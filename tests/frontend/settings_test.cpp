/*
 * Checks the settings file in both directions: the exact bytes a save writes, and what a load
 * makes of short, out-of-range or missing data. The loading cases build their files byte by byte
 * instead of saving them, so they can hold values a save would not produce. State is reset before
 * a load, so that whatever the file does not supply shows its default.
 */
#include <gtest/gtest.h>

#include "combat/record_bytes.h"
#include "frontend/frontend_fixture.h"

namespace frontend_test {
namespace {

class SettingsTest : public FrontendFixture {};

// Writes the name as little-endian 16-bit units and pads it with zeros to a fixed length. A name
// with as many letters as there are units, or more, is cut and has no terminator, which one
// loading case relies on.
std::vector<uint8_t> NameBytes(const std::u16string& name, size_t units = kPlayerNameUnits) {
    std::vector<uint8_t> bytes(2 * units, 0);
    for (size_t i = 0; i < name.size() && i < units; ++i) {
        bytes[2 * i] = static_cast<uint8_t>(name[i]);
        bytes[2 * i + 1] = static_cast<uint8_t>(name[i] >> 8);
    }
    return bytes;
}

// Lays out three integers, the switches and the name. With five switches and a full name that is
// 12 + 5 + 30 = 47 bytes, without the four reserved bytes a save adds, so these cases also show
// that a load manages without them.
std::vector<uint8_t> SettingsFile(int32_t music, int32_t sound, int32_t quality,
                                  const std::vector<uint8_t>& flags, const std::vector<uint8_t>& name) {
    std::vector<uint8_t> bytes(12);
    PutI32(bytes.data(), 0, music);
    PutI32(bytes.data(), 4, sound);
    PutI32(bytes.data(), 8, quality);
    bytes.insert(bytes.end(), flags.begin(), flags.end());
    bytes.insert(bytes.end(), name.begin(), name.end());
    return bytes;
}

TEST_F(SettingsTest, SaveWritesTheFiftyOneBytesInTheirOrder) {
    g_musicVolume = 12;
    g_soundVolume = 34;
    g_graphicsQuality = 50;
    g_weaponAutoSwitch = 0;
    g_showFps = 1;
    g_easyMode = 1;
    g_hardMode = 0;
    g_hintsEnabled = 0;
    // The literal fills all 15 units, so no old letters remain behind the terminator to upset the
    // byte comparison below.
    std::memcpy(g_playerName, u"ACE\0\0\0\0\0\0\0\0\0\0\0", sizeof(g_playerName));
    ASSERT_TRUE(SaveSettings());
    const std::vector<uint8_t> bytes = m_folder.Read("settings.cfg");
    ASSERT_EQ(bytes.size(), 51u);
    EXPECT_EQ(GetI32(bytes.data(), 0), 12);
    EXPECT_EQ(GetI32(bytes.data(), 4), 34);
    EXPECT_EQ(GetI32(bytes.data(), 8), 50);
    // The order is weapon switching, frame rate, easy, hard, hints.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 12, bytes.begin() + 17),
              (std::vector<uint8_t>{0, 1, 1, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 17, bytes.begin() + 47), NameBytes(u"ACE"));
    EXPECT_EQ(GetI32(bytes.data(), 47), 0);  // reserved

    // Without the reset the values would still be in memory and a load that did nothing would
    // pass.
    ResetFrontendState();
    LoadSettings();
    EXPECT_EQ(g_musicVolume, 12);
    EXPECT_EQ(g_showFps, 1);
    EXPECT_EQ(Text(g_playerName), u"ACE");
}

TEST_F(SettingsTest, LoadHoldsWhatTheFileSays) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        int32_t music, sound, quality;
        uint8_t autoSwitch, fps, hints;
        std::u16string name;
    };
    // Only the second switch is on, so a load that shifted the switches by one would show.
    const std::vector<uint8_t> flags{0, 1, 0, 0, 0};
    const Case cases[] = {
        {"17 bytes: numbers and switches, default name", SettingsFile(10, 20, 0, flags, {}), 10, 20, 0, 0, 1,
         0, u"Player"},
        {"volumes held to 0-100, switches to 0/1",
         SettingsFile(500, -3, 50, {7, 0, 0, 0, 9}, NameBytes(u"BOB")), 100, 0, 50, 1, 0, 1, u"BOB"},
        {"a space ends the name", SettingsFile(1, 2, 3, flags, NameBytes(u"AB CD")), 1, 2, 3, 0, 1, 0, u"AB"},
        {"an empty name is Player", SettingsFile(1, 2, 3, flags, NameBytes(u"")), 1, 2, 3, 0, 1, 0,
         u"Player"},
        {"no terminator: 14 units", SettingsFile(1, 2, 3, flags, NameBytes(u"ABCDEFGHIJKLMNO")), 1, 2, 3, 0,
         1, 0, u"ABCDEFGHIJKLMN"},
        {"a name cut short by the file keeps the old", SettingsFile(1, 2, 3, flags, {'Z', 0, 'Z', 0}), 1, 2,
         3, 0, 1, 0, u"Player"},
        {"6 bytes: the music volume alone", {40, 0, 0, 0, 9, 9}, 40, 65, 100, 1, 0, 1, u"Player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fields a short file does not reach must show defaults, not the previous case's values.
        // The 6-byte file holds one whole integer, so sound stays 65 and quality 100.
        ResetFrontendState();
        m_folder.Write("settings.cfg", c.file);
        LoadSettings();
        EXPECT_EQ(g_musicVolume, c.music);
        EXPECT_EQ(g_soundVolume, c.sound);
        EXPECT_EQ(g_graphicsQuality, c.quality);
        EXPECT_EQ(g_weaponAutoSwitch, c.autoSwitch);
        EXPECT_EQ(g_showFps, c.fps);
        EXPECT_EQ(g_hintsEnabled, c.hints);
        EXPECT_EQ(Text(g_playerName), c.name);
    }
}

TEST_F(SettingsTest, NoFileKeepsTheDefaultsAndAFailedSaveKeepsTheOldFile) {
    LoadSettings();
    EXPECT_EQ(g_musicVolume, 50);
    EXPECT_EQ(g_soundVolume, 65);
    EXPECT_EQ(Text(g_playerName), u"Player");

    ASSERT_TRUE(SaveSettings());
    const std::vector<uint8_t> before = m_folder.Read("settings.cfg");
    g_musicVolume = 1;
    {
        // The limit of 20 bytes is below the 51 a save needs.
        ScopedFileSizeLimit limit(20);
        EXPECT_FALSE(SaveSettings());
    }
    EXPECT_EQ(m_folder.Read("settings.cfg"), before);
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"settings.cfg"});  // no temporary left
}

}  // namespace
}  // namespace frontend_test
