#include "log/LabSheet.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextOption>
#include <cmath>
#include <set>

#include "Fonts.h"
#include "Motion.h"
#include "log/MeasurementLog.h"
#include "log/WholeFile.h"
#include "shell/Language.h"
#include "shell/ProgramName.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// The page: A4 across, so that the columns the student fills in are wide
// enough for a number like 2,086·10⁻⁵ written by hand.
constexpr double PageMargin = 12;    // mm
constexpr double WritingColumn = 31; // mm, each of v_Steig, v_Fall, r, q, n

} // namespace

QPageLayout SheetPage() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(PageMargin, PageMargin, PageMargin, PageMargin),
                       QPageLayout::Millimeter);
}

namespace {

// The significant digits the worked example prints: its inputs, and its
// steps (the speeds, the radius and the charge), and n.
constexpr int ExampleRadiusDigits = 2;
constexpr int VoltageDigits = 3;
constexpr int TimeDigits = 4;
constexpr int StepDigits = 4;
constexpr int ChargeNumberDigits = 3;

// How well a hand-stopped time is known: a reaction time against the time a
// droplet typically takes over its distance; and the digits of the relative
// difference between the two values of e, set against it.
constexpr double ReactionTime = 0.1; // s
constexpr double TypicalTime = 10;   // s
constexpr int DifferenceDigits = 2;

// A value rounded to `digits` significant digits: the number the sheet prints.
double Rounded(double value, int digits) {
    return QString::number(value, 'e', digits - 1).toDouble();
}

// A number in the language's way, with `digits` significant digits, as
// mantissa·10^exponent where that is shorter.
QString Number(double value, int digits) {
    const QLocale locale = SpokenLocale();
    value = Rounded(value, digits);
    if (value == 0)
        return QStringLiteral("0");
    const int exponent = int(std::floor(std::log10(std::fabs(value))));
    if (exponent >= -2 && exponent < 4)
        return locale.toString(value, 'f', std::max(0, digits - 1 - exponent));
    const double mantissa = value / std::pow(10.0, exponent);
    return QStringLiteral("%1·10<sup>%2</sup>")
        .arg(locale.toString(mantissa, 'f', digits - 1))
        .arg(exponent < 0 ? QStringLiteral("−%1").arg(-exponent) : QString::number(exponent));
}

// A number and its unit, never broken apart.
QString Quantity(double value, int digits, const QString& unit) {
    return QStringLiteral("%1&nbsp;%2").arg(Number(value, digits), unit);
}

// A constant as the sheet prints it: rounded to its digits.
struct Printed {
    Printed(double exact, int significant)
        : value(Rounded(exact, significant)), digits(significant) {}
    QString With(const QString& unit) const { return Quantity(value, digits, unit); }
    double value;
    int digits;
};

QString Subscripted(const QString& symbol, const QString& index) {
    return QStringLiteral("%1<sub>%2</sub>").arg(symbol, index);
}

// A log header split into the quantity and its unit, "U Steigen (V)" into
// "U Steigen" and "V": the sheet gives the units a header row of their own.
std::pair<QString, QString> NameAndUnit(const QString& header) {
    const qsizetype open = header.lastIndexOf(QStringLiteral(" ("));
    if (open < 0 || !header.endsWith(QLatin1Char(')')))
        return {header, QString()};
    return {header.left(open), header.mid(open + 2, header.size() - open - 3)};
}

// The constants as the sheet prints them; the worked example computes with
// these printed values.
struct PrintedConstants {
    Printed density{double(Physics::OilDensity), 4};
    Printed gravity{double(Physics::Gravity), 3};
    Printed plates{double(Physics::PlateDistance), 1};
    Printed viscosity{double(Physics::AirViscosity), 2};
    Printed division{ScaleDivision, 1};
    Printed charge{double(Physics::ElementaryCharge), 10};
    Printed chargeSI{double(Physics::ElementaryChargeSI), 10};
};

} // namespace

