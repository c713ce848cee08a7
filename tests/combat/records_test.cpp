// The stored records: sizes, field offsets, write-read round trips and the reader's checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "combat/record_bytes.h"
#include "combat/saturating.h"
#include "combat_fixture.h"

namespace {

// The seed moves only the shot type and the alternate sound number, so samples with different
// seeds stay distinguishable: seed 3 gives 303 and 20. Those two fields lie near the start and at
// the end of the record, at 0x04 and 0xFC.
Weapon SampleWeapon(int32_t seed) {
    Weapon w;
    w.m_available = 1;
    w.m_shotType = 300 + seed;
    w.m_ammo = 123.5f;
    w.m_bulletLife = 2.5f;
    w.m_reloadTime = 0.3f;
    w.m_reloadTimer = -0.25f;
    w.m_bulletGravity = 270.0f;
    w.m_alternatePair = 1;
    w.m_alternateTriple = 1;
    w.m_chargeTime = 1.0f;
    w.m_charge = 0.5f;
    w.m_switchDelay = 0.125f;
    w.m_switchDelayGate = 0.75f;
    w.m_launcher = 1;
    w.m_ammoPerPickup = 35;
    w.m_ammoDivisor = 10;
    w.m_muzzleFrames = 4;
    w.m_flashKind = 2;
    w.m_displayIndex = 13;
    w.m_soundIndex = 45;
    w.m_muzzleDivisor = 9;
    w.m_spread = 0.6f;
    w.m_flashSpread = 0.35f;
    w.m_steered = 1;
    w.m_bulletSprite = 7;
    w.m_aimHeight = -75;
    w.m_target = 1;
    w.m_patternSprite = 12;
    w.m_altSoundIndex = 17 + seed;
    return w;
}

// Compares two weapons by the bytes the writer makes of them, so a field the writer leaves out
// would go unnoticed here. Both buffers start as zeros, and a byte the writer skips therefore
// matches on both sides.
void ExpectSameWeapon(const Weapon& a, const Weapon& b) {
    std::vector<uint8_t> x(kWeaponRecordSize), y(kWeaponRecordSize);
    WriteWeaponRecord(a, x.data());
    WriteWeaponRecord(b, y.data());
    EXPECT_EQ(x, y);
}

TEST(WeaponRecord, FieldsAtTheirOffsets) {
    // The fill is not zero, so the checks for zero bytes below pass only if the writer clears the
    // gaps itself.
    std::vector<uint8_t> bytes(kWeaponRecordSize, 0xAB);
    WriteWeaponRecord(SampleWeapon(0), bytes.data());
    EXPECT_EQ(GetU8(bytes.data(), 0x00), 1);
    EXPECT_EQ(GetI32(bytes.data(), 0x04), 300);
    EXPECT_FLOAT_EQ(GetF32(bytes.data(), 0x0C), 123.5f);
    EXPECT_FLOAT_EQ(GetF32(bytes.data(), 0x18), -0.25f);
    EXPECT_FLOAT_EQ(GetF32(bytes.data(), 0x20), 270.0f);
    EXPECT_EQ(GetU8(bytes.data(), 0x31), 1);
    EXPECT_EQ(GetU8(bytes.data(), 0x4C), 1);
    EXPECT_EQ(GetI32(bytes.data(), 0x58), 4);
    EXPECT_EQ(GetI32(bytes.data(), 0xD0), 2);
    EXPECT_EQ(GetI32(bytes.data(), 0xD8), 45);
    EXPECT_EQ(GetU8(bytes.data(), 0xE8), 1);
    EXPECT_EQ(GetI32(bytes.data(), 0xF0), -75);
    EXPECT_EQ(GetI32(bytes.data(), 0xFC), 17);
    // The sound object and the reserved words carry no data.
    for (size_t i = 0x5C; i < 0xD0; ++i) EXPECT_EQ(bytes[i], 0) << i;
    // Samples the gaps between the fields. The flag at 0x00, for example, takes one byte and the
    // next field starts at 0x04, so bytes 1 to 3 must be written as zero.
    for (size_t i : {1, 2, 3, 8, 9, 10, 11, 0x1C, 0x24, 0x2F, 0x32, 0x33, 0x44, 0x4B, 0x4D, 0xE9, 0xEB})
        EXPECT_EQ(bytes[i], 0) << i;
}

TEST(WeaponRecord, RoundTrip) {
    std::vector<uint8_t> bytes(kWeaponRecordSize);
    const Weapon original = SampleWeapon(3);
    WriteWeaponRecord(original, bytes.data());
    Weapon copy;
    ReadWeaponRecord(copy, bytes.data());
    ExpectSameWeapon(original, copy);
    // A check against a plain number, 17 + 3, since the byte comparison above would also pass if
    // the writer dropped this field from both records.
    EXPECT_EQ(copy.m_altSoundIndex, 20);
}

TEST(WeaponSetRecord, LayoutAndRoundTrip) {
    WeaponSet set;
    set.m_ownerIndex = 7;
    set.m_isPlayerSet = 1;
    set.m_chopper1Health = 200;
    set.m_chopper3Speed = 42.5f;
    set.m_bulletBaseSpeed = 300;
    set.m_chopperHealthReplSpeed = 1.5f;
    set.m_attackerWeapon = 3;
    // The first and the last weapon are filled, and below them the first and last kill time, so
    // that a wrong start, stride or count of either array moves a value away from its expected
    // offset.
    set.m_weapons[0] = SampleWeapon(1);
    set.m_weapons[99] = SampleWeapon(2);
    set.m_killTimes[0] = 5000;
    set.m_killTimes[19] = 4000;

    // These stop the test before the fixed offsets below are used on a buffer of another size. The
    // set's size adds up as 332 bytes of plain fields, 100 weapons of 256 and 20 kill times of 4,
    // which is 26012.
    ASSERT_EQ(kWeaponRecordSize, 256u);
    ASSERT_EQ(kWeaponSetRecordSize, 26012u);
    ASSERT_EQ(kBulletRecordSize, 180u);
    std::vector<uint8_t> bytes(kWeaponSetRecordSize, 0xCD);
    WriteWeaponSetRecord(set, bytes.data());
    EXPECT_EQ(GetI32(bytes.data(), 0x0000), 0);  // the dispatch word
    EXPECT_EQ(GetI32(bytes.data(), 0x0004), 7);
    EXPECT_EQ(GetU8(bytes.data(), 0x0008), 1);
    EXPECT_EQ(GetI32(bytes.data(), 0x0014), 200);
    EXPECT_FLOAT_EQ(GetF32(bytes.data(), 0x0030), 42.5f);
    EXPECT_EQ(GetI32(bytes.data(), 0x008C), 300);
    EXPECT_FLOAT_EQ(GetF32(bytes.data(), 0x0144), 1.5f);
    EXPECT_EQ(GetI32(bytes.data(), 0x0148), 3);
    EXPECT_EQ(GetI32(bytes.data(), 0x014C + 0x04), 301);
    // The last field of the last weapon, at 332 + 25344 + 252 = 25928. The kill times follow
    // directly at 25932, which is 0x654C. The value is 17 plus the seed 2.
    EXPECT_EQ(GetI32(bytes.data(), 0x014C + 99 * 256 + 0xFC), 19);
    EXPECT_EQ(GetI32(bytes.data(), 0x654C), 5000);
    EXPECT_EQ(GetI32(bytes.data(), kWeaponSetRecordSize - 4), 4000);  // the ring fills the record's end

    WeaponSet copy;
    // A time left over from before the read. The reader has to clear it, so one that merely skips
    // the ring fails the loop below.
    copy.m_killTimes[3] = 77;
    ReadWeaponSetRecord(copy, bytes.data());
    EXPECT_EQ(copy.m_ownerIndex, 7);
    EXPECT_EQ(copy.m_chopper1Health, 200);
    EXPECT_FLOAT_EQ(copy.m_chopper3Speed, 42.5f);
    EXPECT_EQ(copy.m_attackerWeapon, 3);
    ExpectSameWeapon(copy.m_weapons[0], set.m_weapons[0]);
    ExpectSameWeapon(copy.m_weapons[99], set.m_weapons[99]);
    // Kill times belong to the clock of the run that wrote them: a read set starts a new ring.
    for (int32_t t : copy.m_killTimes) EXPECT_EQ(t, 0);

    // The read dropped both times, so they are put back before the whole records are compared.
    copy.m_killTimes[0] = 5000;
    copy.m_killTimes[19] = 4000;
    std::vector<uint8_t> again(kWeaponSetRecordSize);
    WriteWeaponSetRecord(copy, again.data());
    // Covers the fields that have no check of their own. The first buffer began as 0xCD and this
    // one as zeros, so a byte that the writer never touches also shows up as a difference.
    EXPECT_EQ(again, bytes);
}

// Floats of a damaged or crafted saved game: the weapon and weapon-set readers hold them within
// what the game computes with, as the shot and capsule readers refuse them.
TEST(WeaponRecord, StoredFloatsAreHeldWithinTheirLimit) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // Infinities and finite values beyond the limit come back as the limit with their sign kept,
    // NaN comes back as 0, and an ordinary negative value such as -0.25 is left alone.
    const struct {
        float stored, read;
    } cases[] = {{kInf, kRecordFloatLimit},    {-kInf, -kRecordFloatLimit},   {std::nanf(""), 0.0f},
                 {3.0e38f, kRecordFloatLimit}, {-2.0e9f, -kRecordFloatLimit}, {-0.25f, -0.25f}};
    // The eleven float offsets of a weapon record. One value goes into all of them, so this test
    // shows that each field is limited but not that each is read from its own offset.
    const size_t weaponFloats[] = {0x0C, 0x10, 0x14, 0x18, 0x20, 0x34, 0x38, 0x3C, 0x40, 0xE0, 0xE4};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored);
        std::vector<uint8_t> bytes(kWeaponRecordSize, 0);
        // The bytes are patched directly, so the value reaches the reader exactly as given,
        // whatever the writer would do with it.
        for (size_t offset : weaponFloats) PutF32(bytes.data(), offset, c.stored);
        Weapon w;
        ReadWeaponRecord(w, bytes.data());
        for (float v :
             {w.m_ammo, w.m_bulletLife, w.m_reloadTime, w.m_reloadTimer, w.m_bulletGravity, w.m_chargeTime,
              w.m_charge, w.m_switchDelay, w.m_switchDelayGate, w.m_spread, w.m_flashSpread}) {
            // Exact comparison also catches a NaN that was let through, because NaN is equal to
            // nothing.
            EXPECT_EQ(v, c.read);
        }

        WeaponSet set;
        std::vector<uint8_t> setBytes(kWeaponSetRecordSize, 0);
        WriteWeaponSetRecord(set, setBytes.data());
        PutF32(setBytes.data(), 0x0030, c.stored);  // a chopper speed
        PutF32(setBytes.data(), 0x0144, c.stored);  // the chopper health refill speed
        // Weapon 42 starts at 332 + 42 * 256 = 11084. A weapon inside a set has to get the same
        // limits as one read by itself.
        for (size_t offset : weaponFloats) PutF32(setBytes.data(), 0x014C + 42 * 256 + offset, c.stored);
        ReadWeaponSetRecord(set, setBytes.data());
        EXPECT_EQ(set.m_chopper3Speed, c.read);
        EXPECT_EQ(set.m_chopperHealthReplSpeed, c.read);
        EXPECT_EQ(set.m_weapons[42].m_reloadTime, c.read);
        EXPECT_EQ(set.m_weapons[42].m_spread, c.read);
    }
}

