/*
 * Lays out formulas as a tree of unchanging pieces. The functions at the end build the tree;
 * Measure gathers extents from the leaves upwards, and Paint hands each child a baseline point
 * worked out from those extents. Nothing is cached, so Paint measures again and has to use the
 * same offsets as Measure, or pieces drift out of the room reserved for them. Offsets are
 * fractions of the font size, and y grows downwards, so an ascent is subtracted from the baseline
 * and a descent added.
 */
#include "info/FormulaSetter.h"

#include "Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace FormulaSetter {
namespace {

// The serif face of formulas, in italics for symbols.
QFont MathFont(qreal pixels, bool italic) {
    QFont font;
    font.setFamilies(SerifFamilies());
    font.setStyleHint(QFont::Serif);
    // QFont rejects pixel sizes of zero or less, hence the floor of 1. Only the font is rounded: a
    // script within a formula of size 16 has size 11.2 and gets an 11 pixel font, while its
    // offsets still use 11.2.
    font.setPixelSize(qMax(1, qRound(pixels)));
    font.setItalic(italic);
    return font;
}

// Thickness of fraction bars and radical bars for a formula of the given size.
qreal RuleWidth(qreal size) {
    // Whole pixels and at least one: size 16 gives 0.88 and so 1, size 30 gives 1.65 and so 2.
    return qMax(1.0, std::round(size * 0.055));
}

// Centre of a horizontal rule of width w near y, on the pixel grid at every
// device pixel ratio we support (1 and 2), so rules stay sharp.
qreal SnapRule(qreal y, qreal w) {
    // The top edge is rounded, not the centre: y = 20.3 with w = 1 puts the top at 20 and the
    // centre at 20.5. The bottom edge falls on the grid too only if w is whole, as RuleWidth
    // returns it.
    const qreal top = std::round(y - w / 2);
    return top + w / 2;
}

// ---- Pieces -------------------------------------------------------------------

// A run of text: formula symbols in serif italics, numbers and operators in
// upright serif, words in the sans-serif face of the prose. Spaces before and
// after are given in em.
enum class Face { Italic, Upright, Sans };

class Text : public Formula {
public:
    Text(QString text, Face face, qreal before, qreal after)
        : text_(std::move(text)), face_(face), before_(before), after_(after) {}

    Extent Measure(qreal size) const override {
        const QFontMetricsF fm(Font(size));
        // The ink rectangle is relative to the baseline, so its top is negative for anything above
        // it; the ascent below flips that sign.
        const QRectF ink = fm.tightBoundingRect(text_);
        qreal width = fm.horizontalAdvance(text_);
        // With an advance of 9 and ink reaching to 10 at size 20, the width becomes 10.6.
        if (face_ == Face::Italic) // keep a slanted glyph clear of what follows
            width = qMax(width, ink.right() + 0.03 * size);
        Extent e;
        e.width = (before_ + after_) * size + width;
        // Capital height is the minimum, so a low sign such as a minus takes as much room above
        // the baseline as a letter.
        e.ascent = qMax(fm.capHeight(), -ink.top());
        e.descent = qMax(0.0, ink.bottom());
        return e;
    }

    void Paint(QPainter& p, QPointF origin, qreal size) const override {
        // The font stays set on the painter afterwards, which is harmless to other runs because
        // each sets its own. The colour is that of the painter's current pen.
        p.setFont(Font(size));
        p.drawText(origin + QPointF(before_ * size, 0), text_);
    }

private:
    QFont Font(qreal size) const {
        return face_ == Face::Sans ? SansFont(qRound(size)) : MathFont(size, face_ == Face::Italic);
    }

    QString text_;
    Face face_;
    qreal before_, after_;
};

// Sets its items side by side on one shared baseline. An empty row measures zero; null items are
// not allowed.
class Row : public Formula {
public:
    explicit Row(std::vector<FormulaPtr> items) : items_(std::move(items)) {}

    Extent Measure(qreal size) const override {
        Extent e;
        for (const FormulaPtr& item : items_) {
            const Extent i = item->Measure(size);
            e.width += i.width;
            e.ascent = qMax(e.ascent, i.ascent);
            e.descent = qMax(e.descent, i.descent);
        }
        return e;
    }

