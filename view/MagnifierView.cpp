#include "MagnifierView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Motion.h"

namespace {

int ClampRadius(int pixR) {
    return pixR < 1 ? 1
                    : (pixR > MagnifierView::MaxPixelRadius ? MagnifierView::MaxPixelRadius : pixR);
}

// The device pixels whose centres lie in [from, to), but at least the one
// nearest the middle: a scale line stays visible below one device pixel per
// view pixel.
std::pair<int, int> CoveredPixels(double from, double to) {
    const int first = static_cast<int>(std::ceil(from - 0.5));
    const int end = static_cast<int>(std::ceil(to - 0.5));
    if (first < end)
        return {first, end};
    const int middle = static_cast<int>(std::floor((from + to) / 2));
    return {middle, middle + 1};
}

// Sets n pixels to one colour, two pixels per store: the runs of a zoomed
// droplet are a few to a few dozen pixels long, too short for the compiler
// to vectorise a plain loop.
inline void FillPixels(QRgb* p, int n, QRgb colour) {
    const std::uint64_t two = (std::uint64_t(colour) << 32) | colour;
    for (; n >= 4; n -= 4, p += 4) {
        std::memcpy(p, &two, sizeof two);
        std::memcpy(p + 2, &two, sizeof two);
    }
    if (n >= 2) {
        std::memcpy(p, &two, sizeof two);
        p += 2;
        n -= 2;
    }
    if (n)
        *p = colour;
}

constexpr QRgb Black = 0xff000000;
constexpr QRgb White = 0xffffffff;

} // namespace

MagnifierView::MagnifierView(QImage apparatus) : MagnifierView(std::move(apparatus), Zoom{}) {}

MagnifierView::MagnifierView(QImage apparatusAtZoom, const Zoom& zoom) {
    SetZoom(std::move(apparatusAtZoom), zoom);
}

// Rasterises the rings of a droplet with pixel radius R at `scale` device
// pixels per view pixel, drawn from the outermost inwards: ring n is the
// circle of radius n * scale about the corner point (0, 0), filled, then
// stroked with a pen 3 * scale wide centred on it. A pixel belongs to a shape
// when its centre (dx + 0.5, dy + 0.5) lies inside. At scale 1 no pixel
// centre lies exactly on a boundary, so the footprint is exact there.
MagnifierView::Footprint MagnifierView::MakeFootprint(int R, double scale) {
    Footprint f;
    const double halfPen = 1.5 * scale;
    // Offsets -reach..reach-1 hold every pixel centre within (R + 1.5) * scale
    // of the corner point, with a pixel to spare on each side.
    const int reach = static_cast<int>(std::ceil((R + 1.5) * scale)) + 1;
    std::vector<int> last(static_cast<size_t>(2 * reach));
    // What erasing paints: nothing (-1), a ring's white fill (0), lens colour (1).
    const auto erasedAs = [](int ring) { return ring < 0 ? -1 : (ring == 0 ? 0 : 1); };
    bool anyRow = false;
    for (int dy = -reach; dy < reach; ++dy) {
        int left = reach, right = -reach;
        for (int dx = -reach; dx < reach; ++dx) {
            const double d = std::hypot(dx + 0.5, dy + 0.5);
            int paints = -1; // no shape
            for (int n = R; n >= 1; --n) {
                if (std::fabs(d - n * scale) <= halfPen)
                    paints = n;
                else if (d < n * scale)
                    paints = 0;
            }
            last[static_cast<size_t>(dx + reach)] = paints;
            if (paints >= 0) {
                left = std::min(left, dx);
                right = std::max(right, dx + 1);
            }
        }
        if (left >= right) {
            if (anyRow)
                break; // below the disc
            continue;  // above it
        }
        if (!anyRow) {
            f.top = dy;
            f.left = left;
            f.right = right;
            anyRow = true;
        }
        f.left = std::min(f.left, left);
        f.right = std::max(f.right, right);
        Footprint::Row row{
            left, right, static_cast<int>(f.runs.size()), 0, static_cast<int>(f.eraseRuns.size()),
            0};
        // Runs of equal ring, and runs of equal erased colour.
        for (int dx = left; dx < right;) {
            const int ring = last[static_cast<size_t>(dx + reach)];
            int end = dx + 1;
            while (end < right && last[static_cast<size_t>(end + reach)] == ring)
                ++end;
            if (ring >= 0)
                f.runs.push_back({static_cast<std::int16_t>(dx), static_cast<std::int16_t>(end),
                                  static_cast<std::uint8_t>(ring)});
            dx = end;
        }
        for (int dx = left; dx < right;) {
            const int ring = last[static_cast<size_t>(dx + reach)];
            int end = dx + 1;
            while (end < right &&
                   erasedAs(last[static_cast<size_t>(end + reach)]) == erasedAs(ring))
                ++end;
            if (ring >= 0)
                f.eraseRuns.push_back({static_cast<std::int16_t>(dx),
                                       static_cast<std::int16_t>(end),
                                       static_cast<std::uint8_t>(erasedAs(ring))});
            dx = end;
        }
        row.runEnd = static_cast<int>(f.runs.size());
        row.eraseEnd = static_cast<int>(f.eraseRuns.size());
        f.rows.push_back(row);
    }
    return f;
}

