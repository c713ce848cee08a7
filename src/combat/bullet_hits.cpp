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

// Space, player shots against the space objects. Returns whether the shot is still live.
bool HitSpaceObjects(int32_t i) {
    const int32_t last =
        g_spaceObjectHighMark < kSpaceObjectCount ? g_spaceObjectHighMark : kSpaceObjectCount - 1;
    for (int32_t k = 0; k <= last; ++k) {
        SpaceObject& o = g_spaceObjects[k];
        if (!o.m_active || o.m_far) continue;
        if (o.m_kind == kSpaceObjectWorm) {
            const int32_t length = o.m_wormLength < kWormTrailLength ? o.m_wormLength : kWormTrailLength - 1;
            for (int32_t p = 0; p <= length; p += 6) {
                const Bullet& b = g_bullets[i];
                if (!Within(b, o.m_trailX[p], o.m_trailY[p], o.m_radiusSq)) continue;
                const int32_t damage = b.m_damage;
                const bool live = Strike(i);
                DamageSpaceObject(o, damage);
                if (!live) return false;
            }
        }
        const Bullet& b = g_bullets[i];
        if (Within(b, o.m_x, o.m_y, o.m_radiusSq)) {
            const int32_t damage = b.m_damage;
            const bool live = Strike(i);
            DamageSpaceObject(o, damage);
            if (!live) return false;
        }
    }
    return true;
}

bool HitAlienBases(int32_t i) {
    for (AlienBase& base : g_alienBases) {
        if (!base.m_active) continue;
        for (int32_t c = 0; c < kAlienBaseSubCircles && base.m_subCircles[c][0] != -1; ++c) {
            const Bullet& b = g_bullets[i];
            const float cx = base.m_x + static_cast<float>(base.m_subCircles[c][0]);
            const float cy = base.m_y + static_cast<float>(base.m_subCircles[c][1]);
            if (!Within(b, cx, cy, base.m_subRadiusSq)) continue;
            const int32_t damage = b.m_damage;
            const bool live = Strike(i);
            DamageAlienBase(base, damage);
            if (!live) return false;
        }
        const Bullet& b = g_bullets[i];
        if (Within(b, base.m_x, base.m_y, base.m_radiusSq)) {
            const int32_t damage = b.m_damage;
            const bool live = Strike(i);
            DamageAlienBase(base, damage);
            if (!live) return false;
        }
    }
    return true;
}

// The outline offsets moved to a position and truncated, then the point test.
bool InsideOutline(int32_t px, int32_t py, float x, float y, const Point* vertices, int32_t stride,
                   int32_t edgeCount) {
    if (edgeCount < 0) return false;
    if (edgeCount > 14) edgeCount = 14;
    Point moved[15];
    for (int32_t v = 0; v <= edgeCount; ++v) {
        const Point& offset = vertices[v * stride];
        moved[v].x = static_cast<int32_t>(static_cast<float>(offset.x) + x);
        moved[v].y = static_cast<int32_t>(static_cast<float>(offset.y) + y);
    }
    return PointInConvexPolygon(px, py, moved, moved + edgeCount + 1);
}

// Returns whether the shot is still live.
bool HitChoppers(int32_t i) {
    for (Chopper& c : g_choppers) {
        if (!c.m_active || c.m_state == kChopperDying) continue;
        const Bullet& b = g_bullets[i];
        if (std::abs(static_cast<int32_t>(c.m_x - b.m_x)) > c.m_width) continue;
        if (std::abs(static_cast<int32_t>(c.m_y - b.m_y)) > c.m_height) continue;
        if (c.m_pose < 0 || c.m_pose >= kChopperPoseCount) continue;
        const int32_t px = static_cast<int32_t>(b.m_x);
        const int32_t py = static_cast<int32_t>(b.m_y);
        if (!InsideOutline(px, py, c.m_x, c.m_y, &c.m_outline[0][c.m_pose], kChopperPoseCount,
                           c.m_outlineCount[c.m_pose]))
            continue;
        // A shielded chopper is struck all the same, but loses nothing.
        if (!c.m_shielded) c.m_health -= static_cast<float>(b.m_damage);
        if (!b.m_piercing && !Strike(i)) return false;
    }
    return true;
}

