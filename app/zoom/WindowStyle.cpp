/*
 * Wraps the Fusion style so that controls scale with the window's zoom. Length measures are
 * multiplied on their way out of the base style, while pictures without text and sliders are drawn
 * by it at zoom 1 into an image that is then copied to the control. Both paths share the zoom and
 * a depth counter: while the counter is above zero, calls that the base style makes back into this
 * style pass through unscaled, so nothing is zoomed twice.
 */
#include "zoom/WindowStyle.h"

#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <cmath>

#include "zoom/ScaledPainter.h"

namespace {

// Measures that size or place part of a control, in pixels.
bool IsLength(QStyle::PixelMetric metric) {
    // A metric not listed here reaches the caller as the base style gives it, at any zoom.
    switch (metric) {
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_RadioButtonLabelSpacing:
    case QStyle::PM_CheckBoxLabelSpacing:
    case QStyle::PM_SliderThickness:
    case QStyle::PM_SliderLength:
    case QStyle::PM_SliderControlThickness:
    case QStyle::PM_SliderTickmarkOffset:
    case QStyle::PM_DefaultFrameWidth:
    case QStyle::PM_ButtonMargin:
    case QStyle::PM_FocusFrameHMargin:
    case QStyle::PM_FocusFrameVMargin:
        return true;
    default:
        return false;
    }
}

// Pictures of the style without text, drawn at the designed size when zoomed.
bool IsPicture(QStyle::PrimitiveElement element) {
    switch (element) {
    case QStyle::PE_PanelButtonCommand:
    case QStyle::PE_PanelButtonBevel:
    case QStyle::PE_FrameButtonBevel:
    case QStyle::PE_FrameDefaultButton:
    case QStyle::PE_PanelLineEdit:
    case QStyle::PE_FrameLineEdit:
    case QStyle::PE_FrameGroupBox:
    case QStyle::PE_IndicatorRadioButton:
    case QStyle::PE_IndicatorArrowUp:
    case QStyle::PE_IndicatorArrowDown:
    case QStyle::PE_IndicatorArrowLeft:
    case QStyle::PE_IndicatorArrowRight:
    case QStyle::PE_FrameFocusRect:
        return true;
    default:
        return false;
    }
}

} // namespace

// The controls are drawn over Qt's own portable style on every platform, so
// that the sliders, radio buttons and frames look as designed on Windows too
// (its native style draws a different slider) and on desktops with a theme.
WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// A null widget, or one drawn in another style, counts as zoom 1.
double WindowStyle::ZoomOf(const QWidget* widget) {
    const auto* style = widget ? qobject_cast<const WindowStyle*>(widget->style()) : nullptr;
    return style ? style->zoom_ : 1.0;
}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    int value = 0;
    bool found = false;
    if (metric == PM_SliderLength) {
        // The style does not always pass the widget; the option knows it.
        const QObject* slider = widget ? widget : option ? option->styleObject : nullptr;
        const QVariant length = slider ? slider->property(ThumbLength) : QVariant();
        // The property is in designed pixels and still passes through the scaling below: a thumb
        // of 11 at zoom 1.5 becomes 17. Without the property, the base style's length is used.
        if (length.isValid()) {
            value = length.toInt();
            found = true;
        }
    }
    if (!found)
        value = QProxyStyle::pixelMetric(metric, option, widget);
    // Zero and negative values stay as they are, so an absent frame does not appear. A positive
    // one never vanishes: 1 at zoom 0.4 rounds to 0 and is raised to 1.
    if (Zoomed() && IsLength(metric) && value > 0)
        return std::max(1, static_cast<int>(std::lround(value * zoom_)));
    return value;
}

template <typename Option, typename Draw>
void WindowStyle::DrawAtDesignedSize(const Option& option, QPainter* painter, Draw draw) const {
    // With a 30 x 21 target, device ratio 2 and zoom 1.5, the image has 60 x 42 pixels, the
    // designed rectangle is 20 x 14 and the painter scales by 3, which fills the image exactly.
    const QRect target = option.rect;
    if (target.isEmpty())
        return;
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QImage image(QSize(static_cast<int>(std::ceil(target.width() * ratio)),
                       static_cast<int>(std::ceil(target.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Option designed = option;
    designed.rect = QRect(0, 0, static_cast<int>(std::lround(target.width() / zoom_)),
                          static_cast<int>(std::lround(target.height() / zoom_)));
    {
        // The block ends the painter before the image is read below.
        ScaledPainter imagePainter(&image, ratio * zoom_);
        ++designedDepth_;
        draw(&designed, &imagePainter);
        --designedDepth_;
    }
    // The explicit rectangles matter: the image carries the ratio 3 in that example, so by its own
    // size it would cover only 20 x 14.
    painter->drawImage(QRectF(target), image, QRectF(image.rect()));
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (!Zoomed() || !IsPicture(element) || !option) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const auto draw = [&](const QStyleOption* designed, QPainter* p) {
        QProxyStyle::drawPrimitive(element, designed, p, widget);
    };
    // The option is copied by its concrete type, because the base style casts it back to read
    // fields such as the button's features, which a plain QStyleOption copy would lose.
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option))
        DrawAtDesignedSize(*button, painter, draw);
    else if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option))
        DrawAtDesignedSize(*frame, painter, draw);
    else if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option))
        DrawAtDesignedSize(*focus, painter, draw);
    else
        DrawAtDesignedSize(*option, painter, draw);
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
    // The cast also gives null for a null option, which then goes to the base style.
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!Zoomed() || control != CC_Slider || !slider) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    DrawAtDesignedSize(*slider, painter, [&](const QStyleOptionSlider* designed, QPainter* p) {
        QProxyStyle::drawComplexControl(control, designed, p, widget);
    });
}