void MagnifierView::SetZoom(QImage apparatusAtZoom, const Zoom& zoom) {
    const bool linesShown = linesDrawn_ && linesColour_ == Black;
    const std::vector<ShownDroplet> shown = std::move(shownDroplets_);
    apparatus_ = std::move(apparatusAtZoom).convertToFormat(QImage::Format_RGB32);
    // The view draws into these pixels: a picture the caller keeps a copy of
    // is copied first, so that the caller's stays as it was.
    if (!apparatus_.isDetached())
        apparatus_ = apparatus_.copy();
    zoom_ = zoom;
    scale_ = zoom.Scale();
    deviceRect_ = zoom.Device(WindowRect);
    pictureOffset_ = deviceRect_.topLeft() - zoom.Device(PictureWindowOrigin);
    width_ = deviceRect_.width();
    height_ = deviceRect_.height();

    const QRect region(pictureOffset_, QSize(width_, height_));
    if (apparatus_.rect().contains(region)) {
        // The lens region of the picture itself, written in place: the
        // bitmap holds no pixels of its own, only a share of the picture's,
        // so that they live as long as any copy of the bitmap does.
        auto* picture = const_cast<uchar*>(apparatus_.constBits());
        bitmap_ = QImage(
            picture + region.top() * apparatus_.bytesPerLine() +
                region.left() * qsizetype(sizeof(QRgb)),
            width_, height_, apparatus_.bytesPerLine(), QImage::Format_RGB32,
            [](void* share) { delete static_cast<QImage*>(share); }, new QImage(apparatus_));
    } else {
        // Beyond the picture's edge the view shows the lens colour.
        bitmap_ = QImage(width_, height_, QImage::Format_RGB32);
        bitmap_.fill(LensColor);
        const QRect part = region.intersected(apparatus_.rect());
        for (int y = part.top(); y <= part.bottom(); ++y)
            std::memcpy(bitmap_.scanLine(y - region.top()) +
                            (part.left() - region.left()) * qsizetype(sizeof(QRgb)),
                        apparatus_.constScanLine(y) + part.left() * qsizetype(sizeof(QRgb)),
                        static_cast<size_t>(part.width()) * sizeof(QRgb));
    }
    bitmap_.setDevicePixelRatio(zoom.devicePixelRatio);
    bits_ = reinterpret_cast<QRgb*>(bitmap_.bits());
    stride_ = static_cast<int>(bitmap_.bytesPerLine() / sizeof(QRgb));
    backgroundKept_ = false;

    for (int r = 1; r <= MaxPixelRadius; ++r)
        footprints_[static_cast<size_t>(r)] = MakeFootprint(r, scale_);

    // Line r, columns a..b-1 covers the columns of the view rectangle
    // (a, r)..(b, r + 1). Every line is equally thick, one view pixel in
    // whole device rows (at least one), centred on its row: a thinner and a
    // thicker line side by side would look like two kinds of division.
    const int thickness = std::max(1, Zoom::Round(scale_));
    for (size_t i = 0; i < lines_.size(); ++i) {
        const ScaleLine& line = ScaleLines[i];
        const double x = WindowRect.left() * scale_ - deviceRect_.left();
        const double y = WindowRect.top() * scale_ - deviceRect_.top();
        const auto [x0, x1] = CoveredPixels(x + line.From * scale_, x + line.To * scale_);
        const int y0 = Zoom::Round(y + (line.Row + 0.5) * scale_ - thickness / 2.0);
        const int y1 = y0 + thickness;
        const int from = std::max(x0, 0), to = std::min(x1, width_);
        lines_[i] = {from, to, std::max(y0, 0), std::min(y1, height_), to, from};
    }

    dirty_.Resize(width_, height_);
    ResetBackground();
    if (linesShown)
        DrawScaleLines(true);
    for (const ShownDroplet& d : shown)
        DrawDroplet(d.cx, d.cy, d.pixR, d.dist);
}

