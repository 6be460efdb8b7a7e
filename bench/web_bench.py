#!/usr/bin/python3
"""The browser build's benchmarks, in Debian's headless Chromium on this
machine, against the site served from 127.0.0.1 (bench/web.sh builds what
they need, then runs them):

1. Transfer: the bytes a browser fetches to start the program (the page, its
   script, Qt's loader, the program's script and WebAssembly), gzip and
   brotli, as tools/web/build.sh compresses them.
2. First frame: the time from the start of the navigation to the program's
   first frame in the canvas, against the minimal Qt window, both built for
   the browser with the first-frame probe (bench/FirstFrameProbe.cpp) and
   loaded with the page Qt generates for each; a fresh browser with a new
   profile every time (nothing cached, nothing compiled ahead), the median of
   --runs loads each.
3. Processor use: the site with the fixed-seed spray of 5 and of 45 droplets,
   falling ("Fallen") at the designed speed. The renderer's main thread,
   where the program runs, is busy for TaskDuration seconds (the DevTools
   protocol's Performance.getMetrics); per simulated second (the fall
   stopwatch) against the bare step's processor seconds per simulated second
   (bench_bare_step, the equations of motion alone, natively in a process of
   its own), and the share of one core that makes at the steady pace (where
   the pace holds, the share the thread was busy).
4. Pace: simulated seconds per wall second over the same seconds, relative
   to the steady pace.

    web_bench.py --site DIR --startup DIR --bare PROGRAM [--runs N] [--seconds S]

--site is the site (build-web/dist), --startup the browser build's folder of
the start-up programs, --bare the native bench_bare_step. Prints each figure
with its target and PASS or FAIL; exits 1 when a figure misses its target.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "web"))
from browser import Browser, Server, wait_for  # noqa: E402
from browser_test import spray  # noqa: E402

# What the browser fetches before the program runs: index.html loads page.js
# and qtloader.js, which loads quindel.js and quindel.wasm.
STARTING_FILES = ("index.html", "page.js", "qtloader.js", "quindel.js", "quindel.wasm")
MIB = 2 ** 20
TRANSFER_TARGET_BYTES = 8 * MIB

# The performance mark the first-frame probe sets in the browser.
FIRST_FRAME_MARK = "quindel-first-frame"
FIRST_FRAME_TARGET_RATIO = 1.5

# The seed of the fixed-seed droplet sets (bench/Droplets.h), so that the page
# sprays the droplets the bare step moves.
SEED = 7
DROPLET_SETS = (5, 45)
# The page's loop wakes once per frame of the browser, 60 a second here; the
# bare step at the pace wakes as often.
FRAME_NS = 1_000_000_000 // 60
# Falling for this long before the measurement: the stopwatch and the loop
# are past their first frames.
SETTLE_SECONDS = 1.0
# The page runs on one thread, the renderer's main thread, which also takes
# the user's input. A program that keeps it busy half of the time at the
# steady pace still holds the pace on a computer half as fast as this one and
# answers a click within a frame or two; one that needs the whole core misses
# the pace and answers late on any computer slower than this one.
CORE_SHARE_TARGET = 0.5
PACE_TOLERANCE = 0.05


def verdict(ok):
    return "PASS" if ok else "FAIL"


# ---- 1. Transfer -----------------------------------------------------------

def transfer(site):
    ok = True
    for encoding, suffix, target in (("gzip", ".gz", TRANSFER_TARGET_BYTES),
                                     ("brotli", ".br", None)):
        size = sum(os.path.getsize(os.path.join(site, f + suffix)) for f in STARTING_FILES)
        line = f"  transfer to start, {encoding}: {size / MIB:.2f} MiB ({size} bytes)"
        if target is None:
            print(line)
        else:
            print(f"{line}  (target <= {target / MIB:g} MiB)  {verdict(size <= target)}")
            ok = ok and size <= target
    return ok


# ---- 2. First frame --------------------------------------------------------

def first_frame_ms(server, page):
    """Milliseconds from the start of the navigation to the probe's mark, in a
    browser of its own."""
    browser = Browser().start()
    try:
        browser.navigate(f"http://127.0.0.1:{server.port}/{page}")
        return wait_for(lambda: browser.evaluate(
            f"(performance.getEntriesByName('{FIRST_FRAME_MARK}')[0] || {{}}).startTime"),
            120, 0.25)
    finally:
        browser.stop()


def first_frame(folder, runs):
    # The folder has no compressed copies: both programs arrive whole, which
    # on this machine's loopback costs little beside compiling them.
    server = Server(folder).start()
    times = {"program": [], "minimal": []}
    try:
        for _ in range(runs):
            # Taken in turns, so that a busy moment of the machine falls on both.
            for name in times:
                times[name].append(first_frame_ms(server, f"bench_startup_{name}.html"))
    finally:
        server.stop()
    program = statistics.median(times["program"])
    minimal = statistics.median(times["minimal"])
    ratio = program / minimal
    for name, values in times.items():
        print(f"  {name}: median {statistics.median(values):.0f} ms  "
              f"({', '.join(f'{v:.0f}' for v in values)})")
    print(f"  first frame, program / minimal Qt window: {ratio:.2f}  "
          f"(target <= {FIRST_FRAME_TARGET_RATIO})  {verdict(ratio <= FIRST_FRAME_TARGET_RATIO)}")
    return ratio <= FIRST_FRAME_TARGET_RATIO


# ---- 3 and 4. Processor use and pace ----------------------------------------

READ_STATE = ("(() => { const s = JSON.parse(quindelPage.module().quindelState());"
              " return [performance.now(), s.fallTime, s.pace, s.droplets.length]; })()")


def page_sample(browser):
    metrics = {m["name"]: m["value"]
               for m in browser.call("Performance.getMetrics")["metrics"]}
    now_ms, fall, pace, count = browser.evaluate(READ_STATE)
    return {"wall": now_ms / 1000, "fall": fall, "pace": pace, "count": count,
            "task": metrics["TaskDuration"], "thread": metrics.get("ThreadTime")}


def page_run(server, droplets, seconds):
    """The page's main thread while `droplets` droplets fall for `seconds`."""
    browser = Browser().start()
    try:
        browser.load(f"seed={SEED}", server=server)
        spray(browser, droplets // 5)
        browser.click("Button8")  # "Fallen"
        browser.call("Performance.enable")
        time.sleep(SETTLE_SECONDS)
        a = page_sample(browser)
        time.sleep(seconds)
        b = page_sample(browser)
    finally:
        browser.stop()
    wall, simulated = b["wall"] - a["wall"], b["fall"] - a["fall"]
    run = {"wall": wall, "simulated": simulated, "task": b["task"] - a["task"],
           "steady": a["pace"], "pace": simulated / wall / a["pace"],
           "counts": (a["count"], b["count"])}
    if a["thread"] is not None and b["thread"] is not None:
        run["thread"] = b["thread"] - a["thread"]
    return run


def bare_cpu_per_simulated_second(program, droplets, *arguments):
    """The bare step's processor seconds (user and system, from wait4) per
    simulated second."""
    process = subprocess.Popen([program, f"--droplets={droplets}", *arguments],
                               stdout=subprocess.PIPE, text=True)
    out = process.stdout.read()
    process.stdout.close()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    fields = dict(line.split() for line in out.splitlines() if line.strip())
    if process.returncode != 0 or float(fields.get("simulated", 0)) <= 0:
        raise RuntimeError(f"{program} ended with {process.returncode}: {out!r}")
    return (usage.ru_utime + usage.ru_stime) / float(fields["simulated"])


def processor_use_and_pace(site, bare, seconds):
    ok = True
    server = Server(site).start()
    try:
        for droplets in DROPLET_SETS:
            page = page_run(server, droplets, seconds)
            # The bare step afterwards, with no browser running beside it:
            # flat out for the simulated time the steady pace gives those
            # seconds, and at the pace for as long.
            flat = bare_cpu_per_simulated_second(
                bare, droplets, f"--simulated-seconds={page['wall'] * page['steady']:.6f}")
            paced = bare_cpu_per_simulated_second(
                bare, droplets, f"--paced-seconds={page['wall']:.3f}", f"--frame-ns={FRAME_NS}")
            per_simulated = page["task"] / page["simulated"]
            # What the thread needs to hold the steady pace; where the pace
            # held, the share it had.
            share = per_simulated * page["steady"]
            counts = "{} to {}".format(*page["counts"])
            print(f"  N={droplets} ({counts} droplets, {page['wall']:.1f} s, "
                  f"{page['simulated']:.3f} simulated s):")
            thread = (f"; processor time of the thread {page['thread'] / page['simulated']:.3f}"
                      if "thread" in page else "")
            print(f"    main thread busy {per_simulated:.3f} s per simulated s{thread}")
            print(f"    bare step {flat:.3f} s per simulated s flat out, {paced:.3f} at the pace")
            print(f"    main thread / bare step: {per_simulated / flat:.2f} flat out, "
                  f"{per_simulated / paced:.2f} at the pace  (no target)")
            share_ok = share <= CORE_SHARE_TARGET
            print(f"    main thread's share of a core at the steady pace: {share:.3f}  "
                  f"(target <= {CORE_SHARE_TARGET})  {verdict(share_ok)}")
            print(f"      (busy {page['task'] / page['wall']:.3f} of the measured seconds)")
            pace_ok = abs(page["pace"] - 1) <= PACE_TOLERANCE
            print(f"    pace: {page['pace']:.3f}  (target 1.00 +- {PACE_TOLERANCE})  "
                  f"{verdict(pace_ok)}")
            ok = ok and share_ok and pace_ok
    finally:
        server.stop()
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--site", required=True)
    parser.add_argument("--startup", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--seconds", type=float, default=4)
    args = parser.parse_args()
    status = 0
    print("== 1. Transfer to start the program")
    status |= not transfer(os.path.abspath(args.site))
    print()
    print(f"== 2. Time to the first frame on localhost, fresh browser, median of {args.runs}")
    status |= not first_frame(os.path.abspath(args.startup), args.runs)
    print()
    print("== 3, 4. Main thread per simulated second against the native bare step, and the pace")
    status |= not processor_use_and_pace(os.path.abspath(args.site), args.bare, args.seconds)
    sys.exit(1 if status else 0)


if __name__ == "__main__":
    main()
