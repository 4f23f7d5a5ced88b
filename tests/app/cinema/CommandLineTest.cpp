/*
 * Checks the program's start-up text handling: an argument list goes in, and options or one exact
 * error text come out. ParseCommandLine hands back both in one result, with an empty error
 * standing for success. Scene names take a second step: ResolveScene matches the asked name
 * against a list, and UnknownSceneError turns a failed match, its suggestion and the same list
 * into the message. Error texts are compared whole, so changing a word in one means changing it
 * here too.
 */
#include <gtest/gtest.h>

#include "CommandLine.h"

using Cinema::ParseCommandLine;

TEST(CommandLine, ReadsEveryFlag) {
    // Both spellings of a value are covered: a separate argument, as in "--seconds" "2.5", and one
    // joined by an equals sign, as in "--seed=42".
    auto r = ParseCommandLine({"--headless", "--autoplay", "--seconds", "2.5", "--scene", "Sandbox",
                               "--data-dir", "/tmp/d", "--seed=42", "--screenshot", "out.png", "--realtime",
                               "--offline", "--verbose", "--report", "reports/1"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless && o.autoplay && o.realtime && o.offline && o.verbose);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.scene, "Sandbox");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.screenshot, "out.png");
    EXPECT_EQ(o.reportDir, "reports/1");
}

TEST(CommandLine, BadFlagsAndValuesAreErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // A missing value and a refused value have different texts for --seconds, while "--report" and
    // "--report=" count as the same omission. "inf" reads as a number but is turned down like
    // "abc", and 4294967296 is one past the largest seed.
    const Case cases[] = {
        {{"--fly"}, "unknown option '--fly'"},
        {{"--seconds"}, "--seconds needs a number of seconds"},
        {{"--seconds", "abc"}, "--seconds needs a positive number of seconds, not 'abc'"},
        {{"--seconds", "-1"}, "--seconds needs a positive number of seconds, not '-1'"},
        {{"--seconds", "inf"}, "--seconds needs a positive number of seconds, not 'inf'"},
        {{"--seed", "-3"}, "--seed needs a whole number from 0 to 4294967295, not '-3'"},
        {{"--seed", "4294967296"}, "--seed needs a whole number from 0 to 4294967295, not '4294967296'"},
        {{"--scene="}, "--scene needs a scene name"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--report"}, "--report needs a folder"},
        {{"--report="}, "--report needs a folder"},
        {{"--services"}, "--services needs an address"},
        {{"--services", "ftp://host/x"},
         "--services needs an http or https address such as http://127.0.0.1:8765, not 'ftp://host/x'"},
        {{"--services", "http://"},
         "--services needs an http or https address such as http://127.0.0.1:8765, not 'http://'"},
        {{"--services", "http://a b"},
         "--services needs an http or https address such as http://127.0.0.1:8765, not 'http://a b'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.args).error, c.error);
    }
}

TEST(CommandLine, ServicesTakesAnHttpAddressWithoutItsTrailingSlash) {
    EXPECT_EQ(ParseCommandLine({"--services", "http://127.0.0.1:8765/"}).options.servicesUrl,
              "http://127.0.0.1:8765");
    // The scheme is accepted in capitals and kept as typed; without a slash at the end nothing is
    // cut off.
    EXPECT_EQ(ParseCommandLine({"--services=HTTPS://example.test"}).options.servicesUrl,
              "HTTPS://example.test");
    EXPECT_EQ(ParseCommandLine({}).options.servicesUrl, "");
}

// A scene is found whatever the letter case; a name that fits none gets the nearest offered when it
// looks like a slip.
TEST(CommandLine, SceneNamesIgnoreCaseAndSlipsGetASuggestion) {
    const std::vector<std::string> scenes = {"Boot", "Plugin", "Stacks", "Sandbox"};
    struct Case {
        const char* asked;
        const char* scene;
        const char* suggestion;
    };
    // An empty scene means no match. "boat" is one letter from "Boot" and gets it as a suggestion;
    // "x" and "Nowhere" are too far from every name, so both fields stay empty.
    const Case cases[] = {
        {"Stacks", "Stacks", ""},   {"stacks", "Stacks", ""},
        {"SANDBOX", "Sandbox", ""}, {"Stackz", "", "Stacks"},
        {"sandbx", "", "Sandbox"},  {"Nowhere", "", ""},
        {"boat", "", "Boot"},       {"x", "", ""},
    };
    for (const Case& c : cases) {
        const Cinema::SceneChoice choice = Cinema::ResolveScene(c.asked, scenes);
        EXPECT_EQ(choice.scene, c.scene) << c.asked;
        EXPECT_EQ(choice.suggestion, c.suggestion) << c.asked;
    }
    // Two scenes that differ only in case: the exact one wins, another spelling picks neither.
    EXPECT_EQ(Cinema::ResolveScene("stacks", {"Stacks", "stacks"}).scene, "stacks");
    EXPECT_EQ(Cinema::ResolveScene("STACKS", {"Stacks", "stacks"}).scene, "");
    EXPECT_EQ(Cinema::UnknownSceneError("Stackz", Cinema::ResolveScene("Stackz", scenes), scenes),
              "no scene named 'Stackz'; did you mean 'Stacks'? (scenes: Boot, Plugin, Stacks, Sandbox)");
    EXPECT_EQ(Cinema::UnknownSceneError("Nowhere", Cinema::ResolveScene("Nowhere", scenes), scenes),
              "no scene named 'Nowhere' (scenes: Boot, Plugin, Stacks, Sandbox)");
}

TEST(CommandLine, RunSummaryCountsFramesAsWords) {
    // One frame takes the singular. 1/60 s is shown as 0.017 and 0.0125 s as 0.013, but the rate
    // comes from the unrounded time: 1 / 0.0125 = 80.
    EXPECT_EQ(Cinema::RunSummary(1, 1.0 / 60.0, 0.0125),
              "Ran 1 frame (0.017 s simulated) in 0.013 s, 80 frames per second");
    EXPECT_EQ(Cinema::RunSummary(120, 2.0, 0.5),
              "Ran 120 frames (2 s simulated) in 0.5 s, 240 frames per second");
}
