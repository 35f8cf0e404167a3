# Generates the top-down character's data: its animator controller, the character template, the
# multiplayer camera rig and the "ToolkitArena" test level (the shared settings are written by
# modes_front.py).
# Usage: toolkit.py ASSETS_DIR
import copy, json, math, os, struct, sys, zlib
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import write
from game import obj, rect

ROOT = sys.argv[1]

def mesh(kind, color, **fields):
    f = {"mesh": kind, "color": color}
    f.update(fields)
    return {"type": "MeshRenderer", "fields": f}

def text(value, size, color, align="MiddleLeft"):
    return {"type": "UiText", "fields": {"text": value, "fontSize": size, "color": color,
                                         "alignment": align, "bold": True}}

def image(color, **fields):
    f = {"color": color, "raycastTarget": False}
    f.update(fields)
    return {"type": "UiImage", "fields": f}

# ---- the damage overlay's picture: red at the screen's edges, clear in the middle ------------
def vignette(path, size=128):
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            dx, dy = (x + 0.5) / size * 2 - 1, (y + 0.5) / size * 2 - 1
            edge = max(abs(dx), abs(dy)) ** 3 * 0.6 + math.hypot(dx, dy) ** 4 * 0.25
            row += bytes([190, 10, 10, min(255, int(255 * min(1.0, edge)))])
        rows.append(bytes(row))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)

