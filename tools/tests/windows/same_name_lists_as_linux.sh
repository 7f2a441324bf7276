#!/usr/bin/env bash
# Names.ini files: the name list's steps (those the welcome dialog and the
# first Start take) through both builds of the file probe, each on a copy of
# the same file; output and the file left must be the same bytes.  The files
# hold lines of the name list's kinds in code page 1251, with either line
# end, blanks, quotes, letter case, damaged counts and stray bytes.
# SHTORMAL_CHECK_SEED picks the files (printed; default: the clock).
#   same_name_lists_as_linux.sh SCRATCH WINE_RUN WINE_STATE WINDOWS_PROBE LINUX_PROBE
source "$(dirname "$0")/check_support.sh"
windows_probe=$1 linux_probe=$2
seed=${SHTORMAL_CHECK_SEED:-$(($(date +%s) % 100000))}

names_line() {
  case $((RANDOM % 16)) in
    0) echo "[Имена]" ;;
    1) echo " [ИМЕНА] " ;;
    2) echo "[Другие]" ;;
    3) echo "Кол=$((RANDOM % 6))" ;;
    4) echo "кол = $((RANDOM % 3 == 0 ? 999999 : RANDOM % 4))" ;;
    5) echo "Кол=-$((RANDOM % 3))" ;;
    6) echo "Имя$((RANDOM % 6))=Пётр" ;;
    7) echo "ИМЯ$((RANDOM % 6)) = \"  Анна  \"" ;;
    8) echo "Имя$((RANDOM % 6))=" ;;
    9) echo "Имя$((RANDOM % 6))=Иван" ;;
    10) echo "Посл=Анна" ;;
    11) echo "Посл = Иван" ;;
    12) echo "; заметка" ;;
    13) echo "Имя$((RANDOM % 6))=Ёлка Зелёная" ;;
    14) echo "" ;;
    *) echo "Имя$((RANDOM % 6))=Али" ;;
  esac
}
RANDOM=$seed
entered=(Иван Иван Анна "" Безымянный "Новый игрок" Ёлка)
files=40
for ((n = 0; n < files; n++)); do
  dir=$scratch/names-$n
  mkdir "$dir" "$dir/linux" "$dir/windows"
  echo "${entered[RANDOM % ${#entered[@]}]}" >"$dir/in"
  if ((RANDOM % 8 != 0)); then
    crlf=$((RANDOM % 2)) lines=$((3 + RANDOM % 12))
    for ((i = 0; i < lines; i++)); do
      # Mostly the name list's section first, so that its keys count.
      if ((i == 0 && RANDOM % 4 != 0)); then line=$(echo "[Имена]" | iconv -f UTF-8 -t CP1251); else
        line=$(names_line | iconv -f UTF-8 -t CP1251)
      fi
      ((RANDOM % 10 == 0)) && line+=$'\x1a'
      if ((crlf)); then printf '%s\r\n' "$line"; else printf '%s\n' "$line"; fi
    done >"$dir/linux/Names.ini"
    # Sometimes no line end after the last line, or a NUL inside a value.
    ((RANDOM % 4 == 0)) && truncate -s -1 "$dir/linux/Names.ini"
    ((RANDOM % 6 == 0)) && printf 'Имя9=Ан\0на\r\n' | iconv -f UTF-8 -t CP1251 >>"$dir/linux/Names.ini"
    cp "$dir/linux/Names.ini" "$dir/windows/Names.ini"
  fi
  "$linux_probe" names "$dir/linux" <"$dir/in" >"$dir/linux.out" 2>&1 ||
    fail "the Linux name list probe fails on $dir: $(cat "$dir/linux.out")"
  wine "$windows_probe" names "$dir/windows" <"$dir/in" >"$dir/windows.out" 2>&1 ||
    fail "the Windows name list probe fails on $dir: $(cat "$dir/windows.out")"
  cmp -s "$dir/linux.out" "$dir/windows.out" ||
    fail "the name list on Windows reads differently from Linux's; see $dir (SHTORMAL_CHECK_SEED=$seed)"
  diff -r "$dir/linux" "$dir/windows" >/dev/null ||
    fail "the name list on Windows is written differently; see $dir (SHTORMAL_CHECK_SEED=$seed)"
done
echo "SHTORMAL_CHECK_SEED=$seed: $files Names.ini files read and written the same"
