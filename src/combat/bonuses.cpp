/*
 * Runs the bonus capsules of battle and space flight and the timed power-ups they start.
 * SpawnBonus fills a free slot from a table of looks; UpdateBonuses moves each active capsule and
 * tests it against shots and guns in battle or against the ship elsewhere. A capsule ends through
 * KillBonus, which frees the slot and, if it was collected, hands it to ApplyBonus for its effect.
 * Power-ups are an on flag with a countdown that the same update runs. The record functions save
 * and restore a capsule at fixed byte offsets, and a restored one must pass RecordUsable to stay
 * active.
 */
#include "combat/bonuses.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "battle/battle_state.h"
#include "battle/fly_bot.h"
#include "battle/guns.h"
#include "battle/upgrades.h"
#include "combat/bullets.h"
#include "combat/effects.h"
#include "combat/fly_text.h"
#include "combat/parameters.h"
#include "combat/record_bytes.h"
#include "combat/saturating.h"
#include "frontend/settings.h"
#include "shell/image_sets_battle.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shaders.h"
#include "shell/sounds.h"
#include "space/galaxy.h"
#include "space/player_ship.h"

Bonus g_bonuses[kBonusCount];
PowerUp g_powerUps[kPowerUpCount];

float g_shieldDuration = 15.0f;
float g_quadDamageDuration = 15.0f;
float g_fastReloadDuration = 15.0f;
float g_flyBotDuration = 15.0f;
float g_addGunsDuration = 15.0f;
float g_powerUpTimeUpgradeFactor = 1.4f;
int32_t g_botRepairAmount = 400;
float g_ammoUpgradeFactor = 1.33f;

