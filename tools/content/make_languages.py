#!/usr/bin/env python3
"""Writes Pictavo's language files assets/StreamingAssets/<language>.json, one per language of
content.LANGUAGES (english, spanish, turkish, german, french, portuguese).

Everything comes from the tables next to this script: categories.tsv (category keys, order and
names), puzzles.tsv (answers, pictographs, rewards and pre-filled letters per language) and
labels.tsv (interface texts). The files are UTF-8, indented by two spaces, with non-ASCII letters
written as themselves.

  tools/content/make_languages.py          write the files
  tools/content/make_languages.py --check  only tell whether the files are up to date (exit 1 if not)

Run tools/content/check_content.py afterwards: it checks the rules every puzzle must follow.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import content  # noqa: E402


def main(argv):
    check_only = "--check" in argv[1:]
    try:
        categories = content.load_categories()
        puzzles = content.load_puzzles()
        labels = content.load_labels()
    except content.ContentError as e:
        print(f"make_languages: {e}", file=sys.stderr)
        return 1

    unknown = sorted(set(puzzles) - {c["name"] for c in categories})
    if unknown:
        print(f"make_languages: puzzles.tsv names categories missing from categories.tsv: "
              f"{', '.join(unknown)}", file=sys.stderr)
        return 1

    stale = []
    for lang in content.LANGUAGES:
        text = content.dump_json(content.build_language(lang, categories, puzzles, labels))
        path = content.language_path(lang)
        rel = os.path.relpath(path, content.ROOT)
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old == text:
            print(f"make_languages: {rel} is up to date")
            continue
        if check_only:
            stale.append(rel)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        tmp = path + ".tmp"
        with open(tmp, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        os.replace(tmp, path)
        print(f"make_languages: wrote {rel}")
    if stale:
        print(f"make_languages: out of date: {', '.join(stale)} "
              f"(run tools/content/make_languages.py)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
