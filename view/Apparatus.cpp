#include "Apparatus.h"

#include "Fonts.h"

#include "MagnifierView.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <system_error>
#include <thread>

// The round things (lens rim, handle, terminals) and every shadow are shaded
// pixel by pixel from one light, rather than painted with QPainter: the
// lighting stays consistent, the lens interior stays exact, and start-up
// stays short. Coordinates in these computations are designed pixel indices:
// designed pixel (x, y) is the point (x, y), its centre. At a zoom each
// device pixel is shaded at the designed point its centre stands for, so a
// zoomed picture is drawn afresh rather than enlarged.

namespace Apparatus {

static_assert(LensColor == MagnifierView::LensColor,
              "the magnifier view erases droplets with the lens colour");
static_assert(PicturePlace == MagnifierView::PictureWindowOrigin,
              "the magnifier view shows the picture's lens region");

namespace {

constexpr QRgb FrameColour = qRgb(254, 254, 254);
constexpr QRgb Ground = qRgb(85, 85, 85);
constexpr QRgb ChamberColour = qRgb(193, 193, 193);
constexpr QRgb BoxColour = qRgb(191, 191, 191);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb PlusRed = qRgb(222, 38, 34);
constexpr QRgb MinusBlue = qRgb(36, 70, 218);

// The lens: pixel (x, y) is lens when
// ((x - LensCx) / LensA)^2 + ((y - LensCy) / LensB)^2 <= 1.
constexpr double LensCx = 266.5;
constexpr double LensCy = 318.5;
constexpr double LensA = 220;
constexpr double LensB = 218;
// The rim covers the band up to RimOuter pixels outside the lens edge. Its
// inner edge lies half a device pixel out, so that its antialiasing ramp
// falls wholly on pixels outside the lens.
constexpr double RimOuter = 15.5;

// The light comes from the upper left, so the rim casts its shadow this far
// to the lower right; the handle, thicker, casts its own a pixel farther.
constexpr double ShadowDx = 3;
constexpr double ShadowDy = 4;
constexpr double ShadowBlur = 3.5;

// The columns of one row that a shape may touch; empty when first > last.
struct Span {
    int first, last;
};

// Pixels x0..x1, y0..y1 inclusive.
QRect Pixels(int x0, int y0, int x1, int y1) {
    return QRect(QPoint(x0, y0), QPoint(x1, y1));
}

double Clamp01(double v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}

double SmoothStep(double edge0, double edge1, double v) {
    const double t = Clamp01((v - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}

// std::hypot guards against overflow these short distances never reach, and
// costs several times as much.
double Length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

QRgb Mix(QRgb a, QRgb b, double t) {
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    const auto m = [t](int u, int v) { return static_cast<int>(u + (v - u) * t + 0.5); };
    return qRgb(m(qRed(a), qRed(b)), m(qGreen(a), qGreen(b)), m(qBlue(a), qBlue(b)));
}

QRgb Darken(QRgb c, double f) {
    return Mix(c, qRgb(0, 0, 0), f);
}

// ---- The device grid ---------------------------------------------------

// A picture's device pixels on the window's device pixel grid. The window
// shows the picture with its top left corner at the designed window point
// `at`; at the zoom's scale s (device pixels per designed pixel) device pixel
// (0, 0) of the picture is the window's device pixel zoom.Device(at), so the
// centre of device column i lies at designed window coordinate
// (Device(at.x) + i + 0.5) / s and stands for the designed picture pixel
// index x = that - at.x - 0.5. At zoom 1 on a ratio of 1, x = i exactly.
class Grid {
public:
    Grid(const Zoom& zoom, QPoint at)
        : zoom_(zoom), at_(at), origin_(zoom.Device(at)), scale_(zoom.Scale()),
          column0_((at.x() + 0.5) * scale_ - origin_.x() - 0.5),
          row0_((at.y() + 0.5) * scale_ - origin_.y() - 0.5) {}

    double Scale() const { return scale_; }

    // The device pixels a designed rectangle of the picture covers: its
    // edges on the window's grid.
    QRect Map(const QRect& designed) const {
        return zoom_.Device(designed.translated(at_)).translated(-origin_);
    }
    QImage NewImage(QSize designed) const {
        return QImage(Map(QRect(QPoint(0, 0), designed)).size(), QImage::Format_RGB32);
    }

    // The designed point device column i and row j stand for.
    double X(int i) const { return (origin_.x() + i + 0.5) / scale_ - at_.x() - 0.5; }
    double Y(int j) const { return (origin_.y() + j + 0.5) / scale_ - at_.y() - 0.5; }

    // The device columns whose points lie within lo..hi: with `outwards`
    // every one of them and one more on each side, else only those
    // certainly inside.
    Span Columns(double lo, double hi, bool outwards) const {
        return Cells(lo * scale_ + column0_, hi * scale_ + column0_, outwards);
    }
    Span Rows(double lo, double hi, bool outwards) const {
        return Cells(lo * scale_ + row0_, hi * scale_ + row0_, outwards);
    }

private:
    static Span Cells(double lo, double hi, bool outwards) {
        if (outwards)
            return {static_cast<int>(std::floor(lo)) - 1, static_cast<int>(std::ceil(hi)) + 1};
        return {static_cast<int>(std::ceil(lo)), static_cast<int>(std::floor(hi))};
    }

    Zoom zoom_;
    QPoint at_, origin_;
    double scale_;
    double column0_, row0_; // the device column and row of designed point 0
};

// The part of span that lies within 0..size - 1.
Span Clipped(Span s, int size) {
    return {std::max(s.first, 0), std::min(s.last, size - 1)};
}

// A picture's pixels reached row by row without QImage's bookkeeping, so
// that two threads can shade rows of it at once.
struct Canvas {
    uchar* bits;
    qsizetype stride;
    int width, height;

    explicit Canvas(QImage& img)
        : bits(img.bits()), stride(img.bytesPerLine()), width(img.width()), height(img.height()) {}
    QRgb* Row(int j) const { return reinterpret_cast<QRgb*>(bits + j * stride); }
};

// The rows one of `parts` threads shades: bands of 16 rows dealt out in
// turn, so that the busy rows of the rim and the handle are shared evenly.
struct RowShare {
    int part = 0, parts = 1;

    bool Has(int j) const { return (j / 16) % parts == part; }
};

// Coverage of a pixel whose centre lies `distance` designed pixels outside
// an edge (negative inside), antialiased over one device pixel.
double Cover(double distance, double scale) {
    return Clamp01((0.5 / scale - distance) * scale);
}

// Any colour but the lens colour: a pixel outside the lens that a blend or a
// shadow would bring to exactly LensColor (the rim's ramp against the glass,
// a shadow over a white wire) is kept a shade off it, so that the lens colour
// marks the interior alone.
QRgb NotLens(QRgb c) {
    return c == LensColor ? qRgb(239, 239, 239) : c;
}

// ---- Light and materials -------------------------------------------------

struct Vec3 {
    double x, y, z;
};

Vec3 Normalised(double x, double y, double z) {
    const double n = std::sqrt(x * x + y * y + z * z);
    return {x / n, y / n, z / n};
}

double Dot(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Towards the light (upper left, in front) and halfway between it and the
// viewer, who looks straight down; y points down the picture.
const Vec3 Light = Normalised(-0.55, -0.8, 1.1);
const Vec3 Halfway = Normalised(Light.x, Light.y, Light.z + 1);

// A surface lit by Light: its own colour scaled by ambient plus diffuse
// light, a broad sheen in the tint colour and a sharp white glint.
struct Material {
    double base[3];
    double tint[3];
    double ambient, diffuse, sheen, glint;
};

constexpr Material Steel{{58, 62, 70}, {150, 156, 166}, 0.45, 0.75, 0.45, 0.8};
constexpr Material Ebonite{{30, 29, 30}, {118, 116, 118}, 0.55, 0.7, 0.4, 0.5};

Material Lacquer(QRgb colour) {
    return {{qRed(colour) * 0.8, qGreen(colour) * 0.8, qBlue(colour) * 0.8},
            {255, 255, 255},
            0.55,
            0.6,
            0.12,
            0.75};
}

// n is the unit surface normal; dim darkens all but the glint (grooves);
// halfway is Halfway unless the highlight is drawn out along a cylinder.
QRgb Lit(const Vec3& n, const Material& m, double dim = 1, const Vec3& halfway = Halfway) {
    const double diffuse = std::max(0.0, Dot(n, Light));
    const double nh = std::max(0.0, Dot(n, halfway));
    const double nh2 = nh * nh, nh4 = nh2 * nh2, nh8 = nh4 * nh4, nh16 = nh8 * nh8;
    const double sheen = nh4 * nh2;                             // nh^6
    const double glint = nh16 * nh16 * nh16 * nh16 * nh4 * nh2; // nh^70
    const auto channel = [&](int i) {
        const double v =
            (m.base[i] * (m.ambient + m.diffuse * diffuse) + m.tint[i] * m.sheen * sheen) * dim +
            255 * m.glint * glint;
        return std::clamp(static_cast<int>(v + 0.5), 0, 255);
    };
    return qRgb(channel(0), channel(1), channel(2));
}

// The normal of a cylinder lying in the picture, at fraction t (-1..1) of
// its radius towards the side (acrossX, acrossY), a unit vector.
Vec3 CylinderNormal(double t, double acrossX, double acrossY) {
    t = std::clamp(t, -0.97, 0.97);
    return {t * acrossX, t * acrossY, std::sqrt(1 - t * t)};
}

// ---- Rows of shapes ------------------------------------------------------

// The device columns of the row at designed y whose points lie inside the
// ellipse with semi-axes (a, b) about (cx, cy): with `outwards` every one of
// them and a column more on each side, else only those certainly inside.
Span EllipseRow(const Grid& grid, double y, double cx, double cy, double a, double b,
                bool outwards) {
    const double v = (y - cy) / b;
    if (std::abs(v) >= 1)
        return {1, 0};
    const double h = a * std::sqrt(1 - v * v);
    return grid.Columns(cx - h, cx + h, outwards);
}

// Calls f(x) for the columns of outer that are not in inner.
template <typename F>
void ForEachBetween(Span outer, Span inner, F f) {
    if (inner.first > inner.last) {
        for (int x = outer.first; x <= outer.last; ++x)
            f(x);
        return;
    }
    for (int x = outer.first; x <= std::min(outer.last, inner.first - 1); ++x)
        f(x);
    for (int x = std::max(outer.first, inner.last + 1); x <= outer.last; ++x)
        f(x);
}

// ---- The lens ------------------------------------------------------------

constexpr double InvA = 1 / LensA, InvB = 1 / LensB;

// Signed distance in pixels from (x, y) to the lens edge, positive outside:
// the ellipse's implicit function over its gradient, exact to a small
// fraction of a pixel for an ellipse this close to a circle. (ux, uy), if
// asked for, receives the outward normal.
double LensEdgeDistance(double x, double y, double* ux = nullptr, double* uy = nullptr) {
    const double u = (x - LensCx) * InvA, v = (y - LensCy) * InvB;
    const double r = std::sqrt(u * u + v * v);
    const double gx = u * InvA, gy = v * InvB;
    const double g = std::sqrt(gx * gx + gy * gy);
    if (g == 0)
        return -LensB;
    if (ux) {
        *ux = gx / g;
        *uy = gy / g;
    }
    return (r - 1) * r / g;
}

// The rim's cross-section, sampled across its width: a flattened half-round
// that faces the glass at its inner edge, the viewer on top and the board at
// its outer edge, with a machined groove a third of the way out.
struct RimSection {
    static constexpr int Steps = 256;
    std::array<double, Steps + 1> outward{}, up{}, dim{};

    RimSection() {
        for (int i = 0; i <= Steps; ++i) {
            const double t = static_cast<double>(i) / Steps;
            const double s = 2 * t - 1;
            const double tilt = 1.3 * s * (0.25 + 0.75 * s * s);
            outward[i] = std::sin(tilt);
            up[i] = std::cos(tilt);
            const double g = (t - 0.3) / 0.05;
            dim[i] = 1 - 0.35 * std::exp(-g * g);
        }
    }
};

// The lens interior in LensColor, exactly, and the rim round it,
// antialiased against the lens only on the rim's side of the edge.
void DrawGlass(const Canvas& img, const Grid& grid, RowShare share) {
    const RimSection section;
    const double scale = grid.Scale();
    const double rimInner = 0.5 / scale;
    const Span rows = Clipped(
        grid.Rows(LensCy - LensB - RimOuter - 1, LensCy + LensB + RimOuter + 1, true), img.height);
    for (int j = rows.first; j <= rows.last; ++j) {
        if (!share.Has(j))
            continue;
        QRgb* row = img.Row(j);
        const double y = grid.Y(j);
        const Span outer = Clipped(
            EllipseRow(grid, y, LensCx, LensCy, LensA + RimOuter + 1, LensB + RimOuter + 1, true),
            img.width);
        // Certainly lens: more than a designed pixel inside the edge.
        const Span inner =
            Clipped(EllipseRow(grid, y, LensCx, LensCy, LensA - 1, LensB - 1, false), img.width);
        if (inner.first <= inner.last)
            std::fill(row + inner.first, row + inner.last + 1, LensColor);
        const double v = (y - LensCy) / LensB;
        ForEachBetween(outer, inner, [&](int i) {
            const double x = grid.X(i);
            const double u = (x - LensCx) / LensA;
            if (u * u + v * v <= 1) {
                row[i] = LensColor;
                return;
            }
            double ux = 0, uy = 0;
            const double d = LensEdgeDistance(x, y, &ux, &uy);
            const double cover = Clamp01((RimOuter + 0.5 / scale - d) * scale);
            if (cover <= 0)
                return;
            const double t = Clamp01((d - rimInner) / (RimOuter - rimInner));
            const int k = static_cast<int>(t * RimSection::Steps + 0.5);
            const double out = section.outward[k];
            const QRgb metal = Lit({out * ux, out * uy, section.up[k]}, Steel, section.dim[k]);
            row[i] = NotLens(Mix(Mix(row[i], metal, cover), LensColor,
                                 Clamp01((rimInner + 0.5 / scale - d) * scale)));
        });
    }
}

// ---- The handle ----------------------------------------------------------

// Positions along the handle (s, the distance from the lens centre towards
// the picture's lower right corner) and half-widths across it (w): a socket
// on the rim, a thin stem, a ferrule with two rolled grooves, and an ebonite
// grip that swells towards its rounded end, ringed with steel near it.
constexpr double SocketStart = 226, SocketEnd = 252, SocketHalfNear = 11, SocketHalfFar = 7.5;
constexpr double StemEnd = 272, StemHalf = 6.5;
constexpr double FerruleStart = 268, FerruleEnd = 292, FerruleHalf = 14;
constexpr double GripStart = 288, GripEnd = 533, GripHalfNear = 12.5, GripHalfFar = 15;
constexpr double RingStart = GripEnd - 12, RingEnd = GripEnd - 6;
constexpr double HandleFirst = SocketStart, HandleLast = GripEnd + GripHalfFar;
constexpr double HandleHalfMax = GripHalfFar;

// The handle's direction in the picture and the direction across it.
struct Axis {
    double c, s; // cos and sin of the angle below the horizontal

    Axis() {
        const double angle = std::atan2(PictureHeight - 1 - LensCy, PictureWidth - 1 - LensCx);
        c = std::cos(angle);
        s = std::sin(angle);
    }
    // The handle points nearly away from the light, so a point light would
    // leave it without a highlight; the light is a broad one, and a polished
    // cylinder shows it as a streak along its length. So the highlight is
    // worked out with the axis component of Halfway taken away.
    Vec3 StreakHalfway() const {
        const double along = Halfway.x * c + Halfway.y * s;
        return Normalised(Halfway.x - along * c, Halfway.y - along * s, Halfway.z);
    }
    // Along and across the handle from its axis through (LensCx, LensCy)
    // moved by (dx, dy).
    double Along(double x, double y, double dx, double dy) const {
        return (x - LensCx - dx) * c + (y - LensCy - dy) * s;
    }
    double Across(double x, double y, double dx, double dy) const {
        return -(x - LensCx - dx) * s + (y - LensCy - dy) * c;
    }
    // The device columns of the row at designed y whose (along, across) lie
    // within s0..s1, -h..h, and one more on each side.
    Span Row(const Grid& grid, double y, double dx, double dy, double s0, double s1,
             double h) const {
        const double Y = y - LensCy - dy;
        const double lo = std::max((s0 - Y * s) / c, (Y * c - h) / s);
        const double hi = std::min((s1 - Y * s) / c, (Y * c + h) / s);
        if (lo > hi)
            return {1, 0};
        return grid.Columns(lo + LensCx + dx, hi + LensCx + dx, true);
    }
};

// Signed distance from (s, w) to the bar s0..s1, -h..h (positive outside).
double BarDistance(double s, double w, double s0, double s1, double h) {
    const double qs = std::abs(s - (s0 + s1) / 2) - (s1 - s0) / 2;
    const double qw = std::abs(w) - h;
    if (qs <= 0 || qw <= 0)
        return std::max(qs, qw); // beside a side, or inside
    return Length(qs, qw);       // beyond a corner
}

double GripHalf(double s) {
    return GripHalfNear +
           Clamp01((s - GripStart) / (GripEnd - GripStart)) * (GripHalfFar - GripHalfNear);
}

double GripDistance(double s, double w) {
    if (s > GripEnd)
        return Length(s - GripEnd, w) - GripHalfFar; // the rounded end
    return BarDistance(s, w, GripStart, GripEnd, GripHalf(s));
}

// A bar with corners rounded to radius r.
double RoundedBarDistance(double s, double w, double s0, double s1, double h, double r) {
    return BarDistance(s, w, s0 + r, s1 - r, h - r) - r;
}

double SocketHalf(double s) {
    return SocketHalfNear + Clamp01((s - SocketStart) / (SocketEnd - SocketStart)) *
                                (SocketHalfFar - SocketHalfNear);
}

double SocketDistance(double s, double w) {
    return RoundedBarDistance(s, w, SocketStart, SocketEnd, SocketHalf(s), 1.5);
}

double StemDistance(double s, double w) {
    return BarDistance(s, w, SocketEnd - 1, StemEnd, StemHalf);
}

double FerruleDistance(double s, double w) {
    return RoundedBarDistance(s, w, FerruleStart, FerruleEnd, FerruleHalf, 2.5);
}

// The parts between the rim and the grip lie before this point along the
// handle; beyond it only the grip is near.
constexpr double NeckEnd = FerruleEnd + 8;

// Signed distance from (s, w) to the handle's outline.
double HandleDistance(double s, double w) {
    const double d = GripDistance(s, w);
    if (s > NeckEnd)
        return d;
    return std::min({d, SocketDistance(s, w), StemDistance(s, w), FerruleDistance(s, w)});
}

// The handle at (s, w) over the colour under it, its parts laid back to
// front, each antialiased by its distance over one device pixel (scale
// device pixels per designed pixel).
QRgb HandlePixel(const Axis& axis, double scale, double s, double w, QRgb under) {
    const double acrossX = -axis.s, acrossY = axis.c;
    const Vec3 streak = axis.StreakHalfway();
    QRgb colour = under;
    const auto lay = [&colour, scale](double distance, auto shade) {
        const double cover = Cover(distance, scale);
        if (cover > 0)
            colour = Mix(colour, shade(), cover);
    };
    lay(GripDistance(s, w), [&] {
        Vec3 n;
        if (s <= GripEnd) {
            n = CylinderNormal(w / GripHalf(s), acrossX, acrossY);
        } else { // the rounded end
            const double a = std::min((s - GripEnd) / GripHalfFar, 0.97);
            const double t = std::clamp(w / GripHalfFar, -0.97, 0.97);
            const double z = std::sqrt(std::max(0.03, 1 - a * a - t * t));
            n = Normalised(a * axis.c + t * acrossX, a * axis.s + t * acrossY, z);
        }
        const double ring = Clamp01((0.5 / scale + std::min(s - RingStart, RingEnd - s)) *
                                    scale); // steel band, antialiased
        const QRgb ebonite = Lit(n, Ebonite, 1, streak);
        return ring > 0 ? Mix(ebonite, Lit(n, Steel, 1, streak), ring) : ebonite;
    });
    if (s > NeckEnd)
        return colour;
    lay(StemDistance(s, w),
        [&] { return Lit(CylinderNormal(w / StemHalf, acrossX, acrossY), Steel, 1, streak); });
    lay(SocketDistance(s, w),
        [&] { return Lit(CylinderNormal(w / SocketHalf(s), acrossX, acrossY), Steel, 1, streak); });
    lay(FerruleDistance(s, w), [&] {
        double dim = 1;
        for (const double groove : {FerruleStart + 8, FerruleEnd - 8}) {
            const double g = (s - groove) / 0.9;
            dim -= 0.55 * std::exp(-g * g);
        }
        return Lit(CylinderNormal(w / FerruleHalf, acrossX, acrossY), Steel, dim, streak);
    });
    return colour;
}

void DrawHandle(const Canvas& img, const Grid& grid, RowShare share) {
    const Axis axis;
    const double scale = grid.Scale();
    for (int j = 0; j < img.height; ++j) {
        if (!share.Has(j))
            continue;
        const double y = grid.Y(j);
        const Span span = Clipped(
            axis.Row(grid, y, 0, 0, HandleFirst - 1, HandleLast + 1, HandleHalfMax + 1), img.width);
        QRgb* row = img.Row(j);
        for (int i = span.first; i <= span.last; ++i) {
            const double x = grid.X(i);
            const double s = axis.Along(x, y, 0, 0), w = axis.Across(x, y, 0, 0);
            if (HandleDistance(s, w) < 0.5 / scale)
                row[i] = NotLens(HandlePixel(axis, scale, s, w, row[i]));
        }
    }
}

// ---- Shadows -------------------------------------------------------------

// The shadows the rim and the handle cast on the board, drawn before either
// (each covers the inner part of its own shadow). Where both fall, the
// darker wins.
void ShadeBoard(const Canvas& img, const Grid& grid, RowShare share) {
    constexpr double RimStrength = 0.38, HandleStrength = 0.45;
    constexpr double HandleDx = ShadowDx + 1, HandleDy = ShadowDy + 1;
    const Axis axis;
    const double rimReach = RimOuter + ShadowBlur + 1;
    // Pixels nearer the lens edge than this lie wholly under the rim, which
    // covers its own shadow there.
    const double underRimDistance = RimOuter - std::max(1.0, 1 / grid.Scale());
    // Bounds on u^2 + v^2 that spare the exact distance: the distance grows
    // as (r - 1) times between LensB and LensA, so nearer the centre than the
    // first lies rim, and from a point shifted back farther than the second
    // no shadow falls.
    const double surelyUnderRim = std::pow(1 + underRimDistance / LensA, 2);
    const double surelyUnshaded = std::pow(1 + (RimOuter + ShadowBlur) / LensB, 2);
    const double s0 = HandleFirst - ShadowBlur - 1, s1 = HandleLast + ShadowBlur + 1;
    const double wMax = HandleHalfMax + ShadowBlur + 1;

    const Span rows =
        Clipped(grid.Rows(LensCy - LensB - RimOuter, PictureHeight, true), img.height);
    for (int j = rows.first; j <= rows.last; ++j) {
        if (!share.Has(j))
            continue;
        const double y = grid.Y(j);
        Span span = EllipseRow(grid, y, LensCx + ShadowDx, LensCy + ShadowDy, LensA + rimReach,
                               LensB + rimReach, true);
        const Span handle = axis.Row(grid, y, HandleDx, HandleDy, s0, s1, wMax);
        if (handle.first <= handle.last) {
            const bool none = span.first > span.last;
            span.first = none ? handle.first : std::min(span.first, handle.first);
            span.last = none ? handle.last : std::max(span.last, handle.last);
        }
        const Span underRim = EllipseRow(grid, y, LensCx, LensCy, LensA + underRimDistance - 1,
                                         LensB + underRimDistance - 1, false);
        const double v = (y - LensCy) * InvB, vs = (y - ShadowDy - LensCy) * InvB;
        QRgb* row = img.Row(j);
        ForEachBetween(Clipped(span, img.width), underRim, [&](int i) {
            const double x = grid.X(i);
            double shade = 0;
            const double u = (x - LensCx) * InvA, us = (x - ShadowDx - LensCx) * InvA;
            if (u * u + v * v >= surelyUnderRim && us * us + vs * vs < surelyUnshaded &&
                LensEdgeDistance(x, y) >= underRimDistance) {
                const double d = LensEdgeDistance(x - ShadowDx, y - ShadowDy);
                shade = RimStrength * SmoothStep(RimOuter + ShadowBlur, RimOuter - ShadowBlur, d);
            }
            const double s = axis.Along(x, y, HandleDx, HandleDy);
            const double w = axis.Across(x, y, HandleDx, HandleDy);
            if (s > s0 && s < s1 && std::abs(w) < wMax)
                shade = std::max(shade, HandleStrength * SmoothStep(ShadowBlur, -ShadowBlur,
                                                                    HandleDistance(s, w)));
            if (shade > 0)
                row[i] = NotLens(Darken(row[i], shade));
        });
    }
}

// The shadows, then the handle over them, then the glass, on the rows of
// one share. Every pass reads and writes only the row it works on, so the
// shares can be shaded at the same time.
void ShadeRows(const Canvas& img, const Grid& grid, RowShare share) {
    ShadeBoard(img, grid, share);
    DrawHandle(img, grid, share);
    DrawGlass(img, grid, share);
}

// A zoomed picture has several times the designed one's pixels and is shaded
// afresh on every zoom step while the window waits for it, so from a million
// pixels on a second thread shades half the rows. The designed picture is
// shaded on one thread: the window makes it on a worker while it starts up.
void Shade(QImage& img, const Grid& grid) {
    const Canvas canvas(img);
#ifdef QUINDEL_ONE_THREAD
    ShadeRows(canvas, grid, RowShare{});
#else
    const bool share = qint64(canvas.width) * canvas.height >= 1'000'000 &&
                       std::thread::hardware_concurrency() > 1;
    std::thread other;
    if (share) {
        try {
            other = std::thread(ShadeRows, canvas, std::cref(grid), RowShare{1, 2});
        } catch (const std::system_error&) {
            // No thread to be had: shade every row here.
        }
    }
    if (!other.joinable()) {
        ShadeRows(canvas, grid, RowShare{});
        return;
    }
    ShadeRows(canvas, grid, RowShare{0, 2});
    other.join();
#endif
}

// ---- The voltage source --------------------------------------------------

// A terminal: a lacquered dome filling the pixels of disc, with its sign in
// white bars 4 pixels thick about the disc's centre. The polarity symbol
// draws the same terminals, so the two must match pixel for pixel.
void DrawTerminal(QImage& img, const Grid& grid, const QRect& disc, QRgb colour, bool plus) {
    const double scale = grid.Scale();
    const double cx = disc.left() + (disc.width() - 1) / 2.0;
    const double cy = disc.top() + (disc.height() - 1) / 2.0;
    const double radius = disc.width() / 2.0;
    const Material lacquer = Lacquer(colour);
    const QRect area = grid.Map(disc.adjusted(-1, -1, 3, 3)).intersected(img.rect());
    for (int j = area.top(); j <= area.bottom(); ++j) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(j));
        const double y = grid.Y(j);
        for (int i = area.left(); i <= area.right(); ++i) {
            const double dx = grid.X(i) - cx, dy = y - cy;
            const double d = Length(dx, dy);
            const double shadow = Clamp01(radius + 1 - Length(dx - 1, dy - 1.3));
            QRgb c = Darken(row[i], 0.3 * shadow);
            const double cover = Clamp01((radius + 0.5 / scale - d) * scale);
            if (cover > 0) {
                // A low dome with a bevelled edge.
                const double t = d / radius;
                const double slope = 0.55 * t + (t > 0.85 ? 2.5 * (t - 0.85) : 0);
                const Vec3 n =
                    d > 0 ? Normalised(slope * dx / d, slope * dy / d, 1) : Vec3{0, 0, 1};
                c = Mix(c, Lit(n, lacquer), cover);
            }
            row[i] = c;
        }
    }
    const int mx = disc.left() + disc.width() / 2;
    const int my = disc.top() + disc.height() / 2;
    const QRect across(mx - 7, my - 2, 14, 4);
    const QRect down(mx - 2, my - 7, 4, 14);
    QRegion sign(grid.Map(across));
    QRegion shade(grid.Map(across.translated(1, 1)));
    if (plus) {
        sign += grid.Map(down);
        shade += grid.Map(down.translated(1, 1));
    }
    shade -= sign;
    for (const QRect& r : shade)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x)
                row[x] = Darken(row[x], 0.3);
        }
    for (const QRect& r : sign)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            std::fill(row + r.left(), row + r.right() + 1, White);
        }
}

