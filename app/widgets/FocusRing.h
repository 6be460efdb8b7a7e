#pragma once

#include <QPointer>
#include <QWidget>

// A clearly visible frame around the control that has the keyboard focus,
// shown while the student moves the focus with the keyboard (Tab, Shift+Tab),
// hidden after a mouse click. The platform style's own
// focus hint is faint on the window's dark panels.
class FocusRing : public QWidget {
    Q_OBJECT
public:
    explicit FocusRing(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Follow(QWidget* target);

    QWidget* window_;
    QPointer<QWidget> target_;
    bool keyboard_ = false; // the focus last moved by keyboard navigation
};
