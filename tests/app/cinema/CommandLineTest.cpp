#include <gtest/gtest.h>

#include "CommandLine.h"

using Cinema::ParseCommandLine;

TEST(CommandLine, ReadsEveryFlag) {
    auto r = ParseCommandLine({"--headless", "--autoplay", "--seconds", "2.5", "--scene", "Sandbox",
                               "--data-dir", "/tmp/d", "--seed=42", "--screenshot", "out.png", "--realtime",
                               "--offline", "--verbose"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless && o.autoplay && o.realtime && o.offline && o.verbose);
    EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
    EXPECT_EQ(o.scene, "Sandbox");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.screenshot, "out.png");
}

TEST(CommandLine, BadFlagsAndValuesAreErrors) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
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
    EXPECT_EQ(ParseCommandLine({"--services=HTTPS://example.test"}).options.servicesUrl,
              "HTTPS://example.test");
    EXPECT_EQ(ParseCommandLine({}).options.servicesUrl, "");
}
