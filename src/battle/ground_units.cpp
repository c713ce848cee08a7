/*
 * Runs a fixed pool of units that walk, fall or drive against the landing bot. SpawnActiveObject
 * takes a free slot and InitActiveObject fills it by type; UpdateActiveObjects then steps each
 * live unit through animation, health, behaviour and movement, and in battle tests it against the
 * guns. Units change kind on the way: a paratrooper landing under its chute becomes a soldier, and
 * four soldiers gathered at a screen edge are replaced by an attack vehicle whose race picks its
 * behaviour. Phase, frame index and mirror offset are shared between behaviour and
 * DrawActiveObject, so they have to change together.
 */
#include "battle/ground_units.h"

#include <cmath>
#include <cstdlib>

#include "battle/battle_state.h"
#include "battle/guns.h"
#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/effects.h"
#include "combat/fly_text.h"
#include "combat/parameters.h"
#include "combat/saturating.h"
#include "combat/weapons.h"
#include "frontend/settings.h"
#include "shell/font.h"
#include "shell/geometry.h"
#include "shell/image_sets_battle.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/sounds.h"

ActiveObject g_activeObjects[kActiveObjectCount];
// One past the highest slot that may be live, not the number of live units. Dead slots can lie
// below it, so loops over the pool still test m_active.
int32_t g_activeObjectCount = 0;
float g_chuteDescentSpeed = 10.0f;

