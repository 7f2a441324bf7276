#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and the address and
# undefined-behaviour sanitizers, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh

# Every C++ file keeps the project's .clang-format.
git ls-files -z '*.cpp' '*.h' 2>/dev/null | xargs -0 -r clang-format --dry-run --Werror

build=build/test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DSHTORMAL_SANITIZE=ON -DSHTORMAL_WERROR=ON >/dev/null
cmake --build "$build" --parallel "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
