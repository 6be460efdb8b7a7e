#include <QBuffer>
#include <QClipboard>
#include <QDateEdit>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include "OutsideTool.h"
#include "WindowFixture.h"
#include "log/ClassResultsWindow.h"
#include "log/LogExport.h"
#include "log/LogWindow.h"
#include "shell/CommandLine.h"
#include "shell/Language.h"
#include "window/ControlNames.h"

// The measurement log: the row each "Stopp" adds, deleting and clearing
// rows, the way into its window, and the seeded spray.
class TestLog : public QObject, WindowFixture {
    Q_OBJECT

    MeasurementLog& Log() const { return window->Log(); }
    QString Cell(int row, MeasurementLog::Column column) const {
        return Log().data(Log().index(row, column)).toString();
    }

    // Runs the stopwatch's handlers as a string of keys tells (without
    // droplets "Fallen" is disabled): F "Fallen", S "Steigen", P "Stopp", R
    // "Reset"; u sets 200 V, t gives the stopwatches 12.5 s of rising and
    // 3.25 s of falling (no loop runs here).
    void Press(const QString& keys) {
        for (const QChar k : keys) {
            if (PressStopwatch(k))
                continue;
            switch (k.toLatin1()) {
            case 'u':
                Slider(ControlNames::VoltageSlider)->setValue(300);
                break;
            case 't':
                window->State.RiseTime = 12.5;
                window->State.FallTime = 3.25;
                break;
            }
        }
    }

    // The droplets two sprays give, in their order: place, charge, radius.
    std::vector<std::tuple<Real, double, double>> SprayTwice(const QStringList& arguments) {
        StartOptions options;
        [&] {
            QVERIFY(!ParseCommandLine(QStringList{QStringLiteral("quindel")} + arguments, options));
        }();
        Create();
        if (options.seed)
            window->SeedRandom(*options.seed);
        std::vector<std::tuple<Real, double, double>> droplets;
        // The second spray comes while the first one's loop runs; then the
        // droplets are taken and cleared, which ends the loop.
        Soon([this, &droplets] {
            Click(ControlNames::SprayButton);
            for (int i = 1; i <= window->State.DropletCount; ++i) {
                const TDroplet& d = window->State.Droplets[i];
                droplets.emplace_back(d.X, d.Charge, d.Radius);
            }
            window->ClearDroplets();
        });
        SprayAndWatch();
        window.reset();
        return droplets;
    }

private slots:
    void cleanup() { window.reset(); }

