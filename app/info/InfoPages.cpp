#include "info/InfoPages.h"

#include "Apparatus.h"
#include "Fonts.h"
#include "info/FormulaSetter.h"
#include "shell/Language.h"
#include "zoom/ScaledPainter.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace FormulaSetter;

// ---- Formulas -----------------------------------------------------------------

// The subscripts of the symbols, the same on every page of a language.
QString RiseLabel() {
    //: Subscript of v_Steig, the droplet's constant speed while it rises.
    return InfoPage::tr("Steig");
}
QString FallLabel() {
    //: Subscript of v_Fall, the droplet's constant speed while it falls.
    return InfoPage::tr("Fall");
}
QString OilLabel() {
    //: Subscript of rho_Öl, the density of the oil.
    return InfoPage::tr("Öl");
}
QString CapacitorLabel() {
    //: Subscript of U_K, the voltage across the capacitor (Kondensator).
    return InfoPage::tr("K");
}
QString WeightLabel() {
    //: Subscript of F_g, the droplet's weight.
    return InfoPage::tr("g");
}
QString ElectricLabel() {
    //: Subscript of F_el, the electric force on the droplet.
    return InfoPage::tr("el");
}
QString DragLabel() {
    //: Subscript of F_Reib, the air's drag on the droplet (Reibung, friction).
    return InfoPage::tr("Reib");
}
QString RiseDragLabel() {
    //: Subscript of F_Reib1, the drag while the droplet rises.
    return InfoPage::tr("Reib1");
}
QString ReversedDragLabel() {
    //: Subscript of F_Reib2, the drag while the droplet falls in the reversed
    //: field.
    return InfoPage::tr("Reib2");
}

FormulaPtr VSteig() {
    return Sub(I("v"), RiseLabel());
}
FormulaPtr VFall() {
    return Sub(I("v"), FallLabel());
}
FormulaPtr RhoOil() {
    return Sub(I(QStringLiteral("ρ")), OilLabel());
}
FormulaPtr VoltageK() {
    return Sub(I("U"), CapacitorLabel());
}
FormulaPtr Force(const QString& label) {
    return Sub(I("F"), label);
}

// The forces on a droplet, the same on both variant pages, each with a label.
std::vector<std::pair<FormulaPtr, FormulaPtr>> ForceFormulas() {
    //: Label of the formula for the droplet's mass; %1 stands for the symbol r.
    const QString mass = InfoPage::tr("Masse des Tröpfchens (Radius %1):");
    const qsizetype r = mass.indexOf(QStringLiteral("%1"));
    return {
        {W(InfoPage::tr("Gewichtskraft:")),
         Seq({Force(WeightLabel()), Eq(), I("m"), Op(Dot), I("g")})},
        {W(InfoPage::tr("Reibungskraft:")), Seq({Force(DragLabel()), Eq(), N("6π"), Op(Dot), I("η"),
                                                 Op(Dot), I("r"), Op(Dot), I("v")})},
        {W(InfoPage::tr("Elektrische Kraft:")),
         Seq({Force(ElectricLabel()), Eq(), Frac(Seq({I("q"), Op(Dot), VoltageK()}), I("d"))})},
        {Seq({W(mass.left(r)), I("r"), W(mass.mid(r + 2))}),
         Seq({I("m"), Eq(), RhoOil(), Op(Dot), Frac(N("4"), N("3")), Op(Dot), N("π"), Op(Dot),
              Sup(I("r"), "3")})},
    };
}

// Variante 1. Rising: q U/d = m g + 6 pi eta r v_Steig; falling without a
// field: m g = 6 pi eta r v_Fall. With m = rho 4/3 pi r^3 the fall gives
// r = 3 sqrt(eta v_Fall / (2 rho g)); adding both balances gives
// q U/d = 6 pi eta r (v_Steig + v_Fall), so
// q = 18 pi d sqrt(eta^3 / (2 rho g)) (v_Steig + v_Fall) sqrt(v_Fall) / U.
FormulaPtr ChargeVariant1() {
    return Seq({I("q"), Eq(), N("18π"), Op(Dot), I("d"), Op(Dot),
                Sqrt(Frac(Sup(I("η"), "3"), Seq({N("2"), Op(Dot), RhoOil(), Op(Dot), I("g")}))),
                Op(Dot),
                Frac(Seq({N("("), VSteig(), Op("+"), VFall(), N(")"), Op(Dot), Sqrt(VFall())}),
                     VoltageK())});
}

