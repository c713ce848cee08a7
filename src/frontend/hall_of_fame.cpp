/*
 * Keeps a table of ten finished campaigns ranked best first, saves it as fixed-size rows and draws
 * it at an offset given by the caller. At the end of a campaign AddToHallOfFame builds an entry
 * from the game's globals, HallScore rates it, InsertHallEntry finds its place and the whole file
 * is rewritten. LoadHallFromFile goes the other way and replaces the table only when the whole
 * file passes the checks. The two sides share g_hallOfFame and g_hallNewestRow: insertion records
 * the new row there, and the screen leaves that row undimmed.
 */
#include "frontend/hall_of_fame.h"

#include <cmath>
#include <vector>

#include "combat/record_bytes.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "platform/files.h"
#include "shell/font.h"
#include "shell/game_app.h"
#include "shell/glyph_table_font.h"
#include "shell/image_sets_space.h"
#include "shell/shaders.h"
#include "shell/shared_images.h"
#include "space/galaxy.h"
#include "space/player_ship.h"

// The rows start unused with a score of 0, so with no file loaded the first positive score lands
// in row 0.
HallEntry g_hallOfFame[kHallRows];
int32_t g_hallNewestRow = -1;

namespace {

// Offsets in a row; 0 is the dispatch word and 35 a reserved byte, both written as zeros.
constexpr size_t kNameAt = 4;
// The name fills 15 units of two bytes from offset 4, so it ends at 4 + 30 = 34.
constexpr size_t kUsedAt = 34;
constexpr size_t kPortraitAt = 36;
constexpr size_t kArmourAt = 40;
constexpr size_t kEngineAt = 44;
constexpr size_t kWeapon1At = 48;
constexpr size_t kWeapon2At = 52;
constexpr size_t kMoneyAt = 56;
constexpr size_t kScoreAt = 60;
// Three counts of four bytes stand here, at 64, 68 and 72; the next field therefore starts at 76.
constexpr size_t kBotsAt = 64;
constexpr size_t kPlanetsAt = 76;
// The last field ends at 80 + 4 = 84, which must stay equal to kHallEntryBytes.
constexpr size_t kMonthsAt = 80;

// These three are counts, so the highest valid index is one less.
constexpr int32_t kPortraits = 8;
constexpr int32_t kEquipmentKinds = 4;
constexpr int32_t kWeaponIcons = 13;
// Rows other than the newest are dimmed.
constexpr int32_t kOlderRowAlpha = 200;

// Both ends belong to the range.
bool InRange(int32_t value, int32_t first, int32_t last) {
    return value >= first && value <= last;
}

}  // namespace

void WriteHallEntry(const HallEntry& entry, uint8_t* out) {
    // Clearing the row first makes the bytes that no field covers come out the same on every save.
    for (size_t i = 0; i < kHallEntryBytes; ++i) out[i] = 0;
    WritePlayerNameUnits(entry.m_name, out + kNameAt);
    PutU8(out, kUsedAt, entry.m_used);
    PutI32(out, kPortraitAt, entry.m_portrait);
    PutI32(out, kArmourAt, entry.m_armourKind);
    PutI32(out, kEngineAt, entry.m_engineKind);
    PutI32(out, kWeapon1At, entry.m_weapon1Icon);
    PutI32(out, kWeapon2At, entry.m_weapon2Icon);
    PutI32(out, kMoneyAt, entry.m_money);
    PutI32(out, kScoreAt, entry.m_score);
    for (int32_t i = 0; i < 3; ++i) PutI32(out, kBotsAt + 4 * i, entry.m_botsLeft[i]);
    PutI32(out, kPlanetsAt, entry.m_planetsWon);
    PutI32(out, kMonthsAt, entry.m_months);
}

