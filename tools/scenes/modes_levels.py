# Generates the objective panels, the level props the objectives watch, and the two mode levels:
# "ModesCampaign" (a chain of objectives ending in an end zone, for one player or co-op) and
# "ModesTowerDefense" (waves walk a route to a core that the player and turrets defend).
# Usage: modes_levels.py ASSETS_DIR
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import write
from game import obj, rect, portrait_rect

ROOT = sys.argv[1]
T = "toolkit/objectives"
PIECES = "toolkit/pieces"
WHITE = [1, 1, 1, 1]

def mesh(kind, color, **fields):
    f = {"mesh": kind, "color": color}
    f.update(fields)
    return {"type": "MeshRenderer", "fields": f}

def part(name, kind, color, position, scale, **fields):
    return obj(name, position=position, scale=scale, components=[mesh(kind, color, **fields)])

def text(value, size, color=WHITE, align="MiddleCenter", bold=True):
    return {"type": "UiText", "fields": {"text": value, "fontSize": size, "color": color,
                                         "alignment": align, "bold": bold}}

def image(color):
    return {"type": "UiImage", "fields": {"color": color, "raycastTarget": False}}

def canvas(order):
    # Upright phones lay the panels out on a 720 x 1280 reference of their own.
    return {"type": "Canvas", "fields": {"sortOrder": order, "referenceResolution": [1280, 720],
                                         "portraitReferenceResolution": [720, 1280],
                                         "screenMatchMode": "Expand"}}

def ui(name, components, children=None, active=None):
    o = obj(name, layer="UI", components=components, children=children)
    if active is not None:
        o["active"] = active
    return o

def stretch():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])

# ---- panels --------------------------------------------------------------------------------------
def mission_panel():
    # The objective's title and description in a band at the top; the countdown at the top right
    # (under the band on an upright phone, where the width is short).
    band = ui("WeaponBackground", [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -14], [620, 104]),
                                   portrait_rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -24], [680, 120]),
                                   image([0.03, 0.05, 0.08, 0.78])], [
        ui("Accent", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 5]), image([1, 0.78, 0.2, 1])]),
        ui("MissionTitle", [rect([0, 1], [1, 1], [0.5, 1], [0, -12], [-32, 40]),
                            text("MISSION", 30, [1, 0.82, 0.3, 1])]),
        ui("MissionDescription", [rect([0, 0], [1, 0], [0.5, 0], [0, 10], [-32, 44]),
                                  text("", 21, [0.9, 0.92, 0.95, 1], bold=False)])])
    timer = ui("TimerBlackBox", [rect([1, 1], [1, 1], [1, 1], [-16, -14], [150, 58]),
                                 portrait_rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -156], [170, 58]),
                                 image([0, 0, 0, 0.82])], [
        ui("Timer", [stretch(), text("00:00", 34, [1, 0.4, 0.3, 1])])])
    write(f"{ROOT}/templates/{T}/MissionPanel.json",
          obj("MissionPanel", tag="Canvas", layer="UI", components=[canvas(5)], children=[band, timer]))

def complete_panel():
    write(f"{ROOT}/templates/{T}/ObjectiveCompletePanel.json", obj(
        "ObjectiveCompletePanel", tag="Canvas", layer="UI", components=[canvas(6)], children=[
            ui("Band", [rect([0, 0.5], [1, 0.5], [0.5, 0.5], [0, 90], [0, 84]), image([0.02, 0.12, 0.05, 0.75])], [
                ui("Text", [stretch(), text("OBJECTIVE COMPLETE", 44, [0.45, 1, 0.5, 1])])])]))

def result_panel(name, title, hint, color):
    write(f"{ROOT}/templates/{T}/{name}.json", obj(name, tag="Canvas", layer="UI", components=[canvas(8)], children=[
        ui("Shade", [stretch(), image([0, 0, 0, 0.45])]),
        # Sized to fit an upright phone's 720-unit width as well.
        ui("Title", [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 40], [700, 100]), text(title, 50, color)]),
        ui("Hint", [rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -40], [700, 50]),
                    text(hint, 26, [0.9, 0.9, 0.9, 1], bold=False)])]))

