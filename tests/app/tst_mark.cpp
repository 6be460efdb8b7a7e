#include "WindowFixture.h"
#include "log/LogWindow.h"

// Marking a droplet in the magnifier: a click marks and unmarks it, the ring
// lies over the view and follows the droplet, and "Stopp" logs its number.
class TestMark : public QObject, WindowFixture {
    Q_OBJECT

    LensSurface* Lens() const { return Find<LensSurface>(ControlNames::LensSurface); }
    // Where droplet i of the list shows on the lens surface, in its coordinates.
    QPoint OnLens(int i) const {
        const TDroplet& d = window->State.Droplets[i];
        const QPointF device = window->Magnifier().DevicePoint(QPointF(d.PixX, d.PixY));
        return (device / Lens()->devicePixelRatioF()).toPoint();
    }
    void ClickLens(QPoint at) const { QTest::mouseClick(Lens(), Qt::LeftButton, {}, at); }
    int Marked() const {
        const TDroplet* d = window->MarkedDroplet();
        return d ? d->Number : 0;
    }
    static int MarkPixels(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += QColor(image.pixel(x, y)) == LensSurface::MarkColour;
        return n;
    }

    // Runs `check` while five seeded droplets move, between two calls of the
    // loop, then clears them, which stops them.
    void WithDroplets(std::function<void()> check) {
        Create();
        window->SeedRandom(11);
        Soon([this, check] {
            check();
            window->ClearDroplets();
        });
        SprayAndWatch();
    }

private slots:
    void cleanup() { window.reset(); }

    // Mark, unmark by a second click, mark another, unmark on empty lens;
    // the view's bitmap never changes, and without a mark the lens looks
    // exactly as before.
    void clicksMarkAndUnmark() {
        WithDroplets([this] {
            const QImage bare = Lens()->grab().toImage();
            const QImage view = window->Magnifier().ViewBitmap().copy();
            QCOMPARE(MarkPixels(bare), 0);
            ClickLens(OnLens(2));
            QCOMPARE(Marked(), window->State.Droplets[2].Number);
            QVERIFY(Lens()->HasMark());
            QVERIFY(MarkPixels(Lens()->grab().toImage()) > 20);
            QCOMPARE(window->Magnifier().ViewBitmap(), view);
            ClickLens(OnLens(2));
            QCOMPARE(Marked(), 0);
            QCOMPARE(Lens()->grab().toImage(), bare);
            ClickLens(OnLens(4));
            QCOMPARE(Marked(), window->State.Droplets[4].Number);
            ClickLens(QPoint(3, 3)); // empty lens
            QCOMPARE(Marked(), 0);
            QVERIFY(!Lens()->HasMark());
        });
    }

    // The ring follows its droplet, also when droplets before it leave the
    // list; the mark ends when the droplet itself leaves and when the
    // droplets are cleared.
    void ringFollowsAndEnds() {
        WithDroplets([this] {
            ClickLens(OnLens(3));
            const int number = Marked();
            QVERIFY(number > 0);
            // As the loop removes a droplet that left the lens.
            DeleteDroplet(window->State, 1);
            TDroplet& d = window->State.Droplets[2];
            QCOMPARE(d.Number, number);
            d.PixY += 30;
            window->PresentView();
            QCOMPARE(Lens()->MarkCentre(),
                     window->Magnifier().DevicePoint(QPointF(d.PixX, d.PixY)));
            DeleteDroplet(window->State, 2);
            window->PresentView();
            QCOMPARE(Marked(), 0);
            QVERIFY(!Lens()->HasMark());
            ClickLens(OnLens(1));
            QVERIFY(Marked() > 0);
        });
        QCOMPARE(Marked(), 0);
        QVERIFY(!Lens()->HasMark());
    }

    // The row belongs to the droplet marked when the timing began, with its
    // truth for the teacher; a mark moved to another droplet during the
    // timing is noted and leaves the truth out. Keys: a marks droplet 1, b
    // droplet 2, u clicks droplet 1 again (unmarks it); F, S, P as the
    // stopwatch's buttons.
    void logsTheDropletOfTheMeasurement_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("droplet"); // %1: droplet 1's number
        QTest::addColumn<bool>("truth");
        QTest::newRow("marked, then timed") << "aFSP"
                                            << "%1" << true;
        QTest::newRow("the mark moved during the timing") << "aFbSP"
                                                          << "%1, Markierung gewechselt" << false;
        QTest::newRow("marked only during the timing") << "FaSP"
                                                       << "Markierung gewechselt" << false;
        QTest::newRow("unmarked during the timing") << "aFuSP"
                                                    << "%1" << true;
        QTest::newRow("nothing marked") << "FSP"
                                        << "" << false;
    }
    void logsTheDropletOfTheMeasurement() {
        QFETCH(QString, keys);
        QFETCH(QString, droplet);
        QFETCH(bool, truth);
        WithDroplets([&] {
            window->SetTeacher(true);
            const TDroplet first = window->State.Droplets[1];
            for (const QChar k : keys) {
                if (PressStopwatch(k))
                    continue;
                switch (k.toLatin1()) {
                case 'a':
                case 'u':
                    ClickLens(OnLens(1));
                    break;
                case 'b':
                    ClickLens(OnLens(2));
                    break;
                }
            }
            const MeasurementLog& log = window->Log();
            QCOMPARE(log.rowCount(), 1);
            QCOMPARE(log.Plain(0, MeasurementLog::Droplet),
                     droplet.contains("%1") ? droplet.arg(first.Number) : droplet);
            QCOMPARE(log.Plain(0, MeasurementLog::ChargeNumber),
                     truth ? QString::number(std::lround(first.Charge / 1.602176462e-19))
                           : QString());
            QCOMPARE(log.Plain(0, MeasurementLog::Radius).isEmpty(), !truth);
            if (truth)
                QCOMPARE(log.Plain(0, MeasurementLog::Radius).toDouble(), first.Radius * 1e6);
        });
    }
};

QTEST_MAIN(TestMark)
#include "tst_mark.moc"
