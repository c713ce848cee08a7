/*
 * Renders single glyphs through one shared FreeType library and lays them out as lines on a
 * Canvas. RenderGlyph and Metrics take g_lock and go through RenderLocked, which looks in the
 * cache first and otherwise loads the face through FaceFor. The line functions fetch one glyph at
 * a time and advance a pen in whole pixels. DrawLabel puts the text on a layer of its own, then
 * paints glow, outline and gradient fill in that order.
 */
#include "fonts/freetype_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

#include "manifest.h"

namespace forge {

namespace {

// Not recursive: code that already holds it must call RenderLocked, because RenderGlyph would lock
// again.
std::mutex g_lock;
std::string g_folder = "/usr/share/fonts/truetype/dejavu";
FT_Library g_library = nullptr;
std::map<std::string, FT_Face> g_faces;

using GlyphKey = std::tuple<std::string, int, int, int64_t, int64_t, uint32_t>;
// Scale and slant enter the key as 16.16 integers, so lookups compare exactly. Entries stay for
// the life of the process.
std::map<GlyphKey, GlyphBitmap> g_cache;

// Needs g_lock held. The library starts with the first face asked for, and a face that fails to
// open is not stored, so the next call tries again.
FT_Face FaceFor(const std::string& file) {
    if (!g_library && FT_Init_FreeType(&g_library) != 0) throw ForgeError("FreeType could not start");
    auto it = g_faces.find(file);
    if (it != g_faces.end()) return it->second;
    std::string path = g_folder + "/" + file;
    FT_Face face = nullptr;
    if (FT_New_Face(g_library, path.c_str(), 0, &face) != 0)
        throw ForgeError("cannot open font " + path + " (" + FontPackageHint(file) + ")");
    g_faces[file] = face;
    return face;
}

int64_t Fixed(double v) {
    return static_cast<int64_t>(Floor(v * 65536.0 + 0.5));
}

GlyphBitmap RenderLocked(const GlyphStyle& style, char32_t ch) {
    GlyphKey key{style.file,          style.pixelSize,    static_cast<int>(style.hinting),
                 Fixed(style.xScale), Fixed(style.slant), static_cast<uint32_t>(ch)};
    auto it = g_cache.find(key);
    if (it != g_cache.end()) return it->second;
    FT_Face face = FaceFor(style.file);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style.pixelSize));
    FT_Matrix m;
    m.xx = static_cast<FT_Fixed>(Fixed(style.xScale));
    // Shifts points right in proportion to their height: at slant 0.2, a point 10 pixels above the
    // baseline moves 2 pixels.
    m.xy = static_cast<FT_Fixed>(Fixed(style.slant));
    m.yx = 0;
    m.yy = 0x10000;
    bool transformed = style.xScale != 1.0 || style.slant != 0.0;
    // The transform belongs to the face, which all styles of the same file share, so it is set for
    // each rendering and taken off again afterwards.
    FT_Set_Transform(face, transformed ? &m : nullptr, nullptr);
    FT_Int32 flags = FT_LOAD_DEFAULT;
    FT_Render_Mode mode = FT_RENDER_MODE_NORMAL;
    switch (style.hinting) {
        case Hinting::kNone:
            flags = FT_LOAD_NO_HINTING;
            break;
        case Hinting::kLight:
            flags = FT_LOAD_TARGET_LIGHT;
            mode = FT_RENDER_MODE_LIGHT;
            break;
        case Hinting::kNormal:
            flags = FT_LOAD_TARGET_NORMAL;
            break;
        // The load target and the render mode have to agree; this pair yields one bit per pixel,
        // unpacked below.
        case Hinting::kMono:
            flags = FT_LOAD_TARGET_MONO;
            mode = FT_RENDER_MODE_MONO;
            break;
    }
    GlyphBitmap g;
    FT_UInt index = FT_Get_Char_Index(face, ch);
    // If loading or rendering fails, g stays empty with advance 0 and is cached like any other
    // result. A character the font lacks has index 0, the font's missing-glyph shape.
    if (FT_Load_Glyph(face, index, flags) == 0 && FT_Render_Glyph(face->glyph, mode) == 0) {
        const FT_Bitmap& bm = face->glyph->bitmap;
        g.width = static_cast<int>(bm.width);
        g.rows = static_cast<int>(bm.rows);
        g.left = face->glyph->bitmap_left;
        g.top = face->glyph->bitmap_top;
        // Advances come in 1/64 pixel, and adding 32 rounds to the nearest whole one: 480 (7.5
        // pixels) gives 8.
        g.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
        g.coverage.resize(size_t(g.width) * g.rows);
        for (int y = 0; y < g.rows; ++y)
            for (int x = 0; x < g.width; ++x) {
                const unsigned char* row = bm.buffer + y * bm.pitch;
                uint8_t v;
                // One-bit rows hold the leftmost pixel in the highest bit: x = 10 is byte 1, mask
                // 0x20.
                if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
                    v = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
                else
                    v = row[x];
                g.coverage[size_t(y) * g.width + x] = v;
            }
    }
    FT_Set_Transform(face, nullptr, nullptr);
    g_cache[key] = g;
    return g;
}

}  // namespace

