// The kit's GIF decoding, which takes several rows from giflib per call and puts them through the
// palette together, against the row-by-row decoding it replaced: every picture the forge
// generates, pictures of every code width and of heights that end a call's rows anywhere, and
// damaged copies of real pictures, which both must refuse or read alike.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image_codec.h"

namespace {

struct GifSource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

int ReadGifBytes(GifFileType* gif, GifByteType* buffer, int wanted) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    if (wanted <= 0) return 0;
    const size_t left = source->size - source->position;
    const size_t count = static_cast<size_t>(wanted) < left ? static_cast<size_t>(wanted) : left;
    std::memcpy(buffer, source->data + source->position, count);
    source->position += count;
    return static_cast<int>(count);
}

uint16_t ToRgb565(const GifColorType& c) {
    return static_cast<uint16_t>(((c.Red >> 3) << 11) | ((c.Green >> 2) << 5) | (c.Blue >> 3));
}

// What the kit decoded before, through giflib one row per call: the first image on its logical
// screen (background colour around it), the same size caps, an index outside the map refused.
struct Reference {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<uint16_t> pixels;
};

Reference DecodeRowByRow(const uint8_t* data, size_t size) {
    Reference result;
    if (size < 6 || (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0))
        return result;
    GifSource source{data, size, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, ReadGifBytes, &error);
    if (!gif) return result;
    struct Closer {
        GifFileType* gif;
        ~Closer() {
            int e = 0;
            DGifCloseFile(gif, &e);
        }
    } closer{gif};
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    for (;;) {
        if (DGifGetRecordType(gif, &record) == GIF_ERROR) return result;
        if (record == IMAGE_DESC_RECORD_TYPE) break;
        if (record != EXTENSION_RECORD_TYPE) return result;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return result;
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return result;
        }
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR) return result;
    const GifImageDesc& desc = gif->Image;
    const int64_t left = desc.Left, top = desc.Top, width = desc.Width, height = desc.Height;
    auto allowed = [](int64_t w, int64_t h) {
        return w > 0 && h > 0 && w <= 4096 && h <= 4096 && w * h <= (int64_t{1} << 20);
    };
    if (left < 0 || top < 0 || !allowed(width, height)) return result;
    const int64_t canvasWidth = gif->SWidth > left + width ? gif->SWidth : left + width;
    const int64_t canvasHeight = gif->SHeight > top + height ? gif->SHeight : top + height;
    if (!allowed(canvasWidth, canvasHeight)) return result;
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0 || map->ColorCount > 256) return result;
    uint16_t background = 0;
    if (gif->SColorMap && gif->SBackGroundColor >= 0 && gif->SBackGroundColor < gif->SColorMap->ColorCount)
        background = ToRgb565(gif->SColorMap->Colors[gif->SBackGroundColor]);
    result.width = static_cast<int>(canvasWidth);
    result.height = static_cast<int>(canvasHeight);
    result.pixels.assign(static_cast<size_t>(canvasWidth * canvasHeight), background);
    static constexpr int kPassStart[4] = {0, 4, 2, 1};
    static constexpr int kPassStep[4] = {8, 8, 4, 2};
    const int passes = desc.Interlace ? 4 : 1;
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (int pass = 0; pass < passes; ++pass) {
        for (int64_t y = desc.Interlace ? kPassStart[pass] : 0; y < height;
             y += desc.Interlace ? kPassStep[pass] : 1) {
            if (DGifGetLine(gif, line.data(), static_cast<int>(width)) == GIF_ERROR) return result;
            for (int64_t x = 0; x < width; ++x) {
                if (line[x] >= map->ColorCount) return result;
                result.pixels[(top + y) * canvasWidth + left + x] = ToRgb565(map->Colors[line[x]]);
            }
        }
    }
    result.ok = true;
    return result;
}

// Both decodings of the same bytes: the same picture, or both refuse.
void ExpectSameAsRowByRow(const std::vector<uint8_t>& bytes, const std::string& what,
                          int* bothRead = nullptr) {
    // Exactly sized, so a read past the bytes is a sanitizer error.
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.empty() ? 1 : bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), exact.get());
    const Reference want = DecodeRowByRow(exact.get(), bytes.size());
    std::unique_ptr<Surface> got(LoadImageMemory(exact.get(), bytes.size()));
    if (!got) {
        EXPECT_FALSE(want.ok) << what << ": read row by row, refused now";
        return;
    }
    ASSERT_TRUE(want.ok) << what << ": refused row by row, read now";
    ASSERT_EQ(got->m_width, want.width) << what;
    ASSERT_EQ(got->m_height, want.height) << what;
    EXPECT_EQ(got->m_colorKey, -1) << what;
    for (int y = 0; y < want.height; ++y) {
        const uint16_t* row = got->Row(y);
        for (int x = 0; x < want.width; ++x) {
            if (row[x] != want.pixels[static_cast<size_t>(y) * want.width + x]) {
                ADD_FAILURE() << what << ": first differing pixel (" << x << ", " << y << ")";
                return;
            }
        }
    }
    if (bothRead) ++*bothRead;
}

struct PackedPicture {
    std::string name;
    std::vector<uint8_t> bytes;
};

