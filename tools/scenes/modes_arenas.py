# Generates the match levels of the game setup: the shared camera rig and the survival wave set
# (templates), the "ModesDeathmatch" arena and its team variant "ModesTeamDeathmatch" (in split
# screen), and the "ModesSurvival" arena.
# Usage: modes_arenas.py ASSETS_DIR
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import write
from game import obj, rect, text

ROOT = sys.argv[1]
T = "toolkit/modes"
PIECES = "toolkit/pieces"
SOLDIER = {"template": "toolkit/characters/TopDownSoldier"}
SETTINGS = {"template": "toolkit/settings/PlayerSettings"}
WHITE = [1, 1, 1, 1]

def mesh(kind, color, **fields):
    f = {"mesh": kind, "color": color}
    f.update(fields)
    return {"type": "MeshRenderer", "fields": f}

BOX = {"type": "BoxCollider"}

def block(name, at, size, color, tag="Concrete"):
    return obj(name, tag=tag, layer="Walls", position=at, scale=size, components=[mesh("Cube", color), BOX])

# ---- templates -----------------------------------------------------------------------------------
def shared_camera():
    # The setup turns the whole rig 45 degrees about the vertical; the rig below looks down at
    # 60 degrees. The offset turns round so that its yaw, which the characters move by, is the
    # view's. The camera sits 18 m out along the view on top of the height offset, which a lone
    # player pulls down to -3 and a spread of players raises.
    walls = [f"Rig/Walls/{n}" for n in ("Left", "Right", "Bottom", "Top")]
    rig = obj("Rig", rotation=[-60, 180, 0], components=[{"type": "VexTopDownMutiplayerCam", "fields": {
        "CameraOffset": "Rig/Offset", "Mcamera": "Rig/Offset/Camera",
        "TargetHeight": 22, "targetHeightOffset": -1, "FollowSpeed": 2.5, "HeightSpeed": 1.5,
        "walls": walls, "camaraLimitBounds": [0.04, 0.04, 0.06, 0.06]}}], children=[
        obj("Offset", rotation=[0, 180, 0], children=[obj("Camera", tag="MainCamera", position=[0, 0, -18], components=[
            {"type": "Camera", "fields": {"fieldOfView": 50, "nearClip": 0.3, "farClip": 300}},
            {"type": "CameraWidthFit", "fields": {"verticalFov": 50}},
            {"type": "AudioListener"}])]),
        obj("Walls", children=[obj(n, active=False, layer="Walls", scale=[1, 4, 1], components=[BOX])
                               for n in ("Left", "Right", "Bottom", "Top")])])
    write(f"{ROOT}/templates/{T}/SharedCamera.json", obj("MutiplayerCamera", children=[rig]))

# Small waves and short pauses: wave 1 is out three seconds after the start and wave 2 follows
# four seconds after its last enemy falls; the last wave repeats.
WAVES = [
    ("Wave1", ["SoldierGrunt"], 2, [1, 1.5]),
    ("Wave2", ["SoldierGrunt"], 3, [0.8, 1.2]),
    ("Wave3", ["SoldierGrunt", "SoldierScout"], 4, [0.6, 1]),
]

def wave_set():
    for name, enemies, count, pause in WAVES:
        write(f"{ROOT}/templates/{T}/waves/{name}.json", obj(name, components=[{"type": "VexSurvivalWave", "fields": {
            "Enemies": [{"template": f"enemies/{e}"} for e in enemies], "enemiesCount": count,
            "timeBetweenSpawn": pause}}]))
    write(f"{ROOT}/templates/{T}/SurvivalWaves.json", obj("SurvivalWaves", components=[{"type": "VexSurvivalWavesSetup", "fields": {
        "initialTimer": 3, "timeBetweenWaves": 4, "repeatLastWaves": 1,
        "waves": [{"template": f"{T}/waves/{w[0]}"} for w in WAVES]}}]))

# ---- the match HUD -------------------------------------------------------------------------------
def label(name, at, size, font, value="", color=WHITE, anchor=(0.5, 1), active=True):
    a = list(anchor)
    return obj(name, active=active, components=[rect(a, a, [0.5, 0.5], at, size), text(value, font, color, "MiddleCenter")])

