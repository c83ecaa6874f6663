"""Headless Chromium over the DevTools protocol, and a static server for the built site.

Sections: the site server, the browser process, the protocol, touch, the game's page."""
import asyncio
import base64
import ctypes
import functools
import http.server
import importlib.machinery
import importlib.util
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websockets


def _die_with_parent():
    """The browser goes when the test does, even when the test is killed (a CTest timeout)."""
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, 9)  # PR_SET_PDEATHSIG, SIGKILL

# ---------------------------------------------------------------- the site server

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def load_script(name):
    """One of scripts/ as a module (they have no .py to be imported by)."""
    loader = importlib.machinery.SourceFileLoader(name.replace("-", "_"), os.path.join(ROOT, "scripts", name))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


# The handler of scripts/web-serve: the tests are served exactly as a player is.
StaticSiteHandler = load_script("web-serve").StaticSiteHandler


class Site:
    """The build folder on 127.0.0.1 at a free port; `online = False` refuses every request.
    `served` lists each response: {"path", "status", "encoding", "bytes"} (bytes of its body)."""

    def __init__(self, folder):
        site = self

        class Handler(StaticSiteHandler):
            def serve(self, body):
                if not site.online:
                    self.send_error(503, "offline")
                    return
                with site.lock:
                    site.requests += 1
                super().serve(body)

            def sent(self, path, status, coding, body_bytes):
                name = os.path.relpath(path, folder)
                with site.lock:
                    site.served.append({"path": name, "status": status, "encoding": coding, "bytes": body_bytes})

        self.online = True
        self.requests = 0
        self.served = []
        self.lock = threading.Lock()
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                      functools.partial(Handler, directory=folder))
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def bodies(self):
        """{file: [body bytes of each 200 response]} so far."""
        with self.lock:
            out = {}
            for r in self.served:
                if r["status"] == 200:
                    out.setdefault(r["path"], []).append(r["bytes"])
            return out

    def close(self):
        self.server.shutdown()
        self.server.server_close()


# ---------------------------------------------------------------- the browser process

