#!/usr/bin/env python3
"""Writes the game's authored JSON: spells, sprites, materials, animator controllers, prefabs,
the boot scene, the five level scenes and the level catalogue, all under assets/ (and the
content tests' damaged copy of Level1).

One script, so the layers, timings and the shared pieces of every level stay consistent;
assets/README.md explains the numbers. Run it from anywhere after changing a value, then run
the content tests. Standard library only. The icon pictures come from tools/make_icons.py.
"""
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # no __pycache__ left in tools/ by the imports below
import generated  # noqa: E402
import sound_wiring  # noqa: E402

ME = "tools/make_content.py"
ROOT = os.path.join(generated.REPO, "assets")  # main() moves it under --out

# ---- layers (documented in assets/README.md) ----
PLAYER_HITBOX = 18  # the runner's hit volume, which the mage's bolts meet
PLAYER, ENEMY, ENEMY_SHOT, PLAYER_SHOT, GROUND, CANVAS, BARRIER, TRIGGER, DEBRIS = 8, 9, 10, 11, 12, 13, 14, 15, 16
LANE = 17

# ---- tuning (the reasoning is in assets/README.md) ----
RUN_SPEED = 6.0
CAST_DISTANCE = 35.0
PLAYER_SHOT_SPEED = 25.0
BARRIER_SECONDS = 4.5
ROAD_HALF_WIDTH = 5.5
FIRST_ENCOUNTER_Z = 50.0
ENCOUNTER_SPACING = 45.0
FINISH_AFTER_LAST = 25.0
SIDE_X = 3.0  # enemies stand beside the road's middle, out of the runner's way
PEDESTAL_HEIGHT = 1.0  # standing enemies stand this high, on a pedestal or the mage's platform
PLAYER_BODY_HEIGHT = 1.0  # the middle of the runner's capsule above its feet; the shield's centre too

SPELLS = [  # glyph name, type, element
    ("Fireball", "ATTACK", "FIRE"),
    ("Frost", "ATTACK", "ICE"),
    ("Lightning", "ATTACK", "THUNDER"),
    ("Arcane", "ATTACK", "MAGIC"),
    ("Shield", "DEFFENCE", "MAGIC"),
]
ELEMENT_LOOK = {  # element: (icon of the attack spell, pedestal top material)
    "FIRE": ("Fireball", "FireTop"),
    "ICE": ("Frost", "IceTop"),
    "MAGIC": ("Arcane", "MagicTop"),
    "THUNDER": ("Lightning", "ThunderTop"),
}
SPELL_ELEMENT = {name: element for name, _, element in SPELLS}

MATERIALS = {
    "FireTop": [0.9, 0.3, 0.1, 1], "IceTop": [0.5, 0.8, 1.0, 1], "MagicTop": [0.65, 0.35, 0.9, 1],
    "ThunderTop": [1.0, 0.85, 0.2, 1], "Stone": [0.55, 0.55, 0.58, 1],
    "TrollSkin": [0.45, 0.6, 0.35, 1], "DementorCloak": [0.12, 0.12, 0.15, 1], "MageRobe": [0.25, 0.3, 0.75, 1],
    "SpiderBody": [0.38, 0.14, 0.48, 1], "Flame": [1.0, 0.45, 0.1, 1], "DragonScale": [0.6, 0.12, 0.1, 1],
    "PlayerRobe": [0.2, 0.45, 0.8, 1], "Skin": [0.98, 0.82, 0.67, 1], "Finish": [1, 1, 1, 1],
    "BarrierGlass": [0.55, 0.9, 1.0, 0.22],
    # The broken stand's pieces are paler than the whole one, so they read against the road as they fly.
    "Shard": [0.8, 0.78, 0.72, 1],
    # The cast's details: the troll's club and tusks, faces and eyes, the mage's hat and staff,
    # the dragon's belly, the runner's hat and belt.
    "TrollBelly": [0.62, 0.72, 0.45, 1], "Leather": [0.42, 0.27, 0.15, 1], "ClubWood": [0.48, 0.32, 0.18, 1],
    "Bone": [0.95, 0.92, 0.8, 1], "Eye": [1.0, 0.95, 0.55, 1], "Pupil": [0.08, 0.06, 0.05, 1],
    "Void": [0.02, 0.02, 0.03, 1], "GhostEye": [0.6, 0.95, 1.0, 1], "Beard": [0.93, 0.93, 0.95, 1],
    "MageHat": [0.35, 0.18, 0.6, 1], "StaffOrb": [0.55, 0.7, 1.0, 1], "Gold": [0.95, 0.75, 0.25, 1],
    "DragonBelly": [0.9, 0.68, 0.35, 1], "DragonWing": [0.78, 0.25, 0.18, 1], "PlayerHat": [0.15, 0.28, 0.6, 1],
}
# Surfaces tiled in world space, so the road and its walls stream past as the runner moves:
# colour, size of a tile along the surface in metres, every other tile's colour. The road's
# tiles across are a quarter of its width, so their joints meet the walls.
TILED_MATERIALS = {
    "Ground": ([0.62, 0.56, 0.46, 1], [ROAD_HALF_WIDTH / 2, 2.5], [0.55, 0.5, 0.41, 1]),
    "Wood": ([0.5, 0.36, 0.24, 1], [1.5, 0.75], [0.42, 0.29, 0.19, 1]),
}

# How much larger than its colliders each enemy is drawn, so that its figure reads at the
# casting distance; a standing enemy's pedestal grows with it, so it still stands on it.
LOOK_SCALE = {"Troll": 2.2, "Dementor": 2.4, "Mage": 2.4, "Spider": 2.8, "Fireball": 2.2, "Dragon": 2.0}
SHADOW_MASK = [GROUND, DEBRIS]


def write(path, doc):
    doc = generated.marked(sound_wiring.wire(path, doc), ME)  # the sounds kept apart from the shapes and tuning
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def asset(type_name, **fields):
    return {"type": type_name, "fields": fields}


def comp(type_name, cid=None, **fields):
    c = {"type": type_name}
    if cid:
        c["id"] = cid
    if fields:
        c["fields"] = fields
    return c


def obj(name, oid=None, layer=None, pos=None, rot=None, scale=None, comps=(), children=(), active=None):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = list(pos)
    if rot is not None:
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = list(scale)
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def instance(prefab, oid, pos, overrides=None, name=None):
    i = {"prefab": prefab, "id": oid, "position": list(pos)}
    if name:
        i["name"] = name
    if overrides:
        i["overrides"] = overrides
    return i


def world_picture(name, oid, pos, sprite=None):
    """A picture that belongs to a 3D object. The UI only lays out screen-space canvases, so it
    keeps its sprite for the game's rules but stays switched off instead of drawing on the HUD."""
    image = {"type": "Image", "id": oid, "enabled": False, "fields": {"raycastTarget": False}}
    if sprite:
        image["fields"]["sprite"] = sprite
    return obj(name, pos=pos, comps=[comp("UIRect", sizeDelta=[64, 64]), image])


def particles(name, oid, loop=False, play=False, burst=0, rate=0.0, life=0.6, speed=2.0, size=0.3,
              color=(1, 1, 1, 1), spread=180.0, duration=1.0, pos=None, rot=None, scale=None, world=False,
              gravity=0.0):
    fields = {"playOnAwake": play, "loop": loop, "duration": duration, "emissionRate": rate, "burstCount": burst,
              "startLifetime": life, "startSpeed": speed, "startSize": size, "startColor": list(color),
              "spreadAngle": spread, "gravityModifier": gravity}
    if world:
        fields["simulationSpace"] = "World"
    return obj(name, oid, pos=pos, rot=rot, scale=scale, comps=[comp("ParticleSystem", **fields)])


def part(name, material, pos, box=None, sphere=None, capsule=None, oid=None, layer=None, body=False, solid=True):
    """A visible primitive: its collider is its shape and size, its MeshRenderer its look."""
    comps = []
    if box is not None:
        comps.append(comp("BoxCollider", size=list(box), isTrigger=not solid))
    if sphere is not None:
        comps.append(comp("SphereCollider", radius=sphere, isTrigger=not solid))
    if capsule is not None:
        comps.append(comp("CapsuleCollider", radius=capsule[0], height=capsule[1], direction=capsule[2] if len(capsule) > 2 else 1,
                          isTrigger=not solid))
    if body:
        comps.append(comp("Rigidbody", mass=1.0, isKinematic=True, useGravity=True))
    comps.append(comp("MeshRenderer", sharedMaterials=["Materials/" + material]))
    return obj(name, oid, layer=layer, pos=pos, comps=comps)


def look(name, material, pos, shape, size, rot=None, children=()):
    """A draw-only part: a shape with no collider, so nothing in the rules meets it."""
    return obj(name, pos=pos, rot=rot, children=children, comps=[comp("Primitive", shape=shape, size=list(size)),
                                                        comp("MeshRenderer", sharedMaterials=["Materials/" + material])])


def shadow(radius, own_parts=None, fade=6.0):
    fields = {"radius": radius, "opacity": 0.6, "fadeHeight": fade, "groundMask": SHADOW_MASK}
    if own_parts:
        fields["ownParts"] = own_parts
    return comp("BlobShadow", **fields)


def look_scale(kind, pivot_y=-PEDESTAL_HEIGHT):
    return comp("VisualScale", scale=[LOOK_SCALE[kind]] * 3, pivot=[0, pivot_y, 0])


def stand_scale(kind):
    """A stand as tall as its enemy is scaled, so the enemy still stands on it, but not as
    wide: the figure on it is what should read."""
    k = LOOK_SCALE[kind]
    return [1 + (k - 1) * 0.5, k, 1 + (k - 1) * 0.5]


def lane_half_width():
    """The runner's lane ends where the widest drawn stand begins, so a runner steered to
    either side passes the stands without touching one, even in the look."""
    return SIDE_X - max(stand_scale(kind)[0] for kind in LOOK_SCALE if kind != "Fireball")


def seen_at(kind, pos, pivot_y=-PEDESTAL_HEIGHT):
    """Where an effect's emitter goes so it leaves the enemy's drawn figure where it left the
    authored one: the point scaled about the pivot below the enemy (its pedestal's foot)."""
    k = LOOK_SCALE[kind]
    return (pos[0] * k, pivot_y + (pos[1] - pivot_y) * k, pos[2] * k)


# ---------------------------------------------------------------- data assets

def write_data_assets():
    for name, spell_type, element in SPELLS:
        write(f"Spells/{name}.json", asset("Spell", Name=name, SpellType=spell_type, SpellElement=element,
                                            sprite=f"Sprites/{name}"))
    write("Spells/SpellContainer.json", asset("SpellContainer", Spells=[f"Spells/{n}" for n, _, _ in SPELLS]))
    # The icons (tools/make_icons.py) are drawn at 256 px and mip-mapped, so they stay smooth
    # at any size the screen shows them.
    for name in [n for n, _, _ in SPELLS] + ["Hand", "Dot", "Star"]:
        write(f"Textures/{name}.json", asset("Texture", image=f"Textures/{name}.png", filterMode="Trilinear",
                                             wrapMode="Clamp"))
        write(f"Sprites/{name}.json", asset("Sprite", texture=f"Textures/{name}", pivot=[0.5, 0.5],
                                            pixelsPerUnit=256))
    # The canvas is half the screen's resolution: plenty for a finger, and a quarter of the
    # pixels to read and upload on every brush frame.
    write("Textures/DrawingCanvas.json", asset("Texture", width=540, height=960, mipChain=False,
                                                filterMode="Point", wrapMode="Clamp"))
    write("Sprites/DrawingCanvas.json", asset("Sprite", texture="Textures/DrawingCanvas", pivot=[0.5, 0.5],
                                               pixelsPerUnit=100))
    for name, (color, tiles, tile_color) in TILED_MATERIALS.items():
        write(f"Materials/{name}.json", asset("Material", color=color, tileSize=tiles, tileColor=tile_color))
    for name, color in MATERIALS.items():
        write(f"Materials/{name}.json", asset("Material", color=color))


