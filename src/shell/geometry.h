// Directions between points, as every aiming and steering rule uses them.
#pragma once

#include <cstdint>

// The direction in radians from (x1, y1) to (x2, y2), counter-clockwise on the screen from the
// positive x axis (screen y grows downward); in (-3pi/2, pi/2], a target to the left gives -pi.
float AngleBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// Whether (x, y) lies in the rectangle from (left, top) to (right, bottom), both corners included,
// the way every tap area of the menus and panels is given.
inline bool InsideTapArea(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}
