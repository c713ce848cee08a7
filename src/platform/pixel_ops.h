// Per-pixel arithmetic on RGB565 words that the kit's blits and the game's shaders share.
#pragma once

#include <cstdint>

// Adds an already halved colour (each channel shifted down one bit, in the 0x7BEF fields) to the
// halved destination. A channel that carries out saturates; the carry bit of red, green and blue
// sits at bit 15, 10 and 4 and is tested in that order on the updated sum. Doubling drops every
// channel's lowest bit, except where a saturated neighbour field fills it: that is the look of
// the game's glows, not a rounding slip.
inline uint16_t AddHalvedColor(uint16_t halvedSource, uint16_t destination) {
    // Every step fits in 16 bits (the sum is at most 0xF7DE), which keeps vectorised loops narrow.
    const uint16_t v = static_cast<uint16_t>(halvedSource + ((destination >> 1) & 0x7BEF));
    // A carry fills its channel: bit 15 -> 0xF800, bit 10 -> 0x07E0, bit 4 -> 0x001F. No field
    // reaches another channel's carry bit, so this branch-free form equals testing them in turn.
    const uint16_t r = v & 0x8000;
    const uint16_t g = v & 0x0400;
    const uint16_t b = v & 0x0010;
    const uint16_t filled = static_cast<uint16_t>(v | (r - (r >> 4)) | (g - (g >> 5)) | (b - (b >> 4)));
    return static_cast<uint16_t>(filled << 1);
}

// The halved saturating add of a source and a destination pixel.
inline uint16_t AddHalvedSaturating(uint16_t source, uint16_t destination) {
    return AddHalvedColor(static_cast<uint16_t>((source >> 1) & 0x7BEF), destination);
}

// The alpha mix at level 0-251: red and blue move together by level / 8 in 32nds, green by
// level / 4 in 64ths, with an arithmetic shift. Levels 0-3 change nothing, 4-7 only green.
//
// Worked out per channel, that is c = d + (((s - d) x k) >> n) on each channel's own bits (k =
// level / 8 and n = 5 for red and blue, k = level / 4 and n = 6 for green): with k below 2^n every
// result stays within its channel, so no borrow of blue reaches red. Every step then fits in 16
// bits, which lets the loops run in 16-bit vector lanes.
inline uint16_t MixAlpha(uint16_t source, uint16_t destination, int32_t level) {
    const int16_t k5 = static_cast<int16_t>(level >> 3);
    const int16_t k6 = static_cast<int16_t>(level >> 2);
    const int16_t sr = static_cast<int16_t>(source >> 11), dr = static_cast<int16_t>(destination >> 11);
    const int16_t sg = static_cast<int16_t>((source >> 5) & 63),
                  dg = static_cast<int16_t>((destination >> 5) & 63);
    const int16_t sb = static_cast<int16_t>(source & 31), db = static_cast<int16_t>(destination & 31);
    const int16_t r =
        static_cast<int16_t>(dr + static_cast<int16_t>(static_cast<int16_t>((sr - dr) * k5) >> 5));
    const int16_t g =
        static_cast<int16_t>(dg + static_cast<int16_t>(static_cast<int16_t>((sg - dg) * k6) >> 6));
    const int16_t b =
        static_cast<int16_t>(db + static_cast<int16_t>(static_cast<int16_t>((sb - db) * k5) >> 5));
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// a - b, or 0 where b is larger: the unsigned saturating subtraction, which loops turn into one
// vector instruction on 16-bit lanes.
inline uint16_t SaturatingDifference(uint16_t a, uint16_t b) {
    return static_cast<uint16_t>(a > b ? a - b : 0);
}

// Per channel d - s, a channel that would go below 0 becomes 0. Each channel is taken in its own
// bits, so the difference of one never borrows from another.
inline uint16_t SubtractSaturating(uint16_t source, uint16_t destination) {
    return static_cast<uint16_t>(
        SaturatingDifference(destination & 0xF800u, source & 0xF800u) |
        SaturatingDifference(destination & 0x07E0u, source & 0x07E0u) |
        SaturatingDifference(destination & 0x001Fu, source & 0x001Fu));
}
