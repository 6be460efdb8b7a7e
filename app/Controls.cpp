#include "Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "Fonts.h"

void SetPaletteColour(QWidget* w, QPalette::ColorRole role, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(role, colour);
    w->setPalette(pal);
}

QPushButton* MakeButton(QWidget* parent, const char* designerName, const QString& caption,
                        const QRect& geometry) {
    auto* b = Place(new QPushButton(caption, parent), designerName, geometry);
    b->setFont(SansFont(13, true));
    SetPaletteColour(b, QPalette::ButtonText, Qt::black);
    return b;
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

void WrapButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(rect().adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, text());
}
