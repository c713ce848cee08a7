/*
 * Turns a finished picture into GIF or JPEG bytes, and plain RGB rows into PNG, entirely in
 * memory. GIF goes through BuildPalette, which yields the colours and one index per pixel, and
 * EncodeGif then pads those colours to a power-of-two table. JPEG reads the untruncated rgb8
 * buffer instead of the 565 pixels. Library failure ends in an empty vector with a text in *error.
 * libjpeg and libpng report errors by jumping, so their encoders set the return point before the
 * encoding calls.
 */
#include "codecs.h"

#include <gif_lib.h>
// clang-format off
#include <cstdio>  // before jpeglib.h, which uses FILE without including it
#include <jpeglib.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace forge {

namespace {

// A 565 colour and the number of non-key pixels that have it.
struct ColorCount {
    uint16_t c;
    uint32_t n;
};

// Axis 0 is red (0 to 31), 1 green (0 to 63), other values blue (0 to 31).
int Channel(uint16_t c, int axis) {
    switch (axis) {
        case 0:
            return (c >> 11) & 31;
        case 1:
            return (c >> 5) & 63;
        default:
            return c & 31;
    }
}

// Channel ranges weighted to the eye: green has twice the steps of red and blue.
double AxisScale(int axis) {
    // The 0.5 cancels green's finer steps before the weight applies, so a full range counts 31 for
    // red, 37.8 for green and 21.7 for blue.
    return axis == 1 ? 0.5 * 1.2 : (axis == 0 ? 1.0 : 0.7);
}

// A half-open range of the colour list. Boxes never overlap, so sorting inside one leaves the
// others valid.
struct Box {
    size_t begin, end;  // into the colour list
    uint64_t weight;
};

// Pixel-weighted mean per channel, rounded by adding n / 2. Three pixels of red 10 and one of red
// 13 sum to 43, and (43 + 2) / 4 gives 11.
uint16_t MeanColor(const std::vector<ColorCount>& cs, const Box& b) {
    uint64_t sr = 0, sg = 0, sb = 0, n = 0;
    for (size_t i = b.begin; i < b.end; ++i) {
        sr += uint64_t(Channel(cs[i].c, 0)) * cs[i].n;
        sg += uint64_t(Channel(cs[i].c, 1)) * cs[i].n;
        sb += uint64_t(Channel(cs[i].c, 2)) * cs[i].n;
        n += cs[i].n;
    }
    if (n == 0) return cs[b.begin].c;
    int r = int((sr + n / 2) / n), g = int((sg + n / 2) / n), bl = int((sb + n / 2) / n);
    return static_cast<uint16_t>((r << 11) | (g << 5) | bl);
}

// Doubling red and blue brings their 5-bit steps to green's 6-bit scale. One step then costs 12 in
// red, 4 in green and 8 in blue.
int Dist(uint16_t a, uint16_t b) {
    int dr = (Channel(a, 0) - Channel(b, 0)) * 2, dg = Channel(a, 1) - Channel(b, 1),
        db = (Channel(a, 2) - Channel(b, 2)) * 2;
    return dr * dr * 3 + dg * dg * 4 + db * db * 2;
}

}  // namespace

