#!/usr/bin/env python3
"""Shared reader of Pictavo's content tables (categories.tsv, puzzles.tsv, labels.tsv).

The tables in this folder are the one source of the game's puzzle content. This module reads them
and turns them into what the build scripts need: the language files (make_languages.py), the list of
pictures to draw (make_pictures.sh) and the code points of the emoji font (make_emoji_font.sh).

Run as a script it prints job lists for the shell scripts:
  content.py picture-jobs      one line per picture: out-file, kind, colours, emoji slugs
  content.py emoji-codepoints  the code points the emoji font must hold, comma-separated hex
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# Language file name (without .json) -> column suffix in the tables.
LANGUAGES = ["english", "spanish", "turkish", "german", "french", "portuguese"]

# The CLDR locale whose emoji annotations name the pictures in each language ("pt" is Brazil's).
CLDR_LOCALES = {
    "english": "en", "spanish": "es", "turkish": "tr",
    "german": "de", "french": "fr", "portuguese": "pt",
}

# The letters of each language's alphabet.
ALPHABETS = {
    "english": list("abcdefghijklmnopqrstuvwxyz"),
    "spanish": list("abcdefghijklmnñopqrstuvwxyz"),
    "turkish": list("abcçdefgğhıijklmnoöprsştuüvyz"),
    "german": list("abcdefghijklmnopqrstuvwxyz"),
    "french": list("abcdefghijklmnopqrstuvwxyz"),
    "portuguese": list("abcdefghijklmnopqrstuvwxyz"),
}

# Letters an answer may contain besides its alphabet: accented vowels and the like, which are not
# letters of their own in the alphabet but tiles of their own on the board.
EXTRA_ANSWER_LETTERS = {
    "english": "",
    "spanish": "áéíóúü",
    "turkish": "",
    "german": "äöü",
    "french": "àâçéèêëîïôû",
    "portuguese": "áâãàçéêíóôõú",
}

# Letters no plain-ASCII word has: a tile showing one of them must not tell the player that it
# belongs to the answer, so they are filler letters too (see filler_letters).
SPECIAL_LETTERS = {lang: sorted({c for c in ALPHABETS[lang] + list(EXTRA_ANSWER_LETTERS[lang])
                                 if not ("a" <= c <= "z")})
                   for lang in ALPHABETS}


def filler_letters(lang):
    """The filler letters of the board (randomLetters): the alphabet, twice where the language has
    extra answer letters, followed by those extra letters once. The board draws its fillers from
    this list without putting any back, so every accented letter turns up as a decoy, half as often
    as a plain letter: a board is not strewn with accents, yet one on it tells nothing."""
    extra = [c for c in EXTRA_ANSWER_LETTERS[lang] if c not in ALPHABETS[lang]]
    return ALPHABETS[lang] * (2 if extra else 1) + extra


# Emoji the game shows outside the puzzles (reminder notifications and interface texts); the font
# subset keeps them next to the pictograph emoji of the puzzles.
UI_EMOJI_CODEPOINTS = [
    0x1F914, 0x1F913, 0x270F, 0xFE0F, 0x1F4E6, 0x1F61B, 0x1F622, 0x1F577,
    0x1F468, 0x200D, 0x1F4BC, 0x1F60E, 0x1F92F,
]

CATEGORY_FILE = os.path.join(HERE, "categories.tsv")
PUZZLE_FILE = os.path.join(HERE, "puzzles.tsv")
LABEL_FILE = os.path.join(HERE, "labels.tsv")

RESOURCES_DIR = os.path.join(ROOT, "assets", "Resources")
STREAMING_DIR = os.path.join(ROOT, "assets", "StreamingAssets")
EMOJI_FONT = os.path.join(ROOT, "assets", "fonts", "PictavoEmoji.ttf")

NPM_DIR = os.environ.get("PICTAVO_NPM_DIR", "/tmp/pictavo-npm")
FLUENT_SVG_DIR = os.path.join(NPM_DIR, "node_modules", "fluentui-emoji", "icons", "modern")
CLDR_DIR = os.path.join(NPM_DIR, "node_modules", "cldr-annotations-full", "annotations")
CLDR_EN_FILE = os.path.join(CLDR_DIR, "en", "annotations.json")


class ContentError(Exception):
    pass


def read_tsv(path):
    """Rows of a tab-separated table as dicts; lines starting with '#' are comments."""
    rows = []
    header = None
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
                continue
            if len(cells) != len(header):
                raise ContentError(f"{os.path.basename(path)}:{lineno}: {len(cells)} columns, "
                                   f"expected {len(header)}")
            row = dict(zip(header, cells))
            row["_line"] = lineno
            rows.append(row)
    return rows


def cell(value):
    """A table cell with '-' meaning empty."""
    return None if value in ("", "-") else value


def parse_range(value, where):
    value = cell(value)
    if value is None:
        return None
    m = re.fullmatch(r"(\d+),(\d+)", value)
    if not m:
        raise ContentError(f"{where}: pre-filled range must be 'start,count', got {value!r}")
    return [int(m.group(1)), int(m.group(2))]


def parse_rivals(value, where):
    """The rivals cell: the other words a native player would type for the picture, as
    [(language, word)], items "language word" separated by "; "; the word may hold spaces."""
    value = cell(value)
    names = []
    if value is None:
        return names
    for item in value.split("; "):
        lang, _, word = item.strip().partition(" ")
        if lang not in LANGUAGES or not word:
            raise ContentError(f"{where}: rivals items must read 'language word', got {item!r}")
        names.append((lang, word))
    return names


def parse_display(value, where):
    """The display cell: {language: form}, the answer as the language writes it where plain lower
    case is wrong (German nouns, names, the ß the tiles write as SS), items "language Form"
    separated by "; "."""
    value = cell(value)
    forms = {}
    if value is None:
        return forms
    for item in value.split("; "):
        lang, _, form = item.strip().partition(" ")
        if lang not in LANGUAGES or not form or lang in forms:
            raise ContentError(f"{where}: display items must read 'language Form', once per language, got {item!r}")
        forms[lang] = form
    return forms


def parse_waivers(value, where):
    """The waivers cell: {(language, word): reason}. Each item is "language word: reason", items
    separated by "; "; the word may hold spaces."""
    value = cell(value)
    waivers = {}
    if value is None:
        return waivers
    for item in value.split("; "):
        m = re.fullmatch(r"([a-z]+) ([^:]+): (.+)", item.strip())
        if not m or m.group(1) not in LANGUAGES:
            raise ContentError(f"{where}: a waiver must read 'language word: reason', got {item!r}")
        waivers[(m.group(1), m.group(2))] = m.group(3)
    return waivers


def load_categories():
    cats = []
    for row in read_tsv(CATEGORY_FILE):
        cats.append({
            "name": row["name"],
            "order": int(row["order"]),
            "colour": row["colour"],
            "thumbnail": row["thumbnail"],
            "localizedName": {lang: row[lang] for lang in LANGUAGES},
        })
    return sorted(cats, key=lambda c: c["order"])


def load_puzzles():
    """Puzzles grouped by category name, numbered from 1 in table order."""
    by_cat = {}
    for row in read_tsv(PUZZLE_FILE):
        where = f"puzzles.tsv:{row['_line']}"
        cat = row["category"]
        levels = by_cat.setdefault(cat, [])
        image_text = cell(row["imageText"])
        picture = cell(row["picture"]) or image_text
        if picture is None:
            raise ContentError(f"{where}: a puzzle needs a picture or an imageText")
        levels.append({
            "number": len(levels) + 1,
            "picture": picture,
            "imageText": image_text,
            "cost": int(row["cost"]),
            "answer": {lang: row[lang] for lang in LANGUAGES},
            "openRange": {lang: parse_range(row["open_" + lang], where) for lang in LANGUAGES},
            "rivals": parse_rivals(row.get("rivals", "-"), where),
            "waivers": parse_waivers(row.get("waivers", "-"), where),
            "display": parse_display(row.get("display", "-"), where),
            "where": where,
        })
    return by_cat


def load_labels():
    labels = []
    for row in read_tsv(LABEL_FILE):
        labels.append({"key": int(row["key"]), "id": row["id"],
                       "text": {lang: row[lang] for lang in LANGUAGES}})
    return labels


# ---------------------------------------------------------------------------------------- emoji

ZWJ = 0x200D
VS16 = 0xFE0F
KEYCAP = 0x20E3


def _is_modifier(cp):
    return 0x1F3FB <= cp <= 0x1F3FF


def _is_tag(cp):
    return 0xE0020 <= cp <= 0xE007F


def split_emoji(text):
    """Split a line of emoji into emoji (keeping ZWJ sequences, variation selectors, skin tones,
    keycaps, tag sequences and flag pairs together)."""
    out = []
    cps = [ord(c) for c in text]
    i = 0
    while i < len(cps):
        start = i
        i += 1
        # regional indicator pair (flags)
        if 0x1F1E6 <= cps[start] <= 0x1F1FF and i < len(cps) and 0x1F1E6 <= cps[i] <= 0x1F1FF:
            i += 1
        while i < len(cps):
            cp = cps[i]
            if cp == VS16 or cp == KEYCAP or _is_modifier(cp) or _is_tag(cp):
                i += 1
            elif cp == ZWJ and i + 1 < len(cps):
                i += 2
            else:
                break
        out.append("".join(chr(c) for c in cps[start:i]))
    return out


def emoji_codepoints(emoji):
    return [ord(c) for c in emoji]


_cldr_names = None


def cldr_english_names():
    global _cldr_names
    if _cldr_names is None:
        if not os.path.exists(CLDR_EN_FILE):
            raise ContentError(f"{CLDR_EN_FILE} is missing: install npm cldr-annotations-full into "
                               f"{NPM_DIR} (make_pictures.sh does)")
        with open(CLDR_EN_FILE, encoding="utf-8") as f:
            data = json.load(f)["annotations"]["annotations"]
        _cldr_names = {k: v["tts"][0] for k, v in data.items() if v.get("tts")}
    return _cldr_names


_cldr_annotations = {}


def cldr_annotations(lang):
    """{emoji: [names]} of one language from CLDR: the short name first, then the keywords, in
    lower case. Keys drop U+FE0F as CLDR does."""
    if lang not in _cldr_annotations:
        path = os.path.join(CLDR_DIR, CLDR_LOCALES[lang], "annotations.json")
        if not os.path.exists(path):
            raise ContentError(f"{path} is missing: install npm cldr-annotations-full into {NPM_DIR} "
                               f"(tools/content/install_npm.sh does)")
        with open(path, encoding="utf-8") as f:
            data = json.load(f)["annotations"]["annotations"]
        names = {}
        for key, v in data.items():
            words = []
            for w in v.get("tts", []) + v.get("default", []):
                w = w.strip().lower()
                if w and w not in words:
                    words.append(w)
            names[key] = words
        _cldr_annotations[lang] = names
    return _cldr_annotations[lang]


def emoji_names(lang, emoji):
    names = cldr_annotations(lang)
    return names.get(emoji.replace(chr(VS16), "")) or names.get(emoji) or []


def emoji_slug(emoji):
    """File name (without .svg) of the Fluent Emoji picture of one emoji.

    Fluent names its pictures after the emoji's English name: "cloud with rain" -> cloud-with-rain;
    people and hands that come in skin tones have a "-default" picture."""
    if emoji.startswith("@"):
        return emoji[1:]
    key = emoji.replace(chr(VS16), "")
    names = cldr_english_names()
    name = names.get(key) or names.get(emoji)
    if name is None:
        raise ContentError(f"no English name for emoji {emoji!r} "
                           f"({' '.join('U+%04X' % cp for cp in emoji_codepoints(emoji))})")
    slug = re.sub(r"[^a-z0-9]+", "-", name.lower().replace("’", "").replace("'", "")).strip("-")
    for candidate in (slug, slug + "-default"):
        if os.path.exists(os.path.join(FLUENT_SVG_DIR, candidate + ".svg")):
            return candidate
    raise ContentError(f"no Fluent Emoji picture {slug}.svg for {emoji!r} in {FLUENT_SVG_DIR}")


def picture_emoji(picture):
    """The emoji of a puzzle's picture column: one emoji, several side by side, or '@slug' names
    separated by spaces."""
    if picture.startswith("@"):
        return picture.split()
    return [e for e in split_emoji(picture.replace(" ", ""))]


# ----------------------------------------------------------------------------------- colours

def hex_to_rgb(colour):
    colour = colour.lstrip("#")
    return tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))


def mix_with_white(colour, amount_white):
    r, g, b = hex_to_rgb(colour)
    mix = [round(c * (1 - amount_white) + 255 * amount_white) for c in (r, g, b)]
    return "#%02X%02X%02X" % tuple(mix)


# ---------------------------------------------------------------------------- language files

def build_language(lang, categories=None, puzzles=None, labels=None):
    """The language file of one language, as the game reads it."""
    categories = categories if categories is not None else load_categories()
    puzzles = puzzles if puzzles is not None else load_puzzles()
    labels = labels if labels is not None else load_labels()
    tasks = []
    for cat in categories:
        levels = []
        for p in puzzles.get(cat["name"], []):
            level = {"number": p["number"], "rightAnswer": p["answer"][lang]}
            if lang in p["display"]:
                level["displayAnswer"] = p["display"][lang]
            if p["imageText"] is not None:
                level["imageText"] = p["imageText"]
            level["cost"] = p["cost"]
            if p["openRange"][lang] is not None:
                level["openRange"] = list(p["openRange"][lang])
            levels.append(level)
        tasks.append({
            "name": cat["name"],
            "localizedName": cat["localizedName"][lang],
            "gameType": 0,
            "orderNumber": cat["order"],
            "Levels": levels,
        })
    items = [{"key": l["key"], "value": l["text"][lang]} for l in sorted(labels, key=lambda l: l["key"])]
    return {"tasksData": tasks, "gameItems": items, "randomLetters": filler_letters(lang)}


def dump_json(obj):
    return json.dumps(obj, ensure_ascii=False, indent=2) + "\n"


def language_path(lang):
    return os.path.join(STREAMING_DIR, lang + ".json")


# ------------------------------------------------------------------------------ job listings

def picture_jobs():
    """(out path relative to the repository, kind, top colour, bottom colour, slugs) per picture."""
    jobs = []
    puzzles = load_puzzles()
    for cat in load_categories():
        top = mix_with_white(cat["colour"], 0.90)
        bottom = mix_with_white(cat["colour"], 0.70)
        for p in puzzles.get(cat["name"], []):
            slugs = [emoji_slug(e) for e in picture_emoji(p["picture"])]
            out = f"assets/Resources/{cat['name']}/{p['number']}.png"
            jobs.append((out, "card", top, bottom, slugs))
        jobs.append((f"assets/Resources/Thumbnail/{cat['name']}.png", "thumb", top, bottom,
                     [emoji_slug(cat["thumbnail"])]))
    return jobs


def font_codepoints():
    cps = set(UI_EMOJI_CODEPOINTS)
    for levels in load_puzzles().values():
        for p in levels:
            if p["imageText"]:
                cps.update(emoji_codepoints(p["imageText"]))
    return sorted(cps)


def main(argv):
    if len(argv) != 2 or argv[1] not in ("picture-jobs", "emoji-codepoints"):
        print(__doc__, file=sys.stderr)
        return 2
    try:
        if argv[1] == "picture-jobs":
            for out, kind, top, bottom, slugs in picture_jobs():
                print("\t".join([out, kind, top, bottom] + slugs))
        else:
            print(",".join("%04X" % cp for cp in font_codepoints()))
    except ContentError as e:
        print(f"content error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
