// The planet-attack panels and the space shop. Every button and every slot sits where the game
// tests the stylus or draws its numbers (the positions are noted in the manifest), and every
// label says what the button does.
#include <algorithm>
#include <sstream>

#include "painters/bots.h"
#include "painters/noise.h"
#include "painters/paint_util.h"
#include "painters/steel.h"
#include "painters/symbols.h"

namespace forge {

namespace {

const Rgb kGoldTop = Hex(0xfff0c0), kGoldBottom = Hex(0xffa030);

GlyphStyle Face(int size, bool bold = true, bool condensed = true) {
    GlyphStyle st;
    st.file = condensed ? (bold ? "DejaVuSansCondensed-Bold.ttf" : "DejaVuSansCondensed.ttf")
                        : (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    st.pixelSize = size;
    return st;
}

void Title(Canvas& c, const std::string& text, double cx, double baseline, int size = 10) {
    SmallLabel(c, text, cx, baseline, size, kGoldTop, kGoldBottom);
}

void LeftLabel(Canvas& c, const std::string& text, double x, double baseline, int size, Rgb top, Rgb bottom) {
    GlyphStyle st = Face(size, true, size > 8);
    SmallLabel(c, text, x + MeasureText(st, text) / 2.0, baseline, size, top, bottom);
}

// A body text in the interface's pale blue, wrapped to a width.
void Body(Canvas& c, const std::string& text, double x, double baseline, int width, int size = 9,
          double lineHeight = 11, bool centred = false) {
    DrawWrapped(c, Face(size, false), text, x, baseline, width, lineHeight, Paint{Hex(0xc0dcec), 1.0},
                centred);
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, sep)) out.push_back(item);
    return out;
}

// ---------------------------------------------------------------------------------------------
// The planet-attack panel at (14, 15): the name on top, three race slots (emblem at (33, 58 +
// 43 k) with its bar 30 px below), the level and its grade, ATTACK and CANCEL.

Canvas AttackPanel(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height, cx = 103;
    SteelRect(out, 0, 0, w, h, 8, look, c.seed, 2.2);
    Title(out, "PLANET IN RANGE", cx, 13, 9);
    Recess(out, 12, 18, w - 12, 41, 3, look);
    out.StrokeRoundRect(12.5, 18.5, w - 12.5, 40.5, 3, 1.0, {look.accent, 0.6});
    LeftLabel(out, "DEFENDING RACES", 14, 53, 7, look.text, look.accent);
    AccentLine(out, {92, 50}, {w - 14, 50}, look);
    const char* slot[3] = {"I", "II", "III"};
    for (int k = 0; k < 3; ++k) {
        double y0 = 58 + 43 * k;
        Recess(out, 27, y0 - 3, 152, y0 + 37, 3, look);
        out.FillRect(30, y0 - 1, 66, y0 + 31, {Hex(0x020608), 1.0});
        out.StrokeRoundRect(29.5, y0 - 1.5, 66.5, y0 + 30.5, 1, 1.0, {look.accent, 0.35});
        // The bar's bed under the emblem: pure dark so the bar reads on it.
        out.FillRect(31, y0 + 29, 146, y0 + 35, {Hex(0x010304), 1.0});
        LeftLabel(out, std::string("SLOT ") + slot[k], 72, y0 + 11, 7, look.text * 0.9, look.accent * 0.8);
        out.FillRect(72, y0 + 17, 148, y0 + 18, {look.accent, 0.18});
        out.FillRect(72, y0 + 22, 120, y0 + 23, {look.accent, 0.12});
        // A slot number plate at the right.
        SteelRect(out, 158, y0 - 3, w - 12, y0 + 37, 3, look, c.seed + 11 + k, 1.5);
        Recess(out, 163, y0 + 4, w - 17, y0 + 30, 2, look);
        SmallLabel(out, slot[k], (163 + w - 17) / 2, y0 + 22, 11, kGoldTop, kGoldBottom);
    }
    // Level "n/10" centred at x 80 and its grade word centred at x 130, both from y 210.
    SmallLabel(out, "LEVEL", 80, 204, 7, look.text, look.accent);
    SmallLabel(out, "THREAT", 130, 204, 7, look.text, look.accent);
    Recess(out, 55, 207, 105, 228, 3, look);
    Recess(out, 107, 207, 154, 228, 3, look);
    Button(out, 54, 236, 104, 260, "ATTACK", look, c.seed + 1, 9);
    Button(out, 108, 236, 158, 260, "CANCEL", look, c.seed + 2, 9);
    for (double x : {6.0, w - 6}) {
        Rivet(out, x, 6, look);
        Rivet(out, x, h - 6, look);
    }
    Rivet(out, 24, 248, look);
    Rivet(out, w - 24, 248, look);
    return out;
}

// The bot-choice panel at (14, 36): the three bot slots where the bright pictures go, their
// counts at y 129, their names, and the land button.
const double kBotSlotX[3] = {25, 76, 135};
const char* kBotNames[3] = {"SCOUT", "TITAN", "STRIKER"};

double BotScale(int type) {
    return type == 1 ? 0.78 : (type == 0 ? 0.9 : 0.86);
}

Canvas BotPanel(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    SteelRect(out, 0, 0, w, h, 8, look, c.seed, 2.2);
    Title(out, "CHOOSE A LANDING BOT", w / 2, 14, 10);
    AccentLine(out, {14, 20}, {w - 14, 20}, look);
    Body(out, "Tap a bot to pick it, then land.", 14, 36, int(w - 28), 8, 10, true);
    for (int k = 0; k < 3; ++k) {
        double x0 = kBotSlotX[k], cx = x0 + 25;
        Recess(out, x0, 65, x0 + 50, 129, 3, look);
        DrawLandingBot(out, k, cx, 118, BotScale(k), 0.45, c.seed + k);
        double countX = 54 + 52 * k;
        Recess(out, countX - 11, 128, countX + 11, 138, 2, look);
        SmallLabel(out, kBotNames[k], cx, 147, 7, look.text * 0.9, BotAccent(k));
    }
    Button(out, 48, 150, 173, 175, "LAND BOT", look, c.seed + 5, 10);
    Rivet(out, 6, 6, look);
    Rivet(out, w - 6, 6, look);
    Rivet(out, 6, h - 6, look);
    Rivet(out, w - 6, h - 6, look);
    return out;
}

// The bright picture of a selected bot type: a lit card over its slot.
Canvas BotCard(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    int type = c.P().Int("type", 0);
    double w = c.width, h = c.height;
    Rgb accent = BotAccent(type);
    out.FillRoundRect(0, 0, w, h, 4, {Mix(accent, Hex(0xffffff), 0.3), 1.0});
    look.screen = Hex(0x06202e);
    Recess(out, 2, 2, w - 2, h - 2, 3, look);
    Canvas glow(c.width, c.height);
    glow.FillCircle(w / 2, h * 0.62, w * 0.36, {accent, 0.5});
    glow.Blur(5, 3);
    out.Draw(glow, 0, 0, Blend::kAdd);
    DrawLandingBot(out, type, w / 2, h - 11, BotScale(type), 1.0, c.seed);
    SmallLabel(out, "READY", w / 2, 11, 7, Hex(0xffffff), accent);
    HardenAlpha(out, 0.5);
    return out;
}

// The no-bots message at (14, 65), faded in over the attack panel; OK at (69-139, 153-172).
Canvas NoBots(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    SteelRect(out, 0, 0, w, h, 8, look, c.seed, 2.2);
    SmallLabel(out, "NO LANDING BOTS", w / 2, 16, 11, Hex(0xffe0d0), Hex(0xff5030));
    AccentLine(out, {14, 22}, {w - 14, 22}, look);
    Recess(out, 14, 30, 70, 86, 3, look);
    DrawLandingBot(out, 0, 42, 72, 0.95, 0.6, c.seed);
    out.StrokeLine({24, 38}, {60, 78}, 3.0, {Hex(0xff3020), 1.0});
    out.StrokeLine({60, 38}, {24, 78}, 3.0, {Hex(0xff3020), 1.0});
    Body(out, "You have no landing bot to drop on this planet.", 78, 44, int(w - 90), 9, 11);
    Body(out, "Dock at a space shop and buy one, then come back to attack.", 16, 104, int(w - 32), 9, 11,
         true);
    Button(out, 69, 153, 140, 173, "OK", look, c.seed + 1, 10);
    Rivet(out, 6, 6, look);
    Rivet(out, w - 6, 6, look);
    Rivet(out, 6, h - 6, look);
    Rivet(out, w - 6, h - 6, look);
    return out;
}

// ---------------------------------------------------------------------------------------------
// The space shop.

struct Tab {
    double x, w;
    const char* label;
};
// Pressed tabs are drawn at these places, 18 px high from y 34.
const Tab kTabs[4] = {{3, 41, "BOTS"}, {49, 58, "ENGINES"}, {111, 51, "ARMOR"}, {166, 71, "WEAPONS"}};

void TabFace(Canvas& c, double x, double y, double w, double h, const std::string& label, bool pressed,
             const SteelLook& look, uint64_t seed) {
    SteelLook t = look;
    if (pressed) {
        t.plateTop = Mix(look.accent, Hex(0xffffff), 0.25);
        t.plateBottom = look.accent * 0.55;
        t.edgeLight = Hex(0xf0ffff);
    } else {
        t.plateTop = Mix(look.plateTop, look.plateBottom, 0.3);
    }
    SteelRect(c, x, y, x + w, y + h, 3, t, seed, 1.4);
    GlyphStyle st = Face(9);
    FaceMetrics m = Metrics(st);
    double base = Floor(y + h / 2 + m.capHeight / 2.0 + 0.5);
    if (pressed)
        SmallLabel(c, label, x + w / 2, base, 9, Hex(0xffffff), Hex(0xe0ffff));
    else
        SmallLabel(c, label, x + w / 2, base, 9, look.text * 0.85, look.accent * 0.75);
}

// The shop's frame: header with the close button, the tabs, a keyed window over the list
// (x 7-219, y 65-300), the scroll column and the bottom line with bot counts and money.
Canvas ShopFrame(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    SteelRect(out, 0, 0, w, h, 0, look, c.seed, 2.0);
    // Header.
    Recess(out, 3, 2, 212, 30, 3, look);
    LeftLabel(out, "INTERSTELLAR SHOP", 9, 21, 12, kGoldTop, kGoldBottom);
    Button(out, 215, 2, 239, 23, "", look, c.seed + 1);
    out.StrokeLine({221, 7.5}, {233, 18}, 2.6, {Hex(0xff5040), 1.0});
    out.StrokeLine({233, 7.5}, {221, 18}, 2.6, {Hex(0xff5040), 1.0});
    // Tabs, all unpressed; the game draws the pressed one over its place.
    for (int k = 0; k < 4; ++k)
        TabFace(out, kTabs[k].x, 34, kTabs[k].w, 18, kTabs[k].label, false, look, c.seed + 3 + k);
    // The list's window and its rim.
    Recess(out, 4, 55, 220, 303, 3, look);
    out.FillRect(7, 65, 220, 301, {{}, 1.0}, Blend::kErase);
    out.StrokeRoundRect(5.5, 63.5, 220.5, 301.5, 2, 1.0, {look.accent, 0.5});
    LeftLabel(out, "ITEM", 10, 62, 7, look.text * 0.8, look.accent * 0.7);
    SmallLabel(out, "BUY", 146, 62, 7, look.text * 0.8, look.accent * 0.7);
    // Scroll column: arrows at y 63-80 and 280-297, the track between them.
    Recess(out, 221, 81, 239, 280, 2, look);
    out.FillRect(229, 84, 231, 277, {look.accent, 0.25});
    for (int k = 0; k < 2; ++k) {
        double y0 = k ? 280 : 63, y1 = y0 + 18;
        Button(out, 220, y0, 238, y1, "", look, c.seed + 9 + k);
        double my = (y0 + y1) / 2;
        std::vector<Vec2> tri = k ? std::vector<Vec2>{{224, my - 3}, {234, my - 3}, {229, my + 4}}
                                  : std::vector<Vec2>{{224, my + 3}, {234, my + 3}, {229, my - 4}};
        out.FillPolygon(tri, {Mix(look.accent, Hex(0xffffff), 0.4), 1.0});
    }
    // Bottom line: the three bot counts centred at x 25, 67, 106 and the money from x 184, y 312.
    SmallLabel(out, "LANDING BOTS", 60, 309, 7, look.text * 0.85, look.accent * 0.7);
    const double counts[3] = {25, 67, 106};
    const char* colours[3] = {"#60d0ff", "#ffd040", "#ff6040"};
    for (int k = 0; k < 3; ++k) {
        Recess(out, counts[k] - 9, 310, counts[k] + 10, 320, 2, look);
        DrawSymbol(out, "bot", counts[k] - 21, 309, counts[k] - 10, 320, *ParseColor(colours[k]));
    }
    SmallLabel(out, "SPACE BUCKS", 208, 309, 7, look.text * 0.85, look.accent * 0.7);
    Recess(out, 181, 310, 238, 320, 2, look);
    DrawSymbol(out, "money", 167, 309, 179, 320, Hex(0xffd040));
    return out;
}

Canvas ShopTab(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    TabFace(out, 0, 0, c.width, c.height, c.P().Str("label"), true, look, c.seed);
    return out;
}

// The buy button (keyed on black at its corners) and the owned mark.
Canvas ShopButton(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    std::string kind = c.P().Str("kind", "buy");
    if (kind == "buy") {
        look.accent = Hex(0x60ff90);
        look.plateTop = Hex(0x3a7050);
        look.plateBottom = Hex(0x16302a);
        Button(out, 0, 0, w, h, "BUY", look, c.seed, 11);
        HardenAlpha(out, 0.5);
    } else {
        out.Clear(Hex(0x0a1a12));
        look.screen = Hex(0x062014);
        Recess(out, 0, 0, w, h, 2, look, false);
        out.StrokeRoundRect(0.5, 0.5, w - 0.5, h - 0.5, 2, 1.0, {Hex(0x40c070), 0.8});
        DrawTick(out, 8, 3, 22, 17, Hex(0x60ff70), 2.6);
        SmallLabel(out, "OWNED", w / 2 + 8, h / 2 + 4, 10, Hex(0xe0ffe0), Hex(0x60e080));
    }
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

Canvas ScrollKnob(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    out.Clear(Hex(0x0c1218));
    SteelLook k = look;
    k.plateTop = Mix(look.plateTop, look.accent, 0.3);
    SteelRect(out, 0, 0, w, h, 3, k, c.seed, 1.6);
    for (int i = -2; i <= 2; ++i) {
        double y = h / 2 + i * 4;
        out.FillRect(4, y, w - 4, y + 1, {look.edgeDark, 0.9});
        out.FillRect(4, y + 1, w - 4, y + 2, {look.edgeLight, 0.6});
    }
    return out;
}

// An item's picture in a list row.
void ItemPicture(Canvas& row, const PaintContext& c, const std::string& spec, double x0, double y0, double x1,
                 double y1, uint64_t seed) {
    std::vector<std::string> f = Split(spec, ':');
    if (f.empty()) return;
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    if (f[0] == "bot") {
        int type = f.size() > 1 ? std::atoi(f[1].c_str()) : 0;
        DrawLandingBot(row, type, cx, y1 - 8, 1.45, 1.0, seed);
    } else if (f[0] == "ship") {
        // The player's ship with an engine or armour overlay, seen large.
        int W = int(x1 - x0), H = int(y1 - y0);
        std::string part = f.size() > 1 ? f[1] : "hull", kind = f.size() > 2 ? f[2] : "1";
        Canvas hull = PaintWith(c, "ship", W, H, "part=hull bank=4 scale=1.9", c.spec.name + "_hull");
        Canvas over = PaintWith(c, "ship", W, H, "part=" + part + " kind=" + kind + " bank=4 scale=1.9",
                                c.spec.name + "_" + part);
        Canvas glow(W, H);
        glow.FillCircle(W / 2.0, H / 2.0, H * 0.45, {Hex(0x2070c0), 0.35});
        glow.Blur(6, 3);
        row.Draw(glow, int(x0), int(y0), Blend::kAdd);
        row.Draw(hull, int(x0), int(y0));
        row.Draw(over, int(x0), int(y0));
    } else if (f[0] == "icon") {
        // The same icon the ship's HUD shows for this weapon.
        int W = int(x1 - x0), H = int(y1 - y0);
        std::string params =
            "symbol=" + (f.size() > 1 ? f[1] : "star") + " color=" + (f.size() > 2 ? f[2] : "#40e0ff");
        row.Draw(PaintWith(c, "icon", W, H, params, c.spec.name + "_icon"), int(x0), int(y0));
    } else {
        throw ForgeError("unknown item picture '" + spec + "'");
    }
    (void)cx, (void)cy;
}

// A shop list: rows of "row" px (fractional for the weapons), each with a name, a picture, a
// description, the price, and a slot where the game draws the buy button (x 108-184, "button"
// px below the row's top). Rows: "name|text|price|picture|tag" separated by ';'.
Canvas ShopList(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width;
    out.Clear(Hex(0x050c12));
    out.Fill([&](double x, double y) {
        double n = ValueNoise(c.seed, x * 0.05, y * 0.05);
        return Paint{Hex(0x081622) * (0.7 + 0.5 * n), 1.0};
    });
    double rowH = c.P().Num("row", 121), button = c.P().Num("button", 90);
    bool compact = rowH < 100;
    std::vector<std::string> rows = Split(c.P().Str("rows"), ';');
    for (size_t r = 0; r < rows.size(); ++r) {
        std::vector<std::string> f = Split(rows[r], '|');
        while (f.size() < 5) f.push_back("");
        int top = static_cast<int>(Floor(rowH * r));
        int bottom = static_cast<int>(Floor(rowH * (r + 1)));
        int by = static_cast<int>(Floor(button + rowH * r)) - top;
        int H = bottom - top;
        Canvas row(int(w), H);
        SteelLook rl = look;
        rl.plateTop = Hex(0x2c3a48);
        rl.plateBottom = Hex(0x141c26);
        SteelRect(row, 2, 2, w - 2, H - 1, 4, rl, c.seed + r, 1.4);
        LeftLabel(row, f[0], 8, 14, 10, kGoldTop, kGoldBottom);
        if (!f[4].empty()) {
            GlyphStyle st = Face(7, true, false);
            int tw = MeasureText(st, f[4]);
            SmallLabel(row, f[4], w - 9 - tw / 2.0, 13, 7, look.text, look.accent);
        }
        double px1 = compact ? 56 : 100, py0 = compact ? 18 : 20, py1 = compact ? 56 : by - 4;
        Recess(row, 6, py0, px1, py1, 3, look);
        ItemPicture(row, c, f[3], 8, py0 + 2, px1 - 2, py1 - 2, c.seed + 31 * r);
        double tx = px1 + 6;
        Body(row, f[1], tx, py0 + 10, int(w - tx - 8), 9, 10);
        // The price, left of the button slot.
        double pb = by + 15;
        SmallLabel(row, "PRICE", 26, pb - 1, 7, look.text * 0.8, look.accent * 0.7);
        GlyphStyle ps = Face(11);
        std::string price = "$ " + f[2];
        SmallLabel(row, price, 46 + MeasureText(ps, price) / 2.0, pb, 11, kGoldTop, kGoldBottom);
        Recess(row, 106, by - 2, 186, by + 22, 3, look);
        out.Draw(row, 0, top);
    }
    return out;
}

// A dialog page at (7, 65) that covers the list window: a title, a text, and its buttons as
// interface elements ("items").
Canvas ShopDialog(const PaintContext& c) {
    Canvas out(c.width, c.height);
    SteelLook look = SteelFrom(c.P());
    double w = c.width;
    out.Clear(Hex(0x081622));
    SteelLook d = look;
    d.plateTop = Hex(0x34465a);
    d.plateBottom = Hex(0x18222e);
    SteelRect(out, 2, 2, w - 2, c.height - 2, 6, d, c.seed, 2.0);
    Title(out, c.P().Str("title"), w / 2, 20, 12);
    AccentLine(out, {14, 27}, {w - 14, 27}, look);
    std::string symbol = c.P().Str("symbol");
    double textTop = 48;
    if (!symbol.empty()) {
        Recess(out, w / 2 - 24, 34, w / 2 + 24, 82, 4, look);
        DrawSymbol(out, symbol, w / 2 - 18, 40, w / 2 + 18, 76, c.P().Color("color", look.accent));
        textTop = 100;
    }
    Body(out, c.P().Str("message"), 14, textTop, int(w - 28), 9, 12, true);
    DrawElements(out, c.P().Str("items"), look, c.seed);
    return out;
}

}  // namespace

void RegisterShopPainters(PainterMap& map) {
    map["attack_panel"] = AttackPanel;
    map["bot_panel"] = BotPanel;
    map["bot_card"] = BotCard;
    map["no_bots"] = NoBots;
    map["shop_frame"] = ShopFrame;
    map["shop_tab"] = ShopTab;
    map["shop_button"] = ShopButton;
    map["scroll_knob"] = ScrollKnob;
    map["shop_list"] = ShopList;
    map["shop_dialog"] = ShopDialog;
}

}  // namespace forge
