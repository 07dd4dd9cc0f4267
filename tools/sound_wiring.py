"""The game's sounds, wired onto the documents make_content.py writes: audio sources on the
bolts, enemies, barrier and level, the listener on the main camera, the click on the panels'
buttons. Kept apart from the shapes and tuning so both can change without the other; the
clips themselves come from tools/make_sounds.py.
"""
import copy

ENEMY_LAYER = 9  # make_content.ENEMY
ATTACK_CLIP = {"Troll": "AttackTroll", "Dementor": "AttackDementor", "MageOnPlatform": "AttackMage",
               "Spider": "AttackSpider", "Fireball": "AttackFireball", "Dragon": "AttackDragon"}
LEVEL_MUSIC_VOLUME = 0.2
# Sounds out on the road are placed in the world: full volume within 15 units of the camera,
# a little quieter and to one side beyond.
ON_THE_ROAD = {"spatialBlend": 1.0, "minDistance": 15.0, "maxDistance": 80.0}


def source(cid, clip, **fields):
    return {"type": "AudioSource", "id": cid, "fields": {"clip": f"Audio/{clip}", **fields}}


def sound_object(name, cid, clip, **fields):
    return {"name": name, "components": [source(cid, clip, **fields)]}


def wire_bolt(doc, spell):
    """The cast when the bolt appears; the impact when it touches an enemy."""
    bolt = doc["prefab"]
    bolt["components"] = [
        source("castSound", f"Cast{spell}", playOnAwake=True, pitchVariation=0.05),
        source("impactSound", f"Impact{spell}", pitchVariation=0.05, **ON_THE_ROAD),
        {"type": "ImpactSound", "fields": {"Sound": "impactSound", "TargetLayers": [ENEMY_LAYER]}},
    ] + bolt["components"]


def wire_enemy(doc, prefab):
    enemy = doc["prefab"]
    enemy.setdefault("children", []).append(sound_object("AttackSound", "attackSound", ATTACK_CLIP[prefab],
                                                         pitchVariation=0.05, **ON_THE_ROAD))
    enemy["components"].append({"type": "EnemySounds", "fields": {"Enemy": "enemy", "Attack": "attackSound"}})


def wire_player(doc):
    player = doc["prefab"]
    barrier = next(c for c in player["children"] if c["name"] == "Barrier")
    barrier["children"] += [sound_object("UpSound", "barrierUpSound", "BarrierUp"),
                            sound_object("DownSound", "barrierDownSound", "BarrierDown"),
                            sound_object("BlockSound", "barrierBlockSound", "BarrierBlock")]
    # Before the BarrierManager: a block is judged before the barrier acts on the fireball.
    barrier["components"].insert(0, {"type": "BarrierSounds", "fields": {
        "Up": "barrierUpSound", "Down": "barrierDownSound", "Block": "barrierBlockSound",
        "EnemyLayerMask": [ENEMY_LAYER]}})


def level_sounds(level):
    return {"name": "Sounds", "components": [{"type": "GameSounds", "fields": {
        "Stroke": "strokeSound", "Recognised": "recognisedSound", "Failed": "failedSound", "Fizzle": "fizzleSound",
        "PlayerDeath": "deathSound", "LevelWon": "wonSound"}},
        {"type": "MusicDucking", "fields": {"Music": "musicSound"}}], "children": [
        sound_object("Music", "musicSound", f"MusicLevel{level}", loop=True, playOnAwake=True,
                     volume=LEVEL_MUSIC_VOLUME),
        sound_object("Stroke", "strokeSound", "Stroke", loop=True, volume=0.6),
        sound_object("Recognised", "recognisedSound", "Recognised"),
        sound_object("Failed", "failedSound", "Failed"),
        sound_object("Fizzle", "fizzleSound", "Fizzle"),
        sound_object("PlayerDeath", "deathSound", "PlayerDeath"),
        sound_object("LevelWon", "wonSound", "LevelWon"),
        sound_object("Click", "clickSound", "Click"),
    ]}


def each_object(objects):
    for o in objects:
        yield o
        yield from each_object(o.get("children", []))


def wire_level(doc, level):
    objects = doc["objects"]
    objects.append(level_sounds(level))
    for o in each_object(objects):
        if o.get("name") == "Main Camera":
            o["components"].append({"type": "AudioListener"})
        for c in o.get("components", []):
            if c["type"] == "Button" and not works_while_paused(c):
                c["fields"]["onClick"].insert(0, {"target": "clickSound", "op": "Play"})


def works_while_paused(button):
    """The pause panel's settings are changed while the mix stands still with the game: their
    clicks would all sound at once when play goes on, so they have none."""
    return any(call["target"] in ("soundControls", "motionControls") for call in button["fields"]["onClick"])


def wire(path, doc):
    """The document to write at `path` (under assets/), with its sounds."""
    doc = copy.deepcopy(doc)
    folder, _, name = path[:-len(".json")].rpartition("/")
    if folder == "Prefabs/Projectiles" and name.endswith("Bolt") and name != "MageBolt":
        wire_bolt(doc, name[:-len("Bolt")])
    elif folder == "Prefabs/Enemies" and name in ATTACK_CLIP:
        wire_enemy(doc, name)
    elif path == "Prefabs/Player.json":
        wire_player(doc)
    elif folder == "Scenes" and name.startswith("Level"):
        wire_level(doc, int(name[len("Level"):]))
    return doc
