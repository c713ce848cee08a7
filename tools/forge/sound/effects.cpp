#include "sound/effects.h"

#include "core/dmath.h"

namespace forge::sound {

namespace {

constexpr Glide kE = Glide::kExp;

// --- building blocks ----------------------------------------------------------------------------

// A pitch that glides by a constant ratio from f0 to f1 over `glide` seconds and then holds.
Curve Sweep(double f0, double f1, double glide) {
    return Curve{{0.0, f0, kE}, {glide, f1}};
}

// A tone of one wave whose pitch sweeps, shaped by a percussive envelope.
Signal Zap(Wave wave, double f0, double f1, double glide, double attack, double decay) {
    return Shaped(Osc(wave, Sweep(f0, f1, glide), attack + decay), Percussive(attack, decay));
}

// Noise through a filter whose cutoff sweeps from c0 to c1, shaped by a percussive envelope.
Signal NoiseBurst(Rng& rng, Pass pass, double c0, double c1, double glide, double q, double attack,
                  double decay) {
    Signal n = Filter(Noise(rng, attack + decay), pass, Sweep(c0, c1, glide), q);
    return Shaped(n, Percussive(attack, decay));
}

// A short bright click: the first few milliseconds of high-passed noise.
Signal Click(Rng& rng, double cutoff, double decay) {
    return NoiseBurst(rng, Pass::kHigh, cutoff, cutoff, 0.01, 0.7, 0.0005, decay);
}

// A struck piece of metal: a click through a few inharmonic resonators.
Signal Clank(Rng& rng, std::initializer_list<double> partials, double ring) {
    return Ring(Click(rng, 1500.0, 0.004), partials, ring);
}

// A sine bell struck at f: a bright FM attack that mellows while it rings.
Signal Bell(double f, double ratio, double brightness, double decay) {
    Signal s = Fm(f, ratio, Curve{{0.0, brightness, kE}, {decay, 0.05}}, decay + 0.01);
    return Shaped(s, Percussive(0.002, decay));
}

// A thump: a sine whose pitch drops fast, as from a kick drum or a blast's pressure wave.
Signal Thump(double f0, double f1, double glide, double decay) {
    return Zap(Wave::kSine, f0, f1, glide, 0.001, decay);
}

// One explosion: a noise burst whose low-pass falls from `bright` to `dark`, gritty low noise
// for the rumble, a falling pressure thump and crackling debris in the tail.
struct Blast {
    double seconds;
    double bright, dark;  // Hz, the body's low-pass at the start and at the end
    double thumpFrom, thumpTo;
    double thump;    // level of the pressure thump
    double rumble;   // level of the gritty low rumble
    double crackle;  // level of the debris
    double crack;    // level of the initial crack
};

Signal Explosion(Rng& rng, const Blast& b) {
    Signal out;
    Signal body = Filter(Noise(rng, b.seconds), Pass::kLow, Sweep(b.bright, b.dark, b.seconds * 0.6), 0.9);
    // A roar that holds for the first third before it dies away.
    MixInto(out,
            Shaped(body, Curve{{0.0, 0.0}, {0.004, 1.0, kE}, {b.seconds * 0.3, 0.3, kE}, {b.seconds, 0.001}}),
            1.0);
    Signal grit = SteppedNoise(rng, Sweep(900.0, 90.0, b.seconds * 0.8), b.seconds);
    grit = Filter(grit, Pass::kLow, Sweep(700.0, 120.0, b.seconds * 0.7), 0.8);
    MixInto(out, Shaped(grit, Curve{{0.0, 0.0}, {0.02, 1.0, kE}, {b.seconds, 0.001}}), b.rumble);
    MixInto(out, Thump(b.thumpFrom, b.thumpTo, 0.25, b.seconds * 0.45), b.thump);
    Signal debris = Dust(rng, Curve{{0.0, 900.0, kE}, {b.seconds, 20.0}}, b.seconds);
    debris = Filter(debris, Pass::kBand, 2600.0, 1.2);
    MixInto(out, Shaped(debris, Percussive(0.05, b.seconds)), b.crackle * 4.0);
    MixInto(out, Click(rng, 2500.0, 0.03), b.crack);
    return Saturate(out, 1.6);
}

// A squelch: the wet, falling resonance of a body hit, its thud and droplets.
struct Gore {
    double pitch;    // scales every frequency
    double wet;      // resonance of the squelch
    double bubbles;  // number of droplets
    double crunch;   // level of breaking bones
    double thud;     // level of the low thud
};

Signal Splat(Rng& rng, const Gore& g) {
    Signal out;
    MixInto(out, NoiseBurst(rng, Pass::kBand, 1800.0 * g.pitch, 280.0 * g.pitch, 0.16, g.wet, 0.002, 0.3));
    MixInto(out, NoiseBurst(rng, Pass::kLow, 900.0 * g.pitch, 200.0 * g.pitch, 0.2, 0.7, 0.001, 0.18), 0.6);
    MixInto(out, Thump(150.0 * g.pitch, 55.0 * g.pitch, 0.1, 0.16), g.thud);
    for (int i = 0; i < static_cast<int>(g.bubbles); ++i) {
        double at = 0.04 + rng.Unit() * 0.25;
        double f = (350.0 + rng.Unit() * 450.0) * g.pitch;
        Signal drop = Zap(Wave::kSine, f, f * 2.2, 0.03, 0.001, 0.035);
        MixInto(out, drop, 0.25 + 0.2 * rng.Unit(), at);
    }
    if (g.crunch > 0) {
        Signal bones =
            Filter(Dust(rng, Curve{{0.0, 3000.0, kE}, {0.12, 30.0}}, 0.15), Pass::kBand, 3200.0, 1.5);
        MixInto(out, bones, g.crunch * 4.0);
    }
    return Saturate(out, 1.4);
}

// A laser bolt: a pitch dive through a resonant low-pass that follows it.
Signal Bolt(Wave wave, double f0, double f1, double glide, double decay, double resonance) {
    Signal tone = Osc(wave, Sweep(f0, f1, glide), decay + 0.002);
    tone = Filter(tone, Pass::kLow, Sweep(f0 * 3.0, f1 * 3.0, glide), resonance);
    return Shaped(tone, Percussive(0.001, decay));
}

// A steady hum for sounds the game repeats every frame or so: constant in level between short
// fades, so overlapping copies blend into one sound.
Signal Hum(Rng& rng, double base, double brightness, double seconds) {
    Signal out;
    MixInto(out, Osc(Wave::kSaw, base, seconds), 0.6);
    MixInto(out, Osc(Wave::kPulse25, base * 2.0, seconds, 0.3), 0.35);
    MixInto(out, Osc(Wave::kSine, base * 3.0, seconds), 0.3);
    out = Filter(out, Pass::kBand, base * brightness, 0.9);
    Signal fizz = Filter(Dust(rng, 600.0, seconds), Pass::kHigh, 3000.0, 0.7);
    MixInto(out, fizz, 0.8);
    return Shaped(out, Gate(0.012, 0.04, seconds));
}

// A whoosh of air: band-passed noise whose centre sweeps, rising and falling in loudness.
Signal Whoosh(Rng& rng, double c0, double c1, double seconds, double q, double peakAt) {
    Signal n = Filter(Noise(rng, seconds), Pass::kBand, Sweep(c0, c1, seconds), q);
    return Shaped(n, Curve{{0.0, 0.0}, {seconds * peakAt, 1.0, kE}, {seconds, 0.002}});
}

// --- explosions ---------------------------------------------------------------------------------

Signal ExplosBig(Rng& rng) {
    return Explosion(rng, {1.9, 4200.0, 180.0, 110.0, 38.0, 1.0, 0.6, 0.35, 0.6});
}

Signal ExplosGround(Rng& rng) {
    // Shorter and punchier: a ground unit going up.
    return Explosion(rng, {1.2, 5200.0, 320.0, 140.0, 50.0, 0.9, 0.4, 0.45, 0.8});
}

Signal ExplosSpace(Rng& rng) {
    // Bright, with a ringing metallic burst and a falling zap: hulls breaking apart in space.
    Signal out = Explosion(rng, {1.1, 7000.0, 500.0, 160.0, 60.0, 0.7, 0.3, 0.6, 1.0});
    Signal shards =
        Shaped(Ring(Click(rng, 3000.0, 0.01), {1230.0, 1975.0, 3140.0}, 0.5), Percussive(0.001, 0.6));
    MixInto(out, shards, 0.5);
    MixInto(out, Zap(Wave::kSaw, 1600.0, 90.0, 0.35, 0.002, 0.4), 0.12);
    return out;
}

Signal ExplosNuke(Rng& rng) {
    // The biggest: a blinding crack, a deep falling roar that rolls for two seconds.
    const double seconds = 2.4;
    Signal out = Explosion(rng, {seconds, 3000.0, 90.0, 90.0, 25.0, 1.2, 1.0, 0.3, 1.0});
    Signal roll = SteppedNoise(rng, 7.0, seconds);
    roll = OnePoleLow(roll, 6.0);
    for (size_t i = 0; i < out.size() && i < roll.size(); ++i) out[i] *= 1.0 + 1.6 * roll[i];
    Signal drone = Filter(Osc(Wave::kSaw, Sweep(65.0, 30.0, seconds), seconds), Pass::kLow, 220.0, 0.8);
    MixInto(out, Shaped(drone, Curve{{0.0, 0.0}, {0.25, 1.0, kE}, {seconds, 0.001}}), 0.45);
    return Saturate(out, 1.3);
}

Signal ExplosBase(Rng& rng) {
    // A structure going down in a chain: three blasts, each darker than the last.
    Signal out;
    MixInto(out, Explosion(rng, {1.3, 6000.0, 300.0, 130.0, 45.0, 1.0, 0.4, 0.5, 0.8}), 1.0, 0.0);
    MixInto(out, Explosion(rng, {1.2, 4200.0, 220.0, 100.0, 40.0, 1.0, 0.5, 0.4, 0.5}), 0.9, 0.3);
    MixInto(out, Explosion(rng, {1.5, 3000.0, 150.0, 80.0, 32.0, 1.1, 0.6, 0.3, 0.4}), 1.0, 0.68);
    return out;
}

Signal SpaceExp1(Rng& rng) {
    // An enemy's explosive round: a compact blast.
    return Explosion(rng, {0.8, 6000.0, 400.0, 170.0, 60.0, 0.8, 0.3, 0.5, 0.9});
}

// --- body splats, one per race ------------------------------------------------------------------

Signal SplatXognara(Rng& rng) {
    // Acid green: gurgling, with a fizzing tail.
    Signal out = Splat(rng, {1.1, 4.5, 6, 0.0, 0.6});
    Signal fizz = Shaped(Filter(Noise(rng, 0.4), Pass::kHigh, 4500.0, 0.7),
                         Curve{{0.0, 0.0}, {0.08, 1.0, kE}, {0.4, 0.01}});
    MixInto(out, fizz, 0.18, 0.05);
    return out;
}

Signal SplatKelavr(Rng& rng) {
    // Red and orange: meaty, with breaking bones.
    return Splat(rng, {0.9, 2.5, 2, 0.6, 0.9});
}

Signal SplatHialimus(Rng& rng) {
    // Violet: a wet hit that vanishes with an eerie rising chirp.
    Signal out = Splat(rng, {1.25, 3.5, 3, 0.0, 0.5});
    Signal chirp = Shaped(Fm(Sweep(500.0, 1900.0, 0.25), 1.5, Curve{{0.0, 3.0}, {0.3, 0.5}}, 0.3),
                          Percussive(0.02, 0.28));
    MixInto(out, chirp, 0.25, 0.04);
    return out;
}

Signal SplatZordak(Rng& rng) {
    // Amber: big and heavy, a low thud.
    return Splat(rng, {0.65, 2.0, 2, 0.3, 1.3});
}

Signal SplatCrionorg(Rng& rng) {
    // Ice cyan: a brittle crack that shatters into tinkling shards.
    Signal out = Splat(rng, {1.0, 1.8, 1, 0.9, 0.6});
    for (int i = 0; i < 5; ++i) {
        double f = 2400.0 + 2600.0 * rng.Unit();
        MixInto(out, Bell(f, 2.76, 1.5, 0.18), 0.12, 0.03 + 0.05 * i + 0.02 * rng.Unit());
    }
    return out;
}

// --- weapons ------------------------------------------------------------------------------------

Signal MagmaShot(Rng& rng) {
    // A thick, hot slug: a distorted saw diving through a closing filter, with sizzle.
    Signal core = Osc(Wave::kSaw, Sweep(330.0, 85.0, 0.25), 0.34);
    core = Filter(core, Pass::kLow, Sweep(2600.0, 380.0, 0.3), 2.0);
    core = Saturate(Shaped(core, Percussive(0.002, 0.32)), 2.5);
    MixInto(core, NoiseBurst(rng, Pass::kBand, 3500.0, 1800.0, 0.2, 0.8, 0.001, 0.22), 0.35);
    MixInto(core, Thump(160.0, 50.0, 0.08, 0.12), 0.7);
    return core;
}

Signal RocketMini(Rng& rng) {
    // A light pop and a quick rising whoosh.
    Signal out = Thump(900.0, 300.0, 0.02, 0.04);
    MixInto(out, Click(rng, 2000.0, 0.015), 0.6);
    MixInto(out, Whoosh(rng, 600.0, 2600.0, 0.42, 1.5, 0.12), 0.9, 0.01);
    Signal buzz = Filter(Osc(Wave::kSquare, Sweep(190.0, 270.0, 0.4), 0.4), Pass::kLow, 900.0, 0.7);
    MixInto(out, Shaped(buzz, Percussive(0.02, 0.38)), 0.15, 0.01);
    return out;
}

Signal Ump45(Rng& rng) {
    // A submachine gun's bark: a sharp crack, a short body of noise, a punch and a little room.
    Signal out = Click(rng, 1500.0, 0.05);
    MixInto(out, NoiseBurst(rng, Pass::kLow, 2200.0, 500.0, 0.08, 0.8, 0.001, 0.16), 1.0);
    MixInto(out, Thump(190.0, 70.0, 0.05, 0.09), 0.8);
    out = Saturate(out, 3.0);
    return Echo(out, 0.031, 0.22, 2);
}

Signal TankFireBullet(Rng& rng) {
    // The gatling laser: a tiny pitched "tik" that can repeat twenty times a second.
    Signal out = Bolt(Wave::kPulse25, 2600.0, 900.0, 0.06, 0.07, 1.6);
    MixInto(out, Click(rng, 4000.0, 0.006), 0.5);
    MixInto(out, Thump(400.0, 160.0, 0.03, 0.04), 0.35);
    return out;
}

Signal Phaser(Rng&) {
    // The classic "pew": two detuned saws diving through a ringing filter.
    Signal out = Bolt(Wave::kSaw, 1900.0, 260.0, 0.22, 0.26, 4.0);
    MixInto(out, Bolt(Wave::kSaw, 1900.0 * 1.012, 260.0 * 1.012, 0.22, 0.26, 4.0), 0.8);
    MixInto(out, Zap(Wave::kSine, 950.0, 130.0, 0.22, 0.001, 0.2), 0.4);
    return out;
}

Signal Shotgun(Rng& rng) {
    // A wide blast of pellets with a phasor's whine, echoing off the terrain.
    Signal out = NoiseBurst(rng, Pass::kLow, 5500.0, 600.0, 0.3, 0.8, 0.001, 0.36);
    out = Saturate(out, 4.0);
    MixInto(out, Thump(125.0, 45.0, 0.14, 0.22), 0.9);
    MixInto(out, Filter(Dust(rng, Curve{{0.0, 3500.0, kE}, {0.12, 50.0}}, 0.14), Pass::kHigh, 2500.0, 0.8),
            2.5);
    MixInto(out,
            Shaped(Fm(Sweep(1300.0, 220.0, 0.25), 1.5, Curve{{0.0, 2.0}, {0.25, 0.2}}, 0.26),
                   Percussive(0.005, 0.25)),
            0.2);
    return Echo(out, 0.07, 0.28, 3);
}

Signal PlasmaShot(Rng&) {
    // A bubbly "bwow": an FM tone diving under a resonant wah.
    Signal out = Shaped(Fm(Sweep(720.0, 140.0, 0.22), 0.5, Curve{{0.0, 3.5}, {0.25, 0.2}}, 0.32),
                        Percussive(0.003, 0.3));
    Signal wah = Osc(Wave::kSaw, Sweep(400.0, 120.0, 0.22), 0.32);
    wah = Filter(wah, Pass::kBand, Sweep(3200.0, 320.0, 0.24), 6.0);
    MixInto(out, Shaped(wah, Percussive(0.003, 0.3)), 0.9);
    return out;
}

Signal ElecHum(Rng& rng) {
    // The beam's electric buzz, a grain of it per shot; 100 Hz fits three whole cycles into
    // each 30 ms frame, so the repeats join in phase.
    Signal out = Hum(rng, 100.0, 11.0, 0.12);
    Signal arc = Filter(Dust(rng, 900.0, 0.12), Pass::kBand, 5200.0, 1.5);
    MixInto(out, Shaped(arc, Gate(0.01, 0.03, 0.12)), 1.5);
    return out;
}

Signal Fire2(Rng& rng) {
    // A burning bolt: a swelling roar of fire with a low body.
    Signal roar =
        Filter(Noise(rng, 0.5), Pass::kLow, Curve{{0.0, 300.0, kE}, {0.06, 2800.0, kE}, {0.5, 500.0}}, 1.1);
    Signal out = Shaped(roar, Curve{{0.0, 0.0}, {0.04, 1.0, kE}, {0.5, 0.002}});
    MixInto(out, Shaped(Osc(Wave::kSine, Sweep(120.0, 60.0, 0.3), 0.4), Percussive(0.03, 0.35)), 0.6);
    Signal crackle = Filter(Dust(rng, 400.0, 0.45), Pass::kBand, 2200.0, 1.0);
    MixInto(out, Shaped(crackle, Percussive(0.05, 0.4)), 2.0);
    return Saturate(out, 1.5);
}

Signal Flame(Rng& rng) {
    // A grain of the flamethrower's roar. The game starts it again every frame while the flame
    // burns, so the grains overlap four deep: a raised-cosine grain four frames long sums to a
    // steady roar, where grains with an attack of their own would flutter at the frame rate. No
    // crackle: clicks repeated every frame would buzz at the frame rate.
    const double s = 4.0 / 30.0;
    Signal roar = Filter(Noise(rng, s), Pass::kLow, 1100.0, 0.8);
    MixInto(roar, Filter(SteppedNoise(rng, 180.0, s), Pass::kLow, 300.0, 0.7), 0.7);
    for (size_t i = 0; i < roar.size(); ++i)
        roar[i] *= 0.5 - 0.5 * Cos(kTwoPi * static_cast<double>(i) / static_cast<double>(roar.size() - 1));
    return roar;
}

Signal GuidedPlasma(Rng& rng) {
    // A guided ball of plasma leaving the launcher: a warbling, rising whine with a hiss.
    const double s = 0.55;
    Signal out = Shaped(Fm(Sweep(320.0, 950.0, 0.4), 0.125, Curve{{0.0, 4.0}, {s, 1.0}}, s),
                        Curve{{0.0, 0.0}, {0.015, 1.0, kE}, {s, 0.002}});
    Signal hiss = Filter(Noise(rng, s), Pass::kBand, Sweep(1200.0, 4000.0, 0.4), 2.0);
    MixInto(out, Shaped(hiss, Percussive(0.01, 0.5)), 0.5);
    MixInto(out, Thump(300.0, 120.0, 0.04, 0.08), 0.5);
    return out;
}

Signal RocketLaunch(Rng& rng) {
    // Ignition and a long roaring rush as the rocket leaves.
    const double s = 0.8;
    Signal out = Thump(220.0, 60.0, 0.05, 0.15);
    MixInto(out, Click(rng, 1200.0, 0.02), 0.7);
    Signal rush = Filter(Noise(rng, s), Pass::kLow, Sweep(700.0, 3200.0, 0.5), 1.2);
    MixInto(out, Shaped(rush, Curve{{0.0, 0.0}, {0.05, 1.0, kE}, {s, 0.002}}), 0.9);
    MixInto(out, Shaped(Filter(SteppedNoise(rng, 120.0, s), Pass::kLow, 200.0, 0.7), Percussive(0.05, 0.7)),
            0.5);
    return Saturate(out, 1.5);
}

Signal GrenadeLauncher(Rng& rng) {
    // A hollow "thoonk" from a tube, with the clack of the breech.
    Signal out = Thump(230.0, 90.0, 0.07, 0.2);
    MixInto(out, NoiseBurst(rng, Pass::kBand, 900.0, 500.0, 0.05, 2.0, 0.001, 0.1), 0.7);
    MixInto(out, Clank(rng, {2100.0, 3350.0, 4900.0}, 0.06), 0.5, 0.01);
    return Saturate(out, 1.8);
}

Signal Rocket2(Rng& rng) {
    // A heavy rocket: a deep boom and a growling roar.
    const double s = 0.8;
    Signal out = Thump(140.0, 40.0, 0.1, 0.3);
    Signal growl = Filter(Osc(Wave::kSaw, Sweep(95.0, 60.0, s), s), Pass::kLow, 600.0, 1.2);
    MixInto(out, Shaped(growl, Percussive(0.03, 0.7)), 0.5);
    Signal roar = Filter(Noise(rng, s), Pass::kLow, Sweep(500.0, 2000.0, 0.6), 0.9);
    MixInto(out, Shaped(roar, Curve{{0.0, 0.0}, {0.08, 1.0, kE}, {s, 0.002}}), 0.8);
    return Saturate(out, 2.0);
}

Signal Rocket1(Rng& rng) {
    // A homing missile: a hiss with a whistle that climbs as it speeds away.
    const double s = 0.65;
    Signal out = Whoosh(rng, 900.0, 4200.0, s, 1.2, 0.15);
    Signal whistle = Osc(Wave::kTriangle, Sweep(1150.0, 2500.0, 0.55), s);
    MixInto(out, Shaped(whistle, Curve{{0.0, 0.0}, {0.05, 1.0, kE}, {s, 0.002}}), 0.25);
    MixInto(out, Thump(500.0, 150.0, 0.03, 0.06), 0.6);
    return out;
}

Signal MouseClick(Rng& rng) {
    // The small dry "tock" of an enemy gun port.
    Signal out = Zap(Wave::kSine, 1400.0, 600.0, 0.03, 0.0005, 0.07);
    MixInto(out, Click(rng, 3000.0, 0.005), 0.5);
    MixInto(out, Zap(Wave::kTriangle, 700.0, 300.0, 0.03, 0.0005, 0.05), 0.4);
    return out;
}

Signal DualBlaster(Rng&) {
    // Two bolts in quick succession, the second a little lower.
    Signal out;
    MixInto(out, Bolt(Wave::kSquare, 1500.0, 380.0, 0.11, 0.13, 3.0), 1.0, 0.0);
    MixInto(out, Bolt(Wave::kSquare, 1410.0, 355.0, 0.11, 0.13, 3.0), 0.9, 0.05);
    return out;
}

Signal Trigun(Rng&) {
    // Three bolts in a fast spread, stacked as a chord.
    Signal out;
    const double ratios[] = {1.0, 1.26, 1.5};
    for (int i = 0; i < 3; ++i) {
        double f = 1100.0 * ratios[i];
        MixInto(out, Bolt(Wave::kSaw, f, f * 0.28, 0.12, 0.15, 3.5), 0.8, 0.035 * i);
    }
    return out;
}

Signal PlasmaCircle(Rng& rng) {
    // A ring of plasma spreading out: a swelling, circling tone with a phasing hiss.
    const double s = 0.75;
    Signal tone = Fm(Sweep(210.0, 480.0, 0.6), 2.0, Curve{{0.0, 2.5}, {s, 0.5}}, s);
    Signal wobble = Osc(Wave::kSine, Sweep(6.0, 22.0, s), s);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] *= 0.6 + 0.4 * wobble[i];
    Signal out = Shaped(tone, Curve{{0.0, 0.0}, {0.08, 1.0, kE}, {s, 0.002}});
    Signal hiss = Filter(Noise(rng, s), Pass::kNotch, Sweep(400.0, 4000.0, s), 0.8);
    MixInto(out, Shaped(Filter(hiss, Pass::kHigh, 1500.0), Percussive(0.06, 0.65)), 0.3);
    return out;
}

Signal IonTrigun(Rng& rng) {
    // Three crackling ion bolts: FM zaps, torn by arcs and a coarse sample rate.
    Signal out;
    for (int i = 0; i < 3; ++i) {
        double f = 2100.0 - 250.0 * i;
        Signal zap = Shaped(Fm(Sweep(f, 480.0, 0.14), 1.41, Curve{{0.0, 6.0}, {0.2, 1.0}}, 0.2),
                            Percussive(0.001, 0.18));
        MixInto(out, zap, 0.7, 0.04 * i);
    }
    Signal arcs = Filter(Dust(rng, Curve{{0.0, 2500.0, kE}, {0.4, 50.0}}, 0.42), Pass::kBand, 5000.0, 1.2);
    MixInto(out, arcs, 2.5);
    return Decimate(out, 9000.0);
}

Signal SpaceGatling(Rng& rng) {
    // One round of the rotary cannon: a tight "tat".
    Signal out = Click(rng, 800.0, 0.04);
    MixInto(out, Thump(320.0, 140.0, 0.025, 0.04), 0.8);
    MixInto(out, Clank(rng, {2700.0, 4100.0}, 0.025), 0.3);
    return Saturate(out, 2.5);
}

Signal SidePlasmaBlaster(Rng&) {
    // Side plasma: two detuned tones wobbling down together, a "wub".
    const double s = 0.42;
    Signal a = Osc(Wave::kSine, Sweep(620.0, 150.0, 0.35), s);
    Signal b = Osc(Wave::kTriangle, Sweep(632.0, 153.0, 0.35), s);
    Signal out;
    MixInto(out, a, 0.7);
    MixInto(out, b, 0.5);
    Signal wobble = Osc(Wave::kSine, 18.0, s);
    for (size_t i = 0; i < out.size(); ++i) out[i] *= 0.65 + 0.35 * wobble[i];
    out = Filter(out, Pass::kBand, Sweep(1400.0, 300.0, 0.35), 1.8);
    return Saturate(Shaped(out, Percussive(0.004, 0.4)), 2.0);
}

Signal PulsonExplosive(Rng& rng) {
    // The pulson: a short charge and a deep, pulsing blast.
    const double s = 1.3;
    Signal out = Shaped(Osc(Wave::kSine, Sweep(200.0, 800.0, 0.14), 0.15),
                        Curve{{0.0, 0.0}, {0.13, 1.0}, {0.15, 0.0}});
    Scale(out, 0.5);
    Signal boom = Thump(95.0, 30.0, 0.5, 1.0);
    Signal body = Filter(Noise(rng, s), Pass::kLow, Sweep(2400.0, 160.0, 0.9), 1.0);
    MixInto(boom, Shaped(body, Percussive(0.003, 1.1)), 0.8);
    Signal pulse = Osc(Wave::kSine, Sweep(14.0, 6.0, 1.1), 1.15);
    for (size_t i = 0; i < boom.size() && i < pulse.size(); ++i) boom[i] *= 0.55 + 0.45 * pulse[i];
    MixInto(out, Saturate(boom, 1.8), 1.0, 0.14);
    return out;
}

Signal Fire3(Rng&) {
    // The enemy ships' gun: a harsh, ring-modulated buzz diving down.
    const double s = 0.28;
    Signal tone = Osc(Wave::kPulse12, Sweep(720.0, 200.0, 0.22), s);
    Signal ring = Osc(Wave::kSquare, 90.0, s);
    Signal out = Mul(tone, ring);
    out = Filter(out, Pass::kBand, Sweep(2500.0, 700.0, 0.22), 1.5);
    return Saturate(Shaped(out, Percussive(0.002, 0.27)), 2.0);
}

// --- pick-ups, interface and machines -----------------------------------------------------------

// Notes of a phrase: MIDI notes played one after another every `step` seconds.
Signal Arpeggio(Wave wave, std::initializer_list<double> notes, double step, double decay, double cutoff) {
    Signal out;
    int i = 0;
    for (double m : notes) {
        Signal n = Osc(wave, NoteHz(m), decay + 0.01);
        n = Filter(n, Pass::kLow, cutoff, 1.2);
        MixInto(out, Shaped(n, Percussive(0.003, decay)), 1.0, step * i++);
    }
    return out;
}

Signal BonusQuadDamage(Rng&) {
    // Power: a distorted climb ending on a heavy, throbbing chord.
    Signal out = Arpeggio(Wave::kSquare, {36, 43, 48, 55, 60}, 0.06, 0.2, 2500.0);
    Signal chord;
    for (double m : {48.0, 55.0, 60.0, 63.0}) MixInto(chord, Osc(Wave::kSaw, NoteHz(m), 0.55), 0.35);
    chord = Filter(chord, Pass::kLow, Sweep(600.0, 3000.0, 0.3), 2.0);
    Signal trem = Osc(Wave::kSine, 11.0, 0.55);
    for (size_t i = 0; i < chord.size(); ++i) chord[i] *= 0.7 + 0.3 * trem[i];
    MixInto(out, Shaped(chord, Curve{{0.0, 0.0}, {0.03, 1.0, kE}, {0.55, 0.003}}), 1.0, 0.3);
    MixInto(out, Thump(110.0, 40.0, 0.2, 0.35), 0.8, 0.3);
    return Saturate(out, 2.2);
}

Signal BonusShield(Rng& rng) {
    // A shimmering dome: a chorus of rising sines with sparkles.
    const double s = 0.8;
    Signal out;
    for (double d : {1.0, 1.007, 0.993, 2.003})
        MixInto(out, Osc(Wave::kSine, Sweep(300.0 * d, 1200.0 * d, 0.5), s), 0.3);
    out = Shaped(out, Curve{{0.0, 0.0}, {0.15, 1.0, kE}, {s, 0.003}});
    Signal sparkle = Ring(Dust(rng, 60.0, s), {3520.0, 4186.0, 5274.0}, 0.12);
    MixInto(out, Shaped(sparkle, Gate(0.1, 0.3, s)), 2.0);
    return out;
}

Signal BonusSpeedGun(Rng&) {
    // Faster: a run of blips that climbs and speeds up.
    Signal out;
    const double notes[] = {60, 62, 64, 67, 69, 72, 74, 76, 79};
    double at = 0.0, step = 0.07;
    for (double m : notes) {
        Signal n = Shaped(Osc(Wave::kPulse25, NoteHz(m), 0.09), Percussive(0.002, 0.08));
        MixInto(out, n, 0.8, at);
        at += step;
        step *= 0.86;
    }
    Signal tail = Shaped(Osc(Wave::kPulse25, NoteHz(84), 0.25), Percussive(0.002, 0.24));
    MixInto(out, tail, 0.7, at);
    return Filter(out, Pass::kLow, 6000.0);
}

Signal Ammunition(Rng& rng) {
    // A magazine slapped home: two metal clacks and a low chunk.
    Signal out = Clank(rng, {1850.0, 2930.0, 4370.0}, 0.08);
    MixInto(out, NoiseBurst(rng, Pass::kBand, 700.0, 400.0, 0.05, 1.5, 0.001, 0.06), 0.8);
    MixInto(out, Clank(rng, {1620.0, 2710.0, 3980.0}, 0.12), 1.0, 0.12);
    MixInto(out, Thump(180.0, 90.0, 0.04, 0.08), 0.6, 0.12);
    return out;
}

Signal RocketStrike(Rng& rng) {
    // A salvo of six rockets fanning out.
    Signal out;
    for (int i = 0; i < 6; ++i) {
        double lift = 1.0 + 0.08 * i;
        Signal w = Whoosh(rng, 700.0 * lift, 3000.0 * lift, 0.5, 1.4, 0.1);
        MixInto(w, Thump(700.0 * lift, 250.0, 0.02, 0.04), 0.7);
        MixInto(out, w, 0.55, 0.075 * i);
    }
    return Saturate(out, 1.4);
}

Signal MenuShow(Rng&) {
    // The adviser's chime: two soft bell tones.
    Signal out = Bell(NoteHz(88), 3.5, 1.8, 0.45);
    MixInto(out, Bell(NoteHz(95), 3.5, 1.6, 0.5), 0.8, 0.11);
    return out;
}

Signal Buy(Rng& rng) {
    // Money changing hands: the rattle of the till and two bright coin rings.
    Signal out = NoiseBurst(rng, Pass::kBand, 3000.0, 2000.0, 0.05, 1.2, 0.001, 0.07);
    Scale(out, 0.4);
    MixInto(out, Bell(NoteHz(95), 1.41, 2.0, 0.35), 0.7, 0.03);
    MixInto(out, Bell(NoteHz(100), 1.41, 2.0, 0.45), 0.8, 0.1);
    MixInto(out, Ring(Dust(rng, 80.0, 0.3), {5200.0, 6300.0}, 0.08), 1.5, 0.1);
    return out;
}

Signal Dziin(Rng&) {
    // One tick of the tally, repeated every frame while the numbers count up.
    return Bell(2100.0, 1.0, 1.2, 0.05);
}

Signal Dziin2(Rng& rng) {
    // The game menu slides in: a rising swish that lands on a ping.
    Signal out = Whoosh(rng, 500.0, 3500.0, 0.3, 1.5, 0.7);
    MixInto(out, Bell(NoteHz(91), 2.0, 1.5, 0.3), 0.6, 0.22);
    return out;
}

Signal Dziin3(Rng& rng) {
    // The galaxy map unfolds: a lower swish and a two-tone shimmer.
    Signal out = Whoosh(rng, 300.0, 1800.0, 0.35, 1.3, 0.6);
    MixInto(out, Bell(NoteHz(79), 2.0, 1.2, 0.35), 0.5, 0.18);
    MixInto(out, Bell(NoteHz(86), 2.0, 1.2, 0.3), 0.4, 0.25);
    return out;
}

Signal Bip2(Rng& rng) {
    // The menu click: short, dry and soft.
    Signal out = Zap(Wave::kSine, 1250.0, 900.0, 0.02, 0.0005, 0.035);
    MixInto(out, Click(rng, 4000.0, 0.003), 0.35);
    return out;
}

Signal Bip(Rng& rng) {
    // A second click, higher and lighter.
    Signal out = Zap(Wave::kTriangle, 1700.0, 1400.0, 0.02, 0.0005, 0.04);
    MixInto(out, Click(rng, 5000.0, 0.002), 0.3);
    return out;
}

Signal Switch(Rng& rng) {
    // The bot changes weapons: a clack, a short servo whirr, a clunk as it locks.
    Signal out = Clank(rng, {1500.0, 2350.0, 3700.0}, 0.06);
    Signal whirr = Filter(Osc(Wave::kSaw, Curve{{0.0, 280.0}, {0.1, 520.0}, {0.18, 430.0}}, 0.18),
                          Pass::kBand, 1200.0, 1.2);
    MixInto(out, Shaped(whirr, Gate(0.02, 0.04, 0.18)), 0.35, 0.04);
    MixInto(out, Clank(rng, {900.0, 1430.0, 2650.0}, 0.1), 1.0, 0.23);
    MixInto(out, Thump(200.0, 100.0, 0.03, 0.07), 0.6, 0.23);
    return out;
}

Signal Teleport(Rng& rng) {
    // A chopper blinks away: a sparkling, trembling climb.
    const double s = 0.7;
    Signal tone = Fm(Sweep(380.0, 2400.0, 0.6), 1.5, Curve{{0.0, 3.0}, {s, 0.5}}, s);
    Signal trem = Osc(Wave::kSquare, 24.0, s);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] *= 0.6 + 0.4 * trem[i];
    Signal out =
        Shaped(OnePoleLow(tone, 6000.0), Curve{{0.0, 0.0}, {0.05, 1.0}, {0.45, 0.8, kE}, {s, 0.002}});
    MixInto(out, Shaped(Ring(Dust(rng, 120.0, s), {4400.0, 5900.0}, 0.06), Gate(0.05, 0.2, s)), 1.5);
    return out;
}

