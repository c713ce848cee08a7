/*
 * Turns the text of a parameter file into values in the two weapon sets and the tuning globals.
 * ParseParameters fetches the text, and ParseParameterText walks it with one ParameterTokens
 * object, looking each key up among the WeaponSet members first and the globals second. Entries
 * take effect as they are met, so a later entry for the same key overwrites an earlier one, and a
 * value that no entry names stays as it was. All readers share one cursor, so each number must be
 * read in the order in which it stands in the text.
 */
#include "combat/parameters.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "combat/saturating.h"
#include "platform/files.h"
#include "shell/game_app.h"

// A variable here can be set from a file through its row in kTuningGlobals. The kind in that row
// has to match the type declared here, because StoreGlobal writes through an untyped pointer.
int32_t g_leftHanded = 1;
float g_chopperAnimSpeed = 0.05f;
float g_tankAnimSpeed = 0.05f;
float g_missileLauncherAnimSpeed = 0.05f;
float g_antiAirLauncherAnimSpeed = 0.05f;
float g_infantryAnimSpeed = 0.15f;
float g_buildingsAnimSpeed = 0.05f;
float g_baloonAnimSpeed = 0.15f;
uint8_t g_debugNoWeaponsClear = 0;
uint8_t g_debugFastCompletition = 0;
uint8_t g_debugGiveMoney = 0;
uint8_t g_debugLandKovraned = 0;
uint8_t g_instantQuitEnabled = 0;