namespace {

// The pool's last slot is never spawned into.
constexpr int32_t kSpawnableActiveObjects = kActiveObjectCount - 1;
// A foot soldier's walking speed; the attackers' speeds are multiples of it.
constexpr float kWalkSpeed = 7.0f;
// The merge lists hold this many soldiers a side.
constexpr int32_t kMergeListSize = 100;
// The gathering points at the screen edges.
constexpr int32_t kGatherRight = 240;
constexpr int32_t kGatherLeft = 0;

struct Vertex {
    int32_t x, y;
};

// The attack vehicles by race: size, health, speed toward the bot, the frame list (count
// entries of the columns given), the mirror offset, the ray aim offset and the outline for a
// unit left of the bot and right of it.
struct AttackerRow {
    int32_t width, height, health;
    float speed;
    int32_t frames[kActiveObjectFrameList];
    int32_t frameCount;
    int32_t mirrorOffset;
    int32_t aimX, aimY;
    Vertex left[8];
    int32_t leftEdges;
    Vertex right[8];
    int32_t rightEdges;
};

// Indexed directly by race, so the order of the rows must match the race numbers. InitActiveObject
// turns away races outside the table before InitAttacker reads it.
const AttackerRow kAttackers[kAlienRaceCount] = {
    // XOGNARA: the kamikaze.
    {55,
     46,
     200,
     35.0f,
     {0, 1, 2, 3, 4, 5, 6},
     7,
     7,
     0,
     0,
     {{-21, -3}, {-23, -43}, {27, -4}, {-21, -3}},
     3,
     {{-25, -2}, {21, -44}, {24, -2}, {-25, -2}},
     3},
    // KELAVR: the patrol walker.
    {52,
     136,
     200,
     14.0f,
     {0, 1, 2, 3, 4, 5, 6, 7},
     8,
     8,
     20,
     -50,
     {{-20, -113}, {-18, -130}, {19, -129}, {19, -114}, {-20, -113}},
     4,
     {{-20, -113}, {-18, -130}, {19, -129}, {19, -114}, {-20, -113}},
     4},
    // HIALIMUS: two drive cycles, then a lobbed pair.
    {59,
     50,
     270,
     35.0f,
     {0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5, 6},
     14,
     7,
     15,
     5,
     {{-25, -10}, {7, -48}, {23, -1}, {-25, -10}},
     3,
     {{-24, -1}, {-9, -47}, {29, -5}, {-24, -1}},
     3},
    // ZORDAK: the artillery.
    {80,
     46,
     270,
     35.0f,
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
     12,
     6,
     10,
     10,
     {{-28, -4}, {-26, -37}, {21, -36}, {22, -3}, {-28, -4}},
     4,
     {{-28, -4}, {-26, -37}, {21, -36}, {22, -3}, {-28, -4}},
     4},
    // CRIONORG: hit and recoil.
    {59,
     44,
     210,
     21.0f,
     {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2},
     12,
     3,
     10,
     5,
     {{-21, -2}, {-28, -18}, {-12, -42}, {4, -42}, {27, -18}, {22, -2}, {-21, -2}},
     6,
     {{-21, -2}, {-28, -18}, {-12, -42}, {4, -42}, {27, -18}, {22, -2}, {-21, -2}},
     6},
};

// A bomb's frames run 0 up to this column, by race.
constexpr int32_t kBombLastFrame[kAlienRaceCount] = {4, 6, 6, 3, 2};

// Copies edges + 1 points, the closing one included, but stores the edge count. Code that walks an
// outline therefore runs to the count inclusive, as the rising walker's loop in UpdateActiveObject
// does.
void SetOutline(Point* outline, int32_t* count, const Vertex* vertices, int32_t edges) {
    for (int32_t v = 0; v <= edges; ++v) outline[v] = Point{vertices[v].x, vertices[v].y};
    *count = edges;
}

// Entries past count keep their old value. On a fresh unit that is the -1 from InitActiveObject,
// which ends the list and sends the animation back to index 0.
void SetFrames(ActiveObject& unit, const int32_t* frames, int32_t count) {
    for (int32_t k = 0; k < count && k < kActiveObjectFrameList; ++k) unit.m_frames[k] = frames[k];
}

void SetFrameRun(ActiveObject& unit, int32_t last) {
    for (int32_t k = 0; k <= last && k < kActiveObjectFrameList; ++k) unit.m_frames[k] = k;
}

const Gun& Bot() {
    return g_guns[0];
}

// A unit exactly at the bot's x counts as left of it. The type setups call this, so
// InitActiveObject has to set m_x before them.
bool RightOfBot(const ActiveObject& unit) {
    return unit.m_x > Bot().m_x;
}

// The distance to the landing bot in whole pixels.
int32_t BotDistance(const ActiveObject& unit) {
    return std::abs(SaturatingTrunc(unit.m_x - Bot().m_x));
}

// A soldier's next walk target: 20 to 119 px beside the bot, on the side it is heading to.
int32_t NewWalkTarget(bool right) {
    const int32_t offset = 20 + Rand() % 100;
    const float botX = Bot().m_x;
    return SaturatingTrunc(right ? botX + static_cast<float>(offset) : botX - static_cast<float>(offset));
}

void PlaySound(const hssSound& sound) {
    g_speaker.playSound(sound, hssSpeaker::kUnityGain);
}

// The kill's score for the player with the ":%i" text where the unit fell, and the kill streak.
void CountKill(const ActiveObject& unit) {
    int32_t score = unit.m_score;
    if (g_easyMode)
        score = SaturatingTrunc(score * 3.0);
    else if (g_hardMode)
        score = SaturatingTrunc(score * 1.5);
    // Adds by subtracting the negated score, so the total is clamped instead of overflowing. The
    // negation runs in 64 bits because the lowest 32-bit value has no positive counterpart.
    g_battleScore = SaturatingSub(g_battleScore, -int64_t{score});
    g_battleKills += 1;
    char16_t text[16];
    FormatText(text, 16, ":%i", score);
    SpawnFlyText(SaturatingTrunc(unit.m_x), SaturatingTrunc(unit.m_y), 0, -30, text, kFlyTextScore);
    RecordKill(g_weaponSets[0]);
}

void InitInfantry(ActiveObject& u) {
    const WeaponSet& set = g_weaponSets[0];
    u.m_width = 16;
    u.m_height = 16;
    u.m_maxHealth = u.m_health = set.m_infantryHealth;
    u.m_vx = kWalkSpeed;
    SetFrameRun(u, 5);
    u.m_framePeriod = g_infantryAnimSpeed;
    u.m_frameIndex = Rand() % 6;
    // Columns 6 to 11 hold the walk to the left: DrawActiveObject adds this to frames 0 to 5 when
    // the velocity is negative.
    u.m_mirrorOffset = 6;
    u.m_facing = static_cast<uint8_t>(Rand() % 2);
    // The first target lies on the side of the bot the soldier stands on.
    u.m_walkTargetX = NewWalkTarget(RightOfBot(u));
    u.m_score = 15;
    u.m_touchBox = Rect{1, 1, 19, 19};
    static constexpr Vertex kBody[] = {{-7, -14}, {0, -14}, {0, -4}, {-7, -4}, {-7, -14}};
    SetOutline(u.m_outline, &u.m_outlineCount, kBody, 4);
    u.m_animated = 1;
}

void InitParatrooper(ActiveObject& u) {
    u.m_width = 20;
    u.m_height = 20;
    u.m_maxHealth = u.m_health = g_weaponSets[0].m_infantryHealth;
    u.m_vy = 30.0f;
    static constexpr int32_t kFalling[] = {0, 1};
    SetFrames(u, kFalling, 2);
    u.m_framePeriod = 0.15f;
    u.m_chuteState = kChuteClosed;
    u.m_chuteTimer = 1.6f;
    u.m_score = 15;
    u.m_touchBox = Rect{1, 1, 19, 19};
    static constexpr Vertex kBody[] = {{-9, -12}, {8, -12}, {8, 0}, {-9, 0}, {-9, -12}};
    SetOutline(u.m_outline, &u.m_outlineCount, kBody, 4);
    static constexpr Vertex kChute[] = {{-10, -20}, {-10, -12}, {8, -12}, {-2, -20}, {-10, -20}};
    SetOutline(u.m_chuteOutline, &u.m_chuteOutlineCount, kChute, 4);
    u.m_animated = 1;
}

void InitBomb(ActiveObject& u, int32_t race) {
    u.m_width = 17;
    u.m_height = 17;
    u.m_maxHealth = u.m_health = 10;
    u.m_fallAcceleration = 10.0f;
    SetFrameRun(u, kBombLastFrame[race]);
    u.m_framePeriod = g_tankAnimSpeed;
    u.m_bombRace = race;
    u.m_touchBox = Rect{1, 1, 20, 20};
    static constexpr Vertex kBody[] = {{-7, -16}, {-7, 3}, {12, 3}, {12, -16}, {-7, -16}};
    SetOutline(u.m_outline, &u.m_outlineCount, kBody, 4);
    u.m_animated = 1;
}

void InitAttackerStand(ActiveObject& u) {
    u.m_width = 52;
    u.m_height = 136;
    u.m_maxHealth = u.m_health = 200;
    // Too slow to be seen moving, but the sign matters: DrawActiveObject picks the walker's left
    // or right pictures from the velocity, and a zero would count as rightward.
    u.m_vx = RightOfBot(u) ? -0.001f : 0.001f;
    // Picture 7 stands twice so that index 8 exists. Reaching index 8, which equals the mirror
    // offset, is what makes UpdateActiveObject turn the unit into the walker, after eight frame
    // periods.
    static constexpr int32_t kDeploy[] = {0, 1, 2, 3, 4, 5, 6, 7, 7};
    SetFrames(u, kDeploy, 9);
    u.m_framePeriod = 3.0f * g_tankAnimSpeed;
    u.m_mirrorOffset = 8;
    u.m_score = 50;
    // It starts just below the ground line and rises through the picture as the walker unfolds.
    static constexpr Vertex kBody[] = {{-14, 18}, {-15, 4}, {17, 2}, {19, 19}, {-14, 18}};
    SetOutline(u.m_outline, &u.m_outlineCount, kBody, 4);
    u.m_animated = 1;
}

void InitAttacker(ActiveObject& u, int32_t race) {
    const AttackerRow& row = kAttackers[race];
    const bool right = RightOfBot(u);
    u.m_width = row.width;
    u.m_height = row.height;
    u.m_maxHealth = u.m_health = row.health;
    u.m_vx = right ? -row.speed : row.speed;
    SetFrames(u, row.frames, row.frameCount);
    u.m_framePeriod = g_tankAnimSpeed;
    u.m_mirrorOffset = row.mirrorOffset;
    u.m_aimOffsetX = right ? -row.aimX : row.aimX;
    u.m_aimOffsetY = row.aimY;
    if (right)
        SetOutline(u.m_outline, &u.m_outlineCount, row.right, row.rightEdges);
    else
        SetOutline(u.m_outline, &u.m_outlineCount, row.left, row.leftEdges);
    u.m_score = 50;
    // UpdateCrionorg touches the facing only while recoiling, so the first approach and shot need
    // it set here. 1 means facing right, toward the bot from its left side.
    if (race == kRaceCrionorg) u.m_facing = right ? 0 : 1;
    u.m_animated = 1;
}

// --- behaviour ---------------------------------------------------------------------------------

void UpdateInfantry(ActiveObject& u) {
    if (g_mode == kModePlanetBattle) {
        // A new target is picked on arrival, within 2 px, and otherwise with a chance of about 1
        // in 40 per update. It lies on the side of the bot that matches the current direction, so
        // a soldier walking right from the left side goes on past the bot.
        if (!(Rand() % 40 != 0 && std::abs(u.m_walkTargetX - SaturatingTrunc(u.m_x)) >= 3))
            u.m_walkTargetX = NewWalkTarget(static_cast<float>(u.m_walkTargetX) > u.m_x);
    } else {
        // The ending: the column walks left across the screen for ever.
        u.m_walkTargetX = -100;
        // The wrap comes at -50, well before the target at -100, so the column never arrives and
        // stops.
        if (u.m_x < -50.0f) u.m_x = 290.0f;
    }
    u.m_facing = static_cast<float>(u.m_walkTargetX) > u.m_x ? 0 : 1;
    if (std::abs(u.m_walkTargetX - SaturatingTrunc(u.m_x)) < 3) {
        u.m_facing = 0;
        u.m_vx = 0.0f;
    } else {
        u.m_vx = u.m_facing == 0 ? kWalkSpeed : -kWalkSpeed;
    }
}

// Returns false when the paratrooper has ended (landed or died on the ground).
bool UpdateParatrooper(ActiveObject& u, float dt) {
    if (u.m_chuteTimer >= 0.0f) u.m_chuteTimer -= dt;
    if (u.m_chuteTimer < 0.0f && u.m_chuteState == kChuteClosed) {
        u.m_chuteState = kChuteOpen;
        static constexpr int32_t kHanging[] = {2, 3, 2, 4};
        SetFrames(u, kHanging, 4);
        u.m_vy = g_chuteDescentSpeed;
        u.m_frameTimer = 0.6f;
        u.m_chuteTimer = 1.6f;
    }
    // Swings to and fro at up to 11 px/s, one full cycle taking about 12.6 s of age. The random
    // starting age from InitActiveObject spreads the swings of men dropped together.
    if (u.m_chuteState == kChuteOpen) u.m_vx = static_cast<float>(11.0 * std::sin(0.5 * u.m_age));
    if (u.m_y > static_cast<float>(g_groundY)) {
        if (u.m_chuteState == kChuteOpen) {
            // Landed under its parachute: it goes on as a foot soldier.
            const int32_t x = SaturatingTrunc(u.m_x);
            // x and race are copied first since the spawn may hand out this very slot, after which
            // u is the new soldier. The silent kill frees the slot without effect or score.
            const int32_t race = u.m_race;
            KillActiveObject(u, true);
            SpawnActiveObject(x, g_groundY, race, Infantry);
        } else {
            KillActiveObject(u, false);
        }
        return false;
    }
    if (u.m_chuteHit) {
        // Lost is neither closed nor open: the chute cannot open again, the swing is no longer
        // updated and the man dies on reaching the ground.
        u.m_chuteState = kChuteLost;
        u.m_vy = 30.0f;
        u.m_frames[0] = 0;
        u.m_frames[1] = 1;
        u.m_frameIndex = 0;
    }
    return true;
}

// Returns false when the walker stands still this frame (a turn).
bool UpdateKelavr(ActiveObject& u) {
    const float botX = Bot().m_x;
    const int32_t d = BotDistance(u);
    const bool lastFrame = u.m_frameIndex == u.m_frames[7];
    if (u.m_x > botX) {
        // The walker patrols between 45 and 100 px from the bot. Coming from the right at -14 it
        // turns at 44 px, walks off at +14 and turns back at 101. It fires during the approach
        // alone, on its last frame and once the half-second cooldown has run out.
        if ((u.m_vx < 0.0f && d < 45) || (u.m_vx > 0.0f && d > 100)) {
            u.m_vx = -u.m_vx;
            return false;
        }
        if (u.m_vx < 0.0f && lastFrame && u.m_fireCooldown < 0.0f)
            ActiveObjectFire(u, SaturatingTrunc(botX), SaturatingTrunc(Bot().m_y));
    } else if (u.m_x < botX) {
        if ((u.m_vx > 0.0f && d < 45) || (u.m_vx < 0.0f && d > 100)) {
            u.m_vx = -u.m_vx;
            return false;
        }
        if (u.m_vx > 0.0f && lastFrame && u.m_fireCooldown < 0.0f)
            ActiveObjectFire(u, SaturatingTrunc(botX), SaturatingTrunc(Bot().m_y));
    }
    return true;
}

bool MovingTowardBot(const ActiveObject& u) {
    const float botX = Bot().m_x;
    return (u.m_vx < 0.0f && u.m_x > botX) || (u.m_vx > 0.0f && u.m_x < botX);
}

void FireAtBot(ActiveObject& u) {
    ActiveObjectFire(u, SaturatingTrunc(Bot().m_x), SaturatingTrunc(Bot().m_y));
}

// Returns false when it acts without moving.
bool UpdateHialimus(ActiveObject& u) {
    // A zero velocity leaves the facing alone, since the firing phase needs it afterwards to drive
    // on the same way.
    if (u.m_vx != 0.0f) u.m_facing = u.m_vx >= 0.0f ? 1 : 0;
    const int32_t indexBefore = u.m_frameIndex;
    if (u.m_phase == kAttackerDrive && u.m_frameIndex == 13) {
        u.m_frameIndex = 0;
        if (MovingTowardBot(u)) {
            u.m_phase = kAttackerFire;
            // Mirrored pictures begin at a different column in each row: 7 for driving, 5 for
            // firing, 4 for turning. The phase picks the row in DrawActiveObject, so phase and
            // offset have to be set together.
            u.m_mirrorOffset = 5;
            u.m_vx = 0.0f;
            FireAtBot(u);
            return false;
        }
    }
    if (u.m_phase == kAttackerFire && u.m_frameIndex == 4) {
        // It drives on the way it faced, faster after its first shot.
        u.m_vx = u.m_facing == 1 ? 6.0f * kWalkSpeed : -6.0f * kWalkSpeed;
        u.m_frameIndex = 0;
        u.m_phase = kAttackerDrive;
        u.m_mirrorOffset = 7;
        return false;
    }
    const float botX = Bot().m_x;
    const int32_t d = BotDistance(u);
    bool turn = false;
    // Turns back when nearer than 60 px on the way in or farther than 130 px on the way out. With
    // zero velocity, as during firing, neither condition holds and no turn starts.
    if (u.m_x < botX) turn = (u.m_vx > 0.0f && d < 60) || (u.m_vx < 0.0f && d > 130);
    if (u.m_x > botX) turn = (u.m_vx < 0.0f && d < 60) || (u.m_vx > 0.0f && d > 130);
    if (turn) {
        u.m_vx = -u.m_vx;
        u.m_phase = kAttackerTurn;
        u.m_mirrorOffset = 4;
        u.m_frameIndex = 0;
        return false;
    }
    if (u.m_phase == kAttackerTurn && indexBefore == 4) {
        u.m_frameIndex = 0;
        u.m_mirrorOffset = 7;
        u.m_phase = kAttackerDrive;
    }
    return true;
}

bool UpdateZordak(ActiveObject& u) {
    if (u.m_vx != 0.0f) u.m_facing = u.m_vx >= 0.0f ? 1 : 0;
    // The range is tested once per drive cycle, at index 5, so the unit may roll some way inside
    // the 55 px before it digs in. The reset also keeps driving within the front part of the
    // twelve-entry list; the firing phase runs through the whole list.
    if (u.m_phase == kAttackerDrive && u.m_frameIndex == 5) {
        u.m_frameIndex = 0;
        const float botX = Bot().m_x;
        if ((u.m_vx < 0.0f && u.m_x < botX + 55.0f) || (u.m_vx > 0.0f && u.m_x > botX - 55.0f)) {
            // In range: it digs in and never drives again.
            u.m_phase = kAttackerFire;
            u.m_vx = 0.0f;
            u.m_mirrorOffset = 12;
            return false;
        }
    }
    if (u.m_phase == kAttackerFire && u.m_frameIndex == 5) FireAtBot(u);
    return true;
}

bool UpdateCrionorg(ActiveObject& u) {
    if (u.m_vx != 0.0f && u.m_phase == kAttackerFire) u.m_facing = u.m_vx < 0.0f ? 1 : 0;
    if (u.m_phase == kAttackerDrive && u.m_frameIndex == 11) {
        // It strikes and dashes back at five times its speed.
        u.m_phase = kAttackerFire;
        // From 21 px/s this makes 105 the other way. The shot below is unaffected, as
        // ActiveObjectFire aims this race by facing, and the facing rule above keeps the unit
        // looking the way it struck while it backs off.
        u.m_vx = -5.0f * u.m_vx;
        u.m_frameIndex = 0;
        FireAtBot(u);
        return false;
    }
    if (u.m_phase == kAttackerFire && u.m_frameIndex == 3) {
        u.m_vx = RightOfBot(u) ? -3.0f * kWalkSpeed : 3.0f * kWalkSpeed;
        u.m_phase = kAttackerDrive;
        u.m_frameIndex = 0;
        return false;
    }
    return true;
}

// Returns false when the attacker has ended or acts without moving.
bool UpdateAttacker(ActiveObject& u) {
    switch (u.m_race) {
        case kRaceXognara:
            // The kamikaze has no phases: within 24 px it damages the bot and dies in its own
            // explosion, and false keeps the caller from moving a freed slot.
            if (BotDistance(u) < 25) {
                g_guns[0].Damage(g_weaponSets[0].m_attackerDamage);
                KillActiveObject(u, false);
                return false;
            }
            return true;
        case kRaceKelavr:
            return UpdateKelavr(u);
        case kRaceHialimus:
            return UpdateHialimus(u);
        case kRaceZordak:
            return UpdateZordak(u);
        case kRaceCrionorg:
            return UpdateCrionorg(u);
        default:
            return true;
    }
}

// Whether the two boxes (right and bottom exclusive) overlap.
bool Overlap(const Rect& a, const Rect& b) {
    const int32_t left = a.left > b.left ? a.left : b.left;
    const int32_t right = a.right < b.right ? a.right : b.right;
    const int32_t top = a.top > b.top ? a.top : b.top;
    const int32_t bottom = a.bottom < b.bottom ? a.bottom : b.bottom;
    // Strict tests leave out boxes that merely touch: 0 to 10 and 10 to 20 give left 10 and right
    // 10, so no overlap.
    return right > left && bottom > top;
}

// The vehicle appears at the gathering point, which MergeSide has just stored as the first
// soldier's walk target, not where he stood. A Kelavr group becomes the unfolding stand first and
// grows into the walker later.
void SpawnMerged(const ActiveObject& first, bool right) {
    const int32_t race = first.m_race;
    const int32_t x = first.m_walkTargetX;
    SpawnActiveObject(x, right ? g_groundY : g_groundY + 4, race,
                      race == kRaceKelavr ? AttackerStand : Attacker);
}

// One side of the merge: all go to its gathering point, and the first four there become one.
void MergeSide(const int32_t* list, int32_t count, bool right) {
    if (count < 4) return;
    // The target is set again on each pass because UpdateInfantry swaps it at random or on
    // arrival.
    for (int32_t k = 0; k < count; ++k)
        g_activeObjects[list[k]].m_walkTargetX = right ? kGatherRight : kGatherLeft;
    int32_t gathered[4];
    int32_t n = 0;
    for (int32_t k = 0; k < count && n < 4; ++k) {
        const ActiveObject& u = g_activeObjects[list[k]];
        // Anyone within 14 px counts. The list runs in slot order, so the lowest slot among the
        // gathered decides the vehicle's race, even if the four are mixed.
        if (std::abs(SaturatingTrunc(u.m_x - static_cast<float>(u.m_walkTargetX))) < 15)
            gathered[n++] = list[k];
    }
    if (n < 4) return;
    // The first soldier's race and place are read before its slot can be taken again.
    const ActiveObject first = g_activeObjects[gathered[0]];
    for (int32_t k = 0; k < 4; ++k) KillActiveObject(g_activeObjects[gathered[k]], false);
    SpawnMerged(first, right);
}

}  // namespace

