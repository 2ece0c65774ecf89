#!/usr/bin/env bash
# Draws the game's UI art into assets/ui/ and assets/Resources/ (hint pictures, language flags):
#   9-slice shapes (white, tinted in code): panel, button, tile, slot, pill; circle; background
#   icons (white unless noted): gear back share sound_on/off vibrate_on/off privacy text_size motion_on/off
#     close play video star confetti glow; full colour: coin lock check gift hand; the logo
#   hint pictures: Resources/Hints/{solve_puzzle,remove_letters,reveal_letter}.png,
#     Resources/earn_coins.png (from Fluent Emoji)
#   language flags: Resources/{english (the US flag),spanish,turkish,german,french,portuguese}.png
#   assets/ui/slices.json (9-slice borders in px) and assets/ui/padding.json (shadow margins in px)
# Everything is drawn at 2 px per canvas unit. Our shapes are SVG written below, rendered with
# rsvg-convert; the gradient is made with ImageMagick; PNGs are shrunk with pngquant.
# Needs Debian packages: librsvg2-bin, imagemagick, pngquant, fonts-noto-core (the logo's text uses
#   Noto Sans Bold through fontconfig), npm (only to fetch the emoji pictures below).
# Needs npm package fluentui-emoji@1.3.0 (MIT, (c) Microsoft): installed on demand into
#   /tmp/pictavo-npm (or $PICTAVO_NPM_DIR), outside the repository; set FLUENT_DIR to use another
#   copy of its icons/modern folder.
# Run from the repository root: bash tools/make_ui_art.sh   (safe to re-run; output is the same)
set -euo pipefail
cd "$(dirname "$0")/.."   # work from the repository root wherever we are called from

for tool in rsvg-convert pngquant /usr/bin/convert; do
    command -v "$tool" >/dev/null || {
        echo "make_ui_art.sh: $tool not found; apt-get install librsvg2-bin pngquant imagemagick" >&2
        exit 1
    }
done
[[ $(fc-list : file) == *NotoSans-Bold.ttf* ]] || {
    echo "make_ui_art.sh: Noto Sans Bold not installed; apt-get install fonts-noto-core" >&2
    exit 1
}

FLUENT_VERSION=1.3.0
NPM_DIR=${PICTAVO_NPM_DIR:-/tmp/pictavo-npm}
FLUENT_DIR=${FLUENT_DIR:-$NPM_DIR/node_modules/fluentui-emoji/icons/modern}
if [[ ! -f "$FLUENT_DIR/coin.svg" ]]; then
    command -v npm >/dev/null || { echo "make_ui_art.sh: npm not found; apt-get install npm" >&2; exit 1; }
    echo "make_ui_art.sh: installing fluentui-emoji@$FLUENT_VERSION into $NPM_DIR"
    mkdir -p "$NPM_DIR"
    npm install --prefix "$NPM_DIR" --no-save --no-audit --no-fund "fluentui-emoji@$FLUENT_VERSION" >/dev/null
fi
[[ -f "$FLUENT_DIR/coin.svg" ]] || { echo "make_ui_art.sh: no Fluent emoji in $FLUENT_DIR" >&2; exit 1; }

UI=assets/ui
RES=assets/Resources
mkdir -p "$UI" "$RES/Hints"
tmp=$(mktemp -d /tmp/pictavo-ui.XXXXXX)
trap 'rm -rf "$tmp"' EXIT

# shrink OUT: quantise a finished PNG in place; keep the lossless one if pngquant cannot reach the
# quality floor or would not make it smaller.
shrink() {
    local f=$1 rc=0
    pngquant --quality 70-95 --strip --skip-if-larger --force --output "$tmp/q.png" "$f" || rc=$?
    if ((rc == 0)); then mv "$tmp/q.png" "$f"; fi
}
# svg OUT < SVG: render SVG text from standard input to OUT at its own width and height.
svg() {
    local out=$1
    cat >"$tmp/in.svg"
    rsvg-convert "$tmp/in.svg" -o "$out"
    shrink "$out"
}
# emoji SLUG OUT SIZE: a Fluent emoji rendered to a SIZE x SIZE picture.
emoji() {
    local slug=$1 out=$2 size=$3
    rsvg-convert -w "$size" -h "$size" "$FLUENT_DIR/$slug.svg" -o "$out"
    shrink "$out"
}

