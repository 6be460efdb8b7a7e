#include "DirtySpans.h"

#include <algorithm>

void DirtySpans::AddRect(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, Size);
    y1 = std::min(y1, Size);
    if (x0 >= x1)
        return;
    for (int y = y0; y < y1; ++y)
        Add(x0, x1, y);
}

void DirtySpans::Merge(const DirtySpans& other) {
    for (int y = other.top_; y <= other.bottom_; ++y)
        if (other.left_[y] < other.right_[y])
            Add(other.left_[y], other.right_[y], y);
}

void DirtySpans::Clear() {
    // Only the marked rows need resetting: the others are clean already.
    for (int y = top_; y <= bottom_; ++y) {
        left_[y] = Size;
        right_[y] = 0;
    }
    top_ = Size;
    bottom_ = -1;
}
