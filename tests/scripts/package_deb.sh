#!/usr/bin/env bash
# The Debian package: CPack makes it from this build (where dpkg-deb is
# there to take it apart), and it holds what an installed ZOV needs and
# nothing of the build's: the program in /usr/bin, its print module, the
# shipped files in /usr/share/zov, a desktop entry that desktop-file-validate
# accepts, AppStream metadata that appstreamcli accepts, the icon in the
# hicolor theme, a manual page, the copyright and changelog; no header, no
# static library, no test program, no maintainer script. Its Depends name the libraries the
# program links and those it opens when first needed, and no build or test
# tool; its Recommends bring the desktop's opener (xdg-utils) and a PDF
# viewer for the manual. The desktop entry names the window class of the
# program's windows (StartupWMClass), and the program is built hardened.
# lintian (where installed) reports no error and no missing hardening
# (fortified functions, bindnow, relro, PIE, stack protector). The program extracted
# into a temporary root starts offscreen with --new-database and
# --quit-when-shown on a temporary home and takes its report layouts from
# the extracted /usr/share/zov (a marker layout put there lands in the new
# data folder).
set -euo pipefail
ZOV="$1"
build="$(cd "$(dirname "$ZOV")/.." && pwd)"

if ! command -v dpkg-deb >/dev/null; then
  echo "dpkg-deb missing: no package to check"
  exit 0
fi
for tool in cpack desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool missing"; exit 1; }
done
[ -f "$build/CPackConfig.cmake" ] || { echo "FAIL: no CPackConfig.cmake in $build"; exit 1; }

work="$(mktemp -d "${ZOV_TEST_TMP:-${TMPDIR:-/tmp}}/zov-package-XXXXXX" 2>/dev/null || mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The tools' own temporary files (lintian leaves one) go with the work folder.
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
fail() { echo "FAIL: $*"; exit 1; }

