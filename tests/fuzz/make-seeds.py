#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into tests/fuzz/seeds/<target>/.

Each seed is a small, well-formed example of what the parser reads, so fuzzing
starts from inputs that reach deep into it. The targets that play the game take
their seeds from the data folder and the test fixtures (a few of each: the
seed replay plays every one of them in the test build). The files are checked in; run this
again after changing it. Fonts are built here from scratch (a TrueType face with
a compound glyph and kerning, an OpenType face with CFF outlines, and a
collection of both), so no installed font is copied.
"""

import os
import re
import struct
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SEEDS = os.path.join(HERE, "seeds")
ROOT = os.path.dirname(os.path.dirname(HERE))


def write(target, name, data):
    folder = os.path.join(SEEDS, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# ---- save file, atlas, palette, layout, table, text ----------------------------

SAVE = (
    '<savedata><version>11</version><showTips>1</showTips><screenshake>7</screenshake>'
    '<flashingEffects>0</flashingEffects><screenWidth>1280</screenWidth><screenHeight>720</screenHeight>'
    '<fullscreen>0</fullscreen><language>fr</language><controllerVibration>1</controllerVibration>'
    '<soundVolume>8</soundVolume><musicVolume>3</musicVolume><hasPlayedIntro>1</hasPlayedIntro>'
    '<usl_hasShownMsgbox>0</usl_hasShownMsgbox><levels>'
    '<level name="1_1" score="123456" rank="S+" frames="5400" perfectCombo="101" complete="1" uploadScoreLaterHash=""/>'
    '<level name="2_boss" score="99" rank="-" frames="0" perfectCombo="" complete="0" uploadScoreLaterHash="ab12"/>'
    '</levels><playerAbility><item name="dash" value="1"/></playerAbility>'
    '<hasSeenTutorialView><item name="v_tut_shoot" value="1"/></hasSeenTutorialView>'
    '<inputScheme><action name="jump" value="a"/><action name="shoot" value="x"/></inputScheme>'
    '<inputKeyMap><action name="jump" keycode="32"/><action name="left" keycode="263"/></inputKeyMap></savedata>'
)

ATLAS = """<?xml version="1.0" encoding="UTF-8"?>
<atlas version="1" w="1024" h="512">
  <image name="solidfill" x="258" y="0" w="16" h="16"/>
  <image name="brush1_ground" x="0" y="0" w="256" h="256"/>
  <image name="hud_bullet_red" x="300.5" y="10" w="12" h="24"/>
</atlas>
"""

PALETTE = """<?xml version="1.0" encoding="UTF-8"?>
<palette>
  <item name="background" colour="cf29a5"/>
  <item name="glow" colour="f547de" alpha="0.5"/>
  <list name="sparks" alpha="1">
    <item colour="ff0000"/>
    <item colour="00ff00" alpha="0.25"/>
  </list>
  <palette name="world1">
    <item name="background" colour="102030"/>
  </palette>
</palette>
"""

LAYOUT = """{
  "skins": {
    "default": {
      "World_1_Parallax_0": {
        "World_1_Parallax_0": { "x": 0, "y": 0, "width": 240, "height": 135 }
      },
      "Cloud": { "cloud": { "x": -120.5, "y": 40, "width": 64, "height": 32, "scaleX": 2, "color": "ffffff80" } }
    }
  }
}
"""

TABLE = """##,name,hp,speed,damage
# EnemyInfo
grunt,Grunt,10,2.5,1
charger,"Charger, fast",25,-4,2