namespace {

constexpr double kPi = 3.1415926535;
// A capsule in the battle fades in and cannot be shot for this long.
constexpr float kBonusArmTime = 0.9f;
// Space capsules drift away unseen after this long.
constexpr float kSpaceBonusLife = 15.0f;
// A battle capsule below this y is removed without being collected.
constexpr float kBonusFallOffY = 340.0f;
constexpr float kGlowFrameTime = 0.1f;
constexpr int32_t kWeaponBoxFirstRow = 10;
constexpr int32_t kGlowFrames = 10;
constexpr int32_t kUnderlayFrames = 7;

// What a capsule of one kind looks like and how it falls.
struct BonusLook {
    int32_t kind;
    int32_t row;
    // The first -1 ends the list; the zeros after it are not reached. SpawnBonus copies only
    // kBonusFrameListLength entries, so the extra last one does not reach a capsule.
    int32_t frames[kBonusFrameListLength + 1];
    float frameTime;
    float fallSpeed;
};

constexpr BonusLook kBonusLooks[] = {
    {kBonusNukeBlast, 8, {0, 1, 2, 3, -1}, 0.15f, 45.0f},
    {kBonusBulletRing, 1, {0, 1, 2, 3, 4, 5, -1}, 0.15f, 45.0f},
    {kBonusRocketRing, 6, {0, 1, 2, 3, 4, -1}, 0.15f, 45.0f},
    {kBonusShield, 7, {0, 1, 2, 3, 4, -1}, 0.15f, 45.0f},
    {kBonusQuadDamage, 3, {0, 1, 2, 3, -1}, 0.15f, 45.0f},
    {kBonusFastReload, 4, {0, 1, 2, 3, 4, 5, -1}, 0.15f, 45.0f},
    {kBonusFlyBot, 2, {0, 1, 2, -1}, 0.15f, 45.0f},
    {kBonusBotRepair, 5, {0, 1, 2, 3, 4, 5, -1}, 0.15f, 45.0f},
    {kBonusAddGuns, 0, {0, 1, 2, 3, -1}, 0.15f, 45.0f},
    {kBonusMoney, 36, {0, 1, 2, 3, 4, 5, 6, -1}, 0.06f, 0.0f},
    // Frame time 0: one picture per update.
    {kBonusShipRepair, 37, {6, 5, 4, 3, 2, 1, 0, -1}, 0.0f, 0.0f},
    {kBonusBigMoney, 35, {0, 1, 2, 3, 4, 5, 6, -1}, 0.07f, 0.0f},
    {kBonusAmmo, -1, {0, -1}, 0.15f, 45.0f},
};

// Null for an unknown kind. SpawnBonus then creates nothing and RecordUsable rejects the record.
const BonusLook* LookOf(int32_t kind) {
    for (const BonusLook& look : kBonusLooks) {
        if (look.kind == kind) return &look;
    }
    return nullptr;
}

int32_t Trunc(float v) {
    return SaturatingTrunc(v);
}

bool InBattle() {
    return g_mode == kModePlanetBattle;
}

bool PowerUpTimeUpgraded() {
    return g_upgradeOwned[kUpgradePowerUpTime] != 0;
}

// Switches a power-up on for its time, stretched by the upgrade.
void StartPowerUp(int32_t which, float seconds) {
    g_powerUps[which].m_on = 1;
    // The time is set, not added, so a second capsule only restarts it. With the upgrade 15 s
    // become 15 * 1.4 = 21 s.
    g_powerUps[which].m_secondsLeft = seconds * (PowerUpTimeUpgraded() ? g_powerUpTimeUpgradeFactor : 1.0f);
}

void PlaySound(const hssSound& sound) {
    g_speaker.playSound(sound, hssSpeaker::kUnityGain);
}

void ShowText(int32_t x, int32_t y, const char16_t* text, int32_t kind) {
    SpawnFlyText(x, y, 0, 0, text, kind);
}

// "+%i" of the number.
struct PlusNumber {
    char16_t text[16] = {};
    explicit PlusNumber(int32_t n) {
        // The longest int takes 11 characters, so with the plus sign and the terminator 13 of the
        // 16 are used. The wide text starts zeroed, which supplies its terminator.
        char narrow[16];
        std::snprintf(narrow, sizeof(narrow), "+%d", n);
        for (size_t i = 0; narrow[i]; ++i) text[i] = static_cast<char16_t>(narrow[i]);
    }
};

int32_t ApplyMoneyFactors(int32_t m) {
    // Easy mode wins if both flags are set. The result is cut to a whole number, so 45 becomes 90
    // in easy mode and 22 in hard mode.
    if (g_easyMode) return static_cast<int32_t>(m * 2.0);
    if (g_hardMode) return static_cast<int32_t>(m * 0.5);
    return m;
}

// The current entry of a frame list, or -1 when the index or the entry is out of range.
int32_t FrameAt(const int32_t* frames, int32_t index, int32_t frameCount) {
    // The index is tested before the list is read. The -1 result is then turned into no picture by
    // BonusPicture or skipped by the glow tests.
    if (index < 0 || index >= kBonusFrameListLength) return -1;
    const int32_t f = frames[index];
    return f >= 0 && f < frameCount ? f : -1;
}

// One animation step: the index moves on when the timer runs out and wraps at the list's end.
void StepAnimation(float& timer, float period, int32_t& index, const int32_t* frames, float dt) {
    // At most one step per call, with the overshoot dropped. A period of 0 leaves the timer at 0,
    // so the next call with a positive dt steps again.
    timer -= dt;
    if (timer >= 0.0f) return;
    timer = period;
    index += 1;
    if (index >= kBonusFrameListLength || frames[index] < 0) index = 0;
}

// Gun point (gx, gy) with its hit box widened by margin on both sides.
bool TouchesGun(const Gun& gun, int32_t x, int32_t y, int32_t margin) {
    const int32_t gx = Trunc(gun.m_x);
    const int32_t gy = Trunc(gun.m_y);
    // The margin widens the box only sideways, and the right and bottom edges are excluded. A gun
    // at x 100 with a box from -10 to 10 and margin 8 is touched from x 82 to 117.
    return gx + gun.m_hitBox[0] - margin <= x && x < gx + gun.m_hitBox[2] + margin &&
           gy + gun.m_hitBox[1] <= y && y < gy + gun.m_hitBox[3];
}

// The first live shot that can collect the capsule and lies within its radius.
bool HitByShot(const Bonus& bonus) {
    const int32_t last = BulletPassEnd();
    // The value from BulletPassEnd is itself included as the last index.
    for (int32_t i = 0; i <= last; ++i) {
        const Bullet& b = g_bullets[i];
        if (!b.m_active || b.m_owner == kOwnerInert || b.m_type == kBulletDebris) continue;
        const double dx = std::trunc(static_cast<double>(b.m_x) - bonus.m_x);
        const double dy = std::trunc(static_cast<double>(b.m_y) - bonus.m_y);
        // Offsets are cut to whole pixels and the limit is strict: with a squared radius of 100,
        // an offset of (6, 8) just misses. The shot is not used up by the hit.
        if (dx * dx + dy * dy < static_cast<double>(bonus.m_radiusSq)) return true;
    }
    return false;
}

void UpdateBattleBonus(Bonus& bonus) {
    // Each test returns as soon as it kills the capsule. Without that, a capsule touched by a shot
    // and a gun in one update would be applied twice.
    if (bonus.m_y > kBonusFallOffY) {
        KillBonus(bonus, false);
        return;
    }
    // The arming time holds back shots only; the guns below can collect a capsule of any age.
    if (bonus.m_age > kBonusArmTime && HitByShot(bonus)) {
        KillBonus(bonus, true);
        return;
    }
    const int32_t x = Trunc(bonus.m_x);
    const int32_t y = Trunc(bonus.m_y);
    if (g_guns[0].m_active && TouchesGun(g_guns[0], x, y, 8)) {
        KillBonus(bonus, true);
        return;
    }
    // The first two added guns collect too, once they stand on the field. A gun that has died
    // is gone and collects nothing.
    for (int32_t i = 1; i <= 2; ++i) {
        const Gun& gun = g_guns[i];
        // ApplyBonus adds these guns at g_groundY + 50, so they collect nothing until their y is
        // less than 10 below the ground line.
        if (!gun.m_active || !(gun.m_y < static_cast<float>(g_groundY + 10))) continue;
        if (TouchesGun(gun, x, y, 6)) {
            KillBonus(bonus, true);
            return;
        }
    }
}

void UpdateSpaceBonus(Bonus& bonus) {
    if (bonus.m_age > kSpaceBonusLife) {
        KillBonus(bonus, false);
        return;
    }
    const double dx = static_cast<double>(bonus.m_x) - g_playerShip.m_x;
    const double dy = static_cast<double>(bonus.m_y) - g_playerShip.m_y;
    // The squared radii are added, not the radii: 900 and 1600 give 2500, so contact begins under
    // a distance of 50, not 30 + 40 = 70.
    const double reach = static_cast<double>(bonus.m_radiusSq) + g_playerShip.m_radiusSq;
    if (std::trunc(dx * dx) + std::trunc(dy * dy) < reach) KillBonus(bonus, true);
}

void UpdateBonus(Bonus& bonus, float dt) {
    // The capsule moves and ages before the tests, so they see this update's position.
    bonus.m_x += bonus.m_vx * dt;
    bonus.m_y += bonus.m_vy * dt;
    bonus.m_age += dt;
    if (InBattle()) {
        UpdateBattleBonus(bonus);
    } else {
        UpdateSpaceBonus(bonus);
    }
    // These also run for a capsule killed just above. Its slot is already inactive, and SpawnBonus
    // resets the animation when it reuses the slot.
    StepAnimation(bonus.m_glowTimer, bonus.m_glowFrameTime, bonus.m_glowIndex, bonus.m_glowFrames, dt);
    StepAnimation(bonus.m_frameTimer, bonus.m_frameTime, bonus.m_frameIndex, bonus.m_frames, dt);
}

const Surface* BonusPicture(int32_t row, int32_t frame) {
    // Also catches the row -1 of an ammunition capsule and the frame -1 from FrameAt.
    if (row < 0 || row >= kBonusRows || frame < 0 || frame >= kBonusFrames) return nullptr;
    return g_bonusImages[row][frame];
}

// The weapon box of an ammunition capsule: the box row of the landing bot's weapon in that slot.
const Surface* WeaponBoxPicture(const Bonus& bonus, int32_t frame) {
    if (bonus.m_value < 0 || bonus.m_value >= kGunWeaponSlots) return nullptr;
    // The row comes from a catalogue a saved game may have carried: checked before the offset is added.
    const int32_t displayIndex = g_guns[0].m_weapons[bonus.m_value].m_displayIndex;
    // The limit leaves room for the offset: display index 3 gives row 13, and the largest one
    // allowed gives the last row.
    if (displayIndex < 0 || displayIndex >= kBonusRows - kWeaponBoxFirstRow) return nullptr;
    return BonusPicture(kWeaponBoxFirstRow + displayIndex, frame);
}

void DrawBonus(const Bonus& bonus, Rasterizer* display) {
    const int32_t x = Trunc(bonus.m_x - g_cameraX);
    const int32_t y = Trunc(bonus.m_y - g_cameraY);
    const int32_t frame = FrameAt(bonus.m_frames, bonus.m_frameIndex, kBonusFrames);
    // Outside a battle there is no glow and no fade-in, just the capsule's own picture.
    if (!InBattle()) {
        DrawCentered(x, y, display, BonusPicture(bonus.m_imageRow, frame));
        return;
    }
    const bool fading = bonus.m_age < kBonusArmTime;
    // Applies to every picture drawn below, so it has to be put back to 255 at the end or later
    // drawing would be faded too.
    if (fading) display->SetBlending(100);
    if (bonus.m_kind == kBonusAmmo) {
        // RecordUsable lets glow frames up to 9 through for every kind. The smaller limit here
        // drops 7 to 9, which the underlay does not have.
        const int32_t glow = FrameAt(bonus.m_glowFrames, bonus.m_glowIndex, kUnderlayFrames);
        if (glow >= 0) DrawCentered(x, y, display, g_weaponBoxUnderlayImages[glow]);
        const Surface* box = WeaponBoxPicture(bonus, frame);
        DrawCentered(x, y, display, box);
        // A flash over the box once per glow cycle, once it can be collected.
        if (bonus.m_glowIndex == 0 && bonus.m_age > kBonusArmTime) DrawCenteredAdditive(x, y, display, box);
    } else {
        const int32_t glow = FrameAt(bonus.m_glowFrames, bonus.m_glowIndex, kGlowFrames);
        if (glow >= 0) DrawCentered(x, y, display, g_bonusFrameImages[glow]);
        DrawCentered(x, y, display, BonusPicture(bonus.m_imageRow, frame));
    }
    if (fading) display->SetBlending(255);
}

void FireRing(int32_t x, int32_t y, int32_t type, int32_t count, double speed, float gravity, float life,
              int32_t target) {
    for (int32_t i = 0; i < count; ++i) {
        // Shots are spread evenly over the circle, starting straight down (0, speed) since y grows
        // downwards. The parts are cut to whole numbers: of 6 rockets at speed 140, the second
        // gets vx 121.
        const double a = 2.0 * kPi * i / count;
        const int32_t vx = static_cast<int32_t>(std::sin(a) * speed);
        const int32_t vy = static_cast<int32_t>(std::cos(a) * speed);
        SpawnBullet(type, kOwnerPlayer, x, y, static_cast<float>(vx), static_cast<float>(vy), gravity, life,
                    0.0f, 0, target, -1);
    }
}

void ApplyAmmo(const Bonus& bonus) {
    PlaySound(g_ammoSound);
    const int32_t s = bonus.m_value;
    if (s < 0 || s >= kGunWeaponSlots) return;
    Gun& bot = g_guns[0];
    Weapon& w = bot.m_weapons[s];
    // A pickup also unlocks the weapon if the bot could not use it before.
    w.m_available = 1;
    // The rounds and the divisor come from a catalogue a saved game may have carried: the scaled
    // count is held within the int range and the division is made wide enough for any pair.
    int32_t n = w.m_ammoPerPickup;
    if (g_upgradeOwned[kUpgradeAmmoPickup]) n = TruncateParameter(n * g_ammoUpgradeFactor);
    // The mask tests two separate bits, so evenly spread numbers give the half more in one case of
    // four. It multiplies on top of the ammunition upgrade, and a number is drawn only with the
    // luck upgrade owned.
    if (g_upgradeOwned[kUpgradeLuck] && (Rand() & 5) == 0) n = TruncateParameter(static_cast<float>(n * 1.5));
    // Added before the test below, which recognises a weapon that was empty by its total being
    // exactly the rounds just gained.
    w.m_ammo += static_cast<float>(n);
    // Only an empty weapon in a better slot than the current one is switched to.
    if (w.m_ammo == static_cast<float>(n) && bot.m_currentSlot < s && g_weaponAutoSwitch) bot.SelectWeapon(s);
    // The text shows the rounds divided by the weapon's divisor: 50 rounds with divisor 5 read
    // "+10". A divisor of 0 shows them undivided.
    const int32_t shown =
        w.m_ammoDivisor != 0 ? static_cast<int32_t>(static_cast<int64_t>(n) / w.m_ammoDivisor) : n;
    // The number appears at the weapon's slot on the screen: slot 2 gives x 2 * 27 + 63 = 117.
    SpawnFlyText(s * 27 + 63, 20, 0, -8, PlusNumber(shown).text, kFlyTextScreen);
}

// Checks of a record read from a file.
bool FrameListValid(const int32_t* frames, int32_t index, int32_t frameCount) {
    // Entries after the end mark must be in range too, and at least one -1 is required. Lists made
    // by SpawnBonus pass, as their unused entries are 0 or -1.
    bool ended = false;
    for (int32_t i = 0; i < kBonusFrameListLength; ++i) {
        if (frames[i] == -1) ended = true;
        if (frames[i] < -1 || frames[i] >= frameCount) return false;
    }
    return ended && index >= 0 && index < kBonusFrameListLength;
}

bool RecordUsable(const Bonus& b) {
    const BonusLook* look = LookOf(b.m_kind);
    if (!look) return false;
    if (b.m_kind == kBonusAmmo) {
        if (b.m_value < 0 || b.m_value >= kGunWeaponSlots) return false;
        // An ammunition capsule may have row -1, because its box row is found from the weapon when
        // it is drawn. The other kinds need a real row.
        if (b.m_imageRow != -1 && (b.m_imageRow < 0 || b.m_imageRow >= kBonusRows)) return false;
    } else if (b.m_imageRow < 0 || b.m_imageRow >= kBonusRows) {
        return false;
    }
    if (!FrameListValid(b.m_frames, b.m_frameIndex, kBonusFrames)) return false;
    if (!FrameListValid(b.m_glowFrames, b.m_glowIndex, kGlowFrames)) return false;
    // 1 << 24 is the square of 4096, so that is the largest radius accepted.
    if (b.m_radiusSq < 0 || b.m_radiusSq > (1 << 24)) return false;
    const float numbers[] = {b.m_age,        b.m_x,         b.m_y,         b.m_vx,           b.m_vy,
                             b.m_frameTimer, b.m_frameTime, b.m_glowTimer, b.m_glowFrameTime};
    for (float v : numbers) {
        if (!IsUsableRecordFloat(v)) return false;
    }
    return true;
}

}  // namespace

