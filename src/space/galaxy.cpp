/*
 * Sets up a new campaign's galaxy, keeps its planets, opens the attack panel when the ship reaches
 * one, and packs planets into saved-game records. StartNewGame resets the campaign values, empties
 * the object pools and then places things in a fixed order, since later steps read the positions
 * of earlier ones. PlacePlanet draws random points and tests them with NearPlanet and NearPlaced
 * before InitPlanet fills the slot. During play UpdatePlanetProximity compares planets with the
 * ship and passes its result on through g_landingPlanet and g_attackPanelOpen. After a load,
 * ReadPlanetRecord switches off planets with unusable values and CheckLoadedSpaceState pulls the
 * remaining globals back into range.
 */
#include "space/galaxy.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "battle/battle_outcome.h"
#include "battle/ground_units.h"
#include "battle/level.h"
#include "battle/screen_effects.h"
#include "combat/bonuses.h"
#include "combat/bullets.h"
#include "combat/effects.h"
#include "combat/parameters.h"
#include "combat/record_bytes.h"
#include "combat/saturating.h"
#include "frontend/hint_dialogs.h"
#include "frontend/hint_triggers.h"
#include "frontend/main_menu.h"
#include "frontend/settings.h"
#include "platform/files.h"
#include "shell/game_app.h"
#include "shell/image_sets_battle.h"
#include "shell/image_sets_space.h"
#include "shell/input.h"
#include "shell/loading_screen.h"
#include "shell/mode_machine.h"
#include "shell/random.h"
#include "shell/shaders.h"
#include "shell/sounds.h"
#include "space/alien_bases.h"
#include "space/player_ship.h"
#include "space/shop_stations.h"
#include "space/space_frame.h"
#include "space/space_objects.h"
#include "space/teleporters.h"

// Slot 0 is the home planet. StartNewGame gives guards and levels to fixed slots, so the index of
// a planet matters and slots must not be reordered.
Planet g_planets[kPlanetCount];
int32_t g_planetCount = 0;
// Index of the planet whose attack panel was opened last; UpdatePlanetProximity sets it.
int32_t g_landingPlanet = 0;
int32_t g_currentPlanet = -1;
char16_t g_planetNames[kPlanetNameSlots][kPlanetNameUnits] = {};
int32_t g_planetNameCounter = 0;

// Indexed by galaxy size and including the home planet: 11 means the home planet and 10 random
// ones.
const int32_t kPlanetCountBySize[3] = {11, 16, 31};
const int32_t kWorldSideBySize[3] = {12000, 16800, 24000};
// The row is the planet's m_background. Cells left out are 0 and DrawCandidate draws again on
// them, so a row that is used needs at least one positive value. Rows 0 and 1 are empty: random
// planets have backgrounds 2 to 20, and the home planet sets its ground directly.
const int32_t kGroundCandidates[kLandscapeRows][kLandscapeCandidates] = {
    {},
    {},
    {2, 6, 14, 20},
    {3, 1, 2, 4, 6},
    {4, 7, 2},
    {5, 9, 10, 16, 17},
    {6, 1, 2, 14, 20},
    {7, 2, 4, 8},
    {8, 7, 20},
    {9, 12, 14, 17},
    {10, 16, 17},
    {14, 6, 20},
    {12, 5},
    {4, 5, 10},
    {14, 1, 2, 20, 6},
    {14, 12, 20, 6},
    {16, 10, 9, 17},
    {17, 12, 9},
    {9, 16, 10},
    {5, 4, 2},
    {20, 2, 6, 14},
};
// Same layout and same rule as the ground table, read with the same m_background, so both tables
// need a filled row for every background InitPlanet can draw.
const int32_t kMountainCandidates[kLandscapeRows][kLandscapeCandidates] = {
    {},          {},          {2, 3, 6},      {3, 20, 8},
    {4, 7},      {5, 10, 16}, {6, 2, 3, 20},  {4, 7, 8},
    {4, 7, 8},   {9, 12, 17}, {10, 16, 5},    {8, 4},
    {12, 5, 3},  {16, 10, 4}, {14, 3, 6, 20}, {17, 20, 6, 3},
    {16, 5, 10}, {17, 5, 16}, {10, 9, 5},     {3, 4, 5},
    {20, 6, 3},
};
int32_t g_worldWidth = 0;
int32_t g_worldHeight = 0;

