#include "WindowFixture.h"

#include <cmath>

// A student's whole measurement in the real window: spray, switch the scale
// on, pick a droplet, set the voltage so that it rises, and time it through
// three rise and three fall phases between two scale lines, pressing the
// buttons as the droplet passes the lines. The charge computed from the
// readouts with the formula of the information page must be a whole multiple
// of the elementary charge: the droplet's own charge.
class TestMeasurement : public QObject, WindowFixture {
    Q_OBJECT

    // The constants as the page "Konstanten" gives them.
    static constexpr double Rho = 875.3;     // kg/m^3
    static constexpr double G = 9.81;        // m/s^2
    static constexpr double D = 6e-3;        // m
    static constexpr double Eta = 1.8e-5;    // N s/m^2
    static constexpr double Division = 1e-5; // m
    static constexpr double E = 1.602176462e-19;
    static constexpr double Pi = 3.14159265358979323846;

    double Seconds(QString text) const {
        text = text.trimmed();
        text.chop(1); // "s"
        text.replace(window->DecimalSeparator(), QStringLiteral("."));
        bool ok = false;
        const double v = text.toDouble(&ok);
        return ok ? v : -1;
    }

private slots:
    void cleanup() { window.reset(); }

    void measure_data() {
        QTest::addColumn<bool>("withField");
        QTest::newRow("Variante 1: fall without field") << false;
        QTest::newRow("Variante 2: fall in the reversed field") << true;
    }
    void measure() {
        QFETCH(bool, withField);
        Create();
        window->SeedRandom(2026);
        Click(withField ? ControlNames::WithFieldRadio : ControlNames::WithoutFieldRadio);
        Click(ControlNames::LinesOnRadio);

        // The droplet the student follows, known by its column, charge and radius.
        struct {
            Real x = 0;
            double charge = 0, radius = 0;
            bool chosen = false;
        } target;
        auto followed = [&]() -> TDroplet* {
            for (int i = 1; i <= window->State.DropletCount; ++i) {
                TDroplet& d = window->State.Droplets[i];
                if (d.X == target.x && d.Charge == target.charge && d.Radius == target.radius)
                    return &d;
            }
            return nullptr;
        };
        enum { Choose, RiseToTop, Fall, Done, Lost } stage = Choose;
        Real topLine = 0;
        int falls = 0;
        // The readouts as shown after "Stopp" ("Löschen" resets them).
        QString riseShown, fallShown, risesShown, fallsShown, voltsShown;

        Every(window.get(), [&] {
            if (stage == Choose) {
                if (window->State.DropletCount == 0)
                    return false;
                // The smallest droplet (the slowest, so the readouts'
                // hundredths are fine enough) that rises at a voltage the
                // slider offers: the electric force twice its weight, so it
                // rises as fast as it falls without field, or a third as fast
                // as it falls in the reversed field.
                int volts = 0;
                for (int i = 1; i <= window->State.DropletCount; ++i) {
                    const TDroplet& d = window->State.Droplets[i];
                    const double weight = Rho * 4.0 / 3.0 * Pi * std::pow(d.Radius, 3) * G;
                    const int u = int(std::lround(2 * weight * D / d.Charge));
                    if (u >= 20 && u <= 500 && (!target.chosen || d.Radius < target.radius)) {
                        target = {d.X, d.Charge, d.Radius, true};
                        volts = u;
                        topLine = std::ceil((d.Y + Real(2e-6L)) / Division) * Division;
                    }
                }
                Slider(ControlNames::VoltageSlider)->setValue(500 - volts);
                // Speed factor 1. Without the steady pace this check runs
                // about once per millisecond of loop work, so each press comes
                // that many passes late; their simulated time grows with the
                // speed factor and with the machine. At factor 6 it was about
                // 2 ms a press, and the three short falls of variant 2 (0.54 s
                // together) sometimes read 0.55 s: 2.5 % off in the charge.
                Slider(ControlNames::SpeedSlider)->setValue(10);
                if (!target.chosen) {
                    stage = Lost;
                    Click(ControlNames::ClearButton);
                    return true;
                }
                stage = RiseToTop;
                return false;
            }
            const TDroplet* d = followed();
            if (!d) {
                stage = Lost;
                Click(ControlNames::ClearButton);
                return true;
            }
            if (stage == RiseToTop && d->Y >= topLine) {
                if (falls < 3) {
                    Click(ControlNames::FallButton);
                    ++falls;
                    stage = Fall;
                } else {
                    Click(ControlNames::StopButton);
                    stage = Done;
                    riseShown = Edit(ControlNames::RiseTimeReadout)->text();
                    fallShown = Edit(ControlNames::FallTimeReadout)->text();
                    risesShown = Edit(ControlNames::RiseCounter)->text();
                    fallsShown = Edit(ControlNames::FallCounter)->text();
                    voltsShown = Edit(ControlNames::VoltageReadout)->text();
                    Click(ControlNames::ClearButton);
                    return true;
                }
            } else if (stage == Fall && d->Y <= topLine - 2 * Division) {
                Click(ControlNames::RiseButton);
                stage = RiseToTop;
            }
            return false;
        });
        SprayAndWatch();
        QCOMPARE(int(stage), int(Done));

        // What the student reads off the window.
        const double riseTime = Seconds(riseShown);
        const double fallTime = Seconds(fallShown);
        const int rises = risesShown.toInt();
        const int fallPhases = fallsShown.toInt();
        const double volts = voltsShown.toDouble();
        QCOMPARE(rises, 3);
        QCOMPARE(fallPhases, 3);
        QVERIFY(riseTime > 0 && fallTime > 0 && volts > 0);

        const double vRise = 2 * Division * rises / riseTime;
        const double vFall = 2 * Division * fallPhases / fallTime;
        const double q = withField ? 4.5 * Pi * D * std::sqrt(std::pow(Eta, 3) / (Rho * G)) *
                                         (vFall + vRise) * std::sqrt(vFall - vRise) / volts
                                   : 18 * Pi * D * std::sqrt(std::pow(Eta, 3) / (2 * Rho * G)) *
                                         (vRise + vFall) * std::sqrt(vFall) / volts;
        const long n = std::lround(q / E);
        qInfo("rise %.2f s, fall %.2f s, %g V: q = %.4e C = %.3f e (droplet: %.0f e)", riseTime,
              fallTime, volts, q, q / E, target.charge / E);
        QVERIFY(n >= 1);
        QVERIFY2(std::fabs(q - static_cast<double>(n) * E) <= 0.02 * static_cast<double>(n) * E,
                 "not within 2 % of a whole multiple of e");
        QCOMPARE(n, std::lround(target.charge / E));
    }
};

QTEST_MAIN(TestMeasurement)
#include "tst_measurement.moc"
