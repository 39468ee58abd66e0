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
</TS>
