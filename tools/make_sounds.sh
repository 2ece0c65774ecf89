#!/usr/bin/env bash
# Synthesises every sound of the game into assets/sounds/ as OGG Vorbis:
#   blup.ogg      tile tap: a short rising bubble
#   wrong.ogg     a refused tap (e.g. not enough coins): a soft low double bonk
#   WrongAns.ogg  the answer is wrong: three falling triangle tones
#   delete.ogg    a letter leaves its slot: a band-passed pink-noise swish
#   start.ogg     a level starts: a plucked rising arpeggio with reverb
#   reward.ogg    coins won / level complete: a longer bright plucked arpeggio with reverb
#   coins.ogg     a coin lands: two short square notes
#   fanfare.ogg   a category finished: a brass call (G4 G4 G4 C5) opening on a ringing C major chord
#   music.ogg     a gentle ~40 s C-Am-F-G loop that loops without a seam (mono)
# Needs the Debian package sox (with its OGG Vorbis writer, part of the base package).
# Every sox call runs with -R, so re-running gives byte-identical files.
# Run from the repository root: bash tools/make_sounds.sh   (safe to re-run)
set -euo pipefail
cd "$(dirname "$0")/.."   # work from the repository root wherever we are called from

command -v sox >/dev/null || { echo "make_sounds.sh: sox not found; apt-get install sox" >&2; exit 1; }

out=assets/sounds
mkdir -p "$out"
tmp=$(mktemp -d /tmp/pictavo-sounds.XXXXXX)
trap 'rm -rf "$tmp"' EXIT

RATE=44100
SOX=(sox -R -V1)
# Raw intermediate files: 32-bit float mono, so mixing never clips before the final gain.
RAW=(-r "$RATE" -c 1 -e floating-point -b 32)
# Final encoding: OGG Vorbis mono, quality 4 for effects (they are tiny anyway), 3 for music.
# Loudness: after its effects each sound is levelled so that its loudest 50 ms (sox's "RMS Pk")
# sits at TARGET dBFS, with its sample peak kept at or under -1 dBFS. Effects use about -12,
# soft ones a little lower, the music -17 (it plays under everything).
enc() { # enc IN OUT QUALITY TARGET_DB EFFECTS...
    local in=$1 o=$2 q=$3 target=$4; shift 4
    "${SOX[@]}" "$in" "${RAW[@]}" "$tmp/enc.wav" "$@"
    local st rmspk pk g
    st=$("${SOX[@]}" "$tmp/enc.wav" -n stats 2>&1)
    rmspk=$(awk '/^RMS Pk dB/{print $NF}' <<<"$st")
    pk=$(awk '/^Pk lev dB/{print $NF}' <<<"$st")
    g=$(awk -v t="$target" -v r="$rmspk" -v p="$pk" 'BEGIN{g=t-r; if (p+g>-1) g=-1-p; printf "%.2f", g}')
    "${SOX[@]}" "$tmp/enc.wav" -r "$RATE" -c 1 -C "$q" "$o" gain "$g"
}
# Pitches are given in semitones from A4 = 440 Hz (sox's %n notation): C4 = -9, C5 = 3, C6 = 15.

