#!/usr/bin/env python3
"""Checks Pictavo's finished puzzle content: the language files, the pictures and the emoji font.

  tools/content/check_content.py

It reads what the game reads (assets/StreamingAssets/*.json, assets/Resources, assets/fonts) and
checks every rule the puzzles must follow:
- the file layout: field names, UTF-8 written as itself, two-space indentation, key 11 left out;
- at least twelve categories with lower-case ASCII keys, the same keys, order and puzzle counts in
  every language, at least 25 puzzles each, numbered 1, 2, ...;
- answers: lower case, one to three words separated by single spaces, each word at most 9 letters,
  3 to 13 letters in all, letters of the language only, and slots that fit the answer rows;
- a mix of one-, two- and three-word answers in every language;
- pictographs: 2 or 3 emoji, in the same puzzles in every language, about four per category;
- pre-filled ranges: inside one word, never over a space, never the whole answer;
- rewards: 0 (default) or 15 or 20, the same in every language;
- the difficulty curve of each category: five short one-word answers first, harder answers later,
  rewards rising with them, pre-filled letters only where an answer is long or where they tell the
  answer from another name of the picture (printed per category);
- same-length rivals: another name of the picture (CLDR's names and keywords of its emoji in that
  language, and the words players type for it in the puzzle's rivals column) with the answer's
  word lengths must be told apart by a pre-filled letter; only a CLDR word may be waived, with one
  of the reasons of WAIVER_REASONS in the puzzle's waivers column;
- the answer is not on screen: no answer word is, or shares a stem of four letters with, a word of
  its category's name, which the board's header shows;
- no answer twice in one language, across all categories;
- no ß or œ in an answer (the tiles show capitals; a display form keeps the written spelling);
- display forms: only outside English, each spelling its answer and differing from it;
- decoys: every letter an answer holds is a filler letter too, and each accented or special letter
  comes from the fillers often enough that a tile showing it gives nothing away;
- labels: every key, placeholders and all-caps style kept in every language; French spacing (a narrow
  no-break space before ! ? ;, a no-break space before : and inside « »), no space before those marks
  in the other languages; each settings row fits its two lines; the reminders that tease an emoji
  line tease one of the game's pictographs (English keeps its own);
- filler letters: the language's whole alphabet and its extra answer letters;
- pictures: every puzzle picture (512x512), its level-grid copy (small/, 256x256) and thumbnail
  (256x256), all together within the picture budget;
- the emoji font: colour bitmaps present, every pictograph code point mapped, ZWJ sequences joined;
- the emoji pictures (assets/emoji): a picture for every emoji of every pictograph line;
- the language files are what make_languages.py makes from the tables now.
Exits 1 and lists every problem when one is found.
"""
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import unicodedata

try:
    from fontTools.ttLib import TTFont
except ImportError:  # Debian's fonttools lives in the system Python
    system_python = "/usr/bin/python3"
    if os.path.exists(system_python) and os.path.realpath(sys.executable) != os.path.realpath(system_python):
        os.execv(system_python, [system_python] + sys.argv)
    TTFont = None

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402

MIN_CATEGORIES = 12
MIN_PUZZLES_PER_CATEGORY = 25
MAX_WORDS = 3
MAX_WORD_LETTERS = 9
MIN_LETTERS, MAX_LETTERS = 3, 13
ROW_CELLS = 9  # nine 60-unit cells fill the 540 units of an answer row
ALLOWED_COSTS = {0, 15, 20}
PICTOGRAPHS_PER_CATEGORY = (3, 6)
PICTOGRAPH_EMOJI = (2, 3)
MIN_EACH_WORD_COUNT = 3  # answers of one, of two and of three words, per language


def element_type_keys():
    """The label keys the game reads: the numbers of ElementType in game/data/Records.h (gaps are
    fine), without the reserved 11."""
    with open(os.path.join(content.ROOT, "game", "data", "Records.h"), encoding="utf-8") as f:
        text = f.read()
    body = re.search(r"enum class ElementType[^{]*\{(.*?)\};", text, re.S).group(1)
    body = re.sub(r"//[^\n]*", "", body)
    return sorted(int(n) for n in re.findall(r"\w+\s*=\s*(\d+)", body) if int(n) != 11)


LABEL_KEYS = element_type_keys()
PICTURE_SIZE = (512, 512)
THUMBNAIL_SIZE = (256, 256)
GRID_PICTURE_SIZE = (256, 256)
MAX_PICTURE_BYTES = 12_000_000
MAX_ASSET_BYTES = 22_000_000  # the whole game must stay within 25 MB; the release program is ~2.5 MB
MAX_FONT_BYTES = 1_000_000
# The settings rows: a name and its state ("SOUND ON", "TEXT SIZE 150%") in Bold at 28 units, on
# at most two lines of the 320 units the row leaves beside its icon.
SETTING_NAMES = {"sound_label", "vibrate_label", "taptic_label", "text_size_label", "reduced_motion_label"}
SETTING_STATES = ("on_label", "off_label")
SETTING_FONT_SIZE, SETTING_WIDTH, SETTING_LINES = 28, 320, 2
TEXT_SIZE_SHOWN = "150\u202f%"  # the widest text size the row shows (TextSize::Shown, French)
TEASER_LABELS = {"reminder_guess_pencil_box", "reminder_guess_spider_man"}
NARROW_NBSP, NBSP = "\u202f", "\u00a0"
CATEGORY_KEYS = ["name", "localizedName", "gameType", "orderNumber", "Levels"]
LEVEL_KEYS = ["number", "rightAnswer", "displayAnswer", "imageText", "cost", "openRange"]
# Letters no answer holds. The tiles and slots show capitals: German writes ß as SS there (FUSSBALL,
# as the interface's TEXTGRÖSSE), and a French Œ tile could not be matched by a player typing OE, so
# no French answer holds œ. The display form keeps the written spelling (Fußball).
NO_TILE_LETTERS = "ßœ"
NO_TILE_REASON = "write ß as ss (the capitals of the tiles) with the spelling in the display form; choose a French answer without œ"


