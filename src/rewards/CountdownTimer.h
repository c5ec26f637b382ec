#pragma once
// A countdown to a stored end time: it survives restarts by keeping the end in a save-file entry,
// ticks once a second, and reports the time left as a value and as a short text ("01h 05m 09s").
// No stored entry means no countdown runs; the entry is removed when the countdown completes.
//
// The end is a local date-time, so a countdown goes on while the game is closed and ends at the first
// tick after the next start. A clock set back never makes a countdown longer than one `targetTime`.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

#include <chrono>
#include <string>

namespace Kelvane {

using TimeSpan = std::chrono::duration<double>;

class CountdownTimer : public engine::Component {
public:
    static constexpr const char* kCompleteText = "Complete";

    // The length of one countdown: hours, minutes, seconds.
    engine::Vec3 targetTime{0, 0, 0};
    // The save-file entry holding the end time.
    std::string timerKey;

    double countDownDate = 0; // the end, as a local date-time (see WallClock)
    std::string timeDistanceString;
    bool isTimerRunning = false;

    engine::Event<> OnCountdownCompleteEvent;
    engine::Event<TimeSpan> OnCountdownUpdateEvent;
    engine::Event<const std::string&> OnCountdownStringUpdateEvent;

    // Run when the component starts.
    void Init();
    // Starts a new countdown of targetTime from now.
    void SetupTime();
    // True when no countdown runs.
    bool IsComplete();
    // Reads the stored end time; false when there is none (an unreadable one is logged and removed).
    bool LoadData();
    // One tick.
    void TimeCounter();
    static std::string GetTimeString(TimeSpan span);

    // The time left now (negative once the end has passed).
    TimeSpan Remaining() const;
    // The seconds left, rounded to the nearest whole second (halves to even).
    int RemainingSeconds() const;
    double CycleSeconds() const;

protected:
    void Start() override;

private:
    engine::Routine Ticker();
    // A clock set back leaves at most one whole cycle to wait.
    void HoldToOneCycle();
    bool hasDate_ = false;
};

} // namespace Kelvane
