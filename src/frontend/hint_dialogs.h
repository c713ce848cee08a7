// The adviser's hint dialogs: framed boxes with a portrait and a text that open over the running
// game. While one is open the game runs with frame time 0 and every stylus press goes to them.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

enum HintId : int32_t {
    kHintGreetings = 1,
    kHintDisableHints = 2,
    kHintShipControls = 3,
    kHintFirstMoney = 4,
    kHintHealthBar = 5,
    kHintBotCount = 6,
    kHintMapButton = 7,
    kHintPrimaryMission = 8,
    kHintLanded = 20,
    kHintNoAmmunition = 21,
    kHintGunControls = 22,
    kHintAutoSwitch = 23,
    kHintProgressIndicator = 24,
    kHintFirstUpgrade = 25,
    kHintAlienSpecialWeapon = 26,
    kHintMilestone1 = 50,
    kHintMilestone2 = 51,
    kHintMilestone3 = 52,
    kHintEarthCaptured = 53,
    kHintEarthDefences = 54,
    kHintKelavrWarning = 55,
    kHintKelavrAmbush = 56,
    kHintAlienMessage1 = 57,
    kHintAlienMessage2 = 58,
    kHintAlienMessage3 = 59,
    kHintAlienMessage4 = 60,
    kHintAlienMessage5 = 61,
    kHintAlienThreat1 = 62,
    kHintAlienThreat2 = 63,
    kHintDefendEarth = 66,
    kHintAdviceBots = 70,
    kHintAdviceImprovements = 71,
    kHintAdviceProtection = 72,
    kHintAdviceWorms = 73,
    kHintFinalVictory = 80,
    kHintHomecoming = 81,
    kHintLegend = 82,
};

constexpr int32_t kHintIdCount = 100;
constexpr int32_t kHintDialogCount = 10;

// One adviser dialog; index 9 of the pool is the topmost (drawn last, asked first).
class HintDialog {
  public:
    virtual ~HintDialog() = default;

    void Open(int32_t x, int32_t y, int32_t w, int32_t h, const char16_t* text);
    void Close();
    void Update(float dt);
    void StylusDown();

    uint8_t m_open = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_w = 0;
    int32_t m_h = 0;
    float m_age = 0.0f;  // seconds since opening
    int32_t m_hintId = 0;
};

extern HintDialog g_hintDialogs[kHintDialogCount];

// Hints opened so far, by HintId: the space rules read the first, the battle rules the second.
extern uint8_t g_hintShown[kHintIdCount];
extern uint8_t g_hintShownLanding[kHintIdCount];
// Seconds since a dialog last opened or closed.
extern float g_hintTimer;

// Opens the hint in the first free dialog; nothing when all ten are open.
void ShowHint(int32_t id);
// Advances every open dialog; true when any is open.
bool UpdateHintDialogs(float dt);
void DrawHintDialogs(Rasterizer* display);
// A press for the dialogs: closes the topmost one it hits (once open for 1.1 s). True when the
// press is theirs, which it is whenever any dialog is open.
bool HintDialogsStylusDown(int32_t x, int32_t y);