def match_hud(survival=False):
    players = [[0.95, 0.25, 0.2, 1], [0.25, 0.55, 1, 1], [0.3, 0.9, 0.35, 1], [1, 0.82, 0.2, 1]]
    children = []
    if survival:
        children += [label("Clock", [0, -32], [240, 44], 34), label("Wave", [0, -76], [320, 40], 28, color=[1, 0.85, 0.4, 1])]
    else:
        children += [
            obj("Frags", children=[label(f"P{k + 1}", [-270 + 180 * k, -30], [170, 44], 30, color=players[k]) for k in range(4)]),
            obj("TeamFrags", active=False, children=[label("Red", [-90, -30], [160, 48], 36, color=players[0]),
                                                     label("Blue", [90, -30], [160, 48], 36, color=players[1])])]
    children.append(label("Winner", [0, 0], [900, 110], 72, anchor=(0.5, 0.5), active=False))
    return obj("Match HUD", tag="Canvas", layer="UI", components=[{"type": "Canvas", "fields": {
        "sortOrder": 3, "referenceResolution": [1280, 720], "screenMatchMode": "Expand"}}], children=children)

# ---- the arenas ----------------------------------------------------------------------------------
def environment():
    return [obj("Environment", components=[{"type": "SceneEnvironment", "fields": {
                "ambient": [0.4, 0.42, 0.45], "skyTop": [0.24, 0.45, 0.78], "skyHorizon": [0.72, 0.8, 0.88],
                "skyGround": [0.34, 0.33, 0.3]}}]),
            obj("Sun", position=[0, 30, 0], rotation=[55, -35, 0], components=[
                {"type": "Light", "fields": {"type": "Directional", "color": [1, 0.96, 0.9], "intensity": 1.0}}]),
            # Escape or a pad's back button returns to the title.
            {"template": "toolkit/front/LeaveToTitle"}]

def ground(width, depth, color):
    half_w, half_d = width / 2, depth / 2
    floor = obj("Floor", tag="Concrete", components=[{"type": "NavMeshSurface"}], children=[
        obj("Slab", position=[0, -0.25, 0], scale=[width, 0.5, depth], components=[mesh("Cube", color), BOX])])
    walls = [block("Wall North", [0, 1, half_d + 0.5], [width + 1, 2, 1], [0.35, 0.37, 0.36]),
             block("Wall South", [0, 1, -half_d - 0.5], [width + 1, 2, 1], [0.35, 0.37, 0.36]),
             block("Wall East", [half_w + 0.5, 1, 0], [1, 2, depth + 2], [0.35, 0.37, 0.36]),
             block("Wall West", [-half_w - 0.5, 1, 0], [1, 2, depth + 2], [0.35, 0.37, 0.36])]
    return [floor] + walls

def spawn_points(points):
    # A player start: a trigger that tells whether a player stands on it, and a marker hidden at
    # creation.
    return obj("Spawn Points", children=[
        obj(f"Spawn {i + 1}", position=at, rotation=[0, yaw, 0], components=[
            {"type": "SphereCollider", "fields": {"isTrigger": True, "radius": 1}},
            {"type": "VexSpawnPoint"}], children=[
            obj("Marker", position=[0, 0.02, 0], scale=[1.6, 0.01, 1.6], components=[mesh("Cylinder", [0.9, 0.9, 0.9])])])
        for i, (at, yaw) in enumerate(points)])

def piece(template, name, at):
    return {"template": f"{PIECES}/{template}", "name": name, "position": at}

def game_setup(mode, points, extra):
    fields = {
        "mode": mode, "playersPrefabs": [SOLDIER] * 4,
        "playersSpawnPos": [f"Spawn Points/Spawn {i + 1}" for i in range(points)],
        "playersSettings": SETTINGS, "playerSettings": SETTINGS,
        "levelSettings": {"template": "toolkit/settings/LevelSettings"},
        "weaponList": {"template": "toolkit/WeaponList"},
        "multiplayerCam": {"template": f"{T}/SharedCamera"},
        "playerWinsText": "Match HUD/Winner"}
    fields.update(extra)
    return obj("Game Setup", components=[{"type": "VexGameSetup", "fields": fields}])

