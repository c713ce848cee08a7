/*
 * Turns short text notation for chords, rhythms and melodies into tracker patterns and joins them
 * into an XM module. A Section parses its progression into chord spans, and its part writers look
 * up each row's chord to choose pitches for the one pattern they share. Call order matters: Note
 * overwrites a cell, Bass, Arpeggio, Drum and Release leave a filled one alone, and Swell scales
 * only notes already written. Song::Build copies the patterns and adds level, panning and
 * releases, and FadeTheEnd reworks the end of such a module.
 */
#include "sound/composer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "core/dmath.h"

namespace forge::sound {

namespace {

// Being noreturn, it lets ParseChord end in a call to it without a return value. Callers see every
// parse error as std::invalid_argument with the offending text in quotes.
[[noreturn]] void Fail(const std::string& what, std::string_view text) {
    throw std::invalid_argument(what + " '" + std::string(text) + "'");
}

int PitchClass(char letter) {
    switch (letter) {
        case 'c':
        case 'C':
            return 0;
        case 'd':
        case 'D':
            return 2;
        case 'e':
        case 'E':
            return 4;
        case 'f':
        case 'F':
            return 5;
        case 'g':
        case 'G':
            return 7;
        case 'a':
        case 'A':
            return 9;
        case 'b':
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// A root at the start of text: letter and accidental; returns the characters used.
size_t ParseRoot(std::string_view text, int* pc) {
    // Returning 0 leaves *pc untouched, so callers have to test the result first. The first
    // character is always read as the letter and only the second as a flat: "bb" is 11 - 1 = 10,
    // and "cb" wraps from -1 to 11.
    if (text.empty() || PitchClass(text[0]) < 0) return 0;
    int p = PitchClass(text[0]);
    size_t used = 1;
    if (text.size() > 1 && text[1] == '#') {
        ++p;
        ++used;
    } else if (text.size() > 1 && text[1] == 'b') {
        --p;
        ++used;
    }
    *pc = (p + 12) % 12;
    return used;
}

std::vector<std::string_view> Tokens(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '|' || text[i] == '\n')) ++i;
        size_t j = i;
        while (j < text.size() && text[j] != ' ' && text[j] != '|' && text[j] != '\n') ++j;
        if (j > i) out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

// A step pattern without its spacing characters.
std::string Steps(std::string_view text) {
    // Bars may be set apart freely, since "x-- | x--" and "x--x--" give the same steps. An empty
    // result has to fail here because the callers take the row modulo the length.
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '|' && c != '\n') s.push_back(c);
    if (s.empty()) Fail("empty step pattern", text);
    return s;
}

// Rounds halves up before the cut to the tracker's volume range: 12.5 gives 13 and 70 gives 64.
int Clamp64(double v) {
    return static_cast<int>(Clamp(Floor(v + 0.5), 0.0, 64.0));
}

// The volume column keeps 0 for "no volume given", so a set volume runs from 0x10 for silence to
// 0x50 for 64.
uint8_t VolumeByte(int v) {
    return static_cast<uint8_t>(0x10 + std::clamp(v, 0, 64));
}

bool Has(const std::vector<int>& tones, int t) {
    return std::find(tones.begin(), tones.end(), t) != tones.end();
}

// Placement of pitch class pc in the octave from low.
int InOctave(int pc, int low) {
    // Gives the lowest note at or above low with that pitch class; adding 12 before the last
    // remainder keeps the step from going negative. For pc 0 and low 40 the step is (0 - 4 + 12) %
    // 12 = 8, so the result is 48.
    return low + ((pc - low % 12) % 12 + 12) % 12;
}

}  // namespace

int ParseNote(std::string_view name) {
    int pc = 0;
    size_t used = ParseRoot(name, &pc);
    if (used == 0 || used >= name.size()) Fail("bad note", name);
    // The octave belongs to the written letter: "cb4" is a half step below c4, "b#3" is c4.
    int letterPc = PitchClass(name[0]);
    // ParseRoot wraps its pitch class, which would put "cb4" at the top of octave 4, so the
    // accidental is applied again to the bare letter: 60 - 1 = 59.
    int shift = used == 2 ? (name[1] == '#' ? 1 : -1) : 0;
    char* end = nullptr;
    std::string digits(name.substr(used));
    long octave = std::strtol(digits.c_str(), &end, 10);
    // strtol accepts a number followed by other text, so the end pointer has to be at the
    // terminator for "c4x" to fail.
    if (end == digits.c_str() || *end != '\0' || octave < 0 || octave > 8) Fail("bad note", name);
    return 12 * (static_cast<int>(octave) + 1) + letterPc + shift;
}

Chord ParseChord(std::string_view symbol) {
    Chord c;
    size_t used = ParseRoot(symbol, &c.root);
    if (used == 0) Fail("bad chord", symbol);
    std::string_view rest = symbol.substr(used);
    c.bass = c.root;
    size_t slash = rest.find('/');
    if (slash != std::string_view::npos) {
        size_t bassLength = rest.size() - slash - 1;
        // The bass has to use up all the text after the slash: "C/G" passes, "C/Gm" uses 1 of 2
        // characters and fails. The part before the slash is then matched as the quality.
        if (bassLength == 0 || ParseRoot(rest.substr(slash + 1), &c.bass) != bassLength)
            Fail("bad chord bass", symbol);
        rest = rest.substr(0, slash);
    }
    struct Quality {
        const char* name;
        std::vector<int> tones;
    };
    // Tones are half steps above the root in rising order, with 14 for the ninth. Bass and Chords
    // read tones[1] as the chord's second tone, so a new entry needs at least two. The name must
    // match in full, and the empty name is the plain major chord.
    static const Quality kQualities[] = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"5", {0, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"7sus4", {0, 5, 7, 10}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"9", {0, 4, 7, 10, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},
        {"m7b5", {0, 3, 6, 10}},
        {"aug", {0, 4, 8}},
    };
    for (const Quality& q : kQualities) {
        if (rest == q.name) {
            c.tones = q.tones;
            return c;
        }
    }
    Fail("unknown chord quality", symbol);
}

// --- Section ------------------------------------------------------------------------------------

Section::Section(int bars, int channels, std::string_view progression)
    : m_pattern(bars * kRowsPerBar, channels) {
    int row = 0;
    for (std::string_view token : Tokens(progression)) {
        int beats = 4;
        size_t at = token.find('@');
        if (at != std::string_view::npos) {
            beats = std::atoi(std::string(token.substr(at + 1)).c_str());
            if (beats <= 0) Fail("bad chord length", token);
            token = token.substr(0, at);
        }
        m_chords.push_back({ParseChord(token), row, beats * 4});
        row += beats * 4;
    }
    if (m_chords.empty()) Fail("empty progression", progression);
    if (row != m_pattern.rows) Fail("progression does not fill the section", progression);
}

// Finds the first span that ends after the row; a row past the end gets the last one. The result
// refers to the stored span, so Chords and Bass can compare addresses to tell two spans apart even
// when their chords are equal.
const Section::ChordSpan& Section::SpanAt(int row) const {
    for (const ChordSpan& s : m_chords)
        if (row < s.start + s.rows) return s;
    return m_chords.back();
}

const Chord& Section::ChordAt(int row) const {
    return SpanAt(row).chord;
}

int Section::FirstRow(Bars bars) const {
    return std::clamp(bars.from * kRowsPerBar, 0, m_pattern.rows);
}

// bars.to is inclusive and a negative value means the last bar. The result is one past the final
// row, so bars 2 to 3 end where bar 4 starts.
int Section::EndRow(Bars bars) const {
    int last = bars.to < 0 ? m_pattern.rows / kRowsPerBar - 1 : bars.to;
    return std::clamp((last + 1) * kRowsPerBar, 0, m_pattern.rows);
}

// A key-off counts as filled, so a release written earlier also blocks a later bass, arpeggio or
// drum note. Outside the pattern the result is null, which makes Release harmless there.
XmCell* Section::FreeCell(int row, int channel) {
    if (row < 0 || row >= m_pattern.rows || channel < 0 || channel >= m_pattern.channels) return nullptr;
    XmCell& c = m_pattern.At(row, channel);
    return c.note != 0 ? nullptr : &c;
}

// Replaces any note in the cell but keeps its effect, so a Pan or Roll set earlier survives.
// Positions outside the pattern are ignored, while a pitch outside XM's 96 notes fails.
void Section::Note(int channel, int row, int midi, int instrument, int volume) {
    if (row < 0 || row >= m_pattern.rows || channel < 0 || channel >= m_pattern.channels) return;
    XmCell& c = m_pattern.At(row, channel);
    int n = XmNote(midi);
    if (n < 1 || n > 96) Fail("note out of range", std::to_string(midi));
    c.note = static_cast<uint8_t>(n);
    c.instrument = static_cast<uint8_t>(instrument);
    c.volume = VolumeByte(volume);
}

void Section::Release(int channel, int row) {
    if (XmCell* c = FreeCell(row, channel)) {
        c->note = kKeyOff;
        c->instrument = 0;
        c->volume = 0;
    }
}

// Sets only the first row, and only if its effect is free. Build repeats the position on later
// notes.
void Section::Pan(int channel, int position) {
    XmCell& c = m_pattern.At(0, channel);
    if (c.effect == 0) {
        c.effect = 0x08;
        c.param = static_cast<uint8_t>(std::clamp(position, 0, 255));
    }
}

// Writes one note per voice on neighbouring channels, lowest first, choosing each voicing by cost
// so that the voices move little between chords. Without a rhythm a chord is struck at the first
// row and wherever a new span begins; with one, "x" strikes, "." releases all voices and other
// characters hold.
void Section::Chords(int channel, int voices, int instrument, int lo, int hi, int volume,
                     std::string_view rhythm, Bars bars) {
    const std::string steps = rhythm.empty() ? std::string() : Steps(rhythm);
    std::vector<int> previous;
    const ChordSpan* sounding = nullptr;
    const int first = FirstRow(bars);
    for (int row = first; row < EndRow(bars); ++row) {
        const ChordSpan& span = SpanAt(row);
        char step = steps.empty() ? (&span != sounding || row == first ? 'x' : '-')
                                  : steps[static_cast<size_t>(row - first) % steps.size()];
        if (step == '.') {
            for (int v = 0; v < voices; ++v) Release(channel + v, row);
            continue;
        }
        if (step != 'x') continue;
        sounding = &span;
        // Every set of `voices` chord notes in range; the one closest to the last voicing (or
        // to the middle of the range) with the chord's colour notes wins.
        std::vector<int> pcs;
        for (int t : span.chord.tones) pcs.push_back((span.chord.root + t) % 12);
        std::vector<int> candidates;
        for (int n = lo; n <= hi; ++n)
            if (Has(pcs, n % 12)) candidates.push_back(n);
        std::vector<int> required;
        // With enough voices each chord tone is wanted. Otherwise the second and last tones come
        // first and the root joins from three voices on: C9 with three voices asks for pitch
        // classes 4, 2 and 0 and does without 7 and 10.
        if (static_cast<int>(pcs.size()) <= voices) {
            required = pcs;
        } else {
            required = {pcs[1], pcs.back()};
            if (voices >= 3) required.push_back(pcs[0]);
        }
        std::vector<int> best;
        double bestCost = 1e18;
        std::vector<int> pick(static_cast<size_t>(voices));
        const int count = static_cast<int>(candidates.size());
        // Enumerate ascending index combinations.
        std::vector<int> idx(static_cast<size_t>(voices));
        for (int i = 0; i < voices; ++i) idx[static_cast<size_t>(i)] = i;
        while (voices <= count) {
            for (int i = 0; i < voices; ++i)
                pick[static_cast<size_t>(i)] = candidates[static_cast<size_t>(idx[static_cast<size_t>(i)])];
            double cost = 0.0;
            // The first voicing is drawn to the middle of the range at half a point per half step.
            // Later ones pay a full point for each half step a voice moves, compared voice by
            // voice from the lowest.
            if (previous.empty()) {
                double centre = (lo + hi) / 2.0;
                for (int n : pick) cost += Abs(n - centre) * 0.5;
            } else {
                for (int i = 0; i < voices; ++i)
                    cost += Abs(pick[static_cast<size_t>(i)] - previous[static_cast<size_t>(i)]);
            }
            for (int r : required) {
                bool found = false;
                for (int n : pick) found = found || n % 12 == r;
                // Ten points outweigh a few steps of movement, but a wanted tone can still be
                // given up: a range that lacks it must not stop the part.
                if (!found) cost += 10.0;
            }
            for (int i = 0; i + 1 < voices; ++i) {
                // Neighbouring voices cost 4 points a half step apart, 1 a whole step apart and 3
                // when they double a pitch class.
                int gap = pick[static_cast<size_t>(i + 1)] - pick[static_cast<size_t>(i)];
                if (gap == 1) cost += 4.0;
                if (gap == 2) cost += 1.0;
                if (pick[static_cast<size_t>(i + 1)] % 12 == pick[static_cast<size_t>(i)] % 12) cost += 3.0;
            }
            // The strict comparison keeps the earlier of two equal voicings, which makes the
            // choice repeatable.
            if (cost < bestCost) {
                bestCost = cost;
                best = pick;
            }
            // Steps to the next rising combination: find the last index not yet at its limit,
            // raise it and line up the rest behind it. With 3 voices and 5 candidates, 0 1 4 is
            // followed by 0 2 3, and 2 3 4 is the end.
            int i = voices - 1;
            while (i >= 0 && idx[static_cast<size_t>(i)] == count - voices + i) --i;
            if (i < 0) break;
            ++idx[static_cast<size_t>(i)];
            for (int j = i + 1; j < voices; ++j)
                idx[static_cast<size_t>(j)] = idx[static_cast<size_t>(j - 1)] + 1;
        }
        // Reached when the range holds fewer chord notes than there are voices, since the search
        // loop is then not entered.
        if (best.empty()) Fail("no voicing in range for chord at row", std::to_string(row));
        previous = best;
        for (int v = 0; v < voices; ++v)
            Note(channel + v, row, best[static_cast<size_t>(v)], instrument, volume);
    }
}

// Each step letter names a note relative to the current chord, and the pattern starts again at the
// first row of the range. Other chord tones are placed at or above the bass note: for C/E with low
// 36, "R" is 40 and "5" is 43.
void Section::Bass(int channel, int instrument, std::string_view text, int volume, int low, Bars bars) {
    const std::string steps = Steps(text);
    const int first = FirstRow(bars);
    for (int row = first; row < EndRow(bars); ++row) {
        char step = steps[static_cast<size_t>(row - first) % steps.size()];
        const Chord& c = ChordAt(row);
        const int root = InOctave(c.bass, low);
        int note = -1;
        auto tone = [&](int wanted, int fallback) {
            for (int t : c.tones)
                if (t == wanted) return t;
            return fallback;
        };
        switch (step) {
            case 'R':
                note = root;
                break;
            case 'O':
                note = root + 12;
                break;
            case '3':
                note = InOctave((c.root + c.tones[1]) % 12, root);
                break;
            case '5': {
                // Takes the chord's own fifth, plain, diminished or augmented, so that the bass
                // does not clash with a chord such as "dim" or "aug".
                int fifth = Has(c.tones, 7) ? 7 : Has(c.tones, 6) ? 6 : Has(c.tones, 8) ? 8 : 7;
                note = InOctave((c.root + fifth) % 12, root);
                break;
            }
            case '7':
                // Prefers the minor seventh, then the major one. A chord with neither gets 12,
                // which wraps to the root's pitch class.
                note = InOctave((c.root + tone(10, tone(11, 12))) % 12, root);
                break;
            case 'L':
                // The fifth is looked for from an octave below the root: with the root at 48 it is
                // 43.
                note = InOctave((c.root + 7) % 12, root - 12);
                break;
            case 'A': {
                const ChordSpan& here = SpanAt(row);
                // Leads into the next chord from a half step below its bass: with low 36 and F
                // next, that is 41 - 1 = 40. The last chord has no span after it, so the capped
                // row finds the same span again and the lead goes to the first chord, as a
                // repeated section needs.
                const ChordSpan& next = SpanAt(std::min(here.start + here.rows, m_pattern.rows - 1));
                const ChordSpan& target = &next == &here ? m_chords.front() : next;
                note = InOctave(target.chord.bass, low) - 1;
                break;
            }
            case '.':
                Release(channel, row);
                break;
            case '-':
                break;
            default:
                Fail("bad bass step", std::string(1, step));
        }
        if (note >= 0 && FreeCell(row, channel)) Note(channel, row, note, instrument, volume);
    }
}

// A digit counts chord notes upward from low, starting at 0: for C with low 60, "0" is 60, "2" is
// 67 and "3" is 72. Only four octaves are searched, so "8" on a two-tone chord finds nothing and
// writes no note.
void Section::Arpeggio(int channel, int instrument, std::string_view text, int low, int volume, Bars bars) {
    const std::string steps = Steps(text);
    const int first = FirstRow(bars);
    for (int row = first; row < EndRow(bars); ++row) {
        char step = steps[static_cast<size_t>(row - first) % steps.size()];
        if (step == '.') {
            Release(channel, row);
            continue;
        }
        if (step == '-') continue;
        if (step < '0' || step > '9') Fail("bad arpeggio step", std::string(1, step));
        const Chord& c = ChordAt(row);
        std::vector<int> pcs;
        for (int t : c.tones) pcs.push_back((c.root + t) % 12);
        int wanted = step - '0', found = -1;
        // The count goes down only on chord notes, because the test before it short-circuits.
        for (int n = low; n < low + 48 && found < 0; ++n)
            if (Has(pcs, n % 12) && wanted-- == 0) found = n;
        if (found >= 0 && FreeCell(row, channel)) Note(channel, row, found, instrument, volume);
    }
}

void Section::Drum(int channel, int instrument, std::string_view text, int volume, Bars bars, int note) {
    const std::string steps = Steps(text);
    const int first = FirstRow(bars);
    for (int row = first; row < EndRow(bars); ++row) {
        char step = steps[static_cast<size_t>(row - first) % steps.size()];
        // "X" is a quarter louder and "o" half as loud: from 48 they give 60 and 24. Unlike in
        // Bass, "." writes no release, so the drum hit before it rings on.
        double v = step == 'X' ? volume * 1.25 : step == 'x' ? volume : step == 'o' ? volume * 0.5 : -1.0;
        if (step != '.' && step != 'X' && step != 'x' && step != 'o')
            Fail("bad drum step", std::string(1, step));
        if (v >= 0 && FreeCell(row, channel)) Note(channel, row, note, instrument, Clamp64(v));
    }
}

// A length after ":" is in rows and stays in force until the next one: "c4:2 d4 e4:8" starts notes
// at rows 0, 2 and 4 and ends at 12. "r" releases the channel and a leading ">" plays a fifth
// louder. Notes replace what the channel holds, and a melody may stop before the section does.
void Section::Melody(int channel, int instrument, std::string_view notes, int volume, int fromBar,
                     int transpose) {
    int row = fromBar * kRowsPerBar;
    int length = 4;
    for (std::string_view token : Tokens(notes)) {
        bool accent = !token.empty() && token[0] == '>';
        if (accent) token.remove_prefix(1);
        size_t colon = token.find(':');
        if (colon != std::string_view::npos) {
            length = std::atoi(std::string(token.substr(colon + 1)).c_str());
            if (length <= 0) Fail("bad note length", token);
            token = token.substr(0, colon);
        }
        if (token == "r") {
            Release(channel, row);
        } else {
            int v = accent ? Clamp64(volume * 1.2) : volume;
            Note(channel, row, ParseNote(token) + transpose, instrument, v);
        }
        row += length;
    }
    // Checked only at the end, which works because Note and Release ignore rows outside the
    // pattern.
    if (row > m_pattern.rows) Fail("melody runs past the section", notes);
}

// Scales volumes by a factor running from a at fromRow to b at toRow. The scan starts at row 0 to
// learn the volume of a note begun before fromRow. The volume is read before it is overwritten, so
// the ramp is always taken from the note's own level: 40 with a 0.5 and b 1 is 30 halfway.
void Section::Swell(int channel, int fromRow, int toRow, double a, double b) {
    int sounding = -1;  // volume of the note sounding, or -1
    for (int row = 0; row < m_pattern.rows; ++row) {
        XmCell& c = m_pattern.At(row, channel);
        if (c.note == kKeyOff) sounding = -1;
        if (c.note != 0 && c.note != kKeyOff) sounding = c.volume >= 0x10 ? c.volume - 0x10 : 64;
        if (row < fromRow || row > toRow || sounding < 0) continue;
        double f = toRow > fromRow ? a + (b - a) * (row - fromRow) / (toRow - fromRow) : b;
        // Between notes only empty volume cells are filled, and a volume already set there is
        // kept.
        if (c.note != 0 || c.volume == 0) c.volume = VolumeByte(Clamp64(sounding * f));
    }
}

// Extended effect 9 strikes the note again every given number of ticks, so 3 becomes 0x93. It
// replaces the cell's effect, a pan included.
void Section::Roll(int channel, int row, int ticks) {
    XmCell& c = m_pattern.At(row, channel);
    c.effect = kFxExtended;
    c.param = static_cast<uint8_t>(0x90 | (ticks & 0x0F));
}

// --- Song ---------------------------------------------------------------------------------------

Song::Song(std::string name, int bpm, int channels)
    : m_name(std::move(name)), m_bpm(bpm), m_channels(channels) {}

// Instrument numbers start at 1 because 0 in a cell means none; section numbers start at 0.
int Song::Add(XmInstrument instrument) {
    m_instruments.push_back(std::move(instrument));
    return static_cast<int>(m_instruments.size());
}

int Song::NewSection(int bars, std::string_view progression) {
    m_sections.emplace_back(bars, m_channels, progression);
    return static_cast<int>(m_sections.size()) - 1;
}

void Song::Play(std::initializer_list<int> sections) {
    for (int s : sections) m_orders.push_back(static_cast<uint8_t>(s));
}

double Song::Seconds() const {
    double rows = 0;
    for (uint8_t o : m_orders) rows += m_sections[o].Rows();
    // The 6 is the speed that Build gives the module, and the two have to stay equal for the
    // length to be right.
    return rows * RowSeconds(6, m_bpm);
}

// Works on copies of the sections' patterns, so it can run again without applying the level twice.
// Volume bytes outside 0x10 to 0x50 are not plain volumes and are left as they are.
XmModule Song::Build() const {
    XmModule m;
    m.name = m_name;
    m.channels = m_channels;
    m.speed = 6;
    m.bpm = m_bpm;
    m.orders = m_orders;
    m.instruments = m_instruments;
    for (const Section& s : m_sections) {
        XmPattern p = s.Pattern();
        for (XmCell& c : p.cells)
            if (c.volume >= 0x10 && c.volume <= 0x50)
                c.volume = VolumeByte(Clamp64((c.volume - 0x10) * m_level));
        m.patterns.push_back(std::move(p));
    }
    // A note that names its instrument resets the channel to the sample's own (centre) panning:
    // every such note repeats the position its channel was given, or the parts set across the
    // stereo field would all sound from the middle.
    for (XmPattern& p : m.patterns)
        for (int c = 0; c < p.channels; ++c) {
            // Each pattern starts without a position, so a channel needs its own pan in every
            // section. A cell whose effect is already taken keeps it.
            int pan = -1;
            for (int r = 0; r < p.rows; ++r) {
                XmCell& cell = p.At(r, c);
                if (cell.effect == 0x08) pan = cell.param;
                if (pan >= 0 && cell.effect == 0 && cell.note != 0 && cell.note != kKeyOff &&
                    cell.instrument != 0) {
                    cell.effect = 0x08;
                    cell.param = static_cast<uint8_t>(pan);
                }
            }
        }
    // A sustained note left sounding at the end of a section would drone on under the next one's
    // chords: a section that does not begin a note of its own on that channel releases it.
    auto sustains = [&](int instrument) {
        if (instrument < 1 || instrument > static_cast<int>(m.instruments.size())) return false;
        for (const XmSample& s : m.instruments[static_cast<size_t>(instrument - 1)].samples)
            if (s.loopLength > 0) return true;
        return false;
    };
    // Holds the instrument last struck on each channel, or 0 after a release, and is carried from
    // one order to the next.
    std::vector<int> sounding(static_cast<size_t>(m_channels), 0);
    for (uint8_t order : m.orders) {
        XmPattern& p = m.patterns[order];
        for (int c = 0; c < m_channels; ++c) {
            XmCell& first = p.At(0, c);
            // Must come before the scan below, which then reads the new key-off and clears the
            // channel.
            if (first.note == 0 && sustains(sounding[static_cast<size_t>(c)])) {
                first.note = kKeyOff;
                first.instrument = 0;
            }
            for (int r = 0; r < p.rows; ++r) {
                const XmCell& cell = p.At(r, c);
                if (cell.note == kKeyOff) sounding[static_cast<size_t>(c)] = 0;
                if (cell.note != 0 && cell.note != kKeyOff)
                    sounding[static_cast<size_t>(c)] = cell.instrument;
            }
        }
    }
    return m;
}

// --- the end of a pass ---------------------------------------------------------------------------

namespace {

// An effect cell of the row that no part uses, or null.
XmCell* FreeEffect(XmPattern& p, int row, int skip = -1) {
    // Searches from the last channel down. A filled cell no longer qualifies, so a second call for
    // the same row finds another.
    for (int c = p.channels - 1; c >= 0; --c) {
        XmCell& cell = p.At(row, c);
        if (cell.effect == 0 && cell.param == 0 && c != skip) return &cell;
    }
    return nullptr;
}

}  // namespace

// Changes a copy of the last pattern and points the last order at it, so earlier plays of the same
// pattern keep their level. With runsOn the fade takes 4 rows, holds at least level 1 and leaves
// silence to an added row.
void FadeTheEnd(XmModule& m, bool runsOn) {
    if (m.orders.empty() || m.orders.back() >= m.patterns.size()) return;
    XmPattern last = m.patterns[m.orders.back()];
    // The first tick of a row does not slide, which leaves speed - 1 ticks to share the fall; at
    // least 2 keeps that divisor from being zero.
    const int speed = std::max(2, m.speed);
    const int rows = std::min(last.rows, runsOn ? 4 : kRowsPerBar);
    // The global volume falls along a quadratic curve, a tick at a time: each fading row sets
    // its starting level (G) and slides down (H0y) on its later ticks.
    const int ticks = rows * speed;
    auto level = [&](int tick) {
        const double left = 1.0 - static_cast<double>(tick) / ticks;
        return 64.0 * left * left;
    };
    const int floorLevel = runsOn ? 1 : 0;
    for (int j = 0; j < rows; ++j) {
        const int row = last.rows - rows + j;
        // With 4 rows at speed 6 the rows start at 64, 36, 16 and 4. The first should fall to
        // about 40 within its 5 sliding ticks, so its slide is 5 and it reaches 39.
        const int start = std::max(floorLevel, static_cast<int>(std::lround(level(j * speed))));
        const double end = std::max<double>(floorLevel, level((j + 1) * speed - 1));
        int slide = static_cast<int>(std::lround((start - end) / (speed - 1)));
        // The slide has to fit one hex digit and must not carry the level below the floor: from 4
        // with floor 1, 3 / 5 gives 0 and the row just holds.
        slide = std::clamp(slide, 0, std::min(15, (start - floorLevel) / (speed - 1)));
        XmCell* set = FreeEffect(last, row);
        // A row with no free effect cell is passed over and keeps the level reached before it.
        if (set == nullptr) continue;
        set->effect = kFxGlobalVolume;
        set->param = static_cast<uint8_t>(start);
        XmCell* slideCell = slide > 0 ? FreeEffect(last, row) : nullptr;
        if (slideCell != nullptr) {
            slideCell->effect = kFxGlobalVolumeSlide;
            slideCell->param = static_cast<uint8_t>(slide);
        }
    }
    // XM patterns hold at most 256 rows, so a full one gets no added row.
    if (runsOn && last.rows < 256) {
        // One more row: a single tick at the fastest tempo, at silence.
        XmPattern longer(last.rows + 1, last.channels);
        for (int r = 0; r < last.rows; ++r)
            for (int c = 0; c < last.channels; ++c) longer.At(r, c) = last.At(r, c);
        const int r = last.rows;
        // One effect sets both: a parameter below 0x20 is the speed in ticks per row, a higher one
        // the tempo. One tick at tempo 255 lasts 2.5 / 255 seconds, about 10 ms. The row needs
        // three channels.
        longer.At(r, 0).effect = kFxSetSpeed;
        longer.At(r, 0).param = 1;
        longer.At(r, 1).effect = kFxSetSpeed;
        longer.At(r, 1).param = 255;
        longer.At(r, 2).effect = kFxGlobalVolume;
        longer.At(r, 2).param = 0;
        last = std::move(longer);
    }
    m.patterns.push_back(std::move(last));
    m.orders.back() = static_cast<uint8_t>(m.patterns.size() - 1);
}

}  // namespace forge::sound
