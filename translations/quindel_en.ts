<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Apparatus</name>
    <message>
        <source>Volt</source>
        <extracomment>Caption under the display field of the voltage source.</extracomment>
        <translation>Volts</translation>
    </message>
</context>
<context>
    <name>ChargeHistogram</name>
    <message>
        <source>Histogramm der Ladungen</source>
        <extracomment>What screen readers say the class results&apos; chart is.</extracomment>
        <translation>Histogram of the charges</translation>
    </message>
    <message>
        <source>Simulation: e = %1·10⁻¹⁹ C</source>
        <extracomment>On the chart while fewer than two measurements give a charge; %1 is the simulation&apos;s e.</extracomment>
        <translation>Simulation: e = %1·10⁻¹⁹ C</translation>
    </message>
    <message>
        <source>e = (%1 ± %2)·10⁻¹⁹ C aus %3 Messungen; Simulation: %4·10⁻¹⁹ C</source>
        <extracomment>The class&apos;s elementary charge on the chart: %1 its value, %2 its uncertainty, %3 the measurements, %4 the simulation&apos;s value.</extracomment>
        <translation>e = (%1 ± %2)·10⁻¹⁹ C from %3 measurements; simulation: %4·10⁻¹⁹ C</translation>
    </message>
    <message>
        <source>Ladungen der Klasse</source>
        <extracomment>Title of the chart of the class results.</extracomment>
        <translation>The class&apos;s charges</translation>
    </message>
    <message>
        <source>Anzahl</source>
        <extracomment>Name of the chart&apos;s upright axis: how many measurements lie in a bar.</extracomment>
        <translation>Count</translation>
    </message>
    <message>
        <source>Ladung q in 10⁻¹⁹ C</source>
        <extracomment>Name of the chart&apos;s charge axis, in units of 10⁻¹⁹ C.</extracomment>
        <translation>Charge q in 10⁻¹⁹ C</translation>
    </message>
    <message>
        <source>Noch keine Messwerte: Protokolle öffnen oder hierher ziehen</source>
        <extracomment>On the empty chart of the class results.</extracomment>
        <translation>No measurements yet: open logs or drop them here</translation>
    </message>
</context>
<context>
    <name>ClassResults</name>
    <message>
        <source>Variante unbekannt</source>
        <translation>Unknown method</translation>
    </message>
    <message>
        <source>Steigen oder Fallen fehlt</source>
        <extracomment>A row of the class results that lacks a rise or a fall phase.</extracomment>
        <translation>No rise or no fall</translation>
    </message>
    <message>
        <source>Strecke fehlt</source>
        <translation>No distance</translation>
    </message>
    <message>
        <source>Spannung fehlt</source>
        <translation>No voltage</translation>
    </message>
    <message>
        <source>Spannung beim Fallen anders als beim Steigen</source>
        <extracomment>The formula of variant 2 needs the same voltage in both phases.</extracomment>
        <translation>Another voltage in the fall than in the rise</translation>
    </message>
    <message>
        <source>Zeit kürzer als ein Bild</source>
        <extracomment>A phase of the row took less time than the screen shows one picture.</extracomment>
        <translation>A time shorter than one frame</translation>
    </message>
    <message>
        <source>keine Ladung: Fallen nicht schneller als Steigen</source>
        <extracomment>Variant 2 gives no charge when the fall is not faster than the rise.</extracomment>
        <translation>No charge: the fall is not faster than the rise</translation>
    </message>
    <message>
        <source>Ladung kleiner als e/2</source>
        <translation>Charge below e/2</translation>
    </message>
    <message>
        <source>Ladung größer als %1 e</source>
        <extracomment>%1 is the largest charge a droplet can have in the simulation, in e.</extracomment>
        <translation>Charge above %1 e</translation>
    </message>
    <message>
        <source>„%1“ ist kein Messwerte-Protokoll dieses Programms und wurde nicht gelesen.</source>
        <extracomment>One line about a file that is not a measurement log saved by this program; %1 is its name.</extracomment>
        <translation>&apos;%1&apos; is not a measurement log of this program and was not read.</translation>
    </message>
    <message>
        <source>„%1“ enthält keine Messwerte.</source>
        <extracomment>%1 is the name of a measurement log that has a header but no rows.</extracomment>
        <translation>&apos;%1&apos; holds no measurements.</translation>
    </message>
    <message>
        <source>„%1“: %2 Zeile(n) gelesen</source>
        <extracomment>One line about a measurement log read into the class results: %1 its name, %2 the rows taken.</extracomment>
        <translation>&apos;%1&apos;: %2 row(s) read</translation>
    </message>
    <message>
        <source>, %1 schon gelesen und nicht doppelt gezählt</source>
        <extracomment>Added to the line about a file: %1 rows were read before (the same file opened twice, or a log saved again) and count once.</extracomment>
        <translation>, %1 read before and not counted twice</translation>
    </message>
    <message>
        <source>, %1 unlesbar</source>
        <extracomment>Added to the line about a file: %1 rows whose fields are not numbers.</extracomment>
        <translation>, %1 unreadable</translation>
    </message>
    <message>
        <source>e aus der Klasse (10⁻¹⁹ C)</source>
        <extracomment>Lines under the pooled table: the elementary charge the class found, its uncertainty, and the value the simulation uses, in 10⁻¹⁹ C.</extracomment>
        <translation>e from the class (10⁻¹⁹ C)</translation>
    </message>
    <message>
        <source>Unsicherheit (10⁻¹⁹ C)</source>
        <translation>Uncertainty (10⁻¹⁹ C)</translation>
    </message>
    <message>
        <source>e in der Simulation (10⁻¹⁹ C)</source>
        <translation>e in the simulation (10⁻¹⁹ C)</translation>
    </message>
