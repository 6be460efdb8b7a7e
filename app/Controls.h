#pragma once

#include <QColor>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QSlider>
#include <QString>

#include "Apparatus.h"
#include "Zoom.h"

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

// Each control keeps its designed place (relative to its parent) and font as
// properties, so that the window can lay itself out afresh at any zoom.
constexpr const char* DesignedGeometry = "designedGeometry";
constexpr const char* DesignedFont = "designedFont";

// Names a control with its designer name and puts it at its designed place.
template <typename W>
W* Place(W* w, const char* designerName, const QRect& geometry) {
    w->setObjectName(QString::fromLatin1(designerName));
    w->setGeometry(geometry);
    w->setProperty(DesignedGeometry, geometry);
    return w;
}

// Gives a control its designed font (at zoom 1).
void SetDesignedFont(QWidget* w, const QFont& font);
// A font at a zoom: exactly z times the designed pixel size.
QFont ZoomedFont(const QFont& designed, double zoom, int logicalDpi);
// A rectangle designed within `parent` at a zoom, on the window's grid (as
// LayOut places it), in parent coordinates.
QRect OnGrid(const QWidget* parent, const QRect& designed, const Zoom& zoom);
// Lays out every control below `window` at a zoom, with the layout's top left
// corner at `corner` in the window: each designed rectangle on the layout's
// grid (Zoom::Logical of its place in the layout) and each designed font
// zoomed.
void LayOut(QWidget* window, const Zoom& zoom, QPoint corner);

QPushButton* MakeButton(QWidget* parent, const char* designerName, const QString& caption,
                        const QRect& geometry);
// The designed black caption of a button, for the enabled button only.
void SetCaptionBlack(QPushButton* b);
QLabel* MakeLabel(QWidget* parent, const char* designerName, const QString& text,
                  const QRect& geometry, int pixels, bool bold);
QRadioButton* MakeRadio(QWidget* parent, const char* designerName, const QString& text,
                        const QRect& geometry);
// Fits a stopwatch time readout over its dial. The readout keeps its box
// while the text fits; a longer text widens it symmetrically about the dial's
// centre, up to the dial's width, and beyond that takes a smaller font, so
// the whole text shows from its first character. box and dial are the places
// within the parent at the zoom, designed the font at zoom 1.
void FitReadout(QLineEdit* readout, const QRect& box, const QRect& dial, const QFont& designed,
                double zoom);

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
