// The instruments the tracks are arranged for, at a track's tempo (their envelopes count ticks).
#pragma once

#include "core/rng.h"
#include "sound/composer.h"
#include "sound/instruments.h"

namespace forge::sound {

// Sustained: pads, strings, choir, basses, leads, brass.
XmInstrument WarmPad(int bpm);
XmInstrument GlassPad(int bpm);
XmInstrument Strings(int bpm, double attack = 0.35);
XmInstrument StaccatoStrings(int bpm);
XmInstrument Choir(int bpm);
XmInstrument SoftBass(int bpm);
XmInstrument SynthBass(int bpm);
XmInstrument Flute(int bpm);
XmInstrument SquareLead(int bpm);
XmInstrument SawLead(int bpm);
XmInstrument Brass(int bpm);

// Struck: they ring out on their own.
XmInstrument PluckBass(int bpm);
XmInstrument GlassBell(int bpm);
XmInstrument Celesta(int bpm);
XmInstrument EPiano(int bpm);
XmInstrument Marimba(int bpm);
XmInstrument Harp(int bpm);
XmInstrument Piano(int bpm);
XmInstrument SynthPluck(int bpm);
XmInstrument TimpaniDrum(int bpm);

// Drums, drawn from the track's own generator, so every track's kit differs a little.
XmInstrument Kick(Rng& rng, double punch, double body, double seconds = 0.45);
XmInstrument Snare(Rng& rng, double tone, double snappy, double seconds = 0.22);
XmInstrument ClosedHat(Rng& rng);
XmInstrument OpenHat(Rng& rng);
XmInstrument Crash(Rng& rng);
XmInstrument Tom(Rng& rng, double hz);

// Seats three chord voices from firstChannel wide across the stereo field.
void SpreadChords(Section& s, int firstChannel);

}  // namespace forge::sound
