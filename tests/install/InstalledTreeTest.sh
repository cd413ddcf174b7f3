#!/usr/bin/env bash
# The installed game runs on its own: installed into a scratch prefix, copied elsewhere (so the
# build and source trees are out of its reach), started from another folder with no data folder
# given, it draws the start window without one line on stderr, its baked glows beside it. It also finds nothing when its
# data is gone, and says where it looked.
#   InstalledTreeTest.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1
build=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/staged" >/dev/null
mv "$scratch/staged" "$scratch/moved"   # no path from the install step may matter
mkdir "$scratch/elsewhere" "$scratch/data"
for tree in "$source" "$build"; do
  if grep -aqF "$tree" "$scratch/moved/bin/upshot"; then echo "the game has $tree compiled in"; exit 1; fi
done
cd "$scratch/elsewhere"
unset UPSHOT_CONTENT UPSHOT_GENERATED

env -i PATH=/usr/bin:/bin HOME="$scratch/data" "$scratch/moved/bin/upshot" --headless --frames 240 \
  --screenshot shot.png >out.txt 2>err.txt
if [ -s err.txt ]; then echo "stderr of the installed game:"; cat err.txt; exit 1; fi
[ -s shot.png ] || { echo "no screenshot"; exit 1; }
grep -q "Level_EnterGame" out.txt
compgen -G "$scratch/moved/share/upshot/generated-content/Sprites/Baked/*.png" >/dev/null ||
  { echo "the baked glows are not installed"; exit 1; }

rm -rf "$scratch/moved/share/upshot/content"
status=0
"$scratch/moved/bin/upshot" --headless 2>err.txt || status=$?
[ "$status" -eq 1 ] || { echo "exit status $status without data, expected 1"; exit 1; }
[ "$(wc -l <err.txt)" -eq 1 ] && grep -q "looked in" err.txt || { cat err.txt; exit 1; }
echo "installed tree ok"
