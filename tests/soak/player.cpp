// The soak's random player: writes the headless input script of one run, seeded.
//
//   kovrane_soak_player --source DIR --seed N --passes P --script FILE
//                       [--folder GAMEDIR] [--history DIR --run N] | --source DIR --list
//
// The buttons come from the game's own code: every tap-area test of the sources under DIR/src
// (InsideTapArea, and a file's own Inside helper of the same shape) whose corners are numbers,
// the file's constants, or the counters of the loops around the call over constant ranges. They
// are grouped by the function that tests them, one group per screen or panel; a screen that
// lands later is played as soon as it tests its taps that way. The player cannot see the
// screen, so it plays every screen's buttons in turn, and in between plays on: holds and drags
// the stylus (steering in space, aiming and firing in battle), presses and holds the keys,
// waits for films and battles.
//
// With --folder it also sets up the program folder for the run: the debug switches of its
// init.aas (the lines "CHANGESTATE g_... 0") are turned on at random, so some runs can attack
// the home planet and win battles quickly, and now and then one of the files the game keeps
// (saves, settings, keys, hall of fame) is damaged before the run starts. In some runs the
// campaign that RESTORE GAME takes up (a new one when there is none) is put just before what
// random play seldom reaches, the last planet of the campaign or the ship at a shop station, or
// left as it was, and the run opens with RESTORE GAME. --list prints the screens and buttons
// found.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/saved_game.h"
#include "platform/key_list.h"
#include "scenarios/doctored_save.h"
#include "shell/game_app.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "space/galaxy.h"

namespace {

constexpr int32_t kWidth = 240;
constexpr int32_t kHeight = 320;
// The films take a key only after their first 1.5 s.
constexpr int32_t kFilmSkipPasses = 50;

struct Button {
    int32_t left, top, right, bottom;
};

struct Screen {
    std::string name;  // file:function
    std::vector<Button> buttons;
};

// --- reading the tap areas from the sources ------------------------------------------------

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ListSources(const std::string& folder, std::vector<std::string>* out, const std::string& ending) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());  // the same screens in the same order on every machine
    for (const std::string& name : names) {
        const std::string path = folder + "/" + name;
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) continue;
        if (S_ISDIR(info.st_mode)) {
            ListSources(path, out, ending);
        } else if (name.size() > ending.size() &&
                   name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
            out->push_back(path);
        }
    }
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A small evaluator of integer expressions: numbers, names with known values, + - * / and
// parentheses. Empty when a name is unknown or the text is not such an expression.
class Expression {
  public:
    Expression(const std::string& text, const std::map<std::string, int64_t>& names)
        : m_text(text), m_names(names) {}

    std::optional<int64_t> Value() {
        std::optional<int64_t> v = Sum();
        Skip();
        if (!v || m_at != m_text.size()) return std::nullopt;
        return v;
    }

  private:
    void Skip() {
        while (m_at < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_at]))) ++m_at;
    }
    std::optional<int64_t> Sum() {
        std::optional<int64_t> v = Product();
        for (;;) {
            Skip();
            if (!v || m_at >= m_text.size() || (m_text[m_at] != '+' && m_text[m_at] != '-')) return v;
            const char op = m_text[m_at++];
            const std::optional<int64_t> w = Product();
            if (!w) return std::nullopt;
            v = op == '+' ? *v + *w : *v - *w;
        }
    }
    std::optional<int64_t> Product() {
        std::optional<int64_t> v = Factor();
        for (;;) {
            Skip();
            if (!v || m_at >= m_text.size() || (m_text[m_at] != '*' && m_text[m_at] != '/')) return v;
            const char op = m_text[m_at++];
            const std::optional<int64_t> w = Factor();
            if (!w || (op == '/' && *w == 0)) return std::nullopt;
            v = op == '*' ? *v * *w : *v / *w;
        }
    }
    std::optional<int64_t> Factor() {
        Skip();
        if (m_at >= m_text.size()) return std::nullopt;
        const char c = m_text[m_at];
        if (c == '-') {
            ++m_at;
            const std::optional<int64_t> v = Factor();
            return v ? std::optional<int64_t>(-*v) : std::nullopt;
        }
        if (c == '(') {
            ++m_at;
            const std::optional<int64_t> v = Sum();
            Skip();
            if (!v || m_at >= m_text.size() || m_text[m_at] != ')') return std::nullopt;
            ++m_at;
            return v;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            int64_t v = 0;
            while (m_at < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_at])))
                v = v * 10 + (m_text[m_at++] - '0');
            return v;
        }
        if (IsWordChar(c)) {
            const size_t from = m_at;
            while (m_at < m_text.size() && IsWordChar(m_text[m_at])) ++m_at;
            const auto found = m_names.find(m_text.substr(from, m_at - from));
            if (found == m_names.end()) return std::nullopt;
            return found->second;
        }
        return std::nullopt;
    }

    const std::string m_text;
    const std::map<std::string, int64_t>& m_names;
    size_t m_at = 0;
};

// "constexpr int32_t kName = EXPR;" (or int) anywhere in the file, in order.
std::map<std::string, int64_t> FileConstants(const std::string& text) {
    std::map<std::string, int64_t> names;
    for (size_t at = text.find("constexpr "); at != std::string::npos; at = text.find("constexpr ", at + 1)) {
        size_t p = at + 10;
        for (const char* type : {"int32_t ", "int "}) {
            if (text.compare(p, std::strlen(type), type) == 0) {
                p += std::strlen(type);
                const size_t eq = text.find('=', p);
                const size_t end = text.find(';', p);
                if (eq == std::string::npos || end == std::string::npos || eq > end) break;
                std::string name = text.substr(p, eq - p);
                while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
                    name.pop_back();
                bool plain = !name.empty();
                for (char c : name) plain = plain && IsWordChar(c);
                if (!plain) break;
                Expression e(text.substr(eq + 1, end - eq - 1), names);
                if (const std::optional<int64_t> v = e.Value()) names[name] = *v;
                break;
            }
        }
    }
    return names;
}

