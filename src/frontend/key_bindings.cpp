/*
 * Keeps twelve button codes in plain globals and reaches them through two pointer tables, one in
 * file order and one in screen order. A tap on a row of the CONTROLS screen starts a capture;
 * BindCapturedKey later gives that row the code in g_capturedKey, after clearing the same code
 * from the row's group. Changes act on the globals at once, so SAVE writes them to the file and
 * CANCEL reads the file back over them.
 */
#include "frontend/key_bindings.h"

#include <cmath>
#include <vector>

#include "combat/record_bytes.h"
#include "platform/files.h"
#include "platform/key_list.h"
#include "shell/font.h"
#include "shell/game_app.h"
#include "shell/geometry.h"
#include "shell/mode_machine.h"

int32_t g_keyReverse = 0;
int32_t g_keyStrafeLeft = 0;
int32_t g_keyStrafeRight = 0;
int32_t g_keyToggleAutofire1 = 0;
int32_t g_keyToggleAutofire2 = 0;
int32_t g_keyFirePrimary = 0;
int32_t g_keyFireSecondary = 0;
int32_t g_keyNextWeapon = 0;
int32_t g_keyPreviousWeapon = 0;
int32_t g_keyFire = 0;
int32_t g_keySwitchToBest = 0;
int32_t g_keyToggleAutofire = 0;

uint8_t g_keyCaptureActive = 0;
int32_t g_keyCaptureRow = 0;
int32_t g_capturedKey = 0;

namespace {

// "keys.cfg" holds the codes in this order, which is not the order of the screen rows.
int32_t* const kFileOrder[kKeyBindingCount] = {
    &g_keyReverse,         &g_keyStrafeLeft,  &g_keyStrafeRight,   &g_keyToggleAutofire1,
    &g_keyToggleAutofire2, &g_keyFirePrimary, &g_keyFireSecondary, &g_keyNextWeapon,
    &g_keyPreviousWeapon,  &g_keyFire,        &g_keySwitchToBest,  &g_keyToggleAutofire,
};

// The index in kRows is the row number that drawing, tapping and g_keyCaptureRow share, so moving
// an entry moves it on the screen but not in the file.
struct BindingRow {
    const char16_t* label;
    int32_t* binding;
};

// The screen rows: 0-6 space flight, 7-11 the planet battle.
const BindingRow kRows[kKeyBindingCount] = {
    {u"FIRE PRIMARY:", &g_keyFirePrimary},
    {u"FIRE SECONDARY:", &g_keyFireSecondary},
    {u"TOGGLE AUTOFIRE1:", &g_keyToggleAutofire1},
    {u"TOGGLE AUTOFIRE2:", &g_keyToggleAutofire2},
    {u"REVERSE:", &g_keyReverse},
    {u"STRAFE LEFT:", &g_keyStrafeLeft},
    {u"STRAFE RIGHT:", &g_keyStrafeRight},
    {u"FIRE:", &g_keyFire},
    {u"TOGGLE AUTOFIRE:", &g_keyToggleAutofire},
    {u"NEXT WEAPON:", &g_keyNextWeapon},
    {u"PREVIOUS WEAPON:", &g_keyPreviousWeapon},
    {u"SWITCH TO BEST:", &g_keySwitchToBest},
};

// Rows below this belong to space flight, the rest to the battle; kRows must keep that split, as
// unbinding and layout rely on it.
constexpr int32_t kSpaceRows = 7;
// Where the screen lies in the space the camera glides through: at an offset of (400, 1150) its
// corner falls on (0, 0), the position the tap areas assume.
constexpr int32_t kTargetX = -400;
constexpr int32_t kTargetY = -1150;
constexpr int32_t kNameColumnX = 190;

// Covers first up to but not including end. With g_capturedKey at 0 it changes nothing, since it
// would replace 0 by 0.
void UnbindRows(int32_t first, int32_t end) {
    for (int32_t row = first; row < end; ++row) {
        if (*kRows[row].binding == g_capturedKey) *kRows[row].binding = 0;
    }
}

// A tap on another row during a capture just moves the capture there.
void StartCapture(int32_t row) {
    g_keyCaptureActive = 1;
    g_keyCaptureRow = row;
}

}  // namespace

