#pragma once

#include <QImage>
#include <QPoint>

#include "DirtySpans.h"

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
class MagnifierView {
public:
    static constexpr int Size = 440;
    // Colour of the lens interior; painting in it restores the background.
    static constexpr QRgb LensColor = 0xfff0f0f0; // RGB(240,240,240)
    // Where the view's top left corner lies in the apparatus picture.
    static constexpr QPoint PictureOrigin{47, 99};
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
    explicit MagnifierView(const QImage& apparatus);
    MagnifierView(const MagnifierView&) = delete;
    MagnifierView& operator=(const MagnifierView&) = delete;

    // The whole view becomes the lens region of the apparatus picture again.
    void ResetBackground();
    // A droplet of pixel radius pixR (1..5) at (cx, cy), dist metres from the
    // lens centre; beyond 4e-5 m it fades to white over 2.2e-6 m (11 pixels).
    void DrawDroplet(int cx, int cy, int pixR, double dist);
    // Paints out everything DrawDroplet painted with the same centre and pixR.
    void EraseDroplet(int cx, int cy, int pixR);
    // Draws the scale lines in black (on) or in the lens colour (off). When
    // the lines already show in that colour (drawn so, and no droplet, erasure
    // or reset has touched a line row since), nothing changes and the call
    // costs a comparison: the loop calls it before every droplet redraw.
    void DrawScaleLines(bool on);

    // Grey of ring n of a droplet with pixel radius pixR at distance dist (m):
    // 245 - round(160 / pixR) * n, fading linearly to 255 beyond 4e-5 m.
    static int RingGrey(int pixR, int n, double dist);

    const QImage& ViewBitmap() const { return bitmap_; }
    // The pixels changed since the caller last cleared this.
    DirtySpans& Dirty() { return dirty_; }

private:
    template <typename ColourOf>
    void Stamp(int cx, int cy, int pixR, ColourOf colourOf);

    // Whether rows y0..y1 (inclusive) hold a scale line.
    static bool CrossesScaleLine(int y0, int y1);

    QImage apparatus_;
    QImage bitmap_;
    QRgb* bits_; // bitmap_'s pixels; the bitmap is never shared, so never detached
    int stride_; // pixels per row
    DirtySpans dirty_;
    // Every pixel of every scale line has linesColour_ (valid while linesIntact_).
    bool linesIntact_ = false;
    QRgb linesColour_ = 0;
};
