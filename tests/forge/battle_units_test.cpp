// The ground units, choppers and race effects: every picture their loaders ask for, at the sizes
// of the unit and chopper tables with the keys the loaders pass, and the rules the battle's
// drawing puts on them.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "forge.h"
#include "manifest.h"

namespace {

struct Listed {
    std::string name, key, loader;
    int width = -1, height = -1;
};

std::vector<Listed> ReadList() {
    std::ifstream in(std::string(KOVRANE_TEST_DATA_DIR) + "/battle_unit_pictures.tsv");
    std::vector<Listed> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream ss(line);
        Listed l;
        std::string w, h;
        std::getline(ss, l.name, '\t');
        std::getline(ss, l.key, '\t');
        std::getline(ss, w, '\t');
        std::getline(ss, h, '\t');
        std::getline(ss, l.loader, '\t');
        if (w != "?") l.width = std::stoi(w);
        if (h != "?") l.height = std::stoi(h);
        out.push_back(l);
    }
    return out;
}

class BattleUnitPictures : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const auto& spec : forge::ReadManifestFolder(KOVRANE_FORGE_MANIFEST_DIR))
            s_specs[spec.name] = spec;
        std::vector<forge::PictureSpec> mine;
        for (const Listed& l : ReadList())
            if (s_specs.count(l.name)) mine.push_back(s_specs[l.name]);
        for (forge::Painted& p : forge::PaintAll(mine, forge::Options{}))
            s_painted[p.spec.name] = std::move(p);
    }
    static const forge::Picture565& Painted(const std::string& name) {
        static const forge::Picture565 kNone;
        auto it = s_painted.find(name);
        return it == s_painted.end() ? kNone : it->second.picture;
    }
    static std::map<std::string, forge::PictureSpec> s_specs;
    static std::map<std::string, forge::Painted> s_painted;
};
std::map<std::string, forge::PictureSpec> BattleUnitPictures::s_specs;
std::map<std::string, forge::Painted> BattleUnitPictures::s_painted;

TEST_F(BattleUnitPictures, EveryPictureIsMadeWithItsLoadersKeyAndItsTableSize) {
    std::vector<Listed> list = ReadList();
    ASSERT_EQ(list.size(), 148u + 161u + 124u);
    for (const Listed& l : list) {
        SCOPED_TRACE(l.name);
        auto it = s_specs.find(l.name);
        ASSERT_NE(it, s_specs.end()) << "missing picture";
        const forge::PictureSpec& spec = it->second;
        ASSERT_TRUE(spec.key.has_value());
        EXPECT_EQ(*spec.key, std::stoul(l.key, nullptr, 16));
        if (l.width > 0) {
            // Table sizes are the game's: the manifest states them and refuses any other.
            EXPECT_EQ(spec.width, l.width);
            EXPECT_EQ(spec.height, l.height);
            EXPECT_EQ(spec.check.kind, forge::CheckKind::kExact);
        }
        const forge::Painted& p = s_painted[l.name];
        EXPECT_EQ(p.error, "");
        EXPECT_FALSE(p.bytes.empty());
    }
}

// Units and choppers are placed by the bottom centre of their picture: they must reach its
// bottom edge, or they float above the ground line and their hit outlines miss them.
TEST_F(BattleUnitPictures, UnitsAndChoppersStandOnTheBottomRow) {
    int checked = 0;
    for (const Listed& l : ReadList()) {
        if (l.loader == "LoadRaceParticles") continue;
        // Bombs and falling paratroopers hang in the air by their nature.
        if (l.name.find("bomb") != std::string::npos || l.name.find("cluster") != std::string::npos) continue;
        if (l.name.find("_para_1") != std::string::npos || l.name.find("_para_2") != std::string::npos)
            continue;
        SCOPED_TRACE(l.name);
        const forge::Picture565& pic = Painted(l.name);
        ASSERT_GT(pic.width, 0);
        int lowest = -1, left = pic.width, right = -1;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                if (!pic.isKey[size_t(y) * pic.width + x]) {
                    lowest = y;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        // Side on, they fill their picture's width about its centre, as the table sized it;
        // turning, they show less of their length and may ride a pixel or two higher.
        bool turning = l.name.find("rotate") != std::string::npos || l.name.find("_4") != std::string::npos ||
                       l.name.find("_5") != std::string::npos;
        EXPECT_GE(lowest, pic.height - (turning ? 4 : 2));
        if (!turning && pic.width > 24) {
            EXPECT_LE(left, pic.width / 4);
            EXPECT_GE(right, pic.width - 1 - pic.width / 4);
        }
        // Soldiers stand across the centre column that the game puts on their position.
        EXPECT_LT(left, pic.width / 2);
        EXPECT_GT(right, pic.width / 2);
        ++checked;
    }
    EXPECT_GT(checked, 250);
}

// The HIALIMUS bomb plays seven steps from six files: the seventh column is the first file
// mirrored, so the first file must read the same both ways.
TEST_F(BattleUnitPictures, TheHialimusBombsFirstFrameIsItsOwnMirror) {
    const forge::Picture565& pic = Painted("r3_cluster_01.gif");
    ASSERT_EQ(pic.width, 17);
    int differ = 0;
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
            if (pic.px[size_t(y) * pic.width + x] != pic.px[size_t(y) * pic.width + (pic.width - 1 - x)])
                ++differ;
    EXPECT_EQ(differ, 0);
}

// Masked explosions are blended through their own green channel: while the fire burns, its
// core must carry high green (opacity), or the blast is drawn see-through.
TEST_F(BattleUnitPictures, MaskedExplosionsCarryTheirOpacityInGreen) {
    for (const char* row : {"exp_01_", "exp_02_", "exp_05_"}) {
        for (const char* frame : {"02", "05"}) {
            std::string name = std::string(row) + frame + ".gif";
            SCOPED_TRACE(name);
            const forge::Picture565& pic = Painted(name);
            ASSERT_GT(pic.width, 0);
            int opaque = 0;
            for (uint16_t c : pic.px)
                if (((c >> 6) & 31) >= 24) ++opaque;
            EXPECT_GT(opaque, pic.width * pic.height / 40);
        }
    }
}

}  // namespace
