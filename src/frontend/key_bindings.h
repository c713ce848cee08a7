// The twelve key bindings (seven for space flight, five for the planet battle), "keys.cfg" and
// the CONTROLS screen. Codes are the device's key codes as the kit's KeyList gives them; 0 = none.
#pragma once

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

// Ends capture; every binding back to its default from the device's key list.
void ResetKeyboardToDefault();
void SaveButtonsToFile(const char16_t* name);
// Reads the twelve codes; a file that cannot be opened gives the defaults.
void LoadButtonsFromFile(const char16_t* name);
// Ends capture and gives g_capturedKey to the capture row, taking it from the row's group first.
void BindCapturedKey();

void ControlsScreenTap(int32_t x, int32_t y);
void DrawControlsScreen(int32_t ox, int32_t oy, Rasterizer* display);
