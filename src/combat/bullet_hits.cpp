#include "combat/bullet_hits.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "battle/choppers.h"
#include "battle/ground_units.h"
#include "battle/guns.h"
#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/detonation.h"
#include "combat/saturating.h"
#include "space/alien_bases.h"
#include "space/player_ship.h"
#include "space/space_objects.h"

namespace {

// Distances in space: each float square truncated, compared strictly below a squared radius.
int64_t SpaceDistanceSq(float dx, float dy) {
    const double sx = static_cast<double>(dx) * dx;
    const double sy = static_cast<double>(dy) * dy;
    constexpr double kCap = 4.0e18;
    return static_cast<int64_t>(sx < kCap ? sx : kCap) + static_cast<int64_t>(sy < kCap ? sy : kCap);
}

bool Within(const Bullet& b, float x, float y, int32_t radiusSq) {
    return SpaceDistanceSq(x - b.m_x, y - b.m_y) < radiusSq;
}

// Ends a shot that struck something and tells whether it is still live: an ion sphere bounces
// off and goes on to the next targets. Anything else in the slot afterwards is a shot the
// detonation started, which this pass does not test.
bool Strike(int32_t i) {
    const int32_t type = g_bullets[i].m_type;
    KillBullet(i, false);
    return g_bullets[i].m_active && g_bullets[i].m_type == type;
}

// What a space shot can strike, gathered once per pass in the order the shots test them: per
// space object (active and near) its worm trail points in steps of 6, then its centre; per active
// alien base its sub-circles, then its centre. Nothing inside the pass moves, adds or removes an
// object or a base (a strike lowers health and sets flight flags; deaths are found by the
// updates), so the gathered copies stand for the records all pass long.
struct SpaceTarget {
    float x, y;
    // The least whole distance whose square reaches radiusSq: a shot at least that far off on
    // either axis cannot be within the radius (the float difference squared is exact in double).
    float reach;
    int32_t radiusSq;
    int32_t slot;
};

struct SpaceBroadPhase {
    // 64 objects of up to 7 trail points and a centre; 30 bases of up to 5 sub-circles and a centre.
    SpaceTarget objects[kSpaceObjectCount * (kWormTrailLength / 6 + 2)];
    SpaceTarget bases[kAlienBaseCount * (kAlienBaseSubCircles + 1)];
    int32_t objectCount = 0, baseCount = 0;
    SpaceObjectSpots spots;
    bool inPass = false;

    static float Reach(int32_t radiusSq) {
        if (radiusSq <= 0) return 0.0f;  // a distance is never below it
        auto r = static_cast<int64_t>(std::sqrt(static_cast<double>(radiusSq)));
        while (r * r < radiusSq) ++r;
        return static_cast<float>(r);
    }

