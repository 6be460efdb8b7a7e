#pragma once

#include <QProxyStyle>

// The platform style with the window's own measures: a slider may ask for a
// thumb length of its own (the property "thumbLength", in pixels).
class WindowStyle : public QProxyStyle {
    Q_OBJECT
public:
    static constexpr const char* ThumbLength = "thumbLength";

    WindowStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};
