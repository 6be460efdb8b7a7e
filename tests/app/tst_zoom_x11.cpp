#include "WindowFixture.h"

#include <QScreen>

// On a real X server with a window manager, with the desktop scaled to 200 %
// (QT_SCALE_FACTOR=2): nothing of the window is cut off, its bottom plate and
// "Ende" are reachable, and full screen fills the screen.
class TestZoomX11 : public QObject, WindowFixture {
    Q_OBJECT

    // Whether a student can reach w: it lies on the screen and nothing covers
    // its middle.
    void VerifyReachable(const char* name) {
        QWidget* w = Find(name);
        const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
        QVERIFY2(window->screen()->geometry().contains(global), name);
        QVERIFY2(window->geometry().contains(global), name);
        QCOMPARE(QApplication::widgetAt(global.center()), w);
    }

private slots:
    void init() {
        QCOMPARE(qgetenv("QT_SCALE_FACTOR"), QByteArray("2"));
        window = std::make_unique<MainWindow>();
        window->SetSteadyPace(false);
        window->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(window->isMaximized());
    }
    void cleanup() { window.reset(); }

    void startDrawnOnce() { VerifyStartDrawnOnce(ZoomLimits::FitToWindow); }

    void nothingIsCutOff() {
        QCOMPARE(window->devicePixelRatioF(), 2.0);
        QTRY_VERIFY(window->ZoomFactor() < 1);
        // Every control lies in the window and on the screen's free area.
        const QRect free = window->screen()->availableGeometry();
        for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->property("designedGeometry").isValid()) {
                QVERIFY2(window->rect().contains(w->geometry()), qPrintable(w->objectName()));
                QVERIFY2(free.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())),
                         qPrintable(w->objectName()));
            }
        VerifyReachable(ControlNames::BottomPlate);
        VerifyReachable(ControlNames::EndButton);
        // "Ende" ends the program.
        Click(ControlNames::EndButton);
        QTRY_VERIFY(!window->isVisible());
    }

    void fullScreenFillsTheScreen() {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), Qt::Key_F11);
        QTRY_VERIFY(window->isFullScreen());
        QTRY_COMPARE(window->geometry(), window->screen()->geometry());
        VerifyReachable(ControlNames::BottomPlate);
        VerifyReachable(ControlNames::EndButton);
    }
};

QTEST_MAIN(TestZoomX11)
#include "tst_zoom_x11.moc"
