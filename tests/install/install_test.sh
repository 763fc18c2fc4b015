#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: every file a desktop expects is there and valid, and
# the installed zpk runs from the prefix.
# usage: install_test.sh BUILD_DIR
here=$(dirname "$0")
source "$here/check.sh"
build=$1
prefix="$work/prefix"
if ! cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
  cat "$work/install.log"
  exit 1
fi

for file in "${installed_files[@]}"; do check "installed: $file" test -f "$prefix/$file"; done
check "zpk is executable" test -x "$prefix/bin/zpk"
check "zpkmake is executable" test -x "$prefix/bin/zpkmake"
check "nothing beside bin/ and share/" test "$(ls "$prefix" | tr '\n' ' ')" = "bin share "

# The desktop entry: valid, starting zpkmake with the file, with the installed icon and file type.
desktop="$prefix/share/applications/varnelio.desktop"
check "desktop-file-validate passes without a word" quiet desktop-file-validate "$desktop"
check "entry name" grep -qx 'Name=Qor Varnelio' "$desktop"
check "entry opens a file with zpkmake" grep -qx 'Exec=zpkmake %f' "$desktop"
check "entry icon is the installed one" grep -qx 'Icon=varnelio' "$desktop"
check "entry names the project type" grep -qx 'MimeType=application/x-varnelio-project;' "$desktop"

# The icon at every size, made from the tool's icon resource.
check "icons are sound PNGs of their sizes" python3 "$here/check_png_icons.py" \
  "$prefix/share/icons/hicolor" varnelio "${icon_sizes[@]}"

# The installed zpk runs from the prefix.
"$prefix/bin/zpk" --help > "$work/help.txt"
check "installed zpk --help exits 0" test $? -eq 0
check "installed zpk --help lists the commands" grep -q '^  publish ' "$work/help.txt"
check "installed zpk writes a project" "$prefix/bin/zpk" new "$work/show.zpk" --title Spring

# The project type: valid XML whose glob and magic recognise a project zpk wrote.
mime="$prefix/share/mime/packages/varnelio.xml"
check "MIME file is well-formed XML" quiet xmllint --noout "$mime"
check "MIME file has the glob and a magic that fits a project" python3 "$here/check_mime_xml.py" "$mime" "$work/show.zpk"
mkdir -p "$work/data/mime/packages"
cp "$mime" "$work/data/mime/packages/"
check "update-mime-database takes it without a word" quiet env XDG_DATA_DIRS="$work/data" update-mime-database "$work/data/mime"
check "the database globs *.zpk" grep -q '^50:application/x-varnelio-project:\*\.zpk$' "$work/data/mime/globs2"
if command -v gio > /dev/null; then
  cp "$work/show.zpk" "$work/show-renamed"
  head -c 64 /dev/zero > "$work/zeros"
  type_of() { XDG_DATA_DIRS="$work/data:/usr/share" XDG_DATA_HOME="$work/none" gio info -a standard::content-type "$1" |
                sed -n 's/^ *standard::content-type: //p'; }
  check "a project without its extension is recognised" test "$(type_of "$work/show-renamed")" = application/x-varnelio-project
  check "zero bytes are not a project" test "$(type_of "$work/zeros")" != application/x-varnelio-project
fi

# The manual pages render without warnings, and zpk's names every command its --help lists.
for page in zpk zpkmake; do
  check "manual $page renders cleanly" quiet groff -man -Tutf8 -ww -z "$prefix/share/man/man1/$page.1"
done
groff -man -Tutf8 -P-cbou "$prefix/share/man/man1/zpk.1" 2> /dev/null > "$work/zpk.txt"
for command in $(sed -n 's/^  \([a-z-]*\) .*/\1/p' "$work/help.txt"); do
  check "manual describes zpk $command" grep -q "^   $command\$" "$work/zpk.txt"
  check "manual shows the usage of zpk $command" grep -q "zpk $command" "$work/zpk.txt"
done

exit $failures
