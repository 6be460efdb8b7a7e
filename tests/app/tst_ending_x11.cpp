#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QStandardPaths>
#include <QtTest>

#include "zoom/ZoomLayout.h"

// The program itself on a real X server with a window manager, driven from
// outside as a student drives it: xdotool clicks and presses keys, wmctrl asks
// the window manager to close the window. Whether by "Ende", by the window
// manager or by Alt+F4, while no loop runs, while droplets move, while the
// information overlay lies over them, or right after "Löschen" and "Sprühen"
// in quick succession, the program ends with exit status 0 and (in the
// sanitizer build) without a sanitizer report.
class TestEndingX11 : public QObject {
    Q_OBJECT

    // Centres of the controls in the layout, from their designed places; the
    // program runs at the designed size (--zoom 1), the layout centred in
    // the window.
    static constexpr QPoint Spray{853 + 27 + 49, 8 + 16 + 12};
    static constexpr QPoint Clear{853 + 27 + 49, 8 + 56 + 12};
    static constexpr QPoint Info{756 + 14 + 33, 8 + 16 + 12};
    static constexpr QPoint Ende{756 + 14 + 33, 8 + 56 + 12};
    static constexpr QPoint Informationen{8 + 784 + 16 + 80, 8 + 72 + 48 + 12};
    // Where the magnifier view lies in the layout.
    static constexpr QRect View{55, 107, 440, 440};

    // Runs a tool to its end; whether it succeeded, and what it printed.
    static bool Tool(const QString& program, const QStringList& arguments,
                     QString* output = nullptr) {
        QProcess p;
        p.start(program, arguments);
        if (!p.waitForFinished(15000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0)
            return false;
        if (output)
            *output = QString::fromLocal8Bit(p.readAllStandardOutput());
        return true;
    }
    static bool Xdotool(const QStringList& arguments, QString* output = nullptr) {
        return Tool(QStringLiteral("xdotool"), arguments, output);
    }
    // The corner of the centred layout in the window.
    static QPoint LayoutCorner(const QString& window) {
        QString shell;
        Xdotool({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}, &shell);
        QSize size;
        for (const QString& line : shell.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("WIDTH=")))
                size.setWidth(line.mid(6).toInt());
            if (line.startsWith(QLatin1String("HEIGHT=")))
                size.setHeight(line.mid(7).toInt());
        }
        return QPoint((size.width() - DesignedLayoutSize.width()) / 2,
                      (size.height() - DesignedLayoutSize.height()) / 2);
    }
    static QStringList ClickAt(const QString& window, QPoint inLayout) {
        const QPoint at = LayoutCorner(window) + inLayout;
        return {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                QString::number(at.x()),     QString::number(at.y()),    QStringLiteral("click"),
                QStringLiteral("1")};
    }

    // The program's top-level window, once it shows.
    static QString WindowOf(qint64 pid) {
        QString found;
        Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                 QString::number(pid), QStringLiteral("--name"), QStringLiteral("Quindel-Versuch")},
                &found);
        return found.section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    static QImage ViewOf(const QString& window) {
        const QPoint at = LayoutCorner(window) + View.topLeft();
        return QGuiApplication::primaryScreen()
            ->grabWindow(window.toULongLong(), at.x(), at.y(), View.width(), View.height())
            .toImage();
    }

private slots:
    void initTestCase() {
        for (const char* tool : {"xdotool", "wmctrl"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                     qPrintable(QStringLiteral("%1 is not installed").arg(tool)));
    }

    void ending_data() {
        QTest::addColumn<QString>("close"); // "Ende", "window manager" or "Alt+F4"
        QTest::addColumn<QString>("state");
        for (const char* close : {"Ende", "window manager", "Alt+F4"}) {
            for (const char* state : {"no loop", "droplets moving", "overlay over moving droplets",
                                      "Löschen and Sprühen at once"}) {
                // The open overlay covers "Ende": no student can click it then.
                if (QByteArray(close) == "Ende" && QByteArray(state).startsWith("overlay"))
                    continue;
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(close, state)))
                    << QString::fromLatin1(close) << QString::fromUtf8(state);
            }
        }
    }
    void ending() {
        QFETCH(QString, close);
        QFETCH(QString, state);

        QProcess program;
        program.setProgram(QStringLiteral(QUINDEL_EXECUTABLE));
        program.setArguments({QStringLiteral("--zoom"), QStringLiteral("1")});
        program.start();
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        auto stop = qScopeGuard([&] {
            if (program.state() != QProcess::NotRunning) {
                program.kill();
                program.waitForFinished();
            }
        });
        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = WindowOf(program.processId())).isEmpty(), 30000);
        // Let the window manager maximize it and the first frame reach the screen.
        QTest::qWait(500);

        if (state != QLatin1String("no loop")) {
            QVERIFY(Xdotool(ClickAt(window, Spray)));
            // The loop runs: what the magnifier shows changes.
            const QImage before = ViewOf(window);
            QTRY_VERIFY_WITH_TIMEOUT(ViewOf(window) != before, 10000);
        }
        if (state.startsWith(QLatin1String("overlay"))) {
            QVERIFY(Xdotool(ClickAt(window, Info)));
            QVERIFY(Xdotool(ClickAt(window, Informationen)));
        }
        if (state.startsWith(QLatin1String("Löschen"))) {
            // Both clicks as fast as the X server takes them, most likely
            // handled in one dispatch: the spray starts a loop inside the one
            // the clear ends.
            const QPoint clear = LayoutCorner(window) + Clear;
            const QPoint spray = LayoutCorner(window) + Spray;
            QStringList both = {QStringLiteral("mousemove"),
                                QStringLiteral("--window"),
                                window,
                                QString::number(clear.x()),
                                QString::number(clear.y()),
                                QStringLiteral("mousedown"),
                                QStringLiteral("1"),
                                QStringLiteral("mouseup"),
                                QStringLiteral("1"),
                                QStringLiteral("mousemove"),
                                QStringLiteral("--window"),
                                window,
                                QString::number(spray.x()),
                                QString::number(spray.y()),
                                QStringLiteral("mousedown"),
                                QStringLiteral("1"),
                                QStringLiteral("mouseup"),
                                QStringLiteral("1")};
            QVERIFY(Xdotool(both));
        }
        QTest::qWait(300);
        QCOMPARE(program.state(), QProcess::Running);

        QElapsedTimer sinceClose;
        sinceClose.start();
        if (close == QLatin1String("Ende")) {
            QVERIFY(Xdotool(ClickAt(window, Ende)));
        } else if (close == QLatin1String("window manager")) {
            QVERIFY(Tool(QStringLiteral("wmctrl"),
                         {QStringLiteral("-i"), QStringLiteral("-c"), window}));
        } else {
            // Alt+F4 goes to the window manager through the keyboard: the
            // window must be the active one.
            QVERIFY(Xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), window}));
            QVERIFY(Xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
        }

        QVERIFY2(program.waitForFinished(20000), "the program did not end");
        qInfo("ended %lld ms after the close", static_cast<long long>(sinceClose.elapsed()));
        const QByteArray errors = program.readAllStandardError();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, errors.constData());
        QVERIFY2(!errors.contains("runtime error") && !errors.contains("Sanitizer"),
                 errors.constData());
    }
};

QTEST_MAIN(TestEndingX11)
#include "tst_ending_x11.moc"
