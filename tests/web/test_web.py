#!/usr/bin/python3
"""The browser build in headless Chromium: state is read through the page's automation entry,
every press is a real touch (Input.dispatchTouchEvent). One case a run:
    test_web.py SITE_DIR SHOTS_DIR CASE
Cases: home_phone, home_tablet, portrait_phone, daily_claim_kept, save_retried, second_tab, battle_two_fingers,
rewarded_video, reload_with_reward_open, reload_with_victory_reward_open, slow_device, hidden_pauses, offline_start,
first_visit_once, compressed_responses, update_every_file, storage_refused, gamepad_and_haptics. Screenshots of each step go to SHOTS_DIR."""
import hashlib
import json
import os
import re
import shutil
import sys
import tempfile
import time
import urllib.error
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import ROOT, Browser, Game, Site, load_script  # noqa: E402

SPLASH, HOME, LEVELS, BATTLE = 0, 1, 4, 5
PHONE = (844, 390, 3)
TABLET = (1024, 768, 2)
# A fixed clock and seed: the daily reward is on its first day, the ads always fill.
QUERY = "?seed=11&clock=2026-03-02T09:00:00&ads=fill"


class Case:
    def __init__(self, site_dir, shots):
        self.site_dir = site_dir
        self.site = Site(site_dir)
        self.shots = shots
        self.browser = Browser()
        self.game = Game(self.browser)

    def shot(self, name):
        self.browser.screenshot(os.path.join(self.shots, name + ".png"))

    def close(self):
        self.browser.close()
        self.site.close()

    def start(self, metrics=PHONE):
        self.browser.phone(*metrics)
        self.game.open(self.site.url + QUERY)

    def to_home(self):
        g = self.game
        g.step_until_scene(HOME)
        self.close_any_ad()

    def close_any_ad(self):
        """A full-screen ad: the player waits out the countdown and taps its close button."""
        g = self.game
        if not g.ad_showing():
            return
        g.step(60 * 6)
        g.touch_button("AdClose")
        g.step(30)
        check(not g.ad_showing(), "the ad closes on a tap of its close button")


def step(what):
    print("..", what, flush=True)


def check(condition, what):
    if not condition:
        raise AssertionError(what)


# ---------------------------------------------------------------- the cases

def home(c, metrics, name):
    """Splash to home at a device's shape: a sharp canvas and no browser gestures."""
    c.start(metrics)
    g, b = c.game, c.browser
    check(g.scene() == SPLASH, "the game opens on the splash")
    c.shot(name + "_1_splash")
    width, height, scale = metrics
    # At most 2 pixels a point unless the player picks Sharp (a phone of 3 fills 2.25 times the pixels).
    ratio = min(scale, 2)
    size = b.eval("[canvas.width, canvas.height]")
    check(size == [width * ratio, height * ratio], "the canvas is backed at %d pixels a point: %s" % (ratio, size))
    style = b.eval("(() => { const s = getComputedStyle(document.body); return [s.touchAction, s.userSelect, "
                   "s.overscrollBehaviorY, getComputedStyle(canvas).touchAction]; })()")
    check(style == ["none", "none", "none", "none"], "no browser gesture on the page: %s" % style)
    c.to_home()
    check(g.shown("DetailRewardDaily"), "a new day opens the daily reward")
    c.shot(name + "_2_home")
    # A long press and a drag leave the page where it was: no menu, no scroll, no selection.
    b.touch("touchStart", {0: (width / 2, height / 2)})
    g.real_frames(30)
    b.touch("touchMove", {0: (width / 2, height / 2 - 150)})
    b.touch("touchEnd", {})
    check(b.eval("[scrollX, scrollY, String(getSelection())]") == [0, 0, ""], "the page did not move")
    check(b.eval("kiclashPage.firstTapDone === true"), "the first tap asked for fullscreen")


def case_home_phone(c):
    home(c, PHONE, "phone")


def case_home_tablet(c):
    home(c, TABLET, "tablet")


