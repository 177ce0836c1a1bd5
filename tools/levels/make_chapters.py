#!/usr/bin/env python3
"""Writes content/levels/chapters.json, the chapter plan, from the level recipes.

    tools/levels/make_chapters.py                  # rewrites content/levels/chapters.json
    tools/levels/make_chapters.py --check          # exits 1 when the file is not what it would write
    tools/levels/make_chapters.py --content DIR    # works on DIR/levels instead of content/levels

Every kind's levels are numbered from the gentlest to the hardest (Level_01 .. Level_12,
Sort_01 .. Sort_10, ...). Chapter 1 holds every level exactly once, torn paper's Level_01
first (it carries the first tutorial), then the first level of every other kind, so that a
new player meets each kind in the first dozen levels. The kinds are interleaved, never more than two
levels of one kind in a row, each kind going through its own levels in order, gentlest
first, spread evenly over the chapter. Difficulty rises in waves: for most of a wave the
kinds that are ahead move on to their harder levels, then a breather lets the kinds that
fell behind catch up with gentler ones. Past its end the game extends chapter 1 itself,
never repeating one of the last 20 levels played.

Chapters 2 and 3 draw from each kind's upper half (the harder levels; chapter 1's first
ones are left to chapter 1), split by difficulty into their buckets: four for chapter 2,
five for chapter 3, the hardest being super hard. The bonus scenes are each kind's
hardest level. The bucket plans by level index (ListSceneChapter02/03) are kept as they
stand.
"""
import json
import sys
from pathlib import Path

CONTENT = Path(__file__).resolve().parents[2] / "content"
# Torn paper first: the first level of the game carries the first tutorial.
FIRST_KINDS = ["torn_paper"]
# The order in which a new player meets the kinds: chapter 1 opens with the first level of
# each, one after another, the plainest moves first. Kinds not named here follow in name order.
INTRODUCTION = ["torn_paper", "column_sort", "place_pieces", "turn_upright", "slide_strip",
                "row_order", "join_pieces", "sort_pairs", "scroll_texture", "slide_into_place",
                "match_columns", "turn_tiles"]
# The most levels of one kind in a row.
MOST_IN_A_ROW = 2
# How many levels a kind rests after it was played, when other kinds can go instead.
RESTING = 3
# One wave of chapter 1: a climb over its first three quarters, then a breather.
WAVE = 24
CLIMB = 18
BUCKETS2 = ["Chapter02Easy", "Chapter02Medium", "Chapter02Middle", "Chapter02Hard"]
BUCKETS3 = ["Chapter03Easy", "Chapter03Medium", "Chapter03Middle", "Chapter03Hard",
            "Chapter03SuperHard"]
# Bucket plans for a content folder that has none yet.
DEFAULT_PLANS = {"ListSceneChapter02": [1, 1, 2, 1, 2, 3, 2, 3, 4, 3] * 3,
                 "ListSceneChapter03": [1, 2, 1, 2, 3, 2, 3, 4, 3, 4, 5, 4] * 2 + [5] * 6}

ABOUT = ("The chapter plan, written by tools/levels/make_chapters.py from the level recipes. "
         "Chapter 1 plays ListSceneChapter01 by level index: every level once, the kinds "
         "interleaved (never more than two of a kind in a row), each kind gentlest first, "
         "difficulty rising in waves. Past its end the game extends it with draws that never "
         "repeat one of the last 20 levels played, and there a scene of InterleaveScenes (each "
         "kind's hardest level) takes the place of levels 105, 110, 115 and so on. Chapters 2 "
         "and 3 read the bucket of each level index from their plan (chapter 2: 1 easy, 2 "
         "medium, 3 middle, 4 hard; chapter 3: 1 easy, 2 medium, 3 middle, 4 hard, 5 super "
         "hard) and draw a scene of that bucket that is not one of the chapter's last 10; past "
         "the end of the plan they draw easy, medium or middle. Their buckets split the upper "
         "half of each kind's levels by difficulty.")


