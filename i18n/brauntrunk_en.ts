<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>TForm1</name>
    <message>
        <source>Start-Temperatur Kaffee (schwarz)  </source>
        <translation>Initial coffee temperature (black)  </translation>
    </message>
    <message>
        <source>Milchtemperatur [ °C ]</source>
        <translation>Milk temperature [&#xa0;°C&#xa0;]</translation>
    </message>
    <message>
        <source>Raumtemperatur [ °C ]</source>
        <translation>Room temperature [&#xa0;°C&#xa0;]</translation>
    </message>
    <message>
        <source>Zeitpunkt der Mischung [ Minuten]</source>
        <translation>Time of mixing [&#xa0;minutes&#xa0;]</translation>
    </message>
    <message>
        <source>Milchanteil in Prozent</source>
        <translation>Milk share in percent</translation>
    </message>
    <message>
        <source>Abkühlungskoeffizient [ 1/min ]</source>
        <translation>Cooling coefficient [&#xa0;1/min&#xa0;]</translation>
    </message>
    <message>
        <source>AbleseZeitpunkt (Minuten)</source>
        <translation>Reading time (minutes)</translation>
    </message>
    <message>
        <source>Kaffee-schwarz Temperatur [ °C ]</source>
        <translation>Black coffee temperature [&#xa0;°C&#xa0;]</translation>
    </message>
    <message>
        <source>( grau )</source>
        <translation>( grey )</translation>
    </message>
    <message>
        <source>Brauntrunk      mischen - abkühlen</source>
        <translation>Brauntrunk
mix, then cool</translation>
    </message>
    <message>
        <source>( rot )</source>
        <translation>( red )</translation>
    </message>
    <message>
        <source>Brauntrunk      abkühlen -  mischen</source>
        <translation>Brauntrunk
cool, then mix</translation>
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
    <name>model::CsvSpelling</name>
    <message>
        <source>CSV (Semikolon, Dezimalkomma)</source>
        <translation>CSV (semicolon, decimal comma)</translation>
    </message>
    <message>
        <source>CSV (Komma, Dezimalpunkt)</source>
        <translation>CSV (comma, decimal point)</translation>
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
    <name>model::measured::FitReport</name>
    <message>
        <source>Angepasst an „%s“ (%n Messpunkte):</source>
        <translation>Fitted to “%s” (%n measured points):</translation>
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
        <source>Mittlere Abweichung (RMS): </source>
        <translation>Mean deviation (RMS): </translation>
    </message>
    <message>
        <source>Bei drei Messpunkten bleibt keine Angabe des Fehlers.</source>
        <translation>With three measured points no error can be given.</translation>
    </message>
    <message>
        <source>Die Messzeiten liegen zu dicht beieinander; eine Angabe des Fehlers ist nicht möglich.</source>
        <translation>The measuring times lie too close together; no error can be given.</translation>
    </message>
    <message>
        <source>Die Messpunkte legen die drei Werte nicht eindeutig fest; eine Angabe des Fehlers ist nicht möglich.</source>
        <translation>The measured points do not determine the three values uniquely; no error can be given.</translation>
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
        <source>Angepasst ab Minute %a bis Minute %b; %n Messpunkte außerhalb sind ausgelassen.</source>
        <translation>Fitted from minute %a to minute %b; %n measured points outside are left out.</translation>
    </message>
    <message>
        <source>Abkühlungskoeffizient</source>
        <translation>Cooling coefficient</translation>
    </message>
    <message>
        <source>; der Regler steht am Ende seines Bereichs (%v)</source>
        <translation>; the slider stops at the end of its range (%v)</translation>
    </message>
    <message>
        <source>Unsicher: %s – der Fehler ist so groß wie der Wert oder größer.</source>
        <translation>Unsure: %s – the error is as large as the value or larger.</translation>
    </message>
</context>
<context>
    <name>model::measured::Messages</name>
    <message>
        <source>Zu wenige Messpunkte für die Anpassung: %1 (erwartet: mindestens 3 Punkte mit Zeit und Temperatur).</source>
        <translation>Too few measured points for the fit: %1 (expected: at least 3 points with a time and a temperature).</translation>
    </message>
    <message>
        <source>Alle %1 Messpunkte haben dieselbe Zeit (erwartet: Messungen zu verschiedenen Zeiten).</source>
        <translation>All %1 measured points have the same time (expected: measurements at different times).</translation>
    </message>
    <message>
        <source>Die Temperatur ändert sich nicht (immer %1 °C; erwartet: eine abkühlende Reihe).</source>
        <translation>The temperature does not change (always %1 °C; expected: a cooling series).</translation>
    </message>
    <message>
        <source>Die Temperatur steigt im Mittel um %1 °C pro Minute (erwartet: eine abkühlende Reihe).</source>
        <translation>The temperature rises by %1 °C per minute on average (expected: a cooling series).</translation>
    </message>
    <message>
        <source>Die Anpassung an das Abkühlungsgesetz kommt nach %1 Schritt zu keinem Ergebnis (erwartet: Messwerte, die dem Abkühlungsgesetz folgen).</source>
        <translation>The fit to the law of cooling reaches no result after %1 step (expected: measured values that follow the law of cooling).</translation>
    </message>
    <message>
        <source>Die Anpassung an das Abkühlungsgesetz kommt nach %1 Schritten zu keinem Ergebnis (erwartet: Messwerte, die dem Abkühlungsgesetz folgen).</source>
        <translation>The fit to the law of cooling reaches no result after %1 steps (expected: measured values that follow the law of cooling).</translation>
    </message>
    <message>
        <source>Kein Speicher für die Anpassung an %1 Messpunkte.</source>
        <translation>Not enough memory for the fit to %1 measured points.</translation>
    </message>
    <message>
        <source>%1 und %2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Zeit in Millisekunden</source>
        <translation>time in milliseconds</translation>
    </message>
    <message>
        <source>Zeit in Sekunden</source>
        <translation>time in seconds</translation>
    </message>
    <message>
        <source>Zeit in Stunden</source>
        <translation>time in hours</translation>
    </message>
    <message>
        <source>Zeit in Minuten</source>
        <translation>time in minutes</translation>
    </message>
    <message>
        <source>Temperatur in Kelvin</source>
        <translation>temperature in Kelvin</translation>
    </message>
    <message>
        <source>Temperatur in °F</source>
        <translation>temperature in °F</translation>
    </message>
    <message>
        <source>Temperatur in °C</source>
        <translation>temperature in °C</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2: Das Anführungszeichen wird nicht geschlossen (erwartet: ein zweites &quot; am Ende des Feldes).</source>
        <translation>Line %1, column %2: The quotation mark is not closed (expected: a second &quot; at the end of the field).</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2: Nach dem schließenden Anführungszeichen steht „%3“ (erwartet: Trennzeichen oder Zeilenende).</source>
        <translation>Line %1, column %2: The closing quotation mark is followed by “%3” (expected: a separator or the end of the line).</translation>
    </message>
    <message>
        <source>Zeile %1: mehr als %2 Spalten (erwartet: höchstens %2).</source>
        <translation>Line %1: more than %2 columns (expected: at most %2).</translation>
    </message>
    <message>
        <source>Die Datei kann nicht gelesen werden.</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2: „%3“ ist keine endliche Zahl (erwartet: %4).</source>
        <translation>Line %1, column %2: “%3” is not a finite number (expected: %4).</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2: „%3“ liegt außerhalb des Zahlenbereichs (erwartet: %4).</source>
        <translation>Line %1, column %2: “%3” lies outside the range of numbers (expected: %4).</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2: „%3“ ist keine Zahl (erwartet: %4).</source>
        <translation>Line %1, column %2: “%3” is not a number (expected: %4).</translation>
    </message>
    <message>
        <source>Zeile %1: Die Tabelle hat nur eine Spalte mit Zahlen (erwartet: Zeit und mindestens eine Temperatur je Zeile).</source>
        <translation>Line %1: The table has only one column of numbers (expected: a time and at least one temperature in each line).</translation>
    </message>
    <message>
        <source>Die Datei enthält keine Zeile mit Zahlen (erwartet: Zeit und Temperatur je Zeile).</source>
        <translation>The file contains no line of numbers (expected: a time and a temperature in each line).</translation>
    </message>
    <message>
        <source>Zeile %1: %2 Felder, die Kopfzeile hat aber nur %3 – Dezimalkommas in einer durch Kommas getrennten Datei? (erwartet: Dezimalpunkt, Semikolon als Trennzeichen oder Zahlen in Anführungszeichen).</source>
        <translation>Line %1: %2 fields, but the header has only %3 – decimal commas in a comma-separated file? (expected: decimal points, semicolons as separators or numbers in quotation marks).</translation>
    </message>
    <message>
        <source>Zeile %1 vor der Kopfzeile bleibt unberücksichtigt.</source>
        <translation>Line %1 before the header is left out.</translation>
    </message>
    <message>
        <source>Zeile %1 vor den Zahlen bleibt unberücksichtigt.</source>
        <translation>Line %1 before the numbers is left out.</translation>
    </message>
    <message>
        <source>Zeilen %1 bis %2 vor der Kopfzeile bleiben unberücksichtigt.</source>
        <translation>Lines %1 to %2 before the header are left out.</translation>
    </message>
    <message>
        <source>Zeilen %1 bis %2 vor den Zahlen bleiben unberücksichtigt.</source>
        <translation>Lines %1 to %2 before the numbers are left out.</translation>
    </message>
    <message>
        <source>Die Kopfzeile (Zeile %1) passt nicht zu den Spalten; die Reihen werden durchnummeriert.</source>
        <translation>The header (line %1) does not match the columns; the series are numbered instead.</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2: „%3“ ist keine Zahl (erwartet: Zeit als Zahl, etwa in Minuten wie 0,5 statt 0:30).</source>
        <translation>Line %1, column %2: “%3” is not a number (expected: the time as a number, for instance in minutes as 0.5 instead of 0:30).</translation>
    </message>
    <message>
        <source>Keine Spalte enthält Zeiten (erwartet: Zeit und Temperatur je Zeile).</source>
        <translation>No column holds times (expected: a time and a temperature in each line).</translation>
    </message>
    <message>
        <source>Die Zeitspalte nennt keine Einheit; die Zeiten werden als Minuten gelesen.</source>
        <translation>The time column names no unit; the times are read as minutes.</translation>
    </message>
    <message>
        <source>Die Datei ist eine Wertetabelle des Programms; gelesen werden ihre drei Kurven.</source>
        <translation>The file is a value table of the program; its three curves are read.</translation>
    </message>
    <message>
        <source>Spalte %1 enthält keine Zahlen und bleibt unberücksichtigt.</source>
        <translation>Column %1 holds no numbers and is left out.</translation>
    </message>
    <message>
        <source>Spalten %1 enthalten keine Zahlen und bleiben unberücksichtigt.</source>
        <translation>Columns %1 hold no numbers and are left out.</translation>
    </message>
    <message>
        <source>Spalte %1 nennt eine Einstellung des Programms und bleibt unberücksichtigt.</source>
        <translation>Column %1 names a setting of the program and is left out.</translation>
    </message>
    <message>
        <source>Spalten %1 nennen Einstellungen des Programms und bleiben unberücksichtigt.</source>
        <translation>Columns %1 name settings of the program and are left out.</translation>
    </message>
    <message>
        <source>Spalte %1 nennt keine Temperatur und bleibt unberücksichtigt.</source>
        <translation>Column %1 names no temperature and is left out.</translation>
    </message>
    <message>
        <source>Spalten %1 nennen keine Temperatur und bleiben unberücksichtigt.</source>
        <translation>Columns %1 name no temperature and are left out.</translation>
    </message>
    <message>
        <source>Spalte %1 steht vor der Zeitspalte und bleibt unberücksichtigt.</source>
        <translation>Column %1 comes before the time column and is left out.</translation>
    </message>
    <message>
        <source>Spalten %1 stehen vor der Zeitspalte und bleiben unberücksichtigt.</source>
        <translation>Columns %1 come before the time column and are left out.</translation>
    </message>
    <message>
        <source>Spalte %1 folgt den Kurven einer Wertetabelle des Programms und bleibt unberücksichtigt.</source>
        <translation>Column %1 follows the curves of a value table of the program and is left out.</translation>
    </message>
    <message>
        <source>Spalten %1 folgen den Kurven einer Wertetabelle des Programms und bleiben unberücksichtigt.</source>
        <translation>Columns %1 follow the curves of a value table of the program and are left out.</translation>
    </message>
    <message>
        <source>Spalte %1 („%2“) ist in %3 angegeben und wird in °C umgerechnet.</source>
        <translation>Column %1 (“%2”) is given in %3 and is converted to °C.</translation>
    </message>
    <message>
        <source>Zeile %1: Neben der Zeit gibt es keine Temperaturspalte (erwartet: Zeit und mindestens eine Temperatur je Zeile).</source>
        <translation>Line %1: Besides the time there is no temperature column (expected: a time and at least one temperature in each line).</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2: Die Zeit fehlt (erwartet: %3).</source>
        <translation>Line %1, column %2: The time is missing (expected: %3).</translation>
    </message>
    <message>
        <source>Zeile %1: mehr als 1.000.000 Datenzeilen (erwartet: höchstens 1.000.000).</source>
        <translation>Line %1: more than 1,000,000 lines of data (expected: at most 1,000,000).</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2: Die Zeit „%3“ ist nicht später als „%4“ in Zeile %5 (erwartet: steigende Zeiten).</source>
        <translation>Line %1, column %2: The time “%3” is not later than “%4” in line %5 (expected: increasing times).</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2: „%3“ liegt unter dem absoluten Nullpunkt (erwartet: %4).</source>
        <translation>Line %1, column %2: “%3” lies below absolute zero (expected: %4).</translation>
    </message>
    <message>
        <source>Die Temperaturspalten enthalten keine Werte (erwartet: Zeit und mindestens eine Temperatur je Zeile).</source>
        <translation>The temperature columns hold no values (expected: a time and at least one temperature in each line).</translation>
    </message>
    <message>
        <source>Millisekunden</source>
        <translation>milliseconds</translation>
    </message>
    <message>
        <source>Sekunden</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>Stunden</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>Minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß: %1 MiB (erwartet: höchstens %2 MiB).</source>
        <translation>The file is too large: %1 MiB (expected: at most %2 MiB).</translation>
    </message>
    <message>
        <source>Zeile %1: Die Datei enthält Nullbytes und ist keine Textdatei (erwartet: CSV- oder Textdatei in UTF-8).</source>
        <translation>Line %1: The file contains null bytes and is not a text file (expected: a CSV or text file in UTF-8).</translation>
    </message>
    <message>
        <source>Die Datei ist leer (erwartet: Zeit und Temperatur je Zeile).</source>
        <translation>The file is empty (expected: a time and a temperature in each line).</translation>
    </message>
    <message>
        <source>Reihe %1</source>
        <translation>Series %1</translation>
    </message>
    <message>
        <source>Die Anpassung wurde abgebrochen.</source>
        <translation>The fit was cancelled.</translation>
    </message>
    <message>
        <source>Die erste Messzeit ist %1 Minuten: so lange nach Minute 0 ist der Kaffee nach dem Abkühlungsgesetz längst auf Raumtemperatur (erwartet: Zeiten in Minuten ab dem Beginn der Messung).</source>
        <translation>The first measuring time is %1 minutes: that long after minute 0 the law of cooling has long brought the coffee to room temperature (expected: times in minutes from the start of the measurement).</translation>
    </message>
    <message>
        <source>Die erste Messzeit ist %1 Minuten: so lange vor Minute 0 lässt sich das Abkühlungsgesetz nicht berechnen (erwartet: Zeiten in Minuten ab dem Beginn der Messung).</source>
        <translation>The first measuring time is %1 minutes: that long before minute 0 the law of cooling cannot be computed (expected: times in minutes from the start of the measurement).</translation>
    </message>
    <message>
        <source>Die Temperatur steigt im Mittel (erwartet: eine abkühlende Reihe).</source>
        <translation>The temperature rises on average (expected: a cooling series).</translation>
    </message>
    <message>
        <source>Die Datei ist nicht in UTF-8 gespeichert; sie wurde als Windows-1252 gelesen.</source>
        <translation>The file is not saved in UTF-8; it was read as Windows-1252.</translation>
    </message>
    <message>
        <source>Die Datei ist in UTF-16 gespeichert; sie wurde in UTF-8 umgewandelt.</source>
        <translation>The file is saved in UTF-16; it was converted to UTF-8.</translation>
    </message>
    <message>
        <source>Die Datei enthält ein Nullbyte; es bleibt unberücksichtigt.</source>
        <translation>The file contains a null byte; it is left out.</translation>
    </message>
    <message>
        <source>Die Datei enthält %1 Nullbytes; sie bleiben unberücksichtigt.</source>
        <translation>The file contains %1 null bytes; they are left out.</translation>
    </message>
    <message>
        <source>In Daten wie „%1“ kann der Tag oder der Monat vorn stehen; gelesen wird %2.</source>
        <translation>In dates such as “%1” the day or the month may come first; the program reads %2.</translation>
    </message>
    <message>
        <source>Tag vor Monat</source>
        <translation>the day first</translation>
    </message>
    <message>
        <source>Monat vor Tag</source>
        <translation>the month first</translation>
    </message>
    <message>
        <source>Zeile %1 ist ein Kommentar und bleibt unberücksichtigt.</source>
        <translation>Line %1 is a comment and is left out.</translation>
    </message>
    <message>
        <source>%1 Kommentarzeilen (die erste in Zeile %2) bleiben unberücksichtigt.</source>
        <translation>%1 comment lines (the first in line %2) are left out.</translation>
    </message>
    <message>
        <source>Zeile %1 wiederholt die Zeit der Zeile davor; beide Messwerte bleiben erhalten.</source>
        <translation>Line %1 repeats the time of the line before; both measured values are kept.</translation>
    </message>
    <message>
        <source>%1 Zeilen wiederholen die Zeit der Zeile davor (die erste ist Zeile %2); beide Messwerte bleiben erhalten.</source>
        <translation>%1 lines repeat the time of the line before (the first is line %2); both measured values are kept.</translation>
    </message>
    <message>
        <source>„%1“ in Zeile %2 kann eine Zahl mit Dezimalkomma oder mit Tausendertrennzeichen sein; das Komma wird als Dezimalkomma gelesen.</source>
        <translation>“%1” in line %2 may be a number with a decimal comma or with a thousands separator; the comma is read as a decimal comma.</translation>
    </message>
    <message>
        <source>Zeiten wie „%1“ in Spalte %2 werden als Minuten und Sekunden gelesen.</source>
        <translation>Times such as “%1” in column %2 are read as minutes and seconds.</translation>
    </message>
    <message>
        <source>Die Datei hat keine Kopfzeile; die erste Spalte mit Zahlen wird als Zeit gelesen, die weiteren als Temperaturen.</source>
        <translation>The file has no header; the first column of numbers is read as the time, the others as temperatures.</translation>
    </message>
    <message>
        <source>Spalte %1 bleibt nur wegen ihres Inhalts unberücksichtigt.</source>
        <translation>Column %1 is left out only because of its contents.</translation>
    </message>
    <message>
        <source>Spalten %1 bleiben nur wegen ihres Inhalts unberücksichtigt.</source>
        <translation>Columns %1 are left out only because of their contents.</translation>
    </message>
    <message>
        <source>Zeile %1: Keine Spalte enthält eine Temperatur; gefunden wurden %2 (erwartet: eine Spalte mit Temperaturen in °C, °F oder Kelvin).</source>
        <translation>Line %1: No column holds a temperature, only %2 (expected: a column of temperatures in °C, °F or Kelvin).</translation>
    </message>
    <message>
        <source>Zeit in Minuten und Sekunden wie 2:30</source>
        <translation>time in minutes and seconds such as 2:30</translation>
    </message>
    <message>
        <source>Uhrzeit wie 13:05:30</source>
        <translation>clock time such as 13:05:30</translation>
    </message>
    <message>
        <source>Datum und Uhrzeit wie 15.12.2022 13:38:19</source>
        <translation>date and time such as 15.12.2022 13:38:19</translation>
    </message>
    <message>
        <source>Zeile %1, Spalte %2: „%3“ ist keine Zeitangabe wie die übrigen der Spalte (erwartet: %4).</source>
        <translation>Line %1, column %2: “%3” is not a time like the others in the column (expected: %4).</translation>
    </message>
    <message>
        <source>Tabellenblatt „%1“: %2</source>
        <translation>Sheet “%1”: %2</translation>
    </message>
    <message>
        <source>Datensatz „%1“: %2</source>
        <translation>Data set “%1”: %2</translation>
    </message>
    <message>
        <source>Die Arbeitsmappe enthält kein Tabellenblatt.</source>
        <translation>The workbook contains no sheet.</translation>
    </message>
    <message>
        <source>Die Arbeitsmappe hat kein %1. Tabellenblatt.</source>
        <translation>The workbook has no sheet %1.</translation>
    </message>
    <message>
        <source>Gelesen wurde das Tabellenblatt „%1“.</source>
        <translation>The sheet “%1” was read.</translation>
    </message>
    <message>
        <source>Das ZIP-Archiv enthält keine Tabelle (keine CSV- oder Textdatei).</source>
        <translation>The ZIP archive contains no table (no CSV or text file).</translation>
    </message>
    <message>
        <source>Das ZIP-Archiv hat keinen %1. Datensatz.</source>
        <translation>The ZIP archive has no data set %1.</translation>
    </message>
    <message>
        <source>Ausgelassen: %1</source>
        <translation>Left out: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Die Tabelle ist zu groß: mehr als %1 Zeilen oder mehr als %2 MiB Text.</source>
        <translation>The table is too large: more than %1 rows or more than %2 MiB of text.</translation>
    </message>
    <message>
        <source>Die Excel-Datei (.xls) ist beschädigt oder in einer Form gespeichert, die das Programm nicht lesen kann.</source>
        <translation>The Excel file (.xls) is damaged or saved in a form the program cannot read.</translation>
    </message>
    <message>
        <source>Die Excel-Datei (.xls) konnte nicht zwischengespeichert werden: %1</source>
        <translation>The Excel file (.xls) could not be written to a temporary file: %1</translation>
    </message>
    <message>
        <source>Die Excel-Datei (.xls) ist mit einem Kennwort geschützt; das Programm kann sie nicht lesen.</source>
        <translation>The Excel file (.xls) is protected by a password; the program cannot read it.</translation>
    </message>
    <message>
        <source>Im ZIP-Archiv fehlt „%1“.</source>
        <translation>“%1” is missing from the ZIP archive.</translation>
    </message>
    <message>
        <source>„%1“ im ZIP-Archiv ist beschädigt (XML, Zeile %2: %3).</source>
        <translation>“%1” in the ZIP archive is damaged (XML, line %2: %3).</translation>
    </message>
    <message>
        <source>Das Tabellenblatt enthält keine Tabelle.</source>
        <translation>The sheet contains no table.</translation>
    </message>
    <message>
        <source>Das ZIP-Archiv ist beschädigt oder unvollständig (%1).</source>
        <translation>The ZIP archive is damaged or incomplete (%1).</translation>
    </message>
    <message>
        <source>Das ZIP-Archiv hat mehr als %1 Einträge.</source>
        <translation>The ZIP archive has more than %1 entries.</translation>
    </message>
    <message>
        <source>„%1“ im ZIP-Archiv ist verschlüsselt; verschlüsselte Dateien kann das Programm nicht lesen.</source>
        <translation>“%1” in the ZIP archive is encrypted; the program cannot read encrypted files.</translation>
    </message>
    <message>
        <source>„%1“ im ZIP-Archiv ist entpackt größer als %2 MiB; so große Tabellen liest das Programm nicht.</source>
        <translation>“%1” in the ZIP archive is larger than %2 MiB unpacked; the program does not read tables that large.</translation>
    </message>
    <message>
        <source>Das ZIP-Archiv ist entpackt größer als %1 MiB; so große Archive liest das Programm nicht.</source>
        <translation>The ZIP archive is larger than %1 MiB unpacked; the program does not read archives that large.</translation>
    </message>
    <message>
        <source>„%1“%2</source>
        <translation>“%1”%2</translation>
    </message>
    <message>
        <source>„%1“, %2</source>
        <translation>“%1”, %2</translation>
    </message>
    <message>
        <source>Die Excel-Datei (.xls) lässt sich nicht lesen: das Leseprogramm ist abgestürzt.</source>
        <translation>The Excel file (.xls) cannot be read: the reading program crashed.</translation>
    </message>
    <message>
        <source>Die Excel-Datei (.xls) lässt sich nicht lesen: das Leseprogramm hat mit dem Fehlercode %1 aufgehört.</source>
        <translation>The Excel file (.xls) cannot be read: the reading program stopped with error code %1.</translation>
    </message>
    <message>
        <source>Die Excel-Datei (.xls) lässt sich nicht lesen: das Leseprogramm ist nicht fertig geworden und wurde beendet.</source>
        <translation>The Excel file (.xls) cannot be read: the reading program did not finish and was stopped.</translation>
    </message>
    <message>
        <source>Die Excel-Datei (.xls) lässt sich nicht lesen: das Leseprogramm hat mehr Daten geliefert, als eine Datei haben kann, und wurde beendet.</source>
        <translation>The Excel file (.xls) cannot be read: the reading program gave more data than a file can hold and was stopped.</translation>
    </message>
    <message>
        <source>Die Excel-Datei (.xls) lässt sich nicht lesen: das Leseprogramm hat unverständliche Daten geliefert.</source>
        <translation>The Excel file (.xls) cannot be read: the reading program gave data that make no sense.</translation>
    </message>
    <message>
        <source>Die Excel-Datei (.xls) lässt sich nicht lesen: das Leseprogramm „%1“ fehlt.</source>
        <translation>The Excel file (.xls) cannot be read: the reading program “%1” is missing.</translation>
    </message>
    <message>
        <source>Die Excel-Datei (.xls) lässt sich nicht lesen: das Leseprogramm „%1“ lässt sich nicht starten (%2).</source>
        <translation>The Excel file (.xls) cannot be read: the reading program “%1” cannot be started (%2).</translation>
    </message>
</context>
<context>
    <name>sources::lessonfile</name>
    <message>
        <source>„%1“ ist kein Feld einer Unterrichtsdatei der Version %2.</source>
        <translation>“%1” is not a field of a lesson file of version %2.</translation>
    </message>
    <message>
        <source>„%1“ fehlt.</source>
        <translation>“%1” is missing.</translation>
    </message>
    <message>
        <source>„%1“ ist kein Objekt ({…}).</source>
        <translation>“%1” is not an object ({…}).</translation>
    </message>
    <message>
        <source>„%1“ ist keine Liste ([…]).</source>
        <translation>“%1” is not a list ([…]).</translation>
    </message>
    <message>
        <source>„%1“ ist kein Text.</source>
        <translation>“%1” is not a text.</translation>
    </message>
    <message>
        <source>„%1“ ist weder true noch false.</source>
        <translation>“%1” is neither true nor false.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Zahl.</source>
        <translation>“%1” is not a number.</translation>
    </message>
    <message>
        <source>„%1“ ist keine endliche Zahl.</source>
        <translation>“%1” is not a finite number.</translation>
    </message>
    <message>
        <source>„%1“ ist %2 und liegt unter %3.</source>
        <translation>“%1” is %2, below %3.</translation>
    </message>
    <message>
        <source>„%1“ ist keine ganze Zahl.</source>
        <translation>“%1” is not a whole number.</translation>
    </message>
    <message>
        <source>„%1“ ist %2 und liegt außerhalb von %3 bis %4.</source>
        <translation>“%1” is %2, outside %3 to %4.</translation>
    </message>
    <message>
        <source>„%1“ ist tiefer geschachtelt als %2 Stufen.</source>
        <translation>“%1” is nested deeper than %2 levels.</translation>
    </message>
    <message>
        <source>„%1“ ist weder Text noch Objekt ({…}).</source>
        <translation>“%1” is neither a text nor an object ({…}).</translation>
    </message>
    <message>
        <source>„%1“ ist „%2“, kein Name, den Brauntrunk für Messreihen kennt.</source>
        <translation>“%1” is “%2”, not a name Brauntrunk knows for series.</translation>
    </message>
    <message>
        <source>„%1“ ist „%2“, „%3“ ergibt aber „%4“: ändern Sie beide, oder löschen Sie „%3“.</source>
        <translation>“%1” is “%2”, but “%3” gives “%4”: change both, or delete “%3”.</translation>
    </message>
    <message>
        <source>„%1“ ist „%2“; erwartet: „°C“, „K“ oder „°F“.</source>
        <translation>“%1” is “%2”; expected: “°C”, “K” or “°F”.</translation>
    </message>
    <message>
        <source>„%1“ hat %2 Werte, „%3“ aber %4.</source>
        <translation>“%1” has %2 values, but “%3” has %4.</translation>
    </message>
    <message>
        <source>„%1“ ist %2 und damit früher als die Zeit davor (%3): die Zeiten einer Messreihe steigen.</source>
        <translation>“%1” is %2, earlier than the time before it (%3): the times of a series rise.</translation>
    </message>
    <message>
        <source>„%1“ ist %2 °C und liegt unter dem absoluten Nullpunkt.</source>
        <translation>“%1” is %2 °C, below absolute zero.</translation>
    </message>
    <message>
        <source>„%1“ hat %2 Einträge statt 3 (schwarz, zuerst gemischt, zuerst abgekühlt).</source>
        <translation>“%1” has %2 entries instead of 3 (black, mixed first, cooled first).</translation>
    </message>
    <message>
        <source>„%1“ hat %2 Einträge statt 2 (erste und letzte Zeile).</source>
        <translation>“%1” has %2 entries instead of 2 (first and last line).</translation>
    </message>
    <message>
        <source>„%1“: ohne erste Zeile (0) keine letzte, und umgekehrt.</source>
        <translation>“%1”: no last line without a first one (0), and the other way round.</translation>
    </message>
    <message>
        <source>„%1“ ist „%2“; erwartet: „none“, „threePoints“, „closeTimes“ oder „undetermined“.</source>
        <translation>“%1” is “%2”; expected: “none”, “threePoints”, “closeTimes” or “undetermined”.</translation>
    </message>
    <message>
        <source>„%1“ beginnt bei %2, nach seinem Ende bei %3.</source>
        <translation>“%1” begins at %2, after its end at %3.</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß: Unterrichtsdateien lassen sich bis 64 MiB lesen.</source>
        <translation>The file is too large: lesson files can be read up to 64 MiB.</translation>
    </message>
    <message>
        <source>Die Datei ist kein lesbares JSON: Zeile %1, Zeichen %2: %3.</source>
        <translation>The file is not readable JSON: line %1, character %2: %3.</translation>
    </message>
    <message>
        <source>Die Datei ist keine Unterrichtsdatei von Brauntrunk: Sie enthält kein JSON-Objekt ({…}).</source>
        <translation>The file is not a Brauntrunk lesson file: it holds no JSON object ({…}).</translation>
    </message>
    <message>
        <source>Die Datei ist keine Unterrichtsdatei von Brauntrunk: „format“ ist nicht „brauntrunk-lesson“.</source>
        <translation>The file is not a Brauntrunk lesson file: “format” is not “brauntrunk-lesson”.</translation>
    </message>
    <message>
        <source>„language“ ist „%1“; erwartet: „de“ (Deutsch) oder „en“ (Englisch).</source>
        <translation>“language” is “%1”; expected: “de” (German) or “en” (English).</translation>
    </message>
    <message>
        <source>Diese Datei stammt von einer neueren Version von Brauntrunk (Format %1; diese Version liest Format %2). Geöffnet ist, was diese Version versteht.</source>
        <translation>This file comes from a newer version of Brauntrunk (format %1; this version reads format %2). What this version understands has been opened.</translation>
    </message>
    <message>
        <source>Nicht gelesen: %1.</source>
        <translation>Not read: %1.</translation>
    </message>
    <message>
        <source>Die Datei lässt sich nicht öffnen: %1.</source>
        <translation>The file cannot be opened: %1.</translation>
    </message>
    <message>
        <source>Die Datei ließ sich nicht ganz lesen: %1.</source>
        <translation>The file could not be read completely: %1.</translation>
    </message>
</context>
<context>
    <name>sources::live::Messages</name>
    <message>
        <source>Zeile %1 unlesbar: „%2“</source>
        <translation>Line %1 unreadable: “%2”</translation>
    </message>
    <message>
        <source>Zeile %1: Die Zeit ist keine Zahl; die Zeile bleibt weg.</source>
        <translation>Line %1: The time is not a number; the line is left out.</translation>
    </message>
    <message>
        <source>Zeile %1: „%2“ ist kein Messwert; er bleibt weg.</source>
        <translation>Line %1: “%2” is not a measured value; it is left out.</translation>
    </message>
    <message>
        <source>Zeile %1: %2 °C liegt unter dem absoluten Nullpunkt; der Wert bleibt weg.</source>
        <translation>Line %1: %2 °C lies below absolute zero; the value is left out.</translation>
    </message>
    <message>
        <source>Zeile %1: %2 °C liegt über 1000 °C; der Wert bleibt weg.</source>
        <translation>Line %1: %2 °C lies above 1000 °C; the value is left out.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Adresse.</source>
        <translation>“%1” is not an address.</translation>
    </message>
    <message>
        <source>Das Experiment „%1“ in phyphox misst keine Temperatur. Bitte in der App ein Experiment mit Temperatur wählen.</source>
        <translation>The experiment “%1” in phyphox measures no temperature. Please choose an experiment with a temperature in the app.</translation>
    </message>
    <message>
        <source>phyphox meldet %1 °C; der Wert bleibt weg.</source>
        <translation>phyphox reports %1 °C; the value is left out.</translation>
    </message>
    <message>
        <source>Messung</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>Messung %1</source>
        <translation>Measurement %1</translation>
    </message>
    <message>
        <source>Neue Messung der Quelle; die Zeiten laufen ab %1 min weiter.</source>
        <translation>The source started a new measurement; the times go on from %1 min.</translation>
    </message>
    <message>
        <source>Das Gerät zählt die Zeit von vorn; die Zeiten laufen ab %1 min weiter.</source>
        <translation>The device counts the time from the start again; the times go on from %1 min.</translation>
    </message>
    <message>
        <source>Verbindung getrennt – noch keine Messwerte</source>
        <translation>Connection lost – no measured values yet</translation>
    </message>
    <message>
        <source>Verbindung getrennt – %1 Messwerte bis %2 min bleiben erhalten</source>
        <translation>Connection lost – %1 measured values up to %2 min are kept</translation>
    </message>
    <message>
        <source>Verbindung wieder da</source>
        <translation>Connection back</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht öffnen: %2</source>
        <translation>%1 cannot be opened: %2</translation>
    </message>
    <message>
        <source>„%1“ ist weder ein serieller Anschluss (/dev/ttyACM0, COM3) noch die Adresse von phyphox (http://192.168.1.23:8080).</source>
        <translation>“%1” is neither a serial port (/dev/ttyACM0, COM3) nor the address of phyphox (http://192.168.1.23:8080).</translation>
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
    <name>ui::ValueEditor</name>
    <message>
        <source>Bitte eine Zahl eingeben.</source>
        <translation>Please enter a number.</translation>
    </message>
    <message>
        <source>%1 ist keine Zahl.</source>
        <translation>%1 is not a number.</translation>
    </message>
    <message>
        <source>Auf %1 %2 gerundet (Schritt %3 %2)</source>
        <comment>a typed value set to the slider&apos;s nearest position</comment>
        <translation>Rounded to %1 %2 (step %3 %2)</translation>
    </message>
    <message>
        <source>Auf %1 %2 begrenzt (Bereich %3 … %4 %2)</source>
        <comment>a typed value beyond the slider&apos;s range</comment>
        <translation>Limited to %1 %2 (range %3 … %4 %2)</translation>
    </message>
    <message>
        <source>Wert eingeben: %1</source>
        <translation>Enter value: %1</translation>
    </message>
</context>
<context>
    <name>ui::accessibility</name>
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
    <name>ui::chart::ChartGestures</name>
    <message>
        <source>Werte unter dem Zeiger</source>
        <translation>Values under the pointer</translation>
    </message>
</context>
<context>
    <name>ui::chart::ReadTimePlayer</name>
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
<context>
    <name>ui::chartcommands::ChartCommands</name>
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
    <message>
        <source>Der Pfad ist länger, als das Dateisystem zulässt.</source>
        <translation>The path is longer than the file system allows.</translation>
    </message>
</context>
<context>
    <name>ui::infopicture</name>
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
    <name>ui::lesson::LessonCommands</name>
    <message>
        <source>Unterricht speichern</source>
        <translation>Save lesson</translation>
    </message>
    <message>
        <source>Unterricht</source>
        <translation>Lesson</translation>
    </message>
    <message>
        <source>Unterricht (*.%1)</source>
        <translation>Lesson (*.%1)</translation>
    </message>
    <message>
        <source>Unterricht speichern …</source>
        <translation>Save lesson …</translation>
    </message>
    <message>
        <source>Unterricht öffnen …</source>
        <translation>Open lesson …</translation>
    </message>
    <message>
        <source>Zuletzt geöffnet</source>
        <translation>Recently opened</translation>
    </message>
    <message>
        <source>Der Unterricht ließ sich nicht als %1 speichern: %2</source>
        <translation>The lesson could not be saved as %1: %2</translation>
    </message>
    <message>
        <source>Die Datei %1 gibt es nicht mehr; sie steht nicht mehr unter „Zuletzt geöffnet“.</source>
        <translation>The file %1 no longer exists; it has been removed from “Recently opened”.</translation>
    </message>
    <message>
        <source>Während einer Messung live lässt sich kein Unterricht öffnen. Beenden Sie zuerst die Messung.</source>
        <translation>No lesson can be opened during a live measurement. Stop the measurement first.</translation>
    </message>
    <message>
        <source>Der Unterricht %1 lässt sich nicht öffnen; am Bildschirm bleibt alles, wie es war.

%2</source>
        <translation>The lesson %1 cannot be opened; everything on screen stays as it was.

%2</translation>
    </message>
</context>
<context>
    <name>ui::live::LiveCommands</name>
    <message>
        <source>Messung live</source>
        <translation>Live Measurement</translation>
    </message>
    <message>
        <source>Aufnahme speichern</source>
        <translation>Save Recording</translation>
    </message>
    <message>
        <source>CSV (*.csv);;Alle Dateien (*)</source>
        <translation>CSV (*.csv);;All Files (*)</translation>
    </message>
    <message>
        <source>Messung live …</source>
        <translation>Live Measurement …</translation>
    </message>
    <message>
        <source>Die Messung kann nicht beginnen.
%1</source>
        <translation>The measurement cannot begin.
%1</translation>
    </message>
    <message>
        <source>Die Aufnahme kann nicht in „%1“ gespeichert werden.
%2</source>
        <translation>The recording cannot be saved in “%1”.
%2</translation>
    </message>
    <message>
        <source>Die Messung läuft noch (%1 Messwerte). Beenden und das Programm schließen? Nicht gespeicherte Messwerte gehen verloren.</source>
        <translation>The measurement is still running (%1 measured values). End it and close the program? Measured values not saved are lost.</translation>
    </message>
    <message>
        <source>Eine Aufnahme vom %1 wurde nicht beendet (%2 Messwerte). Wiederherstellen?</source>
        <translation>A recording from %1 was not finished (%2 readings). Restore it?</translation>
    </message>
    <message>
        <source>Anpassung nicht möglich: %1</source>
        <translation>Fit not possible: %1</translation>
    </message>
    <message>
        <source>k = %1 ± %2 /min
Tr = %3 ± %4 °C</source>
        <translation>k = %1 ± %2 /min
Tr = %3 ± %4 °C</translation>
    </message>
    <message>
        <source>Die Anpassung ist unsicher (ein Fehler ist so groß wie sein Wert); die Regler bleiben, wie sie sind.</source>
        <translation>The fit is doubtful (an error is as large as its value); the sliders stay as they are.</translation>
    </message>
</context>
<context>
    <name>ui::live::LiveControl</name>
    <message>
        <source>Stopp</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Aufnahme speichern …</source>
        <translation>Save Recording …</translation>
    </message>
    <message>
        <source>Weiter</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>%1 – angehalten</source>
        <translation>%1 – paused</translation>
    </message>
    <message>
        <source>%1 – beendet</source>
        <translation>%1 – ended</translation>
    </message>
    <message>
        <source>%1 °C</source>
        <translation>%1 °C</translation>
    </message>
    <message>
        <source>1 Messwert bis %1 min</source>
        <translation>1 measured value up to %1 min</translation>
    </message>
    <message>
        <source>%1 Messwerte bis %2 min</source>
        <translation>%1 measured values up to %2 min</translation>
    </message>
    <message>
        <source>Anpassung mitführen</source>
        <translation>Fit along</translation>
    </message>
</context>
<context>
    <name>ui::live::LiveDialog</name>
    <message>
        <source>Messung live</source>
        <translation>Live Measurement</translation>
    </message>
    <message>
        <source>Quelle</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Gerät am USB-Anschluss</source>
        <translation>Device on the USB port</translation>
    </message>
    <message>
        <source>Kein Gerät angeschlossen</source>
        <translation>No device connected</translation>
    </message>
    <message>
        <source>Anschluss</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>Baud rate</translation>
    </message>
    <message>
        <source>phyphox über das Netz</source>
        <translation>phyphox over the network</translation>
    </message>
    <message>
        <source>Adresse</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Zeit vom Gerät</source>
        <translation>Time from the device</translation>
    </message>
    <message>
        <source>Zeit ab Start</source>
        <translation>Time from the start</translation>
    </message>
    <message>
        <source>Aufnehmen</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ui::measured::FitDialog</name>
    <message>
        <source>Welcher Zeitraum der Messreihe %1 soll angepasst werden? Vorgeschlagen ist der Zeitraum ab der höchsten Temperatur: Messpunkte davor, etwa von einem Fühler, der sich noch erwärmt, bleiben außen vor.</source>
        <translation>Which period of the measured series %1 should be fitted? The suggestion starts at the highest temperature: measured points before it, for instance from a probe that is still warming up, are left out.</translation>
    </message>
    <message>
        <source>von Minute:</source>
        <translation>From minute:</translation>
    </message>
    <message>
        <source>bis Minute:</source>
        <translation>To minute:</translation>
    </message>
    <message>
        <source>Anpassen</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 von %2 Messpunkten liegen in diesem Zeitraum.</source>
        <translation>%1 of %2 measured points lie in this period.</translation>
    </message>
    <message>
        <source>Für die Anpassung sind mindestens 3 nötig.</source>
        <translation>The fit needs at least 3.</translation>
    </message>
</context>
<context>
    <name>ui::measured::ImportDialog</name>
    <message>
        <source>nicht einlesen</source>
        <translation>do not read</translation>
    </message>
    <message>
        <source>Zeit (s)</source>
        <translation>Time (s)</translation>
    </message>
    <message>
        <source>Zeit (min)</source>
        <translation>Time (min)</translation>
    </message>
    <message>
        <source>Zeit (ms)</source>
        <translation>Time (ms)</translation>
    </message>
    <message>
        <source>Zeit (h)</source>
        <translation>Time (h)</translation>
    </message>
    <message>
        <source>Temperatur (°C)</source>
        <translation>Temperature (°C)</translation>
    </message>
    <message>
        <source>Temperatur (K)</source>
        <translation>Temperature (K)</translation>
    </message>
    <message>
        <source>Temperatur (°F)</source>
        <translation>Temperature (°F)</translation>
    </message>
    <message>
        <source>Einlesen anpassen</source>
        <translation>Adjust Import</translation>
    </message>
    <message>
        <source>So liest das Programm die Messwerte aus %1. Wählen Sie, wie die Datei zu lesen ist; die Vorschau zeigt ihre ersten Zeilen.</source>
        <translation>This is how the program reads the measurements from %1. Choose how the file is to be read; the preview shows its first lines.</translation>
    </message>
    <message>
        <source>Beim Lesen war zu raten:</source>
        <translation>While reading, the program had to guess:</translation>
    </message>
    <message>
        <source>Tabulator</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Semikolon</source>
        <translation>Semicolon</translation>
    </message>
    <message>
        <source>Komma</source>
        <translation>Comma</translation>
    </message>
    <message>
        <source>Leerzeichen</source>
        <translation>Spaces</translation>
    </message>
    <message>
        <source>Trennzeichen</source>
        <translation>Separator</translation>
    </message>
    <message>
        <source>&amp;Trennzeichen:</source>
        <translation>&amp;Separator:</translation>
    </message>
    <message>
        <source>Punkt</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Dezimalzeichen</source>
        <translation>Decimal mark</translation>
    </message>
    <message>
        <source>&amp;Dezimalzeichen:</source>
        <translation>&amp;Decimal mark:</translation>
    </message>
    <message>
        <source>Daten ab Zeile</source>
        <translation>Data from line</translation>
    </message>
    <message>
        <source>Daten ab &amp;Zeile:</source>
        <translation>Data from &amp;line:</translation>
    </message>
    <message>
        <source>Vorschau</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Spalte %1 einlesen als</source>
        <translation>Read column %1 as</translation>
    </message>
    <message>
        <source>Spalte %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>1 Messreihe</source>
        <translation>1 measured series</translation>
    </message>
    <message>
        <source>%1 Messreihen</source>
        <translation>%1 measured series</translation>
    </message>
    <message>
        <source>1 Zeile</source>
        <translation>1 row</translation>
    </message>
    <message>
        <source>%1 Zeilen</source>
        <translation>%1 rows</translation>
    </message>
    <message>
        <source>%1 mit %2</source>
        <comment>series with rows</comment>
        <translation>%1 with %2</translation>
    </message>
</context>
<context>
    <name>ui::measured::MeasuredCommands</name>
    <message>
        <source>Messwerte öffnen</source>
        <translation>Open Measurements</translation>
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
    <message>
        <source>Anpassung läuft …</source>
        <translation>Fitting …</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Einlesen anpassen …</source>
        <translation>Adjust Import …</translation>
    </message>
    <message>
        <source>So lassen sich die Messwerte nicht lesen; die bisherigen bleiben.

%1</source>
        <translation>The measurements cannot be read this way; the previous ones are kept.

%1</translation>
    </message>
    <message>
        <source>Diese Anpassung ist unsicher; die Regler sind noch nicht verstellt. Trotzdem übernehmen?</source>
        <translation>This fit is unsure; the sliders have not been moved yet. Take it anyway?</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Messwerte (%1)</source>
        <translation>Measurements (%1)</translation>
    </message>
    <message>
        <source>Alle Dateien (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>Unterricht und Messwerte (%1 %2)</source>
        <translation>Lessons and measurements (%1 %2)</translation>
    </message>
    <message>
        <source>Unterricht (%1)</source>
        <translation>Lessons (%1)</translation>
    </message>
</context>
<context>
    <name>ui::measured::MeasuredData</name>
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
    <message>
        <source>Zeichensatz: Windows-1252</source>
        <translation>Character set: Windows-1252</translation>
    </message>
    <message>
        <source>Zeile %1 vor der Tabelle übersprungen</source>
        <translation>Line %1 before the table skipped</translation>
    </message>
    <message>
        <source>Zeilen %1 bis %2 vor der Tabelle übersprungen</source>
        <translation>Lines %1 to %2 before the table skipped</translation>
    </message>
</context>
<context>
    <name>ui::quoted</name>
    <message>
        <source>„%1“</source>
        <comment>a file, folder or series name in quotation marks</comment>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>ui::view::viewsettings</name>
    <message>
        <source>Ansicht auf %1 % verkleinert, damit das Fenster auf den Bildschirm passt</source>
        <translation>View reduced to %1 % so that the window fits the screen</translation>
    </message>
</context>
</TS>
