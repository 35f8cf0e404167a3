# Generates the "Game" scene, the ten tower templates with their enemies, and the mission's prop
# and enemy templates.
import math, os, random, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import write
import enemies
from ui_panels import pause_overlay

# Usage: game.py ASSETS_DIR --render --physics --nav --player-rigs --enemies
# (the shipped data is made with all five flags; tests/app/scene_generator_test.cpp checks it)
ROOT = sys.argv[1]
PHYSICS = "--physics" in sys.argv   # BoxCollider / CapsuleCollider registered
NAV = "--nav" in sys.argv           # NavMeshSurface + FloorManager registered
RENDER = "--render" in sys.argv     # MeshRenderer, Camera, Light, SceneEnvironment registered
PLAYER_RIGS = "--player-rigs" in sys.argv  # the characters' rigs under player/rigs/ have landed
ENEMIES = "--enemies" in sys.argv   # VexEnemyAI and the toolkit weapon registered

SPACING = 2.5
HALF = 6.0          # a floor is 12 x 12
ORBIT = 13.0        # the rig's distance from the tower's axis

def mesh(kind, color, **extra):
    if not RENDER:
        return None
    f = {"mesh": kind, "color": color}
    f.update(extra)
    return {"type": "MeshRenderer", "fields": f}

def box():
    return [{"type": "BoxCollider"}] if PHYSICS else []

def obj(name, position=None, scale=None, rotation=None, components=None, children=None, **kw):
    o = {"name": name}
    o.update(kw)
    if position is not None: o["position"] = position
    if rotation is not None: o["rotation"] = rotation
    if scale is not None: o["scale"] = scale
    components = [c for c in (components or []) if c is not None]
    if components: o["components"] = components
    if children: o["children"] = children
    return o

def placed(template, name=None, position=None, rotation=None, overrides=None, **kw):
    o = {"template": template}
    if name: o["name"] = name
    if position is not None: o["position"] = position
    if rotation is not None: o["rotation"] = rotation
    if overrides: o["overrides"] = overrides
    o.update(kw)
    return o

# ---- prop templates ---------------------------------------------------------------------------
CONCRETE = [0.62, 0.62, 0.6]
def templates():
    os.makedirs(f"{ROOT}/templates/mission", exist_ok=True)
    # Floor slab: walkable (layer 0), a concrete surface.
    write(f"{ROOT}/templates/mission/Slab.json",
          obj("Slab", tag="Concrete", scale=[2 * HALF, 0.3, 2 * HALF],
              components=[mesh("Cube", CONCRETE)] + box()))
    # Corner pillar between two slabs: a wall (layer 8).
    write(f"{ROOT}/templates/mission/Pillar.json",
          obj("Pillar", tag="Concrete", layer="Walls", scale=[0.5, 2.2, 0.5],
              components=[mesh("Cube", [0.5, 0.5, 0.52])] + box()))
    # Low wall: cover an enemy can crouch behind.
    write(f"{ROOT}/templates/mission/LowWall.json",
          obj("LowWall", tag="Concrete", layer="Walls", scale=[2.0, 1.0, 0.35],
              components=[mesh("Cube", [0.7, 0.68, 0.64])] + box()))
    # Metal crate.
    write(f"{ROOT}/templates/mission/Crate.json",
          obj("Crate", tag="Metal", layer="Walls", scale=[1.1, 1.1, 1.1],
              components=[mesh("Cube", [0.33, 0.42, 0.5])] + box()))
    # Shootable target: a figure with a red and white board; tag "Target", props layer.
    write(f"{ROOT}/templates/mission/Target.json",
          obj("Target", tag="Target", layer="Props", components=box() and [
              {"type": "BoxCollider", "fields": {"center": [0, 0.9, 0], "size": [0.8, 1.8, 0.3]}}],
              children=[
                  obj("Post", position=[0, 0.45, 0], scale=[0.12, 0.9, 0.12],
                      components=[mesh("Cube", [0.35, 0.3, 0.25])]),
                  obj("Board", position=[0, 1.25, 0], scale=[0.8, 0.8, 0.08],
                      components=[mesh("Cube", [0.95, 0.95, 0.92])]),
                  obj("Ring", position=[0, 1.25, -0.05], scale=[0.55, 0.02, 0.55],
                      components=[mesh("Cylinder", [0.85, 0.12, 0.1])], rotation=[90, 0, 0]),
                  obj("Bull", position=[0, 1.25, -0.07], scale=[0.22, 0.025, 0.22],
                      components=[mesh("Cylinder", [0.95, 0.95, 0.92])], rotation=[90, 0, 0]),
              ]))

