"""Debian's Chromium, headless, driven through the DevTools protocol, and the
site served on this machine: what the browser tests (browser_test.py) and
the browser benchmarks (bench/web_bench.py) share.

The program is reached the way a user reaches it: the browser's mouse,
touch and keyboard events at the places where the program's controls lie.
What the tests read of the program comes from its probe (app/shell/PageProbe.cpp)
through the page's script.
"""
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

HERE = os.path.dirname(os.path.abspath(__file__))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(what, seconds, step=0.1):
    """Calls what() until it gives a true value; returns it, or raises."""
    end = time.monotonic() + seconds
    while True:
        value = what()
        if value:
            return value
        if time.monotonic() > end:
            raise TimeoutError(f"gave nothing in {seconds} s")
        time.sleep(step)


class Server:
    """The site on 127.0.0.1 (tools/web/serve.py)."""

    def __init__(self, folder, port=None):
        self.folder = folder
        self.port = port or free_port()
        self.process = None

    def start(self):
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(HERE, "serve.py"), self.folder, str(self.port)],
            stdout=subprocess.DEVNULL)
        wait_for(self._answers, 10)
        return self

    def _answers(self):
        try:
            urllib.request.urlopen(f"http://127.0.0.1:{self.port}/", timeout=1).read(1)
            return True
        except OSError:
            return False

    def stop(self):
        if self.process:
            self.process.terminate()
            self.process.wait()
            self.process = None

    def url(self, query=""):
        return f"http://127.0.0.1:{self.port}/" + (f"?{query}" if query else "")


