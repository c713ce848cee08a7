// Portraits: the pilots, the adviser, the government's man and the alien speakers, painted
// from soft shaded shapes; the same faces small for the hall of fame and the ending.
#include <algorithm>

#include "painters/noise.h"
#include "painters/paint_util.h"

namespace forge {

namespace {

// All that describes one sitter, filled by FaceFrom and read by the two figure painters. Lengths
// are in portrait units and are multiplied by the scale s when drawn, so one face serves every
// picture size. DrawAlien reads just kind, skin, uniform and eyes; the build, hair and gear matter
// to DrawHuman alone.
struct Face {
    // "human" leads to DrawHuman and any other text to DrawAlien, whose last branch paints the
    // hooded figure for every name it does not match; a misspelt kind is therefore drawn hooded
    // and raises no error.
    std::string kind = "human";  // human, xognara, kelavr, hialimus, zordak, crionorg, hooded
    bool female = false;
    Rgb skin = Hex(0xe0a888), hair = Hex(0x4a3020), uniform = Hex(0x2c4a78), eyes = Hex(0x406080);
    // short, crew, side, curly, slick, long, ponytail, bun, bald, grey (receding, grey at the sides)
    std::string hairStyle = "short";
    // These are independent switches and can be combined. A helmet suppresses the hair on top, but
    // long hair and the ponytail are still painted behind the head.
    bool helmet = false, headset = false, glasses = false, beard = false, tie = false;
    bool moustache = false, stubble = false, freckles = false;
    // Works as a threshold: above 0.5 the lines of age are drawn, at 0.5 or below they are not.
    double age = 0.2;
    // The build of the face, in units of a 72 x 83 portrait: half-widths of the skull and of the
    // jaw, half-height of the head, how long the jaw stays wide (1 tapers evenly, more keeps a
    // square jaw), eye spacing and size, nose length and width, mouth width and its curve
    // (+ smiles, - frowns), brow weight and slant, ear size and the neck's half-width.
    double headW = 15.5, headH = 19, jawW = 9.5, jawSquare = 1.0, eyeGap = 6.5, eyeW = 3.2, eyeH = 1.9;
    double noseLen = 8.0, noseW = 2.2, mouthW = 4.6, smile = 0.0, brow = 1.4, browSlant = 0.0, ear = 1.0;
    double neckW = 5.2;
};

// Face builds: each pilot and speaker gets one, and the manifest may adjust any part of it.
void ApplyBuild(Face& f, const std::string& build) {
    // Each branch sets just the measures in which it differs and leaves the rest as the caller had
    // them. "oval" matches no branch and changes nothing, while an unknown name throws, so a
    // typing error in a build is caught, unlike one in the kind.
    if (build == "round") {
        f.headW = 16.5, f.headH = 17.5, f.jawW = 12.5, f.jawSquare = 1.4, f.eyeGap = 6.8, f.noseLen = 6.5;
        f.noseW = 2.6;
    } else if (build == "long") {
        f.headW = 14.0, f.headH = 20.5, f.jawW = 9.0, f.jawSquare = 1.1, f.eyeGap = 6.0, f.noseLen = 9.5;
        f.noseW = 2.0, f.mouthW = 4.0;
    } else if (build == "square") {
        f.headW = 16.0, f.headH = 18.5, f.jawW = 13.5, f.jawSquare = 2.6, f.eyeGap = 6.6, f.noseLen = 8.0;
        f.noseW = 2.8, f.mouthW = 5.2, f.brow = 1.8;
    } else if (build == "narrow") {
        f.headW = 13.5, f.headH = 19.5, f.jawW = 7.0, f.jawSquare = 0.9, f.eyeGap = 5.8, f.eyeW = 3.0;
        f.noseLen = 8.5, f.noseW = 1.9, f.mouthW = 3.8;
    } else if (build == "heart") {
        f.headW = 15.0, f.headH = 18.5, f.jawW = 6.5, f.jawSquare = 0.8, f.eyeGap = 6.4, f.eyeW = 3.5;
        f.eyeH = 2.2, f.noseLen = 6.5, f.noseW = 1.8, f.mouthW = 4.0;
    } else if (build != "oval") {
        throw ForgeError("face build must be oval, round, long, square, narrow or heart");
    }
}

// Later steps win over earlier ones: the defaults, then the female measures, then the build, then
// single adjustments. A female face with build "round" ends with jawW 12.5 rather than 8.5, but
// keeps neckW 4.4 and brow 0.9, which "round" does not touch.
Face FaceFrom(const Params& p) {
    Face f;
    f.kind = p.Str("kind", f.kind);
    f.female = p.Bool("female", false);
    f.skin = p.Color("skin", f.skin);
    f.hair = p.Color("hair", f.hair);
    f.uniform = p.Color("uniform", f.uniform);
    f.eyes = p.Color("eyes", f.eyes);
    // The default style depends on f.female, so that field has to be read first.
    f.hairStyle = p.Str("hair_style", f.female ? "long" : "short");
    f.helmet = p.Bool("helmet", false);
    f.headset = p.Bool("headset", false);
    f.glasses = p.Bool("glasses", false);
    f.beard = p.Bool("beard", false);
    f.moustache = p.Bool("moustache", false);
    f.stubble = p.Bool("stubble", false);
    f.freckles = p.Bool("freckles", false);
    f.tie = p.Bool("tie", false);
    f.age = p.Num("age", 0.2);
    // The commas make this one statement, so all three assignments depend on the condition. It
    // must stay before ApplyBuild, or it would overwrite the jaw of the chosen build.
    if (f.female) f.neckW = 4.4, f.brow = 0.9, f.jawW = 8.5;
    ApplyBuild(f, p.Str("face", "oval"));
    // The current value is passed as the fallback, so a missing parameter keeps what the build
    // chose. The skull, jaw and mouth widths have no parameter here and come from the steps above.
    f.smile = p.Num("smile", f.smile);
    f.browSlant = p.Num("brow_slant", f.browSlant);
    f.eyeGap = p.Num("eye_gap", f.eyeGap);
    f.noseLen = p.Num("nose", f.noseLen);
    f.ear = p.Num("ears", f.ear);
    return f;
}

double Sqr(double v) {
    return v * v;
}

// Shading of a round form: light from the upper left, u and v in -1..1 across the form.
double Roundness(double u, double v) {
    // Takes (u, v) as a point on the front of a unit sphere and finds its depth nz; the max keeps
    // the root real for points outside the disc. The result is the dot product with a light at
    // (-0.45, -0.5, 0.75), where negative v is up. The centre gives 0.75, (-0.5, -0.5) reaches 1
    // after clamping, and (0.5, 0.5) falls to about 0.06.
    double nz = Sqrt(std::max(0.0, 1 - u * u - v * v));
    return Clamp01(-0.45 * u - 0.5 * v + 0.75 * nz);
}

// A colour at a level of light, painted rather than dimmed: shadows drift cool and a little
// violet, lights warm, so forms keep their colour in the dark and read at small sizes.
Rgb Painted(Rgb col, double level) {
    // The level does two jobs: it picks the tint, all shade at 0.3 and below, half and half at
    // 0.75, all light from 1.2 up, and it then multiplies the result. Callers may pass levels
    // above 1 or below 0, since the final clamp holds the colour in range.
    Rgb shade = col * Rgb{0.86, 0.88, 1.0} + Rgb{0.0, 0.0, 0.02};
    Rgb light = Mix(col, Rgb{1.0, 0.96, 0.88}, 0.1);
    return Clamp01(Mix(shade, light, Clamp01((level - 0.3) / 0.9)) * level);
}

// A shaded ball or disc. With shade 1 the level runs from 0.45 on the dark side to 1.2 in full
// light; with shade 0 it is a flat 1. Both radii are divisors in the shading, so neither may be
// zero.
void Ellipse(Canvas& c, double cx, double cy, double rx, double ry, Rgb col, double shade = 1.0,
             double a = 1.0) {
    c.FillShape([=](double x, double y) { return SdEllipse(x, y, cx, cy, rx, ry); },
                [=](double x, double y) {
                    double lit = Roundness((x - cx) / rx, (y - cy) / ry);
                    return Paint{Painted(col, 1.0 - shade * 0.55 + shade * 0.75 * lit), a};
                },
                Blend::kOver, cx - rx, cy - ry, cx + rx, cy + ry);
}

// Paints from back to front, and this order is the only depth there is: body, hair behind the
// head, neck, collar, ears, head, features, hair on top, then gear. Moving a step changes what
// covers what. The offsets added to the seed give the separate materials separate noise, so their
// patterns do not line up.
void DrawHuman(Canvas& c, const Face& f, double s, double ox, double oy, uint64_t seed) {
    // s: pixels per unit of a 72 x 83 portrait; (ox, oy) its top-left.
    auto X = [&](double u) { return ox + u * s; };
    auto Y = [&](double v) { return oy + v * s; };
    // 36 is the middle of the 72 units of width, and v grows downward, so "hy - 10" lies above the
    // head's centre. Nearly all features are placed from this point and move with it; the body and
    // collar have fixed places.
    const double hx = 36, hy = 34;  // head centre
    const double chin = hy + f.headH;
    // The head's half-width at `v` units below its centre: the skull above, the jaw narrowing
    // toward the chin below, the faster the rounder the jaw.
    auto headHalf = [&](double v) {
        // With the default build, halfway down gives 15.5 to 9.5 at t = 0.5, so 12.5. The square
        // build raises 0.5 to the power 2.6, about 0.16, and is still 15.6 wide there.
        if (v <= 0) return f.headW;
        double t = Clamp01(v / f.headH);
        return Lerp(f.headW, f.jawW, Pow(t, f.jawSquare));
    };
    auto headDist = [&](double x, double y) {
        // The ellipse's width is chosen anew for each row, so the value is not a true distance
        // near the jaw, but its sign still tells inside from outside. The ellipse closes at headH
        // whatever the jaw's width. The floor of 2 keeps the radius away from zero.
        double v = (y - Y(hy)) / s;
        return SdEllipse(x, y, X(hx), Y(hy), std::max(2.0, headHalf(v)) * s, f.headH * s);
    };
    // Body and uniform.
    const double shoulder = f.female ? 58 : 62;
    // The shoulder is the x of the right corner and is mirrored for the left: 62 gives corners at
    // 10 and 62, 58 gives 14 and 58. The lower edge lies at 84, one unit below the portrait, so no
    // gap shows under the body.
    c.FillPolygon(
        {{X(4), Y(84)},
         {X(72 - shoulder), Y(64)},
         {X(24), Y(58)},
         {X(48), Y(58)},
         {X(shoulder), Y(64)},
         {X(68), Y(84)}},
        [&](double x, double y) {
            double t = Clamp01((x - X(4)) / (64 * s));
            // Coordinates are divided by s before they reach the noise, so the cloth's grain grows
            // with the figure instead of staying at a fixed number of pixels.
            double n = Fbm(seed, x * 0.3 / s, y * 0.3 / s, 2);
            double top = Clamp01(1.0 - (y - Y(58)) / (10 * s));
            // Two soft dark bands, each falling off over 2.5 units. They start at 22 and 50 and
            // move inward by 0.3 units for each unit down; the one on the right, away from the
            // light, is deeper.
            double fold = Exp(-Sqr((x - X(22) - (y - Y(64)) * 0.3) / (2.5 * s))) * 0.12 +
                          Exp(-Sqr((x - X(50) + (y - Y(64)) * 0.3) / (2.5 * s))) * 0.18;
            return Paint{
                Painted(f.uniform, (1.2 - 0.6 * t + 0.25 * top * (1 - t)) * (0.93 + 0.14 * n) - fold), 1.0};
        });
    // Long hair and the ponytail behind the head: in the head's shadow, falling in strands onto
    // the shoulders, so it never reads as a beard beside the jaw.
    auto hairShade = [&](double u, double v, double x, double y) {
        // The noise changes 5.5 times faster across than down, which stretches its spots into
        // strands that hang.
        double strand = 0.8 + 0.35 * ValueNoise(seed + 5, x * 1.1 / s, y * 0.2 / s);
        double lit = Clamp01(0.55 - 0.45 * u - 0.35 * v);
        return Paint{Painted(f.hair, (0.35 + 0.5 * lit) * strand), 1.0};
    };
    if (f.hairStyle == "long")
        c.FillShape(
            [&](double x, double y) {
                double fall = SdBox(x, y, X(hx), Y(hy + 18), (f.headW + 2) * s, 12 * s, 5 * s);
                // The smaller of two distances joins the shapes: a cap round the skull and a box
                // that falls to 64, the height of the shoulders' corners.
                return std::min(SdEllipse(x, y, X(hx), Y(hy + 2), (f.headW + 2.5) * s, 20 * s), fall);
            },
            [&](double x, double y) {
                return hairShade((x - X(hx)) / (18 * s), (y - Y(hy)) / (30 * s), x, y);
            });
    // The distance to a segment less 3.2 units makes a thick line with round ends. It hangs on the
    // right, and the head painted later covers its inner part.
    if (f.hairStyle == "ponytail")
        c.FillShape(
            [&](double x, double y) {
                return SdSegment(x, y, {X(hx + f.headW - 2), Y(hy - 12)}, {X(hx + f.headW + 4), Y(hy + 14)}) -
                       3.2 * s;
            },
            [&](double x, double y) {
                return hairShade((x - X(hx)) / (18 * s), (y - Y(hy)) / (30 * s), x, y);
            });
    // The neck: narrower than the jaw, shadowed under the chin, its sides and tendons showing.
    const double nw = f.neckW;
    // The neck starts 6 units above the chin, under the head, and ends at 62, below the top edge
    // of the body at 58, so neither joint can open.
    c.FillShape(
        [&](double x, double y) {
            double v = (y - Y(chin - 6)) / s;
            // The flare starts 8 units below the neck's top. With the default chin at 53 the neck
            // keeps 5.2 down to 55 and is about 8.4 wide to each side at 62.
            double half = nw + std::max(0.0, v - 8) * 0.45;  // it flares into the shoulders
            // The largest of the distances is the overlap of the shapes: between the sides, below
            // the top and above the bottom.
            return std::max(Abs(x - X(hx)) - half * s, std::max(Y(chin - 6) - y, y - Y(62)));
        },
        [&](double x, double y) {
            // u is measured against the unflared width, so it passes 1 where the neck widens; the
            // cap of 1.5 below stops the edges from going black there.
            double u = (x - X(hx)) / (nw * s);
            // Full shadow down to 2 units above the chin, fading out 4 units below it.
            double under = Clamp01(1.0 - (y - Y(chin - 2)) / (6 * s));
            double round = 0.85 - 0.25 * Sqr(std::min(1.5, Abs(u))) - 0.12 * u;
            double tendon = Exp(-Sqr((Abs(u) - 0.45) * 5)) * 0.06;
            return Paint{Painted(f.skin, round - 0.38 * under + tendon), 1.0};
        });
    // Collar and shoulder marks.
    c.FillPolygon(
        {{X(26), Y(58)}, {X(36), Y(70)}, {X(46), Y(58)}, {X(42), Y(57)}, {X(36), Y(64)}, {X(30), Y(57)}},
        {f.tie ? Hex(0xf0f0f0) : f.uniform * 0.6, 1.0});
    // The tie and the uniform's marks exclude each other. The else belongs to this test, so
    // anything added between the two has to keep them paired.
    if (f.tie)
        c.FillPolygon(
            {{X(34.5), Y(63)}, {X(37.5), Y(63)}, {X(38.5), Y(80)}, {X(36), Y(83)}, {X(33.5), Y(80)}},
            {Hex(0x902020), 1.0});
    else {
        c.FillRect(X(12), Y(66), X(20), Y(68), {Hex(0xf0c040), 1.0});
        c.FillRect(X(52), Y(66), X(60), Y(68), {Hex(0xf0c040), 1.0});
        c.FillCircle(X(50), Y(74), 1.6 * s, {Hex(0x60c0ff), 1.0});
    }
    // Each ear is centred on the edge of the skull and painted before the head, which then covers
    // its inner half. The right one is darker because the light comes from the left.
    if (f.hairStyle != "long") {  // long hair covers the ears
        const double ew = 3 * f.ear, eh = 4.5 * f.ear;
        Ellipse(c, X(hx - f.headW), Y(hy + 2), ew * s, eh * s, f.skin * 0.85);
        Ellipse(c, X(hx + f.headW), Y(hy + 2), ew * s, eh * s, f.skin * 0.72);
    }
    // Head.
    c.FillShape(headDist, [&](double x, double y) {
        // The extra half unit of width keeps u a little under 1 at the sides, so the shading does
        // not reach its darkest value right on the outline.
        double u = (x - X(hx)) / ((f.headW + 0.5) * s), v = (y - Y(hy)) / (f.headH * s);
        double lit = Roundness(u, v);
        double n = Fbm(seed + 7, x * 0.35 / s, y * 0.35 / s, 2);
        Rgb col = Painted(f.skin, (0.48 + 0.72 * lit) * (0.96 + 0.08 * n));
        // Soft sockets round the eyes, a lit brow ridge and chin, the cheekbones' shadow.
        double eu = f.eyeGap / (f.headW + 0.5);
        // Abs(u) folds the face in half, so one bump serves both eyes. The eye spacing is turned
        // into the same -1..1 measure: 6.5 / 16 is about 0.41, so the sockets follow when the eyes
        // are moved.
        double socket = Exp(-(Sqr(Abs(u) - eu) * 14 + Sqr(v + 0.02) * 60));
        col = col * (1.0 - 0.16 * socket);
        // The lit spots on brow and chin sit slightly left of the middle, at u -0.15 and -0.1, to
        // agree with the light.
        col = Mix(col, f.skin * 1.15, 0.25 * Exp(-(Sqr(u + 0.15) * 6 + Sqr(v + 0.32) * 40)));
        col = Mix(col, f.skin * 1.1, 0.2 * Exp(-(Sqr(u + 0.1) * 10 + Sqr(v - 0.78) * 40)));
        // The shadow under the cheekbones deepens when jawSquare is above 1.5. Of the builds just
        // "square" with 2.6 passes; "round" with 1.4 does not.
        col = col * (1.0 - 0.1 * Exp(-(Sqr(Abs(u) - 0.62) * 30 + Sqr(v - 0.35) * 25)) *
                               (f.jawSquare > 1.5 ? 1.6 : 1.0));
        col = Mix(col, Hex(0xd06060),
                  0.12 * Exp(-((Abs(u) - 0.45) * (Abs(u) - 0.45) + (v - 0.25) * (v - 0.25)) * 18));
        // Stubble starts lower in the middle than at the sides: at u = 0 from v 0.42, at u = 0.4
        // already from 0.36, so it climbs toward the ears. The hash takes whole pixels, so its
        // grain is one pixel at any scale.
        if (f.stubble)
            col = Mix(col, f.hair * 0.7,
                      0.35 * SmoothStep(0.42, 0.6, v + Abs(u) * 0.15) *
                          (0.7 + 0.6 * HashUnit(seed, int64_t(x), int64_t(y))));
        // Here the hash takes cells about 0.77 units wide, so freckles grow with the picture,
        // unlike the stubble. The second test confines them to a patch on each cheek, about 0.28
        // to either side of u 0.35 and 0.15 above or below v 0.2.
        if (f.freckles && HashUnit(seed + 41, int64_t(x / s * 1.3), int64_t(y / s * 1.3)) > 0.8 &&
            Exp(-(Sqr(Abs(u) - 0.35) * 12 + Sqr(v - 0.2) * 40)) > 0.4)
            col = col * 0.82;
        return Paint{col, 1.0};
    });
    // Eyes, brows, nose, mouth.
    for (int side = -1; side <= 1; side += 2) {
        double ex = hx + side * f.eyeGap, ey = hy + 1;
        Ellipse(c, X(ex), Y(ey), f.eyeW * s, f.eyeH * s, Hex(0xf4f0ea), 0.2);
        // The cap stops wide eyes from getting huge irises: the heart build's 2.2 would give 1.87
        // and is held at 1.6.
        double iris = std::min(f.eyeH * 0.85, 1.6);
        // The shift of 0.3 is the same for both eyes and not mirrored, so they look in one
        // direction; multiplying it by side would make them squint.
        c.FillCircle(X(ex + 0.3), Y(ey + 0.1), iris * s, {f.eyes, 1.0});
        c.FillCircle(X(ex + 0.3), Y(ey + 0.1), iris * 0.5 * s, {Hex(0x101010), 1.0});
        // This goes on after the iris and the pupil, or they would hide it. It sits at the upper
        // left in both eyes, as the light does.
        c.FillCircle(X(ex - 0.4), Y(ey - 0.6), 0.45 * s, {Hex(0xffffff), 0.9});
        c.StrokeLine({X(ex - f.eyeW - 0.2), Y(ey - f.eyeH * 0.63)},
                     {X(ex + f.eyeW + 0.2), Y(ey - f.eyeH * 0.63)}, 0.6 * s, {f.skin * 0.35, 0.7});
        // Brows: their weight and slant make much of a face (a slant > 0 lowers the inner ends).
        double browY = ey - 4.2 - (f.female ? 0.4 : 0);
        // y grows downward, so a positive value lowers an end. A slant of 1 puts the inner end 1.2
        // units down and the outer end 0.6 up, an angry look; a negative slant gives a worried
        // one.
        double inner = f.browSlant * 1.2, outer = -f.browSlant * 0.6;
        // Subtracting side times the width reaches toward the nose for either eye, which keeps
        // inner and outer the right way round on both.
        c.StrokeLine({X(ex - side * (f.eyeW + 0.3)), Y(browY + inner)},
                     {X(ex + side * (f.eyeW + 0.3)), Y(browY + outer)}, f.brow * s,
                     {Mix(f.hair, f.skin * 0.3, f.hairStyle == "grey" ? 0.3 : 0.0) * 0.8, 1.0});
        if (f.female)
            c.StrokeLine({X(ex - f.eyeW - 0.1), Y(ey - f.eyeH * 0.74)},
                         {X(ex + f.eyeW + 0.1), Y(ey - f.eyeH * 0.74)}, 0.8 * s, {Hex(0x201010), 0.8});
    }
    // With the default build this is 34 + 2 + 8 = 44. The mouth and the lines of age are placed
    // from it, so a longer nose pushes them down too.
    const double nb = hy + 2 + f.noseLen;  // the nose's tip
    // The nose is a shadowed triangle that reaches further to the right, with a bright line and a
    // bright tip added on the left; together they stand for its two sides.
    c.FillPolygon(
        {{X(hx + 0.3), Y(hy + 2)}, {X(hx + f.noseW + 0.4), Y(nb)}, {X(hx - f.noseW + 0.5), Y(nb + 0.8)}},
        {Painted(f.skin, 0.62), 0.9});
    c.StrokeLine({X(hx - 0.6), Y(hy + 2.5)}, {X(hx - 0.9), Y(nb - 1)}, 0.8 * s,
                 {Mix(f.skin, Hex(0xfff0e0), 0.35), 0.75});
    c.FillCircle(X(hx - 1.0), Y(nb - 0.4), 0.7 * s, {Mix(f.skin, Hex(0xfff4e8), 0.45), 0.8});
    // The mouth goes 4.5 units under the nose unless that brings it within 5 units of the chin.
    // The heart build gets 47 from its nose; the long build would get 50 and is held at 49.5 by
    // its chin.
    const double my = std::min(chin - 5.0, nb + 4.5);
    Rgb lips = f.female ? Hex(0xb04050) : f.skin * 0.55;
    Ellipse(c, X(hx), Y(my), f.mouthW * s, 1.3 * s, lips, 0.3);
    // The mouth line curves with the expression.
    const double curve = f.smile * 1.4;
    // Three strokes share their end points, so they join into one line. A smile of 1 lifts the
    // corners by 1.4 units and lowers the middle by 0.28; a frown does the reverse and 0 leaves it
    // straight.
    c.StrokeLine({X(hx - f.mouthW), Y(my - curve)}, {X(hx - f.mouthW * 0.4), Y(my + curve * 0.2)}, 0.6 * s,
                 {Hex(0x301818), 0.9});
    c.StrokeLine({X(hx - f.mouthW * 0.4), Y(my + curve * 0.2)}, {X(hx + f.mouthW * 0.4), Y(my + curve * 0.2)},
                 0.6 * s, {Hex(0x301818), 0.9});
    c.StrokeLine({X(hx + f.mouthW * 0.4), Y(my + curve * 0.2)}, {X(hx + f.mouthW), Y(my - curve)}, 0.6 * s,
                 {Hex(0x301818), 0.9});
    // The beard is the head's own shape, cut off 4 units above the mouth, with an ellipse round
    // the lips taken out: the negated distance inside the max does the cutting. Because it reuses
    // headDist it follows every jaw.
    if (f.beard)
        c.FillShape(
            [&](double x, double y) {
                return std::max(std::max(headDist(x, y), Y(my - 4) - y),
                                -SdEllipse(x, y, X(hx), Y(my), (f.mouthW + 0.4) * s, 2.2 * s));
            },
            [&](double x, double y) {
                return Paint{f.hair * (0.8 + 0.3 * ValueNoise(seed, x, y)), 0.95};
            });
    // A beard brings a moustache with it, painted afterwards so that it closes the upper lip over
    // the hole left for the mouth.
    if (f.moustache || f.beard)
        c.FillShape(
            [&](double x, double y) {
                return SdEllipse(x, y, X(hx), Y(my - 1.9), (f.mouthW + 0.8) * s, 1.3 * s);
            },
            [&](double x, double y) {
                return Paint{Painted(f.hair, 0.75 + 0.3 * ValueNoise(seed + 2, x, y)), 1.0};
            });
    // The creases beside the mouth are tied to the nose's tip and the mouth's width, so they stay
    // in place for any build.
    if (f.age > 0.5) {  // lines of age
        c.StrokeLine({X(hx - 9), Y(hy - 9)}, {X(hx + 9), Y(hy - 9)}, 0.5 * s, {f.skin * 0.6, 0.7});
        c.StrokeLine({X(hx - f.mouthW - 3), Y(nb + 0.5)}, {X(hx - f.mouthW - 1.5), Y(my + 1)}, 0.5 * s,
                     {f.skin * 0.6, 0.7});
        c.StrokeLine({X(hx + f.mouthW + 3), Y(nb + 0.5)}, {X(hx + f.mouthW + 1.5), Y(my + 1)}, 0.5 * s,
                     {f.skin * 0.6, 0.7});
    }
    // Hair on top.
    if (f.hairStyle != "bald" && !f.helmet) {
        const double top = f.headW + 1.5;
        // The height of the hairline, where a smaller value is higher up. Grey replaces it on the
        // next line with the highest of all, 15 units above the centre, which makes the hair
        // recede.
        double fringe = f.hairStyle == "bun" ? hy - 12 : f.hairStyle == "crew" ? hy - 13 : hy - 10;
        if (f.hairStyle == "grey") fringe = hy - 15;
        // How far the hair stands off the skull. With the default build a crew cut tops out 19
        // units above the centre, exactly the top of the head, while the usual 1.0 reaches 21.5
        // and curls 23.5 before their bumps.
        const double lift = f.hairStyle == "curly"   ? 3.0
                            : f.hairStyle == "crew"  ? -1.5
                            : f.hairStyle == "slick" ? 0.5
                                                     : 1.0;
        c.FillShape(
            [&](double x, double y) {
                double u = (x - X(hx)) / s;
                double crown =
                    SdEllipse(x, y, X(hx), Y(hy - 6), (top + lift * 0.4) * s, (f.headH - 4.5 + lift) * s);
                // Taking up to 1.2 units off the distance pushes the outline outward in 11 bumps.
                // The count must be a whole number, or the curls would break where the angle wraps
                // round at the left.
                if (f.hairStyle == "curly")
                    crown -= 1.2 * s * (0.5 + 0.5 * Cos(Atan2(y - Y(hy - 6), x - X(hx)) * 11));
                // The hairline drops by a quarter of a unit for each unit from the middle, framing
                // the forehead.
                double edge = Y(fringe + Abs(u) * 0.25);
                // For the swept hair the line slopes across the brow: 10 units to the left it lies
                // 7 below the fringe height, 10 units to the right just 1 below.
                if (f.hairStyle == "side")
                    edge = Y(fringe + 2.5 - u * 0.3 + Abs(u) * 0.15);  // swept from a side part
                // Combed back: a curve one unit higher in the middle that drops to 3 units below
                // the fringe height at the sides.
                if (f.hairStyle == "slick") edge = Y(fringe - 1 + Sqr(u / top) * 4);
                // Keeps the part of the crown that lies above the hairline, so the face stays
                // free.
                return std::max(crown, y - edge);
            },
            [&](double x, double y) {
                double u = (x - X(hx)) / (top * s), v = (y - Y(hy - 8)) / (14 * s);
                double lit = Roundness(u, v);
                double comb = f.hairStyle == "slick" ? 0.25 : f.hairStyle == "curly" ? 0.6 : 0.9;
                // A smaller comb value makes the noise slower across the head and so the strands
                // broader, as in slick hair. Curls use the same frequency both ways instead, which
                // gives tufts with no direction.
                double strand = 0.85 + 0.3 * ValueNoise(seed + 3, x * comb / s, y * 0.25 / s);
                if (f.hairStyle == "curly")
                    strand = 0.8 + 0.4 * ValueNoise(seed + 3, x * 0.9 / s, y * 0.9 / s);
                // The 1.6 does not make slick hair brighter, because the sum is capped at 1 below;
                // it widens the area that is at full shine.
                double sheen =
                    Exp(-(Sqr(u + 0.35) * 8 + Sqr(v + 0.35) * 10)) * (f.hairStyle == "slick" ? 1.6 : 1.0);
                Rgb col = Painted(f.hair, (0.45 + 0.8 * lit) * strand);
                return Paint{Mix(col, Mix(f.hair, Hex(0xffffff), 0.55), 0.45 * std::min(1.0, sheen)), 1.0};
            });
        if (f.hairStyle == "side")  // the parting
            c.StrokeLine({X(hx - 6), Y(hy - 20)}, {X(hx - 8), Y(hy - 12)}, 0.5 * s, {f.hair * 0.45, 0.9});
        if (f.hairStyle == "bun") Ellipse(c, X(hx + 9), Y(hy - 19), 6 * s, 5 * s, f.hair, 0.7);
        // The pads at the temples start 11 units above the centre, about where the receding
        // hairline ends at the sides, and so carry the hair down past it. They also lie over the
        // ears, which were painted earlier.
        if (f.hairStyle == "grey")
            for (int side = -1; side <= 1; side += 2)
                c.FillShape(
                    [&](double x, double y) {
                        return SdEllipse(x, y, X(hx + side * (f.headW - 0.5)), Y(hy - 2), 4 * s, 9 * s);
                    },
                    [&](double x, double y) {
                        return Paint{
                            Painted(f.hair, 0.8 + 0.3 * ValueNoise(seed + 6, x * 0.8 / s, y * 0.3 / s)), 1.0};
                    });
    }
    if (f.helmet) {
        // An ellipse cut off level at 6 units above the head's centre, which leaves a dome. Its
        // metal mixes two fixed greys by the light, so the colour of skin or uniform plays no
        // part.
        c.FillShape(
            [&](double x, double y) {
                return std::max(SdEllipse(x, y, X(hx), Y(hy - 4), (f.headW + 3.5) * s, 19 * s),
                                y - Y(hy - 6));
            },
            [&](double x, double y) {
                double u = (x - X(hx)) / ((f.headW + 3.5) * s), v = (y - Y(hy - 8)) / (17 * s);
                double lit = Roundness(u, v);
                double spec = Exp(-(Sqr(u + 0.4) * 18 + Sqr(v + 0.5) * 18));
                return Paint{Mix(Mix(Hex(0x4a5666), Hex(0xe8eef4), lit), Hex(0xffffff), 0.8 * spec), 1.0};
            });
        // The band spans 7 to 5 units above the centre and so hides the dome's cut edge at 6.
        c.FillRect(X(hx - f.headW - 3.5), Y(hy - 7), X(hx + f.headW + 3.5), Y(hy - 5), {Hex(0x2050c0), 1.0});
        c.FillRect(X(hx - 2), Y(hy - 22), X(hx + 2), Y(hy - 8), {Hex(0xd03030), 0.9});
    }
    // The cup sits on the left side of the skull and the microphone's arm ends at the corner of
    // the mouth, both taken from the face's own measures. Painted after hair and helmet, it lies
    // on top of them.
    if (f.headset) {
        const double ex = hx - f.headW;
        c.FillRoundRect(X(ex - 3.5), Y(hy - 3), X(ex + 1.5), Y(hy + 7), 1.5 * s, {Hex(0x30343a), 1.0});
        c.StrokeLine({X(ex - 0.5), Y(hy + 6)}, {X(hx - f.mouthW - 0.5), Y(my + 1)}, 0.9 * s,
                     {Hex(0x30343a), 1.0});
        c.FillCircle(X(hx - f.mouthW - 0.5), Y(my + 1), 1.3 * s, {Hex(0x505860), 1.0});
    }
    // Each frame is 8 units wide round its eye, and the bridge joins their inner edges: with a gap
    // of 6.5 it runs from 33.5 to 38.5. An eye gap of 4 or less would leave no room for it.
    if (f.glasses) {
        for (int side = -1; side <= 1; side += 2)
            c.StrokeRoundRect(X(hx + side * f.eyeGap - 4), Y(hy - 1.5), X(hx + side * f.eyeGap + 4),
                              Y(hy + 3.5), 1.5 * s, 0.8 * s, {Hex(0x202020), 1.0});
        c.StrokeLine({X(hx - f.eyeGap + 4), Y(hy)}, {X(hx + f.eyeGap - 4), Y(hy)}, 0.7 * s,
                     {Hex(0x202020), 1.0});
    }
}

// Uses the same units and back-to-front order as DrawHuman, with the head's centre at 36 rather
// than 34. The shoulders are common to all; then one branch paints the head of the given kind.
void DrawAlien(Canvas& c, const Face& f, double s, double ox, double oy, uint64_t seed) {
    auto X = [&](double u) { return ox + u * s; };
    auto Y = [&](double v) { return oy + v * s; };
    Rgb skin = f.skin;
    double hx = 36, hy = 36;
    // Shoulders in a dark robe or armour of the race's colour.
    c.FillPolygon(
        {{X(2), Y(84)}, {X(10), Y(62)}, {X(26), Y(56)}, {X(46), Y(56)}, {X(62), Y(62)}, {X(70), Y(84)}},
        [&](double x, double y) {
            double t = Clamp01((x - X(2)) / (68 * s));
            double top = Clamp01(1.0 - (y - Y(56)) / (10 * s));
            return Paint{Painted(f.uniform, (1.15 - 0.6 * t + 0.3 * top * (1 - t)) *
                                                (0.9 + 0.2 * ValueNoise(seed, x * 0.3 / s, y * 0.3 / s))),
                         1.0};
        });
    // Makes a shader for a rounded head; pass it the centre and radii of the shape it fills, or
    // the light will not fit the outline. The inner lambda has to copy these four parameters,
    // because they are gone once this call returns.
    auto skinShader = [&](double cx, double cy, double rx, double ry) {
        return [=](double x, double y) {
            double lit = Roundness((x - X(cx)) / (rx * s), (y - Y(cy)) / (ry * s));
            double n = Fbm(seed, x * 0.25 / s, y * 0.25 / s, 3);
            double u = (x - X(cx)) / (rx * s), v = (y - Y(cy)) / (ry * s);
            double spec = Exp(-(Sqr(u + 0.38) * 14 + Sqr(v + 0.45) * 14));
            Rgb col = Painted(skin, (0.35 + 0.85 * lit) * (0.88 + 0.24 * n));
            return Paint{Mix(col, Mix(skin, Hex(0xffffff), 0.6), 0.45 * spec), 1.0};
        };
    };
    // The colour glows from the middle: k is 1 there and about 0.22 at the rim, where a quarter of
    // the colour's strength takes over. The highlight has a least radius of 0.5 units, so narrow
    // eyes keep it: 1.4 * 0.28 would be 0.39.
    auto eye = [&](double ex, double ey, double rx, double ry, Rgb col) {
        c.FillShape([=](double x, double y) { return SdEllipse(x, y, X(ex), Y(ey), rx * s, ry * s); },
                    [=](double x, double y) {
                        double k = Exp(-(((x - X(ex)) / (rx * s)) * ((x - X(ex)) / (rx * s)) +
                                         ((y - Y(ey)) / (ry * s)) * ((y - Y(ey)) / (ry * s))) *
                                       1.5);
                        return Paint{Mix(col * 0.25, Mix(col, Hex(0xffffff), 0.5), k), 1.0};
                    });
        c.FillCircle(X(ex - rx * 0.35), Y(ey - ry * 0.4), std::max(0.5, std::min(rx, ry) * 0.28) * s,
                     {Hex(0xffffff), 0.85});
    };
    if (f.kind == "xognara") {
        c.FillShape([&](double x, double y) { return SdEllipse(x, y, X(hx), Y(hy - 4), 15 * s, 24 * s); },
                    skinShader(hx, hy - 4, 15, 24));
        eye(hx - 8, hy - 4, 6.5, 8.5, Hex(0x102010));
        eye(hx + 8, hy - 4, 6.5, 8.5, Hex(0x102010));
        c.FillPolygon({{X(hx - 6), Y(hy + 12)}, {X(hx - 14), Y(hy + 26)}, {X(hx - 3), Y(hy + 17)}},
                      {skin * 0.6, 1.0});
        c.FillPolygon({{X(hx + 6), Y(hy + 12)}, {X(hx + 14), Y(hy + 26)}, {X(hx + 3), Y(hy + 17)}},
                      {skin * 0.6, 1.0});
        // The stalks start just inside the skull, whose outline 5 units from the middle lies about
        // 26.6 above hy, so no gap shows. Their tips are at the very top of the portrait.
        c.StrokeLine({X(hx - 5), Y(hy - 26)}, {X(hx - 14), Y(hy - 36)}, 1.2 * s, {skin * 0.8, 1.0});
        c.StrokeLine({X(hx + 5), Y(hy - 26)}, {X(hx + 14), Y(hy - 36)}, 1.2 * s, {skin * 0.65, 1.0});
        Ellipse(c, X(hx - 14), Y(hy - 36), 1.8 * s, 1.8 * s, skin);
        Ellipse(c, X(hx + 14), Y(hy - 36), 1.8 * s, 1.8 * s, skin * 0.85);
    } else if (f.kind == "kelavr") {
        // The horns go on before the head so that it covers their roots. The shading depends on
        // height alone, with t from 0 at the root to 1 at the tip, and the cosine makes nearly
        // three ridges over that length.
        c.FillPolygon({{X(hx - 12), Y(hy - 14)}, {X(hx - 24), Y(hy - 34)}, {X(hx - 8), Y(hy - 20)}},
                      [&](double, double y) {
                          // Horn: ridged, darker at the root, lit on its upper-left face.
                          double t = Clamp01((Y(hy - 14) - y) / (20 * s));
                          double ridge = 0.9 + 0.1 * Cos(t * 18);
                          double face = 1.0;
                          return Paint{Painted(Hex(0xe8d0a0), (0.55 + 0.5 * t) * ridge * face), 1.0};
                      });
        c.FillPolygon({{X(hx + 12), Y(hy - 14)}, {X(hx + 24), Y(hy - 34)}, {X(hx + 8), Y(hy - 20)}},
                      [&](double, double y) {
                          // Horn: ridged, darker at the root, lit on its upper-left face.
                          double t = Clamp01((Y(hy - 14) - y) / (20 * s));
                          double ridge = 0.9 + 0.1 * Cos(t * 18);
                          double face = 0.8;
                          return Paint{Painted(Hex(0xe8d0a0), (0.55 + 0.5 * t) * ridge * face), 1.0};
                      });
        c.FillShape(
            [&](double x, double y) {
                // Below the centre the radius shrinks by 0.35 per unit, from 17 to 10 at the chin,
                // which gives a wedge-shaped face.
                double v = (y - Y(hy)) / s;
                return SdEllipse(x, y, X(hx), Y(hy), (17 - std::max(0.0, v) * 0.35) * s, 20 * s);
            },
            skinShader(hx, hy, 17, 20));
        eye(hx - 7, hy - 3, 4.5, 2.6, Hex(0xffd020));
        eye(hx + 7, hy - 3, 4.5, 2.6, Hex(0xffd020));
        c.FillRect(X(hx - 0.6), Y(hy - 5), X(hx + 0.6), Y(hy - 1), {Hex(0x100000), 1.0});
        c.StrokeLine({X(hx - 8), Y(hy + 11)}, {X(hx + 8), Y(hy + 11)}, 1.0 * s, {Hex(0x200000), 1.0});
        // k takes -3, -1, 1 and 3: four fangs at 2 and 6 units to each side, hanging from the
        // mouth line.
        for (int k = -3; k <= 3; k += 2)
            c.FillPolygon({{X(hx + k * 2 - 0.8), Y(hy + 11)},
                           {X(hx + k * 2 + 0.8), Y(hy + 11)},
                           {X(hx + k * 2), Y(hy + 13.5)}},
                          {Hex(0xffffff), 1.0});
    } else if (f.kind == "hialimus") {
        c.FillShape([&](double x, double y) { return SdEllipse(x, y, X(hx), Y(hy - 8), 22 * s, 20 * s); },
                    skinShader(hx, hy - 8, 22, 20));
        // Five tentacles that spread outward. The middle one is longest and thickest, ending at hy
        // + 24 with width 2.6, the outer ones at hy + 20 with 1.8. They start above the lower edge
        // of the head at hy + 12, so they are rooted in it.
        for (int k = -2; k <= 2; ++k) {
            double x0 = hx + k * 5;
            c.StrokeLine({X(x0), Y(hy + 8)}, {X(x0 + k * 1.5), Y(hy + 24 + Abs(k) * -2)},
                         (2.6 - Abs(k) * 0.4) * s, {Painted(skin, 0.6), 1.0});
            c.StrokeLine({X(x0 - 0.5), Y(hy + 9)}, {X(x0 - 0.5 + k * 1.2), Y(hy + 20 + Abs(k) * -2)}, 0.7 * s,
                         {Mix(skin, Hex(0xffffff), 0.25), 0.7});
        }
        eye(hx, hy - 8, 9, 7, Hex(0xffe040));
        // The slit pupil has to follow the eye, whose round glow would otherwise cover it.
        c.FillShape([&](double x, double y) { return SdEllipse(x, y, X(hx), Y(hy - 8), 1.8 * s, 5.5 * s); },
                    [](double, double) {
                        return Paint{Hex(0x080008), 1.0};
                    });
        c.FillCircle(X(hx - 3.5), Y(hy - 11), 1.4 * s, {Hex(0xffffff), 0.85});
    } else if (f.kind == "zordak") {
        c.FillPolygon({{X(hx - 17), Y(hy - 18)},
                       {X(hx), Y(hy - 30)},
                       {X(hx + 17), Y(hy - 18)},
                       {X(hx + 15), Y(hy + 10)},
                       {X(hx), Y(hy + 22)},
                       {X(hx - 15), Y(hy + 10)}},
                      [&](double x, double y) {
                          // The brightness jumps at the centre line instead of fading, so the mask
                          // reads as two flat plates meeting at a ridge.
                          double side = x < X(hx) ? 1.0 : 0.65;
                          double t = Clamp01((y - Y(hy - 30)) / (52 * s));
                          return Paint{skin * side * (1.1 - 0.5 * t), 1.0};
                      });
        // A dark visor first, then the glowing strip on it, which leaves a dark margin all round.
        c.FillPolygon(
            {{X(hx - 13), Y(hy - 6)}, {X(hx + 13), Y(hy - 6)}, {X(hx + 10), Y(hy)}, {X(hx - 10), Y(hy)}},
            {Hex(0x180c00), 1.0});
        c.FillRect(X(hx - 10), Y(hy - 4), X(hx + 10), Y(hy - 2), {Hex(0xffa020), 1.0});
        c.StrokeLine({X(hx), Y(hy - 28)}, {X(hx), Y(hy - 8)}, 1.0 * s, {Clamp01(skin * 1.3), 1.0});
        // A polished streak down the lit face of the mask, and a lit lip over the visor.
        c.StrokeLine({X(hx - 11), Y(hy - 17)}, {X(hx - 10.6), Y(hy - 8)}, 1.2 * s,
                     {Mix(skin, Hex(0xffffff), 0.55), 0.7});
        c.StrokeLine({X(hx - 13), Y(hy - 6.5)}, {X(hx + 13), Y(hy - 6.5)}, 0.6 * s,
                     {Mix(skin, Hex(0xffffff), 0.4), 0.8});
        for (int k = -2; k <= 2; ++k)
            c.FillRect(X(hx + k * 3 - 0.6), Y(hy + 6), X(hx + k * 3 + 0.6), Y(hy + 14), {Hex(0x201000), 1.0});
    } else if (f.kind == "crionorg") {
        std::vector<Vec2> facets = {{X(hx), Y(hy - 28)},     {X(hx + 14), Y(hy - 16)},
                                    {X(hx + 16), Y(hy + 4)}, {X(hx + 6), Y(hy + 20)},
                                    {X(hx - 6), Y(hy + 20)}, {X(hx - 16), Y(hy + 4)},
                                    {X(hx - 14), Y(hy - 16)}};
        // Each pair of neighbouring corners forms a triangle with a common point near the centre;
        // the remainder joins the last corner back to the first.
        for (size_t k = 0; k < facets.size(); ++k) {
            Vec2 a = facets[k], b = facets[(k + 1) % facets.size()];
            // The facet's light follows the direction of its outer edge. The cosine peaks at an
            // angle of -2.3, which points to the upper left as y grows downward, so brightness
            // runs from 0.45 on the far side to at most 1.2.
            double lit = 0.5 + 0.5 * Cos(Atan2((a.y + b.y) / 2 - Y(hy), (a.x + b.x) / 2 - X(hx)) + 2.3);
            c.FillPolygon({{X(hx), Y(hy - 2)}, a, b}, {skin * (0.45 + 0.75 * lit), 1.0});
        }
        eye(hx - 6, hy - 2, 4, 2, Hex(0xffffff));
        eye(hx + 6, hy - 2, 4, 2, Hex(0xffffff));
        c.StrokeLine({X(hx - 4), Y(hy + 10)}, {X(hx + 4), Y(hy + 10)}, 0.8 * s, {skin * 0.4, 1.0});
    } else {  // hooded elder
        c.FillShape([&](double x, double y) { return SdEllipse(x, y, X(hx), Y(hy + 2), 22 * s, 30 * s); },
                    [&](double x, double y) {
                        double lit = Roundness((x - X(hx)) / (22 * s), (y - Y(hy)) / (30 * s));
                        return Paint{f.uniform * (0.4 + 0.8 * lit), 1.0};
                    });
        c.FillShape([&](double x, double y) { return SdEllipse(x, y, X(hx), Y(hy + 4), 13 * s, 19 * s); },
                    [](double, double) {
                        return Paint{Hex(0x06040a), 1.0};
                    });
        // The eyes glow faintly into the dark of the hood.
        c.FillShape([&](double x, double y) { return SdEllipse(x, y, X(hx), Y(hy + 2), 11 * s, 5 * s); },
                    [&](double x, double y) {
                        // The squared distance reaches 1 at the ellipse's edge, so the glow has
                        // faded to nothing where the shape ends and leaves no rim.
                        double d = Sqr((x - X(hx)) / (11 * s)) + Sqr((y - Y(hy + 2)) / (5 * s));
                        return Paint{f.eyes * 0.5, 0.35 * Clamp01(1.0 - d)};
                    });
        eye(hx - 5, hy + 2, 2.6, 1.4, f.eyes);
        eye(hx + 5, hy + 2, 2.6, 1.4, f.eyes);
    }
}

// Sets the figure off its ground: a rim of light where its edge faces the upper left, a darker
// edge facing the lower right, and (over a ground) a soft cast shadow and a dark contour.
void Silhouette(Canvas& out, const Canvas& fig, bool overGround) {
    // Small pictures have few pixels to spare on an edge: a lighter touch there.
    double rimLight = overGround ? 0.6 : 0.35, rimDark = overGround ? 0.6 : 0.4;
    int w = fig.Width(), h = fig.Height();
    // Pixels beyond the canvas count as solid, so a figure cut off by the picture's border gets no
    // rim along the cut.
    auto solid = [&](int x, int y) { return fig.Inside(x, y) ? fig.At(x, y).a > 0.5 : true; };
    // Shadow and contour go down before the figure, which then covers all but what sticks out. The
    // shadow is moved 2 pixels right and 1 down, away from the light.
    if (overGround) {
        Canvas shadow(w, h);
        shadow.Draw(fig, 2, 1);
        shadow.Blur(1.5, 2);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.Put(x, y, {Hex(0x020408), 0.55}, shadow.At(x, y).a);
        Canvas edge = Dilate(fig, 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (edge.At(x, y).a > 0.5) out.Put(x, y, {Hex(0x04080c), 0.6}, edge.At(x, y).a);
    }
    out.Draw(fig, 0, 0);
    // The edge tests read fig while the rims are written to out, so pixels already changed cannot
    // affect their neighbours' tests.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (fig.At(x, y).a <= 0.5) continue;
            // The rim lifts the surface's own colour, so dark hair stays dark at small sizes.
            Rgb col = out.ColorAt(x, y);
            // The upper left is tested first and the other side is an else, so a part one pixel
            // thin, which has both edges, gets the light rather than both.
            if (!solid(x - 1, y - 1) || !solid(x, y - 1))
                out.Put(x, y, {Clamp01(col * 1.45 + Rgb{0.05, 0.05, 0.045}), 1.0}, rimLight, Blend::kInside);
            else if (!solid(x + 1, y + 1) || !solid(x + 1, y))
                out.Put(x, y, {col * 0.55, 1.0}, rimDark, Blend::kInside);
        }
}

// A portrait; "small=1" draws the head and shoulders only, for the small pictures.
Canvas Portrait(const PaintContext& c) {
    Canvas out(c.width, c.height);
    Face f = FaceFrom(c.P());
    // A key colour decides the whole setting: with one there is no ground, shadow or frame and the
    // edges are made hard; without one the figure sits in a dialog screen.
    bool keyed = c.spec.key.has_value();
    double W = c.width, H = c.height;
    if (!keyed) {
        // The screen of a dialog box: dark steel lit from the upper left, a faint cyan grid and
        // scan lines, a glow of the speaker's colour behind the head.
        Rgb steel = Hex(0x142430);
        Rgb tint = f.kind == "human" ? Hex(0x2a6a90) : f.skin;
        Rgb bg = c.P().Color("bg", Mix(steel, tint, 0.35));
        out.Fill([&](double x, double y) {
            // Both offsets are divided by the height, so the glow is round even in a wide picture.
            double d = Sqrt(Sqr(x - W * 0.42) + Sqr(y - H * 0.32)) / H;
            double diag = Clamp01((x / W + y / H) * 0.5);
            Rgb col = Mix(bg * 1.35, steel * 0.4, Clamp01(d * 1.3 + 0.35 * diag));
            // Grid and scan lines count picture pixels, not portrait units: every 8th column and
            // row, and every 3rd row dimmed by a tenth. They keep their fineness whatever the
            // zoom.
            double grid = (int(x) % 8 == 0 || int(y) % 8 == 0) ? 0.05 : 0.0;
            col = Mix(col, Hex(0x48b8e0), grid);
            double line = (int(y) % 3 == 0) ? 0.9 : 1.0;
            return Paint{col * line, 1.0};
        });
    }
    // The smaller ratio makes the whole 72 x 83 portrait fit: 144 x 166 gives 2, while 144 x 83
    // gives 1 and leaves 36 pixels free on each side.
    double s = std::min(W / 72.0, H / 83.0) * c.P().Num("zoom", 1.0);
    // The offsets use the zoomed scale, so zoom works about the picture's centre: at 2 on a 72 x
    // 83 picture ox is -36 and the sides are cut. dx and dy are in portrait units and grow with
    // the zoom.
    double ox = (W - 72 * s) / 2 + c.P().Num("dx", 0) * s, oy = (H - 83 * s) / 2 + c.P().Num("dy", 0) * s;
    // The figure gets a canvas of its own, since Silhouette finds its edges from the alpha, which
    // would be lost once painted over the ground.
    Canvas fig(c.width, c.height);
    if (f.kind == "human")
        DrawHuman(fig, f, s, ox, oy, c.seed);
    else
        DrawAlien(fig, f, s, ox, oy, c.seed);
    Silhouette(out, fig, !keyed);
    if (!keyed) {
        // A bevelled frame as on the dialog boxes: a cyan edge lit at the top and left, darker
        // at the bottom and right, over a dark inner line.
        out.StrokeRoundRect(1.5, 1.5, W - 1.5, H - 1.5, 2, 1.0, {Hex(0x02060a), 0.5});
        // A line one pixel wide centred on 0.5 covers exactly the outermost row of pixels; on a
        // whole number it would smear over two. The frame comes after the figure, so shoulders
        // never overlap it.
        out.StrokeRoundRect(0.5, 0.5, W - 0.5, H - 0.5, 2, 1.0, {Hex(0x48a8d8), 0.75});
        out.StrokeLine({2, 0.5}, {W - 2, 0.5}, 1.0, {Hex(0xa0e8ff), 0.6});
        out.StrokeLine({0.5, 2}, {0.5, H - 2}, 1.0, {Hex(0xa0e8ff), 0.45});
        out.StrokeLine({2, H - 0.5}, {W - 2, H - 0.5}, 1.0, {Hex(0x204860), 0.6});
    } else {
        // These two come last because the figure's rims still change colours before them; anything
        // painted later would miss both steps.
        HardenAlpha(out, 0.5);
        NudgeFromKey(out, *c.spec.key);
    }
    return out;
}

}  // namespace

void RegisterPortraitPainters(PainterMap& map) {
    // Everything above is in an unnamed namespace, so this entry is the one way to reach the
    // painters from outside.
    map["portrait"] = Portrait;
}

}  // namespace forge
