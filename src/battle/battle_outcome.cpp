#include "battle/battle_outcome.h"

#include <cstdlib>

#include "battle/battle_state.h"
#include "battle/choppers.h"
#include "battle/ground_units.h"
#include "battle/guns.h"
#include "battle/level.h"
#include "battle/upgrades.h"
#include "combat/bonuses.h"
#include "combat/weapons.h"
#include "frontend/caption.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "platform/trace.h"
#include "shell/font.h"
#include "shell/image_sets_battle.h"
#include "shell/input.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/sounds.h"
#include "space/galaxy.h"

uint8_t g_planetWon = 0;
uint8_t g_planetLost = 0;
float g_victoryTime = 0.0f;
float g_defeatTime = 0.0f;
int32_t g_planetReward = 0;
int32_t g_lastUnlock[2] = {-1, -1};

int32_t g_curtainPos[kCurtainLines] = {};
int32_t g_curtainSpeed[kCurtainLines] = {};

VictoryTally g_victoryTally;
int32_t g_outcomePanelY = 0;
int32_t g_unlockedWeaponShown = -1;

namespace {

// Reward divisor of the battle score by campaign difficulty.
constexpr int32_t kRewardDivisor[3] = {15, 30, 50};
// Entry of g_victoryWeaponImages that frames the unlocked weapon's name.
constexpr int32_t kVictoryNamePanel = 29;

void SwitchAlienEffectsOff() {
    for (AlienEffect& effect : g_alienEffects) {
        effect.m_on = 0;
        effect.m_secondsLeft = -1.0f;
    }
}

// One counter of the victory panel a step toward its target: a small gap closes at once, a
// large one by a share of it, with the counting sound.
void CountToward(int32_t& shown, int32_t target, int32_t limit, float factor, bool sound) {
    const int32_t difference = target - shown;
    if (std::abs(difference) < limit) {
        shown = target;
        return;
    }
    shown += static_cast<int32_t>(static_cast<float>(difference) * factor);
    if (sound) g_speaker.playSound(g_dziinSounds[0], hssSpeaker::kUnityGain);
}

void DrawNumber(const Font& font, int32_t x, int32_t y, int32_t value) {
    char16_t text[16];
    FormatText(text, 16, "%i", value);
    DrawText(font, x, y, text);
}

// The outcome panel: a dark translucent box with a white frame.
void DrawPanel(Rasterizer* display, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    display->SetBlending(140);
    display->FillRect(x1, y1, x2, y2, 0);
    display->DrawRect(x1, y1, x2, y2, 0xFFFF);
    display->SetOpaque();
}

// The landing planet's name; empty for a planet or name slot a saved game may have spoiled.
const char16_t* LandingPlanetName() {
    if (g_landingPlanet < 0 || g_landingPlanet >= kPlanetCount) return u"";
    const int32_t slot = g_planets[g_landingPlanet].m_nameIndex;
    if (slot < 0 || slot >= kPlanetNameSlots) return u"";
    return g_planetNames[slot];
}

}  // namespace

void StartCurtain() {
    for (int32_t i = 0; i < kCurtainLines; ++i) {
        if (i % 2 == 0) {
            g_curtainPos[i] = 320 + Rand() % 100;
            g_curtainSpeed[i] = -8 - Rand() % 4;
        } else {
            g_curtainPos[i] = -(Rand() % 100);
            g_curtainSpeed[i] = 8 + Rand() % 4;
        }
    }
}

void DrawCurtain(bool vertical) {
    Rasterizer* display = g_display;
    if (!display) return;
    const int32_t farEnd = vertical ? 320 : 240;
    display->SetBlending(100);
    for (int32_t i = 0; i < kCurtainLines; ++i) {
        const int32_t pos = g_curtainPos[i];
        const int32_t from = i % 2 == 0 ? (pos < 0 ? 0 : pos) : 0;
        const int32_t to = i % 2 == 0 ? farEnd : (pos > farEnd ? farEnd : pos);
        if (to > from) {
            if (vertical)
                display->DrawVLine(i, from, to - from, 0);
            else
                display->DrawHLine(from, i, to - from, 0);
        }
        g_curtainPos[i] += g_curtainSpeed[i];
    }
    display->SetOpaque();
}

int32_t PickWeaponToUnlock() {
    if (g_landingPlanet != 0) {
        for (int32_t attempt = 0; attempt < 50; ++attempt) {
            const int32_t group = Rand() % kLandingWeaponGroupCount;
            int32_t locked[kUnlockEntries];
            int32_t count = 0;
            for (int32_t k = 0; k < kLandingWeaponGroupSize[group]; ++k) {
                if (!g_weaponUnlocked[group][k]) locked[count++] = k;
            }
            if (count == 0) continue;
            const int32_t index = count >= 2 ? locked[Rand() % 2] : locked[0];
            g_weaponUnlocked[group][index] = 1;
            g_lastUnlock[0] = group;
            g_lastUnlock[1] = index;
            return kLandingWeaponGroups[group][index];
        }
    }
    // Nothing unlocked: an older victory's weapon must not be given again on the way back.
    g_lastUnlock[0] = -1;
    g_lastUnlock[1] = -1;
    return -1;
}

