// Decoding GIF (first frame) and JPEG pictures into RGB565 surfaces (r >> 3, g >> 2, b >> 3).
// Truncated or corrupt bytes give nullptr; nothing is read outside the given bytes.
// A GIF gives its logical screen with the first image placed on it (the background colour where
// the image does not reach); its transparent index is an ordinary colour. A JPEG may be colour or
// grey, baseline or progressive (at most 16 scans). No side may exceed 4096 pixels and no picture
// 1M pixels (the game draws none near that). The surface has no colour key (-1) and belongs to the
// caller.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/surface.h"

// The bytes of one picture file; the format is told by its signature.
Surface* LoadImageMemory(const uint8_t* data, size_t size);

// A picture file named in the game's convention (backslashes, see files.h).
Surface* LoadImageFile(const char16_t* path);
