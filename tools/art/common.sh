# Shared helpers of the art import scripts (sourced, not run).

die() { echo "$(basename "$0"): $*" >&2; exit 1; }

# need TOOL... : stops with a message when a tool is missing
need() {
  local t
  for t in "$@"; do
    command -v "$t" >/dev/null || die "$t is missing"
  done
}

# ImageMagick's convert. Some machines put a lookalike wrapper earlier on PATH, so the
# packaged binary is preferred when it is there.
if [ -x /usr/bin/convert ]; then IM=/usr/bin/convert; else IM=convert; fi
"$IM" -version 2>/dev/null | grep -q ImageMagick || die "ImageMagick is missing (apt-get install imagemagick)"
need identify