def result_panels():
    result_panel("LevelCompletePanel", "LEVEL COMPLETE", "Press start to go on", [0.45, 1, 0.5, 1])
    result_panel("GameOverPanel", "YOU DIED", "Press start to continue", [1, 0.35, 0.3, 1])
    result_panel("CoreLostPanel", "THE CORE IS DESTROYED", "Press start to try again", [1, 0.35, 0.3, 1])

# ---- props ---------------------------------------------------------------------------------------
def fuel_tank():
    # A destroyable the player shoots: it bursts into the toolkit's explosion.
    write(f"{ROOT}/templates/{T}/FuelTank.json", obj(
        "FuelTank", tag="Destroyable", layer="Props", components=[
            {"type": "CapsuleCollider", "fields": {"center": [0, 1, 0], "radius": 0.7, "height": 2}},
            {"type": "VexDestroyableActor", "fields": {
                "Health": 40, "DestroyFX": {"template": "toolkit/effects/Explosion"},
                "DestroyFXOffset": [0, 1, 0], "DamageRadius": 3, "Damage": 30,
                "ShowHealthBar": True, "HealthBar": "Bar/Fill", "HealthBarColor": [1, 0.5, 0.1, 1]}}],
        children=[part("Body", "Cylinder", [0.75, 0.2, 0.12], [0, 1, 0], [1.3, 1, 1.3]),
                  part("Stripe", "Cylinder", [0.95, 0.8, 0.2], [0, 1.2, 0], [1.35, 0.12, 1.35]),
                  part("Cap", "Sphere", [0.6, 0.62, 0.64], [0, 2.05, 0], [0.5, 0.2, 0.5]),
                  obj("Bar", position=[-0.8, 2.7, 0], children=[
                      obj("Fill", children=[part("Strip", "Cube", [1, 0.5, 0.1], [0.8, 0, 0], [1.6, 0.14, 0.05])])])]))


# ---- shared level parts --------------------------------------------------------------------------
CONCRETE = [0.35, 0.37, 0.36]

def wall(name, at, size, color=CONCRETE):
    return obj(name, tag="Concrete", layer="Walls", position=at, scale=size,
               components=[mesh("Cube", color), {"type": "BoxCollider"}])

def floor(center, size, color):
    return obj("Floor", tag="Concrete", components=[{"type": "NavMeshSurface"}], children=[
        obj("Slab", position=[center[0], -0.25, center[1]], scale=[size[0], 0.5, size[1]],
            components=[mesh("Cube", color), {"type": "BoxCollider"}])])

def piece(template, name, at, rotation=None, overrides=None):
    o = {"template": template, "name": name, "position": at}
    if rotation:
        o["rotation"] = rotation
    if overrides:
        o["overrides"] = overrides
    return o

def environment(sky_top):
    return [obj("Environment", components=[{"type": "SceneEnvironment", "fields": {
                "ambient": [0.4, 0.42, 0.45], "skyTop": sky_top, "skyHorizon": [0.72, 0.8, 0.88],
                "skyGround": [0.34, 0.33, 0.3]}}]),
            obj("Sun", position=[0, 30, 0], rotation=[55, -35, 0], components=[
                {"type": "Light", "fields": {"type": "Directional", "color": [1, 0.96, 0.9], "intensity": 1.0}}]),
            # Escape or a pad's back button returns to the title.
            {"template": "toolkit/front/LeaveToTitle"}]

def trigger_box(center, size):
    return {"type": "BoxCollider", "fields": {"isTrigger": True, "center": center, "size": size}}

def zone_marker(name, color, size):
    # A flat outline on the floor and a floating label, the look of every zone of these levels.
    return part(name, "Cube", color + [0.3], [0, 0.01, 0], [size[0], 0.02, size[1]], emission=[c * 0.4 for c in color])

def label(text_value, color, depth):
    # Along the zone's far edge, laid back towards the cameras of these levels, which look north
    # and down, so a player standing in the zone does not hide it.
    return obj("Label", position=[0, 0.6, depth / 2 - 0.5], rotation=[50, 0, 0], components=[
        {"type": "TextMesh", "fields": {"text": text_value, "size": 0.8, "color": color + [1]}}])

