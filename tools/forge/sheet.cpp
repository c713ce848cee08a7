/*
 * Lays out and draws one tall RGB image, then cuts it into numbered PNG pages. WriteContactSheet
 * first fixes the place of each picture and heading, the total height and the rows where a page
 * may end, and only then allocates the buffer and draws. Mockup and font preview positions are
 * worked out again while drawing, so a changed row height has to be changed in both passes. Blit
 * and Text clip to the buffer, while the mockup and preview loops rely on the rows the layout
 * reserved.
 */
#include "sheet.h"

#include <algorithm>

#include "codecs.h"
#include "fonts/font_rules.h"
#include "fonts/freetype_text.h"
#include "forge.h"
#include "mockups.h"
#include "output_files.h"

namespace forge {

namespace {

constexpr int kSheetWidth = 1600;
constexpr int kGap = 8;
// Common viewers refuse or shrink taller images, so the sheet is cut into pages.
constexpr int kPageHeight = 4096;

struct Cell {
    const Painted* p;
    int scale;
    int w, h;  // with the label
};

// Dividing the target offset by scale names the same source pixel scale times in a row, so each
// one becomes a square block. Clipping is per pixel: a picture wider than the sheet is cut at its
// edge.
void Blit(std::vector<uint8_t>& rgb, int sheetW, int sheetH, const Picture565& pic, int x0, int y0, int scale,
          bool light) {
    for (int y = 0; y < pic.height * scale; ++y)
        for (int x = 0; x < pic.width * scale; ++x) {
            int tx = x0 + x, ty = y0 + y;
            if (tx < 0 || ty < 0 || tx >= sheetW || ty >= sheetH) continue;
            size_t si = size_t(y / scale) * pic.width + x / scale;
            uint8_t* d = &rgb[(size_t(ty) * sheetW + tx) * 3];
            // A picture with an empty isKey is drawn without any background pixels. The checker
            // has 8-pixel squares counted from the sheet's corner, not the picture's, so it does
            // not grow with scale: at tx 8, ty 0 the sum is 1, which gives 0x30.
            if (!pic.isKey.empty() && pic.isKey[si]) {
                // Background of keyed pictures: a dark checker (black for light effects).
                int c = light ? 0 : (((tx >> 3) + (ty >> 3)) & 1 ? 0x30 : 0x22);
                d[0] = static_cast<uint8_t>(c);
                d[1] = static_cast<uint8_t>(c);
                d[2] = static_cast<uint8_t>(light ? 0 : c + 10);
                continue;
            }
            int r, g, b;
            From565(pic.px[si], &r, &g, &b);
            d[0] = static_cast<uint8_t>(r);
            d[1] = static_cast<uint8_t>(g);
            d[2] = static_cast<uint8_t>(b);
        }
}

void Text(std::vector<uint8_t>& rgb, int sheetW, int sheetH, const std::string& text, int x, int y, int size,
          Rgb color) {
    GlyphStyle st;
    st.pixelSize = size;
    st.hinting = Hinting::kLight;
    // Long text is cut at the sheet's right edge, and an x at or past that edge draws nothing. The
    // height of size + 6 is what the layout has to reserve: 14 rows for a label of size 8, 20 for
    // a heading of size 14.
    Canvas c(std::min(sheetW - x, MeasureText(st, text) + 4), size + 6);
    if (c.Width() <= 0) return;
    DrawText(c, st, text, 1, size, Paint{color, 1.0});
    for (int j = 0; j < c.Height(); ++j)
        for (int i = 0; i < c.Width(); ++i) {
            const Px& p = c.At(i, j);
            if (p.a <= 0) continue;
            int tx = x + i, ty = y + j;
            if (tx < 0 || ty < 0 || tx >= sheetW || ty >= sheetH) continue;
            uint8_t* d = &rgb[(size_t(ty) * sheetW + tx) * 3];
            // The glyph's colour is already multiplied by its alpha, so only the sheet's share is
            // scaled: with a at 0.25 it keeps three quarters of its value.
            d[0] = static_cast<uint8_t>(To8(p.r + d[0] / 255.0 * (1 - p.a)));
            d[1] = static_cast<uint8_t>(To8(p.g + d[1] / 255.0 * (1 - p.a)));
            d[2] = static_cast<uint8_t>(To8(p.b + d[2] / 255.0 * (1 - p.a)));
        }
}

}  // namespace

// Stops at the first page that cannot be encoded or written; the pages before it stay on disk.
// With nothing at all to show, the sheet is still 24 rows high and gives one page.
std::string WriteContactSheet(const std::string& path, const std::vector<Painted>& painted,
                              const std::vector<PageText>& pages) {
    // Lay out: groups in manifest order, cells left to right.
    struct Placed {
        const Painted* p;
        int x, y, scale;
    };
    struct Header {
        std::string text;
        int y;
    };
    std::vector<Placed> placed;
    std::vector<Header> headers;
    std::vector<FontPreview> previews;
    std::vector<int> breaks;  // rows where a page may end: above a row of cells or a header
    std::string group;
    int x = kGap, y = kGap, rowH = 0;
    for (const Painted& p : painted) {
        if (p.spec.group != group) {
            group = p.spec.group;
            // A row that holds a cell has moved x past the margin and is closed before the header.
            // Only the first group finds x still at the margin.
            if (x > kGap) y += rowH + kGap;
            breaks.push_back(y);
            headers.push_back({group, y});
            y += 22;
            x = kGap;
            rowH = 0;
        }
        int w = p.picture.width, h = p.picture.height;
        int scale = (w <= 40 && h <= 40) ? 2 : 1;
        // The 60-pixel minimum leaves room for a label under a narrow picture: one of 16 by 16 is
        // doubled to 32 but takes a cell 60 wide and 32 + 14 high.
        int cw = std::max(w * scale, 60), ch = h * scale + 14;
        // The second test keeps a picture too wide for any row from wrapping away from an empty
        // one; it stays at the margin and is clipped.
        if (x + cw > kSheetWidth - kGap && x > kGap) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
            breaks.push_back(y);
        }
        placed.push_back({&p, x, y, scale});
        x += cw + kGap;
        rowH = std::max(rowH, ch);
        FontPreview fp;
        if (MakeFontPreview(p, &fp)) previews.push_back(std::move(fp));
    }
    y += rowH + kGap;
    std::vector<Mockup> mockups = MakeMockups(painted, pages);
    int mockTop = y;
    const int perRow = (kSheetWidth - kGap) / (240 + kGap);
    // Rounds up, so with 6 screens to a row a seventh one opens a second row.
    int mockRows = static_cast<int>((mockups.size() + perRow - 1) / perRow);
    breaks.push_back(mockTop);
    // Starts at 1 because the first row must stay with its heading; the break above both is
    // mockTop.
    for (int r = 1; r < mockRows; ++r) breaks.push_back(mockTop + 22 + r * (320 + 14 + kGap));
    if (!mockups.empty()) y += 22 + mockRows * (320 + 14 + kGap);
    int previewTop = y;
    breaks.push_back(previewTop);
    if (!previews.empty()) y += 22;
    for (const FontPreview& fp : previews) {
        y += fp.height * 2 + kGap;
        breaks.push_back(y);
    }
    // From here on the height is fixed, and anything drawn below must fit in what was added to y
    // above.
    int sheetH = y + kGap;
    std::vector<uint8_t> rgb(size_t(kSheetWidth) * sheetH * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 0x10, rgb[i + 1] = 0x12, rgb[i + 2] = 0x18;
    for (const Header& h : headers) Text(rgb, kSheetWidth, sheetH, h.text, kGap, h.y, 14, Hex(0xffd070));
    for (const Placed& pl : placed) {
        const Picture565& pic = pl.p->picture;
        bool light = pl.p->spec.params.Str("mode") == "light";
        Blit(rgb, kSheetWidth, sheetH, pic, pl.x, pl.y, pl.scale, light);
        std::string label = pl.p->spec.name.substr(0, pl.p->spec.name.size() - 4);
        // Reckons five pixels to a character: a cell 60 wide holds 12, so a longer name keeps 11
        // and ends in "~".
        int maxChars = std::max(8, std::max(pic.width * pl.scale, 60) / 5);
        if (static_cast<int>(label.size()) > maxChars) label = label.substr(0, maxChars - 1) + "~";
        Text(rgb, kSheetWidth, sheetH, label, pl.x, pl.y + pic.height * pl.scale, 8, Hex(0x8090a8));
    }
    if (!mockups.empty()) {
        Text(rgb, kSheetWidth, sheetH, "screens laid out by the game's rules", kGap, mockTop, 14,
             Hex(0xffd070));
        for (size_t k = 0; k < mockups.size(); ++k) {
            const Mockup& m = mockups[k];
            int mx = kGap + static_cast<int>(k % perRow) * (240 + kGap);
            int my = mockTop + 22 + static_cast<int>(k / perRow) * (320 + 14 + kGap);
            // Copies without a bounds test: six columns end at 1496, inside the sheet, and the
            // rows were counted into sheetH. Each screen must hold 240 by 320 pixels.
            for (int j = 0; j < 320; ++j)
                for (int i = 0; i < 240; ++i) {
                    const uint8_t* s = &m.screen.rgb[(size_t(j) * 240 + i) * 3];
                    uint8_t* d = &rgb[(size_t(my + j) * kSheetWidth + mx + i) * 3];
                    d[0] = s[0], d[1] = s[1], d[2] = s[2];
                }
            Text(rgb, kSheetWidth, sheetH, m.title, mx, my + 321, 9, Hex(0x8090a8));
        }
    }
    if (!previews.empty()) {
        Text(rgb, kSheetWidth, sheetH, "fonts drawn by the game's rules (2x)", kGap, previewTop, 14,
             Hex(0xffd070));
        int py = previewTop + 22;
        for (const FontPreview& fp : previews) {
            for (int j = 0; j < fp.height * 2; ++j)
                for (int i = 0; i < fp.width * 2 && kGap + i < kSheetWidth; ++i) {
                    const uint8_t* s = &fp.rgb[(size_t(j / 2) * fp.width + i / 2) * 3];
                    uint8_t* d = &rgb[(size_t(py + j) * kSheetWidth + kGap + i) * 3];
                    d[0] = s[0], d[1] = s[1], d[2] = s[2];
                }
            py += fp.height * 2 + kGap;
        }
    }
    // Pages: each ends at the last break that keeps it within kPageHeight (or is cut there when a
    // single row is taller).
    breaks.push_back(sheetH);
    std::vector<std::pair<int, int>> pageRows;
    for (int top = 0; top < sheetH;) {
        int bottom = top;
        // Takes the largest fitting break, so the list needs no sorting and may hold duplicates.
        // With breaks at 3000, 4000 and 5000, a page from 0 ends at 4000 and the next can reach
        // 8096.
        for (int b : breaks)
            if (b > top && b - top <= kPageHeight) bottom = std::max(bottom, b);
        // Without this cut a stretch of more than kPageHeight rows with no break would leave top
        // unchanged and the loop would not end.
        if (bottom == top) bottom = std::min(sheetH, top + kPageHeight);
        pageRows.push_back({top, bottom});
        top = bottom;
    }
    for (size_t k = 0; k < pageRows.size(); ++k) {
        const auto [top, bottom] = pageRows[k];
        std::vector<uint8_t> page(rgb.begin() + ptrdiff_t(size_t(top) * kSheetWidth * 3),
                                  rgb.begin() + ptrdiff_t(size_t(bottom) * kSheetWidth * 3));
        std::string err;
        std::vector<uint8_t> png = EncodePng(kSheetWidth, bottom - top, page, &err);
        if (png.empty()) return err;
        const std::string name = SheetPagePath(path, static_cast<int>(k) + 1);
        if (!WriteFileAtomic(name, png)) return "cannot write " + name;
    }
    return "";
}

std::string SheetPagePath(const std::string& path, int page) {
    const size_t slash = path.find_last_of("/\\");
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a directory: "out.d/sheet" becomes "out.d/sheet-1",
    // while "out/sheet.png" becomes "out/sheet-1.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) dot = path.size();
    return path.substr(0, dot) + "-" + std::to_string(page) + path.substr(dot);
}

}  // namespace forge
