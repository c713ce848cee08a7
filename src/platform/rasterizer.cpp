#include "platform/rasterizer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

#include "platform/pixel_ops.h"

// Every operation picks its blend state once and runs an inner loop specialised for it; the only
// per-pixel indirection left is the shader's own Shade.

namespace {

struct OpaqueBlend {
    static constexpr bool kOpaque = true;
    uint16_t operator()(uint16_t source, uint16_t /*destination*/) const { return source; }
};

struct AlphaBlend {
    static constexpr bool kOpaque = false;
    int32_t level;
    uint16_t operator()(uint16_t source, uint16_t destination) const {
        return MixAlpha(source, destination, level);
    }
};

// Alpha levels 128-131 mix every channel to the lower half of the sum: the same pixels as
// AlphaBlend in fewer steps (the halves of the differing bits added to the shared ones, each
// channel's lowest bit cleared before the shift so none crosses into its neighbour).
struct HalfBlend {
    static constexpr bool kOpaque = false;
    uint16_t operator()(uint16_t source, uint16_t destination) const {
        return static_cast<uint16_t>((source & destination) + (((source ^ destination) & 0xF7DE) >> 1));
    }
};

struct ShaderBlend {
    static constexpr bool kOpaque = false;
    const PixelShader* shader;
    uint16_t operator()(uint16_t source, uint16_t destination) const {
        return shader->Shade(source, destination);
    }
};

// The blend-independent combiners of the special blits.
struct AddBlend {
    static constexpr bool kOpaque = false;
    uint16_t operator()(uint16_t source, uint16_t destination) const {
        return AddHalvedSaturating(source, destination);
    }
};

struct OrBlend {
    static constexpr bool kOpaque = false;
    uint16_t operator()(uint16_t source, uint16_t destination) const { return source | destination; }
};

bool Drawable(const Surface* surface) {
    return surface && surface->m_pixels && surface->m_width > 0 && surface->m_height > 0;
}

bool IsEmpty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

Rect Intersect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (IsEmpty(r)) r = Rect{r.left, r.top, r.left, r.top};
    return r;
}

Rect Bounds(const Surface& surface) {
    return Rect{0, 0, surface.m_width, surface.m_height};
}

// Fills n pixels with a colour through a blend.
template <class B>
void FillSpan(uint16_t* p, int32_t n, uint16_t color, B blend) {
    if constexpr (std::is_same_v<B, ShaderBlend>) {
        blend.shader->ShadeFill(p, n, color);
    } else if constexpr (B::kOpaque) {
        std::fill_n(p, n, color);
    } else {
        for (int32_t i = 0; i < n; ++i) p[i] = blend(color, p[i]);
    }
}

// Copies n source pixels through a blend; keyed copies skip the key colour.
template <bool kKeyed, class B>
void CopySpan(uint16_t* dst, const uint16_t* src, int32_t n, uint16_t key, B blend) {
    if constexpr (std::is_same_v<B, ShaderBlend>) {
        blend.shader->ShadeRow(dst, src, n, kKeyed ? int32_t{key} : -1);
    } else if constexpr (!kKeyed && B::kOpaque) {
        std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint16_t));
    } else {
        for (int32_t i = 0; i < n; ++i) {
            const uint16_t s = src[i];
            const uint16_t d = dst[i];
            // Storing d back for a key pixel lets the compiler vectorise the loop.
            if constexpr (kKeyed) {
                dst[i] = s == key ? d : blend(s, d);
            } else {
                dst[i] = blend(s, d);
            }
        }
    }
}

// Where a blit lands: the source rectangle, cut to the picture and to the clip, and the
// destination of its top-left pixel.
struct BlitSpan {
    int32_t dstX, dstY;
    Rect src;
};

// Places the source rectangle (or the whole picture) with its top-left at (x, y). The parts of
// the rectangle outside the picture are dropped as are those outside the clip; false when nothing
// is left.
bool PlaceBlit(const Rect& clip, int32_t x, int32_t y, const Surface& picture, const Rect* source,
               BlitSpan* out) {
    const Rect wanted = source ? *source : Bounds(picture);
    if (IsEmpty(wanted)) return false;
    // 64-bit so no picture or position of the game's can overflow the sums.
    int64_t sl = wanted.left, st = wanted.top, sr = wanted.right, sb = wanted.bottom;
    int64_t dx = x, dy = y;
    if (sl < 0) {
        dx -= sl;
        sl = 0;
    }
    if (st < 0) {
        dy -= st;
        st = 0;
    }
    sr = std::min<int64_t>(sr, picture.m_width);
    sb = std::min<int64_t>(sb, picture.m_height);
    if (dx < clip.left) {
        sl += clip.left - dx;
        dx = clip.left;
    }
    if (dy < clip.top) {
        st += clip.top - dy;
        dy = clip.top;
    }
    sr = std::min<int64_t>(sr, sl + (clip.right - dx));
    sb = std::min<int64_t>(sb, st + (clip.bottom - dy));
    if (sr <= sl || sb <= st) return false;
    out->dstX = static_cast<int32_t>(dx);
    out->dstY = static_cast<int32_t>(dy);
    out->src = Rect{static_cast<int32_t>(sl), static_cast<int32_t>(st), static_cast<int32_t>(sr),
                    static_cast<int32_t>(sb)};
    return true;
}

// Sixteen pixels, for the copies built for 32-byte registers.
typedef uint16_t Pixels16 __attribute__((vector_size(32), aligned(2)));

// Moves a constant number of bytes straight from source to destination: in 32-byte registers
// where the copy is built for them, else as the compiler's own fixed-size copy (16-byte moves).
template <bool kWide, int32_t kBytes>
__attribute__((always_inline)) inline void MoveBytes(uint16_t* dst, const uint16_t* src) {
    if constexpr (kWide && kBytes == 64) {
        const Pixels16 a = *reinterpret_cast<const Pixels16*>(src);
        const Pixels16 b = *reinterpret_cast<const Pixels16*>(src + 16);
        *reinterpret_cast<Pixels16*>(dst) = a;
        *reinterpret_cast<Pixels16*>(dst + 16) = b;
    } else if constexpr (kWide && kBytes == 32) {
        *reinterpret_cast<Pixels16*>(dst) = *reinterpret_cast<const Pixels16*>(src);
    } else {
        std::memcpy(dst, src, kBytes);
    }
}

