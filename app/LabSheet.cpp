/*
 * Builds the lab sheet as rich text and prints it to a PDF. LabSheetHtml takes the rows from the
 * log, notes which variants they used, and adds the constants, the formulas for those variants, a
 * worked example and the model's assumptions. MakeWorkedExample computes the example forwards from
 * a known droplet to its times and back again with the printed formulas. WriteLabSheet lays the
 * text out for the PDF's own resolution.
 */
#include "LabSheet.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cmath>
#include <set>

#include "Language.h"
#include "MeasurementLog.h"
#include "Motion.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
// A scale division of the magnifier: 50 view pixels.
constexpr double Division = 50 / double(PixelsPerMetre);
// The viscosity of air, as the drag's factor 6 pi eta has it.
const double Viscosity = double(Physics::StokesFactor) / (6 * Pi);

// A number in the language's way, with `digits` significant digits, as
// mantissa·10^exponent where that is shorter.
QString Number(double value, int digits) {
    const QLocale locale = SpokenLocale();
    // Zero has no logarithm, so it must leave before the exponent is taken.
    if (value == 0)
        return QStringLiteral("0");
    const int exponent = int(std::floor(std::log10(std::fabs(value))));
    // From 0.01 up to just under 10000 the number is written out. With two digits, 0.6 has
    // exponent -1 and gets 2 - 1 + 1 = 2 decimals: 0.60. With three digits, 150 has exponent 2 and
    // gets none.
    if (exponent >= -2 && exponent < 4)
        return locale.toString(value, 'f', std::max(0, digits - 1 - exponent));
    // Outside that range the leading digit goes before the decimal point: 0.00052 with two digits
    // has exponent -4 and mantissa 5.2.
    const double mantissa = value / std::pow(10.0, exponent);
    return QStringLiteral("%1·10<sup>%2</sup>")
        .arg(locale.toString(mantissa, 'f', digits - 1))
        .arg(exponent < 0 ? QStringLiteral("−%1").arg(-exponent) : QString::number(exponent));
}

QString Subscripted(const QString& symbol, const QString& index) {
    return QStringLiteral("%1<sub>%2</sub>").arg(symbol, index);
}

} // namespace

// Variant 1 lets the droplet fall without the field; any other number is treated as variant 2,
// where the reversed field pulls it down as well. The rise time is positive only while the
// electric force exceeds the weight, so keep that in mind when changing the defaults of
// WorkedExample.
WorkedExample MakeWorkedExample(int variant) {
    WorkedExample e;
    e.variant = variant;
    e.distance = 2 * Division;
    const double rho = double(Physics::OilDensity), g = double(Physics::Gravity);
    const double d = double(Physics::PlateDistance);
    const double q = e.charges * double(Physics::ElementaryCharge);
    const double weight = double(DropletMass(e.radius)) * g;
    const double drag = 6 * Pi * Viscosity * e.radius; // per unit speed
    const double electric = q * e.voltage / d;
    // At the settled speed the drag balances the other forces, so each speed is the net force
    // divided by the drag per unit speed.
    e.vRise = (electric - weight) / drag;
    e.vFall = (variant == 1 ? weight : electric + weight) / drag;
    e.tRise = e.distance / e.vRise;
    e.tFall = e.distance / e.vFall;
    // Back from the times, as on the sheet.
    e.vRiseBack = e.distance / e.tRise;
    e.vFallBack = e.distance / e.tFall;
    if (variant == 1) {
        // In free fall the weight 4/3 π r³ ρ g equals the drag 6 π η r v, which gives r² = 9 η v /
        // (2 ρ g).
        e.radiusBack = std::sqrt(9 * Viscosity * e.vFallBack / (2 * rho * g));
        // Adding the balances of rise and fall cancels the weight: q U / d = 6 π η r (vFall +
        // vRise).
        e.chargeBack =
            6 * Pi * Viscosity * e.radiusBack * d * (e.vFallBack + e.vRiseBack) / e.voltage;
    } else {
        // The field acts in both directions here. The difference of the speeds holds twice the
        // weight and no charge, hence 4 instead of 2 in the divisor.
        e.radiusBack = std::sqrt(9 * Viscosity * (e.vFallBack - e.vRiseBack) / (4 * rho * g));
        // The sum of the speeds holds twice the electric force and no weight, hence 3 π instead of
        // 6 π.
        e.chargeBack =
            3 * Pi * Viscosity * e.radiusBack * d * (e.vFallBack + e.vRiseBack) / e.voltage;
    }
    return e;
}