void SpawnBonus(int32_t x, int32_t y, int32_t radius, int32_t value, int32_t extra, int32_t kind) {
    const BonusLook* look = LookOf(kind);
    // An unknown kind, like a full pool, creates nothing and gives the caller no sign of it.
    if (!look) return;
    for (Bonus& b : g_bonuses) {
        if (b.m_active) continue;
        b.m_active = 1;
        b.m_x = static_cast<float>(x);
        b.m_y = static_cast<float>(y);
        b.m_vx = 0.0f;
        b.m_vy = look->fallSpeed;
        b.m_age = 0.0f;
        b.m_kind = kind;
        b.m_value = value;
        b.m_extra = extra;
        // Kept squared so that the contact tests need no square root. RecordUsable accepts a
        // radius of up to 4096 when the capsule is read back.
        b.m_radiusSq = radius * radius;
        b.m_imageRow = look->row;
        for (int32_t i = 0; i < kBonusFrameListLength; ++i) b.m_frames[i] = look->frames[i];
        b.m_frameTime = look->frameTime;
        b.m_frameIndex = 0;
        // Ammunition cycles through 7 underlay pictures, the other kinds through 10 glow pictures;
        // the rest of the list is filled with -1 to end it.
        const int32_t glowFrames = kind == kBonusAmmo ? kUnderlayFrames : kGlowFrames;
        for (int32_t i = 0; i < kBonusFrameListLength; ++i) b.m_glowFrames[i] = i < glowFrames ? i : -1;
        b.m_glowIndex = 0;
        b.m_glowFrameTime = kGlowFrameTime;
        // With both timers at 0, the first update with a positive dt already moves each animation
        // to its second entry.
        b.m_frameTimer = 0.0f;
        b.m_glowTimer = 0.0f;
        return;
    }
}