// Copies n pixels in fixed-size steps, the last steps overlapping the ones before (a copy may
// write a pixel twice), so short runs need no library call and no pixel-by-pixel tail. The source
// never overlaps the destination (a picture is not blitted along its runs into itself).
template <bool kWide>
__attribute__((always_inline)) inline void CopyPixels(uint16_t* dst, const uint16_t* src, int32_t n) {
    if (n >= 32) {
        int32_t i = 0;
        for (;; i += 32) {
            if (i + 32 > n) i = n - 32;
            MoveBytes<kWide, 64>(dst + i, src + i);
            if (i + 32 >= n) break;
        }
    } else if (n >= 16) {
        MoveBytes<kWide, 32>(dst, src);
        MoveBytes<kWide, 32>(dst + n - 16, src + n - 16);
    } else if (n >= 8) {
        MoveBytes<kWide, 16>(dst, src);
        MoveBytes<kWide, 16>(dst + n - 8, src + n - 8);
    } else if (n >= 4) {
        MoveBytes<kWide, 8>(dst, src);
        MoveBytes<kWide, 8>(dst + n - 4, src + n - 4);
    } else if (n >= 2) {
        MoveBytes<kWide, 4>(dst, src);
        MoveBytes<kWide, 4>(dst + n - 2, src + n - 2);
    } else if (n == 1) {
        dst[0] = src[0];
    }
}

// The opaque runs of the source rows of a picture copied to the target, cut to its columns.
// Everything the loop reads is taken into locals first: the copies may store through any type,
// which would otherwise make the compiler read the surfaces' fields again after each one.
template <bool kWide>
__attribute__((always_inline)) inline void CopyOpaqueRunsWith(Surface& target, int32_t dstX, int32_t dstY,
                                                              const Surface& picture, const OpaqueRuns& runs,
                                                              const Rect& src) {
    const OpaqueRuns::Rows& rows = runs.m_exact;
    const int32_t left = src.left, right = src.right, top = src.top, bottom = src.bottom;
    const bool wholeRows = left == 0 && right == picture.m_width;
    const int64_t dstPitch = int64_t{target.m_pitch} * 2;
    const int64_t srcPitch = int64_t{picture.m_pitch} * 2;
    uint16_t* dst = target.Row(dstY) + dstX - left;
    const uint16_t* from = picture.Row(top);
    const uint32_t* first = rows.first.data();
    const uint16_t* bounds = rows.bounds.data();
    const uint16_t* bound = bounds + 2 * size_t{first[top]};
    for (int32_t row = top; row < bottom; ++row, dst += dstPitch, from += srcPitch) {
        const uint16_t* end = bounds + 2 * size_t{first[row + 1]};
        if (wholeRows) {
            for (; bound != end; bound += 2)
                CopyPixels<kWide>(dst + bound[0], from + bound[0], bound[1] - bound[0]);
            continue;
        }
        for (; bound != end; bound += 2) {
            const int32_t a = std::max<int32_t>(bound[0], left);
            const int32_t b = std::min<int32_t>(bound[1], right);
            if (a < b) CopyPixels<kWide>(dst + a, from + a, b - a);
        }
    }
}

void CopyOpaqueRunsBaseline(Surface& target, int32_t dstX, int32_t dstY, const Surface& picture,
                            const OpaqueRuns& runs, const Rect& src) {
    CopyOpaqueRunsWith<false>(target, dstX, dstY, picture, runs, src);
}

// The same copy in 32-byte registers, for processors that have them. Only the instruction set
// differs, so both give the same pixels.
__attribute__((target("avx2"))) void CopyOpaqueRunsWide(Surface& target, int32_t dstX, int32_t dstY,
                                                        const Surface& picture, const OpaqueRuns& runs,
                                                        const Rect& src) {
    CopyOpaqueRunsWith<true>(target, dstX, dstY, picture, runs, src);
}

// Asked once, at the first keyed blit: the processor's features are read by the compiler's own
// runtime check (which also asks whether the system saves the wide registers).
bool HasWideRegisters() {
    static const bool s_wide = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return s_wide;
}

bool g_wideCopiesAllowed = true;

void CopyOpaqueRuns(Surface& target, int32_t dstX, int32_t dstY, const Surface& picture,
                    const OpaqueRuns& runs, const Rect& src) {
    if (g_wideCopiesAllowed && HasWideRegisters()) {
        CopyOpaqueRunsWide(target, dstX, dstY, picture, runs, src);
    } else {
        CopyOpaqueRunsBaseline(target, dstX, dstY, picture, runs, src);
    }
}

// A keyed blit along the picture's opaque runs. Opaque drawing copies the exact runs: the pixels
// between them are all key. A blend walks the block runs with the key test, whole vector steps
// where the clip does not cut a block.
template <class B>
void BlitRuns(Surface& target, const BlitSpan& span, const Surface& picture, const OpaqueRuns& runs,
              B blend) {
    if constexpr (B::kOpaque) {
        CopyOpaqueRuns(target, span.dstX, span.dstY, picture, runs, span.src);
        return;
    }
    const OpaqueRuns::Rows& rows = runs.m_blocks;
    const int32_t left = span.src.left;
    const int32_t right = span.src.right;
    const uint16_t key = static_cast<uint16_t>(picture.m_colorKey);
    auto draw = [&](uint16_t* dst, const uint16_t* src, int32_t a, int32_t b) {
        CopySpan<true>(dst + a, src + a, b - a, key, blend);
    };
    const bool wholeRows = left == 0 && right == picture.m_width;
    const uint16_t* bound = rows.bounds.data() + 2 * size_t{rows.first[span.src.top]};
    for (int32_t row = span.src.top; row < span.src.bottom; ++row) {
        uint16_t* dst = target.Row(span.dstY + row - span.src.top) + span.dstX - left;
        const uint16_t* src = picture.Row(row);
        const uint16_t* end = rows.bounds.data() + 2 * size_t{rows.first[row + 1]};
        if (wholeRows) {
            for (; bound != end; bound += 2) draw(dst, src, bound[0], bound[1]);
            continue;
        }
        for (; bound != end; bound += 2) {
            const int32_t a = std::max<int32_t>(bound[0], left);
            const int32_t b = std::min<int32_t>(bound[1], right);
            if (a < b) draw(dst, src, a, b);
        }
    }
}

