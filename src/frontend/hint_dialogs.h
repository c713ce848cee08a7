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
constexpr int32_t kHintTextUnits = 500;  // a dialog's text, terminator included
constexpr int32_t kHintPathSlots = 15;   // the last point is followed by x = -1
constexpr int32_t kHintBoxHeight = 85;

enum HintStyle : int32_t {
    kHintStyleGreen = 0,
    kHintStyleRed = 1,
    kHintStyleBlue = 2,
};

struct HintPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// One adviser dialog; index 9 of the pool is the topmost (drawn last, asked first).
class HintDialog {
  public:
    virtual ~HintDialog() = default;

    // Opens the hint of the table in this dialog: box, text, pointer, portrait, style, its
    // opening effect and its shown flags. An id the table does not hold changes nothing.
    void SetHint(int32_t id);
    void Open(int32_t x, int32_t y, int32_t w, int32_t h, const char16_t* text);
    // Frees the dialog and applies the hint's closing effect.
    void Close();
    void Update(float dt);
    void Draw(Rasterizer* display);
    void StylusDown();

    uint8_t m_open = 0;
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_w = 0;
    int32_t m_h = 0;
    float m_age = 0.0f;  // seconds since opening
    int32_t m_hintId = 0;
    HintPoint m_path[kHintPathSlots] = {};
    int32_t m_pathIndex = 0;  // points reached so far
    int32_t m_tipX = 0;       // the moving end of the pointer
    int32_t m_tipY = 0;
    uint8_t m_pointerDone = 0;  // 1: the pointer stands (also for hints without one)
    float m_reveal = 0.0f;      // pixels of the box shown so far, from the left
    int32_t m_portrait = 0;     // into g_portraitImages
    char16_t m_text[kHintTextUnits] = {};
    int32_t m_style = kHintStyleBlue;
};

extern HintDialog g_hintDialogs[kHintDialogCount];

// Hints opened so far, by HintId: the space rules read the first, the battle rules the second.
extern uint8_t g_hintShown[kHintIdCount];
extern uint8_t g_hintShownLanding[kHintIdCount];
// Seconds since a dialog last opened or closed.
extern float g_hintTimer;

// Opens the hint in the first free dialog; nothing when all ten are open or the id is not one of
// the game's hints.
void ShowHint(int32_t id);
// Advances every open dialog; true when any is open.
bool UpdateHintDialogs(float dt);
void DrawHintDialogs(Rasterizer* display);
// A press for the dialogs: closes the topmost one it hits (once open for 1.1 s). True when the
// press is theirs, which it is whenever any dialog is open.
bool HintDialogsStylusDown(int32_t x, int32_t y);
// Five blue flashes in a cross around the point: where the Kelavr ships jump in.
void SpawnBlastCross(int32_t x, int32_t y);
