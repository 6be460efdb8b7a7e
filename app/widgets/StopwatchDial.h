#pragma once

#include <QColor>
#include <QWidget>

// A stopwatch dial: a grey disc on which a light sector grows clockwise from
// the top, one full turn over the range 0..1000. It shows whole percent
// (truncated) and repaints only when the percent changes, so the simulation
// may feed it thousands of times a second.
class StopwatchDial : public QWidget {
    Q_OBJECT
public:
    static constexpr int MaxProgress = 1000;
    static constexpr int Size = 81; // the designed square, in pixels

    StopwatchDial(const QColor& background, QWidget* parent);

    // Clamped to 0..1000.
    void SetProgress(int progress);
    int Progress() const { return progress_; }
    int Percent() const { return percent_; }

    // The end point of the sector for a percent, measured from the top left
    // corner of the 81 x 81 square; the sector runs clockwise from (40, 0).
    static QPoint SectorEnd(int percent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
    int progress_ = 0;
    int percent_ = 0;
};
