#!/usr/bin/python3
"""The CPU the browser game costs a second on a phone's shape (844 x 390 at 3 pixels a point),
every process of headless Chromium counted (the page, its GPU process drawing through
SwiftShader, the browser), past a warm-up:
    browser_home_rest_cores=...   the home screen with nothing open (target: at most 0.25)
    browser_battle_cores=...      level 1 being fought
    ..._saver_cores=...           the same with the battery saver (30 frames a second)
Usage: web_cpu.py SITE_DIR"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Game, Site  # noqa: E402

PHONE = (844, 390, 3)
QUERY = "?seed=5&clock=2026-12-23T10:00:00&ads=nofill"
HOME_TARGET = 0.25
WARM, SAMPLE = 2.0, 3.0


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


def cores(b):
    time.sleep(WARM)
    pids = tree(b.proc.pid)
    c0, t0 = cpu_seconds(pids), time.monotonic()
    time.sleep(SAMPLE)
    return (cpu_seconds(pids) - c0) / (time.monotonic() - t0)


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
        if saver:
            g.touch_button("SettingButton")
            g.touch_button("BatterySaverButton")
            g.touch_button("ClsoeSetting")
        home = cores(b)
        g.touch_button("PlayButton")
        g.step_until(lambda: g.scene() == 4 and not g.shown("Load"), 60 * 30, "the level map")
        g.touch_button("LoadLevel_0")
        g.step_until(lambda: g.scene() == 5 and not g.shown("Load"), 60 * 30, "the battle")
        return home, cores(b)
    finally:
        b.close()


def main():
    site = Site(sys.argv[1])
    try:
        for saver in (False, True):
            home, battle = session(site, saver)
            tag = "_saver" if saver else ""
            print("browser_home_rest%s_cores=%.3f  browser_battle%s_cores=%.3f  (home target <= %.2f: %s)" %
                  (tag, home, tag, battle, HOME_TARGET, "met" if home <= HOME_TARGET else "NOT MET"), flush=True)
    finally:
        site.close()


if __name__ == "__main__":
    main()
