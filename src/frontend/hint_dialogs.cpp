/*
 * Shows story hints as boxes that slide open, some with a line that grows towards the control they
 * explain. ShowHint gives a hint to the first free dialog of a fixed pool, and SetHint fills it
 * from the hint table, the story text and the campaign's numbers. Each frame UpdateHintDialogs
 * advances the open boxes and DrawHintDialogs paints them, while taps go through
 * HintDialogsStylusDown. A hint can change the game at two moments: money is paid when it opens,
 * and planets, mines, ships or the game mode change in Close.
 */
#include "frontend/hint_dialogs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "combat/effects.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "frontend/story_texts.h"
#include "shell/font.h"
#include "shell/geometry.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shared_images.h"
#include "shell/sounds.h"
#include "space/alien_bases.h"
#include "space/galaxy.h"
#include "space/player_ship.h"
#include "space/space_objects.h"

// Both arrays are indexed by hint id and marked together in SetHint. ShowHint does not look at
// them, so a caller that wants a hint only once has to test them itself.
uint8_t g_hintShown[kHintIdCount] = {};
uint8_t g_hintShownLanding[kHintIdCount] = {};
// Set back to zero whenever a dialog opens or closes, so it measures from the latest of these.
float g_hintTimer = 0.0f;
// A slot is free when its m_open is 0; slot order is also drawing order.
HintDialog g_hintDialogs[kHintDialogCount];

