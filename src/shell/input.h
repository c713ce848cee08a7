// Input dispatch: the kit's five events turned into the game's input state and handed to the
// handler of the current mode.
#pragma once

#include <cstdint>

// The last stylus point in screen space; the space and battle frames steer and aim with it.
extern int32_t g_stylusX;
extern int32_t g_stylusY;

// Held-key flags, on until the matching release, a toggle, a new campaign or a new level.
extern uint8_t g_firePrimary;
extern uint8_t g_fireSecondary;
extern uint8_t g_reverse;
extern uint8_t g_strafeLeft;
extern uint8_t g_strafeRight;

// Key list entries 8 and 9 (App4, App5) quit at once while the debug switch allows it.
constexpr int32_t kInstantQuitKeyA = 8;
constexpr int32_t kInstantQuitKeyB = 9;
