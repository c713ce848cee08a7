#include "mockups.h"

#include <map>
#include <sstream>

#include "core/rng.h"
#include "fonts/glyph_tables.h"
#include "fonts/page_layout.h"
#include "forge.h"

namespace forge {

namespace {

class Screen {
  public:
    Screen(const std::map<std::string, const Painted*>& pics) : m_pics(pics) { m_out.Resize(240, 320, 0); }

    bool Has(const std::string& name) const { return m_pics.count(name) != 0; }
    void Fill(uint16_t c, int x0 = 0, int y0 = 0, int x1 = 240, int y1 = 320) {
        for (int y = std::max(0, y0); y < std::min(320, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(240, x1); ++x) Put(x, y, c);
    }
    // A keyed blit of a part of a picture (the whole picture when w or h is 0).
    void Blit(const std::string& name, int x, int y, int sx = 0, int sy = 0, int w = 0, int h = 0,
              int alpha = 255) {
        auto it = m_pics.find(name);
        if (it == m_pics.end()) return;
        const Picture565& p = it->second->picture;
        if (w == 0) w = p.width;
        if (h == 0) h = p.height;
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                int px = sx + i, py = sy + j;
                if (px < 0 || py < 0 || px >= p.width || py >= p.height) continue;
                uint16_t c = p.px[size_t(py) * p.width + px];
                if (p.key && c == *p.key) continue;
                if (alpha < 255) c = Mix565(Get(x + i, y + j), c, alpha);
                Put(x + i, y + j, c);
            }
    }
    void Centered(const std::string& name, int x, int y) {
        auto it = m_pics.find(name);
        if (it == m_pics.end()) return;
        Blit(name, x - it->second->picture.width / 2, y - it->second->picture.height / 2);
    }
    // The halved saturating add of the game's additive blit.
    void Additive(const std::string& name, int x, int y) {
        auto it = m_pics.find(name);
        if (it == m_pics.end()) return;
        const Picture565& p = it->second->picture;
        for (int j = 0; j < p.height; ++j)
            for (int i = 0; i < p.width; ++i) {
                uint16_t s = p.px[size_t(j) * p.width + i];
                if (p.key && s == *p.key) continue;
                uint16_t d = Get(x + i, y + j);
                uint32_t v = ((s >> 1) & 0x7BEF) + ((d >> 1) & 0x7BEF);
                if (v & 0x8000) v |= 0xF800;
                if (v & 0x0400) v |= 0x07E0;
                if (v & 0x0010) v |= 0x001F;
                Put(x + i, y + j, static_cast<uint16_t>((v << 1) & 0xFFFF));
            }
    }
    // Text in a glyph-strip font by the game's DrawText; a tint paints every non-black pixel.
    int Text(const std::string& font, int x, int y, const std::string& text, bool centred = false,
             int tint = -1) {
        auto it = m_pics.find(font);
        if (it == m_pics.end()) return 0;
        const Painted& p = *it->second;
        const Params& pr = p.spec.params;
        StripFont f =
            ScanStrip(p.picture, *p.spec.key, pr.Int("first", 33), pr.Int("spacing", 1), pr.Int("space", 6));
        int width = 0;
        for (unsigned char ch : text) width += ch == ' ' ? f.spaceWidth : f.width[ch] + f.spacing;
        int pen = centred ? x - width / 2 : x;
        for (unsigned char ch : text) {
            if (ch == ' ') {
                pen += f.spaceWidth;
                continue;
            }
            for (int j = 3; j < f.stripHeight; ++j)
                for (int i = 0; i < f.width[ch]; ++i) {
                    uint16_t c = p.picture.px[size_t(j) * p.picture.width + f.start[ch] + i];
                    if (c == *p.spec.key) continue;
                    if (tint >= 0 && c != 0) c = static_cast<uint16_t>(tint);
                    Put(pen + i, y + j - 3, c);
                }
            pen += f.width[ch] + f.spacing;
        }
        return pen - x;
    }
    // The game's word wrap; returns the height used.
    int Wrapped(const std::string& font, int x, int y, int maxWidth, const std::string& text, int indent = 0,
                int clipBottom = 320) {
        auto it = m_pics.find(font);
        if (it == m_pics.end()) return 0;
        const Painted& p = *it->second;
        const Params& pr = p.spec.params;
        StripFont f =
            ScanStrip(p.picture, *p.spec.key, pr.Int("first", 33), pr.Int("spacing", 1), pr.Int("space", 6));
        int lineH = f.stripHeight - 3, pen = 0, y0 = y;
        std::stringstream ss(text);
        std::string word;
        m_clipBottom = clipBottom;
        while (ss >> word) {
            int w = 0;
            for (unsigned char ch : word) w += f.width[ch] + f.spacing;
            if (pen + w + indent >= maxWidth) pen = 0, indent = 0, y += lineH;
            Text(font, x + pen + indent, y, word);
            pen += w + f.spaceWidth;
        }
        m_clipBottom = 320;
        return y - y0 + lineH;
    }
    // Text in a glyph-table font by the game's DrawGlyphTableText.
    void Table(const std::string& font, int x, int y, const std::string& text, bool centred = false,
               int tint = -1, bool maskOverBlack = false) {
        const GlyphTable* t = nullptr;
        for (const GlyphTable& g : GlyphTables())
            if (g.font == font) t = &g;
        if (!t) return;
        auto it = m_pics.find(t->picture);
        if (it == m_pics.end()) return;
        const Picture565& pic = it->second->picture;
        auto glyph = [&](char ch, const GlyphRow** row, Span* s) {
            if (ch >= 'a' && ch <= 'z')
                *row = &t->lower, *s = t->lowerSpans[ch - 'a'];
            else if (ch >= 'A' && ch <= 'Z')
                *row = &t->upper, *s = t->upperSpans[ch - 'A'];
            else if (ch >= '0' && ch <= '9')
                *row = &t->digits, *s = t->digitSpans[ch - '0'];
            else
                *row = &t->symbols, *s = t->symbolSpans[SymbolIndex(ch)];
        };
        int width = 0;
        for (char ch : text) {
            if (ch == ' ') {
                width += 6;
                continue;
            }
            const GlyphRow* r;
            Span s;
            glyph(ch, &r, &s);
            width += s.x1 - s.x0;
        }
        int pen = centred ? x - width / 2 : x;
        for (char ch : text) {
            if (ch == ' ') {
                pen += 6;
                continue;
            }
            const GlyphRow* r;
            Span s;
            glyph(ch, &r, &s);
            for (int j = 0; j < r->h; ++j)
                for (int i = 0; i < s.x1 - s.x0; ++i) {
                    uint16_t c = pic.px[size_t(r->y + j) * pic.width + s.x0 + i];
                    if (c == t->key) continue;
                    if (tint >= 0) c = c == 0 ? 0 : static_cast<uint16_t>(tint);
                    if (maskOverBlack) {
                        uint16_t d = Get(pen + i, y + j);
                        c = (d == 0 || d == 0x7800) ? c : 1;
                    }
                    Put(pen + i, y + j, c);
                }
            pen += s.x1 - s.x0 + 1;
        }
    }
    void Stars(uint64_t seed, int count) {
        Rng rng(seed);
        const char* sprites[3] = {"menu_star_01_near.gif", "menu_star_02_med.gif", "menu_star_03_far.gif"};
        for (int i = 0; i < count; ++i) Blit(sprites[rng.Int(3)], rng.Int(240), rng.Int(320));
    }
    FontPreview& Out() { return m_out; }