def case_portrait_phone(c):
    """A phone held upright sees the card asking to turn it, over a stopped game; turned, it plays."""
    g, b = c.game, c.browser
    c.start((PHONE[1], PHONE[0], PHONE[2]))
    g.step(30)
    check(g.shown("TurnDevice"), "the card asks to turn the device")
    check(g.cmd(cmd="scene")["timeScale"] == 0.0, "the game waits meanwhile")
    c.shot("portrait_1_turn")
    b.phone(*PHONE)
    g.real_frames(5)  # the browser's resize reaches the game on its own frames
    g.step_until(lambda: not g.shown("TurnDevice"), 60, "the card goes once turned")
    check(g.cmd(cmd="scene")["timeScale"] == 1.0, "and the game runs")
    c.to_home()
    c.shot("portrait_2_turned_home")


def claim_state(g):
    return g.pref("Coin").get("int"), g.pref("AmountGotDaily").get("int")


def case_daily_claim_kept(c):
    """The claimed reward survives a reload 100 ms after the reply, and a browser restart."""
    c.start()
    g, b = c.game, c.browser
    c.to_home()
    check(g.shown("DetailRewardDaily/Reward"), "the first day's reward is offered")
    amount = int(g.text("AmountRewardText"))
    g.touch_button("ButtonComfirm")
    coins, got = claim_state(g)
    check((coins, got) == (200 + amount, 1), "the claim pays: %s" % ((coins, got),))
    c.shot("daily_1_claimed")
    step("reload 100 ms after the claim")
    time.sleep(0.1)
    g.reload()
    check(claim_state(g) == (coins, 1), "kept over a reload: %s" % (claim_state(g),))
    c.to_home()
    check(not g.shown("DetailRewardDaily/Reward"), "the claimed day is not offered again")
    c.shot("daily_2_after_reload")
    step("browser restart")
    b.restart()
    c.start()
    check(claim_state(g) == (coins, 1), "kept over a browser restart: %s" % (claim_state(g),))
    c.to_home()
    check(not g.shown("DetailRewardDaily/Reward"), "not offered again after a restart")
    c.shot("daily_3_after_restart")


def case_save_retried(c):
    """IndexedDB failing a sync: the player is told, the page retries, and the claim is kept."""
    c.start()
    g, b = c.game, c.browser
    c.to_home()
    b.eval("window.__sync = FS.syncfs; FS.syncfs = function (populate, done) {"
           " if (populate) return __sync.call(FS, populate, done);"
           " setTimeout(function () { done(new DOMException('The disk is full.', 'QuotaExceededError')); }, 0); }; 1")
    amount = int(g.text("AmountRewardText"))
    g.touch_button("ButtonComfirm")
    b.wait_for("kiclashPage.saveFailures > 0", "a failed save")
    notice = b.eval("document.getElementById('notice').textContent")
    check("could not be saved" in notice, "the player is told: %r" % notice)
    c.shot("save_1_failing")
    saves = b.eval("kiclashPage.saves")
    b.eval("FS.syncfs = __sync; 1")
    b.wait_for("kiclashPage.saves > %d" % saves, "the retried save", 10)
    check(b.eval("getComputedStyle(document.getElementById('notice')).display") == "none",
          "the warning goes once saved")
    g.reload()
    check(claim_state(g) == (200 + amount, 1), "the claim is kept: %s" % (claim_state(g),))


def case_second_tab(c):
    """A second tab on the same profile plays but saves nothing over the first tab's saves."""
    c.start()
    g, b = c.game, c.browser
    c.to_home()
    # As a player's tap would open it: a page may open a tab only on a gesture.
    b.send("Runtime.evaluate", expression="window.__second = window.open(location.href); 1", userGesture=True)
    b.wait_for("__second.kiclashPage && __second.kiclashPage.ready === true", "the second tab's game")
    check(b.eval("__second.kiclashPage.readOnly === true"), "the second tab does not save")
    notice = b.eval("__second.document.getElementById('notice').textContent")
    check("another tab" in notice, "the second tab's player is told: %r" % notice)
    check(not b.eval("kiclashPage.readOnly === true"), "the first tab keeps saving")
    b.eval("__second.close(); 1")


def dismiss_daily(c):
    g = c.game
    if g.shown("DetailRewardDaily/Reward"):
        g.touch_button("ButtonComfirm")
    if g.shown("DetailRewardDaily"):
        g.touch_button("DetailRewardDaily/Card/BackButton")


def to_first_battle(c):
    """From a fresh start through home and the map into level 1's battle, by taps."""
    c.start()
    g = c.game
    c.to_home()
    dismiss_daily(c)
    g.touch_button("PlayButton")
    g.step_until_scene(LEVELS)
    g.touch_button("LoadLevel_0")
    g.step_until_scene(BATTLE)