// The arguments of the call whose '(' is at open, split at the commas outside brackets.
std::vector<std::string> CallArguments(const std::string& text, size_t open) {
    std::vector<std::string> args(1);
    int depth = 0;
    for (size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') ++depth;
        if (c == ')') {
            if (depth == 0) return args;
            --depth;
        }
        if (c == ',' && depth == 0) {
            args.emplace_back();
        } else {
            args.back() += c;
        }
    }
    return {};
}

std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    size_t from = 0;
    while (from < text.size() && std::isspace(static_cast<unsigned char>(text[from]))) ++from;
    return text.substr(from);
}

// The function whose body holds the position: the last definition line before it that starts
// at the left margin ("... Name(...) {").
std::string EnclosingFunction(const std::string& text, size_t at) {
    size_t line = text.rfind('\n', at);
    while (line != std::string::npos && line > 0) {
        const size_t start = line + 1;
        const size_t end = text.find('\n', start);
        const std::string row = text.substr(start, end - start);
        if (!row.empty() && IsWordChar(row[0]) && row.back() == '{') {
            const size_t paren = row.find('(');
            if (paren != std::string::npos) {
                size_t from = paren;
                while (from > 0 && IsWordChar(row[from - 1])) --from;
                return row.substr(from, paren - from);
            }
        }
        line = text.rfind('\n', line - 1);
    }
    return "?";
}

struct Loop {
    std::string counter;
    int64_t first, last;
};

// The counter of the nearest "for (int32_t NAME = A; NAME < B;" at or before the position, with
// A and B constants and at most 16 rounds.
bool LoopRange(const std::string& text, size_t at, const std::map<std::string, int64_t>& names, Loop* out) {
    const size_t loop = text.rfind("for (int32_t ", at);
    if (loop == std::string::npos || at - loop > 400) return false;
    const size_t nameAt = loop + 13;
    const size_t eq = text.find(" = ", nameAt);
    const size_t semi = text.find(';', nameAt);
    if (eq == std::string::npos || semi == std::string::npos || eq > semi) return false;
    out->counter = text.substr(nameAt, eq - nameAt);
    const std::optional<int64_t> a = Expression(text.substr(eq + 3, semi - eq - 3), names).Value();
    const std::string bound = out->counter + " < ";
    const size_t lt = text.find(bound, semi);
    const size_t semi2 = text.find(';', semi + 1);
    if (!a || lt == std::string::npos || semi2 == std::string::npos || lt > semi2) return false;
    const std::optional<int64_t> b =
        Expression(text.substr(lt + bound.size(), semi2 - lt - bound.size()), names).Value();
    if (!b || *b - *a > 16 || *b <= *a) return false;
    out->first = *a;
    out->last = *b - 1;
    out->counter = Trimmed(out->counter);
    return true;
}

// The loops around the call whose corners need their counters: the nearest, and the one around
// that (a grid of cells).
std::vector<Loop> EnclosingLoops(const std::string& text, size_t at,
                                 const std::map<std::string, int64_t>& names) {
    std::vector<Loop> loops;
    Loop loop;
    if (!LoopRange(text, at, names, &loop)) return loops;
    loops.push_back(loop);
    const size_t outer = text.rfind("for (int32_t ", at);
    if (outer > 0 && LoopRange(text, outer - 1, names, &loop) && loop.counter != loops[0].counter)
        loops.push_back(loop);
    return loops;
}