template <class B>
void BlitWith(Surface& target, const BlitSpan& span, const Surface& picture, B blend) {
    const int32_t w = span.src.right - span.src.left;
    const bool keyed = picture.m_colorKey >= 0;
    const uint16_t key = static_cast<uint16_t>(picture.m_colorKey);
    // A picture never reads its runs while it is being drawn into.
    if (keyed && &picture != &target) {
        if (const OpaqueRuns* runs = picture.CurrentOpaqueRuns()) {
            BlitRuns(target, span, picture, *runs, blend);
            return;
        }
    }
    for (int32_t row = span.src.top; row < span.src.bottom; ++row) {
        uint16_t* dst = target.Row(span.dstY + row - span.src.top) + span.dstX;
        const uint16_t* src = picture.Row(row) + span.src.left;
        if (keyed) {
            CopySpan<true>(dst, src, w, key, blend);
        } else {
            CopySpan<false>(dst, src, w, key, blend);
        }
    }
}

__attribute__((always_inline)) inline void SubtractSpan(uint16_t* dst, const uint16_t* src, int32_t n) {
    for (int32_t i = 0; i < n; ++i) dst[i] = SubtractSaturating(src[i], dst[i]);
}

// Every source pixel subtracts, the key included; a black pixel subtracts nothing, so with a
// black key the blocks of the picture's runs are all there is to walk.
template <bool kWide>
__attribute__((always_inline)) inline void SubtractRowsWith(Surface& target, const BlitSpan& span,
                                                            const Surface& picture, const OpaqueRuns* runs) {
    const int32_t left = span.src.left, right = span.src.right, top = span.src.top, bottom = span.src.bottom;
    const int64_t dstPitch = int64_t{target.m_pitch} * 2;
    const int64_t srcPitch = int64_t{picture.m_pitch} * 2;
    uint16_t* dst = target.Row(span.dstY) + span.dstX - left;
    const uint16_t* from = picture.Row(top);
    if (!runs) {
        for (int32_t row = top; row < bottom; ++row, dst += dstPitch, from += srcPitch)
            SubtractSpan(dst + left, from + left, right - left);
        return;
    }
    const OpaqueRuns::Rows& rows = runs->m_blocks;
    const uint32_t* first = rows.first.data();
    const uint16_t* bounds = rows.bounds.data();
    const uint16_t* bound = bounds + 2 * size_t{first[top]};
    for (int32_t row = top; row < bottom; ++row, dst += dstPitch, from += srcPitch) {
        const uint16_t* end = bounds + 2 * size_t{first[row + 1]};
        for (; bound != end; bound += 2) {
            const int32_t a = std::max<int32_t>(bound[0], left);
            const int32_t b = std::min<int32_t>(bound[1], right);
            if (a < b) SubtractSpan(dst + a, from + a, b - a);
        }
    }
}

void SubtractRowsBaseline(Surface& target, const BlitSpan& span, const Surface& picture,
                          const OpaqueRuns* runs) {
    SubtractRowsWith<false>(target, span, picture, runs);
}

// The same in 32-byte registers (only the instruction set differs).
__attribute__((target("avx2"))) void SubtractRowsWide(Surface& target, const BlitSpan& span,
                                                      const Surface& picture, const OpaqueRuns* runs) {
    SubtractRowsWith<true>(target, span, picture, runs);
}

void SubtractRows(Surface& target, const BlitSpan& span, const Surface& picture) {
    // A picture never reads its runs while it is being drawn into.
    const OpaqueRuns* runs =
        picture.m_colorKey == 0 && &picture != &target ? picture.CurrentOpaqueRuns() : nullptr;
    if (g_wideCopiesAllowed && HasWideRegisters()) {
        SubtractRowsWide(target, span, picture, runs);
    } else {
        SubtractRowsBaseline(target, span, picture, runs);
    }
}

// The fixed-point mapping of the rotated blits: positions in 1/65536 pixel (1024ths of the
// cosine and sine, times 64ths of a pixel), so a sample's whole pixel is the value >> 16 and its
// eighths are (value >> 13) & 7.
struct RotationMap {
    Rect box;        // destination pixels to visit, already cut to the clip
    int64_t u0, v0;  // source position of the box's top-left pixel
    int64_t duX, dvX, duY, dvY;
};

bool MapRotation(const Rect& clip, int32_t centerX, int32_t centerY, float angle, const Surface& picture,
                 RotationMap* map) {
    if (!std::isfinite(angle)) return false;
    const float halfW = picture.m_width / 2.0f;
    const float halfH = picture.m_height / 2.0f;
    const int64_t radius = static_cast<int64_t>(std::sqrt(halfW * halfW + halfH * halfH) + 1);
    const int64_t left = std::max<int64_t>(int64_t{centerX} - radius, clip.left);
    const int64_t top = std::max<int64_t>(int64_t{centerY} - radius, clip.top);
    const int64_t right = std::min<int64_t>(int64_t{centerX} + radius, clip.right);
    const int64_t bottom = std::min<int64_t>(int64_t{centerY} + radius, clip.bottom);
    if (right <= left || bottom <= top) return false;
    const int64_t ct = static_cast<int32_t>(std::cos(angle) * 1024);
    const int64_t st = static_cast<int32_t>(std::sin(angle) * 1024);
    // (X + 0.5 - cx) in 64ths of a pixel.
    const int64_t rx = (left - centerX) * 64 + 32;
    const int64_t ry = (top - centerY) * 64 + 32;
    map->box = Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                    static_cast<int32_t>(bottom)};
    map->u0 = ct * rx - st * ry + int64_t{picture.m_width} * 512 * 64;
    map->v0 = st * rx + ct * ry + int64_t{picture.m_height} * 512 * 64;
    map->duX = ct * 64;
    map->dvX = st * 64;
    map->duY = -st * 64;
    map->dvY = ct * 64;
    return true;
}

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// floor(n / s) for s > 0, kept exact while n moves by the same amount every row: the divisions
// are made once per blit instead of four times a row.
struct FloorStepper {
    int64_t q = 0, r = 0, s = 1, dq = 0, dr = 0;  // n = q x s + r with 0 <= r < s

    void Init(int64_t n, int64_t divisor, int64_t rowStep) {
        s = divisor;
        q = FloorDiv(n, s);
        r = n - q * s;
        dq = FloorDiv(rowStep, s);
        dr = rowStep - dq * s;
    }
    void NextRow() {
        q += dq;
        r += dr;
        if (r >= s) {
            r -= s;
            ++q;
        }
    }
};

// The steps k of a row where low <= start + k x step < high (exact integer bounds), for a start
// that moves by rowStep from one row to the next.
class SpanStepper {
  public:
    SpanStepper(int64_t start, int64_t step, int64_t rowStep, int64_t low, int64_t high)
        : m_start(start), m_step(step), m_rowStep(rowStep), m_low(low), m_high(high) {
        if (step > 0) {
            m_first.Init(start - low, step, rowStep);  // first = ceil((low - start) / step)
            m_last.Init(start - high, step, rowStep);  // last = ceil((high - start) / step)
        } else if (step < 0) {
            m_first.Init(start - high, -step, rowStep);
            m_last.Init(start - low, -step, rowStep);
        }
    }

