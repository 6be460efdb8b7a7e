#include "WindowFixture.h"

#include <QAccessible>
#include <QScreen>
#include <QStyleOptionButton>
#include <cmath>
#include <vector>

#include "Apparatus.h"
#include "MagnifierView.h"
#include "Zoom.h"

// The zoom of the whole window: what it starts at on screens of every size
// and desktop scale, what the keys, full screen and resizing do, that the
// layout stands centred, and that a zoom changes nothing of the experiment.
// The offscreen platform offers five screens (tests/offscreen-screens.json):
// 1920 x 1080 at scale 1, at scale 2 (960 x 540 logical pixels) and at scale
// 1.5 (1280 x 720 logical pixels), 1366 x 768 and 1280 x 720.
class TestZoom : public QObject, WindowFixture {
    Q_OBJECT

    static QScreen* ScreenNamed(const QString& name) {
        for (QScreen* s : QGuiApplication::screens())
            if (s->name() == name)
                return s;
        qFatal("no screen %s", qPrintable(name));
    }
    // Whether the designed layout fits the window at zoom z.
    bool Fits(double z) const {
        const Zoom zoom{z, 1};
        return zoom.Logical(DesignedLayoutSize.width()) <= window->width() &&
               zoom.Logical(DesignedLayoutSize.height()) <= window->height();
    }
    void Press(const QString& keys) {
        for (QChar k : keys) {
            if (k == '+')
                QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
            else if (k == 'p') // the keypad's plus
                QTest::keyClick(window.get(), Qt::Key_Plus,
                                Qt::ControlModifier | Qt::KeypadModifier);
            else if (k == '=')
                QTest::keyClick(window.get(), Qt::Key_Equal, Qt::ControlModifier);
            else if (k == '-')
                QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
            else if (k == '0')
                QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
            else if (k == 'F')
                QTest::keyClick(window.get(), Qt::Key_F11);
        }
    }
    // Opens the window maximized on a screen, asking first for a zoom as the
    // command line does (0: the default, fit).
    void OpenOn(const QString& screen, double zoom = ZoomLimits::FitToWindow) {
        window = std::make_unique<MainWindow>();
        window->SetSteadyPace(false);
        window->RequestZoom(zoom);
        window->move(ScreenNamed(screen)->geometry().topLeft() + QPoint(20, 20));
        window->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(window->screen()->name(), screen);
    }
    // The layout stands at zoom z, centred in the window, every control at z
    // times its designed place and size measured from the layout's corner;
    // outside the layout the window shows only its colour.
    void VerifyLaidOutAt(double z) {
        const Zoom expected{z, window->devicePixelRatioF()};
        const QSize layout = expected.Logical(QRect(QPoint(0, 0), DesignedLayoutSize)).size();
        const QRect centred(QPoint((window->width() - layout.width()) / 2,
                                   (window->height() - layout.height()) / 2),
                            layout);
        QCOMPARE(window->LayoutRect(), centred);
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QVariant designed = w->property("designedGeometry");
            if (!designed.isValid() ||
                w->objectName() == QLatin1String(ControlNames::RiseTimeReadout) ||
                w->objectName() == QLatin1String(ControlNames::FallTimeReadout))
                continue;
            QRect r = designed.toRect();
            for (QWidget* p = w->parentWidget(); p != window.get(); p = p->parentWidget())
                r.translate(p->property("designedGeometry").toRect().topLeft());
            const QRect at(w->mapTo(window.get(), QPoint(0, 0)), w->size());
            QVERIFY2(at == expected.Logical(r).translated(centred.topLeft()),
                     qPrintable(w->objectName()));
            QVERIFY2(window->rect().contains(at), qPrintable(w->objectName()));
        }
        const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = shot.devicePixelRatio();
        const QRect inside(centred.topLeft() * ratio, centred.size() * ratio);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (!inside.contains(x, y) && shot.pixel(x, y) != qRgb(60, 60, 60))
                    QFAIL(qPrintable(QStringLiteral("#%1 at (%2,%3) beside the layout %4,%5 %6x%7")
                                         .arg(shot.pixel(x, y) & 0xffffff, 6, 16)
                                         .arg(x)
                                         .arg(y)
                                         .arg(centred.x())
                                         .arg(centred.y())
                                         .arg(centred.width())
                                         .arg(centred.height())));
    }

    // How a slider is drawn: the thumb is the widest bright part across it,
    // the track the pixels along it where something brighter than the
    // background shows.
    struct SliderDrawn {
        double thumb = -1; // the thumb's centre along the slider
        int track = 0;     // the pixels along the slider that show its track
    };
    static SliderDrawn SliderDrawing(QSlider* slider) {
        SliderDrawn drawn;
        QImage image = slider->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (slider->orientation() == Qt::Vertical)
            image = image.transformed(QTransform().rotate(-90)); // along x
        const qreal ratio = image.devicePixelRatio();
        const QRgb background = image.pixel(0, 0);
        std::vector<int> across(image.width());
        int widest = 0;
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y)
                across[x] += qGray(image.pixel(x, y)) > 225;
            widest = std::max(widest, across[x]);
        }
        double sum = 0;
        int n = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (across[x] > widest * 3 / 4)
                sum += x + 0.5, ++n;
            // The track is brighter than the background, the tick marks darker.
            bool track = false;
            for (int y = 0; y < image.height() && !track; ++y)
                track = qGray(image.pixel(x, y)) - qGray(background) > 40;
            drawn.track += track;
        }
        drawn.thumb = n > 0 ? sum / n / ratio : -1;
        drawn.track = qRound(drawn.track / ratio);
        return drawn;
    }
    // The size of a radio button's drawn indicator: what is brighter than the
    // panel within the box the style gives it.
    static QSize IndicatorDrawing(QAbstractButton* radio) {
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect box =
            radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio);
        const QImage image = radio->grab(box.adjusted(-2, -2, 2, 2)).toImage();
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) > 150)
                    ink |= QRect(x, y, 1, 1);
        return ink.size() / image.devicePixelRatio();
    }

