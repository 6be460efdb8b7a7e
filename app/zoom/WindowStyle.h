#pragma once

#include <QProxyStyle>

// The platform style with the window's own measures.
//
// A slider may ask for a thumb length of its own (the property
// "thumbLength", in designed pixels).
//
// At a zoom z every measure the style uses to lay out a control (radio
// indicators, slider groove, thumb and tick marks, frames, margins) grows by
// z, and the style's pictures that do not carry text (button and edit-box
// bevels, radio indicators, arrows, group box frame, focus frame, sliders) are
// drawn at their designed size onto an image of z times the device
// resolution, then copied pixel for pixel: they scale uniformly, lines and
// corners included, and stay sharp. Text is drawn by the controls in their
// zoomed fonts.
class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr const char* ThumbLength = "thumbLength";

    WindowStyle();

    void SetZoom(double zoom) { zoom_ = zoom; }
    // The zoom of the style a widget is drawn in (1 for any other style).
    static double ZoomOf(const QWidget* widget);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;

private:
    bool Zoomed() const { return zoom_ != 1.0 && designedDepth_ == 0; }
    // Draws with the base style at the designed size and copies the result
    // into option->rect at the zoom.
    template <typename Option, typename Draw>
    void DrawAtDesignedSize(const Option& option, QPainter* painter, Draw draw) const;

    double zoom_ = 1.0;
    // Inside a drawing at the designed size, measures are not zoomed.
    mutable int designedDepth_ = 0;
};