// 3-pixel wires, each with a one-pixel shadow to the lower right.
template <typename Rects>
void DrawWires(QPainter& p, const Grid& grid, const Rects& wires) {
    QRegion shade;
    for (const QRect& w : wires)
        shade += grid.Map(w.translated(1, 1));
    for (const QRect& r : shade)
        p.fillRect(r, QColor(0, 0, 0, 64));
    for (const QRect& w : wires)
        p.fillRect(grid.Map(w), QColor(White));
}

const QRect DisplayField = Pixels(632, 286, 690, 316);

// The box and its display field; the terminals come later, over the wires,
// and the caption last.
void DrawVoltageSource(QPainter& p, const Grid& grid) {
    const QRect box = Pixels(564, 254, 719, 379);
    for (int i = 1; i <= 4; ++i)
        p.fillRect(grid.Map(box.translated(i, i)), QColor(0, 0, 0, 18));
    p.fillRect(grid.Map(box), QColor(White));
    p.fillRect(grid.Map(box.adjusted(2, 2, -2, -2)), QColor(BoxColour));

    // The display field, sunk into the panel: a shadow above and to the
    // left, a lit edge below and to the right.
    const QRect& field = DisplayField;
    p.fillRect(grid.Map(field.adjusted(-1, -1, 1, 1)), QColor(0, 0, 0, 50));
    p.fillRect(
        grid.Map(Pixels(field.left(), field.bottom() + 1, field.right() + 1, field.bottom() + 1)),
        QColor(255, 255, 255, 150));
    p.fillRect(
        grid.Map(Pixels(field.right() + 1, field.top(), field.right() + 1, field.bottom() + 1)),
        QColor(255, 255, 255, 150));
    // The black edge stays at least a device pixel wide when reduced.
    const QRect edge = grid.Map(field);
    p.fillRect(edge, Qt::black);
    p.fillRect(grid.Map(field.adjusted(1, 1, -1, -1)).intersected(edge.adjusted(1, 1, -1, -1)),
               QColor(White));
}