    // Narrows [lo, hi) to the valid steps of the current row.
    void Narrow(int32_t& lo, int32_t& hi) const {
        int64_t first, last;  // the valid k: first <= k < last
        if (m_step > 0) {
            first = -m_first.q;
            last = -m_last.q;
        } else if (m_step < 0) {
            first = m_first.q + 1;
            last = m_last.q + 1;
        } else {
            if (m_start < m_low || m_start >= m_high) hi = lo;
            return;
        }
        lo = static_cast<int32_t>(std::clamp<int64_t>(first, lo, hi));
        hi = static_cast<int32_t>(std::clamp<int64_t>(last, lo, hi));
    }

    void NextRow() {
        m_start += m_rowStep;
        if (m_step == 0) return;
        m_first.NextRow();
        m_last.NextRow();
    }

  private:
    int64_t m_start, m_step, m_rowStep, m_low, m_high;
    FloorStepper m_first, m_last;
};

// The picture's pixels at n positions (u, v), (u + du, v + dv), ... in 1/65536 pixel, all inside it.
// A loop of loads alone: the key test and the mix then run over the row in vector steps, which is
// quicker than taking each sample through them in turn.
void GatherSamples(uint16_t* out, const uint16_t* pixels, int64_t pitch, int64_t u, int64_t v, int64_t du,
                   int64_t dv, int32_t n) {
#pragma GCC unroll 4
    for (int32_t i = 0; i < n; ++i, u += du, v += dv) out[i] = pixels[(v >> 16) * pitch + (u >> 16)];
}

// The part of a picture whose samples can show: the box of its opaque pixels where the picture
// has an index that still holds, else the whole picture.
template <bool kKeyed>
Rect OpaqueBox(const Surface& target, const Surface& picture) {
    if constexpr (kKeyed) {
        // A picture never reads its index while it is being drawn into.
        if (&picture != &target)
            if (const Rect* box = picture.CurrentOpaqueBox()) return *box;
    }
    return Bounds(picture);
}

// Nearest sampling along a rotation map; combine gets (sample, destination). The samples of a
// stretch of a row are gathered first, then combined in one pass as a keyed row of a plain blit is.
template <bool kKeyed, class B>
void RotateNearest(Surface& target, const RotationMap& m, const Surface& picture, B combine) {
    const uint16_t key = static_cast<uint16_t>(picture.m_colorKey);
    const uint16_t* pixels = picture.m_pixels;
    const int64_t pitch = int64_t{picture.m_pitch} * 2;
    int64_t uRow = m.u0;
    int64_t vRow = m.v0;
    // Outside the box of the picture's opaque pixels every sample is key: the rows are cut to it.
    const Rect box = OpaqueBox<kKeyed>(target, picture);
    SpanStepper uSpan(m.u0, m.duX, m.duY, int64_t{box.left} << 16, int64_t{box.right} << 16);
    SpanStepper vSpan(m.v0, m.dvX, m.dvY, int64_t{box.top} << 16, int64_t{box.bottom} << 16);
    constexpr int32_t kChunk = 128;
    uint16_t samples[kChunk];
    for (int32_t y = m.box.top; y < m.box.bottom;
         ++y, uRow += m.duY, vRow += m.dvY, uSpan.NextRow(), vSpan.NextRow()) {
        int32_t lo = 0;
        int32_t hi = m.box.right - m.box.left;
        uSpan.Narrow(lo, hi);
        vSpan.Narrow(lo, hi);
        uint16_t* dst = target.Row(y);
        // The narrowed span holds only samples inside the picture.
        int64_t u = uRow + lo * m.duX;
        int64_t v = vRow + lo * m.dvX;
        for (int32_t x = m.box.left + lo; x < m.box.left + hi;) {
            const int32_t n = std::min(kChunk, m.box.left + hi - x);
            GatherSamples(samples, pixels, pitch, u, v, m.duX, m.dvX, n);
            if constexpr (std::is_same_v<B, ShaderBlend>) {
                combine.shader->ShadeRow(dst + x, samples, n, kKeyed ? int32_t{key} : -1);
            } else {
                CopySpan<kKeyed>(dst + x, samples, n, key, combine);
            }
            x += n;
            u += n * m.duX;
            v += n * m.dvX;
        }
    }
}

// Bilinear sample at (u, v) in 1/65536 pixel, which must satisfy 1 <= u < w and 1 <= v < h:
// columns floor u - 1 and floor u, rows floor v - 1 and floor v, weighted in eighths. Keyed
// neighbours are replaced by the destination pixel; false when all four are key.
template <bool kKeyed>
bool SampleBilinear(const Surface& picture, int64_t u, int64_t v, uint16_t destination, uint16_t* out) {
    const int32_t cu = static_cast<int32_t>(u >> 16);
    const int32_t cv = static_cast<int32_t>(v >> 16);
    const int32_t fx = static_cast<int32_t>((u >> 13) & 7);
    const int32_t fy = static_cast<int32_t>((v >> 13) & 7);
    const uint16_t* upper = picture.Row(cv - 1);
    const uint16_t* lower = picture.Row(cv);
    uint16_t p[4] = {upper[cu - 1], upper[cu], lower[cu - 1], lower[cu]};
    if constexpr (kKeyed) {
        const uint16_t key = static_cast<uint16_t>(picture.m_colorKey);
        int32_t keys = 0;
        for (uint16_t& q : p) {
            if (q == key) {
                q = destination;
                ++keys;
            }
        }
        if (keys == 4) return false;
    }
    const int32_t wt[4] = {(8 - fx) * (8 - fy), fx * (8 - fy), (8 - fx) * fy, fx * fy};
    int32_t r = 0, g = 0, b = 0;
    for (int i = 0; i < 4; ++i) {
        r += (p[i] >> 11) * wt[i];
        g += ((p[i] >> 5) & 63) * wt[i];
        b += (p[i] & 31) * wt[i];
    }
    r = std::min(r >> 6, 31);
    g = std::min(g >> 6, 63);
    b = std::min(b >> 6, 31);
    *out = static_cast<uint16_t>((r << 11) | (g << 5) | b);
    return true;
}

