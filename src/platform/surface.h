// Pictures of the kit: RGB565 pixels with an optional colour key, and the small shared types
// every drawing call passes around.
#pragma once

#include <cstddef>
#include <cstdint>

// A rectangle in pixels; right and bottom are exclusive.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// An RGB565 picture. Rows are m_pitch 32-bit words apart, so a row always starts on a word.
// m_colorKey is -1 for none, else the 16-bit colour that keyed operations skip; the game writes
// it directly after loading a picture.
struct Surface {
    uint16_t* m_pixels = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_pitch = 0;
    int32_t m_colorKey = -1;
    bool m_ownsPixels = false;

    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface() { ReleasePixels(); }

    uint16_t* Row(int32_t y) { return m_pixels + static_cast<int64_t>(y) * m_pitch * 2; }
    const uint16_t* Row(int32_t y) const { return m_pixels + static_cast<int64_t>(y) * m_pitch * 2; }

    // Gives the surface a fresh pixel buffer of its own (contents zeroed); false when the
    // size is not positive or memory runs out.
    bool AllocatePixels(int32_t width, int32_t height);
    void ReleasePixels();
};

// Per-pixel operator installed on the display: (source or fill colour, destination) -> new pixel.
class PixelShader {
public:
    virtual ~PixelShader() = default;
    virtual uint16_t Shade(uint16_t source, uint16_t destination) const = 0;
};
