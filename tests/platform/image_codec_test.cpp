/*
 * Builds small GIF and JPEG files in memory with giflib and libjpeg, decodes them through
 * LoadImageMemory and compares the resulting Surface with the picture it started from. GifPicture
 * and JpegPicture describe the input, EncodeGif and EncodeJpeg turn it into bytes, and Decode
 * hands those bytes to the loader and owns the surface that comes back. Expected pixels are
 * RGB565. The damage tests start from a file that decodes, then cut it at each length or alter one
 * byte at a time. A refusal shows as a null surface, so the limits on size and scans are tested by
 * checking for null.
 */
#include "platform/image_codec.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

#include "temp_folder.h"

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// Drops the low bits without rounding and packs five, six and five bits. {200, 100, 50} becomes
// levels 25, 25 and 6, so 0xC800 + 0x0320 + 0x0006 = 0xCB26.
uint16_t Expected565(Rgb c) {
    return static_cast<uint16_t>(((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3));
}

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlace = false;
    std::vector<Rgb> localMap;    // empty: the global one
    std::vector<uint8_t> pixels;  // row by row, top to bottom
};

struct GifPicture {
    int screenWidth = 0, screenHeight = 0;
    int background = 0;
    std::vector<Rgb> globalMap;  // empty: none
    bool controlBlock = false;   // a graphic control block with a transparent index before the image
    std::vector<GifFrame> frames;
};

// Output callback for giflib. UserData is the pointer given to EGifOpen, here EncodeGif's byte
// vector, which has to outlive the encoder. giflib takes a return value other than size as a
// failed write.
int AppendBytes(GifFileType* gif, const GifByteType* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + size);
    return size;
}

// Returns a map the caller must free, or null for an empty list, which the encoder writes as no
// table. GifMakeMapObject accepts only a power of two as the count, so the pictures here use 4, 8
// or 16 colours.
ColorMapObject* MakeMap(const std::vector<Rgb>& colors) {
    if (colors.empty()) return nullptr;
    std::vector<GifColorType> entries;
    for (const Rgb& c : colors) entries.push_back({c.r, c.g, c.b});
    return GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
}

// Writes the parts in the order the format asks for: screen, then for each frame its optional
// control block, descriptor and rows, then the trailer. Each frame needs width * height pixels,
// since the rows are cut out of that vector by position.
std::vector<uint8_t> EncodeGif(const GifPicture& picture) {
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendBytes, &error);
    EXPECT_NE(gif, nullptr);
    if (!gif) return {};
    // Selects the 89a signature, to which graphic control blocks belong. It has to precede
    // EGifPutScreenDesc, which writes the signature.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = MakeMap(picture.globalMap);
    EXPECT_EQ(
        EGifPutScreenDesc(gif, picture.screenWidth, picture.screenHeight, 8, picture.background, global),
        GIF_OK);
    // The encoder keeps its own copy of the map, so this one can go at once; freeing null does
    // nothing.
    GifFreeMapObject(global);
    for (const GifFrame& frame : picture.frames) {
        if (picture.controlBlock) {
            const uint8_t control[4] = {0x01, 0, 0, 1};  // transparent index 1
            EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
        }
        ColorMapObject* local = MakeMap(frame.localMap);
        EXPECT_EQ(
            EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height, frame.interlace, local),
            GIF_OK);
        GifFreeMapObject(local);
        std::vector<int> order;
        if (frame.interlace) {
            // GIF stores interlaced rows in four passes. With 11 rows the order is 0 8, then 4,
            // then 2 6 10, then 1 3 5 7 9.
            const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass) {
                for (int y = start[pass]; y < frame.height; y += step[pass]) order.push_back(y);
            }
        } else {
            for (int y = 0; y < frame.height; ++y) order.push_back(y);
        }
        for (int y : order) {
            // EGifPutLine takes a non-const pointer, so it gets a copy of the row and the picture
            // stays unchanged.
            std::vector<GifPixelType> line(frame.pixels.begin() + y * frame.width,
                                           frame.pixels.begin() + (y + 1) * frame.width);
            EXPECT_EQ(EGifPutLine(gif, line.data(), frame.width), GIF_OK);
        }
    }
    // Closing writes the trailer and frees gif, so bytes is complete only after this call.
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    return bytes;
}

