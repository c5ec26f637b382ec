// The command line: every option read, and every bad value refused with a message.
#include "platform/app/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::app::Options;
using engine::app::Parse;

TEST(Options, EveryOptionIsRead) {
    Options o;
    // Parse returns an empty optional on success and the message otherwise, so false means that
    // the line was accepted.
    ASSERT_FALSE(
        Parse({"--seed", "42", "--data-dir", "/tmp/d", "--headless", "--screenshot", "a.png", "--after",
               "2.5", "--quit-after", "0", "--size", "1080x2340", "--scene", "Lobby", "--verbose",
               "--screenshot-canvas"},
              o));
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_DOUBLE_EQ(o.screenshotAfter, 2.5);
    EXPECT_TRUE(o.screenshotCanvas);
    // Zero is a proper time here, which is why the default has to be a negative number.
    EXPECT_DOUBLE_EQ(o.quitAfter, 0);
    EXPECT_EQ(o.width, 1080);
    EXPECT_EQ(o.height, 2340);
    EXPECT_EQ(o.scene, "Lobby");
    EXPECT_TRUE(o.verbose);
    EXPECT_FALSE(o.help || o.version);

    Options d;
    ASSERT_FALSE(Parse({}, d));
    // The seed has no default, so a caller can tell a chosen seed from none.
    EXPECT_FALSE(d.seed.has_value());
    EXPECT_FALSE(d.headless);
    EXPECT_DOUBLE_EQ(d.screenshotAfter, 1.0);
    EXPECT_LT(d.quitAfter, 0); // never
    EXPECT_EQ(d.width, 540);
    EXPECT_EQ(d.height, 960);

    Options h;
    ASSERT_FALSE(Parse({"-h", "--version"}, h));
    EXPECT_TRUE(h.help && h.version);
}

TEST(Options, BadValuesAreRefusedWithTheirReason) {
    struct Case {
        // Each message is compared word for word. A --size without a value gets a shorter message
        // than one that cannot be used, and a size can be refused for being too small or too
        // large. nan needs care because it reads as a number and yet compares false with any
        // bound.
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--seed"}, "--seed needs a whole number"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--seed", "7x"}, "--seed needs a whole number"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--screenshot"}, "--screenshot needs a file name"},
        {{"--after", "-1"}, "--after needs a number of seconds"},
        {{"--after", "nan"}, "--after needs a number of seconds"},
        {{"--quit-after", "soon"}, "--quit-after needs a number of seconds"},
        {{"--size", "540"}, "--size needs WxH, for example 540x960"},
        {{"--size", "32x32"}, "--size needs WxH, for example 540x960"},
        {{"--size", "9000x960"}, "--size needs WxH, for example 540x960"},
        {{"--size", "540x960x2"}, "--size needs WxH, for example 540x960"},
        {{"--size"}, "--size needs WxH"},
        {{"--scene", ""}, "--scene needs a name"},
        {{"--fullscreen"}, "unknown option: --fullscreen"},
        {{"lobby"}, "unknown option: lobby"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        // Fresh for each case, so nothing carries over from the one before.
        Options o;
        auto error = Parse(c.args, o);
        // Must stop here when there is no message, since the next line dereferences it.
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(*error, c.error);
    }
}
