#include "WindowFixture.h"

#include <QScreen>

#include "Apparatus.h"

// On a real X server with a window manager: the window opens maximized with
// its caption, and droplets reach the screen.
class TestWindowX11 : public QObject, WindowFixture {
    Q_OBJECT

    // What the screen shows where the magnifier view lies.
    QImage ScreenView() const {
        auto* box = Find<LensSurface>(ControlNames::LensSurface);
        const QPoint at = box->mapToGlobal(QPoint(0, 0));
        return box->screen()
            ->grabWindow(0, at.x(), at.y(), 440, 440)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    static int DropletPixels(const QImage& view) {
        // Droplet shades are greys darker than the lens; the rim and the
        // chamber lie outside 200 pixels from the centre.
        int n = 0;
        for (int y = 40; y < 400; ++y)
            for (int x = 40; x < 400; ++x) {
                const QRgb p = view.pixel(x, y);
                n += qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) < 230 && qRed(p) > 60;
            }
        return n;
    }

private slots:
    void init() {
        window = std::make_unique<MainWindow>();
        window->SetSteadyPace(false);
        window->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void startDrawnOnce_data() {
        QTest::addColumn<double>("zoom");
        QTest::newRow("fit") << ZoomLimits::FitToWindow;
        QTest::newRow("1.3") << 1.3;
        QTest::newRow("0.8") << 0.8;
    }
    void startDrawnOnce() {
        QFETCH(double, zoom);
        VerifyStartDrawnOnce(zoom);
    }

    // The first frame on the screen is the whole window as it draws itself:
    // the back buffer, made before the window was shown, holds nothing else.
    void startShowsTheWholeWindow() {
        window = std::make_unique<MainWindow>(MainWindow::StartShape::Maximized);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(window->isMaximized() &&
                    window->width() == window->screen()->availableGeometry().width());
        const auto differing = [&] {
            const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QPoint at = window->mapToGlobal(QPoint(0, 0));
            const QImage shown =
                window->screen()
                    ->grabWindow(0, at.x(), at.y(), window->width(), window->height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
            return shown.size() == drawn.size() ? DifferingPixels(shown, drawn) : -1;
        };
        QTRY_COMPARE(differing(), 0);
    }

    // Maximized, the layout fills the window at the largest zoom that fits,
    // centred.
    void opensMaximizedWithItsCaption() {
        QTRY_VERIFY(window->isMaximized());
        QTRY_COMPARE(window->frameGeometry().size(), window->screen()->availableGeometry().size());
        QTRY_COMPARE(window->ZoomFactor(), window->FitZoom());
        QVERIFY(window->ZoomFactor() > 1.5);
        const QPoint off = window->LayoutRect().center() - window->rect().center();
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 off the centre").arg(off.x()).arg(off.y())));
        QCOMPARE(window->windowTitle(), QStringLiteral("Quindel-Versuch:    Steigen <--> Fallen"));
        QCOMPARE(Edit(ControlNames::VoltageReadout)->text(), QStringLiteral("95"));
    }

    // Restored, the window's outer frame takes the designed bounds, as far as
    // the screen allows and wholly on it; also when it started maximized at
    // the size it was to have.
    void restoredTakesTheDesignedFrameOnTheScreen_data() {
        QTest::addColumn<bool>("startedMaximized");
        QTest::newRow("shown maximized") << false;
        QTest::newRow("started maximized") << true;
    }
    void restoredTakesTheDesignedFrameOnTheScreen() {
        QFETCH(bool, startedMaximized);
        if (startedMaximized) {
            window = std::make_unique<MainWindow>(MainWindow::StartShape::Maximized);
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        }
        QTRY_VERIFY(window->isMaximized());
        window->showNormal();
        const QRect free = window->screen()->availableGeometry();
        const QRect designed = DesignedRestoredFrame;
        const int width = qMin(designed.width(), free.width());
        const int height = qMin(designed.height(), free.height());
        const QRect expected(qBound(free.left(), designed.left(), free.right() + 1 - width),
                             qBound(free.top(), designed.top(), free.bottom() + 1 - height), width,
                             height);
        QTRY_COMPARE(window->frameGeometry(), expected);
        QVERIFY(free.contains(window->frameGeometry()));
    }

    // F11: the whole screen, at the largest zoom that fits it; F11 again:
    // maximized as before, at the zoom as before.
    void fullScreenFillsTheScreen() {
        QTRY_VERIFY(window->isMaximized());
        const double before = window->ZoomFactor();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F11);
        QTRY_VERIFY(window->isFullScreen());
        QTRY_COMPARE(window->geometry(), window->screen()->geometry());
        const double z = window->ZoomFactor();
        const QSize screen = window->screen()->geometry().size();
        QVERIFY(z <= std::min(screen.width() / double(DesignedLayoutSize.width()),
                              screen.height() / double(DesignedLayoutSize.height())));
        QVERIFY(z > std::min(screen.width() / double(DesignedLayoutSize.width()),
                             screen.height() / double(DesignedLayoutSize.height())) -
                        0.01);
        // The layout reaches down to its margin above the screen's bottom edge.
        QWidget* lowest =
            Find(ControlNames::VoltagePanel); // 649 designed pixels down, as deep as any control
        const int bottom = lowest->mapToGlobal(QPoint(0, lowest->height())).y();
        QVERIFY(bottom <= screen.height());
        QVERIFY(bottom >= screen.height() - 8 * z - 3);
        QTest::keyClick(window.get(), Qt::Key_F11);
        QTRY_VERIFY(window->isMaximized());
        QTRY_COMPARE(window->ZoomFactor(), before);
    }

    // Started in full screen (--fullscreen), F11 leaves it for the start
    // state: maximized, the layout filling the window.
    void leavingAStartInFullScreenMaximizes() {
        window = std::make_unique<MainWindow>();
        window->SetSteadyPace(false);
        window->ToggleFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(window->geometry(), window->screen()->geometry());
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F11);
        QTRY_VERIFY(window->isMaximized());
        QTRY_COMPARE(window->frameGeometry().size(), window->screen()->availableGeometry().size());
        QTRY_COMPARE(window->ZoomFactor(), window->FitZoom());
    }

    void dropletsReachTheScreenAndClearLeavesTheBareLens() {
        window->RequestZoom(1.0);
        window->SeedRandom(11);
        Click(ControlNames::LinesOnRadio);
        int seen = 0;
        QImage during;
        Real y0 = 0, y1 = 0;
        Every(window.get(), [&] {
            if (window->State.DropletCount == 0)
                return false;
            if (seen == 0)
                y0 = window->State.Droplets[1].Y;
            // Let a few frames pass, then look at the screen.
            if (++seen < 300)
                return false;
            during = ScreenView();
            y1 = window->State.Droplets[1].Y;
            Click(ControlNames::ClearButton);
            return true;
        });
        SprayAndWatch();
        QVERIFY(y1 != y0);
        QVERIFY2(DropletPixels(during) > 10, "no droplet on the screen");
        MagnifierView bare(Apparatus::MakePicture());
        bare.DrawScaleLines(true);
        QTRY_COMPARE(ScreenView(), bare.ViewBitmap());
    }
};

QTEST_MAIN(TestWindowX11)
#include "tst_window_x11.moc"