std::vector<Screen> ReadScreens(const std::string& source) {
    std::vector<std::string> files;
    ListSources(source + "/src", &files, ".cpp");
    // The constants of the headers hold for every file (a count of slots, a panel's corner).
    std::vector<std::string> headers;
    ListSources(source + "/src", &headers, ".h");
    std::map<std::string, int64_t> shared;
    for (const std::string& path : headers) {
        for (const auto& [name, value] : FileConstants(ReadText(path))) shared[name] = value;
    }
    std::vector<Screen> screens;
    for (const std::string& path : files) {
        const std::string text = ReadText(path);
        std::map<std::string, int64_t> constants = shared;
        for (const auto& [name, value] : FileConstants(text)) constants[name] = value;
        const std::string file = path.substr(path.rfind('/') + 1);
        for (const char* helper : {"InsideTapArea(", "Inside("}) {
            const size_t length = std::strlen(helper);
            for (size_t at = text.find(helper); at != std::string::npos; at = text.find(helper, at + 1)) {
                if (at > 0 && IsWordChar(text[at - 1])) continue;
                const std::vector<std::string> args = CallArguments(text, at + length - 1);
                if (args.size() != 6) continue;
                // Only a test of the stylus point: the definition itself names its parameters.
                if (Trimmed(args[2]).find("int32_t") != std::string::npos) continue;
                std::map<std::string, int64_t> names = constants;
                // A corner that needs more than constants may run over the counters of the
                // loops around the call.
                bool constant = true;
                for (int k = 2; k < 6; ++k) constant = constant && Expression(args[k], names).Value();
                std::vector<Loop> loops =
                    constant ? std::vector<Loop>() : EnclosingLoops(text, at, constants);
                if (loops.size() == 2) {
                    // The outer loop counts only when the inner counter alone leaves a corner open.
                    std::map<std::string, int64_t> inner = constants;
                    inner[loops[0].counter] = loops[0].first;
                    bool enough = true;
                    for (int k = 2; k < 6; ++k) enough = enough && Expression(args[k], inner).Value();
                    if (enough) loops.pop_back();
                }
                const std::string name = file + ":" + EnclosingFunction(text, at);
                int64_t rounds = 1;
                for (const Loop& l : loops) rounds *= l.last - l.first + 1;
                for (int64_t i = 0; i < rounds; ++i) {
                    int64_t rest = i;
                    for (const Loop& l : loops) {
                        names[l.counter] = l.first + rest % (l.last - l.first + 1);
                        rest /= l.last - l.first + 1;
                    }
                    std::optional<int64_t> v[4];
                    bool ok = true;
                    for (int k = 0; k < 4; ++k) {
                        v[k] = Expression(args[2 + k], names).Value();
                        ok = ok && v[k];
                    }
                    if (!ok || *v[0] > *v[2] || *v[1] > *v[3] || *v[2] < 0 || *v[3] < 0 || *v[0] >= kWidth ||
                        *v[1] >= kHeight)
                        continue;
                    Screen* screen = nullptr;
                    for (Screen& s : screens) {
                        if (s.name == name) screen = &s;
                    }
                    if (!screen) {
                        screens.push_back(Screen{name, {}});
                        screen = &screens.back();
                    }
                    screen->buttons.push_back(
                        Button{static_cast<int32_t>(*v[0]), static_cast<int32_t>(*v[1]),
                               static_cast<int32_t>(std::min<int64_t>(*v[2], kWidth - 1)),
                               static_cast<int32_t>(std::min<int64_t>(*v[3], kHeight - 1))});
                }
            }
        }
    }
    return screens;
}

// --- drawing on the game's generator ----------------------------------------------------------

int32_t Between(int32_t low, int32_t high) {  // both included
    if (high <= low) return low;
    const int64_t span = static_cast<int64_t>(high) - low + 1;
    const int64_t wide = static_cast<int64_t>(Rand()) * (kRandMax + 1) + Rand();
    return static_cast<int32_t>(low + wide % span);
}

bool Chance(int32_t percent) {
    return Between(0, 99) < percent;
}

// --- the script ---------------------------------------------------------------------------------

class Script {
  public:
    void Line(int64_t pass, const std::string& event) { m_text << pass << ' ' << event << '\n'; }
    void Point(int64_t pass, const char* event, int32_t x, int32_t y) {
        Line(pass, std::string(event) + ' ' + std::to_string(Clamp(x, kWidth)) + ' ' +
                       std::to_string(Clamp(y, kHeight)));
    }
    std::string Text() const { return m_text.str(); }

  private:
    static int32_t Clamp(int32_t v, int32_t size) { return v < 0 ? 0 : v >= size ? size - 1 : v; }
    std::ostringstream m_text;
};

const char* const kKeyNames[] = {"up",   "down", "left", "right", "act",
                                 "app1", "app2", "app3", "app4",  "app5"};

std::string RandomKey() {
    // Mostly the named keys; now and then one of the further keys of the device's list.
    if (Chance(85)) {
        // App4 and App5 quit at once when the instant quit is on: rarer.
        const int32_t k = Chance(90) ? Between(0, 7) : Between(8, 9);
        return kKeyNames[k];
    }
    const KeyList keys = BuildKeyList();
    std::vector<int32_t> codes;
    for (int32_t code : keys.m_keys) {
        if (code > 0) codes.push_back(code);
    }
    return codes.empty() ? "act" : std::to_string(codes[Between(0, static_cast<int32_t>(codes.size()) - 1)]);
}

// --- what earlier runs showed ---------------------------------------------------------------------
//
// The player cannot see the screen, but the runs before this one can tell it what it did: each
// earlier run's script beside its trace says in which mode an input came and which mode followed.
// From that it learns, per mode, which buttons and keys lead where, and which modes end by
// themselves after how long. A run then follows its belief of the current mode: mostly it takes
// what leads to the modes reached least, otherwise it plays at random as before. Where nothing
// tells what an input did, the belief is kept (most inputs change nothing); where the history
// disagrees with itself, the belief is dropped and the run goes on blind.

constexpr int32_t kUnknown = -100;
// The believed mode while the game menu covers mode m: m + kMenuOver.
constexpr int32_t kMenuOver = 1000;

// An input of a script: a stylus press at a point (tap or the start of a hold) or a key press.
struct Input {
    int64_t pass;
    bool stylus;
    int32_t x, y;
    std::string key;
};

struct Change {
    int64_t pass;
    int32_t from, to;
};

class History {
  public:
    // The result of an action in a mode: what followed, counted.
    using Outcomes = std::map<int32_t, int32_t>;