// The ground units a shot can strike, gathered once per pass: the quick box test of each unit
// on a compact record instead of its full one, and a broad phase of columns, so a shot looks only
// at the units whose box test can pass where it flies. A unit with a box test that cannot pass
// (a negative size) is left out; every other one keeps its slot order in every column.
struct UnitBox {
    float left;  // the unit's left edge and top, as the box test computes them
    float top;
    int32_t width;
    int32_t height;
    int32_t slot;
};

struct GroundBroadPhase {
    std::vector<UnitBox> boxes;         // in slot order
    std::vector<uint32_t> columnFirst;  // column c holds columnUnits[columnFirst[c] .. columnFirst[c + 1])
    std::vector<uint32_t> columnUnits;  // indices into boxes, increasing within each column
    float origin = 0.0f;
    float columnWidth = 1.0f;
    int32_t columns = 0;

    // The column of a shot, or -1 when it lies outside them all (or is not a number).
    int32_t ColumnOf(float x) const {
        const float c = (x - origin) / columnWidth;
        if (!(c >= 0.0f) || !(c < static_cast<float>(columns))) return -1;
        return static_cast<int32_t>(c);
    }

    // Where along x a shot can pass the box test: strictly within width + 1 of the left edge,
    // widened by a pixel and by the float rounding of far-off positions so no such shot is left out.
    static void Reach(const UnitBox& b, float* low, float* high) {
        const float pad = static_cast<float>(b.width) + 2.0f + std::fabs(b.left) * 4.0e-6f;
        *low = b.left - pad;
        *high = b.left + pad;
    }

    void Build() {
        boxes.clear();
        spots.spots.clear();
        columns = 0;
        columnFirst.clear();
        columnUnits.clear();
        const int32_t units =
            g_activeObjectCount < kActiveObjectCount ? g_activeObjectCount : kActiveObjectCount;
        for (int32_t k = 0; k < units; ++k) {
            const ActiveObject& u = g_activeObjects[k];
            if (u.m_active && u.m_hittable) spots.spots.push_back(GroundUnitSpot{u.m_x, u.m_y, k});
            if (!u.m_active || !u.m_hittable || u.m_immune) continue;
            if (u.m_width < 0 || u.m_height < 0) continue;
            boxes.push_back(UnitBox{u.m_x - static_cast<float>(u.m_width / 2),
                                    u.m_y - static_cast<float>(u.m_height), u.m_width, u.m_height, k});
        }
        SortSpots();
        if (boxes.empty()) return;
        float low = 0.0f, high = 0.0f;
        for (size_t n = 0; n < boxes.size(); ++n) {
            float a, b;
            Reach(boxes[n], &a, &b);
            // A unit somewhere no column can stand for: every shot tests every box.
            if (!std::isfinite(a) || !std::isfinite(b)) return;
            low = n == 0 ? a : std::min(low, a);
            high = n == 0 ? b : std::max(high, b);
        }
        constexpr float kColumnWidth = 32.0f;
        constexpr int32_t kMaxColumns = 256;
        const float extent = high - low;
        if (!std::isfinite(extent)) return;
        origin = low;
        columnWidth = std::max(kColumnWidth, extent / static_cast<float>(kMaxColumns - 1));
        columns = std::min(kMaxColumns, static_cast<int32_t>(extent / columnWidth) + 1);
        columnFirst.assign(static_cast<size_t>(columns) + 1, 0);
        // Each box goes into every column its reach touches, ends included: the exact test
        // follows, so a column may hold a box that a shot there then misses, never the reverse.
        auto span = [&](const UnitBox& b, int32_t* first, int32_t* last) {
            float a, z;
            Reach(b, &a, &z);
            *first = std::clamp(static_cast<int32_t>((a - origin) / columnWidth), 0, columns - 1);
            *last = std::clamp(static_cast<int32_t>((z - origin) / columnWidth), 0, columns - 1);
        };
        for (const UnitBox& b : boxes) {
            int32_t first, last;
            span(b, &first, &last);
            for (int32_t c = first; c <= last; ++c) ++columnFirst[c + 1];
        }
        for (int32_t c = 0; c < columns; ++c) columnFirst[c + 1] += columnFirst[c];
        columnUnits.resize(columnFirst[columns]);
        scratch.assign(columnFirst.begin(), columnFirst.end() - 1);
        for (uint32_t n = 0; n < boxes.size(); ++n) {
            int32_t first, last;
            span(boxes[n], &first, &last);
            for (int32_t c = first; c <= last; ++c) columnUnits[scratch[c]++] = n;
        }
    }

