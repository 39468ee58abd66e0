#!/usr/bin/python3
"""What a screen reader finds on the accessibility bus (AT-SPI) for a running Brauntrunk window.

Run by run_atspi_test.sh inside a private D-Bus session with the AT-SPI bus, on an X server,
while the program runs with accessibility on. Checks, through the Atspi GObject API (what Orca
uses), the names, roles and values of the seven sliders, the ten boxes and the four buttons, the
three named panels, the chart with its spoken description and the hidden background picture;
then sets sliders through their value interface and checks that the boxes and the chart
description follow the cooling model, and that the buttons work through their actions.

    check_atspi.py PROGRAM_PID

BRAUNTRUNK_EXPECTED_DECIMAL_SEPARATOR gives the separator of the locale the program runs in.
Exit status 0 when every check passes, 1 otherwise (every failed check is listed).
"""

import math
import os
import sys
import time
from decimal import ROUND_FLOOR, ROUND_HALF_UP, Decimal

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

SEP = os.environ.get("BRAUNTRUNK_EXPECTED_DECIMAL_SEPARATOR", ".")
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message, flush=True)
    return condition


def text_of(number_text):
    """A number text of the program ("33.33") in the locale the program runs in."""
    return number_text.replace(".", SEP)


# --- The cooling model, to know what the boxes must show ------------------------------------


def fixed2(value):
    """Two decimals, rounded on the first dropped digit of the exact value (ties away from
    zero), as the readout boxes show temperatures."""
    exact = Decimal(value)
    text = str(exact.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP))
    # The program computes in extended precision and stores a double; a value this close to a
    # rounding boundary could round either way, and would make the expectation itself unsound.
    hundredths = exact * 100
    distance = abs(hundredths - hundredths.to_integral_value(rounding=ROUND_FLOOR) - Decimal("0.5"))
    check(distance > Decimal("1e-7"), "expected readout %r lies on a rounding boundary" % value)
    return text


def readouts(q):
    """Edit8, Edit9, Edit10 for the model quantities q (as the boxes show them)."""
    tk, tm, tr = q["coffee"], q["milk"], q["room"]
    tz, m, k, tread = q["mix"], q["share"] / 100.0, -q["coeff"], q["read"]
    g = math.exp(-k * tread)
    black = tr + g * (tk - tr)
    mix_first = tr + g * (tk * (1 - m) + m * tm - tr)
    if tz - 0.001 > tread:
        cool_first = black
    else:
        excess = (tr + math.exp(-k * tz) * (tk - tr)) * (1 - m) + tm * m - tr
        cool_first = tr + math.exp(-k * (tread - tz)) * excess
    return [fixed2(black), fixed2(mix_first), fixed2(cool_first)]


def minutes(amount):
    return amount + (" Minute" if amount == "1" else " Minuten")


def chart_description(read_time, mix_time, black, mix_first, cool_first):
    return (
        "Nach %s hat der schwarze Kaffee %s °C (graue Kurve), der sofort gemischte und dann "
        "abgekühlte Milchkaffee %s °C (rote Kurve) und der erst abgekühlte und nach %s "
        "gemischte Milchkaffee %s °C (blaue Kurve)."
        % (minutes(read_time), black, mix_first, minutes(mix_time), cool_first)
    )


# --- The window as a screen reader should find it ---------------------------------------------

# Slider (and its value box) name, panel, the quantity's key, start value, minimum, maximum and
# step in the unit of the box, and the start text of the box.
SLIDERS = [
    ("Start-Temperatur Kaffee (schwarz)", "Modellgrößen", "coffee", 100, 50, 100, 1, "100"),
    ("Milchtemperatur [ °C ]", "Modellgrößen", "milk", 4, 0, 100, 1, "4"),
    ("Raumtemperatur [ °C ]", "Modellgrößen", "room", 22, 0, 40, 1, "22"),
    ("Zeitpunkt der Mischung [ Minuten]", "Modellgrößen", "mix", 5, 0, 40, 0.1, "5"),
    ("Milchanteil in Prozent", "Modellgrößen", "share", 33.33, 0, 80, 0.01, "33.33"),
    ("Abkühlungskoeffizient [ 1/min ]", "Modellgrößen", "coeff", -0.0939, -0.9, -0.02, 0.0001,
     "-0.0939"),
    ("AbleseZeitpunkt (Minuten)", "Ablesung", "read", 5, 0, 40, 0.1, "5"),
]
READOUT_BOXES = [
    "Kaffee-schwarz Temperatur [ °C ] (graue Kurve)",
    "Brauntrunk mischen - abkühlen (rote Kurve)",
    "Brauntrunk abkühlen - mischen (blaue Kurve)",
]
START_READOUTS = ["70.77", "50.77", "48.52"]
PANELS = ["Modellgrößen", "Ablesung", "Bedienung"]
BUTTONS = ["Reset - Startwerte", "Info", "Ende"]
INFO_CLOSE = "Infobox schließen"
CHART_NAME = "Temperaturverlauf über 40 Minuten"