    void Build() {
        objectCount = baseCount = 0;
        spots.count = 0;
        for (int32_t k = 0; k < kSpaceObjectCount; ++k) {
            const SpaceObject& o = g_spaceObjects[k];
            if (o.m_active) spots.spots[spots.count++] = SpaceObjectSpot{o.m_x, o.m_y, k};
        }
        // In order of x a splash looks only at those near it; an x that is not a number (or no
        // end) has no place in that order.
        SpaceObjectSpot* const first = spots.spots;
        SpaceObjectSpot* const end = spots.spots + spots.count;
        spots.sortedByX =
            std::all_of(first, end, [](const SpaceObjectSpot& o) { return std::isfinite(o.x); });
        if (spots.sortedByX)
            std::sort(first, end,
                      [](const SpaceObjectSpot& a, const SpaceObjectSpot& b) { return a.x < b.x; });
        const int32_t last =
            g_spaceObjectHighMark < kSpaceObjectCount ? g_spaceObjectHighMark : kSpaceObjectCount - 1;
        for (int32_t k = 0; k <= last; ++k) {
            const SpaceObject& o = g_spaceObjects[k];
            if (!o.m_active || o.m_far) continue;
            const float reach = Reach(o.m_radiusSq);
            if (o.m_kind == kSpaceObjectWorm) {
                const int32_t length =
                    o.m_wormLength < kWormTrailLength ? o.m_wormLength : kWormTrailLength - 1;
                for (int32_t p = 0; p <= length; p += 6)
                    objects[objectCount++] =
                        SpaceTarget{o.m_trailX[p], o.m_trailY[p], reach, o.m_radiusSq, k};
            }
            objects[objectCount++] = SpaceTarget{o.m_x, o.m_y, reach, o.m_radiusSq, k};
        }
        for (int32_t k = 0; k < kAlienBaseCount; ++k) {
            const AlienBase& base = g_alienBases[k];
            if (!base.m_active) continue;
            const float subReach = Reach(base.m_subRadiusSq);
            for (int32_t c = 0; c < kAlienBaseSubCircles && base.m_subCircles[c][0] != -1; ++c) {
                const float cx = base.m_x + static_cast<float>(base.m_subCircles[c][0]);
                const float cy = base.m_y + static_cast<float>(base.m_subCircles[c][1]);
                bases[baseCount++] = SpaceTarget{cx, cy, subReach, base.m_subRadiusSq, k};
            }
            bases[baseCount++] = SpaceTarget{base.m_x, base.m_y, Reach(base.m_radiusSq), base.m_radiusSq, k};
        }
    }
};

SpaceBroadPhase g_spaceBroadPhase;
static_assert(sizeof(SpaceObjectSpots::spots) / sizeof(SpaceObjectSpot) == kSpaceObjectCount);

// The index of the first target from `from` on that the shot is within, or `count`. The axis test
// takes the same float differences as Within and only passes over targets it cannot reach.
int32_t NextTargetWithin(const Bullet& b, const SpaceTarget* targets, int32_t from, int32_t count) {
    const float bx = b.m_x, by = b.m_y;
    for (int32_t t = from; t < count; ++t) {
        const SpaceTarget& e = targets[t];
        if (std::fabs(e.x - bx) >= e.reach || std::fabs(e.y - by) >= e.reach) continue;
        if (Within(b, e.x, e.y, e.radiusSq)) return t;
    }
    return count;
}

// The shot against the targets in turn: each one it is within takes its damage (damage(slot,
// amount)). Returns whether the shot is still live.
template <class Damage>
bool StrikeTargets(int32_t i, const SpaceTarget* targets, int32_t count, Damage damage) {
    for (int32_t t = 0;; ++t) {
        t = NextTargetWithin(g_bullets[i], targets, t, count);
        if (t == count) return true;
        const int32_t amount = g_bullets[i].m_damage;
        const bool live = Strike(i);
        damage(targets[t].slot, amount);
        if (!live) return false;
    }
}

// Space, player shots against the space objects.
bool HitSpaceObjects(int32_t i) {
    return StrikeTargets(
        i, g_spaceBroadPhase.objects, g_spaceBroadPhase.objectCount,
        [](int32_t slot, int32_t amount) { DamageSpaceObject(g_spaceObjects[slot], amount); });
}

bool HitAlienBases(int32_t i) {
    return StrikeTargets(i, g_spaceBroadPhase.bases, g_spaceBroadPhase.baseCount,
                         [](int32_t slot, int32_t amount) { DamageAlienBase(g_alienBases[slot], amount); });
}

// An outline's offsets moved to a position and truncated, as the point test reads them: at most
// 15 vertices. Returns the edges to test, -1 when there are none (nothing is ever inside).
int32_t MoveOutline(const Point* vertices, int32_t stride, int32_t edgeCount, float x, float y,
                    Point* moved) {
    if (edgeCount < 0) return -1;
    if (edgeCount > 14) edgeCount = 14;
    for (int32_t v = 0; v <= edgeCount; ++v) {
        const Point& offset = vertices[v * stride];
        moved[v].x = static_cast<int32_t>(static_cast<float>(offset.x) + x);
        moved[v].y = static_cast<int32_t>(static_cast<float>(offset.y) + y);
    }
    return edgeCount;
}

bool InsideMoved(int32_t px, int32_t py, const Point* moved, int32_t edges) {
    return edges >= 0 && PointInConvexPolygon(px, py, moved, moved + edges + 1);
}

// Positions this far from the origin keep whole pixels exact in floats and products of their
// differences far inside 64 bits; the broad phases below stand only for those.
constexpr float kOrdinaryReach = static_cast<float>(1 << 20);

bool Ordinary(float v) {
    return v > -kOrdinaryReach && v < kOrdinaryReach;  // false for a value that is not a number
}

// Where the point test of a moved outline can pass. Closed (the last vertex on the first), of
// some area and of ordinary size, it passes only inside the box around its vertices: outside it,
// a line through the point leaves every vertex on one side, so the edges cannot all turn one way
// round it unless they all lie on one line. Any other outline may pass anywhere.
struct OutlineReach {
    enum Kind { kNowhere, kInBox, kAnywhere } kind = kNowhere;
    int32_t minX = 0, minY = 0, maxX = -1, maxY = -1;
};

OutlineReach ReachOf(const Point* moved, int32_t edges) {
    OutlineReach r;
    if (edges < 0) return r;
    r.kind = OutlineReach::kAnywhere;
    if (edges < 2 || moved[0].x != moved[edges].x || moved[0].y != moved[edges].y) return r;
    int64_t twiceArea = 0;
    r.minX = r.maxX = moved[0].x;
    r.minY = r.maxY = moved[0].y;
    constexpr int32_t kReach = static_cast<int32_t>(kOrdinaryReach);
    for (int32_t v = 0; v <= edges; ++v) {
        const Point& p = moved[v];
        if (p.x <= -kReach || p.x >= kReach || p.y <= -kReach || p.y >= kReach) return r;
        r.minX = std::min(r.minX, p.x);
        r.maxX = std::max(r.maxX, p.x);
        r.minY = std::min(r.minY, p.y);
        r.maxY = std::max(r.maxY, p.y);
        if (v < edges) twiceArea += int64_t{p.x} * moved[v + 1].y - int64_t{moved[v + 1].x} * p.y;
    }
    if (twiceArea != 0) r.kind = OutlineReach::kInBox;
    return r;
}

// The choppers a shot can strike, taken once per pass: nothing in it moves a chopper, turns it
// or sets it dying (a strike or a splash only lowers health), so their outlines are moved once
// instead of for every shot, and read from one compact record.
struct ChopperShape {
    bool testable = false;  // active, not dying, of a pose that has an outline
    float x = 0.0f, y = 0.0f;
    int32_t width = 0, height = 0;
    int32_t edges = -1;
    Point moved[15];
};

ChopperShape g_chopperShapes[kChopperCount];

void GatherChoppers() {
    for (int32_t k = 0; k < kChopperCount; ++k) {
        const Chopper& c = g_choppers[k];
        ChopperShape& s = g_chopperShapes[k];
        s.testable =
            c.m_active && c.m_state != kChopperDying && c.m_pose >= 0 && c.m_pose < kChopperPoseCount;
        if (!s.testable) continue;
        s.x = c.m_x;
        s.y = c.m_y;
        s.width = c.m_width;
        s.height = c.m_height;
        s.edges = MoveOutline(&c.m_outline[0][c.m_pose], kChopperPoseCount, c.m_outlineCount[c.m_pose], c.m_x,
                              c.m_y, s.moved);
    }
}

// Returns whether the shot is still live.
bool HitChoppers(int32_t i) {
    for (int32_t k = 0; k < kChopperCount; ++k) {
        const ChopperShape& s = g_chopperShapes[k];
        if (!s.testable) continue;
        const Bullet& b = g_bullets[i];
        if (std::abs(static_cast<int32_t>(s.x - b.m_x)) > s.width) continue;
        if (std::abs(static_cast<int32_t>(s.y - b.m_y)) > s.height) continue;
        const int32_t px = static_cast<int32_t>(b.m_x);
        const int32_t py = static_cast<int32_t>(b.m_y);
        if (!InsideMoved(px, py, s.moved, s.edges)) continue;
        // A shielded chopper is struck all the same, but loses nothing.
        Chopper& c = g_choppers[k];
        if (!c.m_shielded) c.m_health -= static_cast<float>(b.m_damage);
        if (!b.m_piercing && !Strike(i)) return false;
    }
    return true;
}

// The ground units a shot can strike, gathered once per pass: the quick box test of each unit
// and its outlines moved to it on a compact record instead of its full one, and a grid over the
// field, so a shot looks only at the units it can strike where it flies. A unit with a box test
// that cannot pass (a negative size) is left out; every other one keeps its slot order in every
// cell.
struct UnitBox {
    float left;  // the unit's left edge and top, as the box test computes them
    float top;
    int32_t width;
    int32_t height;
    int32_t slot;
    int32_t bodyEdges;   // of the moved outline, -1 for none
    int32_t chuteEdges;  // of the moved parachute, -1 for none
    uint32_t moved;      // the body's first vertex in GroundBroadPhase::moved, the chute's 15 on
    // With inBox, no point outside this box can pass either outline test (an empty box: none).
    bool inBox;
    int32_t minX, minY, maxX, maxY;
};

// Counts each item into its cell and lays the items out cell by cell, each cell keeping their
// order: first[c] .. first[c + 1] are cell c's places in out.
template <class T, class CellOf>
void SortIntoCells(const std::vector<T>& items, size_t cells, CellOf cellOf, std::vector<uint32_t>* first,
                   std::vector<uint32_t>* scratch, std::vector<uint32_t>* fill, std::vector<T>* out) {
    first->assign(cells + 1, 0);
    scratch->resize(items.size());
    for (size_t n = 0; n < items.size(); ++n) {
        (*scratch)[n] = cellOf(items[n]);
        ++(*first)[(*scratch)[n] + 1];
    }
    for (size_t c = 0; c < cells; ++c) (*first)[c + 1] += (*first)[c];
    out->resize(items.size());
    fill->assign(first->begin(), first->end() - 1);
    for (size_t n = 0; n < items.size(); ++n) (*out)[(*fill)[(*scratch)[n]]++] = items[n];
}

// The splash's units in cells of 16 x 16 pixels (at most 64 x 64 cells), or in slot order when
// one lies far off.
void BuildSpotCells(const std::vector<GroundUnitSpot>& gathered, std::vector<uint32_t>* scratch,
                    std::vector<uint32_t>* fill, GroundUnitSpots* out) {
    out->columns = out->rows = 0;
    out->cellFirst.clear();
    float lowX = 0.0f, highX = 0.0f, lowY = 0.0f, highY = 0.0f;
    for (size_t n = 0; n < gathered.size(); ++n) {
        const GroundUnitSpot& s = gathered[n];
        if (!Ordinary(s.x) || !Ordinary(s.y)) {
            out->spots = gathered;
            return;
        }
        lowX = n == 0 ? s.x : std::min(lowX, s.x);
        highX = n == 0 ? s.x : std::max(highX, s.x);
        lowY = n == 0 ? s.y : std::min(lowY, s.y);
        highY = n == 0 ? s.y : std::max(highY, s.y);
    }
    constexpr float kCellSize = 16.0f;
    constexpr int32_t kMaxCells = 64;
    out->originX = lowX;
    out->originY = lowY;
    out->cellWidth = std::max(kCellSize, (highX - lowX) / static_cast<float>(kMaxCells - 1));
    out->cellHeight = std::max(kCellSize, (highY - lowY) / static_cast<float>(kMaxCells - 1));
    out->columns = std::min(kMaxCells, static_cast<int32_t>((highX - lowX) / out->cellWidth) + 1);
    out->rows = std::min(kMaxCells, static_cast<int32_t>((highY - lowY) / out->cellHeight) + 1);
    const size_t columns = static_cast<size_t>(out->columns);
    SortIntoCells(
        gathered, columns * static_cast<size_t>(out->rows),
        [&](const GroundUnitSpot& s) {
            return static_cast<uint32_t>(static_cast<size_t>(out->Row(s.y)) * columns + out->Column(s.x));
        },
        &out->cellFirst, scratch, fill, &out->spots);
}

struct GroundBroadPhase {
    std::vector<UnitBox> boxes;       // in slot order
    std::vector<Point> moved;         // 30 vertices per box: its outline's 15, then its parachute's
    std::vector<uint32_t> cellFirst;  // cell c holds cellUnits[cellFirst[c] .. cellFirst[c + 1])
    std::vector<uint32_t> cellUnits;  // indices into boxes, increasing within each cell
    float originX = 0.0f, originY = 0.0f;
    float cellWidth = 1.0f, cellHeight = 1.0f;
    int32_t columns = 0;  // 0: no grid, every shot tests every box
    int32_t rows = 0;
    GroundUnitSpots spots;  // every active, hittable unit, immune ones included

