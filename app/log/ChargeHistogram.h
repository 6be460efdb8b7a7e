#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>
#include <vector>

#include "Evaluation.h"

class QIODevice;
class QPainter;

// The class's charges as a histogram, in units of 10^-19 C: a bar for every
// bin of the chosen width, a line at every whole multiple of the
// simulation's e (1e, 2e, 3e, ...) so that the bars' clustering shows, and
// the e the class's charges give beside the simulation's value. Drawn in the
// window's colours (dark panels, white text, yellow marks) and large enough
// for a projector; every measure grows with the zoom.
class ChargeHistogram : public QWidget {
    Q_OBJECT
public:
    // The chart's designed size at zoom 1, in pixels.
    static constexpr QSize DesignedSize{800, 450};
    // The bin widths offered, in 10^-19 C.
    static constexpr double MinBinWidth = 0.05;
    static constexpr double MaxBinWidth = 2.0;
    static constexpr double DefaultBinWidth = 0.2;

    explicit ChargeHistogram(QWidget* parent = nullptr);

    // The charges (C) of the measurements and what they give pooled.
    void SetCharges(std::vector<double> charges, const Evaluation::PooledCharge& pooled);
    // The width of a bin in 10^-19 C.
    void SetBinWidth(double width);
    double BinWidth() const { return binWidth_; }
    void SetZoom(double zoom);
    // The class's e with its uncertainty beside the simulation's, as the
    // chart says it.
    QString Result() const;

    // Draws the chart into a rectangle of `area` (in the painter's units)
    // with every designed measure times `zoom`.
    void Paint(QPainter& painter, const QSizeF& area, double zoom) const;
    // The chart at its designed size times `zoom`.
    QImage Render(double zoom) const;
    // The chart as a PNG picture at twice its designed size, and as a PDF
    // page (A4 across): true when the device took every byte.
    bool WritePng(QIODevice& device) const;
    bool WritePdf(QIODevice& device) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> charges_;
    Evaluation::PooledCharge pooled_;
    double binWidth_ = DefaultBinWidth;
    double zoom_ = 1;
};
