/*
 * Runs the enemy choppers of the planet battle in a fixed pool of slots, from spawning through
 * steering, abilities and drawing to death. DirectChoppers makes the random decisions and sets
 * destinations, UpdateChopper steers toward them and advances the timers and the turn, and
 * DrawChopper picks the picture from the resulting state. KillChopper books the kill and marks the
 * craft as dying; its next update frees the slot. A craft's position is the middle of its bottom
 * edge, which is why half the height appears wherever its centre is meant.
 */
#include "battle/choppers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "battle/battle_state.h"
#include "battle/fly_bot.h"
#include "battle/ground_units.h"
#include "battle/guns.h"
#include "battle/level.h"
#include "battle/screen_effects.h"
#include "battle/upgrades.h"
#include "combat/bonuses.h"
#include "combat/effects.h"
#include "combat/fly_text.h"
#include "combat/parameters.h"
#include "frontend/settings.h"
#include "shell/image_sets.h"
#include "shell/image_sets_battle.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shaders.h"
#include "shell/sounds.h"

// A slot is free while m_active is 0. Choppers are reused in place, so InitChopper has to reset
// what the last occupant left behind.
Chopper g_choppers[kChopperCount];
// Recounted by each UpdateChoppers call; a craft that is killed or freed during that pass is still
// counted in it.
int32_t g_choppersActive = 0;
// Successful spawns since the last ClearChoppers; a call that finds no free slot does not count.
int32_t g_choppersSpawned = 0;

namespace {

// Passed to SetChopperDestination as x or y, it leaves that coordinate of the destination
// unchanged.
constexpr int32_t kKeepCoordinate = 999999;
constexpr int32_t kShieldEffectSet = 8;
constexpr double kHalfPi = 3.1415926535 / 2.0;

// Indexed by m_kindSlot, so a chopper's pictures come from the slot it was spawned with and not
// from its race and class.
Surface** const kChopperTables[kChopperKindSlots] = {g_chopperSlot0Images, g_chopperSlot1Images,
                                                     g_chopperSlot2Images, g_chopperSlot3Images,
                                                     g_chopperSlot4Images, g_chopperSlot5Images};

bool Turning(int32_t state) {
    return state == kChopperTurnStart || state == kChopperTurnMiddle || state == kChopperTurnEnd;
}

void Play(const hssSound& sound) {
    g_speaker.playSound(sound, hssSpeaker::kUnityGain);
}

// The kill score as the battle shows it, ":%i".
struct KillScoreText {
    // The longest result, a colon and an 11-character negative number, fits in 16 units. The zero
    // fill supplies the terminator that the loop below does not copy.
    char16_t text[16] = {};
    explicit KillScoreText(int32_t n) {
        char narrow[16];
        std::snprintf(narrow, sizeof(narrow), ":%d", n);
        for (size_t i = 0; narrow[i]; ++i) text[i] = static_cast<char16_t>(narrow[i]);
    }
};

// The teleport's five flashes: the centre (of the given kind) and four around it.
void FlashCross(int32_t x, int32_t y, int32_t centreKind) {
    SpawnFlash(x, y, centreKind);
    SpawnFlash(x + 20, y, 2);
    SpawnFlash(x, y + 20, 2);
    SpawnFlash(x - 20, y, 2);
    SpawnFlash(x, y - 20, 2);
}

}  // namespace

// Takes the first free slot; with an unknown kind or a full pool nothing is spawned and the caller
// is not told.
void SpawnChopper(int32_t x, int32_t y, int32_t kindSlot) {
    if (kindSlot < 0 || kindSlot >= kChopperKindSlots) return;
    for (Chopper& chopper : g_choppers) {
        if (chopper.m_active) continue;
        InitChopper(chopper, x, y, kindSlot);
        g_choppersSpawned += 1;
        return;
    }
}

