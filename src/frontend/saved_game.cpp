/*
 * Turns the live campaign into one block of fixed size and back. SaveGame puts the readable header
 * line at the front and lets TransferState write the globals behind it; LoadGame checks the file's
 * size, runs the same TransferState in the reading direction, and then puts the panels and
 * doubtful values in order. As one function serves both directions, reading and writing cannot
 * drift apart, but any change to its order or sizes also changes the file format. The state lives
 * in globals throughout, so a load overwrites the campaign in play.
 */
#include "frontend/saved_game.h"

#include <cmath>
#include <vector>

#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/record_bytes.h"
#include "combat/weapons.h"
#include "frontend/hint_dialogs.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "platform/files.h"
#include "shell/font.h"
#include "shell/game_app.h"
#include "shell/mode_machine.h"
#include "space/alien_bases.h"
#include "space/galaxy.h"
#include "space/player_ship.h"
#include "space/shop_stations.h"
#include "space/space_frame.h"
#include "space/space_objects.h"
#include "space/teleporters.h"

namespace {

constexpr size_t kHeaderUnits = kSavedGameHeaderBytes / 2;
constexpr int32_t kPortraitChoices = 8;
constexpr int32_t kMonths = 12;
constexpr float kLongestMonthDays = 31.0f;

// The three lists of campaign values between the records and the score.
constexpr int32_t kFirstListValues = 25;
constexpr int32_t kSecondListValues = 5;
constexpr int32_t kThirdListValues = 6;
constexpr int32_t kUnlockFlags = kUnlockGroups * kUnlockEntries;

// Both directions walk the file in the same order through one cursor, so a field's place is
// given by the order of the calls alone.
class SaveCursor {
  public:
    SaveCursor(uint8_t* bytes, bool writing) : m_bytes(bytes), m_writing(writing) {}

    // Moves by recordSize after each record, whatever the callback did, so recordSize must be the
    // exact span one record has in the file. The cursor checks no bounds: the buffer must hold the
    // whole walk.
    template <class Record, class Writer, class Reader>
    void Records(Record* records, int32_t count, size_t recordSize, Writer write, Reader read) {
        for (int32_t i = 0; i < count; ++i) {
            if (m_writing)
                write(records[i], m_bytes + m_at);
            else
                read(records[i], m_bytes + m_at);
            m_at += recordSize;
        }
    }

    void Int(int32_t& value) {
        if (m_writing)
            PutI32(m_bytes, m_at, value);
        else
            value = GetI32(m_bytes, m_at);
        m_at += 4;
    }

    void Float(float& value) {
        if (m_writing)
            PutF32(m_bytes, m_at, value);
        else
            value = GetF32(m_bytes, m_at);
        m_at += 4;
    }

    // A flag byte kept as a whole int32 in the file.
    void Flag(uint8_t& value) {
        // Goes through a local int32 because the file gives a flag four bytes and the variable has
        // one. On reading, any value but 0 becomes 1.
        int32_t wide = value;
        Int(wide);
        if (!m_writing) value = wide ? 1 : 0;
    }

    // Takes 30 bytes for the 15 units. Reading passes through TidyPlayerName, so a loaded name is
    // never empty and holds no spaces.
    void Name(char16_t* name) {
        if (m_writing)
            WritePlayerNameUnits(name, m_bytes + m_at);
        else
            ReadPlayerNameUnits(m_bytes + m_at, name);
        m_at += 2 * kPlayerNameUnits;
    }

    void Skip(size_t bytes) { m_at += bytes; }
    size_t Position() const { return m_at; }

