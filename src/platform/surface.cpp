#include "platform/surface.h"

#include <algorithm>
#include <new>
#include <utility>

bool Surface::AllocatePixels(int32_t width, int32_t height) {
    ReleasePixels();
    m_width = 0;
    m_height = 0;
    m_pitch = 0;
    // Pictures beyond 16384 pixels a side are not pictures this game draws.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    const int32_t pitch = (width + 1) / 2;
    uint16_t* pixels = new (std::nothrow) uint16_t[static_cast<size_t>(pitch) * 2 * height]();
    if (!pixels) return false;
    m_pixels = pixels;
    m_width = width;
    m_height = height;
    m_pitch = pitch;
    m_ownsPixels = true;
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
    for (int32_t y = 0; y < m_height; ++y) {
        const uint16_t* row = Row(y);
        int32_t left = 0, right = m_width;
        while (left < right && row[left] == key) ++left;
        if (left == right) continue;
        while (row[right - 1] == key) --right;
        box = Rect{std::min(box.left, left), std::min(box.top, y), std::max(box.right, right), y + 1};
    }
    runs->m_box = box.right > box.left ? box : Rect{};
    constexpr int32_t kBlock = OpaqueRuns::kBlock;
    // Past one run per four pixels the per-run work outweighs the key tests it saves.
    const size_t cap = static_cast<size_t>(m_width) * m_height / 4 + m_height;
    try {
        OpaqueRuns::Rows& exact = runs->m_exact;
        OpaqueRuns::Rows& blocks = runs->m_blocks;
        exact.first.reserve(static_cast<size_t>(m_height) + 1);
        blocks.first.reserve(static_cast<size_t>(m_height) + 1);
        for (int32_t y = 0; y < m_height; ++y) {
            exact.first.push_back(static_cast<uint32_t>(exact.bounds.size() / 2));
            blocks.first.push_back(static_cast<uint32_t>(blocks.bounds.size() / 2));
            const size_t rowBlocks = blocks.bounds.size();
            const uint16_t* row = Row(y);
            int32_t x = 0;
            while (x < m_width) {
                while (x < m_width && row[x] == key) ++x;
                if (x == m_width) break;
                const int32_t start = x;
                while (x < m_width && row[x] != key) ++x;
                exact.bounds.push_back(static_cast<uint16_t>(start));
                exact.bounds.push_back(static_cast<uint16_t>(x));
                const int32_t blockStart = start / kBlock * kBlock;
                const int32_t blockEnd = std::min((x + kBlock - 1) / kBlock * kBlock, m_width);
                if (blocks.bounds.size() > rowBlocks && blocks.bounds.back() >= blockStart) {
                    blocks.bounds.back() = static_cast<uint16_t>(blockEnd);
                } else {
                    blocks.bounds.push_back(static_cast<uint16_t>(blockStart));
                    blocks.bounds.push_back(static_cast<uint16_t>(blockEnd));
                }
            }
            if (exact.bounds.size() / 2 > cap) break;
        }
        if (exact.bounds.size() / 2 <= cap) {
            exact.first.push_back(static_cast<uint32_t>(exact.bounds.size() / 2));
            blocks.first.push_back(static_cast<uint32_t>(blocks.bounds.size() / 2));
            runs->m_hasRows = true;
        }
    } catch (const std::bad_alloc&) {
        runs->m_hasRows = false;  // without the runs the blits test the key per pixel, as before
    }
    if (!runs->m_hasRows) {
        runs->m_exact = OpaqueRuns::Rows{};
        runs->m_blocks = OpaqueRuns::Rows{};
    }
    m_opaqueRuns = std::move(runs);
}