    void Learn(const std::vector<Screen>& screens, const std::string& scriptText,
               const std::string& traceText) {
        std::vector<Input> inputs;
        std::istringstream script(scriptText);
        std::string line;
        while (std::getline(script, line)) {
            std::istringstream words(line);
            long long pass = 0;
            std::string event;
            if (!(words >> pass >> event)) continue;
            if (event == "tap" || event == "down") {
                int32_t x = 0, y = 0;
                if (words >> x >> y) inputs.push_back(Input{pass, true, x, y, ""});
            } else if (event == "press" || event == "key") {
                std::string key;
                if (words >> key) inputs.push_back(Input{pass, false, 0, 0, key});
            }
        }
        // The game menu over flight or battle is learnt as a mode of its own, kMenuOver above
        // the mode it covers: its rows lead on from there.
        std::vector<Change> changes;
        std::istringstream trace(traceText);
        int32_t current = kUnknown;
        bool menu = false;
        while (std::getline(trace, line)) {
            long long pass = 0;
            int from = 0, to = 0;
            if (std::sscanf(line.c_str(), "pass %lld: mode %d -> %d", &pass, &from, &to) == 3) {
                changes.push_back(Change{pass, menu ? from + kMenuOver : from, to});
                current = to;
                menu = false;
            } else if (std::sscanf(line.c_str(), "pass %lld:", &pass) == 1 && current != kUnknown) {
                const bool open = line.find(": game menu open") != std::string::npos;
                const bool closed = line.find(": game menu closed") != std::string::npos;
                if (open && !menu) changes.push_back(Change{pass, current, current + kMenuOver});
                if (closed && menu) changes.push_back(Change{pass, current + kMenuOver, current});
                if (open || closed) menu = open;
            }
        }
        if (changes.empty()) return;
        for (const Change& c : changes) ++m_visits[c.to];

        // Each input: the mode it came in and what followed it within a pass.
        // A tap that follows another in the same mode is also learnt as a pair: a button that
        // opens a panel (the game menu in flight) and one of the panel's buttons.
        size_t next = 0;  // the first change after the input's pass
        int32_t mode = kUnknown;
        std::vector<int64_t> before;  // the buttons under the last tap, in this mode
        int64_t beforePass = -1;
        for (const Input& in : inputs) {
            size_t changed = next;
            while (next < changes.size() && changes[next].pass < in.pass) mode = changes[next++].to;
            if (changed != next) before.clear();
            if (mode == kUnknown) continue;
            int32_t result = mode;
            if (next < changes.size() && changes[next].pass <= in.pass + 1) result = changes[next].to;
            if (in.stylus) {
                std::vector<int64_t> under;
                for (size_t s = 0; s < screens.size(); ++s) {
                    for (size_t b = 0; b < screens[s].buttons.size(); ++b) {
                        const Button& r = screens[s].buttons[b];
                        if (in.x >= r.left && in.x <= r.right && in.y >= r.top && in.y <= r.bottom)
                            under.push_back(ButtonId(s, b));
                    }
                }
                for (int64_t b : under) ++m_taps[mode][b][result];
                if (in.pass - beforePass <= kPairPasses) {
                    for (int64_t first : before) {
                        for (int64_t second : under) ++m_pairs[mode][PairId(first, second)][result];
                    }
                }
                before = under;
                beforePass = in.pass;
            } else {
                ++m_keys[mode][in.key][result];
            }
        }
        // Changes no input came just before: a film or a battle that ended, a ship that died.
        size_t input = 0;
        for (size_t i = 1; i < changes.size(); ++i) {
            const Change& c = changes[i];
            while (input < inputs.size() && inputs[input].pass < c.pass - 1) ++input;
            const bool prompted = input < inputs.size() && inputs[input].pass <= c.pass;
            if (!prompted) m_timed[c.from][c.to].push_back(c.pass - changes[i - 1].pass);
        }
    }

    static int64_t ButtonId(size_t screen, size_t button) {
        return static_cast<int64_t>(screen) * 1000 + button;
    }
    static int64_t PairId(int64_t first, int64_t second) { return first * kPairBase + second; }
    static constexpr int64_t kPairBase = 1000000;
    // The longest pause between the two taps of a pair.
    static constexpr int64_t kPairPasses = 150;