void InitChopper(Chopper& c, int32_t x, int32_t y, int32_t kindSlot) {
    c.m_active = 1;
    c.m_x = static_cast<float>(x + 20);
    c.m_y = static_cast<float>(y);
    c.m_vx = 0.0f;
    c.m_vy = 0.0f;
    // The destination starts at the craft's own position, so it has a defined value before
    // DirectChoppers picks the first real one.
    c.m_destX = static_cast<int32_t>(c.m_x);
    c.m_destY = static_cast<int32_t>(c.m_y);
    c.m_direction = -1;
    c.m_state = kChopperFlying;
    c.m_pose = kPoseLeft;
    c.m_frame = 0;
    c.m_frameTimer = 0.0f;
    c.m_stateTimer = 0.0f;
    // The stock that DropParatrooper counts down; at 0 the regular drops stop.
    c.m_paratroopers = 1000;
    c.m_minHeight = 45;
    c.m_abilityCooldown = 0.0f;
    c.m_abilityOn = 0;
    c.m_abilityTimer = 0.0f;
    c.m_shielded = 0;
    const bool known = kindSlot >= 0 && kindSlot < kChopperKindSlots;
    c.m_race = known ? g_chopperKindRace[kindSlot] : 0;
    c.m_class = known ? g_chopperKindClass[kindSlot] : 0;
    // Race and class are forced into range before they index the type and picture tables;
    // SetChopperType would ignore bad values and leave the slot's old ones in place.
    if (c.m_race < 0 || c.m_race >= kAlienRaceCount) c.m_race = 0;
    if (c.m_class < 0 || c.m_class > 3) c.m_class = 0;
    c.m_kindSlot = known ? kindSlot : 0;
    SetChopperType(c, c.m_race, c.m_class);
    c.m_singleRow = g_chopperSingleRow[c.m_race * 4 + c.m_class];
    // Kept apart from m_race: this field selects the ability and its drawing, while m_race selects
    // the explosion and the units dropped.
    c.m_abilityRace = c.m_race;
    c.m_health = static_cast<float>(c.m_maxHealth);
    // The mask looks at bits 0 and 2 and passes when both are clear: 0, 2, 8 and 10 pass, while 1,
    // 4 and 5 do not.
    if (g_upgradeOwned[kUpgradeLuck] && (Rand() & 5) == 0) {
        c.m_health *= 0.6f;
        c.m_maxHealth = static_cast<int32_t>(c.m_maxHealth * 0.6);
    }
}

void SetChopperDestination(Chopper& c, int32_t x, int32_t y) {
    if (g_paused) return;
    if (x != kKeepCoordinate) c.m_destX = x;
    if (y != kKeepCoordinate) {
        // The limit applies to the craft's middle and half the height is added afterwards. For a
        // craft 54 high, y 20 is raised to 45 and stored as 72.
        if (y < c.m_minHeight) y = c.m_minHeight;
        c.m_destY = y + c.m_height / 2;
    }
}

void UpdateChoppers(float dt) {
    g_choppersActive = 0;
    for (Chopper& c : g_choppers) {
        if (!c.m_active) continue;
        UpdateChopper(c, dt);
        CollideChopperWithFlybot(c);
        g_choppersActive += 1;
    }
}

