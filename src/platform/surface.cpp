#include "platform/surface.h"

#include <new>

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
    if (m_ownsPixels) delete[] m_pixels;
    m_pixels = nullptr;
    m_ownsPixels = false;
}
