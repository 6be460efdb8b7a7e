#include <QtTest>
#include <algorithm>
#include <cmath>

#include "Apparatus.h"
#include "MagnifierView.h"
#include "Zoom.h"

Q_DECLARE_METATYPE(Zoom)

// The magnifier view: droplet shading and fading, erasing, the scale lines,
// and the bookkeeping of changed pixels that presentation relies on.
class TestMagnifier : public QObject {
    Q_OBJECT

    static int Grey(const QImage& img, int x, int y) { return qRed(img.pixel(x, y)); }

    // Every pixel that differs between the two pictures (RGB32, same size) is
    // marked dirty.
    static bool ChangesAreMarked(const QImage& before, const QImage& after,
                                 const DirtySpans& dirty) {
        for (int y = 0; y < before.height(); ++y) {
            const auto* b = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            const auto* a = reinterpret_cast<const QRgb*>(after.constScanLine(y));
            if (std::equal(b, b + before.width(), a))
                continue;
            for (int x = 0; x < before.width(); ++x)
                if (b[x] != a[x] && (y < dirty.Top() || y > dirty.Bottom() || x < dirty.Left(y) ||
                                     x >= dirty.Right(y)))
                    return false;
        }
        return true;
    }

    // Whether two RGB32 pictures of the same size have the same pixels (a row
    // compare: QImage's own compares pixel by pixel, slow at high zoom).
    static bool SamePixels(const QImage& a, const QImage& b) {
        for (int y = 0; y < a.height(); ++y) {
            const auto* ra = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            if (!std::equal(ra, ra + a.width(), reinterpret_cast<const QRgb*>(b.constScanLine(y))))
                return false;
        }
        return true;
    }

    // The marked spans, one rectangle per row.
    static QList<QRect> Marks(const DirtySpans& dirty) {
        QList<QRect> marks;
        for (int y = dirty.Top(); y <= dirty.Bottom(); ++y)
            if (dirty.Left(y) < dirty.Right(y))
                marks << QRect(dirty.Left(y), y, dirty.Right(y) - dirty.Left(y), 1);
        return marks;
    }

    // The apparatus picture's size at a zoom, in device pixels.
    static QSize PictureSize(const Zoom& zoom) {
        return QSize(zoom.Device(8 + Apparatus::PictureWidth) - zoom.Device(8),
                     zoom.Device(8 + Apparatus::PictureHeight) - zoom.Device(8));
    }
    // Where the view's top left device pixel lies in the picture at a zoom.
    static QPoint ViewInPicture(const Zoom& zoom) {
        return zoom.Device(QPoint(55, 107)) - zoom.Device(QPoint(8, 8));
    }
    // A stand-in for the apparatus at a zoom: chamber grey, with the view's
    // whole region in the lens colour, so a background copied from the wrong
    // place shows as grey at the view's edge.
    static QImage LensPicture(const Zoom& zoom) {
        QImage picture(PictureSize(zoom), QImage::Format_RGB32);
        picture.fill(qRgb(193, 193, 193));
        const QSize view = zoom.Device(QRect(55, 107, 440, 440)).size();
        const QPoint at = ViewInPicture(zoom);
        for (int y = at.y(); y < at.y() + view.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y)) + at.x();
            std::fill(row, row + view.width(), MagnifierView::LensColor);
        }
        picture.setDevicePixelRatio(zoom.devicePixelRatio);
        return picture;
    }
    // The device pixel corner nearest the view's corner point (cx, cy): the
    // point (55 + c) * s - Device(55) (rows with 107), s device pixels per view
    // pixel.
    static QPoint Corner(const Zoom& zoom, int cx, int cy) {
        const double s = zoom.Scale();
        return QPoint(Zoom::Round((55 + cx) * s - zoom.Device(55)),
                      Zoom::Round((107 + cy) * s - zoom.Device(107)));
    }
    // The greys along a droplet's middle row from its left edge to the centre
    // pixel, one entry per run of equal colour; `left` and `right` receive
    // the droplet's extent on that row (right one past the last pixel).
    static QList<int> GreysToCentre(const QImage& img, QPoint corner, int* left, int* right) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(corner.y()));
        *left = corner.x();
        while (*left > 0 && row[*left - 1] != MagnifierView::LensColor)
            --*left;
        *right = corner.x();
        while (*right < img.width() && row[*right] != MagnifierView::LensColor)
            ++*right;
        QList<int> greys;
        for (int x = *left; x <= corner.x(); ++x)
            if (greys.isEmpty() || greys.last() != qRed(row[x]))
                greys << qRed(row[x]);
        return greys;
    }
    static void AddZoomColumn() { QTest::addColumn<Zoom>("zoom"); }
    static const QList<Zoom>& Zooms() {
        static const QList<Zoom> zooms{{1.6, 1.0}, {2.5, 1.0}, {1.6, 2.0}};
        return zooms;
    }
    static QByteArray Name(const Zoom& zoom) {
        return QByteArray("z ") + QByteArray::number(zoom.factor) + " ratio " +
               QByteArray::number(zoom.devicePixelRatio);
    }

    const QImage picture_ = Apparatus::MakePicture();

