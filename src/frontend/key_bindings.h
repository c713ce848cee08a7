// The twelve key bindings (seven for space flight, five for the planet battle), "keys.cfg" and
// the CONTROLS screen. Codes are the device's key codes as the kit's KeyList gives them; 0 = none.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/rasterizer.h"

// Space flight.
extern int32_t g_keyReverse;
extern int32_t g_keyStrafeLeft;
extern int32_t g_keyStrafeRight;
extern int32_t g_keyToggleAutofire1;
extern int32_t g_keyToggleAutofire2;
extern int32_t g_keyFirePrimary;
extern int32_t g_keyFireSecondary;
// Planet battle.
extern int32_t g_keyNextWeapon;
extern int32_t g_keyPreviousWeapon;
extern int32_t g_keyFire;
extern int32_t g_keySwitchToBest;
extern int32_t g_keyToggleAutofire;

// A row of the CONTROLS screen waits for a button; the row (0-11) and the last button taken.
extern uint8_t g_keyCaptureActive;
extern int32_t g_keyCaptureRow;
extern int32_t g_capturedKey;

constexpr int32_t kKeyBindingCount = 12;
constexpr size_t kKeysFileBytes = 48;

// Ends capture; every binding back to its default from the device's key list.
void ResetKeyboardToDefault();
// Writes the twelve codes to g_programFolder + name; false (and the old file untouched) when it
// cannot be written.
bool SaveButtonsToFile(const char16_t* name);
// Reads the twelve codes; a file that cannot be opened gives the defaults, a short one leaves the
// codes it does not hold in full.
void LoadButtonsFromFile(const char16_t* name);
// Every binding of the space group (rows 0-6) or the ground group (7-11) equal to g_capturedKey
// becomes 0.
void UnbindSpaceKey();
void UnbindGroundKey();
// Ends capture and gives g_capturedKey to the capture row, taking it from the row's group first.
void BindCapturedKey();
// The button's name on the CONTROLS screen; "None" for 0, empty for a code the device lacks.
const char16_t* GetKeyName(int32_t code);

// CONTROLS plays no click.
void ControlsScreenTap(int32_t x, int32_t y);
void DrawControlsScreen(int32_t ox, int32_t oy, Rasterizer* display);
// One row: the label at (x, y), the button's name at screen x 190; the capture row pulses.
void DrawKeyBindingRow(int32_t x, int32_t y, const char16_t* label, int32_t binding, int32_t row,
                       Rasterizer* display);
