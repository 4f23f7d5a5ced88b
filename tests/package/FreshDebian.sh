#!/usr/bin/env bash
# Installs the Debian package with apt (without recommended packages, so only what it declares comes
# in) into a fresh Debian 12 root, then plays it there: the desktop entry and the icon are in place,
# and the game starts from another folder, runs headless and draws a screenshot through Mesa.
#   FreshDebian.sh PACKAGE WORK_FOLDER
# Needs root (chroot, mount) and the Debian mirror ($DEBIAN_MIRROR, default http://deb.debian.org/debian).
# The fresh root is made once with debootstrap and kept in WORK_FOLDER/base; each run works on a copy.
set -euo pipefail
deb=$(realpath "$1")
work=$2
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/PackageChecks.sh"
mirror="${DEBIAN_MIRROR:-http://deb.debian.org/debian}"

[ "$(id -u)" -eq 0 ] || fail "a fresh Debian root needs root (chroot, mount)"
mkdir -p "$work"
base="$work/base"
if [ ! -f "$base/.complete" ]; then
  command -v debootstrap >/dev/null || apt-get install -y -q debootstrap
  rm -rf "$base"
  debootstrap --variant=minbase bookworm "$base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    fail "debootstrap failed: $(tail -20 "$work/debootstrap.log")"
  touch "$base/.complete"
fi

root="$work/root"
rm -rf "$root"
cp -a "$base" "$root"
rm -f "$root/.complete"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
cp "$deb" "$root/tmp/cinema.deb"

chroot "$root" apt-get update -q >"$work/apt.log" 2>&1 || fail "apt-get update failed: $(tail "$work/apt.log")"
chroot "$root" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends /tmp/cinema.deb \
  >>"$work/apt.log" 2>&1 || fail "apt-get install failed: $(tail -30 "$work/apt.log")"

for f in /usr/share/applications/cinema.desktop /usr/share/icons/hicolor/48x48/apps/cinema.png /usr/bin/cinema; do
  [ -e "$root$f" ] || fail "$f is not installed"
done
version=$(dpkg-deb -f "$deb" Version)
chroot "$root" sh -c 'mkdir -p /tmp/elsewhere && cd /tmp/elsewhere &&
  cinema --version && cinema --headless --seconds 2 --data-dir ./data --screenshot ./shot.png --verbose' \
  >"$work/run.txt" 2>&1 || fail "the game failed in the fresh root: $(cat "$work/run.txt")"
grep -Fxq "cinema $version" "$work/run.txt" || fail "--version: $(head -1 "$work/run.txt")"
grep -Fxq "[debug] Font: /usr/share/cinema/fonts/DejaVuSans.ttf" "$work/run.txt" || fail "no shipped font: $(cat "$work/run.txt")"
if grep -E "^\[(warning|error)\]" "$work/run.txt"; then fail "the game warned in the fresh root"; fi
[ -s "$root/tmp/elsewhere/shot.png" ] || fail "no screenshot"
cp "$root/tmp/elsewhere/shot.png" "$work/shot.png"

# Started the way the application menu starts it (the entry's Exec line), in a window on a virtual
# display of the host's whose socket the root shares.
command -v Xvfb >/dev/null || apt-get install -y -q xvfb
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; umount "$root/tmp/.X11-unix" 2>/dev/null || true; umount "$root/proc"' EXIT
for _ in $(seq 100); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/cinema.desktop")
chroot "$root" env DISPLAY="$display" HOME=/root sh -c "cd / && $exec_line --seconds 3 --screenshot /tmp/window.png" \
  >"$work/window-run.txt" 2>&1 || fail "the game did not start in a window: $(cat "$work/window-run.txt")"
grep -q "^GL renderer: .*llvmpipe\|^GL renderer: .*Mesa" "$root/root/.local/share/cinema/cinema.log" ||
  fail "the windowed run's log has no GL renderer: $(head -5 "$root/root/.local/share/cinema/cinema.log")"
[ -s "$root/tmp/window.png" ] || fail "no picture of the window"
cp "$root/tmp/window.png" "$work/window.png"
# A root that passed is not needed any more (a failed one stays for a look).
kill "$xvfb" 2>/dev/null || true
umount "$root/tmp/.X11-unix" "$root/proc"
trap - EXIT
rm -rf "$root"
echo "fresh Debian 12: the package installed with its declared dependencies; the game ran headless"
echo "  (screenshot $work/shot.png) and in a window started by the desktop entry ($work/window.png)"