def deathmatch(name, mode, split_screen=False):
    concrete = [0.55, 0.56, 0.55]
    # The four starts face the middle of the west half: player 1 on the west, the others ten
    # metres east, north and south of it, each in the open. The outer corners are further starts
    # for respawns.
    starts = [([-6, 0, 0], 90), ([4, 0, 0], -90), ([-6, 0, 10], 180), ([-6, 0, -10], 0),
              ([16, 0, 11], -135), ([16, 0, -11], -45), ([-17, 0, 11], 135), ([-17, 0, -11], 45)]
    cover = [block(f"Cover {i + 1}", at, size, concrete) for i, (at, size) in enumerate([
        ([-12, 0.75, 5], [1, 1.5, 4]), ([-12, 0.75, -5], [1, 1.5, 4]), ([10, 0.75, 5], [1, 1.5, 4]),
        ([10, 0.75, -5], [1, 1.5, 4]), ([0, 1.5, 8], [3, 3, 1]), ([0, 1.5, -8], [3, 3, 1]),
        ([12, 0.75, 0], [2, 1.5, 2])])]
    pickups = [piece("PickupHealth", "Health Pickup", [-1, 0, 5]),
               piece("PickupAmmo", "Ammo Pickup", [-1, 0, -5]),
               piece("PickupWeapon", "Weapon Pickup", [14, 0, 5]),
               piece("PickupGrenades", "Grenade Pickup", [14, 0, -5])]
    # Three frags win: four players fight it out in a couple of minutes on this small floor.
    setup = game_setup(mode, len(starts), {
        "fragsToWin": 3, "fragCounter": [f"Match HUD/Frags/P{k}" for k in range(1, 5)],
        "teamfragCounter": ["Match HUD/TeamFrags/Red", "Match HUD/TeamFrags/Blue"],
        "targetHeightVariation": [4, 40], "targetHeightDistanceFactor": 0.5, "targetHeightCorrection": 2,
        **({"useSplitScreen": True} if split_screen else {})})
    write(f"{ROOT}/scenes/{name}.json", {"objects": environment() + ground(40, 30, [0.42, 0.45, 0.4]) + cover
                                         + pickups + [spawn_points(starts), match_hud(), setup]})

def survival():
    concrete = [0.5, 0.48, 0.45]
    starts = [([-3, 0, -3], 45), ([3, 0, -3], -45), ([-3, 0, 3], 135), ([3, 0, 3], -135)]
    # The enemies come through three gates; a defence turret at each gate thins them out, so a
    # wave ends even while nobody shoots.
    gates = [("North", [0, 0, 12], 180), ("East", [16, 0, 0], -90), ("West", [-16, 0, 0], 90)]
    spawners, turrets = [], []
    for name, at, yaw in gates:
        spawners.append(obj(f"Spawner {name}", position=at, components=[{"type": "VexEnemySpawner", "fields": {
            "Enemy": [{"template": "enemies/SoldierGrunt"}], "SpawnerRadius": 1, "MaxCount": 0}}], children=[
            obj("Pad", position=[0, 0.02, 0], scale=[3, 0.02, 3], components=[mesh("Cylinder", [0.6, 0.2, 0.6], emission=[0.2, 0.05, 0.2])])]))
        towards = [at[0] * 0.55, 0, at[2] * 0.55]
        turrets.append({"template": f"{PIECES}/Turret", "name": f"Turret {name}", "position": towards,
                        "rotation": [0, yaw + 180, 0]})
    cover = [block(f"Crate {i + 1}", at, [1.5, 1.2, 1.5], concrete) for i, at in enumerate(
        [[-7, 0.6, 6], [7, 0.6, 6], [-7, 0.6, -6], [7, 0.6, -6]])]
    pickups = [piece("PickupHealth", "Health Pickup", [0, 0, -6]),
               piece("PickupAmmo", "Ammo Pickup", [-5, 0, 0]),
               piece("PickupGrenades", "Grenade Pickup", [5, 0, 0])]
    setup = game_setup("Survival", len(starts), {
        "survivalSetup": {"template": f"{T}/SurvivalWaves"},
        "enemySpawners": [f"Spawner {g[0]}" for g in gates],
        "HUDSurvivalTimer": "Match HUD/Clock", "HUDSurvivalActualWave": "Match HUD/Wave",
        "targetHeightVariation": [3, 40], "targetHeightDistanceFactor": 0.7, "targetHeightCorrection": 2})
    write(f"{ROOT}/scenes/ModesSurvival.json", {"objects": environment() + ground(36, 28, [0.45, 0.42, 0.38]) + cover
                                                + pickups + spawners + turrets + [spawn_points(starts), match_hud(True), setup]})

if __name__ == "__main__":
    os.makedirs(f"{ROOT}/templates/{T}/waves", exist_ok=True)
    os.makedirs(f"{ROOT}/scenes", exist_ok=True)
    shared_camera()
    wave_set()
    deathmatch("ModesDeathmatch", "DeathMatch")
    # The team match always seats four, each in a quarter of the screen following their own player.
    deathmatch("ModesTeamDeathmatch", "TeamDeathMatch", split_screen=True)
    survival()