int MagnifierView::DeviceCornerX(int u) const {
    return Zoom::Round((WindowRect.left() + u) * scale_ - deviceRect_.left());
}

int MagnifierView::DeviceCornerY(int v) const {
    return Zoom::Round((WindowRect.top() + v) * scale_ - deviceRect_.top());
}

void MagnifierView::KeepBackground() {
    // Per row, the pixels beside the lens interior (every interior pixel has
    // the lens colour, and no other pixel has it).
    background_.clear();
    backgroundRows_.resize(static_cast<size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const QRgb* row = bits_ + y * stride_;
        int from = 0;
        while (from < width_ && row[from] != LensColor)
            ++from;
        int to = width_;
        while (to > from && row[to - 1] != LensColor)
            --to;
        if (!std::all_of(row + from, row + to, [](QRgb p) { return p == LensColor; }))
            from = to = width_; // not one span: the whole row is kept
        backgroundRows_[static_cast<size_t>(y)] = {from, to};
        background_.insert(background_.end(), row, row + from);
        background_.insert(background_.end(), row + to, row + width_);
    }
    backgroundKept_ = true;
}

void MagnifierView::ResetBackground() {
    // Nothing has been drawn since the picture came.
    if (backgroundKept_) {
        const QRgb* kept = background_.data();
        for (int y = 0; y < height_; ++y) {
            const auto [from, to] = backgroundRows_[static_cast<size_t>(y)];
            QRgb* row = bits_ + y * stride_;
            std::copy(kept, kept + from, row);
            kept += from;
            std::fill(row + from, row + to, LensColor);
            std::copy(kept, kept + (width_ - to), row + to);
            kept += width_ - to;
        }
    }
    linesDrawn_ = false;
    shownDroplets_.clear();
    dirty_.AddAll();
}

void MagnifierView::TouchScaleLines(int x0, int x1, int y0, int y1) {
    for (LineRect& line : lines_) {
        if (line.y0 > y1 || line.y1 <= y0)
            continue;
        const int from = std::max(x0, line.x0), to = std::min(x1, line.x1);
        if (from >= to)
            continue;
        line.touched0 = std::min(line.touched0, from);
        line.touched1 = std::max(line.touched1, to);
        linesTouched_ = true;
    }
}

int MagnifierView::RingGrey(int pixR, int n, double dist) {
    pixR = ClampRadius(pixR);
    const int step = static_cast<int>(std::llrint(Real(160) / pixR));
    const int g0 = 245 - step * n;
    if (!(dist > Physics::FadeRadius))
        return g0;
    // Fades linearly to white through the 11 pixels beyond 200 pixels from the
    // centre. Farther out (a droplet drawn as it crosses its exit distance) it
    // stays white.
    const Real fade = (255 - g0) / Real(11) * PixelsPerMetre * (dist - Physics::FadeRadius);
    const long long grey = g0 + std::llrint(fade);
    return grey > 255 ? 255 : static_cast<int>(grey);
}