template <bool kKeyed, class B>
void RotateBilinear(Surface& target, const RotationMap& m, const Surface& picture, B blend) {
    const int64_t w = int64_t{picture.m_width} << 16;
    const int64_t h = int64_t{picture.m_height} << 16;
    constexpr int64_t kOne = int64_t{1} << 16;
    int64_t uRow = m.u0;
    int64_t vRow = m.v0;
    // A sample reads columns floor u - 1 and floor u: past a column beside the opaque box all four
    // neighbours are key and nothing is drawn, so the rows are cut there.
    const Rect box = OpaqueBox<kKeyed>(target, picture);
    SpanStepper uSpan(m.u0, m.duX, m.duY, std::max(kOne, int64_t{box.left} << 16),
                      std::min(w, int64_t{box.right + 1} << 16));
    SpanStepper vSpan(m.v0, m.dvX, m.dvY, std::max(kOne, int64_t{box.top} << 16),
                      std::min(h, int64_t{box.bottom + 1} << 16));
    for (int32_t y = m.box.top; y < m.box.bottom;
         ++y, uRow += m.duY, vRow += m.dvY, uSpan.NextRow(), vSpan.NextRow()) {
        int32_t lo = 0;
        int32_t hi = m.box.right - m.box.left;
        uSpan.Narrow(lo, hi);
        vSpan.Narrow(lo, hi);
        uint16_t* dst = target.Row(y);
        int64_t u = uRow + lo * m.duX;
        int64_t v = vRow + lo * m.dvX;
        for (int32_t x = m.box.left + lo; x < m.box.left + hi; ++x, u += m.duX, v += m.dvX) {
            if (u < kOne || v < kOne || u >= w || v >= h) continue;
            uint16_t s;
            if (!SampleBilinear<kKeyed>(picture, u, v, dst[x], &s)) continue;
            dst[x] = blend(s, dst[x]);
        }
    }
}

}  // namespace

// The blend state chosen once per operation: fn gets the blend object to specialise on.
template <class Fn>
void Rasterizer::WithBlend(Fn&& fn) const {
    switch (m_blendMode) {
        case BlendMode::kAlpha:
            if (m_alpha >> 2 == 32) {
                fn(HalfBlend{});
            } else {
                fn(AlphaBlend{m_alpha});
            }
            break;
        case BlendMode::kShader:
            fn(ShaderBlend{m_shader});
            break;
        case BlendMode::kOpaque:
            fn(OpaqueBlend{});
            break;
    }
}

void SetWideCopiesAllowed(bool allowed) {
    g_wideCopiesAllowed = allowed;
}

Rasterizer::Rasterizer(Surface* backBuffer) : m_backBuffer(backBuffer), m_target(backBuffer) {
    ResetToBackBuffer();
}

void Rasterizer::ResetToBackBuffer() {
    m_target = m_backBuffer;
    // What is drawn into no longer matches a run index made from its pixels.
    if (m_target) m_target->DropOpaqueRuns();
    m_clip = Rect{0, 0, m_target ? m_target->m_width : 0, m_target ? m_target->m_height : 0};
}

void Rasterizer::SetBlending(int32_t alpha) {
    const int32_t level = alpha & 0xFF;
    if (level >= 252) {
        SetOpaque();
        return;
    }
    m_blendMode = BlendMode::kAlpha;
    m_alpha = level;
    m_shader = nullptr;
}

void Rasterizer::SetOpaque() {
    m_blendMode = BlendMode::kOpaque;
    m_alpha = 255;
    m_shader = nullptr;
}

void Rasterizer::SetShader(const PixelShader* shader) {
    // No shader object means nothing to shade with: plain drawing.
    if (!shader) {
        SetOpaque();
        return;
    }
    m_blendMode = BlendMode::kShader;
    m_shader = shader;
}

void Rasterizer::SetClipRect(const Rect& rect) {
    m_clip = m_target ? Intersect(Bounds(*m_target), rect) : Rect{};
}

Surface* Rasterizer::SetRenderTarget(Surface* target) {
    Surface* previous = m_target;
    m_target = target ? target : m_backBuffer;
    if (m_target) m_target->DropOpaqueRuns();
    m_clip = m_target ? Bounds(*m_target) : Rect{};
    return previous;
}

Surface* Rasterizer::CreateSurface(int32_t width, int32_t height) {
    Surface* surface = new (std::nothrow) Surface;
    if (!surface) return nullptr;
    if (!surface->AllocatePixels(width, height)) {
        delete surface;
        return nullptr;
    }
    surface->m_colorKey = -1;
    return surface;
}

void Rasterizer::DestroySurface(Surface* surface) {
    // The back buffer belongs to the kit, not to the game.
    if (!surface || surface == m_backBuffer) return;
    // The caller deletes the record next; never keep drawing into it.
    if (surface == m_target) ResetToBackBuffer();
    surface->ReleasePixels();
}

void Rasterizer::Clear(uint16_t color) {
    if (!Drawable(m_target)) return;
    Surface& t = *m_target;
    auto run = [&](auto blend) {
        // Rows without padding are one run.
        if (t.m_pitch * 2 == t.m_width) {
            FillSpan(t.m_pixels, t.m_width * t.m_height, color, blend);
        } else {
            for (int32_t y = 0; y < t.m_height; ++y) FillSpan(t.Row(y), t.m_width, color, blend);
        }
    };
    WithBlend(run);
}

void Rasterizer::FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color) {
    FillRect(Rect{x1, y1, x2, y2}, color);
}

void Rasterizer::FillRect(const Rect& rect, uint16_t color) {
    if (!Drawable(m_target)) return;
    const Rect r = Intersect(m_clip, rect);
    if (IsEmpty(r)) return;
    Surface& t = *m_target;
    auto run = [&](auto blend) {
        for (int32_t y = r.top; y < r.bottom; ++y)
            FillSpan(t.Row(y) + r.left, r.right - r.left, color, blend);
    };
    WithBlend(run);
}

void Rasterizer::DrawHLine(int32_t x, int32_t y, int32_t length, uint16_t color) {
    if (!Drawable(m_target) || length <= 0 || y < m_clip.top || y >= m_clip.bottom) return;
    const int32_t left = std::max(x, m_clip.left);
    const int32_t right = static_cast<int32_t>(std::min<int64_t>(int64_t{x} + length, m_clip.right));
    if (right <= left) return;
    uint16_t* p = m_target->Row(y) + left;
    auto run = [&](auto blend) { FillSpan(p, right - left, color, blend); };
    WithBlend(run);
}

