// Modules as the forge writes them, played by the game's own sound library: instruments sound
// at the pitch of their notes in every zone, envelopes release, songs last what their rows say,
// and the composer's notations mean what the scores assume.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/audio/audio_device.h"
#include "platform/audio/hss_audio.h"
#include "sound/composer.h"
#include "sound/instruments.h"
#include "sound/xm_module.h"

namespace forge::sound {
namespace {

constexpr int kBpm = 125;  // rows of 0.12 s at speed 6
constexpr double kRowSeconds = 2.5 / kBpm * 6.0;

// Plays module bytes through a speaker opened as the game opens it; the left channel of the
// whole mix, until the track ends (or `limit` seconds).
std::vector<int16_t> Play(const std::vector<uint8_t>& bytes, double limit = 60.0) {
    SetAudioOutputKind(AudioOutputKind::kHeadless);
    hssSpeaker speaker;
    EXPECT_TRUE(speaker.open(kRate, 10, true, 10, 10));
    hssMusic music;
    EXPECT_TRUE(LoadMusicFromMemory(music, bytes.data(), bytes.size()));
    EXPECT_GE(speaker.playMusic(music, hssSpeaker::kUnityGain), 0);
    std::vector<int16_t> left, block(2 * 256);
    while (speaker.playingChannelMusics() > 0 && left.size() < limit * kRate) {
        RenderSpeakerOutput(speaker, block.data(), 256);
        for (size_t i = 0; i < block.size(); i += 2) left.push_back(block[i]);
    }
    return left;
}

// Power of one frequency over a stretch (Goertzel, Hann window).
double PowerAt(const std::vector<int16_t>& s, size_t begin, size_t count, double hz) {
    const double w = 2.0 * M_PI * hz / kRate, c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (size_t i = 0; i < count && begin + i < s.size(); ++i) {
        double win = 0.5 - 0.5 * std::cos(2.0 * M_PI * i / count);
        double y = s[begin + i] * win + c * s1 - s2;
        s2 = s1;
        s1 = y;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// The strongest pitch near a MIDI note, in cents from it: the strongest semitone within +-13
// (so an octave or zone mistake shows as a large offset), refined in 5-cent steps.
double CentsOff(const std::vector<int16_t>& s, size_t begin, size_t count, int midi) {
    auto strongest = [&](int from, int to, int step) {
        double best = -1.0;
        int bestCents = from;
        for (int cents = from; cents <= to; cents += step) {
            double p = PowerAt(s, begin, count, NoteHz(midi + cents / 100.0));
            if (p > best) {
                best = p;
                bestCents = cents;
            }
        }
        return bestCents;
    };
    const int coarse = strongest(-1300, 1300, 100);
    return strongest(coarse - 60, coarse + 60, 5);
}

double Rms(const std::vector<int16_t>& s, size_t begin, size_t end) {
    double sum = 0.0;
    for (size_t i = begin; i < end && i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

// One instrument playing each note for a bar of 16 rows.
XmModule NotesModule(const XmInstrument& instrument, const std::vector<int>& notes) {
    XmModule m;
    m.name = "notes";
    m.channels = 1;
    m.bpm = kBpm;
    m.instruments = {instrument};
    XmPattern p(static_cast<int>(notes.size()) * 16, 1);
    for (size_t i = 0; i < notes.size(); ++i) {
        XmCell& c = p.At(static_cast<int>(i) * 16, 0);
        c.note = static_cast<uint8_t>(XmNote(notes[i]));
        c.instrument = 1;
        c.volume = 0x10 + 64;
    }
    m.patterns.push_back(p);
    m.orders = {0};
    return m;
}

TEST(MusicWriter, EveryKindOfInstrumentPlaysItsNotesInTune) {
    const Shape held{0.01, 0.1, 1.0, 0.1};
    struct Case {
        const char* what;
        XmInstrument instrument;
    };
    const Case cases[] = {
        {"single cycle", SustainedTone("sine", SineSpectrum(0.3, 0.1), 36, 96, held, kBpm)},
        {"chorus loop", SustainedTone("chorus", SawSpectrum(1500.0, 2.0), 36, 96, held, kBpm, 0.7)},
        {"blooming", BloomingTone("bloom", SawSpectrum(2000.0, 2.0), 0.1, 36, 96, held, kBpm)},
        {"struck",
         StruckTone("struck", {{1, 1.0, 2.0}, {2, 0.4, 1.0}, {3, 0.2, 0.5}}, 2.0, 36, 96, 0.2, kBpm)},
    };
    // Zone edges (each zone is an octave from the range's bottom) and the ends of the range.
    const std::vector<int> notes = {36, 47, 48, 57, 69, 71, 72, 84, 95, 96};
    for (const Case& c : cases) {
        const std::vector<int16_t> out = Play(EncodeXm(NotesModule(c.instrument, notes)));
        ASSERT_GE(out.size(), static_cast<size_t>(notes.size() * 16 * kRowSeconds * kRate * 0.98)) << c.what;
        for (size_t i = 0; i < notes.size(); ++i) {
            // Most of the note, so the slow beating of a chorus cannot hide its fundamental.
            const size_t begin = static_cast<size_t>((i * 16 * kRowSeconds + 0.2) * kRate);
            EXPECT_NEAR(CentsOff(out, begin, kRate * 3 / 2, notes[i]), 0.0, 12.0)
                << c.what << ", note " << notes[i];
        }
    }
}

TEST(MusicWriter, ASongLastsItsRowsAndAKeyOffReleasesTheNote) {
    XmModule m = NotesModule(SustainedTone("tone", SawSpectrum(2000.0), 48, 72, {0.01, 0.1, 1.0, 0.1}, kBpm),
                             {60, 67});
    m.patterns[0].At(8, 0).note = kKeyOff;
    m.patterns[0].At(24, 0).note = kKeyOff;
    m.patterns.push_back(XmPattern(16, 1));
    m.orders = {0, 1, 0};
    const std::vector<int16_t> out = Play(EncodeXm(m));
    const double seconds = (32 + 16 + 32) * kRowSeconds;
    EXPECT_NEAR(static_cast<double>(out.size()) / kRate, seconds, 0.05);

    auto rmsOfRows = [&](double from, double to) {
        return Rms(out, static_cast<size_t>(from * kRowSeconds * kRate),
                   static_cast<size_t>(to * kRowSeconds * kRate));
    };
    EXPECT_GT(rmsOfRows(2, 7), 1000.0);
    EXPECT_LT(rmsOfRows(10, 15), 5.0) << "released at row 8 with a 0.1 s release";
    EXPECT_GT(rmsOfRows(18, 23), 1000.0);
    EXPECT_LT(rmsOfRows(26, 47), 5.0) << "released, and nothing in the empty pattern";
    EXPECT_GT(rmsOfRows(50, 55), 1000.0) << "the first pattern again";
}

TEST(MusicWriter, TuningPutsASamplesToneOnItsNote) {
    struct Case {
        double rate, tone;
    };
    for (const Case& c :
         {Case{22050.0, 86.1328125}, Case{8363.0, NoteHz(60)}, Case{44100.0, 1000.0}, Case{22050.0, 30.0}}) {
        XmSample s;
        TuneSample(s, c.rate, c.tone);
        // C-4 reads the sample at 8363 x 2^(offset / 12); the tone heard there must be middle C.
        const double offset = s.relativeNote + s.finetune / 128.0;
        const double heard = c.tone * 8363.0 * std::pow(2.0, offset / 12.0) / c.rate;
        EXPECT_NEAR(1200.0 * std::log2(heard / NoteHz(60)), 0.0, 0.5) << c.rate << " " << c.tone;
        EXPECT_GE(s.finetune, -64);
        EXPECT_LE(s.finetune, 64);
    }
}

TEST(Composer, NotesAndChordsAreReadAsWritten) {
    struct NoteCase {
        const char* text;
        int midi;
    };
    for (const NoteCase& c :
         {NoteCase{"c4", 60}, NoteCase{"a4", 69}, NoteCase{"c#4", 61}, NoteCase{"bb3", 58},
          NoteCase{"b#3", 60}, NoteCase{"cb4", 59}, NoteCase{"c0", 12}, NoteCase{"g8", 115}}) {
        EXPECT_EQ(ParseNote(c.text), c.midi) << c.text;
    }
    for (const char* bad : {"h4", "c", "c9", "c#x", "", "4c"})
        EXPECT_THROW(ParseNote(bad), std::invalid_argument) << bad;

    struct ChordCase {
        const char* text;
        int root, bass;
        std::vector<int> tones;
    };
    const ChordCase chords[] = {
        {"Am", 9, 9, {0, 3, 7}},         {"Bb/D", 10, 2, {0, 4, 7}},      {"G7", 7, 7, {0, 4, 7, 10}},
        {"F#m7b5", 6, 6, {0, 3, 6, 10}}, {"Ebmaj7", 3, 3, {0, 4, 7, 11}}, {"Dsus4", 2, 2, {0, 5, 7}},
    };
    for (const ChordCase& c : chords) {
        Chord chord = ParseChord(c.text);
        EXPECT_EQ(chord.root, c.root) << c.text;
        EXPECT_EQ(chord.bass, c.bass) << c.text;
        EXPECT_EQ(chord.tones, c.tones) << c.text;
    }
    for (const char* bad : {"Hm", "Cxyz", "C/", "m"})
        EXPECT_THROW(ParseChord(bad), std::invalid_argument) << bad;
    EXPECT_THROW(Section(2, 4, "C F G"), std::invalid_argument) << "three bars of chords in two";
    EXPECT_THROW(Section(1, 4, "C").Melody(0, 1, "c5:8 d5:8 e5:4", 40), std::invalid_argument)
        << "past the end";
}

TEST(Composer, PartsFollowTheChords) {
    Section s(2, 8, "C@2 G@2 F");
    // Chords: each set in range, holding the chord's notes, moving by small steps.
    s.Chords(0, 3, 1, 55, 72, 40);
    auto chordAt = [&](int row) {
        std::vector<int> notes;
        for (int v = 0; v < 3; ++v) notes.push_back(s.Pattern().At(row, v).note + 11);
        return notes;
    };
    const std::vector<std::vector<int>> pcs = {{0, 4, 7}, {7, 11, 2}, {5, 9, 0}};
    const int starts[] = {0, 8, 16};
    std::vector<int> previous;
    for (int i = 0; i < 3; ++i) {
        std::vector<int> notes = chordAt(starts[i]);
        for (int n : notes) {
            EXPECT_GE(n, 55);
            EXPECT_LE(n, 72);
            EXPECT_NE(
                std::find(pcs[static_cast<size_t>(i)].begin(), pcs[static_cast<size_t>(i)].end(), n % 12),
                pcs[static_cast<size_t>(i)].end());
        }
        if (!previous.empty()) {
            for (int v = 0; v < 3; ++v)
                EXPECT_LE(std::abs(notes[static_cast<size_t>(v)] - previous[static_cast<size_t>(v)]), 3)
                    << "voice leading at row " << starts[i];
        }
        previous = notes;
        EXPECT_EQ(s.Pattern().At(starts[i] + 1, 0).note, 0) << "held, not struck again";
    }

    // Bass letters against C (rows 0-7), G (8-15) and F (16-31), from C2.
    s.Bass(3, 2, "R.O.5.3.A.......|R-------------A-", 50, 36);
    struct Step {
        int row, midi;
    };
    for (const Step& st :
         {Step{0, 36}, Step{2, 48}, Step{4, 43}, Step{6, 40}, Step{8, 40}, Step{16, 41}, Step{30, 35}}) {
        EXPECT_EQ(s.Pattern().At(st.row, 3).note + 11, st.midi) << "row " << st.row;
    }
    EXPECT_EQ(s.Pattern().At(1, 3).note, kKeyOff);
    EXPECT_EQ(s.Pattern().At(17, 3).note, 0);

    // Drums: accents and ghosts; a later part never overwrites an earlier one.
    s.Drum(5, 3, "X.x.o...", 40);
    s.Drum(5, 4, "xxxxxxxx", 40);
    EXPECT_EQ(s.Pattern().At(0, 5).volume, 0x10 + 50);
    EXPECT_EQ(s.Pattern().At(2, 5).volume, 0x10 + 40);
    EXPECT_EQ(s.Pattern().At(4, 5).volume, 0x10 + 20);
    EXPECT_EQ(s.Pattern().At(0, 5).instrument, 3);
    EXPECT_EQ(s.Pattern().At(1, 5).instrument, 4);

    // Arpeggio steps count the chord's notes upward from the part's lowest note.
    s.Arpeggio(6, 5, "0123", 60, 30, {0, 0});
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(s.Pattern().At(row, 6).note + 11, (std::vector<int>{60, 64, 67, 72}[row]));
    EXPECT_EQ(s.Pattern().At(8, 6).note + 11, 62) << "G from middle C: d, g, b, d";
}

TEST(Composer, ASectionReleasesWhatThePreviousOneLeftSustaining) {
    Song song("release", kBpm, 2);
    const int held = song.Add(SustainedTone("held", SineSpectrum(), 48, 72, {0.01, 0.1, 1.0, 0.1}, kBpm));
    const int struck = song.Add(StruckTone("struck", {{1, 1.0, 1.0}}, 1.0, 48, 72, 0.1, kBpm));
    const int a = song.NewSection(1, "C");
    song[a].Note(0, 0, 60, held, 40);
    song[a].Note(1, 0, 60, struck, 40);
    const int b = song.NewSection(1, "F");
    song[b].Note(0, 8, 65, held, 40);  // channel 0 begins its own note only later
    song.Play({a, b, a});
    const XmModule m = song.Build();
    EXPECT_EQ(m.patterns[1].At(0, 0).note, kKeyOff) << "the held note would drone under F";
    EXPECT_EQ(m.patterns[1].At(0, 1).note, 0) << "a struck note rings out by itself";
    EXPECT_EQ(m.patterns[0].At(0, 0).note, XmNote(60)) << "a section's own note is never replaced";
}

}  // namespace
}  // namespace forge::sound