// Device pixels r covers, or at least one pixel each way within bounds when
// r is thinner than a device pixel.
QRect AtLeastOnePixel(QRect r, const QRect& bounds) {
    if (r.width() < 1)
        r.setWidth(1);
    if (r.height() < 1)
        r.setHeight(1);
    if (r.right() > bounds.right())
        r.moveRight(bounds.right());
    if (r.bottom() > bounds.bottom())
        r.moveBottom(bounds.bottom());
    return r;
}

} // namespace

QImage MakeZoomedPictureWithoutCaption(const Zoom& zoom) {
    const Grid grid(zoom, PicturePlace);
    QImage img = grid.NewImage(QSize(PictureWidth, PictureHeight));
    img.fill(Ground);
    {
        QPainter p(&img);
        p.fillRect(grid.Map(Pixels(21, 41, 504, 599)), QColor(ChamberColour));
        p.fillRect(grid.Map(Pixels(21, 22, 504, 40)), QColor(RedPlateColour));
        p.fillRect(grid.Map(Pixels(21, 600, 504, 617)), QColor(BluePlateColour));
        DrawVoltageSource(p, grid);
        // From the plates' right ends to column 548..550 and on to the
        // terminals, ending under them.
        const QRect wires[] = {
            Pixels(505, 28, 550, 30),   Pixels(548, 28, 550, 296),  Pixels(548, 294, 585, 296),
            Pixels(505, 609, 550, 611), Pixels(548, 344, 550, 611), Pixels(548, 344, 585, 346),
        };
        DrawWires(p, grid, wires);
    }
    DrawTerminal(img, grid, Pixels(580, 283, 603, 306), PlusRed, true);
    DrawTerminal(img, grid, Pixels(580, 333, 603, 356), MinusBlue, false);
    Shade(img, grid);
    const int right = PictureWidth - 1, bottom = PictureHeight - 1;
    for (const QRect& designed : {Pixels(0, 0, right, 0), Pixels(0, bottom, right, bottom),
                                  Pixels(0, 0, 0, bottom), Pixels(right, 0, right, bottom)}) {
        const QRect edge = AtLeastOnePixel(grid.Map(designed), img.rect());
        for (int j = edge.top(); j <= edge.bottom(); ++j) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(j));
            std::fill(row + edge.left(), row + edge.right() + 1, FrameColour);
        }
    }
    img.setDevicePixelRatio(zoom.devicePixelRatio);
    return img;
}

