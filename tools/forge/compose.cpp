/*
 * Converts a canvas of premultiplied colour into 8-bit RGB, RGB565 and a key mask, where y * w + x
 * is the same pixel in each. The mode decides how partial coverage turns into solid pixels or key,
 * and sprite mode can then grow an outline. A last pass refuses keyed pictures in which a kept
 * pixel has the key's value. On refusal out may already be filled.
 */
#include "compose.h"

#include <cstdio>

namespace forge {

namespace {

struct Rgb8 {
    int r, g, b;
};

Rgb8 Quantize8(Rgb c) {
    return {To8(c.r), To8(c.g), To8(c.b)};
}

}  // namespace

std::string ComposePicture(const Canvas& canvas, const PictureSpec& spec, Picture565* out) {
    const int w = canvas.Width(), h = canvas.Height();
    out->width = w;
    out->height = h;
    out->key = spec.key;
    out->px.assign(size_t(w) * h, 0);
    out->isKey.assign(size_t(w) * h, 0);
    out->rgb8.assign(size_t(w) * h * 3, 0);

    std::string mode = spec.params.Str("mode", spec.key ? "sprite" : "opaque");
    if (mode != "sprite" && mode != "light" && mode != "opaque")
        return "unknown mode '" + mode + "' (sprite, light or opaque)";
    // storeKey dereferences spec.key, so sprite mode cannot go on without one.
    if (mode == "sprite" && !spec.key) return "mode sprite needs a colour key";

    // The 565 value is made from the 8-bit one, so both buffers describe the same colour. isKey is
    // left alone.
    auto store = [&](int x, int y, Rgb c) {
        size_t i = size_t(y) * w + x;
        Rgb8 q = Quantize8(c);
        out->rgb8[i * 3] = static_cast<uint8_t>(q.r);
        out->rgb8[i * 3 + 1] = static_cast<uint8_t>(q.g);
        out->rgb8[i * 3 + 2] = static_cast<uint8_t>(q.b);
        out->px[i] = To565(q.r, q.g, q.b);
    };
    // Overwrites whatever store wrote before, and needs spec.key to be set.
    auto storeKey = [&](int x, int y) {
        size_t i = size_t(y) * w + x;
        int r, g, b;
        From565(*spec.key, &r, &g, &b);
        out->rgb8[i * 3] = static_cast<uint8_t>(r);
        out->rgb8[i * 3 + 1] = static_cast<uint8_t>(g);
        out->rgb8[i * 3 + 2] = static_cast<uint8_t>(b);
        out->px[i] = *spec.key;
        out->isKey[i] = 1;
    };

    if (mode == "opaque") {
        Rgb bg = spec.params.Color("bg", {0, 0, 0});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Px& p = canvas.At(x, y);
                // Canvas colour already contains its alpha, so only the background is scaled: 0.3
                // at alpha 0.6 over 0.5 gives 0.3 + 0.5 * 0.4 = 0.5.
                store(x, y, {p.r + bg.r * (1 - p.a), p.g + bg.g * (1 - p.a), p.b + bg.b * (1 - p.a)});
            }
    } else if (mode == "light") {
        // "cut": light dimmer than this is background too (for lights blitted plain, whose faint
        // halo would otherwise show as a dark fringe).
        double cut = spec.params.Num("cut", 0.0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Px& p = canvas.At(x, y);
                Rgb c{p.r, p.g, p.b};
                store(x, y, c);
                // Runs after store because it reads the 565 value: light too dim to survive that
                // reduction counts as black too.
                if (spec.key && (out->px[size_t(y) * w + x] == 0 || Luma(Clamp01(c)) < cut)) storeKey(x, y);
            }
    } else {
        Rgb edge = spec.params.Color("edge", Hex(0x101218));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Px& p = canvas.At(x, y);
                if (p.a < 0.5) {
                    storeKey(x, y);
                    continue;
                }
                store(x, y, {p.r + edge.r * (1 - p.a), p.g + edge.g * (1 - p.a), p.b + edge.b * (1 - p.a)});
            }
        if (spec.params.Has("rim")) {
            Rgb oc = spec.params.Color("rim", {});
            std::vector<uint8_t> sprite(out->isKey.size());
            // The mask is copied before drawing. Testing isKey directly would make fresh outline
            // pixels count as sprite and spread the rim along the scan.
            for (size_t i = 0; i < sprite.size(); ++i) sprite[i] = !out->isKey[i];
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (sprite[size_t(y) * w + x]) continue;
                    bool near = false;
                    // Diagonal neighbours count, so a lone pixel gets eight outline pixels.
                    for (int dy = -1; dy <= 1 && !near; ++dy)
                        for (int dx = -1; dx <= 1 && !near; ++dx) {
                            int nx = x + dx, ny = y + dy;
                            // Neighbours beyond the canvas are skipped, so a sprite touching the
                            // border has no outline on that side.
                            if (nx >= 0 && ny >= 0 && nx < w && ny < h && sprite[size_t(ny) * w + nx])
                                near = true;
                        }
                    if (near) {
                        store(x, y, oc);
                        // The outline now counts as sprite, so the check below also refuses a rim
                        // colour equal to the key.
                        out->isKey[size_t(y) * w + x] = 0;
                    }
                }
        }
    }

    // Different painted colours can share one 565 value, so the comparison is made on the reduced
    // pixels.
    if (spec.key) {
        int hits = 0, fx = -1, fy = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                size_t i = size_t(y) * w + x;
                if (!out->isKey[i] && out->px[i] == *spec.key) {
                    if (hits++ == 0) fx = x, fy = y;
                }
            }
        if (hits) {
            char buf[160];
            std::snprintf(buf, sizeof buf,
                          "%d sprite pixel(s) hit the colour key 0x%04X by accident (first at %d,%d)", hits,
                          *spec.key, fx, fy);
            return buf;
        }
    }
    return "";
}

}  // namespace forge