SLIDER = Atspi.Role.SLIDER
BOX_ROLES = (Atspi.Role.TEXT, Atspi.Role.ENTRY)
PANEL_ROLES = (Atspi.Role.PANEL, Atspi.Role.GROUPING)


def has_state(obj, state):
    return obj.get_state_set().contains(state)


def shown(obj):
    return has_state(obj, Atspi.StateType.SHOWING) and has_state(obj, Atspi.StateType.VISIBLE)


def walk(obj, parent_names=()):
    """Every accessible below obj, with the names of its ancestors."""
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is None:
            continue
        yield child, parent_names
        yield from walk(child, parent_names + (child.get_name(),))


def find_application(pid, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except GLib.Error:
                pass
        time.sleep(0.2)
    return None


class Window:
    """The accessibles of the window, looked up by role and name."""

    def __init__(self, app):
        self.app = app
        self.refresh()

    def refresh(self):
        self.nodes = list(walk(self.app))

    def all(self, roles):
        return [(o, p) for o, p in self.nodes if o.get_role() in roles]

    def one(self, roles, name):
        found = [o for o, _ in self.nodes if o.get_role() in roles and o.get_name() == name]
        check(len(found) == 1, "%d accessibles named %r with role %s, not one"
              % (len(found), name, "/".join(r.value_nick for r in roles)))
        return found[0] if found else None

    def parents_of(self, obj):
        return next((p for o, p in self.nodes if o == obj), ())


def supports(obj, interface):
    return interface in obj.get_interfaces()


def box_text(obj):
    if obj is None or not supports(obj, "Text"):
        return None
    return Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj))


def slider_values(obj):
    if not supports(obj, "Value"):
        check(False, "slider %r has no value interface" % obj.get_name())
        return (math.nan,) * 4
    return (Atspi.Value.get_current_value(obj), Atspi.Value.get_minimum_value(obj),
            Atspi.Value.get_maximum_value(obj), Atspi.Value.get_minimum_increment(obj))


def close(a, b):
    return math.isclose(a, b, rel_tol=1e-9, abs_tol=1e-12)


def wait_until(condition, timeout=10.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.05)
    return condition()


def press(obj):
    """Runs the button's first action ("Press"), as a screen reader's activate command does."""
    if not check(supports(obj, "Action"), "%r has no action interface" % obj.get_name()):
        return False
    return check(Atspi.Action.do_action(obj, 0), "the action of %r failed" % obj.get_name())


# --- Checks ------------------------------------------------------------------------------------


def check_boxes(win, quantities, box_texts, when):
    """All ten boxes show box_texts (the seven value boxes, then the three readouts), the
    readouts agree with the model for quantities, and the chart describes them."""
    expected = box_texts + readouts(quantities)
    names = [row[0] for row in SLIDERS] + READOUT_BOXES
    actual = []
    for name, text in zip(names, expected):
        box = win.one(BOX_ROLES, name)
        value = box_text(box) if box else None
        actual.append(value)
        check(value == text_of(text), "%s: box %r shows %r, expected %r"
              % (when, name, value, text_of(text)))
    chart = win.one((Atspi.Role.CHART,), CHART_NAME)
    if chart:
        expected_description = chart_description(*[text_of(t) for t in (
            box_texts[6], box_texts[3], *expected[7:])])
        check(chart.get_description() == expected_description,
              "%s: chart description is %r, expected %r"
              % (when, chart.get_description(), expected_description))


