// The image pack: its text index and the pictures it names. An input is the index text, a zero
// byte, then the pack's bytes (all index, and an empty pack, without the zero byte).
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "shell/image_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t indexBytes = split ? static_cast<size_t>(split - data) : size;
    fuzz::WriteScratchFile("images/index.txt", data, indexBytes);
    fuzz::WriteScratchFile("images/pack.pak", split ? split + 1 : data + size,
                           split ? size - indexBytes - 1 : 0);
    Rasterizer* display = fuzz::ScratchDisplay();
    LoadImagePack(u"images\\index.txt", u"images\\pack.pak");
    {
        fuzz::QuietStderr quiet;
        // The first entries, as stored and mirrored, with and without a key; then a name the
        // index may not hold.
        for (int32_t i = 0; i < g_packIndexCount && i < 6; ++i) {
            Surface* picture = nullptr;
            g_loadMirrored = static_cast<uint8_t>(i & 1);
            LoadPackedImage(display, &picture, g_packIndex[i].m_name, (i & 2) ? 0xF81F : kNoColourKey);
            FreeImage(&picture);
        }
        g_loadMirrored = 0;
        Surface* picture = nullptr;
        LoadPackedImage(display, &picture, "menu.gif", kNoColourKey);
        FreeImage(&picture);
    }
    g_packFile.Close();
    return 0;
}
