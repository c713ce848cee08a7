// Reading the manifest, and the refusals: a manifest the game could not use never becomes a pack.
#include "manifest.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>

#include "forge.h"
#include "output_files.h"
#include "painters/painter.h"

namespace {

namespace fs = std::filesystem;

TEST(Manifest, NamePatternsExpandIntoFramesAndRows) {
    struct Case {
        const char* pattern;
        std::vector<std::string> names;
    };
    // The width of the first number sets the padding: "01" keeps two digits, while "9" grows to
    // "10" unpadded. With two groups the last one runs fastest, so both numbers of "xen" come
    // before "cen".
    const Case cases[] = {
        {"exp_{01..03}.gif", {"exp_01.gif", "exp_02.gif", "exp_03.gif"}},
        {"flinder_{9..11}.gif", {"flinder_9.gif", "flinder_10.gif", "flinder_11.gif"}},
        {"pulson_{02,04..05}.gif", {"pulson_02.gif", "pulson_04.gif", "pulson_05.gif"}},
        {"ship{xen,cen}{1..2}.gif", {"shipxen1.gif", "shipxen2.gif", "shipcen1.gif", "shipcen2.gif"}},
        {"plain.gif", {"plain.gif"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const auto& e : forge::ExpandPattern(c.pattern)) got.push_back(e.name);
        EXPECT_EQ(got, c.names) << c.pattern;
    }
}

TEST(Manifest, LinesCarryTheirFrameAndSubstituteGroupValues) {
    auto specs = forge::ParseManifest(
        "# comment\n"
        "r{a,b}_{1..3}.gif\t20x10\t0x07E0\tmax=*x12\tfill\tcolor=#102030 tag=$1-$2 at=$f/$n label=\"two "
        "words\"\n"
        "big.jpg\t240x320\tnone\texact=240x320\tfill\n",
        "group", "test.tsv");
    // Two rows of three frames from the first pattern, plus the JPEG, make 7. Specs lie row by
    // row, so row 1, frame 1 is at 1 * 3 + 1 = 4.
    ASSERT_EQ(specs.size(), 7u);
    const forge::PictureSpec& s = specs[4];  // rb_2.gif
    EXPECT_EQ(s.name, "rb_2.gif");
    EXPECT_EQ(s.frame, 1);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.row, 1);
    EXPECT_EQ(s.rows, 2);
    EXPECT_EQ(s.width, 20);
    EXPECT_EQ(*s.key, 0x07E0);
    // $1 and $2 are the values of the first and second brace groups, here "b" and "2". $f is the
    // zero-based frame and $n the frames in a row, hence "1/3" for the second of three.
    EXPECT_EQ(s.params.Str("tag"), "b-2");
    EXPECT_EQ(s.params.Str("at"), "1/3");
    EXPECT_EQ(s.params.Str("label"), "two words");
    // The star leaves the width free, so only the height counts: 12 is still allowed, 13 is not.
    // An empty string means the size keeps the rule.
    EXPECT_EQ(s.check.Violation(20, 12), "");
    EXPECT_NE(s.check.Violation(20, 13), "");
    EXPECT_FALSE(specs[6].key.has_value());
    EXPECT_TRUE(specs[6].IsJpeg());
}

// Each text holds its one fault on its first line, so the message must carry "bad.tsv:1". An
// exception of another type is not caught here and fails the test.
TEST(Manifest, MalformedLinesAreRefusedWithTheirPlace) {
    const char* bad[] = {
        "a.gif\t10\tnone\t-\tfill\n",             // size without x
        "a.gif\t10x10\t0x12\t-\tfill\n",          // key with two digits
        "a.gif\t10x10\tnone\tabout=3x3\tfill\n",  // unknown check
        "a{1..}.gif\t10x10\tnone\t-\tfill\n",     // broken range
        "a.gif\t10x10\tnone\n",                   // too few columns
        "a.gif\t10x10\tnone\t-\tfill\tcolor\n",   // parameter without value
    };
    for (const char* text : bad) {
        try {
            forge::ParseManifest(text, "g", "bad.tsv");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const forge::ForgeError& e) {
            EXPECT_NE(std::string(e.what()).find("bad.tsv:1"), std::string::npos) << e.what();
        }
    }
}

// These manifests all parse; their faults show only when the expanded specs are checked. In the
// second case a{1..3}.gif already yields a2.gif, so the plain a2.gif collides with it.
TEST(Manifest, ValidationRefusesWhatTheGameCouldNotUse) {
    struct Case {
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"a.gif\t4x4\tnone\t-\tfill\na.gif\t4x4\tnone\t-\tfill\n", "duplicate name a.gif"},
        {"a{1..3}.gif\t4x4\tnone\t-\tfill\na2.gif\t4x4\tnone\t-\tfill\n", "duplicate name a2.gif"},
        {"Rock.gif\t4x4\tnone\t-\tfill\nrock.gif\t4x4\tnone\t-\tfill\n", "differs only in case"},
        {"bar.gif\t145x7\tnone\texact=146x7\tfill\n", "breaks its rule: exactly 146x7"},
        {"face.gif\t72x84\tnone\tmax=72x83\tfill\n", "breaks its rule: at most 72x83"},
        {"strip.gif\t100x3\tnone\tmin=*x4\tfill\n", "breaks its rule: at least *x4"},
        {"splash.jpg\t8x8\t0x0000\t-\tfill\n", "JPEG with a colour key"},
        {"two words.gif\t4x4\tnone\t-\tfill\n", "not a picture name"},
        {"noext\t4x4\tnone\t-\tfill\n", "not a picture name"},
    };
    for (const Case& c : cases) {
        auto errors = forge::ValidateManifest(forge::ParseManifest(c.text, "g", "t.tsv"));
        // Exactly one error per case: the intended fault must be found and must not set off
        // others. The assertion also guards the errors[0] below.
        ASSERT_EQ(errors.size(), 1u) << c.text;
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
    }
    EXPECT_TRUE(
        forge::ValidateManifest(forge::ParseManifest("ok.gif\t146x7\tnone\texact=146x7\tfill\n", "g", "t"))
            .empty());
}

