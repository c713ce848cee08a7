/*
 * Turns script text into two lists for the headless runner, one of input events and one of shots,
 * each sorted by pass. LoadInputScript reads the file and hands its text to ParseInputScript,
 * which splits each line into tokens, checks them and collects the results. Events first gather as
 * Pending entries, because a tap or press yields two events in different passes and the final
 * order is known only after the last line. The first bad line ends the parse, and its message
 * gains the line number here and the file path in the loader.
 */
#include "platform/headless/input_script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/files.h"
#include "platform/game.h"
#include "platform/key_list.h"

namespace {
// Far beyond any run, and small enough that "one pass later" cannot overflow.
constexpr int64_t kMaxPass = 1000000000000LL;
// A script larger than this is not an input script.
constexpr size_t kMaxScriptBytes = 16 * 1024 * 1024;

// Changes ASCII letters only, so the result does not depend on the locale and bytes of UTF-8 text
// pass through untouched.
std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Whole decimal (optionally 0x hex) numbers only: no sign unless allowed, no trailing text.
bool ParseInteger(const std::string& text, bool allowHex, int64_t low, int64_t high, int64_t* value) {
    // Rejecting empty text here is what makes reading digits[0] below valid.
    if (text.empty() || text.size() > 20) return false;
    int base = 10;
    std::string digits = text;
    // A bare "0x" is too short to count as hex, stays decimal and fails on the 'x'. "0x1F" becomes
    // "1F" in base 16, which gives 31.
    if (allowHex && digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits = digits.substr(2);
    }
    // A leading minus passes the digit check and is left to the range check: -5 fails when low is
    // 0.
    const size_t first = digits[0] == '-' ? 1 : 0;
    if (first >= digits.size()) return false;
    // strtoll alone would skip leading blanks and accept a plus sign, so the characters are
    // checked first.
    for (size_t i = first; i < digits.size(); ++i) {
        const char c = digits[i];
        const bool ok =
            base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    // strtoll sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure. Twenty nines fit the length limit yet overflow, and are caught this way.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(digits.c_str(), &end, base);
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    *value = v;
    return true;
}

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    std::string token;
    while (in >> token) {
        // Only a '#' that begins a token starts a comment. In "5 shot a#b.png" it stays part of
        // the file name.
        if (token[0] == '#') break;  // the rest of the line is a comment
        tokens.push_back(token);
    }
    return tokens;
}

bool EndsWithPng(const std::string& path) {
    // The length must exceed 4, so ".png" with no name before it is refused.
    return path.size() > 4 && Lower(path.substr(path.size() - 4)) == ".png";
}

// An event with its sort keys. The order field is the entry's index at insertion, which keeps
// events of one pass in line order.
struct Pending {
    ScriptEvent event;
    int deferred = 0;  // second halves of taps and presses go first within their pass
    size_t order = 0;
};
}  // namespace

// Tries the fixed names first, then a number from 1 to INT32_MAX, so the narrowing cast loses
// nothing. On failure *key is left as it was.
bool ParseKeyName(const std::string& name, int32_t* key) {
    static const struct {
        const char* name;
        int32_t code;
    } kNames[] = {
        {"up", kKeyCodeUp},     {"down", kKeyCodeDown}, {"left", kKeyCodeLeft}, {"right", kKeyCodeRight},
        {"act", kKeyCodeAct},   {"app1", kKeyCodeApp1}, {"app2", kKeyCodeApp2}, {"app3", kKeyCodeApp3},
        {"app4", kKeyCodeApp4}, {"app5", kKeyCodeApp5},
    };
    const std::string lower = Lower(name);
    for (const auto& entry : kNames) {
        if (lower == entry.name) {
            *key = entry.code;
            return true;
        }
    }
    int64_t value = 0;
    if (!ParseInteger(name, true, 1, INT32_MAX, &value)) return false;
    *key = static_cast<int32_t>(value);
    return true;
}

