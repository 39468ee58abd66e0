<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>ChartGestures</name>
    <message>
        <source>Werte unter dem Zeiger</source>
        <translation>Values under the pointer</translation>
    </message>
</context>
<context>
    <name>ReadTimePlayer</name>
    <message>
        <source>Ablesezeit abspielen</source>
        <translation>Play reading time</translation>
    </message>
    <message>
        <source>Anhalten</source>
        <translation>Stop</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Start-Temperatur Kaffee (schwarz)  </source>
        <translation>Initial coffee temperature (black)  </translation>
    </message>
    <message>
        <source>Milchtemperatur [ °C ]</source>
        <translation>Milk temperature [ °C ]</translation>
    </message>
    <message>
        <source>Raumtemperatur [ °C ]</source>
        <translation>Room temperature [ °C ]</translation>
    </message>
    <message>
        <source>Zeitpunkt der Mischung [ Minuten]</source>
        <translation>Time of mixing [ minutes ]</translation>
    </message>
    <message>
        <source>Milchanteil in Prozent</source>
        <translation>Milk share in percent</translation>
    </message>
    <message>
        <source>Abkühlungskoeffizient [ 1/min ]</source>
        <translation>Cooling coefficient [ 1/min ]</translation>
    </message>
    <message>
        <source>AbleseZeitpunkt (Minuten)</source>
        <translation>Reading time (minutes)</translation>
    </message>
    <message>
        <source>Kaffee-schwarz Temperatur [ °C ]</source>
        <translation>Black coffee temperature [ °C ]</translation>
    </message>
    <message>
        <source>( grau )</source>
        <translation>( grey )</translation>
    </message>
    <message>
        <source>Brauntrunk      mischen - abkühlen</source>
        <translation>Brauntrunk      mix, then cool</translation>
    </message>
    <message>
        <source>( rot )</source>
        <translation>( red )</translation>
    </message>
    <message>
        <source>Brauntrunk      abkühlen -  mischen</source>
        <translation>Brauntrunk      cool, then mix</translation>
    </message>
    <message>
        <source>( blau )</source>
        <translation>( blue )</translation>
    </message>
    <message>
        <source>Reset - Startwerte</source>
        <translation>Reset - start values</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Infobox schließen</source>
        <translation>Close info box</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Zoom In</translation>
    </message>
    <message>
        <source>Verkleinern</source>
        <translation>Zoom Out</translation>
    </message>
    <message>
        <source>Originalgröße</source>
        <translation>Actual Size</translation>
    </message>
    <message>
        <source>Vollbild</source>
        <translation>Full Screen</translation>
    </message>
    <message>
        <source>Vollbild beenden</source>
        <translation>Exit Full Screen</translation>
    </message>
    <message>
        <source>gezogener Text</source>
        <translation>dropped text</translation>
    </message>
</context>
<context>
    <name>accessibility</name>
    <message>
        <source>%1 Minute</source>
        <translation>%1 minute</translation>
    </message>
    <message>
        <source>%1 Minuten</source>
        <translation>%1 minutes</translation>
    </message>
    <message>
        <source>Nach %1 hat der schwarze Kaffee %2 °C (graue Kurve), der sofort gemischte und dann abgekühlte Milchkaffee %3 °C (rote Kurve) und der erst abgekühlte und nach %4 gemischte Milchkaffee %5 °C (blaue Kurve).</source>
        <translation>After %1 the black coffee is at %2 °C (grey curve), the coffee mixed at once and then cooled at %3 °C (red curve), and the coffee cooled first and mixed after %4 at %5 °C (blue curve).</translation>
    </message>
    <message>
        <source>%1 (graue Kurve)</source>
        <translation>%1 (grey curve)</translation>
    </message>
    <message>
        <source>%1 (rote Kurve)</source>
        <translation>%1 (red curve)</translation>
    </message>
    <message>
        <source>%1 (blaue Kurve)</source>
        <translation>%1 (blue curve)</translation>
    </message>
    <message>
        <source>Temperaturverlauf über 40 Minuten</source>
        <translation>Temperatures over 40 minutes</translation>
    </message>
    <message>
        <source>Modellgrößen</source>
        <translation>Model quantities</translation>
    </message>
    <message>
        <source>Ablesung</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>Bedienung</source>
        <translation>Controls</translation>
    </message>
