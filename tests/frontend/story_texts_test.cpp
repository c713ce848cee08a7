// The story's texts: every line of data/story.txt carries its opening, its exact length and its
// placeholders, and fits where the game draws it, measured with the game's wrapping and the
// generated fonts.
#include "frontend/story_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "hint_fixture.h"
#include "shell/font.h"

namespace {

// Names the three small fonts the texts are drawn in. FontOf turns a value into the loaded font,
// and blue also decides the top offset in the dialog test.
enum StoryFont { kYellow, kGold, kBlue };

// What is expected of one text. The same table drives the content checks, the list of keys allowed
// in the data file and the dialog layout test, so a new story line needs a row here to be
// accepted.
struct StoryLine {
    const char* key;
    const char* opening;
    // Counted in bytes of the raw text, with tabs and unfilled placeholders included. The texts
    // are plain ASCII, so bytes and letters are the same.
    int length;
    // The conversions joined without separators: a text with two numbers has "%i%i". Their order
    // matters, because the arguments are passed by position.
    const char* placeholders;  // the printf conversions in order
    StoryFont font;            // dialogs: the style's font
    int boxWidth;              // dialogs: the box; 0 for the films
};

// Openings, lengths and placeholders as the game's tables fix them; the dialog's style and box
// width decide where the text must fit.
const StoryLine kLines[] = {
    {"1", "Greetings, Commander! This is J. Tavrin speaking.", 151, "", kYellow, 210},
    {"2", "If you want to disable future hints, press this button", 165, "", kYellow, 200},
    {"3", "Use stylus to set destination angle and speed.", 210, "", kYellow, 236},
    {"4", "You have just received the first of your most valued", 152, "", kYellow, 200},
    {"5", "This is your healthbar.", 204, "", kYellow, 210},
    {"6", "These indicators show the amount of landing bots you have.", 160, "", kYellow, 210},
    {"7", "Press this button to see the full map of this galaxy.", 150, "", kYellow, 200},
    {"8", "Your primary mission is to kovrane enemy planets.", 203, "", kYellow, 220},
    {"20", "You have just landed on a planet.", 144, "", kYellow, 210},
    {"21", "You have 7 weapons but no ammunition", 190, "", kYellow, 230},
    {"22", "Use your stylus to control your gun's angle.", 216, "", kYellow, 230},
    {"23", "When you pick up ammunition, your weapon is automatically switched", 213, "", kYellow, 236},
    {"24", "To kovrane a planet you must survive until this indicator", 196, "", kYellow, 220},
    {"25", "You have just unlocked your first upgrade.", 178, "", kYellow, 210},
    {"26", "You have just been affected by an alien special weapon.", 210, "", kYellow, 220},
    {"50", "Congratulations! You are now controlling %i planets.", 115, "%i%i", kBlue, 200},
    {"51", "You progress very nicely, already %i planets have been kovraned!", 138, "%i%i", kBlue, 200},
    {"52", "Awesome! Now %i of planets are in our hands!", 158, "%i", kBlue, 220},
    {"53", "Attention! This is a top priority message!", 195, "", kBlue, 230},
    {"54", "Oh, God. Looks like they have built defences around the earth.", 95, "", kBlue, 200},
    {"55", "Warning you! This is a territory of Kelavr!", 79, "", kGold, 200},
    {"56", "We warned you. Get ready to die..", 33, "", kGold, 200},
    {"57", "Creepppyy hummmans...", 97, "", kGold, 200},
    {"58", "Ah-ah-agh.. What a funny ancient ship.", 99, "", kGold, 200},
    {"59", "Oh, what a pity. Humans..", 191, "", kGold, 220},
    {"60", "We don't know, what you are, ugly creatures, but stand aside!", 110, "", kGold, 200},
    {"61", "Come over, earthlings and see what we've got for you!", 53, "", kGold, 200},
    {"62", "Attention! You, stupid ape creatures, are attacking our planets.", 94, "", kGold, 200},
    {"63", "How dare you attack planets inhabited by intelligent creatures??", 133, "", kGold, 200},
    {"66", "Attention! Earth has just been attacked!", 108, "", kYellow, 230},
    {"70", "Commander, do you know that those fierce landing bots from the shop", 124, "", kBlue, 180},
    {"71", "We should buy improvements for our ship very soon.", 147, "", kBlue, 210},
    {"72", "Really we need a better protection you know.", 96, "", kBlue, 200},
    {"73", "You know, these worms creatures are not that good,", 180, "", kBlue, 220},
    {"80", "Congratulations, Commander!! This was a hardest, yet most important job", 204, "%s", kBlue, 240},
    {"81", "Nice job, %s, we finally made it!", 180, "%s", kBlue, 220},
    {"82", "Very well, sir. I've never doubt about you,", 152, "", kYellow, 220},
    {"P1", "In the 24th century the growing problem of overpopulation came", 158, "", kBlue, 0},
    {"P2", "Earth was suffering, and the collapse of humanity was", 73, "", kBlue, 0},
    {"P3", "Fortunately in the nick of time scientists perfected", 73, "", kBlue, 0},
    {"P4", "Salvation seemed at hand but what mankind discovered was", 122, "", kBlue, 0},
    {"P5", "Every single oxygen/nitrogen atmosphere planet in the galaxy was", 137, "", kBlue, 0},
    {"B1", "We have crafted the most advanced spacecraft on earth.", 126, "", kBlue, 0},
    {"B2", "Your mission is to use this ship to kovrane as many", 122, "", kBlue, 0},
    {"E1", "Congratulations! Victory is now in your hands.", 115, "", kBlue, 0},
    {"E2", "No more war and suffering, all people will now", 112, "", kBlue, 0},
};

// Collects each percent sign with the one character after it. The increment inside substr uses the
// old index and then steps over the second character, so "%%" counts once. A lone percent sign at
// the end is ignored, and a conversion with a width such as "%05i" would come out as "%0" and fail
// the comparison.
std::string Conversions(const std::string& text) {
    std::string found;
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%') found += text.substr(i++, 2);
    return found;
}

// The text as the dialog shows it at its widest: 30 planets won, the bonus paid, a name of ten
// broad letters.
std::u16string Widest(const std::string& key, const std::string& text) {
    // Only texts with a second %i use the bonus. Among the rows of the table these are 50, with
    // 1000, and 51, with 2000.
    const char* bonus = key == "50" ? "1000" : "2000";
    std::string out;
    int numbers = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 'i') {
            // The first number becomes the planet count and any later one the bonus, so text 50
            // gets "30" and then "1000". The extra increment skips the conversion letter.
            out += numbers++ == 0 ? "30" : bonus;
            ++i;
        } else if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
            out += "WWWWWWWWWW";
            ++i;
        } else {
            out += text[i];
        }
    }
    // Each byte becomes one 16-bit unit, which is correct only for ASCII. The content test holds
    // the texts to that.
    return std::u16string(out.begin(), out.end());
}

