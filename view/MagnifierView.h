#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "DirtySpans.h"
#include "ViewGrid.h"
#include "Zoom.h"

// What the student sees through the lens: a 440 x 440 picture, ViewBitmap,
// showing the lens region of the apparatus picture with shaded droplets and
// optional scale lines. View coordinates are pixels, origin top left; the
// simulation's origin maps to pixel (220, 220).
//
// A droplet of pixel radius R is drawn as R concentric rings, darkest at the
// edge. Ring n is the circle of radius n pixels about the corner point (cx, cy)
// (the ellipse inscribed in the square cx-n..cx+n, right and bottom edges
// excluded), filled white and outlined with a 3-pixel pen centred on it, so it
// reaches about a pixel beyond its square. Each smaller ring covers the fill
// of the one before, so a droplet is a disc of 2R + 2 pixels across. The ring
// footprints are computed once; drawing or erasing a droplet stamps them.
//
// Zoomed, the view keeps these coordinates (0..439) while the bitmap holds
// the device pixels the view covers in the window: s = Zoom::Scale() device
// pixels per view pixel. The view's corner point u lies at the device
// coordinate (55 + u) * s - Device(55) of the bitmap (rows likewise with 107),
// the same continuous mapping the apparatus picture is drawn with, so droplets
// and lines lie on the lens where the picture has it. Every shape is
// rasterised afresh at that resolution: ring n has radius n * s and a pen
// 3 * s wide, and a device pixel belongs to a shape when its centre lies
// inside. At zoom 1 (ratio 1) this is exactly the 440 x 440 picture above.
class MagnifierView {
public:
    static constexpr int Size = ViewSize;
    // Colour of the lens interior; painting in it restores the background.
    static constexpr QRgb LensColor = 0xfff0f0f0; // RGB(240,240,240)
    // Where the apparatus picture and the view lie in the window (designed
    // pixels); the view's top left corner lies at (47, 99) in the picture.
    static constexpr QPoint PictureWindowOrigin{8, 8};
    static constexpr QRect WindowRect{55, 107, Size, Size};
    // Pixel radii the stamps cover: droplets have 1..5, removal erases with +2.
    static constexpr int MaxPixelRadius = 7;
    // The scale: seven lines 50 pixels (1e-5 m) apart; columns From..To-1.
    struct ScaleLine {
        int Row, From, To;
    };
    static constexpr ScaleLine ScaleLines[7] = {{70, 100, 340}, {120, 75, 365}, {170, 55, 385},
                                                {220, 40, 400}, {270, 55, 385}, {320, 75, 365},
                                                {370, 100, 340}};

    // apparatus: the 740 x 640 apparatus picture; the view shows its region
    // x 47..486, y 99..538.
    explicit MagnifierView(QImage apparatus);
    // The same at a zoom: see SetZoom.
    MagnifierView(QImage apparatusAtZoom, const Zoom& zoom);
    MagnifierView(const MagnifierView&) = delete;
    MagnifierView& operator=(const MagnifierView&) = delete;

    // Redraws the view for the window at this zoom. apparatusAtZoom is the
    // apparatus picture at device resolution as the window shows it: its
    // pixel (0, 0) is the window's device pixel zoom.Device(PictureWindowOrigin)
    // and its lens interior is LensColor. The view keeps the picture and
    // draws into its lens region (ApparatusPicture): its bitmap is that
    // region, not a copy of it (a picture the caller keeps a copy of is
    // copied first). The view shows what it showed, drawn afresh at the new
    // resolution: the lens, the scale lines when they were drawn in black,
    // and every droplet drawn and not erased since the last reset. All of it
    // is marked changed. Footprints and line rows are computed here, once.
    void SetZoom(QImage apparatusAtZoom, const Zoom& zoom);
    // The apparatus picture at the zoom, the view in its lens region.
    const QImage& ApparatusPicture() const { return apparatus_; }

    // The whole view becomes the lens region of the apparatus picture again.
    void ResetBackground();
    // A droplet of pixel radius pixR (1..5) at (cx, cy), dist metres from the
    // lens centre; beyond 4e-5 m it fades to white over 2.2e-6 m (11 pixels).
    void DrawDroplet(int cx, int cy, int pixR, double dist);
    // Paints out everything DrawDroplet painted with the same centre and pixR
    // (or a smaller one).
    void EraseDroplet(int cx, int cy, int pixR);
    // Draws the scale lines in black (on) or in the lens colour (off). When
    // the lines already show in that colour (drawn so, and no droplet, erasure
    // or reset has touched a line since), nothing changes and the call costs a
    // comparison: the loop calls it before every droplet redraw. After
    // droplets have painted over lines, only the columns they covered are
    // drawn again.
    void DrawScaleLines(bool on);

