#!/usr/bin/env python3
"""Writes content/levels/chapters.json, the chapter plan, from the level recipes.

    tools/levels/make_chapters.py            # rewrites content/levels/chapters.json
    tools/levels/make_chapters.py --check    # exits 1 when the file is not what it would write

Every kind's levels are numbered from the gentlest to the hardest (Level_01 .. Level_12,
Sort_01 .. Sort_10, ...). Chapter 1 deals one level of each kind in turn, each kind going
round its own levels in order, the gentlest first: a player meets every kind within the
first levels, never plays two levels of one kind in a row, and difficulty rises kind by
kind. Chapters 2 and 3 split each kind's levels by difficulty
into their buckets (four and five), and the bonus scenes are each kind's hardest level.
The bucket plans by level index (ListSceneChapter02/03) are kept as they stand.
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2] / "content"
PLAN = ROOT / "levels" / "chapters.json"
# Torn paper first: the first level of the game carries the first tutorial.
FIRST_KINDS = ["torn_paper"]
CHAPTER1_AT_LEAST = 132
BUCKETS2 = ["Chapter02Easy", "Chapter02Medium", "Chapter02Middle", "Chapter02Hard"]
BUCKETS3 = ["Chapter03Easy", "Chapter03Medium", "Chapter03Middle", "Chapter03Hard",
            "Chapter03SuperHard"]

ABOUT = ("The chapter plan, written by tools/levels/make_chapters.py from the level recipes. "
         "Chapter 1 plays ListSceneChapter01 by level index (from 100 on it is extended with "
         "random repeats of its first 100 scenes), with a scene of InterleaveScenes in place of "
         "levels 105, 110, 115 and so on. Chapters 2 and 3 read the bucket of each level index "
         "from their plan (chapter 2: 1 easy, 2 medium, 3 middle, 4 hard; chapter 3: 1 easy, "
         "2 medium, 3 middle, 4 hard, 5 super hard) and play a random scene of that bucket; past "
         "the end of the plan they draw easy, medium or middle. Each kind's levels are numbered "
         "from the gentlest to the hardest; chapter 1 deals them out one kind after another, the "
         "gentlest of each first, and the buckets split each kind by difficulty.")


def levels_by_kind():
    kinds = {}
    for recipe in sorted((ROOT / "levels").glob("*.recipe.json")):
        name = recipe.name[: -len(".recipe.json")]
        kind = json.loads(recipe.read_text())["kind"]
        kinds.setdefault(kind, []).append(name)
    order = [k for k in FIRST_KINDS if k in kinds] + sorted(k for k in kinds if k not in FIRST_KINDS)
    return [(k, sorted(kinds[k])) for k in order]


def deal(kinds, count):
    """One level of each kind in turn, each kind going round its own levels in order."""
    out, turn = [], 0
    while len(out) < count:
        for _, levels in kinds:
            out.append(levels[turn % len(levels)])
        turn += 1
    return out[:count]


def split(levels, count):
    """Level i of n goes to bucket i * count // n: the gentlest first."""
    buckets = [[] for _ in range(count)]
    for i, name in enumerate(levels):
        buckets[i * count // len(levels)].append(name)
    return buckets


def plan():
    old = json.loads(PLAN.read_text())
    kinds = levels_by_kind()
    chapter1 = deal(kinds, CHAPTER1_AT_LEAST)
    out = {"about": ABOUT, "ListSceneChapter01": chapter1,
           "InterleaveScenes": [levels[-1] for _, levels in kinds],
           "ListSceneChapter02": old["ListSceneChapter02"]}
    for names, key in ((BUCKETS2, None), (BUCKETS3, "ListSceneChapter03")):
        if key:
            out[key] = old[key]
        for bucket in names:
            out[bucket] = []
        for _, levels in kinds:
            for bucket, part in zip(names, split(levels, len(names))):
                out[bucket] += part
    return json.dumps(out, indent=2) + "\n"


def main():
    text = plan()
    if "--check" in sys.argv[1:]:
        if PLAN.read_text() != text:
            print("make_chapters: content/levels/chapters.json is not what the recipes make; "
                  "run tools/levels/make_chapters.py", file=sys.stderr)
            return 1
        return 0
    PLAN.write_text(text)
    print(f"make_chapters: {len(json.loads(text)['ListSceneChapter01'])} levels in chapter 1")
    return 0


if __name__ == "__main__":
    sys.exit(main())