# A soft drop shadow, like the cards': #00000033, 4 units (8 px) down, about 4 units of blur.
SHADOW_FILTER='<filter id="sh" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="7"/></filter>'

# ------------------------------------------------------------------ 9-slice shapes
# panel.png: 176 x 180; the card body is the 128 x 128 square at (24,20), radius 32, and the
# transparent margins around it [24,20,24,32] hold the shadow.
svg "$UI/panel.png" <<EOF
<svg xmlns="http://www.w3.org/2000/svg" width="176" height="180" viewBox="0 0 176 180">
  <defs>$SHADOW_FILTER</defs>
  <rect x="24" y="28" width="128" height="128" rx="32" fill="#000" fill-opacity="0.2" filter="url(#sh)"/>
  <rect x="24" y="20" width="128" height="128" rx="32" fill="#FFFFFF"/>
</svg>
EOF

# button.png: same frame as the panel; the bottom 12 px (6 units) of the body are grey #DBDBDB, so a
# gold #FFC83D tint gives a #DBAC34 edge under a #FFC83D face (close to the #E0A800 of the look).
svg "$UI/button.png" <<EOF
<svg xmlns="http://www.w3.org/2000/svg" width="176" height="180" viewBox="0 0 176 180">
  <defs>$SHADOW_FILTER</defs>
  <rect x="24" y="28" width="128" height="128" rx="32" fill="#000" fill-opacity="0.2" filter="url(#sh)"/>
  <rect x="24" y="20" width="128" height="128" rx="32" fill="#DBDBDB"/>
  <rect x="24" y="20" width="128" height="116" rx="32" fill="#FFFFFF"/>
</svg>
EOF

# tile.png: exactly one tile cell, 120 x 170 (60 x 85 units), radius 24, bottom edge 10 px grey.
svg "$UI/tile.png" <<'EOF'
<svg xmlns="http://www.w3.org/2000/svg" width="120" height="170" viewBox="0 0 120 170">
  <rect x="0" y="0" width="120" height="170" rx="24" fill="#D6D6D6"/>
  <rect x="0" y="0" width="120" height="160" rx="24" fill="#FFFFFF"/>
  <rect x="1" y="1" width="118" height="168" rx="23" fill="none" stroke="#000" stroke-opacity="0.06" stroke-width="2"/>
</svg>
EOF

# slot.png: one answer slot, 120 x 170, radius 20, white with a faint inner border and a faint
# inner shade along its top so it reads as a place to drop a letter.
svg "$UI/slot.png" <<'EOF'
<svg xmlns="http://www.w3.org/2000/svg" width="120" height="170" viewBox="0 0 120 170">
  <defs>
    <linearGradient id="shade" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#000" stop-opacity="0.07"/>
      <stop offset="0.14" stop-color="#000" stop-opacity="0"/>
    </linearGradient>
    <clipPath id="c"><rect x="0" y="0" width="120" height="170" rx="20"/></clipPath>
  </defs>
  <rect x="0" y="0" width="120" height="170" rx="20" fill="#FFFFFF"/>
  <rect x="0" y="0" width="120" height="170" fill="url(#shade)" clip-path="url(#c)"/>
  <rect x="1.5" y="1.5" width="117" height="167" rx="18.5" fill="none" stroke="#000" stroke-opacity="0.13" stroke-width="3"/>
</svg>
EOF

# pill.png: a 176 x 88 capsule.
svg "$UI/pill.png" <<'EOF'
<svg xmlns="http://www.w3.org/2000/svg" width="176" height="88" viewBox="0 0 176 88">
  <rect x="0" y="0" width="176" height="88" rx="44" fill="#FFFFFF"/>
</svg>
EOF

# circle.png: a white disc, 128 px.
svg "$UI/circle.png" <<'EOF'
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <circle cx="64" cy="64" r="63.5" fill="#FFFFFF"/>
</svg>
EOF

# background.png: the deep indigo to violet vertical gradient, 8 x 512, meant to be stretched.
/usr/bin/convert -size 8x512 gradient:'#2D1B69-#5B3FD1' -depth 8 -strip \
    -define png:exclude-chunks=date,time "$UI/background.png"

