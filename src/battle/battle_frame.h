// One frame of the planet battle, with its weather.
#pragma once

#include <cstdint>

#include "platform/rasterizer.h"

enum WeatherKind : int32_t {
    kWeatherRain = 0,
    kWeatherSnow = 1,
    kWeatherSand = 2,
};

// "They Are Coming" has been shown in this battle.
extern uint8_t g_comingCaptionShown;
// The battle runs ten times slower (a debug switch).
extern uint8_t g_slowMotion;

// The whole battle frame: clocks, the bot's drop, updates, drawing, spawning and the outcome.
void PlanetBattleFrame(float dt);
// The sky, the mountains at a third of the camera's speed and the repeating ground strip; the
// sky moves with the shake.
void DrawLandscape(Rasterizer* display, int32_t shakeX, int32_t shakeY);
// Rain, snow or sand over the screen while the battle has weather.
void DrawWeather();