# ---------------------------------------------------------------- animator controllers

def trigger(name):
    return {"name": name, "kind": "Trigger"}


def on(src, dst, param=None, value=None):
    t = {"from": src, "to": dst}
    if param:
        cond = {"parameter": param}
        if value is not None:
            cond["value"] = value
        t["conditions"] = [cond]
    else:
        t["hasExitTime"] = True
    return t


def event(time, op, arg=None):
    e = {"time": time, "op": op}
    if arg is not None:
        e["arg"] = arg
    return e


# Seconds into each enemy's attack clip at which its blow, shot or flames land.
TROLL_BLOW = 0.7
SPIDER_BITE = 0.3
MAGE_SHOT = 0.9


def enemy_controller(attack_length, attack_events, death_events=(), death_length=1.0):
    return asset(
        "AnimatorController",
        parameters=[trigger("prebattle"), trigger("attack"), trigger("death")],
        defaultState="Idle",
        states=[{"name": "Idle", "length": 2.0, "loop": True},
                {"name": "Ready", "length": 1.0, "loop": True},
                {"name": "Attack", "length": attack_length, "loop": True, "events": list(attack_events)},
                {"name": "Death", "length": death_length, "events": list(death_events)}],
        transitions=[on("Idle", "Ready", "prebattle"), on("Idle", "Attack", "attack"),
                     on("Ready", "Attack", "attack"), on("*", "Death", "death")])


DEATH_TRIGGERS = {  # killer: player animator trigger
    "TROLL": "deathSmashed", "DEMENTOR": "deathDrained", "MAGE_ON_PLATFORM": "deathBlasted",
    "SPIDER": "deathBitten", "FIREBALL": "deathBurned", "DRAGON": "deathBurned",
}


def write_animators():
    write("Animators/Troll.json", enemy_controller(1.2, [event(TROLL_BLOW, "CastMeleeAttack")]))
    write("Animators/Dementor.json", enemy_controller(1.0, []))
    write("Animators/Mage.json", enemy_controller(1.6, [event(MAGE_SHOT, "CastProjectile")]))
    write("Animators/Spider.json", enemy_controller(0.8, [event(SPIDER_BITE, "CastMeleeAttack")]))
    write("Animators/Fireball.json", enemy_controller(1.0, []))
    # The flames go out with the dragon: a death in mid-breath must not leave them armed.
    write("Animators/Dragon.json", enemy_controller(
        2.6, [event(0.2, "RunFlameThrowingParticles"), event(0.2, "TurnOnDragonDetectingParticles"),
              event(2.4, "TurnOffRagonParticles")],
        death_events=[event(0.0, "TurnOffRagonParticles")], death_length=1.5))
    deaths = sorted(set(DEATH_TRIGGERS.values()))
    states = [{"name": "Run", "length": 0.8, "loop": True},
              {"name": "Cast", "length": 0.5, "loop": True},
              {"name": "Victory", "length": 2.0, "events": [event(0.1, "PlayParticles", "Confetti")]}]
    states += [{"name": d[0].upper() + d[1:], "length": 1.5,
                "events": [event(0.05, "PlayParticlesWithDisattachParent", "DeathPuff")]} for d in deaths]
    transitions = [on("Run", "Cast", "casting", True), on("Cast", "Run", "casting", False), on("*", "Victory", "meta")]
    transitions += [on("*", d[0].upper() + d[1:], d) for d in deaths]
    write("Animators/Player.json", asset(
        "AnimatorController",
        parameters=[{"name": "casting", "kind": "Bool"}, trigger("meta")] + [trigger(d) for d in deaths],
        defaultState="Run", ikPass=True, states=states, transitions=transitions))


# Each enemy's telegraph: its named parts' pose at the moment its hit lands, reached over
# TELEGRAPH_LEAD seconds before it (EnemyTelegraph eases in from rest). Rotations turn a part
# about its pivot (a shoulder, the hips), in its parent's space; enemies face -z.
TELEGRAPH_LEAD = 1.0


def pose(part, rotation=(0, 0, 0), pivot=None, offset=(0, 0, 0), scale=(1, 1, 1)):
    p = {"Part": part, "Rotation": list(rotation), "Offset": list(offset), "Scale": list(scale)}
    if pivot is not None:
        p["Pivot"] = list(pivot)
    return p


# The horns are posed too, for a figure that keeps them beside the head rather than on it.
DRAGON_FRONT = ["Body", "Neck", "Head", "HornLeft", "HornRight", "WingLeft", "WingRight"]
TELEGRAPHS = {
    # Both arms swung up over the head from the shoulders, leaning into the blow.
    "Troll": [pose("ArmLeft", (-25, 0, -160), pivot=(-0.8, 1.9, 0)),
              pose("ArmRight", (-25, 0, 160), pivot=(0.8, 1.9, 0))],
    # The staff arm raised high and forward, the other thrown out.
    "Mage": [pose("ArmRight", (150, 0, -15), pivot=(0.45, 1.45, 0.2)),
             pose("ArmLeft", (0, 0, -40), pivot=(-0.45, 1.45, 0))],
    # Body, head and eyes drop between the legs and pull back, loaded to spring.
    "Spider": [pose(name, offset=(0, -0.28, 0.15)) for name in ("Body", "Head", "Eye0", "Eye1")],
    # It rises, swells and comes forward, the hood ahead of the cloak, the arms reaching out.
    "Dementor": [pose("Cloak", offset=(0, 0.4, -0.4), scale=(1.15, 1.1, 1.15)),
                 pose("Hood", offset=(0, 0.55, -0.75)),
                 pose("ArmLeft", (110, 0, 20), pivot=(-0.55, 2.05, 0.2), offset=(0, 0.4, -0.5)),
                 pose("ArmRight", (110, 0, -20), pivot=(0.55, 2.05, 0.2), offset=(0, 0.4, -0.5))],
    # The front of the dragon rears up about its hips; it glows with the fire to come.
    "Dragon": [pose(name, (22, 0, 0), pivot=(0, 1.0, 1.4)) for name in DRAGON_FRONT],
    # The ember swells before the fireball grows round it.
    "Fireball": [pose("Ember", scale=(1.6, 1.6, 1.6))],
}
TELEGRAPH_GLOW = {"Dragon": [1.0, 0.45, 0.1, 0.6], "Fireball": [1.0, 0.8, 0.3, 0.5]}


def telegraph(kind):
    fields = {"LeadSeconds": TELEGRAPH_LEAD, "EaseBackSeconds": 0.25, "Poses": TELEGRAPHS[kind]}
    if kind in TELEGRAPH_GLOW:
        fields["GlowColor"] = TELEGRAPH_GLOW[kind]
    return comp("EnemyTelegraph", "telegraph", **fields)


# ---------------------------------------------------------------- prefabs

def projectile(name, element, material):
    return {"prefab": obj(name, layer=PLAYER_SHOT, comps=[
        comp("SphereCollider", radius=0.35, isTrigger=True), shadow(0.35),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        bolt_effects([ENEMY]),
        comp("ProjectileManager", ProjectileTeam="FOR_ENEMY", EnemyLayerMask=[ENEMY], PlayerLayerMask=[PLAYER],
             Speed=PLAYER_SHOT_SPEED, Element=element),
    ], children=[
        part("Core", material, (0, 0, 0), sphere=0.3, solid=False),
    ] + bolt_trail_and_burst(ELEMENT_GLOW[element], seed=SEED_OF_ELEMENT[element]))}


# ---- hit effects: trails, bursts, flashes, the shake, the barrier's bubble (the effects switch
# turns all of them off; none of them changes the game)

ELEMENT_GLOW = {"FIRE": (1.0, 0.5, 0.1, 1), "ICE": (0.55, 0.88, 1.0, 1), "THUNDER": (1.0, 0.92, 0.3, 1),
                "MAGIC": (0.8, 0.45, 1.0, 1)}
MAGE_BOLT_GLOW = (0.45, 0.5, 1.0, 1)
# Fixed seeds, so an effect never takes one of the seeds the particle service hands out in
# order: with effects on or off every other effect looks the same.
SEED_OF_ELEMENT = {"FIRE": 101, "ICE": 102, "THUNDER": 103, "MAGIC": 104, "MAGE": 105}


def effect(name, oid, seed, radius=0.0, destroy=False, **kwargs):
    """A particle effect of ours: played by the effect components, never on awake, with its own
    seed; `radius` spreads where its particles start, `destroy` removes it once done."""
    o = particles(name, oid, **kwargs)
    fields = o["components"][0]["fields"]
    fields["randomSeed"] = seed
    if radius:
        fields["startRadius"] = radius
    if destroy:
        fields["stopAction"] = "Destroy"
    return o


def bolt_effects(targets):
    return comp("BoltEffects", Trail="trail", Burst="burst", TargetLayers=targets)


def bolt_trail_and_burst(color, seed):
    """A trail in the element's colour, and the burst the bolt leaves where it hits: a spray of
    sparks round a short white flash. Both remove themselves once left behind and done."""
    trail = effect("Trail", "trail", seed, destroy=True, loop=True, rate=90, life=0.35, speed=0.4, size=0.4,
                   color=color, world=True)
    # Sized to read at the casting distance, where an enemy is a few dozen pixels tall.
    burst = effect("Burst", "burst", seed + 50, destroy=True, burst=45, life=0.6, speed=9, size=0.5, color=color,
                   gravity=0.4, world=True)
    burst["children"] = [effect("Flash", None, seed + 60, burst=10, life=0.2, speed=1.5, size=2.4,
                                color=(1, 1, 0.9, 0.9), world=True)]
    return [trail, burst]


def player_moment_bursts():
    """The runner's finish confetti and death puff, which PlayerMomentEffects plays."""
    # Over the runner's head and a step back towards the camera, in front of the finish line it touches.
    confetti = effect("Confetti", "confetti", 201, radius=1.8, burst=60, life=1.5, speed=5, size=0.15,
                      color=(1, 0.85, 0.3, 1), pos=(0, 2.6, -1.6), gravity=0.5)
    # The bot leaves a won level at once: the confetti is spread from its first frame.
    confetti["children"] = [
        effect(f"Confetti{k}", None, 202 + k, radius=1.8, burst=45, life=1.6, speed=5.5, size=0.2, color=color,
               pos=(0, 0, 0), gravity=0.5)
        for k, color in enumerate([(1, 0.3, 0.5, 1), (0.3, 0.8, 1, 1), (0.4, 1, 0.45, 1), (0.9, 0.5, 1, 1)])]
    puff = effect("DeathPuff", "deathPuff", 210, radius=0.8, burst=40, life=1.0, speed=2, size=0.4,
                  color=(0.4, 0.4, 0.45, 1), pos=(0, 1, 0))
    puff["children"] = [effect("Embers", None, 211, radius=0.8, burst=40, life=0.8, speed=6, size=0.22,
                               color=(1, 0.25, 0.1, 1), gravity=0.6)]
    return [confetti, puff]


def add_player_effects(player):
    """The death and the finish seen on the runner, and the barrier's bubble."""
    player["components"].append(comp("PlayerMomentEffects", DeathBurst="deathPuff", FinishBurst="confetti"))
    barrier = next(c for c in player["children"] if c["name"] == "Barrier")
    sparkles = next(c for c in barrier["children"] if c["name"] == "BarrierParticles")
    # A shape for the renderer only: the collider stays disabled, so physics never sees it.
    sparkles["children"] = [obj("Bubble", layer=DEBRIS, comps=[
        {"type": "SphereCollider", "enabled": False, "fields": {"radius": 1.9, "isTrigger": True}},
        comp("MeshRenderer", "bubbleLook", sharedMaterials=["Materials/BarrierGlass"]),
        comp("BarrierBubble", Look="bubbleLook")])]


