// The generated program folder: the image pack and its index as the game's loader reads them,
// every picture decodable at its manifest size with its key kept exact.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "forge.h"
#include "forge/decode.h"
#include "manifest.h"
#include "output_files.h"

namespace {

// The offsets are kept both as text and as numbers because parsing drops leading zeros, and the
// index test has to see them. begin and end bound a half-open byte range in the pack.
struct IndexLine {
    std::string name, beginText, endText;
    long long begin = -1, end = -1;
};

// Expects three whitespace-separated fields on each line, so a blank line makes std::stoll throw.
// A file that can't be opened gives an empty list, which the first test rejects. std::stoll would
// also read "12x" as 12, which is why the digits are checked again on the text.
std::vector<IndexLine> ReadIndex() {
    std::ifstream in(std::string(KOVRANE_GAME_DIR) + "/images/index.txt");
    std::vector<IndexLine> out;
    std::string line;
    while (std::getline(in, line)) {
        std::stringstream ss(line);
        IndexLine l;
        ss >> l.name >> l.beginText >> l.endText;
        l.begin = std::stoll(l.beginText);
        l.end = std::stoll(l.endText);
        out.push_back(l);
    }
    return out;
}

// Widens each byte to one 16-bit unit without decoding, so plain ASCII names keep their values and
// compare by code unit.
std::u16string Units(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

// The index, pack and manifest are loaded once for the suite and only read by the tests, so
// pointers into s_index stay valid throughout each test.
class GamePack : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_index = ReadIndex();
        forge::ReadFileBytes(std::string(KOVRANE_GAME_DIR) + "/images/pack.pak", &s_pack);
        for (const auto& spec : forge::ReadManifestFolder(KOVRANE_FORGE_MANIFEST_DIR))
            s_specs[spec.name] = spec;
    }
    static std::vector<IndexLine> s_index;
    static std::vector<uint8_t> s_pack;
    static std::map<std::string, forge::PictureSpec> s_specs;
};
std::vector<IndexLine> GamePack::s_index;
std::vector<uint8_t> GamePack::s_pack;
std::map<std::string, forge::PictureSpec> GamePack::s_specs;

TEST_F(GamePack, IndexIsSortedByCodeUnitsWithOffsetsInsideThePack) {
    ASSERT_FALSE(s_index.empty());
    ASSERT_LE(s_index.size(), 2048u);
    // Carries the end of one entry to the next, so the ranges must join without gaps or overlaps:
    // 0-100 may be followed by 100-250, but not by 101-250.
    long long expectBegin = 0;
    for (size_t i = 0; i < s_index.size(); ++i) {
        const IndexLine& l = s_index[i];
        SCOPED_TRACE(l.name);
        if (i > 0) {
            // A strict comparison also rejects a name that appears twice.
            EXPECT_LT(Units(s_index[i - 1].name), Units(l.name)) << "binary search needs strict order";
        }
        EXPECT_LE(l.name.size(), 63u);
        // %i reads a leading 0 as octal: offsets are plain decimal.
        for (const std::string* t : {&l.beginText, &l.endText}) {
            // A lone "0" passes as the first offset; "010" fails, since %i would turn it into 8.
            EXPECT_TRUE(*t == "0" || (*t)[0] != '0') << *t;
            EXPECT_EQ(t->find_first_not_of("0123456789"), std::string::npos) << *t;
        }
        EXPECT_EQ(l.begin, expectBegin);
        EXPECT_LT(l.begin, l.end);
        EXPECT_LE(l.end, static_cast<long long>(s_pack.size()));
        expectBegin = l.end;
    }
    // With the ranges joined from 0, this rules out stray bytes after the last picture.
    EXPECT_EQ(expectBegin, static_cast<long long>(s_pack.size()));
}

