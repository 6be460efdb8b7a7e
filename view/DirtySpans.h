#pragma once

#include <array>
#include <cstdint>

// The pixels of a 440 x 440 picture changed since it was last copied, as one
// span of columns per row. Drawing a droplet or a scale line marks a few rows;
// copying only those spans keeps each presentation to a few hundred bytes.
class DirtySpans {
public:
    static constexpr int Size = 440;

    DirtySpans() {
        left_.fill(Size);
        right_.fill(0);
    }

    // Marks columns x0..x1-1 of row y; the caller clips to the picture.
    void Add(int x0, int x1, int y) {
        if (x0 < left_[y])
            left_[y] = static_cast<std::int16_t>(x0);
        if (x1 > right_[y])
            right_[y] = static_cast<std::int16_t>(x1);
        if (y < top_)
            top_ = y;
        if (y > bottom_)
            bottom_ = y;
    }
    // Marks the rectangle x0..x1-1, y0..y1-1, clipped to the picture.
    void AddRect(int x0, int y0, int x1, int y1);
    void AddAll() { AddRect(0, 0, Size, Size); }
    // Adds every span of another set.
    void Merge(const DirtySpans& other);
    void Clear();

    bool Empty() const { return top_ > bottom_; }
    int Top() const { return top_; }
    int Bottom() const { return bottom_; }     // last marked row, inclusive
    int Left(int y) const { return left_[y]; } // Left(y) >= Right(y): row clean
    int Right(int y) const { return right_[y]; }

private:
    // Rows outside top_..bottom_ are always clean (left Size, right 0).
    std::array<std::int16_t, Size> left_;
    std::array<std::int16_t, Size> right_;
    int top_ = Size;
    int bottom_ = -1;
};
