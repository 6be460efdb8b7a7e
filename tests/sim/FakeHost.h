#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Simulation.h"
#include "Spray.h"

// A stand-in for the window: controls as plain values, a clock the test
// moves, and a record of what the loop asked for.
class FakeHost : public LoopHost {
public:
    explicit FakeHost(SharedState& state) : state_(state) {}

    // Controls.
    int sliderPosition = 405;
    bool lines = false;
    bool withField = false; // else "ohne E-Feld"
    bool fallEnabled = false;
    int riseDial = -1, fallDial = -1;
    int resets = 0;
    int sliderChanges = 0;

    // The loop's progress.
    int passes = 0; // step a of each pass reads the slider
    int dispatches = 0;
    int waits = 0;
    int depth = 0, maxDepth = 0;
    bool paced = false;

    // The clock: each read advances it by readCostNs (the work done since the
    // last read); a wait jumps to its end.
    std::int64_t now = 1'000'000'000;
    std::int64_t readCostNs = 0;

    struct Call {
        char kind; // 'D' draw, 'E' erase, 'L' lines, 'P' present, 'R' reset background
        int x, y, r;
        double dist;
    };
    std::vector<Call> calls;

    // Test hooks: at step a of every pass, and in a real dispatch or wait.
    std::function<void(int pass)> onPass;
    std::function<void()> onDispatch;

    int VoltageSliderPosition() const override {
        auto* self = const_cast<FakeHost*>(this);
        ++self->passes;
        if (self->onPass)
            self->onPass(self->passes);
        return sliderPosition;
    }
    void SetVoltageSliderPosition(int position) override {
        position = position < 0 ? 0 : (position > 500 ? 500 : position);
        if (position == sliderPosition)
            return;
        sliderPosition = position;
        ++sliderChanges;
        state_.Voltage = 500 - position; // the slider's change handler
    }
    bool LinesChecked() const override { return lines; }
    bool WithoutFieldChecked() const override { return !withField; }
    bool WithFieldChecked() const override { return withField; }
    void SetRiseDialProgress(int progress) override { riseDial = progress; }
    void SetFallDialProgress(int progress) override { fallDial = progress; }
    void SetFallButtonEnabled(bool enabled) override { fallEnabled = enabled; }
    void ClickReset() override {
        ++resets;
        fallEnabled = true;
        state_.RiseTime = state_.FallTime = 0;
        state_.Rising = state_.Falling = false;
        state_.RiseCount = state_.FallCount = 0;
    }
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
    bool SteadyPace() const override { return paced; }
    void LoopEntered() override { maxDepth = ++depth > maxDepth ? depth : maxDepth; }
    void LoopLeft() override { --depth; }

    int Count(char kind) const {
        int n = 0;
        for (const Call& c : calls)
            n += c.kind == kind;
        return n;
    }

private:
    SharedState& state_;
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