// Variante 2. Rising as in Variante 1; falling in the reversed field:
// m g + q U/d = 6 pi eta r v_Fall. The difference of the balances gives
// 2 m g = 6 pi eta r (v_Fall - v_Steig), so r = 3/2 sqrt(eta (v_Fall - v_Steig) / (rho g));
// their sum gives 2 q U/d = 6 pi eta r (v_Fall + v_Steig), so
// q = 4.5 pi d sqrt(eta^3 / (rho g)) (v_Fall + v_Steig) sqrt(v_Fall - v_Steig) / U.
FormulaPtr ChargeVariant2() {
    //: The factor 4.5 of the charge formula, with the language's decimal sign.
    const QString factor = InfoPage::tr("4,5");
    return Seq({I("q"), Eq(), N(factor), Op(Dot), N("π"), Op(Dot), I("d"), Op(Dot),
                Sqrt(Frac(Sup(I("η"), "3"), Seq({RhoOil(), Op(Dot), I("g")}))), Op(Dot),
                Frac(Seq({N("("), VFall(), Op("+"), VSteig(), N(")"), Op(Dot),
                          Sqrt(Seq({VFall(), Op(Minus), VSteig()}))}),
                     VoltageK())});
}

// ---- Prose --------------------------------------------------------------------

constexpr int Margin = 14;
constexpr int ProseSize = 15;
constexpr qreal FormulaSize = 17;
constexpr qreal ResultSize = 18;
constexpr qreal LabelSize = 15;

// A page's text in the spoken language: the German pages lie in ":/pages",
// those of a translation in ":/pages/<language>"; a language without its own
// page shows the German one.
QString ReadPage(const QString& file) {
    const QString translated = QStringLiteral(":/pages/%1/%2").arg(PageLanguage(), file);
    QFile f(QFile::exists(translated) ? translated : QStringLiteral(":/pages/") + file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// A page's prose laid out at the given width.
std::unique_ptr<QTextDocument> Prose(const QString& file, qreal width) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(SansFont(ProseSize));
    doc->setDefaultStyleSheet(ReadPage(QStringLiteral("pages.css")));
    doc->setDocumentMargin(0);
    doc->setIndentWidth(22);
    doc->setHtml(ReadPage(file));
    doc->setTextWidth(width);
    return doc;
}

void DrawProse(QPainter& p, const QTextDocument& doc, QPointF at) {
    p.save();
    p.translate(at);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    doc.documentLayout()->draw(&p, context);
    p.restore();
}

// ---- Force diagrams -----------------------------------------------------------

const QColor RedPlate = QColor::fromRgb(Apparatus::RedPlateColour);
const QColor BluePlate = QColor::fromRgb(Apparatus::BluePlateColour);
const QColor DarkPlate(40, 40, 40);
const QColor OilColour(246, 196, 64);
const QColor VelocityColour(0, 140, 60);

struct ForceArrow {
    QString label;
    qreal length; // pixels; the lengths of one diagram are to scale
    bool up;
    qreal dx; // from the droplet's centre
    bool labelLeft;
};

void DrawArrow(QPainter& p, QPointF from, QPointF to, const QColor& colour, qreal width) {
    const QLineF line(from, to);
    const qreal head = 9;
    const QPointF unit = (to - from) / line.length();
    const QPointF normal(-unit.y(), unit.x());
    const QPointF base = to - unit * head;
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, base + unit * 1);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({to, base + normal * 4, base - normal * 4}));
}

// One force diagram: the two plates, the droplet with its forces, and its
// velocity to the right. velocity is in pixels, negative upwards. Returns the
// height the diagram needs to keep the arrows clear of the plates.
qreal DrawDiagram(QPainter& p, const QRectF& box, const QString& title, const QColor& top,
                  const QColor& bottom, const std::vector<ForceArrow>& forces, qreal velocity) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(SansFont(15, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(box.left(), box.top(), box.width(), 20), Qt::AlignHCenter | Qt::AlignTop,
               title);

    const qreal plate = 9;
    const QRectF topPlate(box.left() + 6, box.top() + 26, box.width() - 12, plate);
    const QRectF bottomPlate(box.left() + 6, box.bottom() - plate, box.width() - 12, plate);
    p.setPen(Qt::NoPen);
    p.setBrush(top);
    p.drawRect(topPlate);
    p.setBrush(bottom);
    p.drawRect(bottomPlate);

    const qreal radius = 9;
    const QPointF centre(box.left() + box.width() * 0.42,
                         (topPlate.bottom() + bottomPlate.top()) / 2);
    for (const ForceArrow& f : forces) {
        const qreal sign = f.up ? -1 : 1;
        const qreal surface = std::sqrt(radius * radius - f.dx * f.dx);
        const QPointF from(centre.x() + f.dx, centre.y() + sign * (surface - 1));
        const QPointF to(from.x(), centre.y() + sign * (radius + f.length));
        DrawArrow(p, from, to, Qt::black, 2);

        const FormulaPtr label = Force(f.label);
        const Extent e = label->Measure(LabelSize);
        const qreal x = f.labelLeft ? from.x() - 5 - e.width : from.x() + 5;
        const qreal mid = (from.y() + to.y()) / 2 + sign * 4;
        p.setPen(Qt::black);
        label->Paint(p, QPointF(x, std::round(mid + (e.ascent - e.descent) / 2)), LabelSize);
    }

    p.setPen(QPen(Qt::black, 1));
    p.setBrush(OilColour);
    p.drawEllipse(centre, radius, radius);

    const qreal vx = box.right() - 24;
    DrawArrow(p, QPointF(vx, centre.y() - velocity / 2), QPointF(vx, centre.y() + velocity / 2),
              VelocityColour, 2.5);
    const FormulaPtr v = I("v");
    const Extent e = v->Measure(LabelSize + 1);
    p.setPen(Qt::black);
    v->Paint(p, QPointF(vx + 5, std::round(centre.y() + (e.ascent - e.descent) / 2)),
             LabelSize + 1);
    p.restore();

    qreal reach = std::abs(velocity) / 2;
    for (const ForceArrow& f : forces)
        reach = qMax(reach, radius + f.length);
    const qreal clearance = 6;
    return topPlate.bottom() - box.top() + 2 * (reach + clearance) + plate;
}