TEST(StoryTexts, EveryLineHasItsOpeningLengthAndPlaceholders) {
    for (const StoryLine& line : kLines) {
        SCOPED_TRACE(line.key);
        const std::string text = StoryText(line.key);
        EXPECT_EQ(static_cast<int>(text.size()), line.length);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test that does not scan the rest of the text.
        EXPECT_EQ(text.rfind(line.opening, 0), 0u) << text;
        EXPECT_EQ(Conversions(text), line.placeholders);
        // This text takes the planet count as its only number and spells the amount in words, so a
        // change of the amount has to be made in the text itself.
        if (std::string(line.key) == "52") {
            EXPECT_NE(text.find("five thousand"), std::string::npos);
        }
        int tabs = 0;
        for (size_t i = 0; i < text.size(); ++i) {
            // As an unsigned value, a byte above 127 is reported with its real code and not as a
            // negative number.
            const unsigned char c = static_cast<unsigned char>(text[i]);
            if (c == '\t') {
                ++tabs;
                EXPECT_TRUE(i > 0 && text[i - 1] == ' ') << "a tab stands after a space";
                continue;
            }
            EXPECT_TRUE(c >= 32 && c <= 126) << "code " << int(c) << " at " << i;
        }
        // Only text 1 may hold tabs, and it must have exactly two.
        EXPECT_EQ(tabs, std::string(line.key) == "1" ? 2 : 0);
        // The wrapping stops at an empty word: no double, leading or trailing space.
        EXPECT_EQ(text.find("  "), std::string::npos);
        EXPECT_NE(text.front(), ' ');
        EXPECT_NE(text.back(), ' ');
    }
}

// The keys lie just outside the valid ones, such as 9 after 8, 83 after 82, and P0 and P6 around
// P1 to P5. "1 " and "p1" show that a key must match exactly, with no trimming and no change of
// case.
TEST(StoryTexts, UnknownKeysGiveAnEmptyText) {
    for (const char* key : {"", "0", "9", "83", "P0", "P6", "B3", "E3", "1 ", "p1"})
        EXPECT_STREQ(StoryText(key), "");
}

// The source file holds the 46 lines and nothing else (no key the game would never ask for).
TEST(StoryTexts, TheFileHoldsExactlyTheStoryKeys) {
    std::ifstream file(std::string(KOVRANE_TEST_DATA_DIR) + "/../../data/story.txt", std::ios::binary);
    ASSERT_TRUE(file.good());
    std::set<std::string> expected;
    // The table above supplies the expected keys, so the two cannot drift apart unnoticed.
    for (const StoryLine& line : kLines) expected.insert(line.key);
    std::set<std::string> seen;
    std::string row;
    while (std::getline(file, row)) {
        const size_t tab = row.find('\t');
        // Each row needs a tab between key and text, so even an empty row fails and ends the test.
        ASSERT_NE(tab, std::string::npos) << row;
        // The insertion reports false when the key is already in the set. This catches duplicates,
        // which the comparison of the two sets below could not show.
        EXPECT_TRUE(seen.insert(row.substr(0, tab)).second) << "twice: " << row.substr(0, tab);
    }
    // Equality of the sets fails both for a missing key and for an extra one.
    EXPECT_EQ(seen, expected);
}

