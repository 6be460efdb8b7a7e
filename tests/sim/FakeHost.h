#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Simulation.h"
#include "Spray.h"

// A stand-in for the window: a clock the test moves, a record of what the
// loop asked for, and the window's frame timer, which calls the loop call by
// call (Drive). The controls are the shared state's.
class FakeHost : public LoopHost {
public:
    FakeHost() { CountsPasses = true; }

    // What the loop showed of the controls.
    int riseDial = -1, fallDial = -1;
    int resets = 0;        // stopwatch resets shown
    int sliderChanges = 0; // slider moves shown

    // The loop's progress.
    int passes = 0;  // passes begun
    int calls = 0;   // calls of the loop
    int waits = 0;   // calls that came later than the one before ended
    int entered = 0; // motions started
    int left = 0;    // motions ended
    bool paced = false;

    // The clock: each read advances it by readCostNs (the work done since the
    // last read); a wait for the next call jumps to its time. Reads cost a
    // millisecond unless a test says otherwise, so that a call without the
    // pace ends at its first look at the clock.
    std::int64_t now = 1'000'000'000;
    std::int64_t readCostNs = 1'000'000;
    std::int64_t frameNs = 25'000'000; // a screen at 40 frames a second

    struct Call {
        char kind; // 'D' draw, 'E' erase, 'L' lines, 'P' present, 'R' reset background
        int x, y, r;
        double dist;
    };
    std::vector<Call> drawn;

    // Test hooks: at step a of every pass, and between two calls, where the
    // toolkit runs the handlers (the dispatch point of the pending pass).
    std::function<void(int pass)> onPass;
    std::function<void()> betweenCalls;
    // Asks the driver to end the motion at the next dispatch point, as
    // "Löschen" or the end of the program would.
    bool stopWanted = false;

    // The window's frame timer: waits for each call's time, lets the handlers
    // run, and calls the loop, until the motion ends or `maxCalls` calls.
    void Drive(SimulationLoop& loop, int maxCalls = 10'000'000) {
        while (loop.Running() && maxCalls-- > 0) {
            if (loop.NextCallNs() > now) {
                now = loop.NextCallNs();
                ++waits;
            }
            if (betweenCalls)
                betweenCalls();
            if (stopWanted)
                loop.Stop();
            if (!loop.Running())
                break;
            ++calls;
            loop.Run();
        }
    }

    void PassBegins() override {
        ++passes;
        if (onPass)
            onPass(passes);
    }
    void LoopMovedVoltageSlider() override { ++sliderChanges; }
    void SetRiseDialProgress(int progress) override { riseDial = progress; }
    void SetFallDialProgress(int progress) override { fallDial = progress; }
    void StopwatchWasReset() override { ++resets; }
    void ShowFallButton() override {}
    void ResetBackground() override { drawn.push_back({'R', 0, 0, 0, 0}); }
    void DrawScaleLines(bool on) override { drawn.push_back({'L', on, 0, 0, 0}); }
    void DrawDroplet(int cx, int cy, int pixR, double dist) override {
        drawn.push_back({'D', cx, cy, pixR, dist});
    }
    void EraseDroplet(int cx, int cy, int pixR) override {
        drawn.push_back({'E', cx, cy, pixR, 0});
    }
    void PresentView() override { drawn.push_back({'P', 0, 0, 0, 0}); }
    std::int64_t NowNs() override { return now += readCostNs; }
    std::int64_t FrameIntervalNs() const override { return frameNs; }
    bool SteadyPace() const override { return paced; }
    void LoopEntered() override { ++entered; }
    void LoopLeft() override { ++left; }

    int Count(char kind) const {
        int n = 0;
        for (const Call& c : drawn)
            n += c.kind == kind;
        return n;
    }
};

// A generator that returns scripted values and records what was asked of it.
class ScriptedSource : public UniformSource {
public:
    std::vector<int> values; // cycled; each clamped to the range asked for
    std::vector<int> asked;
    int Below(int n) override {
        asked.push_back(n);
        const int v = values.empty() ? 0 : values[(asked.size() - 1) % values.size()];
        return v < 0 ? 0 : (v >= n ? n - 1 : v);
    }
};
