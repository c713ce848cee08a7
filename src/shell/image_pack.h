// The image pack: every picture of the game in one file, found through a sorted text index.
// The index is read and the pack mapped once at start-up; after that any picture is decoded
// by name straight from the mapping.
#pragma once

#include <cstdint>

#include "platform/mapped_file.h"
#include "platform/rasterizer.h"
#include "platform/surface.h"

// The colour key that asks a loader to leave a picture without one.
constexpr int32_t kNoColourKey = 12345;

constexpr int32_t kPackIndexCapacity = 2048;
constexpr int32_t kPackNameUnits = 64;  // names of at most 63 units, zero-terminated

// One line of "images\index.txt": a picture's name and its bytes [begin, end) in the pack.
struct PackIndexEntry {
    char16_t m_name[kPackNameUnits];
    int32_t m_begin;
    int32_t m_end;
};
static_assert(sizeof(PackIndexEntry) == 136);

extern PackIndexEntry g_packIndex[kPackIndexCapacity];
extern int32_t g_packIndexCount;
extern MappedFile g_packFile;

// While set, LoadPackedImage stores left-right mirrored copies.
extern uint8_t g_loadMirrored;

// Called after every LoadPackedImage (the loading bar), or none.
using LoadingCallback = void (*)();
extern LoadingCallback g_loadingCallback;

// Reads the index (names relative to the program folder) into g_packIndex and maps the pack.
// A missing index gives an empty one; a missing pack leaves the mapping closed.
void LoadImagePack(const char16_t* indexName, const char16_t* packName);

// Gives back the pack's pages the last LoadPackedImage kept for its neighbours; a loader that
// has read all its pictures calls it.
void ReleasePackPages();

// Loads one picture of the pack into *image (none on failure, with the "Fatal Error" box).
// colourKey is an RGB565 value or kNoColourKey. Calls g_loadingCallback afterwards.
void LoadPackedImage(Rasterizer* display, Surface** image, const char16_t* name, int32_t colourKey);
// The same for an ASCII name.
void LoadPackedImage(Rasterizer* display, Surface** image, const char* name, int32_t colourKey);

// The same for a single picture file of the program folder; no loading callback.
void LoadSingleImage(Rasterizer* display, Surface** image, const char16_t* name, int32_t colourKey);

// Destroys a loaded picture and empties its slot; an empty slot stays as it is.
void FreeImage(Surface** image);
