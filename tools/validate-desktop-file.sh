#!/bin/sh
# validate-desktop-file.sh FILE: desktop-file-validate with its hints counted as faults, so a
# file passes only when the validator says nothing at all. Exits 77 (a skip, for CTest) when
# the validator is not installed.
set -u
command -v desktop-file-validate >/dev/null 2>&1 || { echo "desktop-file-validate is not installed"; exit 77; }
out=$(desktop-file-validate "$1" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ -n "$out" ]; then
    printf '%s\n' "$out"
    exit 1
fi