# ---- towers -----------------------------------------------------------------------------------
TOWER_TINT = [
    [0.66, 0.64, 0.6], [0.6, 0.63, 0.66], [0.68, 0.62, 0.56], [0.58, 0.62, 0.58],
    [0.64, 0.58, 0.6], [0.6, 0.6, 0.64], [0.7, 0.66, 0.58], [0.56, 0.6, 0.62],
    [0.66, 0.6, 0.56], [0.58, 0.58, 0.6]]
FLOORS = [3, 3, 4, 4, 5, 5, 6, 6, 7, 8]
CELLS = [(x, z) for x in (-3.6, 0.0, 3.6) for z in (-3.6, 0.0, 3.6)]

# The enemies of floor i of tower k (mission k + 1): one per floor on the first missions (two on
# the top floor of missions 2 and 4), two per floor from mission 6, with pods from mission 4 on
# the top floor and from mission 7 on every other floor.
def floor_enemies(k, i, floors):
    top = i == floors - 1
    count = 1 if k < 5 else 2
    if k in (1, 3) and top:
        count = 2
    kinds = []
    for n in range(count):
        if k >= 3 and n == 1 and (top or (k >= 6 and i % 2 == 1)):
            kinds.append("Pod")
        elif k < 2:
            kinds.append("SoldierGrunt")
        elif k < 5:
            kinds.append(["SoldierGrunt", "SoldierScout"][(i + n) % 2])
        else:
            kinds.append(["SoldierScout", "SoldierHeavy", "SoldierGrunt"][(i + n) % 3])
    return kinds

# Sharper enemies on later missions: a wider field of view, faster turning.
def enemy_tuning(k):
    return {"lookAngle": min(120 + 5 * k, 160), "rotationSpeed": round(0.12 + 0.012 * k, 3)}

