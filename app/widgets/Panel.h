#pragma once

#include <QColor>
#include <QWidget>

// A flat coloured panel, optionally with a raised 1-pixel bevel (light top and
// left edge, dark bottom and right edge). Shows no caption.
class Panel : public QWidget {
    Q_OBJECT
public:
    Panel(const QColor& colour, bool bevel, QWidget* parent);

    QColor Colour() const { return colour_; }
    void SetColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor colour_;
    bool bevel_;
};

// A fixed picture (the apparatus, the polarity symbol).
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QImage& picture, QWidget* parent);
    void SetPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