struct JpegPicture {
    int width = 0, height = 0;
    bool gray = false;
    bool progressive = false;
    std::vector<Rgb> pixels;   // row by row; gray pictures use r
    int coefficientScans = 0;  // gray only: the DC scan, then this many scans of one AC coefficient
};

// Compresses the rows into a buffer libjpeg allocates and returns a copy. The standard error
// manager ends the process on a fatal error, so a picture libjpeg cannot encode stops the whole
// test program instead of failing one test.
std::vector<uint8_t> EncodeJpeg(const JpegPicture& picture) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Null and zero make jpeg_mem_dest allocate the buffer with malloc, which leaves it to this
    // function to free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = picture.gray ? 1 : 3;
    info.in_color_space = picture.gray ? JCS_GRAYSCALE : JCS_RGB;
    // Picks the components from in_color_space, so that is set before; it also resets the
    // parameters, so quality, sampling and scans come after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 98, TRUE);
    if (!picture.gray) {
        // Full-resolution chroma, so small blocks of colour stay sharp.
        for (int i = 0; i < info.num_components; ++i)
            info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    }
    if (picture.progressive) jpeg_simple_progression(&info);
    std::vector<jpeg_scan_info> script;
    if (picture.coefficientScans > 0) {
        // The first entry sends the DC coefficient, each later one a single AC coefficient k. A
        // block has 63 AC coefficients, so 63 is the largest count.
        script.push_back(jpeg_scan_info{1, {0}, 0, 0, 0, 0});
        for (int k = 1; k <= picture.coefficientScans; ++k)
            script.push_back(jpeg_scan_info{1, {0}, k, k, 0, 0});
        // The pointer is taken after the last push_back, because growing the vector would move the
        // entries. The script has to live until compression ends, so it is declared outside this
        // block.
        info.scan_info = script.data();
        info.num_scans = static_cast<int>(script.size());
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(static_cast<size_t>(picture.width) * info.input_components);
    // jpeg_write_scanlines advances next_scanline, which serves as both the loop counter and the
    // row to read.
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < picture.width; ++x) {
            const Rgb& c = picture.pixels[info.next_scanline * picture.width + x];
            if (picture.gray) {
                row[x] = c.r;
            } else {
                row[3 * x] = c.r, row[3 * x + 1] = c.g, row[3 * x + 2] = c.b;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // buffer and size get their final values here, so the copy below has to wait for it.
    // jpeg_destroy_compress leaves the output buffer alone.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// Takes ownership of the loader's surface; null means the bytes were refused.
std::unique_ptr<Surface> Decode(const std::vector<uint8_t>& bytes) {
    return std::unique_ptr<Surface>(LoadImageMemory(bytes.data(), bytes.size()));
}

// The decoded picture of every prefix sits in a buffer of exactly that size, so a read past the
// given bytes is a sanitizer error.
void ExpectEveryPrefixSafe(const std::vector<uint8_t>& bytes, size_t firstDecodable) {
    // The loop stops one byte short of the full file. Prefixes below firstDecodable must be
    // refused; for longer ones either result passes. Length 0 still comes with a non-null pointer.
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::unique_ptr<uint8_t[]> prefix(new uint8_t[length ? length : 1]);
        std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length), prefix.get());
        std::unique_ptr<Surface> surface(LoadImageMemory(prefix.get(), length));
        if (length < firstDecodable) {
            EXPECT_EQ(surface, nullptr) << "prefix of " << length << " of " << bytes.size() << " bytes";
        }
    }
}

// Every byte in turn replaced by a few values: any result is allowed but a crash or a bad read.
void ExpectCorruptionSafe(const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Zero, all ones and a flip of every other bit, so each byte of the file costs three
        // decodes.
        for (uint8_t value : {uint8_t{0x00}, uint8_t{0xFF}, static_cast<uint8_t>(bytes[i] ^ 0x55)}) {
            std::vector<uint8_t> corrupt = bytes;
            corrupt[i] = value;
            std::unique_ptr<Surface> surface = Decode(corrupt);
            if (surface) {
                ASSERT_GT(surface->m_width, 0);
                ASSERT_GT(surface->m_height, 0);
            }
        }
    }
}