void Rasterizer::DrawVLine(int32_t x, int32_t y, int32_t length, uint16_t color) {
    if (!Drawable(m_target) || length <= 0 || x < m_clip.left || x >= m_clip.right) return;
    const int32_t top = std::max(y, m_clip.top);
    const int32_t bottom = static_cast<int32_t>(std::min<int64_t>(int64_t{y} + length, m_clip.bottom));
    if (bottom <= top) return;
    Surface& t = *m_target;
    auto run = [&](auto blend) {
        for (int32_t row = top; row < bottom; ++row) {
            uint16_t* p = t.Row(row) + x;
            *p = blend(color, *p);
        }
    };
    WithBlend(run);
}

namespace {

// Cohen-Sutherland against the inclusive box [left, right] x [top, bottom]; false when the line
// misses it. Integer cuts, so both ends always land on pixels of the box.
bool CutLine(int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2, int64_t left, int64_t top, int64_t right,
             int64_t bottom) {
    enum { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };
    auto code = [&](int64_t x, int64_t y) {
        int c = 0;
        if (x < left)
            c |= kLeft;
        else if (x > right)
            c |= kRight;
        if (y < top)
            c |= kTop;
        else if (y > bottom)
            c |= kBottom;
        return c;
    };
    int c1 = code(x1, y1);
    int c2 = code(x2, y2);
    // Each cut clears at least one outcode bit of one end, so a handful of rounds suffice.
    for (int round = 0; round < 8; ++round) {
        if ((c1 | c2) == 0) return true;
        if (c1 & c2) return false;
        const int c = c1 ? c1 : c2;
        int64_t x, y;
        const int64_t dx = x2 - x1;
        const int64_t dy = y2 - y1;
        // Ends anywhere in the int range make products beyond 64 bits; the quotient always fits.
        if (c & kTop) {
            x = x1 + static_cast<int64_t>(static_cast<__int128>(dx) * (top - y1) / dy);
            y = top;
        } else if (c & kBottom) {
            x = x1 + static_cast<int64_t>(static_cast<__int128>(dx) * (bottom - y1) / dy);
            y = bottom;
        } else if (c & kLeft) {
            y = y1 + static_cast<int64_t>(static_cast<__int128>(dy) * (left - x1) / dx);
            x = left;
        } else {
            y = y1 + static_cast<int64_t>(static_cast<__int128>(dy) * (right - x1) / dx);
            x = right;
        }
        if (c == c1) {
            x1 = x;
            y1 = y;
            c1 = code(x1, y1);
        } else {
            x2 = x;
            y2 = y;
            c2 = code(x2, y2);
        }
    }
    return (c1 | c2) == 0;
}

// |b - a|, kept within an int.
int32_t ClampedLength(int32_t a, int32_t b) {
    return static_cast<int32_t>(std::min<int64_t>(std::abs(int64_t{b} - a), INT32_MAX));
}

}  // namespace

void Rasterizer::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color) {
    if (x1 == x2) {
        DrawVLine(x1, std::min(y1, y2), ClampedLength(y1, y2), color);
        return;
    }
    if (y1 == y2) {
        DrawHLine(std::min(x1, x2), y1, ClampedLength(x1, x2), color);
        return;
    }
    if (!Drawable(m_target) || IsEmpty(m_clip)) return;
    int64_t ax = x1, ay = y1, bx = x2, by = y2;
    if (!CutLine(ax, ay, bx, by, m_clip.left, m_clip.top, m_clip.right - 1, m_clip.bottom - 1)) return;

    // Two-ended Bresenham: step from both ends toward the middle with the same error term, so
    // the line is symmetric and both ends are drawn; major length + 1 pixels in all.
    const int32_t dx = static_cast<int32_t>(std::abs(bx - ax));
    const int32_t dy = static_cast<int32_t>(std::abs(by - ay));
    const int32_t sx = bx >= ax ? 1 : -1;
    const int32_t sy = by >= ay ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int32_t major = xMajor ? dx : dy;
    const int32_t minor = xMajor ? dy : dx;
    Surface& t = *m_target;
    const int32_t startX = static_cast<int32_t>(ax), startY = static_cast<int32_t>(ay);
    const int32_t endX = static_cast<int32_t>(bx), endY = static_cast<int32_t>(by);
    auto run = [&](auto blend) {
        auto plot = [&](int32_t x, int32_t y) {
            uint16_t* p = t.Row(y) + x;
            *p = blend(color, *p);
        };
        int32_t error = 2 * minor - major;
        int32_t offset = 0;
        for (int32_t i = 0; i <= major - i; ++i) {
            const int32_t mx = xMajor ? i : offset;
            const int32_t my = xMajor ? offset : i;
            plot(startX + mx * sx, startY + my * sy);
            if (i != major - i) plot(endX - mx * sx, endY - my * sy);
            if (error > 0) {
                ++offset;
                error -= 2 * major;
            }
            error += 2 * minor;
        }
    };
    WithBlend(run);
}

void Rasterizer::DrawRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t color) {
    // Edges far outside the clip are first pulled in to just outside it: the pixels inside stay
    // the same, and no sum below can overflow whatever the corners are.
    const int32_t left = std::clamp(x1, m_clip.left - 1, m_clip.right + 1);
    const int32_t top = std::clamp(y1, m_clip.top - 1, m_clip.bottom + 1);
    const int32_t right = std::clamp(x2, m_clip.left - 1, m_clip.right + 1);
    const int32_t bottom = std::clamp(y2, m_clip.top - 1, m_clip.bottom + 1);
    DrawHLine(left, top, right - left, color);
    DrawHLine(left, bottom - 1, right - left, color);
    DrawVLine(left, top + 1, bottom - top - 2, color);
    DrawVLine(right - 1, top + 1, bottom - top - 2, color);
}

void Rasterizer::DrawRect(const Rect& rect, uint16_t color) {
    DrawRect(rect.left, rect.top, rect.right, rect.bottom, color);
}

void Rasterizer::SetPixel(int32_t x, int32_t y, uint16_t color) {
    if (!Drawable(m_target)) return;
    if (x < 0 || y < 0 || x >= m_target->m_width || y >= m_target->m_height) return;
    uint16_t* p = m_target->Row(y) + x;
    switch (m_blendMode) {
        case BlendMode::kAlpha:
            *p = MixAlpha(color, *p, m_alpha);
            break;
        case BlendMode::kShader:
            *p = m_shader->Shade(color, *p);
            break;
        case BlendMode::kOpaque:
            *p = color;
            break;
    }
}

