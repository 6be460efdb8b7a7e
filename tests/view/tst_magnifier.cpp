#include <QtTest>

#include "Apparatus.h"
#include "MagnifierView.h"

// The magnifier view: droplet shading and fading, erasing, the scale lines,
// and the bookkeeping of changed pixels that presentation relies on.
class TestMagnifier : public QObject {
    Q_OBJECT

    static int Grey(const QImage& img, int x, int y) { return qRed(img.pixel(x, y)); }

    // Every pixel that differs between the two pictures is marked dirty.
    static bool ChangesAreMarked(const QImage& before, const QImage& after,
                                 const DirtySpans& dirty) {
        for (int y = 0; y < DirtySpans::Size; ++y)
            for (int x = 0; x < DirtySpans::Size; ++x)
                if (before.pixel(x, y) != after.pixel(x, y) &&
                    (y < dirty.Top() || y > dirty.Bottom() || x < dirty.Left(y) ||
                     x >= dirty.Right(y)))
                    return false;
        return true;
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
};

QTEST_MAIN(TestMagnifier)
#include "tst_magnifier.moc"