void BuildPalette(const Picture565& pic, std::vector<uint16_t>* palette, std::vector<uint8_t>* indices) {
    const size_t n = pic.px.size();
    std::vector<uint32_t> hist(65536, 0);
    bool hasKey = false;
    for (size_t i = 0; i < n; ++i) {
        if (!pic.isKey.empty() && pic.isKey[i]) {
            hasKey = true;
            continue;
        }
        hist[pic.px[i]]++;
    }
    std::vector<ColorCount> colors;
    for (uint32_t c = 0; c < 65536; ++c)
        if (hist[c]) colors.push_back({static_cast<uint16_t>(c), hist[c]});
    // Entry 0 is reserved for the key when at least one pixel is marked as key.
    const size_t room = hasKey ? 255 : 256;
    palette->clear();
    if (hasKey) palette->push_back(*pic.key);
    // Palette index per 565 colour, -1 while unknown. int16_t holds both 255 and -1.
    std::vector<int16_t> lookup(65536, -1);
    if (colors.size() <= room) {
        for (const auto& cc : colors) {
            lookup[cc.c] = static_cast<int16_t>(palette->size());
            palette->push_back(cc.c);
        }
    } else {
        std::vector<Box> boxes{{0, colors.size(), 0}};
        for (const auto& cc : colors) boxes[0].weight += cc.n;
        while (boxes.size() < room) {
            // Split the box with the widest weighted spread.
            int best = -1, bestAxis = 0;
            double bestScore = 0;
            for (size_t k = 0; k < boxes.size(); ++k) {
                const Box& b = boxes[k];
                // A single colour cannot be split.
                if (b.end - b.begin < 2) continue;
                for (int axis = 0; axis < 3; ++axis) {
                    int lo = 255, hi = -1;
                    for (size_t i = b.begin; i < b.end; ++i) {
                        int v = Channel(colors[i].c, axis);
                        lo = std::min(lo, v);
                        hi = std::max(hi, v);
                    }
                    // The square root lets busy boxes go first without drowning wide, rare ones: a
                    // red spread of 10 over 100 pixels scores 100, a spread of 4 over 400 pixels
                    // scores 80.
                    double score = (hi - lo) * AxisScale(axis) * Sqrt(double(b.weight));
                    if (score > bestScore) bestScore = score, best = int(k), bestAxis = axis;
                }
            }
            if (best < 0) break;
            Box b = boxes[best];
            std::stable_sort(colors.begin() + b.begin, colors.begin() + b.end,
                             [bestAxis](const ColorCount& l, const ColorCount& r) {
                                 int a = Channel(l.c, bestAxis), c = Channel(r.c, bestAxis);
                                 // Ties fall back to the colour value, so the order is fully
                                 // determined.
                                 return a != c ? a < c : l.c < r.c;
                             });
            // The cut falls where about half the pixels lie on each side, and the loop stops one
            // short of the end so that the right box keeps a colour.
            uint64_t half = b.weight / 2, acc = 0;
            size_t cut = b.begin;
            while (cut < b.end - 1 && acc + colors[cut].n <= half) acc += colors[cut++].n;
            // A first colour holding more than half the pixels would leave the left box empty.
            // With counts 5, 1, 1, 1 half is 4, so the cut is moved past the 5.
            if (cut == b.begin) acc += colors[cut++].n;
            Box l{b.begin, cut, 0}, r{cut, b.end, 0};
            for (size_t i = l.begin; i < l.end; ++i) l.weight += colors[i].n;
            r.weight = b.weight - l.weight;
            boxes[best] = l;
            boxes.push_back(r);
        }
        for (const Box& b : boxes) {
            uint16_t m = MeanColor(colors, b);
            if (hasKey && m == *pic.key) m ^= 1;  // never let a sprite colour become the key
            palette->push_back(m);
        }
    }
    // Map every colour to its nearest non-key entry.
    size_t first = hasKey ? 1 : 0;
    indices->assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (!pic.isKey.empty() && pic.isKey[i]) {
            (*indices)[i] = 0;
            continue;
        }
        uint16_t c = pic.px[i];
        // After a median cut nothing is in lookup yet, so a colour is searched at its first pixel
        // and the result is reused for later ones. The search starts at first, which keeps it off
        // the key entry.
        if (lookup[c] < 0) {
            int bestD = 1 << 30;
            size_t bestK = first;
            for (size_t k = first; k < palette->size(); ++k) {
                int d = Dist(c, (*palette)[k]);
                if (d < bestD) bestD = d, bestK = k;
            }
            lookup[c] = static_cast<int16_t>(bestK);
        }
        (*indices)[i] = static_cast<uint8_t>(lookup[c]);
    }
}

