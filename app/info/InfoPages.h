#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

// One page of the information overlay. Pages are laid out from their text
// sources when first shown, at the device pixel ratio of the screen they are
// shown on, so they stay crisp on high-density displays.
//
// The prose of every page is rich text in assets/pages/ (compiled in under
// ":/pages"); the force diagrams and the formulas of the two variant pages
// are drawn here with QPainter, the formulas set by FormulaSetter.h.
class InfoPage : public QWidget {
    Q_OBJECT
public:
    enum Kind { Information, Variant1, Variant2, Constants, Instructions };

    InfoPage(Kind kind, QWidget* parent);

    Kind PageKind() const { return kind_; }
    // The page's designed size in device-independent pixels.
    static QSize DesignedSize(Kind kind);
    // The page drawn at the given device pixel ratio.
    static QImage Render(Kind kind, qreal devicePixelRatio);
    // The room the page's content takes when laid out at the designed width;
    // it fits when this is no larger than DesignedSize().
    static QSizeF ContentSize(Kind kind);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
    QImage cache_; // rendered on first paint, again when the ratio changes
};