# ---- animator controller ----------------------------------------------------------------------
def controller():
    params = [{"name": n, "type": "float"} for n in ("X", "Y", "Speed")]
    params += [{"name": n, "type": "bool"} for n in ("Crouch", "OnGround", "Aiming", "Armed", "Reloading")]
    params += [{"name": n, "type": "trigger"} for n in ("Roll", "Jump", "GameOver", "Die", "StopUse", "Use")]
    run = [0, 0, 3.6]
    steps = [{"time": 0.15, "operation": "FootStep"}, {"time": 0.45, "operation": "FootStep"},
             {"time": 0.15, "operation": "PlayFootStepAudio"}]
    states = [
        {"name": "Grounded", "length": 2.0, "loop": True, "pose": "aim"},
        {"name": "Grounded_Unarmed", "length": 2.0, "loop": True, "pose": "idle"},
        {"name": "Run", "length": 0.6, "loop": True, "pose": "run", "root_velocity": run, "events": steps},
        {"name": "Aiming", "length": 1.0, "loop": True, "pose": "aim"},
        {"name": "Grounded_Armed_Crouch", "length": 1.0, "loop": True, "pose": "aim"},
        {"name": "Grounded_Unarmed_Crouch", "length": 1.0, "loop": True, "pose": "idle"},
        {"name": "Roll", "length": 0.6, "pose": "hit", "root_velocity": [0, 0, 6],
         "events": [{"time": 0.0, "operation": "RollSound", "string": "footstep_2"},
                    {"time": 0.5, "operation": "CantRotate"},
                    {"time": 0.6, "operation": "EndRoll"}]},
        {"name": "Jump", "length": 0.5, "pose": "run",
         "events": [{"time": 0.0, "operation": "CanJump", "int": 0}]},
        {"name": "JumpEnd", "length": 0.25, "pose": "idle",
         "events": [{"time": 0.1, "operation": "EndRoll"}, {"time": 0.25, "operation": "CanJump", "int": 1}]},
        {"name": "Use", "length": 1.0, "pose": "reload", "events": [{"time": 0.9, "operation": "EndPickup"}]},
        {"name": "Dead", "length": 1.2, "pose": "death"},
    ]
    moving = lambda v: [{"parameter": "Speed", "test": "greater", "value": v}]
    still = [{"parameter": "Speed", "test": "less", "value": 0.1}]
    t = [
        {"from_any": True, "to": "Dead", "duration": 0.1, "conditions": [{"parameter": "GameOver", "test": "set"}]},
        {"from_any": True, "to": "Dead", "duration": 0.1, "conditions": [{"parameter": "Die", "test": "set"}]},
        {"from_any": True, "to": "Roll", "duration": 0.05, "conditions": [{"parameter": "Roll", "test": "set"}]},
        {"from_any": True, "to": "Jump", "duration": 0.05, "conditions": [{"parameter": "Jump", "test": "set"}]},
        {"from_any": True, "to": "Use", "duration": 0.1, "conditions": [{"parameter": "Use", "test": "set"}]},
        {"from": "Roll", "to": "Grounded", "exit_time": 1.0, "duration": 0.1},
        {"from": "Jump", "to": "JumpEnd", "exit_time": 1.0, "duration": 0.05},
        {"from": "JumpEnd", "to": "Grounded", "exit_time": 1.0, "duration": 0.1},
        {"from": "Use", "to": "Grounded", "duration": 0.1, "conditions": [{"parameter": "StopUse", "test": "set"}]},
        {"from": "Use", "to": "Grounded", "exit_time": 1.0, "duration": 0.1},
        {"from": "Grounded", "to": "Grounded_Unarmed", "duration": 0.2, "conditions": [{"parameter": "Armed", "test": "false"}]},
        {"from": "Grounded_Unarmed", "to": "Grounded", "duration": 0.2, "conditions": [{"parameter": "Armed", "test": "true"}]},
        {"from": "Grounded", "to": "Grounded_Armed_Crouch", "duration": 0.2, "conditions": [{"parameter": "Crouch", "test": "true"}]},
        {"from": "Grounded_Armed_Crouch", "to": "Grounded", "duration": 0.2, "conditions": [{"parameter": "Crouch", "test": "false"}]},
        {"from": "Grounded_Unarmed", "to": "Grounded_Unarmed_Crouch", "duration": 0.2, "conditions": [{"parameter": "Crouch", "test": "true"}]},
        {"from": "Grounded_Unarmed_Crouch", "to": "Grounded_Unarmed", "duration": 0.2, "conditions": [{"parameter": "Crouch", "test": "false"}]},
        {"from": "Grounded", "to": "Aiming", "duration": 0.1, "conditions": [{"parameter": "Aiming", "test": "true"}]},
        {"from": "Aiming", "to": "Grounded", "duration": 0.1, "conditions": [{"parameter": "Aiming", "test": "false"}]},
        {"from": "Grounded", "to": "Run", "duration": 0.15, "conditions": moving(0.1)},
        {"from": "Grounded_Unarmed", "to": "Run", "duration": 0.15, "conditions": moving(0.1)},
        {"from": "Run", "to": "Grounded", "duration": 0.15, "conditions": still},
        {"from": "Run", "to": "Aiming", "duration": 0.1, "conditions": [{"parameter": "Aiming", "test": "true"}]},
    ]
    base = {"name": "Base", "default_state": "Grounded", "states": states, "transitions": t}
    def upper(name, weight, states, transitions=()):
        return {"name": name, "weight": weight, "default_state": states[0]["name"],
                "states": states, "transitions": list(transitions)}
    empty = {"name": "Empty", "length": 0.1, "pose": "none"}
    reload = {"name": "Reload", "length": 1.2, "pose": "reload"}
    layers = [
        base,
        upper("PistolLyr", 0, [empty, {"name": "Pistol Hold", "length": 1.0, "loop": True, "pose": "aim"}],
              [{"from": "Empty", "to": "Pistol Hold", "conditions": [{"parameter": "Armed", "test": "true"}]},
               {"from": "Pistol Hold", "to": "Empty", "conditions": [{"parameter": "Armed", "test": "false"}]}]),
        upper("PistolActions", 0, [dict(empty), dict(reload)],
              [{"from": "Empty", "to": "Reload", "duration": 0.1, "conditions": [{"parameter": "Reloading", "test": "true"}]},
               {"from": "Reload", "to": "Empty", "duration": 0.1, "conditions": [{"parameter": "Reloading", "test": "false"}]}]),
        upper("RifleActions", 0, [dict(empty), dict(reload)],
              [{"from": "Empty", "to": "Reload", "duration": 0.1, "conditions": [{"parameter": "Reloading", "test": "true"}]},
               {"from": "Reload", "to": "Empty", "duration": 0.1, "conditions": [{"parameter": "Reloading", "test": "false"}]}]),
        upper("PartialActions", 1, [dict(empty),
              {"name": "Melee", "length": 0.6, "pose": "fire",
               "events": [{"time": 0.25, "operation": "MeleeEvent"}, {"time": 0.55, "operation": "EndMelee"}]},
              {"name": "Throw", "length": 0.7, "pose": "fire",
               "events": [{"time": 0.3, "operation": "ThrowG"}, {"time": 0.65, "operation": "EndThrow"}]},
              {"name": "Teleport", "length": 0.5, "pose": "hit",
               "events": [{"time": 0.0, "operation": "SpawnTeleportFX"}]}]),
    ]
    write(f"{ROOT}/animation/top_down_character.json", {"parameters": params, "layers": layers})

