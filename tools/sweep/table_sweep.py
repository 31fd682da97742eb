#!/usr/bin/env python3
"""Table-variant sweep: damaged tables and saves, each variant played by the built-in player
through the headless host on the stages it affects (and, for the tables the other screens read,
through the title, the menus, the stage map and the shop first). The kinds of damage (--kinds):

  numbers   every number field of every table at 0, -1 and its type's limits, and each reference
            at an id that names nothing
  values    every field given a value of the wrong kind (a text, null, true, a list, an object)
            and every text field a long text, a number, a directory or a device as a picture
  damage    each table with a byte-order mark, CRLF line ends, cut in half, garbage, nesting ten
            thousand deep, keys given twice
  special   a directory, a FIFO, a link to /dev/zero or /dev/urandom in place of a table or the save
  counts    record counts just past each cap of the range table, and a file past the table size
  screens   the damage above on the tables the shop and the help read, with the screens toured

A variant passes when the host ends within the time limit with no sanitizer report, its last
`dump` came, every battle either played or was refused with the game's log line saying why, and
the save is a whole file afterwards (a broken one kept beside it); the sweep fails if any does not.

Run it on a sanitizer build to catch overflows and bad reads, not only crashes:

    tools/sweep/table_sweep.py --build build-asan --jobs 4
    tools/sweep/table_sweep.py --build build --tables stage_enemy --values 0 -1   # a subset
    tools/sweep/table_sweep.py --build build --kinds special damage               # some kinds

Each variant is a table file in a fresh writable directory (a file there replaces the packaged
one), so the packaged tables are never touched. Failed variants are kept under --keep with
their script, the log and the command that repeats them.
"""
import argparse
import concurrent.futures
import csv
import json
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import shots  # noqa: E402  (the README pictures' way through the screens)

INT_LIMITS = [0, -1, 2147483647, -2147483648]
FLOAT_LIMITS = [0, -1, 3.4028234663852886e38, -3.4028234663852886e38]
MISSING_ID = 987654
WRONG_KINDS = ["12", None, True, [1, 2], {"a": 1}]
TEXTS = ["x" * 100000, 12345, None, "img", "/dev/zero", "../../../../../etc/passwd", "\u00e9\u0000\u4e2d"]
KINDS = ["numbers", "values", "damage", "special", "counts", "screens"]

# Table file -> the record class that reads it.
TABLES = {
    "init": "DB_Init",
    "hurdle": "DB_Hurdle",
    "ai_random": "DB_AIRandom",
    "ai_boundary": "DB_AIBoundary",
    "ai_patrol": "DB_AIPatrol",
    "ai_hidenseek": "DB_AIHideNSeek",
    "stage_hurdle": "DB_StageHurdle",  # one file a stage: stage_hurdle_L_S.dat
    "stage_enemy": "DB_StageEnemy",
    "stage_regen_area": "DB_StageRegenArea",
    "stage_spawn": "DB_StageSpawn",
    "upgrade_hp": "DB_UpgradeHp",
    "upgrade_pow": "DB_UpgradePow",
    "upgrade_regen_time": "DB_UpgradeRegenTime",
    "upgrade_regen_cnt": "DB_UpgradeRegenCnt",
    "buy_medal": "DB_BuyMedal",
    "buy_ball": "DB_BuyBall",
    "buy_man": "DB_BuyMan",
    "buy_antihurdle": "DB_BuyAntiHurdle",
    "buy_fullpower": "DB_BuyFullPower",
}
# Fields that name a record of another table.
REFERENCES = {("stage_hurdle", "HURDLE_UID"), ("stage_spawn", "AI_UID")}
# The tables the screens around the battle read: the shop's lists and the help's obstacles.
SCREEN_TABLES = ["hurdle", "init", "upgrade_hp", "upgrade_pow", "upgrade_regen_time", "upgrade_regen_cnt",
                 "buy_medal", "buy_ball", "buy_man", "buy_antihurdle", "buy_fullpower"]
SPECIAL_TARGETS = ["stage_enemy", "hurdle", "upgrade_hp", "stage_spawn", "init", "buy_ball", "stage_hurdle"]
STAGES = [(location, stage) for location in (1, 2, 3) for stage in range(1, 11)]

# The caps of the range table (Classes/Data/TableRanges.h), read from it.
RANGES = (ROOT / "Classes" / "Data" / "TableRanges.h").read_text(encoding="utf-8")


