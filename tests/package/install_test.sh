#!/bin/bash
# install_test.sh BUILD_DIR REFERENCE_PNG WALKS_DIR
#
# Builds the package with CPack, checks it with lintian, installs it with dpkg into a scratch
# root, runs `quorvane /h` and the example play script from the installed files (its picture
# must match REFERENCE_PNG, the one the build drew for the icon) and `quorvane-julia` on a
# header, finds the example vector files of WALKS_DIR among the examples, validates the desktop
# entry and its AppStream metainfo, and removes the package: no installed file may be left
# behind.
set -u
build=$1 reference=$2 walks=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

# dpkg insists on root for installing; fakeroot stands in for a user who is not.
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(fakeroot)

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/out/quorvane_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb: ${debs[*]}"
deb=${debs[0]}

lintian --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 ||
  { cat "$scratch/lintian.log" >&2; fail "lintian reports errors"; }

root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# dpkg's own log stays in the scratch directory too, and every file is unpacked whatever the
# machine's dpkg configuration leaves out (some images drop documentation and manual pages).
dpkg=("${as_root[@]}" dpkg --root="$root" --log="$scratch/dpkg-history.log" --force-not-root)
# The scratch database knows no packages, so the dependencies are the machine's to meet.
"${dpkg[@]}" --force-depends --path-include='*' -i "$deb" \
  >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log" >&2; fail "dpkg -i failed"; }

for file in usr/bin/quorvane usr/bin/quorvane-play usr/bin/quorvane-julia \
  usr/share/man/man1/quorvane.1.gz usr/share/man/man1/quorvane-play.1.gz \
  usr/share/man/man1/quorvane-julia.1.gz usr/share/applications/quorvane.desktop \
  usr/share/metainfo/org.quorvane.Quorvane.metainfo.xml \
  usr/share/icons/hicolor/128x128/apps/quorvane.png usr/share/doc/quorvane/README.md \
  usr/share/doc/quorvane/examples/orbits.play; do
  [ -f "$root/$file" ] || fail "$file is not installed"
done

for walk in spiral.vec real-axis.vec mirrored.vec; do
  cmp -s "$walks/$walk" "$root/usr/share/doc/quorvane/examples/$walk" ||
    fail "the example $walk is not installed as it is in the source"
done

# The usage text, without looking for a display.
usage=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/quorvane" /h 2>&1)
code=$?
[ $code -eq 1 ] || fail "quorvane /h exited with $code, not 1"
grep -qF "Usage: >Quorvane" <<<"$usage" || fail "quorvane /h printed no usage text: $usage"

mkdir "$scratch/play"
(cd "$scratch/play" &&
  env -u QUORVANE_BOARD -u QUORVANE_VIDEO_KB -u QUORVANE_MOUSE -u QUORVANE_IRQ_STRESS \
    "$root/usr/bin/quorvane-play" "$root/usr/share/doc/quorvane/examples/orbits.play" \
    >play.log 2>&1) || { cat "$scratch/play/play.log" >&2; fail "the example play script failed"; }
cmp -s "$scratch/play/orbits.png" "$reference" ||
  fail "the installed quorvane-play drew another picture than the build's"

# A Julia header as F10 writes it, rendered by the installed renderer.
{ printf '\0\0\0\0\0\0\360\077'; head -c 16 /dev/zero
  printf '\0\0\0\0\0\0\0\300\0\0\0\0\0\0\0\100\0\0\0\0\0\0\370\277\0\0\0\0\0\0\370\077'
  printf '\351\003\350\003\0\0\002\0\0\0\350\003'; head -c 52 /dev/zero; printf 'QUORVKIT'; } >"$scratch/disc.img"
"$root/usr/bin/quorvane-julia" "$scratch/disc.img" --size 64x48 -o "$scratch/disc.png" ||
  fail "the installed quorvane-julia did not render a header"
[ "$(head -c 8 "$scratch/disc.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
  fail "the installed quorvane-julia wrote no PNG"

for page in quorvane quorvane-play quorvane-julia; do
  warnings=$(man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "manual page $page: $warnings"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/quorvane.desktop" ||
    fail "the desktop entry is not valid"
fi
# Offline: without --no-net the validator tries to reach the URLs and fails.
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quorvane.Quorvane.metainfo.xml" \
  >"$scratch/appstream.log" 2>&1 || { cat "$scratch/appstream.log" >&2; fail "the metainfo is not valid"; }

"${dpkg[@]}" --purge quorvane >>"$scratch/dpkg.log" 2>&1 ||
  { cat "$scratch/dpkg.log" >&2; fail "dpkg --purge failed"; }
left=$(cd "$root" && find . -path ./var/lib/dpkg -prune -o ! -type d -print)
[ -z "$left" ] || fail "files left after removal: $left"
[ ! -e "$root/usr" ] || [ -z "$(find "$root/usr" -mindepth 1 -print -quit)" ] ||
  fail "directories left after removal under usr/"
echo "install_test: installed, ran and removed $(basename "$deb")"
