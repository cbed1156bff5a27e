"""Reads the running viewer over AT-SPI as a screen reader does, and types at it
with xdotool as a keyboard-only user does.

    probe.py LANGUAGE VIEWER_PID [SCREENSHOT_FOLDER]

Exits 1 with a list of what was wrong.
"""

import os
import re
import subprocess
import sys
import time

import pyatspi

LANGUAGE, PID = sys.argv[1], int(sys.argv[2])
SHOTS = sys.argv[3] if len(sys.argv) > 3 else ""

TEXTS = {
    "ja": {
        "panel": "ｺﾝﾄﾛｰﾙﾊﾟﾈﾙ",
        "slider": "ｷｬﾗｸﾀ{slot} {column}",
        "columns": ["表情", "瞬き", "口"],
        "place": r"^(\d+)/(\d+)$",
        "entry": "ｴﾝﾄﾘ",
        "previous": "前のｴﾝﾄﾘ",
        "next": "次のｴﾝﾄﾘ",
        "picture": r"^\d+×\d+ ﾋﾟｸｾﾙ、拡大率 {zoom}%$",
        "animation": "アニメーション",
    },
    "en": {
        "panel": "Control Panel",
        "slider": "Character {slot} {column}",
        "columns": ["face", "eyes", "mouth"],
        "place": r"^(\d+) of (\d+)$",
        "entry": "Entry",
        "previous": "Previous entry",
        "next": "Next entry",
        "picture": r"^\d+ × \d+ pixels, zoom {zoom}%$",
        "animation": "Animation",
    },
}[LANGUAGE]

faults = []


def fault(text):
    faults.append(text)
    print(f"[{LANGUAGE}] {text}", file=sys.stderr)


def until(seconds, check):
    """The first true answer of check() within the time, else the last one."""
    end = time.time() + seconds
    while True:
        try:
            answer = check()
        except Exception:  # the tree changes under the reader
            answer = None
        if answer or time.time() > end:
            return answer
        time.sleep(0.2)


def viewer():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == PID:
            return app
    return None


def nodes(root):
    found = []

    def walk(node, depth):
        if node is None or depth > 30:
            return
        found.append(node)
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), depth + 1)

    walk(root, 0)
    return found


def with_role(app, role):
    return [n for n in nodes(app) if n.getRole() == role]


def named(app, role, name):
    for node in with_role(app, role):
        if node.name == name:
            return node
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def picture(app):
    images = [n for n in with_role(app, pyatspi.ROLE_IMAGE) if n.description]
    return images[0] if images else None


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)
    time.sleep(0.3)


def focused(app):
    for node in nodes(app):
        if node.getState().contains(pyatspi.STATE_FOCUSED) and node.getRole() != pyatspi.ROLE_FRAME:
            return node
    return None


def active_window(app):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window.getState().contains(pyatspi.STATE_ACTIVE):
            return window
    return None


def shot(name):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(SHOTS, f"{name}-{LANGUAGE}.png")])


app = until(30, viewer)
if app is None:
    print(f"[{LANGUAGE}] the viewer never showed on the accessibility bus", file=sys.stderr)
    sys.exit(1)
# The entry is in once the picture has its description.
if not until(30, lambda: picture(app)):
    fault("the picture is not there as an image with a description")
    sys.exit(1)

# ---- What a screen reader is told -------------------------------------------
panel = named(app, pyatspi.ROLE_DIALOG, TEXTS["panel"])
if panel is None:
    fault("the control panel is not a dialog named " + TEXTS["panel"])
sliders = with_role(app, pyatspi.ROLE_SLIDER)
names = sorted(s.name for s in sliders)
wanted = sorted(
    TEXTS["slider"].format(slot=slot, column=column)
    for slot in (1, 2, 3)
    for column in TEXTS["columns"]
)
if names != wanted:
    fault(f"slider names {names}, wanted {wanted}")