def case_rewarded_video(c):
    """The free gift's video, closed by a tap, pays on confirming."""
    c.start()
    g = c.game
    c.to_home()
    dismiss_daily(c)
    c.shot("rewarded_0_home")
    coins = g.pref("Coin")["int"]
    g.touch_button("OpenFree")
    check(g.shown("PanelCanvas/Free"), "the free gifts open")
    g.touch_button("FreeButton_0")
    # The video comes once the finger has been still for half a second.
    g.step_until(lambda: g.ad_showing() == "rewarded", 60, "the rewarded video plays: %s" % g.ad_showing())
    c.shot("rewarded_1_video")
    g.step(60 * 6)
    g.touch_button("AdClose")
    g.step_until(lambda: g.shown("Free/Reward"), 120, "the reward panel after the video")
    c.shot("rewarded_2_reward")
    g.touch_button("Free/Reward/Card/ConfirmButton")
    check(g.pref("Coin")["int"] == coins + 300, "the gift pays 300 coins")


def world_to_page(g, wx, wy):
    cam = g.find("Main Camera")["world"]
    width = g.cmd(cmd="screen")["width"]  # the canvas is as wide as the window's shape makes it
    return g.page_point(width / 2 + (wx - cam[0]) * 200, 540 - (wy - cam[1]) * 200)


def live_bosses(g):
    return [o["path"] for o in g.cmd(cmd="tree")["objects"]
            if o["active"] and o["path"].startswith("Battle/BossController/boss_") and o["path"].count("/") == 2]


def case_battle_two_fingers(c):
    """Level 1 fought with two thumbs: one holds the pad on the boss's lane, the other taps skills."""
    g = c.game
    to_first_battle(c)
    g.step(120)
    check(not g.shown("KeyHelp"), "a phone is shown no keyboard keys")
    c.shot("battle_1_start")
    fight_with_two_thumbs(c, "battle_2_fight")
    c.shot("battle_3_won")


def fight_with_two_thumbs(c, shot_name):
    """One thumb holds the pad level with the boss, the other taps the skills (a bean when hurt),
    until level 1 is won."""
    g, b = c.game, c.browser
    skill, held, shots = 4, None, 0
    for _ in range(400):
        if g.shown("PanelCanvas/Win") or g.shown("PanelCanvas/Lose"):
            break
        bosses = live_bosses(g)
        if bosses:
            boss = g.find(bosses[0])
            pad = world_to_page(g, -3.0, boss["world"][1])  # level with it: straight shots hit
            if held is None:
                b.touch("touchStart", {0: pad})
            else:
                b.touch("touchMove", {0: pad})
            held = pad
        # Under half health, a bean; else the next skill. A loaded machine runs the real frames
        # of every tap long, so the boss gets more time between casts than on a phone.
        hurt = (g.find("Canvas/HPBar/ContentHP").get("fill") or 1) < 0.5 and int(g.text("BeanText") or 0) > 0
        name = "UseBeanButton" if hurt else "CastSkill_%d" % skill
        button = g.find(name)
        if not (button.get("active") and button.get("screen")):  # the fight is ending: the HUD goes
            g.step(16)
            continue
        x, y = g.centre(name)
        g.tap(x, y, finger=1, held={0: held} if held else None)
        if not hurt:
            skill = 4 if skill == 0 else skill - 1
            shots += 1
        if shots == 6:
            c.shot(shot_name)
        g.step(16)
    if held:
        b.touch("touchEnd", {})
    check(g.shown("PanelCanvas/Win"), "level 1 is won (lost: %s, bosses left: %s, skills cast: %d)"
          % (g.shown("PanelCanvas/Lose"), live_bosses(g), shots))


# ---------------------------------------------------------------- a reload with a reward on screen

BALANCES = ["Coin", "Gem", "Bean", "NumberSpin"]


def balances(g):
    return {key: g.pref(key)["int"] for key in BALANCES}


def watch_until(c, button, shown):
    """A rewarded video for the button, closed by a tap once it may be, up to the reward."""
    g = c.game
    g.touch_button(button)
    # The video comes once the finger has been still for half a second.
    g.step_until(lambda: g.ad_showing() == "rewarded", 60, "the rewarded video plays: %s" % g.ad_showing())
    g.step(60 * 6)
    g.touch_button("AdClose")
    g.step_until(lambda: g.shown(shown), 120, shown + " after the video")


