// The mode machine and the frame loop: the display of this frame and its presentation.
#pragma once

#include <cstdint>

#include "platform/game.h"
#include "platform/rasterizer.h"

// The display (drawing context) used for this frame.
extern Rasterizer* g_display;
// The back buffer has been presented and must be re-acquired before anything is drawn.
extern uint8_t g_framePresented;

// The one camera: the world point at the screen's top-left corner, and where the menu camera
// glides to.
extern float g_cameraX;
extern float g_cameraY;
extern float g_cameraTargetX;
extern float g_cameraTargetY;

// g_display = the game's display, re-acquired (render target and clip back to the back buffer).
void RefreshDisplay(Game* game);
// Re-acquires the back buffer when the last frame was presented.
void ReacquireBackBuffer();
// Presents the back buffer once; nothing when it has been presented already.
void PresentFrame();