std::string FontPackageFor(const std::string& file) {
    // Debian splits the family: the core package has only the plain and bold faces of Sans,
    // Sans Mono and Serif; every other face (the condensed ones the labels use) is in -extra.
    static const char* const kCoreFaces[] = {"DejaVuSans.ttf",     "DejaVuSans-Bold.ttf",
                                             "DejaVuSansMono.ttf", "DejaVuSansMono-Bold.ttf",
                                             "DejaVuSerif.ttf",    "DejaVuSerif-Bold.ttf"};
    for (const char* core : kCoreFaces)
        if (file == core) return "fonts-dejavu-core";
    // Searching backwards from position 0 can match only there, which makes this a prefix test.
    if (file.rfind("DejaVu", 0) == 0) return "fonts-dejavu-extra";
    return "";
}

std::string FontPackageHint(const std::string& file) {
    const std::string package = FontPackageFor(file);
    if (package.empty()) return "pass --fonts DIR with a folder that holds it";
    return "it is in the Debian package " + package + ": apt-get install " + package +
           ", or pass --fonts DIR";
}

// Open faces and cached glyphs are kept by file name, so the folder has to be set before the first
// glyph of a file is rendered.
void SetFontFolder(const std::string& folder) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_folder = folder;
}

const std::string& FontFolder() {
    return g_folder;
}

GlyphBitmap RenderGlyph(const GlyphStyle& style, char32_t ch) {
    std::lock_guard<std::mutex> hold(g_lock);
    return RenderLocked(style, ch);
}

FaceMetrics Metrics(const GlyphStyle& style) {
    std::lock_guard<std::mutex> hold(g_lock);
    FT_Face face = FaceFor(style.file);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(style.pixelSize));
    FaceMetrics m;
    m.ascender = static_cast<int>((face->size->metrics.ascender + 32) >> 6);
    // FreeType gives the descender as a negative number below the baseline; the sign is turned to
    // make it a positive depth.
    m.descender = static_cast<int>((-face->size->metrics.descender + 32) >> 6);
    GlyphBitmap h = RenderLocked(style, U'H');
    GlyphBitmap x = RenderLocked(style, U'x');
    // Taken from the rendered bitmaps, so hinting is included in both heights.
    m.capHeight = h.top;
    m.xHeight = x.top;
    return m;
}

int MeasureText(const GlyphStyle& style, const std::string& text, int tracking) {
    int w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Each byte is one code point; the cast keeps bytes from 128 up from becoming negative.
        // Three glyphs of advance 7 with tracking 1 measure 23.
        GlyphBitmap g = RenderGlyph(style, static_cast<unsigned char>(text[i]));
        w += g.advance + (i + 1 < text.size() ? tracking : 0);
    }
    return w;
}