# Other
##,key,value
a,1,
b,,x
"""

TEXT = "Chain hits\tinto combos!\nS+ to D. 日本語のテキスト 한국어 Съешь -- a/b\r\n\xa0end"

SKELETON = """{
  "skeleton": { "spine": "3.8" },
  "bones": [
    { "name": "root" },
    { "name": "body", "parent": "root", "length": 40, "y": 20, "rotation": 90 },
    { "name": "arm", "parent": "body", "length": 20, "x": 30, "rotation": -45, "scaleX": 1.5 }
  ],
  "slots": [
    { "name": "body", "bone": "body", "attachment": "body" },
    { "name": "arm", "bone": "arm", "color": "ff8080ff", "attachment": "arm" }
  ],
  "skins": {
    "default": {
      "body": { "body": { "x": 10, "width": 40, "height": 60 } },
      "arm": {
        "arm": { "type": "mesh", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2],
                 "vertices": [0, 0, 20, 0, 20, 10], "hull": 3 },
        "hand": { "type": "point", "x": 20 }
      }
    },
    "red": { "body": { "body": { "path": "body_red", "width": 40, "height": 60 } } }
  },
  "events": { "step": { "int": 1, "float": 0.5, "string": "left" } },
  "animations": {
    "idle": {
      "bones": {
        "body": { "rotate": [ { "time": 0, "angle": 0 }, { "time": 0.5, "angle": 15, "curve": "stepped" },
                              { "time": 1, "angle": 0 } ],
                  "translate": [ { "time": 0, "x": 0, "y": 0 }, { "time": 1, "x": 5, "y": -3 } ] },
        "arm": { "scale": [ { "time": 0, "x": 1, "y": 1 }, { "time": 0.4, "x": 1.2, "y": 0.8 } ] }
      },
      "slots": { "arm": { "color": [ { "time": 0, "color": "ffffffff" }, { "time": 1, "color": "ff000080" } ],
                          "attachment": [ { "time": 0.5, "name": "hand" }, { "time": 0.9, "name": null } ] } },
      "events": [ { "time": 0.25, "name": "step" }, { "time": 0.75, "name": "step", "string": "right" } ],
      "drawOrder": [ { "time": 0.5, "offsets": [ { "slot": "arm", "offset": -1 } ] } ]
    },
    "wave": { "bones": { "arm": { "rotate": [ { "time": 0, "angle": -30, "curve": [0.25, 0, 0.75, 1] },
                                              { "time": 0.3, "angle": 60 } ] } } }
  }
}
"""

BANK = """{
  "format": "quelvaro-bank",
  "version": 1,
  "buses": ["SFX", "Music"],
  "events": [
    { "path": "player/punch", "bus": "SFX", "loop": false, "fadeOut": 0.05,
      "parameters": ["index", "pitch"], "variantParameter": "index",
      "samples": ["samples/tone.wav", "samples/tone.wav"] },
    { "path": "music/title", "bus": "Music", "loop": true, "samples": ["samples/tone.wav"] }
  ]
}
"""


# ---- WAV --------------------------------------------------------------------------

def wav(channels, bits, rate, frames, extensible=False):
    block = channels * bits // 8
    if extensible:
        fmt = struct.pack("<HHIIHHHHIH14s", 0xFFFE, channels, rate, rate * block, block, bits, 22, bits, 4, 1,
                          b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71")
    else:
        fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * block, block, bits)
    samples = bytearray()
    for i in range(frames * channels):
        v = (i * 37) % 256 - 128
        samples += struct.pack("<b", v) if bits == 8 else struct.pack("<h", v * 200)
    if bits == 8:
        samples = bytes((b + 128) % 256 for b in samples)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"LIST" + struct.pack("<I", 4) + b"INFO"
    body += b"data" + struct.pack("<I", len(samples)) + bytes(samples)
    if len(samples) % 2:
        body += b"\x00"
    return b"RIFF" + struct.pack("<I", len(body)) + body


# ---- PNG --------------------------------------------------------------------------

def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def png(width, height, colour_type, depth, rows, extra=b"", interlace=0):
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + extra + png_chunk(b"IDAT", zlib.compress(raw))
            + png_chunk(b"IEND", b""))


def pngs():
    rgba_rows = [b"".join(bytes([x * 60, y * 60, 128, 200]) for x in range(4)) for y in range(3)]
    grey16_rows = [b"".join(struct.pack(">H", (x + y) * 9000) for x in range(5)) for y in range(2)]
    palette = png_chunk(b"PLTE", bytes([255, 0, 0, 0, 255, 0, 0, 0, 255])) + png_chunk(b"tRNS", bytes([255, 128]))
    indexed_rows = [bytes([(x + y) % 3 for x in range(4)]) for y in range(4)]
    # Interlaced grey and alpha, 2 x 2: the seven passes hold pixels (0,0), (1,0)... as Adam7 orders them.
    grey_alpha_rows = [bytes([10, 255]), bytes([20, 128]), bytes([30, 64, 40, 0])]
    return {
        "rgba.png": png(4, 3, 6, 8, rgba_rows),
        "grey16.png": png(5, 2, 0, 16, grey16_rows),
        "indexed.png": png(4, 4, 3, 8, indexed_rows, palette),
        "grey-alpha-interlaced.png": png(2, 2, 4, 8, grey_alpha_rows, interlace=1),
    }


# ---- resource pack ------------------------------------------------------------------

def pack():
    path = os.path.join(SEEDS, "pack", "pack.zip")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w") as z:
        info = zipfile.ZipInfo("a.txt", date_time=(2020, 1, 1, 0, 0, 0))
        z.writestr(info, "hello pack\n" * 4, compress_type=zipfile.ZIP_DEFLATED)
        info = zipfile.ZipInfo("data/b.xml", date_time=(2020, 1, 1, 0, 0, 0))
        z.writestr(info, "<root a='1'/>", compress_type=zipfile.ZIP_STORED)
        info = zipfile.ZipInfo("c.png", date_time=(2020, 1, 1, 0, 0, 0))
        z.writestr(info, pngs()["rgba.png"], compress_type=zipfile.ZIP_STORED)


# ---- fonts --------------------------------------------------------------------------

def checksum(data):
    data += b"\x00" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def sfnt_tables(fonts):
    """Lays out one or more faces (each a (version, {tag: bytes})) as a font or a
    collection; table offsets count from the start of the file."""
    count = len(fonts)
    header = b""
    if count > 1:
        header_size = 12 + 4 * count
    else:
        header_size = 0
    directories = [12 + 16 * len(tables) for _, tables in fonts]
    offset = header_size + sum(directories)
    body = b""
    face_offsets = []
    layouts = []
    for version, tables in fonts:
        records = []
        for tag in sorted(tables):
            data = tables[tag]
            records.append((tag, checksum(data), offset + len(body), len(data)))
            body += data + b"\x00" * (-len(data) % 4)
        layouts.append((version, records))
    out = b""
    position = header_size
    for version, records in layouts:
        face_offsets.append(position)
        n = len(records)
        power = 1
        while power * 2 <= n:
            power *= 2
        directory = struct.pack(">IHHHH", version, n, power * 16, power.bit_length() - 1, n * 16 - power * 16)
        for tag, check, at, length in records:
            directory += tag.encode("latin-1") + struct.pack(">III", check, at, length)
        out += directory
        position += len(directory)
    if count > 1:
        header = b"ttcf" + struct.pack(">II", 0x00010000, count) + b"".join(struct.pack(">I", o) for o in face_offsets)
    return header + out + body


def common_tables(glyph_count, advances, loca_long=1):
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, 1000, 0, 0,
                       0, -200, 900, 800, 0, 8, 2, loca_long, 0)
    hhea = struct.pack(">IhhhHhhhhhh8xhH", 0x00010000, 800, -200, 90, max(advances), 0, 0, 900, 1, 0, 0, 0,
                       glyph_count)
    hmtx = b"".join(struct.pack(">Hh", a, 50) for a in advances)
    # Format 4: 'A', 'B', 'C' map to glyphs 1, 2, 3; U+65E5 to glyph 2.
    segments = [(0x41, 0x43, 1 - 0x41), (0x65E5, 0x65E5, (2 - 0x65E5) & 0xFFFF), (0xFFFF, 0xFFFF, 1)]
    n = len(segments)
    body = struct.pack(">HHHH", n * 2, 4, 1, n * 2 - 4)
    body += b"".join(struct.pack(">H", end) for _, end, _ in segments) + b"\x00\x00"
    body += b"".join(struct.pack(">H", start) for start, _, _ in segments)
    body += b"".join(struct.pack(">H", delta & 0xFFFF) for _, _, delta in segments)
    body += b"\x00\x00" * n
    sub = struct.pack(">HHH", 4, 6 + len(body), 0) + body
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    name = struct.pack(">HHH", 0, 0, 6)
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 0, 0, 0, 0, 0)
    return {"head": head, "hhea": hhea, "hmtx": hmtx, "cmap": cmap, "name": name, "post": post}


def simple_glyph(contours):
    points = [p for c in contours for p in c]
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    data = struct.pack(">hhhhh", len(contours), min(xs), min(ys), max(xs), max(ys))
    end = -1
    for c in contours:
        end += len(c)
        data += struct.pack(">H", end)
    data += struct.pack(">H", 0)  # no instructions
    data += bytes([0x01]) * len(points)  # on curve, 16-bit deltas
    last = 0
    for x in xs:
        data += struct.pack(">h", x - last)
        last = x
    last = 0
    for y in ys:
        data += struct.pack(">h", y - last)
        last = y
    return data


def truetype_face():
    box = simple_glyph([[(50, 0), (50, 700), (450, 700), (450, 0)], [(100, 50), (400, 50), (400, 650), (100, 650)]])
    triangle = simple_glyph([[(0, 0), (300, 700), (600, 0)]])
    square = simple_glyph([[(100, 0), (100, 600), (700, 600), (700, 0)]])
    # 'C': the triangle, and the square moved up by 100.
    compound = struct.pack(">hhhhh", -1, 0, 0, 800, 700)
    compound += struct.pack(">HHhh", 0x0001 | 0x0002 | 0x0020, 1, 0, 0)
    compound += struct.pack(">HHhh", 0x0001 | 0x0002, 2, 0, 100)
    glyphs = [box, triangle, square, compound]
    glyf = b""
    loca = []
    for g in glyphs:
        loca.append(len(glyf))
        glyf += g + b"\x00" * (-len(g) % 4)
    loca.append(len(glyf))
    tables = common_tables(len(glyphs), [500, 600, 800, 800])
    tables["glyf"] = glyf
    tables["loca"] = b"".join(struct.pack(">I", o) for o in loca)
    tables["maxp"] = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, len(glyphs), 8, 2, 7, 2, 2, 0, 0, 0, 0, 0, 0, 2, 1)
    # Kerning: 'A' before 'B' closes up by 50 units.
    kern_pairs = struct.pack(">HHh", 1, 2, -50)
    sub = struct.pack(">HHHHHHH", 0, 14 + len(kern_pairs), 0x0001, 1, 6, 0, 0) + kern_pairs
    tables["kern"] = struct.pack(">HH", 0, 1) + sub
    return (0x00010000, tables)


def cff_number(v):
    if -107 <= v <= 107:
        return bytes([v + 139])
    if 108 <= v <= 1131:
        v -= 108
        return bytes([v // 256 + 247, v % 256])
    if -1131 <= v <= -108:
        v = -v - 108
        return bytes([v // 256 + 251, v % 256])
    return b"\x1c" + struct.pack(">h", v)


def cff_index(items):
    if not items:
        return b"\x00\x00"
    offsets = [1]
    for item in items:
        offsets.append(offsets[-1] + len(item))
    size = 1 if offsets[-1] < 256 else 2
    packed = b"".join(offset.to_bytes(size, "big") for offset in offsets)
    return struct.pack(">HB", len(items), size) + packed + b"".join(items)


def cff_face():
    def path(start, lines):
        out = b"".join(cff_number(v) for v in start) + bytes([21])  # rmoveto
        out += b"".join(cff_number(v) for v in lines) + bytes([5])  # rlineto
        return out + bytes([14])  # endchar

    glyphs = [
        bytes([14]),
        path((0, 0), (300, 700, 300, -700)),
        path((100, 0), (600, 0, 0, 600, -600, 0)),
        path((50, 50), (200, 0, 0, 200)),
    ]
    private = cff_number(0) + bytes([21])  # nominalWidthX 0
    name_index = cff_index([b"Fuzz"])
    top_size = 5 + 1 + 5 + 5 + 1
    top_index_size = 2 + 1 + 2 + top_size
    string_index = cff_index([])
    subrs_index = cff_index([])
    charstrings = cff_index(glyphs)
    charstrings_at = 4 + len(name_index) + top_index_size + len(string_index) + len(subrs_index)
    private_at = charstrings_at + len(charstrings)

    def int5(v):
        return b"\x1d" + struct.pack(">i", v)

    top = int5(charstrings_at) + bytes([17]) + int5(len(private)) + int5(private_at) + bytes([18])
    assert len(top) == top_size
    cff = bytes([1, 0, 4, 1]) + name_index + cff_index([top]) + string_index + subrs_index + charstrings + private
    tables = common_tables(len(glyphs), [500, 600, 800, 400])
    tables["CFF "] = cff
    tables["maxp"] = struct.pack(">IH", 0x00005000, len(glyphs))
    return (0x4F54544F, tables)


# ---- the game's own files: levels, scripts, HUD layouts, tables, store files ----------

def repo_file(path):
    with open(os.path.join(ROOT, path), "rb") as f:
        return f.read()


# A few levels of each kind: the tutorial, a plain stage, the one with every
# trap, a boss level and one of the last world; and three checker fixtures.
LEVELS = [("0_tutorial", "data/levels/0_tutorial"), ("1_1", "data/levels/1_1"), ("1_2", "data/levels/1_2"),
          ("1_boss", "data/levels/1_boss"), ("4_3", "data/levels/4_3"),
          ("1_2", "tests/levelcheck/fixtures/add_zone_narrow/1_2"),
          ("1_2", "tests/levelcheck/fixtures/begin_rnd_without_end_rnd/1_2"),
          ("1_1", "tests/levelcheck/fixtures/solid_too_wide/1_1")]
SCRIPTS = ["data/levels/1_1.txt", "data/levels/2_boss.txt", "data/levels/3_2.txt",
           "tests/levelcheck/fixtures/run_cycle/1_2.txt", "tests/levelcheck/fixtures/block_without_end/1_2.txt"]
HUD_LAYOUTS = ["player", "enemy_hp_sm", "enemy_hp_md", "enemy_hp_he", "enemy_hp_boss"]
SCORE_TABLES = ["data/level_score.dat", "tests/levelcheck/fixtures/score_not_falling/level_score.dat",
                "tests/levelcheck/fixtures/score_s_zero/level_score.dat"]


def without_section(table, section):
    """The table without one "# Section" and its rows (up to the next section)."""
    out, skipping = [], False
    for line in table.split(b"\n"):
        if line.startswith(b"# "):
            skipping = line.strip() == b"# " + section
        if not skipping:
            out.append(line)
    return b"\n".join(out)


def game_files():
    for level_id, base in LEVELS:
        name = base.replace("/", "_").replace("tests_levelcheck_fixtures_", "fixture_").replace("data_levels_", "")
        write("level", name + ".lvl", level_id.encode() + b"\n" + repo_file(base + ".xml") + b"\0" +
              repo_file(base + ".txt"))
    # One brush of another world's set: its atlas shares a texture page with
    # 1_1's own, and loading it once freed the regions of the brushes before.
    xml = repo_file("data/levels/1_1.xml")
    last = xml.rindex(b"brush1_texture_brick")
    write("level", "1_1_other_worlds_brush.lvl", b"1_1\n" + xml[:last] + b"brush2" + xml[last + len(b"brush1"):] +
          b"\0" + repo_file("data/levels/1_1.txt"))
    for script in SCRIPTS:
        write("level_script", script.replace("/", "_").replace("tests_levelcheck_fixtures_", "fixture_")
              .replace("data_levels_", ""), repo_file(script))
    for layout in HUD_LAYOUTS:
        write("hud_layout", layout + ".hud", layout.encode() + b"\n" + repo_file("data/gfx/hud/" + layout + ".xml"))
    enemies = repo_file("data/enemy.dat")
    write("enemy_table", "enemy.dat", enemies)
    # Without its walking section every idle reads 0 frames: the repair must
    # give a wait that lasts, and no enemy's update may run for ever.
    write("enemy_table", "no-walking-info.dat", without_section(enemies, b"WalkingInfo"))
    write("attack_table", "player.dat", repo_file("data/player.dat"))
    for table in SCORE_TABLES:
        write("score_table", table.replace("/", "_").replace("tests_levelcheck_fixtures_", "fixture_")
              .replace("data_", ""), repo_file(table))
    # Par minutes past the int range once overflowed the par in frames.
    write("score_table", "huge-par.dat", re.sub(rb"\n1_1,[^\n]*", b"\n1_1,17600,13200,8800,4400,2147483647,59",
                                                 repo_file("data/level_score.dat")))
    # The store's files as it writes them: user, users, achievements, 1_2's board.
    board = "quelvaro-store leaderboard 1\ndescending\t1\n" + "".join(
        "%d\t%d\n" % (n, 1000 - 10 * n) for n in range(1, 16))
    store = ["quelvaro-store user 1\n8\tPlayer\n",
             "quelvaro-store users 1\n3\t1\tThree\n12\t1\tTwelve\n5\t0\tFive\n",
             "quelvaro-store achievements 1\nAch_Combo20\nAch_BulletEater\n",
             board]
    write("store_files", "all.store", "\0".join(store))
    write("store_files", "no-user.store", "\0".join([""] + store[1:]))
    write("store_files", "damaged.store", "\0".join(["quelvaro-store user 1\n-5\tMe\n", "<xml/>",
                                                     "quelvaro-store achievements 1\nAch_A\tAch_B\n",
                                                     board.replace("\t1000", "\tten")]))


def main():
    write("save_file", "full.xml", SAVE + "\x00")
    write("save_file", "old-version.xml", "<savedata><version>9</version><soundVolume>12</soundVolume></savedata>")
    write("atlas", "atlas.xml", ATLAS)
    write("palette", "palette.xml", PALETTE)
    write("layout", "layout.json", LAYOUT)
    write("table", "table.dat", TABLE)
    write("text", "mixed.txt", TEXT)
    write("skeleton", "skeleton.json", SKELETON)
    write("bank", "bank.json", BANK)
    write("wav", "mono16.wav", wav(1, 16, 22050, 12))
    write("wav", "stereo8.wav", wav(2, 8, 8000, 9))
    write("wav", "extensible.wav", wav(2, 16, 44100, 4, extensible=True))
    for name, data in pngs().items():
        write("png", name, data)
    pack()
    truetype = truetype_face()
    cff = cff_face()
    write("font", "truetype.ttf", sfnt_tables([truetype]))
    write("font", "cff.otf", sfnt_tables([cff]))
    write("font", "collection.ttc", sfnt_tables([cff, truetype]))
    game_files()


if __name__ == "__main__":
    main()
