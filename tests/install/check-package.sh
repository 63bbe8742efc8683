#!/bin/sh
# Builds the Debian package from the finished build (nothing is compiled
# again), checks its contents and dependencies, unpacks it into a throw-away
# root and runs the unpacked quorvel-eval.
#     check-package.sh BUILD_DIR VERSION APP_ID
set -u
build=$1 version=$2 app=$3
work=$(mktemp -d /tmp/quorvel-package.XXXXXX)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1; }
deb=$(ls "$work"/quorvel_"$version"_*.deb 2>/dev/null)
[ -f "$deb" ] || { ls "$work"; echo "FAIL: no quorvel_${version}_*.deb"; exit 1; }

contents=$(dpkg-deb -c "$deb")
expected="./usr/bin/quorvel-eval ./usr/share/man/man1/quorvel-eval.1"
if [ -x "$build/quorvel" ]; then
    expected="$expected ./usr/bin/quorvel ./usr/share/man/man1/quorvel.1
        ./usr/share/applications/$app.desktop ./usr/share/metainfo/$app.metainfo.xml
        ./usr/share/icons/hicolor/48x48/apps/$app.png ./usr/share/icons/hicolor/scalable/apps/$app.svg"
fi
for file in $expected; do
    echo "$contents" | grep -q " $file\$" || fail "$file is not in the package"
done

# Depends comes from the libraries the programs link: the C and C++ runtimes,
# libedit, and wxWidgets for the window program.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
wants="libc6 libstdc++6 libedit2"
[ -x "$build/quorvel" ] && wants="$wants libwxgtk3.2-1 libwxbase3.2-1"
for lib in $wants; do
    case ", $depends," in *", $lib "*|*", $lib,"*) ;; *) fail "Depends lacks $lib" ;; esac
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"

dpkg -x "$deb" "$work/root"
got=$("$work/root/usr/bin/quorvel-eval" --version) || fail "the unpacked quorvel-eval does not run"
[ "$got" = "quorvel-eval $version" ] || fail "the unpacked quorvel-eval --version says '$got'"
got=$(printf 'x = 2+3\nx*2\n' | "$work/root/usr/bin/quorvel-eval")
[ "$got" = "x = 2+3 = 5
x*2 = 10" ] || fail "the unpacked quorvel-eval computes '$got'"

[ $failed = 0 ] && echo "package $(basename "$deb") checked"
exit $failed
