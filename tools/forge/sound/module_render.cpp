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
        // Frame by frame, so the pass ends on its last sample (a whole buffer would be padded
        // with silence); the player counts a loop when the song would start over.
        xmp_frame_info info;
        while (xmp_play_frame(context) == 0) {
            xmp_get_frame_info(context, &info);
            if (info.loop_count > 0) break;
            const int16_t* samples = static_cast<const int16_t*>(info.buffer);
            out.insert(out.end(), samples, samples + info.buffer_size / 2);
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