</context>
<context>
    <name>diagram</name>
    <message>
        <source>Zeit [Min]</source>
        <translation>Time [min]</translation>
    </message>
    <message>
        <source>Temp [°C]</source>
        <translation>Temp [°C]</translation>
    </message>
</context>
<context>
    <name>infopicture</name>
    <message>
        <source>Das Mischungsproblem</source>
        <translation>The Mixing Problem</translation>
    </message>
    <message>
        <source>Heißer schwarzer Kaffee wird mit kalter Milch gemischt, damit der Kaffee kühler und nach einer gewissen Zeit trinkbar wird. Dabei unterscheidet man zwei Methoden des Mischens.</source>
        <translation>Hot black coffee is mixed with cold milk so that the coffee becomes cooler and, after a while, drinkable. There are two ways of mixing.</translation>
    </message>
    <message>
        <source>Methode 1:</source>
        <translation>Method 1:</translation>
    </message>
    <message>
        <source>Die Milch wird sofort in den Kaffee gegeben, und der so entstandene Milchkaffee kühlt eine Zeitspanne (Δt) lang ab.</source>
        <translation>The milk is added to the coffee at once, and the coffee with milk then cools for a period of time (Δt).</translation>
    </message>
    <message>
        <source>Methode 2:</source>
        <translation>Method 2:</translation>
    </message>
    <message>
        <source>Der Kaffee kühlt zuerst während der Zeitspanne Δt ab; erst danach wird die Milch hinzugegeben.</source>
        <translation>The coffee first cools for the period Δt; only then is the milk added.</translation>
    </message>
    <message>
        <source>Frage:</source>
        <translation>Question:</translation>
    </message>
    <message>
        <source>Erreicht der Milchkaffee nach der Zeitspanne Δt bei beiden Methoden dieselbe Temperatur, oder führt eine der beiden Methoden schneller zu einem kühleren Getränk?</source>
        <translation>After the period Δt, does the coffee with milk reach the same temperature with both methods, or does one of them give a cooler drink sooner?</translation>
    </message>
</context>
<context>
    <name>measured::MeasuredCommands</name>
    <message>
        <source>Messwerte öffnen</source>
        <translation>Open Measurements</translation>
    </message>
    <message>
        <source>Messwerte (*.csv *.tsv *.txt);;Alle Dateien (*)</source>
        <translation>Measurements (*.csv *.tsv *.txt);;All Files (*)</translation>
    </message>
    <message>
        <source>Messwerte öffnen …</source>
        <translation>Open Measurements …</translation>
    </message>
    <message>
        <source>Messwerte einfügen</source>
        <translation>Paste Measurements</translation>
    </message>
    <message>
        <source>Messreihen zuordnen …</source>
        <translation>Assign Series …</translation>
    </message>
    <message>
        <source>An Messwerte anpassen</source>
        <translation>Fit to Measurements</translation>
    </message>
    <message>
        <source>Messwerte entfernen</source>
        <translation>Remove Measurements</translation>
    </message>
    <message>
        <source>Die Datei %1 lässt sich nicht öffnen.</source>
        <translation>The file %1 cannot be opened.</translation>
    </message>
    <message>
        <source>Die Datei %1 ist zu groß: Messwerte lassen sich aus Dateien bis 64 MiB lesen.</source>
        <translation>The file %1 is too large: measurements can be read from files of up to 64 MiB.</translation>
    </message>
    <message>
        <source>Die Datei %1 ließ sich nicht ganz lesen.</source>
        <translation>The file %1 could not be read completely.</translation>
    </message>
    <message>
        <source>Die Datei %1 enthält keine lesbaren Messwerte.

%2</source>
        <translation>The file %1 contains no readable measurements.

