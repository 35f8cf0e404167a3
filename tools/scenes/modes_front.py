# Generates the toolkit's front end: the shared player and level settings, the second offered
# character, the "Title" menu of the modes, the four-player "Selection" screen and the levels'
# way back to the title.
# Layouts are authored for 1280x720 reference pixels, with an upright placement for phones.
# Usage: modes_front.py ASSETS_DIR
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import write
from game import obj

ROOT = sys.argv[1]
HERE = os.path.dirname(os.path.abspath(__file__))
SHIPPED = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets")

PLAYER_SETTINGS = {"template": "toolkit/settings/PlayerSettings"}
LEVEL_SETTINGS = {"template": "toolkit/settings/LevelSettings"}
CHARACTERS = ["toolkit/characters/TopDownSoldier", "toolkit/characters/TopDownScout"]

# Menu texts and labels: pale blue until chosen, green once chosen (readable on the dark stage).
UNSELECTED = [0.62, 0.72, 1, 1]
SELECTED = [0.4, 0.95, 0.45, 1]
WHITE = [1, 1, 1, 1]
DIM = [0.72, 0.76, 0.84, 1]

# The title's entries, in the order whose first five pick the modes, and where each leads.
ENTRIES = [("SINGLE PLAYER", "Selection"), ("CO-OP", "Selection"), ("DEATHMATCH", "Selection"),
           ("SURVIVAL", "Selection"), ("TOWER DEFENSE", "Selection"), ("BACK", "Menu")]

# Level lists of the modes; a list names only scenes that ship.
LEVELS = {"availableSinglePlayerLevels": ["ModesCampaign"], "availableCoopLevels": ["ModesCampaign"],
          "availableMultiplayerLevels": ["ModesDeathmatch", "ModesTeamDeathmatch"],
          "availableSurvivalLevels": ["ModesSurvival"],
          "availableTowerDefenseLevels": ["ModesTowerDefense"]}

def mesh(kind, color, **fields):
    f = {"mesh": kind, "color": color}
    f.update(fields)
    return {"type": "MeshRenderer", "fields": f}

def rect(pos, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5), kind="UiRect"):
    return {"type": kind, "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                     "pivot": list(pivot), "anchoredPosition": pos,
                                     "sizeDelta": size}}

def placements(landscape, portrait):
    """A UiRect and its upright PortraitRect: each (pos, size[, anchor])."""
    return [rect(*landscape), rect(*portrait, kind="PortraitRect")]

def text(value, size, color=WHITE, align="MiddleCenter", **fields):
    f = {"text": value, "fontSize": size, "color": color, "alignment": align, "bold": True}
    f.update(fields)
    return {"type": "UiText", "fields": f}

def canvas(order=0):
    return {"type": "Canvas", "fields": {"sortOrder": order, "referenceResolution": [1280, 720],
                                         "portraitReferenceResolution": [720, 1280],
                                         "matchWidthOrHeight": 0.5, "screenMatchMode": "Expand"}}

# ---- shared settings and the second character --------------------------------------------------
def settings():
    d = "templates/toolkit/settings"
    os.makedirs(f"{ROOT}/{d}", exist_ok=True)
    write(f"{ROOT}/{d}/PlayerSettings.json", obj("PlayerSettings", components=[
        {"type": "VexPlayerSettings", "fields": {
            "UnselectedTextColor": UNSELECTED, "SelectedTextColor": SELECTED,
            "availableCharacters": [{"template": c} for c in CHARACTERS],
            "playerColor": [[0.95, 0.25, 0.2, 1], [0.25, 0.55, 1, 1], [0.3, 0.9, 0.35, 1], [1, 0.82, 0.2, 1]],
            "teamColor": [[0.95, 0.25, 0.2, 1], [0.25, 0.55, 1, 1]]}}]))
    write(f"{ROOT}/{d}/LevelSettings.json", obj("LevelSettings", components=[
        {"type": "VexLevelSettings", "fields": {k: v for k, v in LEVELS.items() if v}}]))