def reload_pays(c, what, key, amount, before):
    """The page reloaded with the reward on screen: the next start pays it, once, and says so."""
    g = c.game
    step("reload with the %s on screen" % what)
    c.shot("reload_%s_1_shown" % what.replace(" ", "_"))
    time.sleep(0.1)
    g.reload()
    banner = g.text("Belowtext") or ""
    check(banner.startswith("Paid from your last game: "), "the start says what it paid: %r" % banner)
    now = balances(g)
    check(now[key] == before[key] + amount, "the %s pays %d %s at the next start: %s -> %s"
          % (what, amount, key, before, now))
    c.to_home()
    dismiss_daily(c)
    check(balances(g)[key] == before[key] + amount, "and only once: %s" % balances(g))
    c.shot("reload_%s_2_paid" % what.replace(" ", "_"))


def case_reload_with_reward_open(c):
    """A reload (or a closed tab) with a free gift's, a shop video's or a spin's reward on
    screen: the cooldown or the turn is spent and the reward is paid at the next start."""
    c.start()
    g = c.game
    c.to_home()
    dismiss_daily(c)

    before = balances(g)
    g.touch_button("OpenFree")
    watch_until(c, "FreeButton_0", "Free/Reward")
    check(g.pref("Status0")["int"] == 1, "the gift cools down")
    reload_pays(c, "free gift", "Coin", 300, before)
    check(g.pref("Status0")["int"] == 1, "its cooldown is kept")

    before = balances(g)
    g.touch_button("ShopButton")
    g.step_until_scene(2)
    watch_until(c, "VideoButton_0", "PanelCanvas/Reward")
    reload_pays(c, "shop video", "Coin", 200, before)
    check(g.pref("StatusShop0")["int"] == 1, "its cooldown is kept")

    before = balances(g)
    g.touch_button("OpenSpin")
    g.touch_button("MouseUpPlay")
    g.step_until(lambda: g.shown("SpinObject/Reward"), 60 * 20, "the spin's prize")
    owed = [g.pref("OwedSpin%d" % kind)["int"] for kind in range(4)]
    kind = next(k for k, amount in enumerate(owed) if amount > 0)
    check(kind < 3, "the seed draws a prize of coins, gems or beans: %s" % owed)
    reload_pays(c, "spin prize", BALANCES[kind], owed[kind], before)
    check(g.pref("NumberSpin")["int"] == 0, "its turn stays spent")


def case_reload_with_victory_reward_open(c):
    """A reload with the victory video's 600 coins on screen: paid at the next start."""
    g = c.game
    to_first_battle(c)
    g.step(120)
    fight_with_two_thumbs(c, "reload_victory_0_fight")
    g.step(120)
    if g.ad_showing():
        g.step(60 * 6)
        g.touch_button("AdClose")
    before = balances(g)
    watch_until(c, "Win/Card/RewardX2Button", "ConfirmRewardX2")
    reload_pays(c, "victory video", "Coin", 600, before)


def case_slow_device(c):
    """A device too slow for its full pixel ratio (with Sharp picked): the canvas steps down to 2,
    no lower, and touches still land where they are aimed."""
    g, b = c.game, c.browser
    # Every frame made to take 25 ms, as on a phone that cannot fill 3x its points at speed.
    b.send("Page.addScriptToEvaluateOnNewDocument",
           source="(function hog() { const t = performance.now(); while (performance.now() - t < 25) {}"
                  " window.kiclashHog !== false && requestAnimationFrame(hog); })();")
    c.start()
    width, height, scale = PHONE
    b.eval("kiclashPhone.setSharp(true)")  # as the game starts a player who picked Sharp: every pixel
    b.wait_for("canvas.width === %d" % (width * 2), "the canvas backed at 2 pixels a point", 90)
    check(b.eval("canvas.height") == height * 2, "the height follows: %s" % b.eval("canvas.height"))
    g.real_frames(300)
    check(b.eval("canvas.width") == width * 2, "and never below 2: %s" % b.eval("canvas.width"))
    b.eval("window.kiclashHog = false")
    c.to_home()
    dismiss_daily(c)
    g.touch_button("OpenFree")
    check(g.shown("PanelCanvas/Free"), "a tap still lands on its button")
    c.shot("slow_1_home_at_2x")


