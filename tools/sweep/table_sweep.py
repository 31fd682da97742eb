#!/usr/bin/env python3
"""Table-variant sweep: every number field of every table file at 0, -1 and its type's limits
(and reference fields at an id that names nothing), each variant played on the stages it
affects by the built-in player through the headless host. A variant passes when the host exits
0 within the time limit and writes no sanitizer report; the sweep fails if any variant does not.

Run it on a sanitizer build to catch overflows and bad reads, not only crashes:

    tools/sweep/table_sweep.py --build build-asan --jobs 4
    tools/sweep/table_sweep.py --build build --tables stage_enemy --values 0 -1   # a subset

Each variant is a table file in a fresh writable directory (a file there replaces the packaged
one), so the packaged tables are never touched. Failed variants are kept under --keep with
their script, the log and the command that repeats them.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

INT_LIMITS = [0, -1, 2147483647, -2147483648]
FLOAT_LIMITS = [0, -1, 3.4028234663852886e38, -3.4028234663852886e38]
MISSING_ID = 987654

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
STAGES = [(location, stage) for location in (1, 2, 3) for stage in range(1, 11)]

SANITIZER_REPORTS = ("runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "SUMMARY: UndefinedBehavior")


def strip_comments(text):
    return re.sub(r"//[^\n]*", "", text)


def read_table(path):
    return json.loads(strip_comments(path.read_text(encoding="utf-8")))


def number_fields(record_class):
    """[(key, 'int' | 'float')] in file order, from the record's key list."""
    header = (ROOT / "Classes" / "Data" / f"{record_class}.h").read_text(encoding="utf-8")
    return [(key, kind) for kind, key in re.findall(r'(int|float)Key\("([A-Z_0-9]+)"', header)]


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


def variants(catalogue, tables, values_wanted):
    """Yield (name, files {file name: text}, stages to play)."""
    ai_types = {"ai_random": 1, "ai_boundary": 2, "ai_patrol": 3, "ai_hidenseek": 4}
    turn = 0
    for table in tables:
        for key, kind in number_fields(TABLES[table]):
            values = list(INT_LIMITS if kind == "int" else FLOAT_LIMITS)
            if (table, key) in REFERENCES:
                values.append(MISSING_ID)
            if values_wanted is not None:
                values = [v for v in values if v in values_wanted]
            for value in values:
                turn += 1
                name = f"{table}.{key}={value:g}" if isinstance(value, float) else f"{table}.{key}={value}"
                if table == "stage_hurdle":
                    stages = catalogue.stages_with_obstacles()
                    stage = stages[turn % len(stages)]
                    records = [dict(r, **{key: value}) for r in catalogue.stage_hurdles[stage]]
                    yield name, {f"stage_hurdle_{stage[0]}_{stage[1]}.dat": records}, [stage]
                elif table in ("stage_enemy", "stage_regen_area", "stage_spawn"):
                    # The records of one stage, a different stage each time round.
                    stage = STAGES[turn % len(STAGES)]
                    records = [dict(r, **{key: value}) if stage_of(r) == stage else r for r in catalogue.tables[table]]
                    yield name, {f"{table}.dat": records}, [stage]
                else:
                    records = [dict(r, **{key: value}) for r in catalogue.tables[table]]
                    if table in ai_types:
                        using = catalogue.stages_using_ai(ai_types[table]) or STAGES
                        stages = [using[turn % len(using)]]
                    elif table == "hurdle":
                        stages = [catalogue.stages_with_obstacles()[turn % len(catalogue.stages_with_obstacles())]]
                    else:
                        stages = [STAGES[turn % len(STAGES)]]
                    yield name, {f"{table}.dat": records}, stages