def floor(k, i, rng, tint, top):
    name = f"Floor {i + 1}"
    cover = 1 + k // 3          # 1, 1, 2, 2, 2, 3, 3, 3, 4, 4
    targets = 1 + k // 4        # 1, 1, 1, 2, 2, 2, 2, 3, 3, 3
    if ENEMIES:
        targets = 1
    cells = CELLS[:]
    rng.shuffle(cells)
    children = [placed("mission/Slab", position=[0, -0.15, 0],
                       overrides=[{"path": ".", "component": "MeshRenderer",
                                   "fields": {"color": tint}}] if RENDER else None)]
    for n, (sx, sz) in enumerate([(1, 1), (1, -1), (-1, 1), (-1, -1)]):
        children.append(placed("mission/Pillar", name=f"Pillar {n + 1}",
                               position=[sx * (HALF - 0.4), 1.1, sz * (HALF - 0.4)]))
    for n in range(cover):
        x, z = cells.pop()
        x += rng.uniform(-0.6, 0.6)
        z += rng.uniform(-0.6, 0.6)
        if rng.random() < 0.5:
            children.append(placed("mission/LowWall", name=f"Cover {n + 1}",
                                   position=[round(x, 2), 0.5, round(z, 2)],
                                   rotation=[0, rng.choice([0, 45, 90, 135]), 0]))
        else:
            children.append(placed("mission/Crate", name=f"Cover {n + 1}",
                                   position=[round(x, 2), 0.55, round(z, 2)],
                                   rotation=[0, rng.choice([0, 20, 35, 60]), 0]))
    for n in range(targets):
        x, z = cells.pop()
        # Facing outwards, towards the helicopter's orbit.
        yaw = round((math.degrees(math.atan2(x, z)) + 180) % 360, 1)
        if PLAYER_RIGS and not ENEMIES and n % 4 == 3:
            # Every fourth target is an explosive barrel: a blast clears a corner of the floor.
            children.append(placed("player/props/ExplosiveBarrel", name=f"Barrel {n + 1}",
                                   position=[round(x, 2), 0.6, round(z, 2)]))
        else:
            kind = "player/props/ShootingTarget" if PLAYER_RIGS else "mission/Target"
            children.append(placed(kind, name=f"Target {n + 1}",
                                   position=[round(x, 2), 0, round(z, 2)], rotation=[0, yaw, 0]))
    if top:
        # A roof over the top floor, so it looks like the floors below it.
        children.append(placed("mission/Slab", name="Roof", position=[0, SPACING - 0.15, 0],
                               overrides=[{"path": ".", "component": "MeshRenderer",
                                           "fields": {"color": tint}}] if RENDER else None))
    group = []
    if ENEMIES:
        # Explosives among the enemies: a barrel on odd floors, a gas tank on even ones from
        # mission 2 on.
        if PLAYER_RIGS and cells:
            x, z = cells.pop()
            if i % 2 == 1 or k == 0:
                children.append(placed("player/props/ExplosiveBarrel", name="Barrel",
                                       position=[round(x, 2), 0.6, round(z, 2)]))
            elif k >= 1:
                children.append(placed("player/props/GasTank", name="Gas Tank",
                                       position=[round(x, 2), 0.55, round(z, 2)]))
        # A patrol route around the free cells; enemies take turns on it.
        points = [[round(x + rng.uniform(-0.5, 0.5), 2), 0, round(z + rng.uniform(-0.5, 0.5), 2)]
                  for x, z in (cells[:3] if len(cells) >= 3 else CELLS[:3])]
        children.append(obj("Route", components=[{"type": "VexWaypointsRoute", "fields": {
            "waypoints": [f"{name}/Route/Point {n + 1}" for n in range(len(points))],
            "timeToWait": 3}}], children=[obj(f"Point {n + 1}", position=p)
                                          for n, p in enumerate(points)]))
        for n, kind in enumerate(floor_enemies(k, i, FLOORS[k])):
            x, _, z = points[n % len(points)]
            tuning = dict(enemy_tuning(k))
            if n % 2 == 0:
                tuning["waypointRoute"] = f"{name}/Route"
            group.append(placed(f"enemies/{kind}", name=f"Enemy {n + 1}",
                                position=[x, 0, z], rotation=[0, rng.choice([0, 90, 180, 270]), 0],
                                overrides=[{"path": ".", "component": "VexEnemyAI", "fields": tuning}]))
    children.append(obj("Enemies", active=False, children=group))
    components = []
    if NAV:
        components = [{"type": "NavMeshSurface", "fields": {"buildOnEnable": False}},
                      {"type": "FloorManager",
                       "fields": {"Enemies": f"{name}/Enemies", "nm": name}}]
    return obj(name, position=[0, SPACING * i, 0], components=components, children=children)

def towers():
    os.makedirs(f"{ROOT}/templates/towers", exist_ok=True)
    for k in range(10):
        rng = random.Random(1000 + k)
        name = f"Tower{k + 1:02d}"
        write(f"{ROOT}/templates/towers/{name}.json",
              obj(name, children=[floor(k, i, rng, TOWER_TINT[k], i == FLOORS[k] - 1)
                                 for i in range(FLOORS[k])]))


# ---- the "Game" scene ---------------------------------------------------------------------------
CHARACTERS = ["Ranger", "Viper", "Falcon", "Ghost", "Titan"]

def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "UiRect", "fields": {"anchorMin": anchor_min, "anchorMax": anchor_max,
                                         "pivot": pivot, "anchoredPosition": pos,
                                         "sizeDelta": size}}

def portrait_rect(anchor_min, anchor_max, pivot, pos, size):
    # Where the element sits on an upright phone, on the canvas's portrait reference.
    return dict(rect(anchor_min, anchor_max, pivot, pos, size), type="PortraitRect")

def text(value, size, color, align, bold=True):
    return {"type": "UiText", "fields": {"text": value, "fontSize": size, "color": color,
                                         "alignment": align, "bold": bold}}

def image(color):
    return {"type": "UiImage", "fields": {"color": color, "raycastTarget": False}}