    // Where along x and y a shot can pass a box's test and one of its outline tests, padded by
    // a pixel and by the float rounding of the differences.
    struct Region {
        float x0, x1, y0, y1;
        uint32_t box;
    };
    std::vector<Region> regions;  // of the boxes a shot can strike somewhere, in slot order
    std::vector<GroundUnitSpot> gathered;
    std::vector<uint32_t> scratch;
    std::vector<uint32_t> fill;
    bool inPass = false;

    int32_t Column(float x) const { return GroundUnitSpots::Cell(x, originX, cellWidth, columns); }
    int32_t Row(float y) const { return GroundUnitSpots::Cell(y, originY, cellHeight, rows); }

    void GatherUnit(const ActiveObject& u, int32_t slot) {
        UnitBox box;
        box.left = u.m_x - static_cast<float>(u.m_width / 2);
        box.top = u.m_y - static_cast<float>(u.m_height);
        box.width = u.m_width;
        box.height = u.m_height;
        box.slot = slot;
        box.moved = static_cast<uint32_t>(moved.size());
        moved.resize(moved.size() + 30);
        Point* body = &moved[box.moved];
        box.bodyEdges = MoveOutline(u.m_outline, 1, u.m_outlineCount, u.m_x, u.m_y, body);
        box.chuteEdges = -1;
        // Only a paratrooper's parachute is ever tested.
        if (u.m_type == Paratrooper)
            box.chuteEdges = MoveOutline(u.m_chuteOutline, 1, u.m_chuteOutlineCount, u.m_x, u.m_y, body + 15);
        const OutlineReach a = ReachOf(body, box.bodyEdges);
        const OutlineReach c = ReachOf(body + 15, box.chuteEdges);
        box.inBox = a.kind != OutlineReach::kAnywhere && c.kind != OutlineReach::kAnywhere;
        box.minX = box.minY = 1;
        box.maxX = box.maxY = 0;
        for (const OutlineReach* r : {&a, &c}) {
            if (r->kind != OutlineReach::kInBox) continue;
            const bool first = box.minX > box.maxX;
            box.minX = first ? r->minX : std::min(box.minX, r->minX);
            box.maxX = first ? r->maxX : std::max(box.maxX, r->maxX);
            box.minY = first ? r->minY : std::min(box.minY, r->minY);
            box.maxY = first ? r->maxY : std::max(box.maxY, r->maxY);
        }
        const float padX = static_cast<float>(box.width) + 2.0f + std::fabs(box.left) * 4.0e-6f;
        const float padY = static_cast<float>(box.height) + 2.0f + std::fabs(box.top) * 4.0e-6f;
        Region r{box.left - padX, box.left + padX, box.top - padY, box.top + padY,
                 static_cast<uint32_t>(boxes.size())};
        boxes.push_back(box);
        if (box.inBox) {
            // No point can pass either outline test.
            if (box.minX > box.maxX) return;
            // A point within the box truncates into it: its x lies above minX - 1, below maxX + 1.
            r.x0 = std::max(r.x0, static_cast<float>(box.minX) - 2.0f);
            r.x1 = std::min(r.x1, static_cast<float>(box.maxX) + 2.0f);
            r.y0 = std::max(r.y0, static_cast<float>(box.minY) - 2.0f);
            r.y1 = std::min(r.y1, static_cast<float>(box.maxY) + 2.0f);
        }
        if (r.x0 <= r.x1 && r.y0 <= r.y1) regions.push_back(r);
    }

