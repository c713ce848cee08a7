#include "platform/image_codec.h"

#include <gif_lib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// jpeglib.h needs size_t and FILE declared before it.
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "platform/files.h"

namespace {

// The game's largest picture is 1019 pixels high and 464 wide, and none holds more than about
// 217 000 pixels; four times that leaves room for new ones, and a few header bytes can then never
// ask for more than a few MB or seconds of decoding.
constexpr int64_t kMaxSide = 4096;
constexpr int64_t kMaxPixels = int64_t{1} << 20;
// Picture files on disk are small; anything larger than this is not one of ours.
constexpr size_t kMaxImageFileBytes = size_t{64} << 20;
// Our pictures are baseline (one scan per colour component at most); a progressive file with
// hundreds of tiny scans takes seconds to decode. The library's own progressive scripts use ten.
constexpr int kMaxJpegScans = 16;

uint16_t ToRgb565(unsigned r, unsigned g, unsigned b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

bool SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

std::unique_ptr<Surface> NewSurface(int64_t width, int64_t height) {
    if (!SizeAllowed(width, height)) return nullptr;
    auto surface = std::make_unique<Surface>();
    // Every pixel is written by the decoder (or the background), none needs clearing first.
    if (!surface->AllocatePixelsToOverwrite(static_cast<int32_t>(width), static_cast<int32_t>(height)))
        return nullptr;
    return surface;
}

// --- GIF ----------------------------------------------------------------------------------------

struct GifSource {
    const uint8_t* data;
    size_t size;
    size_t position;
};

int ReadGifBytes(GifFileType* gif, GifByteType* buffer, int wanted) {
    auto* source = static_cast<GifSource*>(gif->UserData);
    if (wanted <= 0) return 0;
    const size_t left = source->size - source->position;
    const size_t count = static_cast<size_t>(wanted) < left ? static_cast<size_t>(wanted) : left;
    std::memcpy(buffer, source->data + source->position, count);
    source->position += count;
    return static_cast<int>(count);
}

struct GifCloser {
    void operator()(GifFileType* gif) const {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// The first image of the file. The picture is the logical screen, filled with the background colour
// where the first image does not cover it; when the image reaches past the screen (or the screen is
// given as 0 x 0) the canvas grows to hold it. Our own pictures always fill their screen, so this
// only matters for foreign files. The transparent index of a graphic control block is ignored: that
// palette entry is drawn as its colour, and the game keys pictures by colour instead.
Surface* DecodeGif(const uint8_t* data, size_t size) {
    GifSource source{data, size, 0};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, ReadGifBytes, &error));
    if (!gif) return nullptr;

    GifRecordType record = UNDEFINED_RECORD_TYPE;
    for (;;) {
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) return nullptr;
        if (record == IMAGE_DESC_RECORD_TYPE) break;
        if (record != EXTENSION_RECORD_TYPE) return nullptr;  // the trailer before any image
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif.get(), &code, &block) == GIF_ERROR) return nullptr;
        while (block) {
            if (DGifGetExtensionNext(gif.get(), &block) == GIF_ERROR) return nullptr;
        }
    }
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) return nullptr;

    const GifImageDesc& desc = gif->Image;
    const int64_t left = desc.Left;
    const int64_t top = desc.Top;
    const int64_t width = desc.Width;
    const int64_t height = desc.Height;
    if (left < 0 || top < 0 || !SizeAllowed(width, height)) return nullptr;
    const int64_t canvasWidth = gif->SWidth > left + width ? gif->SWidth : left + width;
    const int64_t canvasHeight = gif->SHeight > top + height ? gif->SHeight : top + height;
    if (!SizeAllowed(canvasWidth, canvasHeight)) return nullptr;

    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0 || map->ColorCount > 256) return nullptr;
    const int colorCount = map->ColorCount;
    uint16_t palette[256] = {};
    for (int i = 0; i < colorCount; ++i) {
        palette[i] = ToRgb565(map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue);
    }

    std::unique_ptr<Surface> surface = NewSurface(canvasWidth, canvasHeight);
    if (!surface) return nullptr;

    const bool coversCanvas = left == 0 && top == 0 && width == canvasWidth && height == canvasHeight;
    if (!coversCanvas) {
        uint16_t background = 0;
        const ColorMapObject* screenMap = gif->SColorMap;
        if (screenMap && screenMap->Colors && gif->SBackGroundColor >= 0 &&
            gif->SBackGroundColor < screenMap->ColorCount) {
            const GifColorType& c = screenMap->Colors[gif->SBackGroundColor];
            background = ToRgb565(c.Red, c.Green, c.Blue);
        }
        for (int32_t y = 0; y < surface->m_height; ++y) {
            uint16_t* row = surface->Row(y);
            for (int32_t x = 0; x < surface->m_width; ++x) row[x] = background;
        }
    }

    // Rows arrive in storage order: top to bottom, or the four interlace passes. Rows that follow
    // each other in the picture are taken several per call (giflib decodes any count of pixels a
    // call), about 16 KB of palette indices at a time, and go through the palette together.
    static constexpr int kPassStart[4] = {0, 4, 2, 1};
    static constexpr int kPassStep[4] = {8, 8, 4, 2};
    constexpr int64_t kChunkPixels = 16384;
    const int passes = desc.Interlace ? 4 : 1;
    const int64_t rowsPerCall =
        desc.Interlace ? 1 : std::max<int64_t>(1, std::min(height, kChunkPixels / width));
    std::unique_ptr<GifPixelType[]> indices(new (std::nothrow) GifPixelType[rowsPerCall * width]);
    if (!indices) return nullptr;
    for (int pass = 0; pass < passes; ++pass) {
        const int64_t start = desc.Interlace ? kPassStart[pass] : 0;
        const int64_t step = desc.Interlace ? kPassStep[pass] : 1;
        for (int64_t y = start; y < height; y += step * rowsPerCall) {
            const int64_t rows = std::min(rowsPerCall, height - y);
            if (DGifGetLine(gif.get(), indices.get(), static_cast<int>(rows * width)) == GIF_ERROR)
                return nullptr;
            const GifPixelType* line = indices.get();
            unsigned highest = 0;
            for (int64_t r = 0; r < rows; ++r, line += width) {
                uint16_t* row = surface->Row(static_cast<int32_t>(top + y + r * step)) + left;
                for (int64_t x = 0; x < width; ++x) {
                    const GifPixelType index = line[x];
                    highest = index > highest ? index : highest;
                    row[x] = palette[index];
                }
            }
            if (highest >= static_cast<unsigned>(colorCount)) return nullptr;  // outside its colour map
        }
    }
    return surface.release();
}