double DrawText(Canvas& canvas, const GlyphStyle& style, const std::string& text, double x, double y,
                const Shader& shader, int tracking, Blend blend) {
    double pen = Floor(x + 0.5);
    int by = static_cast<int>(Floor(y + 0.5));
    for (unsigned char c : text) {
        GlyphBitmap g = RenderGlyph(style, c);
        // top counts upward from the baseline while canvas rows count downward, hence the
        // subtraction.
        int ox = static_cast<int>(pen) + g.left, oy = by - g.top;
        for (int j = 0; j < g.rows; ++j)
            for (int i = 0; i < g.width; ++i) {
                uint8_t v = g.coverage[size_t(j) * g.width + i];
                if (!v) continue;
                int px = ox + i, py = oy + j;
                canvas.Put(px, py, shader(px + 0.5, py + 0.5), v / 255.0, blend);
            }
        pen += g.advance + tracking;
    }
    // Removes the tracking added after the last glyph, so a non-empty line ends at its start plus
    // MeasureText.
    return pen - tracking;
}

double DrawText(Canvas& canvas, const GlyphStyle& style, const std::string& text, double x, double y,
                Paint paint, int tracking) {
    return DrawText(
        canvas, style, text, x, y, [paint](double, double) { return paint; }, tracking);
}

void DrawTextCentered(Canvas& canvas, const GlyphStyle& style, const std::string& text, double cx, double y,
                      const Shader& shader, int tracking) {
    int w = MeasureText(style, text, tracking);
    DrawText(canvas, style, text, Floor(cx - w / 2.0 + 0.5), y, shader, tracking);
}

void DrawLabel(Canvas& canvas, const GlyphStyle& style, const std::string& text, double cx, double baseline,
               const LabelLook& look, int tracking) {
    int w = MeasureText(style, text, tracking);
    double x = Floor(cx - w / 2.0 + 0.5);
    FaceMetrics m = Metrics(style);
    double top = baseline - m.capHeight, bottom = baseline;
    // The glyph coverage on its own layer, so outline and glow can grow from it.
    Canvas layer(canvas.Width(), canvas.Height());
    DrawText(layer, style, text, x, baseline, Paint{{1, 1, 1}, 1.0}, tracking);
    if (look.glow > 0) {
        // Blurs a copy, because the outline and the fill still need the sharp layer.
        Canvas glow = layer;
        glow.Blur(1.5, 2);
        for (int y = 0; y < canvas.Height(); ++y)
            for (int xx = 0; xx < canvas.Width(); ++xx) {
                double a = glow.At(xx, y).a * look.glow;
                if (a > 0) canvas.Put(xx, y, {look.top, 1.0}, a, Blend::kAdd);
            }
    }
    if (look.outlineWidth > 0) {
        int r = static_cast<int>(look.outlineWidth + 0.5);
        for (int y = 0; y < canvas.Height(); ++y)
            for (int xx = 0; xx < canvas.Width(); ++xx) {
                double a = 0;
                // Takes the strongest alpha in a square of radius r, which grows the glyph by r
                // pixels: width 1.0 gives r = 1 and a 3 x 3 square. The body is covered too, so
                // the fill has to come last.
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        int sx = xx + dx, sy = y + dy;
                        if (layer.Inside(sx, sy)) a = std::max(a, layer.At(sx, sy).a);
                    }
                if (a > 0) canvas.Put(xx, y, {look.outline, 1.0}, a);
            }
    }
    for (int y = 0; y < canvas.Height(); ++y)
        for (int xx = 0; xx < canvas.Width(); ++xx) {
            double a = layer.At(xx, y).a;
            if (a <= 0) continue;
            // With the baseline at 20 and a cap height of 9, row 11 gets t = 0.06 and row 19 gets
            // 0.94; descenders clamp to the bottom colour. The lower limit of 1 prevents a
            // division by zero when 'H' has no height.
            double t = Clamp01((y + 0.5 - top) / std::max(1.0, bottom - top));
            canvas.Put(xx, y, {Mix(look.top, look.bottom, t), 1.0}, a);
        }
}

}  // namespace forge
