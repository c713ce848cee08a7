// Decoding the forge's GIF and JPEG bytes into RGB565 by truncation, the way the game does,
// with giflib and libjpeg directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Decoded {
    int width = 0, height = 0;
    std::vector<uint16_t> px;
};

// False when the bytes are no picture the decoders take.
bool DecodePicture(const uint8_t* data, size_t size, Decoded* out);
