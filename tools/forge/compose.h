// From a painted canvas to the game's pixels: RGB565 with the colour key where the picture is
// empty, and the refusal of sprites whose own pixels would vanish as key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/canvas.h"
#include "manifest.h"

namespace forge {

struct Picture565 {
    int width = 0;
    int height = 0;
    std::vector<uint16_t> px;
    std::vector<uint8_t> isKey;  // 1 where the pixel is background (the key), keyed pictures only
    std::optional<uint16_t> key;
    // The painted colours before truncation, for the JPEG encoder and the contact sheet.
    std::vector<uint8_t> rgb8;
};

// How a picture's canvas becomes pixels (parameter "mode"):
//  sprite  (keyed default): coverage >= 1/2 is the sprite, composited over the edge colour
//          ("edge", default near-black); the rest is key. "rim=#rrggbb" adds a one-pixel
//          outline around the sprite.
//  light   additive effects: composited over black, black is the key (the brightness is the light);
//          "cut=L" also keys light below luma L.
//  opaque  (unkeyed default): composited over "bg" (default black).
// Returns an empty string, or why the picture is refused.
std::string ComposePicture(const Canvas& canvas, const PictureSpec& spec, Picture565* out);

}  // namespace forge