// Every GIF of the generated pack (index lines: name, first byte, end).
std::vector<PackedPicture> GeneratedGifs() {
    std::vector<PackedPicture> pictures;
    std::ifstream index(std::string(KOVRANE_GAME_DIR) + "/images/index.txt");
    std::ifstream pack(std::string(KOVRANE_GAME_DIR) + "/images/pack.pak", std::ios::binary);
    if (!index || !pack) return pictures;
    const std::vector<uint8_t> all((std::istreambuf_iterator<char>(pack)), std::istreambuf_iterator<char>());
    std::string name;
    long begin = 0, end = 0;
    while (index >> name >> begin >> end) {
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".gif") != 0) continue;
        if (begin < 0 || end <= begin || static_cast<size_t>(end) > all.size()) continue;
        pictures.push_back({name, std::vector<uint8_t>(all.begin() + begin, all.begin() + end)});
    }
    return pictures;
}

int AppendBytes(GifFileType* gif, const GifByteType* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + size);
    return size;
}

// A picture giflib encodes: colours palette entries, pixels drawn by next().
template <class Next>
std::vector<uint8_t> EncodeWithGiflib(int width, int height, int colours, bool interlace, Next next) {
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendBytes, &error);
    std::vector<GifColorType> entries;
    for (int i = 0; i < colours; ++i)
        entries.push_back({static_cast<GifByteType>(i * 37), static_cast<GifByteType>(255 - i),
                           static_cast<GifByteType>(i * 11)});
    ColorMapObject* map = GifMakeMapObject(colours, entries.data());
    EGifPutScreenDesc(gif, width, height, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, width, height, interlace, nullptr);
    GifFreeMapObject(map);
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (GifPixelType& p : line) p = static_cast<GifPixelType>(next() % colours);
        EGifPutLine(gif, line.data(), width);
    }
    EGifCloseFile(gif, &error);
    return bytes;
}

struct Lcg {
    uint32_t state;
    uint32_t operator()() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
};

}  // namespace

TEST(GifEquivalence, EveryGeneratedPictureDecodesAsRowByRow) {
    const std::vector<PackedPicture> pictures = GeneratedGifs();
    if (pictures.empty()) GTEST_SKIP() << "the program folder is not generated";
    for (const PackedPicture& picture : pictures) ExpectSameAsRowByRow(picture.bytes, picture.name);
}

TEST(GifEquivalence, EveryCodeWidthInterlaceAndOddWidths) {
    // Two to 256 colours start the codes at 2 to 8 bits (giflib writes no 1-bit start); noise
    // fills the code table until the encoder clears it, flat runs make long strings.
    struct Case {
        int width, height, colours;
        bool interlace, noise;
    } cases[] = {{1, 1, 2, false, true},       {7, 5, 2, false, true},       {33, 17, 4, true, true},
                 {31, 64, 16, false, false},   {240, 320, 256, false, true}, {239, 100, 256, true, false},
                 {500, 400, 8, false, true},   {3, 2000, 128, false, true},  {4096, 9, 64, false, false},
                 {100, 165, 32, false, false}, {101, 163, 32, false, true}};
    for (const Case& c : cases) {
        Lcg random{static_cast<uint32_t>(c.width * 7919 + c.colours)};
        uint32_t run = 0, value = 0;
        const std::vector<uint8_t> bytes = EncodeWithGiflib(c.width, c.height, c.colours, c.interlace, [&] {
            if (c.noise) return random();
            if (run == 0) run = random() % 40 + 1, value = random();
            --run;
            return value;
        });
        ExpectSameAsRowByRow(bytes, std::to_string(c.width) + "x" + std::to_string(c.height) + " in " +
                                        std::to_string(c.colours) + " colours");
    }
}

TEST(GifEquivalence, AnIndexOutsideTheMapInAnyRowOfACallIsRefused) {
    // 8 colours encoded, the map then cut to 4: one pixel of index 6, in the first, a middle or
    // the last row that one call takes.
    for (int badRow : {0, 70, 99}) {
        int n = 0;
        std::vector<uint8_t> bytes =
            EncodeWithGiflib(50, 100, 8, false, [&] { return n++ == badRow * 50 + 3 ? 6u : 1u; });
        ASSERT_EQ(bytes[10] & 0x87, 0x82);  // a global map of 8 entries
        bytes[10] = static_cast<uint8_t>((bytes[10] & ~7) | 1);
        bytes.erase(bytes.begin() + 13 + 12, bytes.begin() + 13 + 24);
        ExpectSameAsRowByRow(bytes, "index 6 in row " + std::to_string(badRow));
        EXPECT_EQ(std::unique_ptr<Surface>(LoadImageMemory(bytes.data(), bytes.size())), nullptr) << badRow;
    }
}

TEST(GifEquivalence, DamagedRealPicturesAreRefusedOrReadAlike) {
    std::vector<PackedPicture> pictures = GeneratedGifs();
    if (pictures.empty()) GTEST_SKIP() << "the program folder is not generated";
    Lcg random{2024};
    int bothRead = 0;
    int tried = 0;
    for (size_t p = 0; p < pictures.size(); p += 37) {
        const std::vector<uint8_t>& original = pictures[p].bytes;
        for (int round = 0; round < 60; ++round) {
            std::vector<uint8_t> damaged = original;
            const int kind = round % 3;
            if (kind == 0) {
                damaged.resize(random() % damaged.size());
            } else {
                for (int flips = 1 + random() % 3; flips > 0; --flips)
                    damaged[random() % damaged.size()] ^= static_cast<uint8_t>(1 + random() % 255);
            }
            ++tried;
            ExpectSameAsRowByRow(damaged, pictures[p].name + " damaged", &bothRead);
            if (HasFatalFailure()) return;
        }
    }
    // Most flips land in pixel data that still decodes: the comparison above did compare pixels.
    EXPECT_GT(bothRead, tried / 10);
}
