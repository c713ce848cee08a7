/*
 * Loads pictures by name from a pack and checks the surface, its colour key, the loading callback
 * and the text printed to stderr. A test writes an index and a pack into its program folder, calls
 * Load, then inspects m_image and m_stderr. The later tests put a solid bar picture in place and
 * read the screen back to see how far each load moved the loading bar. The pack index, the mirror
 * flag, the callback and the bar state are globals shared by the loader and the tests.
 */
#include "shell/image_pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "resource_fixture.h"
#include "shell/loading_screen.h"

namespace {

using namespace test_resources;

class ImagePackTest : public DisplayFixture {
  protected:
    // This body runs before the base fixture is destroyed, so the picture is released while the
    // fixture's display still exists.
    ~ImagePackTest() override { FreeImage(&m_image); }

    // Loads a name and tells whether a picture came back; the message boxes are kept.
    bool Load(const char16_t* name, int32_t key = kNoColourKey) {
        // The previous picture goes first, so a non-null m_image afterwards can only come from
        // this request.
        FreeImage(&m_image);
        testing::internal::CaptureStderr();
        LoadPackedImage(&m_display, &m_image, name, key);
        m_stderr = testing::internal::GetCapturedStderr();
        return m_image != nullptr;
    }

    ProgramFolder m_folder;
    Surface* m_image = nullptr;
    std::string m_stderr;
};

TEST_F(ImagePackTest, FindsTheFirstTheLastAndEveryNameBetween) {
    // Writing the pack also leaves the index read, which is why the count can be checked straight
    // away. Width and colour differ for each entry, so a lookup that lands on a neighbour is
    // noticed.
    m_folder.WritePack({{"a.gif", PlainGif(1, 1, 0x1111)},
                        {"b.gif", PlainGif(2, 1, 0x2222)},
                        {"c.gif", PlainGif(3, 1, 0x3333)},
                        {"d.gif", PlainGif(4, 1, 0x4444)}});
    ASSERT_EQ(g_packIndexCount, 4);
    const struct {
        const char16_t* name;
        int32_t width;
        uint16_t colour;
    } cases[] = {{u"a.gif", 1, 0x1111}, {u"b.gif", 2, 0x2222}, {u"c.gif", 3, 0x3333}, {u"d.gif", 4, 0x4444}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Load(c.name)) << Utf16ToUtf8(c.name);
        EXPECT_EQ(m_image->m_width, c.width);
        EXPECT_EQ(PixelOf(m_image, 0, 0), c.colour);
        EXPECT_EQ(m_image->m_colorKey, -1);
    }
    // Names that sort before, between and after the entries, and prefixes of them.
    for (const char16_t* name : {u"", u"0.gif", u"a", u"a.gif2", u"bb.gif", u"e.gif"}) {
        // The whole name has to match: "a" is only the start of a.gif, and "a.gif2" only begins
        // with it.
        EXPECT_FALSE(Load(name)) << Utf16ToUtf8(name);
    }
}

// With one entry the first and the last are the same, the smallest index a search can succeed in.
TEST_F(ImagePackTest, AnIndexOfOneEntryFindsIt) {
    m_folder.WritePack({{"only.gif", PlainGif(2, 2, 0xF800)}});
    ASSERT_TRUE(Load(u"only.gif", 0xF800));
    EXPECT_EQ(m_image->m_colorKey, 0xF800);
}

TEST_F(ImagePackTest, AMissingNameShowsTheBoxLeavesNoPictureAndStillCallsBack) {
    m_folder.WritePack({{"a.gif", PlainGif(1, 1, 0x1111)}});
    // The counter is static so that the lambda can reach it without a capture and still convert to
    // a plain function pointer. It is zeroed below because a static keeps its value when the test
    // is repeated in one process.
    static int calls;
    calls = 0;
    g_loadingCallback = [] { ++calls; };
    EXPECT_FALSE(Load(u"nope.gif", 0));
    // The callback also runs for a failed load, so it counts pictures asked for rather than
    // pictures found.
    EXPECT_EQ(calls, 1);
    EXPECT_NE(m_stderr.find(
                  "Fatal Error: Failed loading image: nope.gif. You either run out of RAM, or have an old "
                  "pocket pc 2002 device. In latter case, go to thegame's folder and manually run "
                  "kovrane2002.exe."),
              std::string::npos)
        << m_stderr;
    EXPECT_NE(m_stderr.find("missing picture nope.gif"), std::string::npos);
    EXPECT_TRUE(Load(u"a.gif"));
    EXPECT_EQ(calls, 2);
}

