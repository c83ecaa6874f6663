#!/usr/bin/python3
"""The CPU the browser game costs a second on a phone's shape (844 x 390 at 3 pixels a point),
every process of headless Chromium counted (the page, its GPU process drawing through
SwiftShader, the browser), past a warm-up:
    browser_home_rest_cores=...     the home screen with nothing open, left alone until the game
                                    rests (its backdrop settled, nothing drawn) (target: at most 0.25)
    browser_home_swaying_cores=...  the same screen in the seconds after a touch, its backdrop swaying
    browser_battle_cores=...        level 1 being fought
    ..._saver_cores=...             the same with the battery saver (30 frames a second)
Beside each: frames drawn a second (a frame showing what the canvas shows already is not drawn,
and each drawn costs SwiftShader 50-130 ms of CPU here), the page's own frame work, the machine's
load average. Usage: web_cpu.py SITE_DIR"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Game, Site  # noqa: E402

PHONE = (844, 390, 3)
QUERY = "?seed=5&clock=2026-12-23T10:00:00&ads=nofill"
HOME_TARGET = 0.25
WARM, SAMPLE = 1.0, 3.0
REST_WAIT = 25.0  # the most a home screen may take to rest


def tree(root):
    """The process and every process under it."""
    children = {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
            children.setdefault(parent, []).append(int(pid))
        except (OSError, IndexError, ValueError):
            pass
    out, todo = [], [root]
    while todo:
        pid = todo.pop()
        out.append(pid)
        todo.extend(children.get(pid, []))
    return out


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except (OSError, IndexError, ValueError):
            pass
    return total / os.sysconf("SC_CLK_TCK")


def load_average():
    with open("/proc/loadavg") as f:
        one, five = f.read().split()[:2]
    return "load %s, %s over 5 min, on %d cores" % (one, five, os.cpu_count())


def measure(b):
    """Cores over SAMPLE seconds past WARM, frames drawn a second, the page's frame work a second."""
    time.sleep(WARM)
    pids = tree(b.proc.pid)
    c0, t0 = cpu_seconds(pids), time.monotonic()
    d0, w0 = b.eval("kiclashPage.drawn"), b.eval("kiclashPage.workMs")
    time.sleep(SAMPLE)
    seconds = time.monotonic() - t0
    cores = (cpu_seconds(pids) - c0) / seconds
    drawn = (b.eval("kiclashPage.drawn") - d0) / seconds
    work = (b.eval("kiclashPage.workMs") - w0) / seconds
    return cores, "%.1f frames drawn a second, the page's own work %.0f ms a second; %s" % (drawn, work, load_average())


def session(site, saver):
    b = Browser()
    g = Game(b)
    try:
        b.phone(*PHONE)
        g.open(site.url + QUERY)
        g.step_until(lambda: g.scene() == 1 and not g.shown("Load"), 60 * 30, "the home screen")
        if g.shown("DetailRewardDaily/Reward"):
            g.touch_button("ButtonComfirm")
        if g.shown("DetailRewardDaily"):
            g.touch_button("DetailRewardDaily/Card/BackButton")
        if saver:  # as the player turns it on: the settings' Display page, its ON
            g.touch_button("SettingButton")
            g.touch_button("ShowSection_1")
            g.touch_button("BatterySaver_1")
            g.touch_button("ClsoeSetting")
            if g.pref("BatterySaver").get("int") != 1:
                raise AssertionError("the battery saver could not be turned on")
        swaying = measure(b)
        deadline = time.monotonic() + REST_WAIT
        while not g.cmd(cmd="drawing").get("resting") and time.monotonic() < deadline:
            time.sleep(0.1)
        rested = g.cmd(cmd="drawing").get("resting", False)
        rest = measure(b)
        g.touch_button("PlayButton")
        g.step_until(lambda: g.scene() == 4 and not g.shown("Load"), 60 * 30, "the level map")
        g.touch_button("LoadLevel_0")
        g.step_until(lambda: g.scene() == 5 and not g.shown("Load"), 60 * 30, "the battle")
        return swaying, rest, rested, measure(b)
    finally:
        b.close()


def main():
    site = Site(sys.argv[1])
    try:
        for saver in (False, True):
            swaying, rest, rested, battle = session(site, saver)
            tag = "_saver" if saver else ""
            met = rested and rest[0] <= HOME_TARGET
            print("browser_home_swaying%s_cores=%.3f  (%s)  the backdrop swaying after a touch" % ((tag,) + swaying), flush=True)
            print("browser_home_rest%s_cores=%.3f  (%s)  home at rest target <= %.2f: %s%s" %
                  ((tag,) + rest + (HOME_TARGET, "met" if met else "NOT MET", "" if rested else " (it never rested)")),
                  flush=True)
            print("browser_battle%s_cores=%.3f  (%s)" % ((tag,) + battle), flush=True)
    finally:
        site.close()


if __name__ == "__main__":
    main()
