/*
 * Each function pairs one set of timbre figures with one of a few shared builders, so a voice is
 * defined by its numbers and has no synthesis code of its own. Pitched voices choose a spectrum or
 * a list of partials and hand it over with an envelope and the track's tempo; drums pass a
 * generator to a drum routine and wrap the samples as an instrument. Nothing is kept between calls
 * except the state of the generator that the caller passes in. SpreadChords stands apart: it sets
 * the panning of a section.
 */
#include "sound/palette.h"

namespace forge::sound {

XmInstrument WarmPad(int bpm) {
    return SustainedTone("warm pad", SawSpectrum(1100.0, 2.0), 45, 86, {0.7, 0.8, 0.8, 1.4}, bpm, 0.8);
}
XmInstrument GlassPad(int bpm) {
    return SustainedTone("glass pad", SquareSpectrum(2600.0, 1.5), 45, 86, {0.25, 0.6, 0.7, 0.9}, bpm, 0.6);
}
XmInstrument Strings(int bpm, double attack) {
    // A bowed section: a bright saw with a body resonance, an ensemble chorus and vibrato.
    Spectrum bowed = [](int k, double f0) {
        double f = k * f0;
        // A resonance peak centred on 1400 Hz: the factor is 1.8 there, 1.4 at 900 or 1900 Hz, and
        // tends to 1 far away. It depends on the frequency, not on k, so the peak stays put when
        // the note changes.
        double body = 1.0 + 0.8 / (1.0 + ((f - 1400.0) / 500.0) * ((f - 1400.0) / 500.0));
        // The 1/k slope of a saw, with a further roll-off that halves the level at 4500 Hz.
        return body / k / (1.0 + (f / 4500.0) * (f / 4500.0));
    };
    return SustainedTone("strings", bowed, 36, 91, {attack, 0.5, 0.85, 0.8}, bpm, 0.9, {3, 14, 60});
}
XmInstrument StaccatoStrings(int bpm) {
    return BloomingTone("string stab", SawSpectrum(3200.0, 1.5), 0.03, 40, 88, {0.005, 0.12, 0.35, 0.08},
                        bpm);
}
XmInstrument Choir(int bpm) {
    return SustainedTone("choir", VowelSpectrum(720.0, 1150.0, 2700.0, 0.7), 45, 84, {0.6, 0.6, 0.85, 1.2},
                         bpm, 1.0, {2, 10, 80});
}
XmInstrument SoftBass(int bpm) {
    return SustainedTone("round bass", SawSpectrum(260.0, 3.0), 26, 57, {0.01, 0.5, 0.7, 0.2}, bpm);
}
XmInstrument SynthBass(int bpm) {
    return BloomingTone("drive bass", SawSpectrum(1300.0, 2.0), 0.02, 26, 57, {0.003, 0.15, 0.55, 0.06}, bpm);
}
XmInstrument PluckBass(int bpm) {
    std::vector<Partial> p;
    // The fundamental gets 1.0 and 1.6 as its last two figures; at k = 2 they are already about
    // 0.36 and 0.8, which keeps the upper partials subordinate.
    for (int k = 1; k <= 10; ++k) p.push_back({static_cast<double>(k), 1.0 / (k * k * 0.6 + 0.4), 1.6 / k});
    return StruckTone("upright bass", p, 1.6, 26, 57, 0.12, bpm, 0.004);
}
XmInstrument Flute(int bpm) {
    return SustainedTone("flute", SineSpectrum(0.22, 0.08), 60, 96, {0.07, 0.3, 0.8, 0.4}, bpm, 0.0,
                         {3, 12, 50});
}
XmInstrument SquareLead(int bpm) {
    return SustainedTone("square lead", PulseSpectrum(0.3, 3000.0, 1.5), 55, 96, {0.008, 0.25, 0.7, 0.15},
                         bpm, 0.0, {3, 16, 40});
}
XmInstrument SawLead(int bpm) {
    return SustainedTone("saw lead", SawSpectrum(3500.0, 1.5), 55, 96, {0.01, 0.3, 0.75, 0.2}, bpm, 0.5,
                         {3, 15, 45});
}
XmInstrument Brass(int bpm) {
    return BloomingTone("brass", SawSpectrum(2300.0, 1.6), 0.08, 43, 88, {0.03, 0.3, 0.8, 0.25}, bpm,
                        {2, 12, 80});
}
XmInstrument GlassBell(int bpm) {
    return StruckTone("glass bell", {{1, 1, 1.6}, {2, 0.3, 1.0}, {3, 0.1, 0.6}, {4.2, 0.08, 0.35}}, 2.2, 60,
                      96, 0.9, bpm);
}
XmInstrument Celesta(int bpm) {
    return StruckTone("celesta", {{1, 1, 1.2}, {4, 0.25, 0.4}, {6.9, 0.1, 0.2}}, 1.6, 60, 100, 0.6, bpm);
}
XmInstrument EPiano(int bpm) {
    return StruckTone("e-piano",
                      {{1, 1, 2.2}, {2, 0.28, 1.0}, {3, 0.12, 0.6}, {4, 0.12, 0.35}, {7, 0.04, 0.12}}, 2.4,
                      45, 88, 0.25, bpm);
}
XmInstrument Marimba(int bpm) {
    // The upper ratios, 3.93 and 9.2, are not whole multiples of the fundamental, unlike those of
    // the string-like voices built in loops.
    return StruckTone("marimba", {{1, 1, 0.55}, {3.93, 0.35, 0.14}, {9.2, 0.08, 0.05}}, 0.8, 55, 96, 0.15,
                      bpm, 0.001);
}
XmInstrument Harp(int bpm) {
    std::vector<Partial> p;
    for (int k = 1; k <= 12; ++k)
        p.push_back({static_cast<double>(k), 1.0 / (k * 1.3), 2.0 / (0.6 + 0.4 * k)});
    return StruckTone("harp", p, 2.2, 48, 96, 0.6, bpm);
}
XmInstrument Piano(int bpm) {
    std::vector<Partial> p;
    for (int k = 1; k <= 14; ++k) {
        // At k = 14 the factor is 1.0784, which puts that partial at about 15.1 times the
        // fundamental; at k = 1 it is only 1.0004.
        double stretch = 1.0 + 0.0004 * k * k;  // piano strings run slightly sharp up the series
        p.push_back({k * stretch, 1.0 / (k * (0.7 + 0.3 * k)), 3.0 / (0.5 + 0.5 * k)});
    }
    return StruckTone("piano", p, 2.6, 55, 94, 0.5, bpm);
}
XmInstrument SynthPluck(int bpm) {
    std::vector<Partial> p;
    // From k = 1 to k = 16 the second figure falls from 1 to 0.0625 and the third from 0.5 to
    // about 0.06.
    for (int k = 1; k <= 16; ++k) p.push_back({static_cast<double>(k), 1.0 / k, 0.5 / (0.5 + 0.5 * k)});
    return StruckTone("pluck", p, 0.7, 48, 96, 0.1, bpm, 0.001);
}
XmInstrument TimpaniDrum(int bpm) {
    return StruckTone("timpani",
                      {{1, 1, 1.8}, {1.5, 0.45, 1.2}, {1.99, 0.3, 0.9}, {2.44, 0.15, 0.6}, {2.9, 0.08, 0.4}},
                      2.0, 33, 57, 0.5, bpm, 0.002);
}

// The generator comes by reference, so draws made for one drum move it on for the next: building a
// kit in another order can change its sounds.
XmInstrument Kick(Rng& rng, double punch, double body, double seconds) {
    return DrumSample("kick", KickDrum(rng, punch, body, seconds));
}
XmInstrument Snare(Rng& rng, double tone, double snappy, double seconds) {
    return DrumSample("snare", SnareDrum(rng, tone, snappy, seconds));
}
XmInstrument ClosedHat(Rng& rng) {
    return DrumSample("closed hat", HiHat(rng, 0.05, 1.0), -4.0);
}
XmInstrument OpenHat(Rng& rng) {
    return DrumSample("open hat", HiHat(rng, 0.35, 0.9), -4.0);
}
XmInstrument Crash(Rng& rng) {
    return DrumSample("crash", CrashCymbal(rng, 1.8), -3.0);
}
XmInstrument Tom(Rng& rng, double hz) {
    return DrumSample("tom", TomDrum(rng, hz));
}

void SpreadChords(Section& s, int firstChannel) {
    // The outer voices sit 78 steps either side of the centre at 128, so the chord stays balanced.
    // Three consecutive channels are taken.
    s.Pan(firstChannel, 50);
    s.Pan(firstChannel + 1, 128);
    s.Pan(firstChannel + 2, 206);
}

}  // namespace forge::sound