# A plucked note: Karplus-Strong pluck blended with a little sine for a rounder body.
pluck() { # pluck FILE SEMITONES LENGTH [GAIN_DB]
    local f=$1 n=$2 len=$3 g=${4:-0}
    "${SOX[@]}" -n "${RAW[@]}" "$tmp/p1.wav" synth "$len" pluck "%$n" fade q 0.002 "$len" "$len"
    "${SOX[@]}" -n "${RAW[@]}" "$tmp/p2.wav" synth "$len" sine "%$n" fade q 0.004 "$len" "$len" gain -10
    "${SOX[@]}" -m "$tmp/p1.wav" "$tmp/p2.wav" "${RAW[@]}" "$f" fade t 0 "$len" "$(awk "BEGIN{print $len*0.9}")" gain "$g"
}
# A bell-like sine with an exponential-ish decay (fade with a long tail), used for melody.
bell() { # bell FILE SEMITONES LENGTH [GAIN_DB]
    local f=$1 n=$2 len=$3 g=${4:-0}
    "${SOX[@]}" -n "${RAW[@]}" "$tmp/b1.wav" synth "$len" sine "%$n"
    "${SOX[@]}" -n "${RAW[@]}" "$tmp/b2.wav" synth "$len" sine "%$((n + 12))" gain -14
    "${SOX[@]}" -m "$tmp/b1.wav" "$tmp/b2.wav" "${RAW[@]}" "$f" fade q 0.01 "$len" "$(awk "BEGIN{print $len*0.95}")" gain "$g"
}
# Put a list of "FILE OFFSET_SECONDS" events onto one track of LENGTH seconds (sample exact).
arrange() { # arrange OUT LENGTH FILE OFFSET [FILE OFFSET]...
    local o=$1 len=$2; shift 2
    local inputs=() i=0
    while (($#)); do
        local samples
        samples=$(awk "BEGIN{printf \"%d\", $2*$RATE + 0.5}")
        "${SOX[@]}" "$1" "${RAW[@]}" "$tmp/ev$i.wav" pad "${samples}s" 0
        inputs+=(-v 1 "$tmp/ev$i.wav")
        i=$((i + 1)); shift 2
    done
    local total
    total=$(awk "BEGIN{printf \"%d\", $len*$RATE + 0.5}")
    if ((i == 1)); then
        "${SOX[@]}" "$tmp/ev0.wav" "${RAW[@]}" "$o" pad 0 "${total}s" trim 0 "${total}s"
    else
        "${SOX[@]}" -m "${inputs[@]}" "${RAW[@]}" "$o" pad 0 "${total}s" trim 0 "${total}s"
    fi
    rm -f "$tmp"/ev*.wav
}

# ---------------------------------------------------------------- effects

# blup: the tile tap.
"${SOX[@]}" -n "${RAW[@]}" "$tmp/blup.wav" synth 0.09 sine 380-1100 fade q 0.004 0.09 0.06 gain -n -6
enc "$tmp/blup.wav" "$out/blup.ogg" 4 -13

# wrong: two soft low bonks, triangle through a low-pass so nothing buzzes.
"${SOX[@]}" -n "${RAW[@]}" "$tmp/w1.wav" synth 0.11 triangle 220-165 fade q 0.003 0.11 0.08
"${SOX[@]}" -n "${RAW[@]}" "$tmp/w2.wav" synth 0.16 triangle 196-140 fade q 0.003 0.16 0.12
arrange "$tmp/wrong.wav" 0.32 "$tmp/w1.wav" 0 "$tmp/w2.wav" 0.13
enc "$tmp/wrong.wav" "$out/wrong.ogg" 4 -12 lowpass 1800

# WrongAns: three falling triangle tones (E4, C#4, A3), the last one longer.
"${SOX[@]}" -n "${RAW[@]}" "$tmp/a1.wav" synth 0.14 triangle %-5 fade q 0.005 0.14 0.05
"${SOX[@]}" -n "${RAW[@]}" "$tmp/a2.wav" synth 0.14 triangle %-8 fade q 0.005 0.14 0.05
"${SOX[@]}" -n "${RAW[@]}" "$tmp/a3.wav" synth 0.38 triangle %-12 fade q 0.005 0.38 0.3
arrange "$tmp/wrongans.wav" 0.72 "$tmp/a1.wav" 0 "$tmp/a2.wav" 0.15 "$tmp/a3.wav" 0.30
enc "$tmp/wrongans.wav" "$out/WrongAns.ogg" 4 -12 lowpass 2500 reverb 20 50 60

# delete: a short band-passed pink-noise swish.
"${SOX[@]}" -n "${RAW[@]}" "$tmp/del.wav" synth 0.16 pinknoise fade q 0.01 0.16 0.13 \
    sinc 900-4200 band 2400 1400
enc "$tmp/del.wav" "$out/delete.ogg" 4 -16

# start: a plucked C major arpeggio upwards (C5 E5 G5 C6) with a little reverb.
pluck "$tmp/s1.wav" 3 0.7
pluck "$tmp/s2.wav" 7 0.7
pluck "$tmp/s3.wav" 10 0.7
pluck "$tmp/s4.wav" 15 1.0
arrange "$tmp/start.wav" 1.4 "$tmp/s1.wav" 0 "$tmp/s2.wav" 0.07 "$tmp/s3.wav" 0.14 "$tmp/s4.wav" 0.21
enc "$tmp/start.wav" "$out/start.ogg" 4 -12 lowpass 6000 reverb 40 50 70 fade t 0 1.4 0.5

# reward: a longer bright arpeggio (C5 E5 G5 C6 E6 G6) over a soft C major bell chord.
pluck "$tmp/r1.wav" 3 0.9
pluck "$tmp/r2.wav" 7 0.9
pluck "$tmp/r3.wav" 10 0.9
pluck "$tmp/r4.wav" 15 0.9
pluck "$tmp/r5.wav" 19 1.0
pluck "$tmp/r6.wav" 22 1.2
bell "$tmp/rb1.wav" 3 1.4 -8
bell "$tmp/rb2.wav" 10 1.4 -10
bell "$tmp/rb3.wav" 15 1.4 -10
arrange "$tmp/reward.wav" 2.0 "$tmp/r1.wav" 0 "$tmp/r2.wav" 0.06 "$tmp/r3.wav" 0.12 "$tmp/r4.wav" 0.18 \
    "$tmp/r5.wav" 0.24 "$tmp/r6.wav" 0.30 "$tmp/rb1.wav" 0.30 "$tmp/rb2.wav" 0.30 "$tmp/rb3.wav" 0.30
enc "$tmp/reward.wav" "$out/reward.ogg" 4 -11 lowpass 7000 reverb 50 50 80 fade t 0 2.0 0.7

# coins: two short square notes (B5 then E6), softened by a steep low-pass.
"${SOX[@]}" -n "${RAW[@]}" "$tmp/c1.wav" synth 0.07 square %14 fade q 0.002 0.07 0.01
"${SOX[@]}" -n "${RAW[@]}" "$tmp/c2.wav" synth 0.30 square %19 fade q 0.002 0.30 0.26
arrange "$tmp/coins.wav" 0.40 "$tmp/c1.wav" 0 "$tmp/c2.wav" 0.07
enc "$tmp/coins.wav" "$out/coins.ogg" 4 -13 lowpass 3500 lowpass 3500

# fanfare: a soft brass call, three short G4s and a held C5, then a C major chord (C5 E5 G5 C6) of
# brass with bells and a high plucked sparkle over it. Brass is a sawtooth with a slight detuned
# twin through a low-pass. Mixed in float, levelled by enc (sample peak at or under -1 dBFS).
brass() { # brass FILE SEMITONES LENGTH [GAIN_DB]
    local f=$1 n=$2 len=$3 g=${4:-0}
    "${SOX[@]}" -n "${RAW[@]}" "$tmp/br1.wav" synth "$len" sawtooth "%$n"
    "${SOX[@]}" -n "${RAW[@]}" "$tmp/br2.wav" synth "$len" sawtooth "%$(awk "BEGIN{print $n + 0.08}")" gain -3
    "${SOX[@]}" -m "$tmp/br1.wav" "$tmp/br2.wav" "${RAW[@]}" "$f" lowpass 1900 \
        fade q 0.03 "$len" "$(awk "BEGIN{print $len*0.35}")" gain "$g"
}
brass "$tmp/f1.wav" -2 0.14
brass "$tmp/f2.wav" -2 0.14
brass "$tmp/f3.wav" -2 0.14
brass "$tmp/f4.wav" 3 0.50
brass "$tmp/fc1.wav" 3 1.3 -4
brass "$tmp/fc2.wav" 7 1.3 -6
brass "$tmp/fc3.wav" 10 1.3 -6
brass "$tmp/fc4.wav" -9 1.3 -5
bell "$tmp/fb1.wav" 15 1.6 -8
bell "$tmp/fb2.wav" 19 1.6 -11
pluck "$tmp/fs1.wav" 22 0.8 -6
pluck "$tmp/fs2.wav" 27 0.8 -8
arrange "$tmp/fanfare.wav" 2.6 "$tmp/f1.wav" 0 "$tmp/f2.wav" 0.16 "$tmp/f3.wav" 0.32 "$tmp/f4.wav" 0.48 \
    "$tmp/fc1.wav" 0.98 "$tmp/fc2.wav" 0.98 "$tmp/fc3.wav" 0.98 "$tmp/fc4.wav" 0.98 \
    "$tmp/fb1.wav" 0.98 "$tmp/fb2.wav" 1.04 "$tmp/fs1.wav" 1.10 "$tmp/fs2.wav" 1.22
enc "$tmp/fanfare.wav" "$out/fanfare.ogg" 4 -12 reverb 40 50 70 fade t 0 2.6 0.8

# ---------------------------------------------------------------- music
# 96 BPM, one chord a bar (2.5 s), C Am F G four times = 16 bars = 40 s.
# Layers: a plucked eighth-note arpeggio, a sine bass on beats 1 and 3, a soft sine pad, and a bell
# melody in bars 5-8 and 13-16.
BEAT=0.625
BAR=2.5
# chord name, bass, pad notes, arpeggio (eight eighth notes)
chords=(
    "C  -21  -9 -5 -2   -9 -5 -2 3 7 3 -2 -5"
    "Am -24  -12 -9 -5  -12 -9 -5 0 3 0 -5 -9"
    "F  -28  -16 -12 -9 -16 -12 -9 -4 0 -4 -9 -12"
    "G  -26  -14 -10 -7 -14 -10 -7 -2 2 -2 -7 -10"
)
for chord in "${chords[@]}"; do
    read -r name bass pa pb pc a1 a2 a3 a4 a5 a6 a7 a8 <<<"$chord"
    events=()
    k=0
    for n in "$a1" "$a2" "$a3" "$a4" "$a5" "$a6" "$a7" "$a8"; do
        g=-6; ((k % 2 == 0)) && g=-4
        pluck "$tmp/m_${name}_a$k.wav" "$n" 1.1 "$g"
        events+=("$tmp/m_${name}_a$k.wav" "$(awk "BEGIN{print $k*$BEAT/2}")")
        k=$((k + 1))
    done
    "${SOX[@]}" -n "${RAW[@]}" "$tmp/m_${name}_bass.wav" synth 1.2 sine "%$bass" fade q 0.01 1.2 0.9 gain -3
    events+=("$tmp/m_${name}_bass.wav" 0 "$tmp/m_${name}_bass.wav" "$(awk "BEGIN{print 2*$BEAT}")")
    for p in "$pa" "$pb" "$pc"; do
        "${SOX[@]}" -n "${RAW[@]}" "$tmp/m_${name}_pad$p.wav" synth "$BAR" sine "%$p" \
            tremolo 0.8 20 fade h 0.6 "$BAR" 0.9 gain -17
        events+=("$tmp/m_${name}_pad$p.wav" 0)
    done
    # Each bar keeps 1.5 s of tail after its 2.5 s so ringing notes overlap the next bar.
    arrange "$tmp/bar_$name.wav" 4.0 "${events[@]}"
done

# Melody: bell notes "semitones start_beat length_beats" per bar, for the two four-bar phrases.
melody_bar() { # melody_bar OUT "n start len" ...
    local o=$1; shift
    local ev=() j=0
    for note in "$@"; do
        read -r n s l <<<"$note"
        bell "$tmp/melk_$j.wav" "$n" "$(awk "BEGIN{print $l*$BEAT + 0.8}")" -7
        ev+=("$tmp/melk_$j.wav" "$(awk "BEGIN{print $s*$BEAT}")")
        j=$((j + 1))
    done
    arrange "$o" 4.0 "${ev[@]}"
    rm -f "$tmp"/melk_*.wav
}
melody_bar "$tmp/mel1.wav" "7 0 2" "10 2 2"              # C:  E5 G5
melody_bar "$tmp/mel2.wav" "12 0 1.5" "10 1.5 0.5" "7 2 2" # Am: A5 G5 E5
melody_bar "$tmp/mel3.wav" "8 0 2" "12 2 2"               # F:  F5 A5
melody_bar "$tmp/mel4.wav" "10 0 3" "5 3 1"               # G:  G5 D5
melody_bar "$tmp/mel5.wav" "15 0 2" "14 2 1" "10 3 1"     # C:  C6 B5 G5
melody_bar "$tmp/mel6.wav" "12 0 2" "7 2 2"               # Am: A5 E5
melody_bar "$tmp/mel7.wav" "8 0 1" "7 1 1" "5 2 2"        # F:  F5 E5 D5
melody_bar "$tmp/mel8.wav" "2 0 2" "5 2 2"                # G:  B4 D5

# The 40 s cycle is laid out twice (80 s plus tails); reverb runs over all of it, and the second
# copy is kept, so its start already carries the ringing of the cycle before it: no seam, no gap.
names=(C Am F G)
ev=()
for copy in 0 1; do
    for bar in $(seq 0 15); do
        t=$(awk "BEGIN{print ($copy*16 + $bar)*$BAR}")
        ev+=("$tmp/bar_${names[bar % 4]}.wav" "$t")
        if ((bar >= 4 && bar < 8)); then ev+=("$tmp/mel$((bar - 3)).wav" "$t"); fi
        if ((bar >= 12)); then ev+=("$tmp/mel$((bar - 7)).wav" "$t"); fi
    done
done
arrange "$tmp/music2.wav" 84.0 "${ev[@]}"
cycle=$((40 * RATE))
"${SOX[@]}" "$tmp/music2.wav" "${RAW[@]}" "$tmp/music_rev.wav" lowpass 3200 reverb 45 50 80 gain -n -1
"${SOX[@]}" "$tmp/music_rev.wav" "${RAW[@]}" "$tmp/music.wav" trim "${cycle}s" "${cycle}s"
enc "$tmp/music.wav" "$out/music.ogg" 3 -17

echo "make_sounds.sh: wrote $(ls "$out" | tr '\n' ' ')"