    // The mode an action leads to from this one: the same mode when nothing was seen, kUnknown
    // when what was seen disagrees.
    // The likeliest mode after the action, and the share of what was seen that says so. A menu
    // ignores taps in its first half second, so "nothing happened" is also seen of a button that
    // does lead on: it counts half. Unknown when no outcome has two fifths.
    static int32_t Expected(const Outcomes* outcomes, int32_t mode, double* share = nullptr) {
        if (share) *share = 0.0;
        if (!outcomes || outcomes->empty()) return mode;
        double total = 0.0, best = 0.0;
        int32_t bestMode = mode;
        for (const auto& [result, count] : *outcomes) {
            const double weight = result == mode ? 0.5 * count : count;
            total += weight;
            if (weight > best) best = weight, bestMode = result;
        }
        if (share) *share = best / total;
        return best >= 0.4 * total ? bestMode : kUnknown;
    }
    const Outcomes* Tap(int32_t mode, int64_t button) const {
        const auto m = m_taps.find(mode);
        if (m == m_taps.end()) return nullptr;
        const auto b = m->second.find(button);
        return b == m->second.end() ? nullptr : &b->second;
    }
    const Outcomes* Key(int32_t mode, const std::string& key) const {
        const auto m = m_keys.find(mode);
        if (m == m_keys.end()) return nullptr;
        const auto k = m->second.find(key);
        return k == m->second.end() ? nullptr : &k->second;
    }
    // The shortest stay after which the mode was seen to end by itself, and what followed.
    // Only a mode that always lasted as long (a film, not a flight that ended in a crash) and
    // always led to the same mode counts.
    bool Timed(int32_t mode, int64_t* after, int32_t* next) const {
        const auto m = m_timed.find(mode);
        if (m == m_timed.end() || m->second.size() != 1) return false;
        const std::vector<int64_t>& stays = m->second.begin()->second;
        const auto [shortest, longest] = std::minmax_element(stays.begin(), stays.end());
        if (*longest > *shortest + *shortest / 10 + 5) return false;
        *after = *shortest;
        *next = m->second.begin()->first;
        return true;
    }
    int32_t Visits(int32_t mode) const {
        const auto v = m_visits.find(mode);
        return v == m_visits.end() ? 0 : v->second;
    }
    // How much reaching the mode is worth: its own rarity, or that of a rarer mode it is known
    // to lead to, a little less for each step on the way (the quit leads nowhere).
    void Value() {
        std::map<int32_t, std::set<int32_t>> next;
        auto edge = [&](int32_t from, const Outcomes& o) {
            const int32_t to = Expected(&o, from);
            if (to != from && to != kUnknown && to != kModeQuit) next[from].insert(to);
        };
        for (const auto& [mode, buttons] : m_taps)
            for (const auto& [button, o] : buttons) edge(mode, o);
        for (const auto& [mode, keys] : m_keys)
            for (const auto& [key, o] : keys) edge(mode, o);
        for (const auto& [mode, pairs] : m_pairs)
            for (const auto& [pair, o] : pairs) edge(mode, o);
        for (const auto& [mode, ends] : m_timed) {
            int64_t after = 0;
            int32_t to = 0;
            if (Timed(mode, &after, &to)) next[mode].insert(to);
        }
        m_worth.clear();
        for (const auto& [mode, count] : m_visits) m_worth[mode] = 1.0 / (1.0 + count);
        for (int round = 0; round < 20; ++round) {
            for (const auto& [from, tos] : next) {
                for (int32_t to : tos) m_worth[from] = std::max(m_worth[from], 0.8 * m_worth[to]);
            }
        }
        if (std::getenv("SOAK_PLAYER_DEBUG")) {
            for (const auto& [from, tos] : next) {
                std::fprintf(stderr, "soak player: %d (worth %.3f) ->", from, m_worth[from]);
                for (int32_t to : tos) std::fprintf(stderr, " %d", to);
                std::fprintf(stderr, "\n");
            }
        }
    }
    double Worth(int32_t mode) const {
        const auto w = m_worth.find(mode);
        return w == m_worth.end() ? 1.0 : w->second;
    }
    const std::map<int32_t, std::map<int64_t, Outcomes>>& Taps() const { return m_taps; }
    const std::map<int32_t, std::map<std::string, Outcomes>>& Keys() const { return m_keys; }
    const std::map<int32_t, std::map<int64_t, Outcomes>>& Pairs() const { return m_pairs; }

  private:
    std::map<int32_t, std::map<int64_t, Outcomes>> m_taps;
    std::map<int32_t, std::map<std::string, Outcomes>> m_keys;
    std::map<int32_t, std::map<int64_t, Outcomes>> m_pairs;
    std::map<int32_t, std::map<int32_t, std::vector<int64_t>>> m_timed;
    std::map<int32_t, int32_t> m_visits;
    std::map<int32_t, double> m_worth;
};

// Earlier runs in the work folder: runN.txt with runN.trace, for N below this run's.
History ReadHistory(const std::vector<Screen>& screens, const std::string& folder, int32_t run) {
    History history;
    for (int32_t n = 1; n < run; ++n) {
        const std::string base = folder + "/run" + std::to_string(n);
        const std::string trace = ReadText(base + ".trace");
        if (!trace.empty()) history.Learn(screens, ReadText(base + ".txt"), trace);
    }
    history.Value();
    return history;
}

// What a run prepared in the program folder opens with.
enum class Opening { kPlay, kRestore, kRestoreToEnding };

// --- playing ----------------------------------------------------------------------------------

class Player {
  public:
    Player(const std::vector<Screen>& screens, const History& history, Script* script)
        : m_screens(screens), m_history(history), m_script(script) {}

    void Play(int64_t passes, Opening opening) {
        // The run starts on the preamble: a key once it takes one, then the menus.
        m_mode = kModePreamble;
        m_t = kFilmSkipPasses + Between(0, 30);
        Press("act");
        m_t += Between(20, 40);
        if (opening != Opening::kPlay) {
            // RESTORE GAME, once the main menu takes taps.
            m_t += 10;
            Tap(Between(19, 148), Between(155, 169));
            m_t += 30;
        }
        if (opening == Opening::kRestoreToEnding) {
            // The adviser's last dialogs stand the game until a tap inside closes them, and
            // the last one starts the ending.
            for (int32_t i = 0; i < 40 && m_t < passes; ++i, m_t += 30) Tap(120, 150);
        }
        const bool closes = Chance(30);
        const int64_t closeAt = closes ? passes / 2 + Between(0, static_cast<int32_t>(passes / 2)) : -1;
        while (m_t < passes) {
            if (closes && m_t >= closeAt) {
                m_script->Line(m_t, "close");
                return;
            }
            FollowTime();
            // Now and then a button not yet tried where the player is, before what is known.
            if (m_mode != kUnknown && Chance(15) && TapUntried()) {
                m_t += Between(20, 60);
                continue;
            }
            // In battle mostly playing on: what leads out of it is the menu's.
            if (m_mode != kUnknown && Chance(m_mode == kModePlanetBattle ? 20 : 60) && Directed()) continue;
            Wander();
        }
    }

    int32_t DirectedCount() const { return m_directed; }

  private:
    // A mode that ends by itself has ended once the belief has stayed in it that long.
    void FollowTime() {
        int64_t after = 0;
        int32_t next = 0;
        while (m_mode != kUnknown && m_history.Timed(m_mode, &after, &next) && m_t - m_since >= after) {
            m_since += after;
            m_mode = next;
        }
    }