def case_hidden_pauses(c):
    """Hidden, the battle pauses through its pause button and the sound stops; shown, it resumes."""
    g, b = c.game, c.browser
    to_first_battle(c)
    g.step(60)
    check(g.cmd(cmd="scene")["timeScale"] == 1.0, "the battle runs")
    b.set_hidden(True)
    check(b.eval("document.visibilityState") == "hidden", "the page is hidden")
    check(g.cmd(cmd="scene")["timeScale"] == 0.0, "hidden, the battle is paused")
    check(b.eval("Module.SDL2.audioContext.state") != "running", "hidden, the sound stops")
    b.set_hidden(False)
    g.step_until(lambda: g.shown("PauseMenu/Pause"), 60, "the pause panel")
    g.real_frames(3)
    c.shot("hidden_1_paused")
    g.touch_button("UnPauseButton")
    check(b.eval("Module.SDL2.audioContext.state") == "running", "the tap resumed the sound")
    g.step(5)
    check(g.cmd(cmd="scene")["timeScale"] == 1.0, "the battle runs again")


def case_offline_start(c):
    """After one visit the service worker holds the build: the game starts with the network gone."""
    c.start()
    b, g = c.browser, c.game
    b.wait_for("navigator.serviceWorker.controller !== null || (navigator.serviceWorker.ready.then(() => "
               "window.__swReady = true), window.__swReady === true)", "the service worker")
    b.wait_for("caches.keys().then(k => k.some(n => n.startsWith('kiclash-')))", "the offline copy")
    c.site.online = False
    before = c.site.requests
    g.reload()
    check(g.scene() == SPLASH, "the game starts offline")
    g.step_until_scene(HOME)
    c.shot("offline_1_home")
    check(c.site.requests == before, "nothing was fetched from the server")


# ---------------------------------------------------------------- how the site is served

def offline_files(site_dir):
    """The worker's list of files, the page as index.html."""
    with open(os.path.join(site_dir, "sw.js")) as f:
        listed = json.loads(re.search(r"const FILES = (\[.*?\]);", f.read()).group(1))
    return ["index.html" if n == "./" else n for n in listed]


def wait_offline_copy(b):
    b.wait_for("navigator.serviceWorker.controller !== null", "the worker to take the page")
    b.wait_for("caches.keys().then(k => k.some(n => n.startsWith('kiclash-')))", "the offline copy")


def case_first_visit_once(c):
    """A first visit fetches each file once, brotli, the worker's install included; a second
    visit fetches nothing but the worker's own update check."""
    b, g, site = c.browser, c.game, c.site
    c.start()
    wait_offline_copy(b)
    time.sleep(1.0)  # anything the browser fetches late is counted too
    bodies = site.bodies()
    twice = {name: n for name, n in bodies.items() if len(n) > 1}
    check(not twice, "each file is fetched once: %s" % twice)
    for name in offline_files(c.site_dir) + ["sw.js"]:
        check(name in bodies, "%s was fetched" % name)
        sent = [r for r in site.served if r["path"] == name and r["status"] == 200][0]
        check(sent["encoding"] == "br", "%s came as brotli: %s" % (name, sent))
        check(sent["bytes"] == os.path.getsize(os.path.join(c.site_dir, name + ".br")),
              "%s: its brotli copy, whole: %s" % (name, sent))
    served = sum(r["bytes"] for r in site.served)
    raw = sum(os.path.getsize(os.path.join(c.site_dir, n)) for n in bodies)
    step("first visit served %d bytes for %d bytes of files" % (served, raw))
    before = len(site.served)
    g.reload()
    again = [r for r in site.served[before:] if r["status"] == 200 and r["path"] != "sw.js"]
    check(not again, "a second visit comes from the offline copy: %s" % again)
    check(g.scene() == SPLASH, "and starts")


