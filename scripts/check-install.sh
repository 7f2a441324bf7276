#!/usr/bin/env bash
# Installs a build into a scratch folder and checks what an install gives:
# the file list, the desktop entry and AppStream file, and the installed game
# run as a player would run it, on the offscreen platform with a fresh home
# from a folder it cannot write to.
#   scripts/check-install.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:?usage: scripts/check-install.sh BUILD_DIR}" && pwd)

scratch=$(mktemp -d)
# The X server of the window checks goes with the script, also when a check fails.
xvfb=
trap '[[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null; chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
fail() {
  echo "check-install: $*" >&2
  exit 1
}

dest=$scratch/dest
DESTDIR=$dest cmake --install "$build" --prefix /usr >/dev/null
usr=$dest/usr

# The installed game, run by a player: a fresh home, XDG_DATA_HOME unset, a
# current folder it may not write to.
home=$scratch/home
mkdir -p "$home" "$scratch/cwd" "$scratch/runtime" "$scratch/probe-home"
chmod a-w "$scratch/cwd"
chmod 700 "$scratch/runtime"
run_game() {
  (cd "${where:-$scratch/cwd}" &&
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen "$@")
}

# The game's name on the desktop and its sound files' names are set once, in
# the build: they are read from what the build installed and from the game
# itself, run in a home of its own so that the player's home stays fresh.
app_id=$(cd "$usr/share/metainfo" && ls -- *.metainfo.xml)
app_id=${app_id%.metainfo.xml}
[[ -n "$app_id" ]] || fail "no AppStream file installed"
mapfile -t sounds < <(home=$scratch/probe-home run_game "$usr/bin/shtormal" --check-folders | sed -n 's/^sound \([^ ]*\) .*/\1/p')
[[ ${#sounds[@]} == 4 ]] || fail "the game names ${#sounds[@]} sound files, not 4: ${sounds[*]}"

# The file list: everything named here and nothing else.
expected=(
  bin/shtormal
  lib/shtormal/shtormal-audio.so
  share/applications/$app_id.desktop
  share/metainfo/$app_id.metainfo.xml
  share/icons/hicolor/scalable/apps/$app_id.svg
  share/man/man6/shtormal.6.gz
  share/man/ru/man6/shtormal.6.gz
  share/doc/shtormal/copyright
  share/doc/shtormal/changelog.gz
)
for s in "${sounds[@]}"; do expected+=("share/shtormal/$s"); done
# an icon of every size the game has
sizes=$(file resources/icons/*.png | sed -n 's/.* \([0-9]*\) x \1,.*/\1/p' | sort -un)
[[ -n "$sizes" ]] || fail "no icons found in resources/icons"
for n in $sizes; do expected+=("share/icons/hicolor/${n}x$n/apps/$app_id.png"); done
diff -u <(printf '%s\n' "${expected[@]}" | sort) <(cd "$usr" && find . -type f -printf '%P\n' | sort) ||
  fail "the installed files differ from the list above (- expected, + installed)"

for n in $sizes; do
  file "$usr/share/icons/hicolor/${n}x$n/apps/$app_id.png" | grep -q ", $n x $n," || fail "the ${n}x$n icon is not $n x $n"
done
for s in "${sounds[@]}"; do cmp -s "resources/game-sounds/$s" "$usr/share/shtormal/$s" || fail "$s differs from its source"; done
[[ -x "$usr/bin/shtormal" ]] || fail "the game is not executable"
zcat "$usr/share/man/man6/shtormal.6.gz" | grep -q '^\.TH SHTORMAL 6' || fail "the manual page has no title line"

# The manual pages render without a warning of troff: the English one in
# the POSIX locale (so it is plain ASCII), the Russian one in a Russian
# locale, made here when the system has none.
man_page() { # LOCALE PAGE: the page as man shows it; troff's complaints on stderr
  LC_ALL=$1 LANG=$1 MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings=w -P cat -l "$2"
}
! zcat "$usr/share/man/man6/shtormal.6.gz" | LC_ALL=C grep -q '[^ -~]' || fail "the English manual page is not plain ASCII"
if ! locale -a 2>/dev/null | grep -qix 'ru_RU.utf-\?8'; then
  mkdir -p "$scratch/locale"
  localedef -i ru_RU -f UTF-8 "$scratch/locale/ru_RU.UTF-8" || fail "cannot make a Russian locale"
  export LOCPATH=$scratch/locale
fi
for check in "C man6 OPTIONS" "ru_RU.UTF-8 ru/man6 ПАРАМЕТРЫ"; do
  read -r loc dir heading <<<"$check"
  page=$usr/share/man/$dir/shtormal.6.gz
  shown=$(man_page "$loc" "$page" 2>"$scratch/man.err") || fail "man cannot show $dir/shtormal.6 under $loc"
  [[ ! -s "$scratch/man.err" ]] || fail "$dir/shtormal.6 under $loc: $(cat "$scratch/man.err")"
  grep -q "^$heading" <<<"$shown" || fail "$dir/shtormal.6 under $loc has no $heading section"
  # the page names exactly the options the game's help lists
  for option in --help --version --check-folders; do
    grep -q -- "$option" <<<"$shown" || fail "$dir/shtormal.6 does not name $option"
  done
done
unset LOCPATH
grep -qx "Icon=$app_id" "$usr/share/applications/$app_id.desktop" || fail "the desktop entry names another icon"
grep -qx "Name=Shtormal" "$usr/share/applications/$app_id.desktop" && grep -qx "Name\[ru\]=Штормаль" "$usr/share/applications/$app_id.desktop" ||
  fail "the desktop entry lacks its English or Russian name"
grep -q '<p xml:lang="ru">' "$usr/share/metainfo/$app_id.metainfo.xml" || fail "the AppStream file has no Russian description"
# The maintainer is the one of MAINTAINERS; the page and the window's
# picture are named.
maintainer=$(grep -v '^#' MAINTAINERS)
address=${maintainer##*<}
for element in '<launchable type="desktop-id">' '<content_rating' '<binary>shtormal</binary>' \
  "<developer_name>${maintainer% <*}</developer_name>" "<update_contact>${address%>}</update_contact>" \
  '<url type="homepage">https://' '<screenshot type="default">' '/docs/screenshot-game.png</image>'; do
  grep -qF "$element" "$usr/share/metainfo/$app_id.metainfo.xml" || fail "the AppStream file lacks $element"
done

desktop-file-validate "$usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net --no-color "$usr/share/metainfo/$app_id.metainfo.xml" >"$scratch/appstream.txt" ||
  fail "AppStream file: $(cat "$scratch/appstream.txt")"

data=$home/.local/share/shtormal
report=$(run_game "$usr/bin/shtormal" --check-folders) || fail "the installed game misses a part:"$'\n'"$report"
expected_report="layout installed
data-folder $data
names $data/Names.ini
records $data/Rec.qrx"
for s in "${sounds[@]}"; do expected_report+=$'\n'"sound $s $usr/share/shtormal/$s"; done
expected_report+=$'\n'"audio-module $usr/lib/shtormal/shtormal-audio"
diff -u <(echo "$expected_report") <(echo "$report") || fail "the installed game looks elsewhere (- expected, + reported)"
[[ $(stat -c %a "$data") == 700 ]] || fail "the data folder is not the player's alone"
[[ $(stat -c %s "$data/Rec.qrx") == 216 ]] || fail "the records table was not made in the data folder"

# A sound of the same name in the player's folder replaces the installed one.
cp "resources/game-sounds/POBEDA.wav" "$data/Sha.wav"
run_game "$usr/bin/shtormal" --check-folders | grep -qx "sound Sha.wav $data/Sha.wav" ||
  fail "the player's own Sha.wav is not taken"

# XDG_DATA_HOME moves the data folder.
report=$(run_game env XDG_DATA_HOME="$scratch/xdg" "$usr/bin/shtormal" --check-folders)
grep -qx "records $scratch/xdg/shtormal/Rec.qrx" <<<"$report" || fail "XDG_DATA_HOME is not followed:"$'\n'"$report"

# The installed game's command line needs no display.
run_game "$usr/bin/shtormal" --version | grep -qx 'shtormal [0-9.]*' || fail "--version does not print the version"
run_game "$usr/bin/shtormal" --help | grep -q -- '--check-folders' || fail "--help does not list the options"

# On X11 the window's class is the one the desktop entry names, so that a
# dock matches the window to the entry and its icon.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$usr/share/applications/$app_id.desktop")
[[ -n "$wm_class" ]] || fail "the desktop entry has no StartupWMClass"
exec {xfd}>"$scratch/xdisplay"
# -noreset: the root window's resources stay set between clients.
Xvfb -displayfd "$xfd" -noreset -nolisten tcp -screen 0 1600x1200x24 >/dev/null 2>&1 &
xvfb=$!
exec {xfd}>&-
for _ in $(seq 50); do [[ -s "$scratch/xdisplay" ]] && break; sleep 0.1; done
[[ -s "$scratch/xdisplay" ]] || fail "Xvfb did not start"
display=:$(head -n1 "$scratch/xdisplay")
# Runs the game on the X server at the font resolution DPI (96 is 1x) and
# prints its window's class, width and height, split by "|", once the
# window is up.
window_on_x() {
  DISPLAY=$display xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$1"
  (cd "$scratch/cwd" && exec env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$scratch/runtime" \
    DISPLAY="$display" timeout 20 "$usr/bin/shtormal" >/dev/null 2>&1) &
  local game=$! found= id
  for _ in $(seq 100); do
    for id in $(DISPLAY=$display xwininfo -root -children 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) ".*ШТОРМАЛЬ.*".*/\1/p'); do
      found="$(DISPLAY=$display xprop -id "$id" WM_CLASS)|$(DISPLAY=$display xwininfo -id "$id" |
        sed -n 's/^ *Width: //p; s/^ *Height: //p' | tr '\n' '|')"
    done
    [[ -n "$found" ]] && break
    sleep 0.1
  done
  # What the window manager is told: the sizes it may not go beyond, what
  # it may offer, and the icon's sizes once the window has shown.
  if [[ -n "$found" ]]; then
    for _ in $(seq 50); do
      DISPLAY=$display xprop -id "$id" WM_NORMAL_HINTS _MOTIF_WM_HINTS _NET_WM_ICON >"$scratch/xprops" 2>/dev/null
      grep -q 'Icon (128 x 128)' "$scratch/xprops" && break
      sleep 0.1
    done
  fi
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  echo "$found"
}
IFS='|' read -r classes width height _ <<<"$(window_on_x 96)"
[[ "$classes" == *", \"$wm_class\"" ]] || fail "the window's class is not $wm_class: ${classes:-no window}"
# A window of one size: no maximise, and the icon in every size of the
# icon theme up to 128, the largest Qt hands to an X server.
minimum=$(sed -n 's/.*minimum size: //p' "$scratch/xprops")
[[ -n "$minimum" && "$minimum" == "$(sed -n 's/.*maximum size: //p' "$scratch/xprops")" ]] ||
  fail "the window's size is not fixed: $(grep size "$scratch/xprops")"
functions=$(sed -n 's/^_MOTIF_WM_HINTS.* = 0x[0-9a-f]*, \(0x[0-9a-f]*\),.*/\1/p' "$scratch/xprops")
[[ -n "$functions" ]] && ((!(functions & 0x11))) || fail "the window manager may maximise the window (functions ${functions:-unknown})"
for n in $sizes; do
  ((n > 128)) || grep -q "Icon ($n x $n)" "$scratch/xprops" || fail "the window's icon has no $n x $n picture"
done
# At 1.5 the window is drawn at that scale, not rounded to 1 or 2.
IFS='|' read -r _ scaled_width scaled_height _ <<<"$(window_on_x 144)"
kill "$xvfb" 2>/dev/null || true
wait "$xvfb" 2>/dev/null || true
xvfb=
for side in "$width $scaled_width" "$height $scaled_height"; do
  read -r one scaled <<<"$side"
  [[ "$one$scaled" =~ ^[0-9]+$ ]] && ((scaled * 2 >= one * 3 - 2 && scaled * 2 <= one * 3 + 2)) ||
    fail "at a font resolution of 144 the window is ${scaled_width:-?} x ${scaled_height:-?}, not 1.5 times $width x $height"
done

# The game itself starts and keeps running until it is stopped.
status=0
run_game timeout 3 "$usr/bin/shtormal" 2>"$scratch/game.err" || status=$?
[[ $status -eq 124 ]] || fail "the installed game ended by itself (status $status): $(cat "$scratch/game.err")"
[[ -z "$(ls -A "$scratch/cwd")" ]] || fail "the game wrote into the current folder: $(ls -A "$scratch/cwd")"

# The build's own game folder stays portable: started there, as ./run.sh
# does, it has every part; the name list stays beside it wherever it starts.
report=$(where=$build/game run_game "$build/game/shtormal" --check-folders) ||
  fail "the build's game misses a part:"$'\n'"$report"
expected_report="layout portable
names $build/game/Names.ini
records Rec.qrx"
for s in "${sounds[@]}"; do expected_report+=$'\n'"sound $s $s"; done
expected_report+=$'\n'"audio-module $build/game/shtormal-audio"
diff -u <(echo "$expected_report") <(echo "$report") || fail "the portable game looks elsewhere (- expected, + reported)"
report=$(run_game "$build/game/shtormal" --check-folders) && fail "sounds found in an empty current folder:"$'\n'"$report"
grep -qx "names $build/game/Names.ini" <<<"$report" || fail "Names.ini is not beside the executable:"$'\n'"$report"
