/*
 * Checks the button bindings through the CONTROLS screen and its file. A tap on a row starts a
 * capture, the next known key is bound to that row, and SAVE or CANCEL leaves for the options
 * screen after writing or rereading keys.cfg. The bindings are globals, so the tests change them
 * directly and then watch what loading, binding or cancelling makes of them.
 */
#include "frontend/key_bindings.h"

#include <gtest/gtest.h>

#include "combat/record_bytes.h"
#include "frontend/frontend_fixture.h"
#include "platform/key_list.h"

namespace frontend_test {
namespace {

class KeyBindingsTest : public FrontendFixture {
  protected:
    KeyBindingsTest() {
        g_mode = kModeControls;
        g_prevMode = kModeOptions;
    }
    // A press on the CONTROLS screen while a row waits, the way the dispatch hands it on.
    void PressKey(int32_t code) {
        // A key goes to the screen in g_activeMode, and setting g_mode alone does not change that.
        g_activeMode = kModeControls;
        m_app.ButtonDown(code);
    }
};

TEST_F(KeyBindingsTest, NoFileGivesTheDefaultsAndSaveWritesTheFileOrder) {
    // Cleared first, so the value checked below can only come from the load.
    g_keyReverse = 0;
    LoadButtonsFromFile(u"keys.cfg");
    EXPECT_EQ(g_keyReverse, kKeyCodeUp);
    EXPECT_EQ(g_keyToggleAutofire1, kKeyCodeApp1);
    EXPECT_EQ(g_keySwitchToBest, kKeyCodeDown);
    EXPECT_EQ(g_keyFirePrimary, 0);
    EXPECT_TRUE(m_folder.Names().empty());  // loading creates no file

    g_keyFirePrimary = kKeyCodeApp3;
    ControlsScreenTap(200, 305);  // SAVE
    EXPECT_EQ(g_mode, kModeOptions);
    const std::vector<uint8_t> bytes = m_folder.Read("keys.cfg");
    ASSERT_EQ(bytes.size(), 48u);
    const int32_t expected[12] = {
        kKeyCodeUp, kKeyCodeLeft,  kKeyCodeRight, kKeyCodeApp1, kKeyCodeApp2, kKeyCodeApp3,
        0,          kKeyCodeRight, kKeyCodeLeft,  kKeyCodeApp1, kKeyCodeDown, kKeyCodeUp};
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(GetI32(bytes.data(), 4 * i), expected[i]) << "code " << i;
    // Each code takes four bytes, low byte first, so byte 20 is the low byte of entry 5, App3.
    EXPECT_EQ(bytes[20], 0xC3);
}

TEST_F(KeyBindingsTest, BindingTakesTheButtonFromItsOwnGroupOnly) {
    ControlsScreenTap(100, 61);  // FIRE PRIMARY
    ASSERT_TRUE(g_keyCaptureActive);
    EXPECT_EQ(g_keyCaptureRow, 0);
    PressKey(0x41);  // not a key of the device: ignored, the row keeps waiting
    EXPECT_TRUE(g_keyCaptureActive);
    PressKey(kKeyCodeUp);
    EXPECT_FALSE(g_keyCaptureActive);
    EXPECT_EQ(g_keyFirePrimary, kKeyCodeUp);
    EXPECT_EQ(g_keyReverse, 0);
    // The default Up of the autofire switch survives, because it belongs to the other group;
    // Reverse shares the group of FIRE PRIMARY and loses it.
    EXPECT_EQ(g_keyToggleAutofire, kKeyCodeUp);
}

// Rows 0 to 6 end at y 160 and rows 7 to 11 start at 190; the gap between the groups starts no
// capture.
TEST_F(KeyBindingsTest, RowsUnderTheTap) {
    const struct {
        int32_t y;
        uint8_t capture;
        int32_t row;
    } taps[] = {{61, 1, 0}, {160, 1, 6}, {161, 0, -1}, {189, 0, -1}, {190, 1, 7}, {262, 1, 11}, {263, 0, -1}};
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.y);
        g_keyCaptureActive = 0;
        g_keyCaptureRow = -1;
        ControlsScreenTap(120, tap.y);
        EXPECT_EQ(g_keyCaptureActive, tap.capture);
        EXPECT_EQ(g_keyCaptureRow, tap.row);
    }
}

TEST_F(KeyBindingsTest, CancelRestoresTheFileOrTheDefaults) {
    g_keyFire = kKeyCodeAct;
    ControlsScreenTap(40, 305);  // CANCEL without a file: the defaults
    EXPECT_EQ(g_keyFire, kKeyCodeApp1);
    EXPECT_EQ(g_mode, kModeOptions);

    g_keyFire = kKeyCodeApp5;
    ASSERT_TRUE(SaveButtonsToFile(u"keys.cfg"));
    g_keyFire = kKeyCodeAct;
    g_keyReverse = kKeyCodeApp2;
    ControlsScreenTap(40, 305);
    EXPECT_EQ(g_keyFire, kKeyCodeApp5);
    EXPECT_EQ(g_keyReverse, kKeyCodeUp);

    // A short file leaves the codes it does not hold.
    m_folder.Write("keys.cfg", {0xC4, 0, 0, 0, 0x0D, 0});
    // Six bytes hold one whole code, App4, and half of the second. The half is not used, so strafe
    // left keeps the value set here.
    g_keyStrafeLeft = kKeyCodeApp2;
    LoadButtonsFromFile(u"keys.cfg");
    EXPECT_EQ(g_keyReverse, kKeyCodeApp4);
    EXPECT_EQ(g_keyStrafeLeft, kKeyCodeApp2);
}

TEST_F(KeyBindingsTest, KeyNames) {
    const struct {
        int32_t code;
        const char16_t* name;
    } cases[] = {
        {0, u"None"},        {kKeyCodeApp1, u"App1"},   {kKeyCodeApp5, u"App5"}, {kKeyCodeAct, u"Act"},
        {kKeyCodeUp, u"Up"}, {kKeyCodeRight, u"Right"}, {0xC8, u"App6"},         {0x41, u""}};
    for (const auto& c : cases) EXPECT_EQ(Text(GetKeyName(c.code)), c.name) << c.code;
}

}  // namespace
}  // namespace frontend_test
