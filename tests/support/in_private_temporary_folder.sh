#!/usr/bin/env bash
# Runs the command given with TMPDIR inside a folder that only its owner may
# enter, as mktemp -d makes it, and fails when the command fails or leaves
# anything in TMPDIR.
set -uo pipefail

private=$(mktemp -d)
trap 'rm -rf "$private"' EXIT
mkdir "$private/tmp"
TMPDIR=$private/tmp "$@"
status=$?
left=$(ls -A "$private/tmp")
[[ -z $left ]] || { echo "FAIL: left in TMPDIR: $left" >&2; exit 1; }
exit "$status"
