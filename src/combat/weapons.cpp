/*
 * Looks after the weapon sets while they are in play and turns them into the fixed-layout records
 * of the saved game and back. Kills enter a ring through RecordKill; UpdateWeaponTimers has the
 * ring judged on each call, and a long enough chain spawns a fly text and empties it. The set
 * writer and reader walk the same offsets and hand each weapon to the single-weapon pair, so a
 * change of layout must be made on both sides.
 */
#include "combat/weapons.h"

#include <cstring>

#include "combat/fly_text.h"
#include "combat/parameters.h"
#include "combat/record_bytes.h"
#include "combat/saturating.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "shell/game_app.h"

WeaponSet g_weaponSets[2];

void WeaponSet::Fire(int32_t, int32_t, int32_t) const {}

void InitGame() {
    InitWeapon(g_weaponSets[0], 0);
}

// The catalogue is filled first, so the owner fields end up as set here whatever DefineWeapons
// does to them. Only owner index 0 marks the set as the player's.
void InitWeapon(WeaponSet& set, int32_t ownerIndex) {
    DefineWeapons(set);
    set.m_ownerIndex = ownerIndex;
    set.m_isPlayerSet = ownerIndex == 0 ? 1 : 0;
    ClearKillTimes(set);
}

void UpdateWeaponTimers(WeaponSet& set, float dt) {
    // Only the first ten templates' timers run; a copy taken later starts from what they show.
    for (int32_t i = 0; i < 10; ++i) set.m_weapons[i].m_reloadTimer -= dt;
    CheckKillStreak(set);
}

void RecordKill(WeaponSet& set) {
    // Shifts from the oldest end, so each time is copied before its slot is overwritten; counting
    // upwards would spread the newest time over the whole ring. The oldest of the 20 drops out.
    for (int32_t i = kKillTimeCount - 1; i > 0; --i) set.m_killTimes[i] = set.m_killTimes[i - 1];
    set.m_killTimes[0] = static_cast<int32_t>(GetTimeMs());
}

void ClearKillTimes(WeaponSet& set) {
    for (int32_t& t : set.m_killTimes) t = 0;
}

void CheckKillStreak(WeaponSet& set) {
    // Clock differences are taken modulo 2^32, so a wrap of the clock still gives the true gap
    // and a kill time from a later clock (a ring that outlived its run) gives a huge gap, which
    // never counts as short.
    const uint32_t now = GetTimeMs();
    // A link in a chain must be shorter than 1200 ms and this pause is 1500 ms, so once it has
    // passed no later kill can lengthen the chain. Judging sooner would announce and clear a chain
    // that is still growing.
    if (now - static_cast<uint32_t>(set.m_killTimes[0]) < kKillStreakPause) return;

    // Counts short gaps from the newest kill back, not kills: six kills 1000 ms apart give n = 5.
    // The first empty slot or long gap ends the count, and the limit of 19 keeps n + 1 inside the
    // ring.
    int32_t n = 0;
    while (n < kKillTimeCount - 1 && set.m_killTimes[n] != 0 &&
           static_cast<uint32_t>(set.m_killTimes[n]) - static_cast<uint32_t>(set.m_killTimes[n + 1]) <
               kKillChainGap)
        ++n;
    if (n < 5) return;

    // Five gaps keep "0", 6 to 8 give "1", 9 to 12 give "2" and 13 or more give "3".
    const char16_t* glyph = u"0";
    if (n > 12)
        glyph = u"3";
    else if (n >= 9)
        glyph = u"2";
    else if (n >= 6)
        glyph = u"1";
    SpawnFlyText(100, 100, 100, 0, glyph, 1);
    // Without this the same chain would spawn its text again on the next call.
    ClearKillTimes(set);
}

void WriteWeaponRecord(const Weapon& w, uint8_t* out) {
    // The fields leave holes, such as 0x01-0x03 and 0x24-0x2F. Clearing all 256 bytes first keeps
    // stale buffer contents out of the file; the last field, at 0xFC, ends exactly at the record's
    // end.
    std::memset(out, 0, kWeaponRecordSize);
    PutU8(out, 0x00, w.m_available);
    PutI32(out, 0x04, w.m_shotType);
    PutF32(out, 0x0C, w.m_ammo);
    PutF32(out, 0x10, w.m_bulletLife);
    PutF32(out, 0x14, w.m_reloadTime);
    PutF32(out, 0x18, w.m_reloadTimer);
    PutF32(out, 0x20, w.m_bulletGravity);
    PutU8(out, 0x30, w.m_alternatePair);
    PutU8(out, 0x31, w.m_alternateTriple);
    PutF32(out, 0x34, w.m_chargeTime);
    PutF32(out, 0x38, w.m_charge);
    PutF32(out, 0x3C, w.m_switchDelay);
    PutF32(out, 0x40, w.m_switchDelayGate);
    PutU8(out, 0x4C, w.m_launcher);
    PutI32(out, 0x50, w.m_ammoPerPickup);
    PutI32(out, 0x54, w.m_ammoDivisor);
    PutI32(out, 0x58, w.m_muzzleFrames);
    // 0x5C-0xCF: the sound object, no data.
    PutI32(out, 0xD0, w.m_flashKind);
    PutI32(out, 0xD4, w.m_displayIndex);
    PutI32(out, 0xD8, w.m_soundIndex);
    PutI32(out, 0xDC, w.m_muzzleDivisor);
    PutF32(out, 0xE0, w.m_spread);
    PutF32(out, 0xE4, w.m_flashSpread);
    PutU8(out, 0xE8, w.m_steered);
    PutI32(out, 0xEC, w.m_bulletSprite);
    PutI32(out, 0xF0, w.m_aimHeight);
    PutI32(out, 0xF4, w.m_target);
    PutI32(out, 0xF8, w.m_patternSprite);
    PutI32(out, 0xFC, w.m_altSoundIndex);
}

