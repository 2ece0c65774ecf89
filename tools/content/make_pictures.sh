#!/usr/bin/env bash
# Draws every puzzle picture and category thumbnail of Pictavo from Fluent Emoji (MIT, Microsoft).
#
#   tools/content/make_pictures.sh            # all pictures
#   tools/content/make_pictures.sh animals/3  # only the pictures whose path contains "animals/3"
#
# Puzzle k of category C becomes assets/Resources/C/k.png: a 512x512 rounded card, lightly tinted
# with the category colour, with the puzzle's emoji centred on it (one large, or two or three side
# by side), and assets/Resources/C/small/k.png is the same card at 256x256 for the level grid.
# Thumbnails are assets/Resources/Thumbnail/C.png, 256x256, the emoji on transparency.
# Which emoji each picture shows comes from tools/content/puzzles.tsv and categories.tsv.
#
# Needs: npm, rsvg-convert (librsvg2-bin), ImageMagick (/usr/bin/convert), pngquant, python3.
# The npm packages (tools/content/install_npm.sh) go into $PICTAVO_NPM_DIR (default /tmp/pictavo-npm),
# never into the repository.
# JOBS sets the number of parallel jobs (default: number of cores).
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
export PICTAVO_NPM_DIR="${PICTAVO_NPM_DIR:-/tmp/pictavo-npm}"
CONVERT=/usr/bin/convert
PYTHON="${PYTHON:-python3}"
JOBS="${JOBS:-$(nproc)}"
FILTER="${1:-}"

for tool in npm rsvg-convert pngquant "$PYTHON"; do
    command -v "$tool" >/dev/null || { echo "make_pictures: $tool is missing" >&2; exit 1; }
done
[ -x "$CONVERT" ] || { echo "make_pictures: $CONVERT (ImageMagick) is missing" >&2; exit 1; }

"$HERE/install_npm.sh"
export SVG_DIR="$PICTAVO_NPM_DIR/node_modules/fluentui-emoji/icons/modern"
export CONVERT ROOT

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
export WORK

"$PYTHON" "$HERE/content.py" picture-jobs > "$WORK/jobs.tsv"
if [ -n "$FILTER" ]; then
    grep -F -- "$FILTER" "$WORK/jobs.tsv" > "$WORK/selected.tsv" || true
else
    cp "$WORK/jobs.tsv" "$WORK/selected.tsv"
fi

