#!/bin/sh
# Installs the build into a throw-away DESTDIR and checks the installed tree:
# every file in its place, the desktop file, the AppStream data and the manual
# pages clean under their validators, and the installed programs answering.
#     check-install.sh BUILD_DIR VERSION APP_ID
set -u
build=$1 version=$2 app=$3
root=$(mktemp -d /tmp/quorvel-install.XXXXXX)
trap 'rm -rf "$root"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
usr=$root/usr
gui=no
[ -x "$build/quorvel" ] && gui=yes

expected="bin/quorvel-eval share/man/man1/quorvel-eval.1"
if [ $gui = yes ]; then
    expected="$expected bin/quorvel share/man/man1/quorvel.1
        share/applications/$app.desktop share/metainfo/$app.metainfo.xml
        share/icons/hicolor/scalable/apps/$app.svg"
    for size in 16 22 24 32 48 64 128 256; do
        expected="$expected share/icons/hicolor/${size}x$size/apps/$app.png"
    done
fi
for file in $expected; do
    [ -f "$usr/$file" ] || fail "$file is not installed"
done
[ -x "$usr/bin/quorvel-eval" ] || fail "bin/quorvel-eval is not executable"

# A validator passes only when it says nothing at all: no error, no warning.
validate() {
    out=$("$@" 2>&1)
    status=$?
    [ $status -eq 0 ] && [ -z "$out" ] || fail "$* (status $status):
$out"
}

# mandoc's style level also looks up every Xr in the machine's manual
# database, which depends on what else is installed; warnings and errors do not.
for page in "$usr"/share/man/man1/*.1; do
    validate mandoc -Tlint -W warning "$page"
done

got=$("$usr/bin/quorvel-eval" --version) || fail "quorvel-eval --version fails"
[ "$got" = "quorvel-eval $version" ] || fail "quorvel-eval --version says '$got'"
got=$(echo '6*7' | "$usr/bin/quorvel-eval")
[ "$got" = "6*7 = 42" ] || fail "installed quorvel-eval computes '$got'"

if [ $gui = yes ]; then
    validate desktop-file-validate "$usr/share/applications/$app.desktop"
    # appstreamcli prints a summary line even when clean; any finding is a line
    # starting with its tag, infos included. --pedantic would add only its hint
    # against the capital in the id, which desktop ids use by convention.
    out=$(appstreamcli validate --no-net "$usr/share/metainfo/$app.metainfo.xml" 2>&1) ||
        fail "appstreamcli validate:
$out"
    echo "$out" | grep -q '^[EWIP]:' && fail "appstreamcli validate reports:
$out"

    # Each bitmap has the size of its folder: width and height in the PNG header.
    for size in 16 22 24 32 48 64 128 256; do
        png=$usr/share/icons/hicolor/${size}x$size/apps/$app.png
        header=$(od -An -tx1 -j12 -N12 "$png" | tr -d ' \n')
        want=$(printf '49484452%08x%08x' "$size" "$size")
        [ "$header" = "$want" ] || fail "$png is not a ${size}x$size PNG ($header)"
    done
    grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/$app.svg" || fail "the scalable icon is no SVG"

    # --help and --version work without a display and open no window.
    help=$(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/quorvel" --help 2>&1) || fail "quorvel --help fails:
$help"
    for word in quorvel.ini F5 Ctrl+C Shift+Enter "Save Settings"; do
        case $help in *"$word"*) ;; *) fail "quorvel --help does not mention $word" ;; esac
    done
    got=$(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/quorvel" --version 2>&1)
    [ "$got" = "quorvel $version" ] || fail "quorvel --version says '$got'"
fi

[ $failed = 0 ] && echo "installed tree checked ($gui window program)"
exit $failed