    // What a row holds after each workflow (no droplet moves: the times are
    // given, the voltages are the slider's).
    void rowPerWorkflow_data() {
        QTest::addColumn<bool>("withField");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("riseVoltage");
        QTest::addColumn<QString>("fallVoltage");
        QTest::addColumn<QString>("riseCount");
        QTest::addColumn<QString>("fallCount");
        QTest::newRow("Stopp at once: no row") << false << "P" << 0 << ""
                                               << ""
                                               << ""
                                               << ""
                                               << "";
        QTest::newRow("Stopp twice: one row") << false << "FtPP" << 1 << "1"
                                              << ""
                                              << ""
                                              << "0"
                                              << "1";
        QTest::newRow("variant 1: fall, rise, fall, Stopp") << false << "FSFtP" << 1 << "1"
                                                            << "95"
                                                            << ""
                                                            << "1"
                                                            << "2";
        QTest::newRow("variant 2: the voltage changed during the fall")
            << true << "FuStP" << 1 << "2"
            << "95"
            << "200"
            << "1"
            << "1";
        QTest::newRow("variant 2: the voltage changed during the rise")
            << true << "FSuFtP" << 1 << "2"
            << "200"
            << "200"
            << "1"
            << "2";
        QTest::newRow("two measurements, the second without a rise")
            << false << "FStPRFtP" << 2 << "1"
            << ""
            << ""
            << "0"
            << "1";
    }
    void rowPerWorkflow() {
        QFETCH(bool, withField);
        QFETCH(QString, keys);
        QFETCH(int, rows);
        Create();
        Click(withField ? ControlNames::WithFieldRadio : ControlNames::WithoutFieldRadio);
        Press(keys);
        QCOMPARE(Log().rowCount(), rows);
        QCOMPARE(Log().HasUnsavedRows(), rows > 0);
        if (rows == 0)
            return;
        const int last = rows - 1;
        QCOMPARE(Cell(last, MeasurementLog::Number), QString::number(rows));
        QVERIFY(QTime::fromString(Cell(last, MeasurementLog::Time), QStringLiteral("HH:mm:ss"))
                    .isValid());
        QTEST(Cell(last, MeasurementLog::Variant), "variant");
        QTEST(Cell(last, MeasurementLog::RiseVoltage), "riseVoltage");
        QTEST(Cell(last, MeasurementLog::FallVoltage), "fallVoltage");
        QTEST(Cell(last, MeasurementLog::RiseCount), "riseCount");
        QTEST(Cell(last, MeasurementLog::FallCount), "fallCount");
        // The times as the readouts round them, without the unit the
        // header already gives, and as plain numbers.
        QCOMPARE(Cell(last, MeasurementLog::RiseTime) + "s",
                 Edit(ControlNames::RiseTimeReadout)->text());
        QCOMPARE(Cell(last, MeasurementLog::FallTime) + "s",
                 Edit(ControlNames::FallTimeReadout)->text());
        const bool timed = keys.contains(QLatin1Char('t'));
        QCOMPARE(Log().Plain(last, MeasurementLog::RiseTime), timed ? "12.50" : "0.00");
        QCOMPARE(Log().Plain(last, MeasurementLog::FallTime), timed ? "3.25" : "0.00");
        QCOMPARE(Cell(last, MeasurementLog::Speed), "2" + window->DecimalSeparator() + "0");
        QCOMPARE(Cell(last, MeasurementLog::Droplet), QString());
        QCOMPARE(Log().columnCount(), MeasurementLog::Droplet + 1);
    }

    // With droplets moving, the loop applies the reversed field's negative
    // voltage during a fall "mit E-Feld"; the row still gives each phase's
    // plate voltage as the formulas take it, positive: at the designed
    // 95 V the droplet rises at 95 V and falls in the reversed 95 V.
    void phaseVoltagesWhileDropletsMove_data() {
        QTest::addColumn<bool>("withField");
        QTest::addColumn<double>("applied"); // what the loop applies during the fall
        QTest::addColumn<QString>("fallVoltage");
        QTest::newRow("variant 1: the fall without field") << false << 0.0 << "";
        QTest::newRow("variant 2: the fall in the reversed field") << true << -95.0 << "95";
    }
    void phaseVoltagesWhileDropletsMove() {
        QFETCH(bool, withField);
        Create();
        Click(withField ? ControlNames::WithFieldRadio : ControlNames::WithoutFieldRadio);
        // Each phase lasts until the loop has timed some of it.
        int phase = 0;
        double applied = 1;
        Every(window.get(), [this, &phase, &applied] {
            MainWindow& w = *window;
            if (phase == 0 && w.State.DropletCount > 0) {
                w.StartFall();
                ++phase;
            } else if (phase == 1 && w.State.FallTime > 0) {
                applied = double(w.State.Voltage);
                w.StartRise();
                ++phase;
            } else if (phase == 2 && w.State.RiseTime > 0) {
                w.StopTiming();
                w.ClearDroplets();
                ++phase;
            }
            return phase == 3;
        });
        Click(ControlNames::SprayButton);
        QTRY_COMPARE(phase, 3);
        QTEST(applied, "applied");
        QCOMPARE(Log().rowCount(), 1);
        QCOMPARE(Cell(0, MeasurementLog::Variant), withField ? "2" : "1");
        QCOMPARE(Cell(0, MeasurementLog::RiseVoltage), "95");
        QTEST(Cell(0, MeasurementLog::FallVoltage), "fallVoltage");
    }