// Chosen around the truncation: {8, 4, 8} is the smallest colour with level 1 in each channel and
// gives 0x0821, while {7, 3, 7} falls just below and gives 0.
const std::vector<Rgb> kFourColors = {{255, 255, 255}, {8, 4, 8}, {7, 3, 7}, {200, 100, 50}};

// The indices repeat 0 1 2 3 without restarting at a row, so the three rows begin with 0, 1 and 2
// and cannot be swapped unnoticed.
GifPicture SmallGif() {
    GifPicture picture;
    picture.screenWidth = 5;
    picture.screenHeight = 3;
    picture.globalMap = kFourColors;
    picture.frames.push_back({0, 0, 5, 3, false, {}, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2}});
    return picture;
}

}  // namespace

TEST(GifDecoding, PixelsTruncateToRgb565) {
    std::unique_ptr<Surface> surface = Decode(EncodeGif(SmallGif()));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->m_width, 5);
    EXPECT_EQ(surface->m_height, 3);
    // Five 16-bit pixels take 10 bytes, rounded up to 12, which is three words; column 5 is the
    // padding pixel.
    EXPECT_EQ(surface->m_pitch, 3);  // whole 32-bit words per row
    // The decoder writes every pixel of a row; the padding pixel behind an odd width is zero.
    for (int y = 0; y < 3; ++y) EXPECT_EQ(surface->Row(y)[5], 0) << y;
    EXPECT_EQ(surface->m_colorKey, -1);
    // Written out for kFourColors without Expected565, so a mistake in that helper cannot hide one
    // in the decoder.
    const uint16_t expected[4] = {0xFFFF, 0x0821, 0x0000, 0xCB26};
    const GifPicture picture = SmallGif();
    const GifFrame& frame = picture.frames[0];
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(surface->Row(y)[x], expected[frame.pixels[y * 5 + x]]) << x << "," << y;
        }
    }
}

TEST(GifDecoding, InterlacedLocalMapAndControlBlock) {
    // Eleven rows cover all four interlace passes; the local map must win over the global one, and
    // the transparent index of the control block is drawn as its colour.
    std::vector<Rgb> local;
    // Red rises by 16 and green falls by 8 per entry, so no two entries share an RGB565 value and
    // a wrong index shows.
    for (int i = 0; i < 16; ++i)
        local.push_back({static_cast<uint8_t>(i * 16), static_cast<uint8_t>(255 - i * 8), 40});
    GifPicture picture;
    picture.screenWidth = 3;
    picture.screenHeight = 11;
    picture.globalMap = kFourColors;
    picture.controlBlock = true;
    GifFrame frame{0, 0, 3, 11, true, local, {}};
    for (int y = 0; y < 11; ++y) {
        // Each row is shifted by one index from the row above, so a row stored in the wrong place
        // gives wrong colours. The largest index is 10 + 2 = 12, beyond the four entries of the
        // global map.
        for (int x = 0; x < 3; ++x) frame.pixels.push_back(static_cast<uint8_t>((y + x) % 16));
    }
    picture.frames.push_back(frame);
    std::unique_ptr<Surface> surface = Decode(EncodeGif(picture));
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->m_height, 11);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(surface->Row(y)[x], Expected565(local[(y + x) % 16])) << x << "," << y;
    }
}