(cd "$build" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack did not make the package"; }
deb="$(ls "$work"/out/zov_*_amd64.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || { cat "$work/cpack.log"; fail "no zov_<version>_amd64.deb in the package folder"; }
version="$(dpkg-deb -f "$deb" Version)"
[ "$(basename "$deb")" = "zov_${version}_amd64.deb" ] || fail "the package is named $(basename "$deb"), its version is $version"
[ "$(dpkg-deb -f "$deb" Package)" = zov ] || fail "the package is not named zov"

# The file list.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/files"
id=it.zov.ZOV
for f in /usr/bin/zov /usr/lib/zov/modules/libzovprint.so \
         /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
         /usr/share/icons/hicolor/scalable/apps/$id.svg \
         /usr/share/icons/hicolor/48x48/apps/$id.png /usr/share/icons/hicolor/128x128/apps/$id.png \
         /usr/share/icons/hicolor/256x256/apps/$id.png \
         /usr/share/man/man1/zov.1.gz /usr/share/doc/zov/copyright /usr/share/doc/zov/changelog.gz \
         /usr/share/zov/db/cities.csv /usr/share/zov/db/ZOVAnleitung.pdf /usr/share/zov/reports/Invoice1.kdf; do
  grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
if grep -vE '^/usr/(bin/zov|lib/zov/modules/libzovprint\.so|share/(zov|applications|metainfo|icons/hicolor|man/man1|doc/zov)(/.*)?)$|/$' "$work/files" \
     | grep . >"$work/stray"; then
  cat "$work/stray"
  fail "the package holds files outside the program's places"
fi
if grep -E '\.(a|h|o|cmake)$|_test$|/bench/|/tests?/' "$work/files" | grep . ; then
  fail "the package holds build or test files"
fi

# No maintainer scripts: removing the package leaves no state of it behind.
dpkg-deb -e "$deb" "$work/control"
for script in preinst postinst prerm postrm; do
  [ ! -e "$work/control/$script" ] || fail "the package has a $script script"
done

# The dependencies: the linked and the opened libraries, Qt's plugins, the
# fonts; no build or test tool.
depends="$(dpkg-deb -f "$deb" Depends)"
for p in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libsqlite3-0 libplist3 libpugixml1v5 \
         libfreetype6 libfontconfig1 zlib1g libcurl4 libsecret-1-0 libdw1 libssl3 \
         qt6-qpa-plugins qt6-image-formats-plugins qt6-translations-l10n fonts-dejavu-core; do
  grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p: $depends"
done
if grep -oE '[a-z0-9.+-]+' <<<"$depends" \
     | grep -xE '.*-dev|cmake|ninja-build|g\+\+|gcc|ccache|lld|libgtest.*|googletest|libbenchmark.*|xvfb|xdotool|xauth|qpdf|poppler-utils|sqlite3|lintian|openbox|python3.*|socat|dovecot.*'; then
  fail "Depends names a build or test tool: $depends"
fi

# The manual opens in a PDF viewer through the desktop's opener.
recommends="$(dpkg-deb -f "$deb" Recommends)"
grep -qE "(^|, )xdg-utils(,|$)" <<<"$recommends" || fail "Recommends lacks xdg-utils: $recommends"
grep -qE "(^|, )evince \| okular \| atril \| qpdfview \| mupdf(,|$)" <<<"$recommends" \
  || fail "Recommends offers no PDF viewer: $recommends"

# Desktop entry and metadata, as the desktop and the software centres read them.
root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate refused the desktop entry"
grep -qx 'Categories=Office;Finance;' "$root/usr/share/applications/$id.desktop" || fail "the desktop entry's categories"
grep -qx "Icon=$id" "$root/usr/share/applications/$id.desktop" || fail "the desktop entry names another icon"
grep -qx 'Exec=zov' "$root/usr/share/applications/$id.desktop" || fail "the desktop entry starts another command"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli refused the metadata"
gzip -t "$root/usr/share/man/man1/zov.1.gz" || fail "the manual page is no gzip file"
for opt in new-database quit-when-shown; do
  zcat "$root/usr/share/man/man1/zov.1.gz" | sed "s/\\\\-/-/g" | grep -q -- "--$opt" || fail "the manual page does not name --$opt"
done

if command -v lintian >/dev/null; then
  # Its hardening tags are informational ones: shown with -I.
  lintian -I --tag-display-limit 0 "$deb" >"$work/lintian" 2>&1 || true
  if grep -E '^E: ' "$work/lintian"; then
    fail "lintian reports errors"
  fi
  # A build for the sanitizers (or one configured without hardening) leaves
  # the flags out on purpose: its package is not checked for them.
  if ! grep -qx 'ZOV_HARDENED:INTERNAL=ON' "$build/CMakeCache.txt"; then
    echo "an unhardened build (ZOV_HARDENED off): its hardening is not checked"
  elif grep -E ' hardening-' "$work/lintian"; then
    fail "lintian finds the program built without Debian's hardening"
  fi
fi

# The extracted program on a temporary home: no variable names its files.
marker="PackageCheck$$.kdf"
printf '[Settings]\nTitle=package check\n' >"$root/usr/share/zov/reports/$marker"
home="$work/home"
mkdir -p "$home"
(unset ZOV_SHARE_DIR
 cd "$work"
 HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen \
   timeout 120 "$root/usr/bin/zov" --new-database --quit-when-shown) >"$work/run.log" 2>&1 \
  || { cat "$work/run.log"; fail "the extracted program did not start and end"; }
[ -f "$home/ZOV/ZOVDB.rsd" ] || fail "the extracted program made no database"
[ -f "$home/ZOV/reports/$marker" ] || { ls "$home/ZOV/reports" || true; fail "the data folder's layouts are not those of the extracted /usr/share/zov"; }
[ -f "$home/ZOV/reports/Invoice1.kdf" ] || fail "the shipped layouts are not in the new data folder"
[ -f "$home/ZOV/db/cities.csv" ] || fail "the municipality list is not in the new data folder"
# The extracted program under an X server: its main window's class is the
# one the desktop entry names, and it carries the packaged icon.
entry_class="$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$id.desktop")"
[ -n "$entry_class" ] || fail "the desktop entry names no StartupWMClass"
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null && command -v xprop >/dev/null; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
  for _ in $(seq 1 600); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
  export DISPLAY=":$(head -n 1 "$work/display")"
  (unset ZOV_SHARE_DIR QT_QPA_PLATFORM
   cd "$work"
   exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" "$root/usr/bin/zov") >"$work/run-x.log" 2>&1 &
  zov=$!
  window=""
  for _ in $(seq 1 1200); do
    window="$(xdotool search --onlyvisible --name '^ZOV - ' 2>/dev/null | head -n 1 || true)"
    [ -n "$window" ] && break
    kill -0 "$zov" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$window" ] || { kill "$zov" 2>/dev/null || true; cat "$work/run-x.log"; fail "the extracted program showed no main window"; }
  wm_class="$(xprop -id "$window" WM_CLASS)"
  # The icon is set once the program has read it beside its start, a moment
  # after the window shows.
  icons=""
  for _ in $(seq 1 100); do
    icons="$(xprop -len 1000000 -id "$window" _NET_WM_ICON 2>/dev/null | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ' || true)"
    [ -n "$icons" ] && break
    sleep 0.1
  done
  kill -TERM "$zov"
  rc=0
  wait "$zov" || rc=$?
  [ "$rc" -eq 0 ] || { cat "$work/run-x.log"; fail "the extracted program ended with status $rc on SIGTERM"; }
  echo "$wm_class; $icons"
  [[ "$wm_class" == *", \"$entry_class\"" ]] || fail "the window class is not the desktop entry's $entry_class: $wm_class"
  [[ "$icons" == *"Icon (48 x 48)"* ]] || fail "the main window carries no icon: $icons"
fi
echo "package $(basename "$deb") ($(stat -c %s "$deb") bytes) passes"
