#include <QTableView>

#include "CommandLine.h"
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
                Slider("TrackBar1")->setValue(300);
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
            Click("Button2");
            for (int i = 1; i <= window->State.DropletCount; ++i) {
                const TDroplet& d = window->State.Droplets[i];
                droplets.emplace_back(d.X, d.Charge, d.Radius);
            }
            window->ClearDroplets();
        });
        Click("Button2");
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
        Click(withField ? "RadioButton4" : "RadioButton3");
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
        QCOMPARE(Cell(last, MeasurementLog::RiseTime), Edit("Edit6")->text());
        QCOMPARE(Cell(last, MeasurementLog::FallTime), Edit("Edit8")->text());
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
        window->SetConfirm([&](QWidget*, const QString&, const QString&) {
            ++asked;
            return answer;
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
            Click("measurementsButton");
        QVERIFY(window->LogWindowOf().isVisible());
        QCOMPARE(window->LogWindowOf().windowTitle(), QStringLiteral("Messwerte"));
        const QRect button = Find("measurementsButton")->geometry();
        for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            const QString name = w->objectName();
            if (w->isWindow() || name == "measurementsButton" || name == "Image1" ||
                name == "Panel12")
                continue;
            QVERIFY2(!w->geometry().intersects(button), qPrintable(name));
        }
        QVERIFY(Find("Image1")->geometry().contains(button));
    }

    // The teacher's log has the two columns of the marked droplet's truth.
    void teacherColumns() {
        Create();
        window->SetTeacher(true);
        QCOMPARE(Log().columnCount(), MeasurementLog::Radius + 1);
        QCOMPARE(Log().headerData(MeasurementLog::ChargeNumber, Qt::Horizontal).toString(),
                 QStringLiteral("n (wahr)"));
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