def add_scene_effects(scene):
    """The main camera's shake, and the screen's flash on a canvas above the panels."""
    camera = next(o for o in scene["objects"] if o.get("name") == "Main Camera")
    camera["components"].append(comp("CameraShake"))
    scene["objects"].append(obj("ScreenFlash", comps=[
        comp("UIRect"), comp("Canvas", sortingOrder=30, uiScaleMode="ScaleWithScreenSize",
                             referenceResolution=list(SCREEN), matchWidthOrHeight=0.0)], children=[
        ui("Veil", anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), comps=[
            comp("Image", "flashVeil", color=[1, 1, 1, 0], raycastTarget=False),
            comp("ScreenFlash", Veil="flashVeil", FinishColor=[1, 0.85, 0.35, 0.3])])]))
    return scene


def write_projectiles():
    for (name, _, element), material in zip(SPELLS[:4], ["Flame", "IceTop", "ThunderTop", "MagicTop"]):
        write(f"Prefabs/Projectiles/{name}Bolt.json", projectile(f"{name}Bolt", element, material))
    # The bolt hits the runner's hit volume, which stays when the runner falls: the mage goes on
    # shooting at the body, and a bolt with nothing to touch would hover over it for ever.
    splash = particles("Splash", "splash", burst=12, life=0.4, speed=3)
    splash["components"][0]["fields"]["stopAction"] = "Destroy"  # left behind where the bolt hit
    write("Prefabs/Projectiles/MageBolt.json", {"prefab": obj("MageBolt", layer=ENEMY_SHOT, comps=[
        comp("SphereCollider", radius=0.3, isTrigger=True), shadow(0.3),
        comp("Rigidbody", isKinematic=True, useGravity=False),
        bolt_effects([PLAYER_HITBOX]),
        comp("ProjectileManager", ProjectileTeam="FOR_PLAYER", EnemyLayerMask=[ENEMY],
             PlayerLayerMask=[PLAYER_HITBOX], Speed=12.0, Element="THUNDER", ParticlesOnDestroy="splash"),
    ], children=[
        part("Core", "MageRobe", (0, 0, 0), sphere=0.25, solid=False),
        splash,
    ] + bolt_trail_and_burst(MAGE_BOLT_GLOW, seed=SEED_OF_ELEMENT["MAGE"]))})
    write("Prefabs/Effects/BarrierBreak.json", {"prefab": obj("BarrierBreak", comps=[comp(
        "ParticleSystem", playOnAwake=False, loop=False, duration=0.5, emissionRate=0, burstCount=30,
        startLifetime=0.5, startSpeed=4, startSize=0.25, startColor=[0.6, 0.95, 1, 1], spreadAngle=180,
        stopAction="Destroy")])})


def write_player():
    caster_entries = [{"Spell": f"Spells/{name}", "spellUseEvent": [
        {"target": "caster", "op": "CastProjectile", "arg": f"Prefabs/Projectiles/{name}Bolt"}]}
        for name, _, _ in SPELLS[:4]]
    caster_entries.append({"Spell": "Spells/Shield", "spellUseEvent": [
        {"target": "caster", "op": "CastBarrier", "arg": "barrier"}]})
    model = obj("Model", "model", comps=[
        comp("Animator", controller="Animators/Player"),
        comp("IKBone", ikBone="RightHand", bone="handTarget"),
        comp("PlayerAnimationEvents"),
    ], children=[
        part("Body", "PlayerRobe", (0, 0.8, 0), capsule=(0.35, 1.4), solid=False),
        part("Head", "Skin", (0, 1.65, 0), sphere=0.22, solid=False),
        part("ArmLeft", "PlayerRobe", (-0.4, 1.1, 0), capsule=(0.09, 0.7), solid=False),
        part("ArmRight", "PlayerRobe", (0.4, 1.1, 0.1), capsule=(0.09, 0.7), solid=False),
        *player_moment_bursts(),
    ])
    for piece in model["children"]:
        piece["children"] = piece.get("children", []) + runner_details().get(piece["name"], [])
    body = {"radius": 0.45, "height": 1.8}
    player = obj("Player", layer=PLAYER, comps=[
        comp("CharacterController", "cc", center=[0, PLAYER_BODY_HEIGHT, 0], **body),
        comp("PlayerController", "controller", groundMask=[GROUND], moveSpeed=RUN_SPEED, gravity=-9.81,
             moveHorizontalStep=3.0, moveRange=[-1.5, 1.5], horizontalMoveChangeSpeed=8.0, moveAtStart=True,
             EnemyDeathAnimations=[{"EnemyType": t, "AnimationTrigger": a} for t, a in DEATH_TRIGGERS.items()],
             Animator="model"),
        comp("PlayerHealthManager", "health", EnemyLayerMask=[ENEMY]),
        comp("SpellCaster", "caster", SpellContainer="Spells/SpellContainer", SpellDataContainer=caster_entries,
             ProjectilesInstancingTransform="wand", DistanceToCastSpell=CAST_DISTANCE, WandParticles="wandSparks"),
        comp("PlayerHandAnimation", Animator="model"),
        shadow(0.75),
    ], children=[
        model,
        # What an enemy's bolt hits: the character controller's own shape, kept when the
        # controller is switched off at the death or the finish (on a layer of its own, so the
        # spots, the web and the finish line still meet the controller alone).
        obj("Hitbox", layer=PLAYER_HITBOX, pos=(0, PLAYER_BODY_HEIGHT, 0), comps=[
            comp("CapsuleCollider", isTrigger=True, **body)]),
        obj("HandTarget", "handTarget", pos=(0.45, 1.45, 0.45)),
        obj("Wand", "wand", pos=(0.45, 1.5, 0.8), children=[
            particles("WandSparks", "wandSparks", loop=True, rate=30, life=0.4, speed=1, size=0.1,
                      color=(0.8, 0.9, 1, 1))]),
        obj("Barrier", layer=BARRIER, comps=[
            comp("SphereCollider", radius=2.0, center=[0, PLAYER_BODY_HEIGHT, 0], isTrigger=True),
            comp("BarrierManager", "barrier", BarrierDuration=BARRIER_SECONDS, Barier_ShowAnimation_Duration=0.3,
                 Barier_HideAnimation_Duration=0.1, BarrierParticles="barrierParticles",
                 ParticlesOnBarrierDestroy="Prefabs/Effects/BarrierBreak", ParticlesOnBarierEnd="barrierEnd",
                 ProjectileLayerMask=[ENEMY_SHOT], EnemyLayerMask=[ENEMY]),
        ], children=[
            particles("BarrierParticles", "barrierParticles", loop=True, rate=60, life=0.5, speed=0.2, size=0.3,
                      color=(0.5, 0.9, 1, 0.6), pos=(0, 1, 0)),
            particles("BarrierEnd", "barrierEnd", burst=25, life=0.4, speed=3, size=0.2, color=(0.5, 0.9, 1, 1),
                      pos=(0, 1, 0)),
        ]),
    ])
    add_player_effects(player)
    write("Prefabs/Player.json", {"prefab": player})


def rod(name, material, a, b, width, children=()):
    """A draw-only cylinder from point a to point b of its parent: a staff, a club, a leg's shin."""
    d = [b[i] - a[i] for i in range(3)]
    length = math.sqrt(sum(x * x for x in d))
    n = [x / length for x in d]
    # quatFromEuler turns about z, then x, then y: these two take the cylinder's y axis onto a to b.
    rot = (math.degrees(math.atan2(n[2], n[1])), 0, math.degrees(math.asin(-n[0])))
    return look(name, material, [(a[i] + b[i]) / 2 for i in range(3)], "Cylinder", (width, length, width), rot=rot,
                children=children)


def runner_details():
    """The runner as a small robed caster, seen mostly from behind: a pointed hat, a cape, a
    flared hem, a belt, hands, and a wand in the right hand."""
    hand = (0, -0.32, 0)
    return {
        "Body": [look("Hem", "PlayerRobe", (0, -0.55, 0), "Cylinder", (0.86, 0.3, 0.86)),
                 look("Belt", "Gold", (0, 0.05, 0), "Cylinder", (0.76, 0.08, 0.76)),
                 # On its back (it runs towards +z), where the camera behind it sees it.
                 look("Cape", "PlayerHat", (0, 0.05, -0.38), "Box", (0.62, 1.1, 0.05), rot=(6, 0, 0))],
        "Head": eyes("Pupil", 0.03, 0.19, 0.07, 0.06) + [
            look("Brim", "PlayerHat", (0, 0.14, 0), "Cylinder", (0.64, 0.04, 0.64)),
            look("Crown", "PlayerHat", (0, 0.26, 0), "Cylinder", (0.32, 0.22, 0.32), children=[
                look("Middle", "PlayerHat", (0, 0.18, -0.02), "Cylinder", (0.2, 0.2, 0.2), rot=(-12, 0, 0), children=[
                    look("Point", "PlayerHat", (0, 0.16, -0.03), "Cylinder", (0.1, 0.18, 0.1), rot=(-20, 0, 0),
                         children=[look("Star", "Gold", (0, 0.1, 0), "Sphere", (0.08, 0.08, 0.08))])])])],
        "ArmLeft": [look("Hand", "Skin", hand, "Sphere", (0.14, 0.14, 0.14))],
        "ArmRight": [look("Hand", "Skin", hand, "Sphere", (0.14, 0.14, 0.14)),
                     rod("Wand", "ClubWood", hand, (0, -0.15, 0.4), 0.05, children=[
                         look("Tip", "StaffOrb", (0, 0.22, 0), "Sphere", (0.08, 0.08, 0.08))])],
    }


def ragdoll_rig(material, limbs, shadow_radius, looks=None):
    """Kinematic until death; the parts live on the debris layer so shots and shields ignore them.
    The first limb is the torso, which carries the shadow, so it follows the body as it falls;
    `looks` adds draw-only pieces to limbs by name, which fall with them. A limb may name its own
    material and mass: the same push sends a light head further than a heavy torso."""
    parts = []
    for name, pos, shape in limbs:
        shape = dict(shape)
        piece = part(name, shape.pop("material", material), pos, layer=DEBRIS, body=True, oid="rag" + name,
                     **{k: v for k, v in shape.items() if k != "mass"})
        if "mass" in shape:
            next(c for c in piece["components"] if c["type"] == "Rigidbody")["fields"]["mass"] = shape["mass"]
        parts.append(piece)
    parts[0]["components"].append(shadow(shadow_radius, own_parts="rig", fade=8.0))
    for p in parts:
        if looks and p["name"] in looks:
            p["children"] = looks[p["name"]]
    return obj("Rig", "rig", children=parts)


def death_pose(parts, seconds=0.7):
    """How the body comes to lie once dead: (part id, turn in degrees, pivot, move), each in the
    part's parent's axes; a ragdoll's pieces turn about their own middles as they fly."""
    return comp("EnemyDeathPose", Seconds=seconds, Parts=[
        {"Part": pid, "Turn": list(turn), "Pivot": list(pivot), "Move": list(move)} for pid, turn, pivot, move in parts])


def rig_tumble(limbs, turns):
    """A ragdoll's pieces turning over about their own middles as they fall."""
    return death_pose([("rag" + name, turns[name], pos, (0, 0, 0)) for name, pos, _ in limbs if name in turns])


def enemy_events(limbs, **extra):
    fields = {"ModelOfRagdoll": "rig", "RagdollParts": ["rag" + n for n, _, _ in limbs], "MainAnimator": "model"}
    fields.update(extra)
    return comp("EnemyAnimationEvents", "events", **fields)


