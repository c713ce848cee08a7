// The galaxy: the 31 planets (0 is Earth), the planet names, and the campaign that StartNewGame
// resets and the saved game carries.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/rasterizer.h"

// One planet of the galaxy; the planet battle receives a copy.
struct Planet {
    int32_t m_x = 0;  // world position of the picture's centre
    int32_t m_y = 0;
    int32_t m_picture = 0;  // g_planetImages: 0 Earth, 1-19 the others
    uint8_t m_active = 0;
    uint8_t m_kovraned = 0;                 // the planet belongs to the player
    int32_t m_races[4] = {-1, -1, -1, -1};  // defending AlienRace values, -1 an empty slot
    int32_t m_raceSlots = 0;
    int32_t m_background = 0;  // battle landscape picture numbers
    int32_t m_ground = 0;
    int32_t m_mountain = 0;
    int32_t m_nameIndex = 0;  // slot of g_planetNames
    int32_t m_level = 0;      // defence level
    int32_t m_homeX = 0;
    int32_t m_homeY = 0;
    uint8_t m_shipNear = 0;  // the attack panel was opened for the ship's current visit
    uint8_t m_hasWeather = 0;
    int32_t m_weather = 0;
};

constexpr size_t kPlanetRecordSize = 76;
constexpr int32_t kPlanetCount = 31;
extern Planet g_planets[kPlanetCount];
// Planets generated, Earth included.
extern int32_t g_planetCount;
// The planet of the attack panel and the landing; the planet of a battle just won (-1 none).
extern int32_t g_landingPlanet;
extern int32_t g_currentPlanet;

// The names: slots 0-98 from the name file, 99 always "THE EARTH"; generation hands out 0-49.
constexpr int32_t kPlanetNameSlots = 100;
constexpr int32_t kPlanetNameUnits = 100;
constexpr int32_t kEarthNameSlot = 99;
constexpr int32_t kPlanetNameWrap = 49;
extern char16_t g_planetNames[kPlanetNameSlots][kPlanetNameUnits];
// The next name slot to hand out.
extern int32_t g_planetNameCounter;

// By galaxy size: planets (Earth included) and the side of the square world in px.
extern const int32_t kPlanetCountBySize[3];
extern const int32_t kWorldSideBySize[3];
// Battle ground and mountain pictures that suit each background (rows 0 and 1 unused, 0 empty).
constexpr int32_t kLandscapeRows = 21;
constexpr int32_t kLandscapeCandidates = 6;
extern const int32_t kGroundCandidates[kLandscapeRows][kLandscapeCandidates];
extern const int32_t kMountainCandidates[kLandscapeRows][kLandscapeCandidates];
extern int32_t g_worldWidth;
extern int32_t g_worldHeight;

// The campaign.
extern int32_t g_money;
extern int32_t g_shownMoney;  // the HUD's figure, following g_money
extern int32_t g_score;       // 0 only at program start; it carries over into a new campaign
extern int32_t g_level;
extern int32_t g_victories;
extern int32_t g_botsLeft[3];  // landing bots by type
constexpr int32_t kUnlockGroups = 3;
constexpr int32_t kUnlockEntries = 10;
extern uint8_t g_weaponUnlocked[kUnlockGroups][kUnlockEntries];
// A campaign is running.
extern uint8_t g_gameInProgress;
// The calendar: day 0 up to the month's length (shown plus 1), month 0-11.
extern int32_t g_calendarYear;
extern float g_calendarDay;
extern int32_t g_calendarMonth;
// The ship's equipment: catalogue entries of the mounted weapons (44 the basic gun), their shop
// rows (-1 the basic gun), engine and armour kinds 0-3.
extern int32_t g_primaryWeaponId;
extern int32_t g_secondaryWeaponId;
extern int32_t g_primaryWeaponItem;
extern int32_t g_secondaryWeaponItem;
extern int32_t g_engineKind;
extern int32_t g_armourKind;

// Reads the planet names of the program folder's name file.
void LoadPlanetNames(const char16_t* name);
// Resets the campaign and builds a fresh galaxy; requests space flight.
void StartNewGame();
// Earth at the centre and count - 1 random planets.
void GeneratePlanets(int32_t width, int32_t height, int32_t count);
// One random planet in the first free record, away from the other planets and structures.
void PlacePlanet(int32_t width, int32_t height);
void InitPlanet(Planet& planet, int32_t x, int32_t y);
void InitHomePlanet(Planet& planet, int32_t x, int32_t y);
void ClearPlanets();
void DrawPlanets(Rasterizer* display);
void DrawPlanet(const Planet& planet, Rasterizer* display);
// Opens the planet-attack panel when the ship arrives at a planet it may attack.
void UpdatePlanetProximity();

// Placing a structure at random: the draw stops after this many tries (the game's own worlds
// always find a point long before), the modulus of a draw over a side less its margins (held
// above 0 for worlds too small for the rule), and the distance test on float positions, whose
// differences are truncated to whole pixels before they are squared.
constexpr int32_t kStructurePlacementDraws = 10000;
int32_t PlacementSpan(int32_t side, int32_t margin);
bool CloserThan(float ax, float ay, float bx, float by, int32_t distance);
// The point of one draw: x = 250 + rand % (width - 500), then y likewise.
void DrawPlacementPoint(int32_t width, int32_t height, int32_t* x, int32_t* y);
// Whether an active record of the given kinds lies closer than the distance to a point.
enum PlacedKind : uint32_t {
    kPlacedPlanets = 1,
    kPlacedStations = 2,
    kPlacedBases = 4,
    kPlacedTeleporters = 8,
};
bool NearPlaced(int32_t x, int32_t y, int32_t distance, uint32_t kinds);

// Saved-game record: the dispatch word and reserved bytes are written as zeros. A read record
// with an index that points nowhere is made inactive.
void WritePlanetRecord(const Planet& planet, uint8_t* out);
void ReadPlanetRecord(Planet& planet, const uint8_t* in);

// After a saved game is read over the live state: recounts the pools and holds every saved
// counter and index in the range the game can use.
void CheckLoadedSpaceState();
