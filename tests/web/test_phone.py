#!/usr/bin/python3
"""The browser build as a phone app, in headless Chromium: back through the browser's history
(the DevTools protocol's history navigation, as a phone's back gesture), every press a real touch.
One case a run:
    test_phone.py SITE_DIR SHOTS_DIR CASE
Cases: back_stays, quit_returns, wake_lock, save_round_trip, bad_saves_refused, update_prompt,
sharp_and_battery_saver, rest, sound_on_touch_end, install_offered."""
import datetime
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, load_script  # noqa: E402
from test_web import BATTLE, HOME, PHONE, cases_of, check, dismiss_daily, run_case, step, to_first_battle  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DESKTOP = os.path.join(ROOT, "build", "gcc", "kiclash")  # make test builds it before the browser tests
DAY = "2026-03-02T09:00:00"  # the browser tests' clock


def at_home(c):
    c.start()
    c.to_home()
    dismiss_daily(c)
    c.game.step(10)


def page_stays(b):
    """A mark set on the page now is still there: the page was not left nor loaded again."""
    b.eval("window.__samePage = true")
    return lambda: b.eval("window.__samePage === true")


def back(c):
    """The browser's back, then the frames that carry it to the game."""
    backs = c.browser.eval("kiclashPhone.backs")
    c.browser.history_back()
    c.browser.wait_for("kiclashPhone.backs > %d" % backs, "the back to reach the page", 10)
    c.game.real_frames(3)


# ---------------------------------------------------------------- back and quit

def case_back_stays(c):
    """Back in a battle pauses it and back again resumes it; back on the home screen asks before
    leaving; the page is never left, its own history entry is put back each time."""
    g, b = c.game, c.browser
    to_first_battle(c)
    g.step(60)
    check(b.eval("history.length") >= 2 and b.eval("!!(history.state && history.state.kiclash)"),
          "after the first tap the page keeps an entry of its own")
    same = page_stays(b)
    top = b.history()
    back(c)
    check(same(), "the page stays")
    check(b.history() == top, "the entry is put back: %s -> %s" % (top, b.history()))
    g.step_until(lambda: g.shown("PauseMenu/Pause"), 60, "the pause panel")
    check(g.cmd(cmd="scene")["timeScale"] == 0.0, "the battle is paused")
    c.shot("back_1_battle_paused")
    back(c)
    g.step(5)
    check(not g.shown("PauseMenu/Pause") and g.cmd(cmd="scene")["timeScale"] == 1.0, "back again resumes")
    g.touch_button("PauseButton")
    g.touch_button("Pause/Card/HomeButton")
    g.step_until_scene(HOME)
    g.step(10)
    back(c)
    g.step(2)
    check(g.shown("Exit"), "back on the home screen opens the exit prompt")
    c.shot("back_2_home_exit_prompt")
    back(c)
    g.step(2)
    check(not g.shown("Exit"), "and back again closes it")
    check(same() and b.history() == top, "the page never left: %s" % (b.history(),))


def case_quit_returns(c):
    """QUIT in a page that cannot close its tab: the farewell, then the home screen plays on."""
    g, b = c.game, c.browser
    at_home(c)
    g.touch_button("ExitButton")
    check(g.shown("Exit"), "the exit prompt")
    g.touch_button("ExitGame")
    check(g.shown("ThankYou"), "the farewell")
    c.shot("quit_1_farewell")
    g.step(60 * 3 + 10)
    check(not g.shown("ThankYou"), "the farewell goes")
    check(g.scene() == HOME, "on the home screen")
    g.touch_button("SettingButton")
    check(g.shown("Setting"), "which takes taps again")
    c.shot("quit_2_home_again")


# ---------------------------------------------------------------- the screen kept on