TEST_F(ImagePackTest, MirroredLoadsPutColumnKAtWidthMinusOneMinusKWithTheKeyOnTheCopy) {
    // All ten pixels differ: the top row runs from 0x0800 to 0x2800 and the bottom row from 1 to
    // 5. A swapped row or a column that is off by one therefore shows. With width 5, column 0
    // lands in column 4 and column 2 stays in place.
    Picture picture(5, 2);
    for (int32_t x = 0; x < 5; ++x) {
        picture.At(x, 0) = static_cast<uint16_t>(0x0800 * (x + 1));
        picture.At(x, 1) = static_cast<uint16_t>(x + 1);
    }
    m_folder.WritePack({{"m.gif", EncodeGif(picture)}});
    g_loadMirrored = 1;
    // The key is the colour of the top left pixel. The check for k = 0 expects that pixel in
    // column 4, so the mirroring has to copy key-coloured pixels too.
    ASSERT_TRUE(Load(u"m.gif", 0x0800));
    g_loadMirrored = 0;
    ASSERT_EQ(m_image->m_width, 5);
    for (int32_t k = 0; k < 5; ++k) {
        EXPECT_EQ(PixelOf(m_image, 4 - k, 0), picture.At(k, 0)) << k;
        EXPECT_EQ(PixelOf(m_image, 4 - k, 1), picture.At(k, 1)) << k;
    }
    EXPECT_EQ(m_image->m_colorKey, 0x0800);
    // The back buffer is the render target again.
    EXPECT_EQ(m_display.GetRenderTarget(), &m_backBuffer);
}

TEST_F(ImagePackTest, EntriesReachingOutsideThePackLoadNothing) {
    const std::vector<uint8_t> gif = PlainGif(1, 1, 0x1234);
    const std::string size = std::to_string(gif.size());
    // Each line holds a name, a start and an end offset. The first four have a negative start, an
    // end one byte past the pack, an end before the start, and an end at the largest 32-bit value.
    // Only e.gif describes exactly the bytes of the pack.
    m_folder.WriteRawPack("a.gif -1 " + size + "\nb.gif 0 " + std::to_string(gif.size() + 1) +
                              "\nc.gif 5 2\n" + "d.gif 0 2147483647\ne.gif 0 " + size + "\n",
                          gif);
    // Entries with bad ranges still count in the index; they are refused when the picture is
    // loaded.
    ASSERT_EQ(g_packIndexCount, 5);
    for (const char16_t* name : {u"a.gif", u"b.gif", u"c.gif", u"d.gif"}) {
        EXPECT_FALSE(Load(name)) << Utf16ToUtf8(name);
    }
    EXPECT_TRUE(Load(u"e.gif"));
}

// A pack cut short in place while the game runs: reading the lost pages of the mapping would be
// a bus error, so the pictures past the new end fail to load and those before it still load.
TEST_F(ImagePackTest, APackCutShortAfterStartUpLoadsWhatItStillHolds) {
    const std::vector<uint8_t> gif = PlainGif(3, 2, 0x4321);
    std::vector<uint8_t> pack = gif;
    // The padding puts b.gif at offset 12288, while a.gif lies at the very start. Cutting the file
    // to 4096 bytes then removes b.gif completely and leaves a.gif whole.
    pack.resize(3 * 4096, 0);
    pack.insert(pack.end(), gif.begin(), gif.end());
    const std::string size = std::to_string(gif.size());
    m_folder.WriteRawPack(
        "a.gif 0 " + size + "\nb.gif " + std::to_string(3 * 4096) + " " + std::to_string(pack.size()) + "\n",
        pack);
    // Loading b.gif before the cut shows that its entry was good, so the later failure comes from
    // the shortened file.
    ASSERT_TRUE(Load(u"b.gif"));
    std::filesystem::resize_file(m_folder.Folder().HostPath("images/pack.pak"), 4096);
    EXPECT_FALSE(Load(u"b.gif"));
    EXPECT_NE(m_stderr.find("b.gif"), std::string::npos) << "the failure is reported";
    EXPECT_TRUE(Load(u"a.gif"));
}