Signal SpaceTeleport(Rng& rng) {
    // The ship folds through space: a deep falling "vwom", then a rising shimmer out.
    const double s = 1.3;
    Signal out = Shaped(Osc(Wave::kSaw, Curve{{0.0, 300.0, kE}, {0.5, 55.0, kE}, {s, 400.0}}, s),
                        Curve{{0.0, 0.0}, {0.1, 1.0}, {1.0, 0.6, kE}, {s, 0.002}});
    out = Filter(out, Pass::kLow, Curve{{0.0, 2000.0, kE}, {0.5, 300.0, kE}, {s, 3000.0}}, 3.0);
    Signal air =
        Filter(Noise(rng, s), Pass::kNotch, Curve{{0.0, 3000.0, kE}, {0.6, 300.0, kE}, {s, 5000.0}}, 0.6);
    MixInto(out, Shaped(air, Gate(0.2, 0.4, s)), 0.3);
    Signal shimmer = Fm(Sweep(700.0, 2800.0, 0.6), 2.0, 1.5, 0.7);
    MixInto(out, Shaped(shimmer, Curve{{0.0, 0.0}, {0.2, 1.0, kE}, {0.7, 0.002}}), 0.35, 0.6);
    return out;
}

Signal ChargeHum(Rng& rng, double base, double brightness) {
    // A grain of the charge weapon's hum; the game repeats it every shot while charging.
    return Hum(rng, base, brightness, 0.13);
}
Signal Env1(Rng& rng) {
    return ChargeHum(rng, 100.0, 8.0);
}
Signal Env2(Rng& rng) {
    return ChargeHum(rng, 200.0, 7.0);
}
Signal Env3(Rng& rng) {
    return ChargeHum(rng, 300.0, 6.0);
}
Signal Env4(Rng& rng) {
    return ChargeHum(rng, 400.0, 5.0);
}

