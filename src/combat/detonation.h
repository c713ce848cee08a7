// The end of a shot: its splash damage around it and its detonation (explosions, flashes, screen
// shake, and for some types new shots).
#pragma once

#include <cstdint>

// quiet is true only for an ion sphere whose life ran out: no splash, and it fades instead of
// bouncing on.
void KillBullet(int32_t index, bool quiet);
void ApplyBulletSplash(int32_t index);
// Damage falls from the full amount at the centre to nothing at the radius.
void SplashDamageGround(int32_t radius, int32_t damage, int32_t x, int32_t y);
void SplashDamageSpace(int32_t radius, int32_t damage, int32_t x, int32_t y);
