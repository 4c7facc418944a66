#!/bin/sh
# The desktop entry passes one file and names the IFS type; the type, compiled by shared-mime-info as
# an installation would, gives *.ifs files that type and leaves plain text files alone.
#   desktop_integration.sh SOURCE_DIR     exit 77 when update-mime-database is missing
set -eu
src=$1
command -v update-mime-database >/dev/null || { echo "skipped: no update-mime-database"; exit 77; }
entry="$src/data/quillmere.desktop"
grep -qx 'Exec=quillmere %f' "$entry" || { echo "desktop entry does not pass the file (%f)"; exit 1; }
grep -qx 'MimeType=text/x-ifs;' "$entry" || { echo "desktop entry does not declare text/x-ifs"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/mime/packages"
cp "$src/data/quillmere-ifs.xml" "$tmp/mime/packages/quillmere.xml"
update-mime-database "$tmp/mime" >/dev/null 2>&1
grep -qx 'text/x-ifs:\*\.ifs' "$tmp/mime/globs" || { echo "*.ifs is not text/x-ifs"; cat "$tmp/mime/globs"; exit 1; }
if grep -q '\*\.txt' "$tmp/mime/globs"; then echo "claims plain text files"; exit 1; fi
echo ok