    void Believe(int32_t mode) {
        if (mode != m_mode && std::getenv("SOAK_PLAYER_DEBUG"))
            std::fprintf(stderr, "soak player: pass %lld: believed %d -> %d\n", static_cast<long long>(m_t),
                         m_mode, mode);
        if (mode != m_mode) m_since = m_t;
        m_mode = mode;
    }

    // What the history says leads on from here, toward the least reached modes.
    bool Directed() {
        struct Choice {
            bool stylus;
            int64_t button;  // a pair's two buttons in one, see History::PairId
            std::string key;
            int32_t to;
            double weight;
            bool pair;
        };
        std::vector<Choice> choices;
        double total = 0.0;
        auto add = [&](bool stylus, int64_t button, const std::string& key, const History::Outcomes& o,
                       bool pair = false) {
            const int32_t to = History::Expected(&o, m_mode);
            // The quit ends the run: it comes by chance and by the closing, not on purpose.
            if (to == m_mode || to == kUnknown || to == kModeQuit) return;
            const double value = m_history.Worth(to);
            const double weight = std::pow(value, 6.0);
            choices.push_back(Choice{stylus, button, key, to, weight, pair});
            total += weight;
        };
        if (const auto m = m_history.Taps().find(m_mode); m != m_history.Taps().end()) {
            for (const auto& [button, outcomes] : m->second) add(true, button, "", outcomes);
        }
        if (const auto m = m_history.Keys().find(m_mode); m != m_history.Keys().end()) {
            for (const auto& [key, outcomes] : m->second) add(false, 0, key, outcomes);
        }
        if (const auto m = m_history.Pairs().find(m_mode); m != m_history.Pairs().end()) {
            for (const auto& [pair, outcomes] : m->second) add(true, pair, "", outcomes, true);
        }
        if (choices.empty()) return false;
        double pick = total * Between(0, 9999) / 10000.0;
        const Choice* chosen = &choices.back();
        for (const Choice& c : choices) {
            if ((pick -= c.weight) < 0.0) {
                chosen = &c;
                break;
            }
        }
        ++m_directed;
        if (chosen->pair) {
            // The first tap changes no mode; the second does what the pair was seen to do.
            const int64_t first = chosen->button / History::kPairBase;
            const int64_t second = chosen->button % History::kPairBase;
            const Button& a = m_screens[first / 1000].buttons[first % 1000];
            m_script->Point(m_t, "tap", Between(a.left, a.right), Between(a.top, a.bottom));
            m_t += Between(20, 60);
            const Button& b = m_screens[second / 1000].buttons[second % 1000];
            m_script->Point(m_t, "tap", Between(b.left, b.right), Between(b.top, b.bottom));
            Believe(chosen->to);
        } else if (chosen->stylus) {
            const Button& b = m_screens[chosen->button / 1000].buttons[chosen->button % 1000];
            Tap(Between(b.left, b.right), Between(b.top, b.bottom));
        } else {
            Press(chosen->key);
        }
        // A menu takes taps only after its first half second.
        m_t += Between(20, 60);
        return true;
    }

    void Tap(int32_t x, int32_t y) {
        m_script->Point(m_t, "tap", x, y);
        AfterStylus(x, y);
    }

    void Press(const std::string& key) {
        m_script->Line(m_t, "press " + key);
        AfterKey(key);
    }

    // The belief after a stylus press at the point: what the buttons under it did in this mode.
    // Buttons of other screens may cover the point too, and what they saw is mixed: the one
    // whose history is the surest says.
    void AfterStylus(int32_t x, int32_t y) {
        if (m_mode == kUnknown) return;
        int32_t expected = m_mode;
        double surest = -1.0;
        bool seen = false;
        for (size_t s = 0; s < m_screens.size(); ++s) {
            for (size_t b = 0; b < m_screens[s].buttons.size(); ++b) {
                const Button& r = m_screens[s].buttons[b];
                if (x < r.left || x > r.right || y < r.top || y > r.bottom) continue;
                const History::Outcomes* outcomes = m_history.Tap(m_mode, History::ButtonId(s, b));
                if (!outcomes) continue;
                double share = 0.0;
                const int32_t to = History::Expected(outcomes, m_mode, &share);
                seen = true;
                if (share > surest) surest = share, expected = to;
            }
        }
        if (seen && expected == kUnknown && std::getenv("SOAK_PLAYER_DEBUG"))
            std::fprintf(stderr, "soak player: stylus %d %d\n", x, y);
        Believe(expected);
    }

    void AfterKey(const std::string& key) {
        if (m_mode == kUnknown) return;
        const int32_t to = History::Expected(m_history.Key(m_mode, key), m_mode);
        if (to == kUnknown && std::getenv("SOAK_PLAYER_DEBUG"))
            std::fprintf(stderr, "soak player: key %s\n", key.c_str());
        Believe(to);
    }

    // A button no earlier run tapped in the believed mode, so that every button of every screen
    // is tried where the player is; false when there is none.
    bool TapUntried() {
        // Mostly the buttons of a screen one of whose buttons was seen to lead on from this mode:
        // that screen is likely the one showing.
        std::vector<int64_t> untried;
        std::vector<int64_t> shown;
        for (size_t s = 0; s < m_screens.size(); ++s) {
            bool leads = false;
            for (size_t b = 0; b < m_screens[s].buttons.size() && !leads; ++b) {
                if (const History::Outcomes* o = m_history.Tap(m_mode, History::ButtonId(s, b))) {
                    for (const auto& [result, count] : *o) leads = leads || result != m_mode;
                }
            }
            for (size_t b = 0; b < m_screens[s].buttons.size(); ++b) {
                if (m_history.Tap(m_mode, History::ButtonId(s, b))) continue;
                untried.push_back(History::ButtonId(s, b));
                if (leads) shown.push_back(History::ButtonId(s, b));
            }
        }
        const std::vector<int64_t>& from = !shown.empty() && Chance(75) ? shown : untried;
        if (from.empty()) return false;
        const int64_t id = from[Between(0, static_cast<int32_t>(from.size()) - 1)];
        const Button& b = m_screens[id / 1000].buttons[id % 1000];
        Tap(Between(b.left, b.right), Between(b.top, b.bottom));
        return true;
    }

