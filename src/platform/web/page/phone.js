// The page's half of the game as a phone app (after page.js, before main()). Sections: back,
// sound on the first touch, the screen kept on, sharpness, the storage kept for good, install,
// a new version, save files.
(function () {
  "use strict";
  const page = Module.kiclashPage;
  const phone = {
    backs: 0, updateReady: false, persisted: false, persistAsked: false, installed: false,
  };
  Module.kiclashPhone = window.kiclashPhone = phone;
  function call(name, types, args) {
    if (page.ready) Module.ccall(name, null, types || [], args || []);
  }

  // ---------------------------------------------------------------- back
  // After the first tap the page keeps a history entry of its own on top. The browser's back (a
  // phone's back gesture) takes the page down to the entry below: the entry is put back at once
  // and the game gets the back key, so back alone never leaves the game. The first tap is what
  // lets the entry count: one made without a tap is skipped by the browser's back.
  const OURS = "kiclash";
  function ownEntry() { return !!(history.state && history.state[OURS]); }
  function keepEntry() {
    if (ownEntry()) return;
    const state = {};
    state[OURS] = 1;
    history.pushState(state, "");
  }
  function firstTap() {
    ["touchend", "click", "keydown"].forEach(function (t) { document.removeEventListener(t, firstTap, true); });
    keepEntry();
  }
  ["touchend", "click", "keydown"].forEach(function (t) { document.addEventListener(t, firstTap, true); });
  window.addEventListener("popstate", function () {
    if (ownEntry()) return;  // forward onto our own entry: nothing was left
    keepEntry();
    phone.backs++;
    call("kiclash_page_back");
  });

  // ---------------------------------------------------------------- sound on the first touch
  // Some phone browsers unlock sound only on the end of a touch or on a click, not on its start.
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  function unlockAudio() {
    const ctx = audioContext();
    if (ctx && ctx.state !== "running" && !page.hidden) ctx.resume().catch(function () {});
  }
  ["touchstart", "touchend", "click", "keydown"].forEach(function (t) {
    document.addEventListener(t, unlockAudio, true);
  });

  // ---------------------------------------------------------------- the screen kept on
  // A screen wake lock while the game asks for one (a battle being fought).
  let wantAwake = false, lock = null, asking = false;
  function askLock() {
    if (!wantAwake || lock || asking || document.visibilityState !== "visible") return;
    if (!navigator.wakeLock || !navigator.wakeLock.request) return;  // no wake lock here: nothing breaks
    asking = true;
    navigator.wakeLock.request("screen").then(function (sentinel) {
      asking = false;
      if (!wantAwake) { sentinel.release().catch(function () {}); return; }
      lock = sentinel;
      sentinel.addEventListener("release", function () { if (lock === sentinel) lock = null; });
    }, function () { asking = false; });
  }
  phone.keepScreenOn = function (on) {
    wantAwake = on;
    if (on) { askLock(); return; }
    if (lock) {
      const held = lock;
      lock = null;
      held.release().catch(function () {});
    }
  };
  phone.screenKeptOn = function () { return !!lock && !lock.released; };
  // Hidden, the browser lets the lock go and the game pauses its battle: nothing is wanted until
  // the game asks again.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") phone.keepScreenOn(false);
  });

  // ---------------------------------------------------------------- sharpness
  // At most 2 pixels a point unless the player picks "Sharp": a phone of 3 fills 2.25 times the
  // pixels of 2 for little a thumb sees. The step-down of a slow device (page.js) stays.
  const SHARP_OFF_RATIO = 2;
  page.ratioCap = SHARP_OFF_RATIO;
  // The screen's own density (devicePixelRatio reads the capped one): CSS's resolution is the real.
  phone.sharpMatters = function () {
    return matchMedia("(min-resolution: " + (SHARP_OFF_RATIO + 0.01) + "dppx)").matches;
  };
  phone.setSharp = function (sharp) {
    const cap = sharp ? Infinity : SHARP_OFF_RATIO;
    if (cap === page.ratioCap) return;
    page.ratioCap = cap;
    window.dispatchEvent(new Event("resize"));  // SDL sizes the canvas again on a resize
  };

  // ---------------------------------------------------------------- the storage kept for good
  // Browsers may clear a site's storage (after days without a visit, or when space runs low)
  // unless it is persistent. The browser grants that only on a gesture, so it is asked for at
  // the first save made while a tap is fresh.
  if (navigator.storage && navigator.storage.persisted) {
    navigator.storage.persisted().then(function (kept) { phone.persisted = kept; }, function () {});
  }
  function tapFresh() {
    return navigator.userActivation ? navigator.userActivation.isActive : performance.now() - lastTap < 1000;
  }
  let lastTap = -Infinity;
  ["touchend", "click", "keydown"].forEach(function (t) {
    document.addEventListener(t, function () { lastTap = performance.now(); }, true);
  });
  function askPersist() {
    if (phone.persisted || phone.persistAsked || !tapFresh()) return;
    if (!navigator.storage || !navigator.storage.persist) return;
    phone.persistAsked = true;
    navigator.storage.persist().then(function (kept) { phone.persisted = kept; }, function () {});
  }
  const save = page.save;
  page.save = function () {
    if (!page.storageProblem && !page.readOnly) askPersist();
    return save.apply(this, arguments);
  };
  phone.storageState = function () {
    if (page.storageProblem || page.readOnly) return 2;
    return phone.persisted || phone.installed ? 0 : 1;
  };

  // ---------------------------------------------------------------- install
  let prompt = null;
  window.addEventListener("beforeinstallprompt", function (e) {
    e.preventDefault();  // offered in the settings, not as the browser's own banner
    prompt = e;
  });
  window.addEventListener("appinstalled", function () { phone.installed = true; prompt = null; });
  // Read as the page loads: the first tap's own fullscreen later matches "fullscreen" too.
  const launchedInstalled = ["fullscreen", "standalone", "minimal-ui"].some(function (m) {
    return matchMedia("(display-mode: " + m + ")").matches;
  }) || navigator.standalone === true;
  phone.installState = function () {
    if (phone.installed || launchedInstalled) return 3;
    return prompt ? 1 : 2;
  };
  phone.installHowTo = function () {
    const apple = /iPhone|iPad|iPod/.test(navigator.userAgent) ||
      (navigator.platform === "MacIntel" && navigator.maxTouchPoints > 1);
    return apple ? "To install: tap Share, then Add to Home Screen"
      : "To install: open the browser's menu and choose Add to Home screen";
  };
  phone.install = function () {
    if (!prompt) return;
    const offered = prompt;
    prompt = null;  // a prompt is shown once
    offered.prompt();
    offered.userChoice.then(function (choice) { if (choice.outcome === "accepted") phone.installed = true; }, function () {});
  };

  // ---------------------------------------------------------------- a new version
  // A new build's worker installs every file beside the running copy and waits. The game offers
  // a restart on its home screen; the restart saves, lets the new worker take over and reloads, so
  // the page runs the new files whole. A visit that finds one waiting from before takes it first.
  const UPDATE_EVERY_MS = 30 * 60 * 1000;
  function watch(registration) {
    phone.registration = registration;
    const ready = function () {
      if (registration.waiting && navigator.serviceWorker.controller) phone.updateReady = true;
    };
    ready();
    registration.addEventListener("updatefound", function () {
      const worker = registration.installing;
      if (worker) worker.addEventListener("statechange", ready);
    });
  }
  phone.checkForUpdate = function () {
    return phone.registration ? phone.registration.update().catch(function () {}) : Promise.resolve();
  };
  phone.restartForUpdate = function () {
    const registration = phone.registration;
    if (!registration || !registration.waiting) return;
    navigator.serviceWorker.addEventListener("controllerchange", function () { location.reload(); });
    const go = function () { if (registration.waiting) registration.waiting.postMessage("kiclash-activate"); };
    if (!page.mounted || page.readOnly || typeof FS === "undefined") { go(); return; }
    FS.syncfs(false, go);  // the profile in IndexedDB first: a reload does not wait for a save
  };
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.getRegistration().then(function (registration) {
      if (!registration) {
        navigator.serviceWorker.ready.then(watch);
        return;
      }
      if (registration.waiting && navigator.serviceWorker.controller && !page.ready) {
        // Left waiting by an earlier visit: nothing is played yet, so the new version starts now.
        navigator.serviceWorker.addEventListener("controllerchange", function () { location.reload(); });
        registration.waiting.postMessage("kiclash-activate");
        return;
      }
      watch(registration);
    }, function () {});
    setInterval(phone.checkForUpdate, UPDATE_EVERY_MS);
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "visible") phone.checkForUpdate();
    });
  }

  // ---------------------------------------------------------------- save files
  phone.download = function (name, text) {
    const url = URL.createObjectURL(new Blob([text], { type: "application/json" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    phone.lastDownload = name;
    return "your downloads as " + name;
  };
  function megabytes(bytes) { return (bytes / (1024 * 1024)).toFixed(1) + " MB"; }
  phone.pickFile = function (maxBytes) {
    const input = document.createElement("input");
    input.type = "file";
    input.accept = ".json,application/json";
    input.style.display = "none";
    document.body.appendChild(input);
    const answer = function (text, error) {
      input.remove();
      call("kiclash_page_file", ["string", "string"], [text, error]);
    };
    input.addEventListener("change", function () {
      const file = input.files && input.files[0];
      if (!file) { input.remove(); return; }
      if (file.size > maxBytes) {  // refused unread
        answer("", "the file is " + megabytes(file.size) + "; a save is at most " + megabytes(maxBytes));
        return;
      }
      file.text().then(function (text) { answer(text, ""); },
        function (e) { answer("", "the file could not be read (" + (e && e.message || e) + ")"); });
    });
    input.addEventListener("cancel", function () { input.remove(); });
    input.click();
  };
})();
