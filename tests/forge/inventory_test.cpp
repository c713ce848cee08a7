// The whole inventory: every picture any loader of the game asks for is in the generated pack.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// Takes the first word of each index line and ignores what follows it. An index that cannot be
// opened yields an empty set rather than an error, so the caller has to check for that.
std::set<std::string> IndexNames() {
    std::ifstream in(std::string(KOVRANE_GAME_DIR) + "/images/index.txt");
    std::set<std::string> names;
    std::string name, line;
    while (std::getline(in, line)) {
        std::stringstream(line) >> name;
        names.insert(name);
    }
    return names;
}

TEST(Inventory, ThePackHoldsEveryPictureTheGameAsksFor) {
    const std::set<std::string> pack = IndexNames();
    // Stops here when the index is absent or empty, instead of reporting every picture as missing.
    ASSERT_FALSE(pack.empty());
    std::ifstream in(std::string(KOVRANE_TEST_DATA_DIR) + "/inventory_pictures.tsv");
    ASSERT_TRUE(in) << "inventory list";
    std::string line, missing;
    int count = 0, absent = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::string name = line.substr(0, line.find('\t'));
        ++count;
        if (!pack.count(name)) {
            // Counts every absent picture but names only the first twenty, to keep the failure
            // message readable.
            if (++absent <= 20) missing += " " + name;
        }
    }
    // Pins the length of the list, so a truncated one cannot pass; change the number together with
    // the list.
    EXPECT_EQ(count, 1554);
    EXPECT_EQ(absent, 0) << "missing:" << missing;
}

}  // namespace