    // Play at random: the buttons of every screen, the stylus held and dragged, the keys, waits.
    void Wander() {
        // Where the belief is a menu or a film, mostly buttons; in flight, in battle and where
        // the belief is lost, as much playing on as tapping.
        const bool menu = m_mode != kUnknown && m_mode != kModeSpace && m_mode != kModePlanetBattle;
        const int32_t kButtons = menu ? 60 : 38, kHolds = kButtons + (menu ? 10 : 24),
                      kKeys = kHolds + (menu ? 12 : 18), kAnywhere = kKeys + (menu ? 10 : 8);
        const int32_t roll = Between(0, 99);
        if (roll < kButtons && !m_screens.empty() && m_mode != kUnknown && Chance(50) && TapUntried()) {
            m_t += Between(20, 60);
        } else if (roll < kButtons && !m_screens.empty()) {
            // A screen's buttons: a few taps with the pause a menu wants between them.
            const Screen& screen = m_screens[Between(0, static_cast<int32_t>(m_screens.size()) - 1)];
            const int32_t taps = Between(1, 5);
            for (int32_t i = 0; i < taps; ++i) {
                const Button& b = screen.buttons[Between(0, static_cast<int32_t>(screen.buttons.size()) - 1)];
                Tap(Between(b.left, b.right), Between(b.top, b.bottom));
                m_t += Between(18, 70);
            }
        } else if (roll < kHolds) {
            // Playing on: hold the stylus and drag it about (thrust toward it in space; aim in
            // battle), in flight and in battle often for long and with a key held as well (a
            // cannon fires while its key is held).
            const bool long_ = !menu && Chance(50);
            // A few keys at once: which one fires is not known here.
            std::vector<std::string> held;
            if (long_ && Chance(80)) {
                const int32_t keys = Between(1, 3);
                for (int32_t k = 0; k < keys; ++k) {
                    const std::string key = RandomKey();
                    if (std::find(held.begin(), held.end(), key) == held.end()) held.push_back(key);
                }
            }
            int32_t x = Between(0, kWidth - 1);
            int32_t y = Between(0, kHeight - 1);
            m_script->Point(m_t, "down", x, y);
            AfterStylus(x, y);
            for (const std::string& key : held) m_script->Line(m_t, "key " + key);
            const int32_t moves = long_ ? Between(10, 60) : Between(0, 12);
            for (int32_t i = 0; i < moves; ++i) {
                m_t += Between(3, 40);
                x = std::clamp(x + Between(-60, 60), 0, kWidth - 1);
                y = std::clamp(y + Between(-60, 60), 0, kHeight - 1);
                m_script->Point(m_t, "move", x, y);
            }
            m_t += Between(1, 120);
            m_script->Point(m_t, "up", x, y);
            for (const std::string& key : held) m_script->Line(m_t, "keyup " + key);
            m_t += Between(1, 20);
        } else if (roll < kKeys) {
            // Keys: a press, or a key held (reverse, strafe, fire) for a while.
            const std::string key = RandomKey();
            if (Chance(50)) {
                Press(key);
                m_t += Between(2, 40);
            } else {
                m_script->Line(m_t, "key " + key);
                AfterKey(key);
                m_t += Between(2, 200);
                m_script->Line(m_t, "keyup " + key);
                m_t += Between(1, 10);
            }
        } else if (roll < kAnywhere) {
            // A tap anywhere: what no button test names (the game menu's rows, a text page's
            // scrolling) is found this way.
            Tap(Between(0, kWidth - 1), Between(0, kHeight - 1));
            m_t += Between(5, 40);
        } else {
            // Wait: films play out, battles go on under autofire.
            m_t += Between(30, 900);
        }
    }

    const std::vector<Screen>& m_screens;
    const History& m_history;
    Script* m_script;
    int64_t m_t = 0;
    int32_t m_mode = kUnknown;
    int64_t m_since = 0;
    int32_t m_directed = 0;
};

// --- the program folder -------------------------------------------------------------------------

// init.aas as the forge wrote it is kept beside as init.aas.orig; each run starts from that.
void SetDebugSwitches(const std::string& folder) {
    const std::string path = folder + "/init.aas";
    const std::string orig = path + ".orig";
    std::string text = ReadText(orig);
    if (text.empty()) {
        text = ReadText(path);
        std::ofstream(orig, std::ios::binary) << text;
    }
    std::istringstream in(text);
    std::string line;
    std::string out;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string a, key, value, rest;
        if ((words >> a >> key >> value) && !(words >> rest) && a == "CHANGESTATE" &&
            key.rfind("g_", 0) == 0 && value == "0" && Chance(40)) {
            line = a + " " + key + " 1";
            std::fprintf(stderr, "soak player: %s on\n", key.c_str());
        }
        out += line + "\n";
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc) << out;
}