%2</translation>
    </message>
    <message>
        <source>Der eingefügte Text enthält keine lesbaren Messwerte.

%1</source>
        <translation>The pasted text contains no readable measurements.

%1</translation>
    </message>
    <message>
        <source>Die Zwischenablage enthält keine Tabelle. Kopieren Sie die Spalten mit Zeit und Temperatur, zum Beispiel aus einer Tabellenkalkulation, und fügen Sie sie dann ein.</source>
        <translation>The clipboard holds no table. Copy the columns of time and temperature, for example from a spreadsheet, and then paste them.</translation>
    </message>
    <message>
        <source>Zwischenablage</source>
        <translation>clipboard</translation>
    </message>
    <message>
        <source>Keine Messreihe ist dem schwarzen Kaffee zugeordnet. Laden Sie Messwerte oder ordnen Sie eine Reihe mit „Messreihen zuordnen …“ zu.</source>
        <translation>No measured series is assigned to the black coffee. Load measurements or assign a series with “Assign Series …”.</translation>
    </message>
    <message>
        <source>Die Anpassung an %1 ist nicht möglich.

%2</source>
        <translation>Fitting to %1 is not possible.

%2</translation>
    </message>
    <message>
        <source>Angepasst an „%s“ (%n Messpunkte):</source>
        <translation>Fitted to “%s” (%n measured points):</translation>
    </message>
    <message>
        <source>Abkühlungskoeffizient k</source>
        <translation>Cooling coefficient k</translation>
    </message>
    <message>
        <source>Anfangstemperatur</source>
        <translation>Initial temperature</translation>
    </message>
    <message>
        <source>Raumtemperatur</source>
        <translation>Room temperature</translation>
    </message>
    <message>
        <source> (am Rand des Reglerbereichs)</source>
        <translation> (at the edge of the slider’s range)</translation>
    </message>
    <message>
        <source>Mittlere Abweichung (RMS): </source>
        <translation>Mean deviation (RMS): </translation>
    </message>
    <message>
        <source>Bei drei Messpunkten bleibt keine Angabe des Fehlers.</source>
        <translation>With three measured points no error can be given.</translation>
    </message>
    <message>
        <source>Eingestellt (nächste Reglerstellungen):</source>
        <translation>Set (nearest slider positions):</translation>
    </message>
    <message>
        <source>Kaffee schwarz </source>
        <translation>Black coffee </translation>
    </message>
    <message>
        <source>Raumtemperatur </source>
        <translation>room temperature </translation>
    </message>
    <message>
        <source>Messwerte</source>
        <translation>Measurements</translation>
    </message>
    <message>
        <source>Messreihen zuordnen</source>
        <translation>Assign Series</translation>
    </message>
    <message>
        <source>Welche Messreihe soll bei welcher Kurve erscheinen?</source>
        <translation>Which measured series should appear with which curve?</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>measured::MeasuredData</name>
    <message>
        <source>Messwerte: %1</source>
        <translation>Measurements: %1</translation>
    </message>
    <message>
        <source>1 Punkt außerhalb des Diagramms</source>
        <translation>1 point outside the chart</translation>
    </message>
    <message>
        <source>%1 Punkte außerhalb des Diagramms</source>
        <translation>%1 points outside the chart</translation>
    </message>
    <message>
        <source>Zeit ohne Einheit: in Minuten gelesen</source>
        <translation>Time without a unit: read as minutes</translation>
    </message>
</context>
<context>
    <name>model::Curves</name>
    <message>
        <source>grau</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>rot</source>
        <translation>red</translation>
    </message>
    <message>
        <source>blau</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>Kaffee schwarz</source>
        <translation>Black coffee</translation>
    </message>
    <message>
        <source>sofort gemischt</source>
        <translation>Mixed at once</translation>
    </message>
    <message>
        <source>später gemischt</source>
        <translation>Mixed later</translation>
    </message>
