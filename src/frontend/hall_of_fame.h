// The hall of fame: the ten best finished campaigns, "hallfame.hi", and its screen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/rasterizer.h"

// One finished campaign; stored as 84 bytes per row.
class HallEntry {
  public:
    virtual ~HallEntry() = default;

    char16_t m_name[15] = {};
    uint8_t m_used = 0;  // the row holds an entry
    int32_t m_portrait = 0;
    int32_t m_armourKind = 0;
    int32_t m_engineKind = 0;
    int32_t m_weapon1Icon = 0;
    int32_t m_weapon2Icon = 0;  // -1 without a second weapon
    int32_t m_money = 0;
    int32_t m_score = 0;  // the ranking key
    int32_t m_botsLeft[3] = {};
    int32_t m_planetsWon = 0;
    int32_t m_months = 0;  // game time since the start
};

constexpr int32_t kHallRows = 10;
constexpr size_t kHallEntryBytes = 84;
constexpr size_t kHallFileBytes = kHallRows * kHallEntryBytes;
// The row a result not placed in the table is given.
constexpr int32_t kHallNotPlaced = 100;

// Best first.
extern HallEntry g_hallOfFame[kHallRows];
// The row of this run's last insertion, kHallNotPlaced when it was not placed, -1 before any.
extern int32_t g_hallNewestRow;

// The row as the file holds it: the dispatch word and the reserved byte are written as zeros.
void WriteHallEntry(const HallEntry& entry, uint8_t* out);
// False (and the entry unchanged) when a used row holds what no row can: a portrait outside 0-7,
// an armour or engine kind outside 0-3, a weapon icon outside 0-12 (the second may be -1). The
// name is cut at 14 units.
bool ReadHallEntry(HallEntry& entry, const uint8_t* in);

// The campaign's score: equipment, victories and money by difficulty, less the time it took.
// Counted wide and held to what a row stores.
int32_t HallScore(int32_t armourKind, int32_t engineKind, int32_t victories, int32_t money,
                  int32_t difficulty, int32_t year, int32_t month);
// Puts the entry at the first row that scores below it (rows below move down, the last drops
// out); g_hallNewestRow = that row or kHallNotPlaced.
void InsertHallEntry(const HallEntry& entry);

// The current campaign's entry, scored and inserted, and the file written.
void AddToHallOfFame();
// Writes the ten rows to g_programFolder + name; false (and the old file untouched) when it
// cannot be written.
bool SaveHallToFile(const char16_t* name);
// Reads the ten rows over the table; a missing file, one of another size or one with a bad row
// leaves it unchanged.
void LoadHallFromFile(const char16_t* name);
void DrawHallOfFameScreen(int32_t ox, int32_t oy, Rasterizer* display);
void DrawHallRow(int32_t row, int32_t x, int32_t y, Rasterizer* display);
