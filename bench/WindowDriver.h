#pragma once

// The window driven from outside for the benchmarks, without any hook in the
// program: the window is driven from inside the loop's event dispatch by a
// QTimer, as the window tests do. Passes are counted with a droplet as the
// clock: with the voltage fixed, every droplet moves at its terminal
// velocity, so one pass moves it by exactly VY * dt and the passes between two
// looks are dY / (VY * dt), rounded (in Real: exact to far below one
// pass). The same timer puts a droplet back to where it was sprayed when it
// has moved 50 pixels away, so that none leaves the lens and the droplet count
// stays what it is; the droplet is then redrawn as after any move. A second
// run with the rise stopwatch started cross-checks the count against
// State.RiseTime, which sums dt for every pass.

#include "Droplet.h"

class MainWindow;
class LensSurface;
class QAbstractButton;
class QRadioButton;
class QSlider;

// One run of the loop in the window: how it is set up, and what it measured.
struct LoopRun {
    // Set up.
    int droplets = 5;
    Real speed = 2;
    bool paced = false;
    bool stopwatch = false; // start the rise stopwatch for the measurement
    // Interleave the kernel: at every look the timer runs the kernel for this
    // long on a copy of the loop's droplets (0: no kernel during the run).
    // Its time is not counted as the loop's.
    double kernelSliceSeconds = 0;
    double warmupSeconds = 0.3;
    // How often the driver's timer looks at the loop (ms). Every look is a
    // wake-up of the process that the program alone would not have; where
    // the run is watched from outside at the steady pace, the droplets move
    // a few pixels in a tenth of a second and the timer looks that seldom.
    int lookMs = 10;
    double seconds = 2.0;
    // Print "measuring" and "measured" on their own lines the moment the
    // measurement begins and ends, for a process that watches from outside.
    bool markers = false;
    // Mark the clock droplet (the fastest, so its ring moves most) once the
    // droplets are sprayed.
    bool mark = false;

    // Results.
    long long passes = 0;         // by the droplet clock
    Real riseTime = 0;            // State.RiseTime at the end (stopwatch runs)
    Real simSeconds = 0;          // passes * dt
    double wallSeconds = 0;       // less the interleaved kernel's
    double fullWallSeconds = 0;   // the whole measurement
    double cpuSeconds = 0;        // the whole process, every thread
    double threadCpuSeconds = 0;  // the loop's thread
    long long frames = 0;         // PaintBox1 repaints
    long long dispatches = 0;     // calls into the event dispatcher
    double serverCpuSeconds = -1; // the X server's, when known
    long long rewinds = 0;
    bool countChanged = false;  // a droplet left, or a spray missed
    long long kernelPasses = 0; // in the interleaved slices
    double kernelWallSeconds = 0, kernelCpuSeconds = 0;
    DropletList atStart; // the droplets when the measurement began
    Real dt = 0;
};

class WindowDriver {
public:
    explicit WindowDriver(MainWindow& window);

    // Sprays, warms up, measures and clears, as `run` says; fills in its results.
    void Run(LoopRun& run);

private:
    MainWindow& form_;
    LensSurface* box_;
    QSlider* speedSlider_;
    QRadioButton* lines_;
    QAbstractButton* spray_;
    QAbstractButton* clear_;
};