def case_compressed_responses(c):
    """Each file comes in the encoding the browser takes, with its type, Vary and a validator;
    the browser decodes what it was sent and the game starts from it."""
    b, site = c.browser, c.site
    c.start()
    decoded = b.eval("performance.getEntriesByType('resource').filter(e => /kiclash\\.(wasm|data|js)$/.test(e.name))"
                     ".map(e => [e.name.split('/').pop(), e.encodedBodySize, e.decodedBodySize])")
    for name, encoded_size, decoded_size in decoded:
        check(encoded_size == os.path.getsize(os.path.join(c.site_dir, name + ".br")) and
              decoded_size == os.path.getsize(os.path.join(c.site_dir, name)),
              "%s: the brotli copy went out and came back whole (%d -> %d)" % (name, encoded_size, decoded_size))
    check(len(decoded) == 3, "the code, its glue and the data were fetched: %s" % decoded)
    types = {"index.html": "text/html; charset=utf-8", "kiclash.js": "text/javascript; charset=utf-8",
             "kiclash.wasm": "application/wasm", "kiclash.data": "application/octet-stream",
             "manifest.webmanifest": "application/manifest+json; charset=utf-8",
             "icon.svg": "image/svg+xml; charset=utf-8", "icon-192.png": "image/png"}
    # What a host sends for each Accept-Encoding: the best coding the browser takes, else the file.
    for accept, coding in (("gzip, deflate, br", "br"), ("gzip", "gzip"), ("br;q=0.5, gzip;q=0.9", "gzip"),
                           ("", None), ("identity", None), ("br;q=0, gzip;q=0", None), ("*", "br")):
        for name, kind in types.items():
            status, headers, body = http_get(site.url + name, {"Accept-Encoding": accept} if accept else {})
            check(status == 200, "%s: %d" % (name, status))
            check(headers.get("Content-Type") == kind, "%s is sent as %s: %s" % (name, kind, headers))
            suffix = {"br": ".br", "gzip": ".gz", None: ""}[coding]
            if name.endswith(".png"):
                coding, suffix = None, ""  # pictures are sent as they are
            check(headers.get("Content-Encoding") == coding, "%s for %r: %s" % (name, accept, headers))
            with open(os.path.join(c.site_dir, name + suffix), "rb") as f:
                check(body == f.read(), "%s for %r is the file %s" % (name, accept, name + suffix))
            check(name.endswith(".png") or headers.get("Vary") == "Accept-Encoding", "%s varies: %s" % (name, headers))
            check(headers.get("Cache-Control") == "no-cache", "%s is asked for each time" % name)
            # The validator gives the same bytes back as a bodiless 304; a changed one, the file.
            status, again, body = http_get(site.url + name, {"Accept-Encoding": accept, "If-None-Match": headers["ETag"]})
            check(status == 304 and body == b"" and again.get("ETag") == headers["ETag"], "%s: 304 on its ETag" % name)
            status, _, body = http_get(site.url + name, {"Accept-Encoding": accept, "If-None-Match": '"other"'})
            check(status == 200 and len(body) > 0, "%s: a stale ETag gets the file" % name)
    status, headers, body = http_get(site.url + "kiclash.wasm", {"Accept-Encoding": "br"}, method="HEAD")
    check(status == 200 and body == b"" and headers.get("Content-Encoding") == "br" and
          int(headers["Content-Length"]) == os.path.getsize(os.path.join(c.site_dir, "kiclash.wasm.br")),
          "HEAD tells the size of what GET sends: %s" % headers)
    for missing in ("nothing-here.js", "../CMakeLists.txt", "%2e%2e/CMakeLists.txt"):
        check(http_get(site.url + missing)[0] == 404, "%s is not served" % missing)


def http_get(url, headers=None, method="GET"):
    request = urllib.request.Request(url, headers=headers or {}, method=method)
    try:
        with urllib.request.urlopen(request) as r:
            return r.status, dict(r.headers), r.read()
    except urllib.error.HTTPError as e:
        return e.code, dict(e.headers), e.read()


def new_build(site_dir, marker):
    """Every file of the offline copy changed, as a new build changes them, and the worker
    versioned anew (the build's own step)."""
    def append(name, data):
        with open(os.path.join(site_dir, name), "ab") as f:
            f.write(data)
    append("index.html", b"<!-- build %s -->\n" % marker.encode())
    append("icon.svg", b"<!-- build %s -->\n" % marker.encode())
    append("kiclash.js", b"\nwindow.kiclashTestBuild = %s;\n" % json.dumps(marker).encode())
    append("kiclash.data", marker.encode())  # past the last packed file: unread
    name = b"kiclash-build"
    section = bytes([len(name)]) + name + marker.encode()
    append("kiclash.wasm", b"\x00" + bytes([len(section)]) + section)  # a custom section: ignored
    with open(os.path.join(site_dir, "manifest.webmanifest")) as f:
        manifest = json.load(f)
    manifest["description"] = "build " + marker
    with open(os.path.join(site_dir, "manifest.webmanifest"), "w") as f:
        json.dump(manifest, f)
    web_site = load_script("web-site")
    web_site.write_worker(os.path.join(ROOT, "src", "platform", "web", "page"), site_dir)
    web_site.compress_site(site_dir)


