// The apparatus picture and the polarity symbol: the pixels the window and
// the magnifier view rely on.

#include <QTest>

#include "Apparatus.h"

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

bool InLens(int x, int y) {
    const double u = (x - 266.5) / 220, v = (y - 318.5) / 218;
    return u * u + v * v <= 1;
}

QString Hex(QRgb c) {
    return QStringLiteral("#%1").arg(c & 0xffffff, 6, 16, QLatin1Char('0'));
}

} // namespace

class TestApparatus : public QObject {
    Q_OBJECT

    QImage picture_, symbol_;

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
};

QTEST_MAIN(TestApparatus)
#include "tst_apparatus.moc"