// Whole runs over tiny manifests: refused ones write nothing, a good one writes a pack.
class ForgeRun : public ::testing::Test {
  protected:
    void SetUp() override {
        // A folder of this run's own: several builds may run these tests at once.
        std::string pattern = (fs::temp_directory_path() / "kovrane_forge_test_XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable buffer, and pattern holds
        // the real folder name only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        fs::create_directories(m_dir / "manifest");
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // Returns the forge's exit code, 0 for success. The temporary stream closes at the end of its
    // statement, so the manifest is on disk before the forge reads it. A second call in one test
    // replaces the manifest but keeps the output folder.
    int Run(const std::string& manifest) {
        std::ofstream(m_dir / "manifest" / "m.tsv") << manifest;
        forge::Options o;
        o.manifestDir = (m_dir / "manifest").string();
        o.outDir = (m_dir / "out").string();
        o.quiet = true;
        o.jobs = 2;
        return forge::RunForge(o);
    }
    // The index stands for the whole pack here: once it exists, a run has written output.
    bool Wrote() const { return fs::exists(m_dir / "out" / "images" / "index.txt"); }
    fs::path m_dir;
};

TEST_F(ForgeRun, RefusesSpritePixelsThatHitTheKey) {
    // #070307 truncates to 0x0000, the key: that sprite would have holes in the game.
    EXPECT_NE(Run("hole.gif\t4x4\t0x0000\t-\tfill\tcolor=#070307\n"), 0);
    EXPECT_FALSE(Wrote());
    // The same collision at the bright end: fc >> 3 is 31 and fe >> 2 is 63, all bits set, which
    // gives 0xFFFF.
    EXPECT_NE(Run("white.gif\t4x4\t0xFFFF\t-\tfill\tcolor=#fcfefc\n"), 0);
}

TEST_F(ForgeRun, RefusesDuplicatesAndBrokenSizesBeforePainting) {
    EXPECT_NE(Run("a.gif\t4x4\tnone\t-\tfill\na.gif\t4x4\tnone\t-\tfill\n"), 0);
    EXPECT_NE(Run("bar.gif\t140x7\tnone\texact=146x7\tbar\n"), 0);
    EXPECT_NE(Run("a.gif\t4x4\tnone\t-\tno_such_painter\n"), 0);
    // The three runs share one output folder, so this single check covers them all.
    EXPECT_FALSE(Wrote());
}

TEST_F(ForgeRun, WritesASortedPackOfAGoodManifest) {
    // b.gif is listed first so that the order in the index proves the sorting. Its colour #080808
    // becomes 0x0841 in 16 bits, just clear of the key 0x0000.
    ASSERT_EQ(Run("b.gif\t4x4\t0x0000\t-\tfill\tcolor=#080808\na.gif\t3x2\tnone\t-\tfill\tcolor=#ff0000\n"),
              0);
    std::ifstream in(m_dir / "out" / "images" / "index.txt");
    std::string n1, n2;
    long b1, e1, b2, e2;
    in >> n1 >> b1 >> e1 >> n2 >> b2 >> e2;
    EXPECT_EQ(n1, "a.gif");
    EXPECT_EQ(n2, "b.gif");
    // Each index line gives a begin and an end offset into pack.pak. The first picture starts at
    // 0, the second starts where the first ends, and the last end equals the file size, so the
    // pack has no header, gap or trailer.
    EXPECT_EQ(b1, 0);
    EXPECT_EQ(e1, b2);
    EXPECT_EQ(static_cast<uintmax_t>(e2), fs::file_size(m_dir / "out" / "images" / "pack.pak"));
}

TEST_F(ForgeRun, SameManifestSameBytes) {
    const char* m =
        "bar.gif\t146x7\tnone\texact=146x7\tbar\tsegment=6\nz.gif\t5x5\t0x0000\t-\tfill\tcolor=#2080ff\n";
    // The first pack must be read before the second run, which writes to the same path.
    ASSERT_EQ(Run(m), 0);
    std::vector<uint8_t> first, second;
    forge::ReadFileBytes((m_dir / "out" / "images" / "pack.pak").string(), &first);
    ASSERT_EQ(Run(m), 0);
    forge::ReadFileBytes((m_dir / "out" / "images" / "pack.pak").string(), &second);
    EXPECT_EQ(first, second);
    // Two packs that both read as empty would compare equal, so this makes the comparison above
    // count.
    EXPECT_FALSE(first.empty());
}

}  // namespace

namespace {

// Only something to register; the test never calls it.
forge::Canvas Blank(const forge::PaintContext&) {
    return forge::Canvas(1, 1);
}

TEST(Painters, ANameTakenTwiceIsRefused) {
    forge::PainterMap map;
    map["blank"] = Blank;
    // In a std::map this assignment would silently replace the first painter; PainterMap throws
    // instead, so two painters cannot share a name unnoticed.
    EXPECT_THROW(map["blank"] = Blank, forge::ForgeError);
    EXPECT_FALSE(forge::Painters().empty()) << "the real painters all have names of their own";
}

}  // namespace