    // The timed distance is the student's entry, in scale divisions as the
    // readouts write numbers; a new row takes the last row's distance.
    void distanceIsEntered_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("plain");
        QTest::newRow("a whole number") << "2" << true << "2";
        QTest::newRow("with the decimal comma") << "1,5" << true << "1.5";
        QTest::newRow("emptied") << "" << true << "";
        QTest::newRow("no distance") << "0" << false << "3";
        QTest::newRow("longer than the scale") << "7" << false << "3";
        QTest::newRow("not a number") << "zwei" << false << "3";
    }
    void distanceIsEntered() {
        QFETCH(QString, entered);
        QFETCH(bool, taken);
        QFETCH(QString, plain);
        Create();
        Press(QStringLiteral("FP"));
        const QModelIndex cell = Log().index(0, MeasurementLog::Distance);
        QVERIFY(Log().flags(cell) & Qt::ItemIsEditable);
        QVERIFY(!(Log().flags(Log().index(0, MeasurementLog::RiseTime)) & Qt::ItemIsEditable));
        QVERIFY(Log().setData(cell, QStringLiteral("3")));
        QCOMPARE(Log().setData(cell, entered), taken);
        QCOMPARE(Log().Plain(0, MeasurementLog::Distance), plain);
        Press(QStringLiteral("RFP"));
        QCOMPARE(Log().Plain(1, MeasurementLog::Distance), plain);
    }

    // A deleted row takes its number with it; clearing asks first, and
    // after it the numbers start again from 1.
    void deleteAndClear() {
        Create();
        int asked = 0;
        bool answer = false;
        window->SetConfirm(
            [&](QWidget*, const QString&, const QString&, std::function<void(bool)> answered) {
                ++asked;
                answered(answer);
            });
        Press(QStringLiteral("FPRFPRFP"));
        LogWindow& logWindow = window->LogWindowOf();
        logWindow.Open();
        QTableView* table = logWindow.Table();
        table->selectRow(1);
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(Log().rowCount(), 2);
        QCOMPARE(Cell(0, MeasurementLog::Number), "1");
        QCOMPARE(Cell(1, MeasurementLog::Number), "3");
        auto* clear = logWindow.findChild<QAbstractButton*>(
            QString::fromLatin1(ControlNames::ClearLogButton));
        clear->click();
        QCOMPARE(asked, 1);
        QCOMPARE(Log().rowCount(), 2); // not cleared: the student cancelled
        answer = true;
        clear->click();
        QCOMPARE(asked, 2);
        QCOMPARE(Log().rowCount(), 0);
        QVERIFY(!Log().HasUnsavedRows());
        Press(QStringLiteral("RFP"));
        QCOMPARE(Cell(0, MeasurementLog::Number), "1");
    }

    // Ctrl+M and the button "Messwerte" open the log; the button covers no
    // designed control but the apparatus picture it lies on.
    void wayIn_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Ctrl+M") << true;
        QTest::newRow("the button") << false;
    }
    void wayIn() {
        QFETCH(bool, byKey);
        Create();
        if (byKey)
            QTest::keyClick(window.get(), Qt::Key_M, Qt::ControlModifier);
        else
            Click(ControlNames::LogButton);
        LogWindow& logWindow = window->LogWindowOf();
        QVERIFY(logWindow.isVisible());
        QCOMPARE(logWindow.windowTitle(), QStringLiteral("Messwerte"));
        // In front of the main window, with the keyboard in the table.
        QCOMPARE(logWindow.windowType(), Qt::Tool);
        QCOMPARE(logWindow.parentWidget(), window.get());
        QTRY_VERIFY(logWindow.Table()->hasFocus());
        // Every column whole, within the screen.
        const QRect screen = window->screen()->availableGeometry();
        QVERIFY2(screen.contains(logWindow.frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(logWindow.frameGeometry().x())
                                .arg(logWindow.frameGeometry().y())
                                .arg(logWindow.frameGeometry().width())
                                .arg(logWindow.frameGeometry().height())));
        QVERIFY(logWindow.Table()->horizontalScrollBar()->maximum() == 0);
        const QRect button = Find(ControlNames::LogButton)->geometry();
        for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QString name = w->objectName();
            if (w->isWindow() || name == ControlNames::LogButton ||
                name == ControlNames::ApparatusPicture || name == ControlNames::InfoOverlay)
                continue;
            QVERIFY2(!w->geometry().intersects(button), qPrintable(name));
        }
        QVERIFY(Find(ControlNames::ApparatusPicture)->geometry().contains(button));
    }

    // The teacher's log has the columns of the marked droplet's truth: its
    // n, the charge n e a student should find, and its radius to three
    // digits, fine enough to check a student's r. Ctrl+K opens the class
    // results, for the teacher only.
    void teacherColumns() {
        Create();
        QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(!window->ClassWindow());
        window->SetTeacher(true);
        QCOMPARE(Log().columnCount(), MeasurementLog::Radius + 1);
        QCOMPARE(Log().headerData(MeasurementLog::ChargeNumber, Qt::Horizontal).toString(),
                 QStringLiteral("n (wahr)"));
        Measurement m;
        m.chargeNumber = 3;
        m.radius = 0.35e-6;
        Log().Add(m);
        m.chargeNumber = 10;
        m.radius = 1.09e-6;
        Log().Add(m);
        QCOMPARE(Cell(0, MeasurementLog::ExpectedCharge), QStringLiteral("4,8065"));
        QCOMPARE(Cell(0, MeasurementLog::Radius), QStringLiteral("0,350"));
        QCOMPARE(Cell(1, MeasurementLog::ExpectedCharge), QStringLiteral("16,0218"));
        QCOMPARE(Cell(1, MeasurementLog::Radius), QStringLiteral("1,09"));
        QTest::keyClick(window.get(), Qt::Key_K, Qt::ControlModifier);
        QVERIFY(window->ClassWindow());
        QVERIFY(window->ClassWindow()->isVisible());
    }

    // The clipboard's text and the CSV file give back the numbers of the
    // rows: the CSV read by Python's csv module, in either language's
    // dialect, with the header in that language.
    //
    // A spreadsheet opens a CSV with the system's regional settings, so the
    // file's list separator and decimal sign are the system's whatever the
    // window speaks: the test runs under German and under English regional
    // settings (QUINDEL_REGIONAL_SETTINGS names them: de or en),
    // each time with the window in both languages.
    void exportRoundTrip_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("group");
        QTest::newRow("window in German") << "de"
                                          << "t Steigen (s)"
                                          << "Gruppe";
        QTest::newRow("window in English") << "en"
                                           << "t rise (s)"
                                           << "Group";
    }
    void exportRoundTrip() {
        QFETCH(QString, language);
        QFETCH(QString, header);
        QFETCH(QString, group);
        // Where the test does not set the regional settings (Windows, whose
        // settings no variable of the environment changes), the file must
        // still use the system's decimal sign and a list separator apart
        // from it.
        const CsvDialect system = SystemCsvDialect();
        const QString regional = qEnvironmentVariable("QUINDEL_REGIONAL_SETTINGS");
        const QString dialect =
            regional == QLatin1String("de") ? QStringLiteral(";,")
            : regional == QLatin1String("en")
                ? QStringLiteral(",.")
                : system.fieldSeparator + QString(QLocale::system().decimalPoint());
        const QString delimiter = dialect.left(1);
        const QString decimal = dialect.mid(1, 1);
        QCOMPARE(system.decimalSeparator, decimal);
        QCOMPARE(QString(system.fieldSeparator), delimiter);
        QVERIFY(delimiter != decimal);
        InstallTranslation(*QCoreApplication::instance(), language);
        Create();
        window->SetTeacher(true); // a header with a comma: "r (µm, true)"
        Press(QStringLiteral("FStPRFPRFS"));
        window->State.RiseTime = 1234.5;
        Press(QStringLiteral("P"));
        LogWindow& logWindow = window->LogWindowOf();
        const QString expected[3][2] = {{"12.50", "3.25"}, {"0.00", "0.00"}, {"1234.50", "0.00"}};

        // The clipboard: the second row selected, then all of them.
        logWindow.Table()->selectRow(1);
        QTest::keyClick(logWindow.Table(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(Log().HasUnsavedRows()); // one row is not all
        QStringList lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].split('\t').value(MeasurementLog::RiseTime), header);
        logWindow.Table()->clearSelection();
        logWindow.CopyRows();
        QVERIFY(!Log().HasUnsavedRows());
        lines = QGuiApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        const QString point = QString(QLocale::system().decimalPoint());
        for (int row = 0; row < 3; ++row) {
            const QStringList cells = lines[row + 1].split('\t');
            QCOMPARE(cells.size(), Log().columnCount());
            QCOMPARE(cells[MeasurementLog::RiseTime],
                     QString(expected[row][0]).replace('.', point));
            QCOMPARE(cells[MeasurementLog::FallTime],
                     QString(expected[row][1]).replace('.', point));
        }

        // The CSV file.
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QUINDEL_NEEDS_TOOL(!python.isEmpty(), "python3 (to read the CSV file with)");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.csv"));
        Press(QStringLiteral("RFP")); // a fourth row, not yet saved
        // Who measured, and when, in every row; a name with the separator.
        logWindow.findChild<QLineEdit*>(QString::fromLatin1(ControlNames::LogGroupEdit))
            ->setText(QStringLiteral("Ada; Ben, 10b"));
        logWindow.findChild<QDateEdit*>(QString::fromLatin1(ControlNames::LogDateEdit))
            ->setDate(QDate(2026, 12, 17));
        QVERIFY(logWindow.SaveCsvTo(path));
        QVERIFY(!Log().HasUnsavedRows());
        QProcess reader;
        reader.start(python, {QStringLiteral("-c"),
                              QStringLiteral(
                                  "import csv, json, sys\n"
                                  "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                  "    rows = list(csv.reader(f, delimiter=sys.argv[2]))\n"
                                  "print(json.dumps(rows))"),
                              path, delimiter});
        QVERIFY(reader.waitForFinished(30000));
        QCOMPARE(reader.exitCode(), 0);
        const QJsonArray rows = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
        QCOMPARE(rows.size(), 5);
        const QJsonArray head = rows[0].toArray();
        QCOMPARE(head.size(), Log().columnCount() + 2);
        QCOMPARE(head[MeasurementLog::RiseTime].toString(), header);
        QCOMPARE(head[Log().columnCount()].toString(), group);
        QCOMPARE(head[MeasurementLog::Radius].toString(), Log().Header(MeasurementLog::Radius));
        for (int row = 0; row < 3; ++row) {
            const QJsonArray cells = rows[row + 1].toArray();
            QCOMPARE(cells.size(), Log().columnCount() + 2);
            QCOMPARE(cells[Log().columnCount()].toString(), "Ada; Ben, 10b");
            QCOMPARE(cells[Log().columnCount() + 1].toString(), "2026-12-17");
            for (int i = 0; i < 2; ++i) {
                const int column = i == 0 ? MeasurementLog::RiseTime : MeasurementLog::FallTime;
                QString number = cells[column].toString();
                QVERIFY2(number.count(decimal) == 1, qPrintable(number));
                QCOMPARE(number.replace(decimal, QStringLiteral(".")).toDouble(),
                         QString(expected[row][i]).toDouble());
            }
            QCOMPARE(cells[MeasurementLog::Speed].toString(), "2" + decimal + "0");
        }
        InstallTranslation(*QCoreApplication::instance(), QStringLiteral("de"));
    }

    // A save into a full file system fails and says so, naming the file;
    // the rows stay unexported (so ending still asks) and an older file of
    // the same name is left as it was. QUINDEL_FULL_DISK names a small file
    // system of the test's own (CMakeLists.txt mounts one), which the test
    // fills first.
    void saveToAFullDisk_data() {
        QTest::addColumn<bool>("labSheet");
        QTest::newRow("CSV") << false;
        QTest::newRow("lab sheet") << true;
    }
    void saveToAFullDisk() {
        QFETCH(bool, labSheet);
        const QString folder = qEnvironmentVariable("QUINDEL_FULL_DISK");
        if (folder.isEmpty())
            QSKIP("run as tst_log_full_disk, on a file system of its own");
        const QString path = folder + (labSheet ? "/protokoll.pdf" : "/messwerte.csv");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write("old"), qint64(3));
        }
        QFile filler(folder + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Append));
        const QByteArray block(1024, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();

        Create();
        Press(QStringLiteral("FStP"));
        LogWindow& logWindow = window->LogWindowOf();
        const bool saved = labSheet ? logWindow.SaveLabSheetTo(path) : logWindow.SaveCsvTo(path);
        QVERIFY(!saved);
        QVERIFY(Log().HasUnsavedRows());
        QVERIFY2(logWindow.Status().contains(path), qPrintable(logWindow.Status()));
        QTRY_VERIFY(
            logWindow.findChild<QMessageBox*>(QString::fromLatin1(ControlNames::SaveErrorMessage)));
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        QFile::remove(filler.fileName());
        QFile::remove(path);
    }

    // A CSV written into a device that takes only part of it is not written.
    void csvIntoAFailingDevice() {
        Create();
        Press(QStringLiteral("FStP"));
        // A buffer that refuses everything past its first 100 bytes.
        struct ShortDevice : QBuffer {
            qint64 writeData(const char* data, qint64 size) override {
                const qint64 room = std::max<qint64>(0, 100 - this->size());
                return room == 0 ? -1 : QBuffer::writeData(data, std::min(size, room));
            }
        } device;
        QVERIFY(device.open(QIODevice::WriteOnly));
        QVERIFY(!WriteCsv(Log(), SystemCsvDialect(), device));
        QBuffer roomy;
        QVERIFY(roomy.open(QIODevice::WriteOnly));
        QVERIFY(WriteCsv(Log(), SystemCsvDialect(), roomy));
    }

    // The save dialog starts in the user's documents (never the working
    // folder, which may be the program's own), then where the last file
    // went; a name without suffix gets one.
    void saveDialogFolderAndSuffix() {
        QStandardPaths::setTestModeEnabled(true);
        QTemporaryDir home;
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(QDir().mkpath(documents));
        Create();
        Press(QStringLiteral("FStP"));
        LogWindow& logWindow = window->LogWindowOf();
        QCOMPARE(logWindow.SaveFolder(), documents);
        logWindow.SaveAsCsv();
        auto* dialog =
            logWindow.findChild<QFileDialog*>(QString::fromLatin1(ControlNames::SaveDialog));
        QVERIFY(dialog);
        QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(documents).absolutePath());
        dialog->setDirectory(home.path());
        dialog->selectFile(QStringLiteral("messung"));
        QMetaObject::invokeMethod(dialog, "accept");
        QTRY_VERIFY(QFile::exists(home.filePath(QStringLiteral("messung.csv"))));
        QVERIFY(!Log().HasUnsavedRows());
        QVERIFY(logWindow.Status().contains(
            QDir::toNativeSeparators(home.filePath(QStringLiteral("messung.csv")))));
        QCOMPARE(logWindow.SaveFolder(), home.path());
        QStandardPaths::setTestModeEnabled(false);
    }

    // Ending asks only while the log holds rows not yet copied, saved or
    // printed, and ends or stays as the student answers.
    void quitQuestion_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("exported");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("ends");
        QTest::newRow("empty log: ends at once") << "" << false << false << 0 << true;
        QTest::newRow("Stopp with nothing timed: ends at once")
            << "P" << false << false << 0 << true;
        QTest::newRow("exported log: ends at once") << "FP" << true << false << 0 << true;
        QTest::newRow("rows, cancelled: stays") << "FP" << false << false << 1 << false;
        QTest::newRow("rows, end anyway: ends") << "FP" << false << true << 1 << true;
    }
    void quitQuestion() {
        QFETCH(QString, keys);
        QFETCH(bool, exported);
        QFETCH(bool, answer);
        Create();
        int asked = 0;
        window->SetConfirm(
            [&](QWidget*, const QString&, const QString&, std::function<void(bool)> answered) {
                ++asked;
                answered(answer);
            });
        Press(keys);
        if (exported)
            window->LogWindowOf().CopyRows();
        Click(ControlNames::EndButton);
        QTEST(asked, "asked");
        QFETCH(bool, ends);
        QTRY_COMPARE(!window->isVisible(), ends);
    }

    // --seed gives the same droplets on every start; another seed others.
    void seededSprayRepeats() {
        const auto first = SprayTwice({QStringLiteral("--seed"), QStringLiteral("2026")});
        const auto second = SprayTwice({QStringLiteral("--seed=2026")});
        const auto other = SprayTwice({QStringLiteral("--seed"), QStringLiteral("2027")});
        QCOMPARE(int(first.size()), 2 * DropletsPerSpray);
        QVERIFY(first == second);
        QVERIFY(first != other);
    }
};

QTEST_MAIN(TestLog)
#include "tst_log.moc"