// Now and then one of the player's files is cut short, emptied or filled with noise.
void DamageAFile(const std::string& folder) {
    if (!Chance(15)) return;
    std::vector<std::string> kept;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        for (const char* ending : {".kv", ".cfg", ".hi"}) {
            const size_t n = std::strlen(ending);
            if (name.size() > n && name.compare(name.size() - n, n, ending) == 0) kept.push_back(name);
        }
    }
    ::closedir(dir);
    if (kept.empty()) return;
    std::sort(kept.begin(), kept.end());
    const std::string name = kept[Between(0, static_cast<int32_t>(kept.size()) - 1)];
    std::string bytes = ReadText(folder + "/" + name);
    const int32_t kind = Between(0, 2);
    if (kind == 0) {
        bytes.resize(bytes.size() / 2);
    } else if (kind == 1) {
        bytes.clear();
    } else {
        for (char& c : bytes) c = static_cast<char>(Rand());
    }
    std::ofstream(folder + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
    static const char* const kKinds[] = {"truncated", "emptied", "filled with noise"};
    std::fprintf(stderr, "soak player: %s %s\n", name.c_str(), kKinds[kind]);
}

// Now and then the campaign RESTORE GAME takes up (the suspend file, or else the automatic save
// or a slot; a new one when there is none) is loaded, put just before the ending or at a shop
// station or left as it was, and saved as the suspend file, which RESTORE GAME then reads: the
// run opens with RESTORE GAME and so spends more of its time in flight and in battle.
Opening PrepareRestore(const std::string& folder) {
    const int32_t roll = Between(0, 99);
    if (roll >= 42) return Opening::kPlay;
    const std::string path = folder + "/";
    if (path.size() >= kProgramFolderUnits) return Opening::kPlay;
    std::fill(std::begin(g_programFolder), std::end(g_programFolder), u'\0');
    for (size_t i = 0; i < path.size(); ++i) g_programFolder[i] = static_cast<char16_t>(path[i]);
    static const char16_t* const kSources[] = {u"suspended.kv", u"space_temp.kv", u"save1.kv", u"save2.kv",
                                               u"save3.kv",     u"save4.kv",      u"save5.kv"};
    const char16_t* source = nullptr;
    for (const char16_t* name : kSources) {
        if (LoadGame(name)) {
            source = name;
            break;
        }
    }
    if (!source) {
        // No campaign yet: a new one, as START GAME begins it. Its space pictures are not
        // loaded here (no picture pack is open), and what that says is nothing to show.
        std::fflush(stderr);
        const int kept = ::dup(2);
        const int nowhere = ::open("/dev/null", O_WRONLY);
        if (nowhere >= 0) ::dup2(nowhere, 2);
        StartNewGame();
        std::fflush(stderr);
        if (kept >= 0) ::dup2(kept, 2);
        if (nowhere >= 0) ::close(nowhere);
        if (kept >= 0) ::close(kept);
        std::fprintf(stderr, "soak player: a new campaign\n");
    }
    // The campaign one planet from its end, the ship on a station, or the campaign as it was.
    const bool ending = roll < 12;
    const char* how = "as it was";
    if (ending) {
        CampaignOneStepFromVictory();
        how = "one planet from the end of the campaign";
    } else if (roll < 27 && PlaceShipOnShopStation()) {
        how = "with the ship at a shop station";
    }
    if (!SaveGame(u"suspended.kv")) return Opening::kPlay;
    std::fprintf(stderr, "soak player: suspended.kv %s\n", how);
    return ending ? Opening::kRestoreToEnding : Opening::kRestore;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: kovrane_soak_player --source DIR --seed N --passes P --script FILE "
                 "[--folder GAMEDIR] [--history DIR --run N] | --source DIR --list\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string source, scriptPath, folder, historyFolder;
    int32_t run = 1;
    long long seed = 1;
    long long passes = -1;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--source" && hasValue) {
            source = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            seed = std::atoll(argv[++i]);
        } else if (arg == "--passes" && hasValue) {
            passes = std::atoll(argv[++i]);
        } else if (arg == "--script" && hasValue) {
            scriptPath = argv[++i];
        } else if (arg == "--folder" && hasValue) {
            folder = argv[++i];
        } else if (arg == "--history" && hasValue) {
            historyFolder = argv[++i];
        } else if (arg == "--run" && hasValue) {
            run = std::atoi(argv[++i]);
        } else if (arg == "--list") {
            list = true;
        } else {
            return Usage();
        }
    }
    if (source.empty()) return Usage();
    const std::vector<Screen> screens = ReadScreens(source);
    if (list) {
        for (const Screen& s : screens) {
            std::printf("%s:", s.name.c_str());
            for (const Button& b : s.buttons) std::printf(" %d,%d-%d,%d", b.left, b.top, b.right, b.bottom);
            std::printf("\n");
        }
        return 0;
    }
    if (passes <= 0 || scriptPath.empty()) return Usage();
    if (screens.empty()) {
        std::fprintf(stderr, "soak player: no tap areas found under %s/src\n", source.c_str());
        return 1;
    }
    SeedRandom(static_cast<uint32_t>(seed));
    Opening opening = Opening::kPlay;
    if (!folder.empty()) {
        SetDebugSwitches(folder);
        DamageAFile(folder);
        opening = PrepareRestore(folder);
    }
    const History history = ReadHistory(screens, historyFolder, run);
    Script script;
    Player player(screens, history, &script);
    player.Play(passes, opening);
    std::fprintf(stderr, "soak player: %d directed inputs\n", player.DirectedCount());
    std::ofstream out(scriptPath, std::ios::binary | std::ios::trunc);
    out << script.Text();
    return out ? 0 : 1;
}
