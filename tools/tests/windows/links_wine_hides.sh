#!/usr/bin/env bash
# Unix links, which Wine follows without showing them as links: a table
# behind one is written, and reset, in its target and the link stays, as the
# Linux build does it; a lock file that is one keeps the game out and never
# gets the file it leads to deleted.
#   links_wine_hides.sh SCRATCH WINE_RUN WINE_STATE WINDOWS_TRACE LINUX_TRACE RECORDS_GOLDEN
source "$(dirname "$0")/check_support.sh"
windows_trace=$1 linux_trace=$2 golden=$3
for name in win-into-the-middle win-over-a-damaged-table; do
  base=$golden/$name
  for side in linux windows; do
    folder=$scratch/$name-$side
    mkdir -p "$folder/real"
    cp "$base.before.qrx" "$folder/real/Rec.qrx"
    ln -s real/Rec.qrx "$folder/Rec.qrx"
    if [[ $side == linux ]]; then
      # shellcheck disable=SC2046
      "$linux_trace" $(cat "$base.args") --records-dir "$folder" <"$base.in" >"$scratch/$side.out" 2>&1 ||
        fail "the Linux trace of $name through a link exits with $?"
    else
      # shellcheck disable=SC2046
      wine "$windows_trace" $(cat "$base.args") --records-dir "$folder" <"$base.in" >"$scratch/$side.out" 2>&1 ||
        fail "the Windows trace of $name through a link exits with $?: $(cat "$scratch/$side.out")"
    fi
    cmp -s "$scratch/$side.out" "$base.out" || fail "the $side trace of $name through a link differs from $base.out"
    [[ -L $folder/Rec.qrx ]] || fail "the $side trace of $name replaced the link Rec.qrx by a file"
    cmp -s "$folder/real/Rec.qrx" "$base.after.qrx" || fail "the link's target after the $side trace of $name differs"
  done
done
folder=$scratch/lock-link
mkdir "$folder"
: >"$folder/notes.txt"
ln -s notes.txt "$folder/.shtormal-lock"
echo records-view | wine "$windows_trace" --seed 1 --records-dir "$folder" >"$scratch/out" 2>&1 ||
  fail "the records view beside a lock file that is a link exits with $?"
box='box Не удается открыть файл таблицы рекордов.\nВозможна таблица повреждена или удалена!'
[[ $(sed -n 3p "$scratch/out") == "$box" ]] ||
  fail "the records view beside a lock file that is a link shows: $(sed -n 3p "$scratch/out")"
[[ -f $folder/notes.txt && -L $folder/.shtormal-lock ]] || fail "a lock file that links to notes.txt got notes.txt deleted"
echo "a table behind a Unix link written and reset in its target, the link kept, as on Linux;" \
  "a lock file that is such a link kept the game out and the file it leads to"
