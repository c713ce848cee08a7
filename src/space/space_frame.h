// One frame of space flight and its stylus input, with the planet-attack panel state.
#pragma once

#include <cstdint>

// The planet-attack panel, the bot-choice panel and the no-bots message.
extern uint8_t g_attackPanelOpen;
extern uint8_t g_botChoiceOpen;
extern uint8_t g_noBotsMessage;
// Alpha 0-255 of the panels fading in.
extern int32_t g_panelFade;
// The bot type picked on the panel and the one sent down (0-2).
extern int32_t g_botSelection;
extern int32_t g_botType;
// The save, load and options screens were opened from the game menu: they go back into the game
// with the camera at this whole-pixel point.
extern uint8_t g_returnToGame;
extern int32_t g_savedCamera[2];
// Health shown by the hull bar, following the ship's hull in space and the bot's in a battle.
extern float g_shownHull;

void SpaceFrame(float dt);
// Every stylus event steers; a press (isPress) also works the buttons and panels.
void SpaceStylusInput(int32_t x, int32_t y, bool isPress);
