#include "platform/image_codec.h"

// Placeholder: the GIF and JPEG decoders land with the codec work.
Surface* LoadImageMemory(const uint8_t*, size_t) { return nullptr; }
Surface* LoadImageFile(const char16_t*) { return nullptr; }
