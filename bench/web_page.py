#!/usr/bin/python3
"""The browser build's costs: bytes of a first visit (gzip and brotli, wasm / js / data / page)
against 2.5 MB gzip; navigation to the first drawn frame in headless Chromium on 127.0.0.1 with a
cold cache against 1.5 s; frames a second in a battle at its heaviest against 60.
Usage: web_page.py SITE_DIR"""
import gzip
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Game, Site  # noqa: E402

BUDGET_GZIP = 2.5e6
BUDGET_FIRST_FRAME_MS = 1500
TARGET_FPS = 60
PHONE = (844, 390, 3)


def sizes(site):
    groups = {"wasm": ["kiclash.wasm"], "js": ["kiclash.js", "sw.js"], "data": ["kiclash.data"],
              "page": ["index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png"]}
    print("== bytes of a first visit ==")
    print("%-6s %12s %12s %12s" % ("", "raw", "gzip -9", "brotli -q 11"))
    total = [0, 0, 0]
    for group, files in groups.items():
        raw = gz = br = 0
        for name in files:
            with open(os.path.join(site, name), "rb") as f:
                data = f.read()
            raw += len(data)
            gz += len(gzip.compress(data, 9))
            br += len(subprocess.run(["brotli", "-c", "-q", "11"], input=data, capture_output=True,
                                     check=True).stdout)
        total = [total[0] + raw, total[1] + gz, total[2] + br]
        print("%-6s %12d %12d %12d" % (group, raw, gz, br))
    print("%-6s %12d %12d %12d" % ("total", *total))
    print("gzip total %.2f MB against a budget of %.1f MB: %s" %
          (total[1] / 1e6, BUDGET_GZIP / 1e6, "within" if total[1] <= BUDGET_GZIP else "OVER"))
    return total[1] <= BUDGET_GZIP


def first_frame(site_dir, runs=5):
    """Each run a fresh browser profile: nothing cached, no service worker yet."""
    site = Site(site_dir)
    times = []
    try:
        for run in range(runs + 1):
            b = Browser()
            try:
                b.phone(*PHONE)
                b.navigate(site.url)
                b.wait_for("window.kiclashPage && kiclashPage.frames > 0", "the first frame")
                ms = b.eval("performance.getEntriesByName('kiclash-first-frame')[0].startTime")
                if run > 0:  # the first run warms the machine's own file cache only
                    times.append(ms)
            finally:
                b.close()
    finally:
        site.close()
    median = statistics.median(times)
    print("== navigation to the first drawn frame, cold cache, %d runs ==" % runs)
    print("runs (ms): %s" % ", ".join("%.0f" % t for t in times))
    print("median %.0f ms against a budget of %d ms: %s" %
          (median, BUDGET_FIRST_FRAME_MS, "within" if median <= BUDGET_FIRST_FRAME_MS else "OVER"))
    return median <= BUDGET_FIRST_FRAME_MS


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
        frames0 = g.frames()
        start = time.monotonic()
        cast_for(b, g, seconds)
        elapsed = time.monotonic() - start
        frames = g.frames() - frames0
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
    return fps >= TARGET_FPS * 0.95


def main():
    site = sys.argv[1]
    # Chromium draws through SwiftShader (the CPU): the timings are as good as the machine is idle.
    print("machine: %d cores, load average %.1f; Chromium renders with SwiftShader on the CPU" %
          (os.cpu_count(), os.getloadavg()[0]))
    ok = [sizes(site), first_frame(site), battle_fps(site)]
    bare_canvas_fps()
    print("== %s ==" % ("all within their budgets" if all(ok) else "some figure is over its budget"))


if __name__ == "__main__":
    main()
