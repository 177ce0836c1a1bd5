#!/usr/bin/env bash
# Plays the first level of an installed game from outside the build tree and checks that it
# found its content where it was installed. Used on `cmake --install` output and on an
# unpacked .deb alike.
#   packaging/check_installed.sh PROGRAM CONTENT_DIR
# PROGRAM is the installed `piecewise`; CONTENT_DIR is where its content must be found.
set -euo pipefail
program=$(realpath "$1")
content=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check_installed: $*" >&2; exit 1; }

[ -x "$program" ] || fail "no program at $program"
[ -d "$content/scenes" ] || fail "no content at $content"

# The first level has four pieces: after the first-launch message, four hints win it.
hint='{"click": "DontDestroyOnLoad/pfb_Gameplay/BottomBar/Hint"}'
{
  echo '{"until": "start_game"}'
  echo '{"click": "DontDestroyOnLoad/pfb_Gameplay/Dialog/Box/Ok"}'
  for _ in 1 2 3 4; do echo "$hint"; echo '{"frames": 60}'; done
  echo '{"frames": 120}'
} >"$work/win.jsonl"

# From a folder of its own, with a config folder of its own, so that nothing of the
# developer's machine or build tree is used.
(cd "$work" && XDG_CONFIG_HOME="$work/config" "$program" run --headless --profile "$work/profile" \
  --script win.jsonl --dump end.json >out.txt 2>&1) || { cat "$work/out.txt" >&2; fail "the game failed"; }

grep -q "\"text\": \"Content: $content\"" "$work/end.json" ||
  fail "the game did not take its content from $content: $(grep -m1 '"Content: ' "$work/end.json")"
grep -q '"text": "Win"' "$work/end.json" || fail "the first level was not won"
grep -A2 '"path": "DontDestroyOnLoad/pfb_Result",' "$work/end.json" | grep -q '"activeInHierarchy": true' ||
  fail "the result screen did not come"
echo "check_installed: $program won the first level with the content of $content"
