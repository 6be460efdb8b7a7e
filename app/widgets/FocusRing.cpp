#include "widgets/FocusRing.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <cmath>

#include "window/ControlNames.h"
#include "zoom/WindowStyle.h"

namespace {
constexpr int Margin = 3;
const QColor RingColour(255, 200, 0);
} // namespace

FocusRing::FocusRing(QWidget* window) : QWidget(window), window_(window) {
    setObjectName(QString::fromLatin1(ControlNames::FocusRing));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    qApp->installEventFilter(this);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusIn: {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !window_->isAncestorOf(w))
            break;
        // Keyboard navigation shows the ring; a click or the window becoming
        // active hides it. When the window hands the focus on by itself (a
        // button replaced by its partner), the ring keeps showing or hiding.
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            keyboard_ = true;
            break;
        case Qt::OtherFocusReason:
            break;
        default:
            keyboard_ = false;
        }
        Follow(keyboard_ ? w : nullptr);
        break;
    }
    case QEvent::MouseButtonPress: {
        // A click hides the ring, also on the control that has the focus.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == window_ || window_->isAncestorOf(w))) {
            keyboard_ = false;
            Follow(nullptr);
        }
        break;
    }
    case QEvent::FocusOut:
        if (watched == target_)
            Follow(nullptr);
        break;
    case QEvent::Hide:
    case QEvent::Resize:
        if (watched == target_)
            Follow(target_->isVisible() ? target_.data() : nullptr);
        break;
    case QEvent::Move: {
        // The control moves with its panel when the window centres its layout.
        auto* w = qobject_cast<QWidget*>(watched);
        if (target_ && w && (w == target_ || w->isAncestorOf(target_)))
            Follow(target_->isVisible() ? target_.data() : nullptr);
        break;
    }
    default:
        break;
    }
    return false;
}

void FocusRing::Follow(QWidget* target) {
    target_ = target;
    if (!target) {
        hide();
        return;
    }
    const QRect r(target->mapTo(window_, QPoint(0, 0)), target->size());
    const int margin = static_cast<int>(std::lround(Margin * WindowStyle::ZoomOf(window_)));
    setGeometry(r.adjusted(-margin, -margin, margin, margin));
    raise();
    show();
}

void FocusRing::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A 2-pixel line with rounded corners, at the window's zoom.
    const double zoom = WindowStyle::ZoomOf(window_);
    p.setPen(QPen(RingColour, 2 * zoom));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(rect()).adjusted(zoom, zoom, -zoom, -zoom), 3 * zoom, 3 * zoom);
}
