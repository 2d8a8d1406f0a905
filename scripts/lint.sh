#!/usr/bin/env bash
# The tree's style and static checks: clang-format over every C++ file, then
# clang-tidy (.clang-tidy) over the compile commands of build/. Any finding
# fails. Ends with "lint: N passed, N failed, 0 skipped", the two checks counted.
set -uo pipefail
cd "$(dirname "$0")/.."
passed=0 failed=0
mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
if clang-format --dry-run --Werror "${sources[@]}"; then
    echo "format: ${#sources[@]} files follow .clang-format"
    passed=$((passed + 1))
else
    echo "format: the files above differ from .clang-format (clang-format -i them)"
    failed=$((failed + 1))
fi
[ -f build/compile_commands.json ] || { echo "lint: build/compile_commands.json missing: build first" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if run-clang-tidy-14 -p build -quiet "$PWD/(src|tests|bench|assets|wav|fuzz)/" >"$log" 2>&1; then
    echo "tidy: no finding"
    passed=$((passed + 1))
else
    grep -E '(error|warning):' "$log" | sed 's/\x1b\[[0-9;]*m//g' | sort -u || cat "$log"
    echo "tidy: findings above"
    failed=$((failed + 1))
fi
echo "lint: $passed passed, $failed failed, 0 skipped"
[ "$failed" -eq 0 ]