// Leaves *script untouched unless every line parses, since both lists are filled only after the
// loop. Empty text succeeds and gives two empty lists.
bool ParseInputScript(const std::string& text, InputScript* script, std::string* error) {
    std::vector<Pending> pending;
    std::vector<ScriptShot> shots;
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    // Returns false so that a caller can set the message and leave in one statement. It captures
    // lineNumber by reference and so reports the current line.
    auto fail = [&](const std::string& message) {
        *error = "line " + std::to_string(lineNumber) + ": " + message;
        return false;
    };
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number matches what a text
        // editor shows.
        ++lineNumber;
        const std::vector<std::string> tokens = Tokens(line);
        if (tokens.empty()) continue;
        int64_t pass = 0;
        if (!ParseInteger(tokens[0], false, 0, kMaxPass, &pass)) {
            return fail("expected a pass number (0 or more), got \"" + tokens[0] + "\"");
        }
        if (tokens.size() < 2) return fail("missing event after the pass number");
        const std::string event = Lower(tokens[1]);
        const size_t argCount = tokens.size() - 2;
        // Takes the event by value, so the caller can change the kind of its own copy and push it
        // again as the second half.
        auto push = [&](ScriptEvent e, int64_t atPass, int deferred) {
            e.pass = atPass;
            pending.push_back(Pending{e, deferred, pending.size()});
        };

        if (event == "down" || event == "move" || event == "up" || event == "tap") {
            if (argCount != 2) return fail(event + " takes X Y");
            int64_t x = 0;
            int64_t y = 0;
            if (!ParseInteger(tokens[2], false, 0, Game::kScreenWidth - 1, &x)) {
                return fail("x must be 0 .. " + std::to_string(Game::kScreenWidth - 1) + ", got \"" +
                            tokens[2] + "\"");
            }
            if (!ParseInteger(tokens[3], false, 0, Game::kScreenHeight - 1, &y)) {
                return fail("y must be 0 .. " + std::to_string(Game::kScreenHeight - 1) + ", got \"" +
                            tokens[3] + "\"");
            }
            ScriptEvent e;
            e.x = static_cast<int32_t>(x);
            e.y = static_cast<int32_t>(y);
            if (event == "move") {
                e.kind = ScriptEvent::Kind::kStylusMove;
                push(e, pass, 1);
            } else if (event == "up") {
                e.kind = ScriptEvent::Kind::kStylusUp;
                push(e, pass, 1);
            } else {
                e.kind = ScriptEvent::Kind::kStylusDown;
                push(e, pass, 1);
                if (event == "tap") {
                    e.kind = ScriptEvent::Kind::kStylusUp;
                    // For "5 tap 10 20" the down goes into pass 5 and this up into pass 6, at the
                    // same point.
                    push(e, pass + 1, 0);
                }
            }
        } else if (event == "key" || event == "keyup" || event == "press") {
            if (argCount != 1) return fail(event + " takes one key NAME");
            ScriptEvent e;
            if (!ParseKeyName(tokens[2], &e.key)) {
                return fail("unknown key \"" + tokens[2] +
                            "\" (up, down, left, right, act, app1 .. app5, or a key code above 0)");
            }
            // Both "key" and "press" begin with a key down; only "press" adds the release below.
            e.kind = event == "keyup" ? ScriptEvent::Kind::kKeyUp : ScriptEvent::Kind::kKeyDown;
            push(e, pass, 1);
            if (event == "press") {
                e.kind = ScriptEvent::Kind::kKeyUp;
                push(e, pass + 1, 0);
            }
        } else if (event == "close") {
            if (argCount != 0) return fail("close takes nothing");
            ScriptEvent e;
            e.kind = ScriptEvent::Kind::kClose;
            push(e, pass, 1);
        } else if (event == "shot") {
            if (argCount != 1) return fail("shot takes one FILE.png (no spaces)");
            if (!EndsWithPng(tokens[2])) return fail("shot file must end in .png, got \"" + tokens[2] + "\"");
            shots.push_back(ScriptShot{pass, tokens[2]});
        } else {
            return fail("unknown event \"" + tokens[1] +
                        "\" (down, move, up, tap, key, keyup, press, shot, close)");
        }
    }

    // The runner walks the list with one forward index and compares passes for equality, so an
    // event out of order would block all those after it. With "6 down 1 1" followed by "5 tap 10
    // 20", the result is the tap's down in pass 5, its up in pass 6, then the other down.
    std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
        if (a.event.pass != b.event.pass) return a.event.pass < b.event.pass;
        if (a.deferred != b.deferred) return a.deferred < b.deferred;
        return a.order < b.order;
    });
    // Shots carry no order field, so the stable sort is what keeps those of one pass in line
    // order.
    std::stable_sort(shots.begin(), shots.end(),
                     [](const ScriptShot& a, const ScriptShot& b) { return a.pass < b.pass; });
    script->events.clear();
    for (const Pending& p : pending) script->events.push_back(p.event);
    script->shots = std::move(shots);
    return true;
}

bool LoadInputScript(const std::string& path, InputScript* script, std::string* error) {
    // Read as the game reads its own files: only a regular file, so a pipe in its place is
    // refused at once instead of waiting for a writer.
    const std::u16string gamePath = Utf8ToUtf16(path);
    std::vector<uint8_t> bytes;
    // The limit passed is one byte above the maximum, so the size check below can tell a file that
    // is too large from one of exactly 16 MB.
    if (path.empty() || !ReadGameFile(gamePath.c_str(), kMaxScriptBytes + 1, &bytes)) {
        *error = path + ": cannot be read";
        return false;
    }
    if (bytes.size() > kMaxScriptBytes) {
        *error = path + ": larger than 16 MB";
        return false;
    }
    const std::string text(bytes.begin(), bytes.end());
    if (!ParseInputScript(text, script, error)) {
        *error = path + ": " + *error;
        return false;
    }
    return true;
}
