/*
 * Builds the window's standard buttons, labels, radio buttons and edit boxes, and lays out and
 * paints button captions that wrap. Each maker passes its new control through Place, which records
 * name and designed geometry, then sets the designed font and, where needed, palette colours. The
 * parent widget passed in owns the control. WrapButton reads the designed font and geometry back
 * as properties to choose its line breaks, while its margins follow the current zoom.
 */
#include "window/Controls.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "Fonts.h"
#include "zoom/WindowStyle.h"

#include <cmath>

// The role is set for all colour groups at once, so a disabled control gets this colour too;
// SetCaptionBlack goes group by group for that reason.
void SetPaletteColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(role, colour);
    w->setPalette(pal);
}

QPushButton* MakeButton(QWidget* parent, const char* designerName, const QString& caption,
                        const QRect& geometry) {
    auto* b = Place(new QPushButton(caption, parent), designerName, geometry);
    SetDesignedFont(b, SansFont(13, true));
    SetCaptionBlack(b);
    return b;
}

void SetCaptionBlack(QPushButton* b) {
    // Black while enabled; the disabled group keeps the style's grey, so a
    // button that cannot be clicked looks it.
    QPalette pal = b->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::ButtonText, Qt::black);
    b->setPalette(pal);
}

QLabel* MakeLabel(QWidget* parent, const char* designerName, const QString& text,
                  const QRect& geometry, int pixels, bool bold) {
    auto* l = Place(new QLabel(text, parent), designerName, geometry);
    SetDesignedFont(l, SansFont(pixels, bold));
    SetPaletteColour(l, QPalette::WindowText, Qt::white);
    return l;
}

QRadioButton* MakeRadio(QWidget* parent, const char* designerName, const QString& text,
                        const QRect& geometry) {
    auto* r = Place(new QRadioButton(text, parent), designerName, geometry);
    SetDesignedFont(r, SansFont(13, false));
    SetPaletteColour(r, QPalette::WindowText, Qt::white);
    return r;
}

QLineEdit* MakeEdit(QWidget* parent, const char* designerName, const QRect& geometry, bool frame) {
    auto* e = Place(new QLineEdit(parent), designerName, geometry);
    SetDesignedFont(e, SansFont(13, true));
    e->setFrame(frame);
    return e;
}

namespace {
// The caption's margin inside a WrapButton, in designed pixels.
constexpr int WrapMarginX = 4, WrapMarginY = 2;
} // namespace

// The margins grow with the zoom and round to whole pixels: at zoom 1.5 they are 6 and 3.
QRect WrapButton::TextRect() const {
    const double zoom = WindowStyle::ZoomOf(this);
    const int dx = static_cast<int>(std::lround(WrapMarginX * zoom)),
              dy = static_cast<int>(std::lround(WrapMarginY * zoom));
    return rect().adjusted(dx, dy, -dx, -dy);
}

QStringList WrapButton::Lines() const {
    const QVariant font = property(DesignedFont), geometry = property(DesignedGeometry);
    const QFontMetricsF metrics(font.isValid() ? font.value<QFont>() : this->font());
    // The current size counts only while no designed geometry is set. A designed width of 99
    // leaves 91 pixels for text.
    const int room = (geometry.isValid() ? geometry.toRect().width() : width()) - 2 * WrapMarginX;
    QStringList lines;
    for (const QString& paragraph : text().split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // A word wider than the room still gets a line to itself, since an empty line takes
            // any word.
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        // Also keeps an empty paragraph as a blank line.
        lines << line;
    }
    return lines;
}

void WrapButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style draws the button without its caption, which would otherwise appear unwrapped
    // beneath the lines drawn below.
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(TextRect(), Qt::AlignCenter, Lines().join(QLatin1Char('\n')));
}
