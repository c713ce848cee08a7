/*
 * Feeds script text to ParseInputScript and compares the events, the shots or the error message
 * that come out. A script line gives a pass number and an action; stylus, key and close actions
 * end up in one list of events ordered by pass, picture requests in a separate list of shots.
 * ExpectEvents compares the whole event list in order, so a missing, extra or misplaced event
 * fails. The last tests go through LoadInputScript, which takes a path and puts it in front of its
 * error.
 */
#include "platform/headless/input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/key_list.h"
#include "temp_folder.h"

namespace {
using Kind = ScriptEvent::Kind;

// One wanted event, with kind deciding how a and b are read. For kClose they are compared with x
// and y, which are therefore expected to be 0.
struct Expected {
    int64_t pass;
    Kind kind;
    int32_t a;  // x, or the key code
    int32_t b;  // y (stylus only)
};

// The size is checked with ASSERT first, because the loop indexes script.events by the positions
// of expected. A failed ASSERT leaves only this helper; the calling test goes on.
void ExpectEvents(const InputScript& script, const std::vector<Expected>& expected) {
    ASSERT_EQ(script.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const ScriptEvent& e = script.events[i];
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(e.pass, expected[i].pass);
        EXPECT_EQ(e.kind, expected[i].kind);
        // Key events are judged by their code alone; b is not compared for them.
        if (e.kind == Kind::kKeyDown || e.kind == Kind::kKeyUp) {
            EXPECT_EQ(e.key, expected[i].a);
        } else {
            EXPECT_EQ(e.x, expected[i].a);
            EXPECT_EQ(e.y, expected[i].b);
        }
    }
}
}  // namespace

TEST(InputScript, EventsCommentsAndOrder) {
    // A tap or press is one line but two events, with the release one pass later: the tap at 2
    // lifts at 3. Key names ignore case, key numbers may be hexadecimal or decimal, and a carriage
    // return before the line end is accepted.
    const char* text =
        "# a whole-line comment\n"
        "\n"
        "   \t\n"
        "0 down 10 20\n"
        "0 move 11 21   # trailing comment\n"
        "1 up 239 319\r\n"
        "2 tap 0 0\n"
        "3 key APP1\n"
        "3 keyup app1\n"
        "4 press act\n"
        "5 key 0x41\n"
        "5 key 66\n"
        "6 close\n"
        "3 shot first.png\n"
        "1 shot early.PNG\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(ParseInputScript(text, &script, &error)) << error;
    // The up of the tap (pass 3) comes before pass 3's own lines, the keyup of the press (pass 5)
    // before pass 5's.
    ExpectEvents(script, {
                             {0, Kind::kStylusDown, 10, 20},
                             {0, Kind::kStylusMove, 11, 21},
                             {1, Kind::kStylusUp, 239, 319},
                             {2, Kind::kStylusDown, 0, 0},
                             {3, Kind::kStylusUp, 0, 0},
                             {3, Kind::kKeyDown, kKeyCodeApp1, 0},
                             {3, Kind::kKeyUp, kKeyCodeApp1, 0},
                             {4, Kind::kKeyDown, kKeyCodeAct, 0},
                             {5, Kind::kKeyUp, kKeyCodeAct, 0},
                             {5, Kind::kKeyDown, 0x41, 0},
                             {5, Kind::kKeyDown, 66, 0},
                             {6, Kind::kClose, 0, 0},
                         });
    // The shots come out by pass although the text gives pass 3 first. The path keeps its case,
    // and .PNG is accepted like .png.
    ASSERT_EQ(script.shots.size(), 2u);
    EXPECT_EQ(script.shots[0].pass, 1);
    EXPECT_EQ(script.shots[0].path, "early.PNG");
    EXPECT_EQ(script.shots[1].pass, 3);
    EXPECT_EQ(script.shots[1].path, "first.png");
}

TEST(InputScript, OutOfOrderLinesAreSortedByPass) {
    InputScript script;
    std::string error;
    // The press at 7 releases at 8, and that release comes ahead of the key line written for pass
    // 8.
    ASSERT_TRUE(ParseInputScript("7 press left\n8 key right\n2 tap 5 6\n", &script, &error)) << error;
    ExpectEvents(script, {
                             {2, Kind::kStylusDown, 5, 6},
                             {3, Kind::kStylusUp, 5, 6},
                             {7, Kind::kKeyDown, kKeyCodeLeft, 0},
                             {8, Kind::kKeyUp, kKeyCodeLeft, 0},
                             {8, Kind::kKeyDown, kKeyCodeRight, 0},
                         });
}

