#include "platform/surface.h"

#include <algorithm>
#include <bit>
#include <new>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Bit x (x < n <= 64) is set where row[x] is not the key. Sixteen pixels at a time: their key
// comparisons packed to one byte each and gathered into one bit each.
uint64_t OpaqueMask(const uint16_t* row, int32_t n, uint16_t key) {
    uint64_t mask = 0;
    int32_t x = 0;
#ifdef __SSE2__
    const __m128i keys = _mm_set1_epi16(static_cast<short>(key));
    for (; x + 16 <= n; x += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x + 8));
        const __m128i keyed = _mm_packs_epi16(_mm_cmpeq_epi16(a, keys), _mm_cmpeq_epi16(b, keys));
        mask |= static_cast<uint64_t>(static_cast<uint16_t>(~_mm_movemask_epi8(keyed))) << x;
    }
#endif
    for (; x < n; ++x) mask |= static_cast<uint64_t>(row[x] != key) << x;
    return mask;
}

// Calls run(start, end) for each run of pixels that are not the key, left to right, 64 columns
// of the row at a time.
template <class Run>
void ForEachOpaqueRun(const uint16_t* row, int32_t width, uint16_t key, Run run) {
    int32_t start = -1;  // the open run's first column
    for (int32_t base = 0; base < width; base += 64) {
        const int32_t n = std::min(64, width - base);
        const uint64_t opaque = OpaqueMask(row + base, n, key);
        const uint64_t keyed = ~opaque & (n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1);
        int32_t at = 0;
        while (at < n) {
            const uint64_t ahead = (start < 0 ? opaque : keyed) >> at;
            if (ahead == 0) break;  // the rest of these columns belong to the current state
            at += std::countr_zero(ahead);
            if (start < 0) {
                start = base + at;
            } else {
                run(start, base + at);
                start = -1;
            }
        }
    }
    if (start >= 0) run(start, width);
}

// The first and one past the last column that is not the key; false for a row of key only.
bool OpaqueExtent(const uint16_t* row, int32_t width, uint16_t key, int32_t* left, int32_t* right) {
    int32_t base = 0;
    uint64_t mask = 0;
    for (; base < width; base += 64) {
        mask = OpaqueMask(row + base, std::min(64, width - base), key);
        if (mask) break;
    }
    if (!mask) return false;
    *left = base + std::countr_zero(mask);
    for (int32_t last = (width - 1) / 64 * 64;; last -= 64) {
        const uint64_t m = last == base ? mask : OpaqueMask(row + last, std::min(64, width - last), key);
        if (m) {
            *right = last + 64 - std::countl_zero(m);
            return true;
        }
    }
}

}  // namespace

namespace {
// Pictures beyond 16384 pixels a side are not pictures this game draws.
bool SizeFits(int32_t width, int32_t height) {
    return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}
}  // namespace

bool Surface::AllocatePixels(int32_t width, int32_t height) {
    if (!AllocatePixelsToOverwrite(width, height)) return false;
    std::fill_n(m_pixels, static_cast<size_t>(m_pitch) * 2 * m_height, uint16_t{0});
    return true;
}

bool Surface::AllocatePixelsToOverwrite(int32_t width, int32_t height) {
    ReleasePixels();
    m_width = 0;
    m_height = 0;
    m_pitch = 0;
    if (!SizeFits(width, height)) return false;
    const int32_t pitch = (width + 1) / 2;
    uint16_t* pixels = new (std::nothrow) uint16_t[static_cast<size_t>(pitch) * 2 * height];
    if (!pixels) return false;
    m_pixels = pixels;
    m_width = width;
    m_height = height;
    m_pitch = pitch;
    m_ownsPixels = true;
    if (width % 2 != 0) {
        for (int32_t y = 0; y < height; ++y) Row(y)[width] = 0;
    }
    return true;
}

