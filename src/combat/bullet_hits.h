// The passes that find the shots striking something: in space against the ship, the space
// objects and the alien bases; on the ground against the landing bot, the choppers and the
// ground units. Hits only lower health; each owner's update finds its deaths.
#pragma once

#include <cstdint>
#include <vector>

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

// With dt 0 they do nothing.
void CollideBulletsInSpace(float dt);
void CollideBulletsOnGround(float dt);

// A ground unit a splash can reach, where it stood when the pass began.
struct GroundUnitSpot {
    float x;
    float y;
    int32_t slot;
};
// The units that were active and hittable when CollideBulletsOnGround began, in order of x (in
// slot order where an x is not a number): nothing in the pass moves a unit or makes one
// hittable, so a splash of the pass reads these instead of every full unit record.
struct GroundUnitSpots {
    std::vector<GroundUnitSpot> spots;
    bool sortedByX = false;
};
// While CollideBulletsOnGround runs, those units; nullptr outside the pass.
const GroundUnitSpots* GroundUnitsOfThePass();

// The vertices from first up to end (exclusive) form a closed outline, the last vertex repeating
// the first. True when the point lies inside or on the outline.
bool PointInConvexPolygon(int32_t px, int32_t py, const Point* first, const Point* end);
