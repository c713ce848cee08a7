// The three landing bots, seen from the side as they stand on the ground, in the look of the
// battle's dropping bot: 0 the wheeled scout, 1 the tracked armoured titan, 2 the hover striker
// with its forked plasma gun. One drawing serves the shop list, the bot-choice panel and the
// briefing.
#pragma once

#include "core/canvas.h"

namespace forge {

// Draws bot `type` with its running gear resting on `groundY`, centred on cx; `scale` 1 is about
// 50 px wide; `bright` dims it for the unselected slots of the choice panel.
void DrawLandingBot(Canvas& c, int type, double cx, double groundY, double scale, double bright,
                    uint64_t seed);

// The accent colour of each bot type (cyan, gold, red), for frames and labels that go with it.
Rgb BotAccent(int type);

}  // namespace forge