def scout():
    # The soldier with a lighter build: quicker on its feet, less health, in blue-grey. A whole
    # copy rather than a placed soldier: the settings list both, and a template that places
    # another cannot be named back from that one's references.
    with open(f"{SHIPPED}/templates/toolkit/characters/TopDownSoldier.json") as f:
        character = json.load(f)
    character["name"] = "TopDownScout"
    fields = {c["type"]: c["fields"] for c in character["components"] if "fields" in c}
    fields["VexTopDownCharInventory"].update({"characterName": "Scout", "Health": 80})
    fields["VexTopDownCharController"].update({"PlayerRunSpeed": 4.2, "PlayerSprintSpeed": 6.3})
    body, accent, skin = [0.24, 0.28, 0.36], [0.32, 0.5, 0.78], [0.86, 0.7, 0.56]
    def paint(o):
        name = o["name"]
        for c in o.get("components", []):
            if c["type"] == "MeshRenderer" and name.endswith(" Mesh"):
                c["fields"]["color"] = skin if name.startswith("Head") else (
                    accent if ("Spine" in name or "Arm" in name) else body)
                c["fields"]["properties"]["_MaskedColorA"] = accent + [1]
        for child in o.get("children", []):
            paint(child)
    paint(character["children"][0])
    # A cap and a lit visor, outside the tinted body parts, so the scout stays known in any
    # player's colour.
    head = [c for c in character["children"][0]["children"] if c["name"] == "Spine"][0]
    head = [c for c in head["children"] if c["name"] == "Head"][0]
    head["children"] += [
        obj("Cap", position=[0, 0.29, 0], scale=[0.3, 0.05, 0.3], components=[mesh("Cylinder", [0.12, 0.13, 0.16])]),
        obj("Visor", position=[0, 0.18, 0.12], scale=[0.24, 0.07, 0.08],
            components=[mesh("Cube", [0.2, 0.85, 1], emission=[0.1, 0.45, 0.6])])]
    write(f"{ROOT}/templates/toolkit/characters/TopDownScout.json", character)

def level_exit():
    # Placed in every mode level: Escape or a pad's back button leaves the match for the title.
    write(f"{ROOT}/templates/toolkit/front/LeaveToTitle.json", obj("Leave To Title", components=[
        {"type": "SceneLink", "fields": {"sceneName": "Title", "cancelInput": "LeaveLevel"}}]))

# ---- a stage both screens share ---------------------------------------------------------------------
def stage(camera_height, camera_pitch, stripe=True):
    environment = obj("Environment", components=[{"type": "SceneEnvironment", "fields": {
        "ambient": [0.36, 0.38, 0.44], "skyTop": [0.08, 0.1, 0.18], "skyHorizon": [0.22, 0.26, 0.36],
        "skyGround": [0.1, 0.1, 0.12]}}])
    sun = obj("Sun", position=[0, 20, -10], rotation=[40, -25, 0], components=[
        {"type": "Light", "fields": {"type": "Directional", "color": [1, 0.95, 0.88], "intensity": 1.05}}])
    floor = obj("Floor", position=[0, -0.25, -2], scale=[40, 0.5, 32],
                components=[mesh("Cube", [0.2, 0.22, 0.26])])
    wall = obj("Backdrop", position=[0, 7, 4.5], scale=[40, 15, 0.5],
               components=[mesh("Cube", [0.14, 0.16, 0.22])])
    line = obj("Stripe", position=[0, 0.6, 4.2], scale=[40, 0.12, 0.1],
                 components=[mesh("Cube", [0.35, 0.5, 0.9], emission=[0.15, 0.22, 0.45])])
    # From far off with a narrow view, so labels on the plinths' fronts stay centred under the
    # characters; an upright screen gets a taller view that keeps the stands' width.
    camera = obj("Main Camera", tag="MainCamera", position=[0, camera_height, -16],
                 rotation=[camera_pitch, 0, 0], components=[
        {"type": "Camera", "fields": {"fieldOfView": 23, "keepWidthOfAspect": 1.7, "nearClip": 0.3,
                                      "farClip": 100, "clearFlags": "Skybox"}},
        {"type": "AudioListener"}])
    return [environment, sun, floor, wall] + ([line] if stripe else []) + [camera]

# ---- the title ------------------------------------------------------------------------------------------
def title():
    entry = obj("Entry", tag="Canvas", layer="UI", components=placements(
        ([0, 150], [560, 64]), ([0, 170], [640, 72])) + [
        text("ENTRY", 44, UNSELECTED, raycastTarget=True),
        # The chosen entry swells and settles a little larger.
        {"type": "VexTitleID", "fields": {"scaleCurve": [[0, 1], [0.12, 1.14], [0.3, 1.06]]}}])
    ui = obj("UI", layer="UI", components=[canvas()], children=[
        obj("Title", layer="UI", components=placements(
            ([0, -65], [900, 110], (0.5, 1)), ([0, -190], [700, 110], (0.5, 1))) + [
            text("ARENA", 96)]),
        obj("Subtitle", layer="UI", components=placements(
            ([0, -140], [1000, 40], (0.5, 1)), ([0, -275], [680, 70], (0.5, 1))) + [
            text("UP TO FOUR PLAYERS ON GAMEPADS, KEYBOARD AND MOUSE", 24, DIM)]),
        obj("Panel", layer="UI", components=placements(([0, -45], [640, 490]), ([0, -30], [680, 520])) + [
            {"type": "UiImage", "fields": {"color": [0.04, 0.05, 0.09, 0.6], "raycastTarget": False}}]),
        entry,
        obj("Hints", layer="UI", components=placements(
            ([0, 40], [1200, 40], (0.5, 0)), ([0, 110], [680, 110], (0.5, 0))) + [
            text("STICK, D-PAD OR ARROWS MOVE    A, E OR RETURN CHOOSES    B OR ESCAPE GOES BACK", 20, DIM)]),
    ])
    menu = obj("Title Menu", components=[
        {"type": "VexMainMenu", "fields": {
            "playersSettings": PLAYER_SETTINGS, "menus": [e[0] for e in ENTRIES],
            "levelsToLoad": [e[1] for e in ENTRIES], "menusOffset": 80, "menuText": "UI/Entry",
            "menuCamera": "Main Camera"}},
        {"type": "SceneLink", "fields": {"sceneName": "Menu", "cancelInput": "Cancel"}}])
    write(f"{ROOT}/scenes/Title.json", {"objects": stage(2.2, 2, stripe=False) + [ui, menu]})