namespace {

// A dialog takes no press in its first moments, so a tap meant for the screen below does not
// close it unread.
constexpr float kCloseAfterSeconds = 1.1f;
// The box opens from the left at this many pixels a second.
constexpr float kRevealSpeed = 200.0f;
// The pointer grows by this many pixels a frame and snaps to a point once this close.
constexpr float kPointerStep = 3.0f;
constexpr int32_t kPointerSnap = 5;
constexpr int32_t kPlayerPortrait = -1;
constexpr int32_t kEdgeNoisePixels = 50;

// The look of a box: two frame lines in 16-bit colours and the font. The font is held by address,
// so drawing uses whatever that font object holds at the time.
struct HintStyleRow {
    uint16_t outer;
    uint16_t inner;
    const Font* font;
    int32_t textOffset;  // from the box's top
};

// Indexed by the kHintStyle constants, so the order must match them. Draw takes blue as the
// highest valid style, so blue has to stay last.
const HintStyleRow kHintStyles[] = {
    {0x0280, 0x1DA3, &g_fontSmallYellow, 6},  // green
    {0x7800, 0xD0A2, &g_fontSmallGold, 6},    // red
    {0x33BF, 0x069F, &g_fontSmallBlue, 4},    // blue
};

// The pointers lead from the box's bottom-left corner to the control the hint is about.
constexpr HintPoint kPathDisableHints[] = {{31, 214}, {31, 230}, {230, 230}, {230, 313}};
// Points are screen positions, not offsets in the box. The paths here start at the box's x + 1 and
// y + 84, as 24, 82 gives 25, 166, so moving a box in the table means moving its path too. The
// last points of this one run round a rectangle from 184, 283 to 237, 294 to frame the target.
constexpr HintPoint kPathFirstMoney[] = {{25, 166},  {25, 224},  {184, 224}, {184, 294},
                                         {237, 294}, {237, 287}, {237, 283}, {184, 283}};
constexpr HintPoint kPathHealthBar[] = {{12, 126}, {12, 210}, {77, 210}, {77, 273},
                                        {16, 273}, {16, 267}, {77, 267}};
// After reaching the target the line draws three frames one below another, which is why this path
// is the longest.
constexpr HintPoint kPathBotCount[] = {{22, 126}, {22, 228}, {76, 228}, {76, 292}, {59, 292},
                                       {59, 278}, {75, 278}, {75, 307}, {59, 307}, {59, 293},
                                       {76, 293}, {76, 318}, {59, 318}, {59, 307}};
constexpr HintPoint kPathMapButton[] = {{37, 214}, {37, 252}, {107, 252}, {107, 253}};
constexpr HintPoint kPathProgress[] = {{16, 154}, {16, 225}, {205, 225}, {205, 313}, {186, 313}};
constexpr HintPoint kPathUpgrade[] = {{19, 194}, {19, 195}, {19, 224}, {78, 224},
                                      {78, 277}, {13, 277}, {13, 308}};

// One hint's fixed layout; its words are not here but are looked up by id in SetHint.
struct HintRow {
    int32_t id;
    int32_t style;
    int32_t portrait;  // kPlayerPortrait: the pilot chosen on the name screen
    int32_t x, y, w;
    const HintPoint* path;
    int32_t pathLength;
};

// Takes the array by reference, so the length comes from its type and a plain pointer will not
// compile.
template <size_t N>
constexpr int32_t Count(const HintPoint (&)[N]) {
    return static_cast<int32_t>(N);
}

// Fills the path and pathLength fields together, so that they cannot disagree when points are
// added.
#define HINT_PATH(points) points, Count(points)

// An id without a row here cannot be shown: ShowHint and SetHint both ignore it.
const HintRow kHintTable[] = {
    {kHintGreetings, kHintStyleGreen, 15, 15, 110, 210, nullptr, 0},
    {kHintDisableHints, kHintStyleGreen, 15, 30, 130, 200, HINT_PATH(kPathDisableHints)},
    {kHintShipControls, kHintStyleGreen, 15, 2, 10, 236, nullptr, 0},
    {kHintFirstMoney, kHintStyleGreen, 15, 24, 82, 200, HINT_PATH(kPathFirstMoney)},
    {kHintHealthBar, kHintStyleGreen, 15, 11, 42, 210, HINT_PATH(kPathHealthBar)},
    {kHintBotCount, kHintStyleGreen, 15, 21, 42, 210, HINT_PATH(kPathBotCount)},
    {kHintMapButton, kHintStyleGreen, 15, 36, 130, 200, HINT_PATH(kPathMapButton)},
    {kHintPrimaryMission, kHintStyleGreen, 15, 2, 70, 220, nullptr, 0},
    {kHintLanded, kHintStyleGreen, 15, 15, 75, 210, nullptr, 0},
    {kHintNoAmmunition, kHintStyleGreen, 15, 10, 95, 230, nullptr, 0},
    {kHintGunControls, kHintStyleGreen, 15, 5, 110, 230, nullptr, 0},
    {kHintAutoSwitch, kHintStyleGreen, 15, 2, 130, 236, nullptr, 0},
    {kHintProgressIndicator, kHintStyleGreen, 15, 15, 70, 220, HINT_PATH(kPathProgress)},
    {kHintFirstUpgrade, kHintStyleGreen, 15, 18, 110, 210, HINT_PATH(kPathUpgrade)},
    {kHintAlienSpecialWeapon, kHintStyleGreen, 15, 10, 110, 220, nullptr, 0},
    {kHintMilestone1, kHintStyleBlue, 16, 26, 130, 200, nullptr, 0},
    {kHintMilestone2, kHintStyleBlue, 16, 16, 130, 200, nullptr, 0},
    {kHintMilestone3, kHintStyleBlue, 16, 15, 110, 220, nullptr, 0},
    {kHintEarthCaptured, kHintStyleBlue, 16, 2, 75, 230, nullptr, 0},
    {kHintEarthDefences, kHintStyleBlue, kPlayerPortrait, 20, 85, 200, nullptr, 0},
    {kHintKelavrWarning, kHintStyleRed, 20, 20, 75, 200, nullptr, 0},
    {kHintKelavrAmbush, kHintStyleRed, 20, 20, 95, 200, nullptr, 0},
    {kHintAlienMessage1, kHintStyleRed, 21, 20, 85, 200, nullptr, 0},
    {kHintAlienMessage2, kHintStyleRed, 22, 20, 85, 200, nullptr, 0},
    {kHintAlienMessage3, kHintStyleRed, 23, 10, 100, 220, nullptr, 0},
    {kHintAlienMessage4, kHintStyleRed, 24, 20, 85, 200, nullptr, 0},
    {kHintAlienMessage5, kHintStyleRed, 25, 20, 85, 200, nullptr, 0},
    {kHintAlienThreat1, kHintStyleRed, 21, 10, 70, 200, nullptr, 0},
    {kHintAlienThreat2, kHintStyleRed, 24, 25, 105, 200, nullptr, 0},
    {kHintDefendEarth, kHintStyleGreen, 16, 2, 75, 230, nullptr, 0},
    {kHintAdviceBots, kHintStyleBlue, kPlayerPortrait, 30, 105, 180, nullptr, 0},
    {kHintAdviceImprovements, kHintStyleBlue, kPlayerPortrait, 15, 115, 210, nullptr, 0},
    {kHintAdviceProtection, kHintStyleBlue, kPlayerPortrait, 10, 75, 200, nullptr, 0},
    {kHintAdviceWorms, kHintStyleBlue, kPlayerPortrait, 10, 155, 220, nullptr, 0},
    {kHintFinalVictory, kHintStyleBlue, 16, 0, 70, 240, nullptr, 0},
    {kHintHomecoming, kHintStyleBlue, kPlayerPortrait, 14, 110, 220, nullptr, 0},
    {kHintLegend, kHintStyleGreen, 15, 7, 90, 220, nullptr, 0},
};

#undef HINT_PATH

const HintRow* FindHint(int32_t id) {
    for (const HintRow& row : kHintTable)
        if (row.id == id) return &row;
    return nullptr;
}

// Keeps the last slot for the closing zero. Once the text is full, further units are dropped and n
// stays put, so callers need no check of their own.
void Append(char16_t* out, int32_t& n, char16_t c) {
    if (n < kHintTextUnits - 1) out[n++] = c;
}

// The hint's story text with its placeholders filled: %i takes the numbers in order, %s the
// player's name. Cut to the dialog's 499 units whatever the name.
void FormatHintText(char16_t* out, const char* format, const int32_t* numbers, int32_t numberCount) {
    int32_t n = 0;
    int32_t nextNumber = 0;
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && (p[1] == 'i' || p[1] == 's')) {
            if (p[1] == 'i') {
                char digits[16];
                // A placeholder beyond the numbers supplied prints 0 instead of reading past the
                // array.
                std::snprintf(digits, sizeof(digits), "%d",
                              nextNumber < numberCount ? numbers[nextNumber] : 0);
                ++nextNumber;
                for (const char* d = digits; *d; ++d) Append(out, n, static_cast<char16_t>(*d));
            } else {
                for (int32_t i = 0; i < kPlayerNameUnits && g_playerName[i]; ++i)
                    Append(out, n, g_playerName[i]);
            }
            // Steps over the letter after the percent sign; the loop's own step passes the sign. A
            // percent sign followed by anything else is copied as it stands.
            ++p;
            continue;
        }
        // Going through unsigned char keeps bytes above 127 in the range 128 to 255: 0xE9 becomes
        // 0x00E9, where a signed char would give 0xFFE9.
        Append(out, n, static_cast<char16_t>(static_cast<unsigned char>(*p)));
    }
    out[n] = 0;
}

