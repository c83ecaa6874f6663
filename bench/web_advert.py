#!/usr/bin/python3
"""The advert overlay in the browser beside the battle: the page's own frames a second in
headless Chromium at a phone's shape (844 x 390 points at 2 pixels a point), the game running
on its own for 4 s on each screen.
    web_advert.py SITE_DIR
The advert is a free gift's rewarded video over the settled home screen; the battle is level
1's, the hero standing. Target: the advert draws at least as many frames a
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
        game.step_until_scene(1)
        while game.ad_showing():  # an app-open advert the start may bring
            wait("its close button", lambda: game.shown("AdClose"))
            game.touch_button("AdClose")
            time.sleep(0.5)
        for name in ("DetailRewardDaily/Reward", "DetailRewardDaily"):
            if game.shown(name):
                game.touch_button("ButtonComfirm" if name.endswith("Reward") else "DetailRewardDaily/Card/BackButton")
        time.sleep(2)  # the home screen settled: its pictures made
        size = "%sx%s" % (browser.eval("canvas.width"), browser.eval("canvas.height"))
        game.touch_button("OpenFree")
        game.touch_button("FreeButton_0")
        wait("the rewarded video", lambda: game.ad_showing() == "rewarded")
        time.sleep(0.5)
        advert = frames_a_second(game)
        wait("its close button", lambda: game.shown("AdClose"))
        game.touch_button("AdClose")
        wait("the video to close", lambda: not game.ad_showing())
        wait("its reward", lambda: game.shown("Free/Reward"))
        game.touch_button("Free/Reward/Card/ConfirmButton")
        game.touch_button("CloseFree")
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
