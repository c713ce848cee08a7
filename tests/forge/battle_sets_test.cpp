// The battle's own pictures in the generated pack: every one the battle's loaders ask for, with
// the key they pass and the size the drawing binds it to, and the rules of their families that
// show in the pixels: ground strips that tile without a seam and stand solid under the ground
// line, mountain strips that are ridges without holes, barrels that point up from the picture
// centre, weapon slot pictures inside their slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include "forge/decode.h"
#include "output_files.h"

namespace {

struct Entry {
    std::string name, key, loader, rule;
    int width = -1, height = -1;  // -1: free
};

class BattlePictures : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_where.clear();
        s_list.clear();
        std::ifstream index(std::string(KOVRANE_GAME_DIR) + "/images/index.txt");
        std::string line;
        while (std::getline(index, line)) {
            std::stringstream ss(line);
            std::string name;
            size_t begin = 0, end = 0;
            if (ss >> name >> begin >> end) s_where[name] = {begin, end};
        }
        forge::ReadFileBytes(std::string(KOVRANE_GAME_DIR) + "/images/pack.pak", &s_pack);
        std::ifstream list(std::string(KOVRANE_TEST_DATA_DIR) + "/battle_pictures.tsv");
        while (std::getline(list, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::stringstream ss(line);
            Entry e;
            std::string w, h;
            std::getline(ss, e.name, '\t');
            std::getline(ss, e.key, '\t');
            std::getline(ss, e.loader, '\t');
            std::getline(ss, e.rule, '\t');
            std::getline(ss, w, '\t');
            std::getline(ss, h, '\t');
            e.width = w == "?" ? -1 : std::stoi(w);
            e.height = h == "?" ? -1 : std::stoi(h);
            s_list.push_back(e);
        }
    }

    // Decodes a picture of the pack; false when it is missing or broken.
    static bool Picture(const std::string& name, Decoded* out) {
        auto it = s_where.find(name);
        if (it == s_where.end() || it->second.second > s_pack.size() || it->second.first >= it->second.second)
            return false;
        return DecodePicture(s_pack.data() + it->second.first, it->second.second - it->second.first, out);
    }

    static std::map<std::string, std::pair<size_t, size_t>> s_where;
    static std::vector<uint8_t> s_pack;
    static std::vector<Entry> s_list;
};
std::map<std::string, std::pair<size_t, size_t>> BattlePictures::s_where;
std::vector<uint8_t> BattlePictures::s_pack;
std::vector<Entry> BattlePictures::s_list;

uint16_t At(const Decoded& d, int x, int y) {
    return d.px[size_t(y) * d.width + x];
}

TEST_F(BattlePictures, EveryPictureOfTheBattleSetsIsThereAtItsSizeWithItsKey) {
    ASSERT_FALSE(s_where.empty()) << "no generated pack";
    std::map<std::string, int> perLoader;
    for (const Entry& e : s_list) {
        SCOPED_TRACE(e.name);
        ++perLoader[e.loader];
        Decoded d;
        ASSERT_TRUE(Picture(e.name, &d)) << "missing picture";
        bool atMost = e.rule == "max", atLeast = e.rule == "min";
        if (e.width > 0) {
            if (atMost)
                EXPECT_LE(d.width, e.width);
            else if (atLeast)
                EXPECT_GE(d.width, e.width);
            else
                EXPECT_EQ(d.width, e.width) << e.rule;
        }
        if (e.height > 0) {
            if (atMost)
                EXPECT_LE(d.height, e.height);
            else if (atLeast)
                EXPECT_GE(d.height, e.height);
            else
                EXPECT_EQ(d.height, e.height) << e.rule;
        }
        // A keyed picture has its key somewhere (its background), an unkeyed one is opaque art.
        if (e.key != "none") {
            uint16_t key = static_cast<uint16_t>(std::stoul(e.key, nullptr, 16));
            EXPECT_NE(std::find(d.px.begin(), d.px.end(), key), d.px.end())
                << "no background in key " << e.key;
        }
    }
    const std::map<std::string, int> expected = {{"LoadBonuses", 83},
                                                 {"LoadGuns", 121},
                                                 {"LoadWeaponImages", 71},
                                                 {"LoadEnvironment", 50},
                                                 {"InitLevel", 3}};
    EXPECT_EQ(perLoader, expected);
}

