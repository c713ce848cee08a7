#include "sound/module_render.h"

#include <xmp.h>

namespace forge::sound {

std::vector<int16_t> RenderModule(const std::vector<uint8_t>& bytes, int rate, bool stereo,
                                  std::string* error) {
    std::vector<int16_t> out;
    xmp_context context = xmp_create_context();
    if (context == nullptr) {
        *error = "no player";
        return out;
    }
    if (xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size())) != 0) {
        *error = "the module does not load";
        xmp_free_context(context);
        return out;
    }
    if (xmp_start_player(context, rate, stereo ? 0 : XMP_FORMAT_MONO) == 0) {
        const int channels = stereo ? 2 : 1;
        std::vector<int16_t> block(1024 * static_cast<size_t>(channels));
        // Loop count 1: the player reports the end instead of starting the song over.
        while (xmp_play_buffer(context, block.data(), static_cast<int>(block.size() * 2), 1) == 0) {
            out.insert(out.end(), block.begin(), block.end());
        }
        xmp_end_player(context);
    } else {
        *error = "the player does not start";
    }
    xmp_release_module(context);
    xmp_free_context(context);
    return out;
}

}  // namespace forge::sound
