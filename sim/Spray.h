#pragma once

#include <cstdint>
#include <random>

#include "Droplet.h"

// A source of uniformly distributed integers. The program has one, seeded once
// at start-up from a high-resolution clock; tests seed their own or script it.
class UniformSource {
public:
    virtual ~UniformSource() = default;
    // A uniformly distributed integer in 0..n-1 (n >= 1).
    virtual int Below(int n) = 0;
};

// The 64-bit Mersenne Twister, which the C++ standard defines bit for bit,
// scaled to 0..n-1 by multiplying (Lemire's method, with rejection, so every
// value is equally likely). The standard leaves std::uniform_int_distribution
// to each library, and the browser build's library draws differently; this is
// the method GCC's library uses for a 64-bit engine, so a seed gives the same
// droplets everywhere, as it always did on Linux and Windows.
class RandomSource final : public UniformSource {
public:
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}
    void Seed(std::uint64_t seed) { engine_.seed(seed); }
    int Below(int n) override;

private:
    std::mt19937_64 engine_;
};

// Droplets per spray.
constexpr int DropletsPerSpray = 5;
// "Sprühen" adds none while more than this many droplets are there, so the
// list never holds more than SprayLimit + DropletsPerSpray = 45.
constexpr int SprayLimit = 40;
static_assert(SprayLimit + DropletsPerSpray <= MaxDroplets, "a spray always finds room");

// Appends five random droplets at rest, drawing four integers for each, in
// this order: a in 0..25, b in 0..79, c in 0..9, k in 0..79. Each value is
// computed in long double, whatever the kernel's type (Real.h), and rounded
// to double. A spray is a few dozen operations, cheap even where long double
// is a software float; and where long double is wider than double (the x87
// type, the 128-bit float of WebAssembly and ARM64) every draw gives the
// same double. In double arithmetic some would come out a unit of the last
// place away (1.09 um, 7 e):
//   x      = (a * 1e-4 - 0.0013) * 0.02   -2.6e-5 .. 2.4e-5 m, steps of 2e-6 m
//   y      = (b * 1e-5 - 0.0004) * 0.02   -8e-6 .. 7.8e-6 m, steps of 2e-7 m
//   charge = (c + 1) * e                  1 to 10 elementary charges
//   radius = k * 1e-8 + 3e-7              0.30 to 1.09 um, steps of 0.01 um
void SprayDroplets(DropletList& list, UniformSource& random);
