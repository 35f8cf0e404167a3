# Usage: fixture.py TEST_DATA_DIR (tests/mission/data)
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import write

def floor(i, enemy):
    name = f"Floor {i + 1}"
    group = {"name": "Enemies", "active": False}
    if enemy:
        group["children"] = [{"name": "Sentry", "tag": "Enemy", "position": [1, 0, 1]}]
    children = [{"name": "Slab", "position": [0, -0.15, 0], "scale": [6, 0.3, 6],
                 "components": [{"type": "BoxCollider"}]}, group]
    components = [{"type": "NavMeshSurface", "fields": {"buildOnEnable": False}},
                  {"type": "FloorManager", "fields": {"Enemies": f"{name}/Enemies", "nm": name}}]
    return {"name": name, "position": [0, 2.5 * i, 0], "components": components,
            "children": children}

for k in range(1, 5):
    floors = k + 1
    write(f"{sys.argv[1]}/templates/mission-fixture/FixtureTower{k}.json",
          {"name": f"FixtureTower{k}", "children": [floor(i, i == floors - 1) for i in range(floors)]})

def text(name, anchor):
    return {"name": name, "components": [
        {"type": "UiRect", "fields": {"anchorMin": anchor, "anchorMax": anchor, "sizeDelta": [300, 60]}},
        {"type": "UiText", "fields": {"fontSize": 32}}]}

scene = {"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager", "fields": {
        "DamageVFX": "HUD/Damage", "Health": "HUD/Life", "level": "HUD/Mission",
        "CoinText": "HUD/Coins", "Helicopter": "Helicopter",
        "players": ["Helicopter/Rig 0", "Helicopter/Rig 1"],
        "Level": [{"template": f"mission-fixture/FixtureTower{k}"} for k in range(1, 5)]}}]},
    {"name": "Helicopter", "rotation": [0, 40, 0],
     "components": [{"type": "Helicopter", "fields": {"speed": 36}}],
     "children": [{"name": f"Rig {i}", "tag": "Player", "active": False, "position": [0, 1, -13]}
                  for i in range(2)]},
    {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"name": "Damage", "components": [
            {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "UiImage", "fields": {"color": [1, 0, 0, 0], "raycastTarget": False}},
            {"type": "Animator", "fields": {"controller": "damage_vfx", "applyRootMotion": False}},
            {"type": "DamageFlash"}]},
        text("Mission", [0.5, 1]), text("Life", [0, 1]), text("Coins", [1, 1])]}]}
write(f"{sys.argv[1]}/scenes/MissionFixture.json", scene)