void DrawCaption(QImage& picture, const Zoom& zoom) {
    // Centred under the display field: capitals and ascenders of the
    // 20-pixel bold face reach from row 323 to the baseline under row 337.
    // The painter works in logical pixels and draws the glyphs at device
    // resolution; positions are worked out on the device grid.
    const Grid grid(zoom, PicturePlace);
    const double ratio = zoom.devicePixelRatio;
    picture.setDevicePixelRatio(ratio);
    const QRect field = grid.Map(DisplayField);
    const int baseline = grid.Map(Pixels(0, 338, 0, 338)).top();
    const QFont font = SansFont(Zoom::Round(20 * zoom.factor), true);
    //: Caption under the display field of the voltage source.
    const QString caption = QCoreApplication::translate("Apparatus", "Volt");
    QPainter p(&picture);
    p.setFont(font);
    p.setPen(Qt::black);
    const double centre = field.left() + field.width() / 2.0;
    const double width = QFontMetricsF(font).horizontalAdvance(caption) * ratio;
    p.drawText(QPointF(std::round(centre - width / 2) / ratio, baseline / ratio), caption);
}

QImage MakePicture(const Zoom& zoom) {
    QImage picture = MakeZoomedPictureWithoutCaption(zoom);
    DrawCaption(picture, zoom);
    return picture;
}

QImage MakePicture() {
    return MakePicture(Zoom{});
}

QImage MakePolaritySymbol(const Zoom& zoom) {
    const Grid grid(zoom, SymbolPlace);
    QImage img = grid.NewImage(QSize(SymbolWidth, SymbolHeight));
    img.fill(BoxColour);
    {
        QPainter p(&img);
        // The wires come in from the left (picture x 576), shadow and all,
        // and end under the discs.
        const QRect wires[] = {Pixels(-1, 18, 9, 20), Pixels(-1, 68, 9, 70)};
        DrawWires(p, grid, wires);
    }
    DrawTerminal(img, grid, Pixels(4, 8, 27, 31), MinusBlue, false);
    DrawTerminal(img, grid, Pixels(4, 58, 27, 81), PlusRed, true);
    img.setDevicePixelRatio(zoom.devicePixelRatio);
    return img;
}

QImage MakePolaritySymbol() {
    return MakePolaritySymbol(Zoom{});
}

} // namespace Apparatus
