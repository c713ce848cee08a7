// The alien choppers of the planet battle: twenty types (five races, four classes) built as
// shaded side-view models with turning rotors. The game anchors a chopper at the bottom centre
// of its picture; the level-flight frames face right (the game mirrors them for facing left),
// the turn-start/end pictures show the craft turned toward the viewer by 45 degrees and the
// mid-turn pictures show it head-on. XOGNARA and ZORDAK class 3 have one row that the game
// draws for both directions and for turns, so they are built symmetric.
#include <algorithm>

#include "painters/paint_util.h"
#include "painters/races.h"
#include "painters/side_view.h"

namespace forge {

namespace {

struct Rotor {
    Vec3 hub;
    double radius;
    int blades;
    double chord;
};

struct Craft {
    Mesh body;
    std::vector<Rotor> rotors;
    double noseDown = 0.12;  // forward flight lowers the nose a little
};

// A loft whose segments alternate between two materials (carapace bands, armour joints).
void BandedLoft(Mesh& mesh, const std::vector<Mesh::Section>& s, const Material& a, const Material& b) {
    for (size_t k = 0; k + 1 < s.size(); ++k)
        mesh.Loft({s[k], s[k + 1]}, k % 2 ? b : a, k == 0 || k + 2 == s.size());
}

Mesh::Section Sec(double x, double ry, double rz, double cy = 0, int n = 10, double cz = 0) {
    return {x, Mesh::Ring(n, ry, rz, cy, cz)};
}

// A box section with cut corners (armour): half height ry, half width rz, corners cut by k.
Mesh::Section Box(double x, double ry, double rz, double cy = 0, double k = 0.35) {
    std::vector<Vec2> r = {{cy + ry, -rz * (1 - k)}, {cy + ry * (1 - k), -rz}, {cy - ry * (1 - k), -rz},
                           {cy - ry, -rz * (1 - k)}, {cy - ry, rz * (1 - k)},  {cy - ry * (1 - k), rz},
                           {cy + ry * (1 - k), rz},  {cy + ry, rz * (1 - k)}};
    return {x, r};
}

// Builds along x and stands the result upright: x becomes the downward axis.
Mesh Upright(const Mesh& mesh) {
    return Posed(mesh, kPi / 2, 0);
}

// ---- XOGNARA: living insects in acid-green carapace, compound eyes, jointed legs ----

void BugLegs(Mesh& m, double x, double y, double spread, double len, int pairs, const Material& mat) {
    for (int k = 0; k < pairs; ++k) {
        double lx = x + (k - (pairs - 1) / 2.0) * spread;
        for (double z : {-1.0, 1.0}) {
            Vec3 hip{lx, y, z * 2.0}, knee{lx + (k - 1) * 1.5, y + len * 0.45, z * 4.0};
            Vec3 foot{lx + (k - 1) * 2.5 + 1.0, y + len, z * 4.5};
            Tube(m, hip, knee, 0.8, 0.6, 5, mat);
            Tube(m, knee, foot, 0.6, 0.3, 5, mat);
        }
    }
}

Craft Xognara(int cls, double glow) {
    const RaceColours& rc = Race(0);
    Material shell = Mat(rc.base, 0.8), dark = Mat(rc.dark, 0.5), black = Mat(rc.accent, 0.3);
    Material eye = Mat(Mix(rc.dark, Hex(0x000000), 0.3), 1.0, 0.15);
    Material sac = Mat(Mix(rc.glow, rc.light, 0.3), 0.6, 0.5 + 0.4 * glow);
    Craft c;
    Mesh& m = c.body;
    if (cls == 0) {
        // The spier: a wasp with a high curled abdomen.
        Ball(m, {13, 3.5, 0}, {4.5, 4.2, 4.0}, shell);
        Ball(m, {15.5, 2.5, 2.6}, {2.4, 2.4, 1.6}, eye);
        Ball(m, {15.5, 2.5, -2.6}, {2.4, 2.4, 1.6}, eye);
        Ball(m, {4, 0, 0}, {7, 6, 5.5}, shell);
        BandedLoft(m,
                   {Sec(-1, 4, 4, -1), Sec(-5, 5.5, 5, -3), Sec(-9, 6, 5.5, -6), Sec(-13, 5.5, 5, -10),
                    Sec(-16, 4, 3.6, -14), Sec(-18, 2, 1.8, -18), Sec(-19, 0.3, 0.3, -21)},
                   shell, dark);
        BugLegs(m, 4, 4, 3.5, 9, 3, black);
        Tube(m, {4, -5.5, 0}, {4, -9, 0}, 1.2, 0.9, 6, black);
        c.rotors.push_back({{4, -9.5, 0}, 17, 2, 3.0});
        c.noseDown = 0.18;
    } else if (cls == 1) {
        // The scout: a round beetle hanging under a wide rotor, claws ready.
        Ball(m, {0, 0, 0}, {9, 7.5, 7}, shell);
        BandedLoft(m, {Sec(-6, 6, 6, 0), Sec(-10, 6.5, 6.2, 1), Sec(-14, 5, 5, 2), Sec(-16, 2, 2, 3)}, dark,
                   shell);
        Ball(m, {8.5, 1.5, 0}, {4, 3.6, 3.6}, shell);
        Ball(m, {10.5, 0.5, 2.2}, {2.2, 2.2, 1.5}, eye);
        Ball(m, {10.5, 0.5, -2.2}, {2.2, 2.2, 1.5}, eye);
        Ball(m, {-2, 6.5, 0}, {5, 3, 4}, sac);
        BugLegs(m, 1, 5, 5, 11, 2, black);
        Tube(m, {0, -7, 0}, {0, -11, 0}, 1.3, 1.0, 6, black);
        c.rotors.push_back({{0, -11.5, 0}, 18, 3, 3.0});
    } else if (cls == 2) {
        // The delivery frigate: a long segmented hauler with a glowing cargo sac, two rotors.
        BandedLoft(m,
                   {Sec(22, 1.5, 1.5, 0), Sec(19, 4.5, 4, 0), Sec(14, 5.5, 5, 0), Sec(8, 6, 5.5, -0.5),
                    Sec(2, 6.2, 5.8, -0.5), Sec(-4, 6, 5.6, -0.5), Sec(-10, 5.6, 5, -1),
                    Sec(-16, 4.6, 4.2, -2), Sec(-21, 3, 2.8, -3.5), Sec(-24, 0.6, 0.6, -5)},
                   shell, dark);
        Ball(m, {19, -0.5, 2.6}, {2.4, 2.4, 1.5}, eye);
        Ball(m, {19, -0.5, -2.6}, {2.4, 2.4, 1.5}, eye);
        Ball(m, {0, 7, 0}, {10, 4.5, 5}, sac);
        BugLegs(m, 0, 5, 7, 8, 3, black);
        for (double x : {11.0, -11.0}) {
            Tube(m, {x, -5, 0}, {x, -9, 0}, 1.2, 0.9, 6, black);
            c.rotors.push_back({{x, -9.5, 0}, 12, 2, 2.6});
        }
        c.noseDown = 0.08;
    } else {
        // The mothership: a symmetric hive, banded dome over a glowing brood sac, one rotor crown.
        Mesh hive;
        // Wide plates of carapace with thin dark seams between them.
        auto radius = [](double x) {
            return 16.0 * Sqrt(std::max(0.0, 1 - ((x + 2) / 12.0) * ((x + 2) / 12.0))) + 1;
        };
        const double cuts[] = {-14, -11.6, -11, -7.6, -7, -3.2, -2.6, 1.4, 2, 6, 6.6, 9.6};
        for (int k = 0; k + 1 < 12; ++k) {
            double x0 = cuts[k], x1 = cuts[k + 1];
            hive.Loft({Sec(x0, radius(x0), radius(x0) * 0.88, 0, 16),
                       Sec(x1, radius(x1), radius(x1) * 0.88, 0, 16)},
                      k % 2 ? dark : shell, k == 0 || k == 10);
        }
        Append(m, Upright(hive));
        Ball(m, {0, 12, 0}, {9, 5.5, 8}, sac, 14);
        Material lamp = Mat(Mix(rc.glow, Hex(0xffffff), 0.3 * glow), 0.0, 1.0);
        for (double x : {-10.0, -5.0, 0.0, 5.0, 10.0}) {
            double z = 13.6 * Sqrt(std::max(0.0, 1 - (x / 15.4) * (x / 15.4))) + 0.4;
            Ball(m, {x, 3.2, z}, {1.6, 1.4, 1.2}, lamp, 8);
        }
        for (int k = 0; k < 4; ++k) {
            double x = -9 + k * 6, z = k % 2 ? 4.0 : -4.0;
            Vec3 hip{x, 8, z}, knee{x * 1.4, 15, z * 1.5}, foot{x * 1.2, 21, z * 1.2};
            Tube(m, hip, knee, 1.1, 0.8, 5, black);
            Tube(m, knee, foot, 0.8, 0.2, 5, black);
        }
        Tube(m, {0, -12, 0}, {0, -17, 0}, 1.8, 1.3, 6, black);
        c.rotors.push_back({{0, -17.5, 0}, 22, 3, 3.6});
        c.noseDown = 0.0;
    }
    return c;
}

// ---- KELAVR: angular red gunships with horns and spines, orange fire in their slits ----

Craft Kelavr(int cls, double glow) {
    const RaceColours& rc = Race(1);
    Material armour = Mat(rc.base * 0.9, 0.7), soot = Mat(rc.accent, 0.5), plate = Mat(rc.dark, 0.6);
    Material fire = Mat(Mix(rc.glow, rc.light, 0.2 + 0.3 * glow), 0.0, 1.0);
    Material horn = Mat(Hex(0xe8d8c0), 0.8);
    Craft c;
    Mesh& m = c.body;
    auto spine = [&](Vec3 root, Vec3 tip, double r) { Tube(m, root, tip, r, 0.05, 5, horn); };
    auto slit = [&](double x0, double x1, double y, double z) {
        Block(m, {x0, y - 0.5, z - 0.3}, {x1, y + 0.5, z + 0.3}, fire);
        Block(m, {x0, y - 0.5, -z - 0.3}, {x1, y + 0.5, -z + 0.3}, fire);
    };
    if (cls == 0) {
        // The spy hunter: a hexagonal dart with a spined tail.
        m.Loft({Sec(16, 0.6, 0.6, 2, 6), Sec(11, 3.5, 3, 1.5, 6), Sec(4, 5, 4.2, 0.5, 6),
                Sec(-3, 5.5, 4.5, 0, 6), Sec(-8, 3.5, 3, -0.5, 6)},
               armour);
        m.Loft({Sec(-8, 2.2, 2, -1, 6), Sec(-22, 1.2, 1.0, -2.5, 6)}, soot);
        m.Slab({{-18, -2}, {-24, -10}, {-22, -10}, {-17.5, -3}}, 0, 0.8, plate);
        m.Slab({{-18, -1}, {-23, 3}, {-21, 3}, {-17.5, -1.5}}, 0, 0.8, plate);
        slit(6, 11, 0.2, 3.3);
        spine({-1, -5, 0}, {-8, -10, 0}, 1.2);
        spine({3, 4.5, 0}, {0, 9, 0}, 1.0);
        Plate(m, {{3, 3}, {-2, 9}, {-5, 9}, {-3, 3}}, 2.5, 0.8, plate);
        Plate(m, {{3, -3}, {-2, -9}, {-5, -9}, {-3, -3}}, 2.5, 0.8, plate);
        Tube(m, {4, 2.5, 8}, {-6, 2.5, 8}, 1.0, 1.0, 6, soot);
        Tube(m, {4, 2.5, -8}, {-6, 2.5, -8}, 1.0, 1.0, 6, soot);
        Tube(m, {0, -5, 0}, {0, -8, 0}, 1.2, 1.0, 6, soot);
        c.rotors.push_back({{0, -8.5, 0}, 16, 3, 2.6});
    } else if (cls == 1) {
        // The supply vessel: a long hull with a hold slung below and a high spined fin.
        m.Loft({Sec(20, 1, 1, 1.5, 6), Sec(15, 4, 3.6, 1, 6), Sec(7, 5.5, 5, 0, 6), Sec(-6, 5.5, 5, 0, 6),
                Sec(-12, 3.5, 3, -1, 6)},
               armour);
        m.Loft({Sec(-12, 2.2, 2, -1.5, 6), Sec(-28, 1.2, 1.0, -3, 6)}, soot);
        m.Slab({{-24, -3}, {-30, -12}, {-27.5, -12}, {-23, -4}}, 0, 0.9, plate);
        Block(m, {-9, 4, -4.5}, {9, 10, 4.5}, plate);
        Block(m, {-8, 5, -4.8}, {8, 6, 4.8}, soot);
        slit(10, 15, 0.5, 3.8);
        slit(-7, 7, 8, 4.6);
        for (double x : {-4.0, 2.0, 8.0}) spine({x, -5, 0}, {x - 5, -10, 0}, 1.1);
        Tube(m, {0, -5, 0}, {0, -8, 0}, 1.3, 1.1, 6, soot);
        c.rotors.push_back({{0, -8.5, 0}, 21, 3, 3.0});
    } else if (cls == 2) {
        // The battleship: a hull that rises from a low nose into a tall spined crest.
        m.Loft({Sec(19, 1, 1, 7, 6), Sec(13, 4, 3.6, 5, 6), Sec(5, 7, 5, 2.5, 6), Sec(-4, 10, 5.5, -1, 6),
                Sec(-12, 10.5, 5, -5, 6), Sec(-17, 7, 3.5, -8, 6), Sec(-20, 2, 1, -11, 6)},
               armour);
        m.Loft({Sec(-6, 9.4, 5.9, 1.5, 6), Sec(-14, 8.2, 5.3, -2, 6)}, plate);
        slit(9, 14, 4.4, 3.3);
        slit(-10, -4, 4, 5.9);
        for (int k = 0; k < 5; ++k)
            spine({-17.0 + k * 3.5, -14.0 + k * 2.6, 0}, {-24.0 + k * 3.5, -20.0 + k * 2.6, 0}, 1.3);
        Tube(m, {8, 8, 4.5}, {20, 9, 4.5}, 1.0, 0.8, 6, soot);
        Tube(m, {8, 8, -4.5}, {20, 9, -4.5}, 1.0, 0.8, 6, soot);
        spine({-4, 9, 0}, {-8, 16, 0}, 1.6);
        Tube(m, {-2, -8, 0}, {-2, -15, 0}, 1.3, 1.1, 6, soot);
        c.rotors.push_back({{-2, -15.5, 0}, 18, 3, 2.8});
        c.noseDown = 0.05;
    } else {
        // The ambuscador: a heavy twin-rotor hull with cannon pods on stub wings.
        m.Loft({Sec(24, 1.5, 1.5, 2, 6), Sec(18, 6, 5.5, 1, 6), Sec(8, 8.5, 7.5, 0, 6),
                Sec(-8, 8.5, 7.5, 0, 6), Sec(-18, 6, 5.5, -1, 6), Sec(-24, 2, 2, -2, 6)},
               armour);
        Block(m, {-12, -2, -8.2}, {12, 2, 8.2}, plate);
        slit(14, 20, 0, 5.5);
        slit(-10, 10, 0, 8.4);
        Plate(m, {{6, 7}, {-2, 17}, {-8, 17}, {-6, 7}}, 4, 1.2, plate);
        Plate(m, {{6, -7}, {-2, -17}, {-8, -17}, {-6, -7}}, 4, 1.2, plate);
        for (double z : {15.0, -15.0}) {
            Tube(m, {6, 5, z}, {-12, 5, z}, 2.0, 2.0, 6, soot);
            Tube(m, {6, 5, z}, {16, 5, z}, 0.8, 0.8, 6, soot);
        }
        for (double x : {-16.0, -8.0, 0.0, 8.0, 16.0}) spine({x, -7.5, 0}, {x - 4, -12, 0}, 1.2);
        spine({0, 8.5, 0}, {-3, 14, 0}, 1.5);
        for (double x : {14.0, -14.0}) {
            Tube(m, {x, -7, 0}, {x, -12, 0}, 1.5, 1.2, 6, soot);
            c.rotors.push_back({{x, -12.5, 0}, 15, 3, 3.0});
        }
        c.noseDown = 0.06;
    }
    return c;
}

// ---- HIALIMUS: smooth sea creatures in violet with lavender bellies, glass domes, fins ----

// A fish-like hull: stations (x, half height, half width, centre y), a belly band in a second
// material below the waterline.
void FishHull(Mesh& m, const std::vector<Mesh::Section>& s, const Material& skin, const Material& belly) {
    m.Loft(s, skin);
    std::vector<Mesh::Section> b;
    for (const auto& sec : s) {
        double ry = 0, rz = 0, cy = 0;
        for (const Vec2& p : sec.ring) ry = std::max(ry, p.x), rz = std::max(rz, Abs(p.y));
        cy = (sec.ring[0].x + sec.ring[sec.ring.size() / 2].x) / 2;
        ry -= cy;
        b.push_back(Sec(sec.x, ry * 0.55, rz * 0.9, cy + ry * 0.5, 12));
    }
    m.Loft(b, belly);
}

Craft Hialimus(int cls, double glow) {
    const RaceColours& rc = Race(2);
    Material skin = Mat(rc.base * 0.9, 0.9), belly = Mat(rc.light * 0.95, 0.7), dark = Mat(rc.dark, 0.6);
    Material glass = Mat(Mix(rc.accent, Hex(0x102040), 0.35), 1.0, 0.25);
    Material eye = Mat(Mix(rc.glow, Hex(0xffffff), 0.2 * glow), 0.0, 1.0);
    Material jet = Mat(Mix(Hex(0x80e8ff), Hex(0xffffff), 0.4 * glow), 0.0, 1.0);
    Craft c;
    Mesh& m = c.body;
    auto tail = [&](double x, double y, double h) {
        m.Slab({{x, y}, {x - h * 0.9, y - h}, {x - h * 0.55, y}, {x - h * 0.9, y + h * 0.7}}, 0, 0.9, dark);
    };
    auto portholes = [&](double x0, double x1, int n, double y, double z) {
        for (int k = 0; k < n; ++k)
            Ball(m, {x0 + (x1 - x0) * k / std::max(1, n - 1), y, z}, {1.0, 1.0, 0.5}, eye, 6);
    };
    if (cls == 0) {
        // The hydro flyer: a small fish with a glass dome and one eye.
        FishHull(m,
                 {Sec(14, 0.8, 0.8, 1, 12), Sec(11, 3.5, 3.2, 0.5, 12), Sec(5, 5, 4.5, 0, 12),
                  Sec(-3, 4.5, 4, 0, 12), Sec(-10, 2.5, 2.2, -0.5, 12), Sec(-14, 1, 0.8, -1, 12)},
                 skin, belly);
        tail(-13, -1, 6);
        m.Slab({{2, -4}, {-4, -8}, {-6, -4}}, 0, 0.8, dark);
        Ball(m, {7, -3, 0}, {4, 3, 3}, glass);
        Ball(m, {9.5, -2.5, 1.8}, {1.3, 1.3, 1.0}, eye, 8);
        Tube(m, {-2, 4, 0}, {-8, 4.5, 0}, 1.3, 1.6, 8, dark);
        Ball(m, {-8.3, 4.5, 0}, {0.5, 1.2, 1.2}, jet, 6);
        Tube(m, {1, -4, 0}, {1, -7, 0}, 1.0, 0.9, 6, dark);
        c.rotors.push_back({{1, -7.5, 0}, 14, 2, 2.6});
    } else if (cls == 1) {
        // The water vehicle: a whale hull with a row of lit portholes.
        FishHull(m,
                 {Sec(20, 1.5, 1.5, 1, 12), Sec(16, 5, 4.5, 0.5, 12), Sec(8, 7, 6, 0, 12),
                  Sec(-4, 7, 6, 0, 12), Sec(-13, 4.5, 4, -1, 12), Sec(-19, 1.5, 1.2, -2, 12)},
                 skin, belly);
        tail(-18, -2, 8);
        portholes(-8, 10, 5, -0.5, 5.6);
        Ball(m, {12, -4.5, 0}, {4.5, 3, 3.2}, glass);
        Ball(m, {15, -4, 2.2}, {1.3, 1.3, 1.0}, eye, 8);
        for (double z : {6.5, -6.5}) {
            Tube(m, {-6, 4, z}, {-14, 4.5, z}, 1.5, 1.9, 8, dark);
            Ball(m, {-14.3, 4.5, z}, {0.5, 1.5, 1.5}, jet, 6);
        }
        Tube(m, {0, -6.5, 0}, {0, -10, 0}, 1.2, 1.0, 6, dark);
        c.rotors.push_back({{0, -10.5, 0}, 21, 3, 3.0});
    } else if (cls == 2) {
        // The water lancer: a long hunter with a lance and two rotors.
        FishHull(m,
                 {Sec(18, 2, 2, 1, 12), Sec(14, 5.5, 5, 0.5, 12), Sec(4, 7, 6, 0, 12),
                  Sec(-10, 6.5, 5.5, 0, 12), Sec(-20, 3.5, 3, -1, 12), Sec(-26, 1.2, 1, -2, 12)},
                 skin, belly);
        tail(-25, -2, 9);
        Tube(m, {17, 1, 0}, {36, 1.5, 0}, 1.6, 0.2, 8, Mat(rc.light, 1.0));
        Ball(m, {32, 1.4, 0}, {1.2, 1.2, 1.2}, eye, 8);
        portholes(-14, 6, 6, -1, 5.4);
        Ball(m, {9, -5, 0}, {5, 3.2, 3.5}, glass);
        Ball(m, {12.5, -4.5, 2.4}, {1.4, 1.4, 1.0}, eye, 8);
        m.Slab({{-6, -6}, {-14, -12}, {-16, -6}}, 0, 0.8, dark);
        for (double x : {8.0, -14.0}) {
            Tube(m, {x, -6, 0}, {x, -10, 0}, 1.2, 1.0, 6, dark);
            c.rotors.push_back({{x, -10.5, 0}, 13, 3, 2.8});
        }
        c.noseDown = 0.06;
    } else {
        // The watership: a vast manta hull, two great rotors and glowing tentacle lures.
        FishHull(m,
                 {Sec(30, 2, 4, 1, 12), Sec(24, 7, 12, 0, 12), Sec(12, 10, 16, 0, 12), Sec(-6, 10, 16, 0, 12),
                  Sec(-20, 7, 11, -1, 12), Sec(-30, 2.5, 3, -2, 12)},
                 skin, belly);
        tail(-29, -2, 11);
        portholes(-16, 18, 7, -1, 15.2);
        Ball(m, {18, -7, 0}, {7, 4, 5}, glass);
        Ball(m, {23, -6.5, 3.5}, {1.8, 1.8, 1.2}, eye, 8);
        for (int k = 0; k < 5; ++k) {
            double x = -14 + k * 7, z = (k % 2 ? 4 : -4);
            Vec3 a{x, 8, z}, b{x - 2, 15.0 + (k % 2) * 3, z}, d{x + 1, 21.0 + (k % 3) * 2, z};
            Tube(m, a, b, 1.1, 0.8, 6, dark);
            Tube(m, b, d, 0.8, 0.5, 6, dark);
            Ball(m, d, {1.2, 1.2, 1.2}, eye, 6);
        }
        for (double x : {12.0, -14.0}) {
            Tube(m, {x, -9, 0}, {x, -14, 0}, 1.6, 1.3, 6, dark);
            c.rotors.push_back({{x, -14.5, 0}, 20, 3, 3.6});
        }
        c.noseDown = 0.04;
    }
    return c;
}

// ---- ZORDAK: riveted amber armour boxes, gunmetal engines, orange vision slits ----

Craft Zordak(int cls, double glow) {
    const RaceColours& rc = Race(3);
    Material armour = Mat(rc.base * 0.85, 0.8), steel = Mat(rc.accent, 0.6), dark = Mat(rc.dark, 0.5);
    Material slitMat = Mat(Mix(rc.glow, Hex(0xfff0c0), 0.3 * glow), 0.0, 1.0);
    Craft c;
    Mesh& m = c.body;
    auto slit = [&](double x0, double x1, double y, double z) {
        Block(m, {x0, y - 0.5, z - 0.2}, {x1, y + 0.5, z + 0.4}, slitMat);
        Block(m, {x0, y - 0.5, -z - 0.4}, {x1, y + 0.5, -z + 0.2}, slitMat);
    };
    auto rivets = [&](double x0, double x1, int n, double y, double z) {
        for (int k = 0; k < n; ++k)
            Ball(m, {x0 + (x1 - x0) * k / std::max(1, n - 1), y, z}, {0.6, 0.6, 0.4}, dark, 6);
    };
    auto gun = [&](Vec3 root, double len, double r) {
        Tube(m, root, {root.x + len, root.y, root.z}, r, r * 0.8, 6, steel);
    };
    auto boom = [&](double x0, double x1, double cy0, double cy1, double r) {
        m.Loft({Box(x0, r, r, cy0), Box(x1, r * 0.7, r * 0.7, cy1)}, steel);
    };
    if (cls == 0) {
        // The scout: an armoured box with a sloped nose and a chin gun.
        m.Loft({Box(15, 1.5, 2.0, 2.5), Box(10, 4.5, 3.8, 1), Box(2, 5.5, 4.2, 0.5), Box(-8, 5.5, 4.2, 0.5),
                Box(-12, 3.5, 3.0, 0)},
               armour);
        boom(-12, -24, 0, -1, 1.4);
        m.Slab({{-21, -1}, {-25, -7}, {-23, -7}, {-20, -1}}, 0, 1.0, armour);
        slit(7, 11, -1.5, 3.9);
        rivets(-8, 6, 5, 3, 4.3);
        gun({8, 6.5, 0}, 8, 0.9);
        Tube(m, {-2, -4.5, 0}, {-2, -8, 0}, 1.3, 1.1, 6, steel);
        c.rotors.push_back({{-2, -8.5, 0}, 16, 2, 3.0});
    } else if (cls == 1) {
        // The raider: a stepped armour hull with rocket racks on stub wings.
        m.Loft({Box(17, 2, 2.5, 3), Box(12, 6, 4.5, 1.5), Box(-6, 7.5, 5, 1), Box(-14, 4.5, 3.5, 0.5)},
               armour);
        Block(m, {-8, -8, -3.5}, {8, -5, 3.5}, steel);
        boom(-14, -28, 0, -1.5, 1.6);
        m.Slab({{-25, -1}, {-30, -9}, {-27.5, -9}, {-24, -1}}, 0, 1.2, armour);
        slit(9, 13, -0.5, 4.6);
        rivets(-10, 8, 6, 5, 5.2);
        Plate(m, {{4, 4}, {0, 13}, {-6, 13}, {-6, 4}}, 4, 1.0, steel);
        Plate(m, {{4, -4}, {0, -13}, {-6, -13}, {-6, -4}}, 4, 1.0, steel);
        for (double z : {12.0, 9.0, -9.0, -12.0}) Tube(m, {4, 5.8, z}, {-6, 5.8, z}, 0.9, 0.9, 6, dark);
        gun({10, 8, 0}, 9, 1.0);
        Tube(m, {-1, -8, 0}, {-1, -11, 0}, 1.4, 1.2, 6, steel);
        c.rotors.push_back({{-1, -11.5, 0}, 19, 3, 3.2});
    } else if (cls == 2) {
        // The destroyer: a long armoured hull with tandem rotors and a turret.
        m.Loft({Box(29, 2, 3, 3), Box(23, 6.5, 5.5, 1.5), Box(-18, 7.5, 6, 1), Box(-28, 4, 4, 0)}, armour);
        Block(m, {-14, -9, -4}, {-2, -6, 4}, steel);
        gun({-4, -7.5, 0}, 14, 1.0);
        slit(18, 24, -1.5, 5.8);
        rivets(-22, 16, 9, 5, 6.1);
        rivets(-22, 16, 9, -3, 6.1);
        for (double x : {18.0, -22.0}) {
            Tube(m, {x, -5, 0}, {x, -11, 0}, 1.8, 1.4, 6, steel);
            c.rotors.push_back({{x, -11.5, 0}, 17, 3, 3.4});
        }
        gun({20, 8.5, 3}, 10, 1.1);
        gun({20, 8.5, -3}, 10, 1.1);
        c.noseDown = 0.05;
    } else {
        // The eliminator: a symmetric flying fortress, guns on both ends, twin rotor towers.
        m.Loft({Box(-27, 4, 6, 2), Box(-23, 9, 9, 3), Box(23, 9, 9, 3), Box(27, 4, 6, 2)}, armour);
        Block(m, {-20, 12, -7}, {20, 16, 7}, steel);
        for (double y : {0.0, 5.0}) {
            slit(-18, -12, y, 9.0);
            slit(12, 18, y, 9.0);
        }
        rivets(-20, 20, 11, 9.5, 8.6);
        rivets(-20, 20, 11, -3.5, 8.6);
        for (double s : {1.0, -1.0}) {
            Tube(m, {s * 26, 4, 4}, {s * 36, 4, 4}, 1.4, 1.1, 6, steel);
            Tube(m, {s * 26, 4, -4}, {s * 36, 4, -4}, 1.4, 1.1, 6, steel);
            Tube(m, {s * 10, 16, 0}, {s * 10, 22, 0}, 1.2, 1.0, 6, steel);
            Block(m, {s * 14 - 4, -12, -4}, {s * 14 + 4, -5, 4}, steel);
            c.rotors.push_back({{s * 14, -12.5, 0}, 18, 3, 3.6});
        }
        c.noseDown = 0.0;
    }
    return c;
}

// ---- CRIONORG: linear ships of ice crystal around deep-blue cores ----

// A bipyramid crystal from a to b, widest (radius r) at fraction t along it.
void Crystal(Mesh& m, Vec3 a, Vec3 b, double r, double t, int sides, const Material& mat) {
    Vec3 w = a + (b - a) * t;
    Tube(m, w, a, r, 0.02, sides, mat);
    Tube(m, w, b, r, 0.02, sides, mat);
}

Craft Crionorg(int cls, double glow) {
    const RaceColours& rc = Race(4);
    Material ice = Mat(rc.base * 0.78, 0.7), frost = Mat(Mix(rc.base, rc.light, 0.45) * 0.9, 0.8);
    Material deep = Mat(rc.dark, 0.8);
    Material core = Mat(Mix(rc.accent, rc.glow, 0.3 + 0.5 * glow), 0.0, 1.0);
    Craft c;
    Mesh& m = c.body;
    auto mast = [&](double x, double y0, double y1) {
        Crystal(m, {x, y0, 0}, {x, y1, 0}, 1.4, 0.5, 4, deep);
    };
    if (cls == 0) {
        // The small linear ship: one long crystal with a glowing keel.
        Crystal(m, {-16, -1, 0}, {17, 1, 0}, 5, 0.55, 6, ice);
        Crystal(m, {-6, 3, 0}, {10, 4, 0}, 2.5, 0.5, 4, core);
        Crystal(m, {-10, -2, 0}, {-18, -9, 0}, 1.8, 0.3, 4, frost);
        mast(1, -4, -8);
        c.rotors.push_back({{1, -8.5, 0}, 13, 2, 2.4});
    } else if (cls == 1) {
        // The medium linear ship: a crystal on a crystal, fins of frost.
        Crystal(m, {-18, 0, 0}, {18, 1, 0}, 5.5, 0.5, 6, ice);
        Crystal(m, {-10, -4, 0}, {10, -4, 0}, 3, 0.6, 6, frost);
        Crystal(m, {-8, 5, 0}, {12, 5, 0}, 2.2, 0.5, 4, core);
        for (double z : {5.0, -5.0}) Crystal(m, {-6, 1, z}, {-16, 6, z * 1.8}, 1.5, 0.3, 4, frost);
        mast(0, -6, -10);
        c.rotors.push_back({{0, -10.5, 0}, 15, 3, 2.6});
    } else if (cls == 2) {
        // The large linear ship: a tall spire of crystal, a rotor at its crown.
        Crystal(m, {0, 16, 0}, {0, -14, 0}, 6, 0.45, 6, ice);
        for (double s : {1.0, -1.0}) {
            Crystal(m, {s * 3, 12, 0}, {s * 12, -6, 0}, 2.8, 0.4, 5, frost);
            Crystal(m, {s * 2, 8, 2}, {s * 8, 18, 2}, 1.8, 0.3, 4, ice);
        }
        Crystal(m, {0, 8, 0}, {0, -6, 0}, 3.5, 0.5, 4, core);
        Crystal(m, {4, 2, 0}, {14, 3, 0}, 2, 0.3, 4, frost);
        mast(0, -13, -17);
        c.rotors.push_back({{0, -17.5, 0}, 13, 3, 2.6});
        c.noseDown = 0.0;
    } else {
        // The destructor: a cluster of great crystals grown around a glowing core.
        Ball(m, {0, 2, 0}, {9, 9, 7}, core, 12);
        Crystal(m, {-26, 3, 0}, {26, 1, 0}, 8, 0.5, 6, ice);
        for (int k = 0; k < 5; ++k) {
            double x = -16 + k * 8, lean = (k - 2) * 2.5;
            Crystal(m, {x, 22, 0}, {x + lean, -16.0 - (k % 2) * 5, 0}, 5.5, 0.45, 6, k % 2 ? frost : ice);
        }
        for (double z : {8.0, -8.0}) Crystal(m, {-12, 10, z}, {14, -4, z}, 3.5, 0.5, 4, frost);
        mast(0, -16, -21);
        c.rotors.push_back({{0, -21.5, 0}, 22, 3, 3.4});
        c.noseDown = 0.0;
    }
    return c;
}

Craft BuildCraft(int race, int cls, double glow) {
    switch (race) {
        case 1:
            return Kelavr(cls, glow);
        case 2:
            return Hialimus(cls, glow);
        case 3:
            return Zordak(cls, glow);
        case 4:
            return Crionorg(cls, glow);
        default:
            return Xognara(cls, glow);
    }
}

Material RotorMaterial(int race) {
    const RaceColours& rc = Race(race);
    return Mat(Mix(rc.light, Hex(0xc8ccd0), 0.6), 0.6);
}

// One picture: "pose" level (frame = rotor step), turn (45 degrees toward the viewer) or
// front (head-on); "race" 0-4 and "class" 0-3.
Canvas Chopper(const PaintContext& c) {
    int race = RaceParam(c.P());
    int cls = c.P().Int("class", -1);
    if (cls < 0 || cls > 3) throw ForgeError("class must be 0..3");
    std::string pose = c.P().Str("pose", "level");
    double yaw = 0;
    if (pose == "turn")
        yaw = kPi / 4;
    else if (pose == "front")
        yaw = kPi / 2;
    else if (pose != "level")
        throw ForgeError("pose must be level, turn or front");
    const double tilt = 0.26;
    // The rotor steps so that the last frame leads back into the first.
    Craft craft = BuildCraft(race, cls, c.Phase());
    Mesh fit = craft.body;
    for (const Rotor& r : craft.rotors) {
        std::vector<Vec2> disc;
        for (int k = 0; k < 16; ++k)
            disc.push_back(
                {r.hub.x + Cos(kTwoPi * k / 16) * r.radius, r.hub.z + Sin(kTwoPi * k / 16) * r.radius});
        Plate(fit, disc, r.hub.y, 0.2, Mat(Rgb{}));
    }
    View view = FitBottomCentre(Posed(fit, craft.noseDown, 0), SideView(tilt), c.width, c.height);
    Mesh full = craft.body;
    Material blade = RotorMaterial(race);
    for (size_t k = 0; k < craft.rotors.size(); ++k) {
        const Rotor& r = craft.rotors[k];
        double step = kTwoPi / r.blades;
        double phase = (k % 2 ? -1 : 1) * step * c.Phase() + 0.4 + k * 0.9;
        RotorBlades(full, r.hub, r.radius, r.chord, r.blades, phase, blade);
        Ball(full, r.hub, {1.4, 0.9, 1.4}, Mat(Race(race).dark, 0.6));
    }
    // Turned, the craft keeps its scale and centre and still rests on the bottom row.
    if (yaw != 0) view = StandOnBottom(Posed(fit, craft.noseDown, yaw), view, c.height);
    Canvas out = RenderMesh(c.width, c.height, Posed(full, craft.noseDown, yaw), view);
    if (c.spec.key) NudgeFromKey(out, *c.spec.key);
    return out;
}

}  // namespace

void RegisterChopperPainters(PainterMap& map) {
    map["chopper"] = Chopper;
}

}  // namespace forge
