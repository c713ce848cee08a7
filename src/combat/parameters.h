// The parameter files ("init.aas", "base.aas"): the game's balance and a few switches as text.
//
// A file is a run of blank-separated tokens. ":" alone toggles comment mode. "CHANGESTATE" starts
// an entry: an "m_" key with a set index and a value goes into that game-parameter set, a "g_"
// key with a value into a tuning global. Everything else is skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "combat/weapons.h"

constexpr int32_t kTuningMemberCount = 77;
// Longest token and path the reader is built for; longer tokens are skipped whole.
constexpr size_t kMaxParameterToken = 299;
// A parameter file is a few kilobytes; anything past this is not read.
constexpr size_t kMaxParameterFileBytes = 1 << 20;

// One "m_" key: its member of WeaponSet, int or float. The table is in the order the members
// are stored in the saved game.
struct TuningMember {
    const char* m_key;
    int32_t WeaponSet::*m_int;
    float WeaponSet::*m_float;
};
extern const TuningMember kTuningMembers[kTuningMemberCount];

// Tuning globals (start values before any file sets them).
extern int32_t g_leftHanded;
extern float g_chopperAnimSpeed;
extern float g_tankAnimSpeed;
extern float g_missileLauncherAnimSpeed;
extern float g_antiAirLauncherAnimSpeed;
extern float g_infantryAnimSpeed;
extern float g_buildingsAnimSpeed;
extern float g_baloonAnimSpeed;
extern uint8_t g_debugNoWeaponsClear;
extern uint8_t g_debugFastCompletition;
extern uint8_t g_debugGiveMoney;
extern uint8_t g_debugLandKovraned;
extern uint8_t g_instantQuitEnabled;

// Reads the file (relative to the program folder). setIndex -1 sends each "m_" entry to the set
// it names; 0 or 1 sends the whole file into that set. False when the file cannot be opened, and
// then nothing changes.
bool ParseParameters(const char16_t* fileName, int32_t setIndex);
// The same rules over text already in memory.
void ParseParameterText(std::string_view text, int32_t setIndex);
// A text file of the program folder as the parameter reader takes it in: at most
// kMaxParameterFileBytes, a UTF-16 file read by its low bytes. False when it cannot be opened.
bool ReadParameterFileText(const char16_t* fileName, std::string* text);

// The token reader of the parameter files, shared with the level-object scripts: a run of
// blank-separated tokens, where ":" alone toggles comment mode and a command word is followed by
// its key and its numbers. A token longer than kMaxParameterToken is never taken for a key.
class ParameterTokens {
  public:
    explicit ParameterTokens(std::string_view text);
    ParameterTokens(const ParameterTokens&) = delete;
    ParameterTokens& operator=(const ParameterTokens&) = delete;

    // Moves to the next `command` outside a comment and gives the token after it. False at the
    // end of the text, also when the command is its last token. An overlong key is skipped and
    // the search goes on from the token after it.
    bool NextEntry(std::string_view command, std::string_view* key);
    // The formatted-input conversions at the cursor: "%i" (0x hexadecimal, a leading 0 octal,
    // held within the int range) and "%f". On failure the cursor stays where it was and the
    // value is unchanged; the numbers of an entry are read one by one, so a bad second number
    // leaves the cursor after the first.
    bool ReadInteger(int32_t* value);
    bool ReadFloat(float* value);

  private:
    std::string_view NextToken();

    // strtol and strtof need a terminated buffer.
    const std::string m_text;
    const char* m_cursor;
    const char* m_end;
    bool m_comment = false;
};

// A float value as an int member takes it: truncated toward zero, held within the int range.
int32_t TruncateParameter(float value);