// Advances one chopper by dt seconds: timers, death check, smoke, animation, turn, steering, then
// movement. A dt of 0 changes nothing.
void UpdateChopper(Chopper& c, float dt) {
    if (dt == 0.0f) return;
    const bool dying = c.m_state == kChopperDying;
    // The slot of a killed chopper is freed here, one update after its death. This stands before
    // the pause test, so a pause does not hold the slot.
    if (dying) c.m_active = 0;
    if (g_paused) return;
    if (!dying) {
        // The destination is in screen coordinates, so the camera is taken off the position before
        // the two are compared.
        c.m_offsetX = static_cast<int32_t>(static_cast<float>(c.m_destX) - (c.m_x - g_cameraX));
        c.m_offsetY = static_cast<int32_t>(static_cast<float>(c.m_destY) - (c.m_y - g_cameraY));
    }
    c.m_stateTimer += dt;
    c.m_shieldPhase += 3.0f * dt;
    c.m_abilityTimer -= dt;
    c.m_abilityCooldown -= dt;
    // One timer ends both the ability and the shield. It keeps falling below 0 while no ability
    // runs.
    if (c.m_abilityTimer < 0.0f) {
        c.m_abilityOn = 0;
        c.m_shielded = 0;
    }
    if (c.m_health <= 0.0f && !dying) KillChopper(c, false);
    if (c.m_state == kChopperDying) return;

    // Damage smoke: the lower the health, the more often.
    if (c.m_health != static_cast<float>(c.m_maxHealth)) {
        // Smoke appears once in k updates on average: with a dt of 0.03, health 200 gives k = 21
        // and health 20 gives k = 3. The added 1 keeps k above 0 for the remainder.
        const int32_t k = static_cast<int32_t>(
            static_cast<float>(std::abs(static_cast<int32_t>(c.m_health))) / 10.0f + 6.0f * dt + 1.0f);
        if (k > 0 && Rand() % k == 0) {
            const int32_t dx = Rand() % 5;
            const int32_t dy = Rand() % 5;
            SpawnFirePuff(static_cast<int32_t>(c.m_x + static_cast<float>(dx - 5)),
                          static_cast<int32_t>(c.m_y + static_cast<float>(dy - 22)), c.m_vx / 2.0f, 0);
        }
    }

    c.m_frameTimer += dt;
    if (Turning(c.m_state)) {
        if (c.m_frameTimer > c.m_turnPhase / 1.2f) {
            c.m_frame = (c.m_frame + 1) % 4;
            c.m_frameTimer = 0.0f;
        }
    } else if (c.m_frameTimer > g_chopperAnimSpeed) {
        // A type without a frame count would otherwise divide by zero here.
        c.m_frame = (c.m_frame + 1) % (c.m_framesPerRow > 0 ? c.m_framesPerRow : 1);
        c.m_frameTimer = 0.0f;
    }

    // The three phases follow one another, and each step resets the timer, so one update passes at
    // most one phase even after a long frame.
    if (c.m_state == kChopperTurnStart && c.m_stateTimer > c.m_turnPhase) {
        c.m_state = kChopperTurnMiddle;
        c.m_stateTimer = 0.0f;
        c.m_frameTimer = 0.0f;
        c.m_frame = c.m_direction == -1 ? 0 : 1;
    }
    if (c.m_state == kChopperTurnMiddle && c.m_stateTimer > c.m_turnPhase) {
        c.m_state = kChopperTurnEnd;
        c.m_stateTimer = 0.0f;
        c.m_frameTimer = 0.0f;
        c.m_frame = c.m_direction == -1 ? 1 : 0;
    }
    if (c.m_state == kChopperTurnEnd && c.m_stateTimer > c.m_turnPhase) {
        c.m_state = kChopperFlying;
        c.m_stateTimer = 0.0f;
        // The facing changes when the turn is complete. Until then m_direction is the old facing,
        // on which the frame choices above and the column choice in DrawChopper rely.
        c.m_direction = c.m_direction == 1 ? -1 : 1;
    }

    // The pose selects which of the outlines stored by SetChopperHull belongs to the craft's
    // present attitude.
    switch (c.m_state) {
        case kChopperFlying:
            c.m_pose = c.m_direction == 1 ? kPoseRight : kPoseLeft;
            break;
        case kChopperTurnStart:
        case kChopperTurnEnd:
            c.m_pose = kPoseTurn;
            break;
        case kChopperTurnMiddle:
            c.m_pose = kPoseTurnMiddle;
            break;
        default:
            break;
    }

    // Steering: the velocity grows with the distance to the destination, up to the limit.
    const float limit = static_cast<float>(c.m_maxSpeed);
    auto clamp = [limit](float v) { return v >= limit ? limit : v <= -limit ? -limit : v; };
    // With a gain of 0.75 and a limit of 40, the craft flies at full speed until 30 pixels from
    // its destination and then slows in proportion: at 15 pixels it makes 20 per second.
    c.m_vx = clamp(static_cast<float>(c.m_offsetX) / c.m_gainX);
    c.m_vy = clamp(static_cast<float>(c.m_offsetY) / c.m_gainY);

    if (c.m_state == kChopperFlying) {
        // A craft drifts backward without turning until it passes this speed, 22.2 for a cruise
        // speed of 40; small corrections therefore do not make it flip back and forth.
        const float trigger = static_cast<float>(c.m_cruiseSpeed) / 1.8f;
        if ((c.m_direction == 1 && c.m_vx < -trigger) || (c.m_direction != 1 && c.m_vx > trigger)) {
            c.m_state = kChopperTurnStart;
            c.m_stateTimer = 0.0f;
            c.m_frame = 0;
        }
    }
    c.m_x += c.m_vx * dt;
    c.m_y += c.m_vy * dt;
}

