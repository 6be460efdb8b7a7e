#include "log/ChargeHistogram.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <map>

#include "Fonts.h"
#include "Motion.h"
#include "log/ClassResults.h"
#include "log/LabSheet.h"
#include "log/WholeFile.h"
#include "shell/Language.h"
#include "shell/ProgramName.h"
#include "window/ControlNames.h"
#include "window/Controls.h"

namespace {

// The designed margins around the plot: room for the title and the labels
// of the lines above it, the axes' numbers and names left of and below it.
constexpr double LeftMargin = 70;
constexpr double RightMargin = 28;
constexpr double TopMargin = 78;
constexpr double BottomMargin = 58;
// Designed text sizes (pixels) and line widths.
constexpr int TitleSize = 18;
constexpr int TextSize = 14;
constexpr double AxisWidth = 1.5;
constexpr double MultipleLineWidth = 2;
// The chart shows at least up to this many e, and one e beyond the largest
// charge.
constexpr int FewestMultiples = 4;
// The PNG's zoom: sharp on a projector and in a document.
constexpr double PngZoom = 2;

const QColor Background = Colours::StopwatchPanel;
const QColor GridColour = Colours::Panel;
const QColor BarColour = Colours::BluePlate;
const QColor MultipleColour = Colours::Yellow;
const QColor TextColour = Qt::white;

QFont Font(int designed, double zoom, bool bold = false) {
    return SansFont(std::max(1, int(std::lround(designed * zoom))), bold);
}

// A number with `decimals` places and the readouts' decimal sign.
QString Fixed(double value, int decimals) {
    return QString::number(value, 'f', decimals)
        .replace(QLatin1Char('.'), ReadoutDecimalSeparator());
}

// The step between the count axis's numbers: 1, 2 or 5 times a power of ten,
// so that about six numbers stand on it.
int CountStep(int most) {
    for (int step = 1;; step *= 10)
        for (int m : {1, 2, 5})
            if (most <= 6 * m * step)
                return m * step;
}

} // namespace

ChargeHistogram::ChargeHistogram(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(ControlNames::ChargeHistogram));
    //: What screen readers say the class results' chart is.
    setAccessibleName(tr("Histogramm der Ladungen"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChargeHistogram::SetCharges(std::vector<double> charges,
                                 const Evaluation::PooledCharge& pooled) {
    charges_ = std::move(charges);
    pooled_ = pooled;
    update();
}

void ChargeHistogram::SetBinWidth(double width) {
    binWidth_ = std::clamp(width, MinBinWidth, MaxBinWidth);
    update();
}

void ChargeHistogram::SetZoom(double zoom) {
    zoom_ = zoom;
    updateGeometry();
    update();
}

QSize ChargeHistogram::sizeHint() const {
    return DesignedSize * std::max(1.0, zoom_);
}

void ChargeHistogram::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, size(), std::max(1.0, zoom_));
}

QString ChargeHistogram::Result() const {
    const double e = double(Physics::ElementaryCharge) / ChargeUnit;
    if (pooled_.used < 2)
        //: On the chart while fewer than two measurements give a charge;
        //: %1 is the simulation's e.
        return tr("Simulation: e = %1·10⁻¹⁹ C").arg(Fixed(e, 3));
    //: The class's elementary charge on the chart: %1 its value, %2 its
    //: uncertainty, %3 the measurements, %4 the simulation's value.
    return tr("e = (%1 ± %2)·10⁻¹⁹ C aus %3 Messungen; Simulation: %4·10⁻¹⁹ C")
        .arg(Fixed(pooled_.charge / ChargeUnit, 3), Fixed(pooled_.uncertainty / ChargeUnit, 3))
        .arg(pooled_.used)
        .arg(Fixed(e, 3));
}