  private:
    static uint16_t Mix565(uint16_t d, uint16_t s, int a) {
        int rb = (d & 0xF81F) + ((((s & 0xF81F) - (d & 0xF81F)) * (a >> 3)) >> 5);
        int g = (d & 0x07E0) + ((((s & 0x07E0) - (d & 0x07E0)) * (a >> 2)) >> 6);
        return static_cast<uint16_t>(((g & 0x07E0) | (rb & 0xF81F)) & 0xFFFF);
    }
    uint16_t Get(int x, int y) const {
        if (x < 0 || y < 0 || x >= 240 || y >= 320) return 0;
        const uint8_t* d = &m_out.rgb[(size_t(y) * 240 + x) * 3];
        return To565(d[0], d[1], d[2]);
    }
    void Put(int x, int y, uint16_t c) {
        if (x < 0 || y < 0 || x >= 240 || y >= std::min(320, m_clipBottom)) return;
        int r, g, b;
        From565(c, &r, &g, &b);
        uint8_t* d = &m_out.rgb[(size_t(y) * 240 + x) * 3];
        d[0] = static_cast<uint8_t>(r), d[1] = static_cast<uint8_t>(g), d[2] = static_cast<uint8_t>(b);
    }
    const std::map<std::string, const Painted*>& m_pics;
    FontPreview m_out;

