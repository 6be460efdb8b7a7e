// The apparatus picture and the polarity symbol: the pixels the window and
// the magnifier view rely on.

#include <QTest>

#include <cmath>
#include <map>
#include <utility>

#include "Apparatus.h"
#include "Zoom.h"

namespace {

constexpr QRgb Frame = qRgb(254, 254, 254);
constexpr QRgb Ground = qRgb(85, 85, 85);
constexpr QRgb Chamber = qRgb(193, 193, 193);
constexpr QRgb TopPlate = qRgb(254, 73, 73);
constexpr QRgb BottomPlate = qRgb(73, 73, 254);
constexpr QRgb Box = qRgb(191, 191, 191);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Black = qRgb(0, 0, 0);

// Where the window shows the polarity symbol, in picture coordinates.
constexpr QPoint SymbolAt(576, 276);

bool InLens(double x, double y) {
    const double u = (x - 266.5) / 220, v = (y - 318.5) / 218;
    return u * u + v * v <= 1;
}

QString Hex(QRgb c) {
    return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
}

// The zooms the window may show the pictures at: enlarged, on a doubled and
// a fractional desktop scale, and reduced.
void AddZoomRows() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<double>("ratio");
    QTest::newRow("z 1.6") << 1.6 << 1.0;
    QTest::newRow("z 2.5") << 2.5 << 1.0;
    QTest::newRow("z 1, ratio 2") << 1.0 << 2.0;
    QTest::newRow("z 1.37") << 1.37 << 1.0;
    QTest::newRow("z 0.75, ratio 1.25") << 0.75 << 1.25;
    QTest::newRow("z 0.5") << 0.5 << 1.0;
}

Zoom FetchZoom() {
    QFETCH(double, factor);
    QFETCH(double, ratio);
    return Zoom{factor, ratio};
}

// The device pixels of a picture shown at the designed window point `place`
// that a designed window rectangle covers.
QRect OnPicture(const Zoom& zoom, const QRect& window, QPoint place) {
    return zoom.Device(window).translated(-zoom.Device(place));
}

// The device pixel of such a picture whose centre stands for the designed
// pixel index (x, y) of the picture.
QPoint DevicePixel(const Zoom& zoom, QPointF designed, QPoint place) {
    const double s = zoom.Scale();
    const QPoint origin = zoom.Device(place);
    return QPoint(static_cast<int>(std::floor((place.x() + designed.x() + 0.5) * s)) - origin.x(),
                  static_cast<int>(std::floor((place.y() + designed.y() + 0.5) * s)) - origin.y());
}

// Pixels of r in img that do not have colour c.
int CountOther(const QImage& img, const QRect& r, QRgb c) {
    int other = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            other += img.pixel(x, y) != c;
    return other;
}

// Pixels of colour c in the one-pixel ring round r (within img).
int CountInRing(const QImage& img, const QRect& r, QRgb c) {
    const QRect ring = r.adjusted(-1, -1, 1, 1).intersected(img.rect());
    int count = 0;
    for (int y = ring.top(); y <= ring.bottom(); ++y)
        for (int x = ring.left(); x <= ring.right(); ++x)
            count += !r.contains(x, y) && img.pixel(x, y) == c;
    return count;
}

// Pixels of r's one-pixel border that do not have colour c.
int CountOtherOnBorder(const QImage& img, const QRect& r, QRgb c) {
    return CountOther(img, r, c) - CountOther(img, r.adjusted(1, 1, -1, -1), c);
}

} // namespace

class TestApparatus : public QObject {
    Q_OBJECT

    QImage picture_, symbol_;
    std::map<std::pair<double, double>, std::pair<QImage, QImage>> zoomed_;

    // The picture and the symbol at a zoom, each drawn once.
    const std::pair<QImage, QImage>& Zoomed(const Zoom& zoom) {
        auto& pictures = zoomed_[{zoom.factor, zoom.devicePixelRatio}];
        if (pictures.first.isNull())
            pictures = {Apparatus::MakePicture(zoom), Apparatus::MakePolaritySymbol(zoom)};
        return pictures;
    }

private slots:
    void initTestCase() {
        picture_ = Apparatus::MakePicture();
        symbol_ = Apparatus::MakePolaritySymbol();
    }

    void sizes() {
        QCOMPARE(picture_.size(), QSize(740, 640));
        QCOMPARE(symbol_.size(), QSize(32, 90));
    }

