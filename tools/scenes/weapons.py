# Generates the toolkit's weapon templates (the eight weapons of the weapon list, their bullets,
# the grenade, beams and effects) and the "WeaponRange" scene.
# Usage: weapons.py ASSETS_DIR
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from jsonfmt import write as write_json

ROOT = sys.argv[1]

def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    write_json(path, doc)
T = "toolkit"

def tpl(name):
    return {"template": f"{T}/{name}"}

def comp(type_, **fields):
    c = {"type": type_}
    if fields:
        c["fields"] = fields
    return c

def part(name, mesh, pos, scale, color, rot=None, emission=None):
    fields = {"mesh": mesh, "color": color}
    if emission:
        fields["emission"] = emission
    o = {"name": name, "position": pos, "scale": scale, "components": [comp("MeshRenderer", **fields)]}
    if rot:
        o["rotation"] = rot
    return o

def burst(name, count, speed, life, size, start, end, angle=30, shape="Cone", gravity=0, play=True):
    return {"name": name, "components": [comp(
        "ParticleSystem", loop=False, duration=0.1, emissionRate=0, playOnStart=play,
        burstCount=count, shape=shape, angle=angle, startSpeed=speed, lifetime=life,
        startSize=size, endSizeScale=0.3, variation=0.5, gravity=gravity, startColor=start,
        endColor=end, randomRotation=True)]}

def effect(name, despawn, children, sound=None):
    components = [comp("ImpactScript", despawnTimer=despawn)]
    if sound:
        components = [comp("AudioSource", spatial=True, minDistance=10),
                      comp("ImpactScript", despawnTimer=despawn, impactSounds=[sound],
                           audioSource=".")]
    return {"name": name, "components": components, "children": children}

# --- effects ---------------------------------------------------------------------------------
write(f"{ROOT}/templates/{T}/effects/MuzzleFlash.json", {
    "name": "MuzzleFlash", "children": [
        burst("Flash", 8, 3, 0.08, 0.18, [1, 0.85, 0.4, 1], [1, 0.4, 0.1, 0], angle=18,
              play=False)]})
write(f"{ROOT}/templates/{T}/effects/BulletImpact.json", effect("BulletImpact", 1.0, [
    burst("Sparks", 10, 4, 0.25, 0.07, [1, 0.9, 0.6, 1], [1, 0.5, 0.1, 0], angle=45, gravity=1)]))
write(f"{ROOT}/templates/{T}/effects/BulletHole.json", {
    "name": "BulletHole", "components": [
        comp("Decal", color=[0.06, 0.05, 0.05, 0.85], size=[0.1, 0.1]),
        comp("ImpactScript", despawnTimer=6)]})
write(f"{ROOT}/templates/{T}/effects/Scorch.json", {
    "name": "Scorch", "components": [
        comp("Decal", color=[0.05, 0.04, 0.04, 0.6], size=[0.9, 0.9]),
        comp("ImpactScript", despawnTimer=8)]})
write(f"{ROOT}/templates/{T}/effects/Explosion.json", effect("Explosion", 2.0, [
    {"name": "Flash", "components": [comp("Light", type="Point", color=[1, 0.7, 0.35],
                                           intensity=6, range=10),
                                      comp("VexLightAnimator", initialFactor=6, Timer=12)]},
    burst("Fireball", 40, 3.5, 0.6, 1.2, [1, 0.8, 0.35, 1], [0.6, 0.12, 0, 0], shape="Sphere",
          gravity=-0.1),
    burst("Smoke", 16, 1.2, 1.4, 1.6, [0.3, 0.28, 0.26, 0.8], [0.2, 0.2, 0.2, 0],
          shape="Sphere", gravity=-0.15)], sound="explosion"))
write(f"{ROOT}/templates/{T}/effects/FlameBurst.json", effect("FlameBurst", 0.6, [
    burst("Flame", 6, 1.5, 0.3, 0.35, [1, 0.6, 0.15, 0.9], [0.8, 0.1, 0, 0], angle=60,
          gravity=-0.3)]))
