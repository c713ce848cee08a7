/*
 * Decides call by call which adviser hint opens, from the shown flags, the time since the last
 * dialog, the state of the campaign and random draws, and hands the chosen id to ShowHint.
 * UpdateSpaceHints runs the space rules in a fixed order and ends with FinalVictory, which also
 * marks the campaign as won; UpdateLandingHints holds the battle rules. A hint is tested against
 * its own flag so that it does not repeat, and in a chain against its predecessor's flag so that
 * the order holds. The rules set no flag themselves: a hint that found no free dialog is tried
 * again later.
 */
#include "frontend/hint_triggers.h"

#include <cstdlib>

#include "battle/battle_outcome.h"
#include "battle/guns.h"
#include "battle/upgrades.h"
#include "frontend/hall_of_fame.h"
#include "frontend/hint_dialogs.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "shell/random.h"
#include "shell/sounds.h"
#include "space/galaxy.h"
#include "space/player_ship.h"

uint8_t g_campaignWon = 0;
uint8_t g_landingHintsOff = 0;

namespace {

// The Kelavr's home world: they warn first and strike when the ship comes closer.
constexpr int32_t kKelavrPlanet = 6;
// Seconds of victory fireworks before the government speaks.
constexpr float kFinalVictoryDelay = 10.0f;

// Chance(100) hits about once in 100 calls, so the wait in seconds depends on how often the rules
// are called; n must not be 0.
bool Chance(int32_t n) {
    return Rand() % n == 0;
}

// Both distances between the planet and the ship under the limit, each truncated first.
bool ShipNear(const Planet& planet, int32_t limit) {
    // The cast cuts towards zero: with limit 500 a distance of 499.9 counts as 499 and is near,
    // 500.0 is not. Testing the axes apart makes the area a square, not a circle.
    const int32_t dx = std::abs(static_cast<int32_t>(planet.m_x - g_playerShip.m_x));
    const int32_t dy = std::abs(static_cast<int32_t>(planet.m_y - g_playerShip.m_y));
    return dx < limit && dy < limit;
}

bool Shown(int32_t id) {
    return g_hintShown[id] != 0;
}

// The tutorial that walks a new pilot through the space screen, one step after another.
void SpaceTutorial() {
    if (!Shown(kHintGreetings) && g_hintTimer > 5.0f && Chance(100)) ShowHint(kHintGreetings);
    // The timer starts anew when a dialog opens, so two steps of the chain do not open in one
    // call. Chance stands last and draws only when the rest holds.
    if (!Shown(kHintDisableHints) && Shown(kHintGreetings) && g_hintTimer > 2.0f && Chance(100))
        ShowHint(kHintDisableHints);
    if (!Shown(kHintShipControls) && Shown(kHintDisableHints) && g_hintTimer > 2.0f && Chance(100))
        ShowHint(kHintShipControls);
    // Outside the chain: the first money may come at any step, and no later step waits for this
    // flag.
    if (!Shown(kHintFirstMoney) && g_money > 0 && Chance(50) && g_hintTimer > 2.0f) ShowHint(kHintFirstMoney);
    if (!Shown(kHintHealthBar) && Shown(kHintShipControls) && g_hintTimer > 2.0f && Chance(100))
        ShowHint(kHintHealthBar);
    if (!Shown(kHintBotCount) && Shown(kHintHealthBar) && g_hintTimer > 2.0f && Chance(100))
        ShowHint(kHintBotCount);
    if (!Shown(kHintMapButton) && Shown(kHintBotCount) && g_hintTimer > 2.0f && Chance(100))
        ShowHint(kHintMapButton);
    if (!Shown(kHintPrimaryMission) && Shown(kHintMapButton) && g_hintTimer > 2.0f && Chance(100))
        ShowHint(kHintPrimaryMission);
}

void Milestones() {
    // Sizes outside 0 to 2 are brought into the table's columns: a size of 5 reads column 2, with
    // thresholds 5, 10, 16 and 27.
    const int32_t size = g_galaxySize < 0 ? 0 : g_galaxySize > 2 ? 2 : g_galaxySize;
    const int32_t ids[3] = {kHintMilestone1, kHintMilestone2, kHintMilestone3};
    for (int32_t i = 0; i < 3; ++i)
        if (!Shown(ids[i]) && g_victories >= kMilestoneThresholds[i][size] && Chance(400)) ShowHint(ids[i]);
    if (!Shown(kHintEarthCaptured) && g_victories >= kMilestoneThresholds[3][size] && !g_campaignWon &&
        Chance(2100))
        ShowHint(kHintEarthCaptured);
}

void AlienMessages() {
    if (!Shown(kHintAlienMessage1) && Rand() == 1234) ShowHint(kHintAlienMessage1);
    if (!Shown(kHintAlienMessage2) && Rand() == 4444) ShowHint(kHintAlienMessage2);
    // Both draws must hit in the same call, so the odds multiply and the message stays very rare.
    if (!Shown(kHintAlienMessage3) && Chance(30000) && Chance(30000)) ShowHint(kHintAlienMessage3);
    if (!Shown(kHintAlienMessage4) && Chance(17000) && Chance(17000)) ShowHint(kHintAlienMessage4);
    if (!Shown(kHintAlienMessage5) && Rand() == 1317) ShowHint(kHintAlienMessage5);
    if (!Shown(kHintAlienThreat1) && g_victories >= 5 && Chance(30000)) ShowHint(kHintAlienThreat1);
    if (!Shown(kHintAlienThreat2) && g_victories >= 12 && Chance(30000)) ShowHint(kHintAlienThreat2);
}

void AdviserRemarks() {
    if (!Shown(kHintAdviceBots) && g_botsLeft[1] == 0 && g_botsLeft[2] == 0 && Rand() == 125)
        ShowHint(kHintAdviceBots);
    if (!Shown(kHintAdviceImprovements) && Rand() == 123 && !g_playerShip.m_hasSecondWeapon)
        ShowHint(kHintAdviceImprovements);
    if (!Shown(kHintAdviceProtection) && g_armourKind <= 0 && Rand() == 123) ShowHint(kHintAdviceProtection);
    // Tests a remainder, so several raw values hit, such as 123 and 8563; the plain comparisons
    // above accept a single one.
    if (!Shown(kHintAdviceWorms) && Rand() % 8440 == 123) ShowHint(kHintAdviceWorms);
}

// The last planet taken: fireworks and the victory music, then the government, the adviser's
// farewell and the crew's homecoming, whose closing starts the ending.
void FinalVictory() {
    if (!Shown(kHintFinalVictory)) {
        // Earth does not count: with 20 planets the campaign is won at 19. The flag lets this
        // branch run once, so the hall of fame gets one entry and the clock is not set back.
        if (g_victories >= g_planetCount - 1 && !g_campaignWon) {
            g_campaignWon = 1;
            g_victoryTime = 0.0f;
            AddToHallOfFame();
            LoadMusic(g_victoryMusic, u"music\\victory.mus");
            g_speaker.stopMusics();
            g_speaker.playMusic(g_victoryMusic, hssSpeaker::kUnityGain);
        } else if (g_victoryTime > kFinalVictoryDelay && g_campaignWon) {
            ShowHint(kHintFinalVictory);
        }
        return;
    }
    // The returns keep the speeches in order, with no more than one opened per call.
    if (!Shown(kHintLegend)) {
        if (Chance(10)) ShowHint(kHintLegend);
        return;
    }
    if (!Shown(kHintHomecoming) && Chance(10)) ShowHint(kHintHomecoming);
}

}  // namespace