    void Build() {
        boxes.clear();
        moved.clear();
        regions.clear();
        gathered.clear();
        columns = rows = 0;
        const int32_t units =
            g_activeObjectCount < kActiveObjectCount ? g_activeObjectCount : kActiveObjectCount;
        for (int32_t k = 0; k < units; ++k) {
            const ActiveObject& u = g_activeObjects[k];
            if (!u.m_active || !u.m_hittable) continue;
            gathered.push_back(GroundUnitSpot{u.m_x, u.m_y, k});
            if (u.m_immune || u.m_width < 0 || u.m_height < 0) continue;
            GatherUnit(u, k);
        }
        BuildSpotCells(gathered, &scratch, &fill, &spots);
        BuildGrid();
    }

    void BuildGrid() {
        float lowX = 0.0f, highX = 0.0f, lowY = 0.0f, highY = 0.0f;
        for (size_t n = 0; n < regions.size(); ++n) {
            const Region& r = regions[n];
            // A unit somewhere no cell can stand for: every shot tests every box.
            if (!Ordinary(r.x0) || !Ordinary(r.x1) || !Ordinary(r.y0) || !Ordinary(r.y1)) return;
            lowX = n == 0 ? r.x0 : std::min(lowX, r.x0);
            highX = n == 0 ? r.x1 : std::max(highX, r.x1);
            lowY = n == 0 ? r.y0 : std::min(lowY, r.y0);
            highY = n == 0 ? r.y1 : std::max(highY, r.y1);
        }
        constexpr float kCellSize = 16.0f;
        constexpr int32_t kMaxCells = 64;
        // With no unit to strike anywhere, one empty cell.
        originX = lowX;
        originY = lowY;
        cellWidth = std::max(kCellSize, (highX - lowX) / static_cast<float>(kMaxCells - 1));
        cellHeight = std::max(kCellSize, (highY - lowY) / static_cast<float>(kMaxCells - 1));
        columns = std::min(kMaxCells, static_cast<int32_t>((highX - lowX) / cellWidth) + 1);
        rows = std::min(kMaxCells, static_cast<int32_t>((highY - lowY) / cellHeight) + 1);
        const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
        // Each box goes into every cell its region touches, ends included: the exact tests
        // follow, so a cell may hold a box that a shot there then misses, never the reverse.
        cellFirst.assign(cells + 1, 0);
        scratch.resize(regions.size() * 4);
        for (size_t n = 0; n < regions.size(); ++n) {
            const Region& r = regions[n];
            uint32_t* span = &scratch[4 * n];
            span[0] = static_cast<uint32_t>(Column(r.x0));
            span[1] = static_cast<uint32_t>(Column(r.x1));
            span[2] = static_cast<uint32_t>(Row(r.y0));
            span[3] = static_cast<uint32_t>(Row(r.y1));
            for (uint32_t y = span[2]; y <= span[3]; ++y)
                for (uint32_t x = span[0]; x <= span[1]; ++x) ++cellFirst[size_t{y} * columns + x + 1];
        }
        for (size_t c = 0; c < cells; ++c) cellFirst[c + 1] += cellFirst[c];
        cellUnits.resize(cellFirst[cells]);
        fill.assign(cellFirst.begin(), cellFirst.end() - 1);
        for (size_t n = 0; n < regions.size(); ++n) {
            const uint32_t* span = &scratch[4 * n];
            for (uint32_t y = span[2]; y <= span[3]; ++y)
                for (uint32_t x = span[0]; x <= span[1]; ++x)
                    cellUnits[fill[size_t{y} * columns + x]++] = regions[n].box;
        }
    }
};

GroundBroadPhase g_groundBroadPhase;

// The full test of one unit whose box test passed. Returns whether the shot is still live.
bool HitGroundUnit(int32_t i, const UnitBox& box) {
    ActiveObject& u = g_activeObjects[box.slot];
    if (!u.m_active || !u.m_hittable || u.m_immune) return true;
    const Bullet& b = g_bullets[i];
    const int32_t px = static_cast<int32_t>(b.m_x);
    const int32_t py = static_cast<int32_t>(b.m_y);
    const Point* body = &g_groundBroadPhase.moved[box.moved];
    bool live = true;
    if (InsideMoved(px, py, body, box.bodyEdges)) {
        u.m_health = SaturatingSub(u.m_health, b.m_damage);
        if (!b.m_piercing) live = Strike(i);
    }
    // An open parachute can be shot through whether or not the soldier was hit; it does not
    // stop the shot.
    if (u.m_type == Paratrooper && !u.m_chuteHit && u.m_vy == g_chuteDescentSpeed &&
        InsideMoved(px, py, body + 15, box.chuteEdges))
        u.m_chuteHit = 1;
    return live;
}

bool PassesBox(int32_t i, const UnitBox& box) {
    const Bullet& b = g_bullets[i];
    return std::abs(static_cast<int32_t>(box.left - b.m_x)) <= box.width &&
           std::abs(static_cast<int32_t>(box.top - b.m_y)) <= box.height;
}

// The boxes from index n on, in slot order. Returns whether the shot is still live.
bool HitEveryUnitFrom(int32_t i, size_t n) {
    const std::vector<UnitBox>& boxes = g_groundBroadPhase.boxes;
    for (; n < boxes.size(); ++n)
        if (PassesBox(i, boxes[n]) && !HitGroundUnit(i, boxes[n])) return false;
    return true;
}

// The units in slot order, as a walk over the whole pool meets them; nothing in a pass moves a
// unit or changes whether it can be struck (a strike's splash only lowers health), so the boxes
// gathered at its start stand for the whole pass. Returns whether the shot is still live.
bool HitGroundUnits(int32_t i) {
    const GroundBroadPhase& phase = g_groundBroadPhase;
    const float x = g_bullets[i].m_x, y = g_bullets[i].m_y;
    if (phase.columns == 0 || !Ordinary(x) || !Ordinary(y)) return HitEveryUnitFrom(i, 0);
    const float cx = (x - phase.originX) / phase.cellWidth;
    const float cy = (y - phase.originY) / phase.cellHeight;
    // Outside every unit's region: nothing there to strike.
    if (!(cx >= 0.0f) || !(cx < static_cast<float>(phase.columns))) return true;
    if (!(cy >= 0.0f) || !(cy < static_cast<float>(phase.rows))) return true;
    const size_t cell =
        static_cast<size_t>(static_cast<int32_t>(cy)) * phase.columns + static_cast<int32_t>(cx);
    const int32_t px = static_cast<int32_t>(x), py = static_cast<int32_t>(y);
    for (uint32_t n = phase.cellFirst[cell]; n < phase.cellFirst[cell + 1]; ++n) {
        const uint32_t index = phase.cellUnits[n];
        const UnitBox& box = phase.boxes[index];
        if (!PassesBox(i, box)) continue;
        if (box.inBox && (px < box.minX || px > box.maxX || py < box.minY || py > box.maxY)) continue;
        if (!HitGroundUnit(i, box)) return false;
        // A strike's detonation may have put a new shot of the same kind into the slot: it goes
        // on from where it is.
        if (g_bullets[i].m_x != x || g_bullets[i].m_y != y) return HitEveryUnitFrom(i, index + 1);
    }
    return true;
}

}  // namespace