def hud():
    edge = 36
    red = [0.8, 0, 0, 0]
    strips = [
        obj("Edge Top", components=[rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, edge]), image(red)]),
        obj("Edge Bottom", components=[rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, edge]), image(red)]),
        obj("Edge Left", components=[rect([0, 0], [0, 1], [0, 0.5], [0, 0], [edge, 0]), image(red)]),
        obj("Edge Right", components=[rect([1, 0], [1, 1], [1, 0.5], [0, 0], [edge, 0]), image(red)]),
    ]
    damage = obj("DamageVFX", components=[
        rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0]), image([0.85, 0, 0, 0]),
        {"type": "Animator", "fields": {"controller": "damage_vfx", "applyRootMotion": False}},
        {"type": "DamageFlash", "fields": {"edges": [f"HUD/DamageVFX/{s['name']}" for s in strips]}}],
        children=strips)
    white = [1, 1, 1, 1]
    shadow = obj("Rotor Shadow", components=[rect([0, 0], [0.2, 1], [0.5, 0.5], [0, 0], [0, 0]),
                                             image([0, 0, 0, 0]), {"type": "RotorShadow"}])
    # Upright, the cabin's roof fills about the top tenth of the view: the bar covers it and the
    # pause button sits in it, so neither hides the view below.
    bar = obj("TopBar", components=[rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 76]),
                                    portrait_rect([0, 0.9], [1, 1], [0.5, 1], [0, 0], [0, 0]),
                                    image([0.05, 0.07, 0.1, 0.45])])
    life_label = obj("LifeLabel", components=[
        rect([0, 1], [0, 1], [0, 1], [28, -10], [90, 56]), text("LIFE", 22, [1, 0.55, 0.5, 1], "MiddleLeft")])
    life = obj("LifeText", components=[
        rect([0, 1], [0, 1], [0, 1], [108, -8], [120, 60]), text("10", 40, white, "MiddleLeft")])
    mission = obj("MissionText", components=[
        rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -8], [420, 60]), text("MISSION 1", 40, white, "MiddleCenter")])
    coins = obj("CoinText", components=[
        rect([1, 1], [1, 1], [1, 1], [-28, -8], [260, 60]),
        text("+$0", 40, [1, 0.84, 0.2, 1], "MiddleRight")])
    return obj("HUD", components=[{"type": "Canvas", "fields": {
        "referenceResolution": [1280, 720], "portraitReferenceResolution": [720, 1280],
        "screenMatchMode": "Expand"}}],
               children=[shadow, damage, bar, life_label, life, mission, coins])

def rig(name):
    if PLAYER_RIGS:
        # The rig's origin is its body's centre, 0.9 above its feet, which stand on the deck.
        return placed(f"player/rigs/{name}", name=name, active=False, position=[0, 1.9, -ORBIT])
    # Stands in for the character's first-person rig: a camera at eye height, facing the tower.
    camera = obj("Camera", tag="MainCamera", position=[0, 1.5, 0], rotation=[6, 0, 0],
                 components=[{"type": "Camera", "fields": {"fieldOfView": 60, "nearClip": 0.1,
                                                           "farClip": 400}} if RENDER else None])
    body = [{"type": "CapsuleCollider", "fields": {"center": [0, 0.9, 0], "radius": 0.4,
                                                   "height": 1.8}}] if PHYSICS else []
    return obj(name, tag="Player", layer="PlayerCharacter", active=False,
               position=[0, 1.0, -ORBIT], components=body, children=[camera])

def door_frame(dark, frame):
    # The open door the rider looks out of: posts at the edges of the view, the roof's edge
    # above it, the sill below, and the slid-back door beside the left post.
    return [
        obj("Door Post L", layer="Helicopter", position=[-1.75, 2.3, 2.0], scale=[0.16, 2.8, 0.16],
            components=[mesh("Cube", frame)]),
        obj("Door Post R", layer="Helicopter", position=[1.75, 2.3, 2.0], scale=[0.16, 2.8, 0.16],
            components=[mesh("Cube", frame)]),
        obj("Roof Edge", layer="Helicopter", position=[0, 3.7, 2.0], scale=[3.7, 0.18, 0.2],
            components=[mesh("Cube", frame)]),
        obj("Roof", layer="Helicopter", position=[0, 3.82, 0.6], scale=[3.6, 0.1, 3.0],
            components=[mesh("Cube", dark)]),
        obj("Door Sill", layer="Helicopter", position=[0, 1.02, 2.05], scale=[3.6, 0.08, 0.14],
            components=[mesh("Cube", [0.55, 0.5, 0.2])]),
        obj("Door", layer="Helicopter", position=[-1.95, 2.15, 1.2], scale=[0.06, 2.3, 1.5],
            components=[mesh("Cube", [0.22, 0.27, 0.2])]),
    ]

