#pragma once

#include <QColor>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QSlider>
#include <QString>

#include "Apparatus.h"
#include "zoom/ZoomLayout.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

// Small helpers that create the window's controls with their designed look:
// the 13-pixel bold black button captions, white labels, white radio texts and
// flat edit boxes. Each takes the control's designer name, which becomes its
// objectName, and its designed geometry within the parent.

// The designed colours of the window.
namespace Colours {
const QColor Window(60, 60, 60);
const QColor Panel(85, 85, 85);
const QColor StopwatchPanel(65, 65, 65);
const QColor VoltageSliderPanel(174, 174, 174);
const QColor RedPlate = QColor::fromRgb(Apparatus::RedPlateColour);
const QColor BluePlate = QColor::fromRgb(Apparatus::BluePlateColour);
const QColor Yellow(255, 255, 0);
} // namespace Colours

void SetPaletteColour(QWidget* w, QPalette::ColorRole role, const QColor& colour);

// Names a control with its designer name and puts it at its designed place,
// which the zoom layout keeps (ZoomLayout.h).
template <typename W>
W* Place(W* w, const char* designerName, const QRect& geometry) {
    w->setObjectName(QString::fromLatin1(designerName));
    w->setGeometry(geometry);
    w->setProperty(DesignedGeometry, geometry);
    return w;
}

QPushButton* MakeButton(QWidget* parent, const char* designerName, const QString& caption,
                        const QRect& geometry);
// The designed black caption of a button, for the enabled button only.
void SetCaptionBlack(QPushButton* b);
QLabel* MakeLabel(QWidget* parent, const char* designerName, const QString& text,
                  const QRect& geometry, int pixels, bool bold);
QRadioButton* MakeRadio(QWidget* parent, const char* designerName, const QString& text,
                        const QRect& geometry);
// An edit box: flat, with a thin frame or none.
QLineEdit* MakeEdit(QWidget* parent, const char* designerName, const QRect& geometry, bool frame);

// A push button whose caption wraps onto several lines.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;
    // Where the caption is drawn.
    QRect TextRect() const;
    // The caption's lines: wrapped at blanks (and at line breaks) where it
    // wraps at the designed size, so that every zoom shows the same lines.
    QStringList Lines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The voltage slider: position 0 (500 V) at the top. A class of its own, so
// that screen readers can be given volts rather than positions.
class VoltageSlider : public QSlider {
    Q_OBJECT
public:
    explicit VoltageSlider(QWidget* parent) : QSlider(Qt::Vertical, parent) {}
};