    void Paint(QPainter& p, QPointF origin, qreal size) const override {
        for (const FormulaPtr& item : items_) {
            item->Paint(p, origin, size);
            // The origin is a by-value copy, so stepping it by each item's width does not move the
            // caller's point.
            origin.rx() += item->Measure(size).width;
        }
    }

private:
    std::vector<FormulaPtr> items_;
};

// A base with a subscript, a superscript or both, set at 70 % of its size.
class Script : public Formula {
public:
    // The base is required; either script may be null and is then skipped.
    Script(FormulaPtr base, FormulaPtr sub, FormulaPtr sup)
        : base_(std::move(base)), sub_(std::move(sub)), sup_(std::move(sup)) {}

    Extent Measure(qreal size) const override {
        const Extent b = base_->Measure(size);
        Extent e = b;
        qreal scriptWidth = 0;
        if (sub_) {
            const Extent s = sub_->Measure(ScriptSize(size));
            // Both scripts start at the same x, one above the other, so the wider one alone
            // decides the added width.
            scriptWidth = qMax(scriptWidth, s.width);
            e.descent = qMax(e.descent, SubShift(size) + s.descent);
        }
        if (sup_) {
            const Extent s = sup_->Measure(ScriptSize(size));
            scriptWidth = qMax(scriptWidth, s.width);
            // At size 20 the superscript is raised by 8; with a base ascent of 14 and a script
            // ascent of 10 the whole rises to 18. The shift depends on the size, not on the height
            // of the base.
            e.ascent = qMax(e.ascent, SupShift(size) + s.ascent);
        }
        e.width = b.width + scriptWidth + 0.02 * size;
        return e;
    }

    void Paint(QPainter& p, QPointF origin, qreal size) const override {
        base_->Paint(p, origin, size);
        const qreal x = origin.x() + base_->Measure(size).width;
        if (sub_)
            sub_->Paint(p, QPointF(x, origin.y() + SubShift(size)), ScriptSize(size));
        if (sup_)
            sup_->Paint(p, QPointF(x, origin.y() - SupShift(size)), ScriptSize(size));
    }

private:
    static qreal ScriptSize(qreal size) { return size * 0.7; }
    static qreal SubShift(qreal size) { return size * 0.24; }
    static qreal SupShift(qreal size) { return size * 0.4; }

    FormulaPtr base_, sub_, sup_;
};

// A stacked fraction; its bar lies on the axis, at the height of the middle
// of "=" and "+".
class Fraction : public Formula {
public:
    Fraction(FormulaPtr num, FormulaPtr den) : num_(std::move(num)), den_(std::move(den)) {}

    Extent Measure(qreal size) const override {
        const Extent n = num_->Measure(size);
        const Extent d = den_->Measure(size);
        const qreal rule = RuleWidth(size);
        Extent e;
        e.width = qMax(n.width, d.width) + 2 * Pad(size);
        // Stacks axis, half the bar, gap and the whole numerator. At size 20, with a numerator of
        // ascent 14 and descent 4, that is 5.4 + 0.5 + 3.2 + 18 = 27.1. The denominator hangs from
        // the same axis, so the axis height is subtracted from the descent.
        e.ascent = Axis(size) + rule / 2 + Gap(size) + n.descent + n.ascent;
        e.descent = -Axis(size) + rule / 2 + Gap(size) + d.ascent + d.descent;
        return e;
    }

    void Paint(QPainter& p, QPointF origin, qreal size) const override {
        const Extent n = num_->Measure(size);
        const Extent d = den_->Measure(size);
        const qreal rule = RuleWidth(size);
        const qreal width = qMax(n.width, d.width) + 2 * Pad(size);
        // Numerator and denominator are placed from the snapped bar, so both gaps stay equal;
        // snapping moves the fraction at most half a pixel from its measured place.
        const qreal bar = SnapRule(origin.y() - Axis(size), rule);
        // A third of the padding stays free at each end, which keeps the bars of neighbouring
        // fractions apart.
        p.fillRect(
            QRectF(origin.x() + Pad(size) / 3, bar - rule / 2, width - Pad(size) * 2 / 3, rule),
            p.pen().color());
        num_->Paint(
            p, QPointF(origin.x() + (width - n.width) / 2, bar - rule / 2 - Gap(size) - n.descent),
            size);
        den_->Paint(
            p, QPointF(origin.x() + (width - d.width) / 2, bar + rule / 2 + Gap(size) + d.ascent),
            size);
    }

private:
    static qreal Axis(qreal size) { return size * 0.27; }
    static qreal Gap(qreal size) { return size * 0.16; }
    static qreal Pad(qreal size) { return size * 0.15; }

    FormulaPtr num_, den_;
};

// A square root whose bar spans the whole radicand; the sign grows with it.
class Root : public Formula {
public:
    explicit Root(FormulaPtr body) : body_(std::move(body)) {}

