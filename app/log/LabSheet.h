#pragma once

#include <QPageLayout>
#include <QString>

class MeasurementLog;
class QIODevice;

// The lab sheet: an A4 PDF, landscape, in the language of the user interface
// with the group and the date (or blanks for them) and a blank for the class;
// the log's rows with columns wide enough for the student's handwritten
// v_Steig, v_Fall, r, q and n = q/e, the header repeated on every page; the
// constants, among them both values of e; the formulas of the variants the
// rows used, the radius as a step of its own; one worked example; and what
// the model leaves out.

// The sheet's page: A4 across, with margins of 12 mm. The class's chart is
// printed on the same page, to be filed with the sheets.
QPageLayout SheetPage();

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
    // What the student computes back, each step from the numbers the sheet
    // prints for the step before (the times, the speeds, the radius, the
    // charge, and the constants as the sheet gives them), so that a student
    // who redoes the arithmetic from the sheet gets the printed figures.
    double vRiseBack = 0, vFallBack = 0, radiusBack = 0, chargeBack = 0, chargeNumberBack = 0;
};
WorkedExample MakeWorkedExample(int variant);

// The sheet as rich text. Its words break only between words: lay it out
// with QTextOption::WordWrap.
QString LabSheetHtml(const MeasurementLog& log);

// Writes the sheet as a PDF to the file at `path`, whole or not at all: true
// only once the whole file is on the disk; otherwise the system's reason is
// in `error` (when given).
bool WriteLabSheet(const MeasurementLog& log, const QString& path, QString* error = nullptr);
// Writes the sheet as a PDF into a device open for writing: true only when the
// device took every byte.
bool WriteLabSheet(const MeasurementLog& log, QIODevice& device);
