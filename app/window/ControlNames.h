#pragma once

// The designer names of the window's controls. Each control carries its name
// as its objectName: the window sets it when it creates the control, and tests
// and benchmarks find the control by it. The names themselves stay as the
// form was designed; here each gets a name that says what the control is.
namespace ControlNames {

// The window itself.
constexpr auto Window = "Form1";

// The apparatus: its picture, the paint surface over the lens, the capacitor's
// plates, the polarity symbol and the voltage readout beside it.
constexpr auto ApparatusPicture = "Image1";
constexpr auto LensSurface = "PaintBox1";
constexpr auto PolaritySymbol = "Image3";
constexpr auto VoltageReadout = "Edit2";
constexpr auto TopPlate = "Panel5";
constexpr auto BottomPlate = "Panel6";

// The program panel: the information overlay and the end of the program.
constexpr auto ProgramPanel = "Panel10";
constexpr auto InfoButton = "Button5";
constexpr auto EndButton = "Ende";

// The voltage: the slider in its own panel and the spin arrows.
constexpr auto VoltagePanel = "Panel1";
constexpr auto VoltageLabel = "Label2";
constexpr auto VoltageSliderPanel = "Panel4";
constexpr auto VoltageSlider = "TrackBar1";
constexpr auto VoltageArrows = "UpDown1";

// Spraying droplets and clearing them.
constexpr auto SprayPanel = "Panel3";
constexpr auto SprayButton = "Button2";
constexpr auto ClearButton = "Button1";

// How the droplet falls: with the field switched off or reversed.
constexpr auto FallModePanel = "Panel8";
constexpr auto FallModeLabel = "Label6";
constexpr auto WithoutFieldRadio = "RadioButton3";
constexpr auto WithFieldRadio = "RadioButton4";

// The magnifier's scale lines, off or on.
constexpr auto ScalePanel = "Panel11";
constexpr auto ScaleLabel = "Label7";
constexpr auto LinesOffRadio = "RadioButton1";
constexpr auto LinesOnRadio = "RadioButton2";

// The stopwatch: for each phase a heading with its counter, a dial and the
// time readout over the dial; the buttons "Steigen"/"Fallen" and
// "Stopp"/"Reset" share their places.
constexpr auto StopwatchPanel = "Panel7";
constexpr auto RiseLabel = "Label4";
constexpr auto RiseCounter = "Edit9";
constexpr auto RiseDial = "Gauge1";
constexpr auto RiseTimeReadout = "Edit6";
constexpr auto RiseButton = "Button3";
constexpr auto FallButton = "Button8";
constexpr auto StopButton = "Button6";
constexpr auto ResetButton = "Button7";
constexpr auto FallLabel = "Label5";
constexpr auto FallCounter = "Edit10";
constexpr auto FallDial = "Gauge2";
constexpr auto FallTimeReadout = "Edit8";

// The pace of the simulation.
constexpr auto SpeedPanel = "Panel9";
constexpr auto SpeedLabel = "Label3";
constexpr auto SpeedSlider = "TrackBar2";

// The information overlay: its title and credit line, the pages, and the
// page buttons in their group box.
constexpr auto InfoOverlay = "Panel12";
constexpr auto OverlayTitle = "Label8";
constexpr auto CreditLabel = "Label9";
constexpr auto InformationPage = "Image2";
constexpr auto Variant1Page = "Image4";
constexpr auto Variant2Page = "Image5";
constexpr auto ConstantsPage = "Image6";
constexpr auto InstructionsPage = "Image7";
constexpr auto PageButtonBox = "GroupBox1";
constexpr auto InformationButton = "Button10";
constexpr auto Variant1Button = "Button11";
constexpr auto Variant2Button = "Button12";
constexpr auto ConstantsButton = "Button13";
constexpr auto InstructionsButton = "Button14";
constexpr auto CloseInfoButton = "Button9";

// Controls the form did not have: the way into the measurement log, and the
// frame around the control with the keyboard focus.
constexpr auto LogButton = "measurementsButton";
constexpr auto FocusRing = "FocusRing";

// The measurement log's window: the group and date the rows belong to, the
// table, its buttons and the line that says what the last action did.
constexpr auto LogWindow = "measurementLog";
constexpr auto LogGroupEdit = "logGroupEdit";
constexpr auto LogDateEdit = "logDateEdit";
constexpr auto LogTable = "measurementTable";
constexpr auto DeleteRowsButton = "deleteRowsButton";
constexpr auto ClearLogButton = "clearLogButton";
constexpr auto CopyLogButton = "copyLogButton";
constexpr auto SaveCsvButton = "saveCsvButton";
constexpr auto LabSheetButton = "labSheetButton";
constexpr auto LogStatus = "logStatus";

// The teacher's class results: the files' buttons, the bar width, the chart
// and its exports, the table, the pooled charge and the lines about the files.
constexpr auto ClassResultsWindow = "classResults";
constexpr auto OpenLogsButton = "openLogsButton";
constexpr auto ClearClassButton = "clearClassButton";
constexpr auto BinWidthSpin = "binWidthSpin";
constexpr auto ChargeHistogram = "chargeHistogram";
constexpr auto ChartPngButton = "chartPngButton";
constexpr auto ChartPdfButton = "chartPdfButton";
constexpr auto ClassCsvButton = "classCsvButton";
constexpr auto ClassTable = "classTable";
constexpr auto PooledCharge = "pooledCharge";
constexpr auto FileMessages = "fileMessages";
constexpr auto ClassStatus = "classStatus";

// The dialogs of both: opening logs, saving a file, and the box that says a
// save failed.
constexpr auto OpenLogsDialog = "openDialog";
constexpr auto SaveDialog = "saveDialog";
constexpr auto SaveErrorMessage = "saveErrorMessage";

} // namespace ControlNames