TEST_F(ImagePackTest, IndexNumbersReadAsCIntegersAndNamesAreCutAt63Units) {
    const std::vector<uint8_t> gif = PlainGif(1, 1, 0x1234);
    const std::string longName(70, 'x');
    // 0x.. is hexadecimal and a leading 0 octal.
    const std::string end = std::to_string(gif.size());
    char hexEnd[16], octEnd[16];
    // A size of 35, for instance, would be written as 0x23 here and as 043 on the next line.
    std::snprintf(hexEnd, sizeof(hexEnd), "0x%zx", gif.size());
    std::snprintf(octEnd, sizeof(octEnd), "0%zo", gif.size());
    // The three lines also vary the layout: spaces or a tab between the fields, a line end with or
    // without a carriage return, and no line end after the last entry.
    m_folder.WriteRawPack(
        std::string("h.gif 0x0 ") + hexEnd + "\r\no.gif\t00 " + octEnd + "\n" + longName + " 0 " + end, gif);
    ASSERT_EQ(g_packIndexCount, 3);
    EXPECT_EQ(g_packIndex[0].m_end, static_cast<int32_t>(gif.size()));
    EXPECT_EQ(g_packIndex[1].m_end, static_cast<int32_t>(gif.size()));
    EXPECT_TRUE(Load(u"h.gif"));
    EXPECT_TRUE(Load(u"o.gif"));
    const std::u16string cut(63, u'x');
    // The string is built up to the terminator, so equality with 63 units also shows that the cut
    // name is terminated.
    EXPECT_EQ(std::u16string(g_packIndex[2].m_name), cut);
    EXPECT_TRUE(Load(cut.c_str()));
}

TEST_F(ImagePackTest, TheIndexHoldsAtMost2048Entries) {
    std::string index;
    for (int i = 0; i < 2100; ++i) {
        char line[32];
        // Zero padding keeps the names in sorted order. The first 2048 lines are p0000 to p2047,
        // so the last 52 of the 2100 are dropped.
        std::snprintf(line, sizeof(line), "p%04d.gif 0 0\n", i);
        index += line;
    }
    m_folder.WriteRawPack(index, {});
    EXPECT_EQ(g_packIndexCount, 2048);
    EXPECT_EQ(std::u16string(g_packIndex[2047].m_name), u"p2047.gif");
}

TEST_F(ImagePackTest, WithoutIndexOrPackEveryLoadFails) {
    LoadImagePack(u"images\\none.txt", u"images\\none.pak");
    EXPECT_EQ(g_packIndexCount, 0);
    EXPECT_FALSE(g_packFile.IsOpen());
    EXPECT_FALSE(Load(u"a.gif"));
}

TEST_F(ImagePackTest, LoadSingleImageReadsAFileOfTheProgramFolderWithoutCallingBack) {
    m_folder.Folder().Write("single.gif", PlainGif(3, 2, 0x0F0F));
    static int calls;
    calls = 0;
    g_loadingCallback = [] { ++calls; };
    LoadSingleImage(&m_display, &m_image, u"single.gif", 0x0F0F);
    ASSERT_NE(m_image, nullptr);
    EXPECT_EQ(m_image->m_width, 3);
    EXPECT_EQ(m_image->m_colorKey, 0x0F0F);
    // Freed here so that the null check after the failing load isn't met by the picture from the
    // first one.
    FreeImage(&m_image);
    testing::internal::CaptureStderr();
    LoadSingleImage(&m_display, &m_image, u"missing.gif", 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_image, nullptr);
    EXPECT_NE(err.find("Fatal Error: Failed loading image: missing.gif\n"), std::string::npos) << err;
    // One good and one failed load leave the count at zero, unlike LoadPackedImage, which calls
    // back in both cases.
    EXPECT_EQ(calls, 0);
}