// ---- Pages --------------------------------------------------------------------

// Each page is painted by one function that returns the size its content
// needs, so a check can tell whether it fits the designed size.

QSizeF PaintProsePage(QPainter& p, const QString& file, const QSize& size) {
    const auto doc = Prose(file, size.width() - 2 * Margin);
    DrawProse(p, *doc, QPointF(Margin, Margin));
    return doc->size() + QSizeF(2 * Margin, 2 * Margin);
}

// The forces as labelled formulas, one to a row, from top; returns the
// lower right corner of the block.
QPointF DrawForceFormulas(QPainter& p, qreal left, qreal top) {
    const auto formulas = ForceFormulas();
    const QFontMetricsF fm(SansFont(ProseSize));
    qreal labelWidth = 0;
    for (const auto& row : formulas)
        labelWidth = qMax(labelWidth, row.first->Measure(ProseSize).width);
    const qreal formulaLeft = left + labelWidth + 10;
    const qreal rowGap = 7;
    qreal y = top, right = formulaLeft;
    p.setPen(Qt::black);
    for (const auto& row : formulas) {
        const Extent e = row.second->Measure(FormulaSize);
        const qreal baseline = std::round(y + qMax(e.ascent, fm.ascent()));
        row.first->Paint(p, QPointF(left, baseline), ProseSize);
        row.second->Paint(p, QPointF(formulaLeft, baseline), FormulaSize);
        right = qMax(right, formulaLeft + e.width);
        y = baseline + qMax(e.descent, fm.descent()) + rowGap;
    }
    return QPointF(right, y - rowGap);
}

// The charge in a framed box whose lower right corner sits at corner, with a
// caption above it; returns the rectangle both take.
QRectF DrawResult(QPainter& p, const FormulaPtr& formula, QPointF corner) {
    const Extent e = formula->Measure(ResultSize);
    const qreal padX = 14, padY = 10;
    const QSizeF box(std::ceil(e.width + 2 * padX), std::ceil(e.ascent + e.descent + 2 * padY));
    const QRectF frame(
        QPointF(std::round(corner.x() - box.width()), std::round(corner.y() - box.height())), box);
    //: Caption above the framed charge formula.
    const QString caption = InfoPage::tr("Für die Ladung des Tröpfchens folgt:");
    const QFont captionFont = SansFont(ProseSize);
    const QFontMetricsF fm(captionFont);
    p.setFont(captionFont);
    p.setPen(Qt::black);
    p.drawText(QPointF(frame.left(), frame.top() - 8), caption);
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    p.drawRect(frame.adjusted(2.5, 2.5, -2.5, -2.5));
    formula->Paint(p, QPointF(frame.left() + padX, std::round(frame.top() + padY + e.ascent)),
                   ResultSize);
    const qreal captionTop = frame.top() - 8 - fm.ascent();
    return QRectF(frame.left(), captionTop, qMax(frame.width(), fm.horizontalAdvance(caption)),
                  frame.bottom() - captionTop);
}

