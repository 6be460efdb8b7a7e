#include "MagnifierView.h"

#include <QPainter>
#include <array>
#include <cmath>
#include <cstring>

namespace {

// The footprint of a droplet of one pixel radius: for every pixel it covers,
// its offset from (cx, cy) and the ring whose outline paints it last.
struct RingStamp {
    struct Pixel {
        std::int8_t dx, dy;
        std::uint8_t ring; // 1..R; 0 would be the white fill (no pixel keeps it)
    };
    int count = 0;
    std::array<Pixel, 400> pixels{};
    int minD = 0, maxD = 0; // covered offsets, the same on both axes
};

// Rasterises the rings of a droplet with pixel radius R, drawn from the
// outermost inwards: ring n is the circle of radius n about the corner point
// (cx, cy), filled, then stroked with a 3-pixel pen centred on it. A pixel
// belongs to a shape when its centre (dx + 0.5, dy + 0.5) lies inside; no
// pixel centre lies exactly on a boundary, so the footprint is exact.
RingStamp MakeStamp(int R) {
    RingStamp s;
    s.minD = -R - 2;
    s.maxD = R + 1;
    for (int dy = s.minD; dy <= s.maxD; ++dy) {
        for (int dx = s.minD; dx <= s.maxD; ++dx) {
            const double d = std::hypot(dx + 0.5, dy + 0.5);
            int last = -1; // no shape
            for (int n = R; n >= 1; --n) {
                if (std::fabs(d - n) <= 1.5)
                    last = n;
                else if (d < n)
                    last = 0;
            }
            if (last >= 0)
                s.pixels[s.count++] = {static_cast<std::int8_t>(dx), static_cast<std::int8_t>(dy),
                                       static_cast<std::uint8_t>(last)};
        }
    }
    return s;
}

const RingStamp& StampFor(int R) {
    static const auto stamps = [] {
        std::array<RingStamp, MagnifierView::MaxPixelRadius + 1> all{};
        for (int r = 1; r <= MagnifierView::MaxPixelRadius; ++r)
            all[r] = MakeStamp(r);
        return all;
    }();
    return stamps[R];
}

int ClampRadius(int pixR) {
    return pixR < 1 ? 1
                    : (pixR > MagnifierView::MaxPixelRadius ? MagnifierView::MaxPixelRadius : pixR);
}

constexpr QRgb Black = 0xff000000;

} // namespace

MagnifierView::MagnifierView(const QImage& apparatus)
    : apparatus_(apparatus.convertToFormat(QImage::Format_RGB32)),
      bitmap_(Size, Size, QImage::Format_RGB32) {
    bits_ = reinterpret_cast<QRgb*>(bitmap_.bits());
    stride_ = static_cast<int>(bitmap_.bytesPerLine() / sizeof(QRgb));
    ResetBackground();
}

void MagnifierView::ResetBackground() {
    const QRect source(PictureOrigin, QSize(Size, Size));
    if (apparatus_.rect().contains(source)) {
        for (int y = 0; y < Size; ++y) {
            const auto* from =
                reinterpret_cast<const QRgb*>(apparatus_.constScanLine(y + PictureOrigin.y())) +
                PictureOrigin.x();
            std::memcpy(bits_ + y * stride_, from, Size * sizeof(QRgb));
        }
    } else {
        bitmap_.fill(LensColor);
        QPainter p(&bitmap_);
        p.drawImage(-PictureOrigin, apparatus_);
    }
    linesIntact_ = false;
    dirty_.AddAll();
}

bool MagnifierView::CrossesScaleLine(int y0, int y1) {
    for (const ScaleLine& line : ScaleLines)
        if (line.Row >= y0 && line.Row <= y1)
            return true;
    return false;
}

int MagnifierView::RingGrey(int pixR, int n, double dist) {
    pixR = ClampRadius(pixR);
    const int step = static_cast<int>(std::llrint(160.0L / pixR));
    const int g0 = 245 - step * n;
    if (!(dist > 4e-5))
        return g0;
    // Fades linearly to white through the 11 pixels beyond 200 pixels from the
    // centre. Farther out (a droplet drawn as it crosses its exit distance) it
    // stays white.
    const long double fade =
        (255 - g0) / 11.0L * 5000000.0L * (static_cast<long double>(dist) - 4e-5L);
    const long double grey = g0 + std::llrint(fade);
    return grey > 255 ? 255 : static_cast<int>(grey);
}

template <typename ColourOf>
void MagnifierView::Stamp(int cx, int cy, int pixR, ColourOf colourOf) {
    const RingStamp& s = StampFor(pixR);
    const bool inside =
        cx + s.minD >= 0 && cy + s.minD >= 0 && cx + s.maxD < Size && cy + s.maxD < Size;
    for (int i = 0; i < s.count; ++i) {
        const RingStamp::Pixel& p = s.pixels[i];
        const int x = cx + p.dx;
        const int y = cy + p.dy;
        if (!inside && (x < 0 || y < 0 || x >= Size || y >= Size))
            continue;
        bits_[y * stride_ + x] = colourOf(p.ring);
    }
    dirty_.AddRect(cx + s.minD, cy + s.minD, cx + s.maxD + 1, cy + s.maxD + 1);
    if (linesIntact_ && CrossesScaleLine(cy + s.minD, cy + s.maxD))
        linesIntact_ = false;
}

void MagnifierView::DrawDroplet(int cx, int cy, int pixR, double dist) {
    pixR = ClampRadius(pixR);
    std::array<QRgb, MaxPixelRadius + 1> colour{};
    colour[0] = 0xffffffff; // the white fill
    for (int n = 1; n <= pixR; ++n) {
        const int g = RingGrey(pixR, n, dist);
        colour[n] = qRgb(g, g, g);
    }
    Stamp(cx, cy, pixR, [&colour](int ring) { return colour[ring]; });
}

void MagnifierView::EraseDroplet(int cx, int cy, int pixR) {
    pixR = ClampRadius(pixR);
    // The rings' white fills are each covered by the next ring's outline in
    // the lens colour, so the whole footprint becomes lens colour.
    Stamp(cx, cy, pixR, [](int ring) { return ring == 0 ? QRgb(0xffffffff) : LensColor; });
}

void MagnifierView::DrawScaleLines(bool on) {
    const QRgb colour = on ? Black : LensColor;
    if (linesIntact_ && linesColour_ == colour)
        return; // every line pixel has this colour already
    linesIntact_ = true;
    linesColour_ = colour;
    for (const ScaleLine& line : ScaleLines) {
        QRgb* row = bits_ + line.Row * stride_;
        int first = Size, last = -1;
        for (int x = line.From; x < line.To; ++x) {
            if (row[x] != colour) {
                row[x] = colour;
                if (x < first)
                    first = x;
                last = x;
            }
        }
        if (last >= first)
            dirty_.Add(first, last + 1, line.Row);
    }
}