write(f"{ROOT}/templates/{T}/effects/FrostBurst.json", effect("FrostBurst", 0.6, [
    burst("Frost", 6, 1.5, 0.35, 0.3, [0.75, 0.95, 1, 0.9], [0.4, 0.7, 1, 0], angle=60,
          gravity=0.2)]))
write(f"{ROOT}/templates/{T}/effects/LaserHit.json", {
    "name": "LaserHit", "children": [
        burst("Glow", 12, 2.5, 0.2, 0.12, [0.5, 1, 1, 1], [0.2, 0.6, 1, 0], angle=60,
              play=False)]})
write(f"{ROOT}/templates/{T}/effects/LaserBeam.json", {
    "name": "LaserBeam", "components": [
        comp("LineRenderer", startWidth=0.08, endWidth=0.08, properties={"_Tile": 1}),
        comp("VexWeaponLaserBeam", timeToLive=0.3, startWidth=0.08, endWidth=0.06,
             actualIntensityCurve=[[0, 1], [1, 0]], startColor=[0.4, 1, 1, 1],
             endColor=[0.3, 0.6, 1, 1])]})

# --- bullets ---------------------------------------------------------------------------------
def bullet(name, visual, impact, decal=None, radial=None, trail=None, extra=None):
    fields = {"DefaultImpactFX": tpl(f"effects/{impact}")}
    if decal:
        fields["DefaultImpactDecal"] = tpl(f"effects/{decal}")
    if radial:
        fields.update(radial)
    if extra:
        fields.update(extra)
    components = [comp("Rigidbody", mass=0.05, useGravity=False, isKinematic=True),
                  comp("SphereCollider", radius=0.05, isTrigger=True),
                  comp("VexBullet", **fields)]
    if trail:
        components.append(comp("TrailRenderer", time=0.08, startWidth=trail[0], endWidth=0,
                               minVertexDistance=0.1, startColor=trail[1],
                               endColor=trail[1][:3] + [0]))
    return {"name": name, "tag": "Bullets", "layer": "Ignore Raycast", "components": components,
            "children": visual}

glow = lambda c: [x * 0.9 for x in c]
write(f"{ROOT}/templates/{T}/bullets/PistolBullet.json", bullet(
    "PistolBullet", [part("Tracer", "Sphere", [0, 0, 0], [0.05, 0.05, 0.3], [1, 0.85, 0.45],
                          emission=[1, 0.7, 0.3])],
    "BulletImpact", "BulletHole", trail=(0.04, [1, 0.85, 0.4, 0.8])))
write(f"{ROOT}/templates/{T}/bullets/RifleBullet.json", bullet(
    "RifleBullet", [part("Tracer", "Sphere", [0, 0, 0], [0.04, 0.04, 0.5], [1, 0.95, 0.6],
                         emission=[1, 0.8, 0.35])],
    "BulletImpact", "BulletHole", trail=(0.03, [1, 0.9, 0.5, 0.8])))
write(f"{ROOT}/templates/{T}/bullets/ShotgunPellet.json", bullet(
    "ShotgunPellet", [part("Pellet", "Sphere", [0, 0, 0], [0.06, 0.06, 0.12], [1, 0.75, 0.4],
                           emission=[0.9, 0.5, 0.2])],
    "BulletImpact", "BulletHole"))
write(f"{ROOT}/templates/{T}/bullets/Rocket.json", bullet(
    "Rocket", [part("Body", "Cylinder", [0, 0, 0], [0.12, 0.2, 0.12], [0.35, 0.4, 0.3],
                    rot=[90, 0, 0]),
               part("Nose", "Sphere", [0, 0, 0.2], [0.12, 0.12, 0.16], [0.8, 0.15, 0.1]),
               part("Exhaust", "Sphere", [0, 0, -0.24], [0.1, 0.1, 0.1], [1, 0.7, 0.3],
                    emission=[1, 0.6, 0.2])],
    "Explosion", "Scorch", trail=(0.12, [0.9, 0.9, 0.85, 0.6]),
    radial={"RadialDamage": True, "DamageRadius": 2.5, "RadialForce": 700,
            "cameraShakeFactor": 3, "cameraShakeDuration": 0.5}))
