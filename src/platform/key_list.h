// The handheld's hardware keys as the kit reports them.
#pragma once

#include <cstdint>

// Sixteen device key codes: Up, Down, Left, Right, Act, App1 .. App5, then up to six further
// keys; 0 = none.
struct KeyList {
    int32_t m_keys[16] = {};
};

// The codes our kit gives the keys (the device's virtual-key codes).
enum : int32_t {
    kKeyCodeUp = 0x26,
    kKeyCodeDown = 0x28,
    kKeyCodeLeft = 0x25,
    kKeyCodeRight = 0x27,
    kKeyCodeAct = 0x0D,
    kKeyCodeApp1 = 0xC1,
    kKeyCodeApp2 = 0xC2,
    kKeyCodeApp3 = 0xC3,
    kKeyCodeApp4 = 0xC4,
    kKeyCodeApp5 = 0xC5,
    kKeyCodeApp6 = 0xC6,  // the six further keys run 0xC6 .. 0xCB
};

// The key list of this device, in its fixed order.
KeyList BuildKeyList();