namespace {
// The readers hold every stored float within what the game computes with: a damaged or crafted
// saved game must not carry an infinity or NaN into the shots, timers and conversions.
float RecordFloat(const uint8_t* in, size_t offset) {
    return ClampRecordFloat(GetF32(in, offset));
}
}  // namespace

// Mirrors WriteWeaponRecord offset by offset. Floats are clamped on the way in, but integers and
// flag bytes are taken as stored, so code that uses them as an index or divisor must check them
// itself. m_sound is left untouched.
void ReadWeaponRecord(Weapon& w, const uint8_t* in) {
    w.m_available = GetU8(in, 0x00);
    w.m_shotType = GetI32(in, 0x04);
    w.m_ammo = RecordFloat(in, 0x0C);
    w.m_bulletLife = RecordFloat(in, 0x10);
    w.m_reloadTime = RecordFloat(in, 0x14);
    w.m_reloadTimer = RecordFloat(in, 0x18);
    w.m_bulletGravity = RecordFloat(in, 0x20);
    w.m_alternatePair = GetU8(in, 0x30);
    w.m_alternateTriple = GetU8(in, 0x31);
    w.m_chargeTime = RecordFloat(in, 0x34);
    w.m_charge = RecordFloat(in, 0x38);
    w.m_switchDelay = RecordFloat(in, 0x3C);
    w.m_switchDelayGate = RecordFloat(in, 0x40);
    w.m_launcher = GetU8(in, 0x4C);
    w.m_ammoPerPickup = GetI32(in, 0x50);
    w.m_ammoDivisor = GetI32(in, 0x54);
    w.m_muzzleFrames = GetI32(in, 0x58);
    w.m_flashKind = GetI32(in, 0xD0);
    w.m_displayIndex = GetI32(in, 0xD4);
    w.m_soundIndex = GetI32(in, 0xD8);
    w.m_muzzleDivisor = GetI32(in, 0xDC);
    w.m_spread = RecordFloat(in, 0xE0);
    w.m_flashSpread = RecordFloat(in, 0xE4);
    w.m_steered = GetU8(in, 0xE8);
    w.m_bulletSprite = GetI32(in, 0xEC);
    w.m_aimHeight = GetI32(in, 0xF0);
    w.m_target = GetI32(in, 0xF4);
    w.m_patternSprite = GetI32(in, 0xF8);
    w.m_altSoundIndex = GetI32(in, 0xFC);
}

namespace {
// The areas adjoin: the tuning area has room for (0x148 - 0x14) / 4 = 77 values, 100 weapons of
// 256 bytes run from 0x14C to 0x654C, and 20 kill times of 4 bytes end at 26012, the record size.
constexpr size_t kTuningOffset = 0x14;
constexpr size_t kAttackerWeaponOffset = 0x148;
constexpr size_t kWeaponsOffset = 0x14C;
constexpr size_t kKillTimesOffset = 0x654C;
}  // namespace

void WriteWeaponSetRecord(const WeaponSet& set, uint8_t* out) {
    std::memset(out, 0, kWeaponSetRecordSize);
    PutI32(out, 0x04, set.m_ownerIndex);
    PutU8(out, 0x08, set.m_isPlayerSet);
    // A member's place in kTuningMembers decides its place in the file, entry 3 going to 0x14 + 12
    // = 0x20. Reordering or inserting entries would make existing saves load into the wrong
    // members.
    for (int32_t i = 0; i < kTuningMemberCount; ++i) {
        const TuningMember& member = kTuningMembers[i];
        const size_t offset = kTuningOffset + 4 * static_cast<size_t>(i);
        // An entry without an integer member pointer is taken to hold a float one, so each entry
        // needs one of the two set.
        if (member.m_int)
            PutI32(out, offset, set.*(member.m_int));
        else
            PutF32(out, offset, set.*(member.m_float));
    }
    PutI32(out, kAttackerWeaponOffset, set.m_attackerWeapon);
    for (int32_t i = 0; i < kWeaponCount; ++i)
        WriteWeaponRecord(set.m_weapons[i],
                          out + kWeaponsOffset + kWeaponRecordSize * static_cast<size_t>(i));
    for (int32_t i = 0; i < kKillTimeCount; ++i)
        PutI32(out, kKillTimesOffset + 4 * static_cast<size_t>(i), set.m_killTimes[i]);
}

void ReadWeaponSetRecord(WeaponSet& set, const uint8_t* in) {
    set.m_ownerIndex = GetI32(in, 0x04);
    set.m_isPlayerSet = GetU8(in, 0x08);
    // Must walk the table exactly as the writer does, since the record holds no names or types to
    // check against.
    for (int32_t i = 0; i < kTuningMemberCount; ++i) {
        const TuningMember& member = kTuningMembers[i];
        const size_t offset = kTuningOffset + 4 * static_cast<size_t>(i);
        if (member.m_int)
            set.*(member.m_int) = GetI32(in, offset);
        else
            set.*(member.m_float) = RecordFloat(in, offset);
    }
    set.m_attackerWeapon = GetI32(in, kAttackerWeaponOffset);
    for (int32_t i = 0; i < kWeaponCount; ++i)
        ReadWeaponRecord(set.m_weapons[i], in + kWeaponsOffset + kWeaponRecordSize * static_cast<size_t>(i));
    // The kill times in the file belong to the clock of the run that wrote it.
    ClearKillTimes(set);
}