</context>
<context>
    <name>ClassResultsModel</name>
    <message>
        <source>Datei</source>
        <extracomment>Column of the class results: the file a row came from.</extracomment>
        <translation>File</translation>
    </message>
    <message>
        <source>q (10⁻¹⁹ C)</source>
        <extracomment>Column of the class results: the charge computed from the row.</extracomment>
        <translation>q (10⁻¹⁹ C)</translation>
    </message>
    <message>
        <source>q/e</source>
        <extracomment>Column of the class results: the charge over the simulation&apos;s e.</extracomment>
        <translation>q/e</translation>
    </message>
    <message>
        <source>n</source>
        <extracomment>Column of the class results: the nearest whole multiple of the class&apos;s e.</extracomment>
        <translation>n</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <extracomment>Column of the class results: why a row cannot be a measurement.</extracomment>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>ClassResultsWindow</name>
    <message>
        <source>Klassenauswertung</source>
        <extracomment>Title of the teacher&apos;s window that pools the class&apos;s measurement logs.</extracomment>
        <translation>Class results</translation>
    </message>
    <message>
        <source>Protokolle öffnen …</source>
        <extracomment>Button of the class results: opens the students&apos; saved logs.</extracomment>
        <translation>Open logs …</translation>
    </message>
    <message>
        <source>Die CSV-Dateien der Messwerte öffnen, mehrere auf einmal (auch hierher ziehen)</source>
        <translation>Open the CSV files of the measurement logs, several at once (or drop them here)</translation>
    </message>
    <message>
        <source>Alle entfernen</source>
        <extracomment>Button of the class results: forgets every file read.</extracomment>
        <translation>Remove all</translation>
    </message>
    <message>
        <source>&amp;Balkenbreite:</source>
        <extracomment>Label of the width of the chart&apos;s bars, in 10⁻¹⁹ C.</extracomment>
        <translation>&amp;Bar width:</translation>
    </message>
    <message>
        <source>Diagramm als PNG …</source>
        <extracomment>Buttons of the class results: save the chart or the table.</extracomment>
        <translation>Chart as PNG …</translation>
    </message>
    <message>
        <source>Diagramm als PDF …</source>
        <translation>Chart as PDF …</translation>
    </message>
    <message>
        <source>Tabelle als CSV …</source>
        <translation>Table as CSV …</translation>
    </message>
    <message>
        <source>Gelesene Dateien</source>
        <extracomment>What screen readers call the list of lines about the files read.</extracomment>
        <translation>Files read</translation>
    </message>
    <message>
        <source>„%1“ konnte nicht gelesen werden: %2</source>
        <extracomment>One line about a file that could not be read; %1 is its name, %2 the system&apos;s reason.</extracomment>
        <translation>&apos;%1&apos; could not be read: %2</translation>
    </message>
    <message>
        <source>Messwerte (*.csv)</source>
        <extracomment>The kind of file the class results open.</extracomment>
        <translation>Measurement logs (*.csv)</translation>
    </message>
    <message>
        <source>Protokolle öffnen</source>
        <extracomment>Title of the dialog that opens the students&apos; logs.</extracomment>
        <translation>Open logs</translation>
    </message>
    <message>
        <source>Diagramm als PNG speichern</source>
        <extracomment>Title of the dialog that saves the class&apos;s chart as a picture.</extracomment>
        <translation>Save the chart as PNG</translation>
    </message>
    <message>
        <source>klassenauswertung.png</source>
        <extracomment>The proposed file name of the class&apos;s chart.</extracomment>
        <translation>class-results.png</translation>
    </message>
    <message>
        <source>PNG-Bilder (*.png)</source>
        <translation>PNG pictures (*.png)</translation>
    </message>
    <message>
        <source>Diagramm als PDF speichern</source>
        <translation>Save the chart as PDF</translation>
    </message>
    <message>
        <source>klassenauswertung.pdf</source>
        <translation>class-results.pdf</translation>
    </message>
    <message>
        <source>Tabelle als CSV speichern</source>
        <translation>Save the table as CSV</translation>
    </message>
    <message>
        <source>klassenauswertung.csv</source>
        <extracomment>The proposed file name of the class&apos;s pooled table.</extracomment>
        <translation>class-results.csv</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Simulation des Öltröpfchenversuchs mit Steigen und Fallen.</source>
        <translation>Simulation of the rise-and-fall oil-drop experiment.</translation>
    </message>
    <message>
        <source>Diese Hilfe anzeigen.</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>Die Version anzeigen.</source>
        <translation>Show the version.</translation>
    </message>
    <message>
        <source>FAKTOR</source>
        <translation>FACTOR</translation>
    </message>
    <message>
        <source>Im Vollbild starten (F11 verlässt es).</source>
        <translation>Start in full screen (F11 leaves it).</translation>
    </message>
    <message>
        <source>unerwartetes Argument „%1“</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Mit dieser Vergrößerung starten: eine Zahl von %1 bis %2 (1 ist die entworfene Größe; nie größer, als das Fenster fasst) oder „fit“, die größte, die ins Fenster passt, auch nach jeder Größenänderung. Ohne diese Angabe gilt „fit“.</source>
        <extracomment>Help of --zoom; %1 and %2 are the smallest and the largest zoom, written with the language&apos;s decimal sign. Quote &quot;fit&quot; as the language&apos;s messages quote.</extracomment>
        <translation>Start at this zoom: a number from %1 to %2 (1 is the designed size; never larger than the window holds), or &apos;fit&apos;, the largest that fits the window, also after every resize. Without this option, &apos;fit&apos; applies.</translation>
    </message>
    <message>
        <source>--zoom erwartet eine Zahl von %1 bis %2 oder „fit“, nicht „%3“</source>
        <extracomment>%1 and %2 are the smallest and the largest zoom, %3 what was given.</extracomment>
        <translation>--zoom takes a number from %1 to %2 or &apos;fit&apos;, not &apos;%3&apos;</translation>
    </message>
    <message>
        <source>keine grafische Oberfläche, auf der sich das Fenster öffnen ließe (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)</source>
        <extracomment>Why the program ends at once when started without a desktop.</extracomment>
        <translation>no graphical display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)</translation>
    </message>
    <message>
        <source>Die Tröpfchen jedes Sprühens aus dieser Zahl (eine ganze Zahl ab 0): gleiche Radien, Ladungen, Orte und Reihenfolge auf jedem Rechner und bei jedem Start.</source>
        <translation>The droplets of every spray from this number (a whole number from 0): the same radii, charges, places and order on every computer and at every start.</translation>
    </message>
    <message>
        <source>Für die Lehrkraft: die Messwerte zeigen für das markierte Tröpfchen seine wahre Ladungszahl n, seine Ladung n·e und seinen Radius; die Klassenauswertung öffnet sich (Strg+K).</source>
        <translation>For the teacher: the log shows the marked droplet&apos;s true charge number n, its charge n·e and its radius; the class results open (Ctrl+K).</translation>
    </message>
    <message>
        <source>--seed erwartet eine ganze Zahl ab 0, nicht „%1“</source>
        <translation>--seed takes a whole number from 0, not &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 oder %2</source>
        <extracomment>Joins the last of several choices to those before it (%1, a list separated by commas) and %2 the last.</extracomment>
        <translation>%1 or %2</translation>
    </message>
    <message>
        <source>Die Sprache: %1. Ohne diese Angabe gilt die Sprache des Desktops.</source>
        <extracomment>Help of --lang; %1 lists the languages, each with its name for itself, e.g. &quot;de (Deutsch) or en (English)&quot;.</extracomment>
        <translation>The language: %1. Without it, the desktop&apos;s language decides.</translation>
    </message>
    <message>
        <source>--lang erwartet %1, nicht „%2“</source>
        <extracomment>%1 lists the languages (&quot;de or en&quot;), %2 is what was given.</extracomment>
        <translation>--lang takes %1, not &apos;%2&apos;</translation>
    </message>