Signal Env5(Rng& rng) {
    // Fully charged: a bright ring and the crack of release.
    Signal out = Bell(1600.0, 1.5, 3.0, 0.6);
    MixInto(out, Bolt(Wave::kSaw, 2400.0, 200.0, 0.25, 0.3, 3.0), 0.6);
    MixInto(out, Click(rng, 2000.0, 0.02), 0.6);
    return out;
}

Signal Wind(Rng& rng) {
    // Rain-wind over the cosmodrome: gusting band-passed noise, about as long as the game's
    // four-second repeat so the gusts run into each other.
    const double s = 4.2;
    std::vector<Knot> centre;
    for (int i = 0; i <= 6; ++i) centre.push_back({s * i / 6.0, 350.0 + 650.0 * rng.Unit(), kE});
    Signal gust = Filter(Noise(rng, s), Pass::kBand, Curve(centre), 1.4);
    std::vector<Knot> level;
    for (int i = 0; i <= 8; ++i) level.push_back({s * i / 8.0, 0.5 + 0.5 * rng.Unit()});
    gust = Shaped(gust, Curve(level));
    MixInto(gust, Filter(Noise(rng, s), Pass::kLow, 180.0, 0.7), 0.6);
    MixInto(gust, Filter(Noise(rng, s), Pass::kHigh, 5000.0, 0.7), 0.05);
    return Shaped(gust, Gate(0.7, 1.0, s));
}