// --- the pool ------------------------------------------------------------------------------------

int32_t SpawnActiveObject(int32_t x, int32_t y, int32_t race, int32_t type) {
    // A race none of the five (a script's) has no pictures, behaviour or sounds.
    if (race < 0 || race >= kAlienRaceCount) return -1;
    for (int32_t i = 0; i < kSpawnableActiveObjects; ++i) {
        ActiveObject& unit = g_activeObjects[i];
        if (unit.m_active) continue;
        // The lowest free slot is at most one beyond the range in use, so growing the count by one
        // is enough to cover it.
        if (i + 1 > g_activeObjectCount) g_activeObjectCount += 1;
        InitActiveObject(unit, x, y, race, type);
        unit.m_slot = i;
        return i;
    }
    return -1;
}

void InitActiveObject(ActiveObject& unit, int32_t x, int32_t y, int32_t race, int32_t type) {
    // Nothing of the slot's last unit is kept: a type without start values starts with none.
    const int32_t slot = unit.m_slot;
    unit = ActiveObject();
    unit.m_slot = slot;
    unit.m_active = 1;
    unit.m_x = static_cast<float>(x);
    unit.m_y = static_cast<float>(y);
    unit.m_type = type;
    unit.m_hittable = 1;
    unit.m_age = static_cast<float>(Rand() % 10);
    unit.m_race = race;
    // Each race owns a block of ten picture rows, with the type as the row inside it: race 2, type
    // 1 gives row 21. DrawActiveObject adds 1 or 2 for a vehicle's firing and turning rows.
    unit.m_imageRow = race * 10 + type;
    // -1 ends a frame list, so it has to be in place before the type setups write their entries.
    for (int32_t& frame : unit.m_frames) frame = -1;
    unit.m_phase = kAttackerDrive;
    if (race < 0 || race >= kAlienRaceCount) return;
    switch (type) {
        case Infantry:
            InitInfantry(unit);
            break;
        case Paratrooper:
            InitParatrooper(unit);
            break;
        case Bomb:
            InitBomb(unit, race);
            break;
        case AttackerStand:
            InitAttackerStand(unit);
            break;
        case Attacker:
            InitAttacker(unit, race);
            break;
        default:
            break;
    }
    // Every frame of a list shows a whole period, the first one too.
    unit.m_frameTimer = unit.m_framePeriod;
}