def cap(name):
    found = re.search(r"constexpr (?:int|std::size_t) %s = ([0-9u <]+);" % name, RANGES)
    text = found.group(1).replace("u", "")
    return eval(text, {}) if "<<" in text else int(text)  # a constant expression of the header


SANITIZER_REPORTS = ("runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "SUMMARY: UndefinedBehavior")
# Log lines that say the game adjusted what it read.
ADJUSTED = ("brought to", "record skipped", "left out", "are read", "the packaged table is used", "the table stays empty",
            "not a number", "not a string", "not valid JSON", "kept as")


class Special:
    """Something that is not a regular file, put where a game file is expected."""

    def __init__(self, kind):
        self.kind = kind

    def make(self, path):
        if self.kind == "directory":
            path.mkdir()
        elif self.kind == "fifo":
            os.mkfifo(path)
        else:
            path.symlink_to("/dev/" + self.kind)


SPECIALS = ["directory", "fifo", "zero", "urandom"]


class Variant:
    """Files for the writable directory ({name: records, text, bytes or Special}), the stages to
    play, and whether the screens around the battle are toured first."""

    def __init__(self, name, files, stages, screens=False):
        self.name, self.files, self.stages, self.screens = name, files, stages, screens

    def write(self, writable):
        for file_name, content in self.files.items():
            path = writable / file_name
            if isinstance(content, Special):
                content.make(path)
            elif isinstance(content, bytes):
                path.write_bytes(content)
            elif isinstance(content, str):
                path.write_text(content, encoding="utf-8")
            else:
                path.write_text(json.dumps(content), encoding="utf-8")


def strip_comments(text):
    return re.sub(r"//[^\n]*", "", text)


def read_table(path):
    return json.loads(strip_comments(path.read_text(encoding="utf-8")))


def fields(record_class):
    """[(key, 'int' | 'float' | 'text')] in file order, from the record's key list."""
    header = (ROOT / "Classes" / "Data" / f"{record_class}.h").read_text(encoding="utf-8")
    return [(key, kind) for kind, key in re.findall(r'(int|float|text)Key\("([A-Z_0-9]+)"', header)]


def stage_of(record):
    return record.get("LOCATION_NO"), record.get("STAGE_NO")


class Catalogue:
    """The packaged tables, and which stages each record is used on."""

    def __init__(self, dat):
        self.dat = dat
        self.tables = {name: read_table(dat / f"{name}.dat") for name in TABLES if name != "stage_hurdle"}
        self.stage_hurdles = {}
        for location, stage in STAGES:
            path = dat / f"stage_hurdle_{location}_{stage}.dat"
            if path.exists():
                self.stage_hurdles[(location, stage)] = read_table(path)

    def stages_using_ai(self, ai_type):
        return sorted({stage_of(s) for s in self.tables["stage_spawn"] if s.get("AI_TYPE") == ai_type})

    def stages_with_obstacles(self):
        return sorted(stage for stage, placed in self.stage_hurdles.items() if placed)

    def file_name(self, table, turn):
        """The file a table lives in (a stage's own for obstacles), and the stage it is played on."""
        if table == "stage_hurdle":
            stages = self.stages_with_obstacles()
            stage = stages[turn % len(stages)]
            return f"stage_hurdle_{stage[0]}_{stage[1]}.dat", stage
        return f"{table}.dat", self.stage_for(table, turn)

    def stage_for(self, table, turn):
        ai_types = {"ai_random": 1, "ai_boundary": 2, "ai_patrol": 3, "ai_hidenseek": 4}
        if table in ai_types:
            using = self.stages_using_ai(ai_types[table]) or STAGES
            return using[turn % len(using)]
        if table == "hurdle":
            return self.stages_with_obstacles()[turn % len(self.stages_with_obstacles())]
        return STAGES[turn % len(STAGES)]

    def records(self, table, turn):
        name, stage = self.file_name(table, turn)
        return (self.stage_hurdles[stage] if table == "stage_hurdle" else self.tables[table]), name, stage

    def text(self, table, turn):
        """The packaged file's text, comments and all."""
        name, stage = self.file_name(table, turn)
        return (self.dat / name).read_text(encoding="utf-8"), name, stage


def changed(records, stage, table, key, value):
    """The records with key set to value: all of them, or those of one stage for the stage tables."""
    per_stage = table in ("stage_enemy", "stage_regen_area", "stage_spawn")
    return [dict(r, **{key: value}) if not per_stage or stage_of(r) == stage else r for r in records]


def number_variants(catalogue, tables, values_wanted):
    turn = 0
    for table in tables:
        for key, kind in fields(TABLES[table]):
            if kind == "text":
                continue
            values = list(INT_LIMITS if kind == "int" else FLOAT_LIMITS)
            if (table, key) in REFERENCES:
                values.append(MISSING_ID)
            if values_wanted is not None:
                values = [v for v in values if v in values_wanted]
            for value in values:
                turn += 1
                records, file_name, stage = catalogue.records(table, turn)
                label = f"{value:g}" if isinstance(value, float) else str(value)
                yield Variant(f"{table}.{key}={label}", {file_name: changed(records, stage, table, key, value)},
                              [stage])


def value_variants(catalogue, tables):
    """Each number field a value of the wrong kind, each text field every text of TEXTS."""
    turn = 0
    for table in tables:
        for key, kind in fields(TABLES[table]):
            values = TEXTS if kind == "text" else [WRONG_KINDS[turn % len(WRONG_KINDS)]]
            for value in values:
                turn += 1
                records, file_name, stage = catalogue.records(table, turn)
                label = json.dumps(value)[:24]
                yield Variant(f"{table}.{key}={label}", {file_name: changed(records, stage, table, key, value)},
                              [stage], screens=table in SCREEN_TABLES and kind == "text")


def damaged_texts(text):
    """(name, bytes) of the ways a table file's text gets broken."""
    data = text.encode("utf-8")
    records = json.loads(strip_comments(text))

    def twice(record):  # every key given twice, the second time with the same value
        once = json.dumps(record)
        return once[:-1] + ", " + once[1:] if record else once
    return [
        ("bom", b"\xef\xbb\xbf" + data),
        ("crlf", data.replace(b"\n", b"\r\n")),
        ("half", data[: len(data) // 2]),
        ("garbage", bytes((i * 37 + 11) % 256 for i in range(2000))),
        ("nesting", b"[" * 10000 + b"]" * 10000),
        ("nesting-open", b"[" * 100000),
        ("duplicate-keys", ("[" + ",".join(twice(r) for r in records) + "]").encode("utf-8")),
        ("empty", b""),
        ("nul", data[:10] + b"\x00" + data[10:]),
    ]


def damage_variants(catalogue, tables, screens):
    turn = 0
    for table in tables:
        if screens != (table in SCREEN_TABLES):
            continue
        turn += 1
        text, file_name, stage = catalogue.text(table, turn)
        for how, data in damaged_texts(text):
            yield Variant(f"{table}:{how}", {file_name: data}, [stage], screens=screens)


def special_variants(catalogue, tables):
    targets = [t for t in SPECIAL_TARGETS if t in tables] + ["data.sav"]
    turn = 0
    for target in targets:
        for kind in SPECIALS:
            turn += 1
            if target == "data.sav":
                yield Variant(f"data.sav:{kind}", {"data.sav": Special(kind)}, [STAGES[turn % len(STAGES)]],
                              screens=turn % 2 == 0)
                continue
            file_name, stage = catalogue.file_name(target, turn)
            yield Variant(f"{target}:{kind}", {file_name: Special(kind)}, [stage], screens=target in SCREEN_TABLES)


def count_variants(catalogue, tables):
    """Record counts one past each cap, ten times the cap, and a file past the size a table may have."""
    per_stage = {"stage_spawn": cap("kMaxSpawnAreas"), "stage_regen_area": cap("kMaxRegenAreas")}
    whole = {"stage_hurdle": cap("kMaxObstacles")}
    turn = 0
    for table in tables:
        turn += 1
        records, file_name, stage = catalogue.records(table, turn)
        if not records:
            continue
        most = whole.get(table) or per_stage.get(table) or cap("kMaxRecords")
        own = [r for r in records if table not in per_stage or stage_of(r) == stage] or records
        for times in (most + 1, most * 10):
            many = [own[i % len(own)] for i in range(times)]
            if table in per_stage:
                many = [r for r in records if stage_of(r) != stage] + many
            yield Variant(f"{table}:{times}-records", {file_name: many}, [stage], screens=table in SCREEN_TABLES)
    big = cap("kMaxTableBytes") + 1
    if "stage_hurdle" in tables:
        records, file_name, stage = catalogue.records("stage_hurdle", 1)
        one = json.dumps(records[0])
        text = "[" + ",".join([one] * (big // (len(one) + 1) + 1)) + "]"
        yield Variant("stage_hurdle:past-the-size", {file_name: text}, [stage])


def variants(catalogue, tables, kinds, values_wanted):
    if "numbers" in kinds:
        yield from number_variants(catalogue, tables, values_wanted)
    if "values" in kinds:
        yield from value_variants(catalogue, tables)
    if "damage" in kinds:
        yield from damage_variants(catalogue, tables, screens=False)
    if "screens" in kinds:
        yield from damage_variants(catalogue, tables, screens=True)
    if "special" in kinds:
        yield from special_variants(catalogue, tables)
    if "counts" in kinds:
        yield from count_variants(catalogue, tables)


class Tour(shots.Game):
    """The title, the menus, the stage map and the shop by touch: learnt once on the packaged
    tables from the screens' node trees (as the README's pictures are drawn), then replayed as
    fixed taps and waits on every variant."""

    def __init__(self, headless, resources):
        self.lines = []
        with tempfile.TemporaryDirectory(prefix="tb-sweep-tour-") as writable:
            super().__init__(str(headless), str(resources), writable)
            try:
                self.learn()
                self.learnt = list(self.lines)
            finally:
                self.finish()

    def send(self, line):
        self.lines.append(line)
        super().send(line)

    def ask(self, command):
        shots.Game.send(self, command)  # a question of the tour's own, not part of the script
        return json.loads(self.proc.stdout.readline())

    def tap_if_shown(self, image):
        try:
            self.tap_picture(image)
        except SystemExit:
            pass

    def learn(self):
        shots.reach_the_title(self)
        shots.reach_the_stage_map(self)
        self.tap_picture("upgrade_tab.png")  # the shop's panel, on its upgrades
        self.wait(0.5)
        self.tap_picture("buy_button.png")
        self.wait(1.0)
        for x in (455, 747, 174):  # its item and medal tabs, and back to the upgrades
            self.send(f"tap {x} 610")
            self.wait(0.6)
            self.tap_if_shown("buy_button.png")
            self.wait(1.0)
            self.tap_if_shown("x_button.png")  # the item's window, when one opened
            self.wait(0.6)
        self.send("back")
        self.wait(1.0)
        self.tap_if_shown("button_board.png")  # the panel out of the way of the map
        self.wait(0.8)
        self.lines.append("dump")

    def script(self):
        return "".join(line + "\n" for line in self.learnt)


def copy_regular(source, target):
    """The variant's writable directory for a report: its regular files only (a FIFO would block)."""
    target.mkdir(parents=True, exist_ok=True)
    for entry in source.iterdir():
        mode = os.lstat(entry).st_mode
        if stat.S_ISREG(mode):
            shutil.copy2(entry, target / entry.name)
        else:
            (target / (entry.name + ".what")).write_text(f"not a regular file (mode {mode:o})\n")


def judge(run, stages, writable, save_replaced):
    """ok, refused (every unplayed battle with the game's reason) or what went wrong."""
    err = run.stderr
    if any(report in err for report in SANITIZER_REPORTS):
        return "report"
    if run.returncode not in (0, 1):
        return "crash"
    dumps = []
    for line in run.stdout.splitlines():
        try:
            dumps.append(json.loads(line))
        except ValueError:
            pass
    if not dumps:
        return "no-dump"
    refusals = {(int(l), int(s)) for l, s in re.findall(r"battle: stage (\d+)-(\d+) has ", err)}
    if run.returncode == 1 and not refusals:
        return "unexplained"  # a command failed and the game's log does not say why
    save = writable / "data.sav"
    if not save.is_symlink() and (not save.is_file() or save.stat().st_size != 169):
        return "save-lost"
    if save_replaced and not any(p.name.endswith(".bad") for p in writable.iterdir()):
        return "save-lost"
    played = "battle" in dumps[-1]
    return "refused" if refusals and (run.returncode == 1 or not played) else "ok"


def play(headless, resources, variant, tour, seconds, timeout, keep):
    """Runs one variant; returns (variant, battles, outcome, log)."""
    with tempfile.TemporaryDirectory(prefix="tb-sweep-") as work:
        writable = Path(work) / "writable"
        writable.mkdir()
        variant.write(writable)
        script = tour if variant.screens else ""
        script += "".join(f"battle {l} {s}\nautoplay {seconds}\n" for l, s in variant.stages) + "dump\n"
        (Path(work) / "script.txt").write_text(script)
        command = [str(headless), "--resources", str(resources), "--writable", str(writable), "--seed", "1",
                   "--auto-startup", str(Path(work) / "script.txt")]
        try:
            run = subprocess.run(command, capture_output=True, text=True, timeout=timeout, errors="replace")
            outcome = judge(run, variant.stages, writable, "data.sav" in variant.files)
            detail = run.stderr
        except subprocess.TimeoutExpired as expired:
            outcome = "hang"
            detail = expired.stderr.decode("utf-8", "replace") if isinstance(expired.stderr, bytes) else (
                expired.stderr or "")
        if outcome not in ("ok", "refused") and keep:
            kept = Path(keep) / re.sub(r"[^A-Za-z0-9_.=-]", "_", variant.name)
            if kept.exists():
                shutil.rmtree(kept)
            copy_regular(writable, kept / "writable")
            (kept / "script.txt").write_text(script)
            (kept / "stderr.txt").write_text(detail)
            (kept / "repeat.sh").write_text(
                " ".join(command[:-1]).replace(str(writable), str(kept / "writable")) + " " + str(kept / "script.txt")
                + "\n")
        return variant, len(variant.stages), outcome, detail


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build-asan", help="build directory (default build-asan)")
    parser.add_argument("--jobs", type=int, default=4, help="variants played at once (default 4)")
    parser.add_argument("--tables", nargs="*", help="only these tables (names without .dat)")
    parser.add_argument("--kinds", nargs="*", choices=KINDS, help="only these kinds of damage (default all)")
    parser.add_argument("--values", nargs="*", type=float, help="only these values (of the numbers kind)")
    parser.add_argument("--seconds", type=int, default=90, help="longest battle, in game seconds (default 90)")
    parser.add_argument("--timeout", type=int, default=300, help="wall seconds before a variant is a hang")
    parser.add_argument("--keep", default=None, help="directory for failed variants (default BUILD/sweep-failures)")
    parser.add_argument("--outcomes", default=None, help="write each variant's name and outcome to this CSV file")
    args = parser.parse_args()

    build = Path(args.build).resolve()
    headless = build / "tissueball-headless"
    resources = build / "Resources"
    if not headless.exists():
        sys.exit(f"no {headless}: build it first")
    tables = args.tables or list(TABLES)
    unknown = [t for t in tables if t not in TABLES]
    if unknown:
        sys.exit(f"unknown tables: {' '.join(unknown)}")
    kinds = args.kinds or KINDS
    keep = Path(args.keep) if args.keep else build / "sweep-failures"
    keep.mkdir(parents=True, exist_ok=True)
    os.environ.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1:halt_on_error=1")
    os.environ.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
    os.environ.setdefault("SDL_VIDEODRIVER", "dummy")

    catalogue = Catalogue(resources / "dat")
    wanted = set(args.values) if args.values else None
    work = list(variants(catalogue, tables, kinds, wanted))
    started = time.monotonic()
    tour = Tour(headless, resources).script() if any(v.screens for v in work) else ""
    failures = ("crash", "hang", "report", "no-dump", "unexplained", "save-lost")
    counts = dict.fromkeys(("ok", "refused") + failures, 0)
    battles = adjusted = toured = 0
    outcomes = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(play, headless, resources, v, tour, args.seconds, args.timeout, keep) for v in work]
        for future in concurrent.futures.as_completed(futures):
            variant, played, outcome, detail = future.result()
            battles += played
            toured += variant.screens
            counts[outcome] += 1
            outcomes.append((variant.name, outcome))
            if any(words in detail for words in ADJUSTED):
                adjusted += 1
            if outcome not in ("ok", "refused"):
                print(f"{outcome}: {variant.name}", flush=True)
    elapsed = time.monotonic() - started
    if args.outcomes:
        with open(args.outcomes, "w", newline="", encoding="utf-8") as out:
            csv.writer(out).writerows([("variant", "outcome")] + sorted(outcomes))
    print(f"variants {len(work)} ({', '.join(kinds)}), battles {battles}, screen tours {toured}, "
          f"crashes {counts['crash']}, hangs {counts['hang']}, reports {counts['report']}, "
          f"no dump {counts['no-dump']}, unexplained failures {counts['unexplained']}, saves lost {counts['save-lost']}, "
          f"battles refused with the game's reason {counts['refused']}, variants the game adjusted or refused as it "
          f"read {adjusted}, time {elapsed:.0f} s")
    failed = sum(counts[f] for f in failures)
    if failed:
        print(f"failed variants are in {keep}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