</context>
<context>
    <name>model::Wording</name>
    <message>
        <source>Start-Temperatur Kaffee (schwarz)</source>
        <translation>Initial coffee temperature (black)</translation>
    </message>
    <message>
        <source>Milchtemperatur</source>
        <translation>Milk temperature</translation>
    </message>
    <message>
        <source>Raumtemperatur</source>
        <translation>Room temperature</translation>
    </message>
    <message>
        <source>Zeitpunkt der Mischung</source>
        <translation>Time of mixing</translation>
    </message>
    <message>
        <source>Milchanteil</source>
        <translation>Milk share</translation>
    </message>
    <message>
        <source>Abkühlungskoeffizient</source>
        <translation>Cooling coefficient</translation>
    </message>
    <message>
        <source>Kaffee</source>
        <translation>Coffee</translation>
    </message>
    <message>
        <source>Milch</source>
        <translation>Milk</translation>
    </message>
    <message>
        <source>Mischung nach</source>
        <translation>Mixed after</translation>
    </message>
    <message>
        <source>Ablesezeitpunkt</source>
        <translation>Reading time</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Brauntrunk – Kaffee mit Milch</source>
        <translation>Brauntrunk – coffee with milk</translation>
    </message>
</context>
<context>
    <name>ui::ChartCommands</name>
    <message>
        <source>CSV (Semikolon, Dezimalkomma)</source>
        <translation>CSV (semicolon, decimal comma)</translation>
    </message>
    <message>
        <source>CSV (Komma, Dezimalpunkt)</source>
        <translation>CSV (comma, decimal point)</translation>
    </message>
    <message>
        <source>Diagramm kopieren</source>
        <translation>Copy Chart</translation>
    </message>
    <message>
        <source>Das Diagramm als Bild in die Zwischenablage kopieren</source>
        <translation>Copy the chart to the clipboard as a picture</translation>
    </message>
    <message>
        <source>Werte kopieren</source>
        <translation>Copy Values</translation>
    </message>
    <message>
        <source>Die Werte von 0 bis 40 Minuten als Tabelle in die Zwischenablage kopieren</source>
        <translation>Copy the values from 0 to 40 minutes to the clipboard as a table</translation>
    </message>
    <message>
        <source>Speichern unter …</source>
        <translation>Save As…</translation>
    </message>
    <message>
        <source>Das Diagramm als PNG, PDF oder SVG oder die Werte als CSV-Tabelle speichern</source>
        <translation>Save the chart as PNG, PDF or SVG, or the values as a CSV table</translation>
    </message>
    <message>
        <source>Drucken …</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Das Diagramm mit seinen Werten drucken</source>
        <translation>Print the chart with its values</translation>
    </message>
    <message>
        <source>Das Dokument konnte nicht erzeugt werden.</source>
        <translation>The document could not be created.</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht gespeichert werden.

Grund: %2</source>
        <translation>The file %1 could not be saved.

Reason: %2</translation>
    </message>
    <message>
        <source>Die vorhandene Datei dieses Namens ist unverändert.</source>
        <translation>The existing file of that name is unchanged.</translation>
    </message>
    <message>
        <source>Speichern fehlgeschlagen</source>
        <translation>Save Failed</translation>
    </message>
    <message>
        <source>Diagramm oder Werte speichern</source>
        <translation>Save Chart or Values</translation>
    </message>
    <message>
        <source>Die Datei %1 gibt es schon.

Soll sie ersetzt werden?</source>
        <translation>The file %1 already exists.

