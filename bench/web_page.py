#!/usr/bin/python3
"""The browser build's costs: the bytes a first visit transfers, per file as served (brotli, with
gzip beside it), against 0.9 MB in all and 0.7 MB for the code; what the server sent on a real
first visit in headless Chromium (the worker's install included), each file once; navigation
to the first drawn frame with a cold cache, on 127.0.0.1 and over a phone's network (9 Mbit/s
down, 60 ms round trip), the latter against 1.5 s; frames a second in a battle at its heaviest
against 60.
Usage: web_page.py SITE_DIR"""
import gzip
import json
import os
import re
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Game, Site  # noqa: E402

TARGET_FIRST_VISIT_BROTLI = 0.9e6
TARGET_WASM_BROTLI = 0.7e6
TARGET_FIRST_FRAME_MS = 1500  # over the phone's network
PHONE_NETWORK = {"round_trip_ms": 60, "down_bits_per_s": 9e6, "up_bits_per_s": 1.5e6}
TARGET_FPS = 60
PHONE = (844, 390, 3)


def first_visit_files(site):
    """The files a first visit fetches: the worker and everything it keeps (the page is "./"),
    and the manifest's 192 px icon, which Chromium fetches to judge the page installable."""
    with open(os.path.join(site, "sw.js")) as f:
        listed = json.loads(re.search(r"const FILES = (\[.*?\]);", f.read()).group(1))
    files = ["index.html" if name == "./" else name for name in listed] + ["sw.js", "icon-192.png"]
    return list(dict.fromkeys(files))  # each once, in order


def encoded(site, name, suffix, compress):
    """The build's own compressed copy (what is served); a picture as it is (never compressed);
    for a build without copies, the file compressed here."""
    path = os.path.join(site, name)
    if os.path.exists(path + suffix):
        return os.path.getsize(path + suffix)
    if name.endswith(".png"):
        return os.path.getsize(path)
    with open(path, "rb") as f:
        return len(compress(f.read()))


def sizes(site):
    brotli = lambda data: subprocess.run(["brotli", "-c", "-q", "11"], input=data, capture_output=True,
                                         check=True).stdout
    print("== bytes a first visit transfers, per file as served ==")
    print("%-22s %10s %10s %10s" % ("", "raw", "gzip", "brotli"))
    total = [0, 0, 0]
    wasm_brotli = 0
    for name in first_visit_files(site):
        row = [os.path.getsize(os.path.join(site, name)), encoded(site, name, ".gz", lambda d: gzip.compress(d, 9)),
               encoded(site, name, ".br", brotli)]
        total = [t + r for t, r in zip(total, row)]
        if name.endswith(".wasm"):
            wasm_brotli = row[2]
        print("%-22s %10d %10d %10d" % (name, *row))
    print("%-22s %10d %10d %10d" % ("total", *total))
    ok_total = total[2] <= TARGET_FIRST_VISIT_BROTLI
    ok_wasm = wasm_brotli <= TARGET_WASM_BROTLI
    print("first visit %.3f MB brotli against a target of %.1f MB: %s" %
          (total[2] / 1e6, TARGET_FIRST_VISIT_BROTLI / 1e6, "within" if ok_total else "OVER"))
    print("the code (wasm) %.3f MB brotli against a target of %.1f MB: %s" %
          (wasm_brotli / 1e6, TARGET_WASM_BROTLI / 1e6, "within" if ok_wasm else "OVER"))
    return ok_total and ok_wasm