void UpdateBonuses(float dt) {
    // Capsules come first, so a power-up started by one in this pass already loses dt from its
    // time below.
    for (Bonus& b : g_bonuses) {
        if (b.m_active) UpdateBonus(b, dt);
    }
    for (PowerUp& p : g_powerUps) {
        // The countdown also runs for power-ups that are off and simply goes further below zero;
        // starting one sets the time afresh.
        p.m_secondsLeft -= dt;
        if (p.m_secondsLeft < 0.0f) p.m_on = 0;
    }
}

void DrawBonuses(Rasterizer* display) {
    for (const Bonus& b : g_bonuses) {
        if (b.m_active) DrawBonus(b, display);
    }
}

void KillBonus(Bonus& bonus, bool collected) {
    // Only the flag is cleared, so ApplyBonus can still read the kind, value and position. The
    // explosion appears whether or not the capsule was collected.
    bonus.m_active = 0;
    SpawnRocketExplosion(Trunc(bonus.m_x), Trunc(bonus.m_y));
    if (collected) ApplyBonus(bonus);
}

void ApplyBonus(const Bonus& bonus) {
    const int32_t x = Trunc(bonus.m_x);
    const int32_t y = Trunc(bonus.m_y);
    switch (bonus.m_kind) {
        case kBonusNukeBlast:
            // The nuke detonates on its next update.
            SpawnBullet(kBulletNuke, kOwnerPlayer, x, y, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, -1, -1);
            PlaySound(g_explosionSounds[3]);
            break;
        case kBonusBulletRing:
            // Target 8: the bonus-shot picture.
            FireRing(x, y, kBulletStandard, 18, 200.0, 0.0f, 3.0f, 8);
            SpawnFlash(x, y, 0);
            PlaySound(g_explosionSounds[2]);
            break;
        case kBonusRocketRing:
            // Six rockets 60 degrees apart, pulled down by gravity 30, unlike the bullet ring
            // above, which flies straight.
            FireRing(x, y, kBulletSimpleRocket, 6, 140.0, 30.0f, 10.0f, -1);
            SpawnFlash(x, y, 0);
            PlaySound(g_rocketStrikeSound);
            break;
        case kBonusShield:
            PlaySound(g_bonusSounds[1]);
            StartPowerUp(kPowerUpShield, g_shieldDuration);
            ShowText(x, y, u"SHIELD", kFlyTextBonus);
            break;
        case kBonusQuadDamage:
            PlaySound(g_bonusSounds[0]);
            StartPowerUp(kPowerUpQuadDamage, g_quadDamageDuration);
            ShowText(x, y, u"QUAD DAMAGE", kFlyTextBonus);
            break;
        case kBonusFastReload:
            PlaySound(g_bonusSounds[2]);
            StartPowerUp(kPowerUpFastReload, g_fastReloadDuration);
            ShowText(x, y, u"FAST RELOAD", kFlyTextBonus);
            break;
        case kBonusFlyBot: {
            PowerUp& p = g_powerUps[kPowerUpFlyBot];
            // While the FlyBot flies a second capsule only refreshes its time.
            if (!p.m_on) {
                p.m_on = 1;
                const Gun& bot = g_guns[0];
                g_flyBot.Spawn(Trunc(bot.m_x + 10.0f), Trunc(bot.m_y - 20.0f), 20);
            }
            // Set outside the test, so a capsule caught while the FlyBot is flying restarts its
            // time without spawning it again.
            p.m_secondsLeft = g_flyBotDuration;
            if (PowerUpTimeUpgraded()) p.m_secondsLeft *= g_powerUpTimeUpgradeFactor;
            ShowText(x, y, u"FLYBOT", kFlyTextBonus);
            break;
        }
        case kBonusBotRepair: {
            Gun& bot = g_guns[0];
            bot.m_health += g_botRepairAmount;
            if (g_upgradeOwned[kUpgradeLuck]) bot.m_health += Rand() % 50;
            // Capped after both additions: at 900 of 1000 health, the default repair of 400 gives
            // 1000, with or without the luck extra of up to 49.
            if (bot.m_health > bot.m_maxHealth) bot.m_health = bot.m_maxHealth;
            ShowText(x, y, u"REPAIR", kFlyTextBonus);
            break;
        }
        case kBonusAddGuns:
            // The raised guns' time is not stretched by the upgrade.
            g_powerUps[kPowerUpAddGuns].m_on = 1;
            g_powerUps[kPowerUpAddGuns].m_secondsLeft = g_addGunsDuration;
            // A slot whose gun is still active is left alone, so a second capsule renews the time
            // and replaces only a missing gun.
            if (!g_guns[1].m_active) AddGun(50, g_groundY + 50, 2);
            if (!g_guns[2].m_active) AddGun(190, g_groundY + 50, 2);
            ShowText(x, y, u"ADD GUNS", kFlyTextBonus);
            break;
        case kBonusMoney: {
            const int32_t roll = Rand() % 5;
            // At level 4 a roll of 2 gives 7 * 5 + 10 = 45, before the easy or hard factor.
            const int32_t m = ApplyMoneyFactors(static_cast<int32_t>((roll + 5) * 5 + g_level * 2.5));
            g_money = SaturatingAdd(g_money, m);
            ShowText(x, y, PlusNumber(m).text, kFlyTextStill);
            break;
        }
        case kBonusShipRepair: {
            PlayerShip& ship = g_playerShip;
            // A third in whole numbers: a full hull of 100 gains 33. Easy mode fills it completely
            // instead.
            ship.m_hull += ship.m_maxHull / 3;
            if (g_easyMode) ship.m_hull = ship.m_maxHull;
            if (ship.m_hull > ship.m_maxHull) ship.m_hull = ship.m_maxHull;
            ShowText(x, y, u"Repair", kFlyTextStill);
            break;
        }
        case kBonusBigMoney: {
            const int32_t roll = Rand() % 5;
            // The sum is cut to a whole number before doubling: at level 4 a roll of 2 gives 35 +
            // 7.2, cut to 42, so 84.
            const int32_t m = ApplyMoneyFactors(2 * static_cast<int32_t>((roll + 5) * 5 + g_level * 1.8));
            g_money = SaturatingAdd(g_money, m);
            ShowText(x, y, PlusNumber(m).text, kFlyTextStill);
            break;
        }
        case kBonusAmmo:
            ApplyAmmo(bonus);
            break;
        default:
            break;
    }
}