def check_structure(win):
    # The window itself.
    windows = [c for c in (win.app.get_child_at_index(i) for i in range(win.app.get_child_count()))
               if c is not None]
    check(len(windows) == 1 and windows[0].get_name() == "Brauntrunk",
          "the application shows %r, not one window named 'Brauntrunk'"
          % [w.get_name() for w in windows])

    # Seven sliders with their quantities in the box's unit, each in its panel.
    sliders = win.all((SLIDER,))
    check(len(sliders) == 7, "%d sliders, not 7: %r" % (len(sliders), [o.get_name() for o, _ in sliders]))
    for name, panel, _, start, low, high, step, _ in SLIDERS:
        slider = win.one((SLIDER,), name)
        if slider is None:
            continue
        check(shown(slider), "slider %r is not showing" % name)
        check(has_state(slider, Atspi.StateType.FOCUSABLE), "slider %r is not focusable" % name)
        check(panel in win.parents_of(slider), "slider %r is not inside the panel %r" % (name, panel))
        values = slider_values(slider)
        for what, got, want in zip(("current", "minimum", "maximum", "step"), values,
                                   (start, low, high, step)):
            check(close(got, want), "slider %r: %s value %r, expected %r" % (name, what, got, want))

    # Ten read-only boxes named after their labels.
    boxes = win.all(BOX_ROLES)
    check(len(boxes) == 10, "%d boxes, not 10: %r" % (len(boxes), [o.get_name() for o, _ in boxes]))
    for name in [row[0] for row in SLIDERS] + READOUT_BOXES:
        box = win.one(BOX_ROLES, name)
        if box is not None:
            check(has_state(box, Atspi.StateType.READ_ONLY), "box %r is not read-only" % name)
            check(shown(box), "box %r is not showing" % name)

    # Three named panels.
    for name in PANELS:
        panel = win.one(PANEL_ROLES, name)
        if panel is not None:
            check(shown(panel), "panel %r is not showing" % name)

    # Four push buttons: three in "Bedienung", the fourth hidden until the info panel opens.
    buttons = win.all((Atspi.Role.PUSH_BUTTON,))
    check(sorted(o.get_name() for o, _ in buttons) == sorted(BUTTONS + [INFO_CLOSE]),
          "push buttons %r, expected %r" % ([o.get_name() for o, _ in buttons], BUTTONS + [INFO_CLOSE]))
    for name in BUTTONS:
        button = win.one((Atspi.Role.PUSH_BUTTON,), name)
        if button is not None:
            check(shown(button), "button %r is not showing" % name)
            check("Bedienung" in win.parents_of(button), "button %r is not in 'Bedienung'" % name)
    close_button = win.one((Atspi.Role.PUSH_BUTTON,), INFO_CLOSE)
    if close_button is not None:
        check(not has_state(close_button, Atspi.StateType.SHOWING),
              "%r is showing while the info panel is closed" % INFO_CLOSE)

    # The chart, and no picture of its own for the empty chart behind the curves.
    charts = win.all((Atspi.Role.CHART,))
    check(len(charts) == 1, "%d charts, not 1" % len(charts))
    win.one((Atspi.Role.CHART,), CHART_NAME)
    info_panel = close_button and win.parents_of(close_button)[-1:]
    for obj, parents in win.all((Atspi.Role.IMAGE, Atspi.Role.ICON)):
        inside_info = bool(info_panel) and info_panel[0] in parents
        check(inside_info or not (has_state(obj, Atspi.StateType.SHOWING)
                                  or has_state(obj, Atspi.StateType.VISIBLE)),
              "a picture %r outside the info panel is announced" % obj.get_name())


def set_slider(win, name, value):
    slider = win.one((SLIDER,), name)
    if slider is None:
        return False
    return check(Atspi.Value.set_current_value(slider, float(value)),
                 "setting slider %r to %r through its value interface failed" % (name, value))


def check_value_interface(win):
    start_texts = [row[7] for row in SLIDERS]
    quantities = {row[2]: row[3] for row in SLIDERS}
    check_boxes(win, quantities, start_texts, "at start")

    # Milk share 50 %: the red and blue readouts and the chart description change.
    red_box = win.one(BOX_ROLES, READOUT_BOXES[1])
    if not set_slider(win, "Milchanteil in Prozent", 50) or red_box is None:
        return
    check(wait_until(lambda: box_text(red_box) != text_of(START_READOUTS[1])),
          "the red readout still shows %r after the milk share was set to 50 %%"
          % text_of(START_READOUTS[1]))
    texts = list(start_texts)
    quantities["share"], texts[4] = 50, "50"
    check_boxes(win, quantities, texts, "milk share 50 %")
    slider = win.one((SLIDER,), "Milchanteil in Prozent")
    if slider is not None:
        check(close(slider_values(slider)[0], 50), "milk share slider reports %r after setting 50"
              % slider_values(slider)[0])

    # Values between positions go to the nearest position; values outside the range to its end.
    cases = [
        # slider, value set, value reported afterwards, quantity key, box text
        ("Zeitpunkt der Mischung [ Minuten]", 12.34, 12.3, "mix", "12.3"),
        ("Abkühlungskoeffizient [ 1/min ]", -0.05, -0.05, "coeff", "-0.05"),
        ("Start-Temperatur Kaffee (schwarz)", 75.6, 76, "coffee", "76"),
        ("AbleseZeitpunkt (Minuten)", 1, 1, "read", "1"),
        ("Milchtemperatur [ °C ]", 150, 100, "milk", "100"),
        ("Raumtemperatur [ °C ]", -5, 0, "room", "0"),
        ("Milchanteil in Prozent", 0.004, 0, "share", "0"),
        ("Abkühlungskoeffizient [ 1/min ]", -0.12346, -0.1235, "coeff", "-0.1235"),
        ("AbleseZeitpunkt (Minuten)", 40, 40, "read", "40"),
    ]
    index = {row[2]: i for i, row in enumerate(SLIDERS)}
    for name, value, reported, key, text in cases:
        when = "after setting %r to %r" % (name, value)
        box = win.one(BOX_ROLES, name)
        if not set_slider(win, name, value) or box is None:
            continue
        check(wait_until(lambda: box_text(box) == text_of(text), 5),
              "%s: its box shows %r, expected %r" % (when, box_text(box), text_of(text)))
        slider = win.one((SLIDER,), name)
        check(close(slider_values(slider)[0], reported),
              "%s: it reports %r, expected %r" % (when, slider_values(slider)[0], reported))
        quantities[key], texts[index[key]] = reported, text
        check_boxes(win, quantities, texts, when)


