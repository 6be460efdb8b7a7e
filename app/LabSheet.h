#pragma once

#include <QString>

class MeasurementLog;

// The lab sheet: an A4 PDF in the language of the user interface with blanks
// for name, class and date; the log's rows with empty columns for the
// student's v_Steig, v_Fall, r, q and n = q/e; the constants; the formulas of
// the variants the rows used, the radius as a step of its own; one worked
// example; and what the model leaves out.

// The worked example: a droplet of radius 0.60 µm carrying three elementary
// charges at 150 V, timed over two scale divisions.
struct WorkedExample {
    int variant = 1;
    double radius = 0.60e-6; // m
    int charges = 3;         // elementary charges
    double voltage = 150;    // V
    double distance = 0;     // m, two scale divisions
    // What the model gives for such a droplet: the speeds it settles at
    // (m/s) and the times over the distance (s).
    double vRise = 0, vFall = 0, tRise = 0, tFall = 0;
    // What the student computes back from the times.
    double vRiseBack = 0, vFallBack = 0, radiusBack = 0, chargeBack = 0;
};
WorkedExample MakeWorkedExample(int variant);

// The sheet as rich text.
QString LabSheetHtml(const MeasurementLog& log);

// Writes the sheet as a PDF; false when the file cannot be written.
bool WriteLabSheet(const MeasurementLog& log, const QString& path);