void ClearBonuses() {
    // Unlike KillBonus, this removes capsules without an explosion or an effect.
    for (Bonus& b : g_bonuses) b.m_active = 0;
    for (PowerUp& p : g_powerUps) {
        p.m_on = 0;
        p.m_secondsLeft = -1.0f;
    }
}

void WriteBonusRecord(const Bonus& b, uint8_t* out) {
    // Bytes 0 to 3 are not written below; clearing the record first keeps them 0 instead of
    // leaving whatever the buffer held.
    std::memset(out, 0, kBonusRecordSize);
    PutI32(out, 4, b.m_active);
    PutF32(out, 8, b.m_age);
    PutF32(out, 12, b.m_x);
    PutF32(out, 16, b.m_y);
    PutF32(out, 20, b.m_vx);
    PutF32(out, 24, b.m_vy);
    // The offsets must match ReadBonusRecord. From 28 to 88 there are 60 bytes, room for 15
    // entries of 4; a longer list would run into the frame index, and the glow list at 116 has the
    // same room before 176.
    for (int32_t i = 0; i < kBonusFrameListLength; ++i) PutI32(out, 28 + 4 * i, b.m_frames[i]);
    PutI32(out, 88, b.m_frameIndex);
    PutF32(out, 92, b.m_frameTimer);
    PutF32(out, 96, b.m_frameTime);
    PutI32(out, 100, b.m_kind);
    PutI32(out, 104, b.m_value);
    PutI32(out, 108, b.m_extra);
    PutI32(out, 112, b.m_radiusSq);
    for (int32_t i = 0; i < kBonusFrameListLength; ++i) PutI32(out, 116 + 4 * i, b.m_glowFrames[i]);
    PutI32(out, 176, b.m_glowIndex);
    PutF32(out, 180, b.m_glowFrameTime);
    PutF32(out, 184, b.m_glowTimer);
    PutI32(out, 188, b.m_imageRow);
}