def check_buttons(win):
    # "Info" opens the info panel: its close button becomes showing; closing it hides it again.
    info = win.one((Atspi.Role.PUSH_BUTTON,), "Info")
    close_button = win.one((Atspi.Role.PUSH_BUTTON,), INFO_CLOSE)
    if info is None or close_button is None:
        return
    if press(info):
        check(wait_until(lambda: has_state(close_button, Atspi.StateType.SHOWING), 5),
              "%r is not showing after 'Info' was pressed" % INFO_CLOSE)
        win.refresh()
        panel_name = win.parents_of(close_button)[-1:]
        if check(panel_name, "%r has no parent panel" % INFO_CLOSE):
            panel = win.one(PANEL_ROLES, panel_name[0])
            check(panel is not None and shown(panel), "the info panel is not showing after 'Info'")
    if press(close_button):
        check(wait_until(lambda: not has_state(close_button, Atspi.StateType.SHOWING), 5),
              "%r is still showing after it was pressed" % INFO_CLOSE)

    # "Reset - Startwerte" brings every slider and box back to its start value.
    reset = win.one((Atspi.Role.PUSH_BUTTON,), "Reset - Startwerte")
    if reset is not None and press(reset):
        first_box = win.one(BOX_ROLES, SLIDERS[0][0])
        wait_until(lambda: box_text(win.one(BOX_ROLES, READOUT_BOXES[1])) == text_of(START_READOUTS[1])
                   and box_text(first_box) == text_of(SLIDERS[0][7]), 5)
        for name, _, _, start, *_ in SLIDERS:
            slider = win.one((SLIDER,), name)
            if slider is not None:
                check(close(slider_values(slider)[0], start), "after reset slider %r reports %r, "
                      "expected %r" % (name, slider_values(slider)[0], start))
        check_boxes(win, {row[2]: row[3] for row in SLIDERS}, [row[7] for row in SLIDERS],
                    "after reset")


def main():
    pid = int(sys.argv[1])
    app = find_application(pid, 20)
    if app is None:
        desktop = Atspi.get_desktop(0)
        names = [desktop.get_child_at_index(i).get_name() for i in range(desktop.get_child_count())]
        print("FAIL: no application with process id %d on the AT-SPI bus (found %r)" % (pid, names))
        return 1
    win = Window(app)
    # The first chart fills the boxes; until then they are empty.
    first = win.one(BOX_ROLES, SLIDERS[0][0])
    if first is not None and not wait_until(lambda: box_text(first) == text_of(SLIDERS[0][7]), 15):
        check(False, "the boxes are not filled 15 s after start (first box %r)" % box_text(first))
        return 1

    check_structure(win)
    check_value_interface(win)
    check_buttons(win)

    # "Ende" ends the program; run_atspi_test.sh checks that it exits with status 0.
    end = win.one((Atspi.Role.PUSH_BUTTON,), "Ende")
    if end is not None:
        press(end)
    if failures:
        print("%d AT-SPI check(s) failed" % len(failures))
        return 1
    print("AT-SPI checks passed: 7 sliders, 10 boxes, 4 buttons, 3 panels and the chart")
    return 0


if __name__ == "__main__":
    sys.exit(main())
