// Frames as PNG files: RGB565 widened to 8 bits a channel by repeating the top bits, so white
// stays 255 and black 0.
#pragma once

#include <cstdint>
#include <string>

// Writes width x height pixels (rows pitchPixels apart) to path through a temporary file beside
// it and a rename. False with a message when nothing was written.
bool WritePngRgb565(const std::string& path, const uint16_t* pixels, int32_t width, int32_t height,
                    int32_t pitchPixels, std::string* error);
