#!/usr/bin/env bash
# The Debian package scripts/package built: its control fields (name, the project's version,
# dependencies from the linked libraries), its files, and its zpk running from the unpacked tree.
# usage: deb_test.sh PACKAGE.deb VERSION
here=$(dirname "$0")
source "$here/check.sh"
deb=$1
version=$2

dpkg-deb --info "$deb" > "$work/info.txt"
check "dpkg-deb --info reads the package" test $? -eq 0
field() { sed -n "s/^ $1: //p" "$work/info.txt"; }
check "package name" test "$(field Package)" = varnelio
check "version from the project" test "$(field Version)" = "$version"
check "file name carries name, version and architecture" \
  test "$(basename "$deb")" = "varnelio_${version}_$(dpkg --print-architecture).deb"
depends=$(field Depends)
echo "Depends: $depends"
for needed in libc6 libstdc++6 libjpeg62-turbo libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins; do
  check "depends on $needed" grep -q "\(^\|, \)$needed\( \|,\|$\)" <<< "$depends"
done
check "no sanitizer runtime among the dependencies" bash -c "! grep -q 'libasan\|libubsan' <<< '$depends'"

dpkg-deb --contents "$deb" | awk '{print $NF}' > "$work/contents.txt"
for file in "${installed_files[@]}"; do check "packed: /usr/$file" grep -qx "\./usr/$file" "$work/contents.txt"; done
check "nothing outside /usr" bash -c "! grep -v '^\./\$\|^\./usr/' '$work/contents.txt'"

dpkg-deb -x "$deb" "$work/root"
check "the packed zpk --help runs" bash -c "'$work/root/usr/bin/zpk' --help | grep -q '^  publish '"
check "the packed executables are stripped" bash -c "! file '$work/root/usr/bin/zpk' '$work/root/usr/bin/zpkmake' | grep -q 'not stripped'"

exit $failures