// Keeps place, race, slot and health while the rest starts over, so damage taken while unfolding
// carries over to the walker. The position drops its fraction on the way.
void ReinitActiveObject(ActiveObject& unit, int32_t type) {
    const int32_t health = unit.m_health;
    InitActiveObject(unit, SaturatingTrunc(unit.m_x), SaturatingTrunc(unit.m_y), unit.m_race, type);
    unit.m_health = health;
}

// Freeing only clears m_active; the fields stay readable for the effects and the score until a
// spawn reuses the slot. A silent call stops at the freeing.
void KillActiveObject(ActiveObject& unit, bool silent) {
    const int32_t x = SaturatingTrunc(unit.m_x);
    switch (unit.m_type) {
        case Infantry:
        case Paratrooper:
            unit.m_active = 0;
            if (silent) return;
            SpawnRaceDeathEffect(unit.m_race, x, SaturatingTrunc(unit.m_y));
            if (unit.m_race >= 0 && unit.m_race < kAlienRaceCount) PlaySound(g_splatSounds[unit.m_race]);
            CountKill(unit);
            return;
        case Bomb:
            unit.m_active = 0;
            if (silent) return;
            SpawnBigExplosion(SaturatingTrunc(unit.m_x - static_cast<float>(unit.m_width)),
                              SaturatingTrunc(unit.m_y - static_cast<float>(unit.m_height / 2)), 0.0f);
            return;
        case AttackerStand:
        case Attacker: {
            unit.m_active = 0;
            if (silent) return;
            // The walker's body stands high above its feet.
            const float y = unit.m_race == kRaceKelavr ? unit.m_y - static_cast<float>(unit.m_height) + 15.0f
                                                       : unit.m_y - static_cast<float>(unit.m_height / 2);
            SpawnRaceExplosion(unit.m_race, x, SaturatingTrunc(y));
            CountKill(unit);
            PlaySound(g_explosionSounds[1]);
            return;
        }
        default:
            if (!silent)
                SpawnBigExplosion(SaturatingTrunc(unit.m_x - static_cast<float>(unit.m_width / 2)),
                                  SaturatingTrunc(unit.m_y - static_cast<float>(unit.m_height)), 0.0f);
            unit.m_active = 0;
            return;
    }
}