// Truncation goes toward zero, so -2.9 gives -2 and not -3. The value 2147483646.5 lies just under
// the top and must still be truncated, not held. A plain cast of a NaN or an out-of-range double
// is undefined in C++, which is why those cases need a defined answer.
TEST(SaturatingTrunc, HeldAtTheLimitsAndZeroForNaN) {
    const struct {
        double value;
        int32_t whole;
    } cases[] = {{2.9, 2},
                 {-2.9, -2},
                 {2147483646.5, 2147483646},
                 {2147483647.0, INT32_MAX},
                 {1.0e300, INT32_MAX},
                 {std::numeric_limits<double>::infinity(), INT32_MAX},
                 {-2147483648.0, INT32_MIN},
                 {-1.0e300, INT32_MIN},
                 {-std::numeric_limits<double>::infinity(), INT32_MIN},
                 {std::nan(""), 0}};
    for (const auto& c : cases) EXPECT_EQ(SaturatingTrunc(c.value), c.whole) << c.value;
}

// A bullet that the reader accepts; the test of unusable records spoils one field of it at a time.
// Some values sit right at the edge: debris frame 11 and sprite 18 pass, while 12 and 19 are
// refused.
Bullet SampleBullet() {
    Bullet b;
    b.m_active = 1;
    b.m_owner = kOwnerEnemy;
    b.m_type = kBulletPlasmaStorm;
    b.m_prevX = 1.0f;
    b.m_prevY = 2.0f;
    b.m_x = 100.5f;
    b.m_y = -20.25f;
    b.m_vx = 30.0f;
    b.m_vy = -40.0f;
    b.m_angle = 1.25f;
    b.m_life = 0.75f;
    b.m_age = 0.5f;
    b.m_gravity = 20.0f;
    b.m_straightTime = 0.1f;
    b.m_animated = 1;
    // Frames 0 to 7 followed by -1, which ends the list. The frame index set below, 3, falls
    // inside it.
    for (int32_t i = 0; i < 8; ++i) b.m_frames[i] = i;
    b.m_frames[8] = -1;
    b.m_frameIndex = 3;
    b.m_frameTimer = 0.01f;
    b.m_frameTime = 0.015f;
    b.m_damage = 36;
    b.m_splashDamage = 12;
    b.m_splashRange = 30;
    b.m_burntOut = 1;
    b.m_target = 2005;
    b.m_debrisFrame = 11;
    b.m_piercing = 1;
    b.m_trailTimer = -0.5f;
    b.m_trailPeriod = 0.045f;
    b.m_effectSet = 24;
    b.m_sprite = 18;
    return b;
}