private slots:
    void shades_data() {
        QTest::addColumn<int>("pixR");
        QTest::addColumn<QList<int>>("greys"); // outer ring first
        QTest::newRow("1") << 1 << QList<int>{85};
        QTest::newRow("2") << 2 << QList<int>{85, 165};
        QTest::newRow("3") << 3 << QList<int>{86, 139, 192};
        QTest::newRow("4") << 4 << QList<int>{85, 125, 165, 205};
        QTest::newRow("5") << 5 << QList<int>{85, 117, 149, 181, 213};
    }
    // Rings darken towards the edge; along the middle row, ring n shows at
    // n + 1 pixels left of the centre, and the centre pixel has the innermost shade.
    void shades() {
        QFETCH(int, pixR);
        QFETCH(QList<int>, greys);
        MagnifierView view(picture_);
        const int cx = 220, cy = 120;
        view.DrawDroplet(cx, cy, pixR, 2e-5); // 100 pixels from the centre
        const QImage& img = view.ViewBitmap();
        for (int n = pixR; n >= 1; --n)
            QCOMPARE(Grey(img, cx - n - 1, cy), greys[pixR - n]);
        QCOMPARE(Grey(img, cx, cy), greys.last());
        QCOMPARE(img.pixel(cx - pixR - 2, cy), MagnifierView::LensColor);
        // 2R + 2 pixels across.
        QCOMPARE(img.pixel(cx + pixR, cy), qRgb(greys[0], greys[0], greys[0]));
        QCOMPARE(img.pixel(cx + pixR + 1, cy), MagnifierView::LensColor);
    }

    void fade_data() {
        QTest::addColumn<double>("dist");
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("centre");
        QTest::newRow("inside the fade radius") << 4.0e-5 << 85 << 165;
        QTest::newRow("half-way through the band") << 4.11e-5 << 170 << 210;
        QTest::newRow("end of the band") << 4.22e-5 << 255 << 255;
        QTest::newRow("beyond the band stays white") << 4.3e-5 << 255 << 255;
        QTest::newRow("far beyond stays white") << 5.0e-5 << 255 << 255;
    }
    void fade() {
        QFETCH(double, dist);
        QFETCH(int, outer);
        QFETCH(int, centre);
        MagnifierView view(picture_);
        view.DrawDroplet(200, 200, 2, dist);
        QCOMPARE(Grey(view.ViewBitmap(), 200 - 3, 200), outer);
        QCOMPARE(Grey(view.ViewBitmap(), 200, 200), centre);
    }

    void eraseRestoresTheBackground_data() {
        QTest::addColumn<int>("pixR");
        QTest::addColumn<QPoint>("at");
        for (int r = 1; r <= MagnifierView::MaxPixelRadius; ++r)
            QTest::addRow("pixR %d", r) << r << QPoint(150 + 7 * r, 300 - 5 * r);
        QTest::newRow("clipped at the corner") << 5 << QPoint(2, 437);
    }
    void eraseRestoresTheBackground() {
        QFETCH(int, pixR);
        QFETCH(QPoint, at);
        MagnifierView view(picture_);
        const QImage bare = view.ViewBitmap().copy();
        view.DrawDroplet(at.x(), at.y(), pixR, 1e-5);
        QVERIFY(view.ViewBitmap() != bare);
        view.EraseDroplet(at.x(), at.y(), pixR);
        if (at.x() > 20) {
            QCOMPARE(view.ViewBitmap(), bare);
        } else {
            // At the rim the erasure paints lens colour over the rim too; the
            // droplet's own pixels are gone.
            for (int y = 0; y < 440; ++y)
                for (int x = 0; x < 440; ++x)
                    QVERIFY(view.ViewBitmap().pixel(x, y) == bare.pixel(x, y) ||
                            view.ViewBitmap().pixel(x, y) == MagnifierView::LensColor);
        }
    }

    // Erasing cuts a gap into a line; the next drawing of the lines closes it.
    void eraseOverAScaleLine() {
        MagnifierView view(picture_);
        view.DrawScaleLines(true);
        const QImage lined = view.ViewBitmap().copy();
        view.DrawDroplet(200, 220, 4, 1e-5);
        QCOMPARE(view.ViewBitmap().pixel(200, 220), qRgb(205, 205, 205));
        view.EraseDroplet(200, 220, 4);
        QCOMPARE(view.ViewBitmap().pixel(200, 220), MagnifierView::LensColor);
        QCOMPARE(view.ViewBitmap().pixel(190, 220), qRgb(0, 0, 0));
        view.DrawScaleLines(true);
        QCOMPARE(view.ViewBitmap(), lined);
    }

    void scaleLines() {
        MagnifierView view(picture_);
        const QImage bare = view.ViewBitmap().copy();
        view.Dirty().Clear();
        view.DrawScaleLines(true);
        const QImage& img = view.ViewBitmap();
        const int rows[7][3] = {{70, 100, 340}, {120, 75, 365}, {170, 55, 385}, {220, 40, 400},
                                {270, 55, 385}, {320, 75, 365}, {370, 100, 340}};
        int black = 0;
        for (const auto& line : rows) {
            QCOMPARE(img.pixel(line[1], line[0]), qRgb(0, 0, 0));
            QCOMPARE(img.pixel(line[2] - 1, line[0]), qRgb(0, 0, 0));
            QCOMPARE(img.pixel(line[1] - 1, line[0]), MagnifierView::LensColor);
            QCOMPARE(img.pixel(line[2], line[0]),
                     MagnifierView::LensColor); // the end pixel is not drawn
            QCOMPARE(img.pixel(220, line[0] - 1), MagnifierView::LensColor);
            black += line[2] - line[1];
        }
        int changed = 0;
        for (int y = 0; y < 440; ++y)
            for (int x = 0; x < 440; ++x)
                changed += img.pixel(x, y) != bare.pixel(x, y);
        QCOMPARE(changed, black);
        QVERIFY(ChangesAreMarked(bare, img, view.Dirty()));

        // Off paints them in the lens colour: the bare lens again, and a second
        // "off" changes nothing.
        view.Dirty().Clear();
        view.DrawScaleLines(false);
        QCOMPARE(view.ViewBitmap(), bare);
        view.Dirty().Clear();
        view.DrawScaleLines(false);
        QVERIFY(view.Dirty().Empty());
    }

    void dropletChangesAreMarked() {
        MagnifierView view(picture_);
        view.Dirty().Clear();
        const QImage before = view.ViewBitmap().copy();
        view.DrawDroplet(100, 380, 5, 3e-5);
        view.DrawDroplet(330, 60, 1, 3e-5);
        QVERIFY(ChangesAreMarked(before, view.ViewBitmap(), view.Dirty()));
        QVERIFY(view.Dirty().Bottom() < 390 && view.Dirty().Top() > 50);
    }

    void resetBackgroundShowsTheLensRegion() {
        MagnifierView view(picture_);
        view.DrawScaleLines(true);
        view.DrawDroplet(220, 220, 3, 0);
        view.ResetBackground();
        QCOMPARE(view.ViewBitmap(),
                 picture_.copy(47, 99, 440, 440).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(view.ViewBitmap().pixel(220, 220), MagnifierView::LensColor);
    }

    // Zoomed, the bitmap holds the window's device pixels under the view: the
    // picture's region there, at the zoom's devicePixelRatio. Back at zoom 1
    // it is the 440 x 440 view again.
    void zoomedBackground_data() {
        AddZoomColumn();
        for (const Zoom& zoom : Zooms())
            QTest::newRow(Name(zoom)) << zoom;
    }
    void zoomedBackground() {
        QFETCH(Zoom, zoom);
        QImage picture =
            picture_.scaled(PictureSize(zoom), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                .convertToFormat(QImage::Format_RGB32);
        picture.setDevicePixelRatio(zoom.devicePixelRatio);
        MagnifierView view(picture_);
        view.SetZoom(picture, zoom);
        const QRect device = zoom.Device(QRect(55, 107, 440, 440));
        QCOMPARE(view.DeviceRect(), device);
        QCOMPARE(view.ViewZoom(), zoom);
        QCOMPARE(view.ViewBitmap().size(), device.size());
        QCOMPARE(view.ViewBitmap().devicePixelRatio(), zoom.devicePixelRatio);
        QCOMPARE(view.ViewBitmap(), picture.copy(QRect(ViewInPicture(zoom), device.size())));
        QCOMPARE(view.Dirty().Top(), 0);
        QCOMPARE(view.Dirty().Bottom(), device.height() - 1);
        QCOMPARE(view.Dirty().Right(device.height() / 2), device.width());

        // Back at zoom 1 the view shows what it showed, drawn afresh: the
        // lines and the droplet still shown, not the one erased since.
        view.DrawScaleLines(true);
        view.DrawDroplet(220, 220, 5, 0);
        view.DrawDroplet(100, 300, 3, 0);
        view.EraseDroplet(100, 300, 3 + 2);
        view.SetZoom(picture_, Zoom{});
        MagnifierView fresh(picture_);
        fresh.DrawScaleLines(true);
        fresh.DrawDroplet(220, 220, 5, 0);
        QCOMPARE(view.ViewBitmap(), fresh.ViewBitmap());
        view.ResetBackground();
        view.SetZoom(picture_, Zoom{});
        QCOMPARE(view.ViewBitmap(),
                 picture_.copy(47, 99, 440, 440).convertToFormat(QImage::Format_RGB32));
    }

    void zoomedShades_data() {
        AddZoomColumn();
        QTest::addColumn<int>("pixR");
        QTest::addColumn<QList<int>>("greys"); // outer ring first
        const QList<QList<int>> greys{
            {85}, {85, 165}, {86, 139, 192}, {85, 125, 165, 205}, {85, 117, 149, 181, 213}};
        for (const Zoom& zoom : Zooms())
            for (int r = 1; r <= 5; ++r)
                QTest::newRow(Name(zoom) + " pixR " + QByteArray::number(r))
                    << zoom << r << greys[r - 1];
    }
    // Every ring shows along the middle row, darkest outside; the centre pixel
    // has the innermost shade. The droplet is round and centred on its corner
    // point's device position; the pen's outer edge lies (R + 1.5) s from it,
    // so it is (2R + 3) s device pixels across to within a pixel (2R + 2 at
    // zoom 1).
    void zoomedShades() {
        QFETCH(Zoom, zoom);
        QFETCH(int, pixR);
        QFETCH(QList<int>, greys);
        MagnifierView view(LensPicture(zoom), zoom);
        const int cx = 220, cy = 120;
        view.DrawDroplet(cx, cy, pixR, 2e-5);
        const QPoint corner = Corner(zoom, cx, cy);
        int left = 0, right = 0;
        QCOMPARE(GreysToCentre(view.ViewBitmap(), corner, &left, &right), greys);
        QCOMPARE(left + right, 2 * corner.x());
        QVERIFY2(std::abs(right - left - (2 * pixR + 3) * zoom.Scale()) <= 1,
                 qPrintable(QString::number(right - left)));
        int top = corner.y();
        while (view.ViewBitmap().pixel(corner.x(), top - 1) != MagnifierView::LensColor)
            --top;
        QCOMPARE(corner.y() - top, corner.x() - left);
    }

    void zoomedFade_data() {
        AddZoomColumn();
        QTest::addColumn<double>("dist");
        QTest::addColumn<int>("outer");
        QTest::addColumn<int>("centre");
        for (const Zoom& zoom : Zooms()) {
            QTest::newRow(Name(zoom) + " inside the fade radius") << zoom << 4.0e-5 << 85 << 165;
            QTest::newRow(Name(zoom) + " half-way") << zoom << 4.11e-5 << 170 << 210;
            QTest::newRow(Name(zoom) + " beyond the band") << zoom << 4.3e-5 << 255 << 255;
        }
    }
    void zoomedFade() {
        QFETCH(Zoom, zoom);
        QFETCH(double, dist);
        QFETCH(int, outer);
        QFETCH(int, centre);
        MagnifierView view(LensPicture(zoom), zoom);
        view.DrawDroplet(200, 200, 2, dist);
        const QPoint corner = Corner(zoom, 200, 200);
        int left = 0, right = 0;
        const QList<int> greys = GreysToCentre(view.ViewBitmap(), corner, &left, &right);
        QCOMPARE(greys.first(), outer);
        QCOMPARE(greys.last(), centre);
    }

    // Drawing and erasing stamp the same footprint: the erasure restores the
    // lens pixel for pixel, also where the droplet is cut off at the edge, and
    // the changed pixels are marked both times.
    void zoomedEraseRestoresTheBackground_data() {
        AddZoomColumn();
        QTest::addColumn<int>("pixR");
        for (const Zoom& zoom : Zooms())
            for (int r = 1; r <= MagnifierView::MaxPixelRadius; ++r)
                QTest::newRow(Name(zoom) + " pixR " + QByteArray::number(r)) << zoom << r;
    }
    void zoomedEraseRestoresTheBackground() {
        QFETCH(Zoom, zoom);
        QFETCH(int, pixR);
        MagnifierView view(LensPicture(zoom), zoom);
        const QImage bare = view.ViewBitmap().copy();
        QVERIFY(bare.pixel(0, 0) == MagnifierView::LensColor &&
                bare.pixel(bare.width() - 1, bare.height() - 1) == MagnifierView::LensColor);
        const QPoint at[] = {
            {150 + 7 * pixR, 300 - 5 * pixR}, {201, 99}, {0, 0}, {439, 439}, {2, 437}, {438, 1}};
        for (const QPoint& p : at) {
            view.Dirty().Clear();
            view.DrawDroplet(p.x(), p.y(), pixR, 1e-5);
            QVERIFY(!SamePixels(view.ViewBitmap(), bare));
            QVERIFY(ChangesAreMarked(bare, view.ViewBitmap(), view.Dirty()));
            const QList<QRect> drawn = Marks(view.Dirty());
            view.Dirty().Clear();
            view.EraseDroplet(p.x(), p.y(), pixR);
            QCOMPARE(Marks(view.Dirty()), drawn);
            QVERIFY2(SamePixels(view.ViewBitmap(), bare),
                     qPrintable(QStringLiteral("at %1, %2").arg(p.x()).arg(p.y())));
        }
    }

    // A line covers the columns whose centres lie in its view rectangle
    // (a, r)..(b, r + 1), in round(s) whole rows (at least one) centred on
    // that rectangle, the same for every line; nothing else changes. Off restores
    // the lens; an erasure cuts a gap that the next drawing of the lines closes.
    void zoomedScaleLines_data() {
        AddZoomColumn();
        for (const Zoom& zoom : Zooms())
            QTest::newRow(Name(zoom)) << zoom;
        QTest::newRow("z 0.5 (half a pixel per line)") << Zoom{0.5, 1.0};
        QTest::newRow("z 0.75") << Zoom{0.75, 1.0};
    }
    void zoomedScaleLines() {
        QFETCH(Zoom, zoom);
        MagnifierView view(LensPicture(zoom), zoom);
        const QImage bare = view.ViewBitmap().copy();
        const double s = zoom.Scale();
        const double originX = 55 * s - zoom.Device(55), originY = 107 * s - zoom.Device(107);
        QImage expected = bare.copy();
        for (const MagnifierView::ScaleLine& line : MagnifierView::ScaleLines) {
            const double middle = originY + (line.Row + 0.5) * s;
            const int thickness = std::max(1, qRound(s));
            const int first = static_cast<int>(std::floor(middle - thickness / 2.0 + 0.5));
            QVERIFY(std::abs(first + thickness / 2.0 - middle) <= 0.5);
            QList<int> rows;
            for (int y = first; y < first + thickness; ++y)
                rows << y;
            int columns = 0;
            for (int x = 0; x < bare.width(); ++x) {
                const double centre = x + 0.5;
                if (centre >= originX + line.From * s && centre < originX + line.To * s) {
                    ++columns;
                    for (int y : rows)
                        expected.setPixel(x, y, qRgb(0, 0, 0));
                }
            }
            QVERIFY(std::abs(columns - (line.To - line.From) * s) <= 1);
        }
        view.Dirty().Clear();
        view.DrawScaleLines(true);
        QCOMPARE(view.ViewBitmap(), expected);
        QVERIFY(ChangesAreMarked(bare, expected, view.Dirty()));

        // Two gaps in one line, one at its end.
        view.DrawDroplet(300, 220, 4, 1e-5);
        view.DrawDroplet(40, 220, 2, 1e-5);
        view.EraseDroplet(300, 220, 4);
        view.EraseDroplet(40, 220, 2);
        QVERIFY(view.ViewBitmap() != expected);
        view.DrawScaleLines(true);
        QCOMPARE(view.ViewBitmap(), expected);
        // A droplet that reaches a line by its last row, from above or below.
        for (int cy = 120 - 8; cy <= 120 + 8; ++cy) {
            view.DrawDroplet(200, cy, 4, 1e-5);
            view.EraseDroplet(200, cy, 4);
            view.DrawScaleLines(true);
            QVERIFY2(SamePixels(view.ViewBitmap(), expected), qPrintable(QString::number(cy)));
        }

        view.Dirty().Clear();
        view.DrawScaleLines(false);
        QCOMPARE(view.ViewBitmap(), bare);
        QVERIFY(ChangesAreMarked(expected, bare, view.Dirty()));
        view.Dirty().Clear();
        view.DrawScaleLines(false);
        QVERIFY(view.Dirty().Empty());
    }
};

QTEST_MAIN(TestMagnifier)
#include "tst_magnifier.moc"