    void pictureColours_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("colour");
        const auto row = [](const char* name, int x, int y, QRgb c) {
            QTest::newRow(name) << QPoint(x, y) << c;
        };
        row("frame top left", 0, 0, Frame);
        row("frame top", 370, 0, Frame);
        row("frame bottom", 300, 639, Frame);
        row("frame left", 0, 320, Frame);
        row("frame right", 739, 150, Frame);
        row("frame bottom right", 739, 639, Frame);
        row("ground top left", 1, 1, Ground);
        row("ground left of chamber", 20, 300, Ground);
        row("ground right of chamber", 505, 200, Ground);
        row("ground below bottom plate", 266, 618, Ground);
        row("ground above top plate", 266, 21, Ground);
        row("ground right of box", 730, 200, Ground);
        row("chamber top left", 21, 41, Chamber);
        row("chamber top right", 504, 41, Chamber);
        row("chamber bottom left", 21, 599, Chamber);
        row("chamber bottom right", 504, 599, Chamber);
        row("chamber above lens", 266, 60, Chamber);
        row("lens centre", 266, 318, Apparatus::LensColor);
        row("lens centre lower right", 267, 319, Apparatus::LensColor);
        row("view corner top left", 47, 99, Chamber);
        row("view corner bottom left", 47, 538, Chamber);
        row("top plate top left", 21, 22, TopPlate);
        row("top plate bottom right", 504, 40, TopPlate);
        row("bottom plate top left", 21, 600, BottomPlate);
        row("bottom plate bottom right", 504, 617, BottomPlate);
        row("box outline outer corner", 564, 254, White);
        row("box outline inner corner", 565, 255, White);
        row("box outline bottom right", 719, 379, White);
        row("box outline inner bottom right", 718, 378, White);
        row("box inside", 567, 257, Box);
        row("box inside bottom right", 717, 377, Box);
        row("box beside the field", 705, 300, Box);
        row("field edge top left", 632, 286, Black);
        row("field edge bottom right", 690, 316, Black);
        row("field edge left", 632, 300, Black);
        row("field edge bottom", 661, 316, Black);
        row("field inside top left", 633, 287, White);
        row("field inside bottom right", 689, 315, White);
        row("field under the edit box", 661, 300, White);
        row("top wire leaves plate", 505, 28, White);
        row("top wire lower row", 530, 30, White);
        row("above top wire", 530, 27, Ground);
        row("top wire corner", 550, 28, White);
        row("down wire left column", 548, 150, White);
        row("left of down wire", 547, 150, Ground);
        row("down wire right column", 550, 250, White);
        row("plus wire", 560, 294, White);
        row("plus wire lower row", 575, 296, White);
        row("bottom wire leaves plate", 505, 611, White);
        row("bottom wire corner", 550, 609, White);
        row("up wire", 549, 400, White);
        row("up wire above the handle", 548, 460, White);
        row("up wire below the handle", 550, 560, White);
        row("minus wire", 560, 344, White);
        row("minus wire lower row", 575, 346, White);
    }

    void pictureColours() {
        QFETCH(QPoint, at);
        QFETCH(QRgb, colour);
        QCOMPARE(Hex(picture_.pixel(at)), Hex(colour));
    }

    // The magnifier view erases droplets by painting the lens colour, so the
    // whole interior must carry it exactly.
    void lensInteriorIsExact() {
        int wrong = 0, count = 0;
        for (int y = 0; y < picture_.height(); ++y)
            for (int x = 0; x < picture_.width(); ++x)
                if (InLens(x, y)) {
                    ++count;
                    wrong += picture_.pixel(x, y) != Apparatus::LensColor;
                }
        QVERIFY(count > 150000); // pi * 220 * 218
        QCOMPARE(wrong, 0);
    }

    // Through the middle of the view (x 47..486, y 99..538) the lens spans
    // all columns and rows 101..536; the next pixel out is no longer lens,
    // and a few pixels farther lies the dark metal rim.
    void lensEdge_data() {
        QTest::addColumn<QPoint>("inside");
        QTest::addColumn<QPoint>("outward");
        QTest::newRow("left") << QPoint(47, 318) << QPoint(-1, 0);
        QTest::newRow("right") << QPoint(486, 319) << QPoint(1, 0);
        QTest::newRow("top") << QPoint(266, 101) << QPoint(0, -1);
        QTest::newRow("bottom") << QPoint(267, 536) << QPoint(0, 1);
    }

    void lensEdge() {
        QFETCH(QPoint, inside);
        QFETCH(QPoint, outward);
        QCOMPARE(Hex(picture_.pixel(inside)), Hex(Apparatus::LensColor));
        const QRgb next = picture_.pixel(inside + outward);
        QVERIFY2(next != Apparatus::LensColor, qPrintable(Hex(next)));
        const QRgb rim = picture_.pixel(inside + 6 * outward);
        QVERIFY2(qGray(rim) < 150, qPrintable(Hex(rim)));
    }

    // Red "+" and blue "-" terminals: in the picture, and swapped in the
    // symbol that the window lays over them.
    void terminals_data() {
        QTest::addColumn<bool>("inSymbol");
        QTest::addColumn<QRect>("disc");
        QTest::addColumn<bool>("plus");
        QTest::newRow("picture +") << false << QRect(580, 283, 24, 24) << true;
        QTest::newRow("picture -") << false << QRect(580, 333, 24, 24) << false;
        QTest::newRow("symbol -") << true << QRect(4, 8, 24, 24) << false;
        QTest::newRow("symbol +") << true << QRect(4, 58, 24, 24) << true;
    }

    void terminals() {
        QFETCH(bool, inSymbol);
        QFETCH(QRect, disc);
        QFETCH(bool, plus);
        const QImage& img = inSymbol ? symbol_ : picture_;
        const QPoint c = disc.center() + QPoint(1, 1); // the lower right of the four centre pixels
        // Colour away from the sign, on all four sides of it.
        for (const QPoint off : {QPoint(-8, 0), QPoint(6, -7), QPoint(-7, 6), QPoint(6, 6)}) {
            const QRgb p = img.pixel(c + off);
            const bool red = qRed(p) > 2 * qGreen(p) && qRed(p) > 2 * qBlue(p);
            const bool blue = qBlue(p) > 2 * qRed(p) && qBlue(p) > 2 * qGreen(p);
            QVERIFY2(plus ? red : blue, qPrintable(Hex(p)));
        }
        // The sign: a white bar across the centre, and for "+" one down it.
        for (const QPoint off : {QPoint(-1, -1), QPoint(0, 0), QPoint(-6, -1), QPoint(5, 0)})
            QCOMPARE(Hex(img.pixel(c + off)), Hex(White));
        for (const QPoint off : {QPoint(-1, -6), QPoint(0, 5)})
            QCOMPARE(img.pixel(c + off) == White, plus);
        // Just outside the disc the box shows.
        QCOMPARE(Hex(img.pixel(disc.topLeft() + QPoint(-1, -1))), Hex(Box));
        QCOMPARE(Hex(img.pixel(disc.topRight() + QPoint(1, -1))), Hex(Box));
    }

    // Laid over the picture, the symbol's terminals must look exactly like
    // the picture's, only swapped.
    void symbolTerminalsMatchPicture_data() {
        QTest::addColumn<QRect>("pictureDisc");
        QTest::addColumn<QRect>("symbolDisc");
        QTest::newRow("+") << QRect(580, 283, 24, 24) << QRect(4, 58, 24, 24);
        QTest::newRow("-") << QRect(580, 333, 24, 24) << QRect(4, 8, 24, 24);
    }

    void symbolTerminalsMatchPicture() {
        QFETCH(QRect, pictureDisc);
        QFETCH(QRect, symbolDisc);
        int differ = 0;
        for (int dy = 0; dy < 24; ++dy)
            for (int dx = 0; dx < 24; ++dx) {
                const double rx = dx - 11.5, ry = dy - 11.5;
                if (rx * rx + ry * ry > 10.5 * 10.5)
                    continue; // the rim of the disc blends with what lies under it
                differ += picture_.pixel(pictureDisc.topLeft() + QPoint(dx, dy)) !=
                          symbol_.pixel(symbolDisc.topLeft() + QPoint(dx, dy));
            }
        QCOMPARE(differ, 0);
    }

    // The symbol's wire ends continue the picture's wires across its left
    // edge, 3 pixels thick.
    void symbolWireEnds_data() {
        QTest::addColumn<int>("top");
        QTest::newRow("upper") << 18;
        QTest::newRow("lower") << 68;
    }

    void symbolWireEnds() {
        QFETCH(int, top);
        for (int y = top; y < top + 3; ++y)
            for (int x = 0; x <= 2; ++x) {
                QCOMPARE(Hex(symbol_.pixel(x, y)), Hex(White));
                QCOMPARE(Hex(picture_.pixel(SymbolAt.x() - 1 - x, SymbolAt.y() + y)), Hex(White));
            }
        QCOMPARE(Hex(symbol_.pixel(0, top - 1)), Hex(Box));
        QVERIFY(symbol_.pixel(0, top + 3) != White);
    }

    void symbolGround() {
        for (const QPoint p :
             {QPoint(0, 0), QPoint(31, 0), QPoint(0, 89), QPoint(31, 89), QPoint(16, 45)})
            QCOMPARE(Hex(symbol_.pixel(p)), Hex(Box));
    }

    // "Volt" in bold black below the display field, its ink in rows 323..337.
    void caption() {
        const auto inkInRow = [this](int y) {
            int ink = 0;
            for (int x = 620; x <= 705; ++x)
                ink += qGray(picture_.pixel(x, y)) < 100;
            return ink;
        };
        for (const int y : {323, 330, 337})
            QVERIFY2(inkInRow(y) > 0, qPrintable(QString::number(y)));
        for (const int y : {318, 322, 338, 345})
            QVERIFY2(inkInRow(y) == 0, qPrintable(QString::number(y)));
    }

    // ---- At a zoom: drawn anew on the window's device pixel grid ----------

    void zoomedSizes_data() { AddZoomRows(); }
    void zoomedSizes() {
        const Zoom zoom = FetchZoom();
        const auto& [picture, symbol] = Zoomed(zoom);
        QCOMPARE(picture.size(), zoom.Device(QRect(8, 8, 740, 640)).size());
        QCOMPARE(symbol.size(), zoom.Device(QRect(584, 284, 32, 90)).size());
        QCOMPARE(picture.format(), QImage::Format_RGB32);
        QCOMPARE(picture.devicePixelRatio(), zoom.devicePixelRatio);
        QCOMPARE(symbol.devicePixelRatio(), zoom.devicePixelRatio);
    }

    // The straight-edged parts cover exactly the device pixels of their
    // designed window rectangles: the panels laid over the plates hide them
    // without a sliver beside them, and the voltage edit box sits on white.
    void zoomedParts_data() { AddZoomRows(); }
    void zoomedParts() {
        enum Check { Filled, FilledAlone, Outlined };
        struct Part {
            const char* name;
            QRect window;
            QRgb colour;
            Check check;
        };
        const Part parts[] = {
            {"frame", QRect(8, 8, 740, 640), Frame, Outlined},
            {"top plate under Panel5", QRect(29, 30, 484, 19), TopPlate, FilledAlone},
            {"bottom plate under Panel6", QRect(29, 608, 484, 18), BottomPlate, FilledAlone},
            {"chamber above the lens", QRect(29, 49, 484, 40), Chamber, Filled},
            {"chamber below the lens", QRect(29, 573, 484, 35), Chamber, Filled},
            {"box outline, top", QRect(572, 262, 156, 2), White, Filled},
            {"box outline, right", QRect(726, 262, 2, 126), White, Filled},
            {"box above the terminals", QRect(574, 264, 152, 20), Box, Filled},
            {"display field edge", QRect(640, 294, 59, 31), Black, Outlined},
            {"display field under Edit2", QRect(646, 299, 49, 22), White, Filled},
            {"top wire", QRect(513, 36, 30, 3), White, Filled},
            {"down wire", QRect(556, 50, 3, 200), White, Filled},
        };
        const Zoom zoom = FetchZoom();
        const QImage& picture = Zoomed(zoom).first;
        for (const Part& part : parts) {
            const QRect r = OnPicture(zoom, part.window, QPoint(8, 8));
            const int wrong = part.check == Outlined ? CountOtherOnBorder(picture, r, part.colour)
                                                     : CountOther(picture, r, part.colour);
            QVERIFY2(wrong == 0, part.name);
            if (part.check == FilledAlone)
                QVERIFY2(CountInRing(picture, r, part.colour) == 0, part.name);
        }
    }

    // Every device pixel whose point lies in the lens carries the lens
    // colour and no other pixel does, and the interior is centred on the
    // magnifier view's rectangle.
    void zoomedLens_data() { AddZoomRows(); }
    void zoomedLens() {
        const Zoom zoom = FetchZoom();
        const QImage& picture = Zoomed(zoom).first;
        const double s = zoom.Scale();
        const int d8 = zoom.Device(8);
        int inside = 0, wrongInside = 0, lensOutside = 0;
        QRect interior;
        for (int j = 0; j < picture.height(); ++j) {
            const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(j));
            const double y = (d8 + j + 0.5) / s - 8 - 0.5;
            for (int i = 0; i < picture.width(); ++i) {
                const double x = (d8 + i + 0.5) / s - 8 - 0.5;
                const bool lens = row[i] == Apparatus::LensColor;
                if (InLens(x, y)) {
                    ++inside;
                    wrongInside += !lens;
                    interior |= QRect(i, j, 1, 1);
                } else {
                    lensOutside += lens;
                }
            }
        }
        QVERIFY(inside > 0.99 * M_PI * 220 * 218 * s * s);
        QCOMPARE(wrongInside, 0);
        QCOMPARE(lensOutside, 0);
        // Centres in device pixels times two, to stay in integers.
        const QRect view = OnPicture(zoom, QRect(55, 107, 440, 440), QPoint(8, 8));
        const auto twiceCentre = [](const QRect& r) {
            return QPoint(2 * r.left() + r.width(), 2 * r.top() + r.height());
        };
        const QPoint off = twiceCentre(interior) - twiceCentre(view);
        QVERIFY2(std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2,
                 qPrintable(QStringLiteral("%1, %2 half pixels").arg(off.x()).arg(off.y())));
    }

    // The symbol's discs with their signs, drawn at device resolution, and
    // its wire ends in the rows of the picture's wires they continue.
    void zoomedSymbol_data() { AddZoomRows(); }
    void zoomedSymbol() {
        const Zoom zoom = FetchZoom();
        const auto& [picture, symbol] = Zoomed(zoom);
        const QPoint place(584, 284);
        struct Terminal {
            QPoint disc; // top left, symbol pixels
            bool plus;
        };
        for (const Terminal t : {Terminal{{4, 8}, false}, Terminal{{4, 58}, true}}) {
            const QPointF centre = QPointF(t.disc) + QPointF(11.5, 11.5);
            for (const QPointF off : {QPointF(-8, 0), QPointF(6, -7), QPointF(-7, 6)}) {
                const QRgb p = symbol.pixel(DevicePixel(zoom, centre + off, place));
                const bool red = qRed(p) > 2 * qGreen(p) && qRed(p) > 2 * qBlue(p);
                const bool blue = qBlue(p) > 2 * qRed(p) && qBlue(p) > 2 * qGreen(p);
                QVERIFY2(t.plus ? red : blue, qPrintable(Hex(p)));
            }
            // The bars: 14 x 4 across the centre, and for "+" 4 x 14 down it.
            const QPoint at = place + t.disc;
            const QRect across = OnPicture(zoom, QRect(at + QPoint(5, 10), QSize(14, 4)), place);
            const QRect up = OnPicture(zoom, QRect(at + QPoint(10, 5), QSize(4, 5)), place);
            QCOMPARE(CountOther(symbol, across, White), 0);
            QCOMPARE(CountOther(symbol, up, White) == 0, t.plus);
            QCOMPARE(Hex(symbol.pixel(DevicePixel(zoom, QPointF(t.disc) - QPointF(1, 1), place))),
                     Hex(Box));
        }
        // The wire ends: the symbol's first column and the picture's column
        // just left of it are white in the same rows of the window.
        for (const int top : {18, 68}) {
            const QRect end = OnPicture(zoom, QRect(584, 284 + top, 3, 3), place);
            QCOMPARE(CountOther(symbol, end, White), 0);
            const QRect beside =
                OnPicture(zoom, QRect(584, 284 + top, 1, 3), QPoint(8, 8)).translated(-1, 0);
            QCOMPARE(CountOther(picture, beside, White), 0);
            QCOMPARE(Hex(symbol.pixel(0, end.top() - 1)), Hex(Box));
        }
    }

    // "Volt" at the zoomed size: its ink spans the designed rows 323..337
    // scaled, give or take the rounding of the font size and a pixel.
    void zoomedCaption_data() { AddZoomRows(); }
    void zoomedCaption() {
        const Zoom zoom = FetchZoom();
        const QImage& picture = Zoomed(zoom).first;
        const QRect band = OnPicture(zoom, QRect(628, 326, 85, 24), QPoint(8, 8));
        int first = -1, last = -1;
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                if (qGray(picture.pixel(x, y)) < 100) {
                    first = first < 0 ? y : first;
                    last = y;
                    break;
                }
        const QRect caption = OnPicture(zoom, QRect(628, 331, 85, 15), QPoint(8, 8));
        const int tolerance = static_cast<int>(std::ceil(zoom.Scale())) + 1;
        QVERIFY2(std::abs(first - caption.top()) <= tolerance, qPrintable(QString::number(first)));
        QVERIFY2(std::abs(last - caption.bottom()) <= tolerance, qPrintable(QString::number(last)));
    }
};

QTEST_MAIN(TestApparatus)
#include "tst_apparatus.moc"