void ClearActiveObjects() {
    for (ActiveObject& unit : g_activeObjects) unit.m_active = 0;
    g_activeObjectCount = 0;
}

void UpdateActiveObjects(float dt) {
    if (dt == 0.0f) return;
    const bool battle = g_mode == kModePlanetBattle;
    // The count is read again after every unit: one spawned during the pass below it acts too.
    for (int32_t i = 0; i < g_activeObjectCount && i < kActiveObjectCount; ++i) {
        ActiveObject& unit = g_activeObjects[i];
        if (!unit.m_active) continue;
        UpdateActiveObject(unit, dt);
        if (battle && unit.m_active) CollideWithGuns(unit);
    }
    if (!battle) return;
    // Shrinks by one slot per frame at most, so a run of dead slots at the end takes several
    // frames to drop off.
    if (g_activeObjectCount > 0 && !g_activeObjects[g_activeObjectCount - 1].m_active)
        g_activeObjectCount -= 1;
    if ((g_frameCounter & 3) == 0) MergeInfantry();
}

void UpdateActiveObject(ActiveObject& u, float dt) {
    u.m_fireCooldown -= dt;
    u.m_age += dt;
    if (u.m_animated) {
        u.m_frameTimer -= dt;
        if (u.m_frameTimer < 0.0f) {
            u.m_frameIndex += 1;
            u.m_frameTimer = u.m_framePeriod;
            // The bounds are tested before the entry is read. A list of two wraps when index 2
            // finds -1, a full one at the array's end.
            if (u.m_frameIndex < 0 || u.m_frameIndex >= kActiveObjectFrameList ||
                u.m_frames[u.m_frameIndex] < 0)
                u.m_frameIndex = 0;
        }
    }
    if (!u.m_immune) {
        // Heals 1 point when bits 0 and 2 of the random number are both clear, about one update in
        // four: 2 passes, 4 does not.
        if (u.m_health < u.m_maxHealth && (Rand() & 5) == 0) u.m_health += 1;
        // Regeneration comes first: at -1 a unit may heal to 0 and live on.
        if (u.m_health < 0) {
            KillActiveObject(u, false);
            return;
        }
    }
    bool moves = true;
    switch (u.m_type) {
        case Infantry:
            UpdateInfantry(u);
            break;
        case Paratrooper:
            moves = UpdateParatrooper(u, dt);
            break;
        case Bomb:
            u.m_vy += u.m_fallAcceleration * dt;
            break;
        case AttackerStand:
            // Raises the outline along with the unfolding picture. The step is cut to whole pixels
            // each frame: dt 0.05 gives 6, not 6.5.
            for (int32_t v = 0; v <= u.m_outlineCount && v < kActiveObjectOutlineVertices; ++v)
                u.m_outline[v].y -= static_cast<int32_t>(130.0f * dt);
            if (u.m_frameIndex == u.m_mirrorOffset) ReinitActiveObject(u, Attacker);
            break;
        case Attacker:
            moves = UpdateAttacker(u);
            break;
        default:
            break;
    }
    // False means the unit ended or holds its place this frame. After an ending the slot may
    // already hold a new unit, which must not take the old one's step.
    if (!moves) return;
    u.m_x += u.m_vx * dt;
    u.m_y += u.m_vy * dt;
}

