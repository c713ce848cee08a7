/*
 * Fills the sixteen slots in a fixed order; the last five codes are counted up from kKeyCodeApp6,
 * ending at 0xC6 + 5 = 0xCB.
 */
#include "platform/key_list.h"

KeyList BuildKeyList() {
    KeyList list;
    const int32_t codes[16] = {kKeyCodeUp,   kKeyCodeDown, kKeyCodeLeft, kKeyCodeRight,
                               kKeyCodeAct,  kKeyCodeApp1, kKeyCodeApp2, kKeyCodeApp3,
                               kKeyCodeApp4, kKeyCodeApp5, kKeyCodeApp6, kKeyCodeApp6 + 1,
                               kKeyCodeApp6 + 2, kKeyCodeApp6 + 3, kKeyCodeApp6 + 4, kKeyCodeApp6 + 5};
    for (int i = 0; i < 16; ++i) list.m_keys[i] = codes[i];
    return list;
}