def play(headless, resources, name, files, stages, seconds, timeout, keep):
    """Runs one variant; returns (name, battles, outcome, detail) with outcome ok/crash/hang/report."""
    with tempfile.TemporaryDirectory(prefix="tb-sweep-") as work:
        writable = Path(work) / "writable"
        writable.mkdir()
        for file_name, records in files.items():
            (writable / file_name).write_text(json.dumps(records), encoding="utf-8")
        script = "".join(f"battle {l} {s}\nautoplay {seconds}\n" for l, s in stages) + "dump\n"
        command = [str(headless), "--resources", str(resources), "--writable", str(writable), "--seed", "1", "-"]
        try:
            run = subprocess.run(command, input=script, capture_output=True, text=True, timeout=timeout)
            err = run.stderr
            if any(report in err for report in SANITIZER_REPORTS):
                outcome = "report"
            elif run.returncode == 1:
                outcome = "refused"  # a command could not do its work (a stage left without enemies)
            elif run.returncode != 0:
                outcome = "crash"
            else:
                outcome = "ok"
            detail = err
        except subprocess.TimeoutExpired as expired:
            outcome = "hang"
            detail = (expired.stderr or b"").decode("utf-8", "replace") if isinstance(expired.stderr, bytes) else (
                expired.stderr or "")
        if outcome not in ("ok", "refused") and keep:
            kept = Path(keep) / re.sub(r"[^A-Za-z0-9_.=-]", "_", name)
            if kept.exists():
                shutil.rmtree(kept)
            shutil.copytree(writable, kept / "writable")
            (kept / "script.txt").write_text(script)
            (kept / "stderr.txt").write_text(detail)
            (kept / "repeat.sh").write_text(
                " ".join(command[:-1]).replace(str(writable), str(kept / "writable")) + " " + str(kept / "script.txt")
                + "\n")
        return name, len(stages), outcome, detail


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build-asan", help="build directory (default build-asan)")
    parser.add_argument("--jobs", type=int, default=4, help="variants played at once (default 4)")
    parser.add_argument("--tables", nargs="*", help="only these tables (names without .dat)")
    parser.add_argument("--values", nargs="*", type=float, help="only these values")
    parser.add_argument("--seconds", type=int, default=90, help="longest battle, in game seconds (default 90)")
    parser.add_argument("--timeout", type=int, default=300, help="wall seconds before a variant is a hang")
    parser.add_argument("--keep", default=None, help="directory for failed variants (default BUILD/sweep-failures)")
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
    keep = Path(args.keep) if args.keep else build / "sweep-failures"
    keep.mkdir(parents=True, exist_ok=True)
    os.environ.setdefault("ASAN_OPTIONS", "detect_leaks=1:abort_on_error=1:halt_on_error=1")
    os.environ.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    os.environ.setdefault("SDL_AUDIODRIVER", "dummy")
    os.environ.setdefault("SDL_VIDEODRIVER", "dummy")

    catalogue = Catalogue(resources / "dat")
    wanted = set(args.values) if args.values else None
    work = list(variants(catalogue, tables, wanted))
    started = time.monotonic()
    counts = {"ok": 0, "refused": 0, "crash": 0, "hang": 0, "report": 0}
    battles = 0
    adjusted = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(play, headless, resources, name, files, stages, args.seconds, args.timeout, keep)
                   for name, files, stages in work]
        for future in concurrent.futures.as_completed(futures):
            name, played, outcome, detail = future.result()
            battles += played
            counts[outcome] += 1
            if "brought to" in detail or "record skipped" in detail:
                adjusted += 1
            if outcome not in ("ok", "refused"):
                print(f"{outcome}: {name}", flush=True)
    elapsed = time.monotonic() - started
    print(f"variants {len(work)}, battles {battles}, crashes {counts['crash']}, hangs {counts['hang']}, "
          f"reports {counts['report']}, refused commands {counts['refused']}, variants with values brought into range or records skipped {adjusted}, "
          f"time {elapsed:.0f} s")
    failed = counts["crash"] + counts["hang"] + counts["report"]
    if failed:
        print(f"failed variants are in {keep}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