# ---- the character -------------------------------------------------------------------------------
def soldier_rig(body, accent):
    # The animation layer's 12-part rig, recoloured: body colour, accent on the chest and arms.
    with open(f"{ROOT}/scenes/AnimationDemo.json") as f:
        demo = json.load(f)
    objects = demo["objects"] if isinstance(demo, dict) else demo
    hips = copy.deepcopy([o for o in objects if o["name"] == "Soldier"][0]["children"][0])
    def paint(o):
        for c in o.get("components", []):
            if c["type"] == "MeshRenderer":
                name = o["name"]
                color = accent if ("Spine" in name or "Arm" in name) else body
                if name.startswith("Head"):
                    color = [0.86, 0.7, 0.56]
                if name.startswith("Gun"):
                    color = [0.15, 0.15, 0.16]
                c["fields"]["color"] = color
                c["fields"]["properties"] = {"_DamageFX": 0, "_FrozenMix": 0, "_BurningMix": 0,
                                             "_MaskedColorA": accent + [1]}
        for ch in o.get("children", []):
            paint(ch)
    paint(hips)
    return hips

def renderer_paths(o, prefix=""):
    out = []
    path = prefix + o["name"]
    if any(c["type"] == "MeshRenderer" for c in o.get("components", [])) and not o["name"].startswith("Gun"):
        out.append(path)
    for ch in o.get("children", []):
        out += renderer_paths(ch, path + "/")
    return out

HAND = "Hips/Spine/RightUpperArm/RightLowerArm"
LEFT_HAND = "Hips/Spine/LeftUpperArm/LeftLowerArm"

def hud():
    white = [1, 1, 1, 1]
    dark = [0.04, 0.05, 0.07, 0.7]
    panel = obj("Panel", components=[rect([0, 0], [0, 0], [0, 0], [16, 16], [300, 118]), image(dark)], children=[
        obj("ColorBar", components=[rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 8]), image(white)]),
        obj("HealthBack", components=[rect([0, 1], [0, 1], [0, 1], [10, -16], [280, 16]), image([0.25, 0.05, 0.05, 1])],
            children=[obj("HealthBar", components=[rect([0, 0], [0, 0], [0, 0], [0, 0], [280, 16]),
                                                   image([0.2, 0.9, 0.3, 1])])]),
        obj("WeaponBox", components=[rect([0, 0], [0, 0], [0, 0], [10, 10], [110, 56]), image([0.12, 0.13, 0.16, 1])],
            children=[obj("WeaponPicture", components=[rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])],
                          children=[obj("WeaponName", components=[rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                                                   text("", 18, white, "MiddleCenter")])])]),
        obj("BulletsText", components=[rect([0, 0], [0, 0], [0, 0], [130, 36], [70, 30]), text("0", 26, white)]),
        obj("BulletsBar", components=[rect([0, 0], [0, 0], [0, 0], [130, 12], [100, 10]),
                                       image([1, 0.8, 0.25, 1], fillMethod="Horizontal")]),
        obj("ClipsText", components=[rect([0, 0], [0, 0], [0, 0], [196, 36], [40, 30]), text("0", 20, [0.8, 0.8, 0.8, 1])]),
        obj("GrenadesIcon", components=[rect([0, 0], [0, 0], [0, 0], [240, 40], [18, 18]), image([0.35, 0.5, 0.25, 1])]),
        obj("GrenadesCount", components=[rect([0, 0], [0, 0], [0, 0], [262, 36], [30, 30]), text("0", 22, white)]),
        obj("QuickReload", active=False, components=[rect([0, 1], [0, 1], [0, 0], [10, 6], [200, 10]), image(dark)], children=[
            obj("Zone", components=[rect([0, 0], [0, 0], [0, 0], [100, 0], [40, 10]), image([0.3, 0.9, 0.3, 1])]),
            obj("Marker", components=[rect([0, 0], [0, 0], [0, 0], [0, 0], [4, 14]), image(white)])]),
    ])
    # The inventory tints it white with the flash as alpha, so its picture carries the red.
    overlay = obj("DamageOverlay", components=[rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                               image([1, 1, 1, 0], sprite="hud/damage_vignette")])
    use = obj("UseHelper", active=False, components=[rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 150], [300, 40]),
                                                     text("USE", 24, [1, 0.9, 0.4, 1], "MiddleCenter")])
    return obj("HUD", tag="Canvas", layer="UI", components=[{"type": "Canvas", "fields": {
        "sortOrder": 2, "referenceResolution": [1280, 720], "screenMatchMode": "Expand"}}],
        children=[overlay, panel, use])