def enemy_root(name, enemy_type, counter, body_size, model_children, model_comps=(), extra_children=(),
               root_comps=(), **enemy_fields):
    fields = {"Type": enemy_type, "ModelTransform": "model", "CharacterCollider": "body",
              "CounterSpell": f"Spells/{counter}", "CounterSpellImage": "badge", "ParticlesToPlayOnHit": "hitFx",
              "ShouldPrepareForBattle": True, "DistanceToPrepareForBattle": CAST_DISTANCE,
              "Particles_OnDeathDealyed_Delay": 2.0, "Particles_OnDeathDelayed": "vanishFx"}
    fields.update(enemy_fields)
    children = [
        obj("Model", "model", comps=[comp("Animator", controller=f"Animators/{name}")] + list(model_comps),
            children=model_children),
        # Hidden on start; the spell display shows the counter-spell instead.
        world_picture("Badge", "badge", (0, body_size[1] + 0.6, 0), f"Sprites/{counter}"),
        particles("HitFx", "hitFx", burst=30, life=0.5, speed=4, size=0.25, pos=seen_at(name, (0, body_size[1] * 0.6, 0))),
        particles("VanishFx", "vanishFx", burst=40, life=0.8, speed=1.5, size=0.4, color=(0.8, 0.8, 0.9, 1),
                  pos=seen_at(name, (0, body_size[1] * 0.5, 0))),
    ] + list(extra_children)
    comps = [comp("BoxCollider", "body", size=list(body_size), center=[0, body_size[1] / 2, 0], isTrigger=True),
             look_scale(name)]
    comps += list(root_comps)
    comps.append(comp("Enemy", "enemy", **fields))
    comps.append(comp("KillFlash"))
    comps.append(telegraph(name))
    return obj(name, layer=ENEMY, comps=comps, children=children)


# A limb's shape, and where it differs from the body's: its material and mass.
TROLL_LIMBS = [
    ("Body", (0, 1.3, 0), {"box": (1.2, 1.4, 0.8), "mass": 3.0}),
    ("Head", (0, 2.3, 0), {"sphere": 0.4, "mass": 0.6}),
    ("ArmLeft", (-0.8, 1.3, 0), {"capsule": (0.2, 1.2)}),
    ("ArmRight", (0.8, 1.3, 0), {"capsule": (0.2, 1.2), "mass": 1.6}),
    ("LegLeft", (-0.35, 0.3, 0), {"capsule": (0.22, 0.6)}),
    ("LegRight", (0.35, 0.3, 0), {"capsule": (0.22, 0.6)}),
]
DEMENTOR_LIMBS = [
    ("Cloak", (0, 1.2, 0), {"capsule": (0.45, 2.0), "mass": 2.0}),
    ("Hood", (0, 2.3, 0), {"sphere": 0.35, "mass": 0.7}),
    ("ArmLeft", (-0.55, 1.6, 0.2), {"capsule": (0.1, 0.9), "mass": 0.8}),
    ("ArmRight", (0.55, 1.6, 0.2), {"capsule": (0.1, 0.9), "mass": 0.8}),
]
MAGE_LIMBS = [
    ("Robe", (0, 0.8, 0), {"capsule": (0.35, 1.5), "mass": 2.0}),
    ("Head", (0, 1.75, 0), {"sphere": 0.25, "material": "Skin", "mass": 0.8}),
    ("Hat", (0, 2.1, 0), {"capsule": (0.15, 0.5), "material": "MageHat", "mass": 0.4}),
    ("ArmLeft", (-0.45, 1.1, 0), {"capsule": (0.09, 0.7)}),
    ("ArmRight", (0.45, 1.1, 0.2), {"capsule": (0.09, 0.7), "mass": 1.4}),
]
MAGE_STAFF_TIP = (0.5, 1.6, -0.6)  # where the mage's bolts start, and so where its staff ends


def eyes(material, y, z, apart, size, pupils=False):
    """A pair of eyes on a head, z deep: an enemy looks down the road (-z), the runner along it."""
    out = []
    for i, x in enumerate((-apart, apart)):
        kids = [look("Pupil", "Pupil", (0, 0, -size * 0.35), "Sphere", [size * 0.5] * 3)] if pupils else []
        out.append(look(f"Eye{i}", material, (x, y, z), "Sphere", [size] * 3, children=kids))
    return out


def troll_looks():
    """A bulky green brute: belly, loincloth, a tusked face, fists, feet and a club raised in its
    right fist, each on the limb it falls with."""
    club = [rod("Handle", "ClubWood", (0, -0.55, 0), (0, 0.55, -0.75), 0.16),
            rod("ClubHead", "ClubWood", (0, 0.45, -0.6), (0, 1.15, -1.05), 0.42, children=[
                look(f"Stud{i}", "Bone", (x, 0.1, -0.2), "Sphere", (0.12, 0.12, 0.12))
                for i, x in enumerate((-0.18, 0.18))])]
    return {
        "Body": [look("Belly", "TrollBelly", (0, -0.15, -0.33), "Sphere", (1.0, 0.95, 0.35)),
                 look("Loincloth", "Leather", (0, -0.62, 0), "Box", (1.26, 0.3, 0.86)),
                 look("Shoulders", "TrollSkin", (0, 0.62, 0), "Box", (1.5, 0.3, 0.85))],
        "Head": eyes("Eye", 0.1, -0.33, 0.15, 0.14, pupils=True) + [
            look("Brow", "Leather", (0, 0.2, -0.33), "Box", (0.5, 0.08, 0.12)),
            look("Nose", "TrollBelly", (0, 0.0, -0.4), "Sphere", (0.2, 0.16, 0.2)),
            look("TuskLeft", "Bone", (-0.14, -0.2, -0.32), "Cylinder", (0.07, 0.2, 0.07)),
            look("TuskRight", "Bone", (0.14, -0.2, -0.32), "Cylinder", (0.07, 0.2, 0.07)),
            look("EarLeft", "TrollSkin", (-0.42, 0.05, 0), "Sphere", (0.15, 0.25, 0.1)),
            look("EarRight", "TrollSkin", (0.42, 0.05, 0), "Sphere", (0.15, 0.25, 0.1))],
        "ArmLeft": [look("Fist", "TrollSkin", (0, -0.62, 0), "Sphere", (0.42, 0.42, 0.42))],
        "ArmRight": [look("Fist", "TrollSkin", (0, -0.62, 0), "Sphere", (0.42, 0.42, 0.42),
                          children=club)],
        "LegLeft": [look("Foot", "Leather", (0, -0.28, -0.1), "Box", (0.45, 0.16, 0.6))],
        "LegRight": [look("Foot", "Leather", (0, -0.28, -0.1), "Box", (0.45, 0.16, 0.6))],
    }


def dementor_looks():
    """A ragged floating shroud: a black hollow in the hood with two pale eyes, a torn hem, and
    bony hands reaching out of the sleeves."""
    hem = [look(f"Rag{i}", "DementorCloak", (x, -1.05, z), "Box", (0.3, 0.45, 0.12), rot=(0, y, r))
           for i, (x, z, y, r) in enumerate([(-0.32, -0.25, 20, 12), (0, -0.4, 0, -6), (0.32, -0.25, -20, -12),
                                              (-0.35, 0.2, -20, -10), (0.35, 0.2, 20, 10)])]
    hands = {side: [look("Hand", "Bone", (0, -0.5, -0.05), "Sphere", (0.16, 0.22, 0.16), children=[
        look(f"Finger{i}", "Bone", (dx, -0.12, 0), "Cylinder", (0.04, 0.16, 0.04)) for i, dx in enumerate((-0.05, 0.05))])]
        for side in ("ArmLeft", "ArmRight")}
    return {
        "Cloak": [look("Shroud", "DementorCloak", (0, -0.55, 0), "Cylinder", (1.05, 0.9, 1.05))] + hem,
        "Hood": [look("Hollow", "Void", (0, -0.05, -0.17), "Sphere", (0.46, 0.5, 0.36)),
                 look("Peak", "DementorCloak", (0, 0.3, 0.05), "Sphere", (0.3, 0.3, 0.3))]
        + eyes("GhostEye", 0.0, -0.31, 0.09, 0.07),
        **hands,
    }


def mage_looks():
    """A robed wizard: white beard, a tall crooked hat with a wide brim, a belt, and a staff in
    the right hand whose glowing top is the point its bolts start from."""
    arm = next(pos for name, pos, _ in MAGE_LIMBS if name == "ArmRight")
    tip = [MAGE_STAFF_TIP[i] - arm[i] for i in range(3)]
    hand = (0.0, -0.3, 0.0)
    foot = [hand[i] - (tip[i] - hand[i]) * 0.5 for i in range(3)]
    return {
        "Robe": [look("Hem", "MageRobe", (0, -0.6, 0), "Cylinder", (0.9, 0.3, 0.9)),
                 look("Belt", "Gold", (0, 0.15, 0), "Cylinder", (0.74, 0.08, 0.74))],
        "Head": eyes("Pupil", 0.04, -0.22, 0.08, 0.06) + [
            look("Beard", "Beard", (0, -0.2, -0.16), "Sphere", (0.34, 0.42, 0.2)),
            look("Nose", "Skin", (0, -0.02, -0.25), "Sphere", (0.08, 0.08, 0.08))],
        "Hat": [look("Brim", "MageHat", (0, -0.22, 0), "Cylinder", (0.8, 0.05, 0.8)),
                look("Band", "Gold", (0, -0.16, 0), "Cylinder", (0.32, 0.06, 0.32)),
                look("Crown", "MageHat", (0, 0.3, 0.04), "Cylinder", (0.2, 0.3, 0.2), rot=(12, 0, 0), children=[
                    look("Point", "MageHat", (0, 0.2, 0.03), "Cylinder", (0.1, 0.22, 0.1), rot=(25, 0, 0))])],
        "ArmRight": [rod("Staff", "ClubWood", foot, tip, 0.07),
                     look("Orb", "StaffOrb", tip, "Sphere", (0.22, 0.22, 0.22)),
                     look("Hand", "Skin", hand, "Sphere", (0.14, 0.14, 0.14))],
        "ArmLeft": [look("Hand", "Skin", hand, "Sphere", (0.14, 0.14, 0.14))],
    }


def spider_legs():
    """Eight legs bent at the knee: each named leg is the thigh, rising from the body; its shin,
    in the thigh's own axes, comes down to the stand."""
    legs = []
    for i, (side, dz) in enumerate([(s, z) for s in (-1, 1) for z in (-0.45, -0.15, 0.15, 0.45)]):
        centre, turn = (side * 0.75, 0.55), math.radians(side * 30)
        foot = (side * 1.55 - centre[0], -centre[1])  # on the stand, beyond the knee
        # The foot in the thigh's axes: turned back by the thigh's own turn.
        local = (foot[0] * math.cos(turn) + foot[1] * math.sin(turn), -foot[0] * math.sin(turn) + foot[1] * math.cos(turn), 0)
        leg = part(f"Leg{i}", "SpiderBody", (centre[0], centre[1], dz), capsule=(0.06, 1.1, 0), solid=False,
                   oid=f"leg{i}")
        leg["rotation"] = [0, 0, side * 30]
        leg["children"] = [rod("Shin", "SpiderBody", (side * 0.55, 0, 0), local, 0.1)]
        legs.append(leg)
    return legs