cat >"$UI/slices.json" <<'EOF'
{
  "panel.png": [56, 52, 56, 64],
  "button.png": [56, 52, 56, 76],
  "tile.png": [26, 26, 26, 36],
  "slot.png": [24, 24, 24, 24],
  "pill.png": [44, 43, 44, 43]
}
EOF
cat >"$UI/padding.json" <<'EOF'
{
  "panel.png": [24, 20, 24, 32],
  "button.png": [24, 20, 24, 32],
  "tile.png": [0, 0, 0, 0],
  "slot.png": [0, 0, 0, 0],
  "pill.png": [0, 0, 0, 0]
}
EOF

# ------------------------------------------------------------------ white icons, 128 x 128
icon() { # icon NAME < SVG-BODY (drawn in a 128 x 128 box, white)
    local name=$1 body
    body=$(cat)
    svg "$UI/$name.png" <<EOF
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
$body
</svg>
EOF
}
ST='fill="none" stroke="#FFFFFF" stroke-linecap="round" stroke-linejoin="round"'

icon gear <<'EOF'
  <defs>
    <mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="128" height="128">
      <g fill="#FFFFFF" stroke="#FFFFFF" stroke-width="7" stroke-linejoin="round" transform="translate(64 64)">
        <circle r="38"/>
        <path d="M-12 -36 L-8.5 -53 L8.5 -53 L12 -36 Z"/>
        <path d="M-12 -36 L-8.5 -53 L8.5 -53 L12 -36 Z" transform="rotate(45)"/>
        <path d="M-12 -36 L-8.5 -53 L8.5 -53 L12 -36 Z" transform="rotate(90)"/>
        <path d="M-12 -36 L-8.5 -53 L8.5 -53 L12 -36 Z" transform="rotate(135)"/>
        <path d="M-12 -36 L-8.5 -53 L8.5 -53 L12 -36 Z" transform="rotate(180)"/>
        <path d="M-12 -36 L-8.5 -53 L8.5 -53 L12 -36 Z" transform="rotate(225)"/>
        <path d="M-12 -36 L-8.5 -53 L8.5 -53 L12 -36 Z" transform="rotate(270)"/>
        <path d="M-12 -36 L-8.5 -53 L8.5 -53 L12 -36 Z" transform="rotate(315)"/>
      </g>
      <circle cx="64" cy="64" r="16" fill="#000000"/>
    </mask>
  </defs>
  <rect width="128" height="128" fill="#FFFFFF" mask="url(#m)"/>
EOF

icon back <<EOF
  <path d="M70 26 L32 64 L70 102 M36 64 H100" $ST stroke-width="15"/>
EOF

icon close <<EOF
  <path d="M36 36 L92 92 M92 36 L36 92" $ST stroke-width="15"/>
EOF

icon play <<'EOF'
  <path d="M46 30 L100 64 L46 98 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="16" stroke-linejoin="round"/>
EOF

icon share <<EOF
  <path d="M90 32 L38 64 L90 96" $ST stroke-width="9"/>
  <circle cx="92" cy="30" r="17" fill="#FFFFFF"/>
  <circle cx="36" cy="64" r="17" fill="#FFFFFF"/>
  <circle cx="92" cy="98" r="17" fill="#FFFFFF"/>
EOF

SPEAKER='<path d="M18 50 H38 L64 28 V100 L38 78 H18 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round"/>'
icon sound_on <<EOF
  $SPEAKER
  <path d="M80 48 A22 22 0 0 1 80 80" $ST stroke-width="9"/>
  <path d="M92 32 A40 40 0 0 1 92 96" $ST stroke-width="9"/>
EOF

icon sound_off <<EOF
  $SPEAKER
  <path d="M82 48 L112 78 M112 48 L82 78" $ST stroke-width="11"/>
EOF

PHONE='<rect x="42" y="18" width="44" height="92" rx="11" fill="none" stroke="#FFFFFF" stroke-width="9"/>
  <path d="M58 94 H70" fill="none" stroke="#FFFFFF" stroke-width="7" stroke-linecap="round"/>'