def helicopter():
    dark = [0.18, 0.22, 0.16]
    frame = [0.12, 0.13, 0.14]
    cabin = obj("Cabin", layer="Helicopter", position=[0, 0, -ORBIT], components=[
        {"type": "CabinSway"}], children=[
        obj("Deck", layer="Helicopter", position=[0, 0.92, 0.5], scale=[3.2, 0.16, 3.4],
            components=[mesh("Cube", dark)]),
        obj("Skid L", layer="Helicopter", position=[-1.3, 0.45, 0.5], scale=[0.12, 0.12, 3.8],
            components=[mesh("Cube", frame)]),
        obj("Skid R", layer="Helicopter", position=[1.3, 0.45, 0.5], scale=[0.12, 0.12, 3.8],
            components=[mesh("Cube", frame)]),
    ] + door_frame(dark, frame))
    return obj("Helicopter", position=[0, 6.5, 0], rotation=[0, 90, 0],
               # 15 degrees a second: a turn of 24 s per floor, time for a new player to find the
               # floor's enemies before the helicopter sinks past them.
               components=[{"type": "Helicopter", "fields": {"speed": 15}}],
               children=[cabin] + [rig(n) for n in CHARACTERS])

def city(rng):
    blocks = []
    for n in range(18):
        angle = n * 20 + rng.uniform(-6, 6)
        r = rng.uniform(45, 70)
        h = rng.uniform(8, 30)
        w = rng.uniform(6, 12)
        g = rng.uniform(0.45, 0.62)
        blocks.append(obj(f"Block {n + 1}",
                          position=[round(r * math.sin(math.radians(angle)), 1), round(h / 2 - 0.3, 2),
                                    round(r * math.cos(math.radians(angle)), 1)],
                          rotation=[0, round(rng.uniform(0, 90)), 0],
                          scale=[round(w, 1), round(h, 1), round(w * rng.uniform(0.7, 1.2), 1)],
                          components=[mesh("Cube", [round(g, 2), round(g + 0.02, 2), round(g + 0.06, 2)])]))
    return obj("City", children=blocks)

def scene():
    rng = random.Random(77)
    manager = obj("GameManager", components=[{"type": "GameManager", "fields": {
        "DamageVFX": "HUD/DamageVFX", "Health": "HUD/LifeText", "level": "HUD/MissionText",
        "CoinText": "HUD/CoinText", "Helicopter": "Helicopter",
        "players": [f"Helicopter/{n}" for n in CHARACTERS],
        "Level": [{"template": f"towers/Tower{k:02d}"} for k in range(1, 11)]}}])
    environment = obj("Environment", components=[{"type": "SceneEnvironment", "fields": {
        "ambient": [0.36, 0.38, 0.42], "skyTop": [0.24, 0.45, 0.78], "skyHorizon": [0.72, 0.8, 0.88],
        "skyGround": [0.34, 0.33, 0.3], "fog": True, "fogColor": [0.72, 0.8, 0.88],
        "fogStart": 40, "fogEnd": 160}} if RENDER else None])
    sun = obj("Sun", position=[0, 30, 0], rotation=[50, -30, 0], components=[
        {"type": "Light", "fields": {"type": "Directional", "color": [1, 0.96, 0.88], "intensity": 1.0}}
        if RENDER else None])
    ground = obj("Ground", position=[0, -0.3, 0], scale=[30, 1, 30], tag="Dirt",
                 components=[mesh("Plane", [0.36, 0.42, 0.28])] +
                 ([{"type": "MeshCollider", "fields": {"mesh": "Plane"}}] if PHYSICS else []))
    write(f"{ROOT}/scenes/Game.json",
          {"objects": [manager, environment, sun, ground, city(rng), helicopter(), hud()] +
                      pause_overlay()})

if __name__ == "__main__":
    if ENEMIES:
        enemies.write_all(ROOT)
    templates()
    towers()
    scene()