class Report:
    def __init__(self):
        self.problems = []
        self.checks = 0

    def check(self, ok, message):
        self.checks += 1
        if not ok:
            self.problems.append(message)
        return ok


# ----------------------------------------------------------------------------- answer layout

def slot_layout(answer):
    """Rows of the answer slots as the game lays them out.

    Returns (rows, slots, wrapped): rows as lists of cells ("slot" or "gap"), slots as
    (letter, position, word index) in answer order, and whether a row had to wrap. Position is the
    game's counter j, the one a pre-filled range refers to."""
    words = answer.split(" ")
    if len(words) < 3:
        layout = answer
    elif len(words[0]) + len(words[1]) + 1 > 8:
        layout = words[0] + " " + words[1] + "_" + words[2]
    else:
        layout = words[0] + "_" + words[1] + " " + words[2]
    rows = [[]]
    slots = []
    i = j = 0
    word = 0
    wrapped = False
    for c in layout:
        if c == "_":
            rows[-1].append("gap")
            word += 1
        elif c == " ":
            rows.append([])
            i = 0
            j += 1
            word += 1
        else:
            if i > 8:
                rows.append([])
                wrapped = True
                i = 0
            rows[-1].append("slot")
            slots.append((c, j, word))
            i += 1
            j += 1
    return rows, slots, wrapped


def check_answer(rep, where, lang, answer):
    if not rep.check(isinstance(answer, str) and answer != "", f"{where}: rightAnswer must be text"):
        return None
    rep.check(answer == answer.strip() and "  " not in answer,
              f"{where}: {answer!r} must have single spaces between words and none around them")
    rep.check(not any(c.isupper() for c in answer), f"{where}: {answer!r} must be lower case")
    words = answer.split()
    rep.check(1 <= len(words) <= MAX_WORDS, f"{where}: {answer!r} has {len(words)} words (1..{MAX_WORDS})")
    for w in words:
        rep.check(len(w) <= MAX_WORD_LETTERS,
                  f"{where}: word {w!r} of {answer!r} has {len(w)} letters (at most {MAX_WORD_LETTERS})")
    letters = "".join(words)
    rep.check(MIN_LETTERS <= len(letters) <= MAX_LETTERS,
              f"{where}: {answer!r} has {len(letters)} letters ({MIN_LETTERS}..{MAX_LETTERS})")
    allowed = set(content.ALPHABETS[lang]) | set(content.EXTRA_ANSWER_LETTERS[lang])
    bad = sorted({c for c in letters if c not in allowed})
    rep.check(not bad, f"{where}: {answer!r} has letters outside the {lang} alphabet: {''.join(bad)}")
    no_tile = sorted({c for c in letters if c in NO_TILE_LETTERS})
    rep.check(not no_tile, f"{where}: {answer!r} holds {''.join(no_tile)}: {NO_TILE_REASON}")
    rows, _, wrapped = slot_layout(answer)
    rep.check(not wrapped and all(len(r) <= ROW_CELLS for r in rows),
              f"{where}: {answer!r} does not fit the answer rows of {ROW_CELLS} cells")
    return words


def check_open_range(rep, where, answer, open_range):
    if not rep.check(isinstance(open_range, list) and len(open_range) == 2
                     and all(isinstance(v, int) and not isinstance(v, bool) for v in open_range),
                     f"{where}: openRange must be two whole numbers, got {open_range!r}"):
        return
    first, count = open_range
    words = answer.split(" ")
    if not rep.check(len(words) < 3, f"{where}: no pre-filled range on the three-word answer {answer!r}"):
        return
    rep.check(first >= 0 and count >= 1, f"{where}: openRange {open_range} needs start >= 0, count >= 1")
    _, slots, _ = slot_layout(answer)
    filled = [s for s in slots if first <= s[1] < first + count]
    rep.check(len(filled) == count,
              f"{where}: openRange {open_range} of {answer!r} leaves the answer or covers a space")
    rep.check(len({s[2] for s in filled}) <= 1, f"{where}: openRange {open_range} of {answer!r} spans two words")
    rep.check(len(filled) < len(slots), f"{where}: openRange {open_range} covers all of {answer!r}")
    # The game takes the pre-filled letters out of the answer list at the range start.
    with_spaces = list(answer)
    rep.check([c for c, _, _ in filled] == with_spaces[first:first + len(filled)],
              f"{where}: openRange {open_range} does not match the letters of {answer!r} at {first}")


def written_lower(lang, text):
    """The answer a display form spells, as the tiles hold it: lower case, ß as ss."""
    return lower(lang, text).replace("ß", "ss")


def check_display(rep, where, lang, answer, display):
    """A display form writes the answer as the language does (German nouns and names in capitals,
    the ß of the spelling); English shows every word capitalised and has none."""
    if not rep.check(isinstance(display, str), f"{where}: displayAnswer must be text"):
        return
    rep.check(lang != "english", f"{where}: English shows every word capitalised; no displayAnswer")
    rep.check(written_lower(lang, display) == answer,
              f"{where}: displayAnswer {display!r} does not spell the answer {answer!r}")
    rep.check(display != answer, f"{where}: displayAnswer {display!r} is the answer as it is; leave it out")


# ------------------------------------------------------------------------------ language files