TEST(BulletRecord, LayoutAndRoundTrip) {
    std::vector<uint8_t> bytes(kBulletRecordSize, 0xEE);
    WriteBulletRecord(SampleBullet(), bytes.data());
    EXPECT_EQ(GetU8(bytes.data(), 0), 1);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(GetI32(bytes.data(), 8), kBulletPlasmaStorm);
    EXPECT_FLOAT_EQ(GetF32(bytes.data(), 20), 100.5f);
    EXPECT_EQ(GetU8(bytes.data(), 56), 1);
    // The frame list starts at byte 60 with four bytes an entry, so the end mark in entry 8 is at
    // 92. The frame index at 120 leaves room for 15 entries.
    EXPECT_EQ(GetI32(bytes.data(), 60 + 4 * 8), -1);
    EXPECT_EQ(GetI32(bytes.data(), 120), 3);
    EXPECT_EQ(GetI32(bytes.data(), 132), 36);
    EXPECT_EQ(GetI32(bytes.data(), 148), 2005);
    EXPECT_FLOAT_EQ(GetF32(bytes.data(), 164), 0.045f);
    EXPECT_EQ(GetI32(bytes.data(), 168), 0);  // reserved
    EXPECT_EQ(GetI32(bytes.data(), 172), 24);
    EXPECT_EQ(GetI32(bytes.data(), 176), 18);

    Bullet copy;
    ReadBulletRecord(copy, bytes.data());
    std::vector<uint8_t> again(kBulletRecordSize);
    WriteBulletRecord(copy, again.data());
    // The first buffer began as 0xEE and this one as zeros, so equality also means that the writer
    // sets every byte of the record.
    EXPECT_EQ(again, bytes);
    EXPECT_EQ(copy.m_active, 1);
}

