/*
 * Wraps the application's current style and answers one metric itself, the slider thumb length,
 * when the slider carries a property for it.
 */
#include "WindowStyle.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

// QProxyStyle takes ownership of its base, so it gets a new instance by name.
WindowStyle::WindowStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    if (metric == PM_SliderLength) {
        // The style does not always pass the widget; the option knows it.
        const QObject* slider = widget ? widget : option ? option->styleObject : nullptr;
        const QVariant length = slider ? slider->property(ThumbLength) : QVariant();
        if (length.isValid())
            return length.toInt();
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