  public:
    int m_clipBottom = 320;
};

}  // namespace

std::vector<Mockup> MakeMockups(const std::vector<Painted>& painted, const std::vector<PageText>& pages) {
    std::map<std::string, const Painted*> pics;
    for (const Painted& p : painted) pics[p.spec.name] = &p;
    std::vector<Mockup> out;
    if (!pics.count("smartfontnorm_blue.gif") || !pics.count("text3.gif")) return out;

    {  // Loading screen with a quote.
        Screen s(pics);
        s.Fill(0);
        s.Stars(7, 130);
        int h = s.Wrapped(
            "smartfontsmall_blue.gif", 20, 20, 210,
            "Two things fill the mind with ever new and increasing admiration and awe: the starry heavens "
            "above and the moral law within.");
        s.Wrapped("smartfontsmall_gold.gif", 60, 25 + h, 180, "- Immanuel Kant");
        s.Centered("loading_kovrane.gif", 120, 170);
        s.Text("smartfontsmall_blue.gif", 120, 160, "Entering space..", true);
        s.Blit("loading_progressbar.gif", 120 - 73, 177, 0, 0, 90, 7);
        out.push_back({"loading screen", s.Out()});
    }
    {  // Main menu.
        Screen s(pics);
        s.Fill(0x0022);
        s.Stars(3, 130);
        s.Blit("menu_planet_big.gif", -40, 190);
        for (int k = 0; k < 3; ++k) {
            const char* strip[3] = {"menu_part03.gif", "menu_part02.gif", "menu_part01.gif"};
            int o = (k * 71 + 40) % 214;
            for (int r = -2; r <= 1; ++r) s.Blit(strip[k], 180 + 20 * k, o + 214 * r);
        }
        s.Text("smartfontbig.gif", 19, 14, "KOVRANE");
        s.Text("smartfontnorm_blue.gif", 19, 155, "CONTINUE GAME");
        const char* items[] = {"NEW GAME", "LOAD GAME", "INSTRUCTIONS", "OPTIONS", "CREDITS", "QUIT"};
        for (int i = 0; i < 6; ++i) s.Text("smartfontnorm_green.gif", 19, 173 + 18 * i, items[i]);
        s.Blit("halloffame.gif", 200, 271);
        out.push_back({"main menu", s.Out()});
    }
    {  // New game.
        Screen s(pics);
        s.Fill(0x0022);
        s.Stars(5, 130);
        s.Text("smartfontbig.gif", 120, 3, "NEW GAME", true);
        s.Text("smartfontnorm_green.gif", 120, 38, "PLAYER NAME:", true);
        s.Text("smartfontnorm_blue.gif", 120, 58, "Player", true);
        s.Text("smartfontnorm_green.gif", 120, 88, "GALAXY SIZE:", true);
        const char* gal[] = {"menu_galaxy_small.gif", "menu_galaxy_medium.gif", "menu_galaxy_large.gif"};
        const char* dif[] = {"menu_difficulty_easy.gif", "menu_difficulty_normal.gif",
                             "menu_difficulty_hard.gif"};
        for (int i = 0; i < 3; ++i) s.Blit(gal[i], 9 + 77 * i, 106), s.Blit(dif[i], 9 + 77 * i, 192);
        s.Blit("menu_frame_choose.gif", 8 + 77 * 2, 105);
        s.Blit("menu_frame_choose.gif", 8, 191);
        s.Text("smartfontnorm_green.gif", 120, 176, "DIFFICULTY LEVEL:", true);
        s.Text("smartfontnorm_blue.gif", 120, 268, "OVERALL RATING: 150%", true);
        s.Text("smartfontnorm_green.gif", 13, 296, "CANCEL");
        s.Text("smartfontnorm_green.gif", 121, 296, "START GAME");
        out.push_back({"new game", s.Out()});
    }
    {  // Name entry.
        Screen s(pics);
        s.Fill(0x0022);
        s.Stars(9, 130);
        s.Text("smartfontbig.gif", 13, 5, "ENTER YOUR NAME");
        s.Blit("keyboard.gif", 12, 154);
        s.Blit("av_frame.gif", 82, 47);
        s.Blit("avatar_capt_woman_01.gif", 85, 50);
        s.Blit("arrow_left.gif", 32, 74);
        s.Blit("arrow_right.gif", 173, 74);
        s.Text("smartfontnorm_blue.gif", 120, 154, "NOVA", true);
        s.Text("smartfontnorm_green.gif", 13, 296, "OK");
        out.push_back({"name entry", s.Out()});
    }
    {  // Options.
        Screen s(pics);
        s.Fill(0x0022);
        s.Stars(11, 130);
        s.Text("smartfontbig.gif", 15, 6, "OPTIONS");
        s.Text("smartfontnorm_green.gif", 13, 47, "SETUP CONTROLS");
        s.Text("smartfontnorm_green.gif", 13, 72, "SOUND VOLUME:");
        s.Blit("menu_options_chooseline.gif", 14, 87, 0, 0, 135, 6);
        s.Text("smartfontnorm_green.gif", 13, 105, "MUSIC VOLUME:");
        s.Blit("menu_options_chooseline.gif", 14, 120, 0, 0, 104, 6);
        s.Text("smartfontnorm_green.gif", 13, 139, "GRAPHICS QUALITY:");
        s.Text("smartfontnorm_blue.gif", 20, 154, "LOW");
        s.Text("smartfontnorm_blue.gif", 80, 154, "MEDIUM");
        s.Text("smartfontnorm_blue.gif", 164, 154, "HIGH");
        s.Text("smartfontnorm_blue.gif", 13, 177, "GAME SETTINGS");
        s.Text("smartfontnorm_green.gif", 13, 191, "WEAPON AUTOSWITCH");
        s.Text("smartfontnorm_green.gif", 13, 201, "TO BEST");
        s.Blit("menu_options_line_fps.gif", 88, 194, 75, 0, 139, 16);
        s.Blit("menu_options_button_v.gif", 210, 195);
        const char* rows[] = {"SHOW FPS", "TOO HARD FOR ME!", "I NEED HARDER!!", "ENABLE HINTS"};
        for (int i = 0; i < 4; ++i) {
            s.Text("smartfontnorm_green.gif", 13, 216 + 19 * i, rows[i]);
            s.Blit("menu_options_line_fps.gif", 13, 213 + 19 * i);
            s.Blit(i == 3 ? "menu_options_button_v.gif" : "menu_options_button_x.gif", 210, 214 + 19 * i);
        }
        s.Text("smartfontnorm_green.gif", 13, 296, "MAIN MENU");
        out.push_back({"options", s.Out()});
    }
    {  // Space flight with the HUD and the game menu.
        Screen s(pics);
        s.Fill(0);
        s.Stars(13, 90);
        s.Additive("flashyellow2.gif", 120 - 14 - 12, 170 - 12);
        s.Centered("alienator05.gif", 120, 170);
        s.Centered("alienatorcen05.gif", 120, 170);
        s.Centered("bullet1_maingun.gif", 160, 170);
        s.Centered("bullet1_maingun.gif", 185, 170);
        s.Additive("rocketexpl_04.gif", 170, 100);
        s.Centered("bon_money05.gif", 60, 120);
        s.Blit("space_panel.gif", 0, 320 - 74);
        s.Blit("spa_weapon01.gif", 4, 284);
        s.Blit("spa_weapon03.gif", 31, 284);
        s.Blit("radarblitter.gif", 98, 257);
        s.Table("g_fontDigital6", 188, 286, "0012450");
        s.Table("g_fontDigital7", 201, 310, "3+17", true);
        s.Table("g_fontDigital8", 68, 283, "2", true);
        s.Table("g_fontDigital8", 68, 297, "1", true);
        s.Table("g_fontDigital8", 68, 311, "0", true);
        s.Blit("space_status1.gif", 21, 269, 0, 0, 40, 3);
        s.Blit("space_status2.gif", 4, 313, 0, 0, 48, 2);
        s.Text("smartfontnorm_blue.gif", 6, 3, "2351, May 8");
        out.push_back({"space flight", s.Out()});
        s.Blit("space_quick_menu.gif", 22, 50);
        const char* rows[] = {"Resume", "Suspend & Quit", "Abort Game", "Save Game", "Load Game", "Settings"};
        const int ys[] = {80, 105, 123, 141, 159, 177};
        for (int i = 0; i < 6; ++i) s.Text("smartfontnorm_blue.gif", 120, ys[i], rows[i], true);
        out.push_back({"game menu", s.Out()});
    }
    {  // Planet battle HUD with the upgrade picker.
        Screen s(pics);
        for (int y = 0; y < 320; ++y) s.Fill(To565(40 + y / 4, 70 + y / 3, 140 + y / 6), 0, y, 240, y + 1);
        s.Fill(To565(90, 70, 40), 0, 250, 240, 320);
        s.Blit("bonus_shield_icon.gif", 90, 35);
        s.Blit("bonus_quaddam_icon.gif", 120, 35);
        s.Blit("up_panel.gif", 0, 0);
        s.Blit("down_panel.gif", 0, 286);
        s.Blit("status01.gif", 3, 48, 0, 0, 30, 2);
        s.Table("g_fontDigital2", 9, 37, "0150");
        s.Table("g_fontDigital2", 120, 296, "00012890");
        s.Blit("status02.gif", 24, 300, 0, 0, 45, 2);
        s.Table("g_fontDigital1", 14, 303, "2", true);
        s.Blit("icon_alien_02.gif", 211, 290);
        s.Table("g_fontDigital3", 70, 311, "PLANET| AKRION", true, 0xFCA3);
        s.Blit("status03.gif", 130, 311, 0, 0, 40, 5);
        s.Table("g_fontDigital3", 165, 311, "COMPLETE 57@", true, -1, true);
        for (int i = 0; i < 7; ++i) {
            int x = 55 + 27 * i;
            if (i == 0)
                s.Table("g_fontText2", x + 9, 21, "?", true, 0xFFE0);
            else
                s.Table("g_fontText2", x + 8, 23, std::to_string(i * 15), true, 0xA500);
        }
        s.Blit("upgrade_panel.gif", 42, 70);
        s.Blit("galka.gif", 47, 97);
        s.Blit("upgrade3.gif", 42, 177);
        out.push_back({"battle and upgrades", s.Out()});
    }
    {  // Load game.
        Screen s(pics);
        s.Fill(0x0022);
        s.Stars(15, 130);
        s.Text("smartfontbig.gif", 20, 3, "LOAD GAME");
        for (int i = 0; i < 5; ++i) {
            int x = 10, y = 54 + 45 * i;
            s.Blit(i == 1 ? "loadgame_bar_active.gif" : "loadgame_bar.gif", x, y);
            if (i >= 3) {
                s.Text("smartfontnorm_blue.gif", x + 64, y + 7, "EMPTY SLOT");
                continue;
            }
            s.Text("smartfontnorm_blue.gif", x + 14, y + 1, i == 0 ? "NOVA" : "ARGO");
            s.Text("smartfontsmall_gold.gif", x + 169, y + 2, i == 0 ? "12450" : "3100");
            s.Text("smartfontsmall_yellow.gif", x + 10, y + 13, i == 0 ? "Planets: 3/17" : "Planets: 1/12");
            s.Text("smartfontsmall_blue.gif", x + 181, y + 13, "May 8", true);
        }
        s.Text("smartfontnorm_green.gif", 24, 295, "CANCEL");
        s.Text("smartfontnorm_green.gif", 172, 295, "LOAD");
        out.push_back({"load game", s.Out()});
    }
    {  // Hall of fame.
        Screen s(pics);
        s.Fill(0x0022);
        s.Stars(17, 130);
        s.Text("smartfontbig.gif", 15, 6, "HALL OF FAME");
        for (int i = 0; i < 3; ++i) {
            int x = 2, y = 40 + 80 * i;
            s.Blit("hall_panel.gif", x, y);
            s.Centered("alienator05.gif", x + 35, y + 18);
            s.Centered("spa_weapon02.gif", x + 30, y + 51);
            s.Centered("spa_weapon06.gif", x + 57, y + 51);
            const char* faces[] = {"hall_avatar_capt_woman_01.gif", "hall_avatar_capt_man_02.gif",
                                   "hall_avatar01.gif"};
            s.Centered(faces[i], x + 67, y + 14);
            s.Text("smartfontnorm_blue.gif", x + 149, y + 1, i == 0 ? "NOVA" : (i == 1 ? "RAZOR" : "KAI"),
                   true);
            s.Text("smartfontsmall_gold.gif", x + 205, y + 20, "00124500", true);
            s.Text("smartfontsmall_blue.gif", x + 128, y + 18, "7 months", true);
            s.Table("g_fontDigital4", x + 184, y + 36, "0000452100", true);
            s.Text("smartfontsmall_blue.gif", x + 210, y + 54, "0017", true);
            for (int b = 0; b < 3; ++b)
                s.Table("g_fontDigital8", x + 79 + 16 * b, y + 59, std::to_string(3 - b), true);
            s.Table("g_fontDigital9", x + 9, y + 27, std::to_string(i), true);
        }
        s.Text("smartfontnorm_blue.gif", 15, 300, "RETURN");
        out.push_back({"hall of fame", s.Out()});
    }
    {  // The galaxy map over space flight.
        Screen s(pics);
        s.Fill(0);
        s.Stars(19, 90);
        s.Blit("starmap250x250.gif", 12, 15);
        Rng rng(23);
        for (int i = 0; i < 3; ++i) s.Centered("map_teleport.gif", 21 + rng.Int(200), 24 + rng.Int(200));
        for (int i = 0; i < 4; ++i) s.Centered("map_spaceshop.gif", 21 + rng.Int(200), 24 + rng.Int(200));
        for (int i = 0; i < 17; ++i)
            s.Centered(i < 5 ? "map_planetkovraned.gif" : "map_planet.gif", 21 + rng.Int(200),
                       24 + rng.Int(200));
        s.Centered("map_yourship01.gif", 90, 150);
        s.Blit("space_panel.gif", 0, 320 - 74);
        s.Blit("radarblitter.gif", 98, 257);
        out.push_back({"galaxy map", s.Out()});
    }
    // The help pages at rest (text origin at (10, 10)) and scrolled on by `scroll` rows.
    std::map<int, PageFont> fonts = PageFonts(painted);
    const char* fontFiles[6] = {"",
                                "smartfontnorm_green.gif",
                                "smartfontsmall_blue.gif",
                                "smartfontsmall_gold.gif",
                                "smartfontsmall_yellow.gif",
                                "smartfontbig.gif"};
    for (const PageText& page : pages) {
        if (fonts.size() < 5) break;
        PageLayout layout = LayOutPage(page.text, fonts);
        for (int scroll : {0, 260}) {
            Screen s(pics);
            s.Fill(0x0022);
            s.Stars(21 + scroll, 130);
            int x0 = 10, y0 = 10 - scroll;
            s.Blit("inst_strel_up.gif", x0 + 205, 24);
            s.Blit("inst_strel_down.gif", x0 + 205, 201);
            s.Fill(0x7740, x0 + 212, 94, x0 + 213, 203);
            s.Fill(0x5EA0, x0 + 213, 94, x0 + 214, 203);
            s.Text("smartfontbig.gif", x0 + 20, 285, "BACK");
            int y = y0;
            for (size_t p = 0; p < layout.paragraphs.size(); ++p) {
                const PageParagraph& para = layout.paragraphs[p];
                if (para.font < 1 || para.font > 5) continue;
                s.Wrapped(fontFiles[para.font], x0 + para.x, para.y - 10 + y0, 195, para.text,
                          fonts.at(para.font).indent, 287);
                y = para.y;
                if (y - 10 + y0 > 320) break;
            }
            for (const PagePicture& pic : layout.pictures) {
                if (pic.y - scroll > 287) continue;
                s.m_clipBottom = 287;
                s.Blit(pic.name, pic.x - 15, pic.y - scroll);
                s.m_clipBottom = 320;
            }
            out.push_back({page.name + (scroll ? " scrolled" : ""), s.Out()});
        }
    }
    return out;
}

}  // namespace forge