def first_visit_served(site_dir):
    """A fresh browser's first visit as the server saw it, until the offline copy is kept."""
    site = Site(site_dir)
    b = Browser()
    try:
        b.phone(*PHONE)
        b.navigate(site.url)
        b.wait_for("window.kiclashPage && kiclashPage.frames > 0", "the first frame")
        b.wait_for("navigator.serviceWorker.controller !== null", "the worker to take the page")
        b.wait_for("caches.keys().then(k => k.some(n => n.startsWith('kiclash-')))", "the offline copy")
        time.sleep(1.0)  # whatever the browser fetches late (the manifest's icon) is counted too
        served = list(site.served)
    finally:
        b.close()
        site.close()
    print("== a first visit as served (fresh browser, the worker's install included) ==")
    print("%-22s %9s %9s %10s" % ("file", "bodies", "304s", "bytes"))
    files = sorted({r["path"] for r in served})
    total = 0
    once = True
    for name in files:
        mine = [r for r in served if r["path"] == name]
        bodies = [r for r in mine if r["status"] == 200]
        sent = sum(r["bytes"] for r in mine)
        total += sent
        once = once and len(bodies) <= 1
        encodings = ",".join(sorted({r["encoding"] or "none" for r in bodies})) or "-"
        print("%-22s %9d %9d %10d  %s" % (name, len(bodies), len(mine) - len(bodies), sent, encodings))
    print("served %d bytes in %d responses; %s" %
          (total, len(served), "each file once" if once else "SOME FILE MORE THAN ONCE"))
    return once


def first_frame(site_dir, runs, network=None):
    """Each run a fresh browser profile: nothing cached, no service worker yet. Returns the
    medians of (code in, first frame) in ms after the navigation began."""
    site = Site(site_dir)
    times = []
    try:
        for run in range(runs + 1):
            b = Browser()
            try:
                b.phone(*PHONE)
                if network:
                    b.network(**network)
                b.navigate(site.url)
                b.wait_for("window.kiclashPage && kiclashPage.frames > 0", "the first frame")
                marks = b.eval("['kiclash-code-in', 'kiclash-first-frame'].map(m => "
                               "(performance.getEntriesByName(m)[0] || {startTime: null}).startTime)")
                if run > 0:  # the first run warms the machine's own file cache only
                    times.append(marks)
            finally:
                b.close()
    finally:
        site.close()
    code = [t[0] for t in times if t[0] is not None]  # a build that marks no code-in has none
    return statistics.median(code) if code else float("nan"), statistics.median(t[1] for t in times), [t[1] for t in times]


def first_frames(site_dir, runs=5):
    print("== navigation to the first drawn frame, cold cache, %d runs each ==" % runs)
    near = first_frame(site_dir, runs)
    phone = first_frame(site_dir, runs, PHONE_NETWORK)
    for label, (code, frame, each) in (("127.0.0.1", near), ("a phone's network", phone)):
        print("%-18s code in at %5.0f ms, first frame at %5.0f ms (runs: %s)" %
              (label, code, frame, ", ".join("%.0f" % t for t in each)))
    ok = phone[1] <= TARGET_FIRST_FRAME_MS
    print("over %g Mbit/s with %d ms round trips: first frame %.0f ms against a target of %d ms: %s" %
          (PHONE_NETWORK["down_bits_per_s"] / 1e6, PHONE_NETWORK["round_trip_ms"], phone[1], TARGET_FIRST_FRAME_MS,
           "within" if ok else "OVER"))
    return ok


def cast_for(b, g, seconds):
    """Every skill as fast as KI allows, by real key presses (the driver's would step extra frames)."""
    start = time.monotonic()
    while time.monotonic() - start < seconds:
        for skill in range(5):
            digit = str(skill + 1)
            for kind in ("keyDown", "keyUp"):
                b.send("Input.dispatchKeyEvent", type=kind, key=digit, code="Digit" + digit,
                       windowsVirtualKeyCode=48 + skill + 1)
        g.real_frames(1)