def reach_zone(name, at, size, color, caption, **fields):
    return obj(name, position=at, layer="Ignore Raycast", components=[
        trigger_box([0, 1, 0], [size[0], 2, size[1]]), {"type": "VexReachTarget", "fields": fields}],
        children=[zone_marker("Outline", color, size), label(caption, color, size[1])])

def camera_rig(height):
    # Bound to player 1's character once the game setup has spawned it.
    return obj("Player Camera", rotation=[-60, 180, 0], components=[
        {"type": "VexTopDownCamera", "fields": {"CameraOffset": "Player Camera/Offset", "TargetHeight": height,
                                                "FollowSpeed": 2.5, "HeightSpeed": 1.5}},
        {"type": "VexPlayerFollowCamera", "fields": {"playerNmb": 1}}],
        children=[obj("Offset", rotation=[0, 180, 0], children=[obj("Camera", tag="MainCamera", components=[
            {"type": "Camera", "fields": {"fieldOfView": 50, "nearClip": 0.3, "farClip": 300}},
            {"type": "CameraWidthFit", "fields": {"verticalFov": 50}},
            {"type": "AudioListener"}])])])

def spawn_points(at, step):
    # Four player starts in a row across the level (the game setup needs four), player 1's in
    # the middle.
    return [obj(f"Player Start {i + 1}", position=[at[0] + step * x, 0, at[1]],
                components=[{"type": "VexSpawnPoint"}]) for i, x in enumerate((0, 1, -1, 2))]

def game_setup(mode, **fields):
    f = {"mode": mode, "playersPrefabs": [{"template": "toolkit/characters/TopDownSoldier"}] * 4,
         "playersSpawnPos": [f"Player Start {i + 1}" for i in range(4)],
         "playersSettings": {"template": "toolkit/settings/PlayerSettings"},
         "playerSettings": {"template": "toolkit/settings/PlayerSettings"},
         "levelSettings": {"template": "toolkit/settings/LevelSettings"},
         "weaponList": {"template": "toolkit/WeaponList"},
         "LevelCompleteUI": {"template": f"{T}/LevelCompletePanel"},
         "GameOverUI": {"template": f"{T}/GameOverPanel"}}
    f.update(fields)
    return {"type": "VexGameSetup", "fields": f}

# ---- the campaign level --------------------------------------------------------------------------
def objective(name, kind, title, description, fields=None, children=None):
    f = {"missionTitle": title, "missionDescription": description, "ObjectiveType": kind}
    f.update(fields or {})
    return obj(name, components=[{"type": "VexObjective", "fields": f}], children=children)