// The ground is drawn twice side by side, 464 px apart: its last column must run into its first
// as smoothly as any two neighbouring columns, in colour and in the outline of its surface; and
// from the ground line (row 30), where guns and units stand, down to its foot it is solid.
TEST_F(BattlePictures, GroundStripsRepeatSeamlesslyAndAreSolidUnderTheGroundLine) {
    int strips = 0;
    for (const Entry& e : s_list) {
        if (e.name.find("_gr.gif") == std::string::npos) continue;
        SCOPED_TRACE(e.name);
        ++strips;
        Decoded d;
        ASSERT_TRUE(Picture(e.name, &d));
        ASSERT_EQ(d.width, 464);
        auto colourStep = [&](int a, int b) {
            double sum = 0;
            for (int y = 30; y < d.height; ++y) {
                uint16_t p = At(d, a, y), q = At(d, b, y);
                sum += std::abs(((p >> 11) & 31) - ((q >> 11) & 31)) +
                       std::abs(((p >> 5) & 63) - ((q >> 5) & 63)) / 2.0 + std::abs((p & 31) - (q & 31));
            }
            return sum / (d.height - 30);
        };
        auto surface = [&](int x) {
            int y = 0;
            while (y < d.height && At(d, x, y) == 0xFFFF) ++y;
            return y;
        };
        double interior = 0, worst = 0;
        for (int x = 0; x + 1 < d.width; ++x) {
            double s = colourStep(x, x + 1);
            interior += s;
            worst = std::max(worst, s);
        }
        interior /= d.width - 1;
        EXPECT_LE(colourStep(d.width - 1, 0), std::max(2.5 * interior, 0.9 * worst))
            << "a seam where the strip repeats";
        int jump = std::abs(surface(d.width - 1) - surface(0));
        int worstJump = 0;
        for (int x = 0; x + 1 < d.width; ++x)
            worstJump = std::max(worstJump, std::abs(surface(x) - surface(x + 1)));
        EXPECT_LE(jump, worstJump) << "the surface steps where the strip repeats";
        for (int x = 0; x < d.width; ++x) {
            EXPECT_LE(surface(x), 30) << "column " << x << " has no ground at the ground line";
            for (int y = 30; y < d.height; ++y)
                if (At(d, x, y) == 0xFFFF) {
                    ADD_FAILURE() << "a hole at " << x << "," << y;
                    return;
                }
        }
    }
    EXPECT_EQ(strips, 15);
}

// A mountain strip is a silhouette: in each column, once the mountain starts it goes on down to
// the picture's foot (the ground strip hides the foot, any hole above it would show the sky).
TEST_F(BattlePictures, MountainStripsAreSolidBelowTheirRidge) {
    for (const Entry& e : s_list) {
        if (e.name.find("_mount.gif") == std::string::npos) continue;
        SCOPED_TRACE(e.name);
        Decoded d;
        ASSERT_TRUE(Picture(e.name, &d));
        int highest = d.height;
        for (int x = 0; x < d.width; ++x) {
            int y = 0;
            while (y < d.height && At(d, x, y) == 0x7BCF) ++y;
            highest = std::min(highest, y);
            ASSERT_LT(y, 45) << "column " << x << " shows no mountain above the ground strip";
            for (; y < d.height; ++y) ASSERT_NE(At(d, x, y), 0x7BCF) << "a hole at " << x << "," << y;
        }
        EXPECT_GT(highest, 0) << "the ridge is cut off at the top";
        // And it is a ridge, not a slab: across any third of the strip its outline rises and
        // falls by more than a few pixels.
        std::vector<int> top(size_t(d.width));
        for (int x = 0; x < d.width; ++x)
            while (top[size_t(x)] < d.height && At(d, x, top[size_t(x)]) == 0x7BCF) ++top[size_t(x)];
        const int span = d.width / 3;
        for (int x0 = 0; x0 + span <= d.width; x0 += 10) {
            auto [lo, hi] = std::minmax_element(top.begin() + x0, top.begin() + x0 + span);
            EXPECT_GE(*hi - *lo, 6) << "level from column " << x0 << " to " << x0 + span;
        }
    }
}

// The HUD draws a slot picture at x 54 + 27 i, y 4, over the slot's recess, whose bevel covers
// its first two and its last two columns: the weapon stays inside, so no slot cuts it off.
TEST_F(BattlePictures, WeaponSlotPicturesStayInsideTheSlotsBevel) {
    for (int k = 1; k <= 24; ++k) {
        const std::string name = "weapon" + std::to_string(k) + ".gif";
        SCOPED_TRACE(name);
        Decoded d;
        ASSERT_TRUE(Picture(name, &d));
        const uint16_t key = k <= 3 ? 0x10A2 : 0x0000;
        int drawn = 0;
        for (int y = 0; y < d.height; ++y)
            for (int x = 0; x < d.width; ++x) {
                if (At(d, x, y) == key) continue;
                ++drawn;
                EXPECT_TRUE(x >= 2 && x < d.width - 2) << "a pixel under the bevel at " << x << "," << y;
            }
        EXPECT_GT(drawn, d.width * d.height / 5) << "too small to read";
    }
}

// The game turns each barrel about its picture's centre, which is the turret's pivot, and 0 is
// straight up: the barrel's pixels lie above the centre and reach up toward the muzzle, while
// below the centre there is only the turret.
TEST_F(BattlePictures, BarrelsPointUpFromThePictureCentre) {
    const int frames[24] = {3, 5, 3, 4, 5, 3, 4, 4, 3, 5, 4, 5, 4, 8, 3, 4, 4, 4, 5, 4, 3, 4, 4, 3};
    for (int k = 1; k <= 24; ++k) {
        for (int f = 1; f <= frames[k - 1]; ++f) {
            const std::string name = "top" + std::to_string(k) + "_" + std::to_string(f) + ".gif";
            SCOPED_TRACE(name);
            Decoded d;
            ASSERT_TRUE(Picture(name, &d));
            ASSERT_EQ(d.width, d.height) << "turned about its centre";
            int above = 0, below = 0, topRow = d.height;
            for (int y = 0; y < d.height; ++y)
                for (int x = 0; x < d.width; ++x) {
                    if (At(d, x, y) == 0xFFFF) continue;
                    (y < d.height / 2 ? above : below)++;
                    topRow = std::min(topRow, y);
                }
            EXPECT_GT(2 * above, 3 * below);
            EXPECT_LT(topRow, d.height / 2 - 14) << "the barrel reaches up from the pivot";
            // The turret sits on the pivot itself.
            EXPECT_NE(At(d, d.width / 2, d.height / 2), 0xFFFF);
        }
    }
}

}  // namespace