// --- the loading bar -----------------------------------------------------------------------------

class LoadingBarTest : public ImagePackTest {
  protected:
    // One solid colour over the full 146 by 7 strip lets a single pixel tell bar from cleared
    // background.
    LoadingBarTest() {
        m_folder.WritePack({{"p.gif", PlainGif(1, 1, 0x1234)}});
        g_loadingBarImage = m_display.CreateSurface(146, 7);
        for (int32_t y = 0; y < 7; ++y) {
            for (int32_t x = 0; x < 146; ++x) g_loadingBarImage->Row(y)[x] = 0x07E0;
        }
    }
    ~LoadingBarTest() override { FreeImage(&g_loadingBarImage); }

    // The bar's row on screen, columns 0-145 of the strip: true where the bar is drawn.
    std::string BarRow() const {
        std::string row;
        // The strip is centred on (120, 160): half of 146 is 73, so it covers columns 47 to 192,
        // and its top row is 157.
        for (int32_t p = 0; p < 146; ++p) row += Pixel(120 - 73 + p, 160 - 3) == 0x07E0 ? '#' : '.';
        return row;
    }
};

TEST_F(LoadingBarTest, TheBarReaches144After24PicturesAndThe25thStartsItAgain) {
    ShowLoadingMessage(120, 160, u"Loading..", false, false, false);
    EXPECT_EQ(g_loadingProgress, 0);
    g_loadingCallback = LoadingProgressStep;
    // Each picture adds 6 columns, so 24 of them give 144. The next one starts again from zero and
    // ends at 6, with the old columns cleared.
    for (int i = 0; i < 24; ++i) Load(u"p.gif");
    EXPECT_EQ(g_loadingProgress, 144);
    EXPECT_EQ(BarRow(), std::string(144, '#') + "..");
    Load(u"p.gif");
    EXPECT_EQ(g_loadingProgress, 6);
    EXPECT_EQ(BarRow(), std::string(6, '#') + std::string(140, '.'));
    // The clearing reaches one pixel around the bar.
    EXPECT_EQ(Pixel(120 - 74, 160 - 4), 0);
    // Every step presents once and takes the back buffer again.
    EXPECT_EQ(g_framePresented, 0);
}

TEST_F(LoadingBarTest, AMessageMakesItsCentreThePlaceOfTheBar) {
    // A value other than zero makes the reset by the message visible.
    g_loadingProgress = 60;
    ShowLoadingMessage(100, 200, u"Loading..", false, false, false);
    EXPECT_EQ(g_loadingBoxX, 100);
    EXPECT_EQ(g_loadingBoxY, 200);
    EXPECT_EQ(g_loadingProgress, 0);
    LoadingProgressStep();
    EXPECT_EQ(Pixel(100 - 73, 200 - 3), 0x07E0);
    // The first step fills columns 27 to 32, so column 33 is the first one still empty.
    EXPECT_EQ(Pixel(100 - 73 + 6, 200 - 3), 0);
}

TEST_F(LoadingBarTest, ThePlainTextMessageDrawsNoBoxEvenOverTheBackdrop) {
    g_loadingBoxImage = m_display.CreateSurface(4, 4);
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 4; ++x) g_loadingBoxImage->Row(y)[x] = 0xFFFF;
    }
    const struct {
        bool backdrop, plainText;
        bool box;
    } cases[] = {{false, false, true}, {true, false, true}, {true, true, false}, {false, true, false}};
    for (const auto& c : cases) {
        // Without clearing, a box drawn for an earlier case would still be on screen when a case
        // without one is checked.
        ClearScreen();
        ShowLoadingMessage(120, 160, u"", c.backdrop, c.plainText, true);
        EXPECT_EQ(Pixel(120, 150) == 0xFFFF, c.box) << c.backdrop << c.plainText;
    }
    FreeImage(&g_loadingBoxImage);
}

}  // namespace
