#include "frontend/story_texts.h"

#include <cstddef>

namespace {

// data/story.txt as the build wrapped it: a line each, key, tab, text; a tab inside a text is
// written \t.
constexpr char kStoryFile[] =
#include "story_file.inc"
    ;

constexpr int kMaxEntries = 64;

// The file cut into NUL-terminated keys and texts, with the escapes resolved. Built by the
// compiler, so a damaged line stops the build instead of reaching a player.
struct StoryTable {
    char chars[sizeof(kStoryFile)] = {};
    int key[kMaxEntries] = {};
    int text[kMaxEntries] = {};
    int count = 0;
    bool ok = true;
};

constexpr bool SameKey(const char* a, std::string_view b) {
    size_t i = 0;
    for (; i < b.size(); ++i)
        if (a[i] != b[i]) return false;
    return a[i] == 0;
}

constexpr StoryTable BuildStoryTable() {
    StoryTable table;
    int out = 0;
    size_t i = 0;
    const size_t end = sizeof(kStoryFile) - 1;
    while (i < end) {
        if (kStoryFile[i] == '\n' || kStoryFile[i] == '\r') {  // blank lines and CR ends
            ++i;
            continue;
        }
        if (table.count == kMaxEntries) {
            table.ok = false;
            return table;
        }
        table.key[table.count] = out;
        while (i < end && kStoryFile[i] != '\t' && kStoryFile[i] != '\n')
            table.chars[out++] = kStoryFile[i++];
        if (i == end || kStoryFile[i] != '\t' || out == table.key[table.count]) {
            table.ok = false;  // no key, or no tab after it
            return table;
        }
        table.chars[out++] = 0;
        ++i;
        table.text[table.count] = out;
        while (i < end && kStoryFile[i] != '\n' && kStoryFile[i] != '\r') {
            const char c = kStoryFile[i++];
            if (c == '\t') {
                table.ok = false;  // a second raw tab: the line is not key, tab, text
                return table;
            }
            if (c == '\\' && i < end && kStoryFile[i] == 't') {
                table.chars[out++] = '\t';
                ++i;
            } else if (c == '\\' && i < end && kStoryFile[i] == '\\') {
                table.chars[out++] = '\\';
                ++i;
            } else {
                table.chars[out++] = c;
            }
        }
        table.chars[out++] = 0;
        for (int k = 0; k < table.count; ++k)
            if (SameKey(table.chars + table.key[k], std::string_view(table.chars + table.key[table.count]))) {
                table.ok = false;  // a key twice
                return table;
            }
        ++table.count;
    }
    return table;
}

constexpr StoryTable kStory = BuildStoryTable();
static_assert(kStory.ok, "data/story.txt: every line must be a new key, one tab and its text");

}  // namespace

const char* StoryText(std::string_view key) {
    for (int k = 0; k < kStory.count; ++k)
        if (SameKey(kStory.chars + kStory.key[k], key)) return kStory.chars + kStory.text[k];
    return "";
}
