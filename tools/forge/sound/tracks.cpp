/*
 * Holds the scores of eleven pieces of game music, written as code, and turns a chosen one into an
 * XmModule. A caller picks an entry from TrackRecipes and gives it to ComposeTrack, which runs the
 * entry's compose function and then treats the ending. Such a function seeds a generator, opens a
 * Song, adds instruments and keeps their numbers, fills sections of two to four bars, sets their
 * order with Play and returns Build. Time is counted in 16 steps to a bar, and channels run from 0
 * to 7. The two space tracks share their kit, panning and groove helpers, so a change there is
 * heard in both.
 */
#include "sound/tracks.h"

#include "sound/composer.h"
#include "sound/palette.h"

namespace forge::sound {

namespace {

// --- the main menu: calm and wide ---------------------------------------------------------------
// D major, 92 BPM, 28 bars (about 73 s): intro, theme and answer, a lifted middle, the theme
// again an octave up, and a quiet close on the tonic.

XmModule ComposeMenu() {
    // The seed text is the same string that names this track in TrackRecipes, and the other
    // compose functions follow the same habit. Nothing links the two spellings, so renaming a
    // track in one place leaves the other as it was.
    Rng rng(SeedFromName("music\\menu.mus"));
    Song song("menu", 92, 8);
    // The tempo is read back from the song and handed to the pitched instruments, so a new number
    // in the constructor reaches them too. The lengths in seconds quoted above the function would
    // then have to be worked out again: 28 bars * 240 / 92 gives 73 s.
    const int bpm = song.Bpm();
    const int pad = song.Add(WarmPad(bpm));
    const int bell = song.Add(GlassBell(bpm));
    const int bass = song.Add(SoftBass(bpm));
    const int flute = song.Add(Flute(bpm));
    const int kick = song.Add(Kick(rng, 0.85, 0.1, 0.5));
    const int rim = song.Add(DrumSample("rim", RimShot(rng), -3.0));
    const int shaker = song.Add(DrumSample("shaker", Shaker(rng), -5.0));
    // A chord of three voices takes three neighbouring channels starting at kPad, here 4, 5 and 6.
    // That is why kLead jumps to 7: left to count on by itself it would be 5 and would land on the
    // second chord voice.
    enum { kDrums, kShaker, kArp, kBass, kPad, kLead = 7 };

    // One chord symbol fills one bar, so four symbols match the 4 passed to NewSection. The string
    // is used for both the intro and the theme; editing it changes the harmony under both.
    const char* verse = "Dmaj7 Bm7 Gmaj7 A6";
    const char* arp = "0-1-2-3-4-3-2-1-";
    // Lays the accompaniment of a section, with the flags choosing which layers take part. Panning
    // and pad chords are written in any case, so a section that turns everything else off still
    // has its harmony. Melodies, fades and extra hits are added by the caller afterwards.
    auto base = [&](Section& s, bool drums, bool bassOn, bool bells = true) {
        SpreadChords(s, kPad);
        s.Pan(kArp, 170);
        s.Pan(kLead, 100);
        s.Chords(kPad, 3, pad, 54, 74, 34);
        if (bells) s.Arpeggio(kArp, bell, arp, 62, 26);
        if (bassOn) s.Bass(kBass, bass, "R-------R---5---", 44, 26);
        if (drums) {
            s.Drum(kDrums, kick, "x.......x.x.....", 48);
            s.Drum(kDrums, rim, "....x.......x..o", 48);
            s.Drum(kShaker, shaker, "x.o.x.o.x.o.x.oo", 40);
        }
    };

    const int intro = song.NewSection(4, verse);
    base(song[intro], false, false);
    song[intro].Swell(kPad, 0, 32, 0.3, 1.0);
    // Rows count through the section, so 48 is 3 * 16, the start of the fourth bar. The bells
    // reach full strength just where the bass enters below.
    song[intro].Swell(kArp, 0, 48, 0.2, 1.0);
    // The braces hold a first and last bar, counted from 0 and both included, so {3, 3} is the
    // fourth bar alone. The section was laid with bassOn false, which leaves this channel free for
    // the single lead-in note.
    song[intro].Bass(kBass, bass, "R---------------", 40, 26, {3, 3});

    const int theme = song.NewSection(4, verse);
    base(song[theme], true, true);
    // Each melody entry is a note and its length in steps, with r for a rest. The lengths in a bar
    // add up to 16, as in 6 + 2 + 4 + 4, and this must stay so when a note is changed, or the
    // notes after it drift against the chords.
    song[theme].Melody(kLead, flute,
                       "f#5:6 e5:2 d5:4 a4:4 | b4:6 c#5:2 d5:4 f#5:4 | e5:8 d5:4 b4:4 | c#5:12 r:4", 46);

    // The mark @2 gives a chord half a bar, that is two beats. Five symbols therefore still make
    // four bars: three whole ones and one split between A7sus4 and A7.
    const int answer = song.NewSection(4, "Dmaj7 Bm7 Em7 A7sus4@2 A7@2");
    base(song[answer], true, true);
    song[answer].Melody(kLead, flute,
                        "f#5:6 a5:2 g5:4 f#5:4 | d5:6 e5:2 f#5:4 b5:4 | a5:8 g5:4 e5:4 | e5:8 c#5:4 r:4", 46);

    const int lift = song.NewSection(4, "Gmaj7 F#m7 Em7 A");
    base(song[lift], true, true);
    song[lift].Drum(kShaker, shaker, "x.x.x.x.x.x.x.x.", 42);
    song[lift].Melody(kLead, flute, "b5:8 a5:4 g5:4 | a5:8 f#5:4 c#5:4 | g5:6 f#5:2 e5:4 d5:4 | e5:12 r:4",
                      48);

    const int lift2 = song.NewSection(4, "Gmaj7 A F#m7 Bm7");
    base(song[lift2], true, true);
    song[lift2].Melody(
        kLead, flute, "d6:6 c#6:2 b5:4 g5:4 | a5:6 b5:2 c#6:4 e6:4 | c#6:8 a5:4 f#5:4 | d6:4 c#6:4 b5:4 a5:4",
        44);

    const int high = song.NewSection(4, "Dmaj7 Bm7 Gmaj7 A7sus4@2 A7@2");
    base(song[high], true, true, false);  // the bells rest while the flute soars
    song[high].Melody(kLead, flute,
                      "f#6:6 e6:2 d6:4 a5:4 | b5:6 c#6:2 d6:4 f#6:4 | e6:8 d6:4 b5:4 | c#6:6 b5:2 a5:4 r:4",
                      40);

    const int close = song.NewSection(4, "Gmaj7 A6 Dmaj7 Dmaj7");
    base(song[close], false, true);
    song[close].Melody(kLead, flute, "b5:8 a5:8 | c#6:8 e5:8 | f#5:16 | r:16", 40);
    song[close].Swell(kPad, 32, 63, 1.0, 0.0);
    song[close].Swell(kArp, 32, 63, 1.0, 0.0);
    // Bass and flute start to fade at row 40, half a bar after the bells, and reach zero with them
    // at row 63. The flute's last note f#5:16 begins at row 32, so its fade sets in halfway
    // through the held note.
    song[close].Swell(kBass, 40, 63, 1.0, 0.0);
    song[close].Swell(kLead, 40, 63, 1.0, 0.0);

    // The playing order is set here and not by the order in which the sections were created. Seven
    // sections of 4 bars give the 28 bars stated above.
    song.Play({intro, theme, answer, lift, lift2, high, close});
    return song.Build();
}

// --- space flight: driving ----------------------------------------------------------------------
// E minor, 126 BPM. The intro (16 bars, about 30 s) builds from pads to the full groove and
// stops on B7; the cycle (32 bars, about 61 s) starts on E minor with a crash and its last bar
// turns on B7 back into its first.

struct SpaceKit {
    // These are the numbers returned by song.Add and mean something just for the song that issued
    // them, so the intro and the cycle each build a kit of their own. The fields have no starting
    // values; SpaceInstruments has to set all ten before the kit is read.
    int kick, clap, hat, openHat, crash, riser, bass, pluck, pad, lead;
};
// kSpPad2 is the second voice of the two-voice pad chords, which are written from kSpPad upward.
// The two must stay neighbours, 5 and 6, because the panning and the fades address the second
// voice by its own name.
enum { kSpKick, kSpClap, kSpHat, kSpBass, kSpArp, kSpPad, kSpPad2, kSpLead };

// Adds the ten instruments to the given song and returns their numbers. The drum voices are built
// one after another from the caller's rng, each in its own statement, which fixes the order in
// which they use it; keep that order if the tracks are to sound as before.
SpaceKit SpaceInstruments(Song& song, Rng& rng) {
    const int bpm = song.Bpm();
    SpaceKit k;
    k.kick = song.Add(Kick(rng, 1.0, 0.6, 0.4));
    k.clap = song.Add(DrumSample("clap", ClapDrum(rng), -2.0));
    k.hat = song.Add(ClosedHat(rng));
    k.openHat = song.Add(OpenHat(rng));
    k.crash = song.Add(Crash(rng));
    // At four beats to the bar a bar lasts 240 / bpm seconds, so this riser is two bars long: 240
    // / 126 * 2 is about 3.8 s. The sections that use it start it in their third bar, and it runs
    // out as the next section begins. Writing 240.0 keeps the division from dropping its fraction.
    k.riser = song.Add(DrumSample("riser", Riser(rng, 240.0 / bpm * 2.0), -3.0));
    k.bass = song.Add(SynthBass(bpm));
    k.pluck = song.Add(SynthPluck(bpm));
    k.pad = song.Add(GlassPad(bpm));
    k.lead = song.Add(SawLead(bpm));
    return k;
}

// Sets the stereo places shared by the sections of both space tracks. SpaceGroove calls it itself;
// a section built by hand has to call it, as dawn, engine, launch, drift and rise do.
void SpaceSeats(Section& s) {
    s.Pan(kSpHat, 160);
    s.Pan(kSpArp, 90);
    s.Pan(kSpPad, 60);
    s.Pan(kSpPad2, 196);
    s.Pan(kSpLead, 128);
}

// Writes the full accompaniment on channels 0 to 6 and leaves kSpLead for the caller's tune.
// Passing false for crash drops the opening cymbal and changes nothing else.
void SpaceGroove(Section& s, const SpaceKit& k, bool crash = true) {
    SpaceSeats(s);
    // Crash, open hat and closed hat share one channel, and a tracker channel holds one note per
    // row. The closed hat pattern has a mark on all 16 steps, so it meets the crash on step 0 and
    // the open hat on steps 2, 6, 10 and 14. Keep the three calls in this order.
    if (crash) s.Drum(kSpHat, k.crash, "x...............", 40, {0, 0});
    s.Drum(kSpKick, k.kick, "x...x...x...x...", 54);
    s.Drum(kSpClap, k.clap, "....x.......x...", 60);
    s.Drum(kSpHat, k.openHat, "..x...x...x...x.", 32);
    s.Drum(kSpHat, k.hat, "xoxoxoxoxoxoxoxo", 36);
    s.Bass(kSpBass, k.bass, "R.RRR.RRR.RRO.RR", 46, 28);
    s.Arpeggio(kSpArp, k.pluck, "0213021302130213", 64, 26);
    s.Chords(kSpPad, 2, k.pad, 55, 76, 26);
}

// Tune for the progression Em Em C D, used twice in the cycle: in themeA as written and in soar
// with a lower volume and two further arguments. A note changed here changes in both places.
const char* kSpaceThemeA =
    "e5:4 g5:4 b5:6 a5:2 | g5:4 f#5:4 e5:4 d5:4 | e5:6 g5:2 c6:4 b5:4 | a5:8 f#5:4 d5:4";
// Four bars of 16 steps that fit Am C Em D, the chords of themeB in the cycle.
const char* kSpaceThemeB =
    "a5:4 c6:4 e6:4 d6:2 c6:2 | b5:4 g5:4 e5:4 g5:4 | b5:8 g5:4 e5:4 | f#5:4 a5:4 d6:8";

// Builds tension by adding layers section by section: pads and plucks, then kick, bass and hat,
// then the groove with a lead, then ever denser drums. The last bar rests on B7, which wants to
// resolve to the E minor that opens the cycle.
XmModule ComposeSpaceIntro() {
    Rng rng(SeedFromName("music\\space02_intro.mus"));
    Song song("space intro", 126, 8);
    song.SetLevel(1.15);
    const SpaceKit k = SpaceInstruments(song, rng);

    const int dawn = song.NewSection(4, "Em Em C D");
    SpaceSeats(song[dawn]);
    song[dawn].Chords(kSpPad, 2, k.pad, 55, 76, 30);
    song[dawn].Arpeggio(kSpArp, k.pluck, "0213021302130213", 64, 26);
    // A fade works on a single channel, so the two pad voices need a call each with the same
    // figures; changing just one would upset the balance of the chord. Rows 0 to 63 span the whole
    // four bars.
    song[dawn].Swell(kSpPad, 0, 63, 0.25, 1.0);
    song[dawn].Swell(kSpPad2, 0, 63, 0.25, 1.0);
    song[dawn].Swell(kSpArp, 0, 63, 0.1, 1.0);

    const int engine = song.NewSection(4, "Em Em C D");
    SpaceSeats(song[engine]);
    song[engine].Chords(kSpPad, 2, k.pad, 55, 76, 28);
    song[engine].Arpeggio(kSpArp, k.pluck, "0213021302130213", 64, 26);
    song[engine].Drum(kSpKick, k.kick, "x...x...x...x...", 50);
    // The bass is written in two halves, bars 0 and 1 with eight notes each and bars 2 and 3 with
    // a busier figure, and the hat joins for the second half. The ranges do not overlap, so
    // neither bass pattern writes into the other's bars.
    song[engine].Bass(kSpBass, k.bass, "R.R.R.R.R.R.R.R.", 42, 28, {0, 1});
    song[engine].Bass(kSpBass, k.bass, "R.RRR.RRR.RRO.RR", 44, 28, {2, 3});
    song[engine].Drum(kSpHat, k.hat, "..x...x...x...x.", 30, {2, 3});

    const int climb = song.NewSection(4, "Am C Em D");
    // The crash is left out here, so the section grows out of the one before it without a mark at
    // its start.
    SpaceGroove(song[climb], k, false);
    song[climb].Melody(kSpLead, k.lead, "a5:8 e5:8 | g5:8 c6:8 | b5:12 r:4 | f#5:8 a5:8", 34);

    const int launch = song.NewSection(4, "C D B7sus4 B7");
    SpaceSeats(song[launch]);
    song[launch].Drum(kSpKick, k.kick, "x...x...x...x...", 54, {0, 2});
    song[launch].Drum(kSpKick, k.kick, "x.x.x.x.x.x.x.x.", 54, {3, 3});
    // The claps double in density: 4 hits in each of the first two bars, 8 in the third and 16 in
    // the fourth. The three ranges meet without overlapping, and together they cover the section;
    // the kick and bass above and below make their own last step in bar 3.
    song[launch].Drum(kSpClap, k.clap, "x...x...x...x...", 44, {0, 1});
    song[launch].Drum(kSpClap, k.clap, "x.x.x.x.x.x.x.x.", 48, {2, 2});
    song[launch].Drum(kSpClap, k.clap, "xxxxxxxxxxxxxxxx", 52, {3, 3});
    // The fade comes after the three clap calls and spans them all, so the hits grow louder as
    // well as closer together.
    song[launch].Swell(kSpClap, 0, 63, 0.5, 1.0);
    song[launch].Drum(kSpHat, k.hat, "xoxoxoxoxoxoxoxo", 36);
    song[launch].Bass(kSpBass, k.bass, "R.RRR.RRR.RRO.RR", 46, 28, {0, 2});
    song[launch].Bass(kSpBass, k.bass, "RRRRRRRRRRRRRRRR", 46, 28, {3, 3});
    song[launch].Chords(kSpPad, 2, k.pad, 55, 76, 28);
    song[launch].Arpeggio(kSpArp, k.pluck, "0213021302130213", 64, 26, {0, 1});
    // The riser borrows the arpeggio's channel, which is why the plucks above stop after bar 1.
    // Stretching their range to bar 2 or 3 would put new notes on the channel while the riser is
    // still sounding.
    song[launch].Drum(kSpArp, k.riser, "x...............", 44, {2, 2});
    song[launch].Melody(kSpLead, k.lead, "e5:8 g5:8 | a5:8 f#5:8 | b5:16 | d#6:12 r:4", 38);

    song.Play({dawn, engine, climb, launch});
    return song.Build();
}

// Eight sections of four bars make the 32-bar loop. A crash opens the first, third, fifth and
// seventh of them, which puts one every eight bars; inserting or moving a section breaks that
// spacing unless the flags are changed with it.
XmModule ComposeSpaceCycle() {
    Rng rng(SeedFromName("music\\space02_cycle.mus"));
    Song song("space cycle", 126, 8);
    song.SetLevel(1.15);
    const SpaceKit k = SpaceInstruments(song, rng);

    const int groove = song.NewSection(4, "Em Em C D");
    SpaceGroove(song[groove], k);

    const int themeA = song.NewSection(4, "Em Em C D");
    SpaceGroove(song[themeA], k, false);
    song[themeA].Melody(kSpLead, k.lead, kSpaceThemeA, 42);

    const int themeB = song.NewSection(4, "Am C Em D");
    SpaceGroove(song[themeB], k);
    song[themeB].Melody(kSpLead, k.lead, kSpaceThemeB, 42);

    const int answer = song.NewSection(4, "C D Em Em");
    SpaceGroove(song[answer], k, false);
    song[answer].Melody(kSpLead, k.lead,
                        "g5:4 e5:4 c5:4 e5:4 | f#5:4 a5:4 d6:8 | b5:6 a5:2 g5:4 e5:4 | e5:12 r:4", 42);

    const int drift = song.NewSection(4, "C D Bm Em");
    // This section is thinned out by hand instead of through SpaceGroove: two kicks in a bar, no
    // clap, a bass of two long notes. Panning and crash are therefore written out here.
    SpaceSeats(song[drift]);
    song[drift].Drum(kSpHat, k.crash, "x...............", 34, {0, 0});
    song[drift].Drum(kSpHat, k.hat, "x.x.x.x.x.x.x.x.", 30);
    song[drift].Drum(kSpKick, k.kick, "x.......x.......", 44);
    song[drift].Bass(kSpBass, k.bass, "R-------O-------", 42, 28);
    song[drift].Arpeggio(kSpArp, k.pluck, "0213021302130213", 64, 28);
    song[drift].Chords(kSpPad, 2, k.pad, 55, 76, 32);
    song[drift].Melody(kSpLead, k.lead, "e6:16 | f#6:16 | d6:16 | b5:12 r:4", 32);

    const int rise = song.NewSection(4, "C D Bm B7");
    SpaceSeats(song[rise]);
    song[rise].Drum(kSpKick, k.kick, "x...x...x...x...", 52);
    song[rise].Drum(kSpClap, k.clap, "....x.......x...", 50, {0, 2});
    // The clap leaves its backbeat for the last bar and closes up from every second step to every
    // step: 4 hits in the first half, 8 in the second. It leads from B7 into the E minor of the
    // next section.
    song[rise].Drum(kSpClap, k.clap, "x.x.x.x.xxxxxxxx", 52, {3, 3});
    song[rise].Drum(kSpHat, k.hat, "xoxoxoxoxoxoxoxo", 36);
    song[rise].Bass(kSpBass, k.bass, "R.RRR.RRR.RRO.RR", 44, 28);
    // Limited to bars 0 and 1 so that the riser on the next line has the channel to itself for
    // bars 2 and 3.
    song[rise].Arpeggio(kSpArp, k.pluck, "0213021302130213", 64, 26, {0, 1});
    song[rise].Drum(kSpArp, k.riser, "x...............", 42, {2, 2});
    song[rise].Chords(kSpPad, 2, k.pad, 55, 76, 30);
    song[rise].Melody(kSpLead, k.lead, "e6:8 d6:4 c6:4 | f#6:8 e6:4 d6:4 | d6:8 b5:8 | d#6:8 f#6:8", 38);

    const int soar = song.NewSection(4, "Em Em C D");
    SpaceGroove(song[soar], k);
    song[soar].Melody(kSpLead, k.lead, kSpaceThemeA, 38, 0, 12);

    const int turn = song.NewSection(4, "Am C D B7");
    SpaceGroove(song[turn], k, false);
    song[turn].Melody(kSpLead, k.lead,
                      "c6:4 b5:4 a5:8 | e6:4 d6:4 c6:4 b5:4 | d6:6 c6:2 a5:4 f#5:4 | d#6:8 b5:4 f#5:4", 42);
    // Steps 4 and 12 are already in the groove's own clap pattern; what this call brings to the
    // last bar is steps 14 and 15, a short push into the start of the loop.
    song[turn].Drum(kSpClap, k.clap, "....x.......x.xx", 54, {3, 3});

    song.Play({groove, themeA, themeB, answer, drift, rise, soar, turn});
    return song.Build();
}

// --- the space shop: light ----------------------------------------------------------------------
// F major, 112 BPM, 24 bars (about 51 s): a bossa groove of e-piano, upright bass, rim and
// shaker under a marimba tune; the last bar's C7 leads back to the first.

XmModule ComposeShop() {
    Rng rng(SeedFromName("music\\spaceshop.mus"));
    Song song("space shop", 112, 8);
    song.SetLevel(1.05);
    const int bpm = song.Bpm();
    const int kick = song.Add(Kick(rng, 0.8, 0.2, 0.35));
    const int rim = song.Add(DrumSample("rim", RimShot(rng), -3.0));
    const int shaker = song.Add(DrumSample("shaker", Shaker(rng), -5.0));
    const int bass = song.Add(PluckBass(bpm));
    const int piano = song.Add(EPiano(bpm));
    const int marimba = song.Add(Marimba(bpm));
    // The piano chords have three voices on channels 4, 5 and 6, so the lead is placed on 7 by
    // hand. Widening the chords to four voices would run into it.
    enum { kKick, kRim, kShaker, kBass, kKeys, kLead = 7 };

    // Writes the whole band except the tune. The lead flag affects panning alone: 150 when a
    // marimba line follows, 128, the middle, when the channel stays empty. The caller still has to
    // add the melody itself.
    auto groove = [&](Section& s, bool lead) {
        SpreadChords(s, kKeys);
        s.Pan(kShaker, 180);
        s.Pan(kRim, 90);
        s.Pan(kLead, lead ? 150 : 128);
        s.Drum(kKick, kick, "x.....x.x.....x.", 46);
        // Two bars long, with the stroke marks on steps 2, 5, 10 and 13 and then on 2, 5, 9 and
        // 12. Over a section of four bars the pair comes round twice, so an edit to one half shows
        // up in two bars.
        s.Drum(kRim, rim, "..x..x....x..x..|..x..x...x..x...", 54);
        s.Drum(kShaker, shaker, "xoxoxoxoxoxoxoxo", 38);
        s.Bass(kBass, bass, "R-----5-O-----5-", 46, 29);
        // The rhythm string splits the bar into 3 + 3 + 4 + 3 + 3 steps, 16 in all, and the dashes
        // carry each chord on until the next stroke. The characters must still add up to 16 after
        // a change.
        s.Chords(kKeys, 3, piano, 57, 76, 30, "x--x--x---x--x--");
    };

    const int intro = song.NewSection(4, "Fmaj7 Dm7 Gm7 C7");
    groove(song[intro], false);
    // Rows 0 to 15 are the first bar: the kick grows from nothing to full there while the other
    // parts start at their normal strength.
    song[intro].Swell(kKick, 0, 15, 0.0, 1.0);

    const int themeA = song.NewSection(4, "Fmaj7 Dm7 Gm7 C7");
    groove(song[themeA], true);
    song[themeA].Melody(kLead, marimba,
                        "a5:2 c6:2 r:2 a5:2 g5:2 f5:2 r:2 e5:2 | f5:2 a5:2 r:2 d6:2 c6:4 a5:4 | "
                        "bb5:2 a5:2 g5:2 f5:2 d5:4 g5:4 | e5:2 g5:2 bb5:2 c6:2 e6:4 r:4",
                        62);

    const int themeB = song.NewSection(4, "Bbmaj7 Am7 Gm7 C7");
    groove(song[themeB], true);
    song[themeB].Melody(kLead, marimba,
                        "d6:4 c6:2 a5:2 f5:4 r:4 | c6:4 a5:2 e5:2 g5:4 r:4 | "
                        "bb5:2 a5:2 g5:2 d5:2 f5:2 e5:2 d5:2 bb4:2 | c5:6 e5:2 g5:4 bb5:4",
                        62);

    const int themeA2 = song.NewSection(4, "Fmaj7 Dm7 Gm7 C7");
    groove(song[themeA2], true);
    song[themeA2].Melody(kLead, marimba,
                         "c6:2 a5:2 r:2 f5:2 a5:2 c6:2 r:2 e6:2 | d6:6 c6:2 a5:4 f5:4 | "
                         "g5:2 bb5:2 d6:2 f6:2 e6:2 d6:2 bb5:2 g5:2 | c6:8 r:8",
                         62);

    const int bridge = song.NewSection(4, "Bbmaj7 Bbm6 Am7 D7");
    groove(song[bridge], true);
    song[bridge].Melody(kLead, marimba,
                        "f6:4 d6:4 a5:4 f5:4 | f6:4 db6:4 bb5:4 g5:4 | e6:4 c6:4 a5:4 g5:4 | "
                        "f#6:4 d6:4 c6:4 a5:4",
                        58);

    const int turn = song.NewSection(4, "Gm7 C7 Fmaj7 C7");
    groove(song[turn], true);
    song[turn].Melody(kLead, marimba,
                      "bb5:2 a5:2 g5:2 f5:2 d5:4 f5:4 | e5:2 g5:2 bb5:2 d6:2 c6:4 bb5:4 | a5:6 g5:2 f5:8 | "
                      "g5:2 a5:2 bb5:2 c6:2 d6:2 e6:2 g6:4",
                      62);

    song.Play({intro, themeA, themeB, themeA2, bridge, turn});
    return song.Build();
}

// --- planet battle 1: tense and fast ------------------------------------------------------------
// A minor, 148 BPM, 32 bars (about 52 s): a sixteenth-note bass ostinato and string stabs under
// a square lead; a half-time breakdown in the middle; E major at the end turns back to A minor.

struct BattleKit {
    // Instrument numbers for this one battle song, with no starting values, so the nine
    // assignments in ComposeBattle1 must come before the first use. The second battle keeps its
    // numbers in plain locals instead.
    int kick, snare, hat, crash, tom, bass, stab, pad, lead;
};
// The stabs have two voices and use kBtStab and the channel after it, so kBtStab2 must directly
// follow. The single pad voice and the lead take the last two places.
enum { kBtKick, kBtSnare, kBtHat, kBtBass, kBtStab, kBtStab2, kBtPad, kBtLead };

void BattleSeats(Section& s) {
    s.Pan(kBtHat, 170);
    s.Pan(kBtStab, 70);
    s.Pan(kBtStab2, 186);
    s.Pan(kBtPad, 110);
    s.Pan(kBtLead, 140);
}

// The lambda full carries the fast sections and fill adds to their last bar, while the breakdown
// is written by hand. The closing E chord contains g#, which pulls back to the A minor of the
// first section when the track comes round.
XmModule ComposeBattle1() {
    Rng rng(SeedFromName("music\\land01.mus"));
    Song song("battle one", 148, 8);
    song.SetLevel(1.1);
    const int bpm = song.Bpm();
    BattleKit k;
    k.kick = song.Add(Kick(rng, 1.1, 0.8, 0.3));
    k.snare = song.Add(Snare(rng, 1.0, 0.9, 0.2));
    k.hat = song.Add(ClosedHat(rng));
    k.crash = song.Add(Crash(rng));
    k.tom = song.Add(Tom(rng, 110.0));
    k.bass = song.Add(SynthBass(bpm));
    k.stab = song.Add(StaccatoStrings(bpm));
    k.pad = song.Add(Strings(bpm, 0.2));
    k.lead = song.Add(SquareLead(bpm));

    // Writes drums, bass and stabs, and leaves kBtPad and kBtLead empty for the caller. The bass
    // string has a note on all 16 steps; at 148 BPM a step lasts 60 / 148 / 4, about 0.1 s.
    auto full = [&](Section& s, bool crash) {
        BattleSeats(s);
        if (crash) s.Drum(kBtHat, k.crash, "x...............", 42, {0, 0});
        s.Drum(kBtKick, k.kick, "x...x.x.x...x.xx", 54);
        s.Drum(kBtSnare, k.snare, "....x..o....x..o", 56);
        s.Drum(kBtHat, k.hat, "xoxoxoxoxoxoxoxo", 32);
        s.Bass(kBtBass, k.bass, "RRORRRORRRO5RROR", 44, 33);
        s.Chords(kBtStab, 2, k.stab, 57, 79, 30, "x..x..x..x..x.x.");
    };
    // Thickens the fourth bar with toms on the kick's channel and more snare on the snare's. It is
    // meant to be laid over a section that full has already written, as tension and climax do, and
    // both calls share steps with the patterns found there.
    auto fill = [&](Section& s) {
        s.Drum(kBtKick, k.tom, "x.x.x.x.xxxxxxxx", 50, {3, 3}, 55);
        s.Drum(kBtSnare, k.snare, "....x...x.x.xxxx", 54, {3, 3});
    };

    const int riff = song.NewSection(4, "Am Am F G");
    full(song[riff], true);

    const int themeA = song.NewSection(4, "Am Am F G");
    full(song[themeA], false);
    song[themeA].Melody(kBtLead, k.lead,
                        "a5:2 e5:2 a5:2 c6:2 b5:2 a5:2 e5:4 | a5:2 e5:2 a5:2 c6:2 d6:2 c6:2 b5:4 | "
                        "c6:2 a5:2 f5:2 a5:2 c6:2 f6:2 e6:4 | d6:2 b5:2 g5:2 b5:2 d6:4 b5:4",
                        42);

    const int themeB = song.NewSection(4, "Dm Dm Am Am");
    full(song[themeB], true);
    song[themeB].Chords(kBtPad, 1, k.pad, 50, 62, 28);
    song[themeB].Melody(
        kBtLead, k.lead,
        "f6:4 e6:2 d6:2 a5:4 d6:4 | f6:2 e6:2 d6:2 c6:2 a5:4 f5:4 | e6:4 c6:2 a5:2 e5:4 a5:4 | "
        "c6:2 b5:2 a5:2 g#5:2 a5:8",
        42);

    const int tension = song.NewSection(4, "Bb G Am E");
    full(song[tension], false);
    fill(song[tension]);
    song[tension].Chords(kBtPad, 1, k.pad, 50, 62, 30);
    song[tension].Melody(kBtLead, k.lead,
                         "f6:4 d6:4 bb5:4 f5:4 | g5:4 b5:4 d6:4 g6:4 | e6:2 d6:2 c6:2 b5:2 a5:4 c6:4 | "
                         "b5:4 g#5:4 e5:4 g#5:4",
                         42);

    const int breakdown = song.NewSection(4, "Am Am F G");
    BattleSeats(song[breakdown]);
    song[breakdown].Drum(kBtHat, k.crash, "x...............", 40, {0, 0});
    song[breakdown].Drum(kBtKick, k.kick, "x.......x.......", 52);
    // Kick and tom live on one channel here without meeting: the kick has steps 0 and 8, the tom
    // 6, 14 and 15. Check both strings before moving a hit in either.
    song[breakdown].Drum(kBtKick, k.tom, "......x.......xx", 40);
    song[breakdown].Drum(kBtSnare, k.snare, "........x.......", 54);
    song[breakdown].Drum(kBtHat, k.hat, "x.x.x.x.x.x.x.x.", 28);
    song[breakdown].Bass(kBtBass, k.bass, "R.......R...O...", 44, 33);
    // The stab channels are lent to the sustained strings. With no rhythm string, unlike the stabs
    // in full, the chords are not chopped up, and the third voice sits lower on kBtPad.
    song[breakdown].Chords(kBtStab, 2, k.pad, 57, 76, 30);
    song[breakdown].Chords(kBtPad, 1, k.pad, 45, 57, 30);
    song[breakdown].Melody(kBtLead, k.lead, "e6:16 | e6:8 c6:8 | c6:16 | d6:8 b5:8", 30);

    const int themeA2 = song.NewSection(4, "Am Am F G");
    full(song[themeA2], true);
    // Holds the same notes as themeA, written out a second time. A correction to the tune has to
    // be made in both strings.
    song[themeA2].Melody(kBtLead, k.lead,
                         "a5:2 e5:2 a5:2 c6:2 b5:2 a5:2 e5:4 | a5:2 e5:2 a5:2 c6:2 d6:2 c6:2 b5:4 | "
                         "c6:2 a5:2 f5:2 a5:2 c6:2 f6:2 e6:4 | d6:2 b5:2 g5:2 b5:2 d6:4 b5:4",
                         36, 0, 12);

    const int themeB2 = song.NewSection(4, "Dm F G E");
    full(song[themeB2], false);
    song[themeB2].Chords(kBtPad, 1, k.pad, 50, 62, 28);
    song[themeB2].Melody(
        kBtLead, k.lead,
        "d6:2 f6:2 a6:4 g6:2 f6:2 e6:2 d6:2 | c6:2 f6:2 a6:4 c7:4 a6:4 | b6:4 g6:4 d6:4 g6:4 | "
        "g#6:4 e6:4 b5:4 g#5:4",
        36);

    const int climax = song.NewSection(4, "Am F G E");
    full(song[climax], true);
    fill(song[climax]);
    song[climax].Chords(kBtPad, 1, k.pad, 50, 62, 32);
    song[climax].Melody(kBtLead, k.lead,
                        "a6:8 e6:4 c6:4 | f6:8 c6:4 a5:4 | g6:4 f6:4 e6:4 d6:4 | e6:4 d6:2 c6:2 b5:4 g#5:4",
                        38);

    song.Play({riff, themeA, themeB, tension, breakdown, themeA2, themeB2, climax});
    return song.Build();
}

// --- planet battle 2: tense and fast ------------------------------------------------------------
// C minor (harmonic), 138 BPM, 32 bars (about 56 s): a broken beat, a pulsing bass in eighths,
// choir chords and brass under a saw lead; G major at the end leads back to C minor.

XmModule ComposeBattle2() {
    Rng rng(SeedFromName("music\\land02.mus"));
    Song song("battle two", 138, 8);
    song.SetLevel(1.15);
    const int bpm = song.Bpm();
    const int kick = song.Add(Kick(rng, 1.0, 0.7, 0.35));
    const int snare = song.Add(Snare(rng, 0.9, 1.0, 0.25));
    const int hat = song.Add(ClosedHat(rng));
    const int crash = song.Add(Crash(rng));
    const int tom = song.Add(Tom(rng, 90.0));
    const int bass = song.Add(SynthBass(bpm));
    const int choir = song.Add(Choir(bpm));
    const int brass = song.Add(Brass(bpm));
    const int pluck = song.Add(SynthPluck(bpm));
    const int lead = song.Add(SawLead(bpm));
    // Two choir voices on kPad and kPad2, one brass voice and the lead fill channels 4 to 7. kPad2
    // must stay next to kPad, since the two-voice chords run upward from the first.
    enum { kKick, kSnare, kHat, kBass, kPad, kPad2, kBrass, kLead };

    // Sets the panning and writes the band for a section, all but the lead. crashOn decides just
    // whether the first bar opens with a cymbal.
    auto full = [&](Section& s, bool crashOn) {
        s.Pan(kHat, 90);
        s.Pan(kPad, 60);
        s.Pan(kPad2, 196);
        s.Pan(kBrass, 160);
        s.Pan(kLead, 120);
        if (crashOn) s.Drum(kHat, crash, "x...............", 42, {0, 0});
        // Kick and snare patterns are two bars long, so they sound twice in a section. The halves
        // differ near their ends: the kick's last stroke moves from step 13 to step 12, and the
        // snare gains steps 14 and 15.
        s.Drum(kKick, kick, "x..x..x...x..x..|x..x..x...x.x...", 54);
        s.Drum(kSnare, snare, "....x..x.o..x...|....x..x.o..x.xo", 60);
        s.Drum(kHat, hat, "x.xxx.xxx.xxx.xx", 32);
        s.Bass(kBass, bass, "R-R-5-R-O-R-5-R-", 46, 31);
        s.Chords(kPad, 2, choir, 55, 74, 30);
        s.Chords(kBrass, 1, brass, 60, 72, 30, "x.....x.....x...");
    };
    // Shared by two sections with the same chords, Cm Ab Bb G. The b5 in the last bar belongs to G
    // major, so the tune depends on that progression.
    const char* themeA = "g5:4 c6:4 eb6:6 d6:2 | c6:4 ab5:4 eb5:8 | f5:4 bb5:4 d6:6 c6:2 | b5:8 g5:4 d5:4";

    const int groove = song.NewSection(4, "Cm Ab Bb G");
    full(song[groove], true);
    // There is no tune in this section, so the plucks may use the lead's channel. Adding a melody
    // here would mean finding them another one.
    song[groove].Arpeggio(kLead, pluck, "0.1.2.1.0.1.2.3.", 60, 26);

    const int a = song.NewSection(4, "Cm Ab Bb G");
    full(song[a], false);
    song[a].Melody(kLead, lead, themeA, 42);

    const int b = song.NewSection(4, "Cm Eb Fm G");
    full(song[b], true);
    song[b].Melody(kLead, lead,
                   "eb6:2 d6:2 c6:4 g5:4 c6:4 | bb5:4 g5:2 eb5:2 g5:4 bb5:4 | ab5:4 c6:2 f6:2 eb6:4 c6:4 | "
                   "d6:4 b5:4 g5:4 f5:4",
                   42);

    const int c = song.NewSection(4, "Ab Bb Cm Cm");
    full(song[c], false);
    song[c].Drum(kKick, tom, "x.x.x.x.xxxxxxxx", 48, {3, 3}, 55);
    song[c].Melody(kLead, lead, "c6:6 eb6:2 ab6:8 | g6:4 f6:4 d6:4 bb5:4 | c6:4 eb6:4 g6:4 eb6:4 | c6:12 r:4",
                   40);

    const int low = song.NewSection(4, "Fm G Cm Cm");
    // This quieter section does not go through full, so the two choir voices get their places here
    // again.
    song[low].Pan(kPad, 60);
    song[low].Pan(kPad2, 196);
    song[low].Drum(kHat, crash, "x...............", 40, {0, 0});
    song[low].Drum(kKick, kick, "x.........x.....", 50);
    // The empty braces stand in for the bar range so that the last argument can be given. The
    // tom's steps 6 and 14 fall between the kick's 0 and 10 on the same channel.
    song[low].Drum(kKick, tom, "......x.......x.", 42, {}, 55);
    song[low].Drum(kSnare, snare, "........x.......", 60);
    song[low].Bass(kBass, bass, "R-------R-------", 44, 31);
    song[low].Chords(kPad, 2, choir, 55, 74, 34);
    // No brass is written in this section, which frees its channel for the plucks while the lead
    // plays long notes.
    song[low].Arpeggio(kBrass, pluck, "0.1.2.3.2.1.0.1.", 60, 26);
    song[low].Melody(kLead, lead, "ab5:16 | b5:16 | c6:8 eb6:8 | g5:12 r:4", 34);

    const int a2 = song.NewSection(4, "Cm Ab Bb G");
    full(song[a2], true);
    song[a2].Melody(kLead, lead, themeA, 36, 0, 12);

    const int d = song.NewSection(4, "Ab Bb Cm Eb");
    full(song[d], false);
    song[d].Melody(kLead, lead,
                   "eb6:2 f6:2 eb6:2 c6:2 ab5:8 | f6:2 g6:2 f6:2 d6:2 bb5:8 | g6:2 ab6:2 g6:2 eb6:2 c6:8 | "
                   "bb5:4 g5:4 eb6:4 g6:4",
                   40);

    const int turn = song.NewSection(4, "Fm Ab G G");
    full(song[turn], false);
    song[turn].Drum(kSnare, snare, "x.x.x.x.xxxxxxxx", 60, {3, 3});
    song[turn].Melody(kLead, lead,
                      "c6:4 ab5:4 f5:4 ab5:4 | eb6:4 c6:4 ab5:4 c6:4 | d6:4 b5:4 g5:4 b5:4 | d6:8 b5:4 g5:4",
                      42);

    song.Play({groove, a, b, c, low, a2, d, turn});
    return song.Build();
}

// --- final victory: a fanfare -------------------------------------------------------------------
// C major, 116 BPM, 16 bars (about 33 s), played once: a trumpet call over brass chords and
// timpani, the theme with a march snare, a lyrical turn, and a held final chord.

XmModule ComposeVictory() {
    Rng rng(SeedFromName("music\\victory.mus"));
    Song song("victory", 116, 8);
    const int bpm = song.Bpm();
    const int timpani = song.Add(TimpaniDrum(bpm));
    const int snare = song.Add(Snare(rng, 1.1, 1.0, 0.18));
    const int crash = song.Add(Crash(rng));
    const int brass = song.Add(Brass(bpm));
    const int strings = song.Add(Strings(bpm, 0.15));
    const int bass = song.Add(SoftBass(bpm));
    // The trumpet is put together here from a spectrum and its own figures, whereas the other
    // voices come from ready functions. Adjusting it leaves the Brass instrument, which plays the
    // chords, untouched.
    const int trumpet = song.Add(BloomingTone("trumpet", SawSpectrum(3200.0, 1.4), 0.05, 55, 88,
                                              {0.02, 0.25, 0.8, 0.2}, bpm, {3, 14, 60}));
    enum { kTimpani, kSnare, kCymbal, kBass, kChords, kLead = 7 };

    auto seats = [&](Section& s) {
        SpreadChords(s, kChords);
        s.Pan(kSnare, 150);
        s.Pan(kCymbal, 100);
    };

    const int call = song.NewSection(4, "C C F@2 G@2 C");
    seats(song[call]);
    song[call].Drum(kCymbal, crash, "x...............", 44, {0, 0});
    // Each bar has its own rhythm here. The last one sounds for 12 steps and leaves 4 empty, in
    // line with c3:12 r:4 in the timpani and c6:12 r:4 in the trumpet, so the snare's run into the
    // theme can be heard.
    song[call].Chords(kChords, 3, brass, 55, 72, 34,
                      "x-----x-x-------|x---------------|x-------x-------|x-----------....");
    song[call].Melody(kTimpani, timpani, "c3:6 c3:2 c3:8 | c3:16 | f2:8 g2:8 | c3:12 r:4", 50);
    song[call].Melody(
        kLead, trumpet,
        "g4:2 g4:1 g4:1 c5:4 e5:2 e5:1 e5:1 g5:4 | c6:8 g5:4 e5:4 | f5:4 a5:4 g5:4 b5:4 | c6:12 r:4", 48);
    song[call].Bass(kBass, bass, "R---------------", 44, 36);
    song[call].Drum(kSnare, snare, "............xxxx", 50, {3, 3});
    // Row 60 is 3 * 16 + 12, the first of the four snare strokes written in the line above. If
    // that run is made longer, the start of the rise has to move with it.
    song[call].Swell(kSnare, 60, 63, 0.6, 1.0);

    const int theme = song.NewSection(4, "C F G C");
    seats(song[theme]);
    song[theme].Drum(kCymbal, crash, "x...............", 44, {0, 0});
    song[theme].Drum(kSnare, snare, "x..xx.x.x..xx.x.", 46);
    song[theme].Melody(kTimpani, timpani,
                       "c3:4 r:4 g2:4 r:4 | f2:4 r:4 c3:4 r:4 | g2:4 r:4 d3:4 r:4 | c3:4 r:4 g2:4 r:4", 46);
    song[theme].Chords(kChords, 3, brass, 55, 72, 32, "x-------x---x---");
    song[theme].Bass(kBass, bass, "R-------5---R---", 46, 36);
    song[theme].Melody(kLead, trumpet, "e5:6 g5:2 c6:8 | c6:6 a5:2 f5:8 | g5:4 b5:4 d6:4 b5:4 | c6:12 r:4",
                       48);

    const int turn = song.NewSection(4, "Am F Dm G");
    seats(song[turn]);
    song[turn].Drum(kSnare, snare, "x...x...x...x..x", 40);
    // The chords pass from brass to strings, and no cymbal is struck, which sets the lyrical
    // section apart before the brass returns in the finale.
    song[turn].Chords(kChords, 3, strings, 57, 76, 34);
    song[turn].Bass(kBass, bass, "R-------R---5---", 44, 33);
    song[turn].Melody(kTimpani, timpani, "a2:16 | f2:16 | d3:16 | g2:8 g2:2 g2:2 g2:2 g2:2", 40);
    song[turn].Melody(kLead, trumpet,
                      "e5:4 a5:4 c6:6 b5:2 | a5:4 f5:4 c6:8 | d6:4 c6:4 a5:4 f5:4 | g5:4 b5:4 d6:8", 46);

    const int finale = song.NewSection(4, "F G C C");
    seats(song[finale]);
    song[finale].Drum(kCymbal, crash, "x...............", 44, {0, 0});
    // The second crash falls on bar 2, row 32, together with the snare stroke, the low timpani
    // note and the long c6 of the trumpet: this is where the final chord begins.
    song[finale].Drum(kCymbal, crash, "x...............", 48, {2, 2});
    song[finale].Drum(kSnare, snare, "x.x.x.x.x.x.xxxx", 46, {0, 1});
    song[finale].Drum(kSnare, snare, "x...............", 56, {2, 2});
    song[finale].Chords(kChords, 3, brass, 55, 72, 34,
                        "x-------x-------|x-------x-------|x---------------|--------.......");
    // The last bar starts with dashes and no new R, so the note from the bar before is held over
    // the bar line. It lasts 16 + 8 = 24 steps, as long as the trumpet's c6:16 followed by c6:8.
    song[finale].Bass(kBass, bass, "R-------R-------|R-------R-------|R---------------|--------........", 46,
                      36);
    song[finale].Melody(kTimpani, timpani, "f2:4 f2:4 c3:4 f2:4 | g2:4 g2:4 d3:4 g2:2 g2:2 | c3:16 | r:16",
                        48);
    // Row 28 is 16 + 12, where the first of the two short g2 notes at the end of the second bar
    // stands. It is tied to the melody above by number alone, so a change of rhythm there must be
    // carried over here.
    song[finale].Roll(kTimpani, 28, 2);
    song[finale].Melody(kLead, trumpet, "c6:4 a5:4 f5:4 a5:4 | b5:4 d6:4 b5:4 g5:4 | c6:16 | c6:8 r:8", 50);
    // The three chord voices are faded one by one with equal figures. Row 56 is 3 * 16 + 8, the
    // point at which the bass and the trumpet also let go.
    song[finale].Swell(kChords, 32, 56, 1.0, 0.6);
    song[finale].Swell(kChords + 1, 32, 56, 1.0, 0.6);
    song[finale].Swell(kChords + 2, 32, 56, 1.0, 0.6);

    song.Play({call, theme, turn, finale});
    return song.Build();
}

// --- the ending: slow and cinematic, repeated through the surrender scenes -----------------------
// G major, 80 BPM, 20 bars (60 s): strings and harp under a piano tune, the choir joining in the
// middle, timpani swells, and a close on G that leads back into the opening.

XmModule ComposeOutro() {
    Rng rng(SeedFromName("music\\credits_outro.mus"));
    Song song("ending", 80, 8);
    song.SetLevel(1.15);
    const int bpm = song.Bpm();
    const int timpani = song.Add(TimpaniDrum(bpm));
    const int kick = song.Add(Kick(rng, 0.8, 0.2, 0.5));
    const int shaker = song.Add(DrumSample("shaker", Shaker(rng), -5.0));
    const int harp = song.Add(Harp(bpm));
    const int bass = song.Add(SoftBass(bpm));
    const int strings = song.Add(Strings(bpm, 0.6));
    const int choir = song.Add(Choir(bpm));
    const int piano = song.Add(Piano(bpm));
    enum { kTimpani, kPerc, kHarp, kBass, kPad, kLead = 7 };

    // Writes harmony, harp and bass, with the chord instrument passed in: the chorus takes the
    // choir and the other four sections the strings. The timpani and percussion channels are left
    // to the caller.
    auto bed = [&](Section& s, int pad) {
        SpreadChords(s, kPad);
        s.Pan(kHarp, 170);
        s.Pan(kLead, 110);
        s.Chords(kPad, 3, pad, 52, 74, 32);
        s.Arpeggio(kHarp, harp, "0-1-2-3-4-3-2-1-", 55, 24);
        s.Bass(kBass, bass, "R-------5-------", 44, 31);
    };

    const int opening = song.NewSection(4, "G D/F# Em C");
    bed(song[opening], strings);
    song[opening].Melody(kLead, piano,
                         "b5:6 a5:2 g5:4 d5:4 | a5:6 g5:2 f#5:4 d5:4 | g5:6 f#5:2 e5:4 b4:4 | c5:4 e5:4 g5:8",
                         58);

    const int second = song.NewSection(4, "G D C D");
    bed(song[second], strings);
    song[second].Drum(kPerc, kick, "x.......x.......", 36);
    song[second].Melody(kLead, piano, "d6:6 c6:2 b5:4 g5:4 | a5:8 f#5:8 | e5:4 g5:4 c6:4 e6:4 | d6:16", 58);

    const int chorus = song.NewSection(4, "Em C G D");
    bed(song[chorus], choir);
    song[chorus].Drum(kPerc, shaker, "x.o.x.o.x.o.x.o.", 22);
    // One long stroke per bar, and in the last bar 8 + 2 + 2 + 2 + 2 steps, so the strokes quicken
    // towards the next section.
    song[chorus].Melody(kTimpani, timpani, "e2:16 | c3:16 | g2:16 | d3:8 d3:2 d3:2 d3:2 d3:2", 36);
    song[chorus].Melody(kLead, piano,
                        "g6:6 f#6:2 e6:4 b5:4 | c6:6 d6:2 e6:4 g6:4 | d6:6 b5:2 g5:8 | a5:6 b5:2 c6:4 d6:4",
                        54);

    const int swell = song.NewSection(4, "C D Bm Em");
    bed(song[swell], strings);
    song[swell].Drum(kPerc, shaker, "x.o.x.o.x.o.x.o.", 22);
    song[swell].Melody(kTimpani, timpani, "c3:8 c3:2 c3:2 c3:2 c3:2 | d3:16 | b2:8 r:8 | e2:16", 36);
    song[swell].Melody(kLead, piano,
                       "e6:8 c6:4 g5:4 | f#6:8 d6:4 a5:4 | d6:6 c#6:2 b5:4 f#5:4 | g5:4 b5:4 e6:8", 56);

    const int home = song.NewSection(4, "C D G G");
    bed(song[home], strings);
    song[home].Melody(kLead, piano, "e6:4 d6:4 c6:4 g5:4 | a5:4 b5:4 c6:4 d6:4 | b5:16 | g5:8 r:8", 54);
    // The harp sinks to half and not to silence, since this track is marked as repeating and the
    // same harp figure takes up again in the opening.
    song[home].Swell(kHarp, 32, 63, 1.0, 0.5);

    song.Play({opening, second, chorus, swell, home});
    return song.Build();
}

// --- the landing film: slow and cinematic, then tense --------------------------------------------
// D minor, 96 BPM, 13 bars (32.5 s), timed to the film: the descent in space (0-7 s), the fall
// through the atmosphere with a rising swell (7-10 s), the touchdown hits (10-15 s), then a
// tense ostinato that carries into the battle and stops on A major.

XmModule ComposeLanding() {
    Rng rng(SeedFromName("music\\z_landing.mus"));
    Song song("landing", 96, 8);
    song.SetLevel(1.05);
    const int bpm = song.Bpm();
    // Length of a bar in seconds, 240.0 / 96 = 2.5. The decimal matters: with whole numbers the
    // division would give 2.
    const double bar = 240.0 / bpm;
    const int timpani = song.Add(TimpaniDrum(bpm));
    const int boom = song.Add(DrumSample("boom", Boom(rng, 2.4)));
    // One and a half bars, 3.75 s. It is started on step 8 of the third bar, row 40, which leaves
    // 24 rows or one and a half bars, so it ends exactly where the touchdown section begins at 10
    // s.
    const int riser = song.Add(DrumSample("riser", Riser(rng, bar * 1.5), -2.0));
    const int tom = song.Add(Tom(rng, 75.0));
    const int snare = song.Add(Snare(rng, 0.9, 0.8, 0.3));
    const int choir = song.Add(Choir(bpm));
    const int strings = song.Add(Strings(bpm, 0.4));
    const int stab = song.Add(StaccatoStrings(bpm));
    const int celesta = song.Add(Celesta(bpm));
    const int brass = song.Add(Brass(bpm));
    // The channels change hands during the piece: kDrum has timpani in the descent and toms later,
    // and kFx has the riser first and the snare afterwards. kPad2 carries the second voice of the
    // chords and must follow kPad.
    enum { kDrum, kHit, kLow, kArp, kPad, kPad2, kFx, kLead };

    auto seats = [&](Section& s) {
        s.Pan(kPad, 64);
        s.Pan(kPad2, 192);
        s.Pan(kArp, 170);
        s.Pan(kFx, 128);
    };

    const int descent = song.NewSection(4, "Dm Dm Bb Bb");
    seats(song[descent]);
    song[descent].Drum(kHit, boom, "x...............", 56, {0, 0});
    song[descent].Chords(kPad, 2, choir, 57, 72, 34);
    song[descent].Bass(kLow, strings, "R---------------", 36, 38);
    // The celesta plays in the first three bars and stops as the timpani enter in the fourth.
    song[descent].Arpeggio(kArp, celesta, "0...2...1...3...", 69, 26, {0, 2});
    song[descent].Drum(kFx, riser, "........x.......", 50, {2, 2});
    // The rest r:48 skips three bars, so the notes start at row 48. Four strokes of 2 steps and
    // eight of 1 fill the remaining 16 rows, doubling the pace halfway.
    song[descent].Melody(kDrum, timpani, "r:48 d2:2 d2:2 d2:2 d2:2 d2:1 d2:1 d2:1 d2:1 d2:1 d2:1 d2:1 d2:1",
                         44);
    // Covers exactly the rows that hold timpani strokes, 48 to 63, and brings them to full
    // strength at the moment of touchdown.
    song[descent].Swell(kDrum, 48, 63, 0.3, 1.0);

    const int touchdown = song.NewSection(2, "Gm A");
    seats(song[touchdown]);
    // The hits are timed to the film. The section starts after 4 bars, at 10 s, and 8 steps last
    // 1.25 s, so they fall at 10, 11.25 and 12.5 s. A new tempo or a longer descent would move
    // them off the picture.
    song[touchdown].Drum(kHit, boom, "x.......x.......|x...............", 60);
    song[touchdown].Drum(kDrum, tom, "x..x..x.x.x..x.x", 50, {}, 48);
    song[touchdown].Chords(kPad, 2, stab, 55, 74, 36, "x.......x.......|x.....x.x.......");
    song[touchdown].Bass(kLow, strings, "R---------------", 40, 31);
    song[touchdown].Melody(kLead, brass, "d5:8 bb4:8 | c#5:16", 44);

    const int pursuit = song.NewSection(4, "Dm Bb C A");
    seats(song[pursuit]);
    song[pursuit].Drum(kHit, boom, "x...............", 50, {0, 0});
    song[pursuit].Drum(kDrum, tom, "x..x..x...x..x..", 44, {}, 48);
    song[pursuit].Drum(kFx, snare, "....x.......x...", 38);
    song[pursuit].Bass(kLow, strings, "R.R.R.R.R.R.O.R.", 40, 38);
    song[pursuit].Chords(kPad, 2, stab, 57, 76, 30, "x..x..x..x..x.x.");
    song[pursuit].Melody(kLead, brass, "d5:4 f5:4 a5:8 | bb5:4 a5:4 f5:8 | g5:4 e5:4 c5:8 | e5:4 c#5:4 a4:8",
                         44);

    const int resolve = song.NewSection(3, "Dm Bb A");
    seats(song[resolve]);
    // Two bars of the steady figure, then one that tightens from every second step to every step.
    // The snare below does the same in its third bar, so the two close the piece together.
    song[resolve].Drum(kDrum, tom, "x..x..x...x..x..|x..x..x...x..x..|x.x.x.x.xxxxxxxx", 46, {}, 48);
    song[resolve].Drum(kFx, snare, "....x.......x...|....x.......x...|x.x.x.x.xxxxxxxx", 38);
    song[resolve].Bass(kLow, strings, "R.R.R.R.R.R.O.R.", 40, 38);
    // The last chord is held for 14 steps and then cut, matching a5:14 r:2 in the brass. The drums
    // run on through the final two steps.
    song[resolve].Chords(kPad, 2, stab, 57, 76, 30, "x..x..x..x..x.x.|x..x..x..x..x.x.|x-------------..");
    song[resolve].Melody(kLead, brass, "f5:4 a5:4 d6:8 | d6:4 c6:4 bb5:8 | a5:14 r:2", 46);
    song[resolve].Drum(kHit, boom, "................|................|x...............", 56);

    song.Play({descent, touchdown, pursuit, resolve});
    return song.Build();
}

// --- the preamble: slow and cinematic ----------------------------------------------------------
// A minor, 72 BPM, 12 bars (40 s), one phrase for each of the film's four pages: a lone piano
// over strings, the choir for the dying Earth, a timpani swell for the discovery, and a quiet
// close on A minor.

XmModule ComposePreamble() {
    Rng rng(SeedFromName("music\\z_preambula.mus"));
    Song song("preamble", 72, 8);
    song.SetLevel(1.25);
    const int bpm = song.Bpm();
    const int timpani = song.Add(TimpaniDrum(bpm));
    const int boom = song.Add(DrumSample("boom", Boom(rng, 3.0)));
    const int harp = song.Add(Harp(bpm));
    const int bass = song.Add(Strings(bpm, 0.8));
    const int strings = song.Add(Strings(bpm, 0.9));
    const int choir = song.Add(Choir(bpm));
    const int piano = song.Add(Piano(bpm));
    enum { kDrum, kHit, kArp, kLow, kPad, kLead = 7 };

    // Writes the pad chords and the low strings, with the instrument and volume of the chords
    // chosen by the caller. The harp gets its place but no notes, since just the two middle
    // sections use it.
    auto bed = [&](Section& s, int pad, int volume) {
        SpreadChords(s, kPad);
        s.Pan(kArp, 160);
        s.Chords(kPad, 3, pad, 52, 72, volume);
        s.Bass(kLow, bass, "R-------R-------", 34, 33);
    };

    const int earth = song.NewSection(4, "Am F C G");
    bed(song[earth], strings, 30);
    // Each of the three string voices needs a fade of its own. Rows 0 to 24 are one and a half
    // bars, which at 72 BPM, 3.33 s a bar, makes an entrance of about 5 s under the piano.
    song[earth].Swell(kPad, 0, 24, 0.2, 1.0);
    song[earth].Swell(kPad + 1, 0, 24, 0.2, 1.0);
    song[earth].Swell(kPad + 2, 0, 24, 0.2, 1.0);
    song[earth].Melody(kLead, piano, "e5:4 a5:4 b5:4 c6:4 | a5:8 f5:8 | g5:4 e5:4 c5:8 | d5:8 b4:8", 56);

    const int dying = song.NewSection(3, "Am F E");
    bed(song[dying], choir, 32);
    song[dying].Arpeggio(kArp, harp, "0-1-2-3-2-1-0-1-", 57, 22);
    song[dying].Melody(kLead, piano, "c6:4 b5:4 a5:4 e5:4 | f5:4 a5:4 c6:8 | b5:8 g#5:8", 56);

    const int discovery = song.NewSection(3, "F G Am");
    bed(song[discovery], strings, 34);
    song[discovery].Drum(kHit, boom, "x...............", 48, {0, 0});
    // The strokes thicken from 5 in the first bar to 7 in the second and then give way to one long
    // a2 on the A minor chord.
    song[discovery].Melody(kDrum, timpani,
                           "f2:8 f2:2 f2:2 f2:2 f2:2 | g2:4 g2:2 g2:2 g2:2 g2:2 g2:2 g2:2 | a2:16", 40);
    song[discovery].Arpeggio(kArp, harp, "0-1-2-3-4-3-2-1-", 57, 24);
    song[discovery].Melody(kLead, piano, "a5:4 c6:4 f6:8 | d6:4 b5:4 g5:8 | c6:4 b5:4 a5:8", 58);

    const int close = song.NewSection(2, "Dm@2 E@2 Am");
    bed(song[close], choir, 30);
    song[close].Melody(kLead, piano, "f5:4 e5:4 | a4:16", 52);
    // Row 16 is the start of the second and last bar, where A minor arrives. The loop takes the
    // three chord voices to silence, and the line after it does the same for the low strings.
    for (int v = 0; v < 3; ++v) song[close].Swell(kPad + v, 16, 31, 1.0, 0.0);
    song[close].Swell(kLow, 16, 31, 1.0, 0.0);

    song.Play({earth, dying, discovery, close});
    return song.Build();
}

// --- the briefing: slow, cinematic and resolute -------------------------------------------------
// E minor, 84 BPM, 12 bars (about 34 s). The first four bars (11.4 s, the mission page) carry
// the whole statement: pulsing strings, timpani and a horn call; the rest goes on to G.

XmModule ComposeBriefing() {
    Rng rng(SeedFromName("music\\z_briefing.mus"));
    Song song("briefing", 84, 8);
    song.SetLevel(1.1);
    const int bpm = song.Bpm();
    const int timpani = song.Add(TimpaniDrum(bpm));
    const int snare = song.Add(Snare(rng, 0.9, 0.7, 0.25));
    const int boom = song.Add(DrumSample("boom", Boom(rng, 2.5)));
    const int pulse = song.Add(StaccatoStrings(bpm));
    const int strings = song.Add(Strings(bpm, 0.5));
    const int choir = song.Add(Choir(bpm));
    const int horn = song.Add(Brass(bpm));
    enum { kDrum, kSnare, kHit, kPulse, kPad, kLead = 7 };

    // Writes panning, the pulsing line and the chords, with strings or choir passed in. Drums,
    // timpani and horn are added by each section.
    auto bed = [&](Section& s, int pad) {
        SpreadChords(s, kPad);
        s.Pan(kPulse, 100);
        s.Pan(kSnare, 150);
        // The staccato strings play the bass part as well as the pulse; the track has no separate
        // bass instrument. Eight short notes to a bar follow the chord roots.
        s.Bass(kPulse, pulse, "R.R.R.R.R.R.R.R.", 38, 40);
        s.Chords(kPad, 3, pad, 52, 72, 30);
    };

    const int mission = song.NewSection(4, "Em C G D");
    bed(song[mission], strings);
    song[mission].Drum(kHit, boom, "x...............", 52, {0, 0});
    // Two even strokes to a bar, with the second half of the last bar broken into four short ones
    // to lead into the next section. The section lasts 4 * 240 / 84, about 11.4 s, which the
    // mission page relies on.
    song[mission].Melody(kDrum, timpani, "e2:8 e2:8 | c3:8 c3:8 | g2:8 g2:8 | d3:8 d3:2 d3:2 d3:2 d3:2", 44);
    song[mission].Melody(kLead, horn, "e5:6 g5:2 b5:8 | c6:6 b5:2 g5:8 | d6:6 b5:2 g5:4 b5:4 | a5:12 r:4",
                         48);

    const int resolve = song.NewSection(4, "Em C Am B7");
    bed(song[resolve], choir);
    song[resolve].Drum(kSnare, snare, "x..x..x.x..x..x.", 36);
    song[resolve].Melody(kDrum, timpani, "e2:8 b2:8 | c3:8 g2:8 | a2:8 e2:8 | b2:4 b2:4 b2:2 b2:2 b2:2 b2:2",
                         42);
    song[resolve].Melody(kLead, horn, "g5:6 a5:2 b5:8 | e6:6 d6:2 c6:8 | c6:6 b5:2 a5:4 e5:4 | f#5:8 d#6:8",
                         48);

    const int onward = song.NewSection(4, "C D G Em");
    bed(song[onward], strings);
    song[onward].Drum(kHit, boom, "x...............", 48, {0, 0});
    song[onward].Drum(kSnare, snare, "x..x..x.x..x..x.", 38);
    song[onward].Melody(kDrum, timpani, "c3:8 c3:8 | d3:8 d3:8 | g2:16 | e2:16", 44);
    song[onward].Melody(kLead, horn, "e6:6 d6:2 c6:8 | f#6:6 e6:2 d6:8 | d6:16 | b5:12 r:4", 48);
    // Row 48 opens the last bar. The three chord voices are brought down together to a fifth of
    // their strength while the horn holds its b5 for 12 steps.
    for (int v = 0; v < 3; ++v) song[onward].Swell(kPad + v, 48, 63, 1.0, 0.2);

    song.Play({mission, resolve, onward});
    return song.Build();
}

}  // namespace

// Gives out the list of tracks, the way in to the compose functions, which are private to this
// source. The list is made on the first call and lives until the program ends, so callers may keep
// references to its entries.
const std::vector<TrackRecipe>& TrackRecipes() {
    // Making the table composes nothing; it stores the functions for later. The first flag marks a
    // track that repeats. The space intro does not repeat but carries a further true as its last
    // value, because the music runs on into the cycle.
    static const std::vector<TrackRecipe> recipes = {
        {"music\\menu.mus", false, ComposeMenu},
        {"music\\space02_intro.mus", false, ComposeSpaceIntro, true},
        {"music\\space02_cycle.mus", true, ComposeSpaceCycle},
        {"music\\spaceshop.mus", true, ComposeShop},
        {"music\\land01.mus", true, ComposeBattle1},
        {"music\\land02.mus", true, ComposeBattle2},
        {"music\\victory.mus", false, ComposeVictory},
        {"music\\credits_outro.mus", true, ComposeOutro},
        {"music\\z_landing.mus", false, ComposeLanding},
        {"music\\z_preambula.mus", false, ComposePreamble},
        {"music\\z_briefing.mus", false, ComposeBriefing},
    };
    return recipes;
}

// Composes the track anew on each call, so a caller that needs the module twice should keep it.
// Calling track.compose directly would skip the treatment of the ending.
XmModule ComposeTrack(const TrackRecipe& track) {
    XmModule m = track.compose();
    // A track that repeats and one that runs on into another are treated alike, because in both
    // cases music follows the last row. By these flags that covers the cycle, shop, both battles
    // and the ending, plus the space intro.
    FadeTheEnd(m, track.repeats || track.runsOn);
    return m;
}

}  // namespace forge::sound
