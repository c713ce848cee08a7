// Small packs, pictures and a display for the resource tests: GIF pictures built in memory,
// an image pack written to a temporary program folder, and a 240 x 320 back buffer.
#pragma once

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/launch_options.h"
#include "platform/rasterizer.h"
#include "platform/surface.h"
#include "platform/temp_folder.h"
#include "program_folder.h"
#include "shell/game_app.h"
#include "shell/image_pack.h"
#include "shell/mode_machine.h"

namespace test_resources {

// A picture as RGB565 pixels, row by row.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> pixels;

    Picture(int32_t w, int32_t h, uint16_t fill = 0)
        : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {}
    uint16_t& At(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y * width + x)]; }
};

inline int AppendGifBytes(GifFileType* gif, const GifByteType* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + size);
    return size;
}

// GIF bytes whose decoding gives exactly these RGB565 pixels (at most 256 colours).
inline std::vector<uint8_t> EncodeGif(const Picture& picture) {
    std::vector<uint16_t> colours(picture.pixels);
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    EXPECT_LE(colours.size(), 256u);
    std::vector<GifColorType> entries(256, GifColorType{0, 0, 0});
    for (size_t i = 0; i < colours.size() && i < 256; ++i) {
        const uint16_t c = colours[i];
        entries[i] = GifColorType{static_cast<GifByteType>((c >> 11) << 3),
                                  static_cast<GifByteType>(((c >> 5) & 63) << 2),
                                  static_cast<GifByteType>((c & 31) << 3)};
    }
    std::vector<uint8_t> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendGifBytes, &error);
    if (!gif) return {};
    ColorMapObject* map = GifMakeMapObject(256, entries.data());
    EGifPutScreenDesc(gif, picture.width, picture.height, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr);
    GifFreeMapObject(map);
    std::vector<GifPixelType> line(static_cast<size_t>(picture.width));
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            const uint16_t c = picture.pixels[static_cast<size_t>(y * picture.width + x)];
            line[static_cast<size_t>(x)] = static_cast<GifPixelType>(
                std::lower_bound(colours.begin(), colours.end(), c) - colours.begin());
        }
        EGifPutLine(gif, line.data(), picture.width);
    }
    EGifCloseFile(gif, &error);
    return bytes;
}

// A one-colour picture.
inline std::vector<uint8_t> PlainGif(int32_t w, int32_t h, uint16_t colour) {
    return EncodeGif(Picture(w, h, colour));
}

// A temporary program folder that g_programFolder names, with an image pack in it.
class ProgramFolder {
  public:
    ProgramFolder() {
        test_support::PointProgramFolderAt(m_folder.GamePath(""));
        std::filesystem::create_directories(m_folder.HostPath("images"));
    }
    ~ProgramFolder() {
        g_packFile.Close();
        g_packIndexCount = 0;
    }

    // Writes the pack of these pictures with its sorted index, then reads it in.
    void WritePack(const std::map<std::string, std::vector<uint8_t>>& pictures) {
        std::vector<uint8_t> pack;
        std::string index;
        for (const auto& [name, bytes] : pictures) {
            index += name + " " + std::to_string(pack.size()) + " " +
                     std::to_string(pack.size() + bytes.size()) + "\n";
            pack.insert(pack.end(), bytes.begin(), bytes.end());
        }
        WriteRawPack(index, pack);
    }
    void WriteRawPack(const std::string& index, const std::vector<uint8_t>& pack) {
        m_folder.Write("images/index.txt", std::vector<uint8_t>(index.begin(), index.end()));
        m_folder.Write("images/pack.pak", pack);
        LoadImagePack(u"images\\index.txt", u"images\\pack.pak");
    }
    const TempFolder& Folder() const { return m_folder; }

  private:
    TempFolder m_folder;
};

// A back buffer with its display as g_display; no game object, so presenting only sets the flag.
class DisplayFixture : public ::testing::Test {
  protected:
    DisplayFixture() : m_display(&m_backBuffer) {
        LaunchOptions options;
        options.headless = true;  // message boxes go to stderr only
        SetLaunchOptions(options);
        m_backBuffer.AllocatePixels(240, 320);
        m_display.ResetToBackBuffer();
        g_display = &m_display;
        g_game = nullptr;
        g_framePresented = 0;
        g_loadMirrored = 0;
        g_loadingCallback = nullptr;
    }
    ~DisplayFixture() override {
        g_display = nullptr;
        g_loadingCallback = nullptr;
    }

    uint16_t Pixel(int32_t x, int32_t y) const { return m_backBuffer.Row(y)[x]; }
    void ClearScreen() { m_display.Clear(0); }

    Surface m_backBuffer;
    Rasterizer m_display;
};

// The pixel of a surface.
inline uint16_t PixelOf(const Surface* surface, int32_t x, int32_t y) {
    return surface->Row(y)[x];
}

}  // namespace test_resources