def cached_digests(b, cache):
    """sha-256 of each response the named cache holds, by file."""
    return b.eval("""(async () => { const cache = await caches.open(%s); const out = {};
        for (const request of await cache.keys()) {
            const body = await (await cache.match(request)).arrayBuffer();
            const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
            out[new URL(request.url).pathname.split('/').pop() || 'index.html'] =
                Array.from(digest, x => x.toString(16).padStart(2, '0')).join('');
        } return out; })()""" % json.dumps(cache))


def case_update_every_file(c):
    """A new build on the server: the next visit installs all of its files beside the old copy
    and plays on the old build; the visit after finds the new build waiting, takes it before the
    game starts and drops the old copy whole; from then on the new build runs from every new file."""
    b, g = c.browser, c.game
    folder = tempfile.mkdtemp(prefix="kiclash-site-")
    try:
        copy = os.path.join(folder, "site")
        shutil.copytree(c.site_dir, copy)
        c.site.close()
        c.site = Site(copy)
        c.start()
        wait_offline_copy(b)
        old = b.eval("caches.keys()")
        check(len(old) == 1, "one offline copy: %s" % old)
        new_build(copy, "B")
        g.reload()  # still the old build, from its copy; the browser finds the new worker
        check(b.eval("window.kiclashTestBuild === undefined"), "the old build runs whole meanwhile")
        b.wait_for("navigator.serviceWorker.getRegistration().then(r => !!(r && r.waiting))",
                   "the new build installed beside the old, waiting", 120)
        check(b.eval("caches.keys().then(k => k.length)") == 2, "both copies kept while the old build plays")
        check(b.eval("window.kiclashTestBuild === undefined"), "the old build plays on: no files swapped under it")
        g.reload()  # the new build waits: this visit takes it before the game starts, and reloads
        b.wait_for("caches.keys().then(k => k.length === 1 && k[0] !== %s)" % json.dumps(old[0]),
                   "the new copy to replace the old", 120)
        new = b.eval("caches.keys()")[0]
        expected = {}
        for name in offline_files(copy):
            with open(os.path.join(copy, name), "rb") as f:
                expected[name] = hashlib.sha256(f.read()).hexdigest()
        check(cached_digests(b, new) == expected, "the new copy holds every file of the new build")
        before = c.site.requests
        c.site.online = False
        g.reload()
        check(b.eval("window.kiclashTestBuild") == "B", "the new build runs")
        check(b.eval("new XMLSerializer().serializeToString(document).indexOf('build B') >= 0"), "from its new page")
        check(c.site.requests == before, "offline, from the new copy alone")
        g.step_until_scene(HOME)
        c.shot("update_1_new_build_home")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def case_storage_refused(c):
    """A browser that keeps no storage: a clear message on the page, and the game still plays."""
    b, g = c.browser, c.game
    b.send("Page.addScriptToEvaluateOnNewDocument",
           source="Object.defineProperty(window, 'indexedDB', {get() { throw new DOMException("
                  "'The user denied permission to access the database.', 'SecurityError'); }});")
    c.start()
    notice = b.eval("document.getElementById('notice').textContent")
    check("progress will be lost" in notice, "the player is told: %r" % notice)
    check(b.eval("getComputedStyle(document.getElementById('notice')).display") == "block", "the notice shows")
    c.to_home()
    dismiss_daily(c)
    check(g.pref("Coin")["int"] > 200, "the game plays and pays")
    c.shot("storage_refused_home")