// A cheap box test on each axis comes first. The hit itself needs the squared distance to be below
// the sum of the two squared radii, and it ends the fly bot and the chopper together.
void CollideChopperWithFlybot(Chopper& c) {
    if (c.m_state == kChopperDying || !g_flyBot.m_active) return;
    const int32_t dx = std::abs(static_cast<int32_t>(g_flyBot.m_x - c.m_x));
    const int32_t r = c.m_hitRadius + g_flyBot.m_radius;
    if (dx > r) return;
    const int32_t dy =
        std::abs(static_cast<int32_t>(g_flyBot.m_y - c.m_y + static_cast<float>(c.m_height / 2)));
    if (dy > r) return;
    if (dx * dx + dy * dy < c.m_hitRadius * c.m_hitRadius + g_flyBot.m_radiusSq) {
        g_flyBot.End();
        KillChopper(c, false);
    }
}

void DirectChoppers() {
    // Keeps the remainders below from dividing by zero.
    const int32_t odds = g_paratrooperOdds > 0 ? g_paratrooperOdds : 1;
    for (Chopper& c : g_choppers) {
        if (!c.m_active) continue;
        if (Rand() % odds == 0 && c.m_x > 0.0f && c.m_x < 240.0f) DropParatrooper(c, false, 0, 0);
        // Bombs are tried half as often as paratroopers, and need the craft within 20 pixels of
        // gun 0 across.
        if (Rand() % (2 * odds) == 0 && std::abs(static_cast<int32_t>(g_guns[0].m_x - c.m_x)) < 20)
            SpawnActiveObject(static_cast<int32_t>(c.m_x), static_cast<int32_t>(c.m_y), c.m_race, Bomb);
        if (Rand() % 60 == 0) UseChopperAbility(c);
        const bool roll = Rand() % 100 == 0;
        // A new destination is chosen by a 1 in 100 chance, when the craft has almost stopped
        // sideways, or when it is far outside the field and still flying outward. One that is far
        // out but returning keeps its course.
        if (roll || std::abs(static_cast<int32_t>(c.m_vx)) < 10 || (c.m_x > 450.0f && c.m_vx > 0.0f) ||
            (c.m_x < -150.0f && c.m_vx < 0.0f)) {
            // Gives -600 to 595 in steps of 5, so many destinations lie beyond the 240-pixel
            // screen and the craft fly out of view and back.
            const int32_t x = 5 * (Rand() % 240) - 600;
            // With the ground line at 281 this gives 20 to 240. The ground line must stay above
            // 60, or the remainder has no valid range.
            const int32_t y = Rand() % (g_groundY - 60) + 20;
            if (!g_paused) {
                c.m_destX = x;
                c.m_destY = (y > c.m_minHeight ? y : c.m_minHeight) + c.m_height / 2;
            }
        }
    }
}

void DropParatrooper(Chopper& c, bool extra, int32_t x, int32_t y) {
    // The extra unit appears at the given point, costs no stock and comes even when the stock is
    // empty; the regular drop follows if any stock is left.
    if (extra) SpawnActiveObject(x, y, c.m_race, Paratrooper);
    if (c.m_paratroopers <= 0) return;
    SpawnActiveObject(static_cast<int32_t>(c.m_x), static_cast<int32_t>(c.m_y), c.m_race, Paratrooper);
    c.m_paratroopers -= 1;
}

// Starts the race's ability unless the last use was under 40 seconds ago. The cooldown is charged
// for each race, including Zordak, whose effect comes from KillChopper instead.
void UseChopperAbility(Chopper& c) {
    if (c.m_abilityCooldown > 0.0f) return;
    c.m_abilityCooldown = 40.0f;
    c.m_abilityOn = 1;
    switch (c.m_abilityRace) {
        case kRaceXognara: {
            Play(g_teleportSound);
            const int32_t half = c.m_height / 2;
            FlashCross(static_cast<int32_t>(c.m_x), static_cast<int32_t>(c.m_y) - half, 2);
            // The jump is over at once, so the ability is switched off again and DrawChopper keeps
            // using the plain picture. The destination stays, and the craft steers back toward it
            // from the new place.
            c.m_abilityOn = 0;
            c.m_x = static_cast<float>(Rand() % 260 - 10);
            c.m_y = static_cast<float>(Rand() % (g_groundY - 80) + 50);
            FlashCross(static_cast<int32_t>(c.m_x), static_cast<int32_t>(c.m_y) - half, 0);
            break;
        }
        case kRaceKelavr:
            c.m_abilityTimer = 4.5f;
            c.m_shielded = 1;
            break;
        case kRaceHialimus:
        case kRaceCrionorg:
            c.m_abilityTimer = 10.0f;
            break;
        case kRaceZordak:
            c.m_abilityOn = 0;
            break;
        default:
            c.m_abilityTimer = 3.0f;
            break;
    }
    // The full length is kept so that DrawChopper can work out the time elapsed and fade the
    // effect in as well as out.
    c.m_abilityDuration = c.m_abilityTimer;
}

