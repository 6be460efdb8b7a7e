#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

#include "WindowFixture.h"
#include "log/LogAutosave.h"
#include "log/LogWindow.h"

// The log's autosave: rows that were neither copied nor saved survive a
// killed program and are offered back at the next start; a program that
// still runs keeps its own rows; an exported log leaves nothing behind.
class TestAutosave : public QObject, WindowFixture {
    Q_OBJECT

    // Starts this test program as a student's session in `folder` that
    // measures `rows` times (and copies them all when `exported`), then
    // waits; returns once the rows are kept.
    static std::unique_ptr<QProcess> StartSession(const QString& folder, int rows, bool exported) {
        auto session = std::make_unique<QProcess>();
        session->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--student"), folder, QString::number(rows),
                        exported ? QStringLiteral("exported") : QStringLiteral("unsaved")});
        if (!session->waitForReadyRead(30000))
            return nullptr;
        return session;
    }

    static QStringList KeptFiles(const QString& folder) {
        return QDir(folder).entryList({QStringLiteral("log-*.json")}, QDir::Files);
    }

    // A window keeping its log in `folder`, answering the question with `answer`.
    int Start(const QString& folder, bool answer) {
        Create();
        auto asked = std::make_shared<int>(0);
        window->SetConfirm([asked, answer](QWidget*, const QString&, const QString&,
                                           std::function<void(bool)> answered) {
            ++*asked;
            answered(answer);
        });
        window->KeepLogIn(folder);
        // The question comes once the window shows.
        QTest::qWait(50);
        return *asked;
    }

private slots:
    void cleanup() { window.reset(); }

    void killedSessionIsOfferedBack_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("taken back") << true;
        QTest::newRow("declined") << false;
    }
    void killedSessionIsOfferedBack() {
        QFETCH(bool, answer);
        QTemporaryDir folder;
        auto session = StartSession(folder.path(), 2, false);
        QVERIFY(session);
        QCOMPARE(KeptFiles(folder.path()).size(), 1);
        session->kill();
        QVERIFY(session->waitForFinished(10000));
        // Copies under other names are the user's files, not kept logs.
        const QDir dir(folder.path());
        const QString kept = KeptFiles(folder.path()).constFirst();
        const QStringList copies = {QStringLiteral("Kopie von ") + kept,
                                    kept + QStringLiteral(".bak")};
        for (const QString& copy : copies)
            QVERIFY(QFile::copy(dir.filePath(kept), dir.filePath(copy)));

        QCOMPARE(Start(folder.path(), answer), 1);
        MeasurementLog& log = window->Log();
        QCOMPARE(log.rowCount(), answer ? 2 : 0);
        if (answer) {
            QCOMPARE(log.Plain(1, MeasurementLog::Number), "2");
            QCOMPARE(log.Plain(1, MeasurementLog::FallCount), "1");
            QCOMPARE(log.Plain(1, MeasurementLog::RiseVoltage), "95");
            QVERIFY(log.HasUnsavedRows());
            QVERIFY(window->LogWindowOf().isVisible());
        }
        // Offered once: the next start asks nothing; the copies stay.
        window.reset();
        QCOMPARE(Start(folder.path(), true), 0);
        for (const QString& copy : copies)
            QVERIFY(QFile::exists(dir.filePath(copy)));
    }

    // A second program in the same folder neither offers nor touches the
    // rows of one that runs; a session whose rows were all exported leaves
    // no file.
    void runningOrExportedSessionIsNotOffered_data() {
        QTest::addColumn<bool>("exported");
        QTest::addColumn<bool>("killed");
        QTest::newRow("still running") << false << false;
        QTest::newRow("exported, then killed") << true << true;
    }
    void runningOrExportedSessionIsNotOffered() {
        QFETCH(bool, exported);
        QFETCH(bool, killed);
        QTemporaryDir folder;
        auto session = StartSession(folder.path(), 1, exported);
        QVERIFY(session);
        if (killed) {
            session->kill();
            QVERIFY(session->waitForFinished(10000));
        }
        QCOMPARE(KeptFiles(folder.path()).size(), exported ? 0 : 1);
        QCOMPARE(Start(folder.path(), true), 0);
        QCOMPARE(window->Log().rowCount(), 0);
        if (!killed) {
            QCOMPARE(KeptFiles(folder.path()).size(), 1);
            session->kill();
            session->waitForFinished(10000);
        }
    }

    // Ending normally leaves nothing to offer.
    // The program keeps its log from right after its first frame: a row
    // measured before is kept too.
    void rowMeasuredBeforeIsKept() {
        QTemporaryDir folder;
        Create();
        window->StartFall();
        window->StopTiming();
        window->KeepLogIn(folder.path());
        const QStringList kept = KeptFiles(folder.path());
        QCOMPARE(kept.size(), 1);
        QFile file(QDir(folder.path()).filePath(kept.first()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(LogAutosave::Deserialize(file.readAll()).size(), size_t(1));
    }

    void normalEndLeavesNothing() {
        QTemporaryDir folder;
        Start(folder.path(), true);
        window->StartFall();
        window->StopTiming();
        QCOMPARE(KeptFiles(folder.path()).size(), 1);
        window.reset();
        QCOMPARE(KeptFiles(folder.path()).size(), 0);
    }
};

// The student's session that the tests kill: a window keeping its log in the
// given folder, with the given number of measurements.
static int RunSession(const QString& folder, int rows, bool exported) {
    MainWindow window;
    window.KeepLogIn(folder);
    for (int i = 0; i < rows; ++i) {
        window.ResetStopwatch();
        window.StartFall();
        window.StartRise();
        window.StopTiming();
    }
    if (exported)
        window.Log().MarkExported();
    std::puts("kept");
    std::fflush(stdout);
    return QApplication::exec();
}

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--student") == 0)
        return RunSession(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(),
                          qstrcmp(argv[4], "exported") == 0);
    TestAutosave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_autosave.moc"