icon vibrate_on <<EOF
  $PHONE
  <path d="M26 46 V82 M12 54 V74 M102 46 V82 M116 54 V74" $ST stroke-width="8"/>
EOF

# struck NAME BODY: BODY (white) with a slash through it, cut clear of it on both sides.
struck() {
    icon "$1" <<EOF
  <defs>
    <mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="128" height="128">
      <rect width="128" height="128" fill="#FFFFFF"/>
      <path d="M18 18 L110 110" stroke="#000000" stroke-width="26" stroke-linecap="round"/>
    </mask>
  </defs>
  <g mask="url(#m)">
    $2
  </g>
  <path d="M20 20 L108 108" $ST stroke-width="9"/>
EOF
}

struck vibrate_off "$PHONE
    <path d=\"M26 46 V82 M12 54 V74 M102 46 V82 M116 54 V74\" $ST stroke-width=\"8\"/>"

icon privacy <<'EOF'
  <defs>
    <mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="128" height="128">
      <path d="M64 12 L104 26 V60 C104 86 88 104 64 116 C40 104 24 86 24 60 V26 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round"/>
      <path d="M46 64 L59 77 L84 50" fill="none" stroke="#000000" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>
    </mask>
  </defs>
  <rect width="128" height="128" fill="#FFFFFF" mask="url(#m)"/>
EOF

# Text size: a large and a small letter A.
icon text_size <<EOF
  <path d="M14 106 L46 22 L78 106 M27 76 H65" $ST stroke-width="12"/>
  <path d="M82 106 L99 62 L116 106 M88 91 H110" $ST stroke-width="9"/>
EOF

# Motion (reduced motion off): a ball trailing speed lines; still (on): the ball alone, struck through.
BALL='<circle cx="84" cy="64" r="26" fill="#FFFFFF"/>'
icon motion_on <<EOF
  $BALL
  <path d="M12 44 H44 M6 64 H42 M12 84 H44" $ST stroke-width="9"/>
EOF

struck motion_off '<circle cx="64" cy="64" r="30" fill="#FFFFFF"/>'

icon video <<'EOF'
  <defs>
    <mask id="m" maskUnits="userSpaceOnUse" x="0" y="0" width="128" height="128">
      <rect x="10" y="32" width="78" height="64" rx="14" fill="#FFFFFF"/>
      <path d="M92 56 L116 40 V88 L92 72 Z" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round"/>
      <path d="M40 50 L62 64 L40 78 Z" fill="#000000" stroke="#000000" stroke-width="6" stroke-linejoin="round"/>
    </mask>
  </defs>
  <rect width="128" height="128" fill="#FFFFFF" mask="url(#m)"/>
EOF

icon star <<'EOF'
  <polygon points="64.0,12.0 78.7,49.8 119.2,52.1 87.8,77.7 98.1,116.9 64.0,95.0 29.9,116.9 40.2,77.7 8.8,52.1 49.3,49.8"
           fill="#FFFFFF" stroke="#FFFFFF" stroke-width="9" stroke-linejoin="round" transform="translate(64 64) scale(0.92) translate(-64 -67)"/>
EOF

# confetti.png: one small paper strip, 32 x 48, for the completion burst (tinted and spun in code).
svg "$UI/confetti.png" <<'EOF'
<svg xmlns="http://www.w3.org/2000/svg" width="32" height="48" viewBox="0 0 32 48">
  <rect x="5" y="4" width="22" height="40" rx="5" fill="#FFFFFF"/>
</svg>
EOF

# glow.png: a soft white radial glow, 256 x 256 (for the current level and the completion burst).
svg "$UI/glow.png" <<'EOF'
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">
  <defs>
    <radialGradient id="g" cx="128" cy="128" r="128" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.95"/>
      <stop offset="0.25" stop-color="#FFFFFF" stop-opacity="0.7"/>
      <stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0.32"/>
      <stop offset="0.75" stop-color="#FFFFFF" stop-opacity="0.09"/>
      <stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>
    </radialGradient>
  </defs>
  <rect width="256" height="256" fill="url(#g)"/>
</svg>
EOF

# ------------------------------------------------------------------ full-colour icons
emoji coin "$UI/coin.png" 128
emoji locked "$UI/lock.png" 128
emoji wrapped-gift "$UI/gift.png" 256
emoji backhand-index-pointing-up-default "$UI/hand.png" 128