// A silent kill just frees the slot. Otherwise the kill is booked in progress, count and score, a
// capsule is dropped and the craft is left dying.
void KillChopper(Chopper& c, bool silent) {
    if (silent) {
        c.m_active = 0;
        return;
    }
    // A dying craft still holds its slot, so without this test a second hit would score and drop a
    // capsule again.
    if (c.m_state == kChopperDying) return;
    g_battleProgress = static_cast<int32_t>(static_cast<float>(g_battleProgress) + c.m_progressValue);
    g_battleKills += 1;

    // A capsule: half the time a bonus, else rounds for a weapon slot (more slots later on).
    const int32_t bx = static_cast<int32_t>(c.m_x);
    const int32_t by = static_cast<int32_t>(c.m_y - 22.0f);
    if (Rand() % 2 == 0) {
        const int32_t kind = Rand() % 9;
        SpawnBonus(bx, by, 10, 0, 0, kind);
    } else {
        const float interval = g_ammoDropInterval > 0.0f ? g_ammoDropInterval : 1.0f;
        const float slots = g_battleTime / interval + 1.0f;
        // With an interval of 45, 100 seconds of battle give 3.2, so the slot is drawn from 1 to
        // 3; from 225 seconds on it is drawn from 1 to 6.
        const int32_t n = static_cast<int32_t>(slots < 6.0f ? slots : 6.0f);
        const int32_t slot = 1 + Rand() % (n > 0 ? n : 1);
        SpawnBonus(bx, by, 10, slot, 15, kBonusAmmo);
    }

    if (c.m_abilityRace == kRaceZordak && Rand() % 4 == 0) {
        for (int32_t k = 0; k < 7; ++k) {
            const int32_t dx = Rand() % 30;
            const int32_t dy = Rand() % 30;
            // Seven units scattered up to 15 pixels around the position, created directly and so
            // not taken from m_paratroopers.
            SpawnActiveObject(static_cast<int32_t>(c.m_x - 15.0f + static_cast<float>(dx)),
                              static_cast<int32_t>(c.m_y - 15.0f + static_cast<float>(dy)), c.m_race,
                              Paratrooper);
        }
    }

    Play(g_explosionSounds[Rand() % 3]);
    g_screenEffects[kScreenShake] = 4.0f;
    SpawnRaceExplosion(c.m_race, static_cast<int32_t>(c.m_x),
                       static_cast<int32_t>(c.m_y - static_cast<float>(c.m_height / 2)));

    c.m_state = kChopperDying;
    c.m_frame = 0;
    c.m_stateTimer = 0.0f;
    c.m_vx = 0.0f;
    c.m_vy = 0.0f;

    int32_t score = c.m_reward;
    // Easy mode is tested first and wins if both flags are set: a reward of 100 pays 300 in easy
    // mode, 150 in hard mode.
    if (g_easyMode) {
        score = static_cast<int32_t>(score * 3.0);
    } else if (g_hardMode) {
        score = static_cast<int32_t>(score * 1.5);
    }
    g_battleScore += score;
    SpawnFlyText(static_cast<int32_t>(c.m_x), static_cast<int32_t>(c.m_y), 0, -30, KillScoreText(score).text,
                 kFlyTextScore);
    RecordKill(g_weaponSets[0]);
}

