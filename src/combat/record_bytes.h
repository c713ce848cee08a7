// Little-endian field access for the records that files store. Every stored record has its own
// writer and reader that put each field at its offset through these, so the files are the same on
// every machine whatever the compiler does with the in-memory layout.
#pragma once

#include <cstdint>
#include <cstring>

inline void PutU8(uint8_t* out, size_t offset, uint8_t value) {
    out[offset] = value;
}

inline void PutI32(uint8_t* out, size_t offset, int32_t value) {
    const uint32_t v = static_cast<uint32_t>(value);
    out[offset] = static_cast<uint8_t>(v);
    out[offset + 1] = static_cast<uint8_t>(v >> 8);
    out[offset + 2] = static_cast<uint8_t>(v >> 16);
    out[offset + 3] = static_cast<uint8_t>(v >> 24);
}

inline void PutF32(uint8_t* out, size_t offset, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutI32(out, offset, static_cast<int32_t>(bits));
}

inline uint8_t GetU8(const uint8_t* in, size_t offset) {
    return in[offset];
}

inline int32_t GetI32(const uint8_t* in, size_t offset) {
    const uint32_t v = static_cast<uint32_t>(in[offset]) | static_cast<uint32_t>(in[offset + 1]) << 8 |
                       static_cast<uint32_t>(in[offset + 2]) << 16 |
                       static_cast<uint32_t>(in[offset + 3]) << 24;
    return static_cast<int32_t>(v);
}

inline float GetF32(const uint8_t* in, size_t offset) {
    const uint32_t bits = static_cast<uint32_t>(GetI32(in, offset));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