// Milestone hints pay the government's bonus on opening.
int32_t OpeningBonus(int32_t id) {
    // SetHint uses this sum both in the text and for the payment, so the amount read and the
    // amount paid agree.
    switch (id) {
        case kHintMilestone1:
            return 1000;
        case kHintMilestone2:
            return 2000;
        case kHintMilestone3:
            return 5000;
        default:
            return 0;
    }
}

// Every planet below the floor is raised to floor + rand() % spread.
void RaisePlanetLevels(int32_t floor, int32_t spread) {
    // Planets at or above the floor keep their level, and whether a planet has been won plays no
    // part.
    for (Planet& planet : g_planets)
        if (planet.m_level < floor) planet.m_level = floor + Rand() % spread;
}

// The ring of mines the aliens lay around a lost Earth, and their bases on harder settings.
void BuildEarthDefences() {
    const int32_t ex = g_planets[0].m_x;
    const int32_t ey = g_planets[0].m_y;
    const double pi = 3.14159265358979323846;
    // Sixteen mines stand 22.5 degrees apart at radius 130. k = 0 gives (ex, ey + 130) and k = 2
    // gives 91.9 on both axes, cut to 91; the cut is towards zero, so the ring stays even on both
    // sides.
    for (int32_t k = 0; k < 16; ++k) {
        const double a = k * pi / 8.0;
        SpawnSpaceObject(ex + static_cast<int32_t>(130.0 * std::sin(a)),
                         ey + static_cast<int32_t>(130.0 * std::cos(a)), kSpaceObjectMine, 0, -1);
    }
    // The inner ring has eight mines at radius 70, 45 degrees apart.
    for (int32_t k = 0; k < 8; ++k) {
        const double a = k * pi / 4.0;
        SpawnSpaceObject(ex + static_cast<int32_t>(70.0 * std::sin(a)),
                         ey + static_cast<int32_t>(70.0 * std::cos(a)), kSpaceObjectMine, 1, -1);
    }
    // Difficulty 0 adds no base, 1 adds one and 2 or more adds both. They stand about 141 from
    // Earth on a diagonal, just outside the outer ring.
    if (g_difficulty > 0) SpawnAlienBase(ex + 100, ey + 100, 3);
    if (g_difficulty > 1) SpawnAlienBase(ex - 100, ey - 100, 3);
}

