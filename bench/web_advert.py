#!/usr/bin/python3
"""The advert overlay in the browser beside the battle: the page's own frames a second in
headless Chromium at a phone's shape (844 x 390 points at 2 pixels a point), the game running
on its own for 4 s on each screen.
    web_advert.py SITE_DIR
The advert is the app-open one of a profile that last saw one long ago, over the home screen;
the battle is level 1's, the hero standing. Target: the advert draws at least as many frames a
second as the battle."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Game, Site  # noqa: E402

PHONE = (844, 390, 2)
QUERY = "?seed=11&clock=2026-03-02T09:00:00&ads=fill"
SECONDS = 4.0


def frames_a_second(game):
    first, start = game.frames(), time.time()
    time.sleep(SECONDS)
    return (game.frames() - first) / (time.time() - start)


def wait(what, predicate, limit=60.0):
    until = time.time() + limit
    while time.time() < until:
        if predicate():
            return
        time.sleep(0.1)
    sys.exit("never happened: " + what)


def main():
    site, browser = Site(sys.argv[1]), Browser()
    game = Game(browser)
    try:
        browser.phone(*PHONE)
        game.open(site.url + QUERY)
        game.wait_started()
        # Not a first launch, no app-open advert for hours: the start brings one.
        game.cmd(cmd="pref_set", key="AdLastAppOpen", int=0)
        wait("the app-open advert", lambda: game.ad_showing() == "app_open")
        size = "%sx%s" % (browser.eval("canvas.width"), browser.eval("canvas.height"))
        advert = frames_a_second(game)
        game.touch_button("AdClose")
        wait("the advert to close", lambda: not game.ad_showing())
        game.step_until_scene(1)
        for name in ("DetailRewardDaily/Reward", "DetailRewardDaily"):
            if game.shown(name):
                game.touch_button("ButtonComfirm" if name.endswith("Reward") else "DetailRewardDaily/Card/BackButton")
        game.touch_button("PlayButton")
        game.step_until_scene(4)
        game.touch_button("LoadLevel_0")
        game.step_until_scene(5)
        battle = frames_a_second(game)
        ratio = advert / battle if battle else 0
        print("browser %s canvas: battle %.1f frames/s  advert %.1f frames/s  advert/battle %.2f (target >= 1, within 3%%: %s)"
              % (size, battle, advert, ratio, "met" if ratio >= 0.97 else "MISSED"))
    finally:
        browser.close()
        site.close()


if __name__ == "__main__":
    main()
