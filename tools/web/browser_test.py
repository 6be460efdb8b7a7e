#!/usr/bin/python3
"""The browser build's tests, in Debian's Chromium (headless, WebGL through
SwiftShader), against the site served on this machine.

    browser_test.py SITE_FOLDER [TEST ...]

Each test loads the page afresh. Prints one line per test and a closing line
"N passed, N failed"; exits non-zero when a test failed.
"""
import contextlib
import csv
import glob
import io
import os
import random
import sys
import time
import traceback

from browser import Browser, Server, wait_for

SITE = None
TESTS = []


def test(function):
    TESTS.append(function)
    return function


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def quietly(what):
    """what(), or None while the page is between two documents."""
    def attempt():
        try:
            return what()
        except RuntimeError:
            return None
    return attempt


@contextlib.contextmanager
def fresh(language="de-DE", size=(1280, 800)):
    """A server for the site and a browser with a new profile, stopped
    afterwards whatever happened."""
    server = Server(SITE).start()
    browser = None
    try:
        browser = Browser(language, size).start()
        yield server, browser
    finally:
        if browser:
            browser.stop()
        server.stop()


def spray(browser, times=1):
    for _ in range(times):
        before = len(browser.state()["droplets"])
        browser.click("Button2")
        wait_for(lambda: len(browser.state()["droplets"]) > before or before >= 41, 10)


def pace(browser, seconds=4.0):
    """Simulated seconds of the fall stopwatch per wall-clock second, over
    the given time, relative to the steady pace."""
    read = ("(() => { const s = JSON.parse(quindelPage.module().quindelState());"
            " return [performance.now(), s.fallTime, s.pace]; })()")
    t0, f0, expected = browser.evaluate(read)
    time.sleep(seconds)
    t1, f1, _ = browser.evaluate(read)
    return (f1 - f0) / ((t1 - t0) / 1000.0) / expected


# ---- The tests -------------------------------------------------------------

@test
def page_loads_at_the_fit_zoom():
    for size in ((1280, 800), (1024, 768), (1920, 1080)):
        with fresh(size=size) as (server, browser):
            browser.load(server=server)
            # The window takes its zoom once it has its size.
            state = wait_for(lambda: (lambda s: s if abs(s["zoom"] - s["fitZoom"]) < 1e-9
                                      else None)(browser.state()), 5)
            check(state["window"]["w"] == size[0] and state["window"]["h"] == size[1],
                  f"the window fills the page: {state['window']} at {size}")
            check(state["zoom"] > 0.9, f"the layout fills the page: zoom {state['zoom']}")
            layout = state["layout"]
            check(layout["x"] >= 0 and layout["y"] >= 0 and
                  layout["x"] + layout["w"] <= size[0] and layout["y"] + layout["h"] <= size[1],
                  f"the layout lies inside the page: {layout}")
            check("Button2" in browser.controls(), "the controls are there")
            # The page follows the browser's window.
            browser.call("Emulation.setDeviceMetricsOverride", width=900, height=700,
                         deviceScaleFactor=1, mobile=False)
            wait_for(lambda: browser.state()["window"]["w"] == 900, 10)
            state = wait_for(lambda: (lambda s: s if abs(s["zoom"] - s["fitZoom"]) < 1e-9
                                      else None)(browser.state()), 10)
            check(state["layout"]["x"] + state["layout"]["w"] <= 900, "the layout shrinks")


@test
def spraying_makes_droplets_that_move():
    with fresh() as (server, browser):
        browser.load("seed=3", server=server)
        spray(browser)
        check(len(browser.state()["droplets"]) == 5, "a spray makes five droplets")
        first = browser.screenshot()
        positions = browser.state()["droplets"]
        time.sleep(1.5)
        check(browser.screenshot() != first, "the picture changes while droplets move")
        check(browser.state()["droplets"] != positions, "the droplets move")


@test
def the_steady_pace_holds():
    with fresh() as (server, browser):
        browser.load("seed=3", server=server)
        spray(browser)
        browser.click("Button8")  # "Fallen"
        five = pace(browser)
        browser.click("Button6")  # "Stopp"
        browser.click("Button7")  # "Reset"
        spray(browser, 8)
        count = len(browser.state()["droplets"])
        browser.click("Button8")
        many = pace(browser)
        print(f"    pace with 5 droplets {five:.3f}, with {count} droplets {many:.3f}")
        check(abs(five - 1) <= 0.05, f"pace with 5 droplets: {five:.3f}")
        check(count >= 40, f"sprays up to 45 droplets: {count}")
        check(abs(many - 1) <= 0.05, f"pace with {count} droplets: {many:.3f}")


def measure(browser):
    """Sprays, times a fall and a rise, stops: one row in the log."""
    spray(browser)
    browser.click("Button8")  # "Fallen"
    time.sleep(2)
    browser.click("Button3")  # "Steigen"
    time.sleep(2)
    browser.click("Button6")  # "Stopp"
    return wait_for(lambda: (lambda s: s if s["logRows"] else None)(browser.state()), 10)