TEST(GifDecoding, FirstFrameOnItsLogicalScreen) {
    // A 2 x 2 frame at (3, 1) on a 6 x 4 screen with background index 3; a second frame is ignored.
    GifPicture picture;
    picture.screenWidth = 6;
    picture.screenHeight = 4;
    picture.background = 3;
    picture.globalMap = kFourColors;
    picture.frames.push_back({3, 1, 2, 2, false, {}, {0, 1, 1, 0}});
    picture.frames.push_back({0, 0, 6, 4, false, {}, std::vector<uint8_t>(24, 2)});
    std::unique_ptr<Surface> surface = Decode(EncodeGif(picture));
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->m_width, 6);
    ASSERT_EQ(surface->m_height, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            uint16_t want = Expected565(kFourColors[3]);
            // Index 0, white, sits on the frame's diagonal at (3, 1) and (4, 2); the other two
            // pixels are index 1.
            if (x >= 3 && x < 5 && y >= 1 && y < 3) want = ((x - 3) == (y - 1)) ? 0xFFFF : 0x0821;
            EXPECT_EQ(surface->Row(y)[x], want) << x << "," << y;
        }
    }

    // A frame reaching past a too-small screen widens the picture instead of being cut.
    picture.screenWidth = 1;
    picture.screenHeight = 1;
    picture.frames.resize(1);
    surface = Decode(EncodeGif(picture));
    ASSERT_NE(surface, nullptr);
    // 3 + 2 columns and 1 + 2 rows: the right and bottom edges of the frame.
    EXPECT_EQ(surface->m_width, 5);
    EXPECT_EQ(surface->m_height, 3);
    EXPECT_EQ(surface->Row(1)[4], 0x0821);
}

TEST(GifDecoding, RejectsMissingMapIndexOutsideMapAndAbsurdSizes) {
    // The same frame declared with a 2-colour global map: indices 2 and 3 fall outside it.
    std::vector<uint8_t> bytes = EncodeGif(SmallGif());
    // The unedited file has to decode, or the refusals below would prove nothing.
    ASSERT_NE(Decode(bytes), nullptr);
    std::vector<uint8_t> shortMap = bytes;
    // Byte 10 holds the screen flags, after 6 signature bytes and 4 size bytes. Its low three bits
    // n stand for 2^(n + 1) entries, so clearing them turns 4 into 2.
    shortMap[10] = static_cast<uint8_t>(shortMap[10] & ~7);  // table of 2 entries instead of 4
    // The table starts at byte 13 with 3 bytes per entry. Entries 2 and 3 are bytes 19 to 24;
    // removing them keeps the rest of the file lined up with the smaller table.
    shortMap.erase(shortMap.begin() + 13 + 6, shortMap.begin() + 13 + 12);
    EXPECT_EQ(Decode(shortMap), nullptr);

    std::vector<uint8_t> noMap = bytes;
    noMap[10] = static_cast<uint8_t>(noMap[10] & 0x7F);  // no global table, and the frame has none
    noMap.erase(noMap.begin() + 13, noMap.begin() + 13 + 12);
    EXPECT_EQ(Decode(noMap), nullptr);

    // Each case has a side over the 4096 limit that SidesAndAreaAreCapped pins down. The third
    // gets there through the frame alone, on a 1 x 1 screen.
    struct Case {
        int screenWidth, screenHeight, width, height;
    } cases[] = {{20000, 1, 1, 1}, {1, 17000, 1, 1}, {1, 1, 17000, 1}, {5000, 5000, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.screenWidth << "x" << c.screenHeight << " " << c.width << "x" << c.height);
        GifPicture picture;
        picture.screenWidth = c.screenWidth;
        picture.screenHeight = c.screenHeight;
        picture.globalMap = kFourColors;
        picture.frames.push_back(
            {0, 0, c.width, c.height, false, {}, std::vector<uint8_t>(c.width * c.height, 1)});
        EXPECT_EQ(Decode(EncodeGif(picture)), nullptr) << c.screenWidth << "x" << c.screenHeight;
    }
}

TEST(GifDecoding, TruncatedAndCorruptFilesAreSafe) {
    GifPicture picture;
    picture.screenWidth = 7;
    picture.screenHeight = 9;
    picture.globalMap = kFourColors;
    std::vector<Rgb> local(8, Rgb{10, 20, 30});
    GifFrame frame{1, 1, 6, 8, true, local, {}};
    // (i * 7) % 8 steps through 0 7 6 5 4 3 2 1, so all eight local entries are used and no index
    // falls outside the map.
    for (int i = 0; i < 48; ++i) frame.pixels.push_back(static_cast<uint8_t>((i * 7) % 8));
    picture.frames.push_back(frame);
    const std::vector<uint8_t> bytes = EncodeGif(picture);
    ASSERT_NE(Decode(bytes), nullptr);
    // Only the closing trailer byte may be missing: the image data is complete without it.
    ExpectEveryPrefixSafe(bytes, bytes.size() - 1);
    ExpectCorruptionSafe(bytes);
}

