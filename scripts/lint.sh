#!/usr/bin/env bash
# The tree's style and static checks: clang-format over every C++ file, then
# clang-tidy (.clang-tidy) over the compile commands of build/. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
clang-format --dry-run --Werror "${sources[@]}"
echo "format: ${#sources[@]} files follow .clang-format"
[ -f build/compile_commands.json ] || { echo "lint: build/compile_commands.json missing: build first" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy-14 -p build -quiet "$PWD/(src|tests|bench|assets|wav|fuzz)/" >"$log" 2>&1; then
    grep -E '(error|warning):' "$log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u >&2 || cat "$log" >&2
    echo "tidy: findings above" >&2
    exit 1
fi
echo "tidy: $(grep -c '"file"' build/compile_commands.json) units, no finding"