void UpdateSpaceHints(float dt) {
    // Frame time is 0 while a dialog is open, so no random hint piles up on the one being read.
    if (dt == 0.0f) return;
    // The campaign always opens with the attack on Earth, hints on or off.
    if (!Shown(kHintDefendEarth) && g_hintTimer > 7.0f) ShowHint(kHintDefendEarth);
    if (g_hintsEnabled) {
        // With hints on, the remaining rules wait for the opening message; with hints off they run
        // from the first call.
        if (!Shown(kHintDefendEarth)) return;
        SpaceTutorial();
    }
    Milestones();
    if (!Shown(kHintEarthDefences) && !g_planets[0].m_kovraned && ShipNear(g_planets[0], 500))
        ShowHint(kHintEarthDefences);
    if (!Shown(kHintKelavrWarning) && ShipNear(g_planets[kKelavrPlanet], 500)) ShowHint(kHintKelavrWarning);
    // The 100 square lies inside the 500 square, so the warning gets its turn first even if the
    // ship arrives close by.
    if (!Shown(kHintKelavrAmbush) && ShipNear(g_planets[kKelavrPlanet], 100) && Shown(kHintKelavrWarning))
        ShowHint(kHintKelavrAmbush);
    AlienMessages();
    AdviserRemarks();
    FinalVictory();
}

void UpdateLandingHints(float dt) {
    if (dt == 0.0f || !g_hintsEnabled) return;
    const uint8_t* shown = g_hintShownLanding;
    if (!shown[kHintLanded] && g_hintTimer > 8.0f) ShowHint(kHintLanded);
    if (!shown[kHintNoAmmunition] && shown[kHintLanded] && g_hintTimer > 3.0f && Chance(100))
        ShowHint(kHintNoAmmunition);
    if (!shown[kHintGunControls] && shown[kHintNoAmmunition] && g_hintTimer > 3.0f && Chance(100)) {
        ShowHint(kHintGunControls);
        // Without this return the next rule, which has neither delay nor draw, would open its
        // dialog on top in the same call. So it follows on the next call with a frame time above
        // 0.
        return;
    }
    if (!shown[kHintAutoSwitch] && shown[kHintGunControls]) ShowHint(kHintAutoSwitch);
    if (!shown[kHintProgressIndicator] && shown[kHintAutoSwitch] && g_hintTimer > 3.0f && Chance(100))
        ShowHint(kHintProgressIndicator);
    if (!shown[kHintFirstUpgrade] && g_upgradesEarned > 0 && Chance(100)) ShowHint(kHintFirstUpgrade);
    bool effectOn = false;
    for (const AlienEffect& effect : g_alienEffects) effectOn = effectOn || effect.m_on;
    if (!shown[kHintAlienSpecialWeapon] && effectOn && Chance(30)) ShowHint(kHintAlienSpecialWeapon);
}