write(f"{ROOT}/templates/{T}/bullets/FlameBolt.json", bullet(
    "FlameBolt", [part("Flame", "Sphere", [0, 0, 0], [0.22, 0.22, 0.3], [1, 0.55, 0.1, 0.8],
                       emission=[1, 0.45, 0.05])],
    "FlameBurst", extra={"generatesBloodDamage": False}))
write(f"{ROOT}/templates/{T}/bullets/IceShard.json", bullet(
    "IceShard", [part("Shard", "Sphere", [0, 0, 0], [0.14, 0.14, 0.3], [0.7, 0.92, 1, 0.85],
                      emission=[0.3, 0.6, 0.9])],
    "FrostBurst", extra={"generatesBloodDamage": False}))
write(f"{ROOT}/templates/{T}/bullets/Grenade.json", {
    "name": "Grenade", "tag": "Bullets", "components": [
        comp("Rigidbody", mass=0.4, useGravity=True, angularDrag=0.5),
        comp("SphereCollider", radius=0.1),
        comp("VexBullet", isGrenade=True, explodeTimer=3, UsePhysicsToTranslate=True,
             usePooling=False, Damage=60, DamageRadius=4, RadialForce=800,
             DefaultImpactFX=tpl("effects/Explosion"), DefaultImpactDecal=tpl("effects/Scorch"))],
    "children": [part("Shell", "Sphere", [0, 0, 0], [0.2, 0.2, 0.2], [0.25, 0.32, 0.2]),
                 part("Lever", "Cube", [0, 0.1, 0.02], [0.03, 0.06, 0.1], [0.6, 0.6, 0.55])]})

# --- weapons ---------------------------------------------------------------------------------
GUNMETAL = [0.22, 0.23, 0.26]
DARK = [0.12, 0.12, 0.13]
WOOD = [0.45, 0.28, 0.15]

def weapon(name, type_, visual, muzzle_z, fields, sounds, bullet=None, light=(1, 0.75, 0.35)):
    f = {"WeaponName": name, "Type": type_, "ShootFXPos": "Muzzle",
         "ShootFXFLash": tpl("effects/MuzzleFlash"), "ShootFXLight": "Muzzle/Light",
         "ShootSFX": sounds, "ReloadSFX": "reload"}
    if bullet:
        f["BulletPrefab"] = tpl(f"bullets/{bullet}")
    f.update(fields)
    muzzle = {"name": "Muzzle", "position": [0, 0, muzzle_z], "children": [
        {"name": "Light", "components": [
            comp("Light", type="Point", color=list(light), intensity=0, range=4),
            comp("VexLightAnimator", initialFactor=3, EndFactor=0, Timer=30)]}]}
    return {"name": name, "layer": "Weapon", "components": [comp("VexWeapon", **f)],
            "children": visual + [muzzle]}

W = f"{ROOT}/templates/{T}/weapons"
write(f"{W}/Pistol.json", weapon("Pistol", "Pistol", [
    part("Slide", "Cube", [0, 0.03, 0.06], [0.045, 0.05, 0.2], GUNMETAL),
    part("Frame", "Cube", [0, -0.005, 0.05], [0.04, 0.03, 0.16], DARK),
    part("Grip", "Cube", [0, -0.07, -0.015], [0.038, 0.12, 0.05], DARK, rot=[-15, 0, 0]),
    part("Trigger", "Cube", [0, -0.035, 0.02], [0.01, 0.03, 0.01], DARK)],
    0.17, {"BulletDamage": 15, "BulletSpeed": 1.0, "Bullets": 12, "Clips": 4, "FireRate": 0.3,
           "ReloadTime": 1.0, "AccDiv": 1, "shootShakeFactor": 1},
    ["pistol_shot"], "PistolBullet"))
