#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

// A pair of spin arrows that display nothing themselves: the upper arrow
// raises the position by one step, the lower one lowers it, within a range and
// without wrapping around. Holding an arrow repeats. The click callback runs
// only when a click on an arrow (or the Up/Down key while focused) changed the
// position; setting the position by program never runs it.
class SpinArrows : public QWidget {
    Q_OBJECT
public:
    SpinArrows(int min, int max, QWidget* parent);

    int Position() const { return position_; }
    // Clamped to the range; runs no callback.
    void SetPosition(int position);
    void OnClick(std::function<void()> handler) { onClick_ = std::move(handler); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    enum Arrow { None, Up, Down };
    void Step(Arrow arrow);
    void Repeat();

    std::int16_t position_ = 0; // held as a 16-bit signed value
    int min_;
    int max_;
    Arrow pressed_ = None;
    QTimer repeat_;
    std::function<void()> onClick_;
};