</context>
<context>
    <name>Confirm</name>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>InfoOverlay</name>
    <message>
        <source>Der Quindel-Versuch   -   Steigen und Fallen im elektrischen Feld</source>
        <extracomment>Title of the information overlay, three blanks each side of the dash (518 px at 16 px bold). &quot;Quindel-Versuch&quot; is the program&apos;s name.</extracomment>
        <translation>Quindel-Versuch   -   Rising and Falling in an Electric Field</translation>
    </message>
    <message>
        <source>Quindel-Versuch 2026</source>
        <extracomment>Credit line at the lower right of the overlay (145 px).</extracomment>
        <translation>Quindel-Versuch 2026</translation>
    </message>
    <message>
        <source>Infobox</source>
        <extracomment>Caption of the frame around the page buttons.</extracomment>
        <translation>Info box</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Versuchsvariante 1  Fallen ohne E-Feld</source>
        <extracomment>Page button on two lines (161 x 41 px): the first variant of the measurement, in which the droplet falls with the field switched off.</extracomment>
        <translation>Method 1
Falling without E-field</translation>
    </message>
    <message>
        <source>Versuchsvariante 2 Fallen mit E-Feld</source>
        <extracomment>Page button on two lines (161 x 41 px): the second variant, in which the droplet falls in the reversed field.</extracomment>
        <translation>Method 2