def case_wake_lock(c):
    """The wake lock is held while the battle is fought and let go on pause and when hidden."""
    g, b = c.game, c.browser
    b.send("Browser.grantPermissions", permissions=["wakeLockScreen"])
    to_first_battle(c)
    g.step(30)
    b.wait_for("kiclashPhone.screenKeptOn()", "the wake lock in battle", 10)
    g.touch_button("PauseButton")
    b.wait_for("!kiclashPhone.screenKeptOn()", "the lock let go on pause", 10)
    g.touch_button("UnPauseButton")
    b.wait_for("kiclashPhone.screenKeptOn()", "held again once resumed", 10)
    b.set_hidden(True)
    check(not b.eval("kiclashPhone.screenKeptOn()"), "let go when hidden")
    b.set_hidden(False)
    g.real_frames(5)
    check(not b.eval("kiclashPhone.screenKeptOn()"), "not held over the pause panel the hiding brought")
    g.touch_button("UnPauseButton")
    b.wait_for("kiclashPhone.screenKeptOn()", "held once the player resumes", 10)


# ---------------------------------------------------------------- save files

def signed(doc):
    """A save document signed as the game signs it."""
    doc = dict(doc)
    doc.pop("checksum", None)
    body = json.dumps(doc, sort_keys=True, separators=(",", ":"), ensure_ascii=False)
    doc["checksum"] = "%08x" % (zlib.crc32(body.encode()) & 0xFFFFFFFF)
    return doc


def desktop(*args):
    if not os.path.exists(DESKTOP):
        raise AssertionError("no desktop build at %s (make build)" % DESKTOP)
    r = subprocess.run([DESKTOP, "--clock", DAY] + list(args), capture_output=True, text=True, timeout=120)
    if r.returncode != 0:
        raise AssertionError("kiclash %s: %s" % (" ".join(args), r.stderr))
    return r


def read_json(path):
    with open(path) as f:
        return json.load(f)


def write(path, text):
    with open(path, "w" if isinstance(text, str) else "wb") as f:
        f.write(text)


def wait_event(b, method, since, limit=20.0):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        for e in b.events[since:]:
            if e.get("method") == method:
                return e["params"]
        b.eval("1")  # events arrive between replies
        time.sleep(0.05)
    raise AssertionError("no " + method)


def import_in_browser(c, path):
    """Import save, the file picked in the browser's own chooser."""
    g, b = c.game, c.browser
    b.send("Page.setInterceptFileChooserDialog", enabled=True)
    since = len(b.events)
    g.touch_button("ImportSave")
    chooser = wait_event(b, "Page.fileChooserOpened", since)
    b.send("DOM.setFileInputFiles", files=[path], backendNodeId=chooser["backendNodeId"])


def export_in_browser(c, folder):
    g, b = c.game, c.browser
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    b.send("Browser.setDownloadBehavior", behavior="allow", downloadPath=folder)
    g.touch_button("ExportSave")
    target = os.path.join(folder, "ki-clash-save.json")
    end = time.monotonic() + 20
    while time.monotonic() < end and not os.path.exists(target):
        time.sleep(0.05)
    check(os.path.exists(target), "the save was downloaded: %s" % os.listdir(folder))
    time.sleep(0.2)
    return read_json(target)


SETTINGS_PAGES = {"Display": 1, "Save": 3}


def open_settings(c, page="Save"):
    """The settings panel at one of its pages (its tabs are ShowSection_0 to _3)."""
    g = c.game
    if not g.shown("Setting"):
        g.touch_button("SettingButton")
    g.touch_button("ShowSection_%d" % SETTINGS_PAGES[page])
    if not g.shown("Setting/Card/" + page):
        c.shot("settings_missing")
        raise AssertionError("the settings' %s page: %s" % (page, g.find("Setting/Card/" + page)))


