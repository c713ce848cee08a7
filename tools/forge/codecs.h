// File formats the forge writes: GIF (the game's sprites, at most 256 colours), JPEG (the
// story pictures and the splash) and PNG (the contact sheet and font previews).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compose.h"

namespace forge {

// A palette of at most 256 RGB565 colours for the picture: all of its colours when they fit,
// else a weighted median cut. The key (when set) keeps an entry of its own and no other pixel
// maps to it. indices receives one palette index per pixel.
void BuildPalette(const Picture565& pic, std::vector<uint16_t>* palette, std::vector<uint8_t>* indices);

// Empty on failure, with the reason in *error.
std::vector<uint8_t> EncodeGif(const Picture565& pic, std::string* error);
std::vector<uint8_t> EncodeJpeg(const Picture565& pic, int quality, std::string* error);
// rgb: width * height * 3 bytes.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb, std::string* error);

}  // namespace forge