# A gamepad as the browser's Gamepad API shows one (standard mapping), plugged in and pressed by
# the test, and navigator.vibrate recording what the game asks of it.
FAKE_GAMEPAD_AND_VIBRATION = """(() => {
  const pad = {id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard", timestamp: 1,
               axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
  const pads = [null, null, null, null];
  navigator.getGamepads = () => pads;
  const tell = (type) => { const e = new Event(type); e.gamepad = pad; window.dispatchEvent(e); };
  window.__plug = () => { pad.connected = true; pads[0] = pad; tell("gamepadconnected"); };
  window.__unplug = () => { pad.connected = false; pads[0] = null; tell("gamepaddisconnected"); };
  window.__press = (i, down) => { pad.buttons[i] = {pressed: down, touched: down, value: down ? 1 : 0}; pad.timestamp++; };
  window.__stick = (x, y) => { pad.axes[0] = x; pad.axes[1] = y; pad.timestamp++; };
  window.__vibrations = [];
  navigator.vibrate = (pattern) => { window.__vibrations.push(pattern); return true; };
})();"""
PAD_A, PAD_START, PAD_DOWN = 0, 9, 13  # the standard mapping's buttons


def case_gamepad_and_haptics(c):
    """A gamepad plugged into the page walks to a battle through SDL, steers, casts (the phone
    buzzes on the release and on a hit) and, pulled out, pauses the fight."""
    b, g = c.browser, c.game
    b.before_load(FAKE_GAMEPAD_AND_VIBRATION)
    c.start()
    c.to_home()
    dismiss_daily(c)
    b.eval("__plug(); 1")
    g.real_frames(5)
    check(g.cmd(cmd="screen")["pads"] == 1, "SDL opened the page's gamepad")

    def press(button):
        b.eval("__press(%d, true); 1" % button)
        g.real_frames(3)
        b.eval("__press(%d, false); 1" % button)
        g.real_frames(3)

    press(PAD_DOWN)
    focus = g.cmd(cmd="focus")
    check(focus["shown"] and focus["path"] == "Canvas/PlayButton", "the d-pad shows the ring on PLAY: %s" % focus)
    c.shot("gamepad_1_focus")
    press(PAD_A)
    g.step_until_scene(LEVELS)
    press(PAD_DOWN)
    check(g.cmd(cmd="focus")["path"] == "ManagerLevel/LoadLevel_0", "the newest level is chosen first")
    press(PAD_A)
    g.step_until_scene(BATTLE)
    g.step(120)

    hero = g.find("PlayerController/fighter_0")["world"]
    # SDL takes an axis's first reading for its rest, as a real stick's first report is.
    b.eval("__stick(0, 0.05); 1")
    g.real_frames(3)
    b.eval("__stick(0, -1); 1")
    g.real_frames(30)
    b.eval("__stick(0, 0); 1")
    g.real_frames(3)
    check(g.find("PlayerController/fighter_0")["world"][1] > hero[1] + 0.2, "the stick steers the hero up")
    ki = g.find("ContentKI")["fill"]
    press(PAD_A)
    g.step(60)
    check(g.find("ContentKI")["fill"] < ki, "A casts the first skill")
    check(25 in b.eval("__vibrations"), "the release buzzes: %s" % b.eval("__vibrations"))
    # The hero stands in the boss's lane until one of its shots lands.
    for _ in range(60):
        if 60 in b.eval("__vibrations"):
            break
        bosses = live_bosses(g)
        if bosses:
            g.tap(*world_to_page(g, -3.0, g.find(bosses[0])["world"][1] + 0.4))
        g.step(20)
    check(60 in b.eval("__vibrations"), "a boss's hit buzzes: %s" % b.eval("__vibrations"))
    c.shot("gamepad_2_battle")

    b.eval("__unplug(); 1")
    g.real_frames(5)
    check(g.cmd(cmd="scene")["timeScale"] == 0 and g.shown("PauseMenu/Pause"), "pulled out, the battle pauses")
    c.shot("gamepad_3_paused")


def cases_of(names):
    """A module's cases by name: its case_* functions without the prefix."""
    return {name[5:]: fn for name, fn in names.items() if name.startswith("case_")}


def run_case(cases):
    """The case the command line names (SITE SHOTS NAME), in a fresh browser and site."""
    site_dir, shots, name = sys.argv[1], sys.argv[2], sys.argv[3]
    if name not in cases:
        sys.exit("unknown case %r; cases: %s" % (name, ", ".join(cases)))
    c = Case(site_dir, shots)
    try:
        cases[name](c)
    finally:
        c.close()
    print("ok:", name)


if __name__ == "__main__":
    run_case(cases_of(globals()))