// Measures texts with the real fonts, so it depends on generated data. When the fonts cannot be
// loaded its tests are skipped, not failed, and a run without them says nothing about the layout.
class StoryLayoutTest : public shell_test::ShellFixture {
  protected:
    void SetUp() override {
        if (!frontend_test::LoadGeneratedSmallFonts())
            GTEST_SKIP() << "no generated program folder at " << KOVRANE_GAME_DIR;
    }

    static const Font& FontOf(StoryFont font) {
        return font == kBlue ? g_fontSmallBlue : font == kGold ? g_fontSmallGold : g_fontSmallYellow;
    }

    // The last pixel row the wrapped text reaches from top; every word must fit the column.
    int LastRow(const Font& font, int top, int indent, int width, const std::u16string& text, int gap) {
        // Words are measured first because wrapping can only break between them: one word wider
        // than the column would stick out however the lines fall. A failure here is recorded, but
        // the method still returns its row.
        std::u16string word;
        // The added space closes the last word, which would otherwise never be measured.
        for (char16_t c : text + u" ") {
            if (c != u' ') {
                word += c;
                continue;
            }
            EXPECT_LT(DrawText(font, 0, 0, word.c_str(), kNoTint, true, true), width) << "word too wide";
            word.clear();
        }
        const int height =
            DrawTextWrapped(font, 0, top, indent, width, text.c_str(), kNoTint, g_display, gap);
        // The wrapped height includes a gap after the last line, which is taken off again. With
        // the dialogs' gap of -2 this adds 2 rows, and with the gap of 10 used for P5 it removes
        // 10.
        return top + height - gap;
    }
};

TEST_F(StoryLayoutTest, DialogTextsStayInsideTheirFrames) {
    for (const StoryLine& line : kLines) {
        // A width of 0 marks a film text, which the next test measures against its own band.
        if (line.boxWidth == 0) continue;
        SCOPED_TRACE(line.key);
        const Font& font = FontOf(line.font);
        // Blue dialogs start two rows higher than the others, so they have two more rows before
        // the common limit of 83.
        const int offset = line.font == kBlue ? 4 : 6;
        // The text column is 78 narrower than the box: a box of 210 leaves 132. Placeholders are
        // filled with their widest values first, since the raw "%s" would measure far too short.
        EXPECT_LE(LastRow(font, offset, 0, line.boxWidth - 78, Widest(line.key, StoryText(line.key)), -2),
                  83);
    }
}

TEST_F(StoryLayoutTest, FilmTextsStayInsideTheirBands) {
    struct Band {
        const char* key;
        int top, width, gap, lastRow;
    };
    // These positions are specific to the films. P5 starts higher than the other P texts and has a
    // wider line gap, so it gets more height, from 120 to 300. The B texts have a band of 70 rows,
    // from 15 to 85.
    const Band bands[] = {
        {"P1", 260, 200, 0, 320},  {"P2", 260, 200, 0, 320}, {"P3", 260, 200, 0, 320},
        {"P4", 260, 200, 0, 320},  {"E1", 260, 200, 0, 320}, {"E2", 260, 200, 0, 320},
        {"P5", 120, 210, 10, 300}, {"B1", 15, 200, 0, 85},   {"B2", 15, 200, 0, 85},
    };
    for (const Band& band : bands) {
        SCOPED_TRACE(band.key);
        const std::string text = StoryText(band.key);
        // The film texts have no placeholders, so they are measured as they stand, without Widest.
        EXPECT_LE(LastRow(g_fontSmallBlue, band.top, 15, band.width, std::u16string(text.begin(), text.end()),
                          band.gap),
                  band.lastRow);
    }
}

// The surrender scene's two fixed lines, for every race and its technology.
TEST_F(StoryLayoutTest, EndingTextsStayInsideTheirBands) {
    // The two arrays are paired by index: KELAVR goes with Ultimate Shields. Five pairs are
    // measured, not every mix of race and technology, so a new race needs an entry at the same
    // place in both and a higher loop bound.
    const char* races[] = {"XOGNARA", "KELAVR", "HIALIMUS", "ZORDAK", "CRIONORG"};
    const char* technologies[] = {"Personal Teleportations", "Ultimate Shields", "Underwater Settlement",
                                  "Deep Core Mining", "Advanced Robotics"};
    for (int race = 0; race < 5; ++race) {
        SCOPED_TRACE(races[race]);
        // The buffer's 256 units are the limit passed to FormatText, so the two numbers must
        // change together.
        char16_t text[256];
        FormatText(
            text, 256,
            "The rest of the %s race have surrendered to mankind, providing all the highest technologies..",
            races[race]);
        EXPECT_LE(LastRow(g_fontSmallBlue, 5, 0, 230, text, -1), 35);
        FormatText(text, 256, "Using %s's advanced powers, human race can now take advantage of %s.",
                   races[race], technologies[race]);
        // The lower line starts at row 293 and has to end by 320, which leaves 27 rows. It takes
        // both names, so its length varies more than that of the upper line.
        EXPECT_LE(LastRow(g_fontSmallYellow, 293, 0, 230, text, -1), 320);
    }
}

}  // namespace