Signal AlienatorLiftOff(Rng& rng) {
    // The ship lifts off: ignition, a building roar and the rumble of the engines pulling away.
    const double s = 5.0;
    Signal out = Click(rng, 800.0, 0.08);
    MixInto(out, Thump(120.0, 40.0, 0.3, 0.5), 0.8);
    Signal roar =
        Filter(Noise(rng, s), Pass::kLow, Curve{{0.0, 350.0, kE}, {2.5, 2200.0, kE}, {s, 700.0}}, 0.9);
    MixInto(out, Shaped(roar, Curve{{0.0, 0.0}, {1.6, 1.0}, {3.4, 0.9, kE}, {s, 0.003}}), 0.9);
    Signal rumble = Filter(SteppedNoise(rng, 90.0, s), Pass::kLow, 140.0, 0.8);
    MixInto(out, Shaped(rumble, Curve{{0.0, 0.0}, {1.2, 1.0}, {3.0, 0.8, kE}, {s, 0.003}}), 0.9);
    Signal whine = Osc(Wave::kTriangle, Curve{{0.0, 180.0, kE}, {s, 520.0}}, s);
    MixInto(out, Shaped(whine, Curve{{0.0, 0.0}, {1.5, 1.0}, {4.0, 0.5, kE}, {s, 0.003}}), 0.08);
    return Saturate(out, 1.3);
}

}  // namespace

