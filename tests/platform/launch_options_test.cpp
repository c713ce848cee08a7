/*
 * Passes argument lists to ParseLaunchOptions and checks the return value, the filled
 * LaunchOptions and the error text. Parse builds the argv for each call, and each command line
 * gets a fresh LaunchOptions, so values from an earlier one cannot leak in. The last test holds
 * the usage text against a table of accepted options, by name and by count.
 */
#include "platform/launch_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Puts a program name in slot 0, as in a real argv; args is a copy, so the caller's list is
// untouched. The strings are literals behind a const_cast, so the parser must not write to them.
bool Parse(std::vector<const char*> args, LaunchOptions* options, std::string* error) {
    args.insert(args.begin(), "kovrane");
    return ParseLaunchOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), options, error);
}
}  // namespace

TEST(LaunchOptions, HeadlessCommandLine) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--data", "/tmp/g", "--seed", "7", "--step-ms", "20", "--passes", "100",
                       "--input", "in.txt", "--trace", "--resident-every", "500"},
                      &o, &error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/g");
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.stepMs, 20u);
    EXPECT_EQ(o.passes, 100);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_TRUE(o.trace);
    EXPECT_EQ(o.residentEvery, 500);
}

TEST(LaunchOptions, Defaults) {
    LaunchOptions o;
    std::string error;
    ASSERT_TRUE(Parse({}, &o, &error));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.stepMs, 33u);
    EXPECT_EQ(o.passes, -1);
    EXPECT_EQ(o.scale, 0);
    EXPECT_EQ(o.residentEvery, 10000);
}

TEST(LaunchOptions, RejectsBadInput) {
    // Covers an unknown option, a missing value, text in place of a number, zero where it is not
    // allowed, a value too large and a negative seed.
    for (std::vector<const char*> args : std::vector<std::vector<const char*>>{{"--bogus"},
                                                                               {"--passes"},
                                                                               {"--passes", "x"},
                                                                               {"--step-ms", "0"},
                                                                               {"--resident-every", "0"},
                                                                               {"--scale", "99"},
                                                                               {"--seed", "-1"}}) {
        LaunchOptions o;
        std::string error;
        EXPECT_FALSE(Parse(args, &o, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

TEST(LaunchOptions, HelpIsAnOptionNotAnError) {
    for (const char* flag : {"--help", "-h"}) {
        LaunchOptions o;
        std::string error;
        // Parsing succeeds with help set, even after other options, so a caller has to look at
        // help and not at the return value.
        ASSERT_TRUE(Parse({"--scale", "2", flag}, &o, &error)) << flag << ": " << error;
        EXPECT_TRUE(o.help) << flag;
    }
}

// The usage --help prints must list every option the parser takes, and only those.
TEST(LaunchOptions, UsageListsEveryOptionTheParserTakes) {
    const std::string usage = LaunchUsage();
    const std::vector<std::vector<const char*>> accepted = {
        {"--help"},     {"--scale", "2"},   {"--fullscreen"},          {"--data", "d"},
        {"--headless"}, {"--step-ms", "5"}, {"--passes", "3"},         {"--input", "f"},
        {"--trace"},    {"--seed", "1"},    {"--resident-every", "9"},
    };
    size_t listed = 0;
    // An option counts when two spaces stand before its dashes, so this depends on the layout of
    // the usage text. Going on from at + 1 avoids finding the same one twice.
    for (size_t at = usage.find("  --"); at != std::string::npos; at = usage.find("  --", at + 1)) ++listed;
    EXPECT_EQ(listed, accepted.size()) << usage;
    for (const auto& args : accepted) {
        LaunchOptions o;
        std::string error;
        EXPECT_TRUE(Parse(args, &o, &error)) << args[0] << ": " << error;
        // The space keeps a name from matching the start of a longer one. A new option needs a row
        // in accepted, or the count above no longer agrees.
        EXPECT_NE(usage.find(std::string(args[0]) + " "), std::string::npos)
            << args[0] << " missing from usage";
    }
}