int32_t g_money = 0;
int32_t g_shownMoney = 0;
int32_t g_score = 0;
int32_t g_level = 0;
int32_t g_victories = 0;
int32_t g_botsLeft[3] = {};
uint8_t g_weaponUnlocked[kUnlockGroups][kUnlockEntries] = {};
uint8_t g_gameInProgress = 0;
int32_t g_calendarYear = 0;
float g_calendarDay = 0.0f;
int32_t g_calendarMonth = 0;
int32_t g_primaryWeaponId = 44;
int32_t g_secondaryWeaponId = 44;
int32_t g_primaryWeaponItem = -1;
int32_t g_secondaryWeaponItem = -1;
int32_t g_engineKind = 0;
int32_t g_armourKind = 0;

namespace {

constexpr int32_t kBasicWeapon = 44;
constexpr int32_t kPlanetPictures = 20;
constexpr int32_t kRaceCount = 5;
constexpr int32_t kLandscapeMax = 20;
constexpr double kPlanetSpacing = 3000.0;
constexpr int32_t kStructureSpacing = 300;
constexpr int32_t kProximityBox = 40;
// Compared with a squared distance: a base within about 126 units of a planet guards it.
constexpr int32_t kGuardDistanceSq = 16000;
constexpr int32_t kShipRadius = 17;

// The square of a float difference taken as the placement takes it: truncated to an integer.
// Held to 2e9 so that the sum of two squares stays inside the int64 range.
int64_t TruncatedSquare(float d) {
    // Truncation goes toward zero, so -3.7 becomes -3 and gives 9.
    const double t = std::trunc(static_cast<double>(d));
    const double capped = t > 2.0e9 ? 2.0e9 : (t < -2.0e9 ? -2.0e9 : t);
    const auto i = static_cast<int64_t>(capped);
    return i * i;
}

// Looks only at slots under the given index. Distances are computed in double, so squaring world
// coordinates cannot overflow an integer.
bool NearPlanet(int32_t below, int32_t x, int32_t y) {
    for (int32_t k = 0; k < below; ++k) {
        const Planet& p = g_planets[k];
        if (!p.m_active) continue;
        const double dx = static_cast<double>(p.m_x) - x;
        const double dy = static_cast<double>(p.m_y) - y;
        if (std::sqrt(dx * dx + dy * dy) < kPlanetSpacing) return true;
    }
    return false;
}

// One cell of a candidate row, drawn until it holds a picture.
int32_t DrawCandidate(const int32_t (&row)[kLandscapeCandidates]) {
    // Drawing again on empty cells leaves each listed picture equally likely: a row with 12 and 5
    // gives either one half of the time. A row without a positive value would never return.
    for (;;) {
        const int32_t value = row[Rand() % kLandscapeCandidates];
        if (value > 0) return value;
    }
}

// Holds the setting to 0-2 so that it can index the three-entry size tables.
int32_t SizeIndex() {
    return g_galaxySize < 0 ? 0 : (g_galaxySize > 2 ? 2 : g_galaxySize);
}

// The offsets count from the planet's centre, so the planet must already be placed.
void Guard(int32_t planet, int32_t dx, int32_t dy, int32_t type) {
    const Planet& p = g_planets[planet];
    SpawnAlienBase(p.m_x + dx, p.m_y + dy, type);
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Both ends belong to the range.
bool InRange(int32_t v, int32_t lo, int32_t hi) {
    return v >= lo && v <= hi;
}

}  // namespace

// The result is used as the divisor of a random number, so it is at least 1 even when the margin
// exceeds the side. The subtraction is done in 64 bits to avoid overflow. A side of 12000 with a
// margin of 500 gives 11500.
int32_t PlacementSpan(int32_t side, int32_t margin) {
    const int64_t span = int64_t{side} - margin;
    return span > 0 ? (span > INT32_MAX ? INT32_MAX : static_cast<int32_t>(span)) : 1;
}

// Compares squares, so no root is needed, and the limit itself counts as not closer. For a
// distance of 300, a gap of 299.9 along x truncates to 299 and is closer, while 300.9 truncates to
// 300 and is not.
bool CloserThan(float ax, float ay, float bx, float by, int32_t distance) {
    return TruncatedSquare(ax - bx) + TruncatedSquare(ay - by) < int64_t{distance} * distance;
}

// Keeps points 250 units off every edge: with a width of 12000, x runs from 250 to 11749.
void DrawPlacementPoint(int32_t width, int32_t height, int32_t* x, int32_t* y) {
    *x = 250 + Rand() % PlacementSpan(width, 500);
    *y = 250 + Rand() % PlacementSpan(height, 500);
}

// The kinds argument is a set of bits, and only the pools whose bit is set are searched. Inactive
// slots are skipped because their coordinates mean nothing. The first hit ends the search.
bool NearPlaced(int32_t x, int32_t y, int32_t distance, uint32_t kinds) {
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    const auto near = [fx, fy, distance](float sx, float sy) { return CloserThan(sx, sy, fx, fy, distance); };
    if (kinds & kPlacedPlanets)
        for (const Planet& p : g_planets)
            if (p.m_active && near(static_cast<float>(p.m_x), static_cast<float>(p.m_y))) return true;
    if (kinds & kPlacedStations)
        for (const ShopStation& s : g_shopStations)
            if (s.m_active && near(s.m_x, s.m_y)) return true;
    if (kinds & kPlacedBases)
        for (const AlienBase& b : g_alienBases)
            if (b.m_active && near(b.m_x, b.m_y)) return true;
    if (kinds & kPlacedTeleporters)
        for (const Teleporter& t : g_teleporters)
            if (t.m_active && near(t.m_x, t.m_y)) return true;
    return false;
}

// Names are separated by white space, so a name of two words would take two slots. Slots beyond
// the end of the list keep what they held before.
void LoadPlanetNames(const char16_t* name) {
    char16_t path[kProgramFolderUnits + 64] = {};
    size_t n = 0;
    while (g_programFolder[n] && n < kProgramFolderUnits) {
        path[n] = g_programFolder[n];
        ++n;
    }
    // Stops one unit short of the end; the zeroed buffer then supplies the terminator.
    for (size_t i = 0; name[i] && n + 1 < sizeof(path) / sizeof(path[0]); ++i) path[n++] = name[i];
    // Earth's name is the game's own: a missing or unreadable list leaves the planets unnamed
    // but not Earth, whose panels (the attack panel, the defeat text) name it.
    const char16_t earth[] = u"THE EARTH";
    // Done before the file is read, because the early return below would otherwise skip it.
    std::memset(g_planetNames[kEarthNameSlot], 0, sizeof(g_planetNames[kEarthNameSlot]));
    std::memcpy(g_planetNames[kEarthNameSlot], earth, sizeof(earth));
    std::vector<uint8_t> bytes;
    // A name list of a hundred names is a few hundred bytes; a larger file is read in part.
    if (!ReadGameFile(path, 1 << 20, &bytes)) return;
    const std::u16string text = Utf8ToUtf16(std::string(bytes.begin(), bytes.end()));
    const auto space = [](char16_t c) {
        // The last value is the byte order mark; counting it as space keeps it out of the first
        // name.
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == 0xFEFF;
    };
    size_t i = 0;
    int32_t slot = 0;
    // The list can never write the last slot, however many names it has.
    while (slot < kPlanetNameSlots - 1) {
        while (i < text.size() && space(text[i])) ++i;
        if (i >= text.size()) break;
        char16_t* out = g_planetNames[slot];
        // Clearing the whole slot removes an older, longer name and leaves the new one terminated.
        std::memset(out, 0, sizeof(g_planetNames[slot]));
        int32_t units = 0;
        // A name longer than the slot keeps its first 99 units; the rest of the token is skipped.
        for (; i < text.size() && !space(text[i]); ++i)
            if (units < kPlanetNameUnits - 1) out[units++] = text[i];
        ++slot;
    }
}

// The order counts: pools are emptied before anything is placed, and planets exist before the
// stations, ship and guards that take their positions from them.
void StartNewGame() {
    Log("StartNewGame");
    if (g_environmentBg) DeleteLandingResources();
    g_speaker.stopMusics();
    g_speaker.playMusic(g_spaceMusic[0], hssSpeaker::kUnityGain);
    ShowLoadingMessage(120, 180, u"Generating Universe..", false, false, false);

    g_mode = kModeSpace;
    g_currentPlanet = -1;
    // All locks are set first, then the entries a campaign starts with are opened: three in group
    // 0 and four each in groups 1 and 2.
    std::memset(g_weaponUnlocked, 0, sizeof(g_weaponUnlocked));
    for (int32_t i = 0; i <= 2; ++i) g_weaponUnlocked[0][i] = 1;
    for (int32_t i = 0; i <= 3; ++i) g_weaponUnlocked[1][i] = 1;
    for (int32_t i = 0; i <= 3; ++i) g_weaponUnlocked[2][i] = 1;
    std::memset(g_hintShownLanding, 0, sizeof(g_hintShownLanding));
    std::memset(g_hintShown, 0, sizeof(g_hintShown));
    g_calendarYear = 2351;
    g_calendarDay = 7.0f;
    g_calendarMonth = 4;
    g_botsLeft[0] = 1;
    g_botsLeft[1] = 0;
    g_botsLeft[2] = 0;
    g_shownMoney = 0;
    g_victories = 0;
    g_botSelection = 0;
    g_money = g_debugGiveMoney ? 25000 : 0;
    for (float& level : g_screenEffects) level = 0.0f;
    g_firePrimary = g_fireSecondary = g_reverse = g_strafeLeft = g_strafeRight = 0;
    g_gameInProgress = 1;
    // Ranges from 0 to 20: difficulty 2 in hard mode gives 2 * 5 + 10. CheckLoadedSpaceState holds
    // loaded games to the same limit.
    g_level = g_difficulty * 5 + (g_hardMode ? 10 : 0);
    g_campaignWon = 0;
    g_victoryTime = 0.0f;
    // A campaign is scored on its own; a loaded game brings its score with it.
    g_score = 0;

    // Objects left from an earlier game would block places in NearPlaced, and planets still active
    // would keep their slots in GeneratePlanets.
    ClearActiveObjects();
    ClearSpaceObjects();
    // Only a loaded game brings another population; a new campaign starts from the usual one.
    g_spaceObjectTarget = kSpaceObjectTargetDefault;
    ClearShopStations();
    ClearAlienBases();
    ClearTeleporters();
    ClearBonuses();
    ClearBullets();
    ClearPlanets();
    ClearEffects();
    Log("game info cleared, let's go to initializing.");

    const int32_t size = SizeIndex();
    const int32_t side = kWorldSideBySize[size];
    g_worldWidth = side;
    g_worldHeight = side;

    // These stations come before the planets and are not tested for distance; PlacePlanet then
    // tries to keep its planets 300 units away from them.
    const int32_t randomStations = size == 0 ? 1 : 3;
    for (int32_t k = 0; k < randomStations; ++k) {
        const int32_t y = 400 + Rand() % PlacementSpan(side, 800);
        const int32_t x = 400 + Rand() % PlacementSpan(side, 800);
        SpawnShopStation(x, y);
    }
    GeneratePlanets(side, side, kPlanetCountBySize[size]);
    // Starts at planet 1, so the home planet gets no station of its own here.
    const int32_t besidePlanets = size == 0 ? 1 : 3;
    for (int32_t k = 1; k <= besidePlanets; ++k)
        SpawnShopStation(g_planets[k].m_x + 200, g_planets[k].m_y + 200);

    g_primaryWeaponId = g_secondaryWeaponId = kBasicWeapon;
    g_primaryWeaponItem = g_secondaryWeaponItem = -1;
    // Easy mode starts with kind 1 of both engine and armour, the other modes with kind 0.
    g_engineKind = g_armourKind = g_easyMode ? 1 : 0;

    // Puts the home planet at screen point (120, 160), and the ship starts on its centre. In the
    // smallest world the planet is at 6000, 6000, so the camera starts at 5880, 5840.
    g_cameraX = static_cast<float>(g_planets[0].m_x) - 120.0f;
    g_cameraY = static_cast<float>(g_planets[0].m_y) - 160.0f;
    InitPlayerShip(g_playerShip, static_cast<int32_t>(g_cameraX + 120.0f),
                   static_cast<int32_t>(g_cameraY + 160.0f), kShipRadius);

    // Guards and levels go to planets by slot. Slots 4 to 6 exist in every galaxy size, as the
    // smallest has 11 planets. The levels set here replace the random ones from InitPlanet.
    Guard(4, 100, 0, 2);
    Guard(4, -100, 0, 2);
    g_planets[4].m_level = 10;
    Guard(5, 80, 80, 2);
    // Leaves planet 6 with race 1 alone, whatever InitPlanet drew, and a level from 7 to 10.
    g_planets[6].m_races[0] = 1;
    g_planets[6].m_races[1] = -1;
    g_planets[6].m_races[2] = -1;
    g_planets[6].m_races[3] = -1;
    g_planets[6].m_level = 7 + Rand() % 4;
    Guard(6, 50, 50, 0);
    // The medium and large galaxies guard two more planets; above the lowest difficulty each gets
    // a second base on the opposite side.
    if (size >= 1) {
        Guard(7, 70, 70, 0);
        if (g_difficulty > 0) Guard(7, -70, -70, 0);
        g_planets[7].m_level = 9;
        Guard(8, 80, 0, 1);
        if (g_difficulty > 0) Guard(8, -80, 0, 3);
        g_planets[8].m_level = 10;
    }
    if (size == 2) {
        Guard(9, 70, 70, 3);
        Guard(9, -70, -70, 3);
        Guard(10, -70, -50, 3);
    }
    // Placed last, when planets, stations and guards already have their positions.
    const int32_t teleporters = size == 0 ? 3 : 6;
    for (int32_t k = 0; k < teleporters; ++k) PlaceTeleporter(side, side);
    LoadSpaceBackground();
}

// The home planet goes to the centre first and takes slot 0. The name counter is drawn after it
// because InitPlanet moves the counter on, though the home planet has a name slot of its own.
void GeneratePlanets(int32_t width, int32_t height, int32_t count) {
    InitHomePlanet(g_planets[0], width / 2, height / 2);
    g_planetNameCounter = Rand() % kPlanetNameWrap;
    // A request for more planets than there are slots is cut to the pool size.
    const int32_t n = count < kPlanetCount ? count : kPlanetCount;
    g_planetCount = n;
    for (int32_t i = 1; i < n; ++i)
        if (!g_planets[i].m_active) PlacePlanet(width, height);
}

// Takes the first free slot, so every slot below it is active and NearPlanet needs to search only
// those. A full pool changes nothing.
void PlacePlanet(int32_t width, int32_t height) {
    int32_t i = 0;
    while (i < kPlanetCount && g_planets[i].m_active) ++i;
    if (i == kPlanetCount) return;
    int32_t x = 0;
    int32_t y = 0;
    // If every draw fails, the last point is used all the same: a crowded world still gets its
    // planet, only closer to others than wanted.
    for (int32_t draw = 0; draw < kStructurePlacementDraws; ++draw) {
        DrawPlacementPoint(width, height, &x, &y);
        // Planets keep 3000 units from each other, but only 300 from stations, bases and
        // teleporters.
        if (!NearPlanet(i, x, y) &&
            !NearPlaced(x, y, kStructureSpacing, kPlacedStations | kPlacedBases | kPlacedTeleporters))
            break;
    }
    InitPlanet(g_planets[i], x, y);
}

// Fills a slot with random values; InitHomePlanet and StartNewGame overwrite some of them
// afterwards.
void InitPlanet(Planet& planet, int32_t x, int32_t y) {
    planet.m_x = x;
    planet.m_y = y;
    planet.m_active = 1;
    planet.m_kovraned = 0;
    planet.m_nameIndex = g_planetNameCounter;
    ++g_planetNameCounter;
    // The counter wraps only after passing kPlanetNameWrap, so that value is itself used as a name
    // index.
    if (g_planetNameCounter > kPlanetNameWrap) g_planetNameCounter = 0;
    planet.m_races[0] = Rand() % kRaceCount;
    planet.m_races[1] = planet.m_races[2] = planet.m_races[3] = -1;
    // About half the planets get a second race, drawn again until it differs from the first. Slots
    // 2 and 3 stay empty at -1.
    if (Rand() % 2 != 0) {
        do {
            planet.m_races[1] = Rand() % kRaceCount;
        } while (planet.m_races[1] == planet.m_races[0]);
    }
    planet.m_raceSlots = 4;
    // One draw sets picture and background together, so they always match: 10 gives picture 11 and
    // background 12. Picture 0 is never drawn, as the home planet uses it.
    const int32_t p = Rand() % 19;
    planet.m_picture = p + 1;
    planet.m_background = p + 2;
    planet.m_level = Rand() % 10 + 1;
    // Needs m_background, which picks the row. Background 12 gives ground 12 or 5 and mountain 12,
    // 5 or 3.
    planet.m_ground = DrawCandidate(kGroundCandidates[planet.m_background]);
    planet.m_mountain = DrawCandidate(kMountainCandidates[planet.m_background]);
    planet.m_shipNear = 0;
    planet.m_hasWeather = 0;
}

// InitPlanet must run first, since the lines after it replace its random values. Race slots 2 and
// 3 keep their -1 from there.
void InitHomePlanet(Planet& planet, int32_t x, int32_t y) {
    InitPlanet(planet, x, y);
    planet.m_homeX = x;
    planet.m_homeY = y;
    planet.m_active = 1;
    planet.m_nameIndex = kEarthNameSlot;
    // UpdatePlanetProximity passes over planets with this flag, so the ship can start on the home
    // planet without opening the attack panel.
    planet.m_kovraned = 1;
    planet.m_picture = 0;
    planet.m_level = 25;
    planet.m_hasWeather = 0;
    planet.m_weather = 1;
    planet.m_races[0] = 0;
    planet.m_races[1] = 1;
    planet.m_background = planet.m_ground = planet.m_mountain = 1;
}

// The cleared m_active is what frees a slot for PlacePlanet; fields not reset here keep their old
// values until the slot is used again.
void ClearPlanets() {
    for (Planet& p : g_planets) {
        p.m_active = 0;
        p.m_x = p.m_y = 0;
        p.m_shipNear = 0;
        p.m_nameIndex = 0;
    }
}

void DrawPlanets(Rasterizer* display) {
    for (const Planet& p : g_planets)
        if (p.m_active) DrawPlanet(p, display);
}

void DrawPlanet(const Planet& planet, Rasterizer* display) {
    if (!display) return;
    // World to screen: the camera is truncated to whole units before it is subtracted.
    const int32_t x = planet.m_x - static_cast<int32_t>(g_cameraX);
    const int32_t y = planet.m_y - static_cast<int32_t>(g_cameraY);
    // The range test comes first because the picture number indexes the image table. A planet
    // without a usable picture still gets its atmosphere.
    if (InRange(planet.m_picture, 0, kPlanetPictures - 1) && g_planetImages[planet.m_picture])
        DrawCentered(x, y, display, g_planetImages[planet.m_picture]);
    if (g_planetAtmosphereImage) DrawCenteredAdditive(x, y, display, g_planetAtmosphereImage);
}

// Opens the attack panel once per approach. m_shipNear remembers that it was opened, so it does
// not open again until the ship has left the circle around the planet and come back.
void UpdatePlanetProximity() {
    const PlayerShip& ship = g_playerShip;
    for (int32_t i = 0; i < kPlanetCount; ++i) {
        Planet& p = g_planets[i];
        if (!p.m_active || (p.m_kovraned && !g_debugLandKovraned)) continue;
        const int32_t dx = TruncateParameter(static_cast<float>(p.m_x) - ship.m_x);
        const int32_t dy = TruncateParameter(static_cast<float>(p.m_y) - ship.m_y);
        // This box test limits both differences to 40, so the squares below cannot overflow.
        if (dx > kProximityBox || dx < -kProximityBox || dy > kProximityBox || dy < -kProximityBox) {
            p.m_shipNear = 0;
            continue;
        }
        // Closes the panel anywhere inside the box; only a new approach to an unguarded planet
        // sets it again below.
        g_attackPanelOpen = 0;
        // Cuts the corners off the box: at 30, 30 the sum is 1800, above 1600, so the ship is not
        // yet near.
        if (dx * dx + dy * dy >= kProximityBox * kProximityBox) {
            p.m_shipNear = 0;
            continue;
        }
        bool guarded = false;
        for (const AlienBase& b : g_alienBases) {
            if (!b.m_active) continue;
            // A base offset by 80, 80 gives 12800 and guards the planet; one at 90, 90 gives 16200
            // and does not.
            if (TruncatedSquare(static_cast<float>(p.m_x) - b.m_x) +
                    TruncatedSquare(static_cast<float>(p.m_y) - b.m_y) <
                kGuardDistanceSq) {
                guarded = true;
                break;
            }
        }
        // While a base guards the planet, m_shipNear is not set, so the panel can open as soon as
        // the last guard is gone, even if the ship has stayed in place.
        if (!guarded && !p.m_shipNear) {
            g_attackPanelOpen = 1;
            g_landingPlanet = i;
            p.m_shipNear = 1;
        }
    }
}

// The offsets are the saved-game layout and must match ReadPlanetRecord. Bytes between the fields
// stay 0 from the initial clearing.
void WritePlanetRecord(const Planet& p, uint8_t* out) {
    std::memset(out, 0, kPlanetRecordSize);
    PutI32(out, 4, p.m_x);
    PutI32(out, 8, p.m_y);
    PutI32(out, 12, p.m_picture);
    PutU8(out, 16, p.m_active);
    PutU8(out, 17, p.m_kovraned);
    for (size_t i = 0; i < 4; ++i) PutI32(out, 20 + 4 * i, p.m_races[i]);
    PutI32(out, 36, p.m_raceSlots);
    PutI32(out, 40, p.m_background);
    PutI32(out, 44, p.m_ground);
    PutI32(out, 48, p.m_mountain);
    PutI32(out, 52, p.m_nameIndex);
    PutI32(out, 56, p.m_level);
    PutI32(out, 60, p.m_homeX);
    PutI32(out, 64, p.m_homeY);
    PutU8(out, 68, p.m_shipNear);
    PutU8(out, 69, p.m_hasWeather);
    PutI32(out, 72, p.m_weather);
}

// Takes every field first and judges them afterwards. A planet that fails is only made inactive;
// its other fields keep the values read.
void ReadPlanetRecord(Planet& p, const uint8_t* in) {
    p.m_x = GetI32(in, 4);
    p.m_y = GetI32(in, 8);
    p.m_picture = GetI32(in, 12);
    p.m_active = GetU8(in, 16);
    p.m_kovraned = GetU8(in, 17);
    for (size_t i = 0; i < 4; ++i) p.m_races[i] = GetI32(in, 20 + 4 * i);
    p.m_raceSlots = GetI32(in, 36);
    p.m_background = GetI32(in, 40);
    p.m_ground = GetI32(in, 44);
    p.m_mountain = GetI32(in, 48);
    p.m_nameIndex = GetI32(in, 52);
    p.m_level = GetI32(in, 56);
    p.m_homeX = GetI32(in, 60);
    p.m_homeY = GetI32(in, 64);
    p.m_shipNear = GetU8(in, 68);
    p.m_hasWeather = GetU8(in, 69);
    p.m_weather = GetI32(in, 72);
    // These values index the picture, name and landscape tables. Landscapes start at 1, the value
    // the home planet uses.
    bool usable = InRange(p.m_picture, 0, kPlanetPictures - 1) &&
                  InRange(p.m_nameIndex, 0, kPlanetNameSlots - 1) &&
                  InRange(p.m_background, 1, kLandscapeMax) && InRange(p.m_ground, 1, kLandscapeMax) &&
                  InRange(p.m_mountain, 1, kLandscapeMax);
    // -1 is allowed because it marks an empty race slot.
    for (int32_t race : p.m_races) usable = usable && InRange(race, -1, kRaceCount - 1);
    usable = usable && IsUsableRecordFloat(static_cast<float>(p.m_x)) &&
             IsUsableRecordFloat(static_cast<float>(p.m_y));
    if (!usable) p.m_active = 0;
}

// Runs on the loaded pools and globals: counts are taken again from the live objects where
// possible, and other values are held to the ranges the rest of the code relies on.
void CheckLoadedSpaceState() {
    g_spaceObjectCount = 0;
    g_wormCount = 0;
    int32_t highest = 0;
    for (int32_t i = 0; i < kSpaceObjectCount; ++i) {
        const SpaceObject& o = g_spaceObjects[i];
        if (!o.m_active) continue;
        ++g_spaceObjectCount;
        if (o.m_kind == kSpaceObjectWorm) ++g_wormCount;
        // Slots are visited in rising order, so this ends as the index of the last live object.
        highest = i;
    }
    // Every pass runs up to the mark, so it must reach the last live object.
    g_spaceObjectHighMark = Clamp(g_spaceObjectHighMark, 0, kSpaceObjectCount - 1);
    if (g_spaceObjectHighMark < highest) g_spaceObjectHighMark = highest;
    g_spaceObjectTarget = Clamp(g_spaceObjectTarget, 0, kSpaceObjectCount);

    // Must come before the world size check, which uses it as an index.
    g_galaxySize = Clamp(g_galaxySize, 0, 2);
    g_difficulty = Clamp(g_difficulty, 0, 2);
    // A campaign's level is fixed at its start: 5 per difficulty step, 10 more in hard mode. The
    // money bonuses and the enemies' aim grow with it; money is never spent below 0.
    g_level = Clamp(g_level, 0, 2 * 5 + 10);
    if (g_money < 0) g_money = 0;
    // Width and height must both equal the same listed side: 12000 by 16800 is refused and
    // replaced by the square for the galaxy size.
    bool sideKnown = false;
    for (int32_t side : kWorldSideBySize)
        sideKnown = sideKnown || (g_worldWidth == side && g_worldHeight == side);
    if (!sideKnown) g_worldWidth = g_worldHeight = kWorldSideBySize[g_galaxySize];

    g_landingPlanet = Clamp(g_landingPlanet, 0, kPlanetCount - 1);
    g_botSelection = Clamp(g_botSelection, 0, 2);
    g_botType = Clamp(g_botType, 0, 2);
    for (int32_t& bots : g_botsLeft)
        if (bots < 0) bots = 0;
    g_primaryWeaponId = Clamp(g_primaryWeaponId, 0, kWeaponCount - 1);
    g_secondaryWeaponId = Clamp(g_secondaryWeaponId, 0, kWeaponCount - 1);
    g_primaryWeaponItem = Clamp(g_primaryWeaponItem, -1, 11);
    g_secondaryWeaponItem = Clamp(g_secondaryWeaponItem, -1, 11);
    g_engineKind = Clamp(g_engineKind, 0, 3);
    g_armourKind = Clamp(g_armourKind, 0, 3);
    // The upper end is included, since InitPlanet can leave the counter at exactly
    // kPlanetNameWrap.
    g_planetNameCounter = Clamp(g_planetNameCounter, 0, kPlanetNameWrap);
    // At least 1, because the home planet always counts.
    g_planetCount = Clamp(g_planetCount, 1, kPlanetCount);
    g_shopStationCount = Clamp(g_shopStationCount, 0, kShopStationCount);
    g_teleporterCount = Clamp(g_teleporterCount, 0, kTeleporterCount);
    g_alienBaseCount = 0;
    for (const AlienBase& b : g_alienBases) g_alienBaseCount += b.m_active ? 1 : 0;
    // Puts the ship back at screen point (120, 160), as at the start of a campaign, so the ship
    // must be loaded by now.
    if (!IsUsableRecordFloat(g_cameraX) || !IsUsableRecordFloat(g_cameraY)) {
        g_cameraX = g_playerShip.m_x - 120.0f;
        g_cameraY = g_playerShip.m_y - 160.0f;
    }
    // The finite test is needed because a NaN fails both comparisons and would otherwise be kept.
    if (!std::isfinite(g_calendarDay) || g_calendarDay < 0.0f || g_calendarDay > 31.0f) g_calendarDay = 0.0f;
    // Months count from 0, so 11 is the last.
    g_calendarMonth = Clamp(g_calendarMonth, 0, 11);
}