write(f"{W}/Rifle.json", weapon("Rifle", "Rifle", [
    part("Receiver", "Cube", [0, 0, 0.05], [0.06, 0.08, 0.42], GUNMETAL),
    part("Barrel", "Cylinder", [0, 0.01, 0.38], [0.025, 0.14, 0.025], DARK, rot=[90, 0, 0]),
    part("Stock", "Cube", [0, -0.02, -0.27], [0.05, 0.1, 0.22], DARK),
    part("Magazine", "Cube", [0, -0.09, 0.08], [0.04, 0.12, 0.07], DARK, rot=[10, 0, 0]),
    part("Grip", "Cube", [0, -0.07, -0.06], [0.035, 0.1, 0.045], DARK, rot=[-15, 0, 0]),
    part("Sight", "Cube", [0, 0.06, 0.02], [0.02, 0.03, 0.12], DARK)],
    0.53, {"BulletDamage": 20, "BulletSpeed": 1.4, "Bullets": 30, "Clips": 3, "FireRate": 0.1,
           "ReloadTime": 1.5, "AccDiv": 1.5},
    ["rifle_shot"], "RifleBullet"))
write(f"{W}/Shotgun.json", weapon("Shotgun", "Rifle", [
    part("Receiver", "Cube", [0, 0, 0], [0.07, 0.08, 0.3], GUNMETAL),
    part("BarrelLeft", "Cylinder", [-0.018, 0.015, 0.34], [0.03, 0.2, 0.03], DARK, rot=[90, 0, 0]),
    part("BarrelRight", "Cylinder", [0.018, 0.015, 0.34], [0.03, 0.2, 0.03], DARK,
         rot=[90, 0, 0]),
    part("Pump", "Cube", [0, -0.03, 0.3], [0.06, 0.045, 0.16], WOOD),
    part("Stock", "Cube", [0, -0.03, -0.28], [0.055, 0.1, 0.26], WOOD, rot=[-6, 0, 0])],
    0.55, {"BulletsPerShoot": 5, "radialAngleDirection": 30, "BulletDamage": 12,
           "BulletSpeed": 1.1, "Bullets": 30, "Clips": 4, "FireRate": 0.8, "ReloadTime": 2.0,
           "AccDiv": 1.5, "bulletTimeToLive": 1, "shootShakeFactor": 3},
    ["shotgun_blast"], "ShotgunPellet"))
write(f"{W}/RocketLauncher.json", weapon("RocketLauncher", "RocketLauncher", [
    part("Tube", "Cylinder", [0, 0.04, 0.1], [0.16, 0.55, 0.16], [0.3, 0.36, 0.26], rot=[90, 0, 0]),
    part("Mouth", "Cylinder", [0, 0.04, 0.66], [0.19, 0.03, 0.19], DARK, rot=[90, 0, 0]),
    part("Back", "Cylinder", [0, 0.04, -0.46], [0.19, 0.03, 0.19], DARK, rot=[90, 0, 0]),
    part("Grip", "Cube", [0, -0.1, 0.05], [0.04, 0.12, 0.05], DARK),
    part("Scope", "Cube", [0.11, 0.1, 0.15], [0.04, 0.05, 0.18], DARK)],
    0.72, {"BulletDamage": 80, "BulletSpeed": 0.35, "BulletAccel": 0.6, "Bullets": 1,
           "Clips": 6, "FireRate": 1.0, "ReloadTime": 1.5, "AccDiv": 0.5, "bulletTimeToLive": 4,
           "shootShakeFactor": 4},
    ["rocket_launch"], "Rocket"))
write(f"{W}/Melee.json", weapon("Melee", "Melee", [
    part("Handle", "Cylinder", [0, 0, -0.08], [0.035, 0.08, 0.035], WOOD, rot=[90, 0, 0]),
    part("Guard", "Cube", [0, 0, 0.01], [0.16, 0.03, 0.03], GUNMETAL),
    part("Blade", "Cube", [0, 0, 0.33], [0.015, 0.06, 0.62], [0.78, 0.8, 0.84])],
    0.6, {"MeleeRadius": 1.6, "meleeDamage": 35, "FireRate": 0.5, "useIK": False,
          "shootShakeFactor": 0.5},
    ["aim_whoosh"], light=(0.9, 0.9, 1)))