void CollideWithGuns(ActiveObject& unit) {
    // Vehicles are left out: they act on the bot through their own fire or, for the kamikaze, its
    // own distance test.
    if (unit.m_type != Infantry && unit.m_type != Paratrooper && unit.m_type != Bomb) return;
    const int32_t left = SaturatingTrunc(unit.m_x - static_cast<float>(unit.m_width / 2));
    const int32_t top = SaturatingTrunc(unit.m_y - static_cast<float>(unit.m_height));
    // The touch box is relative to the picture's top left corner. A 16 px soldier at (100, 200)
    // has that corner at (92, 184) and, with edges 1 to 19, is touched between 93 and 111 across
    // and 185 and 203 down.
    const Rect box{left + unit.m_touchBox.left, top + unit.m_touchBox.top, left + unit.m_touchBox.right,
                   top + unit.m_touchBox.bottom};
    for (int32_t g = 0; g < kGunCount; ++g) {
        const Gun& gun = g_guns[g];
        if (!gun.m_active) continue;
        const int32_t gx = SaturatingTrunc(gun.m_x);
        const int32_t gy = SaturatingTrunc(gun.m_y);
        const Rect hit{gx + gun.m_hitBox[0], gy + gun.m_hitBox[1], gx + gun.m_hitBox[2],
                       gy + gun.m_hitBox[3]};
        if (!Overlap(box, hit)) continue;
        // A bomb bursts on any gun, but only the landing bot suffers its race's weapon.
        if (unit.m_type == Bomb && g == 0) ApplySpecialWeapon(unit.m_bombRace);
        KillActiveObject(unit, false);
        return;
    }
}

