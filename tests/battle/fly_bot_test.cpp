// The FlyBot: flying to its target, ending below the ground line, firing only with fire held.
#include "battle/battle_input.h"
#include "battle_fixture.h"
#include "combat/bonuses.h"

namespace {

using namespace battle_test;

// One second is about 30 updates, which the shot count below relies on.
constexpr float kFrame = 1.0f / 30.0f;

// Each test starts with the power-up running and the FlyBot at (130, 261), the place the standing
// case also uses as its target.
class FlyBotTest : public BattleTest {
  protected:
    FlyBotTest() {
        g_powerUps[kPowerUpFlyBot] = PowerUp{1, 15.0f};
        g_flyBot.Spawn(130, 261, 20);
    }
    static int32_t Shots() {
        int32_t n = 0;
        for (const Bullet& b : g_bullets) n += b.m_active ? 1 : 0;
        return n;
    }
};

TEST_F(FlyBotTest, FiveCases) {
    struct Case {
        const char* what;
        int32_t targetX, targetY;
        bool fire, ammo, boosted;
        float seconds;
        bool active;
        int32_t shots;  // -1: not checked
    } cases[] = {
        {"a target below the ground line", 130, 400, false, true, false, 2.0f, false, -1},
        {"no rounds: it flies on without firing", 60, 100, true, false, false, 2.0f, true, 0},
        {"fire held: its own reload rate, no boosts", 60, 100, true, true, true, 1.0f, true, 6},
        {"fire released: no shot", 60, 100, false, true, false, 1.0f, true, 0},
        {"on the target it stands still", 130, 261, false, true, false, 1.0f, true, -1},
    };
    // Every case rebuilds all the state it reads, since shots, ammunition and boosts would
    // otherwise carry over. The six shots follow from the reload: 0.15 s is 4.5 frames, so a shot
    // takes five, and thirty frames hold six. The boosts would shorten the reload and raise the
    // count.
    for (const Case& c : cases) {
        ClearBullets();
        g_powerUps[kPowerUpFlyBot] = PowerUp{1, 15.0f};
        g_flyBot.Spawn(130, 261, 20);
        g_flyBot.m_targetX = c.targetX;
        g_flyBot.m_targetY = c.targetY;
        g_flyBot.m_weapon.m_ammo = c.ammo ? 100.0f : 0.0f;
        g_flyBot.m_weapon.m_reloadTime = 0.15f;
        g_flyBot.m_weapon.m_reloadTimer = 0.0f;
        g_upgradeOwned[kUpgradeReloadTime] = c.boosted;
        g_powerUps[kPowerUpFastReload].m_on = c.boosted;
        g_firePrimary = c.fire;
        for (float t = 0.0f; t < c.seconds; t += kFrame) g_flyBot.Update(kFrame);
        EXPECT_EQ(g_flyBot.m_active != 0, c.active) << c.what;
        if (c.shots >= 0) {
            EXPECT_EQ(Shots(), c.shots) << c.what;
        }
        // Only the standing case has this target height, so it alone is tested for near-zero
        // speed.
        if (c.targetY == 261 && c.active) {
            EXPECT_NEAR(g_flyBot.m_vx, 0.0f, 1.0f) << c.what;
            EXPECT_NEAR(g_flyBot.m_vy, 0.0f, 1.0f) << c.what;
        }
    }
    // Its speed falls with the distance to the target.
    g_flyBot.Spawn(130, 261, 20);
    g_flyBot.m_targetX = 30;
    g_flyBot.m_targetY = 261;
    g_flyBot.Update(kFrame);
    // It flies left, so the speed is negated to compare magnitudes. The first update is 100 px
    // from the target; 60 more bring it close enough for less than half that speed.
    const float far = -g_flyBot.m_vx;
    for (int32_t k = 0; k < 60; ++k) g_flyBot.Update(kFrame);
    EXPECT_LT(-g_flyBot.m_vx, far / 2.0f);
}

TEST_F(FlyBotTest, MirroredAimingSendsItToTheMirroredStylus) {
    LandedBot();
    g_alienEffects[kAlienMirroredAim].m_on = 1;
    PlanetStylusInput(40, 100, false);
    // Mirroring is across the 240 px screen: 240 - 40 = 200, for the FlyBot and the gun's aim
    // alike. While paused, the 90 below would give 150 but must be ignored.
    EXPECT_EQ(g_flyBot.m_targetX, 200);
    EXPECT_EQ(g_guns[0].m_aimX, 200);
    g_paused = 1;
    PlanetStylusInput(90, 50, false);
    EXPECT_EQ(g_flyBot.m_targetX, 200) << "paused: the target stays";
}

}  // namespace
