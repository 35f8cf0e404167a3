# Generates the level pieces' templates (pickups, door, device, zone, turret, traps) and the
# "ToolkitProvingGround" test level that shows each of them.
# Usage: pieces.py ASSETS_DIR
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import write
from game import obj

ROOT = sys.argv[1]
T = "toolkit/pieces"

def mesh(kind, color, **fields):
    f = {"mesh": kind, "color": color}
    f.update(fields)
    return {"type": "MeshRenderer", "fields": f}

def part(name, kind, color, position, scale, rotation=None, **fields):
    extra = {"rotation": rotation} if rotation else {}
    return obj(name, position=position, scale=scale, components=[mesh(kind, color, **fields)], **extra)

def trigger_sphere(radius):
    return {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": radius}}

def trigger_box(center, size):
    return {"type": "BoxCollider", "fields": {"isTrigger": True, "center": center, "size": size}}

# ---- pickups: one stand shape, a colour and an item shape per kind -------------------------------
def pickup(name, kind, fields, color, item):
    return obj(name, tag="Pickup", layer="Ignore Raycast", components=[
        trigger_sphere(1.2), {"type": kind, "fields": dict(fields, MeshSelector="Ring")}], children=[
        part("Stand", "Cylinder", [0.3, 0.32, 0.34], [0, 0.1, 0], [0.9, 0.1, 0.9]),
        part("Ring", "Cylinder", color, [0, 0.21, 0], [1.3, 0.01, 1.3], emission=[c * 0.5 for c in color]),
        obj("Label", position=[0, 1.6, 0], rotation=[60, 180, 0], components=[
            {"type": "TextMesh", "fields": {"text": "item", "size": 0.35, "color": color}}])] + item)

def pickups():
    red, yellow, green, orange = [0.9, 0.15, 0.15], [0.95, 0.8, 0.2], [0.3, 0.8, 0.3], [0.95, 0.5, 0.15]
    write(f"{ROOT}/templates/{T}/PickupHealth.json", pickup("PickupHealth", "VexPickupHealth", {}, red, [
        part("Cross A", "Cube", [0.95, 0.95, 0.95], [0, 0.7, 0], [0.6, 0.2, 0.2]),
        part("Cross B", "Cube", [0.95, 0.95, 0.95], [0, 0.7, 0], [0.2, 0.6, 0.2]),
        part("Box", "Cube", red, [0, 0.7, 0], [0.45, 0.45, 0.15])]))
    write(f"{ROOT}/templates/{T}/PickupAmmo.json", pickup("PickupAmmo", "VexPickupAmmo", {"LoadType": "Full"}, yellow, [
        part("Crate", "Cube", [0.45, 0.4, 0.2], [0, 0.5, 0], [0.6, 0.35, 0.4]),
        part("Shells", "Cube", yellow, [0, 0.75, 0], [0.5, 0.15, 0.2])]))
    write(f"{ROOT}/templates/{T}/PickupGrenades.json", pickup("PickupGrenades", "VexPickupGrenades", {"quantity": 3}, green, [
        part(f"Grenade {i}", "Sphere", [0.25, 0.45, 0.2], [x, 0.5, 0], [0.3, 0.35, 0.3]) for i, x in enumerate((-0.3, 0, 0.3))]))
    write(f"{ROOT}/templates/{T}/PickupKey.json", pickup("PickupKey", "VexPickupKey", {"KeyType": "Red"}, red, [
        part("Bow", "Sphere", red, [0, 0.9, 0], [0.3, 0.3, 0.08], emission=[0.4, 0.05, 0.05]),
        part("Shaft", "Cube", red, [0, 0.55, 0], [0.07, 0.45, 0.07], emission=[0.4, 0.05, 0.05])]))
    write(f"{ROOT}/templates/{T}/PickupWeapon.json", pickup("PickupWeapon", "VexPickupWeapon", {
        "WeaponType": "Rifle", "weaponNames": ["Pistol", "Rifle", "Shotgun", "Rocket Launcher", "Blade", "Laser", "Flamer", "Freezer"]},
        orange, [part("Gun", "Cube", [0.2, 0.2, 0.22], [0, 0.6, 0], [0.12, 0.15, 0.8]),
                 part("Grip", "Cube", orange, [0, 0.45, -0.15], [0.1, 0.25, 0.12])]))

# ---- door, device, zone --------------------------------------------------------------------------
def door():
    green = [0.1, 0.9, 0.2]
    write(f"{ROOT}/templates/{T}/SlidingDoor.json", obj("SlidingDoor", layer="Ignore Raycast", components=[
        trigger_box([0, 1, 0], [3, 2, 4]),
        {"type": "AudioSource"},
        {"type": "VexDoorManager", "fields": {
            "TargetGameObjects": ["Leaf"], "DoorX": 2.2, "DoorSpeed": 3, "DoorSlideSFX": "reload",
            "DoorPanels": ["Frame/Panel L", "Frame/Panel R"], "PanelLights": ["Frame/Light"],
            "LightActiveColor": [0.2, 1, 0.3, 1], "LightInactiveColor": [1, 0.3, 0.2, 1],
            "LightLockedColor": [1, 0.15, 0.1, 1]}}], children=[
        obj("Leaf", layer="Walls", components=[{"type": "BoxCollider", "fields": {"center": [0, 1.2, 0], "size": [2.2, 2.4, 0.3]}}], children=[
            part("Slab", "Cube", [0.5, 0.55, 0.62], [0, 1.2, 0], [2.2, 2.4, 0.3]),
            part("Stripe", "Cube", [0.95, 0.75, 0.1], [0, 1.2, -0.16], [2.0, 0.15, 0.02])]),
        obj("Frame", children=[
            part("Lintel", "Cube", [0.3, 0.3, 0.32], [0, 2.6, 0], [2.6, 0.4, 0.5]),
            part("Panel L", "Cube", [0.1, 0.1, 0.1], [-1.3, 2.6, -0.26], [0.3, 0.2, 0.02], emission=green),
            part("Panel R", "Cube", [0.1, 0.1, 0.1], [1.3, 2.6, -0.26], [0.3, 0.2, 0.02], emission=green),
            obj("Light", position=[0, 2.3, -0.8], components=[{"type": "Light", "fields": {
                "type": "Point", "color": [0.2, 1, 0.3], "intensity": 1.5, "range": 4}}])])]))

def device():
    write(f"{ROOT}/templates/{T}/UseConsole.json", obj("UseConsole", tag="Usable", layer="Ignore Raycast", components=[
        trigger_sphere(1.4),
        {"type": "VexUsableDevice", "fields": {"UseDelay": 1, "MeshSelector": "Selector", "UseBar": "Bar/Fill",
                                               "UseBaseColor": [0.2, 0.8, 1, 1]}}], children=[
        part("Pedestal", "Cube", [0.25, 0.3, 0.4], [0, 0.5, 0], [0.6, 1.0, 0.4]),
        part("Screen", "Cube", [0.2, 0.8, 1.0], [0, 1.05, 0], [0.5, 0.1, 0.35], rotation=[-30, 0, 0], emission=[0.1, 0.4, 0.5]),
        obj("Selector", children=[
            part("Glow", "Cylinder", [0.2, 0.8, 1.0], [0, 0.02, 0], [2.2, 0.01, 2.2], emission=[0.1, 0.4, 0.5]),
            obj("Hint", position=[0, 2.0, 0], rotation=[60, 180, 0], components=[
                {"type": "TextMesh", "fields": {"text": "Use", "size": 0.35}}])]),
        obj("Bar", position=[0, 1.6, 0], children=[
            obj("Fill", scale=[0, 1, 1], children=[part("Strip", "Cube", [0.2, 0.8, 1.0], [0.5, 0, 0], [1, 0.12, 0.05])])])]))

def zone():
    write(f"{ROOT}/templates/{T}/EnvironmentZone.json", obj("EnvironmentZone", tag="EnvZone", layer="Ignore Raycast", components=[
        trigger_box([0, 1, 0], [6, 2, 4]), {"type": "VexEnvironmentZone", "fields": {"CameraHeight": 14}}], children=[
        part("Outline", "Cube", [1, 0.9, 0.2, 0.25], [0, 0.01, 0], [6, 0.02, 4])]))

# ---- turret and traps ----------------------------------------------------------------------------
def turret():
    write(f"{ROOT}/templates/{T}/Turret.json", obj("Turret", layer="Ignore Raycast", components=[
        trigger_sphere(8),
        {"type": "VexTurret", "fields": {
            "awarnessDistance": 8, "rotationSpeed": 4, "rotationLimit": 120, "weaponSlot": "Swivel",
            "weapon": {"template": "toolkit/weapons/Rifle"}, "Target": "Aim", "fireRate": 0.4,
            "bulletDamage": 15, "bulletSpeed": 1.2, "clipSize": 12, "reloadTime": 1.5,
            "areaMesh": "Area Pivot/Area", "attackEnemiesColor": [1, 0.3, 0.2, 0.35],
            "attackPlayerColor": [1, 0.8, 0.2, 0.35], "attackEverythingColor": [1, 0.2, 1, 0.35],
            "shootingMovement": [[0, 0], [0.1, -0.25], [0.5, 0]]}}], children=[
        part("Base", "Cylinder", [0.3, 0.3, 0.35], [0, 0.4, 0], [1.0, 0.4, 1.0]),
        obj("Swivel", position=[0, 1.2, 0], children=[part("Head", "Cube", [0.6, 0.15, 0.15], [0, 0, -0.1], [0.7, 0.5, 0.7])]),
        obj("Aim"),
        # The range mesh is scaled to twice the range; the pivot turns the 10 m plane into 1 m.
        obj("Area Pivot", position=[0, 0.03, 0], scale=[0.1, 0.1, 0.1], children=[
            part("Area", "Plane", [1, 0.3, 0.2, 0.35], [0, 0, 0], [1, 1, 1])])]))

def trap(name, color, fields, item):
    return obj(name, layer="Ignore Raycast", components=[
        trigger_box([0, 0.5, 0], [2, 1, 2]), {"type": "VexTraps", "fields": fields}], children=item)

def traps():
    write(f"{ROOT}/templates/{T}/TrapSpikes.json", trap("TrapSpikes", [0.8, 0.1, 0.1], {"damage": 10, "damageByNSeconds": 0.5}, [
        part("Plate", "Cube", [0.5, 0.1, 0.1], [0, 0.03, 0], [2, 0.06, 2], emission=[0.3, 0.02, 0.02])] + [
        part(f"Spike {i}", "Cube", [0.8, 0.8, 0.82], [x, 0.2, z], [0.12, 0.35, 0.12])
        for i, (x, z) in enumerate([(-0.6, -0.6), (0.6, -0.6), (-0.6, 0.6), (0.6, 0.6), (0, 0)])]))
    write(f"{ROOT}/templates/{T}/TrapSlime.json", trap("TrapSlime", [0.2, 0.4, 0.9], {
        "damage": 2, "damageByNSeconds": 1, "movSpeedFactor": 0.4}, [
        part("Pool", "Cylinder", [0.25, 0.45, 0.95, 0.8], [0, 0.02, 0], [2, 0.02, 2], emission=[0.05, 0.1, 0.3])]))
    write(f"{ROOT}/templates/{T}/TrapMine.json", trap("TrapMine", [1, 0.5, 0.1], {
        "TrapType": "Explosive", "damage": 40, "affectEnemys": True,
        "vfxPrefab": {"template": "toolkit/effects/Explosion"}, "useTargetTransform": True}, [
        part("Casing", "Cylinder", [0.25, 0.25, 0.2], [0, 0.08, 0], [0.7, 0.08, 0.7]),
        part("Fuse", "Sphere", [1, 0.45, 0.1], [0, 0.2, 0], [0.2, 0.2, 0.2], emission=[0.6, 0.25, 0.05])]))

# ---- the proving ground --------------------------------------------------------------------------
def piece(template, name, at, rotation=None, overrides=None):
    o = {"template": f"{T}/{template}", "name": name, "position": at}
    if rotation:
        o["rotation"] = rotation
    if overrides:
        o["overrides"] = overrides
    return o

def proving_ground():
    concrete = [0.35, 0.37, 0.36]
    box = {"type": "BoxCollider"}
    def wall(name, at, size):
        return obj(name, tag="Concrete", layer="Walls", position=at, scale=size, components=[mesh("Cube", concrete), box])
    floor = obj("Floor", tag="Concrete", components=[{"type": "NavMeshSurface"}], children=[
        obj("Slab", position=[0, -0.25, 8], scale=[44, 0.5, 40], components=[mesh("Cube", [0.42, 0.45, 0.4]), box])])
    walls = [wall("Wall South", [0, 1, -12.5], [45, 2, 1]), wall("Wall North", [0, 1, 28.5], [45, 2, 1]),
             wall("Wall East", [22.5, 1, 8], [1, 2, 42]), wall("Wall West", [-22.5, 1, 8], [1, 2, 42]),
             # The gate wall across the lane, with a 2.2 m gap for the door.
             wall("Gate West", [-7.3, 1.5, 20], [12.4, 3, 0.5]), wall("Gate East", [7.3, 1.5, 20], [12.4, 3, 0.5]),
             # The pen where the spawner's waves walk their route, in the turret's range.
             wall("Pen Wall", [-8, 1, 4], [0.5, 2, 24])]
    lane = [piece("PickupKey", "Key Pickup", [0, 0, 3]),
            piece("TrapSpikes", "Spike Trap", [0, 0, 5.5]),
            piece("PickupHealth", "Health Pickup", [0, 0, 8]),
            piece("PickupGrenades", "Grenade Pickup", [0, 0, 10.5]),
            piece("PickupAmmo", "Ammo Pickup", [0, 0, 13]),
            piece("PickupWeapon", "Weapon Pickup", [0, 0, 15.5]),
            piece("UseConsole", "Door Console", [0, 0, 18], overrides=[
                {"path": ".", "component": "VexUsableDevice", "fields": {
                    "KeyType": "Red", "AffectedTarget": "Red Door", "MessageToSend": "SetActive"}}]),
            piece("SlidingDoor", "Red Door", [0, 0, 20], overrides=[
                {"path": ".", "component": "VexDoorManager", "fields": {"IsActive": False}}]),
            piece("EnvironmentZone", "High Camera Zone", [0, 0, 24]),
            piece("TrapSlime", "Slime Trap", [6, 0, 24]),
            piece("TrapMine", "Mine", [10, 0, 6])]
    route = obj("Patrol Route", components=[{"type": "VexWaypointsRoute", "fields": {
        "waypoints": [f"Patrol Route/Point {i}" for i in range(3)], "timeToWait": 0.5, "oneWayPath": True}}],
        children=[obj(f"Point {i}", position=p) for i, p in enumerate([[-15, 0, -2], [-14, 0, 1], [-15, 0, 4]])])
    spawner = obj("Enemy Spawner", position=[-17, 0, -4], components=[{"type": "VexEnemySpawner", "fields": {
        "Enemy": [{"template": "enemies/SoldierGrunt"}], "EnemyPatrolRoute": "Patrol Route",
        "MaxCount": 4, "SpawnPerCycle": 2, "waveCount": 2, "SpawnRate": 2, "SpawnerRadius": 1.5}}],
        children=[part("Pad", "Cylinder", [0.6, 0.2, 0.6], [0, 0.02, 0], [3, 0.02, 3], emission=[0.2, 0.05, 0.2])])
    # Light bullets, so that the waves live through the turret's fire to the end of their route.
    turret = piece("Turret", "Turret", [-11, 0, 8], rotation=[0, -90, 0], overrides=[
        {"path": ".", "component": "VexTurret", "fields": {"bulletDamage": 5}}])
    items = obj("Item Spawner", position=[8, 0, 14], components=[{"type": "VexItemsSpawner", "fields": {
        "items": [{"template": f"{T}/PickupGrenades"}, {"template": f"{T}/PickupHealth"}],
        "spawnPositions": ["Item Spawner/Spot A", "Item Spawner/Spot B"], "timeAfterRespawn": 3,
        "baseMesh": {"template": f"{T}/PickupStand"}}}], children=[obj("Spot A", position=[0, 0, 0]), obj("Spot B", position=[3, 0, 0])])
    soldier = {"template": "toolkit/characters/TopDownSoldier", "name": "Player 1", "position": [0, 0, 0],
               "rotation": [0, 0, 0], "overrides": [{"path": ".", "component": "VexTopDownCharController",
                                                       "fields": {"playerNmb": 1, "CamScript": "MutiplayerCamera"}}]}
    players = obj("LocalPlayers", components=[{"type": "LocalPlayers", "fields": {"characters": ["Player 1"]}}])
    # One player: the plain follow camera, whose height the zone changes (the shared camera of
    # several players sets its own).
    camera = obj("MutiplayerCamera", rotation=[-60, 180, 0], components=[{"type": "VexTopDownCamera", "fields": {
        "CameraOffset": "MutiplayerCamera/Offset", "TargetToFollow": "Player 1", "TargetHeight": 20,
        "FollowSpeed": 2.5, "HeightSpeed": 1.5}}],
        children=[obj("Offset", rotation=[0, 180, 0], children=[obj("Camera", tag="MainCamera", components=[
            {"type": "Camera", "fields": {"fieldOfView": 50, "nearClip": 0.3, "farClip": 300}},
            {"type": "CameraWidthFit", "fields": {"verticalFov": 50}},
            {"type": "AudioListener"}])])])
    environment = obj("Environment", components=[{"type": "SceneEnvironment", "fields": {
        "ambient": [0.4, 0.42, 0.45], "skyTop": [0.24, 0.45, 0.78], "skyHorizon": [0.72, 0.8, 0.88],
        "skyGround": [0.34, 0.33, 0.3]}}])
    sun = obj("Sun", position=[0, 30, 0], rotation=[55, -35, 0], components=[
        {"type": "Light", "fields": {"type": "Directional", "color": [1, 0.96, 0.9], "intensity": 1.0}}])
    write(f"{ROOT}/scenes/ToolkitProvingGround.json", {"objects": [environment, sun, floor] + walls + lane + [
        route, spawner, turret, items, camera, soldier, players]})

def stand():
    write(f"{ROOT}/templates/{T}/PickupStand.json", obj("PickupStand", children=[
        part("Plinth", "Cylinder", [0.3, 0.32, 0.34], [0, 0.1, 0], [1.0, 0.1, 1.0]),
        part("Glow", "Cylinder", [1, 0.2, 1], [0, 0.21, 0], [1.2, 0.01, 1.2], emission=[0.4, 0.1, 0.4])]))

if __name__ == "__main__":
    os.makedirs(f"{ROOT}/templates/{T}", exist_ok=True)
    os.makedirs(f"{ROOT}/scenes", exist_ok=True)
    pickups()
    stand()
    door()
    device()
    zone()
    turret()
    traps()
    proving_ground()
