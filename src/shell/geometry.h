// Directions between points, as every aiming and steering rule uses them.
#pragma once

#include <cstdint>

// The direction in radians from (x1, y1) to (x2, y2), counter-clockwise on the screen from the
// positive x axis (screen y grows downward); in (-3pi/2, pi/2], a target to the left gives -pi.
float AngleBetween(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