WorkedExample MakeWorkedExample(int variant) {
    WorkedExample e;
    e.variant = variant;
    e.distance = 2 * ScaleDivision;
    // The model, in its own constants.
    const double g = double(Physics::Gravity);
    const double d = double(Physics::PlateDistance);
    const double q = e.charges * double(Physics::ElementaryCharge);
    const double weight = double(DropletMass(e.radius)) * g;
    const double drag = 6 * Pi * double(Physics::AirViscosity) * e.radius; // per unit speed
    const double electric = q * e.voltage / d;
    e.vRise = (electric - weight) / drag;
    e.vFall = (variant == 1 ? weight : electric + weight) / drag;
    e.tRise = e.distance / e.vRise;
    e.tFall = e.distance / e.vFall;

    // Back from the printed times, each step from the printed result of the
    // one before.
    const PrintedConstants c;
    const double s = Rounded(e.distance, c.division.digits);
    const double u = Rounded(e.voltage, VoltageDigits);
    e.vRiseBack = Rounded(s / Rounded(e.tRise, TimeDigits), StepDigits);
    e.vFallBack = Rounded(s / Rounded(e.tFall, TimeDigits), StepDigits);
    const double sum = e.vFallBack + e.vRiseBack;
    if (variant == 1) {
        e.radiusBack = Rounded(std::sqrt(9 * c.viscosity.value * e.vFallBack /
                                         (2 * c.density.value * c.gravity.value)),
                               StepDigits);
        e.chargeBack = Rounded(6 * Pi * c.viscosity.value * e.radiusBack * c.plates.value * sum / u,
                               StepDigits);
    } else {
        e.radiusBack = Rounded(std::sqrt(9 * c.viscosity.value * (e.vFallBack - e.vRiseBack) /
                                         (4 * c.density.value * c.gravity.value)),
                               StepDigits);
        e.chargeBack = Rounded(3 * Pi * c.viscosity.value * e.radiusBack * c.plates.value * sum / u,
                               StepDigits);
    }
    e.chargeNumberBack = Rounded(e.chargeBack / c.charge.value, ChargeNumberDigits);
    return e;
}

