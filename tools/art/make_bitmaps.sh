#!/usr/bin/env bash
# Draws the installation's logo and title bitmaps (634 x 436, 8-bit BMP)
# into data/. Run once by hand when the pictures change; the results are committed.
set -euo pipefail
cd "$(dirname "$0")/../.."
font=DejaVu-Sans-Bold
[[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf ]] && font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# Logo: a limb-darkened Sun with a small dark planet crossing it, and the lab's name.
convert -size 634x436 gradient:'#0b1230-#1d2f66' \
  \( -size 300x300 radial-gradient:'#fff6c8-#e07818' -alpha set -background none -vignette 0x0 \) \
  -geometry +40+68 -composite \
  -fill '#101010' -draw 'circle 250,170 262,170' \
  -fill '#ffd68a' -font "$font" -pointsize 64 -draw "text 370,200 'KOVA'" \
  -fill '#c9d4ff' -pointsize 20 -draw "text 372,236 'Astronomy Laboratory'" \
  -pointsize 15 -draw "text 372,262 'Transits of Venus and Mercury'" \
  -type Palette BMP3:data/KOVALOGO.BMP

# Title: the exercise's name over the Sun's limb with the planet's shadow.
convert -size 634x436 gradient:'#05070f-#142044' \
  \( -size 700x700 radial-gradient:'#fff3c0-#d0600c' -alpha set -background none -vignette 0x0 \) \
  -geometry +-33+250 -composite \
  -fill '#0c0c0c' -draw 'circle 400,372 418,372' \
  -fill '#ffe3a0' -font "$font" -pointsize 96 -draw "text 150,150 'Ombra'" \
  -fill '#d8e0ff' -pointsize 22 -draw "text 120,200 'Measuring the Astronomical Unit'" \
  -pointsize 16 -draw "text 150,232 'from the transits of Venus and Mercury'" \
  -type Palette BMP3:data/ZezorurOplash.bmp
