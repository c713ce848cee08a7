// The battle weapons: barrels on the bot (pointing up, recoil frames), the HUD slot pictures,
// the current-weapon icons, the victory pictures and the ammunition boxes.
#include "painters/arms.h"

#include <algorithm>

#include "painters/noise.h"
#include "painters/paint_util.h"
#include "painters/steel.h"

namespace forge {

namespace {

enum class Kind {
    kCannon,
    kTwin,
    kGatling,
    kSpread2,
    kSpread3,
    kShotgun,
    kPlasma,
    kPlasmaTwin,
    kGauss,
    kCharge,
    kTesla,
    kSinus,
    kOrb,
    kFlamer,
    kMortar,
    kRocketCannon,
    kRocketRail,
    kGrenade,
    kSalvo,
    kLauncher,
    kTripleTube,
    kMirv,
    kMissile,
    kSplitter,
};

// Weapons of one family share a colour on the HUD, the victory plate and the ammunition box,
// so a player tells a rocket from a plasma gun at a glance; each weapon keeps its own shape.
enum class Family { kBallistic, kSpread, kPlasma, kEnergy, kFire, kExplosive, kRocket };

Rgb FamilyColour(Family family) {
    switch (family) {
        case Family::kBallistic:
            return Hex(0xf0c848);  // brass
        case Family::kSpread:
            return Hex(0x58e858);  // green
        case Family::kPlasma:
            return Hex(0x40c8ff);  // cyan
        case Family::kEnergy:
            return Hex(0xb47cff);  // violet
        case Family::kFire:
            return Hex(0xff7a28);  // orange
        case Family::kExplosive:
            return Hex(0xc8d0d8);  // bare steel, olive bands
        case Family::kRocket:
            return Hex(0xff4a3a);  // red
    }
    return Hex(0xc0c8d0);
}

Family FamilyOf(Kind kind) {
    switch (kind) {
        case Kind::kCannon:
        case Kind::kTwin:
        case Kind::kGatling:
        case Kind::kShotgun:
            return Family::kBallistic;
        case Kind::kSpread2:
        case Kind::kSpread3:
            return Family::kSpread;
        case Kind::kPlasma:
        case Kind::kPlasmaTwin:
        case Kind::kOrb:
            return Family::kPlasma;
        case Kind::kGauss:
        case Kind::kCharge:
        case Kind::kTesla:
        case Kind::kSinus:
        case Kind::kSplitter:
            return Family::kEnergy;
        case Kind::kFlamer:
            return Family::kFire;
        case Kind::kMortar:
        case Kind::kGrenade:
            return Family::kExplosive;
        default:
            return Family::kRocket;
    }
}

struct ArmDesign {
    Kind kind;
    double length;  // pivot to muzzle: where the game puts the muzzle flash for this weapon
    uint32_t accent;
    const char* label;
};

// By display index. The lengths follow the muzzle distances of the weapons that use each row
// (the shot speed over the muzzle divisor, less the two pixels between the pivot and the
// point the shot starts from), so the flash sits on the muzzle.
const ArmDesign kArms[kArmCount] = {
    {Kind::kCannon, 22, 0xffd040, "CANNON"},      {Kind::kTwin, 27, 0x40e0ff, "TWIN GUN"},
    {Kind::kGatling, 30, 0xb0ff60, "TORNADO"},    {Kind::kSpread2, 34, 0x60ff50, "SPREAD"},
    {Kind::kSpread3, 27, 0xff4040, "FAN GUN"},    {Kind::kShotgun, 20, 0xff60c0, "STORM"},
    {Kind::kPlasma, 18, 0x40a0ff, "TIGER"},       {Kind::kPlasmaTwin, 27, 0x80e0ff, "BLIZZARD"},
    {Kind::kGauss, 27, 0x5080ff, "REAPER"},       {Kind::kCharge, 27, 0xff7020, "CHARGER"},
    {Kind::kTesla, 22, 0x8070ff, "BEAM"},         {Kind::kSinus, 27, 0x40ffe0, "SINUS"},
    {Kind::kOrb, 27, 0xd050ff, "BOUNCER"},        {Kind::kFlamer, 27, 0xff6010, "FIRELORD"},
    {Kind::kMortar, 22, 0x30e0a0, "JUDGE"},       {Kind::kRocketCannon, 22, 0xe08020, "ROCKETS"},
    {Kind::kRocketRail, 27, 0xff5040, "ROCKET"},  {Kind::kGrenade, 30, 0xa0c040, "GRENADE"},
    {Kind::kSalvo, 18, 0xffb040, "SALVO"},        {Kind::kLauncher, 30, 0xe02020, "GRASPER"},
    {Kind::kTripleTube, 27, 0xe06020, "JUSTICE"}, {Kind::kMirv, 27, 0x30a040, "MIRV"},
    {Kind::kMissile, 27, 0x2060d0, "IRONHAND"},   {Kind::kSplitter, 27, 0xa060ff, "SPLITTER"},
};

const ArmDesign& Design(int index) {
    if (index < 0 || index >= kArmCount) throw ForgeError("weapon index must be 0-23");
    return kArms[index];
}

const Metal kSteel{Hex(0x9aa8b8), 0.7};
const Metal kDark{Hex(0x4a5360), 0.45};
const Metal kGunmetal{Hex(0x6c7884), 0.55};
const Metal kMount{Hex(0x7c8a9a), 0.6};

Metal Tinted(Rgb c, double k = 0.85, double shine = 0.6) {
    return {c * k, shine};
}

// A short flame of light for pilot flames and muzzle heat: opaque, so it keeps a clean edge.
void Flame(Canvas& c, const ArmFrame& f, double u, double len, double width, double flick) {
    Emitter(c, f, u + len * 0.5, 0, len * (0.55 + 0.25 * flick), width, Hex(0xfff4c0), Hex(0xff6a10));
    Emitter(c, f, u + len * 0.35, 0, len * 0.3, width * 0.55, Hex(0xffffff), Hex(0xffd060));
}

}  // namespace

double ArmLength(int index) {
    return Design(index).length;
}

Rgb ArmAccent(int index) {
    return Hex(Design(index).accent);
}

std::string ArmLabel(int index) {
    return Design(index).label;
}

void DrawArm(Canvas& c, const ArmFrame& f, int index, const ArmPose& pose, uint64_t seed) {
    const ArmDesign& d = Design(index);
    const double L = d.length;
    const Rgb accent = Hex(d.accent);
    const Metal glowMetal{Mix(accent, Hex(0xffffff), 0.35), 0.4};
    const Metal accentMetal = Tinted(accent, 0.8);
    // The barrels on the bot are bare steel; the pictures of the weapon wear its family's colour
    // all over, light enough to read on the HUD's dark slots even at half opacity.
    Metal kSteel = forge::kSteel, kDark = forge::kDark, kGunmetal = forge::kGunmetal;
    if (!pose.mount) {
        const Family family = FamilyOf(d.kind);
        const Rgb tone = FamilyColour(family);
        if (family == Family::kExplosive) {
            kSteel = {Hex(0xdce2e8), 0.7};
            kGunmetal = {Hex(0x8a9a50), 0.55};
            kDark = {Hex(0x4a5a30), 0.45};
        } else {
            kSteel = {Mix(tone, Hex(0xffffff), 0.35), 0.7};
            kGunmetal = {tone * 0.85, 0.55};
            kDark = {tone * 0.55, 0.45};
        }
    }
    // Parts beyond the breech slide back by this much in a recoil frame.
    const double back = pose.recoil * std::min(5.0, L * 0.18);
    auto M = [&](double u) { return u - back; };

    if (pose.mount) {
        // The turret: a dome on the pivot with a collar, and the breech on top of it.
        Ball(c, f, 0, 0, 6.2, kMount);
        Band(c, f, -2.5, 1.6, 0, 6.4, kDark);
        Block(c, f, -1, -4.2, 7, 4.2, kGunmetal, 1.2);
        GlowInside(c, f, 2.5, -2.6, 1.3, accent, 0.9);
    } else {
        // A picture of the weapon alone: its breech block and a short mounting lug instead of the
        // turret, so the weapon's own shape, not a rifle stock, fills the picture.
        Block(c, f, -5, -3.4, 6, 3.4, kGunmetal, 1.0);
        Plate(c, f, {{-4, 3.4}, {0, 3.4}, {-1, 6}, {-4, 6}}, kDark);
    }

    std::vector<Vec2> muzzles;  // (u, v) of each muzzle, for the recoil heat
    if (!pose.mount) {
        // What tells a weapon from its family's others at the size of a HUD slot.
        switch (d.kind) {
            case Kind::kGatling:  // the ammunition drum under the breech
                Ball(c, f, 2, 4.6, 4.2, kGunmetal);
                Band(c, f, 2, 1.0, 4.6, 4.0, kDark);
                break;
            case Kind::kCannon:  // a tall muzzle brake
                Block(c, f, M(L - 3.5), -4.6, M(L - 1.5), 4.6, kGunmetal, 0.4);
                break;
            case Kind::kMissile:  // the missile's tail fins stand out over the rail
                Plate(c, f, {{M(9), -1.9}, {M(5), -5.6}, {M(3.5), -5.6}, {M(4.5), -1.9}}, accentMetal);
                break;
            case Kind::kLauncher:  // the grasping claws around the muzzle
                for (double sgn : {-1.0, 1.0})
                    Plate(c, f,
                          {{M(L - 3), sgn * 2.4},
                           {M(L + 2.5), sgn * 4.8},
                           {M(L + 3.5), sgn * 2.6},
                           {M(L + 0.5), sgn * 1.6}},
                          kDark);
                break;
            default:
                break;
        }
    }
    switch (d.kind) {
        case Kind::kCannon:
            Tube(c, f, M(4), M(L - 4), 0, 2.3, kSteel);
            Band(c, f, M(9), 2.4, 0, 2.9, kDark);
            Band(c, f, M(14), 1.2, 0, 2.6, accentMetal);
            Tube(c, f, M(L - 5), M(L), 0, 3.0, kDark);
            Block(c, f, M(L - 3.6), -3.4, M(L - 2.6), 3.4, kGunmetal, 0.2);
            muzzles.push_back({M(L), 0});
            break;
        case Kind::kTwin:
            for (double v : {-2.5, 2.5}) {
                Tube(c, f, M(4), M(L), v, 1.6, kSteel);
                Band(c, f, M(L - 1.2), 1.6, v, 1.9, accentMetal);
                muzzles.push_back({M(L), v});
            }
            Block(c, f, M(9), -4.4, M(12), 4.4, kDark, 0.6);
            Block(c, f, M(L - 7), -4.0, M(L - 5), 4.0, kDark, 0.6);
            break;
        case Kind::kGatling: {
            Tube(c, f, 2, 9, 0, 4.2, kDark);
            struct B {
                double v, z;
            };
            std::vector<B> barrels;
            for (int k = 0; k < 3; ++k) {
                double a = kTwoPi * (pose.phase / 3.0 + k / 3.0);
                barrels.push_back({2.6 * Cos(a), Sin(a)});
            }
            std::sort(barrels.begin(), barrels.end(), [](const B& a, const B& b) { return a.z < b.z; });
            for (const B& b : barrels) {
                Metal m{kSteel.color * (0.62 + 0.38 * (b.z * 0.5 + 0.5)), kSteel.shine};
                Tube(c, f, 8, L, b.v, 1.15, m);
                Tube(c, f, L - 1.0, L, b.v, 1.0, glowMetal);
            }
            Block(c, f, 11, -4.1, 13, 4.1, kDark, 0.5);
            Block(c, f, L - 4.5, -3.9, L - 3, 3.9, kDark, 0.5);
            for (const B& b : barrels)
                if (b.z > 0) muzzles.push_back({L, b.v});
            break;
        }
        case Kind::kSpread2:
        case Kind::kSpread3: {
            bool three = d.kind == Kind::kSpread3;
            Block(c, f, 2, -4.8, 9, 4.8, kDark, 1.0);
            std::vector<double> angles =
                three ? std::vector<double>{0.22, -0.22, 0.0} : std::vector<double>{0.15, -0.15};
            for (double a : angles) {
                double v0 = a == 0 ? 0 : (a > 0 ? -1.6 : 1.6);
                ArmFrame t = f.Turned(a, 6, v0);
                double len = L - 6 + (a == 0 ? 0.5 : 0.0);
                double r = three ? 1.35 : 1.7;
                Tube(c, t, M(0), M(len), 0, r, kSteel);
                Band(c, t, M(len - 1.2), 1.4, 0, r + 0.35, accentMetal);
                Vec2 p = t.ToPicture(M(len), 0);
                double mu, mv;
                f.ToLocal(p.x, p.y, &mu, &mv);
                muzzles.push_back({mu, mv});
            }
            break;
        }
        case Kind::kShotgun:
            Tube(c, f, M(4), M(L - 2), 0, 3.1, kSteel);
            Tube(c, f, M(5), M(L - 3), -3.3, 0.7, kDark, 0.3);
            Plate(c, f, {{M(L - 3.5), -3.3}, {M(L), -4.3}, {M(L), 4.3}, {M(L - 3.5), 3.3}}, kDark);
            Block(c, f, 7, -4.4, 13, 4.4, accentMetal, 1.2);
            for (double u = 8; u < 13; u += 1.6) Block(c, f, u, -4.4, u + 0.5, 4.4, kDark, 0.1);
            muzzles.push_back({M(L), 0});
            break;
        case Kind::kPlasma:
            Tube(c, f, M(4), M(L - 3), 0, 2.0, kSteel);
            for (double u : {8.0, 11.0, 14.0}) {
                if (u > L - 4) break;
                Band(c, f, M(u), 1.5, 0, 3.2, accentMetal);
                GlowInside(c, f, M(u), 0, 2.2, accent, 0.5 + 0.4 * pose.recoil);
            }
            Ball(c, f, M(L - 2.2), 0, 2.8, glowMetal);
            Emitter(c, f, M(L - 2.0), 0, 1.3, 1.3, Hex(0xffffff), Mix(accent, Hex(0xffffff), 0.5));
            muzzles.push_back({M(L), 0});
            break;
        case Kind::kPlasmaTwin:
            Block(c, f, 4, -4.3, 10, 4.3, kDark, 1.0);
            for (double v : {-2.3, 2.3}) {
                Tube(c, f, M(6), M(L), v, 1.55, kSteel);
                Tube(c, f, M(8), M(L - 2), v, 0.55, glowMetal, 0.3);
                Band(c, f, M(L - 0.8), 1.2, v, 1.8, kDark);
                muzzles.push_back({M(L), v});
            }
            break;
        case Kind::kGauss:
            for (double v : {-2.4, 2.4}) Tube(c, f, 3, L + 1, v, 1.0, kSteel, 0.3);
            Tube(c, f, 5, L, 0, 0.6, glowMetal, 0.3);
            for (double u = 6.5; u < L - 1.5; u += 4.5) {
                Band(c, f, u, 1.5, 0, 3.6, Tinted(accent, 0.6));
                GlowInside(c, f, u, 0, 2.0, accent, 0.6 * pose.recoil + 0.3);
            }
            muzzles.push_back({L, 0});
            break;
        case Kind::kCharge: {
            Tube(c, f, 4, L - 6, 0, 3.0, kDark);
            double charge =
                0.35 + 0.65 * (pose.recoil > 0 ? pose.recoil : 0.4 + 0.3 * Sin(pose.phase * kTwoPi));
            Emitter(c, f, 9.5, 0, 3.4, 2.2, Mix(accent, Hex(0xffffff), charge),
                    accent * (0.5 + 0.4 * charge));
            Band(c, f, 5.5, 1.4, 0, 3.4, kGunmetal);
            Band(c, f, 13.5, 1.4, 0, 3.4, kGunmetal);
            for (double v : {-1.9, 1.9}) Tube(c, f, M(L - 8), M(L), v, 0.8, kSteel, 0.3);
            Band(c, f, M(L - 7.5), 1.2, 0, 2.6, kDark);
            muzzles.push_back({M(L), 0});
            break;
        }
        case Kind::kTesla: {
            Tube(c, f, 4, L - 4, 0, 1.2, kSteel);
            double rs[3] = {4.2, 3.4, 2.6};
            for (int k = 0; k < 3; ++k) {
                double u = 7 + k * 4;
                Block(c, f, u - 0.7, -rs[k], u + 0.7, rs[k], kDark, 0.4);
                Block(c, f, u + 0.2, -rs[k] + 0.3, u + 0.7, rs[k] - 0.3, accentMetal, 0.2);
            }
            Ball(c, f, L - 2.6, 0, 3.0, glowMetal);
            // Sparks crawling over the ball, different in every frame.
            Rng sparks(seed ^ uint64_t(pose.phase * 1000));
            for (int k = 0; k < 2 + int(pose.recoil * 3); ++k) {
                double a = sparks.Range(0, kTwoPi);
                Vec2 p0 = f.ToPicture(L - 2.6 + Cos(a) * 2.4, Sin(a) * 2.4);
                Vec2 p1 = f.ToPicture(L - 2.6 + Cos(a) * 4.6, Sin(a) * 4.6 + sparks.Range(-1, 1));
                c.StrokeLine(p0, p1, 0.9 * f.scale, {Mix(accent, Hex(0xffffff), 0.6), 1.0});
            }
            muzzles.push_back({L, 0});
            break;
        }
        case Kind::kSinus:
            Tube(c, f, M(4), M(L - 2), 0, 2.0, kSteel);
            for (double u = 5; u < L - 2.5; u += 0.5) {
                double a = u * 0.9 - pose.phase * kTwoPi;
                if (Cos(a) < 0) continue;
                Ball(c, f, M(u), 2.1 * Sin(a), 0.6, glowMetal);
            }
            Band(c, f, M(L - 1.5), 1.6, 0, 2.9, accentMetal);
            muzzles.push_back({M(L), 0});
            break;
        case Kind::kOrb:
            Tube(c, f, M(4), M(L - 5), 0, 2.6, kSteel);
            Band(c, f, M(9), 1.6, 0, 3.1, kDark);
            for (double s : {-1.0, 1.0})
                Plate(
                    c, f,
                    {{M(L - 6), s * 2.0}, {M(L - 3), s * 4.6}, {M(L + 0.5), s * 4.2}, {M(L - 2.5), s * 3.0}},
                    kDark);
            Ball(c, f, M(L - 2.6), 0, 2.6 + 0.4 * Sin(pose.phase * kTwoPi), glowMetal);
            Emitter(c, f, M(L - 2.8), 0, 1.2, 1.2, Hex(0xffffff), Mix(accent, Hex(0xffffff), 0.4));
            muzzles.push_back({M(L), 0});
            break;
        case Kind::kFlamer: {
            Tube(c, f, -1, 10, 4.6, 2.3, Tinted(accent, 0.65));
            Band(c, f, 4.5, 1.2, 4.6, 2.5, kDark);
            Tube(c, f, 4, L - 2, 0, 1.8, kSteel);
            Band(c, f, 9, 1.4, 0, 2.4, kDark);
            Band(c, f, 14, 1.4, 0, 2.4, kDark);
            Plate(c, f, {{L - 3, -1.9}, {L, -2.7}, {L, 2.7}, {L - 3, 1.9}}, kDark);
            double flick = ValueNoise(seed, pose.phase * 8.0, 0.5);
            Flame(c, f, L - 0.5, 2.5 + 2.0 * flick, 1.3 + 0.4 * flick, flick);
            break;
        }
        case Kind::kMortar:
            Tube(c, f, 2, L, 0, 3.6, kDark);
            for (double u : {6.0, 12.0, L - 2.0}) Band(c, f, M(u), 1.6, 0, 4.0, kSteel);
            GlowInside(c, f, L - 0.8, 0, 3.2, accent, 0.9);
            muzzles.push_back({L, 0});
            break;
        case Kind::kRocketCannon:
            for (double v : {-3.6, 3.6}) {
                Tube(c, f, 3, L - 5, v, 1.25, kDark);
                Ball(c, f, L - 5.2, v, 1.1, Tinted(Hex(0xe04020), 0.9));
            }
            Tube(c, f, M(4), M(L), 0, 2.6, kSteel);
            Band(c, f, M(10), 2.0, 0, 3.2, kDark);
            Band(c, f, M(L - 1.2), 1.6, 0, 3.0, accentMetal);
            muzzles.push_back({M(L), 0});
            break;
        case Kind::kRocketRail:
            Block(c, f, 2, 1.4, L, 2.8, kDark, 0.5);
            Tube(c, f, M(5), M(L - 3), -0.6, 1.7, Metal{Hex(0xe0e4e8), 0.7});
            Band(c, f, M(10), 1.0, -0.6, 1.8, accentMetal);
            Plate(c, f, {{M(L - 3), -2.3}, {M(L + 0.5), -0.6}, {M(L - 3), 1.1}}, accentMetal);
            Plate(c, f, {{M(6), -2.1}, {M(3.5), -3.8}, {M(5), -2.1}}, kDark);
            muzzles.push_back({M(L), -0.6});
            break;
        case Kind::kGrenade:
            Tube(c, f, 3, 10, 0, 4.4, Tinted(accent, 0.7));
            for (double v : {-2.2, 0.0, 2.2}) Block(c, f, 3.5, v - 0.25, 9.5, v + 0.25, kDark, 0.1);
            Tube(c, f, M(9), M(L), 0, 2.4, kSteel);
            Band(c, f, M(L - 1.5), 2.0, 0, 2.9, kDark);
            muzzles.push_back({M(L), 0});
            break;
        case Kind::kSalvo:
            Block(c, f, 1, -5.4, L - 1, 5.4, Metal{Hex(0x6a6a4a), 0.4}, 1.2);
            Block(c, f, L - 2, -5.6, L - 1, 5.6, kDark, 0.3);
            for (int k = 0; k < 4; ++k) {
                double v = -3.9 + 2.6 * k;
                Tube(c, f, M(L - 2.5), M(L + 0.8), v, 1.0, Tinted(accent, 0.95), 0.8);
                muzzles.push_back({M(L + 0.8), v});
            }
            Block(c, f, 4, -5.4, 6, 5.4, Tinted(accent, 0.6), 0.2);
            break;
        case Kind::kLauncher:
            Tube(c, f, 2, L, 0, 2.9, kGunmetal);
            for (double u : {5.0, L - 1.5}) Band(c, f, u, 2.0, 0, 3.3, kDark);
            Plate(c, f, {{M(L - 1.8), -2.1}, {M(L + 1.6), 0}, {M(L - 1.8), 2.1}}, accentMetal);
            Block(c, f, 7, -4.8, 11, -3.0, kDark, 0.5);
            muzzles.push_back({L, 0});
            break;
        case Kind::kTripleTube:
            for (double v : {-3.1, 0.0, 3.1}) {
                Tube(c, f, 2, L, v, 1.35, kGunmetal);
                Plate(c, f, {{M(L - 1.5), v - 1.0}, {M(L + 1.2), v}, {M(L - 1.5), v + 1.0}}, accentMetal);
                muzzles.push_back({L, v});
            }
            for (double u : {8.0, L - 4.0}) Block(c, f, u, -4.8, u + 1.6, 4.8, kDark, 0.4);
            break;
        case Kind::kMirv:
            Tube(c, f, 2, L - 4, 0, 3.0, kSteel);
            Band(c, f, 8, 2.0, 0, 3.4, kDark);
            Plate(c, f,
                  {{M(L - 5), -3.0}, {M(L - 0.5), -1.4}, {M(L + 1), 0}, {M(L - 0.5), 1.4}, {M(L - 5), 3.0}},
                  accentMetal);
            Band(c, f, M(L - 4), 0.8, 0, 3.1, Metal{Hex(0xe8ece0), 0.5});
            muzzles.push_back({M(L), 0});
            break;
        case Kind::kMissile:
            Block(c, f, 1, 2.2, L - 2, 3.7, kDark, 0.5);
            Tube(c, f, M(4), M(L - 3), 0, 1.9, Metal{Hex(0xd8e0ea), 0.7});
            Plate(c, f, {{M(L - 3), -1.9}, {M(L + 0.8), 0}, {M(L - 3), 1.9}}, accentMetal);
            Band(c, f, M(L - 6), 1.0, 0, 2.0, accentMetal);
            Plate(c, f, {{M(7), -1.9}, {M(4), -3.8}, {M(3.5), -1.9}}, accentMetal);
            muzzles.push_back({M(L), 0});
            break;
        case Kind::kSplitter: {
            Tube(c, f, M(4), M(L - 9), 0, 2.8, kSteel);
            Band(c, f, M(8), 1.6, 0, 3.3, kDark);
            for (double a : {0.2, -0.2}) {
                ArmFrame t = f.Turned(a, M(L - 9.5), a > 0 ? -1.3 : 1.3);
                Tube(c, t, 0, 9.6, 0, 1.1, kSteel, 0.4);
                Band(c, t, 8.8, 1.2, 0, 1.4, accentMetal);
            }
            double pulse = 0.5 + 0.5 * Sin(pose.phase * kTwoPi);
            Emitter(c, f, M(L - 4), 0, 2.2 + 0.6 * pulse, 1.1, Hex(0xffffff),
                    Mix(accent, Hex(0xffffff), 0.3));
            muzzles.push_back({M(L), 0});
            break;
        }
    }
    // Heat at the muzzle just after a shot.
    if (pose.recoil > 0)
        for (const Vec2& m : muzzles) GlowInside(c, f, m.x - 1.0, m.y, 2.6, accent, 1.3 * pose.recoil);
}

Canvas FitArm(int w, int h, double x0, double y0, double x1, double y1, int index, double angle,
              const ArmPose& pose, uint64_t seed) {
    // Measure at one pixel per unit, then scale and centre into the box.
    Canvas probe(200, 200);
    ArmFrame pf;
    pf.pivot = {100, 100};
    pf.dir = Rotate({1, 0}, -angle);
    DrawArm(probe, pf, index, pose, seed);
    int bx0, by0, bx1, by1;
    Canvas out(w, h);
    if (!CoverageBounds(probe, 0.3, &bx0, &by0, &bx1, &by1)) return out;
    double bw = bx1 - bx0, bh = by1 - by0;
    double s = std::min((x1 - x0) / bw, (y1 - y0) / bh);
    ArmFrame f = pf;
    f.scale = s;
    double cx = (bx0 + bx1) / 2.0, cy = (by0 + by1) / 2.0;
    f.pivot = {(x0 + x1) / 2.0 - (cx - 100) * s, (y0 + y1) / 2.0 - (cy - 100) * s};
    DrawArm(out, f, index, pose, seed);
    OutlineDark(out);
    return out;
}

namespace {

// "index" (0-23), or "number", the 1-based number in the file name.
int ArmIndex(const Params& p) {
    return p.Has("number") ? p.Int("number", 1) - 1 : p.Int("index", 0);
}

// A barrel on the bot: points up, turns about the picture centre, which is the pivot. Frame 0
// is at rest; after a shot the game steps through frames 1 to "muzzle" (the weapon's muzzle
// frames) and back to 0: the barrel kicks back and its muzzle glows, then both settle.
Canvas GunTop(const PaintContext& c) {
    int index = ArmIndex(c.P());
    int muzzle = std::max(1, c.P().Int("muzzle", c.count - 1));
    ArmPose pose;
    pose.mount = true;
    pose.phase = c.Phase();
    pose.recoil = c.frame == 0 ? 0.0 : std::max(0.0, 1.0 - double(c.frame - 1) / muzzle);
    Canvas out(c.width, c.height);
    ArmFrame f;
    f.pivot = {c.width / 2.0, c.height / 2.0};
    f.dir = {0, -1};
    DrawArm(out, f, index, pose, c.familySeed);
    OutlineDark(out);
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// The weapon's pictures outside the barrel: "style" slot (the HUD's weapon bar: the weapon
// alone), icon (the current weapon at the top left: a lit screen with the weapon and its
// name) or victory (the unlocked weapon on a display plate).
Canvas ArmPicture(const PaintContext& c) {
    int index = ArmIndex(c.P());
    std::string style = c.P().Str("style", "slot");
    SteelLook look = SteelFrom(c.P());
    double w = c.width, h = c.height;
    Rgb accent = ArmAccent(index);
    Canvas out(c.width, c.height);
    ArmPose pose;
    pose.phase = 0.15;
    if (style == "slot") {
        // Inside the slot's bevel, which covers two columns on either side (the outline too).
        out = FitArm(c.width, c.height, 3.2, 1.5, w - 3.2, h - 1.5, index, 0.0, pose, c.familySeed);
    } else if (style == "icon" || style == "victory") {
        bool icon = style == "icon";
        double r = icon ? 3 : 5;
        out.FillRoundRect(0, 0, w, h, r + 0.5, {look.edgeDark, 1.0});
        Recess(out, 1, 1, w - 1, h - 1, r, look);
        // A soft light of the weapon's colour behind it, and a faint grid.
        out.Fill(
            [&](double x, double y) {
                double dx = (x - w * 0.55) / (w * 0.5), dy = (y - h * 0.42) / (h * 0.55);
                double k = Clamp01(1.0 - Sqrt(dx * dx + dy * dy));
                return Paint{accent * (0.28 * k * k), 1.0};
            },
            Blend::kAdd);
        for (double x = 6; x < w - 2; x += 6) out.FillRect(x, 2, x + 1, h - 2, {look.accent, 0.06});
        for (double y = 5; y < h - 2; y += 6) out.FillRect(2, y, w - 2, y + 1, {look.accent, 0.06});
        out.StrokeRoundRect(0.5, 0.5, w - 0.5, h - 0.5, r, 1.0, {Mix(look.edgeLight, accent, 0.3), 0.8});
        double labelBase = h - 3;
        double top = icon ? 2.5 : 3, bottom = icon ? h - 10 : h - 3;
        Canvas arm = FitArm(c.width, c.height, icon ? 3 : 5, top, w - (icon ? 3 : 5), bottom, index,
                            icon ? 0.18 : 0.12, pose, c.familySeed);
        out.Draw(arm, 0, 0);
        if (icon)
            SmallLabel(out, ArmLabel(index), w / 2, labelBase, 7, look.text, Mix(look.accent, accent, 0.5));
        if (c.spec.key) {
            HardenAlpha(out, 0.5);
            NudgeFromKey(out, *c.spec.key);
        }
        return out;
    } else {
        throw ForgeError("style must be slot, icon or victory");
    }
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

// An ammunition box falling in the battle: a steel crate banded in the weapon's colour with
// the weapon stencilled on its side.
Canvas AmmoBox(const PaintContext& c) {
    int index = ArmIndex(c.P());
    double w = c.width, h = c.height;
    Rgb accent = ArmAccent(index);
    SteelLook look = SteelFrom(c.P());
    look.plateTop = Hex(0x6a7888);
    look.plateBottom = Hex(0x2e3642);
    Canvas out(c.width, c.height);
    out.FillRoundRect(0, 2, w, h, 2.5, {look.edgeDark, 1.0});
    SteelRect(out, 0.5, 2.5, w - 0.5, h - 0.5, 2, look, c.seed, 1.2);
    // The lid with its handle.
    out.FillRoundRect(w * 0.32, 0, w * 0.68, 3.5, 1.2, {look.edgeDark, 1.0});
    out.FillRect(w * 0.32 + 1.2, 1.0, w * 0.68 - 1.2, 2.2, {Hex(0x9aa8b8), 1.0});
    out.FillRect(1, 5, w - 1, 6.2, {Mix(accent, Hex(0xffffff), 0.2), 1.0});
    out.FillRect(1, h - 3.2, w - 1, h - 2, {accent * 0.8, 1.0});
    Recess(out, 2.5, 7, w - 2.5, h - 3.5, 1, look);
    ArmPose pose;
    Canvas arm = FitArm(c.width, c.height, 3, 7.5, w - 3, h - 4, index, 0.0, pose, c.familySeed);
    out.Draw(arm, 0, 0);
    HardenAlpha(out, 0.5);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

}  // namespace

void RegisterArmPainters(PainterMap& map) {
    map["gun_top"] = GunTop;
    map["arm_picture"] = ArmPicture;
    map["ammo_box"] = AmmoBox;
}

}  // namespace forge