# One picture: draw_one OUT KIND TOP_COLOUR BOTTOM_COLOUR SLUG...
draw_one() {
    local out="$1" kind="$2" top="$3" bottom="$4"
    shift 4
    local n=$# tmp
    tmp="$(mktemp -d "$WORK/job.XXXXXX")"

    # Emoji size and gap by how many stand side by side.
    local size gap
    if [ "$kind" = thumb ]; then
        size=212; gap=0
    else
        case "$n" in
            1) size=380; gap=0 ;;
            2) size=210; gap=26 ;;
            *) size=146; gap=14 ;;
        esac
    fi

    local i=0 parts=()
    for slug in "$@"; do
        local svg="$SVG_DIR/$slug.svg"
        [ -f "$svg" ] || { echo "make_pictures: $svg is missing" >&2; return 1; }
        rsvg-convert -w 1024 -h 1024 "$svg" -o "$tmp/raw$i.png"
        "$CONVERT" "$tmp/raw$i.png" -trim +repage -resize "${size}x${size}" \
            -background none -gravity center -extent "${size}x${size}" "$tmp/e$i.png"
        if [ "$i" -gt 0 ] && [ "$gap" -gt 0 ]; then
            parts+=( "(" -size "${gap}x${size}" xc:none ")" )
        fi
        parts+=( "$tmp/e$i.png" )
        i=$((i + 1))
    done
    "$CONVERT" -background none "${parts[@]}" -gravity center +append "$tmp/row.png"

    # A soft shadow under the emoji, in a dark shade, so they sit on the card.
    "$CONVERT" "$tmp/row.png" \( +clone -background "#1E1B2E" -shadow 28x10+0+10 \) \
        +swap -background none -layers merge +repage "$tmp/shadowed.png"

    mkdir -p "$(dirname "$ROOT/$out")"
    if [ "$kind" = thumb ]; then
        "$CONVERT" -size 256x256 xc:none "$tmp/shadowed.png" -gravity center -composite \
            -define png:color-type=6 "$tmp/full.png"
    else
        # Card: light vertical gradient in the category tint, rounded corners (radius 48) and a
        # thin darker rim.
        "$CONVERT" -size 512x512 "gradient:$top-$bottom" \
            "$tmp/shadowed.png" -gravity center -compose over -composite \
            \( -size 512x512 xc:none -fill none -stroke "${bottom}" -strokewidth 6 \
               -draw "roundrectangle 3,3,508,508,46,46" \) -compose over -composite \
            \( -size 512x512 xc:none -fill white -draw "roundrectangle 0,0,511,511,48,48" \) \
            -compose CopyOpacity -composite -define png:color-type=6 "$tmp/full.png"
    fi

    # pngquant exits 99 when the quality floor cannot be met: keep the full-colour picture then.
    # No dithering: the smooth gradients stay clean and the files a quarter smaller.
    if ! pngquant --quality 70-95 --strip --nofs --force --output "$tmp/small.png" "$tmp/full.png"; then
        cp "$tmp/full.png" "$tmp/small.png"
    fi
    if [ "$kind" = card ]; then
        # The level grid's copy: the finished card scaled down, so the grid need not load and
        # shrink 25 full pictures.
        local grid
        grid="$(dirname "$ROOT/$out")/small/$(basename "$out")"
        mkdir -p "$(dirname "$grid")"
        "$CONVERT" "$tmp/full.png" -filter Lanczos -resize 256x256 -define png:color-type=6 "$tmp/grid.png"
        if ! pngquant --quality 70-95 --strip --nofs --force --output "$tmp/grid_small.png" "$tmp/grid.png"; then
            cp "$tmp/grid.png" "$tmp/grid_small.png"
        fi
        mv "$tmp/grid_small.png" "$grid"
    fi
    mv "$tmp/small.png" "$ROOT/$out"
    rm -rf "$tmp"
    echo "$out"
}
export -f draw_one

# One line of the job list (tab-separated) becomes the arguments of one draw_one call.
draw_line() {
    local args
    IFS=$'\t' read -r -a args <<< "$1"
    draw_one "${args[@]}"
}
export -f draw_line

count=$(wc -l < "$WORK/selected.tsv")
echo "make_pictures: drawing $count pictures with $JOBS jobs"
tr '\n' '\0' < "$WORK/selected.tsv" |
    xargs -0 -P "$JOBS" -n 1 bash -c 'draw_line "$1"' _ > "$WORK/done.txt"

done_count=$(wc -l < "$WORK/done.txt")
if [ "$done_count" -ne "$count" ]; then
    echo "make_pictures: only $done_count of $count pictures were drawn" >&2
    exit 1
fi

# Remove numbered pictures that no puzzle uses any more (a category that lost puzzles).
if [ -z "$FILTER" ]; then
    cut -f1 "$WORK/jobs.tsv" | sort > "$WORK/wanted.txt"
    for dir in $(cut -f1 "$WORK/jobs.tsv" | grep -v '/Thumbnail/' | xargs -n1 dirname | sort -u); do
        for f in "$ROOT/$dir"/[0-9]*.png "$ROOT/$dir"/small/[0-9]*.png; do
            [ -e "$f" ] || continue
            rel="${f#"$ROOT/"}"
            card="${rel/\/small\///}"
            grep -qxF "$card" "$WORK/wanted.txt" || { echo "make_pictures: removing $rel"; rm -f "$f"; }
        done
    done
fi
echo "make_pictures: $count pictures in assets/Resources"