TEST_F(GamePack, EveryPictureDecodesAtItsManifestSizeWithItsKey) {
    // Equal counts, together with each index name being found below and names being unique by the
    // strict order, leave no manifest picture out.
    ASSERT_EQ(s_index.size(), s_specs.size()) << "the pack holds exactly the manifest";
    for (const IndexLine& l : s_index) {
        SCOPED_TRACE(l.name);
        auto it = s_specs.find(l.name);
        ASSERT_NE(it, s_specs.end());
        const forge::PictureSpec& spec = it->second;
        Decoded d;
        ASSERT_TRUE(DecodePicture(s_pack.data() + l.begin, size_t(l.end - l.begin), &d));
        // A side of zero or less in the spec isn't compared here; spec.check still judges the
        // decoded size, and an empty text from it means no violation.
        if (spec.width > 0) {
            EXPECT_EQ(d.width, spec.width);
        }
        if (spec.height > 0) {
            EXPECT_EQ(d.height, spec.height);
        }
        EXPECT_EQ(spec.check.Violation(d.width, d.height), "");
        // JPEG data begins with the byte FF. The comparison works both ways, so a picture not
        // meant as JPEG must not begin with it.
        EXPECT_EQ(spec.IsJpeg(), s_pack[l.begin] == 0xFF);
    }
}

// The pack the build wrote equals a fresh painting in this process (other compiler flags, maybe
// sanitizers): the forge is deterministic. And the key survives decoding exactly: background
// pixels decode to the key, sprite pixels never do.
TEST_F(GamePack, RepaintingGivesTheSameBytesAndExactKeys) {
    std::vector<forge::PictureSpec> specs;
    for (const auto& [name, spec] : s_specs) specs.push_back(spec);
    forge::Options o;
    std::vector<forge::Painted> painted = forge::PaintAll(specs, o);
    // Paintings are matched to index entries by name, so the order PaintAll returns them in
    // doesn't matter.
    std::map<std::string, const IndexLine*> where;
    for (const IndexLine& l : s_index) where[l.name] = &l;
    for (const forge::Painted& p : painted) {
        SCOPED_TRACE(p.spec.name);
        ASSERT_EQ(p.error, "");
        // Looking up an unknown name inserts a null pointer, which the next check catches before
        // it is used.
        const IndexLine* l = where[p.spec.name];
        ASSERT_NE(l, nullptr);
        std::vector<uint8_t> packed(s_pack.begin() + l->begin, s_pack.begin() + l->end);
        EXPECT_TRUE(packed == p.bytes) << "the pack differs from a fresh painting";
        // JPEG compression is lossy and can't promise an exact key colour, so only the byte
        // comparison applies to those pictures.
        if (!p.spec.key || p.spec.IsJpeg()) continue;
        Decoded d;
        ASSERT_TRUE(DecodePicture(packed.data(), packed.size(), &d));
        ASSERT_EQ(d.px.size(), p.picture.isKey.size());
        // Counts both kinds of error, a key pixel that lost the key and a sprite pixel that gained
        // it, and reports one total instead of a failure per pixel.
        size_t wrong = 0;
        for (size_t i = 0; i < d.px.size(); ++i)
            if ((d.px[i] == *p.spec.key) != (p.picture.isKey[i] != 0)) ++wrong;
        EXPECT_EQ(wrong, 0u) << "pixels whose key state changed in the file";
    }
}

TEST_F(GamePack, StartUpFindsEveryPictureItLoadsWithTheKeyItPasses) {
    std::ifstream in(std::string(KOVRANE_TEST_DATA_DIR) + "/startup_pictures.tsv");
    std::set<std::string> names;
    for (const IndexLine& l : s_index) names.insert(l.name);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream ss(line);
        std::string name, key;
        // Fields are split on tabs, so a name may contain spaces.
        std::getline(ss, name, '\t');
        std::getline(ss, key, '\t');
        ++count;
        SCOPED_TRACE(name);
        EXPECT_TRUE(names.count(name)) << "missing picture";
        auto it = s_specs.find(name);
        if (it == s_specs.end()) continue;
        if (key == "none") {
            EXPECT_FALSE(it->second.key.has_value());
        } else {
            ASSERT_TRUE(it->second.key.has_value());
            // The key is hexadecimal text: "F81F" is compared as 63519.
            EXPECT_EQ(*it->second.key, std::stoul(key, nullptr, 16));
        }
    }
    // Also catches a data file that failed to open, since the loop would then never run and count
    // would stay 0.
    EXPECT_EQ(count, 456);
}