def own_camera():
    # The character's own view, off until a game setup plays split screen and gives it a part of
    # the screen. Carried by the character, it keeps its own heading (the shared camera's, turned
    # 45 degrees) and eases after it.
    return obj("Camera Rig", active=False, rotation=[-60, 225, 0], components=[{"type": "VexTopDownCamera", "fields": {
        "CameraOffset": "Camera Rig/Offset", "TargetToFollow": ".", "TargetHeight": 17,
        "FollowSpeed": 2.5, "HeightSpeed": 1.5}}],
        children=[obj("Offset", rotation=[0, 180, 0], children=[obj("Camera", tag="MainCamera", components=[
            {"type": "Camera", "fields": {"fieldOfView": 50, "nearClip": 0.3, "farClip": 300}},
            {"type": "CameraWidthFit", "fields": {"verticalFov": 50}},
            {"type": "AudioListener"}])])])

def character():
    body, accent = [0.3, 0.34, 0.26], [0.45, 0.55, 0.35]
    rig = soldier_rig(body, accent)
    meshes = renderer_paths(rig)
    # Mounts: the right hand holds the weapons (its audio source plays them), the left throws.
    lower = rig["children"][1]
    right = [c for c in lower["children"] if c["name"] == "RightUpperArm"][0]["children"]
    right_lower = [c for c in right if c["name"] == "RightLowerArm"][0]
    right_lower["children"] = [c for c in right_lower["children"] if c["name"] != "Gun"]
    right_lower["children"].append(obj("WeaponR", position=[0, -0.3, 0.1], rotation=[-90, 0, 0],
                                       components=[{"type": "AudioSource", "fields": {"volume": 0.6}}]))
    left = [c for c in lower["children"] if c["name"] == "LeftUpperArm"][0]["children"]
    [c for c in left if c["name"] == "LeftLowerArm"][0].setdefault("children", []).append(
        obj("WeaponL", position=[0, -0.3, 0.1]))
    ring = obj("SelectionRing", position=[0, 0.03, 0], scale=[1.3, 0.02, 1.3],
               components=[mesh("Cylinder", [1, 1, 1], properties={"_TintColor": [1, 1, 1, 1]})])
    marker = obj("AimMarker", scale=[0.35, 0.02, 0.35], components=[mesh("Cylinder", [1, 0.25, 0.2], emission=[0.5, 0.1, 0.05])])
    compass = obj("Compass", active=False, position=[0, 2.6, 0], children=[
        obj("Arrow", position=[0, 0, 0.3], scale=[0.12, 0.05, 0.6], components=[mesh("Cube", [1, 0.85, 0.2])]),
        obj("Distance", position=[0, 0.35, 0], components=[{"type": "TextMesh", "fields": {"text": "", "size": 0.3}}])])
    player = {"template": "toolkit/settings/PlayerSettings"}
    controller = {"type": "VexTopDownCharController", "fields": {
        "playerSettings": player, "playerSelection": "SelectionRing",
        "AimTargetVisual": "AimMarker", "AimFinalPos": "AimMarker", "evadeAction": "Roll", "CamScript": "Camera Rig",
        "PlayerAimSpeed": 2.5, "PlayerRunSpeed": 3.6, "PlayerSprintSpeed": 5.5, "PlayerCrouchSpeed": 1.5,
        "RollStaminaUse": 0.25}}
    inventory = {"type": "VexTopDownCharInventory", "fields": {
        "characterName": "Soldier", "MeshRenderers": meshes,
        "HUDHealthBar": "HUD/Panel/HealthBack/HealthBar", "HUDDamageFullScreen": "HUD/DamageOverlay",
        "HUDColorBar": "HUD/Panel/ColorBar", "multiplayerHUDOffset": 312,
        "HUDWeaponPicture": "HUD/Panel/WeaponBox/WeaponPicture", "HUDWeaponBullets": "HUD/Panel/BulletsText",
        "HUDWeaponBulletsBar": "HUD/Panel/BulletsBar", "HUDWeaponClips": "HUD/Panel/ClipsText",
        "HUDGrenadesIcon": "HUD/Panel/GrenadesIcon", "HUDGrenadesCount": "HUD/Panel/GrenadesCount",
        "HUDUseHelper": "HUD/UseHelper", "quickReloadPanel": "HUD/Panel/QuickReload",
        "quickReloadMarker": "HUD/Panel/QuickReload/Marker", "quickReloadZone": "HUD/Panel/QuickReload/Zone",
        "Compass": "Compass", "CompassDistance": "Compass/Distance",
        "WeaponListObject": {"template": "toolkit/WeaponList"},
        "InitialWeapons": [{"template": "toolkit/weapons/Pistol"}],
        "WeaponR": HAND + "/WeaponR", "WeaponL": LEFT_HAND + "/WeaponL", "AimTarget": "AimMarker",
        "grenadesPrefab": {"template": "toolkit/characters/ThrownGrenade"}, "grenadesCount": 3,
        "BurnAndFrozenVFXParent": "Hips/Spine", "Footsteps": ["footstep_1", "footstep_2"],
        "useExplosiveDeath": False}}
    write(f"{ROOT}/templates/toolkit/characters/TopDownSoldier.json", obj(
        "TopDownSoldier", tag="Player", layer="PlayerCharacter",
        components=[
            {"type": "Rigidbody", "fields": {"mass": 70, "constraints": ["FreezeRotation"]}},
            {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.55, "height": 2.0}},
            {"type": "Animator", "fields": {"controller": "top_down_character", "applyRootMotion": True}},
            {"type": "AudioSource", "fields": {"volume": 0.5}},
            controller, inventory, {"type": "CharacterInputs"}],
        children=[rig, ring, marker, compass, hud(), own_camera()]))