Falling with E-field</translation>
    </message>
    <message>
        <source>Anleitung</source>
        <translation>Instructions</translation>
    </message>
    <message>
        <source>Konstanten</source>
        <translation>Constants</translation>
    </message>
    <message>
        <source>Infobox schließen</source>
        <translation>Close info box</translation>
    </message>
    <message>
        <source>Warum man das Tröpfchen steigen und fallen lässt, statt es schweben zu lassen, und die beiden Varianten des Fallens.</source>
        <translation>Why the droplet is made to rise and fall instead of being held stationary, and the two ways of letting it fall.</translation>
    </message>
    <message>
        <source>Versuchsvariante 1: Fallen ohne E-Feld</source>
        <translation>Method 1: falling without E-field</translation>
    </message>
    <message>
        <source>Kräfte beim Steigen und Fallen ohne Feld. Ergebnis: q = 18 pi d Wurzel aus (eta hoch 3 durch 2 rho g) mal (v Steig plus v Fall) mal Wurzel aus v Fall, geteilt durch U K.</source>
        <translation>Forces while rising and while falling without a field. Result: q = 18 pi d times the square root of (eta cubed over 2 rho g) times (v rise plus v fall) times the square root of v fall, divided by U C.</translation>
    </message>
    <message>
        <source>Versuchsvariante 2: Fallen mit E-Feld</source>
        <translation>Method 2: falling with E-field</translation>
    </message>
    <message>
        <source>Kräfte beim Steigen und beim Fallen im umgepolten Feld. Ergebnis: q = 4,5 pi d Wurzel aus (eta hoch 3 durch rho g) mal (v Fall plus v Steig) mal Wurzel aus (v Fall minus v Steig), geteilt durch U K.</source>
        <translation>Forces while rising and while falling in the reversed field. Result: q = 4.5 pi d times the square root of (eta cubed over rho g) times (v fall plus v rise) times the square root of (v fall minus v rise), divided by U C.</translation>
    </message>
    <message>
        <source>Dichte des Öls 875,3 kg pro Kubikmeter; Fallbeschleunigung 9,81 m pro Quadratsekunde; Plattenabstand 6 mal 10 hoch minus 3 m; Viskosität der Luft 1,8 mal 10 hoch minus 5 Newtonsekunden pro Quadratmeter; ein Skalenteil 10 hoch minus 5 m.</source>
        <translation>Density of the oil 875.3 kg per cubic metre; gravitational acceleration 9.81 m per second squared; plate separation 6 times 10 to the minus 3 m; viscosity of air 1.8 times 10 to the minus 5 newton seconds per square metre; one scale division 10 to the minus 5 m.</translation>
    </message>
    <message>
        <source>Variante wählen, Skala einschalten, Tröpfchen steigen lassen, an einer Linie Fallen drücken, an einer unteren Linie Steigen drücken, wiederholen, Stopp drücken und die summierten Zeiten durch die Anzahl der Durchgänge teilen.</source>
        <translation>Choose the method, switch the scale on, let a droplet rise, press Fall at a line, press Rise at a lower line, repeat, press Stop and divide each summed time by its own count, the number after Rise time or Fall time.</translation>
    </message>
</context>
<context>
    <name>InfoPage</name>
    <message>
        <source>Steig</source>
        <extracomment>Subscript of v_Steig, the droplet&apos;s constant speed while it rises.</extracomment>
        <translation>rise</translation>
    </message>
    <message>
        <source>Fall</source>
        <extracomment>Subscript of v_Fall, the droplet&apos;s constant speed while it falls.</extracomment>
        <translation>fall</translation>
    </message>
    <message>
        <source>Öl</source>
        <extracomment>Subscript of rho_Öl, the density of the oil.</extracomment>
        <translation>oil</translation>
    </message>
    <message>
        <source>K</source>
        <extracomment>Subscript of U_K, the voltage across the capacitor (Kondensator).</extracomment>
        <translation>C</translation>
    </message>
    <message>
        <source>g</source>
        <extracomment>Subscript of F_g, the droplet&apos;s weight.</extracomment>
        <translation>g</translation>
    </message>
    <message>
        <source>el</source>
        <extracomment>Subscript of F_el, the electric force on the droplet.</extracomment>
        <translation>el</translation>
    </message>
    <message>
        <source>Reib</source>
        <extracomment>Subscript of F_Reib, the air&apos;s drag on the droplet (Reibung, friction).</extracomment>
        <translation>d</translation>
    </message>
    <message>
        <source>Reib1</source>
        <extracomment>Subscript of F_Reib1, the drag while the droplet rises.</extracomment>
        <translation>d1</translation>
    </message>
    <message>
        <source>Reib2</source>
        <extracomment>Subscript of F_Reib2, the drag while the droplet falls in the reversed field.</extracomment>
        <translation>d2</translation>
    </message>
    <message>
        <source>Masse des Tröpfchens (Radius %1):</source>
        <extracomment>Label of the formula for the droplet&apos;s mass; %1 stands for the symbol r.</extracomment>
        <translation>Mass of the droplet (radius %1):</translation>
    </message>
    <message>
        <source>Gewichtskraft:</source>
        <translation>Weight:</translation>
    </message>
    <message>
        <source>Reibungskraft:</source>
        <translation>Drag force:</translation>
    </message>
    <message>
        <source>4,5</source>
        <extracomment>The factor 4.5 of the charge formula, with the language&apos;s decimal sign.</extracomment>
        <translation>4.5</translation>
    </message>
    <message>
        <source>Für die Ladung des Tröpfchens folgt:</source>
        <extracomment>Caption above the framed charge formula.</extracomment>
        <translation>This gives the charge of the droplet:</translation>
    </message>
    <message>
        <source>Steigen</source>
        <extracomment>Heading of the force diagram of the rising droplet.</extracomment>
        <translation>Rising</translation>
    </message>
    <message>
        <source>Fallen</source>
        <extracomment>Heading of the force diagram of the falling droplet.</extracomment>
        <translation>Falling</translation>
    </message>
    <message>
        <source>Elektrische Kraft:</source>
        <translation>Electric force:</translation>
    </message>
