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
// The units that were active and hittable when CollideBulletsOnGround began: nothing in the
// pass moves a unit or makes one hittable, so a splash of the pass reads these instead of every
// full unit record. With columns > 0 they lie in the cells of a grid, cell by cell (column c and
// row r hold spots[cellFirst[r * columns + c] .. cellFirst[r * columns + c + 1])); the outermost
// cells also hold whatever lies beyond them. With none (a unit far off or not a number
// somewhere), in slot order.
struct GroundUnitSpots {
    std::vector<GroundUnitSpot> spots;
    std::vector<uint32_t> cellFirst;
    float originX = 0.0f;
    float originY = 0.0f;
    float cellWidth = 1.0f;
    float cellHeight = 1.0f;
    int32_t columns = 0;
    int32_t rows = 0;

    // The column and row of a position (both never decrease as it grows).
    int32_t Column(float x) const { return Cell(x, originX, cellWidth, columns); }
    int32_t Row(float y) const { return Cell(y, originY, cellHeight, rows); }
    static int32_t Cell(float v, float origin, float size, int32_t count) {
        const float c = (v - origin) / size;
        if (!(c > 0.0f)) return 0;
        return c >= static_cast<float>(count - 1) ? count - 1 : static_cast<int32_t>(c);
    }
};
// While CollideBulletsOnGround runs, those units; nullptr outside the pass.
const GroundUnitSpots* GroundUnitsOfThePass();

// The vertices from first up to end (exclusive) form a closed outline, the last vertex repeating
// the first. True when the point lies inside or on the outline.
bool PointInConvexPolygon(int32_t px, int32_t py, const Point* first, const Point* end);

// A space object a splash can reach, where it stood when CollideBulletsInSpace began.
struct SpaceObjectSpot {
    float x;
    float y;
    int32_t slot;
};
// The objects that were active when CollideBulletsInSpace began, in order of x (in slot order
// where an x is not finite): nothing in the pass moves one or makes one active, so a splash of the
// pass reads these instead of every record.
struct SpaceObjectSpots {
    SpaceObjectSpot spots[64];
    int32_t count = 0;
    bool sortedByX = false;
};
// While CollideBulletsInSpace runs, those objects; nullptr outside the pass.
const SpaceObjectSpots* SpaceObjectsOfThePass();
