#!/usr/bin/env bash
# Rebuilds all of Pictavo's puzzle content from the tables in this folder and checks it:
# language files, pictures and thumbnails, the emoji font and the emoji pictures.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
PYTHON="${PYTHON:-python3}"
"$PYTHON" "$HERE/make_languages.py"
"$HERE/make_pictures.sh"
"$HERE/make_emoji_font.sh"
"$PYTHON" "$HERE/make_emoji_atlas.py"
"$PYTHON" "$HERE/make_emoji_metrics_font.py"
"$PYTHON" "$HERE/check_content.py"
