# Checks shared by the packaging tests (sourced).

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The width and height of a PNG, from its header: "WxH".
png_size() {
  local hex
  hex=$(od -An -tx1 -j16 -N8 "$1" | tr -d ' \n')
  echo "$((16#${hex:0:8}))x$((16#${hex:8:8}))"
}

# check_tree PREFIX: the files of an installed game under PREFIX.
check_tree() {
  local prefix=$1 f s
  for f in bin/cinema share/applications/cinema.desktop share/cinema/fonts/DejaVuSans.ttf \
           share/doc/cinema/copyright share/doc/cinema/README.md; do
    [ -e "$prefix/$f" ] || fail "$prefix/$f is missing"
  done
  [ -x "$prefix/bin/cinema" ] || fail "$prefix/bin/cinema cannot be run"
  for s in 16 24 32 48 64 128 256 512; do
    f="$prefix/share/icons/hicolor/${s}x${s}/apps/cinema.png"
    [ -f "$f" ] || fail "$f is missing"
    [ "$(png_size "$f")" = "${s}x${s}" ] || fail "$f is $(png_size "$f"), not ${s}x${s}"
  done
  local entry="$prefix/share/applications/cinema.desktop"
  grep -qx "Name=Cinema" "$entry" || fail "the desktop entry is not named Cinema"
  grep -qx "Exec=cinema" "$entry" || fail "the desktop entry does not start cinema"
  grep -qx "Icon=cinema" "$entry" || fail "the desktop entry does not show the cinema icon"
  if ! desktop-file-validate "$entry" >"$prefix/../desktop-file-validate.txt" 2>&1; then
    fail "desktop-file-validate: $(cat "$prefix/../desktop-file-validate.txt")"
  fi
}

# check_installed_game_runs PREFIX FOLDER VERSION: the installed copy, started from FOLDER, prints the
# build's version and runs headless with the shipped font and a log file.
check_installed_game_runs() {
  local prefix=$1 folder=$2 version=$3
  mkdir -p "$folder"
  (
    cd "$folder"
    [ "$("$prefix/bin/cinema" --version)" = "cinema $version" ] || fail "--version does not print $version"
    "$prefix/bin/cinema" --headless --seconds 1 --data-dir ./data --screenshot ./shot.png --verbose >run.txt 2>&1 ||
      fail "the installed game failed: $(cat run.txt)"
    grep -Fxq "[debug] Font: $(cd "$prefix" && pwd -P)/share/cinema/fonts/DejaVuSans.ttf" run.txt ||
      fail "the installed game did not use its shipped font: $(cat run.txt)"
    [ -s shot.png ] || fail "no screenshot"
    grep -q "^Cinema $version\$" data/cinema.log || fail "no log file with the version"
    if grep -E "^\[(warning|error)\]" run.txt; then fail "the installed game warned: $(cat run.txt)"; fi
  )
}