// An empty log still gives a complete sheet: a table with headings only and the formulas and
// example of variant 1.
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
    QString html = QStringLiteral("<html><body style=\"font-family: 'Liberation Sans', Arial; "
                                  "font-size: 9pt\">");
    html += QStringLiteral("<h2>%1</h2>")
                .arg(QCoreApplication::translate(
                    "LabSheet", "Protokoll: Öltröpfchenversuch (Steigen und Fallen)"));
    html += QStringLiteral("<p>%1 ______________________ &nbsp; %2 ________ &nbsp; %3 "
                           "______________</p>")
                .arg(QCoreApplication::translate("LabSheet", "Name:"),
                     QCoreApplication::translate("LabSheet", "Klasse:"),
                     QCoreApplication::translate("LabSheet", "Datum:"));

    // The rows, and the student's columns.
    html += QStringLiteral("<h3>%1</h3><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" "
                           "width=\"100%\" style=\"font-size: 8pt\"><tr>")
                .arg(QCoreApplication::translate("LabSheet", "Messwerte"));
    // Headings and cells both run through this list, so its order is the order of the columns.
    const int columns[] = {
        MeasurementLog::Number,      MeasurementLog::Variant,   MeasurementLog::RiseVoltage,
        MeasurementLog::FallVoltage, MeasurementLog::RiseCount, MeasurementLog::RiseTime,
        MeasurementLog::FallCount,   MeasurementLog::FallTime,  MeasurementLog::Droplet};
    // Texts from the log are escaped, as they are plain text. The student's headings below are
    // not, because they carry sub tags.
    for (int c : columns)
        html += QStringLiteral("<th>%1</th>").arg(log.Header(c).toHtmlEscaped());
    const QString own[] = {vRise + QStringLiteral(" (m/s)"), vFall + QStringLiteral(" (m/s)"),
                           QStringLiteral("r (m)"), QStringLiteral("q (C)"),
                           QStringLiteral("n = q/e")};
    // Room for the student's handwriting.
    for (const QString& o : own)
        html += QStringLiteral("<th width=\"7%\">%1</th>").arg(o);
    html += QStringLiteral("</tr>");
    // The cells get the same decimal sign that Number uses for the constants and results.
    const QString separator = SpokenLocale().decimalPoint();
    // Sorted and without duplicates, so each variant's formulas appear once, in ascending order,
    // however the rows are mixed.
    std::set<int> variants;
    for (int row = 0; row < log.rowCount(); ++row) {
        variants.insert(log.At(row).variant);
        html += QStringLiteral("<tr>");
        for (int c : columns)
            html += QStringLiteral("<td align=\"right\">%1</td>")
                        .arg(log.Shown(row, c, separator).toHtmlEscaped());
        // One blank cell for each entry of own; the two counts have to change together.
        for (int i = 0; i < 5; ++i)
            html += QStringLiteral("<td>&nbsp;</td>");
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    // Without rows there is no variant, yet the formulas need one and the example dereferences
    // begin().
    if (variants.empty())
        variants.insert(1);

    // The constants.
    html +=
        QStringLiteral("<h3>%1</h3><p>").arg(QCoreApplication::translate("LabSheet", "Konstanten"));
    html += QStringLiteral("%1 = %2 kg/m³; &nbsp; g = %3 m/s²; &nbsp; d = %4 m; &nbsp; η = %5 "
                           "N·s/m²; &nbsp; e = %6 C; &nbsp; %7 = %8 m</p>")
                .arg(rhoOil, Number(double(Physics::OilDensity), 4),
                     Number(double(Physics::Gravity), 3), Number(double(Physics::PlateDistance), 1),
                     Number(Viscosity, 2), Number(double(Physics::ElementaryCharge), 10),
                     QCoreApplication::translate("LabSheet", "1 Skalenteil"), Number(Division, 1));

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
        // The same formulas that MakeWorkedExample calculates with. Change both together, or the
        // example no longer follows from the sheet.
        if (variant == 1)
            html += QStringLiteral("r = √(9 η %1 / (2 %2 g)) <br>q = 6 π η r d (%1 + %3) / %4")
                        .arg(vFall, rhoOil, vRise, uC);
        else
            html +=
                QStringLiteral("r = √(9 η (%1 − %3) / (4 %2 g)) <br>q = 3 π η r d (%1 + %3) / %4")
                    .arg(vFall, rhoOil, vRise, uC);
        html += QStringLiteral("<br>n = q / e</p>");
    }

    // The worked example, in the variant of the first row.
    const WorkedExample e = MakeWorkedExample(*variants.begin());
    html += QStringLiteral("<h3>%1</h3><p>")
                .arg(QCoreApplication::translate("LabSheet", "Rechenbeispiel"));
    // Each arg call fills the lowest markers still open, so the calls must stay in the order of %1
    // to %8. The call with uC and the voltage fills %3 and %4 together.
    html +=
        QCoreApplication::translate(
            "LabSheet",
            "Ein Tröpfchen mit r = %1 µm und q = %2 e bei %3 = %4 V (Variante %5), gestoppt über "
            "zwei Skalenteile, s = %6 m: t Steigen = %7 s, t Fallen = %8 s.")
            .arg(Number(e.radius * 1e6, 2))
            .arg(e.charges)
            .arg(uC, Number(e.voltage, 3))
            .arg(e.variant)
            .arg(Number(e.distance, 1), Number(e.tRise, 4), Number(e.tFall, 4));
    html += QStringLiteral("<br>%1 = %2 m/s; &nbsp; %3 = %4 m/s")
                .arg(vRise, Number(e.vRiseBack, 4), vFall, Number(e.vFallBack, 4));
    html += QStringLiteral("<br>r = %1 m").arg(Number(e.radiusBack, 4));
    html += QStringLiteral("<br>q = %1 C").arg(Number(e.chargeBack, 4));
    // Calculated from the unrounded values, not from the rounded ones printed above. Three digits
    // write a quotient close to 3 with two decimals.
    html += QStringLiteral("<br>n = q / e = %1</p>")
                .arg(Number(e.chargeBack / double(Physics::ElementaryCharge), 3));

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
    html += QStringLiteral("</body></html>");
    return html;
}

// The return value rests on the probe, which opens the path for writing before any layout is done.
bool WriteLabSheet(const MeasurementLog& log, const QString& path) {
    QFile probe(path);
    // Opening creates the file or empties an existing one, so earlier content is gone from here
    // on.
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    // Closed before QPdfWriter opens the same path itself.
    probe.close();
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    writer.setResolution(300);
    writer.setTitle(QCoreApplication::translate(
        "LabSheet", "Protokoll: Öltröpfchenversuch (Steigen und Fallen)"));
    writer.setCreator(QCoreApplication::applicationName());
    // Laid out for the PDF's own resolution, so that the fonts keep their
    // point sizes and the text fills the page inside its margins.
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    // The area inside the margins in device pixels: 180 by 267 mm at 300 dots per inch is about
    // 2126 by 3154. It must be read after the page layout and the resolution are set. With a page
    // size of its own the document is already split into pages, and print() keeps that split.
    document.setPageSize(writer.pageLayout().paintRectPixels(writer.resolution()).size());
    document.setHtml(LabSheetHtml(log));
    document.print(&writer);
    return true;
}