def write_enemies():
    write("Prefabs/Enemies/Troll.json", {"prefab": enemy_root(
        "Troll", "TROLL", "Fireball", (1.6, 2.7, 1.2), [ragdoll_rig("TrollSkin", TROLL_LIMBS, 0.9, troll_looks())],
        model_comps=[enemy_events(TROLL_LIMBS), rig_tumble(TROLL_LIMBS, {
            "Body": (75, 0, 0), "Head": (40, 0, 120), "ArmLeft": (0, 0, -80), "ArmRight": (30, 0, 95),
            "LegLeft": (-50, 0, -30), "LegRight": (-50, 0, 30)})], DistanceToAttackPlayer=4.0)})

    write("Prefabs/Enemies/Dementor.json", {"prefab": enemy_root(
        "Dementor", "DEMENTOR", "Arcane", (1.0, 2.6, 1.0),
        [ragdoll_rig("DementorCloak", DEMENTOR_LIMBS, 0.6, dementor_looks())],
        model_comps=[enemy_events(DEMENTOR_LIMBS), rig_tumble(DEMENTOR_LIMBS, {
            "Cloak": (80, 0, 15), "Hood": (60, 0, -90), "ArmLeft": (0, 0, -100), "ArmRight": (0, 0, 100)})],
        extra_children=[particles("Drain", "drainFx", loop=True, rate=40, life=0.6, speed=-4, size=0.2,
                                  color=(0.5, 0.7, 1, 0.8), pos=seen_at("Dementor", (0, 1.6, -0.5)), spread=20)],
        DementorSuckingParticles="drainFx", DistanceToAttackPlayer=10.0, Dementor_DistanceToApplyHit=3.0)})

    # The mage stands on its own platform, which shatters when the mage falls.
    # Drawn inside the mage's own scale: as tall, but only as wide as a stand grows.
    wide = stand_scale("Mage")[0] / LOOK_SCALE["Mage"]
    platform = obj("Platform", "platform", pos=(0, -PEDESTAL_HEIGHT, 0), comps=[
        comp("VisualScale", scale=[wide, 1, wide]), comp(
        # No attached enemy: the platform's owner is the mage above it, not something to snap on.
        "Pedestal", "pedestal", CounterSpellImage="platformIcon", **stand_wiring("platformWhole", "platformTop"),
        FracturedParts_ExplosionForce=50.0, FracturedParts_ExplosionRadius=5.0, ForceOnFracturedWallAppeared=5.0)],
        children=stand_model("platformWhole", "platformTop", "ThunderTop") + [
            world_picture("Icon", "platformIcon", (0, 0.5, -1.05), "Sprites/Lightning"),
        ])
    write("Prefabs/Enemies/MageOnPlatform.json", {"prefab": enemy_root(
        "Mage", "MAGE_ON_PLATFORM", "Lightning", (0.9, 2.3, 0.9), [ragdoll_rig("MageRobe", MAGE_LIMBS, 0.5, mage_looks())],
        model_comps=[enemy_events(MAGE_LIMBS, ProjectilesInstancingTransform="staffTip",
                                  ProjectilePrefab="Prefabs/Projectiles/MageBolt"), rig_tumble(MAGE_LIMBS, {
            "Robe": (80, 0, 0), "Head": (70, 0, 0), "Hat": (-40, 0, 70), "ArmLeft": (0, 0, -90),
            "ArmRight": (-60, 0, 60)})],
        extra_children=[obj("StaffTip", "staffTip", pos=MAGE_STAFF_TIP), platform],
        DistanceToAttackPlayer=12.0)})

    spider_look = [
        part("Body", "SpiderBody", (0, 0.5, 0), sphere=0.55, solid=False, oid="spiderBody"),
        part("Head", "SpiderBody", (0, 0.5, -0.7), sphere=0.3, solid=False, oid="spiderHead"),
    ] + spider_legs()
    spider_look[0]["children"] = [look("Mark", "FireTop", (0, 0.35, 0.25), "Sphere", (0.3, 0.3, 0.3))]
    spider_look[1]["children"] = eyes("Flame", 0.1, -0.25, 0.12, 0.12) + eyes("Flame", 0.2, -0.2, 0.06, 0.07) + [
        look(f"Fang{i}", "Bone", (x, -0.22, -0.2), "Cylinder", (0.05, 0.18, 0.05), rot=(-20, 0, 0))
        for i, x in enumerate((-0.08, 0.08))]
    # Dead, it rolls onto its back, legs in the air, over the middle of its body.
    flip = death_pose([(pid, (0, 0, 180), (0, 0.55, 0), (0, 0.05, 0))
                       for pid in ["spiderBody", "spiderHead"] + [f"leg{i}" for i in range(8)]], seconds=0.5)
    # Its bite starts when the runner steps into the web in front of it.
    web = obj("Web", layer=TRIGGER, pos=(0, 0, -2.0), comps=[
        comp("BoxCollider", "volume", size=[2 * ROAD_HALF_WIDTH + 2, 3, 3], center=[-SIDE_X, 1.5, 0], isTrigger=True),
        comp("EnemyPlayerDetector", PlayerLayerMask=[PLAYER])])
    write("Prefabs/Enemies/Spider.json", {"prefab": enemy_root(
        "Spider", "SPIDER", "Frost", (1.6, 1.1, 1.6), spider_look,
        model_comps=[comp("EnemyAnimationEvents", "events"), flip],
        extra_children=[web], root_comps=[shadow(1.1)])})

    write("Prefabs/Enemies/Fireball.json", {"prefab": obj("Fireball", layer=ENEMY, comps=[
        comp("SphereCollider", "body", radius=0.6, isTrigger=True),
        look_scale("Fireball", 0.0), shadow(0.7),
        # A moving trigger needs a body to be noticed by the player's shield and collider.
        comp("Rigidbody", isKinematic=True, useGravity=False),
        comp("Enemy", "enemy", Type="FIREBALL", ModelTransform="model", CharacterCollider="body",
             CounterSpell="Spells/Shield", CounterSpellImage="badge", ShouldPrepareForBattle=True,
             DistanceToPrepareForBattle=CAST_DISTANCE, DistanceToAttackPlayer=12.0,
             Fireball_ScaleUpAnimation_Duration=1.0, Fireball_AttackPlayer_Speed=12.0,
             # At the runner's body, the middle of its capsule: aimed ahead of the feet it would
             # skim the ground and ride in front of the runner without ever touching it.
             Fireball_GetHit_Offset=[0, PLAYER_BODY_HEIGHT, 0], FireballParticles="flameFx",
             Fireball_ParticlesToPlayOnBarrierHit="barrierHitFx", Fireball_ExtraParticleOnBarrierHit="sparksFx",
             ParticlesToPlayOnHit="hitFx"),
        telegraph("Fireball"),
    ], children=[
        obj("Model", "model", comps=[comp("Animator", controller="Animators/Fireball")], children=[
            part("Core", "Flame", (0, 0, 0), sphere=0.6, solid=False)]),
        # Seen from the moment its counter-spell shows; the fireball grows around it to attack.
        look("Ember", "Flame", (0, 0, 0), "Sphere", (0.9, 0.9, 0.9)),
        world_picture("Badge", "badge", (0, 1.2, 0), "Sprites/Shield"),
        particles("Flames", "flameFx", loop=True, rate=50, life=0.4, speed=1, size=0.4, color=(1, 0.5, 0.1, 1),
                  world=True),
        particles("BarrierHit", "barrierHitFx", burst=40, life=0.5, speed=5, size=0.3, color=(1, 0.6, 0.2, 1)),
        particles("Sparks", "sparksFx", burst=20, life=0.7, speed=7, size=0.1, color=(1, 1, 0.6, 1)),
        particles("Hit", "hitFx", burst=50, life=0.8, speed=6, size=0.4, color=(1, 0.3, 0.05, 1)),
    ])})

    dragon_look = [
        part("Body", "DragonScale", (0, 1.5, 0), box=(1.6, 1.4, 3.0), solid=False, oid="dragonBody"),
        part("Neck", "DragonScale", (0, 2.4, -1.6), capsule=(0.3, 1.4, 2), solid=False, oid="dragonNeck"),
        part("Head", "DragonScale", (0, 2.8, -2.4), box=(0.7, 0.6, 1.0), solid=False, oid="dragonHead"),
        part("WingLeft", "DragonScale", (-1.8, 2.2, 0), box=(2.2, 0.1, 1.6), solid=False, oid="wingLeft"),
        part("WingRight", "DragonScale", (1.8, 2.2, 0), box=(2.2, 0.1, 1.6), solid=False, oid="wingRight"),
        part("Tail", "DragonScale", (0, 1.2, 2.2), capsule=(0.2, 2.0, 2), solid=False, oid="dragonTail"),
    ]
    for piece, children in zip(dragon_look, dragon_details()):
        piece["children"] = children
    # Dead, it rolls onto its side on the stand, its neck drooping over the front, one wing
    # under it and the other draped over the body.
    side, edge, onto = (0, 0, 90), (-0.8, 0.8, 0), (1.5, -0.8, 0)
    roll = death_pose([("dragonBody", side, edge, onto), ("dragonTail", side, edge, onto), ("wingLeft", side, edge, onto),
                       ("wingRight", (0, 0, 0), edge, (-1.4, -0.55, 0)),
                       ("dragonNeck", (-25, 0, 90), edge, onto), ("dragonHead", (-25, 0, 90), edge, onto)], seconds=0.9)
    # From the drawn snout, high on the drawn dragon, down at the road ahead of it.
    snout = seen_at("Dragon", (0, 2.8, 2.1 - 4.5))
    jet_from = (snout[0], snout[1], snout[2] + 4.5)
    # The flames reach from the snout towards the runner; the detector is the same volume, below
    # the animation-event object that arms and disarms it.
    flames = obj("Flames", layer=TRIGGER, pos=(0, 0, -4.5), comps=[
        comp("BoxCollider", "volume", size=[2 * ROAD_HALF_WIDTH + 2, 4, 7], center=[-SIDE_X, 1.5, 0], isTrigger=True),
        comp("DragonDetectFlameThrowingParticles", "detector", PlayerLayerMask=[PLAYER], ParticlesFlames="flameJet"),
    ], children=[particles("FlameJet", "flameJet", loop=True, rate=120, life=0.7, speed=12, size=0.6,
                           color=(1, 0.45, 0.1, 1), pos=jet_from, rot=(40, 180, 0), spread=12)])
    write("Prefabs/Enemies/Dragon.json", {"prefab": enemy_root(
        "Dragon", "DRAGON", "Frost", (2.0, 3.2, 3.4), dragon_look + [flames],
        model_comps=[comp("EnemyAnimationEvents", "events", FlameThrowingParticles="flameJet"), roll],
        root_comps=[shadow(2.0)], DragonDetectFlameThrowingParticles="detector", DistanceToAttackPlayer=12.0)})


def dragon_details():
    """The dragon's details, each on its part: legs standing on the stand and a pale belly under
    the body, spines along the back, a horned head with a jaw and yellow eyes, bony leading
    edges and raised tips on the wings, a spade at the tail's end."""
    legs = [look(f"Leg{i}", "DragonScale", (x, -1.05, z), "Cylinder", (0.38, 0.9, 0.38), children=[
        look("Foot", "DragonScale", (0, -0.42, -0.12), "Box", (0.45, 0.12, 0.6))])
        for i, (x, z) in enumerate([(-0.55, -1.0), (0.55, -1.0), (-0.55, 1.0), (0.55, 1.0)])]
    spines = [look(f"Spine{i}", "Bone", (0, 0.72, z), "Box", (0.08, 0.3, 0.3), rot=(45, 0, 0))
              for i, z in enumerate((-1.1, -0.4, 0.3, 1.0))]
    body = legs + spines + [look("Belly", "DragonBelly", (0, -0.7, -0.2), "Box", (1.2, 0.06, 2.4)),
                            look("Chest", "DragonBelly", (0, -0.1, -1.51), "Box", (1.0, 0.9, 0.04))]
    head = eyes("Eye", 0.12, -0.3, 0.25, 0.16, pupils=True) + [
        look("Jaw", "DragonScale", (0, -0.36, -0.1), "Box", (0.6, 0.16, 0.85)),
        look("Nostril0", "Void", (-0.12, 0.1, -0.5), "Sphere", (0.08, 0.08, 0.04)),
        look("Nostril1", "Void", (0.12, 0.1, -0.5), "Sphere", (0.08, 0.08, 0.04)),
        look("HornLeft", "Stone", (-0.22, 0.45, 0.25), "Cylinder", (0.12, 0.5, 0.12), rot=(-30, 0, 0)),
        look("HornRight", "Stone", (0.22, 0.45, 0.25), "Cylinder", (0.12, 0.5, 0.12), rot=(-30, 0, 0))]
    # Raised tips and sails of skin spread above each wing: seen from the front, where a flat wing
    # is only an edge, the figure reads as winged.
    wings = [[rod("Edge", "Bone", (-side * 1.1, 0.06, -0.8), (side * 1.1, 0.06, -0.8), 0.1),
              look("Tip", "DragonScale", (side * 1.6, 0.37, 0.1), "Box", (1.3, 0.08, 1.3), rot=(0, 0, side * 35)),
              look("Sail", "DragonWing", (side * 0.45, 0.85, 0.25), "Box", (1.5, 1.5, 0.05), rot=(-20, 0, side * 45)),
              rod("Finger", "Bone", (-side * 1.0, 0.05, 0.1), (side * 1.15, 1.35, 0.45), 0.08)]
             for side in (-1, 1)]
    # The tail's end curls up beside the body, where the runner sees it.
    tail = [rod("Curl", "DragonScale", (0, 0, 0.9), (0.8, 0.5, 1.5), 0.3),
            rod("CurlEnd", "DragonScale", (0.8, 0.5, 1.5), (1.4, 1.4, 1.5), 0.22, children=[
                look("Spade", "DragonScale", (0, 0.55, 0), "Box", (0.55, 0.55, 0.08), rot=(0, 0, 45))])]
    return [body, [], head] + wings + [tail]