def check_language_file(rep, lang):
    path = content.language_path(lang)
    rel = os.path.relpath(path, content.ROOT)
    if not rep.check(os.path.exists(path), f"{rel} is missing"):
        return None
    with open(path, "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("utf-8")
        data = json.loads(text)
    except (UnicodeDecodeError, json.JSONDecodeError) as e:
        rep.check(False, f"{rel}: not UTF-8 JSON: {e}")
        return None
    rep.check("\\u" not in text, f"{rel}: non-ASCII letters must be written as UTF-8, not \\u escapes")
    rep.check(text == content.dump_json(data), f"{rel}: must be pretty-printed with two-space indentation")
    if not rep.check(isinstance(data, dict) and list(data) == ["tasksData", "gameItems", "randomLetters"],
                     f"{rel}: top level must hold tasksData, gameItems, randomLetters"):
        return None

    # Categories and puzzles.
    tasks = data["tasksData"]
    rep.check(len(tasks) >= MIN_CATEGORIES, f"{rel}: {len(tasks)} categories, expected at least {MIN_CATEGORIES}")
    names = [t.get("name") for t in tasks]
    rep.check(len(set(names)) == len(names), f"{rel}: category names repeat: {names}")
    orders = sorted(t.get("orderNumber") for t in tasks if isinstance(t.get("orderNumber"), int))
    rep.check(orders == list(range(1, len(tasks) + 1)), f"{rel}: orderNumbers must be 1..{len(tasks)}, got {orders}")
    word_counts = {1: 0, 2: 0, 3: 0}
    for t in tasks:
        cat = t.get("name")
        where = f"{rel}: category {cat!r}"
        rep.check(list(t) == CATEGORY_KEYS, f"{where}: fields must be {CATEGORY_KEYS}, got {list(t)}")
        rep.check(isinstance(cat, str) and re.fullmatch(r"[a-z][a-z0-9_]*", cat) is not None,
                  f"{where}: name must be lower-case ASCII")
        rep.check(isinstance(t.get("localizedName"), str) and t.get("localizedName", "").strip() != "",
                  f"{where}: localizedName missing")
        rep.check(t.get("gameType") == 0, f"{where}: gameType must be 0")
        levels = t.get("Levels") or []
        rep.check(len(levels) >= MIN_PUZZLES_PER_CATEGORY,
                  f"{where}: {len(levels)} puzzles, expected at least {MIN_PUZZLES_PER_CATEGORY}")
        pictographs = 0
        for index, lv in enumerate(levels):
            lw = f"{where} puzzle {lv.get('number')}"
            rep.check(lv.get("number") == index + 1, f"{lw}: numbers must run 1, 2, ... in order")
            keys = list(lv)
            rep.check(keys == [k for k in LEVEL_KEYS if k in lv] and {"number", "rightAnswer", "cost"} <= set(keys),
                      f"{lw}: fields must be number, rightAnswer, [displayAnswer], [imageText], cost, [openRange], got {keys}")
            cost = lv.get("cost")
            rep.check(cost in ALLOWED_COSTS and not isinstance(cost, bool),
                      f"{lw}: cost {cost!r} must be one of {sorted(ALLOWED_COSTS)}")
            answer = lv.get("rightAnswer")
            words = check_answer(rep, lw, lang, answer)
            if words and len(words) in word_counts:
                word_counts[len(words)] += 1
            if "displayAnswer" in lv and words:
                check_display(rep, lw, lang, answer, lv["displayAnswer"])
            if "imageText" in lv:
                pictographs += 1
                emoji = content.split_emoji(lv["imageText"]) if isinstance(lv["imageText"], str) else []
                rep.check(PICTOGRAPH_EMOJI[0] <= len(emoji) <= PICTOGRAPH_EMOJI[1]
                          and all(ord(e[0]) >= 0x2000 for e in emoji),
                          f"{lw}: imageText {lv['imageText']!r} must be {PICTOGRAPH_EMOJI[0]} or "
                          f"{PICTOGRAPH_EMOJI[1]} emoji")
            if "openRange" in lv:
                if words:
                    check_open_range(rep, lw, answer, lv["openRange"])
        lo, hi = PICTOGRAPHS_PER_CATEGORY
        rep.check(lo <= pictographs <= hi, f"{where}: {pictographs} pictograph puzzles (expected {lo}..{hi})")
    for n, c in word_counts.items():
        rep.check(c >= MIN_EACH_WORD_COUNT,
                  f"{rel}: only {c} answers of {n} word(s), expected at least {MIN_EACH_WORD_COUNT}")

    # Labels.
    items = data["gameItems"]
    keys = [i.get("key") for i in items]
    rep.check(keys == LABEL_KEYS, f"{rel}: gameItems keys must be those of ElementType (game/data/Records.h) without 11, in order")
    for i in items:
        rep.check(list(i) == ["key", "value"] and isinstance(i.get("value"), str) and i["value"].strip(),
                  f"{rel}: label {i.get('key')} must be {{key, value}} with a text")

    # Filler letters.
    letters = data["randomLetters"]
    rep.check(letters == content.filler_letters(lang),
              f"{rel}: randomLetters must be the {lang} alphabet and extra letters "
              f"{''.join(content.filler_letters(lang))}")
    rep.check(len(letters) >= 26 and all(isinstance(c, str) and len(c) == 1 and c == c.lower() for c in letters),
              f"{rel}: randomLetters must be at least 26 single lower-case letters")
    return data


def check_across_languages(rep, files):
    first_lang = content.LANGUAGES[0]
    base = files[first_lang]
    for lang in content.LANGUAGES[1:]:
        other = files[lang]
        a = [(t["name"], t["orderNumber"], len(t["Levels"])) for t in base["tasksData"]]
        b = [(t["name"], t["orderNumber"], len(t["Levels"])) for t in other["tasksData"]]
        rep.check(a == b, f"{lang}.json: categories, order or puzzle counts differ from {first_lang}.json")
        for ta, tb in zip(base["tasksData"], other["tasksData"]):
            for la, lb in zip(ta["Levels"], tb["Levels"]):
                where = f"{lang}.json: category {tb['name']!r} puzzle {lb.get('number')}"
                rep.check(("imageText" in la) == ("imageText" in lb),
                          f"{where}: pictograph in one language and picture in another")
                rep.check(la.get("cost") == lb.get("cost"), f"{where}: cost differs from {first_lang}.json")
        labels_a = {i["key"]: i["value"] for i in base["gameItems"]}
        labels_b = {i["key"]: i["value"] for i in other["gameItems"]}
        for key, en in labels_a.items():
            tr = labels_b.get(key)
            if tr is None:
                continue
            where = f"{lang}.json: label {key}"
            rep.check(sorted(re.findall(r"\{\d+\}", en)) == sorted(re.findall(r"\{\d+\}", tr)),
                      f"{where}: placeholders of {en!r} must stay in {tr!r}")
            en_letters = [c for c in en if c.isalpha()]
            if en_letters and all(c.isupper() for c in en_letters):
                rep.check(all(c.isupper() for c in tr if c.isalpha()), f"{where}: {tr!r} must be all capitals")


def check_spacing(rep, where, lang, text):
    """French puts a narrow no-break space before ! ? ; and a no-break space before : and inside « »
    (so neither mark is left alone at the start of a line); the other languages put no space there."""
    for i, c in enumerate(text):
        before = text[i - 1] if i else ""
        if c in "!?;:":
            if before in "!?" or text.startswith("//", i + 1):  # "?!", a web address
                continue
            if lang == "french":
                want = NBSP if c == ":" else NARROW_NBSP
                want_name = "a no-break space" if c == ":" else "a narrow no-break space"
                rep.check(before == want, f"{where}: {text!r} needs {want_name} (U+{ord(want):04X}) before {c!r}")
            else:
                rep.check(not before.isspace(), f"{where}: {text!r} has a space before {c!r}")
        elif lang == "french" and c == "«":
            rep.check(text[i + 1:i + 2] == NBSP, f"{where}: {text!r} needs a no-break space after '«'")
        elif lang == "french" and c == "»":
            rep.check(before == NBSP, f"{where}: {text!r} needs a no-break space before '»'")


def wrapped_lines(text, width_of, width):
    """How many lines the game's wrapper makes of a text (greedy, breaking at plain spaces only);
    infinite when a word is wider than the line, since the wrapper would cut it."""
    lines = [""]
    for word in text.split(" "):
        candidate = f"{lines[-1]} {word}" if lines[-1] else word
        if lines[-1] and width_of(candidate) > width:
            lines.append(word)
        else:
            lines[-1] = candidate
    return len(lines) if all(width_of(line) <= width for line in lines) else math.inf


def bold_width_of():
    """The advance of a text in the UI's Bold font, in canvas units at the settings size."""
    font = TTFont(os.path.join(content.ROOT, "assets", "fonts", "NotoSans-Bold.ttf"))
    cmap, metrics, em = font.getBestCmap(), font["hmtx"], font["head"].unitsPerEm
    return lambda s: sum(metrics[cmap[ord(c)]][0] for c in s if ord(c) in cmap) * SETTING_FONT_SIZE / em


def check_labels(rep, labels, puzzles, width_of=None):
    """The label table's texts as a player reads them: spacing, settings rows that fit, teasers."""
    pictographs = {p["imageText"] for levels in puzzles.values() for p in levels if p.get("imageText")}
    by_id = {label["id"]: label for label in labels}
    for label in labels:
        for lang in content.LANGUAGES:
            where = f"labels.tsv: {label['id']} ({lang})"
            text = label["text"][lang]
            check_spacing(rep, where, lang, text)
            if label["id"] in TEASER_LABELS and lang != content.LANGUAGES[0]:
                teased = "".join(c for c in text if ord(c) > 0x2000 and c not in (NARROW_NBSP, NBSP) and
                                 not c.isalpha() and c not in "«»“”„’")
                rep.check(teased in pictographs, f"{where}: {text!r} teases {teased!r}, which is no pictograph "
                          f"puzzle of the game")
    if width_of is None:
        if not rep.check(TTFont is not None, "fontTools is missing (Debian: python3-fonttools)"):
            return
        width_of = bold_width_of()
    for name in sorted(SETTING_NAMES & set(by_id)):
        states = [TEXT_SIZE_SHOWN] if name == "text_size_label" else \
            [by_id[s]["text"] for s in SETTING_STATES if s in by_id]
        for lang in content.LANGUAGES:
            for state in states:
                shown = f"{by_id[name]['text'][lang]} {state if isinstance(state, str) else state[lang]}"
                rep.check(wrapped_lines(shown, width_of, SETTING_WIDTH) <= SETTING_LINES,
                          f"labels.tsv: {name} ({lang}): {shown!r} takes more than {SETTING_LINES} lines of "
                          f"its settings row")


def check_up_to_date(rep, files):
    try:
        categories = content.load_categories()
        puzzles = content.load_puzzles()
        labels = content.load_labels()
    except content.ContentError as e:
        rep.check(False, f"content tables: {e}")
        return
    for lang, data in files.items():
        made = content.build_language(lang, categories, puzzles, labels)
        rep.check(made == data, f"{lang}.json differs from the content tables: run tools/content/make_languages.py")


# ---------------------------------------------------------------------------------- pictures

def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def check_pictures(rep, data):
    total = 0
    for t in data["tasksData"]:
        name = t["name"]
        folder = os.path.join(content.RESOURCES_DIR, name)
        for lv in t["Levels"]:
            path = os.path.join(folder, f"{lv['number']}.png")
            rel = os.path.relpath(path, content.ROOT)
            if rep.check(os.path.exists(path), f"{rel} is missing"):
                rep.check(png_size(path) == PICTURE_SIZE, f"{rel} must be a {PICTURE_SIZE[0]}x{PICTURE_SIZE[1]} PNG")
                total += os.path.getsize(path)
            grid = os.path.join(folder, "small", f"{lv['number']}.png")
            rel = os.path.relpath(grid, content.ROOT)
            if rep.check(os.path.exists(grid), f"{rel} is missing (tools/content/make_pictures.sh)"):
                rep.check(png_size(grid) == GRID_PICTURE_SIZE,
                          f"{rel} must be a {GRID_PICTURE_SIZE[0]}x{GRID_PICTURE_SIZE[1]} PNG")
                total += os.path.getsize(grid)
        if os.path.isdir(folder):
            wanted = {f"{lv['number']}.png" for lv in t["Levels"]}
            extra = sorted(f for f in os.listdir(folder) if re.fullmatch(r"\d+\.png", f) and f not in wanted)
            rep.check(not extra, f"assets/Resources/{name}: pictures of no puzzle: {extra}")
        thumb = os.path.join(content.RESOURCES_DIR, "Thumbnail", f"{name}.png")
        rel = os.path.relpath(thumb, content.ROOT)
        if rep.check(os.path.exists(thumb), f"{rel} is missing"):
            rep.check(png_size(thumb) == THUMBNAIL_SIZE,
                      f"{rel} must be a {THUMBNAIL_SIZE[0]}x{THUMBNAIL_SIZE[1]} PNG")
            total += os.path.getsize(thumb)
    rep.check(total <= MAX_PICTURE_BYTES, f"pictures take {total} bytes, more than {MAX_PICTURE_BYTES}")
    return total


# ------------------------------------------------------------------------- same-length rivals

# A CLDR keyword given to more than this many emoji of a language names a kind of thing ("animal",
# "face", "food"), never the one thing a picture shows.
CLASS_WORD_EMOJI = 10


def lower(lang, word):
    if lang == "turkish":
        word = word.replace("I", "ı").replace("İ", "i")
    return word.lower()


def letters_of(word):
    return "".join(c for c in word if c.isalpha())


_name_words = {}


def name_words(lang):
    """(words used in CLDR's emoji names of the language, {keyword: number of emoji it is given to}).

    A keyword counts as another name of a picture when CLDR uses that word in the name of some emoji
    of the language: that makes it a word for a thing (boat, from "motor boat"; cooking; leaf), not
    a sound, a feeling or a quality (moo, scary, bright) that no player would type for the picture."""
    if lang not in _name_words:
        words, spread = set(), {}
        for names in content.cldr_annotations(lang).values():
            if names:
                words.add(lower(lang, names[0]))
                words.update(lower(lang, w) for w in re.split(r"[\s:,]+", names[0]) if w)
            for n in set(names):
                spread[lower(lang, n)] = spread.get(lower(lang, n), 0) + 1
        _name_words[lang] = (words, spread)
    return _name_words[lang]


# The reasons a same-length CLDR word may stay unresolved: each says why no player types that word
# for the picture. A word of the rivals column is one a player types, so none of them is true of it.
WAIVER_REASONS = (
    "names one emoji of the line, not what the line stands for",
    "something that goes with the picture, not what it shows",
    "describes the picture, does not name it",
    "a part or detail of the picture, not its name",
    "names a wider kind, not this one",
    "a place it is linked with, not what it shows",
    "something done with it, not its name",
)


def shape(word):
    """The letters of each word: what the answer slots show of an answer."""
    return [len(letters_of(w)) for w in word.split()]


def typed_rivals(lang, puzzle):
    """The words of the rivals column in `lang`, in lower case."""
    return [lower(lang, w) for l, w in puzzle["rivals"] if l == lang]


def rivals(lang, puzzle):
    """Other names of the puzzle's picture in `lang` that fit its answer slots (as many words, each
    as long), in order: the CLDR name and name-like keywords of each emoji it shows, then the
    words of the rivals column."""
    answer = puzzle["answer"][lang]
    words, spread = name_words(lang)
    found = []
    candidates = []
    for emoji in content.picture_emoji(puzzle["picture"]):
        if emoji.startswith("@"):
            continue
        for i, name in enumerate(content.emoji_names(lang, emoji)):
            name = lower(lang, name)
            if i == 0 or (name in words and spread.get(name, 0) <= CLASS_WORD_EMOJI):
                candidates.append(name)
    candidates += typed_rivals(lang, puzzle)
    for name in candidates:
        if shape(name) == shape(answer) and letters_of(name) != letters_of(answer) and name not in found:
            found.append(name)
    return found


def prefilled_slots(answer, open_range):
    """Slot indices (positions in the answer without spaces) that a pre-filled range fills."""
    if not open_range:
        return set()
    first, count = open_range
    _, slots, _ = slot_layout(answer)
    return {k for k, (_, j, _) in enumerate(slots) if first <= j < first + count}


def tells_apart(answer, open_range, rival):
    a, b = letters_of(answer), letters_of(rival)
    return any(a[k] != b[k] for k in prefilled_slots(answer, open_range) if k < len(b))


def check_rivals(rep, categories, puzzles):
    """Each puzzle and language: every same-length rival is told apart by a pre-filled letter, or
    it is a CLDR word waived with a reason that holds. Returns {(category, number, language):
    [rivals]} and counts for the summary."""
    flagged = {}
    counts = {"flagged": 0, "prefilled": 0, "waived": 0}
    for cat in categories:
        for p in puzzles.get(cat["name"], []):
            for lang in content.LANGUAGES:
                try:
                    found = rivals(lang, p)
                except content.ContentError as e:
                    rep.check(False, f"same-length rivals cannot be checked: {e}")
                    return None, {}
                where = f"{p['where']} {cat['name']} puzzle {p['number']} {lang}"
                typed = typed_rivals(lang, p)
                for word in typed:
                    rep.check(letters_of(word) != letters_of(p["answer"][lang]),
                              f"{where}: the rival {word!r} is the answer itself")
                if found:
                    flagged[(cat["name"], p["number"], lang)] = found
                for rival in found:
                    counts["flagged"] += 1
                    waiver = p["waivers"].get((lang, rival))
                    if tells_apart(p["answer"][lang], p["openRange"][lang], rival):
                        counts["prefilled"] += 1
                    elif waiver is not None and rival not in typed and waiver in WAIVER_REASONS:
                        counts["waived"] += 1
                    elif waiver is not None and rival in typed:
                        rep.check(False, f"{where}: {rival!r} is a word players type for the picture (rivals): "
                                         f"no waiver holds for it; pre-fill a letter that tells it from "
                                         f"{p['answer'][lang]!r} or change the answer")
                    elif waiver is not None:
                        rep.check(False, f"{where}: the waiver of {rival!r} gives the reason {waiver!r}, "
                                         f"none of the reasons a waiver may give")
                    else:
                        rep.check(False, f"{where}: {p['answer'][lang]!r} fits the slots of {rival!r}, "
                                         f"another name of its picture: pre-fill a letter that tells them "
                                         f"apart, change the answer, or waive a CLDR word with a reason")
                for (l, word), reason in p["waivers"].items():
                    if l == lang:
                        rep.check(word in found, f"{p['where']}: the waiver of {lang} {word!r} matches no "
                                                 f"same-length rival of {p['answer'][lang]!r}")
    return flagged, counts


# ----------------------------------------------------------------------------- answer on screen

NAME_STEM = 4  # the first letters of a word that make its stem


def fold(word):
    """A word without its accents, for comparing stems (école, ecole)."""
    return "".join(c for c in unicodedata.normalize("NFD", word) if not unicodedata.combining(c))


def shares_stem(answer, name):
    """Whether an answer word is the name word, begins as it does (kleid, Kleidung) or holds its
    stem (Weltreise, Reisen). A word that only ends like the name is another word (cola, Escola)."""
    a, b = fold(answer), fold(name)
    return a == b or (len(a) >= NAME_STEM and len(b) >= NAME_STEM and
                      (a[:NAME_STEM] == b[:NAME_STEM] or b[:NAME_STEM] in a))


def check_names_on_screen(rep, categories, puzzles):
    """The board's header shows the category's name: no answer may be it or a word of its stem."""
    for cat in categories:
        for lang in content.LANGUAGES:
            name = [w for w in re.split(r"[^\w]+", lower(lang, cat["localizedName"][lang])) if len(w) >= 3]
            for p in puzzles.get(cat["name"], []):
                for word in p["answer"][lang].split(" "):
                    clash = [n for n in name if shares_stem(word, n)]
                    rep.check(not clash, f"{p['where']} {cat['name']} puzzle {p['number']} {lang}: "
                                         f"{p['answer'][lang]!r} is on screen: the header shows the category "
                                         f"{cat['localizedName'][lang]!r}")


def check_repeats(rep, categories, puzzles):
    """An answer is one puzzle of its language: the same word twice makes a player of the one
    remember the other."""
    for lang in content.LANGUAGES:
        seen = {}
        for cat in categories:
            for p in puzzles.get(cat["name"], []):
                seen.setdefault(p["answer"][lang], []).append(f"{cat['name']} {p['number']}")
        for answer, places in seen.items():
            rep.check(len(places) == 1, f"puzzles.tsv {lang}: {answer!r} is the answer of {', '.join(places)}")


# ------------------------------------------------------------------------------------ decoys

MIN_DECOY_SHARE = 0.25  # of the tiles showing a special letter, at least this share are fillers


def filler_expectation(pool, letter, fillers):
    """Expected count of `letter` among `fillers` tiles drawn from `pool` without putting back
    (the board refills the pool once it runs dry)."""
    expected, left = 0.0, fillers
    while left > 0:
        take = min(left, len(pool))
        expected += take * pool.count(letter) / len(pool)
        left -= take
    return expected


def check_decoys(rep, files, on_board):
    """Letters only answers hold must not give themselves away: every answer letter is a filler
    letter, and over all shipped puzzles each special letter shows up as a filler in at least
    MIN_DECOY_SHARE of the tiles that show it."""
    shares = {}
    for lang, data in files.items():
        pool = data["randomLetters"]
        from_answers, from_fillers = {}, {}
        for t in data["tasksData"]:
            for lv in t["Levels"]:
                answer = letters_of(lv["rightAnswer"])
                missing = sorted({c for c in answer if c not in pool})
                rep.check(not missing, f"{lang}.json {t['name']} puzzle {lv['number']}: letters "
                                       f"{''.join(missing)} of {lv['rightAnswer']!r} are never filler letters")
                fillers = max(0, on_board - len(answer))
                for c in content.SPECIAL_LETTERS[lang]:
                    from_answers[c] = from_answers.get(c, 0) + answer.count(c)
                    from_fillers[c] = from_fillers.get(c, 0) + filler_expectation(pool, c, fillers)
        for c in content.SPECIAL_LETTERS[lang]:
            rep.check(c in pool, f"{lang}.json: the special letter {c!r} is not among the filler letters")
            if from_answers[c]:
                share = from_fillers[c] / (from_fillers[c] + from_answers[c])
                shares[(lang, c)] = share
                rep.check(share >= MIN_DECOY_SHARE,
                          f"{lang}.json: only {share:.0%} of the {c!r} tiles are fillers "
                          f"(at least {MIN_DECOY_SHARE:.0%}): the letter gives the answer away")
    return shares


# ------------------------------------------------------------------------------------- curve

FIRST_EASY = 5           # the first puzzles of a category: one word,
EASY_MAX_LETTERS = 8     # at most this many letters in every language
BLOCK = 5                # the curve is read in blocks of five puzzles
LONG_ANSWER = 10         # answers this long may have pre-filled letters without a rival
COSTS_BY_BLOCK = [0, 0, 15, 15, 20]


def difficulty(puzzle, lang):
    """How hard a puzzle is in one language: its letters, three more per extra word, and a
    pictograph line is harder than a picture."""
    words = puzzle["answer"][lang].split(" ")
    return len("".join(words)) + 3 * (len(words) - 1) + (1.5 if puzzle["imageText"] else 0)


def median(values):
    values = sorted(values)
    middle = len(values) // 2
    return values[middle] if len(values) % 2 else (values[middle - 1] + values[middle]) / 2


def check_curve(rep, categories, puzzles, flagged):
    lines = []
    for cat in categories:
        levels = puzzles.get(cat["name"], [])
        where = f"puzzles.tsv {cat['name']}"
        for p in levels[:FIRST_EASY]:
            for lang in content.LANGUAGES:
                a = p["answer"][lang]
                rep.check(" " not in a and len(a) <= EASY_MAX_LETTERS,
                          f"{where} puzzle {p['number']}: {lang} {a!r} is not a short one-word answer, "
                          f"as the first {FIRST_EASY} puzzles must be")
        # A category opens with a word a child knows: in each language the first answer is no
        # longer than the middle one of the first five.
        if levels:
            for lang in content.LANGUAGES:
                first = [len(letters_of(p["answer"][lang])) for p in levels[:FIRST_EASY]]
                rep.check(first[0] <= median(first),
                          f"{where} puzzle 1: {lang} {levels[0]['answer'][lang]!r} opens the category but is "
                          f"longer than most of the first {FIRST_EASY} ({median(first):g} letters)")
        blocks = [levels[i:i + BLOCK] for i in range(0, len(levels), BLOCK)]
        # Each language plays its own answers: the curve climbs in every one of them.
        for lang in content.LANGUAGES:
            own = [sum(difficulty(p, lang) for p in b) / len(b) for b in blocks]
            for i in range(1, len(own)):
                rep.check(own[i] >= own[i - 1],
                          f"{where}: {lang} puzzles {i * BLOCK + 1}..{i * BLOCK + len(blocks[i])} are easier "
                          f"({own[i]:.1f}) than the five before ({own[i - 1]:.1f})")
        means = [sum(difficulty(p, l) for p in b for l in content.LANGUAGES) / (len(b) * len(content.LANGUAGES))
                 for b in blocks]
        words = [sum(len(p["answer"][l].split(" ")) for p in b for l in content.LANGUAGES) /
                 (len(b) * len(content.LANGUAGES)) for b in blocks]
        for i, p in enumerate(levels):
            block = min(i // BLOCK, len(COSTS_BY_BLOCK) - 1)
            rep.check(p["cost"] == COSTS_BY_BLOCK[block],
                      f"{where} puzzle {p['number']}: cost {p['cost']}, expected {COSTS_BY_BLOCK[block]} at this point of the curve")
        prefilled = [0] * len(blocks)
        for i, p in enumerate(levels):
            for lang in content.LANGUAGES:
                r = p["openRange"][lang]
                if not r:
                    continue
                prefilled[i // BLOCK] += 1
                answer = p["answer"][lang]
                n = len(letters_of(answer))
                if flagged is None:  # the rivals are unknown (reported above)
                    asked = True
                else:
                    asked = any(tells_apart(answer, r, x) for x in flagged.get((cat["name"], p["number"], lang), []))
                rep.check(asked or n >= LONG_ANSWER,
                          f"{where} puzzle {p['number']}: {lang} {answer!r} has pre-filled letters but is short and "
                          f"has no same-length rival they tell apart")
                rep.check(r[1] <= max(1, n // 4),
                          f"{where} puzzle {p['number']}: {lang} {answer!r} pre-fills {r[1]} of its {n} letters "
                          f"(at most {max(1, n // 4)})")
        lines.append(f"curve {cat['name']:<9} difficulty {' '.join(f'{m:4.1f}' for m in means)}"
                     f"  words {' '.join(f'{w:.1f}' for w in words)}"
                     f"  cost {' '.join(str(levels[i * BLOCK]['cost']) for i in range(len(blocks)))}"
                     f"  pre-filled {' '.join(map(str, prefilled))}")
    return lines


# ------------------------------------------------------------------------------------- font

def check_font(rep, files):
    path = content.EMOJI_FONT
    rel = os.path.relpath(path, content.ROOT)
    if not rep.check(os.path.exists(path), f"{rel} is missing"):
        return None
    size = os.path.getsize(path)
    rep.check(size <= MAX_FONT_BYTES, f"{rel} is {size} bytes, more than {MAX_FONT_BYTES}")
    if not rep.check(TTFont is not None, "fontTools is missing (Debian: python3-fonttools)"):
        return size
    font = TTFont(path)
    rep.check("CBDT" in font and "CBLC" in font, f"{rel}: colour bitmaps (CBDT/CBLC) are missing")
    cmap = font.getBestCmap()
    variation = {}
    for table in font["cmap"].tables:
        if table.format == 14:
            for selector, entries in table.uvsDict.items():
                variation.setdefault(selector, set()).update(base for base, _ in entries)
    bitmaps = set()
    if "CBDT" in font:
        for strike in font["CBDT"].strikeData:
            bitmaps.update(strike.keys())
    ligatures = set()
    if "GSUB" in font:
        for lookup in font["GSUB"].table.LookupList.Lookup:
            for sub in lookup.SubTable:
                if sub.LookupType == 7:
                    sub = sub.ExtSubTable
                for first, ligs in getattr(sub, "ligatures", {}).items():
                    for lig in ligs:
                        ligatures.add(tuple([first] + lig.Component))

    def covered(text, where):
        cps = [ord(c) for c in text]
        for i, cp in enumerate(cps):
            if cp == content.VS16:
                # U+FE0F selects emoji presentation; the font knows it from its variation-sequence
                # table (HarfBuzz then draws the base emoji and nothing for the selector).
                rep.check(content.VS16 in variation and (i == 0 or cps[i - 1] in cmap),
                          f"{where}: U+FE0F is not known to {rel} (no emoji variation sequences)")
                continue
            if rep.check(cp in cmap, f"{where}: U+{cp:04X} is not in the cmap of {rel}"):
                rep.check(cmap[cp] in bitmaps or cp == content.ZWJ,
                          f"{where}: U+{cp:04X} has no colour bitmap in {rel}")
        for emoji in content.split_emoji(text):
            parts = [ord(c) for c in emoji if ord(c) != content.VS16]
            if content.ZWJ in parts and all(p in cmap for p in parts):
                glyphs = [cmap[p] for p in parts]
                rep.check(any(sorted(glyphs) == sorted(l) for l in ligatures),
                          f"{where}: the ZWJ sequence {emoji!r} is not joined by {rel}")

    for lang, data in files.items():
        for t in data["tasksData"]:
            for lv in t["Levels"]:
                if "imageText" in lv:
                    covered(lv["imageText"], f"{lang}.json {t['name']} puzzle {lv['number']}")
    covered("".join(chr(cp) for cp in content.UI_EMOJI_CODEPOINTS), "interface emoji")

    # With HarfBuzz at hand, shape each pictograph line as the game does: one glyph per emoji.
    hb_shape = shutil.which("hb-shape")
    if hb_shape:
        for lang, data in files.items():
            for t in data["tasksData"]:
                for lv in t["Levels"]:
                    if "imageText" not in lv:
                        continue
                    out = subprocess.run([hb_shape, "--no-positions", "--no-clusters", path, lv["imageText"]],
                                         capture_output=True, text=True).stdout.strip()
                    glyphs = [g for g in out.strip("[]").split("|") if g]
                    rep.check(len(glyphs) == len(content.split_emoji(lv["imageText"]))
                              and not any(g in ("gid0", ".notdef") for g in glyphs),
                              f"{lang}.json {t['name']} puzzle {lv['number']}: {lv['imageText']!r} shapes to {out}")
    return size


def check_emoji_pictures(rep, files):
    """Every emoji of every pictograph line has its picture in the emoji sheet, and the sheet holds
    every cell its index names (the renderers draw the pictographs from it)."""
    index_path = os.path.join(content.ROOT, "assets", "emoji", "atlas.json")
    sheet_path = os.path.join(content.ROOT, "assets", "emoji", "atlas.png")
    if not rep.check(os.path.exists(index_path) and os.path.exists(sheet_path),
                     "assets/emoji/atlas.json or atlas.png is missing (tools/content/make_emoji_atlas.py)"):
        return 0
    with open(index_path, encoding="utf-8") as f:
        index = json.load(f)
    cell, columns, emoji = index.get("cell"), index.get("columns"), index.get("emoji", [])
    if not rep.check(isinstance(cell, int) and isinstance(columns, int) and cell > 0 and columns > 0,
                     "assets/emoji/atlas.json: cell and columns must be positive whole numbers"):
        return 0
    width, height = png_size(sheet_path)
    rows = (len(emoji) + columns - 1) // columns
    rep.check(width >= columns * cell and height >= rows * cell,
              f"assets/emoji/atlas.png is {width}x{height}, too small for {len(emoji)} cells of {cell}")
    held = set(emoji)
    for lang, data in files.items():
        for t in data["tasksData"]:
            for lv in t["Levels"]:
                for e in content.split_emoji(lv.get("imageText", "")):
                    rep.check(e.replace(chr(content.VS16), "") in held,
                              f"{lang}.json {t['name']} puzzle {lv['number']}: {e!r} has no picture in "
                              "assets/emoji/atlas.png (run tools/content/make_emoji_atlas.py)")
    return os.path.getsize(sheet_path)


def board_size():
    """The number of tiles on the board (howMuchLettersOnBoard in the game's configuration)."""
    with open(os.path.join(content.ROOT, "assets", "config", "game.json"), encoding="utf-8") as f:
        return int(json.load(f)["howMuchLettersOnBoard"])


def main():
    rep = Report()
    files = {}
    for lang in content.LANGUAGES:
        data = check_language_file(rep, lang)
        if data is not None:
            files[lang] = data
    if len(files) == len(content.LANGUAGES):
        check_across_languages(rep, files)
        check_up_to_date(rep, files)
    picture_bytes = check_pictures(rep, files[content.LANGUAGES[0]]) if content.LANGUAGES[0] in files else 0
    asset_bytes = sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(os.path.join(content.ROOT, "assets"))
                      for f in fs)
    rep.check(asset_bytes <= MAX_ASSET_BYTES, f"assets/ holds {asset_bytes} bytes, more than {MAX_ASSET_BYTES}")
    font_bytes = check_font(rep, files) or 0
    sheet_bytes = check_emoji_pictures(rep, files)

    curve, counts, shares = [], {}, {}
    try:
        categories, puzzles = content.load_categories(), content.load_puzzles()
    except content.ContentError as e:
        rep.check(False, f"content tables: {e}")
    else:
        flagged, counts = check_rivals(rep, categories, puzzles)
        try:
            check_labels(rep, content.load_labels(), puzzles)
        except content.ContentError as e:
            rep.check(False, f"content tables: {e}")
        check_names_on_screen(rep, categories, puzzles)
        check_repeats(rep, categories, puzzles)
        curve = check_curve(rep, categories, puzzles, flagged)
    if len(files) == len(content.LANGUAGES):
        shares = check_decoys(rep, files, board_size())

    for line in curve:
        print(line)
    if counts:
        print(f"check_content: {counts['flagged']} same-length rivals: {counts['prefilled']} told apart by "
              f"a pre-filled letter, {counts['waived']} waived")
    for lang in content.LANGUAGES:
        told = [f"{c} {share:.0%}" for (l, c), share in sorted(shares.items()) if l == lang]
        if told:
            print(f"check_content: {lang} tiles of special letters that are fillers: {', '.join(told)}")
    for p in rep.problems:
        print(f"PROBLEM: {p}")
    puzzles = sum(len(t["Levels"]) for t in files.get(content.LANGUAGES[0], {}).get("tasksData", []))
    print(f"check_content: {len(files)} language files, {puzzles} puzzles each, "
          f"pictures {picture_bytes} bytes, emoji font {font_bytes} bytes, emoji pictures {sheet_bytes} bytes, "
          f"assets {asset_bytes} bytes")
    print(f"check_content: {rep.checks - len(rep.problems)} passed, {len(rep.problems)} failed")
    return 1 if rep.problems else 0


if __name__ == "__main__":
    sys.exit(main())
