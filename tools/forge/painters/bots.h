// The three landing bots, seen from the side as they stand on the ground (the battle's view):
// 0 the light scout with one long gun, 1 the heavy twin-gun tank, 2 the rocket striker. One
// drawing serves the shop list, the bot-choice panel and the landing film.
#pragma once

#include "core/canvas.h"

namespace forge {

// Draws bot `type` with its treads resting on `groundY`, centred on cx; `scale` 1 is about
// 44 px wide; `bright` dims it for the unselected slots of the choice panel.
void DrawLandingBot(Canvas& c, int type, double cx, double groundY, double scale, double bright,
                    uint64_t seed);

// The accent colour of each bot type (cyan, gold, red), for frames and labels that go with it.
Rgb BotAccent(int type);

}  // namespace forge
