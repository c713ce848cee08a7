// The text files of the program folder, read back by the rules of their readers.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "output_files.h"

namespace {

// The bytes are copied unchanged, so CRs, zero bytes and the halves of UTF-16 units reach the
// tests just as they lie on disk.
std::string GameFile(const std::string& name) {
    std::vector<uint8_t> b;
    forge::ReadFileBytes(std::string(KOVRANE_GAME_DIR) + "/" + name, &b);
    return std::string(b.begin(), b.end());
}

// Splits at any whitespace, line breaks included, so the checks built on it see a flat run of
// words; blank text gives an empty vector.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> t;
    std::stringstream ss(text);
    std::string w;
    while (ss >> w) t.push_back(w);
    return t;
}

TEST(TextFiles, QuotesAreUtf16RecordsTheLoadingScreenCanShow) {
    std::string bytes = GameFile("quotes_u.txt");
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(bytes.size() % 2, 0u);
    ASSERT_LE(bytes.size(), 20000u);
    std::u16string units;
    // Low byte first: 0x51 0x00 becomes 'Q'. Each byte goes through uint8_t because a signed char
    // of 0x80 or more would extend its sign over the other half of the unit.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units +=
            static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
    EXPECT_NE(units[0], u'\xFEFF') << "a byte-order mark would be shown as text";
    EXPECT_EQ(units.find(u'\r'), std::u16string::npos) << "a CR would be shown as text";
    EXPECT_EQ(units.find(u'\0'), std::u16string::npos) << "a zero unit ends the reading";
    // The reader's walk: LF ends a line; quote and author alternate.
    std::vector<std::u16string> lines;
    std::u16string cur;
    for (char16_t u : units) {
        if (u == u'\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += u;
        }
    }
    // Anything left in cur had no LF after it and never reached lines, so the checks below would
    // miss it.
    EXPECT_TRUE(cur.empty()) << "the last line ends with LF";
    ASSERT_EQ(lines.size() % 2, 0u);
    // Two lines make one record, so 18 to 30 quotes means 36 to 60 lines.
    EXPECT_GE(lines.size() / 2, 18u);
    EXPECT_LE(lines.size() / 2, 30u);
    for (const auto& l : lines) {
        // An empty line would still take a turn in the alternation and swap quotes with authors
        // from there on.
        EXPECT_FALSE(l.empty());
        EXPECT_LT(l.size(), 254u);
    }
}

TEST(TextFiles, PlanetNamesAreCapitalTokensEnoughForTheGalaxy) {
    std::vector<std::string> names = Tokens(GameFile("planetnames.txt"));
    EXPECT_GE(names.size(), 50u);
    EXPECT_LE(names.size(), 99u);
    // The set drops repeats, so it comes out smaller than the list as soon as one name occurs
    // twice.
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size()) << "every planet has its own name";
    EXPECT_TRUE(forge::CheckPlanetNames(GameFile("planetnames.txt")).empty());
}

TEST(TextFiles, InitParametersSetEveryDebugSwitchToZero) {
    // The parameter reader: ':' alone toggles comments; CHANGESTATE g_KEY VALUE.
    std::map<std::string, std::string> values;
    std::vector<std::string> t = Tokens(GameFile("init.aas"));
    bool comment = false;
    for (size_t i = 0; i < t.size(); ++i) {
        // Only a token that is exactly ':' toggles; a colon glued to a word leaves the state
        // alone.
        if (t[i] == ":") {
            comment = !comment;
            continue;
        }
        if (comment || t[i] != "CHANGESTATE" || i + 2 >= t.size()) continue;
        values[t[i + 1]] = t[i + 2];
        // Steps over key and value; with CHANGESTATE at 0, i becomes 2 and the loop's own
        // increment moves on to token 3.
        i += 2;
    }
    EXPECT_FALSE(comment) << "the comment block must be closed";
    for (const char* key : {"g_debugNoWeaponsClear", "g_debugFastCompletition", "g_debugGiveMoney",
                            "g_debugLandKovraned", "g_instantQuitEnabled"}) {
        // Looked up with count first, because operator[] would insert a missing key and spoil the
        // size check below.
        ASSERT_TRUE(values.count(key)) << key;
        EXPECT_EQ(values[key], "0") << key;
    }
    EXPECT_EQ(values.size(), 5u) << "the comment's example entries must stay comment";
}

TEST(TextFiles, HelpPagesParseAndPlaceOnlyPackedPictures) {
    std::set<std::string> packed;
    std::ifstream index(std::string(KOVRANE_GAME_DIR) + "/images/index.txt");
    // The two fields after the name are read only to keep the stream in step, three words to a
    // record.
    std::string name, b, e;
    while (index >> name >> b >> e) packed.insert(name);
    for (const char* page : {"instructions.txt", "credits.txt"}) {
        std::vector<std::string> images;
        std::string text = GameFile(page);
        ASSERT_FALSE(text.empty()) << page;
        EXPECT_TRUE(forge::CheckHelpPage(text, page, &images).empty()) << page;
        for (const auto& n : images) EXPECT_TRUE(packed.count(n)) << page << " places " << n;
    }
}

TEST(TextFiles, ChecksCatchWhatTheReadersWouldMishandle) {
    std::vector<std::string> images;
    EXPECT_FALSE(forge::CheckPlanetNames("ALPHA beta").empty());
    EXPECT_FALSE(forge::CheckParameterFile(": open comment CHANGESTATE g_debugGiveMoney 0", "x.aas").empty());
    EXPECT_FALSE(forge::CheckParameterFile("CHANGESTATE m_bulletBaseSpeed 300", "x.aas").empty())
        << "an m_ key needs a set index and a value";
    // If "comment:" closed the comment, the lone ':' further on would open a new one and leave it
    // unclosed. The m_ key has both its numbers here, set index 0 and value 50.
    EXPECT_TRUE(forge::CheckParameterFile(
                    ": a comment: glued colons stay words : CHANGESTATE m_gaussDamage 0 50", "x.aas")
                    .empty());
    EXPECT_FALSE(forge::CheckHelpPage("<text 7 0 5> words", "p.txt", &images).empty()) << "font code 7";
    EXPECT_FALSE(forge::CheckHelpPage("<text 1 0 5> <image 1 2 12345 pic.gif>", "p.txt", &images).empty())
        << "the name needs a lone '>' after it";
    std::vector<std::string> errors;
    forge::ConvertQuotes("only a quote\n", &errors);
    EXPECT_FALSE(errors.empty());
    errors.clear();
    std::string many;
    // Eighteen records, the fewest the shipped quotes file may hold, each closed by a blank line.
    for (int i = 0; i < 18; ++i) many += "Quote " + std::to_string(i) + "\n- Author\n\n";
    std::vector<uint8_t> bytes = forge::ConvertQuotes(many, &errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_GE(bytes.size(), 4u);
    // 'Q' followed by zero shows the low byte comes first and no byte-order mark precedes the
    // text.
    EXPECT_EQ(bytes[0], 'Q');
    EXPECT_EQ(bytes[1], 0);
}

}  // namespace