  private:
    uint8_t* m_bytes;
    bool m_writing;
    size_t m_at = 0;
};

// The order of these calls is the file format. A line added, dropped or moved shifts every field
// behind it, and files already saved would then be read into the wrong variables.
void TransferState(SaveCursor& file) {
    // The header is not part of the state. When writing, this leaves alone the line SaveGame has
    // put there; when reading, it is passed over, and name and money come from their own fields
    // further on.
    file.Skip(kSavedGameHeaderBytes);
    file.Records(g_bullets, kBulletCount, kBulletRecordSize, WriteBulletRecord, ReadBulletRecord);
    file.Records(g_weaponSets, 2, kWeaponSetRecordSize, WriteWeaponSetRecord, ReadWeaponSetRecord);
    file.Records(g_bonuses, kBonusCount, kBonusRecordSize, WriteBonusRecord, ReadBonusRecord);
    file.Records(&g_playerShip, 1, kPlayerShipRecordSize, WritePlayerShipRecord, ReadPlayerShipRecord);
    file.Records(g_planets, kPlanetCount, kPlanetRecordSize, WritePlanetRecord, ReadPlanetRecord);
    file.Records(g_spaceObjects, kSpaceObjectCount, kSpaceObjectRecordSize, WriteSpaceObjectRecord,
                 ReadSpaceObjectRecord);
    file.Records(g_shopStations, kShopStationCount, kShopStationRecordSize, WriteShopStationRecord,
                 ReadShopStationRecord);
    file.Records(g_teleporters, kTeleporterCount, kTeleporterRecordSize, WriteTeleporterRecord,
                 ReadTeleporterRecord);
    file.Records(g_alienBases, kAlienBaseCount, kAlienBaseRecordSize, WriteAlienBaseRecord,
                 ReadAlienBaseRecord);

    file.Int(g_level);
    file.Int(g_landingPlanet);
    // The array's length sets how many values the file holds here, so resizing it shifts all that
    // follows. The same goes for the unlock and hint flags below.
    for (int32_t& bots : g_botsLeft) file.Int(bots);
    file.Int(g_victories);
    file.Int(g_planetCount);
    file.Int(g_spaceObjectCount);
    file.Int(g_shopStationCount);
    file.Int(g_teleporterCount);
    file.Int(g_alienBaseCount);
    file.Int(g_wormCount);
    file.Int(g_spaceObjectTarget);
    file.Int(g_money);
    file.Int(g_shownMoney);
    file.Int(g_worldWidth);
    file.Int(g_worldHeight);
    file.Float(g_cameraX);
    file.Float(g_cameraY);
    file.Int(g_armourKind);
    file.Int(g_engineKind);
    file.Int(g_primaryWeaponItem);
    file.Int(g_secondaryWeaponItem);
    file.Int(g_bulletHighWater);
    file.Int(g_spaceObjectHighMark);

    file.Name(g_playerName);

    file.Int(g_calendarMonth);
    file.Float(g_calendarDay);
    file.Int(g_calendarYear);
    file.Int(g_primaryWeaponId);
    file.Int(g_secondaryWeaponId);

    for (auto& group : g_weaponUnlocked)
        for (uint8_t& unlocked : group) file.Flag(unlocked);

    file.Int(g_galaxySize);
    file.Int(g_difficulty);
    file.Int(g_landingPlanet);  // a second copy; the later one counts on reading
    file.Int(g_botSelection);
    file.Int(g_planetNameCounter);
    file.Int(g_playerPortrait);

    for (uint8_t& shown : g_hintShown) file.Flag(shown);
    file.Int(g_score);
}

// Both ends are allowed values, so Held(9, 0, 2) gives 2.
int32_t Held(int32_t value, int32_t first, int32_t last) {
    return value < first ? first : value > last ? last : value;
}

// What the campaign's own values may hold, for the values no record reader sees.
void HoldLoadedCampaign() {
    g_galaxySize = Held(g_galaxySize, 0, 2);
    g_difficulty = Held(g_difficulty, 0, 2);
    g_playerPortrait = Held(g_playerPortrait, 0, kPortraitChoices - 1);
    g_calendarMonth = Held(g_calendarMonth, 0, kMonths - 1);
    // The finite test is needed because a NaN fails every comparison and would slip through both
    // limits.
    if (!std::isfinite(g_calendarDay) || g_calendarDay < 0.0f) g_calendarDay = 0.0f;
    if (g_calendarDay > kLongestMonthDays) g_calendarDay = kLongestMonthDays;
}

}  // namespace

// Builds the line that ReadSlotHeader splits at whitespace, for example "Player 1500
// Date:_3/15/2050 Planets_Kovraned:_3/9 end end". Labels are joined to their values by
// underscores, so that each pair stays one token.
void FormatSaveHeader(char16_t* out) {
    char name[kPlayerNameUnits] = {};
    // The format takes a narrow string, so units outside ASCII become question marks. The loop
    // leaves the last element zero as terminator.
    for (int32_t i = 0; i < kPlayerNameUnits - 1 && g_playerName[i]; ++i)
        name[i] = static_cast<char>(g_playerName[i] < 128 ? g_playerName[i] : '?');
    // The stored day counts from 0 and carries a fraction: 14.6 is shown as 15. Converting a NaN
    // or a huge float to an integer is undefined, so such a day is written as 1.
    const int32_t day = std::isfinite(g_calendarDay) && std::fabs(g_calendarDay) < 1e6f
                            ? static_cast<int32_t>(g_calendarDay + 1.0f)
                            : 1;
    // All units go into the file, so those behind the text have to be zero and not whatever the
    // caller's array held.
    for (size_t i = 0; i < kHeaderUnits; ++i) out[i] = 0;
    FormatText(out, kHeaderUnits, "%s %i Date:_%i/%i/%i Planets_Kovraned:_%i/%i end end", name, g_money,
               g_calendarMonth + 1, day, g_calendarYear, g_victories, g_planetCount - 1);
}

bool SaveGame(const char16_t* name) {
    // Starts as zeros, so any bytes the walk does not reach are the same in every file.
    std::vector<uint8_t> bytes(kSavedGameBytes, 0);
    char16_t header[kHeaderUnits];
    FormatSaveHeader(header);
    for (size_t i = 0; i < kHeaderUnits; ++i) {
        // Each unit is stored low byte first, the order in which ReadSlotHeader joins them again.
        bytes[2 * i] = static_cast<uint8_t>(header[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<uint8_t>(header[i] >> 8);
    }
    SaveCursor file(bytes.data(), true);
    TransferState(file);
    return WriteGameFileAtomic(ProgramFilePath(name).c_str(), bytes.data(), bytes.size());
}

bool LoadGame(const char16_t* name) {
    std::vector<uint8_t> bytes;
    // One byte more than a saved game, so that a longer file is told from a whole one.
    if (!ReadGameFile(ProgramFilePath(name).c_str(), kSavedGameBytes + 1, &bytes)) return false;
    // Comes before the first global is written. This is what lets the caller go on with the old
    // campaign after a failed load.
    if (bytes.size() != kSavedGameBytes) return false;

    // The radar is a pointer to a live surface, which no file can supply, so the present one is
    // kept across the transfer and put back.
    Surface* const radar = g_playerShip.m_radar;
    SaveCursor file(bytes.data(), false);
    TransferState(file);

    // The panels were open in the saved game, perhaps; the loaded one starts with both shut.
    g_playerShip.m_radar = radar;
    g_playerShip.m_mapOpen = 0;
    g_playerShip.m_mapSpeed = 0.0f;
    g_playerShip.m_menuX = -500.0f;
    g_playerShip.m_menuOpen = 0;
    g_playerShip.m_menuSpeed = 0.0f;

    // These run only after the whole walk, since the bullet mark and the object counts come behind
    // the records in the file.
    ClampBulletHighWater();
    CheckLoadedSpaceState();
    HoldLoadedCampaign();
    return true;
}