void MagnifierView::Stamp(int cx, int cy, const Footprint& f, bool erasing,
                          const QRgb* colourOfRing) {
    if (!backgroundKept_)
        KeepBackground();
    const int px = DeviceCornerX(cx);
    const int top = DeviceCornerY(cy) + f.top;
    const int rows = static_cast<int>(f.rows.size());
    const int first = std::max(0, -top);
    const int end = std::min(rows, height_ - top);
    if (first >= end)
        return;
    const bool inside = px + f.left >= 0 && px + f.right <= width_;
    const Run* runs = erasing ? f.eraseRuns.data() : f.runs.data();
    for (int i = first; i < end; ++i) {
        const Footprint::Row& row = f.rows[static_cast<size_t>(i)];
        const int y = top + i;
        QRgb* line = bits_ + y * stride_; // column 0 of row y
        const int b = erasing ? row.erase : row.run;
        const int e = erasing ? row.eraseEnd : row.runEnd;
        if (inside) {
            for (int k = b; k < e; ++k)
                FillPixels(line + (px + runs[k].x0), runs[k].x1 - runs[k].x0,
                           colourOfRing[runs[k].ring]);
            dirty_.Add(px + row.left, px + row.right, y);
        } else {
            for (int k = b; k < e; ++k) {
                const int x0 = std::max(px + runs[k].x0, 0);
                const int x1 = std::min(px + runs[k].x1, width_);
                if (x0 < x1)
                    FillPixels(line + x0, x1 - x0, colourOfRing[runs[k].ring]);
            }
            const int x0 = std::max(px + row.left, 0);
            const int x1 = std::min(px + row.right, width_);
            if (x0 < x1)
                dirty_.Add(x0, x1, y);
        }
    }
    if (linesDrawn_)
        TouchScaleLines(px + f.left, px + f.right, top + first, top + end - 1);
}

void MagnifierView::DrawDroplet(int cx, int cy, int pixR, double dist) {
    pixR = ClampRadius(pixR);
    std::array<QRgb, MaxPixelRadius + 1> colour{};
    colour[0] = White; // a ring's fill
    for (int n = 1; n <= pixR; ++n) {
        const int g = RingGrey(pixR, n, dist);
        colour[static_cast<size_t>(n)] = qRgb(g, g, g);
    }
    Stamp(cx, cy, footprints_[static_cast<size_t>(pixR)], false, colour.data());
    shownDroplets_.push_back({cx, cy, pixR, dist});
}

void MagnifierView::EraseDroplet(int cx, int cy, int pixR) {
    pixR = ClampRadius(pixR);
    // The rings drawn in the lens colour: each ring's white fill is covered by
    // the next ring's outline, so the whole footprint becomes lens colour.
    static constexpr QRgb colour[2] = {White, LensColor};
    Stamp(cx, cy, footprints_[static_cast<size_t>(pixR)], true, colour);
    // A droplet drawn here is gone from the view.
    for (size_t i = 0; i < shownDroplets_.size();) {
        const ShownDroplet& d = shownDroplets_[i];
        if (d.cx == cx && d.cy == cy && d.pixR <= pixR) {
            shownDroplets_[i] = shownDroplets_.back();
            shownDroplets_.pop_back();
        } else {
            ++i;
        }
    }
}

void MagnifierView::DrawScaleLines(bool on) {
    const QRgb colour = on ? Black : LensColor;
    const bool whole = !linesDrawn_ || linesColour_ != colour;
    if (!whole && !linesTouched_)
        return; // every line pixel has this colour already
    if (!backgroundKept_)
        KeepBackground();
    for (LineRect& line : lines_) {
        const int from = whole ? line.x0 : line.touched0;
        const int to = whole ? line.x1 : line.touched1;
        line.touched0 = line.x1;
        line.touched1 = line.x0;
        for (int y = line.y0; y < line.y1; ++y) {
            QRgb* row = bits_ + y * stride_;
            int first = to, last = -1;
            for (int x = from; x < to; ++x) {
                if (row[x] != colour) {
                    row[x] = colour;
                    first = std::min(first, x);
                    last = x;
                }
            }
            if (last >= first)
                dirty_.Add(first, last + 1, y);
        }
    }
    linesDrawn_ = true;
    linesTouched_ = false;
    linesColour_ = colour;
}

QPointF MagnifierView::DevicePoint(QPointF view) const {
    const double scale = zoom_.Scale();
    return QPointF((WindowRect.left() + view.x()) * scale - deviceRect_.left(),
                   (WindowRect.top() + view.y()) * scale - deviceRect_.top());
}

QPointF MagnifierView::ViewPoint(QPointF device) const {
    const double scale = zoom_.Scale();
    return QPointF((device.x() + deviceRect_.left()) / scale - WindowRect.left(),
                   (device.y() + deviceRect_.top()) / scale - WindowRect.top());
}