# check.png: success green disc with a white rim and a white check, 128 x 128.
svg "$UI/check.png" <<'EOF'
<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">
  <defs>
    <linearGradient id="g" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#5BE69A"/>
      <stop offset="0.5" stop-color="#3DDC84"/>
      <stop offset="1" stop-color="#2BBF6C"/>
    </linearGradient>
    <filter id="sh" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="3"/></filter>
  </defs>
  <circle cx="64" cy="67" r="58" fill="#000" fill-opacity="0.22" filter="url(#sh)"/>
  <circle cx="64" cy="63" r="58" fill="#FFFFFF"/>
  <circle cx="64" cy="63" r="50" fill="url(#g)"/>
  <path d="M40 65 L56 81 L88 47" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
EOF

# ------------------------------------------------------------------ logo, 1024 x 304 (512 x 152 units)
# The drawing's canvas is 1024 x 400; the picture keeps only its rows that hold paint (a transparent
# margin would cost memory and time every time the logo is shown).
svg "$UI/logo.png" <<'EOF'
<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="304" viewBox="0 48 1024 304">
  <defs>
    <linearGradient id="gold" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFF3B0"/>
      <stop offset="0.42" stop-color="#FFD451"/>
      <stop offset="0.58" stop-color="#FFC83D"/>
      <stop offset="1" stop-color="#F0A500"/>
    </linearGradient>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#7A5CF0"/>
      <stop offset="1" stop-color="#B59CFF"/>
    </linearGradient>
    <filter id="soft" x="-20%" y="-20%" width="140%" height="150%">
      <feGaussianBlur stdDeviation="8"/>
    </filter>
    <clipPath id="pic"><rect x="-86" y="-86" width="172" height="172" rx="18"/></clipPath>
  </defs>
  <!-- a tilted picture frame: white mat, gold frame, a little landscape -->
  <g transform="translate(168,200) rotate(-10)">
    <rect x="-112" y="-104" width="224" height="224" rx="34" fill="#000" opacity="0.25" filter="url(#soft)"/>
    <rect x="-112" y="-112" width="224" height="224" rx="34" fill="#FFFFFF"/>
    <rect x="-100" y="-100" width="200" height="200" rx="26" fill="url(#gold)"/>
    <g clip-path="url(#pic)">
      <rect x="-86" y="-86" width="172" height="172" fill="url(#sky)"/>
      <circle cx="34" cy="-30" r="24" fill="#FFE27A"/>
      <path d="M-100 100 L-40 10 L0 56 L36 20 L100 90 L100 100 Z" fill="#3DDC84"/>
      <path d="M-100 100 L-40 10 L-20 34 L-46 100 Z" fill="#2FBF6F"/>
    </g>
  </g>
  <!-- the word: gold fill, violet inner outline, white outer outline, deep indigo extrusion -->
  <g font-family="Noto Sans" font-weight="700" font-size="184" text-anchor="middle">
    <text x="662" y="283" fill="#1B0F4A" stroke="#1B0F4A" stroke-width="40" stroke-linejoin="round" opacity="0.55" filter="url(#soft)">Pictavo</text>
    <text x="662" y="277" fill="#2D1B69" stroke="#2D1B69" stroke-width="40" stroke-linejoin="round">Pictavo</text>
    <text x="662" y="265" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="40" stroke-linejoin="round">Pictavo</text>
    <text x="662" y="265" fill="#5B3FD1" stroke="#5B3FD1" stroke-width="20" stroke-linejoin="round">Pictavo</text>
    <text x="662" y="265" fill="url(#gold)">Pictavo</text>
  </g>
  <!-- sparkles -->
  <path d="M292 52 Q296 78 318 82 Q296 86 292 112 Q288 86 266 82 Q288 78 292 52 Z" fill="#FFFFFF"/>
  <path d="M1000 86 Q1003 104 1018 107 Q1003 110 1000 128 Q997 110 982 107 Q997 104 1000 86 Z" fill="#FFE27A"/>
  <circle cx="60" cy="330" r="9" fill="#FFE27A"/>
</svg>
EOF