// The Kelavr keep their word: four ships jump in around the player.
void SpringKelavrAmbush() {
    // The position is cut to whole numbers once, so the four ships stand evenly 70 to each side of
    // the same point. Each arrives in its own cross of flashes.
    const int32_t sx = static_cast<int32_t>(g_playerShip.m_x);
    const int32_t sy = static_cast<int32_t>(g_playerShip.m_y);
    const int32_t points[4][2] = {{sx + 70, sy}, {sx, sy + 70}, {sx - 70, sy}, {sx, sy - 70}};
    for (const auto& point : points) {
        SpawnSpaceObject(point[0], point[1], kSpaceObjectEnemyShip, 15, kBehaviourCoward);
        SpawnBlastCross(point[0], point[1]);
    }
}

}  // namespace

void HintDialog::SetHint(int32_t id) {
    // An unknown id returns before anything is touched, so the dialog stays closed and no bonus is
    // paid.
    const HintRow* row = FindHint(id);
    if (!row) return;
    m_hintId = id;

    char key[12];
    std::snprintf(key, sizeof(key), "%d", static_cast<int>(id));
    // The order matters to the texts: the first %i is the number of victories, the second the
    // bonus.
    int32_t numbers[2] = {g_victories, OpeningBonus(id)};
    char16_t text[kHintTextUnits];
    FormatHintText(text, StoryText(key), numbers, 2);
    // Open resets the pointer, portrait and style, so it must run before the lines below that set
    // them.
    Open(row->x, row->y, row->w, kHintBoxHeight, text);

    if (row->path) {
        int32_t n = 0;
        // One slot is held back for the end mark, a point with x = -1, which Update looks for
        // instead of a length.
        for (; n < row->pathLength && n < kHintPathSlots - 1; ++n) m_path[n] = row->path[n];
        m_path[n].x = -1;
        m_path[n].y = 0;
        // The tip starts on the first point, so the first Update snaps to it at once and heads for
        // the second.
        m_tipX = m_path[0].x;
        m_tipY = m_path[0].y;
    } else {
        m_path[0].x = -1;
        m_pointerDone = 1;
    }
    m_portrait = row->portrait == kPlayerPortrait ? g_playerPortrait : row->portrait;
    m_style = row->style;
    // The bonus is added on every call, as soon as the box opens and before the player closes it.
    g_money += OpeningBonus(id);
    g_hintShown[id] = 1;
    g_hintShownLanding[id] = 1;
}

// Puts the dialog into a fresh state with a copy of the text, so the caller's buffer may go away
// afterwards. A null text gives an empty box, and a long one is cut to leave room for the closing
// zero. The hint id is not touched here: SetHint has stored it before the call.
void HintDialog::Open(int32_t x, int32_t y, int32_t w, int32_t h, const char16_t* text) {
    m_open = 1;
    m_x = x;
    m_y = y;
    m_w = w;
    m_h = h;
    int32_t n = 0;
    for (; text && n < kHintTextUnits - 1 && text[n]; ++n) m_text[n] = text[n];
    m_text[n] = 0;
    m_age = 0.0f;
    m_reveal = 0.0f;
    m_pathIndex = 0;
    m_pointerDone = 0;
    m_portrait = 0;
    m_style = kHintStyleBlue;
    g_hintTimer = 0.0f;
    g_speaker.playSound(g_menuShowSound, hssSpeaker::kUnityGain);
}