</context>
<context>
    <name>LabSheet</name>
    <message>
        <source>Protokoll: Öltröpfchenversuch (Steigen und Fallen)</source>
        <translation>Lab sheet: the oil-drop experiment (rising and falling)</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Klasse:</source>
        <translation>Class:</translation>
    </message>
    <message>
        <source>Datum:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Messwerte</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Konstanten</source>
        <translation>Constants</translation>
    </message>
    <message>
        <source>1 Skalenteil</source>
        <translation>1 scale division</translation>
    </message>
    <message>
        <source>Geschwindigkeiten aus der Strecke s und den Zeiten: %1 = s · Anzahl / t Steigen, %2 = s · Anzahl / t Fallen.</source>
        <translation>Speeds from the distance s and the times: %1 = s · rises / t rise, %2 = s · falls / t fall.</translation>
    </message>
    <message>
        <source>Formeln</source>
        <translation>Formulas</translation>
    </message>
    <message>
        <source>Variante %1</source>
        <translation>Method %1</translation>
    </message>
    <message>
        <source>Rechenbeispiel</source>
        <translation>Worked example</translation>
    </message>
    <message>
        <source>Annahmen des Modells</source>
        <translation>The model&apos;s assumptions</translation>
    </message>
    <message>
        <source>Die Reibung folgt dem Gesetz von Stokes, ohne Schlupfkorrektur.</source>
        <translation>The drag follows Stokes&apos; law, without slip correction.</translation>
    </message>
    <message>
        <source>Der Auftrieb in Luft ist vernachlässigt; die Simulation kennt keine brownsche Bewegung.</source>
        <translation>Buoyancy in air is neglected; the simulation has no Brownian motion.</translation>
    </message>
    <message>
        <source>Die obere Platte ist +: Ein Tröpfchen, das im Feld steigt, ist negativ geladen.</source>
        <translation>The top plate is +: a droplet that rises in the field is negatively charged.</translation>
    </message>
    <message>
        <source>dd.MM.yyyy</source>
        <extracomment>The date on the lab sheet, as QDate::toString takes it.</extracomment>
        <translation>d MMMM yyyy</translation>
    </message>
    <message>
        <source>(in der Simulation)</source>
        <translation>(in the simulation)</translation>
    </message>
    <message>
        <source>(exakt, SI seit 2019)</source>
        <translation>(exact, SI since 2019)</translation>
    </message>
    <message>
        <source>Die Simulation rechnet mit dem älteren Wert. Beide unterscheiden sich um %1 des Werts. Schon %2 Reaktionszeit bei %3 gestoppter Zeit sind %4 Unsicherheit, rund %5-mal mehr: Eine Messung kann den Unterschied nicht sehen.</source>
        <translation>The simulation computes with the older value. The two differ by %1 of the value. A reaction time of just %2 in a timed %3 is %4 uncertainty, some %5 times more: no measurement can see the difference.</translation>
    </message>
    <message>
        <source>Ein Tröpfchen mit r = %1 und q = %2 e (Variante %3), gestoppt über zwei Skalenteile:</source>
        <translation>A droplet with r = %1 and q = %2 e (method %3), timed over two scale divisions:</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Deutsch</source>
        <extracomment>This language&apos;s name in itself, as a list of languages shows it to those who speak it (English, Français, ...).</extracomment>
        <translation>English</translation>
    </message>