TEST(InputScript, KeyNames) {
    const struct {
        const char* name;
        int32_t code;
    } cases[] = {
        {"up", kKeyCodeUp},     {"down", kKeyCodeDown}, {"left", kKeyCodeLeft}, {"right", kKeyCodeRight},
        {"act", kKeyCodeAct},   {"app1", kKeyCodeApp1}, {"app2", kKeyCodeApp2}, {"app3", kKeyCodeApp3},
        {"app4", kKeyCodeApp4}, {"App5", kKeyCodeApp5}, {"198", 198},           {"0xC6", 0xC6},
    };
    for (const auto& c : cases) {
        int32_t key = 0;
        EXPECT_TRUE(ParseKeyName(c.name, &key)) << c.name;
        EXPECT_EQ(key, c.code) << c.name;
    }
    // 2147483648 is one more than an int32_t holds, 0 and -3 are not positive, 0x has no digits
    // and 12a has a letter left over. The other two are names outside the set.
    for (const char* bad : {"app6", "0", "-3", "2147483648", "0x", "12a", "enter"}) {
        int32_t key = 0;
        EXPECT_FALSE(ParseKeyName(bad, &key)) << bad;
    }
}

TEST(InputScript, MalformedLinesNameTheirLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"down 1 2\n", "line 1: expected a pass number"},
        {"-1 down 1 2\n", "line 1: expected a pass number"},
        {"1.5 down 1 2\n", "line 1: expected a pass number"},
        {"# ok\n\n3\n", "line 3: missing event"},
        {"0 jump 1 2\n", "line 1: unknown event \"jump\""},
        {"0 down 1\n", "line 1: down takes X Y"},
        {"0 tap 1 2 3\n", "line 1: tap takes X Y"},
        {"0 move 240 0\n", "line 1: x must be 0 .. 239"},
        {"0 up 0 320\n", "line 1: y must be 0 .. 319"},
        {"0 down -1 5\n", "line 1: x must be"},
        {"0 down 1 y\n", "line 1: y must be"},
        {"0 key\n", "line 1: key takes one key NAME"},
        {"0 press app1 app2\n", "line 1: press takes one key NAME"},
        {"0 key fire\n", "line 1: unknown key \"fire\""},
        {"0 shot\n", "line 1: shot takes one FILE.png"},
        {"0 shot frame.bmp\n", "line 1: shot file must end in .png"},
        {"0 shot a b.png\n", "line 1: shot takes one FILE.png"},
        {"0 close now\n", "line 1: close takes nothing"},
        {"0 key up\n1 keyup down\n2 keyup sideways\n", "line 3: unknown key"},
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.text, &script, &error)) << c.text;
        // rfind from position 0 can match only at the start, so c.error is a required beginning;
        // some entries stop before the full wording.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
    }
}

TEST(InputScript, LoadNamesTheFile) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(LoadInputScript("/nonexistent/input.txt", &script, &error));
    EXPECT_EQ(error, "/nonexistent/input.txt: cannot be read");
}

// A named pipe (or a folder) in place of the script is refused at once: opening a pipe for
// reading would wait for a writer that never comes.
TEST(InputScript, LoadRefusesWhatIsNotARegularFile) {
    TempFolder folder;
    const std::string pipe = folder.HostPath("input.txt");
    // Without the pipe, the check below would only repeat the missing-file case.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    folder.Write("script.txt", std::vector<uint8_t>{'1', ' ', 'k', 'e', 'y', ' ', 'a', 'c', 't', '\n'});
    for (const std::string& path : {pipe, folder.HostPath("")}) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(LoadInputScript(path, &script, &error)) << path;
        EXPECT_EQ(error, path + ": cannot be read");
    }
    InputScript script;
    std::string error;
    // A regular file in the same folder loads and gives one event, so the refusals above come from
    // the kind of file and not from the folder.
    ASSERT_TRUE(LoadInputScript(folder.HostPath("script.txt"), &script, &error)) << error;
    EXPECT_EQ(script.events.size(), 1u);
}
