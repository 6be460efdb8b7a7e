#include "Controls.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStylePainter>

#include "Fonts.h"

#include <algorithm>
#include <cmath>

void SetPaletteColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(role, colour);
    w->setPalette(pal);
}

QPushButton* MakeButton(QWidget* parent, const char* designerName, const QString& caption,
                        const QRect& geometry) {
    auto* b = Place(new QPushButton(caption, parent), designerName, geometry);
    b->setFont(SansFont(13, true));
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
    l->setFont(SansFont(pixels, bold));
    SetPaletteColour(l, QPalette::WindowText, Qt::white);
    return l;
}

QRadioButton* MakeRadio(QWidget* parent, const char* designerName, const QString& text,
                        const QRect& geometry) {
    auto* r = Place(new QRadioButton(text, parent), designerName, geometry);
    r->setFont(SansFont(13, false));
    SetPaletteColour(r, QPalette::WindowText, Qt::white);
    return r;
}

QLineEdit* MakeEdit(QWidget* parent, const char* designerName, const QRect& geometry, bool frame) {
    auto* e = Place(new QLineEdit(parent), designerName, geometry);
    e->setFont(SansFont(13, true));
    e->setFrame(frame);
    return e;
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

void FitReadout(QLineEdit* readout, const QRect& box, const QRect& dial, const QFont& font) {
    // Blanks show nothing, so only the visible text needs room.
    const QString text = readout->text().trimmed();
    const int frame = box.width() - TextRoom(readout, box.width());
    const auto widthFor = [&](const QFont& f) {
        return frame + static_cast<int>(std::ceil(QFontMetricsF(f).horizontalAdvance(text)));
    };
    QFont f = font;
    while (widthFor(f) > dial.width() && f.pixelSize() > 6)
        f.setPixelSize(f.pixelSize() - 1);
    int width = std::clamp(widthFor(f), box.width(), std::max(box.width(), dial.width()));
    // Grow by an even number of pixels, so the box stays centred where it was.
    width += (width - box.width()) % 2;
    readout->setFont(f);
    readout->setGeometry(box.x() - (width - box.width()) / 2, box.y(), width, box.height());
    readout->setCursorPosition(0);
}

void WrapButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(TextRect(), Qt::AlignCenter | Qt::TextWordWrap, text());
}
