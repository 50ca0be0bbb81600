#pragma once

// The answer to a go/stop question, and to the four-of-a-kind one (go on, or stop and win). The
// match flow, the question on the screen and auto play all speak it, so nobody has to remember
// which of them counts go as 1.
enum class GoStopAnswer : int {
    Stop = 0,
    Go = 1,
};

// As MatchFlow::answer takes it.
constexpr int answerValue(GoStopAnswer a) {
    return static_cast<int>(a);
}

// An answer value read back: anything but Stop goes on, as the flow has always taken it.
constexpr GoStopAnswer goStopAnswer(int value) {
    return value == 0 ? GoStopAnswer::Stop : GoStopAnswer::Go;
}