void MergeInfantry() {
    // Soldiers beyond a side's hundredth stay out of this pass.
    int32_t right[kMergeListSize];
    int32_t left[kMergeListSize];
    int32_t rightCount = 0;
    int32_t leftCount = 0;
    const float botX = Bot().m_x;
    for (int32_t i = 0; i < g_activeObjectCount && i < kActiveObjectCount; ++i) {
        const ActiveObject& u = g_activeObjects[i];
        if (!u.m_active || u.m_type != Infantry) continue;
        if (u.m_x > botX) {
            if (rightCount < kMergeListSize) right[rightCount++] = i;
        } else if (leftCount < kMergeListSize) {
            left[leftCount++] = i;
        }
    }
    // Running the right side first does not upset the left list: it frees soldiers of its own
    // list, and the new vehicle takes a free slot.
    MergeSide(right, rightCount, true);
    MergeSide(left, leftCount, false);
}

// Uses the target for the walker alone; the other races shoot along their facing or hit the bot
// outright. The kamikaze ends in the default branch, with no shot and no cooldown.
void ActiveObjectFire(ActiveObject& u, int32_t targetX, int32_t targetY) {
    switch (u.m_race) {
        case kRaceKelavr: {
            const int32_t mx = SaturatingTrunc(u.m_vx > 0.0f ? u.m_x + 24.0f : u.m_x - 24.0f);
            const int32_t my = SaturatingTrunc(u.m_y - 110.0f);
            SpawnFlash(mx, my, 2);
            // Adds 0 to 0.099 radians to the angle, at most about 5.7 degrees and in one direction
            // only.
            const int32_t jitter = Rand() % 100;
            const double a = AngleBetween(mx, my, targetX, targetY) + jitter / 1000.0;
            const double s = g_weaponSets[0].m_bulletBaseSpeed;
            SpawnBullet(kBulletPlasmaMini, kOwnerGroundEnemy, mx, my, static_cast<float>(s * std::cos(a)),
                        static_cast<float>(-s * std::sin(a)), 0.0f, 1.3f, static_cast<float>(a), 0,
                        kTargetNone, -1);
            break;
        }
        case kRaceHialimus: {
            const int32_t mx = SaturatingTrunc(u.m_facing == 1 ? u.m_x + 19.0f : u.m_x - 19.0f);
            const int32_t my = SaturatingTrunc(u.m_y - 40.0f);
            SpawnFlash(mx, my, 2);
            const float vx = u.m_facing == 1 ? 70.0f : -70.0f;
            SpawnBullet(kBulletPlasmaMini, kOwnerGroundEnemy, mx, my, vx, -20.0f, 100.0f, 3.0f, 0.0f, 0, 1,
                        -1);
            SpawnBullet(kBulletPlasmaMini, kOwnerGroundEnemy, mx, my, vx, -40.0f, 100.0f, 3.0f, 0.0f, 0, 1,
                        -1);
            break;
        }
        case kRaceZordak:
            // Its shells are not drawn: the bot simply takes the hit.
            if (!g_powerUps[kPowerUpShield].m_on) g_guns[0].m_health = SaturatingSub(g_guns[0].m_health, 20);
            break;
        case kRaceCrionorg: {
            const int32_t mx = SaturatingTrunc(u.m_facing == 1 ? u.m_x + 28.0f : u.m_x - 28.0f);
            const int32_t my = SaturatingTrunc(u.m_y - 20.0f);
            SpawnFlash(mx, my, 2);
            const float vx = u.m_facing == 1 ? 200.0f : -200.0f;
            SpawnBullet(kBulletGroundShell, kOwnerGroundEnemy, mx, my, vx, -10.0f, 150.0f, 3.0f, 0.0f, 0, 1,
                        -1);
            break;
        }
        default:
            return;
    }
    // UpdateKelavr waits for this to run out; the other races time their shots by phase and frame
    // index.
    u.m_fireCooldown = 0.5f;
}

