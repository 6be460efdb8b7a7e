#pragma once

#include <QPointF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

// A small typesetter for formulas: runs of text, rows, sub- and superscripts,
// stacked fractions and square roots, measured and drawn with QPainter at a
// font size given in pixels. Formulas are set in a serif face, with symbols in
// italics and numbers, operators and labels upright; words in the sans-serif
// face of the prose.
namespace FormulaSetter {

// The room a piece takes about its baseline, in pixels.
struct Extent {
    qreal width = 0;
    qreal ascent = 0;  // above the baseline
    qreal descent = 0; // below the baseline
};

// A piece of a formula, laid out at a font size given in pixels.
class Formula {
public:
    virtual ~Formula() = default;
    virtual Extent Measure(qreal size) const = 0;
    // Draws the piece with the left end of its baseline at origin.
    virtual void Paint(QPainter& p, QPointF origin, qreal size) const = 0;
};
// Pieces never change once made, so formulas share them.
using FormulaPtr = std::shared_ptr<const Formula>;

// Shorthands that keep formulas readable.
FormulaPtr I(const QString& s);  // an italic symbol
FormulaPtr N(const QString& s);  // upright: numbers, constants, parentheses
FormulaPtr W(const QString& s);  // words
FormulaPtr Op(const QString& s); // a binary operator
FormulaPtr Eq();
FormulaPtr Sub(FormulaPtr base, const QString& sub); // subscripts here are labels, set upright
FormulaPtr Sup(FormulaPtr base, const QString& sup);
FormulaPtr Frac(FormulaPtr num, FormulaPtr den);
FormulaPtr Sqrt(FormulaPtr body);
FormulaPtr Seq(std::vector<FormulaPtr> items);

inline const QString Dot = QStringLiteral("·");
inline const QString Minus = QStringLiteral("−");

} // namespace FormulaSetter