def campaign():
    setup = "Level"
    lane = setup
    yellow, green, blue, orange = [1, 0.82, 0.2], [0.3, 0.95, 0.4], [0.3, 0.7, 1], [1, 0.55, 0.15]
    chain = [
        objective("Reach the checkpoint", "Reach", "REACH THE CHECKPOINT",
                  "Walk to the marked checkpoint.", {"reachTarget": f"{lane}/Reach the checkpoint/Checkpoint"},
                  [reach_zone("Checkpoint", [0, 0, 5], [4, 3], yellow, "CHECKPOINT")]),
        objective("Collect the supplies", "Collect", "COLLECT THE SUPPLIES",
                  "Pick up the red key and the grenades.",
                  {"pickupableObjects": ["Red Key", "Grenade Crate"]}),
        objective("Destroy the fuel tank", "Destroy", "DESTROY THE FUEL TANK",
                  "Open the red door and shoot the tank behind it.",
                  {"detroyableTargets": ["Fuel Tank"], "missionCompleteText": "TANK DESTROYED"}),
        objective("Hold the landing pad", "Wait", "HOLD THE LANDING PAD",
                  "Stay on the pad until the time runs out.",
                  {"resistZone": "Landing Pad", "timeLimit": 6}),
    ]
    manager = {"type": "VexObjectivesManager", "fields": {
        "Objectives": [f"{lane}/{o['name']}" for o in chain],
        "objectivesHUD": {"template": f"{T}/MissionPanel"},
        "objectiveCompleteHUD": {"template": f"{T}/ObjectiveCompletePanel"}}}
    end_zone = obj("End Zone", position=[0, 0, 33], layer="Ignore Raycast", components=[
        trigger_box([0, 1, 0], [6, 2, 3]), {"type": "VexEndLevelZone"}],
        children=[zone_marker("Outline", green, [6, 3]), label("EXIT", green, 3)])
    # The setup comes first: it has applied a continue's objective when the manager starts.
    level = obj(setup, components=[game_setup("SinglePlayer"), manager], children=chain + [end_zone])
    walls = [wall("Wall South", [0, 1, -3.5], [17, 2, 1]), wall("Wall North", [0, 1, 36.5], [17, 2, 1]),
             wall("Wall East", [8.5, 1, 16.5], [1, 2, 40]), wall("Wall West", [-8.5, 1, 16.5], [1, 2, 40]),
             wall("Gate West", [-4.8, 1.5, 17], [7.4, 3, 0.5]), wall("Gate East", [4.8, 1.5, 17], [7.4, 3, 0.5])]
    pieces = [piece(f"{PIECES}/PickupKey", "Red Key", [0, 0, 9]),
              piece(f"{PIECES}/PickupGrenades", "Grenade Crate", [0, 0, 12]),
              piece(f"{PIECES}/UseConsole", "Door Console", [0, 0, 15], overrides=[
                  {"path": ".", "component": "VexUsableDevice", "fields": {
                      "KeyType": "Red", "AffectedTarget": "Red Door", "MessageToSend": "SetActive"}}]),
              piece(f"{PIECES}/SlidingDoor", "Red Door", [0, 0, 17], overrides=[
                  {"path": ".", "component": "VexDoorManager", "fields": {"IsActive": False}}]),
              piece(f"{T}/FuelTank", "Fuel Tank", [0, 0, 24]),
              reach_zone("Landing Pad", [0, 0, 29], [5, 4], blue, "LANDING PAD")]
    write(f"{ROOT}/scenes/ModesCampaign.json", {"objects": environment([0.24, 0.45, 0.78]) + [
        floor([0, 16.5], [18, 41], [0.42, 0.45, 0.4])] + walls + spawn_points([0, 0], 1.5) + pieces + [
        level, camera_rig(18)]})

# ---- the tower-defense level ---------------------------------------------------------------------
def core():
    # The defended core: a destroyable the waves shoot at, with a health bar above it.
    write(f"{ROOT}/templates/{T}/DefenseCore.json", obj(
        "DefenseCore", tag="Destroyable", layer="Props", components=[
            {"type": "CapsuleCollider", "fields": {"center": [0, 1.5, 0], "radius": 1.4, "height": 3}},
            {"type": "VexDestroyableActor", "fields": {
                "Health": 60, "team": 0, "useTemperature": False, "RadialDamage": False,
                "DestroyFX": {"template": "toolkit/effects/Explosion"}, "DestroyFXOffset": [0, 1.5, 0],
                "ShowHealthBar": True, "HealthBar": "Bar/Fill", "HealthBarColor": [0.3, 0.8, 1, 1]}}],
        children=[part("Base", "Cylinder", [0.3, 0.32, 0.36], [0, 0.3, 0], [3, 0.3, 3]),
                  part("Column", "Cylinder", [0.25, 0.6, 0.9], [0, 1.6, 0], [1.6, 1.2, 1.6], emission=[0.05, 0.25, 0.45]),
                  part("Crown", "Sphere", [0.5, 0.85, 1], [0, 3.1, 0], [1.2, 0.8, 1.2], emission=[0.2, 0.5, 0.8]),
                  obj("Bar", position=[-1.2, 4.2, 0], children=[
                      obj("Fill", children=[part("Strip", "Cube", [0.3, 0.8, 1], [1.2, 0, 0], [2.4, 0.2, 0.05])])])]))