for slider in sliders:
    if not showing(slider):
        continue
    place = re.match(TEXTS["place"], slider.description)
    value = slider.queryValue()
    if not place:
        fault(f"{slider.name}: description {slider.description!r} does not tell its place")
    elif (int(place.group(1)), int(place.group(2))) != (
        int(value.currentValue) + 1,
        int(value.maximumValue) + 1,
    ):
        fault(f"{slider.name}: {slider.description!r} against value {value.currentValue}")
    labels = [
        r
        for r in slider.getRelationSet()
        if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
    ]
    if TEXTS["columns"][0] in slider.name or "face" in slider.name:
        if not labels:
            fault(f"{slider.name}: no label relation")
def label_of(node):
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            return relation.getTarget(0).name
    return None


entry_lists = with_role(app, pyatspi.ROLE_COMBO_BOX)
if [label_of(n) for n in entry_lists] != [TEXTS["entry"]]:
    fault(f"the entry list is not labelled {TEXTS['entry']!r}: {[label_of(n) for n in entry_lists]}")
for role, name in (
    (pyatspi.ROLE_PUSH_BUTTON, TEXTS["previous"]),
    (pyatspi.ROLE_PUSH_BUTTON, TEXTS["next"]),
    (pyatspi.ROLE_CHECK_BOX, TEXTS["animation"]),
):
    if named(app, role, name) is None:
        fault(f"no control of role {role} named {name!r}")
image = picture(app)
first_entry = image.name
if not first_entry:
    fault("the picture has no name")
if not re.match(TEXTS["picture"].format(zoom=100), image.description):
    fault(f"picture description {image.description!r}")
shot("start")

# ---- The keyboard ---------------------------------------------------------------
def active_is_panel():
    window = active_window(app)
    return window is not None and window.name == TEXTS["panel"]


def active_is_main():
    window = active_window(app)
    return window is not None and window.getRole() == pyatspi.ROLE_FRAME


if not until(5, lambda: active_window(app) is not None):
    fault("no window of the viewer has the keyboard")
if active_is_panel():
    key("F6")
if not until(5, active_is_main):
    fault("F6 did not take the keyboard to the main window")
key("ctrl+2")
if not until(5, lambda: re.match(TEXTS["picture"].format(zoom=200), picture(app).description)):
    fault(f"Ctrl+2 in the main window: picture {picture(app).description!r}")
key("F6")
if not until(5, active_is_panel):
    fault("F6 did not take the keyboard to the panel")
# The application's keys work from the panel.
key("ctrl+1")
if not until(5, lambda: re.match(TEXTS["picture"].format(zoom=100), picture(app).description)):
    fault(f"Ctrl+1 in the panel: picture {picture(app).description!r}")
key("Next")
if not until(5, lambda: picture(app).name != first_entry):
    fault("Page Down in the panel did not move to the next entry")
key("Prior")
if not until(5, lambda: picture(app).name == first_entry):
    fault("Page Up in the panel did not move back")
key("shift+F6")
if not until(5, active_is_main):
    fault("Shift+F6 did not take the keyboard back to the main window")
key("shift+F6")
if not until(5, active_is_panel):
    fault("Shift+F6 did not take the keyboard to the panel")
if not active_is_panel():
    sys.exit(1)

# Tab goes round every control; the spin button's arrows are among them.
seen = []
for _ in range(14):
    key("Tab")
    node = until(3, lambda: focused(app))
    if node is not None and node.getRole() == pyatspi.ROLE_COMBO_BOX:
        seen.append(label_of(node))
    else:
        seen.append(node.name if node is not None else None)
first_slider = TEXTS["slider"].format(slot=1, column=TEXTS["columns"][0])
for name in (TEXTS["previous"], TEXTS["next"], TEXTS["entry"], first_slider, TEXTS["animation"]):
    if name not in seen:
        fault(f"Tab never reached {name!r}: {seen}")
shot("focus")

if faults:
    sys.exit(1)
print(f"[{LANGUAGE}] the screen reader's view and the keys are right")