class Browser:
    """One headless Chromium with one page."""

    def __init__(self, language="de-DE", size=(1280, 800)):
        self.language = language
        self.size = size
        self.profile = tempfile.mkdtemp(prefix="quindel-chromium-")
        self.downloads = os.path.join(self.profile, "downloads")
        os.makedirs(self.downloads)
        self.port = free_port()
        self.process = None
        self.ws = None
        self.next_id = 0
        self.events = []

    def start(self):
        chromium = shutil.which("chromium") or "/usr/bin/chromium"
        self.process = subprocess.Popen(
            [chromium, "--headless=new", "--no-sandbox", "--no-first-run",
             # WebGL without a GPU: Qt for WebAssembly draws with it.
             "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
             # The machine's closed network: no background connections.
             "--disable-background-networking", "--disable-component-update",
             "--disable-sync", "--disable-quic", "--disable-features=Translate",
             # Frames at the display's rate even where nothing is shown.
             "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
             "--disable-backgrounding-occluded-windows",
             f"--lang={self.language}", f"--accept-lang={self.language},{self.language[:2]}",
             f"--window-size={self.size[0]},{self.size[1]}",
             f"--user-data-dir={self.profile}",
             f"--remote-debugging-port={self.port}", "--remote-allow-origins=*",
             "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env={**os.environ, "LANGUAGE": self.language.replace("-", "_"),
                 "LANG": self.language.replace("-", "_") + ".UTF-8"})
        target = wait_for(self._page_target, 30)
        self.ws = websocket.create_connection(target["webSocketDebuggerUrl"], timeout=60,
                                              suppress_origin=True)
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=self.size[0],
                  height=self.size[1], deviceScaleFactor=1, mobile=False)
        self.call("Browser.setDownloadBehavior", behavior="allow",
                  downloadPath=self.downloads, eventsEnabled=True)
        return self

    def _page_target(self):
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json", timeout=1) as r:
                targets = json.load(r)
        except OSError:
            return None
        return next((t for t in targets if t.get("type") == "page"), None)

    def stop(self):
        if self.ws:
            self.ws.close()
        if self.process:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)

    # ---- The protocol ------------------------------------------------------

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == my_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def send(self, method, **params):
        """Sends a command without waiting for its answer (a navigation that
        the page's leave question holds up)."""
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))

    def wait_event(self, method, seconds=10):
        """The next event of `method`, waiting for it."""
        end = time.monotonic() + seconds
        while True:
            taken = [e for e in self.events if e["method"] == method]
            if taken:
                self.events.remove(taken[0])
                return taken[0]
            if time.monotonic() > end:
                raise TimeoutError(f"no {method} in {seconds} s")
            self.ws.settimeout(max(0.1, end - time.monotonic()))
            try:
                message = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                continue
            finally:
                self.ws.settimeout(60)
            if "method" in message:
                self.events.append(message)

    def screenshot(self):
        return base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])

    # ---- The program -------------------------------------------------------

    def state(self):
        """The probe's state, or None while the program is not running."""
        # Before the page's script has run (or on another page) there is no
        # quindelPage.
        text = self.evaluate(
            "(() => { const m = typeof quindelPage !== 'undefined' && quindelPage.module();"
            " return m && m.quindelState ? m.quindelState() : null; })()")
        return json.loads(text) if text else None

    def controls(self):
        text = self.evaluate(
            "(() => { const m = quindelPage.module(); return m.quindelControls(); })()")
        return json.loads(text)

    def wait_running(self, seconds=90):
        def running():
            state = self.state()
            return state if state and state.get("running") else None
        return wait_for(running, seconds, 0.2)

    def load(self, query="", server=None, seconds=90):
        """Opens the page and waits until the program runs and its layout
        has taken the window's zoom (a moment after the window shows)."""
        self.navigate(server.url(query))
        self.wait_running(seconds)

        def settled():
            state = self.state()
            return state if state and abs(state["zoom"] - state["fitZoom"]) < 1e-9 else None
        try:
            return wait_for(settled, 5)
        except TimeoutError:  # a zoom asked for in the address
            return self.state()

    def page_status(self):
        return self.evaluate(
            "({status: document.getElementById('status').textContent,"
            " message: document.getElementById('message').textContent,"
            " panel: !document.getElementById('panel').hidden,"
            " restart: !document.getElementById('restart').hidden})")

    # ---- A user's hands ----------------------------------------------------

    def centre(self, name):
        c = self.controls()[name]
        return c["x"] + c["w"] / 2, c["y"] + c["h"] / 2

    def click_at(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=1 if kind != "mouseMoved" else 0)

    def click(self, name):
        self.click_at(*self.centre(name))

    def drag(self, start, end, steps=8):
        (x0, y0), (x1, y1) = start, end
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x0, y=y0)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=x0, y=y0, button="left",
                  clickCount=1)
        for i in range(1, steps + 1):
            self.call("Input.dispatchMouseEvent", type="mouseMoved", button="left", buttons=1,
                      x=x0 + (x1 - x0) * i / steps, y=y0 + (y1 - y0) * i / steps)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x1, y=y1, button="left",
                  clickCount=1)

    def enable_touch(self):
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def tap_at(self, x, y):
        point = [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def touch_drag(self, start, end, steps=8):
        (x0, y0), (x1, y1) = start, end
        self.call("Input.dispatchTouchEvent", type="touchStart",
                  touchPoints=[{"x": x0, "y": y0, "id": 1}])
        for i in range(1, steps + 1):
            self.call("Input.dispatchTouchEvent", type="touchMove",
                      touchPoints=[{"x": x0 + (x1 - x0) * i / steps,
                                    "y": y0 + (y1 - y0) * i / steps, "id": 1}])
        self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    KEYS = {
        "Enter": ("Enter", 13, "\r"), "Escape": ("Escape", 27, ""), "Tab": ("Tab", 9, ""),
        "Space": (" ", 32, " "), "ArrowUp": ("ArrowUp", 38, ""),
        "ArrowDown": ("ArrowDown", 40, ""), "ArrowLeft": ("ArrowLeft", 37, ""),
        "ArrowRight": ("ArrowRight", 39, ""), "PageUp": ("PageUp", 33, ""),
        "PageDown": ("PageDown", 34, ""), "Home": ("Home", 36, ""), "End": ("End", 35, ""),
        "Delete": ("Delete", 46, ""),
    }

    def key(self, name, modifiers=0):
        """A key press: a name of KEYS, or a letter; modifiers 2 is Ctrl."""
        if name in self.KEYS:
            key, code, text = self.KEYS[name]
        else:
            key, code, text = name, ord(name.upper()), name
        code_name = "Key" + name.upper() if len(name) == 1 and name.isalpha() else key
        if modifiers:
            text = ""
        params = dict(key=key, code=code_name, windowsVirtualKeyCode=code,
                      nativeVirtualKeyCode=code, modifiers=modifiers)
        self.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown",
                  text=text, **params)
        self.call("Input.dispatchKeyEvent", type="keyUp", **params)
