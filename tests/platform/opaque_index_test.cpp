// The opaque-run index built a word of columns at a time against the pixel-by-pixel walk it
// replaced: the same runs, block runs, box and give-up for ragged pictures, on every generated
// picture and on rows whose runs start, end and cross at every column of a 64-column step.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/image_codec.h"
#include "platform/surface.h"

namespace {

// The index as a plain walk over every pixel: the way the loader built it before.
struct Expected {
    Rect box;
    bool hasRows = false;
    OpaqueRuns::Rows exact, blocks;
};

Expected WalkEveryPixel(const Surface& s) {
    Expected e;
    const uint16_t key = static_cast<uint16_t>(s.m_colorKey);
    Rect box{s.m_width, s.m_height, 0, 0};
    for (int32_t y = 0; y < s.m_height; ++y) {
        const uint16_t* row = s.Row(y);
        int32_t left = 0, right = s.m_width;
        while (left < right && row[left] == key) ++left;
        if (left == right) continue;
        while (row[right - 1] == key) --right;
        box = Rect{std::min(box.left, left), std::min(box.top, y), std::max(box.right, right), y + 1};
    }
    e.box = box.right > box.left ? box : Rect{};
    const size_t cap = static_cast<size_t>(s.m_width) * s.m_height / 4 + s.m_height;
    constexpr int32_t kBlock = OpaqueRuns::kBlock;
    for (int32_t y = 0; y < s.m_height; ++y) {
        e.exact.first.push_back(static_cast<uint32_t>(e.exact.bounds.size() / 2));
        e.blocks.first.push_back(static_cast<uint32_t>(e.blocks.bounds.size() / 2));
        const size_t rowBlocks = e.blocks.bounds.size();
        const uint16_t* row = s.Row(y);
        for (int32_t x = 0; x < s.m_width;) {
            while (x < s.m_width && row[x] == key) ++x;
            if (x == s.m_width) break;
            const int32_t start = x;
            while (x < s.m_width && row[x] != key) ++x;
            e.exact.bounds.push_back(static_cast<uint16_t>(start));
            e.exact.bounds.push_back(static_cast<uint16_t>(x));
            const int32_t blockStart = start / kBlock * kBlock;
            const int32_t blockEnd = std::min((x + kBlock - 1) / kBlock * kBlock, s.m_width);
            if (e.blocks.bounds.size() > rowBlocks && e.blocks.bounds.back() >= blockStart) {
                e.blocks.bounds.back() = static_cast<uint16_t>(blockEnd);
            } else {
                e.blocks.bounds.push_back(static_cast<uint16_t>(blockStart));
                e.blocks.bounds.push_back(static_cast<uint16_t>(blockEnd));
            }
        }
        if (e.exact.bounds.size() / 2 > cap) return e;  // too ragged: the box alone
    }
    e.exact.first.push_back(static_cast<uint32_t>(e.exact.bounds.size() / 2));
    e.blocks.first.push_back(static_cast<uint32_t>(e.blocks.bounds.size() / 2));
    e.hasRows = true;
    return e;
}

void ExpectSameIndex(Surface& s, const std::string& what) {
    s.IndexOpaqueRuns();
    const Expected want = WalkEveryPixel(s);
    const Rect* box = s.CurrentOpaqueBox();
    ASSERT_NE(box, nullptr) << what;
    EXPECT_EQ(box->left, want.box.left) << what;
    EXPECT_EQ(box->top, want.box.top) << what;
    EXPECT_EQ(box->right, want.box.right) << what;
    EXPECT_EQ(box->bottom, want.box.bottom) << what;
    const OpaqueRuns* runs = s.CurrentOpaqueRuns();
    ASSERT_EQ(runs != nullptr, want.hasRows) << what;
    if (!runs) return;
    EXPECT_EQ(runs->m_exact.first, want.exact.first) << what;
    EXPECT_EQ(runs->m_exact.bounds, want.exact.bounds) << what;
    EXPECT_EQ(runs->m_blocks.first, want.blocks.first) << what;
    EXPECT_EQ(runs->m_blocks.bounds, want.blocks.bounds) << what;
}

}  // namespace

