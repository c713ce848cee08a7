// Changes to a loaded campaign that put it just before a moment random play seldom reaches: the
// last planet of the campaign, or the ship at a shop station. Apply one between LoadGame and
// SaveGame. Used by kovrane_campaign_won (the road to the ending) and by the soak's player.
#pragma once

#include <cstdint>

#include "frontend/hint_dialogs.h"
#include "space/galaxy.h"
#include "space/player_ship.h"
#include "space/shop_stations.h"

// Every planet won (Earth too, which a landing to defend it may have lost) and every hint shown
// except the three of the victory itself, so that the next flight ends the campaign.
inline void CampaignOneStepFromVictory() {
    for (int32_t p = 0; p < g_planetCount && p < kPlanetCount; ++p) g_planets[p].m_kovraned = 1;
    g_victories = g_planetCount - 1;
    for (int32_t id = 0; id < kHintIdCount; ++id)
        g_hintShown[id] = id == kHintFinalVictory || id == kHintHomecoming || id == kHintLegend ? 0 : 1;
}

// The ship at the centre of the first active shop station, which it has not docked at yet, so
// that the next pass in space docks. False when the campaign has no station.
inline bool PlaceShipOnShopStation() {
    for (ShopStation& station : g_shopStations) {
        if (!station.m_active) continue;
        g_playerShip.m_x = station.m_x;
        g_playerShip.m_y = station.m_y;
        station.m_triggered = 0;
        return true;
    }
    return false;
}
