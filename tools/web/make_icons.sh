#!/usr/bin/env bash
# Draws the web app's home-screen icons into platform/web/site/icons/ from the picture-frame emblem
# of our logo (assets/ui/logo.png) on the game's background gradient (#2D1B69 -> #5B3FD1):
#   icon-192.png, icon-512.png   rounded square, the emblem large ("any" purpose)
#   maskable-512.png             full-bleed square, the emblem inside the central safe circle (the
#                                launcher cuts its own shape: a circle of 80% of the side stays)
# Needs Debian package imagemagick (/usr/bin/convert).
# Run from anywhere: bash tools/web/make_icons.sh   (safe to re-run; output is the same)
set -euo pipefail
cd "$(dirname "$0")/../.."   # the repository root

CONVERT=/usr/bin/convert
[[ -x $CONVERT ]] || { echo "make_icons.sh: $CONVERT not found; apt-get install imagemagick" >&2; exit 1; }

LOGO=assets/ui/logo.png
OUT=platform/web/site/icons
[[ -f $LOGO ]] || { echo "make_icons.sh: $LOGO missing (tools/make_ui_art.sh draws it)" >&2; exit 1; }
mkdir -p "$OUT"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The emblem is the opaque island under the point (150, 152) of the logo: flood-fill it in the alpha
# mask so the word and the sparkles beside it drop out, then keep the logo's own soft edges inside it.
$CONVERT "$LOGO" -alpha extract -threshold 5% \
    -fill '#808080' -draw 'color 150,152 floodfill' \
    -fill black +opaque '#808080' -fill white -opaque '#808080' \
    -morphology Dilate Disk:2 "$work/mask.png"
$CONVERT "$LOGO" \( "$work/mask.png" -alpha copy \) -compose DstIn -composite -trim +repage \
    "$work/emblem.png"

# background SIZE RADIUS FILE: the gradient, its corners rounded by RADIUS px (0: square).
background() {
    local size=$1 radius=$2 file=$3
    $CONVERT -size "${size}x${size}" gradient:'#2D1B69-#5B3FD1' "$work/gradient.png"
    if (( radius == 0 )); then
        cp "$work/gradient.png" "$file"
        return
    fi
    $CONVERT -size "${size}x${size}" xc:none -fill white \
        -draw "roundrectangle 0,0,$((size - 1)),$((size - 1)),$radius,$radius" "$work/corners.png"
    $CONVERT "$work/gradient.png" "$work/corners.png" -compose DstIn -composite "$file"
}

# icon SIZE RADIUS EMBLEM_PERCENT FILE: the emblem centred, EMBLEM_PERCENT of the side wide.
icon() {
    local size=$1 radius=$2 percent=$3 file=$4
    local emblem=$((size * percent / 100))
    background "$size" "$radius" "$work/back.png"
    $CONVERT "$work/emblem.png" -filter Lanczos -resize "${emblem}x${emblem}" "$work/small.png"
    $CONVERT "$work/back.png" "$work/small.png" -gravity center -compose Over -composite \
        -depth 8 -strip -define png:exclude-chunks=date,time "$file"
}

icon 192 42 74 "$OUT/icon-192.png"
icon 512 112 74 "$OUT/icon-512.png"
icon 512 0 56 "$OUT/maskable-512.png"
echo "make_icons.sh: wrote $OUT/icon-192.png icon-512.png maskable-512.png"
