# The settings panel template and a mission's pause overlay, shared by the scene generators.
# Layouts are authored for 1280x720 reference pixels on canvases that expand to fit any screen.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import write

WHITE = [1, 1, 1, 1]
DIM = [0.02, 0.03, 0.05, 0.72]
WINDOW = [0.1, 0.12, 0.17, 0.96]
BUTTON = [0.33, 0.37, 0.45, 1]
GREEN = [0.18, 0.62, 0.32, 1]
BLUE = [0.16, 0.38, 0.7, 1]
RED = [0.72, 0.22, 0.2, 1]

def node(name, components, children=None, active=None):
    o = {"name": name, "layer": "UI", "components": components}
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o

def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "UiRect", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                         "pivot": list(pivot), "anchoredPosition": pos,
                                         "sizeDelta": size}}

def stretch():
    return {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}}

def text(value, size, color=WHITE, align="MiddleCenter", bold=True):
    return {"type": "UiText", "fields": {"text": value, "fontSize": size, "color": color,
                                         "alignment": align, "bold": bold}}

def image(color, blocks=True):
    return {"type": "UiImage", "fields": {"color": color, "raycastTarget": blocks}}

def canvas(order, mode="Expand"):
    return {"type": "Canvas", "fields": {"sortOrder": order, "referenceResolution": [1280, 720],
                                         "matchWidthOrHeight": 0.5, "screenMatchMode": mode}}

def button(name, label, pos, size, target, operation, color=BUTTON, font=28, extra=None):
    return node(name, [rect(pos, size), image(color),
                       {"type": "UiButton", "fields": {"onClick": [
                           {"target": target, "operation": operation}]}}] + (extra or []),
                [node("Label", [stretch(), text(label, font)])])

def label(name, value, pos, size, font=24, color=WHITE, align="MiddleCenter"):
    return node(name, [rect(pos, size), text(value, font, color, align)])

# ---- settings -----------------------------------------------------------------------------------
# Rows of the controls column: what the player sees, the named input it rebinds.
CONTROLS = [("FIRE", "Shoot"), ("AIM", "Fire2"), ("RELOAD", "Reload"), ("PAUSE", "Pause")]

def settings_template():
    # Paths inside a template start at its root ("." is the root itself).
    panel = "Panel"
    win = f"{panel}/Window"
    me = "."
    left, right = -270, 250
    rows = [label("Controls Title", "CONTROLS", [right, 200], [420, 50], 30),
            label("Key Heading", "KEY", [right + 10, 150], [150, 36], 20, [0.75, 0.8, 0.9, 1]),
            label("Pad Heading", "PAD", [right + 170, 150], [150, 36], 20, [0.75, 0.8, 0.9, 1])]
    for n, (shown, name) in enumerate(CONTROLS):
        y = 90 - n * 78
        rows.append(label(f"{shown.title()} Label", shown, [right - 160, y], [150, 60], 24,
                          align="MiddleLeft"))
        for col, gamepad in ((0, False), (1, True)):
            bname = f"{shown.title()} {'Pad' if gamepad else 'Key'}"
            rows.append(button(bname, "-", [right + 10 + 160 * col, y], [150, 62],
                               f"{win}/{bname}", "Listen", font=22, extra=[
                                   {"type": "RebindButton", "fields": {
                                       "input": name, "gamepad": gamepad,
                                       "label": f"{win}/{bname}/Label"}}]))
    window = node("Window", [rect([0, 0], [1120, 640]), image(WINDOW)], [
        label("Title", "SETTINGS", [0, 268], [600, 70], 44),
        button("Sound", "SOUND: ON", [left, 190], [400, 70], me, "ToggleSound"),
        button("Music", "MUSIC: ON", [left, 105], [400, 70], me, "ToggleMusic"),
        label("Sensitivity Title", "LOOK SENSITIVITY", [left, 35], [400, 44], 24),
        button("Slower", "-", [left - 150, -30], [100, 70], me, "SensitivityDown", font=40),
        label("Sensitivity", "100%", [left, -30], [180, 70], 32),
        button("Faster", "+", [left + 150, -30], [100, 70], me, "SensitivityUp", font=40),
        button("Invert", "INVERT LOOK: OFF", [left, -115], [400, 70], me, "ToggleInvert"),
        button("Reset Keys", "RESET KEYS", [right + 90, -250], [330, 72], me, "ResetKeys",
               color=RED, font=26),
        button("Back", "BACK", [left, -250], [400, 72], me, "Close", color=BLUE, font=30),
    ] + rows)
    return {"name": "Settings", "components": [{"type": "SettingsPanel", "fields": {
        "panel": panel, "soundLabel": f"{win}/Sound/Label", "musicLabel": f"{win}/Music/Label",
        "sensitivityLabel": f"{win}/Sensitivity", "invertLabel": f"{win}/Invert/Label"}}],
        "children": [node("Panel", [canvas(30), {"type": "MenuFocus", "fields": {
            "order": 30, "first": f"{win}/Sound", "backButton": f"{win}/Back"}}],
            [node("Cover", [stretch(), image(DIM)]), window], active=False)]}

# ---- pause ----------------------------------------------------------------------------------------
def pause_overlay():
    """The pause button and panel of a mission, and the settings it opens."""
    win = "Pause/Panel/Window"
    # The button's canvas shrinks to the screen's larger ratio, so the button keeps a finger's
    # size on an upright phone too; 90 below the top edge clears the heads-up bar. Upright, it
    # sits in the heads-up bar, which covers the cabin's roof there.
    button_canvas = canvas(10, "Shrink")
    button_canvas["fields"]["portraitReferenceResolution"] = [720, 1280]
    pause_button = node("Button Canvas", [button_canvas], [
        button("Pause Button", "II", [-16, -90], [76, 76], "Pause", "Pause", font=34,
               extra=[])])
    pause_button["children"][0]["components"][0] = rect([-16, -90], [76, 76], (1, 1), (1, 1))
    pause_button["children"][0]["components"].insert(
        1, dict(rect([-16, -64], [76, 76], (1, 1), (1, 1)), type="PortraitRect"))
    panel = node("Panel", [canvas(11), {"type": "MenuFocus", "fields": {
        "order": 10, "first": f"{win}/Resume", "backButton": f"{win}/Resume"}}], [
        node("Cover", [stretch(), image(DIM)]),
        node("Window", [rect([0, 0], [560, 520]), image(WINDOW)], [
            label("Title", "PAUSED", [0, 185], [480, 80], 52),
            button("Resume", "RESUME", [0, 60], [420, 100], "Pause", "Resume", GREEN, 40),
            button("Settings", "SETTINGS", [0, -65], [420, 84], "Pause", "OpenSettings", font=32),
            button("Menu", "MENU", [0, -175], [420, 84], "Pause", "Menu", BLUE, 32),
        ])], active=False)
    pause = {"name": "Pause", "components": [{"type": "PauseMenu", "fields": {
        "panel": "Pause/Panel", "pauseButton": "Pause/Button Canvas/Pause Button",
        "settings": "Settings/Panel"}}], "children": [pause_button, panel]}
    return [pause, {"template": "menus/Settings", "name": "Settings"}]

# Usage: ui_panels.py ASSETS_DIR  (writes templates/menus/Settings.json)
if __name__ == "__main__":
    os.makedirs(os.path.join(sys.argv[1], "templates", "menus"), exist_ok=True)
    write(os.path.join(sys.argv[1], "templates", "menus", "Settings.json"), settings_template())
