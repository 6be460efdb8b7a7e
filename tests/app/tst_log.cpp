#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include "CommandLine.h"
#include "Language.h"
#include "LogWindow.h"
#include "WindowFixture.h"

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
            switch (k.toLatin1()) {
            case 'F':
                window->StartFall();
                break;
            case 'S':
                window->StartRise();
                break;
            case 'P':
                window->StopTiming();
                break;
            case 'R':
                window->ResetStopwatch();
                break;
            case 'u':
                Slider(ControlNames::VoltageSlider)->setValue(300);
                break;
            case 't':
                window->State.RiseTime = 12.5L;
                window->State.FallTime = 3.25L;
                break;
            }
        }
    }

    // The droplets two sprays give, in their order: place, charge, radius.
    std::vector<std::tuple<long double, double, double>> SprayTwice(const QStringList& arguments) {
        StartOptions options;
        [&] {
            QVERIFY(!ParseCommandLine(QStringList{QStringLiteral("quindel")} + arguments, options));
        }();
        Create();
        if (options.seed)
            window->SeedRandom(*options.seed);
        std::vector<std::tuple<long double, double, double>> droplets;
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
        QTest::newRow("Stopp at once") << false << "P" << 1 << "1"
                                       << ""
                                       << ""
                                       << "0"
                                       << "0";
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
        const int last = rows - 1;
        QCOMPARE(Cell(last, MeasurementLog::Number), QString::number(rows));
        QVERIFY(QTime::fromString(Cell(last, MeasurementLog::Time), QStringLiteral("HH:mm:ss"))
                    .isValid());
        QTEST(Cell(last, MeasurementLog::Variant), "variant");
        QTEST(Cell(last, MeasurementLog::RiseVoltage), "riseVoltage");
        QTEST(Cell(last, MeasurementLog::FallVoltage), "fallVoltage");
        QTEST(Cell(last, MeasurementLog::RiseCount), "riseCount");
        QTEST(Cell(last, MeasurementLog::FallCount), "fallCount");
        // The times exactly as the readouts show them, and as plain numbers.
        QCOMPARE(Cell(last, MeasurementLog::RiseTime), Edit(ControlNames::RiseTimeReadout)->text());
        QCOMPARE(Cell(last, MeasurementLog::FallTime), Edit(ControlNames::FallTimeReadout)->text());
        const bool timed = keys.contains(QLatin1Char('t'));
        QCOMPARE(Log().Plain(last, MeasurementLog::RiseTime), timed ? "12.50" : "0.00");
        QCOMPARE(Log().Plain(last, MeasurementLog::FallTime), timed ? "3.25" : "0.00");
        QCOMPARE(Cell(last, MeasurementLog::Speed), "2" + window->DecimalSeparator() + "0");
        QCOMPARE(Cell(last, MeasurementLog::Droplet), QString());
        QCOMPARE(Log().columnCount(), MeasurementLog::Droplet + 1);
        QVERIFY(Log().HasUnsavedRows());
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
        Press(QStringLiteral("PRPRP"));
        LogWindow& logWindow = window->LogWindowOf();
        logWindow.Open();
        QTableView* table = logWindow.Table();
        table->selectRow(1);
        QTest::keyClick(table, Qt::Key_Delete);
        QCOMPARE(Log().rowCount(), 2);
        QCOMPARE(Cell(0, MeasurementLog::Number), "1");
        QCOMPARE(Cell(1, MeasurementLog::Number), "3");
        auto* clear = logWindow.findChild<QAbstractButton*>(QStringLiteral("clearLogButton"));
        clear->click();
        QCOMPARE(asked, 1);
        QCOMPARE(Log().rowCount(), 2); // not cleared: the student cancelled
        answer = true;
        clear->click();
        QCOMPARE(asked, 2);
        QCOMPARE(Log().rowCount(), 0);
        QVERIFY(!Log().HasUnsavedRows());
        Press(QStringLiteral("RP"));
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
        QVERIFY(window->LogWindowOf().isVisible());
        QCOMPARE(window->LogWindowOf().windowTitle(), QStringLiteral("Messwerte"));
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

    // The teacher's log has the two columns of the marked droplet's truth.
    void teacherColumns() {
        Create();
        window->SetTeacher(true);
        QCOMPARE(Log().columnCount(), MeasurementLog::Radius + 1);
        QCOMPARE(Log().headerData(MeasurementLog::ChargeNumber, Qt::Horizontal).toString(),
                 QStringLiteral("n (wahr)"));
    }

    // The clipboard's text and the CSV file give back the numbers of the
    // rows: the CSV read by Python's csv module, in either language's
    // dialect, with the header in that language.
    void exportRoundTrip_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("header");
        QTest::newRow("de") << "de"
                            << ";"
                            << ","
                            << "t Steigen (s)";
        QTest::newRow("en") << "en"
                            << ","
                            << "."
                            << "t rise (s)";
    }
    void exportRoundTrip() {
        QFETCH(QString, language);
        QFETCH(QString, delimiter);
        QFETCH(QString, decimal);
        QFETCH(QString, header);
        InstallTranslation(*QCoreApplication::instance(), language);
        Create();
        window->SetTeacher(true); // a header with a comma: "r (µm, true)"
        Press(QStringLiteral("FStPRFPRFS"));
        window->State.RiseTime = 1234.5L;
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
        if (python.isEmpty())
            QSKIP("no python3 to read the CSV file with");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.csv"));
        Press(QStringLiteral("RP")); // a fourth row, not yet saved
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
        QCOMPARE(head.size(), Log().columnCount());
        QCOMPARE(head[MeasurementLog::RiseTime].toString(), header);
        QCOMPARE(head[MeasurementLog::Radius].toString(), Log().Header(MeasurementLog::Radius));
        for (int row = 0; row < 3; ++row) {
            const QJsonArray cells = rows[row + 1].toArray();
            QCOMPARE(cells.size(), Log().columnCount());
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

    // Ending asks only while the log holds rows not yet copied, saved or
    // printed, and ends or stays as the student answers.
    void quitQuestion_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("exported");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("ends");
        QTest::newRow("empty log: ends at once") << "" << false << false << 0 << true;
        QTest::newRow("exported log: ends at once") << "P" << true << false << 0 << true;
        QTest::newRow("rows, cancelled: stays") << "P" << false << false << 1 << false;
        QTest::newRow("rows, end anyway: ends") << "P" << false << true << 1 << true;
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
