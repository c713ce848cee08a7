#include "shell/geometry.h"

#include <cmath>
#include <numbers>

float AngleBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 == x2) return static_cast<float>(y2 < y1 ? std::numbers::pi / 2 : -std::numbers::pi / 2);
    // The quotient in floats, the arc tangent in double precision. The differences are taken in
    // 64 bits: points from a damaged saved game may lie at opposite ends of the int range.
    const float quotient = static_cast<float>(static_cast<int64_t>(y1) - y2) /
                           static_cast<float>(static_cast<int64_t>(x1) - x2);
    double t = std::atan(static_cast<double>(quotient));
    if (x2 < x1) t += std::numbers::pi;
    return static_cast<float>(-t);
}