def case_save_round_trip(c):
    """A save made on a desktop goes into the browser and back out, and into a desktop again,
    with every key as it was."""
    g, b = c.game, c.browser
    folder = tempfile.mkdtemp(prefix="kiclash-saves-")
    try:
        profile = os.path.join(folder, "desktop.db")
        desktop("--headless", "--frames", "480", "--seed", "3", "--profile", profile)
        first = os.path.join(folder, "first.json")
        desktop("--profile", profile, "--export-profile", first)
        doc = read_json(first)
        doc["keys"].update({"Coin": 4321, "Gem": 77, "Bean": 3, "ValueMusic": 0.25, "NumberHeroUnlock": 2,
                            "IdHeroUnlock1": 3, "UnlockHero3": 1, "HeroActive": 3, "LevelUnlock": 5, "Sharp": 0,
                            # today's daily reward taken, so the home screen opens nothing over itself
                            "DayDailyLast": (datetime.date(2026, 3, 2) - datetime.date(1970, 1, 1)).days,
                            "DayGotDailyLast": 2, "AmountGotDaily": 1, "RedNotiDaily": 1})
        write(os.path.join(folder, "played.json"), json.dumps(signed(doc)))
        desktop("--profile", profile, "--import-profile", os.path.join(folder, "played.json"))
        made = os.path.join(folder, "made.json")
        desktop("--profile", profile, "--export-profile", made)
        keys = read_json(made)["keys"]
        check(keys["Coin"] == 4321 and keys["ValueMusic"] == 0.25, "the desktop's save: %s" % keys)

        at_home(c)
        open_settings(c)
        c.shot("save_1_settings")
        import_in_browser(c, made)
        g.step_until(lambda: g.cmd(cmd="prefs")["keys"].get("Coin") == 4321, 60 * 10, "the save imported")
        g.step(2)
        banner = g.text("Belowtext") or ""
        check(banner.startswith("Save imported."), "the player is told, over the screen reloading: %r" % banner)
        g.step_until_scene(HOME)
        in_browser = g.cmd(cmd="prefs")["keys"]
        lost = {k: (v, in_browser.get(k)) for k, v in keys.items() if in_browser.get(k) != v}
        check(not lost, "every key of the desktop's save is in the browser: %s" % lost)
        c.shot("save_2_imported")

        downloads = os.path.join(folder, "downloads")
        os.makedirs(downloads)
        open_settings(c)
        out = export_in_browser(c, downloads)
        lost = {k: (v, out["keys"].get(k)) for k, v in keys.items() if out["keys"].get(k) != v}
        check(not lost, "the browser's save keeps every key: %s" % lost)

        back_in = os.path.join(folder, "back.db")
        desktop("--headless", "--frames", "1", "--profile", back_in)
        desktop("--profile", back_in, "--import-profile", os.path.join(downloads, "ki-clash-save.json"))
        again = os.path.join(folder, "again.json")
        desktop("--profile", back_in, "--export-profile", again)
        check(read_json(again)["keys"] == out["keys"], "and the desktop takes it back whole")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def case_bad_saves_refused(c):
    """Every bad file is refused with a message, and the profile stays as it was."""
    g = c.game
    folder = tempfile.mkdtemp(prefix="kiclash-bad-")
    try:
        at_home(c)
        open_settings(c)
        good = export_in_browser(c, folder)
        text = json.dumps(good)
        os.remove(os.path.join(folder, "ki-clash-save.json"))
        flipped = text.replace('"Coin": %d' % good["keys"]["Coin"], '"Coin": %d' % (good["keys"]["Coin"] + 1))
        newer = signed(dict(good, version=2))
        out_of_range = signed(dict(good, keys=dict(good["keys"], AmountGotDaily=9)))
        bad = [("truncated", text[: len(text) // 2]), ("flipped", flipped), ("newer", json.dumps(newer)),
               ("out_of_range", json.dumps(out_of_range)), ("huge", b" " * (100 << 20)),
               ("deep", "[" * 100000 + "]" * 100000), ("not_json", b"\x89PNG\r\n\x1a\n not a save")]
        before = g.cmd(cmd="prefs")["keys"]
        for name, content in bad:
            step("a bad save: " + name)
            path = os.path.join(folder, name + ".json")
            write(path, content)
            import_in_browser(c, path)
            g.step_until(lambda: "not imported" in (g.text("Belowtext") or ""), 60 * 5, "the refusal of " + name)
            check(g.scene() == HOME and g.shown("Setting"), "the settings stay")
            check(g.cmd(cmd="prefs")["keys"] == before, "the profile is unchanged by " + name)
            if name == "huge":
                c.shot("bad_save_huge")
            os.remove(path)
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# ---------------------------------------------------------------- a new version

def new_build(site_dir, marker):
    """Another build on the server: its code changed and the worker versioned anew."""
    with open(os.path.join(site_dir, "kiclash.js"), "a") as f:
        f.write("\nwindow.kiclashTestBuild = %s;\n" % json.dumps(marker))
    worker = os.path.join(site_dir, "sw.js")
    with open(worker) as f:
        text = f.read()
    start = text.index('const VERSION = "') + len('const VERSION = "')
    end = text.index('"', start)
    with open(worker, "w") as f:
        f.write(text[:start] + marker + text[start:end] + text[end:])
    load_script("web-site").compress_site(site_dir)  # the server sends the compressed copies


def case_update_prompt(c):
    """A new release: downloaded while the game runs, the home screen (never a battle) offers it,
    and RESTART runs the new build."""
    from browser import Site
    g, b = c.game, c.browser
    folder = tempfile.mkdtemp(prefix="kiclash-site-")
    try:
        copy = os.path.join(folder, "site")
        shutil.copytree(c.site_dir, copy)
        c.site.close()
        c.site = Site(copy)
        at_home(c)
        b.wait_for("navigator.serviceWorker.controller !== null", "the worker to take the page")
        check(not g.shown("UpdateReady"), "no new version yet")
        g.touch_button("PlayButton")
        g.step_until_scene(4)
        g.touch_button("LoadLevel_0")
        g.step_until_scene(BATTLE)
        new_build(copy, "B")
        b.eval("kiclashPhone.checkForUpdate().then(() => 1)")
        b.wait_for("kiclashPhone.updateReady === true", "the new version downloaded", 120)
        check(b.eval("window.kiclashTestBuild === undefined"), "the old build runs on")
        check(g.find("UpdateReady").get("found") is False or not g.shown("UpdateReady"), "a battle is not interrupted")
        c.shot("update_1_battle_untouched")
        g.touch_button("PauseButton")
        g.touch_button("Pause/Card/HomeButton")
        g.step_until_scene(HOME)
        g.step(5)
        check(g.shown("UpdateReady") and g.text("UpdateText") == "A new version is ready", "the home screen says so")
        c.shot("update_2_home_prompt")
        b.eval("window.kiclashOldPage = true")
        x, y = g.centre("RestartButton")
        b.touch("touchStart", {0: (x, y)})
        g.real_frames(3)
        b.touch("touchEnd", {0: (x, y)})  # the page reloads from here: no frames of it to wait for
        g.wait_started(120)
        check(b.eval("window.kiclashTestBuild") == "B", "the new build runs")
        check(b.eval("caches.keys().then(k => k.length)") == 1, "from its own copy alone")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# ---------------------------------------------------------------- battery

def frame_share(b, ms=1500):
    """Game frames per display frame over a spell."""
    return b.eval("""new Promise(done => { const f0 = kiclashPage.frames; let n = 0; const t0 = performance.now();
        const tick = () => { n++; if (performance.now() - t0 < %d) requestAnimationFrame(tick);
                             else done((kiclashPage.frames - f0) / n); }; requestAnimationFrame(tick); })""" % ms)


def case_sharp_and_battery_saver(c):
    """A phone of 3 pixels a point is drawn at 2 unless the player picks Sharp; the battery saver
    draws every other display frame."""
    g, b = c.game, c.browser
    width, height, scale = PHONE
    at_home(c)
    check(b.eval("[canvas.width, canvas.height]") == [width * 2, height * 2], "2 pixels a point by default")
    open_settings(c, "Display")
    c.shot("display_1_settings")
    check(g.shown("Sharp_0/Check") and not g.shown("Sharp_1/Check"), "Sharp is off, its OFF checked")
    g.touch_button("Sharp_1")
    b.wait_for("canvas.width === %d" % (width * scale), "every pixel once Sharp", 20)
    check(g.pref("Sharp")["int"] == 1, "kept in the profile")
    check(g.shown("Sharp_1/Check"), "its ON checked")
    g.touch_button("Sharp_0")
    b.wait_for("canvas.width === %d" % (width * 2), "back to 2", 20)
    # A game left alone rests at half the display's rate: the spell is measured just after a touch.
    g.touch_button("ShowSection_1")
    check(frame_share(b) > 0.8, "a game frame for each display frame")
    g.touch_button("BatterySaver_1")
    check(g.pref("BatterySaver")["int"] == 1, "the saver is kept")
    share = frame_share(b)
    check(share < 0.6, "every other display frame: %.2f" % share)
    g.reload()
    share = frame_share(b)
    check(share < 0.6, "still after a reload: %.2f" % share)


def case_rest(c):
    """A home screen left alone rests: its backdrop settles, nothing more is drawn (the canvas keeps
    the picture drawn last, and the frames come from a timer, not the display's), and a touch or a
    page shown again draws at once."""
    g, b = c.game, c.browser
    at_home(c)
    g.step(60 * 12)  # past the backdrop's settling, in frames the driver steps
    b.wait_for("kiclashPage.resting === true", "the game to rest", 15)
    drawn = b.eval("kiclashPage.drawn")
    frames, since = b.eval("[kiclashPage.frames, performance.now()]")
    first = b.send("Page.captureScreenshot", format="png")["data"]
    time.sleep(1)
    check(b.eval("kiclashPage.drawn") == drawn, "nothing drawn at rest")
    # A second by the page's own clock: on a loaded machine the sleep and the screenshot overrun.
    now_frames, now = b.eval("[kiclashPage.frames, performance.now()]")
    ran = (now_frames - frames) * 1000.0 / (now - since)
    check(10 < ran < 45, "at rest the frames run slower than the display's: %.0f a second" % ran)
    check(b.send("Page.captureScreenshot", format="png")["data"] == first, "the picture stays as it was")
    check(len(first) > 100000, "and it is the home screen, not an empty canvas (%d bytes)" % len(first))
    c.shot("rest_1_home")
    b.set_hidden(True)
    b.set_hidden(False)
    b.wait_for("kiclashPage.drawn > %d" % drawn, "a page shown again to be drawn", 10)
    g.step(60 * 12)
    b.wait_for("kiclashPage.resting === true", "the game to rest again", 15)
    drawn = b.eval("kiclashPage.drawn")
    g.touch_button("SettingButton")
    check(b.eval("kiclashPage.drawn") > drawn and not b.eval("kiclashPage.resting"), "a touch draws at once")
    g.step(5)
    check(g.shown("Setting"), "and the settings open")
    c.shot("rest_2_touched")


def case_sound_on_touch_end(c):
    """Without the test browser's autoplay switch, the first tap's end starts the sound."""
    c.browser.close()
    c.browser = Browser(autoplay=False)
    c.game.b = c.browser
    b, g = c.browser, c.game
    c.start()
    g.step(5)
    x, y = PHONE[0] / 2, PHONE[1] / 2
    b.touch("touchStart", {0: (x, y)})
    g.real_frames(2)
    b.touch("touchEnd", {0: (x, y)})
    b.wait_for("Module.SDL2.audioContext.state === 'running'", "the sound to start on the touch's end", 10)


def case_install_offered(c):
    """Where the browser offers an install the settings show INSTALL (headless Chromium offers one
    for the site's manifest and worker); elsewhere one line says how."""
    g, b = c.game, c.browser
    at_home(c)
    open_settings(c)
    g.step(2)
    offered, how = g.shown("InstallGame"), g.shown("InstallText")
    check(offered != how, "INSTALL or its line, never both (%s, %s)" % (offered, how))
    check(offered or "Add to Home screen" in g.text("InstallText"), "the line says how: %s" % g.text("InstallText"))
    # The browser's offer, as it fires it (its event has a prompt and a user choice).
    b.eval("(() => { const e = new Event('beforeinstallprompt', {cancelable: true}); window.__prompted = 0;"
           " e.prompt = () => { window.__prompted++; }; e.userChoice = Promise.resolve({outcome: 'accepted'});"
           " window.dispatchEvent(e); return 1; })()")
    g.real_frames(3)
    check(g.shown("InstallGame"), "INSTALL is offered")
    c.shot("install_1_offered")
    g.touch_button("InstallGame")
    check(b.eval("window.__prompted") == 1, "the browser's prompt is shown")
    g.step_until(lambda: g.text("InstallText") == "Installed on this device.", 60, "the game says it is installed")
    check("kept on this device for good" in g.text("StorageText"), "an installed game's storage is kept")


if __name__ == "__main__":
    run_case(cases_of(globals()))