def tower_defense():
    setup = "Level"
    defense = f"{setup}/Defense"
    red = [1, 0.35, 0.3]
    def route(name, points):
        # Each point marked on the floor, so the lanes the waves take show.
        return obj(name, components=[{"type": "VexWaypointsRoute", "fields": {
            "waypoints": [f"{name}/Point {i}" for i in range(len(points))], "timeToWait": 0, "oneWayPath": True}}],
            children=[obj(f"Point {i}", position=p, children=[
                part("Marker", "Cylinder", red, [0, 0.02, 0], [0.8, 0.01, 0.8], emission=[c * 0.3 for c in red])])
                for i, p in enumerate(points)])
    def spawner(name, at, route_name, delay):
        # Three waves of two grunts each, walking their route to the core.
        return obj(name, position=at, components=[{"type": "VexEnemySpawner", "fields": {
            "Enemy": [{"template": "enemies/SoldierGrunt"}], "EnemyPatrolRoute": route_name,
            "towerDefenseAI": True, "towerDefenseTarget": f"{defense}/Core",
            "MaxCount": 6, "SpawnPerCycle": 2, "waveCount": 2, "SpawnRate": 6, "SpawnStartDelay": delay,
            "SpawnerRadius": 1.2}}],
            children=[part("Pad", "Cylinder", red, [0, 0.02, 0], [3, 0.02, 3], emission=[c * 0.3 for c in red])])
    routes = [route("West Route", [[-10, 0, -8], [-10, 0, 0], [-4, 0, 4]]),
              route("East Route", [[10, 0, -8], [10, 0, 0], [4, 0, 4]])]
    rules = obj("Defense", components=[{"type": "VexTowerDefenseRules", "fields": {
        "target": f"{defense}/Core", "lostPanel": {"template": f"{T}/CoreLostPanel"}}}], children=[
        piece(f"{T}/DefenseCore", "Core", [0, 0, 9]),
        spawner("West Spawner", [-10, 0, -13], "West Route", 2),
        spawner("East Spawner", [10, 0, -13], "East Route", 4)])
    level = obj(setup, components=[game_setup("TowerDefense")], children=[rules])
    walls = [wall("Wall South", [0, 1, -16.5], [33, 2, 1]), wall("Wall North", [0, 1, 14.5], [33, 2, 1]),
             wall("Wall East", [16.5, 1, -1], [1, 2, 32]), wall("Wall West", [-16.5, 1, -1], [1, 2, 32]),
             # Low cover between the lanes, which the turrets shoot over.
             wall("Cover West", [-5, 0.5, -4], [3, 1, 0.6], [0.45, 0.42, 0.36]),
             wall("Cover East", [5, 0.5, -4], [3, 1, 0.6], [0.45, 0.42, 0.36])]
    # Light guns: the turrets thin the waves, the player has to finish them.
    light = [{"path": ".", "component": "VexTurret", "fields": {"bulletDamage": 4}}]
    turrets = [piece(f"{PIECES}/Turret", "West Turret", [-4, 0, 8], rotation=[0, 180, 0], overrides=light),
               piece(f"{PIECES}/Turret", "East Turret", [4, 0, 8], rotation=[0, 180, 0], overrides=light)]
    # One fixed view of the whole board, facing north as the controls do.
    camera = obj("Board Camera", tag="MainCamera", position=[0, 31, -25], rotation=[52, 0, 0], components=[
        {"type": "Camera", "fields": {"fieldOfView": 50, "nearClip": 0.3, "farClip": 300}},
        {"type": "CameraWidthFit", "fields": {"verticalFov": 50}},
        {"type": "AudioListener"}])
    write(f"{ROOT}/scenes/ModesTowerDefense.json", {"objects": environment([0.3, 0.36, 0.55]) + [
        floor([0, -1], [33, 32], [0.4, 0.42, 0.38])] + walls + spawn_points([0, 5], 1.5) + routes + turrets + [
        level, camera]})

if __name__ == "__main__":
    os.makedirs(f"{ROOT}/templates/{T}", exist_ok=True)
    os.makedirs(f"{ROOT}/scenes", exist_ok=True)
    mission_panel()
    complete_panel()
    result_panels()
    fuel_tank()
    core()
    campaign()
    tower_defense()