void DrawChopper(Chopper& c, Rasterizer* display) {
    if (c.m_state == kChopperDying || !display) return;
    const bool turning = Turning(c.m_state);
    int32_t row = 0;
    if (c.m_state == kChopperTurnStart || c.m_state == kChopperTurnEnd) row = 3;
    if (c.m_state == kChopperTurnMiddle) row = 4;
    int32_t column = c.m_frame;
    // Both facings share row 0, the left-facing frames after the right-facing ones: with 3 frames
    // per facing, frame 1 facing left is column 4.
    if (c.m_direction != 1 && !turning) column += c.m_framesPerRow;
    // These two phases show the craft on its left-facing side, so they run through the four turn
    // pictures half a cycle ahead.
    if ((c.m_state == kChopperTurnEnd && c.m_direction == 1) ||
        (c.m_state == kChopperTurnStart && c.m_direction != 1))
        column = (c.m_frame + 2) % 4;
    // Such a craft has one set of frames for all attitudes, so the row and column worked out above
    // are dropped.
    if (c.m_singleRow) {
        row = 0;
        column = c.m_frame;
    }
    const int32_t index = row * 10 + column;
    if (c.m_kindSlot < 0 || c.m_kindSlot >= kChopperKindSlots || index < 0 || index >= kChopperSlotImages)
        return;
    const Surface* picture = kChopperTables[c.m_kindSlot][index];
    if (!picture) return;
    const int32_t left = static_cast<int32_t>(c.m_x - g_cameraX - static_cast<float>(c.m_width / 2));
    const int32_t top = static_cast<int32_t>(c.m_y - g_cameraY - static_cast<float>(c.m_height));
    if (!c.m_abilityOn) {
        display->Blit(left, top, picture);
        return;
    }
    // t is the time left and e the time since the ability began; the fades below use the first and
    // last second.
    const float t = c.m_abilityTimer;
    const float e = c.m_abilityDuration - t;
    switch (c.m_abilityRace) {
        case kRaceKelavr: {
            display->Blit(left, top, picture);
            const int32_t cx = static_cast<int32_t>(c.m_x - g_cameraX);
            const int32_t cy = static_cast<int32_t>(c.m_y - g_cameraY - static_cast<float>(c.m_height / 2));
            DrawCenteredAdditive(cx, cy, display, g_effectFrames[kShieldEffectSet][1]);
            const double r = c.m_hitRadius + 5;
            // Four lights a quarter turn apart; m_shieldPhase grows by 3 radians a second, so they
            // circle about once in two seconds.
            for (int32_t k = 0; k < 4; ++k) {
                const double a = c.m_shieldPhase + k * kHalfPi;
                DrawCenteredAdditive(cx + static_cast<int32_t>(r * std::sin(a)),
                                     cy + static_cast<int32_t>(r * std::cos(a)), display,
                                     g_effectFrames[kShieldEffectSet][2]);
            }
            break;
        }
        case kRaceHialimus: {
            // Invisible for the middle of the ability: alpha falls from 255 to 0 in the first
            // second and climbs back in the last, reaching 191 with 0.25 seconds left.
            float alpha = 0.0f;
            if (t < 1.0f) {
                alpha = (1.0f - t) * 255.0f;
            } else if (e < 1.0f) {
                alpha = (1.0f - e) * 255.0f;
            }
            display->SetBlending(static_cast<int32_t>(alpha));
            display->Blit(left, top, picture);
            display->SetBlending(255);
            // The display is shared, so the blending is undone before anything else is drawn.
            display->SetOpaque();
            break;
        }
        case kRaceCrionorg: {
            float alpha = 70.0f;
            float d = 15.0f;
            if (t < 1.0f) {
                // The two copies part while they fade and meet again at the end: half a second
                // before it, alpha is 153 and the shift 7 pixels.
                alpha = (1.0f - 0.8f * t) * 255.0f;
                d = 15.0f * t;
            } else if (e < 1.0f) {
                alpha = (1.0f - 0.8f * e) * 255.0f;
                d = 15.0f * e;
            }
            const int32_t shift = static_cast<int32_t>(d);
            display->SetBlending(static_cast<int32_t>(alpha));
            display->Blit(left - shift, top - shift, picture);
            display->Blit(left + shift, top + shift, picture);
            display->SetBlending(255);
            display->SetOpaque();
            break;
        }
        default:
            break;
    }
}

void DrawChoppers(Rasterizer* display) {
    // Drawn in slot order, so where craft overlap, the one in the later slot lies on top.
    for (Chopper& c : g_choppers) {
        if (c.m_active) DrawChopper(c, display);
    }
}

// Empties the pool without score, capsules or explosions. g_choppersActive keeps its old value
// until the next UpdateChoppers.
void ClearChoppers() {
    for (Chopper& chopper : g_choppers) chopper.m_active = 0;
    g_choppersSpawned = 0;
}