TEST(JpegDecoding, ColorAndGrayWithinTolerance) {
    // Four flat quadrants of 8 x 8 (whole blocks, so the colours stay clean).
    const Rgb quadrants[4] = {{250, 20, 20}, {20, 240, 30}, {30, 40, 230}, {128, 128, 128}};
    for (bool progressive : {false, true}) {
        JpegPicture color{16, 16, false, progressive, {}};
        for (int y = 0; y < 16; ++y) {
            // Twice the row half plus the column half: x = 12, y = 3 falls in quadrant 1, x = 3, y
            // = 12 in quadrant 2.
            for (int x = 0; x < 16; ++x) color.pixels.push_back(quadrants[(y / 8) * 2 + x / 8]);
        }
        std::unique_ptr<Surface> surface = Decode(EncodeJpeg(color));
        ASSERT_NE(surface, nullptr) << progressive;
        ASSERT_EQ(surface->m_width, 16);
        ASSERT_EQ(surface->m_height, 16);
        EXPECT_EQ(surface->m_colorKey, -1);
        for (int q = 0; q < 4; ++q) {
            const uint16_t pixel = surface->Row((q / 2) * 8 + 4)[(q % 2) * 8 + 4];
            const uint16_t want = Expected565(quadrants[q]);
            // JPEG is lossy, so one step of a 5-bit channel or two of the 6-bit one is allowed,
            // about 8 of 256 levels in either case.
            EXPECT_NEAR(pixel >> 11, want >> 11, 1) << q;
            EXPECT_NEAR((pixel >> 5) & 63, (want >> 5) & 63, 2) << q;
            EXPECT_NEAR(pixel & 31, want & 31, 1) << q;
        }
    }

    JpegPicture gray{9, 5, true, false, {}};  // odd sizes: partial blocks
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 9; ++x) gray.pixels.push_back(Rgb{static_cast<uint8_t>(x < 5 ? 40 : 200), 0, 0});
    }
    std::unique_ptr<Surface> surface = Decode(EncodeJpeg(gray));
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->m_width, 9);
    ASSERT_EQ(surface->m_height, 5);
    // Column 1 is well left of the step at column 5, and column 8 lies in the second, partial
    // block. Level 40 becomes 5, 10, 5 and level 200 becomes 25, 50, 25.
    for (auto [x, level] : {std::pair{1, 40}, std::pair{8, 200}}) {
        const uint16_t pixel = surface->Row(2)[x];
        EXPECT_NEAR(pixel >> 11, level >> 3, 1);
        EXPECT_NEAR((pixel >> 5) & 63, level >> 2, 2);
        EXPECT_NEAR(pixel & 31, level >> 3, 1);
        EXPECT_EQ(pixel >> 11, pixel & 31);  // grey stays grey
    }
}

TEST(JpegDecoding, TruncatedCorruptAndOversizedFilesAreSafe) {
    for (bool progressive : {false, true}) {
        JpegPicture picture{12, 10, false, progressive, {}};
        // i * 2 stops at 238 and 255 - i at 136, so neither cast wraps.
        for (int i = 0; i < 120; ++i) {
            picture.pixels.push_back(Rgb{static_cast<uint8_t>(i * 2), static_cast<uint8_t>(255 - i), 77});
        }
        const std::vector<uint8_t> bytes = EncodeJpeg(picture);
        ASSERT_NE(Decode(bytes), nullptr);
        // Without its end marker a JPEG counts as cut short.
        ExpectEveryPrefixSafe(bytes, bytes.size());
        ExpectCorruptionSafe(bytes);
    }

    JpegPicture wide{17000, 1, true, false, std::vector<Rgb>(17000, Rgb{9, 9, 9})};
    EXPECT_EQ(Decode(EncodeJpeg(wide)), nullptr);
}

