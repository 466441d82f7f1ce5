#!/usr/bin/env bash
# Fails, naming each file and line, when a C or C++ file of the project is not
# laid out as .clang-format says. `clang-format -i FILE` lays it out.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.c' '*.cpp' '*.h')
else
    mapfile -t files < <(find src tests bench fuzz -name node_modules -prune -o \
                              \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
clang-format --dry-run --Werror "${files[@]}"
