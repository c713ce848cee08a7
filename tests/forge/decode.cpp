/*
 * Turns a GIF or JPEG held in memory into rows of RGB565 pixels, top row first. DecodePicture
 * picks the decoder from the leading bytes, and both decoders pack their colours through the same
 * function. giflib pulls its input through a read callback, while libjpeg takes the buffer
 * directly and reports errors by a long jump. On failure the result is false, and the output may
 * already have been partly written.
 */
#include "forge/decode.h"

#include <gif_lib.h>
// clang-format off
#include <cstdio>  // before jpeglib.h, which uses FILE without including it
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {

struct Reader {
    const uint8_t* data;
    size_t size, pos;
};

int GifRead(GifFileType* gif, GifByteType* buf, int n) {
    auto* r = static_cast<Reader*>(gif->UserData);
    // pos never passes size, so the subtraction cannot wrap. At the end of the data the count
    // comes back short, which giflib takes as a read error.
    size_t take = std::min(size_t(n), r->size - r->pos);
    std::memcpy(buf, r->data + r->pos, take);
    r->pos += take;
    return static_cast<int>(take);
}

// Low bits are dropped, not rounded: (255, 128, 7) gives 31, 32 and 0, packed as 0xFC00.
uint16_t Pack(int r, int g, int b) {
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

bool DecodeGif(const uint8_t* data, size_t size, Decoded* out) {
    Reader r{data, size, 0};
    int err = 0;
    GifFileType* gif = DGifOpen(&r, GifRead, &err);
    if (!gif) return false;
    bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0;
    if (ok) {
        const SavedImage& im = gif->SavedImages[0];
        // A frame's own palette goes before the shared one. Both may be absent, so map is tested
        // before use.
        ColorMapObject* map = im.ImageDesc.ColorMap ? im.ImageDesc.ColorMap : gif->SColorMap;
        out->width = gif->SWidth;
        out->height = gif->SHeight;
        // The loop below indexes the frame's raster by the screen's size, so the first frame must
        // cover the whole screen.
        ok = map && im.ImageDesc.Width == gif->SWidth && im.ImageDesc.Height == gif->SHeight;
        if (ok) {
            out->px.resize(size_t(out->width) * out->height);
            for (size_t i = 0; i < out->px.size(); ++i) {
                int idx = im.RasterBits[i];
                if (idx >= map->ColorCount) {
                    ok = false;
                    break;
                }
                const GifColorType& c = map->Colors[idx];
                out->px[i] = Pack(c.Red, c.Green, c.Blue);
            }
        }
    }
    DGifCloseFile(gif, &err);
    return ok;
}

struct JpegErr {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return, and its default ends the process. The cast
// holds because mgr is the first member of JpegErr.
void JpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErr*>(info->err)->jump, 1);
}

bool DecodeJpeg(const uint8_t* data, size_t size, Decoded* out) {
    jpeg_decompress_struct info;
    JpegErr err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    std::vector<uint8_t> row;  // before the jump point: a longjmp must not skip its destructor
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Must come after the header is read, which sets a default, and before decompression starts.
    // It gives three bytes per pixel, as the row buffer expects.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out->width = static_cast<int>(info.output_width);
    out->height = static_cast<int>(info.output_height);
    out->px.assign(size_t(out->width) * out->height, 0);
    row.resize(size_t(out->width) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[1] = {row.data()};
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        int y = static_cast<int>(info.output_scanline);
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < out->width; ++x)
            out->px[size_t(y) * out->width + x] = Pack(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

bool DecodePicture(const uint8_t* data, size_t size, Decoded* out) {
    // The size is tested first so that a short buffer is not read past its end.
    if (size >= 6 && std::memcmp(data, "GIF", 3) == 0) return DecodeGif(data, size, out);
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8) return DecodeJpeg(data, size, out);
    return false;
}