// A picture's mean step across a line of pixels (565 channels), between columns or rows a and b.
double LineStep(const Decoded& d, bool columns, int a, int b) {
    const int n = columns ? d.height : d.width;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        uint16_t p = columns ? d.px[size_t(i) * d.width + a] : d.px[size_t(a) * d.width + i];
        uint16_t q = columns ? d.px[size_t(i) * d.width + b] : d.px[size_t(b) * d.width + i];
        // Green has six bits against five for red and blue, so its step is halved to weigh about
        // the same. White against black gives 31 + 31.5 + 31 = 93.5.
        sum += std::abs((p >> 11) - (q >> 11)) + std::abs(((p >> 5) & 63) - ((q >> 5) & 63)) / 2.0 +
               std::abs((p & 31) - (q & 31));
    }
    return sum / n;
}

TEST_F(GamePack, StoryFilmsFindTheirPicturesAtTheSizesTheyDraw) {
    std::ifstream in(std::string(KOVRANE_TEST_DATA_DIR) + "/story_pictures.tsv");
    std::map<std::string, const IndexLine*> where;
    for (const IndexLine& l : s_index) where[l.name] = &l;
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream ss(line);
        std::string name, key, width, height, rule;
        std::getline(ss, name, '\t');
        std::getline(ss, key, '\t');
        std::getline(ss, width, '\t');
        std::getline(ss, height, '\t');
        std::getline(ss, rule, '\t');
        ++count;
        SCOPED_TRACE(name);
        auto it = s_specs.find(name);
        ASSERT_NE(it, s_specs.end()) << "missing picture";
        if (key == "none") {
            EXPECT_FALSE(it->second.key.has_value());
        } else {
            ASSERT_TRUE(it->second.key.has_value());
            EXPECT_EQ(*it->second.key, std::stoul(key, nullptr, 16));
        }
        // A "-" row checks only the picture's presence and key, so its size fields are never
        // parsed.
        if (rule == "-") continue;
        const IndexLine* l = where[name];
        ASSERT_NE(l, nullptr);
        Decoded d;
        ASSERT_TRUE(DecodePicture(s_pack.data() + l->begin, size_t(l->end - l->begin), &d));
        const int w = std::stoi(width), h = std::stoi(height);
        // Any rule other than "exact" sets a minimum: the picture may be larger than the size
        // listed, but not smaller.
        if (rule == "exact") {
            EXPECT_EQ(d.width, w);
            EXPECT_EQ(d.height, h);
        } else {
            EXPECT_GE(d.width, w);
            EXPECT_GE(d.height, h);
        }
    }
    EXPECT_EQ(count, 45);

    // The film's tiles are drawn on a 256 px grid: each meets itself across its edges no
    // harder than its neighbouring lines meet each other.
    for (const char* tile : {"z1_fon_cykle256x256.gif", "z1_fog_atmosphere.gif"}) {
        SCOPED_TRACE(tile);
        const IndexLine* l = where[tile];
        ASSERT_NE(l, nullptr);
        Decoded d;
        ASSERT_TRUE(DecodePicture(s_pack.data() + l->begin, size_t(l->end - l->begin), &d));
        // Columns test the join of the right edge to the left, rows that of the bottom to the top.
        for (bool columns : {true, false}) {
            // This is both the index of the final line and the number of neighbouring pairs
            // inside: 256 lines have 255 steps.
            const int last = (columns ? d.width : d.height) - 1;
            double inside = 0;
            for (int i = 0; i < last; ++i) inside += LineStep(d, columns, i, i + 1);
            // The seam may be twice the average inner step plus 0.5: an average of 1.5 allows 3.5.
            // The added 0.5 leaves a little room for a flat tile, whose average is 0.
            EXPECT_LE(LineStep(d, columns, last, 0), inside / last * 2.0 + 0.5);
        }
    }
}

}  // namespace