Do you want to replace it?</translation>
    </message>
    <message>
        <source>Datei ersetzen?</source>
        <translation>Replace File?</translation>
    </message>
    <message>
        <source>Drucken fehlgeschlagen</source>
        <translation>Print Failed</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>PDF-Dokument (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>SVG-Vektorgrafik (*.svg)</source>
        <translation>SVG vector graphics (*.svg)</translation>
    </message>
    <message>
        <source>„%1“</source>
        <comment>a file or folder name in quotation marks</comment>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>%1 ist ein Ordner.</source>
        <translation>%1 is a folder.</translation>
    </message>
    <message>
        <source>%1 ist kein Ordner.</source>
        <translation>%1 is not a folder.</translation>
    </message>
    <message>
        <source>Der Ordner %1 existiert nicht.</source>
        <translation>The folder %1 does not exist.</translation>
    </message>
    <message>
        <source>Die Datei ist schreibgeschützt.</source>
        <translation>The file is read-only.</translation>
    </message>
    <message>
        <source>Keine Berechtigung, im Ordner %1 zu schreiben.</source>
        <translation>You do not have permission to write to the folder %1.</translation>
    </message>
    <message>
        <source>Die Datei konnte nicht angelegt werden.</source>
        <translation>The file could not be created.</translation>
    </message>
    <message>
        <source>Die Datei wurde nicht vollständig geschrieben.</source>
        <translation>The file was not written completely.</translation>
    </message>
    <message>
        <source>Auf dem Datenträger ist nicht genug Platz.</source>
        <translation>There is not enough space on the disk.</translation>
    </message>
    <message>
        <source>Die neue Datei konnte die vorhandene nicht ersetzen.</source>
        <translation>The new file could not replace the existing one.</translation>
    </message>
    <message>
        <source>Beim Schreiben ist ein Fehler aufgetreten.</source>
        <translation>An error occurred while writing the file.</translation>
    </message>
</context>
<context>
    <name>ui::Sliders</name>
    <message>
        <source>Grad Celsius</source>
        <comment>other values</comment>
        <translation>degrees Celsius</translation>
    </message>
    <message>
        <source>Grad Celsius</source>
        <comment>the value 1</comment>
        <translation>degree Celsius</translation>
    </message>
    <message>
        <source>Minuten</source>
        <comment>other values</comment>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Minute</source>
        <comment>the value 1</comment>
        <translation>minute</translation>
    </message>
    <message>
        <source>Prozent</source>
        <comment>other values</comment>
        <translation>percent</translation>
    </message>
    <message>
        <source>Prozent</source>
        <comment>the value 1</comment>
        <translation>percent</translation>
    </message>
    <message>
        <source>pro Minute</source>
        <comment>other values</comment>
        <translation>per minute</translation>
    </message>
    <message>
        <source>pro Minute</source>
        <comment>the value 1</comment>
        <translation>per minute</translation>
    </message>
</context>
<context>
    <name>ui::chartcommands</name>
    <message>
        <source>%1 – Kaffee mit Milch</source>
        <translation>%1 – Coffee with Milk</translation>
    </message>
    <message>
        <source>Abkühlung von %1, %2 und %3</source>
        <translation>Cooling curves: %1, %2 and %3</translation>
    </message>
    <message>
        <source>Diagramm drucken</source>
        <translation>Print Chart</translation>
    </message>
    <message>
        <source>„%1“</source>
        <comment>a file name in quotation marks</comment>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Das Diagramm konnte nicht gedruckt werden (%1).</source>
        <translation>The chart could not be printed (%1).</translation>
    </message>
    <message>
        <source>Mischen und abkühlen – oder erst abkühlen und dann mischen?</source>
        <translation>Mix and cool – or cool first and then mix?</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Ablesewerte</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>Das Modul für Drucken und SVG %1 %2</source>
        <comment>%1 the file, %2 what is wrong with it</comment>
        <translation>The printing and SVG module %1 %2</translation>
    </message>
    <message>
        <source>fehlt.</source>
        <comment>the module file</comment>
        <translation>is missing.</translation>
    </message>
    <message>
        <source>lässt sich nicht laden (%1).</source>
        <comment>the module file</comment>
        <translation>cannot be loaded (%1).</translation>
    </message>
    <message>
        <source>ist kein Modul von %1.</source>
        <comment>the module file</comment>
        <translation>is not a module of %1.</translation>
    </message>
    <message>
        <source>gehört zur Version %1, das Programm ist Version %2.</source>
        <comment>the module file</comment>
        <translation>belongs to version %1; the program is version %2.</translation>
    </message>
</context>
</TS>
