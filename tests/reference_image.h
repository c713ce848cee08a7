// Reference images: a picture drawn off-screen must equal a PNG kept in the test folder's
// reference/ pixel for pixel. The PNGs hold RGB565 widened by repeating the top bits; reading
// truncates them back, so the comparison is exact.
//
// To regenerate the references on purpose (after a deliberate change to a picture, a font or the
// way they are drawn), run the test binary with KOVRANE_UPDATE_REFERENCES=1, for example
//   KOVRANE_UPDATE_REFERENCES=1 build/kovrane_tests_space --gtest_filter='*Reference*'
// An environment variable rather than a command-line flag, since the binaries' main is
// GoogleTest's. On a mismatch the drawn image is written to reference_actual/NAME.actual.png in
// the build folder.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/png_shot.h"
#include "platform/surface.h"

namespace reference_image {

struct Image {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> pixels;
};

// libpng reports errors by longjmp: nothing with a destructor lives in this function's frame.
inline bool ReadPngRows(FILE* file, Image* image, std::vector<uint8_t>* row) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB || png_get_bit_depth(png, info) != 8 ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE || png_get_image_width(png, info) > 4096 ||
        png_get_image_height(png, info) > 4096) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    image->width = static_cast<int32_t>(png_get_image_width(png, info));
    image->height = static_cast<int32_t>(png_get_image_height(png, info));
    image->pixels.assign(static_cast<size_t>(image->width) * static_cast<size_t>(image->height), 0);
    row->assign(static_cast<size_t>(image->width) * 3, 0);
    for (int32_t y = 0; y < image->height; ++y) {
        png_read_row(png, row->data(), nullptr);
        for (int32_t x = 0; x < image->width; ++x) {
            const uint8_t* p = row->data() + x * 3;
            image->pixels[static_cast<size_t>(y * image->width + x)] =
                static_cast<uint16_t>(((p[0] >> 3) << 11) | ((p[1] >> 2) << 5) | (p[2] >> 3));
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

inline bool ReadPng(const std::string& path, Image* image) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::vector<uint8_t> row;
    const bool read = ReadPngRows(file, image, &row);
    std::fclose(file);
    return read;
}

inline bool UpdatingReferences() {
    const char* flag = std::getenv("KOVRANE_UPDATE_REFERENCES");
    return flag && std::string(flag) == "1";
}

// Compares the whole surface with KOVRANE_TEST_DATA_DIR/reference/NAME.png (or writes it there
// while updating), adding a failure with the first differing pixel.
inline void ExpectMatchesReference(const Surface& drawn, const std::string& name) {
    SCOPED_TRACE(name);
    const int32_t width = drawn.m_width;
    const int32_t height = drawn.m_height;
    const std::string referenceFolder = std::string(KOVRANE_TEST_DATA_DIR) + "/reference/";
    const std::filesystem::path actualFolder =
        std::filesystem::path(KOVRANE_GAME_DIR).parent_path() / "reference_actual";
    const std::string reference = referenceFolder + name + ".png";
    std::string error;
    if (UpdatingReferences()) {
        std::filesystem::create_directories(referenceFolder);
        EXPECT_TRUE(WritePngRgb565(reference, drawn.m_pixels, width, height, drawn.m_pitch * 2, &error))
            << error;
        return;
    }
    Image expected;
    bool same = ReadPng(reference, &expected);
    EXPECT_TRUE(same) << reference << " does not read as an RGB PNG";
    if (same && (expected.width != width || expected.height != height)) {
        ADD_FAILURE() << reference << " is " << expected.width << " x " << expected.height;
        same = false;
    }
    if (same) {
        int32_t differing = 0;
        int32_t firstX = -1;
        int32_t firstY = -1;
        uint16_t firstDrawn = 0;
        uint16_t firstWanted = 0;
        for (int32_t y = 0; y < height; ++y) {
            for (int32_t x = 0; x < width; ++x) {
                const uint16_t got = drawn.Row(y)[x];
                const uint16_t wanted = expected.pixels[static_cast<size_t>(y * width + x)];
                if (got == wanted) continue;
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                    firstDrawn = got;
                    firstWanted = wanted;
                }
            }
        }
        EXPECT_EQ(differing, 0) << "pixels differ, the first at (" << firstX << ", " << firstY
                                << "): drawn 0x" << std::hex << firstDrawn << ", reference 0x" << firstWanted
                                << std::dec;
        same = differing == 0;
    }
    if (!same) {
        std::filesystem::create_directories(actualFolder);
        const std::string actual = (actualFolder / (name + ".actual.png")).string();
        EXPECT_TRUE(WritePngRgb565(actual, drawn.m_pixels, width, height, drawn.m_pitch * 2, &error))
            << error;
        ADD_FAILURE() << "drawn image written to " << actual
                      << "; set KOVRANE_UPDATE_REFERENCES=1 to accept it as the reference";
    }
}

}  // namespace reference_image