QSizeF PaintVariantPage(QPainter& p, InfoPage::Kind kind, const QSize& size) {
    const bool first = kind == InfoPage::Variant1;
    const auto doc =
        Prose(first ? QStringLiteral("variante1.html") : QStringLiteral("variante2.html"),
              size.width() - 2 * Margin);
    DrawProse(p, *doc, QPointF(Margin, Margin));
    const qreal top = std::round(Margin + doc->size().height() + 4);

    // The lengths are to scale within a page: with F_g = 24 and F_el = 60
    // the balances give F_Reib1 = 36 when rising, and when falling
    // F_Reib = 24 without a field or F_Reib2 = 84 in the reversed one. The
    // speeds are proportional to the friction.
    const qreal width = 138, gap = 10;
    const QRectF rising(Margin, top, width, size.height() - Margin - top);
    const QRectF falling(rising.right() + gap, top, width, rising.height());
    //: Heading of the force diagram of the rising droplet.
    const QString risingTitle = InfoPage::tr("Steigen");
    //: Heading of the force diagram of the falling droplet.
    const QString fallingTitle = InfoPage::tr("Fallen");
    qreal diagramHeight = DrawDiagram(p, rising, risingTitle, RedPlate, BluePlate,
                                      {{ElectricLabel(), 60, true, 0, true},
                                       {WeightLabel(), 24, false, -6, true},
                                       {RiseDragLabel(), 36, false, 6, false}},
                                      -36);
    if (first)
        diagramHeight =
            qMax(diagramHeight,
                 DrawDiagram(
                     p, falling, fallingTitle, DarkPlate, DarkPlate,
                     {{DragLabel(), 24, true, 0, true}, {WeightLabel(), 24, false, 0, true}}, 24));
    else
        diagramHeight =
            qMax(diagramHeight, DrawDiagram(p, falling, fallingTitle, BluePlate, RedPlate,
                                            {{ReversedDragLabel(), 84, true, 0, true},
                                             {WeightLabel(), 24, false, -6, true},
                                             {ElectricLabel(), 60, false, 6, false}},
                                            84));

    // The right column: the forces above, the result below.
    const qreal column = falling.right() + 24;
    const QPointF formulas = DrawForceFormulas(p, column, top + 4);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF result = DrawResult(p, first ? ChargeVariant1() : ChargeVariant2(),
                                     QPointF(size.width() - Margin, size.height() - Margin));

    // What the content needs: the diagrams below the prose, the result below
    // the forces, and the result beside the diagrams.
    const qreal needWidth =
        qMax(formulas.x() + Margin, falling.right() + 16 + result.width() + Margin);
    const qreal needHeight =
        qMax(top + diagramHeight + Margin, formulas.y() + 14 + result.height() + Margin);
    return QSizeF(qMax(needWidth, doc->size().width() + 2 * Margin), needHeight);
}

QSizeF PaintPage(QPainter& p, InfoPage::Kind kind) {
    const QSize size = InfoPage::DesignedSize(kind);
    switch (kind) {
    case InfoPage::Information:
        return PaintProsePage(p, QStringLiteral("informationen.html"), size);
    case InfoPage::Variant1:
    case InfoPage::Variant2:
        return PaintVariantPage(p, kind, size);
    case InfoPage::Constants:
        return PaintProsePage(p, QStringLiteral("konstanten.html"), size);
    case InfoPage::Instructions:
        return PaintProsePage(p, QStringLiteral("anleitung.html"), size);
    }
    return QSizeF();
}

} // namespace

InfoPage::InfoPage(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    resize(DesignedSize(kind));
}

QSize InfoPage::DesignedSize(Kind kind) {
    switch (kind) {
    case Information:
        return QSize(746, 483);
    case Variant1:
        return QSize(746, 480);
    case Variant2:
        return QSize(746, 500);
    case Constants:
        return QSize(746, 250);
    case Instructions:
        return QSize(746, 530);
    }
    return QSize(746, 480);
}

QImage InfoPage::Render(Kind kind, qreal devicePixelRatio) {
    const QSize size = DesignedSize(kind);
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        ScaledPainter p(&image, devicePixelRatio);
        p.setRenderHint(QPainter::TextAntialiasing);
        PaintPage(p, kind);
    }
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QSizeF InfoPage::ContentSize(Kind kind) {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter p(&scratch);
    return PaintPage(p, kind);
}

void InfoPage::paintEvent(QPaintEvent*) {
    // Laid out at the designed size and drawn at the page's device pixels,
    // whatever its zoom: the designed width maps onto the page's width.
    const qreal scale = devicePixelRatioF() * width() / DesignedSize(kind_).width();
    if (cache_.isNull() || cache_.devicePixelRatio() != scale)
        cache_ = Render(kind_, scale);
    QPainter p(this);
    if (cache_.height() < height() * devicePixelRatioF()) // rounding at a zoom
        p.fillRect(rect(), Qt::white);
    // One pixel of the picture on each device pixel: the picture's own ratio
    // includes the zoom, the screen's does not.
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(cache_.size()) / devicePixelRatioF()), cache_);
}