def levels_by_kind(content):
    kinds = {}
    for recipe in sorted((content / "levels").glob("*.recipe.json")):
        name = recipe.name[: -len(".recipe.json")]
        kind = json.loads(recipe.read_text())["kind"]
        kinds.setdefault(kind, []).append(name)
    order = [k for k in FIRST_KINDS if k in kinds] + sorted(k for k in kinds if k not in FIRST_KINDS)
    return [(k, sorted(kinds[k])) for k in order]


def chapter_one(kinds):
    """Every level once, interleaved, each kind in its own order, difficulty in waves."""
    total = sum(len(levels) for _, levels in kinds)
    # How far a kind may run ahead of, or fall behind, an even spread of its levels.
    slack = max(2, total // 10)
    taken = {kind: 0 for kind, _ in kinds}
    count = {kind: len(levels) for kind, levels in kinds}
    out, last, run = [], None, 0
    kind_of = {name: kind for kind, levels in kinds for name in levels}

    def due(kind):  # where the kind's next level falls when its levels are spread evenly
        return (taken[kind] + 0.5) / count[kind] * total

    def introduced_at(kind):
        return (INTRODUCTION.index(kind) if kind in INTRODUCTION else len(INTRODUCTION), kind)

    def progress(kind):  # how hard the kind's next level is, 0 (gentlest) to 1 (hardest)
        return taken[kind] / max(1, count[kind] - 1)

    for at in range(total):
        left = [kind for kind, _ in kinds if taken[kind] < count[kind]]
        allowed = [k for k in left if not (k == last and run >= MOST_IN_A_ROW)] or left
        # A kind played in the last few levels waits, when others can go: variety first.
        recent = {kind_of[name] for name in out[-RESTING:]}
        allowed = [k for k in allowed if k not in recent] or allowed
        unmet = [k for k in allowed if taken[k] == 0]
        if unmet:  # every kind is met once before any comes back
            pick = min(unmet, key=introduced_at)
        else:
            late = [k for k in allowed if due(k) < at - slack]
            near = [k for k in allowed if due(k) <= at + slack] or allowed
            if late:
                pick = min(late, key=lambda k: (due(k), k))
            elif at % WAVE < CLIMB:
                pick = max(near, key=lambda k: (progress(k), -due(k), k))
            else:
                pick = min(near, key=lambda k: (progress(k), due(k), k))
        run = run + 1 if pick == last else 1
        last = pick
        out.append(dict(kinds)[pick][taken[pick]])
        taken[pick] += 1
    return out


def split(levels, count):
    """Level i of n goes to bucket i * count // n: the gentlest first."""
    buckets = [[] for _ in range(count)]
    for i, name in enumerate(levels):
        buckets[i * count // len(levels)].append(name)
    return buckets


def upper_half(levels):
    return levels[len(levels) // 2:]


def plan(content):
    path = content / "levels" / "chapters.json"
    old = json.loads(path.read_text()) if path.exists() else {}
    kinds = levels_by_kind(content)
    out = {"about": ABOUT, "ListSceneChapter01": chapter_one(kinds),
           "InterleaveScenes": [levels[-1] for _, levels in kinds]}
    for key, names in (("ListSceneChapter02", BUCKETS2), ("ListSceneChapter03", BUCKETS3)):
        out[key] = old.get(key, DEFAULT_PLANS[key])
        for bucket in names:
            out[bucket] = []
        for _, levels in kinds:
            for bucket, part in zip(names, split(upper_half(levels), len(names))):
                out[bucket] += part
    return json.dumps(out, indent=2) + "\n"


def main(args):
    content = CONTENT
    if "--content" in args:
        content = Path(args[args.index("--content") + 1])
    path = content / "levels" / "chapters.json"
    text = plan(content)
    if "--check" in args:
        if not path.exists() or path.read_text() != text:
            print(f"make_chapters: {path} is not what the recipes make; "
                  "run tools/levels/make_chapters.py", file=sys.stderr)
            return 1
        return 0
    path.write_text(text)
    print(f"make_chapters: {len(json.loads(text)['ListSceneChapter01'])} levels in chapter 1")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
