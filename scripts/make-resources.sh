#!/usr/bin/env bash
# Remakes the pictures, icons and sounds under resources/ from their sources:
# the drawings in resources/art and the recipes in resources/sound-recipes.
# The results are committed, so only someone changing them needs the tools
# listed in scripts/resource-tools.txt.  Running it again changes nothing.
#
#   scripts/make-resources.sh          remake everything in place
#   scripts/make-resources.sh --check  remake into a scratch folder and
#                                      report any file that differs
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
res=$root/resources

mode=make
case ${1:-} in
  "") ;;
  --check) mode=check ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

missing=()
while read -r p; do
  [[ -z $p || $p == \#* ]] && continue
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ $status == "install ok installed" ]] || missing+=("$p")
done < "$root/scripts/resource-tools.txt"
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "Remaking the resources needs these Debian packages: ${missing[*]}" >&2
  echo "Install them with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$res
[[ $mode == check ]] && out=$work/remade
mkdir -p "$out/pictures" "$out/icons" "$out/sounds" "$out/game-sounds" "$out/windows"

# PNG without time stamps, so that the same drawing gives the same bytes
png_opts=(-strip -define png:exclude-chunks=date,time)

# indexed SVG W H OUT [COLOURS]: the drawing rendered at W x H and reduced to
# a palette of at most 256 colours, with error diffusion so that the sky and
# the sea stay smooth.  Transparency, where there is any, becomes on or off.
indexed() {
  local svg=$1 w=$2 h=$3 png=$4 colours=${5:-256}
  rsvg-convert -w "$w" -h "$h" "$svg" -o "$work/full.png"
  convert "$work/full.png" -dither FloydSteinberg -colors "$colours" \
    "${png_opts[@]}" "PNG8:$png"
}

# the title painting and the about box picture, opaque
indexed "$res/art/splash.svg" 500 363 "$work/splash.png"
convert "$work/splash.png" -alpha off "${png_opts[@]}" "PNG8:$out/pictures/splash.png"
indexed "$res/art/about-ship.svg" 64 64 "$work/about.png"
convert "$work/about.png" -alpha off "${png_opts[@]}" "PNG8:$out/pictures/about-ship.png"
# the same two at twice the size, for screens of a scale above 1, rendered
# from the drawings in full colour (no palette, no dithering)
opaque2x() {
  local svg=$1 w=$2 h=$3 png=$4
  rsvg-convert -w "$w" -h "$h" "$svg" -o "$work/full2x.png"
  convert "$work/full2x.png" -alpha off "${png_opts[@]}" "PNG24:$png"
}
opaque2x "$res/art/splash.svg" 1000 726 "$out/pictures/splash@2x.png"
opaque2x "$res/art/about-ship.svg" 128 128 "$out/pictures/about-ship@2x.png"

# the icon: 32 x 32 in 256 colours for the window and the program, and full
# colour at the sizes desktops ask for
indexed "$res/art/icon.svg" 32 32 "$out/icons/shtormal-32-indexed.png" 255
for size in 16 22 32 48 64 128 256; do
  rsvg-convert -w $size -h $size "$res/art/icon.svg" -o "$work/icon.png"
  convert "$work/icon.png" "${png_opts[@]}" "PNG32:$out/icons/shtormal-$size.png"
done
cp "$res/art/icon.svg" "$out/icons/shtormal.svg"

# The Windows program's icon, from the same pictures: the sizes Explorer and
# the task bar ask for, 256 x 256 kept as PNG inside the .ico; and the
# resource script that puts it into shtormal.exe.
icotool --create -o "$out/windows/shtormal.ico" \
  "$out/icons/shtormal-16.png" "$out/icons/shtormal-32.png" "$out/icons/shtormal-48.png" \
  "$out/icons/shtormal-64.png" "$out/icons/shtormal-128.png" --raw="$out/icons/shtormal-256.png"
cat >"$out/windows/shtormal.rc" <<'RC'
// Made by scripts/make-resources.sh: the icon Explorer shows for shtormal.exe.
IDI_ICON1 ICON "shtormal.ico"
RC

# the sounds; each recipe is independent, so they run side by side
recipes=$res/sound-recipes
jobs=(
  "$recipes/startup.sh $out/sounds/startup.wav"
  "$recipes/ship-lost.sh $out/sounds/ship-lost.wav"
  "$recipes/default-chime.sh $out/sounds/default.wav"
  "$recipes/applause.sh $out/game-sounds/Aplodism.wav"
  "$recipes/defeat.sh $out/game-sounds/Sha.wav"
)
pids=()
for j in "${jobs[@]}"; do
  # shellcheck disable=SC2086
  bash $j & pids+=($!)
done
bash "$recipes/spoken-word.sh" "$out/game-sounds/POBEDA.wav" "Победа!" bright & pids+=($!)
bash "$recipes/spoken-word.sh" "$out/game-sounds/NICHYA.wav" "Ничья." neutral & pids+=($!)
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=1; done
[[ $failed -eq 0 ]] || { echo "a sound recipe failed" >&2; exit 1; }

if [[ $mode == check ]]; then
  differ=0
  while IFS= read -r -d '' f; do
    rel=${f#"$out/"}
    if ! cmp -s "$f" "$res/$rel"; then
      echo "differs from its sources: resources/$rel" >&2
      differ=1
    fi
  done < <(find "$out" -type f -print0 | sort -z)
  [[ $differ -eq 0 ]] && echo "resources are up to date"
  exit $differ
fi
echo "resources remade under resources/"