bool PointInConvexPolygon(int32_t px, int32_t py, const Point* first, const Point* end) {
    int32_t sides = 0;
    for (const Point* v = first; v + 1 < end; ++v) {
        const Point* w = v + 1;
        const int64_t ax = static_cast<int64_t>(v->x) - px;
        const int64_t ay = static_cast<int64_t>(v->y) - py;
        const int64_t ex = static_cast<int64_t>(w->x) - v->x;
        const int64_t ey = static_cast<int64_t>(w->y) - v->y;
        const int64_t c = ay * ex - ey * ax;
        if (c < 0) sides |= 1;
        if (c > 0) sides |= 2;
        if (sides == 3) return false;
    }
    return true;
}

const SpaceObjectSpots* SpaceObjectsOfThePass() {
    return g_spaceBroadPhase.inPass ? &g_spaceBroadPhase.spots : nullptr;
}

void CollideBulletsInSpace(float dt) {
    if (dt == 0.0f) return;
    g_spaceBroadPhase.Build();
    g_spaceBroadPhase.inPass = true;
    struct EndOfPass {
        ~EndOfPass() { g_spaceBroadPhase.inPass = false; }
    } endOfPass;
    for (int32_t i = 0; i <= BulletPassEnd(); ++i) {
        const Bullet& b = g_bullets[i];
        if (!b.m_active) continue;
        if (b.m_owner == kOwnerEnemy) {
            if (g_playerShip.m_active &&
                Within(b, g_playerShip.m_x, g_playerShip.m_y, g_playerShip.m_radiusSq)) {
                const int32_t damage = b.m_damage;
                KillBullet(i, false);
                DamagePlayerShip(g_playerShip, damage);
                // One enemy hit on the ship per frame; later shots are tested next frame.
                return;
            }
            continue;
        }
        if (b.m_owner == kOwnerInert) continue;
        if (b.m_owner == kOwnerPlayer && !HitSpaceObjects(i)) continue;
        HitAlienBases(i);
    }
}

