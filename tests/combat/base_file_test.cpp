// The balance file the game ships: every tuning key has its value, and the file reads the same
// into either set.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "combat/parameters.h"
#include "combat_fixture.h"

namespace {

std::string ReadBaseFile() {
    std::ifstream in(std::string(KOVRANE_TEST_DATA_DIR) + "/../../data/base.aas", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

constexpr int32_t kUnset = -123456;

void FillUnset(WeaponSet& set) {
    for (const TuningMember& m : kTuningMembers) {
        if (m.m_int)
            set.*(m.m_int) = kUnset;
        else
            set.*(m.m_float) = static_cast<float>(kUnset);
    }
}

bool IsSet(const WeaponSet& set, const TuningMember& m) {
    return m.m_int ? set.*(m.m_int) != kUnset : set.*(m.m_float) != static_cast<float>(kUnset);
}

class BaseFile : public CombatTest {};

TEST_F(BaseFile, SetsEveryKeyWithIndexZero) {
    const std::string text = ReadBaseFile();
    ASSERT_FALSE(text.empty());
    FillUnset(g_weaponSets[0]);
    FillUnset(g_weaponSets[1]);
    // Read as the entries name their sets: all of them must say 0.
    ParseParameterText(text, -1);
    for (const TuningMember& m : kTuningMembers) {
        EXPECT_TRUE(IsSet(g_weaponSets[0], m)) << m.m_key;
        EXPECT_FALSE(IsSet(g_weaponSets[1], m)) << m.m_key << " names another set";
    }
    // A file that ends inside a comment would lose its last entries.
    EXPECT_FLOAT_EQ(g_weaponSets[0].m_chopperHealthReplSpeed, 0.0f);
    EXPECT_EQ(g_weaponSets[0].m_chopperParatroopersTotal, 1000);
}

TEST_F(BaseFile, Scale) {
    ParseParameterText(ReadBaseFile(), 1);
    const WeaponSet& p = g_weaponSets[1];
    EXPECT_EQ(p.m_bulletBaseSpeed, 300);
    // Every shot family the weapons fire does harm.
    for (int32_t damage : {p.m_bulletStandartDamage, p.m_grenadeDamage, p.m_aimingRocketDamage,
                           p.m_simpleRocketDamage, p.m_miniRocketAimingDamage, p.m_miniRocketSimpleDamage,
                           p.m_plasmaDamage, p.m_plasmaMiniDamage, p.m_fireShowerDamage, p.m_ionSphereDamage,
                           p.m_sinusSphereDamage, p.m_guidedPlasmaDamage, p.m_splitPlasmaDamage})
        EXPECT_GT(damage, 0);
    EXPECT_GT(p.m_nukeSplashRange, 200);
    // A foot soldier falls to one standard shot.
    EXPECT_LE(p.m_infantryHealth, p.m_bulletStandartDamage);
    EXPECT_LT(p.m_chopper1Score, p.m_chopper4Score);
}

}  // namespace