// One bad field is enough to make the whole bullet inactive. Only the active flag is checked, so
// nothing is promised about the other fields of a refused record.
TEST(BulletRecord, UnusableRecordsComeBackInactive) {
    struct Case {
        const char* what;
        // Lambdas without captures convert to a plain function pointer, which lets each table row
        // carry its own change.
        void (*spoil)(Bullet&);
    };
    const Case cases[] = {
        {"target past the space objects", [](Bullet& b) { b.m_target = 1064; }},
        {"target past the bases", [](Bullet& b) { b.m_target = 2030; }},
        {"rocket picture", [](Bullet& b) { b.m_sprite = 19; }},
        {"negative picture", [](Bullet& b) { b.m_sprite = -1; }},
        {"debris frame", [](Bullet& b) { b.m_debrisFrame = 12; }},
        {"effect row", [](Bullet& b) { b.m_effectSet = 45; }},
        {"frame index", [](Bullet& b) { b.m_frameIndex = 15; }},
        {"unterminated frame list",
         [](Bullet& b) {
             // Overwrites the -1 as well, so the list has no end mark left although each frame
             // number in it is valid.
             for (int32_t& f : b.m_frames) f = 1;
         }},
        {"frame past the row", [](Bullet& b) { b.m_frames[0] = 15; }},
        {"position not a number", [](Bullet& b) { b.m_x = std::nanf(""); }},
    };
    for (const Case& c : cases) {
        Bullet b = SampleBullet();
        c.spoil(b);
        std::vector<uint8_t> bytes(kBulletRecordSize);
        WriteBulletRecord(b, bytes.data());
        Bullet read;
        ReadBulletRecord(read, bytes.data());
        EXPECT_EQ(read.m_active, 0) << c.what;
    }
    // Picture numbers and plain point ids below 1000 are fine.
    Bullet b = SampleBullet();
    b.m_target = -5;
    std::vector<uint8_t> bytes(kBulletRecordSize);
    WriteBulletRecord(b, bytes.data());
    Bullet read;
    ReadBulletRecord(read, bytes.data());
    EXPECT_EQ(read.m_active, 1);
}

TEST(BulletRecord, HighWaterHeldWithinThePool) {
    // The values lie on both sides of the two limits: 256 means a full pool and is allowed, 257 is
    // one too many.
    for (int32_t value : {-4, 0, 17, 256, 257, 100000}) {
        g_bulletHighWater = value;
        ClampBulletHighWater();
        EXPECT_GE(g_bulletHighWater, 0);
        EXPECT_LE(g_bulletHighWater, 256);
    }
    // The loop above would also accept a clamp that resets a high mark to 0. This pins the result
    // to the full 256, so shots in the upper slots stay below the mark.
    g_bulletHighWater = 300;
    ClampBulletHighWater();
    EXPECT_EQ(g_bulletHighWater, 256);
    // The mark is global and this test has no fixture, so it is put back to 0 here for the tests
    // that run later.
    ClearBullets();
}

}  // namespace