void ReadBonusRecord(Bonus& b, const uint8_t* in) {
    // Any value other than 0 counts as active and is stored as 1.
    b.m_active = GetI32(in, 4) != 0 ? 1 : 0;
    b.m_age = GetF32(in, 8);
    b.m_x = GetF32(in, 12);
    b.m_y = GetF32(in, 16);
    b.m_vx = GetF32(in, 20);
    b.m_vy = GetF32(in, 24);
    for (int32_t i = 0; i < kBonusFrameListLength; ++i) b.m_frames[i] = GetI32(in, 28 + 4 * i);
    b.m_frameIndex = GetI32(in, 88);
    b.m_frameTimer = GetF32(in, 92);
    b.m_frameTime = GetF32(in, 96);
    b.m_kind = GetI32(in, 100);
    b.m_value = GetI32(in, 104);
    b.m_extra = GetI32(in, 108);
    b.m_radiusSq = GetI32(in, 112);
    for (int32_t i = 0; i < kBonusFrameListLength; ++i) b.m_glowFrames[i] = GetI32(in, 116 + 4 * i);
    b.m_glowIndex = GetI32(in, 176);
    b.m_glowFrameTime = GetF32(in, 180);
    b.m_glowTimer = GetF32(in, 184);
    b.m_imageRow = GetI32(in, 188);
    // A bad record loses only its own capsule. Inactive ones need no check, since SpawnBonus
    // overwrites every field read here before the slot is used again.
    if (b.m_active && !RecordUsable(b)) b.m_active = 0;
}
