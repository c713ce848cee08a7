// The headless runner's input: one event per line, "PASS EVENT ARGS", '#' starting a comment.
//   down X Y | move X Y | up X Y | tap X Y (down, then up one pass later)
//   key NAME | keyup NAME | press NAME (key, then keyup one pass later)
//   shot FILE.png (the presented frame after the pass, written relative to the current folder)
//   close (the window closed: the game quits the way it does on a desktop)
// NAME: up, down, left, right, act, app1 .. app5 (any case), or a key code (decimal or 0x hex).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptEvent {
    enum class Kind { kStylusDown, kStylusMove, kStylusUp, kKeyDown, kKeyUp, kClose };
    int64_t pass = 0;
    Kind kind = Kind::kStylusDown;
    int32_t x = 0;  // stylus point
    int32_t y = 0;
    int32_t key = 0;  // key code
};

struct ScriptShot {
    int64_t pass = 0;
    std::string path;
};

struct InputScript {
    // By pass; within a pass in the order of the lines, the second halves of the previous pass's
    // taps and presses first.
    std::vector<ScriptEvent> events;
    std::vector<ScriptShot> shots;  // by pass, then line order
};

// False with "line N: what is wrong" for the first malformed line.
bool ParseInputScript(const std::string& text, InputScript* script, std::string* error);
// Reads and parses a file; the error names the file.
bool LoadInputScript(const std::string& path, InputScript* script, std::string* error);

// The key code of a NAME; false for an unknown name or a number out of range.
bool ParseKeyName(const std::string& name, int32_t* key);