write(f"{W}/Laser.json", weapon("Laser", "Laser", [
    part("Body", "Cube", [0, 0, 0.05], [0.08, 0.09, 0.4], [0.85, 0.87, 0.9]),
    part("Emitter", "Cylinder", [0, 0, 0.3], [0.05, 0.06, 0.05], DARK, rot=[90, 0, 0]),
    part("CoilFront", "Sphere", [0, 0.06, 0.18], [0.05, 0.05, 0.05], [0.3, 1, 1],
         emission=[0.2, 0.9, 1]),
    part("CoilBack", "Sphere", [0, 0.06, -0.02], [0.05, 0.05, 0.05], [0.3, 1, 1],
         emission=[0.2, 0.9, 1]),
    part("Grip", "Cube", [0, -0.08, -0.05], [0.04, 0.11, 0.05], DARK, rot=[-12, 0, 0])],
    0.37, {"BulletDamage": 25, "Bullets": 12, "Clips": 5, "FireRate": 0.25, "ReloadTime": 1.2,
           "laserBeamPrefab": tpl("effects/LaserBeam"), "laserHitVFX": tpl("effects/LaserHit"),
           "laserLiveTime": 0.3, "laserWidthFactor": 1.0, "shootShakeFactor": 1},
    ["aim_whoosh"], light=(0.4, 1, 1)))
thrower_visual = lambda tank: [
    part("Tank", "Cylinder", [0, -0.02, -0.12], [0.14, 0.14, 0.14], tank, rot=[90, 0, 0]),
    part("Body", "Cube", [0, 0.03, 0.1], [0.06, 0.07, 0.3], GUNMETAL),
    part("Nozzle", "Cylinder", [0, 0.03, 0.32], [0.045, 0.08, 0.045], DARK, rot=[90, 0, 0]),
    part("Grip", "Cube", [0, -0.06, 0.06], [0.035, 0.09, 0.045], DARK)]
write(f"{W}/FireThrower.json", weapon("FireThrower", "Minigun", thrower_visual([0.8, 0.25, 0.1]),
    0.41, {"BulletDamage": 4, "tempModFactor": 2, "BulletSpeed": 0.3, "Bullets": 60, "Clips": 3,
           "FireRate": 0.08, "ReloadTime": 2.0, "AccDiv": 2.5, "bulletTimeToLive": 0.6,
           "BulletSize": 1.2, "generatesBloodDamage": False, "shootShakeFactor": 0.5},
    ["grenade_launcher_thump"], "FlameBolt", light=(1, 0.5, 0.1)))
write(f"{W}/IceThrower.json", weapon("IceThrower", "Minigun", thrower_visual([0.35, 0.65, 0.9]),
    0.41, {"BulletDamage": 3, "tempModFactor": -2, "BulletSpeed": 0.3, "Bullets": 60, "Clips": 3,
           "FireRate": 0.08, "ReloadTime": 2.0, "AccDiv": 2.5, "bulletTimeToLive": 0.6,
           "generatesBloodDamage": False, "shootShakeFactor": 0.5},
    ["grenade_launcher_thump"], "IceShard", light=(0.5, 0.8, 1)))

ORDER = ["Pistol", "Rifle", "Shotgun", "RocketLauncher", "Melee", "Laser", "FireThrower",
         "IceThrower"]
write(f"{ROOT}/templates/{T}/WeaponList.json", {
    "name": "WeaponList", "components": [comp("VexWeaponList", objectName="Weapon List",
                                              weapons=[tpl(f"weapons/{n}") for n in ORDER])]})

# --- practice dummies ------------------------------------------------------------------------
def dummy(name, width):
    return {"name": name, "tag": "Destroyable", "layer": "Props", "components": [
        comp("BoxCollider", center=[0, 1.0, 0], size=[width, 2.0, 0.4]),
        comp("RangeDummy")], "children": [
        part("Post", "Cylinder", [0, 0.3, 0], [0.08, 0.3, 0.08], [0.35, 0.3, 0.25]),
        part("Body", "Cube", [0, 1.15, 0], [width * 0.9, 1.0, 0.3], [0.85, 0.72, 0.5]),
        part("Head", "Sphere", [0, 1.9, 0], [0.36, 0.36, 0.36], [0.85, 0.72, 0.5]),
        part("Mark", "Cylinder", [0, 1.5, -0.16], [0.22, 0.01, 0.22], [0.85, 0.15, 0.1],
             rot=[90, 0, 0])]}
write(f"{ROOT}/templates/{T}/RangeDummy.json", dummy("RangeDummy", 0.6))
write(f"{ROOT}/templates/{T}/RangeDummyWide.json", dummy("RangeDummyWide", 0.7))

