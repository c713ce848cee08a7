// The forge's composer: a song is a list of sections, each one pattern of whole 4/4 bars at
// sixteen rows a bar, written part by part from a chord progression and short text patterns.
//
// Text notations (spaces and '|' are ignored in the step patterns):
// - notes: "c4", "f#5", "bb3" (MIDI 60 is c4).
// - chords: a root and a quality ("Am", "Fmaj7", "G7", "Dsus4", "Bb/D"), with "@n" for a length
//   of n beats (4 when left out): "Am F@2 G@2".
// - melodies: note or "r" (rest) tokens, each with ":n" for its length in rows (the previous
//   length when left out) and a leading '>' for an accent: "e5:4 g5 >b5:6 a5:2 r:4".
// - step patterns, one character a row, repeated to fill the span:
//   drums   'x' hit, 'X' accent, 'o' soft, '.' nothing;
//   bass    'R' root, 'O' root an octave up, '3' '5' '7' chord tones above the root, 'L' the
//           fifth below, 'A' a half step below the next chord's root, '-' hold, '.' release;
//   arpeggio '0'-'9' the chord's tones counted upward from the part's lowest note, '-' hold,
//           '.' release;
//   chords  'x' strike the chord, '-' hold, '.' release.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sound/xm_module.h"

namespace forge::sound {

constexpr int kRowsPerBar = 16;

// MIDI number of a note name; throws std::invalid_argument on a bad name (as the chord and
// pattern readers do: the scores are part of the forge, so a typo must stop it).
int ParseNote(std::string_view name);

struct Chord {
    int root = 0;            // pitch class 0-11 (C = 0)
    int bass = 0;            // pitch class of the lowest note (the root unless "/X")
    std::vector<int> tones;  // semitones above the root, ascending, starting with 0
};
Chord ParseChord(std::string_view symbol);

// Which rows of a section a part writes: bars from..to (inclusive, -1 = the last bar).
struct Bars {
    int from = 0;
    int to = -1;
};

class Section {
  public:
    Section(int bars, int channels, std::string_view progression);

    int Rows() const { return m_pattern.rows; }
    // The chord sounding at a row.
    const Chord& ChordAt(int row) const;

    // Sustained or rhythmic chords on `voices` channels from `channel`, voice-led within lo..hi.
    // Without a rhythm each chord is struck when it begins and held.
    void Chords(int channel, int voices, int instrument, int lo, int hi, int volume,
                std::string_view rhythm = {}, Bars bars = {});
    void Bass(int channel, int instrument, std::string_view steps, int volume, int low = 28, Bars bars = {});
    void Arpeggio(int channel, int instrument, std::string_view steps, int low, int volume, Bars bars = {});
    void Drum(int channel, int instrument, std::string_view steps, int volume, Bars bars = {}, int note = 60);
    // A melody from the start of bar `fromBar`, transposed by `transpose` semitones.
    void Melody(int channel, int instrument, std::string_view notes, int volume, int fromBar = 0,
                int transpose = 0);
    // A single note (volume 0-64); a note already in the cell is replaced.
    void Note(int channel, int row, int midi, int instrument, int volume);
    void Release(int channel, int row);
    // The channel's stereo position from row 0 (0 left, 128 centre, 255 right).
    void Pan(int channel, int position);
    // Scales the loudness of a channel between two rows, from factor a to factor b (0-1): notes
    // there are played softer, and notes still sounding are turned down row by row.
    void Swell(int channel, int fromRow, int toRow, double a, double b);
    // Every note of the channel in the bars retriggered every `ticks` ticks (drum rolls).
    void Roll(int channel, int row, int ticks);

    XmPattern& Pattern() { return m_pattern; }
    const XmPattern& Pattern() const { return m_pattern; }

  private:
    struct ChordSpan {
        Chord chord;
        int start, rows;
    };
    int FirstRow(Bars bars) const;
    int EndRow(Bars bars) const;
    const ChordSpan& SpanAt(int row) const;
    // The cell for a new note, unless another part already wrote a note there.
    XmCell* FreeCell(int row, int channel);

    XmPattern m_pattern;
    std::vector<ChordSpan> m_chords;
};

class Song {
  public:
    Song(std::string name, int bpm, int channels);

    // Adds an instrument; returns its number for the parts (1-based).
    int Add(XmInstrument instrument);
    // A new section; returns its index for Play.
    int NewSection(int bars, std::string_view progression);
    Section& operator[](int section) { return m_sections[static_cast<size_t>(section)]; }
    void Play(std::initializer_list<int> sections);
    // Every volume written is multiplied by this (the song's loudness), capped at 64.
    void SetLevel(double level) { m_level = level; }

    int Bpm() const { return m_bpm; }
    double Seconds() const;
    XmModule Build() const;

  private:
    std::string m_name;
    int m_bpm, m_channels;
    double m_level = 1.0;
    std::vector<XmInstrument> m_instruments;
    std::vector<Section> m_sections;
    std::vector<uint8_t> m_orders;
};

// The end of one pass as the game plays it. The game starts a repeating track again the moment it
// ends, and the next pass begins from silence, so a note still sounding at the end would click:
// with runsOn the last `rows` rows fade down to a whisper and one extra row of a single fast tick
// closes at silence, so the last sample meets the first without a step and without a gap worth
// hearing. Without runsOn (a track played once) the last bar fades to silence. The last pattern
// is copied first, since an earlier order may play it too.
void FadeTheEnd(XmModule& module, bool runsOn);

}  // namespace forge::sound