def pedestal_rows():
    return [{"SusceptibleElement": e, "SpellSprite": f"Sprites/{icon}", "TopOfPedestalMaterial": f"Materials/{top}"}
            for e, (icon, top) in ELEMENT_LOOK.items()]


STAND_PIECES = [(f"Piece{i}", (x, 0.5, z)) for i, (x, z) in enumerate([(-0.5, -0.5), (0.5, -0.5), (-0.5, 0.5), (0.5, 0.5)])]


def stand_model(whole, top, top_material):
    """A stand's look, shared by the pedestal and the mage's platform: the whole block with its
    top as a child, so hiding the whole block's object hides the top too, and the hidden pieces."""
    return [
        obj("Whole", layer=DEBRIS, pos=(0, 0.45, 0), comps=[
            comp("BoxCollider", size=[2, 0.9, 2]), comp("MeshRenderer", whole, sharedMaterials=["Materials/Stone"])],
            children=[obj("Top", layer=DEBRIS, pos=(0, 0.5, 0), comps=[
                comp("BoxCollider", size=[2, 0.1, 2]),
                comp("MeshRenderer", top, sharedMaterials=[f"Materials/{top_material}"])])]),
        obj("Pieces", children=[obj(n, n.lower(), layer=DEBRIS, pos=p, comps=[
            comp("BoxCollider", size=[0.95, 0.95, 0.95]),
            comp("Rigidbody", mass=0.5, isKinematic=True, useGravity=True),
            comp("MeshRenderer", n.lower() + "Look", sharedMaterials=["Materials/Shard"])]) for n, p in STAND_PIECES]),
        obj("BlastCentre", "blastCentre", pos=(0, 0.2, 0)),
    ]


def stand_wiring(whole, top):
    """The Pedestal fields that point into stand_model."""
    return {"EnemyCounterSpellSprites": pedestal_rows(), "ModelMeshRenderer": top, "IndexOfTopOfPedestalMaterial": 0,
            "FracutedModelMeshRenders": [n.lower() + "Look" for n, _ in STAND_PIECES], "MainModelMeshRenderer": whole,
            "FracturedParts": [n.lower() for n, _ in STAND_PIECES], "FracturedParts_CenterOfExplosion": "blastCentre"}


def write_pedestal():
    write("Prefabs/Pedestal.json", {"prefab": obj("Pedestal", comps=[comp(
        "Pedestal", "pedestal", EnemySnapTransform="snap", CounterSpellImage="icon", **stand_wiring("whole", "top")),
        comp("VisualScale", "pedestalLook")],
        children=stand_model("whole", "top", "Stone") + [
            obj("Snap", "snap", pos=(0, 1, 0)),
            world_picture("Icon", "icon", (0, 0.5, -1.05)),
        ])})


# ---------------------------------------------------------------- scenes

SCREEN = (1080, 1920)
LEVELS = [
    # (scene name, encounters); an encounter is a list of (enemy kind, z offset in the encounter, side, counter)
    ("Level1", [[("Troll", 0, 1, None)], [("Spider", 0, -1, None)]]),
    ("Level2", [[("Dementor", 0, 1, None)], [("Fireball", 0, 0, None)], [("Troll", 0, -1, "Lightning")]]),
    ("Level3", [[("Mage", 0, 1, None)], [("Spider", 0, -1, "Fireball")], [("Fireball", 0, 0, None)]]),
    ("Level4", [[("Dragon", 0, 1, None)], [("Dementor", 0, -1, None)], [("Mage", 0, 1, "Arcane")]]),
    ("Level5", [[("Troll", 0, 1, "Frost"), ("Spider", 16, -1, "Lightning")], [("Fireball", 0, 0, None)],
                [("Dragon", 0, -1, None)], [("Mage", 0, 1, None)]]),
]
# Each level's sky, fog and light: (sky straight up, horizon and fog, sunlight, ambient from
# above, ambient from below). The fog starts beyond the casting distance, so every enemy that
# can be fought is seen clearly, and hides the far end of the road.
LEVEL_LIGHT = {
    "Level1": ([0.28, 0.52, 0.9], [0.78, 0.87, 0.95], [0.75, 0.72, 0.62], [0.42, 0.48, 0.58], [0.3, 0.27, 0.22]),
    "Level2": ([0.35, 0.5, 0.85], [0.95, 0.82, 0.68], [0.85, 0.68, 0.5], [0.45, 0.45, 0.55], [0.32, 0.25, 0.2]),
    "Level3": ([0.3, 0.55, 0.7], [0.75, 0.88, 0.82], [0.68, 0.75, 0.62], [0.4, 0.5, 0.5], [0.25, 0.3, 0.22]),
    "Level4": ([0.22, 0.25, 0.55], [0.98, 0.66, 0.45], [0.9, 0.6, 0.42], [0.4, 0.38, 0.55], [0.3, 0.2, 0.18]),
    "Level5": ([0.12, 0.12, 0.35], [0.6, 0.45, 0.7], [0.7, 0.62, 0.85], [0.35, 0.33, 0.55], [0.25, 0.2, 0.28]),
}
FOG = (CAST_DISTANCE + 25.0, CAST_DISTANCE + 150.0)


def environment(name):
    top, horizon, sun, above, below = LEVEL_LIGHT[name]
    return obj("Environment", comps=[comp(
        "RenderSettings", skyTop=top + [1], skyHorizon=horizon + [1], fogColor=horizon + [1], fogStart=FOG[0],
        fogEnd=FOG[1], lightDirection=[-0.45, 0.8, -0.4], lightColor=sun + [1], ambientSky=above + [1],
        ambientGround=below + [1], rim=0.6)])


PREFAB_OF = {"Troll": "Troll", "Dementor": "Dementor", "Mage": "MageOnPlatform", "Spider": "Spider",
             "Fireball": "Fireball", "Dragon": "Dragon"}
DEFAULT_COUNTER = {"Troll": "Fireball", "Dementor": "Arcane", "Mage": "Lightning", "Spider": "Frost",
                   "Fireball": "Shield", "Dragon": "Frost"}


def ui(name, oid=None, anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), size=(100, 100), at=(0, 0), pivot=(0.5, 0.5),
       comps=(), children=(), active=None):
    rect = comp("UIRect", anchorMin=list(anchor_min), anchorMax=list(anchor_max), pivot=list(pivot),
                sizeDelta=list(size), anchoredPosition=list(at))
    return obj(name, oid, comps=[rect] + list(comps), children=children, active=active)


def panel(name, oid, title, button_id, button_label, op, color):
    comps = [comp("Image", color=[0, 0, 0, 0.6])]
    if op == "StartNextLevel":
        # The panel that moves on says so when it would start over at the first level.
        comps.append(comp("FinalLevelPanel", LevelContainer="Levels/LevelContainer", Title=f"{oid}Title",
                          ButtonLabel=f"{oid}Label"))
    grade_comps, grade_rows = level_grade(oid) if op == "StartNextLevel" else ([], [])
    comps += grade_comps
    return ui(name, oid, (0, 0), (1, 1), (0, 0), active=False, comps=comps, children=[
        ui("Title", size=(900, 160), at=(0, 300), comps=[
            comp("Text", f"{oid}Title", text=title, fontSize=72, alignment="MiddleCenter")]),
        ui(button_id[0].upper() + button_id[1:], button_id, size=(600, 180), at=(0, -200), comps=[
            comp("Image", color=color),
            comp("Button", onClick=[{"target": "levelManager", "op": op}])], children=[
            ui("Label", anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), comps=[
                comp("Text", f"{oid}Label", text=button_label, fontSize=60, alignment="MiddleCenter")])]),
        *grade_rows,
    ])


# The rule the stars follow, said where they are earned, in the font's own letters.
STAR_RULE = "1 star for the win, 2 with no wrong spell cast, 3 with no blow on the barrier too"


def level_grade(oid):
    """The win panel's grade: the numbers, three stars and their rule, and the record of every level."""
    def row(name, at, size=44, box=(1000, 60), text=""):
        return ui(name, size=box, at=at, comps=[
            comp("Text", f"{oid}{name}", text=text, fontSize=size, alignment="MiddleCenter")])
    stars = [ui(f"Star{k + 1}", size=(120, 120), at=(130 * (k - 1), -30), comps=[
        comp("Image", f"{oid}Star{k + 1}", sprite="Sprites/Star", color=[0.35, 0.35, 0.4, 0.8],
             raycastTarget=False)]) for k in range(3)]
    grade = comp("LevelResultPanel", LevelContainer="Levels/LevelContainer", Score="levelScore",
                 TimeText=f"{oid}Time", CastsText=f"{oid}Casts", HitsText=f"{oid}Hits",
                 AllLevelsText=f"{oid}AllLevels", Stars=[f"{oid}Star{k + 1}" for k in range(3)])
    rows = [row("Time", (0, 190)), row("Casts", (0, 130)), row("Hits", (0, 70)), *stars,
            row("Rule", (0, -360), size=32, box=(1000, 90), text=STAR_RULE),
            row("AllLevels", (0, -640), size=40, box=(900, 420))]
    return [grade], rows


def hud():
    return obj("HUD", comps=[
        comp("UIRect"),
        comp("Canvas", sortingOrder=10, uiScaleMode="ScaleWithScreenSize", referenceResolution=list(SCREEN),
             matchWidthOrHeight=0.0),
        comp("CanvasGroup", "hudGroup", alpha=1.0),
        comp("UISpellCast", "spellDisplay", SpellCastImage="spellIcon", SpellImage_FadeAnimation_Duration=0.3,
             TweenOnBadSpell="badSpell", Videos_MainCanvasGroup="hudGroup"),
        comp("Hand", HandRectTransform="hand", ScaleAnim_Duration=0.2, OffsetOfHand=[0, 0, 0]),
    ], children=[
        failed_cast_flash(),
        glyph_trace(),
        ui("CounterSpell", "counterSpell", (0.5, 1), (0.5, 1), (260, 260), (0, -240), children=time_ring(), comps=[
            comp("Image", "spellIcon", raycastTarget=False),
            comp("CanvasGroup", alpha=0.0),
            # A failed cast shakes the icon sideways and flashes it red at once.
            comp("TweenAnimation", "badSpell", animationType="Shake", endValue=[36, 0, 0], vibrato=4, duration=0.45,
                 ease="Linear", autoPlay=False, playWith=["badSpellFlash"]),
            comp("TweenAnimation", "badSpellFlash", animationType="Color", endColor=[1, 0.2, 0.2, 1], duration=0.15,
                 ease="OutSine", loops=2, loopType="Yoyo", autoPlay=False)]),
        ui("Hand", "hand", size=(180, 180), comps=[comp("Image", sprite="Sprites/Hand", raycastTarget=False)]),
        level_banner(),
        first_glyph_prompt(),
        pause_button(),
    ])