def thrown_grenade():
    # The throw pushes once with up to 1700 N (the character's ThrowGrenadeMaxForce x 17) over one
    # physics step: a grenade of 5.7 kg leaves at about 6 m/s up, and its speed of 27 gives it as
    # much forward at full stick, so it lands some 7 m ahead.
    write(f"{ROOT}/templates/toolkit/characters/ThrownGrenade.json", {
        "template": "toolkit/bullets/Grenade", "name": "Grenade", "overrides": [
            {"path": ".", "component": "Rigidbody", "fields": {"mass": 5.7}},
            {"path": ".", "component": "VexBullet", "fields": {"BulletSpeed": 27}}]})

def camera_rig():
    walls = [f"CameraWalls/{n}" for n in ("Left", "Right", "Bottom", "Top")]
    return obj("MutiplayerCamera", rotation=[-60, 180, 0], components=[{"type": "VexTopDownMutiplayerCam", "fields": {
        "CameraOffset": "MutiplayerCamera/Offset", "Mcamera": "MutiplayerCamera/Offset/Camera",
        "TargetHeight": 22, "targetHeightOffset": -1, "FollowSpeed": 2.5, "HeightSpeed": 1.5,
        "targetHeightCorrection": 2,
        "walls": walls, "camaraLimitBounds": [0.04, 0.04, 0.06, 0.06]}}],
        # The rig's z points from the followed point up and back to the camera; the offset turns
        # round so that its yaw, which the characters move by, is the view's.
        children=[obj("Offset", rotation=[0, 180, 0], children=[obj("Camera", tag="MainCamera", components=[
            {"type": "Camera", "fields": {"fieldOfView": 50, "nearClip": 0.3, "farClip": 300}},
            {"type": "CameraWidthFit", "fields": {"verticalFov": 50}},
            {"type": "AudioListener"}])])])

