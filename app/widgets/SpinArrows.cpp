/*
 * Turns mouse presses, a held button, the Up and Down keys and the wheel into single steps of a
 * bounded position, and draws the two arrow buttons. These inputs all go through Step, which
 * clamps, repaints and runs the callback, while SetPosition writes the position directly and so
 * stays silent. A press steps at once and starts the timer that Repeat serves until the release
 * stops it.
 */
#include "widgets/SpinArrows.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "zoom/WindowStyle.h"

namespace {
constexpr int RepeatDelayMs = 400;
constexpr int RepeatIntervalMs = 50;
} // namespace

SpinArrows::SpinArrows(int min, int max, QWidget* parent) : QWidget(parent), min_(min), max_(max) {
    setFocusPolicy(Qt::StrongFocus);
    repeat_.setTimerType(Qt::PreciseTimer);
    connect(&repeat_, &QTimer::timeout, this, &SpinArrows::Repeat);
}

QSize SpinArrows::sizeHint() const {
    return QSize(17, 65);
}

void SpinArrows::SetPosition(int position) {
    // Clamped as an int before it is narrowed, so a large argument cannot wrap; the range itself
    // must fit 16 bits.
    position_ = static_cast<std::int16_t>(std::clamp(position, min_, max_));
    update();
}

void SpinArrows::Step(Arrow arrow) {
    // At the end of the range the clamp gives back the old value: with a maximum of 10, a step up
    // from 10 yields 10, and neither repaint nor callback follows.
    const int next = std::clamp(position_ + (arrow == Up ? 1 : -1), min_, max_);
    if (next == position_)
        return;
    position_ = static_cast<std::int16_t>(next);
    update();
    // Runs after the new position is stored, so the handler can read it through Position().
    if (onClick_)
        onClick_();
}

void SpinArrows::Repeat() {
    // The first timeout comes after the longer delay; from then on the timer runs at the short
    // interval.
    repeat_.setInterval(RepeatIntervalMs);
    // Step treats anything but Up as down, so None must not reach it.
    if (pressed_ != None)
        Step(pressed_);
}

void SpinArrows::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = event->position().y() < height() / 2.0 ? Up : Down;
    update();
    Step(pressed_);
    // Sets the long delay again, which Repeat had shortened during an earlier hold.
    repeat_.start(RepeatDelayMs);
}

void SpinArrows::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed_ = None;
    repeat_.stop();
    update();
}

void SpinArrows::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        Step(Up);
        break;
    case Qt::Key_Down:
        Step(Down);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void SpinArrows::wheelEvent(QWheelEvent* event) {
    const int dy = event->angleDelta().y();
    // One step per event, however large the delta.
    if (dy != 0)
        Step(dy > 0 ? Up : Down);
    event->accept();
}

void SpinArrows::paintEvent(QPaintEvent*) {
    // Two stacked buttons, each drawn with the platform style's bevel and its
    // spin-box arrow.
    QPainter p(this);
    const int half = height() / 2;
    // The lower button takes the odd pixel: a height of 65 splits into 32 and 33.
    const QRect rects[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        const Arrow arrow = i == 0 ? Up : Down;
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = rects[i];
        button.state |= QStyle::State_Raised;
        if (pressed_ == arrow)
            button.state = (button.state & ~QStyle::State_Raised) | QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &p, this);
        QStyleOption arrowOption;
        arrowOption.initFrom(this);
        const int inset = static_cast<int>(std::lround(3 * WindowStyle::ZoomOf(this)));
        arrowOption.rect = rects[i].adjusted(inset, inset, -inset, -inset);
        // At the end of the range just the arrow is greyed, not its button.
        const bool atEnd = arrow == Up ? position_ >= max_ : position_ <= min_;
        if (atEnd || !isEnabled())
            arrowOption.state &= ~QStyle::State_Enabled;
        style()->drawPrimitive(arrow == Up ? QStyle::PE_IndicatorArrowUp
                                           : QStyle::PE_IndicatorArrowDown,
                               &arrowOption, &p, this);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