@test
def a_timed_measurement_shows_a_plausible_readout():
    with fresh() as (server, browser):
        browser.load("seed=3", server=server)
        state = measure(browser)
        controls = browser.controls()
        for readout, simulated in (("Edit8", state["fallTime"]), ("Edit6", state["riseTime"])):
            text = controls[readout]["text"]
            check(text.endswith("s") and "," in text, f"{readout}: German readout {text!r}")
            shown = float(text[:-1].replace(",", "."))
            # About 0.1 simulated seconds per second at the designed speed.
            check(0.1 <= simulated <= 0.4, f"{readout}: {simulated} s simulated in 2 s")
            check(abs(shown - simulated) < 0.01, f"{readout} shows {shown}, timed {simulated}")
        check(len(state["logRows"]) == 1, "one row in the log")
        check(state["unsavedRows"], "the row is not yet saved")
        check(browser.evaluate("quindelPage.unsaved"), "the page knows of the unsaved row")


@test
def the_csv_download_arrives_with_the_rows():
    with fresh() as (server, browser):
        browser.load("seed=3", server=server)
        measure(browser)
        browser.key("m", modifiers=2)  # Ctrl+M: the log
        wait_for(lambda: "saveCsvButton" in browser.controls(), 10)
        browser.click("saveCsvButton")
        files = wait_for(lambda: [f for f in glob.glob(os.path.join(browser.downloads, "*.csv"))], 20)
        with open(files[0], encoding="utf-8-sig") as f:
            text = f.read()
        rows = list(csv.reader(io.StringIO(text), delimiter=";"))
        check(len(rows) >= 2, f"a header and a row: {text!r}")
        check("," in text, "German regional settings: decimal commas")
        state = browser.state()
        check(not state["unsavedRows"], "the row counts as exported")
        check(not browser.evaluate("quindelPage.unsaved"), "no question when leaving")


@test
def languages_follow_the_address_and_the_browser():
    for language, query, expected in (("de-DE", "", "de"), ("de-DE", "lang=en", "en"),
                                      ("en-US", "", "en"), ("en-US", "lang=de", "de")):
        with fresh(language) as (server, browser):
            state = browser.load(query, server=server)
            check(state["language"] == expected,
                  f"browser {language}, ?{query}: {state['language']}, not {expected}")
            spray_text = browser.controls()["Button2"]["text"]
            check(spray_text == ("Sprühen" if expected == "de" else "Spray"),
                  f"the spray button says {spray_text!r}")


@test
def a_bad_address_option_is_said_on_the_page():
    with fresh() as (server, browser):
        browser.navigate(server.url("zoom=99"))
        status = wait_for(quietly(lambda: (lambda p: p if p["message"] else None)(browser.page_status())), 60)
        check("--zoom" in status["message"] and "99" in status["message"],
              f"the page says what is wrong: {status}")
        check(status["panel"], "the message stands on the page")


@test
def ende_ends_and_says_how_to_start_again():
    with fresh() as (server, browser):
        browser.load(server=server)
        browser.click("Ende")
        status = wait_for(lambda: (lambda p: p if p["restart"] else None)(browser.page_status()), 10)
        check("beendet" in status["status"], f"the page says the program ended: {status}")
        browser.evaluate("document.getElementById('restart').click()")
        browser.wait_running()


@test
def leaving_with_unsaved_rows_asks():
    with fresh() as (server, browser):
        browser.load("seed=3", server=server)
        measure(browser)
        browser.send("Page.navigate", url="about:blank")
        dialog = browser.wait_event("Page.javascriptDialogOpening")
        check(dialog["params"]["type"] == "beforeunload", f"the browser asks: {dialog}")
        browser.call("Page.handleJavaScriptDialog", accept=False)
        check(browser.state()["running"], "staying keeps the program")


@test
def rows_are_offered_back_after_leaving_anyway():
    with fresh() as (server, browser):
        browser.load("seed=3", server=server)
        measure(browser)
        # Reloaded all the same (an iPad asks nothing at all): the rows stay.
        browser.send("Page.reload")
        browser.wait_event("Page.javascriptDialogOpening")
        browser.call("Page.handleJavaScriptDialog", accept=True)
        question = wait_for(quietly(lambda: browser.controls().get("button:Wiederherstellen")), 60)
        browser.click_at(question["x"] + question["w"] / 2, question["y"] + question["h"] / 2)
        state = wait_for(lambda: (lambda s: s if s["logRows"] else None)(browser.state()), 10)
        check(len(state["logRows"]) == 1 and state["unsavedRows"], "the row is back, unsaved")
        kept = browser.evaluate(
            "Object.keys(localStorage).filter(k => k.startsWith('quindel-rows-')).length")
        check(kept == 1, f"the row is kept once, not {kept} times")