def time_ring():
    """Round the icon, inside its fades: the time left to the chosen enemy's hit, over a faint track."""
    def ring(name, oid, color):
        return ui(name, size=(300, 300), comps=[comp("Image", oid, type="Ring", ringWidth=0.09, color=color,
                                                     raycastTarget=False)])
    return [ring("TimeTrack", "timeTrack", [0.05, 0.04, 0.1, 0.45]),
            ring("TimeRing", "timeRing", [1, 0.97, 0.85, 1]),
            obj("TimeRingDriver", comps=[comp("UISpellTimeRing", Ring="timeRing", Track="timeTrack",
                                              WarningSeconds=1.5, RingColor=[1, 0.97, 0.85, 1],
                                              WarningColor=[1, 0.22, 0.12, 1])])]


def pause_button():
    """The HUD's pause control, in the top right corner, a thumb's size on a phone."""
    return ui("PauseButton", "pauseButton", (1, 1), (1, 1), (150, 150), (-110, -110), comps=[
        comp("Image", color=[0.05, 0.04, 0.1, 0.55]),
        comp("Button", onClick=[{"target": "pauseMenu", "op": "Pause"}]), comp("KeepsPress")], children=[
        ui("Label", anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), comps=[
            comp("Text", text="II", fontSize=72, alignment="MiddleCenter", raycastTarget=False)])])


def pause_panel_button(name, label, op, at, color, size=(600, 150), target="pauseMenu", label_id=None):
    return ui(name, size=size, at=at, comps=[
        comp("Image", color=color),
        comp("Button", onClick=[{"target": target, "op": op}])], children=[
        ui("Label", anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), comps=[
            comp("Text", label_id, text=label, fontSize=60, alignment="MiddleCenter", raycastTarget=False)])])


def pause_sound_row(y):
    """Volume in tenths between a minus and a plus, and mute under them: big enough for a thumb."""
    grey = [0.3, 0.3, 0.38, 1]
    return [
        pause_panel_button("VolumeDown", "-", "VolumeDown", (-230, y), grey, (140, 150), "soundControls"),
        ui("Volume", size=(300, 150), at=(0, y), comps=[
            comp("Text", "pauseVolume", text="", fontSize=44, alignment="MiddleCenter", raycastTarget=False)]),
        pause_panel_button("VolumeUp", "+", "VolumeUp", (230, y), grey, (140, 150), "soundControls"),
        pause_panel_button("Mute", "Mute", "ToggleMute", (0, y - 190), grey, target="soundControls",
                           label_id="pauseMute"),
    ]


def pause_panel():
    """Over the whole screen while paused, so no tap reaches the canvas; the version in a corner."""
    menu = comp("PauseMenu", "pauseMenu", Panel="pausePanel", PauseButton="pauseButton", LevelManager="levelManager",
                VersionLabel="pauseVersion")
    sound = comp("SoundControls", "soundControls", VolumeLabel="pauseVolume", MuteLabel="pauseMute")
    motion = comp("MotionControls", "motionControls", Label="pauseMotion")
    shown = ui("PausePanel", "pausePanel", (0, 0), (1, 1), (0, 0), active=False, comps=[
        comp("Image", color=[0, 0, 0, 0.6])], children=[
        ui("Title", size=(900, 160), at=(0, 640), comps=[
            comp("Text", text="Paused", fontSize=72, alignment="MiddleCenter", raycastTarget=False)]),
        pause_panel_button("Resume", "Resume", "Resume", (0, 300), [0.3, 0.75, 0.35, 1]),
        pause_panel_button("Restart", "Restart level", "Restart", (0, 110), [0.85, 0.35, 0.3, 1]),
        *pause_sound_row(-120),
        pause_panel_button("ReducedMotion", "Reduced motion: off", "ToggleReducedMotion", (0, -500),
                           [0.3, 0.3, 0.38, 1], (760, 150), "motionControls", "pauseMotion"),
        ui("Version", anchor_min=(1, 0), anchor_max=(1, 0), size=(300, 60), at=(-170, 50), comps=[
            comp("Text", "pauseVersion", text="", fontSize=32, alignment="MiddleRight", raycastTarget=False)])])
    # The menu stays active to hear Escape and P while its panel is hidden.
    return ui("Pause", anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), comps=[menu, sound, motion], children=[shown])


GLYPH_TRACE_DOTS = 10


def glyph_trace():
    """The first-time hint: a head dot and a tail of smaller ones, moved by GlyphHintTrace."""
    dots = [ui(f"Dot{k}", f"traceDot{k}", size=(64 - 4 * k, 64 - 4 * k), comps=[
        comp("Image", f"traceDot{k}Image", sprite="Sprites/Dot", color=[1, 0.95, 0.8, 0], raycastTarget=False)])
        for k in range(GLYPH_TRACE_DOTS)]
    return ui("GlyphTrace", anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), comps=[
        comp("GlyphHintTrace", Surface="drawingSurface", Dots=[f"traceDot{k}Image" for k in range(GLYPH_TRACE_DOTS)],
             TraceSeconds=1.8, TailSpacing=0.03, HeadAlpha=0.7)], children=dots)


def failed_cast_flash():
    """A red veil over the canvas for a moment after a failed cast; placed by FailedCastFlash."""
    return ui("FailedCastFlash", anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), children=[
        ui("Overlay", anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), comps=[
            comp("Image", "failOverlay", color=[0.9, 0.1, 0.1, 0], raycastTarget=False),
            comp("FailedCastFlash", Surface="drawingSurface", Overlay="failOverlay", FlashAlpha=0.35,
                 FadeSeconds=0.4)])])


def first_glyph_prompt():
    """ "Trace the shape" under the counter-spell icon until the player's first accepted cast."""
    return ui("FirstGlyphPrompt", anchor_min=(0.5, 1), anchor_max=(0.5, 1), size=(640, 90), at=(0, -440), comps=[
        comp("Image", color=[0.05, 0.04, 0.1, 0.55], raycastTarget=False),
        comp("CanvasGroup", "firstGlyphGroup", alpha=0.0, blocksRaycasts=False),
        comp("FirstGlyphPrompt", Group="firstGlyphGroup")], children=[
        ui("Text", anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), comps=[
            comp("Text", text="Trace the shape", fontSize=60, alignment="MiddleCenter", raycastTarget=False)])])


def level_banner():
    """ "Level 2 of 5" under the counter-spell icon for two seconds as the level starts."""
    return ui("LevelBanner", anchor_min=(0.5, 1), anchor_max=(0.5, 1), size=(760, 150), at=(0, -520), comps=[
        comp("Image", color=[0.05, 0.04, 0.1, 0.55], raycastTarget=False),
        comp("CanvasGroup", "levelBannerGroup", alpha=0.0, blocksRaycasts=False),
        comp("LevelBanner", LevelContainer="Levels/LevelContainer", Label="levelBannerText", Group="levelBannerGroup",
             ShowSeconds=2.0, FadeSeconds=0.3)], children=[
        ui("Text", anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), comps=[
            comp("Text", "levelBannerText", text="", fontSize=72, alignment="MiddleCenter", raycastTarget=False)])])


def front_door():
    """The first screen of a launch, from the boot on: the name, then "Tap to play" and the stars
    over the first level, which comes out of the fade with it."""
    door = comp("FrontDoor", "frontDoor", Prompt="frontDoorPrompt", StarsRow="frontDoorStarsRow",
                StarsText="frontDoorStars", LevelContainer="Levels/LevelContainer")
    return obj("FrontDoor", comps=[
        comp("UIRect"),
        comp("Canvas", sortingOrder=90, uiScaleMode="ScaleWithScreenSize", referenceResolution=list(SCREEN),
             matchWidthOrHeight=0.0),
        door], children=[
        ui("Veil", anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), comps=[
            comp("Image", color=[0.03, 0.02, 0.08, 0.55], raycastTarget=False)]),
        ui("Title", size=(1040, 260), at=(0, 580), comps=[
            comp("Text", text="Spellstride", fontSize=180, alignment="MiddleCenter", raycastTarget=False)]),
        ui("Tagline", size=(1000, 80), at=(0, 420), comps=[
            comp("Text", text="Draw the spell, win the road", fontSize=52, alignment="MiddleCenter",
                 color=[0.9, 0.88, 1, 0.9], raycastTarget=False)]),
        # A tap anywhere plays: the whole screen is the control, the green plate only says so.
        ui("Prompt", "frontDoorPrompt", (0, 0), (1, 1), (0, 0), comps=[
            comp("Image", color=[0, 0, 0, 0]),
            comp("Button", onClick=[{"target": "frontDoor", "op": "Open"}])], children=[
            ui("Stars", "frontDoorStarsRow", size=(480, 140), at=(0, 270), comps=[
                comp("Image", color=[0.05, 0.04, 0.1, 0.55], raycastTarget=False)], children=[
                ui("Star", size=(110, 110), at=(-155, 0), comps=[
                    comp("Image", sprite="Sprites/Star", color=[1, 0.82, 0.2, 1], raycastTarget=False)]),
                ui("Count", size=(300, 120), at=(60, 0), comps=[
                    comp("Text", "frontDoorStars", text="", fontSize=88, alignment="MiddleLeft",
                         color=[1, 0.82, 0.2, 1], raycastTarget=False)])]),
            ui("Play", size=(680, 200), at=(0, -520), comps=[
                comp("Image", color=[0.3, 0.75, 0.35, 1], raycastTarget=False)], children=[
                ui("Label", anchor_min=(0, 0), anchor_max=(1, 1), size=(0, 0), comps=[
                    comp("Text", text="Tap to play", fontSize=84, alignment="MiddleCenter",
                         raycastTarget=False)])])]),
    ])


# A neutral, readable ink while the finger draws: the answer's colour comes only on release.
INK_WHILE_DRAWN = (0.96, 0.95, 0.88, 1)


def ink_answer():
    """The finished line painted again in its answer's colour, over the canvas in its space."""
    return obj("InkAnswer", layer=CANVAS, comps=[
        comp("SpriteRenderer", "inkAnswerSprite", sortingOrder=6),
        comp("InkAnswer", Surface="drawingSurface", Ink="inkAnswerSprite", FlyTo=[0, -3.2], FlySeconds=0.25,
             RefusedSeconds=0.45, FizzleSeconds=0.4, MinSpanPixels=4)])


def drawing_canvas():
    """The glyph canvas: a full-screen sprite far from the road, seen only by its own camera."""
    w, h = 5.4, 9.6  # world units of the 540 x 960 pixel sprite at 100 pixels per unit
    return obj("DrawingRig", pos=(1000, 0, 0), children=[
        obj("DrawCamera", "drawCam", pos=(0, 0, -10), comps=[
            comp("Camera", orthographic=True, orthographicSize=h / 2, nearClipPlane=0.3, farClipPlane=50, depth=10)]),
        obj("Canvas", "drawingCanvas", layer=CANVAS, comps=[
            comp("SpriteRenderer", sprite="Sprites/DrawingCanvas", sortingOrder=5),
            comp("BoxCollider2D", size=[w, h]),
            comp("Drawable", "drawingSurface", drawCam="drawCam", Drawing_Layers=[CANVAS], drawable_sprite="Sprites/DrawingCanvas",
                 drawable_texture="Textures/DrawingCanvas", DrawingParticles="inkTrail", Pen_Colour=list(INK_WHILE_DRAWN)),
            comp("GestureRecognizer", correctRecognitionRange=0.8),
        ], children=[ink_answer()]),
        obj("CastingParticles", comps=[
            comp("CastingSpellParticle", OffsetZOnParticle=2.0, DrawingSpellParticle="castTrail", DrawCamera="drawCam")],
            children=[particles("CastTrail", "castTrail", loop=True, rate=60, life=0.35, speed=0.3, size=0.12,
                                color=INK_WHILE_DRAWN, world=True)]),
        obj("InkParticles", children=[particles("Ink", "inkTrail", loop=True, rate=40, life=0.3, speed=0.2, size=0.1,
                                                color=INK_WHILE_DRAWN, world=True)]),
    ])