QString LabSheetHtml(const MeasurementLog& log) {
    // The subscripts of v_Steig, v_Fall, rho_Öl and U_K as the information pages write them.
    const QString vRise =
        Subscripted(QStringLiteral("v"), QCoreApplication::translate("InfoPage", "Steig"));
    const QString vFall =
        Subscripted(QStringLiteral("v"), QCoreApplication::translate("InfoPage", "Fall"));
    const QString rhoOil =
        Subscripted(QStringLiteral("ρ"), QCoreApplication::translate("InfoPage", "Öl"));
    const QString uC =
        Subscripted(QStringLiteral("U"), QCoreApplication::translate("InfoPage", "K"));
    const QString blank = QStringLiteral("______________________");
    QStringList faces;
    for (const QString& family : SansFamilies())
        faces << QStringLiteral("'%1'").arg(family);
    QString html = QStringLiteral("<html><body style=\"font-family: %1; font-size: 9pt\">")
                       .arg(faces.join(QStringLiteral(", ")));
    html += QStringLiteral("<h2>%1</h2>")
                .arg(QCoreApplication::translate(
                    "LabSheet", "Protokoll: Öltröpfchenversuch (Steigen und Fallen)"));
    const LogHeading& heading = log.Heading();
    const QString group = heading.group.trimmed();
    const QString date =
        heading.date.isValid()
            ? SpokenLocale().toString(heading.date,
                                      //: The date on the lab sheet, as QDate::toString takes it.
                                      QCoreApplication::translate("LabSheet", "dd.MM.yyyy"))
            : blank;
    html += QStringLiteral("<p>%1 %2 &nbsp; &nbsp; %3 __________ &nbsp; &nbsp; %4 %5</p>")
                .arg(QCoreApplication::translate("LabSheet", "Name:"),
                     group.isEmpty() ? blank : group.toHtmlEscaped(),
                     QCoreApplication::translate("LabSheet", "Klasse:"),
                     QCoreApplication::translate("LabSheet", "Datum:"), date);

    // The rows, and the student's columns. The header, names over units, is
    // repeated on every page.
    html += QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                           "width=\"100%\" style=\"font-size: 8pt; border-collapse: collapse\">"
                           "<thead><tr>")
                .arg(QCoreApplication::translate("LabSheet", "Messwerte"));
    const int columns[] = {MeasurementLog::Number,      MeasurementLog::Variant,
                           MeasurementLog::RiseVoltage, MeasurementLog::FallVoltage,
                           MeasurementLog::RiseCount,   MeasurementLog::RiseTime,
                           MeasurementLog::FallCount,   MeasurementLog::FallTime,
                           MeasurementLog::Distance,    MeasurementLog::Droplet};
    QString units;
    for (int c : columns) {
        const auto [name, unit] = NameAndUnit(log.Header(c));
        html += QStringLiteral("<th>%1</th>").arg(name.toHtmlEscaped());
        units += QStringLiteral("<th>%1</th>").arg(unit.toHtmlEscaped());
    }
    const QString own[][2] = {{vRise, QStringLiteral("m/s")},
                              {vFall, QStringLiteral("m/s")},
                              {QStringLiteral("r"), QStringLiteral("m")},
                              {QStringLiteral("q"), QStringLiteral("C")},
                              {QStringLiteral("n = q/e"), QString()}};
    const double textWidth = SheetPage().paintRect(QPageLayout::Millimeter).width();
    const QString writing = QString::number(100 * WritingColumn / textWidth, 'f', 1);
    for (const auto& [name, unit] : own) {
        html += QStringLiteral("<th width=\"%1%\">%2</th>").arg(writing, name);
        units += QStringLiteral("<th>%1</th>").arg(unit);
    }
    html += QStringLiteral("</tr><tr>%1</tr></thead>").arg(units);
    const QString separator = SpokenLocale().decimalPoint();
    // Rows high enough for handwriting.
    const QString rowHeight = QStringLiteral("padding-top: 8px; padding-bottom: 8px");
    std::set<int> variants;
    for (int row = 0; row < log.rowCount(); ++row) {
        variants.insert(log.At(row).variant);
        html += QStringLiteral("<tr>");
        for (int c : columns) {
            // The times without the readout's unit: the header gives it.
            const QString cell = c == MeasurementLog::RiseTime || c == MeasurementLog::FallTime
                                     ? log.Plain(row, c).replace(QLatin1Char('.'), separator)
                                     : log.Shown(row, c, separator);
            html += QStringLiteral("<td align=\"right\" style=\"%1\">%2</td>")
                        .arg(rowHeight, cell.toHtmlEscaped());
        }
        for (int i = 0; i < 5; ++i)
            html += QStringLiteral("<td style=\"%1\">&nbsp;</td>").arg(rowHeight);
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    if (variants.empty())
        variants.insert(1);

    // Below the table two columns: what the student computes with, and an
    // example of the computation.
    html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" "
                           "style=\"margin-top: 12px\"><tr>"
                           "<td width=\"50%\" valign=\"top\" style=\"padding-right: 24px\">");

    // The constants, e in both values.
    const PrintedConstants constants;
    html +=
        QStringLiteral("<h3>%1</h3><p>").arg(QCoreApplication::translate("LabSheet", "Konstanten"));
    html += QStringLiteral("%1 = %2 &nbsp; &nbsp; g = %3 &nbsp; &nbsp; d = %4<br>"
                           "η = %5 &nbsp; &nbsp; %6 = %7<br>")
                .arg(rhoOil, constants.density.With(QStringLiteral("kg/m³")),
                     constants.gravity.With(QStringLiteral("m/s²")),
                     constants.plates.With(QStringLiteral("m")),
                     constants.viscosity.With(QStringLiteral("N·s/m²")),
                     QCoreApplication::translate("LabSheet", "1 Skalenteil"),
                     constants.division.With(QStringLiteral("m")));
    const double si = constants.chargeSI.value;
    const double difference = std::fabs(constants.charge.value - si) / si;
    html += QStringLiteral("e = %1 %2<br>e = %3 %4<br>")
                .arg(constants.charge.With(QStringLiteral("C")),
                     QCoreApplication::translate("LabSheet", "(in der Simulation)"),
                     constants.chargeSI.With(QStringLiteral("C")),
                     QCoreApplication::translate("LabSheet", "(exakt, SI seit 2019)"));
    const double timing = ReactionTime / TypicalTime;
    html += QCoreApplication::translate(
                "LabSheet",
                "Die Simulation rechnet mit dem älteren Wert. Beide unterscheiden sich um %1 des "
                "Werts. "
                "Schon %2 Reaktionszeit bei %3 gestoppter Zeit sind %4 Unsicherheit, rund %5-mal "
                "mehr: Eine Messung kann den Unterschied nicht sehen.")
                .arg(Number(difference, DifferenceDigits),
                     Quantity(ReactionTime, 1, QStringLiteral("s")),
                     Quantity(TypicalTime, 2, QStringLiteral("s")),
                     Quantity(100 * timing, 1, QStringLiteral("%")),
                     SpokenLocale().toString(Rounded(timing / difference, 1), 'f', 0));
    html += QStringLiteral("</p>");

    // The formulas.
    const QString timeNote =
        QCoreApplication::translate("LabSheet",
                                    "Geschwindigkeiten aus der Strecke s und den Zeiten: %1 = s · "
                                    "Anzahl / t Steigen, %2 = s · Anzahl / t Fallen.")
            .arg(vRise, vFall);
    html += QStringLiteral("<h3>%1</h3><p>%2</p>")
                .arg(QCoreApplication::translate("LabSheet", "Formeln"), timeNote);
    for (int variant : variants) {
        html += QStringLiteral("<p><b>%1</b><br>")
                    .arg(QCoreApplication::translate("LabSheet", "Variante %1").arg(variant));
        if (variant == 1)
            html += QStringLiteral("r = √(9 η %1 / (2 %2 g)) <br>q = 6 π η r d (%1 + %3) / %4")
                        .arg(vFall, rhoOil, vRise, uC);
        else
            html +=
                QStringLiteral("r = √(9 η (%1 − %3) / (4 %2 g)) <br>q = 3 π η r d (%1 + %3) / %4")
                    .arg(vFall, rhoOil, vRise, uC);
        html += QStringLiteral("<br>n = q / e</p>");
    }
    html += QStringLiteral("</td><td width=\"50%\" valign=\"top\">");

    // The worked example, in the variant of the first row, each step from
    // the printed numbers before it.
    const WorkedExample e = MakeWorkedExample(*variants.begin());
    const QString tRise = NameAndUnit(log.Header(MeasurementLog::RiseTime)).first;
    const QString tFall = NameAndUnit(log.Header(MeasurementLog::FallTime)).first;
    html += QStringLiteral("<h3>%1</h3><p>")
                .arg(QCoreApplication::translate("LabSheet", "Rechenbeispiel"));
    html +=
        QCoreApplication::translate(
            "LabSheet", "Ein Tröpfchen mit r = %1 und q = %2 e (Variante %3), gestoppt über zwei "
                        "Skalenteile:")
            .arg(Quantity(e.radius * 1e6, ExampleRadiusDigits, QStringLiteral("µm")))
            .arg(e.charges)
            .arg(e.variant);
    html += QStringLiteral("<br>%1 = %2 &nbsp; &nbsp; s = %3")
                .arg(uC, Quantity(e.voltage, VoltageDigits, QStringLiteral("V")),
                     Quantity(e.distance, constants.division.digits, QStringLiteral("m")));
    html += QStringLiteral("<br>%1 = %2 &nbsp; &nbsp; %3 = %4")
                .arg(tRise.toHtmlEscaped(), Quantity(e.tRise, TimeDigits, QStringLiteral("s")),
                     tFall.toHtmlEscaped(), Quantity(e.tFall, TimeDigits, QStringLiteral("s")));
    html += QStringLiteral("<br>%1 = s / %2 = %3")
                .arg(vRise, tRise.toHtmlEscaped(),
                     Quantity(e.vRiseBack, StepDigits, QStringLiteral("m/s")));
    html += QStringLiteral("<br>%1 = s / %2 = %3")
                .arg(vFall, tFall.toHtmlEscaped(),
                     Quantity(e.vFallBack, StepDigits, QStringLiteral("m/s")));
    html +=
        QStringLiteral("<br>r = %1").arg(Quantity(e.radiusBack, StepDigits, QStringLiteral("m")));
    html +=
        QStringLiteral("<br>q = %1").arg(Quantity(e.chargeBack, StepDigits, QStringLiteral("C")));
    html += QStringLiteral("<br>n = q / e = %1</p>")
                .arg(Number(e.chargeNumberBack, ChargeNumberDigits));

    // The model.
    html +=
        QStringLiteral("<h3>%1</h3><ul><li>%2</li><li>%3</li><li>%4</li></ul>")
            .arg(QCoreApplication::translate("LabSheet", "Annahmen des Modells"),
                 QCoreApplication::translate(
                     "LabSheet", "Die Reibung folgt dem Gesetz von Stokes, ohne Schlupfkorrektur."),
                 QCoreApplication::translate(
                     "LabSheet",
                     "Der Auftrieb in Luft ist vernachlässigt; die Simulation kennt keine "
                     "brownsche Bewegung."),
                 QCoreApplication::translate(
                     "LabSheet",
                     "Die obere Platte ist +: Ein Tröpfchen, das im Feld steigt, ist negativ "
                     "geladen."));
    html += QStringLiteral("</td></tr></table></body></html>");
    return html;
}

bool WriteLabSheet(const MeasurementLog& log, QIODevice& device) {
    // The PDF is made in memory, then handed to the device: the PDF writer
    // does not report a write that failed.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(SheetPage());
        writer.setResolution(300);
        writer.setTitle(QCoreApplication::translate(
            "LabSheet", "Protokoll: Öltröpfchenversuch (Steigen und Fallen)"));
        writer.setCreator(ProgramName());
        // Laid out for the PDF's own resolution, so that the fonts keep their
        // point sizes and the text fills the page inside its margins. Words
        // wrap only between words: a header never breaks inside one.
        QTextDocument document;
        document.documentLayout()->setPaintDevice(&writer);
        document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
        QTextOption option = document.defaultTextOption();
        option.setWrapMode(QTextOption::WordWrap);
        document.setDefaultTextOption(option);
        document.setHtml(LabSheetHtml(log));
        document.print(&writer);
    }
    return WriteAll(device, pdf.data());
}

bool WriteLabSheet(const MeasurementLog& log, const QString& path, QString* error) {
    return WriteWholeFile(
        path, [&log](QIODevice& device) { return WriteLabSheet(log, device); }, error);
}