def bare_canvas_fps(seconds=4.0):
    """The ceiling: a page that only clears a WebGL canvas of the phone's full backing size."""
    b = Browser()
    try:
        b.phone(*PHONE)
        b.navigate("about:blank")
        b.eval("""(() => { document.body.style.margin = 0; const c = document.createElement('canvas');
            c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
            c.style.cssText = 'width:100vw;height:100vh;display:block'; document.body.appendChild(c);
            const gl = c.getContext('webgl'); window.bareFrames = 0;
            (function f() { gl.clearColor(Math.random(), 0, 0, 1); gl.clear(gl.COLOR_BUFFER_BIT);
              window.bareFrames++; requestAnimationFrame(f); })(); return true; })()""")
        b.eval("new Promise(r => setTimeout(r, 1000))")
        n0 = b.eval("bareFrames")
        b.eval("new Promise(r => setTimeout(r, %d))" % int(seconds * 1000))
        fps = (b.eval("bareFrames") - n0) / seconds
    finally:
        b.close()
    print("a bare page clearing a %dx%d WebGL canvas: %.1f frames/s (this browser's ceiling)" %
          (PHONE[0] * PHONE[2], PHONE[1] * PHONE[2], fps))


def battle_fps(site_dir, seconds=6.0):
    """The last level's battle with every skill cast as fast as KI allows: its busiest frames."""
    site = Site(site_dir)
    b = Browser()
    try:
        g = Game(b)
        b.phone(*PHONE)
        g.open(site.url + "?seed=11&ads=nofill")
        g.step_until_scene(1)
        if g.shown("DetailRewardDaily/Reward"):
            g.cmd(cmd="click", name="ButtonComfirm")
        if g.shown("DetailRewardDaily"):
            g.cmd(cmd="click", name="DetailRewardDaily/Card/BackButton")
        last = 59
        g.cmd(cmd="pref_set", key="LevelUnlock", int=last + 1)
        g.cmd(cmd="pref_set", key="LevelSelect", int=last)
        g.cmd(cmd="pref_set", key="Gem", int=9999)
        g.step(2)
        g.cmd(cmd="click", name="PlayButton")
        g.step_until_scene(4)
        g.cmd(cmd="click", name="LoadLevel_%d" % last)
        g.step_until_scene(5)
        g.step(240)
        # Warm-up: ten seconds of the same fight, long enough for the page to settle its resolution.
        cast_for(b, g, 10.0)
        backing = b.eval("[canvas.width, canvas.height, devicePixelRatio]")
        b.eval("""window.kiclashFps = {intervals: [], last: 0, on: true};
            (function tick(t) { const s = window.kiclashFps; if (!s.on) return;
              if (s.last) s.intervals.push(t - s.last); s.last = t; requestAnimationFrame(tick); })(0); true""")
        frames0, work0 = g.frames(), b.eval("kiclashPage.workMs")
        start = time.monotonic()
        cast_for(b, g, seconds)
        elapsed = time.monotonic() - start
        frames = g.frames() - frames0
        work = (b.eval("kiclashPage.workMs") - work0) / max(1, frames)
        intervals = b.eval("kiclashFps.on = false, kiclashFps.intervals")
        objects = len(g.cmd(cmd="tree")["objects"])
    finally:
        b.close()
        site.close()
    fps = frames / elapsed
    worst = sorted(intervals)[int(len(intervals) * 0.95)] if intervals else 0
    print("== battle at its heaviest (level %d, every skill cast, %d objects), %.0f s ==" % (last + 1, objects, elapsed))
    print("canvas backed at %dx%d (%.1f pixels a point; the device has %d)" % (backing[0], backing[1], backing[2], PHONE[2]))
    print("game frames %d: %.1f frames/s against a target of %d; 95th percentile frame %.1f ms" %
          (frames, fps, TARGET_FPS, worst))
    print("the frame's own work (the game's code and its drawing calls): %.2f ms a frame" % work)
    return fps >= TARGET_FPS * 0.95


def main():
    site = sys.argv[1]
    # Chromium draws through SwiftShader (the CPU): the timings are as good as the machine is idle.
    print("machine: %d cores, load average %.1f; Chromium renders with SwiftShader on the CPU" %
          (os.cpu_count(), os.getloadavg()[0]))
    ok = [sizes(site), first_visit_served(site), first_frames(site), battle_fps(site)]
    bare_canvas_fps()
    print("== %s ==" % ("all within their budgets" if all(ok) else "some figure is over its budget"))


if __name__ == "__main__":
    main()