def encounter_objects(index, z0, encounter):
    """The pedestals and enemies of one encounter, and the spell sequence of its spot."""
    objects, sequence = [], []
    for k, (kind, dz, side, counter) in enumerate(encounter):
        counter = counter or DEFAULT_COUNTER[kind]
        sequence.append(f"Spells/{counter}")
        z = z0 + dz
        eid = f"e{index}{k}{kind.lower()}"
        overrides = {}
        if counter != DEFAULT_COUNTER[kind]:
            overrides["enemy"] = {"CounterSpell": f"Spells/{counter}"}
            overrides["badge"] = {"sprite": f"Sprites/{counter}"}
        x = side * SIDE_X
        if kind == "Fireball":
            objects.append(instance("Prefabs/Enemies/Fireball", eid, (0, 1.5, z), overrides))
            continue
        if kind == "Mage":
            # What the platform's SetupAttachedEnemy would show, set while authoring.
            icon, top = ELEMENT_LOOK[SPELL_ELEMENT[counter]]
            overrides["platformIcon"] = {"sprite": f"Sprites/{icon}"}
            overrides["platformTop"] = {"sharedMaterials": [f"Materials/{top}"]}
            objects.append(instance("Prefabs/Enemies/MageOnPlatform", eid, (x, PEDESTAL_HEIGHT, z), overrides))
            continue
        if kind in ("Spider", "Dragon"):
            # The web and the flames cover the road, which lies on the other side of the enemy.
            overrides["volume"] = {"center": [-x, 1.5, 0]}
        # Standing enemies get a pedestal dressed for their counter-spell, as SetupAttachedEnemy would.
        icon, top = ELEMENT_LOOK[SPELL_ELEMENT[counter]]
        objects.append(instance("Prefabs/Pedestal", f"p{index}{k}", (x, 0, z), {
            "pedestal": {"EnemyAttached": f"{eid}/enemy"},
            "pedestalLook": {"scale": stand_scale(kind)},
            "icon": {"sprite": f"Sprites/{icon}"},
            "top": {"sharedMaterials": [f"Materials/{top}"]},
        }))
        objects.append(instance(f"Prefabs/Enemies/{PREFAB_OF[kind]}", eid, (x, PEDESTAL_HEIGHT, z), overrides))
    return objects, sequence


def lane_edges(length):
    """Unseen walls along the lane. Drawing steers the runner too, and a stand is solid: a
    runner let onto a stand's line would stand against it for good, with no death and no
    finish. Off the steering ray's and the shadows' layers, so steering and looks are as before."""
    half = lane_half_width()
    return [obj(f"LaneEdge{name}", layer=LANE, pos=(side * (half + 0.5), 1.5, length / 2 - 20), comps=[
        comp("BoxCollider", size=[1, 3, length])]) for name, side in (("Left", -1), ("Right", 1))]


def level_scene(name, encounters):
    # Each encounter begins a spacing after the last enemy of the one before.
    encounter_z, z = [], FIRST_ENCOUNTER_Z
    for enc in encounters:
        encounter_z.append(z)
        z += max(dz for _, dz, _, _ in enc) + ENCOUNTER_SPACING
    last = max(z + max(dz for _, dz, _, _ in enc) for z, enc in zip(encounter_z, encounters))
    finish_z = last + FINISH_AFTER_LAST
    length = finish_z + 40
    enemies, spots = [], []
    for i, (z0, enc) in enumerate(zip(encounter_z, encounters)):
        objects, sequence = encounter_objects(i, z0, enc)
        enemies += objects
        depth = max(dz for _, dz, _, _ in enc)
        # The spot spans the stretch where its enemies can be chosen and fought.
        spots.append(obj(f"Spot{i + 1}", layer=TRIGGER, pos=(0, 0, z0 + depth / 2 - CAST_DISTANCE / 2 + 1), comps=[
            comp("BoxCollider", size=[2 * ROAD_HALF_WIDTH, 4, CAST_DISTANCE + depth + 2], center=[0, 2, 0],
                 isTrigger=True),
            comp("EnemySpot", SpellInSequence=sequence, PlayerLayerMask=[PLAYER])]))
    objects = [
        environment(name),
        instance("Prefabs/Player", "player", (0, 0.02, 0)),
        obj("Ground", layer=GROUND, pos=(0, -0.5, length / 2 - 20), comps=[
            comp("BoxCollider", size=[2 * ROAD_HALF_WIDTH + 4, 1, length]),
            comp("MeshRenderer", sharedMaterials=["Materials/Ground"])]),
        obj("WallLeft", layer=GROUND, pos=(-ROAD_HALF_WIDTH - 0.5, 1.5, length / 2 - 20), comps=[
            comp("BoxCollider", size=[1, 3, length]), comp("MeshRenderer", sharedMaterials=["Materials/Wood"])]),
        obj("WallRight", layer=GROUND, pos=(ROAD_HALF_WIDTH + 0.5, 1.5, length / 2 - 20), comps=[
            comp("BoxCollider", size=[1, 3, length]), comp("MeshRenderer", sharedMaterials=["Materials/Wood"])]),
        *lane_edges(length),
        obj("FinishLine", layer=TRIGGER, pos=(0, 0, finish_z), comps=[
            comp("BoxCollider", size=[2 * ROAD_HALF_WIDTH, 4, 1], center=[0, 2, 0], isTrigger=True),
            comp("MeshRenderer", sharedMaterials=["Materials/Finish"]),
            comp("MetaManager", PlayerLayerMask=[PLAYER], ParticlesToPlay="finishFx")], children=[
            # Above the line's front edge: from inside it the burst would be hidden by the line itself.
            particles("Fireworks", "finishFx", burst=80, life=1.5, speed=6, size=0.2, color=(1, 0.9, 0.4, 1),
                      pos=(0, 4.6, -1.0), gravity=0.3)]),
        obj("Encounters", children=spots),
        obj("Enemies", comps=[comp("EnemiesContainer")], children=enemies),
        obj("Main Camera", pos=(0, 6, -8), comps=[
            comp("Camera", isMain=True, fieldOfView=90, nearClipPlane=0.3, farClipPlane=300), comp("CameraBrain")]),
        obj("Follow Camera", pos=(0, 6, -8), comps=[
            comp("VirtualCamera", priority=10, Follow="player", LookAt="player", followOffset=[0, 6, -8],
                 damping=[0.5, 0.5, 0.5], lookAtOffset=[0, 1, 6], lens={"fieldOfView": 90, "nearClipPlane": 0.3,
                                                                        "farClipPlane": 300}),
            comp("CameraManager"), comp("CameraScaler", scale=60.0), comp("LockCameraX", xRange=[-2, 2])]),
        drawing_canvas(),
        hud(),
        obj("Panels", comps=[comp("UIRect"), comp("Canvas", sortingOrder=20, uiScaleMode="ScaleWithScreenSize",
                                  referenceResolution=list(SCREEN), matchWidthOrHeight=0.0)], children=[
            panel("WinPanel", "winPanel", "Level complete!", "nextButton", "Next", "StartNextLevel",
                  [0.3, 0.75, 0.35, 1]),
            panel("LosePanel", "losePanel", "You were defeated", "retryButton", "Try again", "StartTheSameLevel",
                  [0.85, 0.35, 0.3, 1]),
            pause_panel(),
        ]),
        obj("LevelManager", comps=[comp("LevelManager", "levelManager", LevelContainer="Levels/LevelContainer",
                                        LevelCompletedGO="winPanel", LevelFailedGO="losePanel"),
                                   comp("LevelScore", "levelScore")]),
    ]
    return {"objects": objects}


def write_scenes():
    for name, encounters in LEVELS:
        write(f"Scenes/{name}.json", add_scene_effects(level_scene(name, encounters)))
    write("Levels/LevelContainer.json", asset("LevelContainer", LevelSceneList=[
        {"Index": i, "SceneReference": {"scenePath": f"Scenes/{name}.json"}} for i, (name, _) in enumerate(LEVELS)]))
    write("Scenes/Boot.json", {"objects": [
        obj("Boot", comps=[comp("LoadingSceneController", maxFps=120, data=[
            {"scene": {"scenePath": f"Scenes/{name}.json"}} for name, _ in LEVELS])]),
        obj("GameController", comps=[comp("GameController"), comp("PylonInit"), comp("Statloom_Init"),
                                     comp("MingleAnalyticsController")]),
        obj("FadePanel", comps=[
            comp("UIRect"),
            comp("Canvas", sortingOrder=100),
            comp("Image", "fadeImage", color=[0, 0, 0, 0], raycastTarget=False),
            comp("SceneChangePanel", image="fadeImage")]),
        front_door(),
    ]})


# Each of the cast alone, up close: how far the camera stands and the height it looks at.
CAST_FRAMING = {"Troll": (22, 4.2), "Dementor": (22, 4.4), "Mage": (22, 4.2), "Spider": (30, 2.6),
                "Fireball": (10, 1.5), "Dragon": (55, 4.0), "Runner": (6, 1.1)}


def cast_scene(kind):
    """One of the cast on its stand, or the runner, facing a camera: the README's pictures. Not
    a level, and no catalogue lists it; the runner waits far behind the camera, out of every
    enemy's reach, since an enemy needs one in its scene."""
    distance, height = CAST_FRAMING[kind]
    rise = 0.15 * distance
    runner_at, runner_turn = ((0, 0.02, 0), [0, 180, 0]) if kind == "Runner" else ((0, 0.02, -100), None)
    runner = instance("Prefabs/Player", "player", runner_at, {"controller": {"moveAtStart": False}})
    if runner_turn:
        runner["rotation"] = runner_turn
    objects = [environment("Level1"), runner,
               obj("Ground", layer=GROUND, pos=(0, -0.5, -40), comps=[
                   comp("BoxCollider", size=[80, 1, 160]), comp("MeshRenderer", sharedMaterials=["Materials/Ground"])]),
               obj("Main Camera", pos=(0, height + rise, -distance), rot=(math.degrees(math.atan(0.15)), 0, 0), comps=[
                   comp("Camera", isMain=True, fieldOfView=30, nearClipPlane=0.3, farClipPlane=300)])]
    if kind == "Fireball":
        objects.append(instance("Prefabs/Enemies/Fireball", "cast", (0, 1.5, 0)))
    elif kind != "Runner":
        if kind != "Mage":
            _, top = ELEMENT_LOOK[SPELL_ELEMENT[DEFAULT_COUNTER[kind]]]
            objects.append(instance("Prefabs/Pedestal", "stand", (0, 0, 0), {
                "pedestal": {"EnemyAttached": "cast/enemy"}, "pedestalLook": {"scale": stand_scale(kind)},
                "top": {"sharedMaterials": [f"Materials/{top}"]}}))
        objects.append(instance(f"Prefabs/Enemies/{PREFAB_OF[kind]}", "cast", (0, PEDESTAL_HEIGHT, 0)))
    return {"objects": objects}


def write_cast_scenes():
    for kind in CAST_FRAMING:
        write(f"Scenes/Cast/{kind}.json", cast_scene(kind))


def write_broken_fixture():
    """The content tests' damaged level: Level1 with the win panel's id misspelt."""
    scene = level_scene(*LEVELS[0])
    manager = next(o for o in scene["objects"] if o.get("name") == "LevelManager")
    manager["components"][0]["fields"]["LevelCompletedGO"] = "winPanl"
    path = os.path.join(ROOT, "..", "tests", "data", "content", "Scenes", "BrokenLevel1.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(generated.marked(scene, ME), f, indent=1)
        f.write("\n")


def main():
    global ROOT
    ROOT = os.path.join(generated.output_root(__doc__.splitlines()[0]), "assets")
    write_data_assets()
    write_animators()
    write_projectiles()
    write_player()
    write_pedestal()
    write_enemies()
    write_scenes()
    write_cast_scenes()
    write_broken_fixture()


if __name__ == "__main__":
    main()