// No picture of the game comes near 4096 pixels a side or 1M pixels: the decoders refuse larger
// ones before they allocate or decode anything.
TEST(ImageDecoding, SidesAndAreaAreCapped) {
    // 4096 * 256 is 1,048,576, exactly the area limit. 1024 x 1025 has allowed sides but exceeds
    // the area by 1024 pixels; 4097 x 1 fails on its side alone.
    struct Case {
        int width, height;
        bool accepted;
    } cases[] = {
        {4096, 256, true}, {256, 4096, true}, {4097, 1, false}, {1, 4097, false}, {1024, 1025, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        GifPicture gif;
        gif.screenWidth = c.width;
        gif.screenHeight = c.height;
        gif.globalMap = kFourColors;
        gif.frames.push_back(
            {0, 0, c.width, c.height, false, {}, std::vector<uint8_t>(c.width * c.height, 1)});
        EXPECT_EQ(Decode(EncodeGif(gif)) != nullptr, c.accepted);
        JpegPicture jpeg{c.width, c.height, true, false, std::vector<Rgb>(c.width * c.height, Rgb{9, 9, 9})};
        EXPECT_EQ(Decode(EncodeJpeg(jpeg)) != nullptr, c.accepted);
    }
}

// A progressive file may take many small scans; a crafted one with hundreds takes seconds. The
// library's own script passes, one of more than 16 scans does not.
TEST(JpegDecoding, ManyScansAreRefused) {
    // The DC scan adds one: 15 makes 16 scans in the file, which still passes, and 16 makes 17.
    for (auto [scans, accepted] : {std::pair{15, true}, std::pair{16, false}, std::pair{63, false}}) {
        JpegPicture picture{16, 16, true, false, std::vector<Rgb>(256, Rgb{90, 0, 0}), scans};
        EXPECT_EQ(Decode(EncodeJpeg(picture)) != nullptr, accepted) << scans << " coefficient scans";
    }
}

TEST(ImageDecoding, GarbageAndBareSignatures) {
    EXPECT_EQ(LoadImageMemory(nullptr, 100), nullptr);
    // Signatures with no picture behind them. The GIF87a entry announces a 1 x 1 screen and a
    // global table, then ends; one JPEG entry goes straight from start marker to end marker.
    const std::vector<std::vector<uint8_t>> cases = {
        {},
        {'G', 'I', 'F', '8', '9', 'a'},
        {'G', 'I', 'F', '8', '7', 'a', 1, 0, 1, 0, 0x80, 0, 0},
        {0xFF, 0xD8, 0xFF},
        {0xFF, 0xD8, 0xFF, 0xD9},
        {0x89, 'P', 'N', 'G', 13, 10, 26, 10},
        {'B', 'M', 0, 0, 0, 0},
    };
    for (const auto& bytes : cases) {
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() + 1]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        EXPECT_EQ(std::unique_ptr<Surface>(LoadImageMemory(exact.get(), bytes.size())), nullptr)
            << bytes.size();
    }
    // Random bytes behind each signature.
    uint32_t state = 12345;
    // The fixed seed gives the same bytes on each run, in lengths 64 to 263. Even rounds get a GIF
    // signature, odd ones the start of a JPEG.
    for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> bytes(64 + round);
        for (uint8_t& b : bytes) {
            state = state * 214013u + 2531011u;
            // Bits 16 to 23 are used because the low bits of such a generator repeat after a short
            // cycle.
            b = static_cast<uint8_t>(state >> 16);
        }
        if (round % 2 == 0) {
            std::copy_n("GIF89a", 6, bytes.begin());
        } else {
            bytes[0] = 0xFF, bytes[1] = 0xD8, bytes[2] = 0xFF;
        }
        std::unique_ptr<Surface> surface = Decode(bytes);
        if (surface) {
            EXPECT_GT(surface->m_width, 0);
        }
    }
}

TEST(ImageDecoding, LoadImageFileReadsAGamePath) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    folder.Write("small.gif", EncodeGif(SmallGif()));
    std::unique_ptr<Surface> surface(LoadImageFile(folder.GamePath("small.gif").c_str()));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->m_width, 5);
    // Column 3 of the first row has index 3, the colour {200, 100, 50}.
    EXPECT_EQ(surface->Row(0)[3], 0xCB26);
    EXPECT_EQ(LoadImageFile(folder.GamePath("missing.gif").c_str()), nullptr);
    EXPECT_EQ(LoadImageFile(folder.GamePath("").c_str()), nullptr);  // the folder itself
}