namespace {

// giflib's output callback. Returning less than length would signal a write error.
int GifWrite(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

}  // namespace

std::vector<uint8_t> EncodeGif(const Picture565& pic, std::string* error) {
    std::vector<uint16_t> palette;
    std::vector<uint8_t> indices;
    BuildPalette(pic, &palette, &indices);
    // giflib wants a power-of-two colour map: 5 colours need 3 bits and a table of 8. The unused
    // tail stays black and no index points to it.
    int bits = 1;
    while ((1u << bits) < palette.size()) ++bits;
    std::vector<GifColorType> colors(size_t(1) << bits);
    for (size_t k = 0; k < palette.size(); ++k) {
        int r, g, b;
        From565(palette[k], &r, &g, &b);
        colors[k] = {static_cast<GifByteType>(r), static_cast<GifByteType>(g), static_cast<GifByteType>(b)};
    }
    std::vector<uint8_t> out;
    int err = 0;
    // The address of out is kept as UserData, so out must live until the file is closed.
    GifFileType* gif = EGifOpen(&out, GifWrite, &err);
    if (!gif) {
        *error = "giflib could not start a file";
        return {};
    }
    ColorMapObject* map = GifMakeMapObject(1 << bits, colors.data());
    bool ok = map && EGifPutScreenDesc(gif, pic.width, pic.height, bits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, pic.width, pic.height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < pic.height; ++y)
        ok = EGifPutLine(gif, indices.data() + size_t(y) * pic.width, pic.width) == GIF_OK;
    // giflib keeps its own copy of the map, so this one is freed on success and failure alike.
    if (map) GifFreeMapObject(map);
    // Closing writes the trailer, so its result counts too. It also runs after an earlier failure,
    // to release the handle.
    if (EGifCloseFile(gif, &err) != GIF_OK) ok = false;
    if (!ok) {
        *error = "giflib failed to write the picture";
        return {};
    }
    return out;
}

namespace {

// mgr must stay the first member, because JpegFail casts the pointer to it back to JpegErr.
struct JpegErr {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// Replaces libjpeg's default handler, which exits the process. It must not return, hence the jump.
void JpegFail(j_common_ptr info) {
    auto* e = reinterpret_cast<JpegErr*>(info->err);
    std::longjmp(e->jump, 1);
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const Picture565& pic, int quality, std::string* error) {
    jpeg_compress_struct info;
    JpegErr err;
    info.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    unsigned char* mem = nullptr;
    unsigned long memSize = 0;
    // Built before setjmp, so a jump back does not skip its destructor.
    std::vector<uint8_t> row(size_t(pic.width) * 3);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&info);
        std::free(mem);
        *error = "libjpeg failed to write the picture";
        return {};
    }
    jpeg_create_compress(&info);
    // libjpeg allocates and grows this buffer, and the caller has to free it.
    jpeg_mem_dest(&info, &mem, &memSize);
    info.image_width = static_cast<JDIMENSION>(pic.width);
    info.image_height = static_cast<JDIMENSION>(pic.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Needs in_color_space set first, and must precede the settings below because it resets them.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.dct_method = JDCT_ISLOW;
    info.optimize_coding = TRUE;
    // Full-resolution colour: the pictures are small and sharp colour edges matter more than bytes.
    for (int c = 0; c < info.num_components; ++c) {
        info.comp_info[c].h_samp_factor = 1;
        info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, so the loop has no counter of its own.
    while (info.next_scanline < info.image_height) {
        const uint8_t* src = pic.rgb8.data() + size_t(info.next_scanline) * pic.width * 3;
        // libjpeg takes non-const rows, so the const picture is copied.
        std::memcpy(row.data(), src, row.size());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // mem and memSize are final only after jpeg_finish_compress.
    std::vector<uint8_t> out(mem, mem + memSize);
    jpeg_destroy_compress(&info);
    std::free(mem);
    return out;
}

namespace {

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// The bytes are already in the vector, so there is nothing to flush.
void PngFlush(png_structp) {}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgb, std::string* error) {
    std::vector<uint8_t> out;
    // With null handlers libpng reports errors by jumping to png_jmpbuf.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        *error = "libpng could not start a file";
        return {};
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        *error = "libpng failed to write the picture";
        return {};
    }
    png_set_write_fn(png, &out, PngWrite, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgb.data() + size_t(y) * width * 3));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace forge