bool ReadHallEntry(HallEntry& entry, const uint8_t* in) {
    // Everything is read into a local entry first, so a refused row leaves the caller's entry as
    // it was.
    HallEntry read;
    read.m_used = GetU8(in, kUsedAt) ? 1 : 0;
    read.m_portrait = GetI32(in, kPortraitAt);
    read.m_armourKind = GetI32(in, kArmourAt);
    read.m_engineKind = GetI32(in, kEngineAt);
    read.m_weapon1Icon = GetI32(in, kWeapon1At);
    read.m_weapon2Icon = GetI32(in, kWeapon2At);
    read.m_money = GetI32(in, kMoneyAt);
    read.m_score = GetI32(in, kScoreAt);
    for (int32_t i = 0; i < 3; ++i) read.m_botsLeft[i] = GetI32(in, kBotsAt + 4 * i);
    read.m_planetsWon = GetI32(in, kPlanetsAt);
    read.m_months = GetI32(in, kMonthsAt);
    // The drawing indexes pictures with these.
    if (read.m_used && (!InRange(read.m_portrait, 0, kPortraits - 1) ||
                        !InRange(read.m_armourKind, 0, kEquipmentKinds - 1) ||
                        !InRange(read.m_engineKind, 0, kEquipmentKinds - 1) ||
                        !InRange(read.m_weapon1Icon, 0, kWeaponIcons - 1) ||
                        !InRange(read.m_weapon2Icon, -1, kWeaponIcons - 1)))
        return false;
    // A name is cut at 14 units; unlike the settings, an empty one stays empty.
    char16_t units[15];
    // Units are stored low byte first and put together by hand, so the result does not depend on
    // the machine's byte order.
    for (int32_t i = 0; i < 15; ++i)
        units[i] = static_cast<char16_t>(in[kNameAt + 2 * i] | in[kNameAt + 2 * i + 1] << 8);
    int32_t length = 0;
    // m_name starts as zeros and at most 14 of its 15 units are filled, so the name stays
    // terminated even when the file holds no zero.
    while (length < 14 && units[length]) {
        read.m_name[length] = units[length];
        ++length;
    }
    entry = read;
    return true;
}