// The consequences wait until the box is closed, so the player reads the news before the world
// changes.
void HintDialog::Close() {
    m_open = 0;
    g_hintTimer = 0.0f;
    switch (m_hintId) {
        case kHintMilestone1:
            // New levels are 3 to 5 here, 6 to 9 after the second milestone and 8 to 9 after the
            // third.
            RaisePlanetLevels(3, 3);
            break;
        case kHintMilestone2:
            RaisePlanetLevels(6, 4);
            break;
        case kHintMilestone3:
            RaisePlanetLevels(8, 2);
            break;
        case kHintEarthCaptured:
            // Earth is planet 0. Clearing its won flag goes together with lowering g_victories, so
            // that the count still matches the planets.
            g_planets[0].m_kovraned = 0;
            g_planets[0].m_level = 15;
            --g_victories;
            break;
        case kHintEarthDefences:
            BuildEarthDefences();
            break;
        case kHintKelavrAmbush:
            SpringKelavrAmbush();
            break;
        case kHintDefendEarth:
            // The campaign opens with the fight for Earth: it is taken now and won back below.
            g_planets[0].m_kovraned = 0;
            g_planets[0].m_level = 1;
            --g_victories;
            // The ship is put on Earth and Earth is named as the landing planet before the mode
            // changes to the landing scene.
            g_playerShip.m_x = static_cast<float>(g_planets[0].m_x);
            g_playerShip.m_y = static_cast<float>(g_planets[0].m_y);
            g_landingPlanet = 0;
            g_mode = kModeLandingScene;
            break;
        case kHintHomecoming:
            g_mode = kModeOutro;
            break;
        default:
            break;
    }
}

void HintDialog::Update(float dt) {
    // The reveal has no upper limit; Draw stops its edge effect once it nears the box's width. At
    // 200 pixels a second a box 210 wide is fully open after 1.05 seconds, just before it begins
    // to take taps.
    m_age += dt;
    m_reveal += kRevealSpeed * dt;
    if (m_pointerDone) return;
    // The index is tested before the point is read, and the end mark must not be taken as a
    // target.
    if (m_pathIndex < 0 || m_pathIndex >= kHintPathSlots || m_path[m_pathIndex].x == -1) {
        m_pointerDone = 1;
        return;
    }
    const HintPoint target = m_path[m_pathIndex];
    const int32_t dx = target.x - m_tipX;
    const int32_t dy = target.y - m_tipY;
    // A step is 3 pixels along the straight line, cut to whole pixels. From 31, 214 to 31, 230 the
    // tip passes 217, 220, 223 and 226, then is 4 away and snaps to 230. The longer axis moves at
    // least 2 pixels even on a diagonal, so the tip cannot stall, and snapping below 5 keeps it
    // from overshooting.
    if (std::abs(dx) >= kPointerSnap || std::abs(dy) >= kPointerSnap) {
        const float distance = std::sqrt(static_cast<float>(dx) * dx + static_cast<float>(dy) * dy);
        m_tipX += static_cast<int32_t>(kPointerStep * dx / distance);
        m_tipY += static_cast<int32_t>(kPointerStep * dy / distance);
    } else {
        m_tipX = target.x;
        m_tipY = target.y;
        ++m_pathIndex;
        if (m_pathIndex >= kHintPathSlots || m_path[m_pathIndex].x == -1) m_pointerDone = 1;
    }
}

