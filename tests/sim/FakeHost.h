#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Simulation.h"
#include "Spray.h"

// A stand-in for the window: a clock the test moves, and a record of what
// the loop asked for. The controls are the shared state's.
class FakeHost : public LoopHost {
public:
    FakeHost() { CountsPasses = true; }

    // What the loop showed of the controls.
    int riseDial = -1, fallDial = -1;
    int resets = 0;        // stopwatch resets shown
    int sliderChanges = 0; // slider moves shown

    // The loop's progress.
    int passes = 0; // passes begun
    int dispatches = 0;
    int waits = 0;
    int depth = 0, maxDepth = 0;
    bool paced = false;

    // The clock: each read advances it by readCostNs (the work done since the
    // last read); a wait jumps to its end.
    std::int64_t now = 1'000'000'000;
    std::int64_t readCostNs = 0;
    std::int64_t frameNs = 25'000'000; // a screen at 40 frames a second

    struct Call {
        char kind; // 'D' draw, 'E' erase, 'L' lines, 'P' present, 'R' reset background
        int x, y, r;
        double dist;
    };
    std::vector<Call> calls;

    // Test hooks: at step a of every pass, and in a real dispatch or wait.
    std::function<void(int pass)> onPass;
    std::function<void()> onDispatch;

    void PassBegins() override {
        ++passes;
        if (onPass)
            onPass(passes);
    }
    void ShowVoltageSlider() override { ++sliderChanges; }
    void SetRiseDialProgress(int progress) override { riseDial = progress; }
    void SetFallDialProgress(int progress) override { fallDial = progress; }
    void ShowStopwatchReset() override { ++resets; }
    void ShowFallButton() override {}
    void ResetBackground() override { calls.push_back({'R', 0, 0, 0, 0}); }
    void DrawScaleLines(bool on) override { calls.push_back({'L', on, 0, 0, 0}); }
    void DrawDroplet(int cx, int cy, int pixR, double dist) override {
        calls.push_back({'D', cx, cy, pixR, dist});
    }
    void EraseDroplet(int cx, int cy, int pixR) override {
        calls.push_back({'E', cx, cy, pixR, 0});
    }
    void PresentView() override { calls.push_back({'P', 0, 0, 0, 0}); }
    std::int64_t NowNs() override { return now += readCostNs; }
    void DispatchEvents() override {
        ++dispatches;
        if (onDispatch)
            onDispatch();
    }
    void WaitForEvents(std::int64_t untilNs) override {
        ++waits;
        if (untilNs > now)
            now = untilNs;
        if (onDispatch)
            onDispatch();
    }
    std::int64_t FrameIntervalNs() const override { return frameNs; }
    bool SteadyPace() const override { return paced; }
    void LoopEntered() override { maxDepth = ++depth > maxDepth ? depth : maxDepth; }
    void LoopLeft() override { --depth; }

    int Count(char kind) const {
        int n = 0;
        for (const Call& c : calls)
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