# ---- the arena -----------------------------------------------------------------------------------
def arena():
    concrete = [0.55, 0.56, 0.55]
    box = lambda: {"type": "BoxCollider"}
    floor = obj("Floor", tag="Concrete", position=[0, -0.25, 0], scale=[40, 0.5, 30],
                components=[mesh("Cube", [0.42, 0.45, 0.4]), box()])
    cover = []
    spots = [([-8, 0.75, 4], [4, 1.5, 1]), ([8, 0.75, -4], [4, 1.5, 1]), ([0, 0.75, 8], [1, 1.5, 4]),
             ([0, 0.75, -8], [1, 1.5, 4]), ([-12, 1.5, -9], [2, 3, 2]), ([12, 1.5, 9], [2, 3, 2])]
    for i, (p, s) in enumerate(spots):
        cover.append(obj(f"Cover {i + 1}", tag="Concrete", layer="Walls", position=p, scale=s,
                         components=[mesh("Cube", concrete), box()]))
    border = []
    for name, p, s in (("North", [0, 1, 15.5], [41, 2, 1]), ("South", [0, 1, -15.5], [41, 2, 1]),
                       ("East", [20.5, 1, 0], [1, 2, 32]), ("West", [-20.5, 1, 0], [1, 2, 32])):
        border.append(obj(f"Wall {name}", tag="Concrete", layer="Walls", position=p, scale=s,
                          components=[mesh("Cube", [0.35, 0.37, 0.36]), box()]))
    def pickup(name, at, color, **fields):
        return obj(name, tag="Pickup", layer="Ignore Raycast", position=at, components=[
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1.2}},
            {"type": "PickupPlaceholder", "fields": fields}], children=[
            obj("Base", position=[0, 0.05, 0], scale=[1.4, 0.04, 1.4], components=[mesh("Cylinder", color, emission=[c * 0.3 for c in color])]),
            obj("Item", position=[0, 0.6, 0], scale=[0.25, 0.25, 0.7], components=[mesh("Cube", color)])])
    pickups = [pickup("Weapon Pickup", [-3, 0, 1.5], [0.9, 0.55, 0.2], weaponType=1),
               pickup("Grenade Pickup", [5, 0, -5], [0.35, 0.75, 0.3], grenades=3)]
    starts = [[-3, 0, -2], [3, 0, -2], [-6, 0, 3.5], [6, 0, 3.5]]
    characters = []
    for k, at in enumerate(starts, start=1):
        characters.append({"template": "toolkit/characters/TopDownSoldier", "name": f"Player {k}",
                           "position": at, "rotation": [0, 0, 0], "active": k == 1, "overrides": [
            {"path": ".", "component": "VexTopDownCharController",
             "fields": {"playerNmb": k, "CamScript": "MutiplayerCamera", "JoystickEnabled": k > 1}},
            # Every player on a side of its own, as in a death match.
            {"path": ".", "component": "VexTopDownCharInventory", "fields": {"team": k - 1}}]})
    # Player 1's start faces the weapon pickup, 3.5 m ahead.
    walls = obj("CameraWalls", children=[obj(n, active=False, layer="Walls", scale=[1, 4, 1], components=[box()])
                                         for n in ("Left", "Right", "Bottom", "Top")])
    players = obj("LocalPlayers", components=[{"type": "LocalPlayers", "fields": {
        "characters": [f"Player {k}" for k in range(1, 5)], "sharedCamera": "MutiplayerCamera"}}])
    environment = obj("Environment", components=[{"type": "SceneEnvironment", "fields": {
        "ambient": [0.4, 0.42, 0.45], "skyTop": [0.24, 0.45, 0.78], "skyHorizon": [0.72, 0.8, 0.88],
        "skyGround": [0.34, 0.33, 0.3]}}])
    sun = obj("Sun", position=[0, 30, 0], rotation=[55, -35, 0], components=[
        {"type": "Light", "fields": {"type": "Directional", "color": [1, 0.96, 0.9], "intensity": 1.0}}])
    write(f"{ROOT}/scenes/ToolkitArena.json", {"objects": [
        environment, sun, floor] + cover + border + pickups + [camera_rig(), walls] + characters + [players]})

if __name__ == "__main__":
    vignette(f"{ROOT}/textures/hud/damage_vignette.png")
    controller()
    character()
    thrown_grenade()
    arena()