void HintDialog::Draw(Rasterizer* display) {
    // A null display means the global one; without either nothing is drawn.
    if (!display) display = g_display;
    if (!display) return;
    // A style outside the table is drawn as blue.
    const HintStyleRow& style =
        kHintStyles[m_style >= 0 && m_style <= kHintStyleBlue ? m_style : kHintStyleBlue];

    // Only the part revealed so far is drawn.
    const Rect screen = display->GetClipRect();
    display->SetClipRect(Rect{m_x, m_y, static_cast<int32_t>(m_x + m_reveal + 1.0f), m_y + m_h});
    display->FillRect(m_x, m_y, m_x + m_w, m_y + m_h, 0);
    // The portrait is left out when its number is out of range or its picture is not loaded; the
    // text still starts 75 pixels in.
    if (m_portrait >= 0 && m_portrait < kPortraitCount && g_portraitImages[m_portrait])
        display->Blit(m_x + 2, m_y + 1, g_portraitImages[m_portrait]);
    display->DrawRect(m_x, m_y, m_x + m_w, m_y + m_h, style.outer);
    display->DrawRect(m_x + 1, m_y + 1, m_x + m_w - 1, m_y + m_h - 1, style.inner);
    DrawTextWrapped(*style.font, m_x + 75, m_y + style.textOffset, 0, m_w - 78, m_text, kNoTint, display, -2);
    // The caller's clip comes back before the edge effect, which is not bound to the revealed
    // part.
    display->SetClipRect(screen);

    // The opening edge: a bright seam with a fading trail and a spray of sparks behind it.
    if (m_reveal + 3.0f < static_cast<float>(m_w)) {
        // Listed from the leading line backwards: white one pixel ahead of the edge, then ever
        // darker greys down to five pixels behind it.
        const struct {
            float offset;
            uint16_t colour;
        } seams[] = {{1.0f, 0xFFFF},  {0.0f, 0xCE59},  {-1.0f, 0x94B2}, {-2.0f, 0x632C},
                     {-3.0f, 0x528A}, {-4.0f, 0x39E7}, {-5.0f, 0x39E7}};
        display->SetBlending(160);
        for (const auto& seam : seams)
            display->DrawVLine(static_cast<int32_t>(m_x + m_reveal + seam.offset), m_y, m_h, seam.colour);
        display->SetOpaque();
        // A box without height would make the remainder below divide by zero, so it gets no
        // sparks.
        for (int32_t i = 0; i < kEdgeNoisePixels && m_h > 0; ++i) {
            const int32_t row = m_y + Rand() % m_h;
            int32_t column;
            if (m_x + m_reveal - 11.0f - static_cast<float>(Rand() % 20) < static_cast<float>(m_x + 2))
                column = m_x + 2;
            else
                column = static_cast<int32_t>(m_x + m_reveal - 11.0f - static_cast<float>(Rand() % 20));
            display->SetPixel(column, row, 0xFFFF);
        }
    }

    // The pointer, green for every style, drawn three lines thick.
    for (int32_t i = 0; i < m_pathIndex && i < kHintPathSlots - 1; ++i) {
        const HintPoint from = m_path[i];
        const bool last = i == m_pathIndex - 1;
        const HintPoint to = last ? HintPoint{m_tipX, m_tipY} : m_path[i + 1];
        // The two dark lines are shifted on both axes in opposite directions, so they border
        // horizontal and vertical stretches alike. The bright line goes on last, over them.
        display->DrawLine(from.x - 1, from.y + 1, to.x - 1, to.y + 1, 0x0280);
        display->DrawLine(from.x + 1, from.y - 1, to.x + 1, to.y - 1, 0x0280);
        display->DrawLine(from.x, from.y, to.x, to.y, 0x1DA3);
    }
}

void HintDialog::StylusDown() {
    Close();
}

void ShowHint(int32_t id) {
    // The id is checked before a slot is sought. When all dialogs are open the hint is dropped
    // without being marked as shown, so it can be asked for again later.
    if (!FindHint(id)) return;
    for (HintDialog& dialog : g_hintDialogs) {
        if (dialog.m_open) continue;
        dialog.SetHint(id);
        return;
    }
}

bool UpdateHintDialogs(float dt) {
    bool anyOpen = false;
    for (HintDialog& dialog : g_hintDialogs) {
        if (!dialog.m_open) continue;
        dialog.Update(dt);
        // The result tells whether a dialog was open in this frame, even if it had nothing left to
        // animate.
        anyOpen = true;
    }
    return anyOpen;
}

void DrawHintDialogs(Rasterizer* display) {
    // Later slots are painted over earlier ones, which fixes the order in which taps are tried.
    for (HintDialog& dialog : g_hintDialogs)
        if (dialog.m_open) dialog.Draw(display);
}

bool HintDialogsStylusDown(int32_t x, int32_t y) {
    bool anyOpen = false;
    // Runs from the last slot down, so where boxes overlap the one painted on top gets the tap.
    for (int32_t i = kHintDialogCount - 1; i >= 0; --i) {
        HintDialog& dialog = g_hintDialogs[i];
        if (!dialog.m_open) continue;
        anyOpen = true;
        // The box [x, x + w) x [y, y + h).
        if (dialog.m_age > kCloseAfterSeconds &&
            InsideTapArea(x, y, dialog.m_x, dialog.m_y, dialog.m_x + dialog.m_w - 1,
                          dialog.m_y + dialog.m_h - 1)) {
            // Returning at once makes one tap close one box, even where another lies beneath it.
            dialog.StylusDown();
            return true;
        }
    }
    // True also when the tap missed the boxes or came too early, so the caller can keep it from
    // the screen below while a dialog is open.
    return anyOpen;
}

// One flash in the middle and four set 20 away along the axes, so the burst surrounds the point
// where a ship appears.
void SpawnBlastCross(int32_t x, int32_t y) {
    SpawnFlash(x, y, 2);
    SpawnFlash(x + 20, y, 2);
    SpawnFlash(x, y + 20, 2);
    SpawnFlash(x - 20, y, 2);
    SpawnFlash(x, y - 20, 2);
}
