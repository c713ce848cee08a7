// Drawing the live shots: rotated rockets, bombs and standard shots, exhaust flames, debris, and
// for most plasma shots a short-lived effect left at their position every frame.
#pragma once

class Rasterizer;

// With dt 0 no effect is left behind, so a paused frame shows no plasma.
void DrawBullets(Rasterizer* display, float dt);