    Extent Measure(qreal size) const override {
        const Extent b = body_->Measure(size);
        const qreal rule = RuleWidth(size);
        Extent e;
        // The sign widens with the radicand so that its long stroke does not get too steep. At
        // size 20 a body of ascent 14 and descent 4 makes a height of 22.8 and a sign about 9.5
        // wide.
        e.width = SignWidth(size, Height(b, size)) + Inner(size) + b.width + Outer(size);
        e.ascent = b.ascent + Gap(size) + rule;
        e.descent = b.descent + Below(size);
        return e;
    }

    void Paint(QPainter& p, QPointF origin, qreal size) const override {
        const Extent b = body_->Measure(size);
        const qreal rule = RuleWidth(size);
        // This is the centre line of the bar, half a rule above the gap, because the pen spreads
        // evenly to both sides of it.
        const qreal top = SnapRule(origin.y() - b.ascent - Gap(size) - rule / 2, rule);
        const qreal bottom = origin.y() + b.descent + Below(size);
        const qreal sign = SignWidth(size, Height(b, size));
        const qreal x = origin.x();
        const QColor colour = p.pen().color();

        // The hook, the heavy stroke down, the long stroke up and the bar.
        const QPointF hookStart(x + 0.02 * size, bottom - 0.36 * size);
        const QPointF hookTop(x + 0.13 * size, bottom - 0.43 * size);
        const QPointF foot(x + 0.31 * size, bottom);
        const QPointF peak(x + sign, top);
        const QPointF end(x + sign + Inner(size) + b.width + Outer(size), top);
        p.save();
        // Without this, a brush left on the painter would fill the open path of stroke and bar.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, rule, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(hookStart, hookTop);
        p.setPen(QPen(colour, rule * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(hookTop, foot);
        // The long stroke and the bar are one path so that they meet in a sharp mitred corner at
        // the peak; the flat cap ends the bar exactly at its end point.
        p.setPen(QPen(colour, rule, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        QPainterPath stroke(foot);
        stroke.lineTo(peak);
        stroke.lineTo(end);
        p.drawPath(stroke);
        p.restore();
        body_->Paint(p, QPointF(x + sign + Inner(size), origin.y()), size);
    }

private:
    static qreal Gap(qreal size) { return size * 0.18; }
    static qreal Below(qreal size) { return size * 0.06; }
    static qreal Inner(qreal size) { return size * 0.06; }
    static qreal Outer(qreal size) { return size * 0.06; }
    static qreal Height(const Extent& b, qreal size) {
        return b.ascent + Gap(size) + b.descent + Below(size);
    }
    static qreal SignWidth(qreal size, qreal height) { return 0.34 * size + 0.12 * height; }

    FormulaPtr body_;
};

} // namespace

FormulaPtr I(const QString& s) { // an italic symbol
    return std::make_shared<Text>(s, Face::Italic, 0, 0);
}
FormulaPtr N(const QString& s) { // upright: numbers, constants, parentheses
    return std::make_shared<Text>(s, Face::Upright, 0, 0);
}
FormulaPtr W(const QString& s) { // words
    return std::make_shared<Text>(s, Face::Sans, 0, 0);
}
FormulaPtr Op(const QString& s) { // a binary operator
    // The multiplication dot sits closer to its factors: at size 20 it gets 2.4 pixels on each
    // side, other operators 4.4.
    const qreal space = s == QStringLiteral("·") ? 0.12 : 0.22;
    return std::make_shared<Text>(s, Face::Upright, space, space);
}
FormulaPtr Eq() {
    return std::make_shared<Text>(QStringLiteral("="), Face::Upright, 0.28, 0.28);
}
FormulaPtr Sub(FormulaPtr base, const QString& sub) { // subscripts here are labels, set upright
    return std::make_shared<Script>(std::move(base), N(sub), nullptr);
}
// Applied to the result of Sub, this nests one Script in another, so the superscript stands to the
// right of the subscript and not above it.
FormulaPtr Sup(FormulaPtr base, const QString& sup) {
    return std::make_shared<Script>(std::move(base), nullptr, N(sup));
}
FormulaPtr Frac(FormulaPtr num, FormulaPtr den) {
    return std::make_shared<Fraction>(std::move(num), std::move(den));
}
FormulaPtr Sqrt(FormulaPtr body) {
    return std::make_shared<Root>(std::move(body));
}
FormulaPtr Seq(std::vector<FormulaPtr> items) {
    return std::make_shared<Row>(std::move(items));
}

} // namespace FormulaSetter