# ------------------------------------------------------------------ hint pictures, 256 x 256
emoji light-bulb "$RES/Hints/solve_puzzle.png" 256
emoji broom "$RES/Hints/remove_letters.png" 256
emoji magnifying-glass-tilted-left "$RES/Hints/reveal_letter.png" 256
emoji money-bag "$RES/earn_coins.png" 256

# ------------------------------------------------------------------ language flags, 160 x 112
# Each flag is clipped to a rounded rectangle (radius 14), with a faint gloss at the top and a faint
# dark rim so white parts still read on a white card.
flag() { # flag OUT VIEWBOX < SVG-BODY (in the viewBox's own coordinates)
    local out=$1 vb=$2 body
    body=$(cat)
    svg "$out" <<EOF
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="160" height="112" viewBox="0 0 160 112">
  <defs>
    <clipPath id="round"><rect x="0" y="0" width="160" height="112" rx="14"/></clipPath>
    <linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0.2"/>
      <stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0.04"/>
      <stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0"/>
      <stop offset="1" stop-color="#000000" stop-opacity="0.06"/>
    </linearGradient>
  </defs>
  <g clip-path="url(#round)">
    <svg x="0" y="0" width="160" height="112" viewBox="$vb" preserveAspectRatio="none">
$body
    </svg>
    <rect x="0" y="0" width="160" height="112" fill="url(#gloss)"/>
  </g>
  <rect x="1" y="1" width="158" height="110" rx="13" fill="none" stroke="#000000" stroke-opacity="0.16" stroke-width="2"/>
</svg>
EOF
}

# United States (the game's English is American English): thirteen stripes and the blue canton
# with its fifty stars in rows of six and five, on a 190 x 133 field (the flags' 10:7 shape).
flag "$RES/english.png" "0 0 190 133" <<'EOF'
      <defs>
        <path id="s" d="M0,-2.6 L0.61,-0.84 L2.47,-0.8 L0.99,0.32 L1.53,2.1 L0,1.04 L-1.53,2.1 L-0.99,0.32 L-2.47,-0.8 L-0.61,-0.84 Z" fill="#FFFFFF"/>
      </defs>
      <rect width="190" height="133" fill="#FFFFFF"/>
      <rect y="0.00" width="190" height="10.23" fill="#B22234"/>
      <rect y="20.46" width="190" height="10.23" fill="#B22234"/>
      <rect y="40.92" width="190" height="10.23" fill="#B22234"/>
      <rect y="61.38" width="190" height="10.23" fill="#B22234"/>
      <rect y="81.85" width="190" height="10.23" fill="#B22234"/>
      <rect y="102.31" width="190" height="10.23" fill="#B22234"/>
      <rect y="122.77" width="190" height="10.23" fill="#B22234"/>
      <rect width="76" height="71.62" fill="#3C3B6E"/>
      <use xlink:href="#s" x="6.33" y="7.16"/> <use xlink:href="#s" x="19.00" y="7.16"/> <use xlink:href="#s" x="31.67" y="7.16"/> <use xlink:href="#s" x="44.33" y="7.16"/> <use xlink:href="#s" x="57.00" y="7.16"/>
      <use xlink:href="#s" x="69.67" y="7.16"/> <use xlink:href="#s" x="12.67" y="14.32"/> <use xlink:href="#s" x="25.33" y="14.32"/> <use xlink:href="#s" x="38.00" y="14.32"/> <use xlink:href="#s" x="50.67" y="14.32"/>
      <use xlink:href="#s" x="63.33" y="14.32"/> <use xlink:href="#s" x="6.33" y="21.48"/> <use xlink:href="#s" x="19.00" y="21.48"/> <use xlink:href="#s" x="31.67" y="21.48"/> <use xlink:href="#s" x="44.33" y="21.48"/>
      <use xlink:href="#s" x="57.00" y="21.48"/> <use xlink:href="#s" x="69.67" y="21.48"/> <use xlink:href="#s" x="12.67" y="28.65"/> <use xlink:href="#s" x="25.33" y="28.65"/> <use xlink:href="#s" x="38.00" y="28.65"/>
      <use xlink:href="#s" x="50.67" y="28.65"/> <use xlink:href="#s" x="63.33" y="28.65"/> <use xlink:href="#s" x="6.33" y="35.81"/> <use xlink:href="#s" x="19.00" y="35.81"/> <use xlink:href="#s" x="31.67" y="35.81"/>
      <use xlink:href="#s" x="44.33" y="35.81"/> <use xlink:href="#s" x="57.00" y="35.81"/> <use xlink:href="#s" x="69.67" y="35.81"/> <use xlink:href="#s" x="12.67" y="42.97"/> <use xlink:href="#s" x="25.33" y="42.97"/>
      <use xlink:href="#s" x="38.00" y="42.97"/> <use xlink:href="#s" x="50.67" y="42.97"/> <use xlink:href="#s" x="63.33" y="42.97"/> <use xlink:href="#s" x="6.33" y="50.13"/> <use xlink:href="#s" x="19.00" y="50.13"/>
      <use xlink:href="#s" x="31.67" y="50.13"/> <use xlink:href="#s" x="44.33" y="50.13"/> <use xlink:href="#s" x="57.00" y="50.13"/> <use xlink:href="#s" x="69.67" y="50.13"/> <use xlink:href="#s" x="12.67" y="57.29"/>
      <use xlink:href="#s" x="25.33" y="57.29"/> <use xlink:href="#s" x="38.00" y="57.29"/> <use xlink:href="#s" x="50.67" y="57.29"/> <use xlink:href="#s" x="63.33" y="57.29"/> <use xlink:href="#s" x="6.33" y="64.45"/>
      <use xlink:href="#s" x="19.00" y="64.45"/> <use xlink:href="#s" x="31.67" y="64.45"/> <use xlink:href="#s" x="44.33" y="64.45"/> <use xlink:href="#s" x="57.00" y="64.45"/> <use xlink:href="#s" x="69.67" y="64.45"/>
