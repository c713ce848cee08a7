// Image sets: the pictures one screen or one kind of object needs, kept in fixed global tables
// of Surface pointers (an empty slot holds none). Loaders fill their tables from the image pack,
// freers destroy the pictures and empty the slots. This file holds the sets loaded once at
// start-up and the helpers every set loader uses; the space and battle sets have their own.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/surface.h"

// --- the interface pictures (LoadInterfaceImages) ---
extern Surface* g_landingTopPanelImage;
extern Surface* g_landingBottomPanelImage;
extern Surface* g_landingReloadBarImage;
extern Surface* g_landingHullBarImage;
extern Surface* g_landingProgressBarImage;
extern Surface* g_alienIconImages[5];
extern Surface* g_spacePanelImage;
extern Surface* g_spaceHullBarImage;
extern Surface* g_spaceReloadBarImage;
extern Surface* g_upgradePanelImage;
extern Surface* g_upgradeImages[8];
extern Surface* g_tickImage;

// --- the effect animations: 60 rows of 15 frames. LoadParticles fills the general rows,
// LoadRaceParticles the race rows 25-34 ---
constexpr int32_t kEffectRows = 60;
constexpr int32_t kEffectFrames = 15;
extern Surface* g_effectFrames[kEffectRows][kEffectFrames];

void LoadInterfaceImages();
void LoadParticles();

// --- helpers of the set loaders (pictures load on g_display) ---

// Loads one picture into a slot; a picture already there is released first.
void LoadSetImage(Surface** slot, const char* name, int32_t colourKey);
// Slots [0, count) from a name format with one integer, numbered from first on.
void LoadNumberedImages(Surface** slots, int32_t count, const char* format, int32_t first, int32_t colourKey);
// Slots [0, n) from the names in order.
void LoadNamedImages(Surface** slots, std::initializer_list<const char*> names, int32_t colourKey);
// Destroys every picture of slots [0, count) and empties them.
void FreeImages(Surface** slots, int32_t count);