// --- JPEG ---------------------------------------------------------------------------------------

struct JpegErrors {
    jpeg_error_mgr base;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
};

// Every error, and every warning too, ends the decoding: the library answers a truncated file with a
// warning and a grey remainder, and a picture with a grey remainder is not a picture we want.
[[noreturn]] void JpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void JpegMessage(j_common_ptr info, int level) {
    if (level < 0) JpegFail(info);
}

void JpegOutput(j_common_ptr) {}

void JpegProgress(j_common_ptr info) {
    if (info->is_decompressor) {
        auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
        if (decompress->input_scan_number > kMaxJpegScans) JpegFail(info);
    }
}

// Kept free of C++ objects with destructors: a longjmp leaves it from inside the library. The
// caller owns the decoder and the surface and cleans both up whatever happens.
bool DecodeJpegInto(jpeg_decompress_struct* info, JpegErrors* errors, const uint8_t* data, size_t size,
                    Surface** result) {
    if (setjmp(errors->jump)) return false;
    jpeg_mem_src(info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK) return false;
    if (!SizeAllowed(info->image_width, info->image_height)) return false;
#ifdef JCS_EXTENSIONS
    // The library packs 5-6-5 itself (rows of 16-bit pixels; it still counts three components),
    // by the same truncation when it does not dither, faster than a pass over its 8-bit rows.
    constexpr bool kDirect565 = true;
    info->out_color_space = JCS_RGB565;
    info->dither_mode = JDITHER_NONE;
#else
    constexpr bool kDirect565 = false;
    info->out_color_space = info->jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
#endif
    if (!jpeg_start_decompress(info)) return false;
    const int components = info->output_components;
    if ((kDirect565 ? components != 3 : components != 1 && components != 3) ||
        info->output_width != info->image_width || info->output_height != info->image_height) {
        return false;
    }
    Surface* surface = new (std::nothrow) Surface;
    if (!surface) return false;
    *result = surface;  // owned by the caller from here on
    if (!surface->AllocatePixelsToOverwrite(static_cast<int32_t>(info->output_width),
                                            static_cast<int32_t>(info->output_height))) {
        return false;
    }
    JSAMPARRAY buffer = (*info->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE,
                                                   info->output_width * components, 1);
    while (info->output_scanline < info->output_height) {
        const int32_t y = static_cast<int32_t>(info->output_scanline);
        if (jpeg_read_scanlines(info, buffer, 1) != 1) return false;
        uint16_t* row = surface->Row(y);
        const JSAMPLE* in = buffer[0];
        if (kDirect565) {
            std::memcpy(row, in, static_cast<size_t>(surface->m_width) * sizeof(uint16_t));
        } else if (components == 3) {
            for (int32_t x = 0; x < surface->m_width; ++x, in += 3) row[x] = ToRgb565(in[0], in[1], in[2]);
        } else {
            for (int32_t x = 0; x < surface->m_width; ++x, ++in) row[x] = ToRgb565(*in, *in, *in);
        }
    }
    // Reads on to the end marker, so a file cut after its last row still counts as truncated.
    return jpeg_finish_decompress(info) != FALSE;
}

Surface* DecodeJpeg(const uint8_t* data, size_t size) {
    if (size > 0xFFFFFFFFu) return nullptr;
    jpeg_decompress_struct info;
    JpegErrors errors;
    std::memset(&info, 0, sizeof(info));
    std::memset(&errors, 0, sizeof(errors));
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegFail;
    errors.base.emit_message = JpegMessage;
    errors.base.output_message = JpegOutput;
    errors.progress.progress_monitor = JpegProgress;
    Surface* surface = nullptr;
    bool ok = false;
    if (!setjmp(errors.jump)) {
        jpeg_create_decompress(&info);
        info.progress = &errors.progress;
        ok = DecodeJpegInto(&info, &errors, data, size, &surface);
    }
    jpeg_destroy_decompress(&info);
    if (!ok) {
        delete surface;
        return nullptr;
    }
    return surface;
}

}  // namespace

Surface* LoadImageMemory(const uint8_t* data, size_t size) {
    if (!data) return nullptr;
    if (size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0)) {
        return DecodeGif(data, size);
    }
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return DecodeJpeg(data, size);
    return nullptr;
}

Surface* LoadImageFile(const char16_t* path) {
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(path, kMaxImageFileBytes + 1, &bytes) || bytes.size() > kMaxImageFileBytes)
        return nullptr;
    return LoadImageMemory(bytes.data(), bytes.size());
}
