// The page's half of the game, run before main(). Sections: notices, the drawing and sound
// contexts, the profile folder in IndexedDB, visibility and sound, safe area, touch and
// fullscreen, resolution, frames and automation, offline.
(function () {
  "use strict";
  // SDL_GetPrefPath("KiClash", "KiClash") in the browser build.
  const PROFILE_DIR = "/libsdl/KiClash/KiClash";
  const page = {
    storageProblem: "",  // why the stored profile could not be read; the game then plays unsaved
    saving: false, again: false, saves: 0, saveFailures: 0, frames: 0, hidden: false,
  };
  Module.kiclashPage = window.kiclashPage = page;
  Module.canvas = document.getElementById("canvas");
  // A few of the game's flags from the address (?seed=11&clock=2026-01-01T08:00:00&ads=fill&locale=pseudo),
  // for tests and trials; nothing that names a file or a folder.
  Module.arguments = [];
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (["seed", "clock", "ads", "locale"].indexOf(key) >= 0) Module.arguments.push("--" + key, value);
  });

  // ---------------------------------------------------------------- notices
  page.notice = function (text) {
    const box = document.getElementById("notice");
    if (!box) {  // told before the page is parsed (the profile is read that early): shown once it is
      document.addEventListener("DOMContentLoaded", function () { page.notice(text); }, { once: true });
      return;
    }
    box.textContent = text;
    box.style.display = "block";
    page.lastNotice = text;
  };
  document.addEventListener("pointerup", function (e) {
    const box = document.getElementById("notice");
    if (box && e.target === box) box.style.display = "none";
  });

  // ---------------------------------------------------------------- the drawing and sound contexts
  // Making a WebGL context and turning on its extensions takes a few hundred milliseconds on a
  // slow or software GPU, an AudioContext tens: both are made here while the code downloads,
  // and SDL takes them as its own. The attributes are those SDL's renderer asks for, the
  // extensions those the runtime turns on; the sound resumes on the first touch or key, as SDL
  // has it do.
  function warmUp() {
    if (!Module.preinitializedWebGLContext && Module.canvas) {
      let gl = null;
      try {
        gl = Module.canvas.getContext("webgl", { alpha: false, depth: true, stencil: false, antialias: false });
      } catch (e) { /* no WebGL: SDL says so when it starts */ }
      if (gl) {
        (gl.getSupportedExtensions() || []).forEach(function (name) {
          if (name.indexOf("lose_context") < 0 && name.indexOf("debug") < 0) gl.getExtension(name);
        });
        Module.preinitializedWebGLContext = gl;
      }
    }
    const sdl = Module.SDL2 = Module.SDL2 || {};
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!sdl.audioContext && Context) {
      try {
        sdl.audioContext = new Context();
        autoResumeAudioContext(sdl.audioContext);
      } catch (e) { /* no sound: the game plays silent */ }
    }
  }
  setTimeout(warmUp, 0);  // after this script has asked for the code and the data
  Module.preRun = [].concat(Module.preRun || [], [warmUp]);  // in case the code came first

  // ---------------------------------------------------------------- the profile folder
  // IDBFS is a memory copy: nothing reaches IndexedDB until a sync finishes. The game asks for
  // one after every frame that wrote the profile; the page again when it is hidden. A failed
  // sync is retried every second until one lands: the memory copy still holds every action.
  const RETRY_MS = 1000;
  page.save = function () {
    if (page.storageProblem || !page.mounted || page.readOnly) return;  // play unsaved
    if (page.saving) { page.again = true; return; }
    if (page.retryTimer) { clearTimeout(page.retryTimer); page.retryTimer = 0; }
    page.saving = true;
    FS.syncfs(false, function (err) {
      page.saving = false;
      if (err) {
        saveFailed(err);
      } else {
        page.saves++;
        if (page.failing) savedAgain();
      }
      if (page.again) { page.again = false; page.save(); }
    });
  };
  function saveFailed(err) {
    page.saveFailures++;
    const why = (err && (err.message || err.name || err.errno)) || String(err);
    if (!page.failing) {  // told once per failing spell, not once a second
      page.failing = true;
      page.notice("Your progress could not be saved: " + why + ". Trying again.");
      if (page.ready) Module.ccall("kiclash_page_save_failed", null, ["string"], [String(why)]);
    }
    if (!page.retryTimer) page.retryTimer = setTimeout(function () { page.retryTimer = 0; page.save(); }, RETRY_MS);
  }
  function savedAgain() {  // the failure's notice goes: what it warned of is mended
    page.failing = false;
    const box = document.getElementById("notice");
    if (box && box.textContent.indexOf("could not be saved") >= 0) box.style.display = "none";
  }

  function storageRefused(why) {
    page.storageProblem = "This browser keeps no storage for this page (" + why +
      "): you can play, but your progress will be lost when the page closes.";
    page.notice(page.storageProblem);
  }

  function mountProfile() {
    FS.mkdirTree(PROFILE_DIR);
    let idb = null;
    try { idb = window.indexedDB; } catch (e) { /* some private modes throw on access */ }
    if (!idb) { storageRefused("no IndexedDB"); return; }
    try {
      FS.mount(IDBFS, {}, PROFILE_DIR);
    } catch (e) {
      storageRefused(String(e && e.message || e));
      return;
    }
    addRunDependency("kiclash-profile");
    let done = false;
    const finish = function (err) {
      if (done) return;
      done = true;
      if (err) storageRefused(String((err && (err.message || err.name)) || err));
      else page.mounted = true;
      removeRunDependency("kiclash-profile");
    };
    holdProfile(function () {
      try { FS.syncfs(true, finish); } catch (e) { finish(e); }
    });
  }

  // One tab writes the profile: two would each save their own copy over the other's. The lock
  // lives as long as the tab; a second tab reads the profile, plays, and saves nothing.
  function holdProfile(next) {
    let called = false;
    const then = function () { if (!called) { called = true; next(); } };
    if (!navigator.locks || !navigator.locks.request) { then(); return; }
    navigator.locks.request("kiclash-profile", { ifAvailable: true }, function (lock) {
      if (!lock) {
        page.readOnly = true;
        page.notice("Ki Clash is already open in another tab: progress made here will not be saved. " +
          "Close the other tab and reload this page to play with saving.");
      }
      then();
      return lock ? new Promise(function () {}) : undefined;  // held until the tab closes
    }).catch(function () { then(); });
  }
  // Read from IndexedDB while the code and the data download (preInit runs as soon as the
  // runtime's file system exists), not after them.
  Module.preInit = [].concat(Module.preInit || [], [mountProfile]);

  // ---------------------------------------------------------------- visibility and sound
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  function resumeAudioOnGesture() {
    const ctx = audioContext();
    if (!ctx || ctx.state === "running") return;
    const resume = function () {
      ctx.resume();
      ["pointerup", "touchend", "keydown"].forEach(function (t) { document.removeEventListener(t, resume, true); });
    };
    ["pointerup", "touchend", "keydown"].forEach(function (t) { document.addEventListener(t, resume, true); });
  }
  function setHidden(hidden) {
    if (hidden === page.hidden) return;
    page.hidden = hidden;
    const ctx = audioContext();
    if (hidden) {
      if (ctx && ctx.state === "running") ctx.suspend();
      page.save();
    } else if (ctx) {
      ctx.resume().then(resumeAudioOnGesture, resumeAudioOnGesture);  // some browsers want a tap first
    }
    if (page.ready) Module.ccall("kiclash_page_visibility", null, ["number"], [hidden ? 1 : 0]);
  }
  document.addEventListener("visibilitychange", function () { setHidden(document.visibilityState === "hidden"); });
  window.addEventListener("pagehide", function () { setHidden(true); });
  window.addEventListener("pageshow", function () { if (document.visibilityState !== "hidden") setHidden(false); });

  // ---------------------------------------------------------------- safe area
  // The notch and rounded corners as CSS pixels (window pixels to the game), read from a probe
  // padded by env(safe-area-inset-*); given at start as a flag and again after every resize.
  function safeArea() {
    let probe = document.getElementById("safe-area-probe");
    if (!probe) {
      probe = document.createElement("div");
      probe.id = "safe-area-probe";
      probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
      document.body.appendChild(probe);
    }
    const s = getComputedStyle(probe);
    return [s.paddingLeft, s.paddingRight, s.paddingTop, s.paddingBottom].map(function (v) {
      return Math.max(0, Math.min(4096, Math.round(parseFloat(v) || 0)));
    });
  }
  page.safeArea = safeArea;
  const insets = safeArea();
  if (insets.some(function (v) { return v > 0; })) Module.arguments.push("--safe-area", insets.join(","));
  window.addEventListener("resize", function () {
    if (page.ready) Module.ccall("kiclash_page_safe_area", null, ["number", "number", "number", "number"], safeArea());
  });

  // ---------------------------------------------------------------- touch and fullscreen
  // No browser gesture gets between the thumbs and the game.
  const stop = function (e) { if (e.cancelable) e.preventDefault(); };
  ["touchmove", "gesturestart", "gesturechange", "dblclick", "contextmenu", "selectstart"].forEach(function (t) {
    document.addEventListener(t, stop, { passive: false });
  });
  // The first tap asks for fullscreen and, where the browser allows, a landscape lock.
  function firstTap() {
    document.removeEventListener("touchend", firstTap, true);
    document.removeEventListener("pointerup", firstTap, true);
    const root = document.documentElement;
    const lock = function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock("landscape").catch(function () {});
    };
    if (!document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: "hide" }).then(lock, function () {});
    } else {
      lock();
    }
    page.firstTapDone = true;
  }
  document.addEventListener("touchend", firstTap, true);
  document.addEventListener("pointerup", firstTap, true);

  // ---------------------------------------------------------------- resolution
  // The canvas is backed at the device's pixel ratio (SDL reads window.devicePixelRatio). A
  // device that cannot fill that many pixels at full speed (the median frame of a two-second
  // spell slower than 50 a second) steps down half a pixel per point at a time, never below 2,
  // so text stays sharp and the battle smooth. It never steps back up: no see-saw.
  const FLOOR_RATIO = 2, SLOW_FRAME_MS = 20, SPELL_MS = 2000, SPELL_FRAMES = 30;
  const ratioOf = (function () {
    const own = Object.getOwnPropertyDescriptor(window, "devicePixelRatio") ||
      Object.getOwnPropertyDescriptor(Window.prototype, "devicePixelRatio");
    if (!own || !own.get || !own.configurable) return null;
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true, get: function () { return Math.min(own.get.call(window) || 1, page.ratioCap); },
    });
    return function () { return own.get.call(window) || 1; };
  })();
  page.ratioCap = Infinity;
  let spell = [], spellMs = 0, lastFrameAt = 0;
  function followFrameRate() {
    const now = performance.now();
    const gap = now - lastFrameAt;
    lastFrameAt = now;
    if (!ratioOf || page.hidden || gap > 1000) { spell = []; spellMs = 0; return; }  // a pause is no slow frame
    spell.push(gap);
    spellMs += gap;
    if (spellMs < SPELL_MS || spell.length < SPELL_FRAMES) return;
    spell.sort(function (a, b) { return a - b; });
    const median = spell[spell.length >> 1];
    spell = [];
    spellMs = 0;
    const ratio = Math.min(ratioOf(), page.ratioCap), floor = Math.min(ratioOf(), FLOOR_RATIO);
    if (median <= SLOW_FRAME_MS || ratio <= floor) return;
    page.ratioCap = Math.max(floor, ratio - 0.5);
    window.dispatchEvent(new Event("resize"));  // SDL sizes the canvas again on a resize
  }

  // ---------------------------------------------------------------- frames and automation
  Module.onRuntimeInitialized = function () {
    performance.mark("kiclash-code-in");  // the code compiled and the data unpacked: main() is next
    page.ready = true;
    const loading = document.getElementById("loading");
    if (loading) loading.remove();
    keepOffline();
  };
  // The frames' own work (the game's code and the drawing calls it makes), for the benchmarks.
  page.workMs = 0;
  let workStart = 0;
  Module.preMainLoop = function () { workStart = performance.now(); };
  Module.postMainLoop = function () { page.workMs += performance.now() - workStart; };
  page.drawn = 0;  // of them, frames that drew (a frame at rest leaves the canvas as it is)
  page.resting = false;  // the game rests: its frames come from a timer, slower than the display's
  page.framed = function (drew, resting) {  // after every frame the game runs
    if (drew) page.drawn++;
    page.resting = resting;
    if (++page.frames === 1) performance.mark("kiclash-first-frame");
    if (resting) lastFrameAt = 0;  // a resting frame's pace says nothing of the device's speed
    else followFrameRate();
  };
  // One JSON line in, the driver's reply out: the same commands as the desktop's --automation.
  window.kiclashAutomation = function (line) {
    if (!page.ready) return JSON.stringify({ ok: false, error: "the game has not started" });
    return Module.ccall("kiclash_automation", "string", ["string"], [String(line)]);
  };

  window.kiclashToPage = function (x, y) {
    const at = Module.ccall("kiclash_canvas_to_page", "number", ["number", "number"], [x, y]) >> 2;
    return [HEAPF32[at], HEAPF32[at + 1]];
  };

  // ---------------------------------------------------------------- offline
  // The worker is registered once the code and the data are in and the page has loaded: its
  // install then finds every file in the browser's cache, and a first visit fetches each once.
  let loaded = document.readyState === "complete", started = false;
  function keepOffline() {
    started = true;
    if (!loaded || !("serviceWorker" in navigator) || location.protocol === "file:") return;
    navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("no offline copy: " + e); });
  }
  window.addEventListener("load", function () {
    loaded = true;
    if (started) keepOffline();
  });
})();