private slots:
    void cleanup() { window.reset(); }

    // At a fractional desktop scale the lens surface's edges fall inside
    // device pixels its picture does not reach. There it shows the picture
    // beside it, never the lens's own colour, which made a light line across
    // the rim at 150 %.
    void lensEdgesAtAFractionalScale_data() {
        QTest::addColumn<double>("zoom");
        // Zooms up to the fit (1.089 there), which put the surface's edges on
        // even and odd logical pixels.
        for (const double zoom : {1.0, 1.01, 1.02, 1.03, 1.04, 1.05, 1.06, 1.07, 1.08})
            QTest::addRow("zoom %.2f", zoom) << zoom;
        QTest::addRow("fit") << double(ZoomLimits::FitToWindow);
    }
    void lensEdgesAtAFractionalScale() {
        QFETCH(double, zoom);
        OpenOn(QStringLiteral("wide-150"), zoom);
        const QImage shot = window->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        QCOMPARE(ratio, 1.5);
        const QWidget* surface = Find<QWidget>(ControlNames::LensSurface);
        const QRect lens(surface->mapTo(window.get(), QPoint(0, 0)), surface->size());
        // The device pixels the surface paints, its edges rounded outwards.
        const int left = static_cast<int>(std::floor(lens.left() * ratio));
        const int top = static_cast<int>(std::floor(lens.top() * ratio));
        const int right = static_cast<int>(std::ceil((lens.right() + 1) * ratio)) - 1;
        const int bottom = static_cast<int>(std::ceil((lens.bottom() + 1) * ratio)) - 1;
        QVERIFY(QRect(0, 0, shot.width(), shot.height())
                    .contains(QRect(QPoint(left, top), QPoint(right, bottom))));
        // An edge pixel in the lens's colour is right only where the lens
        // reaches the edge, and the lens is a disc: the pixel one further in
        // is then in the lens's colour too.
        int stray = 0;
        const auto check = [&](int x, int y, int inX, int inY) {
            stray += shot.pixel(x, y) == MagnifierView::LensColor &&
                     shot.pixel(inX, inY) != MagnifierView::LensColor;
        };
        for (int y = top; y <= bottom; ++y) {
            check(left, y, left + 1, y);
            check(right, y, right - 1, y);
        }
        for (int x = left; x <= right; ++x) {
            check(x, top, x, top + 1);
            check(x, bottom, x, bottom - 1);
        }
        QCOMPARE(stray, 0);
    }

    void zoomFollowsScreenAndKeys_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<double>("start"); // asked for at start; 0: fit, the default
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("zoom"); // 0: the largest that fits; -1: a step below it
        const double fit = ZoomLimits::FitToWindow;
        QTest::newRow("1920x1080: fills by default") << "wide" << fit << "" << 0.0;
        QTest::newRow("1920x1080: Ctrl+Plus keeps filling") << "wide" << fit << "+" << 0.0;
        QTest::newRow("1920x1080: Ctrl+Minus") << "wide" << fit << "-" << 1.49;
        QTest::newRow("1920x1080: Ctrl+Minus, Ctrl+0") << "wide" << fit << "-0" << 0.0;
        QTest::newRow("1920x1080: down to 0.5") << "wide" << fit << "--------------" << 0.5;
        QTest::newRow("1920x1080: F11") << "wide" << fit << "F" << 0.0;
        QTest::newRow("1920x1080: --zoom 1, as designed") << "wide" << 1.0 << "" << 1.0;
        QTest::newRow("1920x1080: --zoom 1, Ctrl+Plus twice") << "wide" << 1.0 << "++" << 1.21;
        QTest::newRow("1920x1080: --zoom 1, Ctrl+= and keypad plus")
            << "wide" << 1.0 << "=p" << 1.21;
        QTest::newRow("1920x1080: --zoom 1, and Ctrl+Minus") << "wide" << 1.0 << "++-" << 1.1;
        QTest::newRow("1920x1080: --zoom 1, and Ctrl+0") << "wide" << 1.0 << "++-0" << 0.0;
        QTest::newRow("1920x1080: --zoom 1, F11 twice") << "wide" << 1.0 << "FF" << 1.0;
        QTest::newRow("1920x1080 at scale 2: what fits") << "wide-scaled" << fit << "" << 0.0;
        QTest::newRow("1920x1080 at scale 2: Ctrl+Plus") << "wide-scaled" << fit << "+" << 0.0;
        QTest::newRow("1920x1080 at scale 2: Ctrl+Minus") << "wide-scaled" << fit << "-" << -1.0;
        QTest::newRow("1920x1080 at scale 2: F11") << "wide-scaled" << fit << "F" << 0.0;
        QTest::newRow("1366x768: what fits") << "laptop" << fit << "" << 0.0;
        QTest::newRow("1366x768: --zoom 1, Ctrl+Plus") << "laptop" << 1.0 << "+" << 1.1;
        QTest::newRow("1366x768: --zoom 1, Ctrl+Plus twice") << "laptop" << 1.0 << "++" << 0.0;
        QTest::newRow("1366x768: F11") << "laptop" << fit << "F" << 0.0;
        QTest::newRow("1280x720: what fits") << "projector" << fit << "" << 0.0;
        QTest::newRow("1280x720: --zoom 1") << "projector" << 1.0 << "" << 1.0;
        QTest::newRow("1280x720: --zoom 1, Ctrl+Plus") << "projector" << 1.0 << "+" << 0.0;
    }
    void zoomFollowsScreenAndKeys() {
        QFETCH(QString, screen);
        QFETCH(double, start);
        QFETCH(QString, keys);
        QFETCH(double, zoom);
        OpenOn(screen, start);
        const double fitted = window->ZoomFactor();
        Press(keys);
        QCOMPARE(window->isFullScreen(), keys.count('F') % 2 == 1);
        if (window->isFullScreen())
            QTRY_COMPARE(window->geometry(), window->screen()->geometry());
        const double z = window->ZoomFactor();
        if (zoom > 0) {
            QCOMPARE(z, zoom);
        } else if (zoom == 0) { // the largest zoom that fits
            QVERIFY2(Fits(z) && !Fits(z + 0.005), qPrintable(QString::number(z)));
        } else { // a step below what fitted
            QVERIFY(z < fitted && z > fitted / 1.15);
        }
        VerifyLaidOutAt(z);

        // Fonts and the style's measures grow with it (a text that would
        // not fit its box may take a slightly smaller font).
        QCOMPARE(QFontInfo(Button(ControlNames::EndButton)->font()).pixelSize(), qRound(13 * z));
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QVariant font = w->property("designedFont");
            if (!font.isValid())
                continue;
            const double pixels = font.value<QFont>().pixelSize() * z;
            const int shown = QFontInfo(w->font()).pixelSize();
            QVERIFY2(shown <= qRound(pixels) && shown >= pixels * 0.9 - 1,
                     qPrintable(QStringLiteral("%1: %2 px for %3")
                                    .arg(w->objectName())
                                    .arg(shown)
                                    .arg(pixels)));
        }
        QCOMPARE(SliderHandle(Slider(ControlNames::SpeedSlider)).width(), qRound(16 * z));
        // The pictures are drawn at the screen's device pixels.
        QCOMPARE(window->Magnifier().ViewBitmap().size(),
                 Zoom({z, window->devicePixelRatioF()}).Device(QRect(55, 107, 440, 440)).size());
        // A screen reader sees the zoomed rectangles.
        QAccessibleInterface* ende =
            QAccessible::queryAccessibleInterface(Button(ControlNames::EndButton));
        QCOMPARE(ende->rect(), QRect(Button(ControlNames::EndButton)->mapToGlobal(QPoint(0, 0)),
                                     Button(ControlNames::EndButton)->size()));
    }

    // After every resize the default follows the window; a chosen zoom stays
    // while it fits, gives way when it does not, and comes back.
    void zoomFollowsResizes_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<double>("zoom"); // 0: the largest that fits the last size
        const double fit = ZoomLimits::FitToWindow;
        QTest::newRow("fit, smaller") << fit << QList<QSize>{{800, 560}} << 0.0;
        QTest::newRow("fit, smaller, larger")
            << fit << QList<QSize>{{800, 560}, {1500, 900}} << 0.0;
        QTest::newRow("fit, tall") << fit << QList<QSize>{{1100, 1000}} << 0.0;
        QTest::newRow("1.2 stays") << 1.2 << QList<QSize>{{1400, 900}} << 1.2;
        QTest::newRow("1.2 gives way") << 1.2 << QList<QSize>{{900, 600}} << 0.0;
        QTest::newRow("1.2 comes back") << 1.2 << QList<QSize>{{900, 600}, {1400, 900}} << 1.2;
    }
    void zoomFollowsResizes() {
        QFETCH(double, start);
        QFETCH(QList<QSize>, sizes);
        QFETCH(double, zoom);
        OpenOn(QStringLiteral("wide"), start);
        window->showNormal();
        for (const QSize& size : sizes) {
            window->resize(size);
            QTRY_COMPARE(window->size(), size);
        }
        const double z = window->ZoomFactor();
        if (zoom > 0)
            QCOMPARE(z, zoom);
        else
            QVERIFY2(Fits(z) && !Fits(z + 0.005), qPrintable(QString::number(z)));
        VerifyLaidOutAt(z);
    }

    // Below zoom 1 as above it, the style's pictures are the designed drawing
    // scaled: each slider's thumb where its value puts it, the speed slider's
    // track along its whole length, and every radio indicator whole.
    void drawnAsDesignedAtEveryZoom_data() {
        QTest::addColumn<double>("zoom");
        for (double z : {0.5, 0.56, 0.75, 0.88, 1.0, 1.37})
            QTest::addRow("zoom %g", z) << z;
    }
    void drawnAsDesignedAtEveryZoom() {
        QFETCH(double, zoom);
        Create();
        window->resize(1500, 1000);
        const auto sliders = [&] {
            std::vector<SliderDrawn> drawn;
            for (const char* name : {ControlNames::VoltageSlider, ControlNames::SpeedSlider})
                drawn.push_back(SliderDrawing(Slider(name)));
            return drawn;
        };
        const auto indicators = [&] {
            std::vector<QSize> drawn;
            for (const char* name : {ControlNames::LinesOffRadio, ControlNames::LinesOnRadio,
                                     ControlNames::WithoutFieldRadio, ControlNames::WithFieldRadio})
                drawn.push_back(IndicatorDrawing(Button(name)));
            return drawn;
        };
        const std::vector<SliderDrawn> designedSliders = sliders();
        const std::vector<QSize> designedIndicators = indicators();
        window->RequestZoom(zoom);
        QCOMPARE(window->ZoomFactor(), zoom);
        const std::vector<SliderDrawn> zoomedSliders = sliders();
        for (size_t i = 0; i < zoomedSliders.size(); ++i) {
            QSlider* slider =
                Slider(i == 0 ? ControlNames::VoltageSlider : ControlNames::SpeedSlider);
            const bool vertical = slider->orientation() == Qt::Vertical;
            const QPoint handle = SliderHandle(slider).center();
            const double where = vertical ? handle.y() + 0.5 : handle.x() + 0.5;
            const double length = vertical ? slider->height() : slider->width();
            const SliderDrawn& z = zoomedSliders[i];
            QVERIFY2(qAbs(z.thumb - where) <= 1.5 &&
                         qAbs(z.thumb - designedSliders[i].thumb * zoom) <= 2,
                     qPrintable(QStringLiteral("%1: thumb drawn at %2, handle at %3, designed %4")
                                    .arg(slider->objectName())
                                    .arg(z.thumb)
                                    .arg(where)
                                    .arg(designedSliders[i].thumb * zoom)));
            QVERIFY2(z.track >= 0.9 * length,
                     qPrintable(QStringLiteral("%1: track on %2 of %3 pixels")
                                    .arg(slider->objectName())
                                    .arg(z.track)
                                    .arg(length)));
        }
        const std::vector<QSize> zoomedIndicators = indicators();
        for (size_t i = 0; i < zoomedIndicators.size(); ++i) {
            const QSize designed = designedIndicators[i] * zoom, shown = zoomedIndicators[i];
            QVERIFY2(qAbs(shown.width() - designed.width()) <= 2 &&
                         qAbs(shown.height() - designed.height()) <= 2,
                     qPrintable(QStringLiteral("indicator %1: %2 x %3, designed %4 x %5")
                                    .arg(i + 1)
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(designed.width())
                                    .arg(designed.height())));
        }
    }

    // The polarity symbol is drawn once the field is first reversed, at the
    // zoom the window shows then, and again when the zoom changes while it
    // shows or before it shows again.
    void polaritySymbolAtTheShownZoom_data() {
        QTest::addColumn<bool>("reversedFirst");
        QTest::newRow("reversed, then zoomed") << true;
        QTest::newRow("zoomed, then reversed") << false;
    }
    void polaritySymbolAtTheShownZoom() {
        QFETCH(bool, reversedFirst);
        Create();
        window->resize(1500, 1000);
        QWidget* symbol = Find(ControlNames::PolaritySymbol);
        const auto reverse = [&] {
            Click(ControlNames::WithFieldRadio);
            EnableFall();
            Click(ControlNames::FallButton);
            QVERIFY(symbol->isVisible());
        };
        const auto verifyDrawnAt = [&](double z) {
            const QImage expected =
                Apparatus::MakePolaritySymbol(Zoom{z, symbol->devicePixelRatioF()})
                    .convertToFormat(QImage::Format_RGB32);
            const QImage shown = symbol->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(shown.size(), expected.size());
            QVERIFY2(shown == expected, qPrintable(QStringLiteral("not drawn at zoom %1").arg(z)));
        };
        if (reversedFirst) {
            reverse();
            verifyDrawnAt(1.0);
        }
        window->RequestZoom(1.37);
        QCOMPARE(window->ZoomFactor(), 1.37);
        if (!reversedFirst)
            reverse();
        verifyDrawnAt(1.37);
    }

    // A zoom happens in the running window: droplets keep moving, the
    // stopwatch keeps counting, an open overlay stays open, and the view
    // shows the droplets at the new resolution.
    void zoomChangesNothingOfTheExperiment() {
        OpenOn(QStringLiteral("wide"), 1.0);
        window->SeedRandom(7);
        Click(ControlNames::LinesOnRadio);
        Real y = 0, fall = 0;
        int step = 0;
        bool moved = false, counted = false, overlayOpen = false, dropletsShown = false;
        Every(window.get(), [&] {
            if (window->State.DropletCount == 0)
                return false;
            ++step;
            if (step == 300) {
                Click(ControlNames::FallButton);
                Click(ControlNames::InfoButton);
            }
            if (step == 400) {
                y = window->State.Droplets[1].Y;
                fall = window->State.FallTime;
                Press(QStringLiteral("++"));
            }
            if (step < 1500)
                return false;
            moved = window->State.Droplets[1].Y != y;
            counted = window->State.FallTime > fall;
            overlayOpen = Find(ControlNames::InfoOverlay)->isVisible();
            // Droplets show in the view: greys darker than the lens.
            const QImage& view = window->Magnifier().ViewBitmap();
            int dark = 0;
            for (int yy = 0; yy < view.height(); yy += 2)
                for (int xx = view.width() / 8; xx < view.width() * 7 / 8; xx += 2) {
                    const QRgb p = view.pixel(xx, yy);
                    dark += qRed(p) == qGreen(p) && qRed(p) == qBlue(p) && qRed(p) > 60 &&
                            qRed(p) < 230;
                }
            dropletsShown = dark > 0;
            Click(ControlNames::CloseInfoButton);
            Click(ControlNames::ClearButton);
            return true;
        });
        SprayAndWatch();
        QCOMPARE(window->ZoomFactor(), 1.21);
        QVERIFY(moved);
        QVERIFY(counted);
        QVERIFY(overlayOpen);
        QVERIFY(dropletsShown);
    }
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
