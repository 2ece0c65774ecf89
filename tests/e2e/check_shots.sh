#!/usr/bin/env bash
# Checks the pictures a scripted session left: every PNG in SHOTS_DIR and SHOTS_DIR/shares must be a
# readable PNG that is not one flat colour, and each line of EXPECT_FILE (optional) must hold:
#
#   check_shots.sh SHOTS_DIR [EXPECT_FILE]
#
# EXPECT_FILE, one check per line ("#" comments):
#   NAME.png size WxH
#   NAME.png pixel X,Y #RRGGBB [TOLERANCE]     (default tolerance 12 per channel)
#   NAME.png colour-count-at-least N
#   NAME.png region-has X,Y,WxH #RRGGBB [TOLERANCE]    some pixel of the rectangle has the colour
#   NAME.png region-lacks X,Y,WxH #RRGGBB [TOLERANCE]  no pixel of the rectangle has it
#     (X,Y the rectangle's top-left corner; text and antialiased shapes are found this way where a
#     single pixel would miss them)
#   NAME.png red-blind-differs X,Y,WxH OTHER.png MIN
#     both pictures seen as a red-blind (protanope) player sees them, then in grey: the rectangle
#     differs between them by at least MIN (mean difference, 0..1); the simulated NAME is kept as
#     NAME-red-blind.png to look at
# NAME may be a pattern ("shares/puzzleScreen-*.png"): its first match is checked.
# Used by the real-window runner (run_e2e.sh) and the browser runner (tests/web/run_script.mjs).
# Prints one line per picture, one per problem; exits 1 when anything failed, 2 on bad arguments.
set -uo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 SHOTS_DIR [EXPECT_FILE]" >&2
  exit 2
fi
shots="$1"
expect="${2:-}"
label="${CHECK_SHOTS_LABEL:-$(basename "$shots")}"
[ -d "$shots" ] || { echo "check: $label: no folder $shots" >&2; exit 2; }
IDENTIFY=/usr/bin/identify
CONVERT=/usr/bin/convert
[ -x "$IDENTIFY" ] && [ -x "$CONVERT" ] || { echo "check: ImageMagick is missing (apt-get install imagemagick)" >&2; exit 2; }

failures=0
fail() {
  echo "check: $label: $*" >&2
  failures=$((failures + 1))
}

# Every screenshot and shared picture: a PNG that is not blank.
shopt -s nullglob
pictures=("$shots"/*.png "$shots"/shares/*.png)
for picture in "${pictures[@]}"; do
  info="$("$IDENTIFY" -format "%m %w %h %k" "$picture" 2>/dev/null)" || { fail "$(basename "$picture") is not a readable picture"; continue; }
  read -r format width height colours <<<"$info"
  [ "$format" = PNG ] || fail "$(basename "$picture") is $format, not PNG"
  [ "${colours:-0}" -gt 1 ] || fail "$(basename "$picture") is blank (one colour)"
  echo "check: $label: ${picture#"$shots"/} ${width}x${height}, $colours colours"
done

# The script's own expectations.
if [ -n "$expect" ]; then
  [ -r "$expect" ] || { echo "check: $label: cannot read $expect" >&2; exit 2; }
  while read -r picture check value extra_value; do
    case "$picture" in ''|'#'*) continue ;; esac
    matches=("$shots"/$picture)
    file="${matches[0]:-$shots/$picture}"
    if [ ! -r "$file" ]; then fail "$picture was not written"; continue; fi
    case "$check" in
      size)
        got="$("$IDENTIFY" -format "%wx%h" "$file")"
        [ "$got" = "$value" ] || fail "$picture is $got, expected $value"
        ;;
      pixel)
        x="${value%,*}"; y="${value#*,}"
        hex="${extra_value%% *}"
        tolerance="${extra_value#* }"; [ "$tolerance" = "$extra_value" ] && tolerance=12
        want_r=$((16#${hex:1:2})); want_g=$((16#${hex:3:2})); want_b=$((16#${hex:5:2}))
        got="$("$CONVERT" "$file" -format "%[fx:round(255*p{$x,$y}.r)] %[fx:round(255*p{$x,$y}.g)] %[fx:round(255*p{$x,$y}.b)]" info:)"
        read -r r g b <<<"$got"
        dr=$((r - want_r)); dg=$((g - want_g)); db=$((b - want_b))
        if [ ${dr#-} -gt "$tolerance" ] || [ ${dg#-} -gt "$tolerance" ] || [ ${db#-} -gt "$tolerance" ]; then
          fail "$picture at $x,$y is rgb($r,$g,$b), expected $hex (±$tolerance)"
        fi
        ;;
      region-has|region-lacks)
        corner="${value%,*}"; size="${value##*,}"
        x="${corner%,*}"; y="${corner#*,}"
        hex="${extra_value%% *}"
        tolerance="${extra_value#* }"; [ "$tolerance" = "$extra_value" ] && tolerance=12
        want_r=$((16#${hex:1:2})); want_g=$((16#${hex:3:2})); want_b=$((16#${hex:5:2}))
        found="$("$CONVERT" "$file" -crop "${size}+${x}+${y}" +repage -depth 8 -format %c histogram:info:- |
          awk -v r="$want_r" -v g="$want_g" -v b="$want_b" -v t="$tolerance" '
            function abs(v) { return v < 0 ? -v : v }
            {
              colour = $2; gsub(/[()]/, "", colour); split(colour, c, ",")
              if (abs(c[1] - r) <= t && abs(c[2] - g) <= t && abs(c[3] - b) <= t) n += $1 + 0
            }
            END { print n + 0 }')"
        if [ "$check" = region-has ] && [ "$found" -eq 0 ]; then
          fail "$picture has no $hex (±$tolerance) in ${size} at $x,$y"
        elif [ "$check" = region-lacks ] && [ "$found" -gt 0 ]; then
          fail "$picture has $found pixels of $hex (±$tolerance) in ${size} at $x,$y"
        fi
        ;;
      red-blind-differs)
        other_name="${extra_value%% *}"; minimum="${extra_value#* }"
        other="$shots/$other_name"
        if [ ! -r "$other" ]; then fail "$other_name was not written"; continue; fi
        corner="${value%,*}"; size="${value##*,}"
        x="${corner%,*}"; y="${corner#*,}"
        protan="0.567 0.433 0 0.558 0.442 0 0 0.242 0.758"
        "$CONVERT" "$file" -color-matrix "$protan" "${file%.png}-red-blind.png"
        seen="$(mktemp -d)"
        for which in "$file" "$other"; do
          "$CONVERT" "$which" -color-matrix "$protan" -colorspace Gray -crop "${size}+${x}+${y}" +repage "$seen/$(basename "$which")"
        done
        got="$(/usr/bin/compare -metric MAE "$seen/$(basename "$file")" "$seen/$other_name" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')"
        rm -rf "$seen"
        if [ -z "$got" ] || ! awk -v g="$got" -v m="$minimum" 'BEGIN { exit !(g >= m) }'; then
          fail "$picture and $other_name, seen red-blind in grey, differ by ${got:-?} in ${size} at $x,$y (at least $minimum wanted)"
        else
          echo "check: $label: $picture seen red-blind differs from $other_name by $got"
        fi
        ;;
      colour-count-at-least)
        got="$("$IDENTIFY" -format "%k" "$file")"
        [ "$got" -ge "$value" ] || fail "$picture has $got colours, expected at least $value"
        ;;
      *) fail "unknown check '$check' in $expect" ;;
    esac
  done < "$expect"
fi

echo "check: $label: ${#pictures[@]} pictures, $failures problems"
[ $failures -eq 0 ]