# ---- the selection --------------------------------------------------------------------------------
STAND_X = [-4.2, -1.4, 1.4, 4.2]

def stands():
    out = []
    for k, x in enumerate(STAND_X, start=1):
        # Characters face the camera; the label is on the plinth's front, below the feet.
        out.append(obj(f"Stand {k}", position=[x, 0.5, 0], rotation=[0, 180, 0], children=[
            obj("Label", position=[0, -0.25, 0.95], rotation=[0, 180, 0], components=[
                {"type": "TextMesh", "fields": {"text": f"PLAYER {k}\nPRESS START", "size": 0.22,
                                                "color": DIM, "bold": True}}]),
            obj("Plinth", position=[0, -0.25, 0], scale=[1.8, 0.5, 1.8],
                components=[mesh("Cylinder", [0.3, 0.32, 0.38])]),
            obj("Rim", position=[0, 0.01, 0], scale=[1.9, 0.02, 1.9],
                components=[mesh("Cylinder", [0.35, 0.5, 0.9], emission=[0.15, 0.22, 0.45])])]))
    return out

def selection():
    back = obj("Back", layer="UI", components=placements(
        ([110, -56], [180, 64], (0, 1)), ([105, -70], [170, 80], (0, 1))) + [
        {"type": "UiImage", "fields": {"color": [0.16, 0.38, 0.7, 1]}},
        {"type": "UiButton", "fields": {"onClick": [{"target": "Player Selection", "operation": "Load"}]}}],
        children=[obj("Label", layer="UI", components=[
            {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                          "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}},
            text("BACK", 28)])])
    ui = obj("UI", layer="UI", components=[canvas()], children=[
        obj("Title", layer="UI", components=placements(
            ([0, -56], [800, 80], (0.5, 1)), ([0, -190], [700, 80], (0.5, 1))) + [
            text("CHOOSE YOUR FIGHTER", 56)]),
        obj("Mode", layer="UI", components=placements(
            ([0, -118], [600, 40], (0.5, 1)), ([0, -255], [600, 50], (0.5, 1))) + [
            text("", 28, SELECTED),
            {"type": "VexModeLabel", "fields": {"settings": PLAYER_SETTINGS,
                                                "names": [e[0] for e in ENTRIES[:5]]}}]),
        obj("Hints", layer="UI", components=placements(
            ([0, 30], [1240, 64], (0.5, 0)), ([0, 90], [690, 160], (0.5, 0))) + [
            text("PAD: START JOINS   STICK / D-PAD CHANGES   A CONFIRMS   Y UNDOES\n"
                 "KEYS: RETURN JOINS   A / D / ARROWS CHANGE   E CONFIRMS   Q UNDOES", 16, DIM)]),
        back])
    picker = obj("Player Selection", components=[
        {"type": "VexPlayerSelection", "fields": {
            "playersSettings": PLAYER_SETTINGS, "weaponList": {"template": "toolkit/WeaponList"},
            "levelSettings": LEVEL_SETTINGS,
            "playerSelectPos": [f"Stand {k}" for k in range(1, 5)]}},
        {"type": "SceneLink", "fields": {"sceneName": "Title", "cancelInput": "Cancel"}}])
    write(f"{ROOT}/scenes/Selection.json", {"objects": stage(2.3, 3) + stands() + [ui, picker]})

if __name__ == "__main__":
    os.makedirs(f"{ROOT}/scenes", exist_ok=True)
    os.makedirs(f"{ROOT}/templates/toolkit/characters", exist_ok=True)
    os.makedirs(f"{ROOT}/templates/toolkit/front", exist_ok=True)
    settings()
    level_exit()
    scout()
    title()
    selection()