void ChargeHistogram::Paint(QPainter& p, const QSizeF& area, double zoom) const {
    p.save();
    // Lines and bars stand on whole pixels, sharp on a projector; only the
    // text is smoothed.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRectF(QPointF(0, 0), area), Background);
    const QRectF plot(LeftMargin * zoom, TopMargin * zoom,
                      area.width() - (LeftMargin + RightMargin) * zoom,
                      area.height() - (TopMargin + BottomMargin) * zoom);
    const double e = double(Physics::ElementaryCharge) / ChargeUnit;

    // The title, and the class's e beside the simulation's.
    p.setPen(Colours::Yellow);
    p.setFont(Font(TitleSize, zoom, true));
    const QRectF titleLine(plot.left(), 8 * zoom, plot.width(), 30 * zoom);
    //: Title of the chart of the class results.
    p.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter, tr("Ladungen der Klasse"));
    p.setPen(TextColour);
    p.setFont(Font(TextSize, zoom));
    p.drawText(titleLine, Qt::AlignRight | Qt::AlignVCenter, Result());

    // The ranges: charges from 0 to one e beyond the largest; counts from 0
    // to the fullest bin.
    double largest = 0;
    for (double q : charges_)
        largest = std::max(largest, q / ChargeUnit);
    const int multiples = std::max(FewestMultiples, int(std::ceil(largest / e)) + 1);
    const double top = multiples * e;
    std::map<long, int> bins;
    for (double q : charges_)
        ++bins[long(std::floor(q / ChargeUnit / binWidth_))];
    int fullest = 1;
    for (const auto& bin : bins)
        fullest = std::max(fullest, bin.second);
    const int step = CountStep(fullest);
    const int countTop = (fullest + step - 1) / step * step;
    auto xOf = [&](double charge) { return plot.left() + charge / top * plot.width(); };
    auto yOf = [&](double count) { return plot.bottom() - count / countTop * plot.height(); };

    // The count axis's grid and numbers.
    p.setFont(Font(TextSize, zoom));
    for (int count = 0; count <= countTop; count += step) {
        p.setPen(QPen(GridColour, AxisWidth * zoom));
        p.drawLine(QPointF(plot.left(), yOf(count)), QPointF(plot.right(), yOf(count)));
        p.setPen(TextColour);
        p.drawText(QRectF(0, yOf(count) - 10 * zoom, plot.left() - 8 * zoom, 20 * zoom),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(count));
    }
    //: Name of the chart's upright axis: how many measurements lie in a bar.
    p.drawText(QRectF(0, plot.top() - 30 * zoom, plot.left() + 60 * zoom, 22 * zoom),
               Qt::AlignLeft | Qt::AlignBottom, tr("Anzahl"));

    // The bars, a hair apart.
    p.setPen(Qt::NoPen);
    p.setBrush(BarColour);
    for (const auto& [bin, count] : bins) {
        const double left = xOf(double(bin) * binWidth_), right = xOf(double(bin + 1) * binWidth_);
        p.drawRect(QRectF(QPointF(left + 0.5 * zoom, yOf(count)),
                          QPointF(std::max(left + 1.5 * zoom, right - 0.5 * zoom), plot.bottom())));
    }

    // The lines at 1e, 2e, 3e, ..., named above the plot.
    p.setFont(Font(TextSize, zoom, true));
    for (int n = 1; n < multiples; ++n) {
        p.setPen(QPen(MultipleColour, MultipleLineWidth * zoom, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(xOf(n * e), plot.top()), QPointF(xOf(n * e), plot.bottom()));
        p.setPen(MultipleColour);
        p.drawText(QRectF(xOf(n * e) - 30 * zoom, plot.top() - 26 * zoom, 60 * zoom, 22 * zoom),
                   Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("%1e").arg(n));
    }

    // The charge axis: a number at every whole 10^-19 C (every second one
    // where they would crowd), and its name.
    p.setPen(QPen(TextColour, AxisWidth * zoom));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.bottomLeft(), plot.topLeft());
    p.setFont(Font(TextSize, zoom));
    const int every = top > 24 ? 4 : top > 12 ? 2 : 1;
    for (int unit = 0; unit <= top; unit += every) {
        p.drawLine(QPointF(xOf(unit), plot.bottom()), QPointF(xOf(unit), plot.bottom() + 5 * zoom));
        p.drawText(QRectF(xOf(unit) - 30 * zoom, plot.bottom() + 6 * zoom, 60 * zoom, 20 * zoom),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(unit));
    }
    //: Name of the chart's charge axis, in units of 10⁻¹⁹ C.
    p.drawText(QRectF(plot.left(), plot.bottom() + 28 * zoom, plot.width(), 24 * zoom),
               Qt::AlignHCenter | Qt::AlignTop, tr("Ladung q in 10⁻¹⁹ C"));
    if (charges_.empty()) {
        p.setFont(Font(TitleSize, zoom));
        //: On the empty chart of the class results.
        p.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap,
                   tr("Noch keine Messwerte: Protokolle öffnen oder hierher ziehen"));
    }
    p.restore();
}

QImage ChargeHistogram::Render(double zoom) const {
    QImage image(DesignedSize * zoom, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Paint(painter, image.size(), zoom);
    return image;
}

bool ChargeHistogram::WritePng(QIODevice& device) const {
    return Render(PngZoom).save(&device, "PNG");
}

bool ChargeHistogram::WritePdf(QIODevice& device) const {
    // Made in memory, then handed over: the PDF writer does not report a
    // write that failed.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(SheetPage());
        writer.setResolution(300);
        writer.setTitle(tr("Ladungen der Klasse"));
        writer.setCreator(ProgramName());
        QPainter painter(&writer);
        const QRect page = painter.viewport();
        const double zoom = std::min(double(page.width()) / DesignedSize.width(),
                                     double(page.height()) / DesignedSize.height());
        Paint(painter, QSizeF(DesignedSize) * zoom, zoom);
    }
    return WriteAll(device, pdf.data());
}