TEST(OpaqueIndex, EveryGeneratedPictureUnderTheKeysTheGameUses) {
    std::ifstream index(std::string(KOVRANE_GAME_DIR) + "/images/index.txt");
    std::ifstream pack(std::string(KOVRANE_GAME_DIR) + "/images/pack.pak", std::ios::binary);
    if (!index || !pack) GTEST_SKIP() << "the program folder is not generated";
    const std::vector<uint8_t> all((std::istreambuf_iterator<char>(pack)), std::istreambuf_iterator<char>());
    std::string name;
    long begin = 0, end = 0;
    int pictures = 0;
    while (index >> name >> begin >> end) {
        if (begin < 0 || end <= begin || static_cast<size_t>(end) > all.size()) continue;
        std::unique_ptr<Surface> s(LoadImageMemory(all.data() + begin, static_cast<size_t>(end - begin)));
        if (!s) continue;
        ++pictures;
        // The corner colour (what most keyed pictures are keyed by), and keys the game gives.
        for (int32_t key : {static_cast<int32_t>(s->Row(0)[0]), 0x0000, 0xFFFF, 0xF81F}) {
            s->m_colorKey = key;
            ExpectSameIndex(*s, name + " key " + std::to_string(key));
            if (HasFailure()) return;
        }
    }
    EXPECT_GT(pictures, 100);
}

TEST(OpaqueIndex, RunsAtEveryColumnOfTheWordSteps) {
    // One opaque run per row, starting at column a and ending at b, for every pair within the
    // first 130 columns of a 131-wide picture; the last row is all key, the one before all opaque.
    const uint16_t key = 0x07E0;
    for (int32_t width : {1, 15, 16, 17, 64, 65, 131}) {
        std::vector<std::pair<int32_t, int32_t>> spans;
        for (int32_t a = 0; a <= width; ++a)
            for (int32_t b = a; b <= width; b += (a < 3 || width - b < 3) ? 1 : 7) spans.push_back({a, b});
        Surface s;
        ASSERT_TRUE(s.AllocatePixels(width, static_cast<int32_t>(spans.size()) + 2));
        for (size_t y = 0; y < spans.size(); ++y)
            for (int32_t x = 0; x < width; ++x)
                s.Row(static_cast<int32_t>(y))[x] = x >= spans[y].first && x < spans[y].second ? 0x1234 : key;
        for (int32_t x = 0; x < width; ++x) {
            s.Row(s.m_height - 2)[x] = 0x4321;
            s.Row(s.m_height - 1)[x] = key;
        }
        s.m_colorKey = key;
        ExpectSameIndex(s, "width " + std::to_string(width));
    }
}

TEST(OpaqueIndex, RaggedMixedAndEmptyPictures) {
    struct Case {
        const char* what;
        int32_t width, height;
        uint32_t seed;
        int opaquePercent;  // of pixels that are not the key, at random; -1: every other pixel, one
                            // column further out on both sides past the row where the runs stop
    } cases[] = {{"every other pixel gives up the runs", 131, 40, 1, -1},
                 {"noise", 97, 40, 1, 50},
                 {"sparse dots", 200, 30, 2, 3},
                 {"mostly opaque", 70, 70, 3, 95},
                 {"all key", 33, 9, 4, 0},
                 {"all opaque", 129, 5, 5, 100}};
    for (const Case& c : cases) {
        Surface s;
        ASSERT_TRUE(s.AllocatePixels(c.width, c.height));
        uint32_t state = c.seed;
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < c.width; ++x) {
                state = state * 1664525u + 1013904223u;
                const bool opaque = c.opaquePercent < 0
                                        ? (x + (y > 20)) % 2 == 1
                                        : static_cast<int>((state >> 8) % 100) < c.opaquePercent;
                s.Row(y)[x] = opaque ? 0xABCD : 0;
            }
        s.m_colorKey = 0;
        ExpectSameIndex(s, c.what);
    }
}