int32_t HallScore(int32_t armourKind, int32_t engineKind, int32_t victories, int32_t money,
                  int32_t difficulty, int32_t year, int32_t month) {
    // Equipment, victories and money are multiplied by difficulty + 1, then time is taken off,
    // counted from month 4 of 2351. Armour 3, engine 2, 20 victories and 1500 money give 2500 +
    // 2000 + 1500 = 6000; difficulty 1 doubles that to 12000; ending in month 6 of 2352 costs
    // 10000 + 1666, which leaves 334. The sum is made in 64 bits because large money times
    // difficulty can pass the 32-bit range.
    const int64_t score =
        (static_cast<int64_t>(armourKind + int64_t{engineKind}) * 500 + int64_t{victories} * 100 + money) *
            (int64_t{difficulty} + 1) -
        10000 * (int64_t{year} - 2351) - 833 * (int64_t{month} - 4);
    if (score > INT32_MAX) return INT32_MAX;
    if (score < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(score);
}

void InsertHallEntry(const HallEntry& entry) {
    // The comparison below is strict, so an entry that ties with an older one goes beneath it. The
    // scan relies on the rows being in falling order and stops at the first lower score.
    int32_t place = kHallNotPlaced;
    for (int32_t row = 0; row < kHallRows; ++row) {
        // Rows are ranked by score alone; an unused row keeps the score it was stored with.
        if (g_hallOfFame[row].m_score < entry.m_score) {
            place = row;
            break;
        }
    }
    if (place != kHallNotPlaced) {
        // Copying runs from the bottom up so that each row is moved before it is overwritten: for
        // place 7, row 8 goes to 9, then 7 to 8, and the old row 9 is lost.
        for (int32_t row = kHallRows - 1; row > place; --row) g_hallOfFame[row] = g_hallOfFame[row - 1];
        g_hallOfFame[place] = entry;
    }
    g_hallNewestRow = place;
}

void AddToHallOfFame() {
    HallEntry entry;
    for (int32_t i = 0; i < kPlayerNameUnits - 1 && g_playerName[i]; ++i) entry.m_name[i] = g_playerName[i];
    entry.m_used = 1;
    entry.m_portrait = g_playerPortrait;
    entry.m_armourKind = g_armourKind;
    entry.m_engineKind = g_engineKind;
    // The file is refused at the next start when a row names an icon there is none of.
    const int32_t icon1 = g_playerShip.m_weapons[0].m_displayIndex;
    // The first weapon falls back to icon 0, while the second falls back to -1, which the drawing
    // takes as no weapon.
    const int32_t icon2 = g_playerShip.m_weapons[1].m_displayIndex;
    entry.m_weapon1Icon = InRange(icon1, 0, kWeaponIcons - 1) ? icon1 : 0;
    entry.m_weapon2Icon = g_playerShip.m_hasSecondWeapon && InRange(icon2, 0, kWeaponIcons - 1) ? icon2 : -1;
    entry.m_money = g_money;
    entry.m_score = HallScore(g_armourKind, g_engineKind, g_victories, g_money, g_difficulty, g_calendarYear,
                              g_calendarMonth);
    for (int32_t i = 0; i < 3; ++i) entry.m_botsLeft[i] = g_botsLeft[i];
    entry.m_planetsWon = g_victories;
    // Month 4 of 2351 counts as 0, so month 6 of 2352 gives 12 + 6 - 4 = 14.
    const int64_t months = (int64_t{g_calendarYear} - 2351) * 12 + g_calendarMonth - 4;
    entry.m_months = static_cast<int32_t>(months > INT32_MAX   ? INT32_MAX
                                          : months < INT32_MIN ? INT32_MIN
                                                               : months);
    // The portrait and the kinds come from a campaign that may have been loaded from a file.
    if (!InRange(entry.m_portrait, 0, kPortraits - 1)) entry.m_portrait = 0;
    if (!InRange(entry.m_armourKind, 0, kEquipmentKinds - 1)) entry.m_armourKind = 0;
    if (!InRange(entry.m_engineKind, 0, kEquipmentKinds - 1)) entry.m_engineKind = 0;
    // The entry must be within ReadHallEntry's ranges by now, since one bad row makes the whole
    // file unreadable at the next load. The table changes before the write, so this run shows the
    // result even if writing fails.
    InsertHallEntry(entry);
    SaveHallToFile(u"hallfame.hi");
}

bool SaveHallToFile(const char16_t* name) {
    uint8_t out[kHallFileBytes];
    for (int32_t row = 0; row < kHallRows; ++row)
        WriteHallEntry(g_hallOfFame[row], out + row * kHallEntryBytes);
    return WriteGameFileAtomic(ProgramFilePath(name).c_str(), out, sizeof(out));
}

void LoadHallFromFile(const char16_t* name) {
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(ProgramFilePath(name).c_str(), kHallFileBytes + 1, &bytes)) return;
    // Only exactly 840 bytes, ten rows of 84, are accepted.
    if (bytes.size() != kHallFileBytes) return;
    // Rows are collected here and copied after the last one has passed, so a bad row 9 cannot
    // leave rows 0 to 8 half replaced.
    HallEntry rows[kHallRows];
    for (int32_t row = 0; row < kHallRows; ++row) {
        if (!ReadHallEntry(rows[row], bytes.data() + row * kHallEntryBytes)) return;
    }
    for (int32_t row = 0; row < kHallRows; ++row) g_hallOfFame[row] = rows[row];
}

