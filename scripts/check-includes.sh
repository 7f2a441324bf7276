#!/usr/bin/env bash
# Every project header is included by its path from the source root
# ("records/name_list.h"), so a file's includes say which layer each comes
# from.  The one made by CMake lives under the build's config/include.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS=: read -r file line text; do
  header=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' <<<"$text")
  [[ "$header" == config/shtormal_config.h ]] && continue
  if [[ ! -f "$header" ]]; then
    echo "$file:$line: \"$header\" is not a path from the source root" >&2
    status=1
  fi
done < <(git ls-files -z '*.cpp' '*.h' | xargs -0 -r grep -Hn '^[[:space:]]*#[[:space:]]*include[[:space:]]*"')
exit $status
