/*
 * Runs the two five-row screens on which the player picks a file to write the campaign to or to
 * read it from. ReadSaveSlots fills g_saveSlots from the files' header lines and clears the
 * choice; the draw functions show only those cached headers, and the tap handlers move
 * g_selectedSlot and act on it. The list therefore has to be read again before a changed file
 * shows up. Rows count from 0 in the array and on screen, while the file names count from 1, so
 * each step from a row to a file adds one.
 */
#include "frontend/save_screens.h"

#include <cstdio>

#include "frontend/caption.h"
#include "frontend/main_menu.h"
#include "frontend/saved_game.h"
#include "platform/files.h"
#include "shell/font.h"
#include "shell/game_app.h"
#include "shell/geometry.h"
#include "shell/image_pack.h"
#include "shell/image_sets_space.h"
#include "shell/loading_screen.h"
#include "shell/mode_machine.h"
#include "shell/shared_images.h"
#include "space/galaxy.h"
#include "space/game_menu.h"
#include "space/player_ship.h"
#include "space/space_frame.h"

SaveSlotHeader g_saveSlots[kSaveSlots];
int32_t g_selectedSlot = -1;
uint8_t g_noSaveFiles = 1;

namespace {

// Panel corners on the menu plane, added to the offset the draw functions are given. With ox 200
// and oy -1050 the save panel's corner falls on 0, 0, which is where the tap areas and the fixed
// coordinates of ShowBusyRow take it to be.
constexpr int32_t kSaveTargetX = -200;
constexpr int32_t kSaveTargetY = 1050;
constexpr int32_t kLoadTargetX = -100;
constexpr int32_t kLoadTargetY = 400;
constexpr int32_t kRowPitch = 45;
constexpr int32_t kHeaderUnits = kSavedGameHeaderBytes / 2;

// The underscore does not count as a space, which is what keeps "Date:_3/15/2050" together as one
// token.
bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

// The header's units from position *at on: the next whitespace-separated token, cut to the
// field's capacity (the rest of a longer one is skipped). False when the text has ended.
bool NextToken(const char16_t* text, int32_t* at, char16_t* out, int32_t capacity) {
    while (*at < kHeaderUnits && text[*at] && IsSpace(text[*at])) ++*at;
    // Both ends count: a header that fills all its units has no terminating zero, so the unit
    // limit has to stop the walk as well.
    if (*at >= kHeaderUnits || !text[*at]) return false;
    int32_t length = 0;
    while (*at < kHeaderUnits && text[*at] && !IsSpace(text[*at])) {
        // One unit is held back for the terminator. Units past the capacity are still walked over,
        // so that the next call starts at the next token and not in the middle of this one.
        if (length < capacity - 1) out[length++] = text[*at];
        ++*at;
    }
    out[length] = 0;
    return true;
}

// Reads an optional sign and then digits, stopping at the first other character, so "12abc" gives
// 12. A token with no digit after the sign fails and leaves *money alone. Values beyond the int32
// range are held to its ends: "3000000000" becomes 2147483647.
bool ParseMoney(const char16_t* token, int32_t* money) {
    int32_t i = 0;
    bool negative = false;
    if (token[i] == u'+' || token[i] == u'-') negative = token[i++] == u'-';
    if (token[i] < u'0' || token[i] > u'9') return false;
    int64_t value = 0;
    for (; token[i] >= u'0' && token[i] <= u'9'; ++i) {
        // Once the value has passed INT32_MAX further digits are dropped. It is then already too
        // large, and going on could overflow the 64 bits on a long run of digits.
        if (value <= INT32_MAX) value = value * 10 + (token[i] - u'0');
    }
    if (negative) value = -value;
    *money = value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int32_t>(value);
    return true;
}

// Turns one underscore of a label back into the space it stands for. The index is fixed by the
// header's wording, and a text with something else at that place stays as it is.
void SpaceAt(char16_t* text, int32_t index, int32_t capacity) {
    if (index < capacity && text[index] == u'_') text[index] = u' ';
}

// Takes the file number, 1 to 5, not the row. On failure the header may be partly filled, and
// m_empty is left for the caller to set in either case.
bool ReadSlotHeader(int32_t slot, SaveSlotHeader* header) {
    char16_t name[16];
    SaveSlotFileName(slot, name, 16);
    FILE* file = OpenGameFile(ProgramFilePath(name).c_str(), "rb");
    if (!file) return false;
    // Only a file of a saved game's size can be loaded, so only such a file is listed; of it the
    // list reads the header line alone.
    uint8_t bytes[kSavedGameHeaderBytes];
    // The order matters: the seek to the end gives the size, and the seek back must come before
    // the read. The result is kept in a flag so that the file is closed on success and failure
    // alike.
    const bool whole =
        std::fseek(file, 0, SEEK_END) == 0 && std::ftell(file) == static_cast<long>(kSavedGameBytes) &&
        std::fseek(file, 0, SEEK_SET) == 0 && std::fread(bytes, 1, sizeof(bytes), file) == sizeof(bytes);
    std::fclose(file);
    if (!whole) return false;
    char16_t text[kHeaderUnits];
    for (int32_t i = 0; i < kHeaderUnits; ++i)
        text[i] = static_cast<char16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    int32_t at = 0;
    char16_t money[32];
    // The tokens come in the order FormatSaveHeader writes them: name, money, date, planets. The
    // capacities match the fields of SaveSlotHeader.
    if (!NextToken(text, &at, header->m_name, 31) || !NextToken(text, &at, money, 32) ||
        !NextToken(text, &at, header->m_dateText, 42) || !NextToken(text, &at, header->m_planetsText, 60))
        return false;
    if (!ParseMoney(money, &header->m_money)) return false;
    // The amount is padded with zeros to seven digits, so 1500 is listed as "$ 0001500".
    FormatText(header->m_moneyText, 30, "$ %7.7i", header->m_money);
    // "Date:" takes indices 0 to 4, which puts its underscore at 5. In "Planets_Kovraned:_" the
    // underscores are at 7 and 17.
    SpaceAt(header->m_dateText, 5, 42);
    SpaceAt(header->m_planetsText, 7, 60);
    SpaceAt(header->m_planetsText, 17, 60);
    return true;
}

void DrawSlotTexts(const SaveSlotHeader& header, int32_t x, int32_t y, Rasterizer* display) {
    if (header.m_empty) {
        DrawText(g_fontNormBlue, x + 64, y + 7, u"EMPTY SLOT", kNoTint, false, false, display);
        return;
    }
    DrawText(g_fontNormBlue, x + 14, y + 1, header.m_name, kNoTint, false, false, display);
    DrawText(g_fontSmallGold, x + 169, y + 2, header.m_moneyText, kNoTint, false, false, display);
    DrawText(g_fontSmallYellow, x + 10, y + 13, header.m_planetsText, kNoTint, false, false, display);
    DrawText(g_fontSmallBlue, x + 181, y + 13, header.m_dateText, kNoTint, true, false, display);
}

void DrawSlotScreen(int32_t x0, int32_t y0, const char16_t* title, const char16_t* action,
                    Rasterizer* display) {
    DrawText(g_fontBig, x0 + 20, y0 + 3, title, kNoTint, false, false, display);
    for (int32_t i = 0; i < kSaveSlots; ++i) {
        const int32_t y = y0 + 54 + kRowPitch * i;
        DrawSaveSlot(i, x0 + 10, y, display);
        if (i == g_selectedSlot) {
            // The chosen row's picture goes over the row, its texts on top again.
            display->Blit(x0 + 10, y, g_saveSlotBarActiveImage);
            DrawSlotTexts(g_saveSlots[i], x0 + 10, y, display);
        }
    }
    DrawText(g_fontNormGreen, x0 + 24, y0 + 295, u"CANCEL", kNoTint, false, false, display);
    DrawText(g_fontNormGreen, x0 + 172, y0 + 295, action, kNoTint, false, false, display);
}

// Gives the row under a tap, or -1. Row 2 spans y 144 to 183; a tap at y 140 lies in the gap below
// row 1, which ends at 138, and picks nothing.
int32_t RowAt(int32_t x, int32_t y) {
    for (int32_t i = 0; i < kSaveSlots; ++i) {
        if (InsideTapArea(x, y, 10, 54 + kRowPitch * i, 234, 93 + kRowPitch * i)) return i;
    }
    return -1;
}

// The row shows what is happening while the file is written or read.
void ShowBusyRow(int32_t row, const char16_t* text) {
    // Presents the frame at once, because the save or load that follows runs to its end before the
    // caller returns and no ordinary frame could show the text in between.
    if (!g_display) return;
    g_display->FillRect(12, 57 + kRowPitch * row, 232, 83 + kRowPitch * row, 34);
    DrawText(g_fontNormBlue, 84, 63 + kRowPitch * row, text, kNoTint, false, false, g_display);
    PresentFrame();
}

// Undoes the camera's move to the menu plane by going back to the position kept in g_savedCamera.
void BackIntoGameCamera() {
    g_cameraX = static_cast<float>(g_savedCamera[0]);
    g_cameraY = static_cast<float>(g_savedCamera[1]);
}

// Goes back to the mode the screen was opened from. The camera and the game menu are touched only
// when that was a running game.
void CancelSlotScreen() {
    g_mode = g_prevMode;
    if (g_returnToGame) {
        BackIntoGameCamera();
        CloseGameMenu(g_playerShip);
    }
}

}  // namespace

