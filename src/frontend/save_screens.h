// The SAVE GAME and LOAD GAME screens of the menu plane: the five slots "save1.kv" .. "save5.kv".
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

constexpr int32_t kSaveSlots = 5;

// What a slot's header line says, read without loading the slot.
struct SaveSlotHeader {
    uint8_t m_empty = 1;  // no loadable file in the slot
    char16_t m_name[31] = {};
    int32_t m_money = 0;
    char16_t m_moneyText[30] = {};
    char16_t m_dateText[42] = {};
    char16_t m_planetsText[60] = {};
};

extern SaveSlotHeader g_saveSlots[kSaveSlots];
// The chosen row, -1 none.
extern int32_t g_selectedSlot;
// No slot holds a loadable file.
extern uint8_t g_noSaveFiles;

// The file name of slot n (1-5), "save%i.kv".
void SaveSlotFileName(int32_t slot, char16_t* out, int32_t units);
// Reads the header line of every slot file. A file of another size than a saved game, or one
// whose header lacks its four tokens, is listed as empty.
void ReadSaveSlots();
void DrawSaveSlot(int32_t slot, int32_t x, int32_t y, Rasterizer* display);
void DrawSaveScreen(int32_t ox, int32_t oy, Rasterizer* display);
void DrawLoadScreen(int32_t ox, int32_t oy, Rasterizer* display);
// SAVE GAME plays no click; LOAD GAME does.
void SaveScreenTap(int32_t x, int32_t y);
void LoadScreenTap(int32_t x, int32_t y);
