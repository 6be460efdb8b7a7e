#pragma once

#include <cstdint>
#include <vector>

#include "ViewGrid.h"

// The pixels of a picture changed since it was last copied, as one span of
// columns per row. Drawing a droplet or a scale line marks a few rows; copying
// only those spans keeps each presentation to a few hundred bytes (a few
// kilobytes at high zoom). The size is set once per picture size: marking
// never allocates.
class DirtySpans {
public:
    // The magnifier view's size at zoom 1.
    static constexpr int Size = ViewSize;

    DirtySpans() : DirtySpans(Size, Size) {}
    DirtySpans(int width, int height) { Resize(width, height); }

    // Tracks a picture of width x height pixels from now on, all clean.
    void Resize(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Marks columns x0..x1-1 of row y; the caller clips to the picture.
    void Add(int x0, int x1, int y) {
        if (x0 < left_[y])
            left_[y] = x0;
        if (x1 > right_[y])
            right_[y] = x1;
        if (y < top_)
            top_ = y;
        if (y > bottom_)
            bottom_ = y;
    }
    // Marks the rectangle x0..x1-1, y0..y1-1, clipped to the picture.
    void AddRect(int x0, int y0, int x1, int y1);
    void AddAll() { AddRect(0, 0, width_, height_); }
    // Adds every span of another set, clipped to this picture.
    void Merge(const DirtySpans& other);
    void Clear();

    bool Empty() const { return top_ > bottom_; }
    int Top() const { return top_; }
    int Bottom() const { return bottom_; }     // last marked row, inclusive
    int Left(int y) const { return left_[y]; } // Left(y) >= Right(y): row clean
    int Right(int y) const { return right_[y]; }

private:
    int width_ = 0;
    int height_ = 0;
    // Rows outside top_..bottom_ are always clean (left width_, right 0).
    std::vector<std::int32_t> left_;
    std::vector<std::int32_t> right_;
    int top_ = 0;
    int bottom_ = -1;
};