EOF

# Spain: red, yellow (twice as tall), red.
flag "$RES/spanish.png" "0 0 160 112" <<'EOF'
      <rect width="160" height="112" fill="#AA151B"/>
      <rect y="28" width="160" height="56" fill="#F1BF00"/>
EOF

# Turkey: red with the white crescent and star, laid out on an 800-high field (fly end trimmed).
flag "$RES/turkish.png" "0 0 1143 800" <<'EOF'
      <rect width="1143" height="800" fill="#E30A17"/>
      <circle cx="425" cy="400" r="200" fill="#FFFFFF"/>
      <circle cx="475" cy="400" r="160" fill="#E30A17"/>
      <path d="M583.334,400 L764.235,458.779 652.431,304.894 652.431,495.106 764.235,341.221 Z" fill="#FFFFFF"/>
EOF

# Germany: black, red, gold in three equal bands.
flag "$RES/german.png" "0 0 5 3" <<'EOF'
      <rect width="5" height="3" fill="#000000"/>
      <rect y="1" width="5" height="1" fill="#DD0000"/>
      <rect y="2" width="5" height="1" fill="#FFCE00"/>
EOF

# France: blue, white, red in three equal upright bands.
flag "$RES/french.png" "0 0 3 2" <<'EOF'
      <rect width="3" height="2" fill="#FFFFFF"/>
      <rect width="1" height="2" fill="#002654"/>
      <rect x="2" width="1" height="2" fill="#CE1126"/>
EOF

# Brazil (the game's Portuguese is Brazil's): green, the yellow rhombus and the blue disc with its
# white band; the stars and motto are left out at this size.
flag "$RES/portuguese.png" "0 0 20 14" <<'EOF'
      <rect width="20" height="14" fill="#009C3B"/>
      <path d="M10,1.7 L18.3,7 L10,12.3 L1.7,7 Z" fill="#FFDF00"/>
      <circle cx="10" cy="7" r="3.5" fill="#002776"/>
      <path d="M6.6,6.1 Q10,5.2 13.45,7.6 L13.3,8.2 Q10,5.9 6.75,6.8 Z" fill="#FFFFFF"/>
EOF

echo "make_ui_art.sh: wrote $(find "$UI" "$RES/Hints" "$RES"/earn_coins.png "$RES"/{english,spanish,turkish,german,french,portuguese}.png -type f | wc -l) files"
