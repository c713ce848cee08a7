// Pictures of the kit: RGB565 pixels with an optional colour key, and the small shared types
// every drawing call passes around.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A rectangle in pixels; right and bottom are exclusive.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Where a keyed picture is not its key, per row in left-to-right order: the exact runs, which
// opaque blits copy without looking at the transparent pixels, and the same runs widened to whole
// blocks of kBlock columns and merged, which blending blits walk with the key test in full vector
// steps; and the smallest rectangle holding every pixel that is not the key, to which rotated
// blits cut their rows. They hold for the key, the pixel buffer and the size they were made for.
struct OpaqueRuns {
    static constexpr int32_t kBlock = 8;
    struct Rows {
        std::vector<uint32_t> first;   // row y's runs are pairs first[y] .. first[y + 1] - 1
        std::vector<uint16_t> bounds;  // start, end (exclusive) of each run
    };
    int32_t m_key = -1;
    const uint16_t* m_pixels = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
    Rect m_box;              // empty (0, 0, 0, 0) when the whole picture is key
    bool m_hasRows = false;  // false for a picture too ragged for runs to pay: only the box holds
    Rows m_exact;
    Rows m_blocks;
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
    // The same for a decoder that writes every pixel itself: the pixels are left as the memory
    // holds them, only the padding pixel that ends each row of an odd width is zeroed.
    bool AllocatePixelsToOverwrite(int32_t width, int32_t height);
    void ReleasePixels();

    // Indexes the opaque runs of the picture for its current colour key, once its pixels and key
    // are final (the picture loader does it). Keyed blits then skip the transparent runs. Drawing
    // into the surface through the display drops the index; whoever writes its pixels directly
    // afterwards calls DropOpaqueRuns. Pictures too ragged for runs to pay get only the box.
    void IndexOpaqueRuns();
    void DropOpaqueRuns() { m_opaqueRuns.reset(); }
    // The index when it still describes the picture as it stands and has its runs, else nullptr.
    const OpaqueRuns* CurrentOpaqueRuns() const {
        const OpaqueRuns* r = CurrentIndex();
        return r && r->m_hasRows ? r : nullptr;
    }
    // The box of the pixels that are not the key, while the index describes the picture; else
    // nullptr.
    const Rect* CurrentOpaqueBox() const {
        const OpaqueRuns* r = CurrentIndex();
        return r ? &r->m_box : nullptr;
    }

  private:
    const OpaqueRuns* CurrentIndex() const {
        const OpaqueRuns* r = m_opaqueRuns.get();
        return r && r->m_key == m_colorKey && r->m_pixels == m_pixels && r->m_width == m_width &&
                       r->m_height == m_height
                   ? r
                   : nullptr;
    }

    std::unique_ptr<OpaqueRuns> m_opaqueRuns;
};

// Per-pixel operator installed on the display: (source or fill colour, destination) -> new pixel.
// The display hands it whole rows (ShadeRow, ShadeFill), one call per row instead of one per
// pixel; a shader built on SpanShader below inlines its mix into those loops.
class PixelShader {
  public:
    virtual ~PixelShader() = default;
    virtual uint16_t Shade(uint16_t source, uint16_t destination) const = 0;
    // dst[i] = Shade(src[i], dst[i]) for i < n, skipping the source pixels equal to key (-1: none).
    virtual void ShadeRow(uint16_t* dst, const uint16_t* src, int32_t n, int32_t key) const {
        for (int32_t i = 0; i < n; ++i)
            if (src[i] != key) dst[i] = Shade(src[i], dst[i]);
    }
    // dst[i] = Shade(color, dst[i]) for i < n.
    virtual void ShadeFill(uint16_t* dst, int32_t n, uint16_t color) const {
        for (int32_t i = 0; i < n; ++i) dst[i] = Shade(color, dst[i]);
    }
};

// A shader whose rule is Derived::Kernel(): an object made once per row (so it reads the shader's
// inputs once) whose operator()(source, destination) is the mix, inlined into the row loops.
template <class Derived>
class SpanShader : public PixelShader {
  public:
    uint16_t Shade(uint16_t source, uint16_t destination) const final {
        return static_cast<const Derived*>(this)->Kernel()(source, destination);
    }
    void ShadeRow(uint16_t* dst, const uint16_t* src, int32_t n, int32_t key) const final {
        const auto mix = static_cast<const Derived*>(this)->Kernel();
        if (key < 0) {
            for (int32_t i = 0; i < n; ++i) dst[i] = mix(src[i], dst[i]);
            return;
        }
        const uint16_t k = static_cast<uint16_t>(key);
        // Storing d back for a key pixel keeps the loop free of branches.
        for (int32_t i = 0; i < n; ++i) {
            const uint16_t s = src[i], d = dst[i];
            dst[i] = s == k ? d : mix(s, d);
        }
    }
    void ShadeFill(uint16_t* dst, int32_t n, uint16_t color) const final {
        const auto mix = static_cast<const Derived*>(this)->Kernel();
        for (int32_t i = 0; i < n; ++i) dst[i] = mix(color, dst[i]);
    }
};
