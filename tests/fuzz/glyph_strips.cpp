// The fonts' pictures: the glyph strips whose marker rows give each glyph's columns, and the
// pictures of the table-driven fonts whose columns are fixed. An input is one GIF picture, put
// in a pack under every font picture's name; each font is loaded from it and draws a line.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "shell/font.h"
#include "shell/glyph_table_font.h"
#include "shell/image_pack.h"

namespace {
const char* const kPictures[] = {"basefont2.gif", "smartfontbig.gif", "text1.gif", "text2.gif", "text3.gif",
                                 "text4.gif",     "text5.gif",        "text6.gif", "text7.gif"};
constexpr char16_t kLine[] = u"KOVRANE Wave 12: +350 {pts} & the quick fox! ~\u00e9";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string index;
    for (const char* name : kPictures) index += std::string(name) + " 0 " + std::to_string(size) + "\n";
    fuzz::WriteScratchFile("images/index.txt", reinterpret_cast<const uint8_t*>(index.data()), index.size());
    fuzz::WriteScratchFile("images/pack.pak", data, size);
    Rasterizer* display = fuzz::ScratchDisplay();
    LoadImagePack(u"images\\index.txt", u"images\\pack.pak");
    {
        fuzz::QuietStderr quiet;
        // Two strips as the game loads its own: key 0 from code 65, key 1 from code 33.
        Font strips[2];
        LoadFont(strips[0], display, u"basefont2.gif", 0, 65, 1, -1, 6);
        LoadFont(strips[1], display, u"smartfontbig.gif", 1, 33, 1, 7, 6);
        for (const Font& font : strips) {
            DrawText(font, 120, 100, kLine, kNoTint, true, false, display);
            DrawText(font, -30, 300, kLine, 0x07E0, false, false, display);
            DrawTextWrapped(font, 10, 10, 20, 200, kLine, kNoTint, display);
            DrawGlyphScaled(font, 120.0f, 160.0f, 7.5f, u'K', display);
            FreeImage(&const_cast<Font&>(font).m_strip);
        }
        LoadTextFont1();
        LoadTextFont2();
        LoadDigitalFonts();
        for (GlyphTableFont* font :
             {&g_fontText1, &g_fontText2, &g_fontDigital1, &g_fontDigital5, &g_fontDigital9}) {
            DrawGlyphTableText(10, 50, *font, kLine, kNoTint, false, display);
            DrawGlyphTableText(120, 250, *font, u"&\u00ff\u0010\u0020red& 0123456789", 0xF800, true, display);
        }
        for (GlyphTableFont* font :
             {&g_fontText1, &g_fontText2, &g_fontDigital1, &g_fontDigital2, &g_fontDigital3, &g_fontDigital4,
              &g_fontDigital5, &g_fontDigital6, &g_fontDigital7, &g_fontDigital8, &g_fontDigital9}) {
            FreeImage(&font->m_picture);
        }
    }
    g_packFile.Close();
    return 0;
}