const GroundUnitSpots* GroundUnitsOfThePass() {
    return g_groundBroadPhase.inPass ? &g_groundBroadPhase.spots : nullptr;
}

void CollideBulletsOnGround(float dt) {
    if (dt == 0.0f) return;
    GatherChoppers();
    g_groundBroadPhase.Build();
    g_groundBroadPhase.inPass = true;
    struct EndOfPass {
        ~EndOfPass() { g_groundBroadPhase.inPass = false; }
    } endOfPass;
    for (int32_t i = 0; i <= BulletPassEnd(); ++i) {
        const Bullet& b = g_bullets[i];
        if (!b.m_active || b.m_owner == kOwnerInert) continue;
        if (b.m_owner == kOwnerGroundEnemy) {
            // Only the landing bot is shot at; the hit box lies around its own point.
            const Gun& bot = g_guns[0];
            if (!bot.m_active) continue;
            const int32_t gx = static_cast<int32_t>(bot.m_x);
            const int32_t gy = static_cast<int32_t>(bot.m_y);
            const int32_t sx = static_cast<int32_t>(b.m_x);
            const int32_t sy = static_cast<int32_t>(b.m_y);
            if (sx < gx + bot.m_hitBox[0] || sx > gx + bot.m_hitBox[2]) continue;
            if (sy < gy + bot.m_hitBox[1] || sy > gy + bot.m_hitBox[3]) continue;
            if (!g_powerUps[kPowerUpShield].m_on)
                g_guns[0].m_health = SaturatingSub(g_guns[0].m_health, b.m_damage);
            KillBullet(i, false);
            continue;
        }
        // The ring of a bursting plasma shot starts inside what the shot hit.
        if (b.m_type == kBulletPlasmaMini && b.m_age < 0.05f) continue;
        if (!HitChoppers(i)) continue;
        HitGroundUnits(i);
    }
}