void Surface::ReleasePixels() {
    m_opaqueRuns.reset();
    if (m_ownsPixels) delete[] m_pixels;
    m_pixels = nullptr;
    m_ownsPixels = false;
}

void Surface::IndexOpaqueRuns() {
    m_opaqueRuns.reset();
    if (m_colorKey < 0 || !m_pixels || m_width <= 0 || m_height <= 0 || m_width > 65535) return;
    auto runs = std::unique_ptr<OpaqueRuns>(new (std::nothrow) OpaqueRuns);
    if (!runs) return;
    const uint16_t key = static_cast<uint16_t>(m_colorKey);
    runs->m_key = m_colorKey;
    runs->m_pixels = m_pixels;
    runs->m_width = m_width;
    runs->m_height = m_height;
    Rect box{m_width, m_height, 0, 0};
    auto widenBox = [&box](int32_t y, int32_t left, int32_t right) {
        box = Rect{std::min(box.left, left), std::min(box.top, y), std::max(box.right, right), y + 1};
    };
    constexpr int32_t kBlock = OpaqueRuns::kBlock;
    // Past one run per four pixels the per-run work outweighs the key tests it saves.
    const size_t cap = static_cast<size_t>(m_width) * m_height / 4 + m_height;
    int32_t y = 0;  // the rows above y are in the box
    try {
        OpaqueRuns::Rows& exact = runs->m_exact;
        OpaqueRuns::Rows& blocks = runs->m_blocks;
        exact.first.reserve(static_cast<size_t>(m_height) + 1);
        blocks.first.reserve(static_cast<size_t>(m_height) + 1);
        exact.bounds.reserve(static_cast<size_t>(m_height) * 2);
        blocks.bounds.reserve(static_cast<size_t>(m_height) * 2);
        bool capped = false;
        while (y < m_height && !capped) {
            exact.first.push_back(static_cast<uint32_t>(exact.bounds.size() / 2));
            blocks.first.push_back(static_cast<uint32_t>(blocks.bounds.size() / 2));
            const size_t rowExact = exact.bounds.size();
            const size_t rowBlocks = blocks.bounds.size();
            ForEachOpaqueRun(Row(y), m_width, key, [&](int32_t start, int32_t end) {
                exact.bounds.push_back(static_cast<uint16_t>(start));
                exact.bounds.push_back(static_cast<uint16_t>(end));
                const int32_t blockStart = start / kBlock * kBlock;
                const int32_t blockEnd = std::min((end + kBlock - 1) / kBlock * kBlock, m_width);
                if (blocks.bounds.size() > rowBlocks && blocks.bounds.back() >= blockStart) {
                    blocks.bounds.back() = static_cast<uint16_t>(blockEnd);
                } else {
                    blocks.bounds.push_back(static_cast<uint16_t>(blockStart));
                    blocks.bounds.push_back(static_cast<uint16_t>(blockEnd));
                }
            });
            if (exact.bounds.size() > rowExact) widenBox(y, exact.bounds[rowExact], exact.bounds.back());
            ++y;
            capped = exact.bounds.size() / 2 > cap;
        }
        if (!capped) {
            exact.first.push_back(static_cast<uint32_t>(exact.bounds.size() / 2));
            blocks.first.push_back(static_cast<uint32_t>(blocks.bounds.size() / 2));
            runs->m_hasRows = true;
        }
    } catch (const std::bad_alloc&) {
        runs->m_hasRows = false;  // without the runs the blits test the key per pixel, as before
    }
    // The rows the runs did not reach still count for the box.
    for (int32_t left = 0, right = 0; y < m_height; ++y) {
        if (OpaqueExtent(Row(y), m_width, key, &left, &right)) widenBox(y, left, right);
    }
    runs->m_box = box.right > box.left ? box : Rect{};
    if (!runs->m_hasRows) {
        runs->m_exact = OpaqueRuns::Rows{};
        runs->m_blocks = OpaqueRuns::Rows{};
    }
    m_opaqueRuns = std::move(runs);
}