void DrawHallOfFameScreen(int32_t ox, int32_t oy, Rasterizer* display) {
    if (!display) return;
    display->Clear(0);
    DrawText(g_fontBig, ox - 85, oy - 394, u"HALL OF FAME", kNoTint, false, false, display);
    // The title and the rows move with oy, but this label keeps its height and follows only ox.
    DrawText(g_fontNormBlue, ox - 85, 300, u"RETURN", kNoTint, false, false, display);
    // The rows are 80 pixels apart and ten of them are taller than the screen, so they are cut at
    // 295 to keep them off the label at 300.
    display->SetClipRect(Rect{0, 0, 240, 295});
    for (int32_t row = 0; row < kHallRows; ++row) {
        if (!g_hallOfFame[row].m_used) continue;
        // With g_hallNewestRow at -1 or kHallNotPlaced no row matches, and every used row is
        // dimmed.
        const bool dimmed = row != g_hallNewestRow;
        if (dimmed) display->SetBlending(kOlderRowAlpha);
        DrawHallRow(row, ox - 98, oy - 360 + 80 * row, display);
        // Blending stays set on the display until it is reset, and would otherwise dim the newest
        // row and later drawing too.
        if (dimmed) display->SetOpaque();
    }
    display->SetClipRect(Rect{0, 0, 240, 320});
}

void DrawHallRow(int32_t row, int32_t x, int32_t y, Rasterizer* display) {
    if (row < 0 || row >= kHallRows || !display) return;
    const HallEntry& entry = g_hallOfFame[row];
    display->Blit(x, y, g_hallPanelImage);

    constexpr float kQuarterTurn = 1.5707963f;
    // The bare ship is drawn first, then armour and engine at the same point and angle as layers
    // over it. Kind 0 has no layer, so kinds 1 to 3 use pictures 0 to 2.
    display->BlitRotatedSmooth(x + 35, y + 18, kQuarterTurn, g_shipImages[4]);
    if (InRange(entry.m_armourKind, 1, 3))
        display->BlitRotatedSmooth(x + 35, y + 18, kQuarterTurn,
                                   g_shipArmourImages[entry.m_armourKind - 1][4]);
    if (InRange(entry.m_engineKind, 1, 3))
        display->BlitRotatedSmooth(x + 35, y + 18, kQuarterTurn,
                                   g_shipEngineImages[entry.m_engineKind - 1][4]);

    if (InRange(entry.m_weapon1Icon, 0, kWeaponIcons - 1))
        DrawCentered(x + 30, y + 51, display, g_spaceWeaponIconImages[entry.m_weapon1Icon]);
    // A second weapon of -1 fails this test and leaves its place empty.
    if (InRange(entry.m_weapon2Icon, 0, kWeaponIcons - 1))
        DrawCentered(x + 57, y + 51, display, g_spaceWeaponIconImages[entry.m_weapon2Icon]);
    if (InRange(entry.m_portrait, 0, kPortraits - 1))
        DrawCentered(x + 67, y + 14, display, g_smallPortraitImages[entry.m_portrait]);

    char16_t text[32];
    DrawText(g_fontNormBlue, x + 149, y + 1, entry.m_name, kNoTint, true, false, display);
    // The precision pads with zeros: 1500 money shows as 00001500. The score below is padded to
    // ten digits in the same way.
    FormatText(text, 32, "%8.8i", entry.m_money);
    DrawText(g_fontSmallGold, x + 205, y + 20, text, kNoTint, true, false, display);
    FormatText(text, 32, "%.4i", entry.m_planetsWon);
    DrawText(g_fontSmallBlue, x + 210, y + 54, text, kNoTint, true, false, display);
    for (int32_t i = 0; i < 3; ++i) {
        FormatText(text, 32, "%i", entry.m_botsLeft[i]);
        DrawGlyphTableText(x + 79 + 16 * i, y + 59, g_fontDigital8, text, kNoTint, true, display);
    }
    FormatText(text, 32, "%10.10i", entry.m_score);
    DrawGlyphTableText(x + 184, y + 36, g_fontDigital4, text, kNoTint, true, display);
    // The number shown counts from 0, so the best campaign is row 0.
    FormatText(text, 32, "%i", row);
    DrawGlyphTableText(x + 9, y + 27, g_fontDigital9, text, kNoTint, true, display);
    FormatText(text, 32, "%i months", entry.m_months);
    DrawText(g_fontSmallBlue, x + 128, y + 18, text, kNoTint, true, false, display);
}
