/*
 * Keeps one column span per row plus the range of marked rows, so that merging and clearing visit
 * only that range.
 */
#include "DirtySpans.h"

#include <algorithm>

void DirtySpans::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Left at width_ and right at 0 let a row's first Add set both ends.
    left_.assign(static_cast<size_t>(height_), width_);
    right_.assign(static_cast<size_t>(height_), 0);
    top_ = height_;
    bottom_ = -1;
}

void DirtySpans::AddRect(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    // Add would widen top_..bottom_ even for an empty span, making Empty() false.
    if (x0 >= x1)
        return;
    for (int y = y0; y < y1; ++y)
        Add(x0, x1, y);
}

void DirtySpans::Merge(const DirtySpans& other) {
    // An empty other has bottom_ -1, so no row is visited.
    const int bottom = std::min(other.bottom_, height_ - 1);
    for (int y = other.top_; y <= bottom; ++y) {
        const int x0 = other.left_[y];
        const int x1 = std::min(other.right_[y], width_);
        if (x0 < x1)
            Add(x0, x1, y);
    }
}

void DirtySpans::Clear() {
    // Only the marked rows need resetting: the others are clean already.
    for (int y = top_; y <= bottom_; ++y) {
        left_[y] = width_;
        right_[y] = 0;
    }
    top_ = height_;
    bottom_ = -1;
}