// Changes the globals, not the file. Entries 0, 2, 3 and 5 serve both groups, as in flight and in
// battle a button may mean different things; the two fire buttons of space flight start unbound.
void ResetKeyboardToDefault() {
    const KeyList keys = BuildKeyList();
    g_keyCaptureActive = 0;
    g_keyFirePrimary = 0;
    g_keyFireSecondary = 0;
    g_keyToggleAutofire1 = keys.m_keys[5];
    g_keyToggleAutofire2 = keys.m_keys[6];
    g_keyReverse = keys.m_keys[0];
    g_keyStrafeLeft = keys.m_keys[2];
    g_keyStrafeRight = keys.m_keys[3];
    g_keyFire = keys.m_keys[5];
    g_keyToggleAutofire = keys.m_keys[0];
    g_keyNextWeapon = keys.m_keys[3];
    g_keyPreviousWeapon = keys.m_keys[2];
    g_keySwitchToBest = keys.m_keys[1];
}

bool SaveButtonsToFile(const char16_t* name) {
    uint8_t out[kKeysFileBytes] = {};
    // Four bytes per code: g_keyFire, at index 9, fills bytes 36 to 39. The order of kFileOrder is
    // thus the file format, and changing it would mix up saved bindings.
    for (int32_t i = 0; i < kKeyBindingCount; ++i) PutI32(out, 4 * i, *kFileOrder[i]);
    return WriteGameFileAtomic(ProgramFilePath(name).c_str(), out, sizeof(out));
}

// With a file of 46 bytes, indexes 0 to 10 are read, the last of them ending at byte 44, and
// g_keyToggleAutofire keeps its value.
void LoadButtonsFromFile(const char16_t* name) {
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(ProgramFilePath(name).c_str(), kKeysFileBytes, &bytes)) {
        ResetKeyboardToDefault();
        return;
    }
    // A short file leaves the codes it does not hold in full as they are.
    for (int32_t i = 0; i < kKeyBindingCount && 4 * static_cast<size_t>(i) + 4 <= bytes.size(); ++i)
        *kFileOrder[i] = GetI32(bytes.data(), 4 * i);
}

void UnbindSpaceKey() {
    UnbindRows(0, kSpaceRows);
}

void UnbindGroundKey() {
    UnbindRows(kSpaceRows, kKeyBindingCount);
}

// Clearing comes before the assignment, as the other way round would wipe the new binding too. A
// row outside 0 to 11 ends the capture and changes no binding.
void BindCapturedKey() {
    g_keyCaptureActive = 0;
    if (g_keyCaptureRow < 0 || g_keyCaptureRow >= kKeyBindingCount) return;
    if (g_keyCaptureRow < kSpaceRows)
        UnbindSpaceKey();
    else
        UnbindGroundKey();
    *kRows[g_keyCaptureRow].binding = g_capturedKey;
}

// The device's list is searched in the order of kNames, so if two entries share a code the earlier
// name wins. Code 0 is answered first and cannot match an empty entry.
const char16_t* GetKeyName(int32_t code) {
    if (code == 0) return u"None";
    const KeyList keys = BuildKeyList();
    struct Named {
        int32_t entry;
        const char16_t* name;
    };
    static const Named kNames[] = {{5, u"App1"}, {6, u"App2"}, {7, u"App3"}, {8, u"App4"}, {9, u"App5"},
                                   {4, u"Act"},  {1, u"Down"}, {0, u"Up"},   {2, u"Left"}, {3, u"Right"}};
    for (const Named& named : kNames) {
        if (keys.m_keys[named.entry] == code) return named.name;
    }
    // The six entries from 10 to 15 share one name and cannot be told apart on the screen.
    for (int32_t entry = 10; entry < 16; ++entry) {
        if (keys.m_keys[entry] == code) return u"App6";
    }
    return u"";
}

