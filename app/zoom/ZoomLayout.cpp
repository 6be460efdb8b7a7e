#include "zoom/ZoomLayout.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include "window/Controls.h"

#include <algorithm>
#include <cmath>

void SetDesignedFont(QWidget* w, const QFont& font) {
    w->setFont(font);
    w->setProperty(DesignedFont, font);
}

QFont ZoomedFont(const QFont& designed, double zoom, int logicalDpi) {
    QFont font = designed;
    const double pixels = designed.pixelSize() * zoom;
    if (pixels == std::floor(pixels))
        font.setPixelSize(static_cast<int>(pixels));
    else // a fractional pixel size, through the equivalent point size
        font.setPointSizeF(pixels * 72.0 / logicalDpi);
    return font;
}

namespace {

// The room a control leaves for its text, in logical pixels (0: no text).
int TextRoomOf(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->contentsRect().width() - 2 * label->margin() - std::max(0, label->indent());
    if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return w->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        if (qobject_cast<const WrapButton*>(w))
            return 0; // wraps its caption itself
        QStyleOptionButton option;
        option.initFrom(button);
        return w->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    }
    if (qobject_cast<const QGroupBox*>(w))
        return w->width();
    return 0;
}

QString TextOf(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    return QString();
}

// The widest piece of a text that cannot be broken: a line, or a word where
// the control wraps its text.
double WidestPiece(const QFontMetricsF& metrics, const QString& text, bool wraps) {
    double widest = 0;
    const QStringList pieces =
        wraps ? text.simplified().split(QLatin1Char(' ')) : text.split(QLatin1Char('\n'));
    for (const QString& piece : pieces)
        widest = std::max(widest, metrics.horizontalAdvance(piece));
    return widest;
}

// A font zoomed exactly can draw a text a little wider than the designed one
// scaled (hinting rounds each letter), and a translation may be longer: the
// font shrinks, a quarter pixel at a time, until the text fits its control.
void KeepTextInside(QWidget* w, QFont font) {
    const int room = TextRoomOf(w);
    const QString text = TextOf(w);
    if (room <= 0 || text.trimmed().isEmpty()) {
        w->setFont(font);
        return;
    }
    const auto* label = qobject_cast<const QLabel*>(w);
    const bool wraps = label && label->wordWrap();
    double size =
        font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / w->logicalDpiY();
    const double smallest = size * 0.6;
    while (WidestPiece(QFontMetricsF(font, w), text, wraps) > room && size > smallest) {
        size -= 0.25 * 72.0 / w->logicalDpiY();
        font.setPointSizeF(size);
    }
    w->setFont(font);
}

// designedOrigin and logicalOrigin: where `parent` lies in the window.
void LayOutChildren(QWidget* parent, QPoint designedOrigin, QPoint logicalOrigin,
                    const Zoom& zoom) {
    for (QObject* object : parent->children()) {
        auto* w = qobject_cast<QWidget*>(object);
        if (!w || w->isWindow())
            continue;
        const QVariant geometry = w->property(DesignedGeometry);
        QRect designed, logical;
        if (geometry.isValid()) {
            designed = geometry.toRect().translated(designedOrigin);
            logical = zoom.Logical(designed);
            w->setGeometry(logical.translated(-logicalOrigin));
        }
        const QVariant font = w->property(DesignedFont);
        if (font.isValid())
            KeepTextInside(w, ZoomedFont(font.value<QFont>(), zoom.factor, w->logicalDpiY()));
        if (geometry.isValid())
            LayOutChildren(w, designed.topLeft(), logical.topLeft(), zoom);
    }
}

} // namespace

QRect OnGrid(const QWidget* parent, const QRect& designed, const Zoom& zoom) {
    QPoint origin; // where the parent lies in the window, designed
    for (const QWidget* w = parent; w && !w->isWindow(); w = w->parentWidget())
        origin += w->property(DesignedGeometry).toRect().topLeft();
    return zoom.Logical(designed.translated(origin)).translated(-zoom.Logical(origin));
}

void LayOut(QWidget* window, const Zoom& zoom, QPoint corner) {
    const QVariant font = window->property(DesignedFont);
    if (font.isValid())
        window->setFont(ZoomedFont(font.value<QFont>(), zoom.factor, window->logicalDpiY()));
    // The window lies `corner` above and to the left of the layout's origin.
    LayOutChildren(window, QPoint(0, 0), -corner, zoom);
}

namespace {

// The room a line edit of the given width leaves for its text, as Qt lays it
// out: inside the frame, the text margins and two pixels each side, with a
// pixel for the cursor.
int TextRoom(const QLineEdit* edit, int width) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = QRect(0, 0, width, edit->height());
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * 2 - 1;
}

} // namespace

void FitReadout(QLineEdit* readout, const QRect& box, const QRect& dial, const QFont& designed,
                double zoom) {
    // Blanks show nothing, so only the visible text needs room.
    const QString text = readout->text().trimmed();
    const int frame = box.width() - TextRoom(readout, box.width());
    const auto widthFor = [&](const QFont& f) {
        return frame + static_cast<int>(std::ceil(QFontMetricsF(f).horizontalAdvance(text)));
    };
    // The designed font, or a smaller one where even the dial's width is
    // too narrow.
    QFont smaller = designed;
    QFont f = ZoomedFont(smaller, zoom, readout->logicalDpiY());
    while (widthFor(f) > dial.width() && smaller.pixelSize() > 6) {
        smaller.setPixelSize(smaller.pixelSize() - 1);
        f = ZoomedFont(smaller, zoom, readout->logicalDpiY());
    }
    int width = std::clamp(widthFor(f), box.width(), std::max(box.width(), dial.width()));
    // Grow by an even number of pixels, so the box stays centred where it was.
    width += (width - box.width()) % 2;
    readout->setFont(f);
    readout->setGeometry(box.x() - (width - box.width()) / 2, box.y(), width, box.height());
    readout->setCursorPosition(0);
}