@test
def touch_taps_drags_and_marks():
    with fresh(size=(1024, 768)) as (server, browser):
        browser.enable_touch()
        browser.load("seed=3", server=server)
        browser.tap_at(*browser.centre("Button2"))
        wait_for(lambda: len(browser.state()["droplets"]) == 5, 10)
        # The voltage slider's handle: position 0 at the top, 500 at the bottom.
        slider = browser.controls()["TrackBar1"]
        before = slider["value"]
        x = slider["x"] + slider["w"] / 2
        handle = slider["y"] + slider["h"] * before / 500
        browser.touch_drag((x, handle), (x, handle - 100))
        after = browser.controls()["TrackBar1"]["value"]
        check(after < before - 50, f"a drag up moves the slider up: {before} to {after}")
        # The droplets move while the tap travels: on a busy machine a droplet
        # may have moved off the spot by then, and a student taps again.
        marked = 0
        for _ in range(5):
            droplets = browser.state()["droplets"]
            if droplets:
                browser.tap_at(droplets[0]["x"], droplets[0]["y"])
            try:
                marked = wait_for(lambda: browser.state()["marked"], 2)
                break
            except TimeoutError:
                continue
        check(marked > 0, "a tap on a droplet marks it")


@test
def it_starts_offline_after_the_first_visit():
    with fresh() as (server, browser):
        browser.load(server=server)
        wait_for(lambda: browser.evaluate(
            "navigator.serviceWorker.ready.then(r => !!r.active)", await_promise=True), 60)
        # Everything is kept once the worker is active; then the server goes.
        server.stop()
        browser.navigate(server.url("lang=en"))
        state = browser.wait_running(60)
        check(state["language"] == "en", "the kept site starts, with the address's options")


@test
def a_monkey_of_a_thousand_actions():
    seed = int(os.environ.get("QUINDEL_MONKEY_SEED", "20261217"))
    actions = int(os.environ.get("QUINDEL_MONKEY_ACTIONS", "1000"))
    rng = random.Random(seed)
    with fresh() as (server, browser):
        browser.load(f"seed={seed % 1000}", server=server)
        keys = ["Enter", "Escape", "Tab", "Space", "ArrowUp", "ArrowDown", "ArrowLeft",
                "ArrowRight", "PageUp", "PageDown", "Home", "End", "Delete"]
        trail = []
        ends = 0
        for n in range(actions):
            # The keyboard reaches "Ende" too (Tab, then Enter): once the
            # program has ended, the page's button starts it again, as a
            # student would.
            status = quietly(browser.page_status)()
            if status and status["restart"]:
                ends += 1
                browser.evaluate("document.getElementById('restart').click()")
                time.sleep(0.5)
            try:
                browser.wait_running(60)
                controls = browser.controls()
            except (RuntimeError, TimeoutError) as e:
                where = quietly(lambda: browser.evaluate("location.href"))()
                raise Failure(f"the program is gone after {n} actions, the last {trail}, "
                              f"the page is {where}: {e}")
            # "Ende" ends the program; the page's end is tested on its own.
            names = sorted(c for c in controls
                           if c != "Ende" and controls[c]["enabled"] and controls[c]["w"] > 0)
            roll = rng.random()
            if roll < 0.55 and names:
                name = rng.choice(names)
                c = controls[name]
                trail.append(f"click {name}")
                browser.click_at(c["x"] + rng.random() * c["w"], c["y"] + rng.random() * c["h"])
            elif roll < 0.65 and names:
                name = rng.choice(names)
                c = controls[name]
                trail.append(f"drag {name}")
                start = (c["x"] + rng.random() * c["w"], c["y"] + rng.random() * c["h"])
                browser.drag(start, (start[0] + rng.uniform(-80, 80), start[1] + rng.uniform(-80, 80)), 4)
            elif roll < 0.95:
                key = rng.choice(keys)
                trail.append(key)
                browser.key(key)
            else:
                key = rng.choice("mc")
                trail.append("Ctrl+" + key)
                browser.key(key, modifiers=2)
            del trail[:-20]
            if n % 50 == 49:
                state = browser.state()
                check(state and state["running"], f"the program runs after {n + 1} actions")
                check(0 <= len(state["droplets"]) <= 45, "at most 45 droplets")
        state = browser.state()
        check(state and state["running"], "the program runs after the monkey")
        print(f"    {actions} actions, seed {seed}; the program ended {ends} times and started again")


def main():
    global SITE
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    SITE = os.path.abspath(sys.argv[1])
    chosen = sys.argv[2:]
    passed = failed = 0
    for t in TESTS:
        if chosen and t.__name__ not in chosen:
            continue
        start = time.monotonic()
        try:
            t()
            passed += 1
            print(f"PASS {t.__name__} ({time.monotonic() - start:.1f} s)", flush=True)
        except Exception:  # any failure, the browser's included, is the test's
            failed += 1
            print(f"FAIL {t.__name__} ({time.monotonic() - start:.1f} s)", flush=True)
            traceback.print_exc()
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
