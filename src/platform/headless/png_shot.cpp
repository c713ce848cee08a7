/*
 * Writes a 16-bit frame as an RGB PNG. WritePngRgb565 checks the arguments, owns the file and the
 * row buffer, and moves the finished file into place, while WritePngFile makes the libpng calls
 * and converts one row at a time into that buffer.
 */
#include "platform/headless/png_shot.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace {
// libpng reports errors by longjmp; everything that needs cleaning up lives outside the jump.
bool WritePngFile(FILE* file, const uint16_t* pixels, int32_t width, int32_t height, int32_t pitchPixels,
                  std::vector<uint8_t>* row) {
    // With null handlers libpng uses its default error handling, which jumps to the setjmp point
    // below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Must come before the first call that writes. Neither png nor info is reassigned after it, so
    // both are still valid to destroy after a jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    uint8_t* out = row->data();
    for (int32_t y = 0; y < height; ++y) {
        // The pitch counts pixels, not bytes, and may exceed the width; the surplus is skipped.
        const uint16_t* in = pixels + static_cast<int64_t>(y) * pitchPixels;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = in[x];
            const uint32_t r = p >> 11;
            const uint32_t g = (p >> 5) & 63;
            const uint32_t b = p & 31;
            // The pixel 0x8410 splits into 16, 32 and 16, which widen to 132, 130 and 132.
            out[x * 3 + 0] = static_cast<uint8_t>((r << 3) | (r >> 2));
            out[x * 3 + 1] = static_cast<uint8_t>((g << 2) | (g >> 4));
            out[x * 3 + 2] = static_cast<uint8_t>((b << 3) | (b >> 2));
        }
        png_write_row(png, out);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}
}  // namespace

bool WritePngRgb565(const std::string& path, const uint16_t* pixels, int32_t width, int32_t height,
                    int32_t pitchPixels, std::string* error) {
    if (!pixels || width <= 0 || height <= 0 || pitchPixels < width) {
        *error = path + ": no picture to write";
        return false;
    }
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        *error = path + ": cannot be created";
        return false;
    }
    std::vector<uint8_t> row(static_cast<size_t>(width) * 3);
    const bool written = WritePngFile(file, pixels, width, height, pitchPixels, &row);
    // Closes the file even after a failed write. The result matters because buffered bytes may
    // reach the disk only now, and a full disk can first show here.
    const bool closed = std::fclose(file) == 0;
    // The rename comes last, so a failure before it leaves an earlier picture at path intact and
    // only the temporary file is removed.
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        *error = path + ": could not be written";
        return false;
    }
    return true;
}