// The key is the member's own spelling, so renaming a WeaponSet member also changes the key that
// files must use. The unused pointer stays null; ParseParameterText tests m_int to learn which
// type to store.
#define KOVRANE_INT(name) \
    { #name, &WeaponSet::name, nullptr }
#define KOVRANE_FLOAT(name) \
    { #name, nullptr, &WeaponSet::name }
// Pastes the number into three names: 3 gives m_chopper3Health, m_chopper3Speed and
// m_chopper3Score, in that order.
#define KOVRANE_CHOPPER(n) \
    KOVRANE_INT(m_chopper##n##Health), KOVRANE_FLOAT(m_chopper##n##Speed), KOVRANE_INT(m_chopper##n##Score)

// The rows must fill all kTuningMemberCount places: a missing row would compile and leave a null
// m_key at the end, which FindMember cannot compare with a key. A new member therefore needs the
// count raised too.
const TuningMember kTuningMembers[kTuningMemberCount] = {
    KOVRANE_CHOPPER(1),
    KOVRANE_CHOPPER(2),
    KOVRANE_CHOPPER(3),
    KOVRANE_CHOPPER(4),
    KOVRANE_CHOPPER(5),
    KOVRANE_CHOPPER(6),
    KOVRANE_CHOPPER(7),
    KOVRANE_CHOPPER(8),
    KOVRANE_INT(m_infantryHealth),
    KOVRANE_INT(m_infantryScore),
    KOVRANE_INT(m_attackerHealth),
    KOVRANE_INT(m_attackerScore),
    KOVRANE_INT(m_attackerAction),
    KOVRANE_INT(m_attackerDamage),
    KOVRANE_INT(m_bulletBaseSpeed),
    KOVRANE_INT(m_bulletStandartDamage),
    // The bomb and nuke families keep their members in a different order from the rest.
    KOVRANE_INT(m_bombSplashDamage),
    KOVRANE_INT(m_bombSplashRange),
    KOVRANE_INT(m_bombDamage),
    KOVRANE_INT(m_grenadeDamage),
    KOVRANE_INT(m_grenadeSplashDamage),
    KOVRANE_INT(m_grenadeSplashRange),
    KOVRANE_INT(m_nukeSplashDamage),
    KOVRANE_INT(m_nukeSplashRange),
    KOVRANE_INT(m_nukeDamage),
    KOVRANE_INT(m_aimingRocketDamage),
    KOVRANE_INT(m_aimingRocketSplashDamage),
    KOVRANE_INT(m_aimingRocketSplashRange),
    KOVRANE_INT(m_simpleRocketDamage),
    KOVRANE_INT(m_simpleRocketSplashDamage),
    KOVRANE_INT(m_simpleRocketSplashRange),
    KOVRANE_INT(m_miniRocketAimingDamage),
    KOVRANE_INT(m_miniRocketAimingSplashDamage),
    KOVRANE_INT(m_miniRocketAimingSplashRange),
    KOVRANE_INT(m_miniRocketSimpleDamage),
    KOVRANE_INT(m_miniRocketSimpleSplashDamage),
    KOVRANE_INT(m_miniRocketSimpleSplashRange),
    KOVRANE_INT(m_plasmaDamage),
    KOVRANE_INT(m_plasmaSplashDamage),
    KOVRANE_INT(m_plasmaSplashRange),
    KOVRANE_INT(m_plasmaMiniDamage),
    KOVRANE_INT(m_plasmaMiniSplashDamage),
    KOVRANE_INT(m_plasmaMiniSplashRange),
    KOVRANE_INT(m_fireShowerDamage),
    KOVRANE_INT(m_fireShowerSplashDamage),
    KOVRANE_INT(m_fireShowerSplashRange),
    KOVRANE_INT(m_gaussDamage),
    KOVRANE_INT(m_ionSphereDamage),
    KOVRANE_INT(m_ionSphereSplashDamage),
    KOVRANE_INT(m_ionSphereSplashRange),
    KOVRANE_INT(m_sinusSphereDamage),
    KOVRANE_INT(m_sinusSphereSplashDamage),
    KOVRANE_INT(m_sinusSphereSplashRange),
    KOVRANE_INT(m_guidedPlasmaDamage),
    KOVRANE_INT(m_guidedPlasmaSplashDamage),
    KOVRANE_INT(m_guidedPlasmaSplashRange),
    KOVRANE_INT(m_splitPlasmaDamage),
    KOVRANE_INT(m_splitPlasmaSplashDamage),
    KOVRANE_INT(m_splitPlasmaSplashRange),
    KOVRANE_INT(m_chopperParatroopersTotal),
    KOVRANE_FLOAT(m_chopperHealthReplSpeed),
};

#undef KOVRANE_CHOPPER
#undef KOVRANE_FLOAT
#undef KOVRANE_INT

namespace {

enum class GlobalKind { kInt, kFloat, kSwitch };

struct TuningGlobal {
    const char* m_key;
    GlobalKind m_kind;
    // Points at an int32_t for kInt, a float for kFloat and a uint8_t for kSwitch.
    void* m_target;
};

const TuningGlobal kTuningGlobals[] = {
    {"g_leftHanded", GlobalKind::kInt, &g_leftHanded},
    {"g_chopperAnimSpeed", GlobalKind::kFloat, &g_chopperAnimSpeed},
    {"g_tankAnimSpeed", GlobalKind::kFloat, &g_tankAnimSpeed},
    {"g_missileLauncherAnimSpeed", GlobalKind::kFloat, &g_missileLauncherAnimSpeed},
    {"g_antiAirLauncherAnimSpeed", GlobalKind::kFloat, &g_antiAirLauncherAnimSpeed},
    {"g_infantryAnimSpeed", GlobalKind::kFloat, &g_infantryAnimSpeed},
    {"g_buildingsAnimSpeed", GlobalKind::kFloat, &g_buildingsAnimSpeed},
    {"g_baloonAnimSpeed", GlobalKind::kFloat, &g_baloonAnimSpeed},
    {"g_debugNoWeaponsClear", GlobalKind::kSwitch, &g_debugNoWeaponsClear},
    {"g_debugFastCompletition", GlobalKind::kSwitch, &g_debugFastCompletition},
    {"g_debugGiveMoney", GlobalKind::kSwitch, &g_debugGiveMoney},
    {"g_debugLandKovraned", GlobalKind::kSwitch, &g_debugLandKovraned},
    {"g_instantQuitEnabled", GlobalKind::kSwitch, &g_instantQuitEnabled},
};

// Compares whole keys, case included, and gives a pointer into the static table, or null for an
// unknown key.
const TuningMember* FindMember(std::string_view key) {
    for (const TuningMember& member : kTuningMembers)
        if (key == member.m_key) return &member;
    return nullptr;
}

const TuningGlobal* FindGlobal(std::string_view key) {
    for (const TuningGlobal& global : kTuningGlobals)
        if (key == global.m_key) return &global;
    return nullptr;
}

void StoreGlobal(const TuningGlobal& global, float value) {
    switch (global.m_kind) {
        case GlobalKind::kInt:
            *static_cast<int32_t*>(global.m_target) = TruncateParameter(value);
            break;
        case GlobalKind::kFloat:
            *static_cast<float*>(global.m_target) = value;
            break;
        // Any nonzero value switches on: 0.5 and -1 both store 1.
        case GlobalKind::kSwitch:
            *static_cast<uint8_t*>(global.m_target) = value != 0.0f ? 1 : 0;
            break;
    }
}

// A file saved as UTF-16 (little-endian, with its byte-order mark) is read by its low bytes:
// keys and numbers are plain ASCII.
std::string NarrowText(const std::vector<uint8_t>& bytes) {
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        std::string text;
        text.reserve(bytes.size() / 2);
        // Starts behind the mark and needs both bytes of a pair, so an odd last byte is dropped.
        // The bytes 41 00 give 'A'; 16 04 has a nonzero high byte and gives '?', which keeps its
        // place within the token.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(bytes[i + 1] == 0 ? static_cast<char>(bytes[i]) : '?');
        return text;
    }
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

int32_t TruncateParameter(float value) {
    return SaturatingTrunc(value);
}

// A zero byte separates tokens like a space. The number readers differ: strtol and strtof take it
// as the end of the text.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0;
}

// The cursor and the end point into m_text, so m_text must stay declared before them: members are
// initialised in declaration order. Those pointers are also why the class cannot be copied.
ParameterTokens::ParameterTokens(std::string_view text)
    : m_text(text), m_cursor(m_text.c_str()), m_end(m_text.c_str() + m_text.size()) {}

// The result is a view into m_text and lives as long as this object. It is empty only at the end
// of the text, since leading blanks are skipped first.
std::string_view ParameterTokens::NextToken() {
    while (m_cursor < m_end && IsBlank(*m_cursor)) ++m_cursor;
    const char* start = m_cursor;
    while (m_cursor < m_end && !IsBlank(*m_cursor)) ++m_cursor;
    return std::string_view(start, static_cast<size_t>(m_cursor - start));
}

bool ParameterTokens::NextEntry(std::string_view command, std::string_view* key) {
    for (;;) {
        const std::string_view token = NextToken();
        if (token.empty()) return false;
        // Only a lone ":" toggles; "a:" is an ordinary token. The state is a member, so it carries
        // over from one call to the next.
        if (token == ":") {
            m_comment = !m_comment;
            continue;
        }
        if (m_comment || token != command) continue;
        *key = NextToken();
        if (key->empty()) return false;
        if (key->size() <= kMaxParameterToken) return true;
    }
}

// strtol skips leading blanks and stops at the first character that does not fit: "12abc" gives 12
// and leaves "abc" at the cursor.
bool ParameterTokens::ReadInteger(int32_t* value) {
    char* end = nullptr;
    const long read = std::strtol(m_cursor, &end, 0);
    if (end == m_cursor) return false;
    // Where long has 64 bits, the value can exceed int32_t, so it is held at the limits before the
    // cast: 3000000000 becomes 2147483647.
    m_cursor = end;
    *value = read > INT32_MAX ? INT32_MAX : (read < INT32_MIN ? INT32_MIN : static_cast<int32_t>(read));
    return true;
}

bool ParameterTokens::ReadFloat(float* value) {
    char* end = nullptr;
    const float read = std::strtof(m_cursor, &end);
    if (end == m_cursor) return false;
    m_cursor = end;
    *value = read;
    return true;
}

void ParseParameterText(std::string_view text, int32_t setIndex) {
    ParameterTokens tokens(text);
    std::string_view key;
    while (tokens.NextEntry("CHANGESTATE", &key)) {
        if (const TuningMember* member = FindMember(key)) {
            // "%i %f": the integer follows the C rules, so "08" reads as 0 and leaves the "8"
            // for the value.
            int32_t index = 0;
            // Integer members are read as float too, so above 16777216 not every whole number
            // survives: 16777217 is stored as 16777216.
            float value = 0.0f;
            if (!tokens.ReadInteger(&index) || !tokens.ReadFloat(&value)) continue;
            // The index in the file must be present even when it is overridden, because the value
            // follows it. With setIndex 1, "CHANGESTATE m_bombDamage 0 120" stores 120 in set 1.
            if (setIndex != -1) index = setIndex;
            // Only the two sets exist; an entry for any other index is skipped.
            if (index != 0 && index != 1) continue;
            WeaponSet& set = g_weaponSets[index];
            if (member->m_int)
                set.*(member->m_int) = TruncateParameter(value);
            else
                set.*(member->m_float) = value;
        } else if (const TuningGlobal* global = FindGlobal(key)) {
            float value = 0.0f;
            if (!tokens.ReadFloat(&value)) continue;
            StoreGlobal(*global, value);
        }
        // An unknown key reads nothing: its numbers are skipped as ordinary tokens.
    }
}

bool ReadParameterFileText(const char16_t* fileName, std::string* text) {
    // The name is appended with no separator in between, so the two parts must already join into a
    // valid path.
    std::u16string path(g_programFolder);
    path += fileName;
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(path.c_str(), kMaxParameterFileBytes, &bytes)) return false;
    *text = NarrowText(bytes);
    return true;
}

// True means that the file was read, not that an entry was applied: a text without usable entries
// also gives true.
bool ParseParameters(const char16_t* fileName, int32_t setIndex) {
    std::string text;
    if (!ReadParameterFileText(fileName, &text)) return false;
    ParseParameterText(text, setIndex);
    return true;
}
