/*
 * Holds the player's choices in globals with their starting values and keeps them in one small
 * file of fixed layout. The offsets below are shared by SaveSettings and LoadSettings, so a field
 * that moves has to move for both. The name helpers also serve the saved game, which stores the
 * name in the same 30 bytes.
 */
#include "frontend/settings.h"

#include <vector>

#include "combat/record_bytes.h"
#include "platform/files.h"
#include "shell/game_app.h"

int32_t g_musicVolume = 50;
int32_t g_soundVolume = 65;
int32_t g_graphicsQuality = 100;
uint8_t g_weaponAutoSwitch = 1;
uint8_t g_showFps = 0;
uint8_t g_easyMode = 0;
uint8_t g_hardMode = 0;
uint8_t g_hintsEnabled = 1;
char16_t g_playerName[kPlayerNameUnits] = u"Player";

namespace {

// Three int32 values, then five single bytes, then the name's 30 bytes from 17 to 46; with the
// four reserved bytes that makes 51.
constexpr size_t kMusicAt = 0;
constexpr size_t kSoundAt = 4;
constexpr size_t kQualityAt = 8;
constexpr size_t kAutoSwitchAt = 12;
constexpr size_t kShowFpsAt = 13;
constexpr size_t kEasyAt = 14;
constexpr size_t kHardAt = 15;
constexpr size_t kHintsAt = 16;
constexpr size_t kNameAt = 17;
// The last four bytes are reserved and written as zeros.

int32_t HeldVolume(int32_t volume) {
    return volume < 0 ? 0 : volume > 100 ? 100 : volume;
}

uint8_t Switch(uint8_t value) {
    return value ? 1 : 0;
}

}  // namespace

// Reads no further than count, so units needs no terminator, but out must have room for all 15
// units. "Jo Ann" becomes "Jo", and a name that starts with a space becomes "Player".
void TidyPlayerName(const char16_t* units, int32_t count, char16_t* out) {
    int32_t length = 0;
    // The name is one token of the save header, so it ends at the first unit that is not a
    // printable non-space character (the terminator included).
    while (length < count && length < kPlayerNameUnits - 1 && units[length] >= 33 && units[length] <= 126) {
        out[length] = units[length];
        ++length;
    }
    // Filling to the end also terminates the name, and the default copied below relies on these
    // zeros for its own end.
    for (int32_t i = length; i < kPlayerNameUnits; ++i) out[i] = 0;
    if (length == 0) {
        const char16_t kDefault[] = u"Player";
        for (int32_t i = 0; kDefault[i]; ++i) out[i] = kDefault[i];
    }
}

// Reads all 15 units whatever the name's length, so the array passed in must have its full size.
void WritePlayerNameUnits(const char16_t* name, uint8_t* out) {
    for (int32_t i = 0; i < kPlayerNameUnits; ++i) {
        out[2 * i] = static_cast<uint8_t>(name[i] & 0xFF);
        out[2 * i + 1] = static_cast<uint8_t>(name[i] >> 8);
    }
}

void ReadPlayerNameUnits(const uint8_t* in, char16_t* name) {
    char16_t units[kPlayerNameUnits];
    for (int32_t i = 0; i < kPlayerNameUnits; ++i)
        units[i] = static_cast<char16_t>(in[2 * i] | in[2 * i + 1] << 8);
    TidyPlayerName(units, kPlayerNameUnits, name);
}

bool SaveSettings() {
    // Zeroed first, which is what gives the reserved bytes their value.
    uint8_t out[kSettingsFileBytes] = {};
    PutI32(out, kMusicAt, g_musicVolume);
    PutI32(out, kSoundAt, g_soundVolume);
    PutI32(out, kQualityAt, g_graphicsQuality);
    PutU8(out, kAutoSwitchAt, g_weaponAutoSwitch);
    PutU8(out, kShowFpsAt, g_showFps);
    PutU8(out, kEasyAt, g_easyMode);
    PutU8(out, kHardAt, g_hardMode);
    PutU8(out, kHintsAt, g_hintsEnabled);
    WritePlayerNameUnits(g_playerName, out + kNameAt);
    return WriteGameFileAtomic(ProgramFilePath(u"settings.cfg").c_str(), out, sizeof(out));
}

void LoadSettings() {
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(ProgramFilePath(u"settings.cfg").c_str(), kSettingsFileBytes, &bytes)) return;
    const size_t size = bytes.size();
    const uint8_t* in = bytes.data();
    // A field the file does not hold in full keeps its value.
    if (size >= kSoundAt) g_musicVolume = HeldVolume(GetI32(in, kMusicAt));
    // A field is whole when the file reaches the start of the next one. A file of 10 bytes gives
    // both volumes, while the quality, which needs 12, keeps its value.
    if (size >= kQualityAt) g_soundVolume = HeldVolume(GetI32(in, kSoundAt));
    if (size >= kAutoSwitchAt) g_graphicsQuality = GetI32(in, kQualityAt);
    // A switch is a single byte, so the size has to be greater than its offset, not just equal to
    // it.
    if (size > kAutoSwitchAt) g_weaponAutoSwitch = Switch(in[kAutoSwitchAt]);
    if (size > kShowFpsAt) g_showFps = Switch(in[kShowFpsAt]);
    if (size > kEasyAt) g_easyMode = Switch(in[kEasyAt]);
    if (size > kHardAt) g_hardMode = Switch(in[kHardAt]);
    if (size > kHintsAt) g_hintsEnabled = Switch(in[kHintsAt]);
    // The name is taken whole or not at all: the file needs at least 47 bytes, though not the
    // reserved ones.
    if (size >= kNameAt + 2 * kPlayerNameUnits) ReadPlayerNameUnits(in + kNameAt, g_playerName);
}
