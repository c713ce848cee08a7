// Game numbers made whole, and floats read back from files made safe to compute with.
//
// A float converted to an integer it does not fit is undefined behaviour; a damaged or crafted
// saved game (or parameter file) can carry infinities, NaNs and huge values into any such
// conversion. Every conversion of a game float to a whole number goes through SaturatingTrunc.
#pragma once

#include <cmath>
#include <cstdint>

// Toward zero like a cast; NaN gives 0, values beyond the int32 range are held at its limits.
inline int32_t SaturatingTrunc(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

// The largest magnitude a stored float may have: far beyond any position, speed or time the game
// works with, and small enough that sums and products of a few such values stay finite.
constexpr float kRecordFloatLimit = 1.0e7f;

// Whether a float read from a file can be used as it stands.
inline bool IsUsableRecordFloat(float value) {
    return std::isfinite(value) && std::fabs(value) < kRecordFloatLimit;
}

// Whether a whole-number distance read from a file lies within the same limit.
inline bool IsUsableRecordDistance(int32_t value) {
    return value > -static_cast<int32_t>(kRecordFloatLimit) &&
           value < static_cast<int32_t>(kRecordFloatLimit);
}

// A float read from a file held within the limit; NaN gives 0.
inline float ClampRecordFloat(float value) {
    if (std::isnan(value)) return 0.0f;
    if (value > kRecordFloatLimit) return kRecordFloatLimit;
    if (value < -kRecordFloatLimit) return -kRecordFloatLimit;
    return value;
}

// Money arithmetic: a sum from a damaged saved game's money is held at the end of the int32 range
// instead of wrapping round (or being undefined).
inline int32_t SaturatingAdd(int32_t value, int64_t amount) {
    const int64_t result = int64_t{value} + amount;
    if (result > INT32_MAX) return INT32_MAX;
    if (result < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(result);
}

// Health arithmetic: a damage of a damaged record or an extreme parameter file holds the health
// at the end of the int32 range instead of wrapping it round to full health.
inline int32_t SaturatingSub(int32_t value, int64_t amount) {
    const int64_t result = int64_t{value} - amount;
    if (result > INT32_MAX) return INT32_MAX;
    if (result < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(result);
}