class Browser:
    """One Chromium with its own profile folder; `restart` keeps the folder, as a phone would."""

    def __init__(self, profile_dir=None, autoplay=True):
        self.autoplay = autoplay  # False: sound waits for a gesture, as on a phone
        self.own_profile = profile_dir is None
        self.profile_dir = profile_dir or tempfile.mkdtemp(prefix="kiclash-chromium-")
        self.loop = asyncio.new_event_loop()
        asyncio.set_event_loop(self.loop)  # websockets 10 takes the current loop
        self.proc = None
        self.ws = None
        self.next_id = 0
        self.events = []
        self.start()

    def start(self):
        flags = ["--headless=new", "--remote-debugging-port=0", "--user-data-dir=" + self.profile_dir,
                 "--no-first-run", "--no-default-browser-check",
                 "--autoplay-policy=" + ("no-user-gesture-required" if self.autoplay else "user-gesture-required"),
                 "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
                 "--disable-background-networking", "--disable-component-update", "about:blank"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        port_file = os.path.join(self.profile_dir, "DevToolsActivePort")
        if os.path.exists(port_file):
            os.remove(port_file)
        self.proc = subprocess.Popen([shutil.which("chromium") or "chromium"] + flags,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                     preexec_fn=_die_with_parent)
        port = None
        for _ in range(600):
            if os.path.exists(port_file):
                with open(port_file) as f:
                    first = f.readline().strip()
                if first:
                    port = int(first)
                    break
            if self.proc.poll() is not None:
                raise RuntimeError("chromium exited with status %d" % self.proc.returncode)
            time.sleep(0.05)
        if port is None:
            raise RuntimeError("chromium did not open its DevTools port")
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port) as r:
            pages = [t for t in json.load(r) if t["type"] == "page"]
        self.ws = self.loop.run_until_complete(websockets.connect(pages[0]["webSocketDebuggerUrl"],
                                                                  max_size=2 ** 28))
        self.send("Page.enable")
        self.send("Runtime.enable")

    def restart(self):
        """Closes the browser the way a user does and starts it again on the same profile."""
        self.close_browser()
        self.start()

    def close_browser(self):
        if self.ws is not None:
            try:
                self.send("Browser.close")
            except Exception:
                pass
            self.loop.run_until_complete(self.ws.close())
            self.ws = None
        if self.proc is not None:
            try:
                self.proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
            self.proc = None

    def close(self):
        self.close_browser()
        self.loop.close()
        if self.own_profile:
            shutil.rmtree(self.profile_dir, ignore_errors=True)

    # ------------------------------------------------------------ the protocol

    def send(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        return self.loop.run_until_complete(self._call(ident, method, params))

    async def _call(self, ident, method, params):
        await self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            msg = json.loads(await asyncio.wait_for(self.ws.recv(), 120))
            if msg.get("id") == ident:
                if "error" in msg:
                    raise RuntimeError("%s: %s" % (method, msg["error"]))
                return msg.get("result", {})
            self.events.append(msg)

    def eval(self, expression):
        r = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in r:
            raise RuntimeError("page error in %s: %s" % (expression[:80], r["exceptionDetails"]))
        return r["result"].get("value")

    def wait_for(self, expression, what, limit=60.0):
        """Polls until the expression is true; the limit only stops a hung page, it times nothing."""
        end = time.monotonic() + limit
        while time.monotonic() < end:
            try:
                if self.eval(expression):
                    return
            except RuntimeError as e:  # asked while a navigation swapped the page: ask the new one
                if "navigated or closed" not in str(e) and "Cannot find context" not in str(e):
                    raise
            time.sleep(0.05)
        raise AssertionError("gave up waiting for " + what)

    def phone(self, width, height, scale, mobile=True):
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=mobile, screenOrientation={"type": "landscapePrimary", "angle": 90}
                  if width > height else {"type": "portraitPrimary", "angle": 0})
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def network(self, round_trip_ms, down_bits_per_s, up_bits_per_s):
        """The DevTools protocol's network emulation: every response waits a round trip, and
        all of them share the bandwidth."""
        self.send("Network.enable")
        self.send("Network.emulateNetworkConditions", offline=False, latency=round_trip_ms,
                  downloadThroughput=down_bits_per_s / 8, uploadThroughput=up_bits_per_s / 8)

    def set_hidden(self, hidden):
        """Minimises the window (the page becomes hidden, as on an app switch) or restores it."""
        found = self.send("Browser.getWindowForTarget")
        window = found["windowId"]
        if hidden and found["bounds"].get("windowState") == "fullscreen":  # the first tap's doing
            self.send("Browser.setWindowBounds", windowId=window, bounds={"windowState": "normal"})
        self.send("Browser.setWindowBounds", windowId=window,
                  bounds={"windowState": "minimized" if hidden else "normal"})
        self.wait_for("document.visibilityState === %s" % ('"hidden"' if hidden else '"visible"'),
                      "the page to be " + ("hidden" if hidden else "shown"))

    def history_back(self):
        """The browser's back, as a phone's back gesture gives it: to the history entry before."""
        history = self.send("Page.getNavigationHistory")
        at = history["currentIndex"]
        if at == 0:
            raise AssertionError("no history entry to go back to")
        self.send("Page.navigateToHistoryEntry", entryId=history["entries"][at - 1]["id"])

    def history(self):
        history = self.send("Page.getNavigationHistory")
        return history["currentIndex"], len(history["entries"])

    def before_load(self, script):
        """Runs script in every page this browser opens from now on, before the page's own."""
        self.send("Page.addScriptToEvaluateOnNewDocument", source=script)

    def navigate(self, url):
        self.send("Page.navigate", url=url)

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    # ------------------------------------------------------------ touch

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd; points: {id: (x, y)}. touchStart presses the
        points not yet down (and moves the others), touchMove moves them, touchEnd lifts the points
        it names, or every finger when it names none. A finger left out of a move stays down."""
        pts = [{"x": x, "y": y, "id": i, "radiusX": 8, "radiusY": 8, "force": 1} for i, (x, y) in points.items()]
        self.send("Input.dispatchTouchEvent", type=kind, touchPoints=pts)


# ---------------------------------------------------------------- the game's page

class Game:
    """The game in a page: its automation entry for reading state, real touches for pressing."""

    def __init__(self, browser):
        self.b = browser

    def open(self, url):
        self.b.navigate(url)
        self.wait_started()

    def wait_started(self, limit=60.0):
        self.b.wait_for("!window.kiclashOldPage && window.kiclashPage && kiclashPage.frames > 2",
                        "the game's first frames", limit)

    def reload(self):
        self.b.eval("window.kiclashOldPage = true")  # gone once the new page is in
        self.b.send("Page.reload")
        self.wait_started()

    def cmd(self, **command):
        reply = self.b.eval("kiclashAutomation(%s)" % json.dumps(json.dumps(command)))
        return json.loads(reply)

    def step(self, frames):
        return self.cmd(cmd="step", frames=frames)

    def scene(self):
        return self.cmd(cmd="scene")["scene"]

    def find(self, name):
        return self.cmd(cmd="find", name=name)

    def shown(self, name):
        f = self.find(name)
        if "candidates" not in f:
            return f.get("active", False)
        tail = "/" + name
        return any(o["active"] and (o["path"] == name or o["path"].endswith(tail))
                   for o in self.cmd(cmd="tree")["objects"])

    def text(self, name):
        return self.find(name).get("text")

    def pref(self, key):
        return self.cmd(cmd="pref_get", key=key)

    def frames(self):
        return self.b.eval("kiclashPage.frames")

    def real_frames(self, n=2):
        """Lets the browser run n more frames of its own (touches are read on those)."""
        start = self.frames()
        self.b.wait_for("kiclashPage.frames >= %d" % (start + n), "%d browser frames" % n)

    def page_point(self, canvas_x, canvas_y):
        return self.b.eval("kiclashToPage(%f, %f)" % (canvas_x, canvas_y))

    def centre(self, name):
        f = self.find(name)
        if not f.get("found") or not f.get("active") or not f.get("screen"):
            raise AssertionError("%s is not on the screen: %s" % (name, f))
        x, y, w, h = f["screen"]
        return self.page_point(x + w / 2, y + h / 2)

    def tap(self, x, y, finger=0, held=None):
        """A real tap as a thumb makes it: down for a few browser frames, then up."""
        held = dict(held or {})
        self.b.touch("touchStart", {**held, finger: (x, y)})
        self.real_frames(3)
        # A touchEnd naming one point lifts that finger alone (a move without it lifts nothing).
        self.b.touch("touchEnd", {finger: (x, y)})
        self.real_frames(3)

    def touch_button(self, name, finger=0, held=None):
        """A real tap on the object's centre."""
        x, y = self.centre(name)
        self.tap(x, y, finger, held)

    def step_until(self, predicate, frames, what, stride=10):
        for _ in range(0, frames + 1, stride):
            if predicate():
                return
            self.step(stride)
        if not predicate():
            raise AssertionError("never happened: " + what)

    def step_until_scene(self, scene):
        self.step_until(lambda: self.scene() == scene and not self.shown("Load"), 60 * 30, "scene %d" % scene)

    def ad_showing(self):
        return self.cmd(cmd="ad", action="state").get("showing")
