#pragma once

#include <array>

#include "Real.h"

// What a step of the equations of motion (Motion.h) needs of a droplet's
// radius and of the time step: derived by the step when the radius or the
// time step differs from the ones they belong to, and kept until then. The
// time step changes with the speed setting and the droplet count; a droplet's
// radius never changes, so a droplet derives them in its first step and again
// only when the time step changes. A new droplet has none yet.
struct TStepConstants {
    double Radius = -1; // m, the radius they belong to (-1: none yet)
    Real TimeStep = 0;  // s, the time step they belong to
    Real Weight = 0;    // N, -m g
    Real Drag = 0;      // kg/s, -6 pi eta r: the Stokes force per unit velocity
    Real Inertia = 0;   // kg, m plus the mass guard
    Real SubStep = 0;   // s, the time step over SubSteps
    int SubSteps = 0;   // equal parts the time step is split into
};

// One simulated oil droplet between the capacitor plates.
//
// Positions are physical, in metres relative to the centre of the lens, x to
// the right and y upwards. Only the vertical motion is simulated: X never
// changes after creation. PixX/PixY are the droplet's pixel in the
// 440 x 440 magnifier view (origin top left, y downwards).
struct TDroplet {
    Real X = 0;        // m, fixed at creation
    Real Y = 0;        // m, up positive
    Real VY = 0;       // m/s, up positive
    Real AY = 0;       // m/s^2 of the latest step
    int PixX = 0;      // view column
    int PixY = 0;      // view row after the latest step
    int OldPixX = 0;   // view column before the latest step (= PixX)
    int OldPixY = 0;   // view row before the latest step
    double Charge = 0; // C, positive
    double Radius = 0; // m
    int Number = 0;    // 1, 2, ... in the order added, from 1 again after "Löschen"
    TStepConstants Step;
};

// Room for this many droplets; the spray keeps the list at 45 or less.
constexpr int MaxDroplets = 100;

// The droplet list: entries 1..DropletCount of Droplets are alive (index 0 is
// unused so that the indices read as a student counts them).
struct DropletList {
    std::array<TDroplet, MaxDroplets + 1> Droplets{};
    int DropletCount = 0;
    int DropletsNumbered = 0; // the Number of the latest droplet added
};

// Appends a droplet at position (x, y) with vertical velocity vy, numbered
// next after the one added before it. Charge and radius are stored in double
// precision. Nothing is drawn: a new droplet shows up in the view when its
// pixel row first changes. A full list is left alone.
void AddDroplet(DropletList& list, Real x, Real y, Real vy, Real charge, Real radius);

// Removes the droplet at the 1-based index; the ones behind it move down one
// place, keeping their order. An index outside 1..DropletCount does nothing.
void DeleteDroplet(DropletList& list, int index);