void DrawActiveObjects(Rasterizer* display) {
    for (int32_t i = 0; i < g_activeObjectCount && i < kActiveObjectCount; ++i) {
        const ActiveObject& unit = g_activeObjects[i];
        if (unit.m_active) DrawActiveObject(unit, display);
    }
}

void DrawActiveObject(const ActiveObject& u, Rasterizer* display) {
    if (!display) return;
    int32_t column = 0;
    if (u.m_animated && u.m_frameIndex >= 0 && u.m_frameIndex < kActiveObjectFrameList)
        column = u.m_frames[u.m_frameIndex];
    int32_t row = u.m_imageRow;
    if (u.m_type == Attacker || u.m_type == AttackerStand) {
        // Kamikaze and walker show the direction of their velocity. The others go by facing,
        // because they stand still to fire or back away while still looking ahead.
        const bool mirrored =
            u.m_race == kRaceXognara || u.m_race == kRaceKelavr ? u.m_vx >= 0.0f : u.m_facing == 0;
        if (mirrored) column += u.m_mirrorOffset;
        if (u.m_type == Attacker && u.m_phase == kAttackerFire) row += 1;
        if (u.m_type == Attacker && u.m_phase == kAttackerTurn) row += 2;
    } else if (u.m_type == Infantry && u.m_vx < 0.0f) {
        column += u.m_mirrorOffset;
    }
    // A row or column beyond the table (a script's type or race) draws nothing.
    if (row < 0 || row >= kActiveObjectRows || column < 0 || column >= kActiveObjectFrames) return;
    const Surface* picture = g_mapActiveObjectFrames[row][column];
    if (!picture) return;
    // Position and camera are cut to whole pixels separately, so the camera shifts units by the
    // same amount and they do not jitter against each other.
    const int32_t x = SaturatingTrunc(u.m_x - static_cast<float>(u.m_width / 2)) - SaturatingTrunc(g_cameraX);
    const int32_t y = SaturatingTrunc(u.m_y - static_cast<float>(u.m_height)) - SaturatingTrunc(g_cameraY);
    display->Blit(x, y, picture);
}
