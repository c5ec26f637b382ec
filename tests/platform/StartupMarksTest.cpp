// The start-up moments the benchmark reads through a pipe: each written once, in the order reached.
#include "platform/app/StartupMarks.h"
#include "platform/core/AppInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

using engine::app::StartupMarks;

std::string Drain(int fd) {
    std::string out;
    char buf[256];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        out.append(buf, size_t(n));
    return out;
}

// The names of the lines, without their times.
std::string Names(const std::string& lines) {
    std::string names;
    size_t at = 0;
    while (at < lines.size()) {
        size_t end = lines.find('\n', at);
        if (end == std::string::npos) break;
        std::string line = lines.substr(at, end - at);
        names += line.substr(0, line.find(' ')) + ";";
        at = end + 1;
    }
    return names;
}

TEST(StartupMarksTest, EachMomentIsWrittenOnceWhenReached) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
    const std::string variable = engine::AppInfo::Get().envPrefix + "_STARTUP_FD";
    ::setenv(variable.c_str(), std::to_string(fds[1]).c_str(), 1);
    StartupMarks::ResetForTests();

    StartupMarks::AfterNextFrame("scene-ready");
    StartupMarks::Reach("booted");
    StartupMarks::Reach("booted");
    EXPECT_EQ(Names(Drain(fds[0])), "booted;") << "the frame-bound one waits for a frame";
    StartupMarks::FrameShown();
    StartupMarks::FrameShown();
    StartupMarks::AfterNextFrame("scene-ready"); // already reached: not again
    StartupMarks::FrameShown();
    EXPECT_EQ(Names(Drain(fds[0])), "first-frame;scene-ready;");

    // A value that is no descriptor number is ignored.
    ::setenv(variable.c_str(), "stdout", 1);
    StartupMarks::Reach("later");
    EXPECT_EQ(Drain(fds[0]), "");

    ::unsetenv(variable.c_str());
    StartupMarks::ResetForTests();
    ::close(fds[0]);
    ::close(fds[1]);
}

} // namespace
