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
</context>
</TS>