uint16_t Rasterizer::GetPixel(int32_t x, int32_t y) const {
    // Outside the target there is no pixel to read; black keeps a stray caller harmless.
    if (!Drawable(m_target)) return 0;
    if (x < 0 || y < 0 || x >= m_target->m_width || y >= m_target->m_height) return 0;
    return m_target->Row(y)[x];
}

void Rasterizer::Blit(int32_t x, int32_t y, const Surface* picture, const Rect* source) {
    if (!Drawable(m_target) || !Drawable(picture)) return;
    BlitSpan span;
    if (!PlaceBlit(m_clip, x, y, *picture, source, &span)) return;
    Surface& t = *m_target;
    auto run = [&](auto blend) { BlitWith(t, span, *picture, blend); };
    WithBlend(run);
}

void Rasterizer::BlitMirrored(int32_t x, int32_t y, const Surface* picture, const Rect* source) {
    if (!Drawable(m_target) || !Drawable(picture)) return;
    const Rect wanted = source ? *source : Bounds(*picture);
    if (IsEmpty(wanted)) return;
    // Source column c of the wanted rectangle lands at x + (right - 1 - c); rows are not turned.
    const Rect inPicture = Intersect(Bounds(*picture), wanted);
    if (IsEmpty(inPicture)) return;
    const int64_t spanLeft = int64_t{x} + wanted.right - inPicture.right;
    const int64_t spanTop = int64_t{y} + inPicture.top - wanted.top;
    const int64_t left = std::max<int64_t>(spanLeft, m_clip.left);
    const int64_t right = std::min<int64_t>(spanLeft + (inPicture.right - inPicture.left), m_clip.right);
    const int64_t top = std::max<int64_t>(spanTop, m_clip.top);
    const int64_t bottom = std::min<int64_t>(spanTop + (inPicture.bottom - inPicture.top), m_clip.bottom);
    if (right <= left || bottom <= top) return;
    Surface& t = *m_target;
    const bool keyed = picture->m_colorKey >= 0;
    const uint16_t key = static_cast<uint16_t>(picture->m_colorKey);
    auto run = [&](auto blend) {
        for (int64_t row = top; row < bottom; ++row) {
            uint16_t* dst = t.Row(static_cast<int32_t>(row));
            const uint16_t* src = picture->Row(static_cast<int32_t>(inPicture.top + (row - spanTop)));
            // Destination column X reads source column inPicture.right - 1 - (X - spanLeft).
            const int64_t first = inPicture.right - 1 - (left - spanLeft);
            for (int64_t col = left; col < right; ++col) {
                const uint16_t s = src[first - (col - left)];
                if (keyed && s == key) continue;
                dst[col] = blend(s, dst[col]);
            }
        }
    };
    WithBlend(run);
}

void Rasterizer::BlitAdditive(int32_t x, int32_t y, const Surface* picture, const Rect* source) {
    if (!Drawable(m_target) || !Drawable(picture)) return;
    if (picture->m_colorKey < 0) {
        Blit(x, y, picture, source);
        return;
    }
    BlitSpan span;
    if (PlaceBlit(m_clip, x, y, *picture, source, &span)) BlitWith(*m_target, span, *picture, AddBlend{});
}

void Rasterizer::BlitOr(int32_t x, int32_t y, const Surface* picture, const Rect* source) {
    if (!Drawable(m_target) || !Drawable(picture)) return;
    if (picture->m_colorKey < 0) {
        Blit(x, y, picture, source);
        return;
    }
    BlitSpan span;
    if (PlaceBlit(m_clip, x, y, *picture, source, &span)) BlitWith(*m_target, span, *picture, OrBlend{});
}

void Rasterizer::BlitSubtract(int32_t x, int32_t y, const Surface* picture, const Rect* source) {
    if (!Drawable(m_target) || !Drawable(picture)) return;
    if (picture->m_colorKey < 0) {
        Blit(x, y, picture, source);
        return;
    }
    BlitSpan span;
    if (!PlaceBlit(m_clip, x, y, *picture, source, &span)) return;
    SubtractRows(*m_target, span, *picture);
}

void Rasterizer::BlitMasked(int32_t x, int32_t y, const Surface* picture, const Surface* mask,
                            const Rect* source) {
    if (!Drawable(m_target) || !Drawable(picture) || !Drawable(mask)) return;
    // The mask is read at the same source positions: never past its own edges.
    // Placing drops the parts left of and above the picture, which are those of the mask too.
    Rect inMask = source ? *source : Bounds(*picture);
    inMask.right = std::min(inMask.right, mask->m_width);
    inMask.bottom = std::min(inMask.bottom, mask->m_height);
    BlitSpan span;
    if (!PlaceBlit(m_clip, x, y, *picture, &inMask, &span)) return;
    const int32_t w = span.src.right - span.src.left;
    for (int32_t row = span.src.top; row < span.src.bottom; ++row) {
        uint16_t* dst = m_target->Row(span.dstY + row - span.src.top) + span.dstX;
        const uint16_t* src = picture->Row(row) + span.src.left;
        const uint16_t* alpha = mask->Row(row) + span.src.left;
        // No test for a = 0: it gives d back by itself, and a loop without the branch vectorises.
        for (int32_t i = 0; i < w; ++i) {
            const int32_t a = (alpha[i] >> 6) & 31;
            const int32_t s = src[i];
            const int32_t d = dst[i];
            const int32_t dr = d >> 11, dg = (d >> 5) & 63, db = d & 31;
            const int32_t r = dr + ((s >> 11) - dr) * a / 32;
            const int32_t g = dg + (((s >> 5) & 63) - dg) * a / 32;
            const int32_t b = db + ((s & 31) - db) * a / 32;
            dst[i] = static_cast<uint16_t>((r << 11) | (g << 5) | b);
        }
    }
}

void Rasterizer::BlitRotated(int32_t centerX, int32_t centerY, float angle, const Surface* picture) {
    if (!Drawable(m_target) || !Drawable(picture)) return;
    RotationMap map;
    if (!MapRotation(m_clip, centerX, centerY, angle, *picture, &map)) return;
    Surface& t = *m_target;
    const bool keyed = picture->m_colorKey >= 0;
    auto run = [&](auto blend) {
        if (keyed) {
            RotateNearest<true>(t, map, *picture, blend);
        } else {
            RotateNearest<false>(t, map, *picture, blend);
        }
    };
    WithBlend(run);
}