const std::vector<EffectRecipe>& EffectRecipes() {
    static const std::vector<EffectRecipe> recipes = {
        {"sound\\explos_01.wav", -1.0, ExplosBig},
        {"sound\\explos_02.wav", -1.0, ExplosGround},
        {"sound\\explos_03.wav", -1.0, ExplosSpace},
        // Started three times at once (a bot's touchdown, a landing bot lost): three copies at the
        // default sound volume of 65 keep below full scale.
        {"sound\\explosion_nuke.wav", -7.5, ExplosNuke},
        {"sound\\explos_05.wav", -7.5, ExplosBase},
        {"sound\\bodysplat.wav", -1.0, SplatXognara},
        {"sound\\bodysplat02.wav", -1.0, SplatKelavr},
        {"sound\\bodysplat03.wav", -1.0, SplatHialimus},
        {"sound\\bodysplat04.wav", -1.0, SplatZordak},
        {"sound\\bodysplat05.wav", -1.0, SplatCrionorg},
        {"sound\\switch.wav", -1.0, Switch},
        {"sound\\teleport.wav", -1.0, Teleport},
        // Charging repeats its grain every shot (about every frame): two or three overlap.
        {"sound\\env1.wav", -6.0, Env1},
        {"sound\\env2.wav", -6.0, Env2},
        {"sound\\env3.wav", -6.0, Env3},
        {"sound\\env4.wav", -6.0, Env4},
        {"sound\\env5.wav", -1.0, Env5},
        {"sound\\bonus_quaddamage.wav", -1.0, BonusQuadDamage},
        {"sound\\bonus_shield.wav", -1.0, BonusShield},
        {"sound\\bonus_speedgun.wav", -1.0, BonusSpeedGun},
        {"sound1\\ammunition.wav", -1.0, Ammunition},
        {"sound\\rocket_strike.wav", -1.0, RocketStrike},
        {"sound\\menushow.wav", -1.0, MenuShow},
        {"sound\\buy.wav", -1.0, Buy},
        // The tally ticks every frame while it counts.
        {"sound1\\dziin.wav", -3.0, Dziin},
        {"sound1\\dziin2.wav", -1.0, Dziin2},
        // The galaxy map starts this twice at the same moment.
        {"sound1\\dziin3.wav", -7.0, Dziin3},
        {"sound1\\bip2.wav", -1.0, Bip2},
        {"sound1\\bip.wav", -1.0, Bip},
        {"sound\\space_teleport.wav", -1.0, SpaceTeleport},
        {"sound\\magma_shot.wav", -1.0, MagmaShot},
        {"sound\\rocket_mini.wav", -1.0, RocketMini},
        {"sound\\ump45-1.wav", -1.0, Ump45},
        {"sound\\tank_fire_bullet.wav", -1.0, TankFireBullet},
        {"sound\\phaser.wav", -1.0, Phaser},
        {"sound\\shotgun1.wav", -1.0, Shotgun},
        {"sound\\plasma_shot.wav", -1.0, PlasmaShot},
        // The beam repeats its buzz every shot, 0.07 s apart: two overlap.
        {"sound\\elechum.wav", -4.0, ElecHum},
        {"sound\\fire2.wav", -1.0, Fire2},
        // The flamethrower fires every frame: four grains overlap.
        {"sound\\flame.wav", -8.5, Flame},
        {"sound\\guidedplasma.wav", -1.0, GuidedPlasma},
        {"sound\\rocket_launch.wav", -1.0, RocketLaunch},
        {"sound\\granade_luncher.wav", -1.0, GrenadeLauncher},
        {"sound\\rocket2.wav", -1.0, Rocket2},
        {"sound\\rocket1.wav", -1.0, Rocket1},
        {"sound\\mouse_click.wav", -1.0, MouseClick},
        {"sound\\space_dualblaster.wav", -1.0, DualBlaster},
        {"sound\\space_trigun.wav", -1.0, Trigun},
        {"sound\\space_plasmacircle.wav", -1.0, PlasmaCircle},
        {"sound\\space_iontrigun.wav", -1.0, IonTrigun},
        // The rotary cannon fires twenty rounds a second.
        {"sound\\space_gatling.wav", -3.0, SpaceGatling},
        {"sound\\space_sideplasmablaster.wav", -1.0, SidePlasmaBlaster},
        {"sound\\pulson_explosive.wav", -1.0, PulsonExplosive},
        {"sound\\fire3.wav", -1.0, Fire3},
        {"sound\\space_exp1.wav", -1.0, SpaceExp1},
        {"sound\\wind.wav", -1.0, Wind},
        {"sound\\alienator_vzlet.wav", -1.0, AlienatorLiftOff},
    };
    return recipes;
}

std::vector<int16_t> RenderEffect(const EffectRecipe& recipe) {
    Rng rng(SeedFromName(recipe.path));
    return Master(recipe.make(rng), recipe.peakDb);
}

}  // namespace forge::sound