void ControlsScreenTap(int32_t x, int32_t y) {
    if (InsideTapArea(x, y, 8, 61, 238, 160)) {
        // Seven rows share 100 pixels: y = 75 gives 0.98 and row 0, y = 76 gives 1.05 and row 1.
        // The lower edge, 160, gives 6.93 and stays in row 6.
        StartCapture(static_cast<int32_t>((y - 61) / 100.0 * 7.0));
        return;
    }
    if (InsideTapArea(x, y, 8, 190, 238, 262)) {
        // Five rows share 73 pixels, counted from 7: y = 205 gives 8.03, row 8, and the edge at
        // 262 gives 11.93, row 11.
        StartCapture(static_cast<int32_t>((y - 190) / 73.0 * 5.0 + 7.0));
        return;
    }
    if (InsideTapArea(x, y, 174, 299, 227, 313)) {
        g_mode = g_prevMode;
        SaveButtonsToFile(u"keys.cfg");
        return;
    }
    if (InsideTapArea(x, y, 8, 299, 82, 313)) {
        g_mode = g_prevMode;
        // Undoes the edits by reading the saved codes again; if the file cannot be opened, the
        // defaults take their place.
        LoadButtonsFromFile(u"keys.cfg");
        return;
    }
    if (InsideTapArea(x, y, 10, 274, 179, 288)) ResetKeyboardToDefault();
}

void DrawKeyBindingRow(int32_t x, int32_t y, const char16_t* label, int32_t binding, int32_t row,
                       Rasterizer* display) {
    const bool pulsing = row == g_keyCaptureRow;
    if (pulsing && g_keyCaptureActive) {
        // Swings between 100 and 255, so the row fades but does not vanish; a full pulse takes
        // about 314 ticks.
        const int32_t alpha = std::abs(static_cast<int32_t>(155.0 * std::sin(g_lastFrameTick / 100.0))) + 100;
        display->SetBlending(alpha);
    }
    DrawText(g_fontNormGreen, x, y, label, kNoTint, false, false, display);
    // The names keep their column while the camera glides sideways.
    DrawText(g_fontNormBlue, kNameColumnX, y, GetKeyName(binding), kNoTint, false, false, display);
    // Blending stays set on the display, so without this the rows drawn afterwards would be faded
    // too.
    if (pulsing) display->SetOpaque();
}

void DrawControlsScreen(int32_t ox, int32_t oy, Rasterizer* display) {
    if (!display) return;
    const int32_t x0 = ox + kTargetX;
    const int32_t y0 = oy + kTargetY;
    DrawText(g_fontBig, x0 + 13, y0 + 5, u"CONTROLS", kNoTint, false, false, display);
    DrawText(g_fontNormBlue, x0 + 13, y0 + 44, u"SPACE BUTTONS", kNoTint, false, false, display);
    DrawText(g_fontNormBlue, x0 + 13, y0 + 173, u"GROUND BUTTONS", kNoTint, false, false, display);
    for (int32_t row = 0; row < kKeyBindingCount; ++row) {
        // Rows are 14 pixels apart in both groups: row 6 lies at 61 + 84 = 145, row 8 at 191 + 14
        // = 205.
        const int32_t y = row < kSpaceRows ? 61 + 14 * row : 191 + 14 * (row - kSpaceRows);
        DrawKeyBindingRow(x0 + 13, y0 + y, kRows[row].label, *kRows[row].binding, row, display);
    }
    DrawText(g_fontNormGreen, x0 + 13, y0 + 275, u"RESET TO DEFAULT", kNoTint, false, false, display);
    DrawText(g_fontNormGreen, x0 + 13, y0 + 300, u"CANCEL", kNoTint, false, false, display);
    DrawText(g_fontNormGreen, x0 + 180, y0 + 300, u"SAVE", kNoTint, false, false, display);
}
