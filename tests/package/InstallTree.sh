#!/usr/bin/env bash
# `cmake --install` into a throwaway prefix holds what the game needs, and the installed copy runs
# headless from another folder, finding its shipped data beside its own executable.
#   InstallTree.sh BUILD_FOLDER WORK_FOLDER
set -euo pipefail
build=$1
work=$2
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/PackageChecks.sh"

rm -rf "$work"
mkdir -p "$work"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.txt" || fail "cmake --install failed: $(cat "$work/install.txt")"

check_tree "$prefix"
check_installed_game_runs "$prefix" "$work/elsewhere" "$(cat "$build/version.txt")"
echo "install tree: every file in place; the installed game ran from another folder"