</context>
<context>
    <name>LogExport</name>
    <message>
        <source>Gruppe</source>
        <extracomment>Column of the saved measurement log: who measured.</extracomment>
        <translation>Group</translation>
    </message>
    <message>
        <source>Datum</source>
        <extracomment>Column of the saved measurement log: the day of the measurement.</extracomment>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>LogWindow</name>
    <message>
        <source>Messwerte</source>
        <extracomment>Title of the window with the measurement log.</extracomment>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Zeile löschen</source>
        <extracomment>Button of the measurement log: deletes the selected rows.</extracomment>
        <translation>Delete rows</translation>
    </message>
    <message>
        <source>Die gewählten Zeilen löschen (Entf)</source>
        <translation>Delete the selected rows (Del)</translation>
    </message>
    <message>
        <source>Alle löschen …</source>
        <extracomment>Button of the measurement log: clears it after a question.</extracomment>
        <translation>Clear all …</translation>
    </message>
    <message>
        <source>Alle Messwerte löschen?</source>
        <extracomment>Asked before the measurement log is cleared.</extracomment>
        <translation>Delete all measurements?</translation>
    </message>
    <message>
        <source>Alle löschen</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Kopieren</source>
        <extracomment>Button of the measurement log: copies rows for a spreadsheet.</extracomment>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Die gewählten Zeilen, sonst alle, für eine Tabellenkalkulation kopieren (Strg+C)</source>
        <translation>Copy the selected rows, or else all, for a spreadsheet (Ctrl+C)</translation>
    </message>
    <message>
        <source>Als CSV speichern …</source>
        <extracomment>Button of the measurement log: saves it as a CSV file.</extracomment>
        <translation>Save as CSV …</translation>
    </message>
    <message>
        <source>Messwerte als CSV speichern</source>
        <extracomment>Title of the dialog that saves the measurement log.</extracomment>
        <translation>Save measurements as CSV</translation>
    </message>
    <message>
        <source>messwerte.csv</source>
        <extracomment>The proposed file name of the saved measurement log.</extracomment>
        <translation>measurements.csv</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Protokoll als PDF …</source>
        <extracomment>Button of the measurement log: writes the lab sheet.</extracomment>
        <translation>Lab sheet as PDF …</translation>
    </message>
    <message>
        <source>Protokoll als PDF speichern</source>
        <extracomment>Title of the dialog that saves the lab sheet.</extracomment>
        <translation>Save lab sheet as PDF</translation>
    </message>
    <message>
        <source>protokoll.pdf</source>
        <extracomment>The proposed file name of the lab sheet.</extracomment>
        <translation>lab-sheet.pdf</translation>
    </message>
    <message>
        <source>PDF-Dateien (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Namen oder Gruppe</source>
        <extracomment>Placeholder of the field for the students&apos; names or group in the measurement log.</extracomment>
        <translation>Names or group</translation>
    </message>
    <message>
        <source>&amp;Name/Gruppe:</source>
        <extracomment>Label of the field for the students&apos; names or group.</extracomment>
        <translation>&amp;Names/group:</translation>
    </message>
    <message>
        <source>&amp;Datum:</source>
        <extracomment>Label of the date field of the measurement log.</extracomment>
        <translation>&amp;Date:</translation>
    </message>
    <message>
        <source>Gespeichert: %1</source>
        <extracomment>Said in the measurement log&apos;s window after a file was saved; %1 is its path.</extracomment>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Die Datei „%1“ wurde nicht gespeichert.</source>
        <extracomment>Said when a file could not be saved, in one sentence; %1 is the file&apos;s path, %2 the system&apos;s reason (such as a full disk).</extracomment>
        <translation>The file “%1” was not saved.</translation>
    </message>
    <message>
        <source>Die Datei „%1“ wurde nicht gespeichert: %2</source>
        <translation>The file “%1” was not saved: %2</translation>
    </message>
    <message>
        <source>Heruntergeladen: %1</source>
        <extracomment>Said in the measurement log&apos;s window once the browser has the file to download; %1 is its name.</extracomment>
        <translation>Downloaded: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Quindel-Versuch:    Steigen &lt;--&gt; Fallen</source>
        <extracomment>The window&apos;s caption: the program&apos;s name, which stays, four blanks, and the two phases of the measurement.</extracomment>
        <translation>Quindel-Versuch:    Rising &lt;--&gt; Falling</translation>
    </message>
    <message>
        <source>Info</source>
        <extracomment>Button that opens the information pages (67 px).</extracomment>
        <translation>Info</translation>
    </message>
    <message>
        <source>Ende</source>
        <extracomment>Button that ends the program (67 px wide).</extracomment>
        <translation>Quit</translation>
    </message>
    <message>
        <source> Spannung </source>
        <extracomment>Heading over the voltage slider, one blank each side (78 px).</extracomment>
        <translation> Voltage </translation>
    </message>
    <message>
        <source>Sprühen</source>
        <extracomment>Button that sprays five oil droplets into the capacitor (99 px).</extracomment>
        <translation>Spray</translation>
    </message>
    <message>
        <source>Löschen</source>
        <extracomment>Button that removes all droplets (99 px).</extracomment>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Fallbewegung</source>
        <extracomment>Heading of the choice how the droplet falls: with the field switched off or reversed (98 px).</extracomment>
        <translation>Falling</translation>
    </message>
    <message>
        <source>ohne E-Feld</source>
        <translation>without E-field</translation>
    </message>
    <message>
        <source>mit E-Feld</source>
        <translation>with E-field</translation>
    </message>
    <message>
        <source>Skalierung</source>
        <extracomment>Heading of the choice whether the magnifier shows its scale lines (75 px).</extracomment>
        <translation>Scale</translation>
    </message>
    <message>
        <source>ohne Linien</source>
        <translation>without lines</translation>
    </message>
    <message>
        <source>mit Linien</source>
        <translation>with lines</translation>
    </message>
    <message>
        <source>Steigzeit /</source>
        <extracomment>Over the rise stopwatch, followed by the number of rise phases: the summed time is divided by it (70 px).</extracomment>
        <translation>Rise time/</translation>
    </message>
    <message>
        <source>Steigen</source>
        <extracomment>Stopwatch button: the droplet rises from now on, timed on the rise stopwatch (99 px).</extracomment>
        <translation>Rise</translation>
    </message>
    <message>
        <source>Fallen</source>
        <extracomment>Stopwatch button: the droplet falls from now on, timed on the fall stopwatch (99 px).</extracomment>
        <translation>Fall</translation>
    </message>
    <message>
        <source>Stopp</source>
        <extracomment>Stopwatch button: ends the timing and shows the summed times (99 px).</extracomment>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Reset</source>
        <extracomment>Stopwatch button: clears times and counts for a new measurement (99 px).</extracomment>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Fallzeit /</source>
        <extracomment>Over the fall stopwatch, followed by the number of fall phases (60 px).</extracomment>
        <translation>Fall time/</translation>
    </message>
    <message>
        <source>Simulationsgeschw.</source>
        <extracomment>Over the slider for the pace of the simulation (118 px, may wrap).</extracomment>
        <translation>Simulation speed</translation>
    </message>
    <message>
        <source>Fallen: Zeitmessung des Fallens starten (Taste F oder Eingabetaste)</source>
        <extracomment>Tooltip of the stopwatch button &quot;Fallen&quot;. The key stays F in every language.</extracomment>
        <translation>Fall: start timing the fall (key F or Enter)</translation>
    </message>
    <message>
        <source>Steigen: Zeitmessung des Steigens starten (Taste S oder Eingabetaste)</source>
        <extracomment>Tooltip of the stopwatch button &quot;Steigen&quot;. The key stays S in every language.</extracomment>
        <translation>Rise: start timing the rise (key S or Enter)</translation>
    </message>
    <message>
        <source>Stopp: Zeitmessung beenden und Zeiten anzeigen (Taste P)</source>
        <extracomment>Tooltip of the stopwatch button &quot;Stopp&quot;. The key stays P in every language.</extracomment>
        <translation>Stop: stop timing and show the times (key P)</translation>
    </message>
    <message>
        <source>Reset: neue Messung vorbereiten (Taste R)</source>
        <extracomment>Tooltip of the stopwatch button &quot;Reset&quot;. The key stays R in every language.</extracomment>
        <translation>Reset: get ready for a new measurement (key R)</translation>
    </message>
    <message>
        <source>Spannung</source>
        <translation>Voltage</translation>
    </message>
    <message>
        <source>Plattenspannung einstellen: oben 500 Volt, unten 0 Volt</source>
        <translation>Set the plate voltage: 500 volts at the top, 0 volts at the bottom</translation>
    </message>
    <message>
        <source>Pfeil nach oben: 1 Volt mehr, Pfeil nach unten: 1 Volt weniger</source>
        <translation>Up arrow: 1 volt more, down arrow: 1 volt less</translation>
    </message>
    <message>
        <source>Spannung in Volt</source>
        <translation>Voltage in volts</translation>
    </message>
    <message>
        <source>Simulationsgeschwindigkeit</source>
        <translation>Simulation speed</translation>
    </message>
    <message>
        <source>Von 0,1 bis 6,0; links langsam, rechts schnell</source>
        <extracomment>The speed factor&apos;s range, written with the language&apos;s decimal sign.</extracomment>
        <translation>From 0.1 to 6.0; slow on the left, fast on the right</translation>
    </message>
    <message>
        <source>Steigzeit</source>
        <translation>Rise time</translation>
    </message>
    <message>
        <source>Fallzeit</source>
        <translation>Fall time</translation>
    </message>
    <message>
        <source>Anzahl Steigphasen</source>
        <translation>Number of rises</translation>
    </message>
    <message>
        <source>Anzahl Fallphasen</source>
        <translation>Number of falls</translation>
    </message>
    <message>
        <source>Stoppuhr Steigzeit</source>
        <translation>Rise time stopwatch</translation>
    </message>
    <message>
        <source>Stoppuhr Fallzeit</source>
        <translation>Fall time stopwatch</translation>
    </message>
    <message>
        <source>Ein Umlauf entspricht 10 Sekunden</source>
        <translation>One full turn is 10 seconds</translation>
    </message>
    <message>
        <source>Lupe</source>
        <translation>Magnifier</translation>
    </message>
    <message>
        <source>Blick durch die Lupe auf die Öltröpfchen zwischen den Kondensatorplatten; die Skalenlinien liegen 1·10⁻⁵ m auseinander</source>
        <translation>View of the oil droplets through the magnifier, between the capacitor plates; the scale lines are 1·10⁻⁵ m apart</translation>
    </message>
    <message>
        <source>Versuchsaufbau</source>
        <translation>Apparatus</translation>
    </message>
    <message>
        <source>Plattenkondensator mit Lupe und Spannungsquelle; obere Platte rot (plus), untere Platte blau (minus)</source>
        <translation>Parallel-plate capacitor with magnifier and voltage source; top plate red (plus), bottom plate blue (minus)</translation>
    </message>
    <message>
        <source>Umgepolte Spannungsquelle</source>
        <translation>Voltage source reversed</translation>
    </message>
    <message>
        <source>%1 Volt</source>
        <extracomment>What a screen reader says for the voltage; %1 is the number.</extracomment>
        <translation>%1 volts</translation>
    </message>
    <message>
        <source>%1 %</source>
        <extracomment>What a screen reader says for a stopwatch dial; %1 is the percent.</extracomment>
        <translation>%1%</translation>
    </message>
    <message>
        <source>Info: Erklärungen, Formeln und Anleitung
Strg+Plus / Strg+Minus: größer / kleiner, Strg+0: fensterfüllend, F11: Vollbild</source>
        <extracomment>Tooltip of &quot;Info&quot;: what it opens, then the zoom and full-screen keys (Strg is the German Ctrl).</extracomment>
        <translation>Info: explanations, formulas and instructions
Ctrl+Plus / Ctrl+Minus: larger / smaller, Ctrl+0: fill the window, F11: full screen</translation>
    </message>
    <message>
        <source>Spannung fein einstellen</source>
        <translation>Fine-tune the voltage</translation>
    </message>
    <message>
        <source>Messwerte</source>
        <extracomment>Button that opens the measurement log; the box is 110 pixels wide.</extracomment>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Messwerte: jede Messung, die „Stopp“ beendet, als Tabelle (Strg+M)</source>
        <extracomment>Tooltip of &quot;Messwerte&quot; (Strg is the German Ctrl).</extracomment>
        <translation>Measurements: every measurement that &quot;Stop&quot; ends, as a table (Ctrl+M)</translation>
    </message>
    <message>
        <source>Die Messwerte wurden weder kopiert noch gespeichert. Beim Beenden gehen sie verloren.</source>
        <extracomment>Asked when the program is ended while the measurement log holds rows that were neither copied nor saved.</extracomment>
        <translation>The measurements have been neither copied nor saved. Quitting loses them.</translation>
    </message>
    <message>
        <source>Trotzdem beenden</source>
        <extracomment>The button that ends the program all the same.</extracomment>
        <translation>Quit anyway</translation>
    </message>
    <message>
        <source>Das Programm wurde zuletzt unerwartet beendet, als Messwerte weder kopiert noch gespeichert waren (Zeilen: %1). Sollen sie wiederhergestellt werden?</source>
        <extracomment>Asked at start-up when the program ended unexpectedly (a crash, a power cut) while the measurement log held rows that were neither copied nor saved.</extracomment>
        <translation>The program last ended unexpectedly while measurements had been neither copied nor saved (rows: %1). Restore them?</translation>
    </message>
    <message>
        <source>Wiederherstellen</source>
        <extracomment>The button that takes the rows back into the measurement log.</extracomment>
        <translation>Restore</translation>
    </message>
</context>
<context>
    <name>MeasurementLog</name>
    <message>
        <source>Nr.</source>
        <extracomment>Column of the measurement log: the row&apos;s number.</extracomment>
        <translation>No.</translation>
    </message>
    <message>
        <source>Uhrzeit</source>
        <extracomment>Column of the measurement log: the time of day of &quot;Stopp&quot;.</extracomment>
        <translation>Time</translation>
    </message>
    <message>
        <source>Variante</source>
        <extracomment>Column of the measurement log: 1 (fall without field) or 2 (in the reversed field).</extracomment>
        <translation>Method</translation>
    </message>
    <message>
        <source>U Steigen (V)</source>
        <translation>U rise (V)</translation>
    </message>
    <message>
        <source>U Fallen (V)</source>
        <translation>U fall (V)</translation>
    </message>
    <message>
        <source>Anzahl Steigen</source>
        <extracomment>Column of the measurement log: how many rise phases.</extracomment>
        <translation>Rises</translation>
    </message>
    <message>
        <source>t Steigen (s)</source>
        <translation>t rise (s)</translation>
    </message>
    <message>
        <source>Anzahl Fallen</source>
        <extracomment>Column of the measurement log: how many fall phases.</extracomment>
        <translation>Falls</translation>
    </message>
    <message>
        <source>t Fallen (s)</source>
        <translation>t fall (s)</translation>
    </message>
    <message>
        <source>Simulationsgeschw.</source>
        <extracomment>Column of the measurement log: the speed factor of &quot;Simulationsgeschw.&quot;.</extracomment>
        <translation>Simulation speed</translation>
    </message>
    <message>
        <source>Tröpfchen</source>
        <extracomment>Column of the measurement log: the number of the marked droplet.</extracomment>
        <translation>Droplet</translation>
    </message>
    <message>
        <source>n (wahr)</source>
        <extracomment>Column of the teacher&apos;s measurement log: the marked droplet&apos;s true charge in elementary charges.</extracomment>
        <translation>n (true)</translation>
    </message>
    <message>
        <source>n·e (10⁻¹⁹ C)</source>
        <extracomment>Column of the teacher&apos;s measurement log: the charge a student should find for the marked droplet, n times e, in units of 10⁻¹⁹ C.</extracomment>
        <translation>n·e (10⁻¹⁹ C)</translation>
    </message>
    <message>
        <source>r (µm, wahr)</source>
        <extracomment>Column of the teacher&apos;s measurement log: the marked droplet&apos;s true radius.</extracomment>
        <translation>r (µm, true)</translation>
    </message>
    <message>
        <source>Strecke (Skt.)</source>
        <extracomment>Column of the measurement log: the timed distance in scale divisions.</extracomment>
        <translation>Distance (div.)</translation>
    </message>
    <message>
        <source>Markierung gewechselt</source>
        <extracomment>Note in the measurement log&apos;s droplet column: the student marked another droplet while the measurement ran, so the row may mix two droplets.</extracomment>
        <translation>mark changed</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Vollbild</source>
        <extracomment>The page&apos;s button that shows the program on the whole screen (touch screens).</extracomment>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Quindel-Versuch ist beendet.</source>
        <extracomment>Shown on the web page once &quot;Ende&quot; has ended the program; a browser tab cannot close itself.</extracomment>
        <translation>Quindel-Versuch has ended.</translation>
    </message>
    <message>
        <source>Neu starten</source>
        <extracomment>The page&apos;s button that starts the program again after &quot;Ende&quot;.</extracomment>
        <translation>Start again</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source>s</source>
        <extracomment>Unit of the stopwatch readouts, right after the number (12,50s).</extracomment>
        <translation>s</translation>
    </message>
</context>
</TS>
