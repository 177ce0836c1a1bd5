#!/usr/bin/python3
"""Writes emoji of the Noto Color Emoji font as PNG files.

    extract_emoji.py OUTDIR NAME=CODEPOINT...     e.g.  hint=1F4A1 star=2B50

Noto Color Emoji is a bitmap font: its CBDT table holds one colour PNG per glyph
(136 x 128 pixels in the Debian build, drawn for 109 pixels per em). This reads the cmap to
find each code point's glyph and writes that glyph's PNG unchanged, so no renderer with
colour-font support is needed. Uses fontTools (Debian package python3-fonttools).
"""
import sys
from pathlib import Path

from fontTools.ttLib import TTFont

FONT = Path("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")


def main() -> int:
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    if not FONT.is_file():
        print(f"extract_emoji: {FONT} is missing (apt-get install fonts-noto-color-emoji)",
              file=sys.stderr)
        return 1
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    font = TTFont(str(FONT))
    cmap = font.getBestCmap()
    strike = font["CBDT"].strikeData[0]  # the font has one strike
    for arg in sys.argv[2:]:
        name, code = arg.split("=")
        glyph = cmap.get(int(code, 16))
        bitmap = strike.get(glyph) if glyph else None
        data = getattr(bitmap, "imageData", None)
        if not data or not data.startswith(b"\x89PNG"):
            print(f"extract_emoji: no colour bitmap for U+{code} ({name})", file=sys.stderr)
            return 1
        (out / f"{name}.png").write_bytes(data)
        print(f"extract_emoji: {name}.png <- U+{code.upper()} glyph {glyph}, {len(data)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