void StartVictory() {
    g_caption.Show(u"Victory{", 80, 70, 5.0f, 0.1f, 0.1f, 0.09f);
    g_pickerOpen = 0;
    g_paused = 0;
    g_planetWon = 1;
    // A headless run's trace tells a won battle from a lost one (both return to space).
    TracePrintf("battle won");
    g_outcomePanelY = -1000;
    g_victoryTime = 0.0f;
    SwitchAlienEffectsOff();

    VictoryTally& tally = g_victoryTally;
    tally = VictoryTally();
    tally.kills = g_battleKills;
    tally.upgradesBonus = (g_upgradesEarned - g_upgradesTaken) * 5000;
    const int32_t difficulty = g_difficulty < 0 ? 0 : (g_difficulty > 2 ? 2 : g_difficulty);
    int32_t reward = (g_battleScore + tally.upgradesBonus) / kRewardDivisor[difficulty];
    if (g_easyMode) reward *= 2;
    if (g_hardMode) reward = static_cast<int32_t>(static_cast<float>(reward) * 0.5f);
    tally.reward = reward;

    g_currentPlanet = g_landingPlanet;
    g_planetReward = reward;
    g_unlockedWeaponShown = PickWeaponToUnlock();

    StartCurtain();

    // The rest of the enemy falls with the planet; these kills come after the reward was fixed.
    for (Chopper& chopper : g_choppers) {
        if (chopper.m_active) KillChopper(chopper, false);
    }
    for (int32_t i = 0; i < g_activeObjectCount && i < kActiveObjectCount; ++i) {
        if (g_activeObjects[i].m_active) KillActiveObject(g_activeObjects[i], false);
    }
    ClearBonuses();

    if (g_firePrimary) {
        g_firePrimary = 0;
        for (Gun& gun : g_guns) {
            gun.ReleaseTrigger();
            gun.m_cannotFire = 1;
        }
    }
}

void DrawVictoryScreen() {
    Rasterizer* display = g_display;
    if (!display) return;
    DrawCurtain(false);
    g_outcomePanelY += 10;
    if (g_outcomePanelY > 0) g_outcomePanelY = 0;
    const int32_t o = g_outcomePanelY;
    DrawPanel(display, 20, o + 20, 220, o + 280);

    DrawText(g_fontNormGreen, 120, o + 30, u"Congratulations!", kNoTint, true);
    DrawText(g_fontNormBlue, 120, o + 45, u"Planet Kovraned.", kNoTint, true);
    DrawText(g_fontSmallBlue, 50, o + 85, u"Aliens killed:");
    DrawText(g_fontSmallBlue, 50, o + 100, u"Score earned:");
    DrawText(g_fontSmallBlue, 50, o + 115, u"Upgrades bonus:");
    DrawText(g_fontSmallBlue, 50, o + 130, u"----------------------------------------");
    DrawText(g_fontSmallGold, 50, o + 145, u"Space Bucks:");

    VictoryTally& tally = g_victoryTally;
    if (o > -2) {
        CountToward(tally.shownKills, tally.kills, 12, 0.1f, true);
        CountToward(tally.shownScore, g_battleScore, 16, 0.08f, true);
        CountToward(tally.shownBonus, tally.upgradesBonus, 19, 0.07f, true);
        CountToward(tally.shownReward, tally.reward, 19, 0.08f, false);
    }
    DrawNumber(g_fontSmallBlue, 170, o + 85, tally.shownKills);
    DrawNumber(g_fontSmallBlue, 170, o + 100, tally.shownScore);
    DrawNumber(g_fontSmallBlue, 170, o + 115, tally.shownBonus);
    DrawNumber(g_fontSmallGold, 170, o + 145, tally.shownReward);

    const int32_t weapon = g_unlockedWeaponShown;
    if (weapon < 0 || weapon >= kWeaponCount) return;
    DrawText(g_fontNormBlue, 40, o + 200, u"Weapon Unlocked:");
    if (g_victoryWeaponImages[kVictoryNamePanel])
        display->Blit(107, o + 227, g_victoryWeaponImages[kVictoryNamePanel]);
    // A row from a spoiled catalogue has neither picture nor name.
    const int32_t row = g_weaponSets[0].m_weapons[weapon].m_displayIndex;
    if (row < 0 || row >= kWeaponDisplayNameCount) return;
    if (g_victoryWeaponImages[row]) display->Blit(41, o + 225, g_victoryWeaponImages[row]);
    // The names are laid out with blanks (most begin with one), which place each word on its own
    // line: the wrap runs through the empty words, or it would stop at the first and name nothing.
    DrawTextWrapped(g_fontNormBlue, 117, o + 229, 0, 80, WeaponDisplayName(row), kNoTint, display, -3, true);
}

void StartDefeat() {
    g_caption.Show(u"Ooops{", 80, 70, 5.0f, 0.1f, 0.1f, 0.09f);
    g_pickerOpen = 0;
    g_paused = 0;
    g_planetLost = 1;
    TracePrintf("battle lost");
    g_defeatTime = 0.0f;
    g_outcomePanelY = -700;
    SwitchAlienEffectsOff();
    StartCurtain();
}

void DrawDefeatScreen() {
    Rasterizer* display = g_display;
    if (!display) return;
    g_outcomePanelY += 10;
    if (g_outcomePanelY > 0) g_outcomePanelY = 0;
    const int32_t o = g_outcomePanelY;
    DrawCurtain(false);
    DrawPanel(display, 10, o + 110, 230, o + 190);

    static constexpr char16_t kHead[] = u"Your bot have been destroyed. Failed to kovrane ";
    char16_t text[sizeof(kHead) / sizeof(kHead[0]) + kPlanetNameUnits + 1];
    int32_t n = 0;
    for (const char16_t* c = kHead; *c; ++c) text[n++] = *c;
    const char16_t* name = LandingPlanetName();
    for (int32_t k = 0; k < kPlanetNameUnits - 1 && name[k]; ++k) text[n++] = name[k];
    text[n++] = u'.';
    text[n] = 0;
    DrawTextWrapped(g_fontNormBlue, 30, o + 120, 0, 200, text, kNoTint, display);
    DrawText(g_fontSmallGold, 120, o + 170, u"Press any button..", kNoTint, true);
}