    // Grey of ring n of a droplet with pixel radius pixR at distance dist (m):
    // 245 - round(160 / pixR) * n, fading linearly to 255 beyond 4e-5 m.
    static int RingGrey(int pixR, int n, double dist);

    // The view at device resolution, its devicePixelRatio that of the zoom.
    // The view draws into these pixels in place and never detaches them, so
    // a shallow copy of the bitmap (what the window shows) follows every
    // change until the next SetZoom, and keeps its pixels alive after it;
    // take copy() for a picture that stays as it is.
    const QImage& ViewBitmap() const { return bitmap_; }
    // The pixels changed since the caller last cleared this.
    DirtySpans& Dirty() { return dirty_; }
    const Zoom& ViewZoom() const { return zoom_; }
    // The window's device pixels the bitmap covers: zoom.Device(WindowRect).
    QRect DeviceRect() const { return deviceRect_; }
    // Where the view point (x, y) lies in the bitmap, in device pixels, and
    // the view point at a place in the bitmap.
    QPointF DevicePoint(QPointF view) const;
    QPointF ViewPoint(QPointF device) const;

private:
    // One row of pixels painted with the same colour: columns x0..x1-1 as
    // offsets from the stamp's corner, and the ring that paints them last
    // (0 for a ring's white fill that no later outline covers).
    struct Run {
        std::int16_t x0, x1;
        std::uint8_t ring;
    };
    // Everything a droplet of one pixel radius paints, relative to the device
    // pixel corner nearest its centre: per row, the runs by ring (drawing) and
    // the same pixels merged into as few runs as their final colours allow
    // when drawn in the lens colour (erasing; one run per row for a disc).
    struct Footprint {
        struct Row {
            int left, right;     // covered offsets left..right-1
            int run, runEnd;     // runs[run..runEnd-1]
            int erase, eraseEnd; // eraseRuns[erase..eraseEnd-1]
        };
        int top = 0;             // row offset of rows[0]
        int left = 0, right = 0; // column offsets over all rows, left..right-1
        std::vector<Row> rows;
        std::vector<Run> runs;
        std::vector<Run> eraseRuns; // ring 0: white fill, 1: lens colour
    };
    // A scale line's device pixels, columns x0..x1-1 of rows y0..y1-1, and
    // its columns touched0..touched1-1 that droplets or erasures have painted
    // over since the lines were last drawn (none when touched0 >= touched1).
    struct LineRect {
        int x0, x1, y0, y1;
        int touched0, touched1;
    };
    static Footprint MakeFootprint(int pixR, double scale);
    // Keeps what the bitmap shows beside the lens interior, for
    // ResetBackground: once the first drawing after a new picture is about
    // to paint over it.
    void KeepBackground();
    // The device column or row of the corner nearest view coordinate u.
    int DeviceCornerX(int u) const;
    int DeviceCornerY(int v) const;
    void Stamp(int cx, int cy, const Footprint& f, bool erasing, const QRgb* colourOfRing);
    // Notes that columns x0..x1-1 of device rows y0..y1 (inclusive) were
    // painted over, for the lines that lie there.
    void TouchScaleLines(int x0, int x1, int y0, int y1);

    QImage apparatus_; // at zoom_, device resolution, with the view in its lens region
    Zoom zoom_;
    double scale_ = 1.0;   // device pixels per view pixel
    QRect deviceRect_;     // in window device pixels
    QPoint pictureOffset_; // the bitmap's top left in apparatus_
    QImage bitmap_;
    QRgb* bits_ = nullptr; // bitmap_'s pixels, written in place even while shared
    // The pixels beside the lens interior as the picture came, row by row
    // (those left of the interior, then those right of it), and each row's
    // interior, columns first..end-1; kept before the first drawing.
    std::vector<QRgb> background_;
    std::vector<std::pair<int, int>> backgroundRows_;
    bool backgroundKept_ = false;
    int stride_ = 0; // pixels per row
    int width_ = 0, height_ = 0;
    std::array<Footprint, MaxPixelRadius + 1> footprints_;
    std::array<LineRect, 7> lines_{};
    DirtySpans dirty_;
    // While linesDrawn_, every pixel of every scale line has linesColour_
    // except the touched columns; linesTouched_ says whether there are any.
    bool linesDrawn_ = false;
    bool linesTouched_ = false;
    QRgb linesColour_ = 0;
    // What the view shows besides the lens and the lines, so that SetZoom can
    // draw it afresh: every droplet drawn and not erased since the last reset
    // (the loop draws about 45 at a time).
    struct ShownDroplet {
        int cx, cy, pixR;
        double dist;
    };
    std::vector<ShownDroplet> shownDroplets_;
};