void SaveSlotFileName(int32_t slot, char16_t* out, int32_t units) {
    FormatText(out, units, "save%i.kv", slot);
}

void ReadSaveSlots() {
    g_selectedSlot = -1;
    g_noSaveFiles = 1;
    // File n belongs to row n - 1. A single readable file is enough to clear g_noSaveFiles.
    for (int32_t n = 1; n <= kSaveSlots; ++n) {
        SaveSlotHeader header;
        if (ReadSlotHeader(n, &header)) {
            header.m_empty = 0;
            g_noSaveFiles = 0;
        } else {
            // A failed read can leave a name or an amount behind, so the whole entry goes back to
            // its defaults, with m_empty set.
            header = SaveSlotHeader();
        }
        g_saveSlots[n - 1] = header;
    }
}

void DrawSaveSlot(int32_t slot, int32_t x, int32_t y, Rasterizer* display) {
    if (slot < 0 || slot >= kSaveSlots || !display) return;
    display->Blit(x, y, g_saveSlotBarImage);
    DrawSlotTexts(g_saveSlots[slot], x, y, display);
}

void DrawSaveScreen(int32_t ox, int32_t oy, Rasterizer* display) {
    if (!display) return;
    DrawSlotScreen(ox + kSaveTargetX, oy + kSaveTargetY, u"SAVE GAME", u"SAVE", display);
}

