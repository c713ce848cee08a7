#include "space/player_ship.h"

PlayerShip g_playerShip;

void DamagePlayerShip(PlayerShip& ship, int32_t damage) {
    ship.m_hull -= damage;
}
