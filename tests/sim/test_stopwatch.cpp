#include <gtest/gtest.h>

#include <string>

#include "SharedState.h"
#include "Stopwatch.h"

namespace {

// Presses F "Fallen", S "Steigen", P "Stopp", R "Reset" in turn, each only
// while the student could press it: when it shows and answers.
void Press(SharedState& s, const std::string& presses) {
    for (char c : presses) {
        switch (c) {
        case 'F':
            ASSERT_TRUE(!RiseOffered(s) && FallEnabled(s)) << presses;
            StartFall(s);
            break;
        case 'S':
            ASSERT_TRUE(RiseOffered(s) && RiseEnabled(s)) << presses;
            StartRise(s);
            break;
        case 'P':
            ASSERT_NE(s.Phase, StopwatchPhase::Stopped) << presses;
            StopTiming(s);
            break;
        case 'R':
            ASSERT_EQ(s.Phase, StopwatchPhase::Stopped) << presses;
            ResetStopwatch(s);
            break;
        }
    }
}

// The buttons that show: F/S for "Fallen"/"Steigen", P/R for "Stopp"/"Reset";
// lower case when disabled.
std::string Buttons(const SharedState& s) {
    std::string b;
    b += RiseOffered(s) ? (RiseEnabled(s) ? 'S' : 's') : (FallEnabled(s) ? 'F' : 'f');
    b += s.Phase == StopwatchPhase::Stopped ? 'R' : 'P';
    return b;
}

struct Case {
    const char* name;
    const char* presses;
    const char* buttons;
    StopwatchPhase phase;
    int rises, falls;
    PlateState plates;
    bool sprayEnabled;
};

class Transitions : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(Transitions, FollowThePresses) {
    const Case& c = GetParam();
    SharedState s;
    s.FallAllowed = true; // as after a spray
    s.Fall = FallMode::WithField;
    Press(s, c.presses);
    EXPECT_EQ(Buttons(s), c.buttons);
    EXPECT_EQ(s.Phase, c.phase);
    EXPECT_EQ(s.RiseCount, c.rises);
    EXPECT_EQ(s.FallCount, c.falls);
    EXPECT_EQ(s.Plates, c.plates);
    EXPECT_EQ(SprayEnabled(s), c.sprayEnabled);
}

INSTANTIATE_TEST_SUITE_P(
    Stopwatch, Transitions,
    ::testing::Values(
        Case{"ready", "", "FP", StopwatchPhase::Ready, 0, 0, PlateState::FieldOn, true},
        Case{"falling", "F", "SP", StopwatchPhase::Falling, 0, 1, PlateState::FieldReversed, false},
        Case{"rising", "FS", "FP", StopwatchPhase::Rising, 1, 1, PlateState::FieldOn, false},
        Case{"fallingAgain", "FSF", "SP", StopwatchPhase::Falling, 1, 2, PlateState::FieldReversed,
             false},
        Case{"stoppedWhileFalling", "FP", "sR", StopwatchPhase::Stopped, 0, 1,
             PlateState::FieldReversed, false},
        Case{"stoppedWhileRising", "FSP", "fR", StopwatchPhase::Stopped, 1, 1, PlateState::FieldOn,
             false},
        Case{"stoppedWhenReady", "P", "fR", StopwatchPhase::Stopped, 0, 0, PlateState::FieldOn,
             true},
        // The reset keeps the plates as the last fall left them.
        Case{"resetAfterAFall", "FPR", "FP", StopwatchPhase::Ready, 0, 0, PlateState::FieldReversed,
             true}),
    [](const auto& row) { return row.param.name; });

// A fall without field leaves both plates black.
TEST(Stopwatch, FallWithoutFieldBlackensThePlates) {
    SharedState s;
    s.FallAllowed = true;
    StartFall(s);
    EXPECT_EQ(s.Plates, PlateState::FieldOff);
}

// The first fall after a reset saves the slider; every rise restores it and
// reports whether the slider moved, with the voltage following it.
TEST(Stopwatch, FirstFallSavesTheSliderAndEveryRiseRestoresIt) {
    SharedState s;
    s.FallAllowed = true;
    VoltageSliderMoved(s, 300);
    StartFall(s);
    VoltageSliderMoved(s, 200);
    EXPECT_TRUE(StartRise(s));
    EXPECT_EQ(s.SliderPosition, 300);
    EXPECT_EQ(s.Voltage, 200);
    VoltageSliderMoved(s, 100);
    StartFall(s); // the second fall saves nothing
    EXPECT_TRUE(StartRise(s));
    EXPECT_EQ(s.SliderPosition, 300);
    StartFall(s);
    EXPECT_FALSE(StartRise(s)) << "the slider stood at the saved place already";
    StopTiming(s);
    ResetStopwatch(s);
    VoltageSliderMoved(s, 450);
    StartFall(s);
    VoltageSliderMoved(s, 10);
    StartRise(s);
    EXPECT_EQ(s.SliderPosition, 450);
    EXPECT_EQ(s.SavedSliderPosition, 450);
}

// A program step clamps to the slider's range and moves it only on a change.
TEST(VoltageSlider, ProgramStepsClampAndReportAChange) {
    SharedState s;
    EXPECT_TRUE(SetVoltageSlider(s, 900));
    EXPECT_EQ(s.SliderPosition, 500);
    EXPECT_EQ(s.Voltage, 0);
    EXPECT_FALSE(SetVoltageSlider(s, 500));
    EXPECT_TRUE(SetVoltageSlider(s, -3));
    EXPECT_EQ(s.Voltage, 500);
}