    // A splash reaches an x range: in order of x it finds its units without looking at the
    // others. An x that is not a number has no place in that order.
    void SortSpots() {
        std::vector<GroundUnitSpot>& list = spots.spots;
        spots.sortedByX =
            std::all_of(list.begin(), list.end(), [](const GroundUnitSpot& s) { return std::isfinite(s.x); });
        if (spots.sortedByX)
            std::sort(list.begin(), list.end(),
                      [](const GroundUnitSpot& a, const GroundUnitSpot& b) { return a.x < b.x; });
    }

    std::vector<uint32_t> scratch;
    GroundUnitSpots spots;  // every active, hittable unit, immune ones included
    bool inPass = false;
};

GroundBroadPhase g_groundBroadPhase;

// The full test of one unit whose box test may pass. Returns whether the shot is still live.
bool HitGroundUnit(int32_t i, ActiveObject& u) {
    if (!u.m_active || !u.m_hittable || u.m_immune) return true;
    const Bullet& b = g_bullets[i];
    const float left = u.m_x - static_cast<float>(u.m_width / 2);
    const float top = u.m_y - static_cast<float>(u.m_height);
    if (std::abs(static_cast<int32_t>(left - b.m_x)) > u.m_width) return true;
    if (std::abs(static_cast<int32_t>(top - b.m_y)) > u.m_height) return true;
    const int32_t px = static_cast<int32_t>(b.m_x);
    const int32_t py = static_cast<int32_t>(b.m_y);
    bool live = true;
    if (InsideOutline(px, py, u.m_x, u.m_y, u.m_outline, 1, u.m_outlineCount)) {
        u.m_health = SaturatingSub(u.m_health, b.m_damage);
        if (!b.m_piercing) live = Strike(i);
    }
    // An open parachute can be shot through whether or not the soldier was hit; it does not
    // stop the shot.
    if (u.m_type == Paratrooper && !u.m_chuteHit && u.m_vy == g_chuteDescentSpeed &&
        InsideOutline(px, py, u.m_x, u.m_y, u.m_chuteOutline, 1, u.m_chuteOutlineCount))
        u.m_chuteHit = 1;
    return live;
}

// The units in slot order, as a walk over the whole pool meets them; nothing in a pass moves a
// unit or changes whether it can be struck (a strike's splash only lowers health), so the boxes
// gathered at its start stand for the whole pass. Returns whether the shot is still live.
bool HitGroundUnits(int32_t i) {
    const GroundBroadPhase& phase = g_groundBroadPhase;
    auto test = [&](const UnitBox& box) {
        const Bullet& b = g_bullets[i];
        if (std::abs(static_cast<int32_t>(box.left - b.m_x)) > box.width) return true;
        if (std::abs(static_cast<int32_t>(box.top - b.m_y)) > box.height) return true;
        return HitGroundUnit(i, g_activeObjects[box.slot]);
    };
    const int32_t column = phase.ColumnOf(g_bullets[i].m_x);
    if (column < 0) {
        for (const UnitBox& box : phase.boxes)
            if (!test(box)) return false;
        return true;
    }
    for (uint32_t n = phase.columnFirst[column]; n < phase.columnFirst[column + 1]; ++n)
        if (!test(phase.boxes[phase.columnUnits[n]])) return false;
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

void CollideBulletsInSpace(float dt) {
    if (dt == 0.0f) return;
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