void Rasterizer::BlitRotatedAdditive(int32_t centerX, int32_t centerY, float angle, const Surface* picture) {
    if (!Drawable(m_target) || !Drawable(picture)) return;
    if (picture->m_colorKey < 0) {
        BlitRotated(centerX, centerY, angle, picture);
        return;
    }
    RotationMap map;
    if (MapRotation(m_clip, centerX, centerY, angle, *picture, &map))
        RotateNearest<true>(*m_target, map, *picture, AddBlend{});
}

void Rasterizer::BlitRotatedSmooth(int32_t centerX, int32_t centerY, float angle, const Surface* picture) {
    if (!Drawable(m_target) || !Drawable(picture)) return;
    RotationMap map;
    if (!MapRotation(m_clip, centerX, centerY, angle, *picture, &map)) return;
    Surface& t = *m_target;
    const bool keyed = picture->m_colorKey >= 0;
    auto run = [&](auto blend) {
        if (keyed) {
            RotateBilinear<true>(t, map, *picture, blend);
        } else {
            RotateBilinear<false>(t, map, *picture, blend);
        }
    };
    WithBlend(run);
}

void Rasterizer::BlitRotatedScaled(float centerX, float centerY, float angle, float scaleX, float scaleY,
                                   const Surface* picture) {
    if (!Drawable(m_target) || !Drawable(picture)) return;
    if (!std::isfinite(centerX) || !std::isfinite(centerY) || !std::isfinite(angle)) return;
    // A scale of zero or below has no picture to show (and nothing to divide by).
    if (!(scaleX > 0) || !(scaleY > 0) || !std::isfinite(scaleX) || !std::isfinite(scaleY)) return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double w = picture->m_width;
    const double h = picture->m_height;
    const double halfX = (w * std::fabs(c) + h * std::fabs(s)) * scaleX / 2 + 1;
    const double halfY = (w * std::fabs(s) + h * std::fabs(c)) * scaleY / 2 + 1;
    // Cut to the clip in floating point first, so no far-off box overflows an integer.
    const double left = std::max<double>(std::floor(centerX - halfX), m_clip.left);
    const double top = std::max<double>(std::floor(centerY - halfY), m_clip.top);
    const double right = std::min<double>(std::ceil(centerX + halfX), m_clip.right);
    const double bottom = std::min<double>(std::ceil(centerY + halfY), m_clip.bottom);
    if (!(right > left) || !(bottom > top)) return;
    RotationMap map;
    map.box = Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                   static_cast<int32_t>(bottom)};
    constexpr double kFix = 65536.0;
    const double duX = c / scaleX, dvX = s / scaleY, duY = -s / scaleX, dvY = c / scaleY;
    // Steps beyond a picture's size per pixel sample nothing useful; keep the sums in range.
    if (std::fabs(duX) > 1e6 || std::fabs(dvX) > 1e6 || std::fabs(duY) > 1e6 || std::fabs(dvY) > 1e6) return;
    const double rx = map.box.left + 0.5 - centerX;
    const double ry = map.box.top + 0.5 - centerY;
    map.u0 = static_cast<int64_t>(std::floor((duX * rx + duY * ry + w / 2) * kFix));
    map.v0 = static_cast<int64_t>(std::floor((dvX * rx + dvY * ry + h / 2) * kFix));
    map.duX = static_cast<int64_t>(duX * kFix);
    map.dvX = static_cast<int64_t>(dvX * kFix);
    map.duY = static_cast<int64_t>(duY * kFix);
    map.dvY = static_cast<int64_t>(dvY * kFix);
    Surface& t = *m_target;
    const bool keyed = picture->m_colorKey >= 0;
    auto run = [&](auto blend) {
        if (keyed) {
            RotateBilinear<true>(t, map, *picture, blend);
        } else {
            RotateBilinear<false>(t, map, *picture, blend);
        }
    };
    WithBlend(run);
}

void Rasterizer::StretchBlit(const Rect& destination, const Surface* picture, const Rect* source) {
    if (!Drawable(m_target) || !Drawable(picture)) return;
    const Rect src = source ? *source : Bounds(*picture);
    const int64_t srcW = int64_t{src.right} - src.left;
    const int64_t srcH = int64_t{src.bottom} - src.top;
    const int64_t dstW = int64_t{destination.right} - destination.left;
    const int64_t dstH = int64_t{destination.bottom} - destination.top;
    if (srcW <= 0 || srcH <= 0 || dstW <= 0 || dstH <= 0) return;
    const Rect box = Intersect(m_clip, destination);
    if (IsEmpty(box)) return;
    const int64_t ratioX = srcW * 1024 / dstW;
    const int64_t ratioY = srcH * 1024 / dstH;
    // Offset of destination pixel X: (X + 0.5 - left) x ratio / 1024 = ((2 (X - left) + 1) x ratio) / 2048.
    // Samples that fall outside the picture (a source rectangle reaching past it) draw nothing.
    Surface& t = *m_target;
    const bool keyed = picture->m_colorKey >= 0;
    const uint16_t key = static_cast<uint16_t>(picture->m_colorKey);
    auto run = [&](auto blend) {
        for (int32_t y = box.top; y < box.bottom; ++y) {
            const int64_t sy = src.top + ((2 * (int64_t{y} - destination.top) + 1) * ratioY) / 2048;
            if (sy < 0 || sy >= picture->m_height) continue;
            const uint16_t* row = picture->Row(static_cast<int32_t>(sy));
            uint16_t* dst = t.Row(y);
            int64_t acc = (2 * (int64_t{box.left} - destination.left) + 1) * ratioX;
            for (int32_t x = box.left; x < box.right; ++x, acc += 2 * ratioX) {
                const int64_t sx = src.left + acc / 2048;
                if (sx < 0 || sx >= picture->m_width) continue;
                const uint16_t s = row[sx];
                if (keyed && s == key) continue;
                dst[x] = blend(s, dst[x]);
            }
        }
    };
    WithBlend(run);
}

void Rasterizer::TintAdditive(int32_t red, int32_t green, int32_t blue) {
    if (!Drawable(m_target)) return;
    const uint32_t halved =
        static_cast<uint32_t>(((red & 0xF0) << 7) | ((green & 0xF8) << 2) | ((blue & 0xFF) >> 4));
    Surface& t = *m_target;
    const bool oneRun = t.m_pitch * 2 == t.m_width;
    const int32_t rows = oneRun ? 1 : t.m_height;
    const int32_t length = oneRun ? t.m_width * t.m_height : t.m_width;
    for (int32_t y = 0; y < rows; ++y) {
        uint16_t* p = t.Row(y);
        for (int32_t x = 0; x < length; ++x) p[x] = AddHalvedColor(halved, p[x]);
    }
}