void DrawLoadScreen(int32_t ox, int32_t oy, Rasterizer* display) {
    if (!display) return;
    DrawSlotScreen(ox + kLoadTargetX, oy + kLoadTargetY, u"LOAD GAME", u"LOAD", display);
}

// The rows end at y 273 and the buttons start at 294, so one tap either picks a row or presses a
// button. Any row can be chosen here, an empty one included, since saving fills it.
void SaveScreenTap(int32_t x, int32_t y) {
    const int32_t row = RowAt(x, y);
    if (row >= 0) g_selectedSlot = row;
    if (InsideTapArea(x, y, 13, 294, 93, 313)) CancelSlotScreen();
    if (InsideTapArea(x, y, 164, 294, 218, 313) && g_selectedSlot >= 0 && g_selectedSlot < kSaveSlots) {
        const int32_t chosen = g_selectedSlot;
        ShowBusyRow(chosen, u"SAVING...");
        char16_t name[16];
        SaveSlotFileName(chosen + 1, name, 16);
        // The game is left the same way whether or not the write worked; only the caption tells
        // the two apart.
        const bool saved = SaveGame(name);
        g_mode = kModeSpace;
        BackIntoGameCamera();
        CloseGameMenu(g_playerShip);
        g_caption.Show(saved ? u"Game Saved" : u"Save Failed", 50, 70, 5.0f, 0.1f, 0.1f, 0.09f);
        PresentFrame();
    }
}

void LoadScreenTap(int32_t x, int32_t y) {
    const int32_t row = RowAt(x, y);
    if (row >= 0) {
        PlayMenuClick();
        // An empty row clicks but leaves the earlier choice standing, so LOAD acts only on a slot
        // that was listed as loadable.
        if (!g_saveSlots[row].m_empty) g_selectedSlot = row;
    }
    if (InsideTapArea(x, y, 13, 294, 93, 313)) {
        PlayMenuClick();
        CancelSlotScreen();
    }
    // Comes after the CANCEL test, so the screen can still be left when there is nothing to load.
    if (g_noSaveFiles) return;
    if (InsideTapArea(x, y, 164, 294, 218, 313) && g_selectedSlot >= 0 && g_selectedSlot < kSaveSlots) {
        PlayMenuClick();
        const int32_t chosen = g_selectedSlot;
        ShowBusyRow(chosen, u"LOADING...");
        char16_t name[16];
        SaveSlotFileName(chosen + 1, name, 16);
        // The file may have changed since the list was read: a slot that no longer loads leaves
        // the campaign in play as it was, and the list shows the slot as it now is.
        if (!LoadGame(name)) {
            // Reading the list also clears the choice, so another tap on LOAD does nothing until a
            // row is picked again. The mode is not changed, and the screen stays up.
            ReadSaveSlots();
            g_caption.Show(u"Load Failed", 50, 70, 5.0f, 0.1f, 0.1f, 0.09f);
            PresentFrame();
            return;
        }
        // The first load only proved the file; the campaign is built afresh under the second.
        StartNewGame();
        LoadGame(name);
        // A battle left through LOAD GAME is not booked on the loaded campaign.
        g_loadTempSave = 0;
        g_loadingCallback = nullptr;
        LoadSpaceBackground();
        g_loadingCallback = LoadingProgressStep;
        g_mode = kModeSpace;
        // The camera goes to the loaded ship and replaces the position read from the file, which
        // was taken while the save screen was in use.
        g_cameraX = g_playerShip.m_x;
        g_cameraY = g_playerShip.m_y;
        CloseGameMenu(g_playerShip);
        PresentFrame();
    }
}