# --- the range -------------------------------------------------------------------------------
SPACING = 5.0
# Per weapon: the dummies of its row as (x offset, z, wide); the first is the aim target.
ROWS = {
    "Pistol": [(0, 8, False), (-1.2, 8, False), (1.2, 8, False)],
    "Rifle": [(0, 9, False), (-1.2, 9, False), (1.2, 9, False)],
    "Shotgun": [(0, 6, True), (-0.7, 6, True), (0.7, 6, True), (-1.4, 6, True),
                (1.4, 6, True)],
    "RocketLauncher": [(0, 10, False), (-3, 10, False), (3, 10, False)],
    "Melee": [(0, 1.2, False), (0, 4, False), (0, 6, False)],
    "Laser": [(0, 10, False), (-1.2, 10, False), (1.2, 10, False)],
    "FireThrower": [(0, 5, True), (0, 8, True)],
    "IceThrower": [(0, 5, True), (0, 8, True)],
}

objects = [
    {"name": "Environment", "components": [comp(
        "SceneEnvironment", ambient=[0.36, 0.37, 0.42], skyTop=[0.22, 0.4, 0.7],
        skyHorizon=[0.72, 0.78, 0.85], skyGround=[0.3, 0.3, 0.32], fog=True,
        fogColor=[0.72, 0.78, 0.85], fogStart=35, fogEnd=110)]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 13, -13.5], "rotation": [37, 0, 0],
     "components": [comp("Camera", fieldOfView=60, nearClip=0.3, farClip=200,
                         clearFlags="Skybox", cullingMask="Everything"),
                    comp("AudioListener")]},
    {"name": "Sun", "rotation": [55, -25, 0], "components": [
        comp("Light", type="Directional", color=[1, 0.96, 0.9], intensity=0.95)]},
    {"name": "Ground", "scale": [14, 1, 12], "position": [0, 0, 20], "components": [
        comp("MeshRenderer", mesh="Plane", color=[0.42, 0.45, 0.4]),
        comp("BoxCollider", center=[0, -0.5, 0], size=[10, 1, 10])]},
]
stands = []
for i, name in enumerate(ORDER):
    x = (i - (len(ORDER) - 1) / 2) * SPACING
    stand = f"Stand {name}"
    stands.append(stand)
    rows = ROWS[name]
    weapon_overrides = {"Player": stand, "AIWeapon": True, "AIEnemyTarget": f"Row {name}/Dummy 0",
                        "Clips": -1, "team": 0}
    dummies = [{"template": f"{T}/RangeDummyWide" if wide else f"{T}/RangeDummy",
                "name": f"Dummy {k}", "position": [dx, 0, z]}
               for k, (dx, z, wide) in enumerate(rows)]
    objects.append({"name": f"Row {name}", "position": [x, 0, 0], "children": dummies})
    objects.append({
        "name": stand, "position": [x, 0, 0],
        "components": [comp("AudioSource", spatial=True, minDistance=6, volume=0.6),
                       comp("WeaponRangeStand", weapon=f"{stand}/Weapon", label=f"{stand}/Label")],
        "children": [
            part("Pedestal", "Cylinder", [0, 0.5, -0.3], [0.5, 0.5, 0.5], [0.5, 0.5, 0.52]),
            part("Top", "Cube", [0, 1.02, -0.1], [0.7, 0.04, 0.9], [0.3, 0.3, 0.33]),
            {"name": "Label", "position": [0, 2.3, -0.2], "rotation": [28, 0, 0],
             "components": [comp("TextMesh", text=name, size=0.45, color=[0.8, 0.82, 0.86],
                                 bold=True)]},
            {"template": f"{T}/weapons/{name}", "name": "Weapon", "position": [0, 1.25, 0],
             "overrides": [{"path": ".", "component": "VexWeapon", "fields": weapon_overrides}]},
        ]})
objects.append({"name": "WeaponRange", "components": [
    comp("WeaponRange", stands=stands, active=0, view="Main Camera", horizontalFieldOfView=98)]})
write(f"{ROOT}/scenes/WeaponRange.json", {"objects": objects})
