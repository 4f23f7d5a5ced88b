#!/usr/bin/env bash
# The Debian package builds, lists the desktop entry and the icons, declares its dependencies, and the
# copy it holds runs headless from another folder once unpacked into a throwaway root.
#   DebianPackage.sh BUILD_FOLDER WORK_FOLDER
# With CINEMA_DEB set to a package made beforehand (scripts/package) that one is checked instead.
set -euo pipefail
build=$1
work=$2
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/PackageChecks.sh"

rm -rf "$work"
mkdir -p "$work"
deb="${CINEMA_DEB:-}"
if [ -z "$deb" ]; then
  cpack --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.txt" 2>&1 ||
    fail "cpack failed: $(cat "$work/cpack.txt")"
  deb=$(ls "$work"/package/cinema_*.deb)
fi
[ -f "$deb" ] || fail "no package at $deb"
version=$(cat "$build/version.txt")

[ "$(dpkg-deb -f "$deb" Package)" = cinema ] || fail "the package is not named cinema"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not the build's ($version)"
dpkg-deb -c "$deb" >"$work/contents.txt"
for f in ./usr/bin/cinema ./usr/share/applications/cinema.desktop ./usr/share/icons/hicolor/48x48/apps/cinema.png \
         ./usr/share/icons/hicolor/256x256/apps/cinema.png ./usr/share/cinema/fonts/DejaVuSans.ttf \
         ./usr/share/doc/cinema/copyright; do
  grep -q " $f\$" "$work/contents.txt" || fail "dpkg -c does not list $f: $(cat "$work/contents.txt")"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libepoxy0 libbullet libstdc++6 libc6 libgl1 libegl1 libgl1-mesa-dri binutils; do
  case ", $depends" in
    *", $d"*) ;;
    *) fail "Depends lacks $d: $depends" ;;
  esac
done

dpkg -x "$deb" "$work/root"
check_tree "$work/root/usr"
check_installed_game_runs "$work/root/usr" "$work/elsewhere" "$version"
echo "debian package: $deb lists the entry and the icons, declares its dependencies and runs unpacked"
