// Boots spellstride.js: checks for WebGL 2 first, shows storage problems and the game's
// console lines (analytics included) on the page, keeps the page from scrolling, and once
// the game runs has the service worker keep its files for visits without the network and
// takes a new build between levels.
"use strict";

(function () {
  const status = document.getElementById("status");
  const notice = document.getElementById("notice");
  const canvas = document.getElementById("canvas");
  // Everything the game printed, for people and for the browser tests.
  const log = [];
  window.spellstrideLog = log;

  function fail(text) {
    status.textContent = text;
    canvas.hidden = true;
  }

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  // Pull-to-refresh and page scrolling start from touchmove; the canvas handles its own.
  document.addEventListener("touchmove", function (e) { e.preventDefault(); }, { passive: false });
  document.addEventListener("gesturestart", function (e) { e.preventDefault(); });
  document.addEventListener("contextmenu", function (e) { e.preventDefault(); });

  // Only a secure context (https, or localhost) has service workers; elsewhere the page
  // simply needs the network each time.
  const worker = navigator.serviceWorker;
  function keepFilesOffline() {
    worker.register("service-worker.js").catch(function (e) {
      log.push("service worker: " + e.message);
    });
  }
  // One session runs one build's files, which do not fit another's: a new build found at a
  // level start waits, and is taken at a later scene start (between levels, before the next
  // is played), the page then starting again, all from the new build.
  let newBuild = false;
  let startingAgain = false;
  // Once the last save is in IndexedDB (the storage back end's flags): a page that goes need
  // not be let finish writing.
  function startAgain() {
    if (startingAgain) return;
    startingAgain = true;
    (function whenSaved() {
      if (Module.spellstrideSyncing || Module.spellstrideSyncAgain) return setTimeout(whenSaved, 50);
      location.reload();
    })();
  }
  function takeNewBuild(waiting) {
    Module.pauseMainLoop();
    waiting.addEventListener("statechange", function () {
      if (waiting.state === "activated") startAgain();
      if (waiting.state === "redundant") Module.resumeMainLoop();
    });
    waiting.postMessage("SKIP_WAITING");
  }
  function atSceneStart() {
    if (newBuild) return startAgain();
    worker.getRegistration().then(function (registration) {
      if (!registration) return;
      if (registration.waiting && worker.controller) return takeNewBuild(registration.waiting);
      return registration.update();
    }).catch(function (e) {
      log.push("service worker: " + e.message);
    });
  }
  // Another tab took the new build: now if the game has not started, else at a scene start.
  if (worker && worker.controller) {
    worker.addEventListener("controllerchange", function () {
      if (!window.spellstrideFirstFrame) startAgain();
      newBuild = true;
    });
  }
  // A browser may clear a site's storage when space runs short, unless asked to keep it.
  function keepProgress() {
    if (!navigator.storage || !navigator.storage.persist) return;
    navigator.storage.persist().then(function (kept) {
      log.push(kept ? "storage: kept" : "storage: the browser may clear it when short of space");
    });
  }

  if (!hasWebGL2()) {
    fail("Spellstride needs WebGL 2, which this browser does not offer. " +
         "Try a current Chrome, Firefox or Safari, or turn on hardware acceleration.");
    window.spellstrideState = "no-webgl2";
    return;
  }

  // The studio's settings for this site, beside the page (README: "Analytics from the
  // browser"): the same keys as the native settings.json, read the same way. Missing, analytics
  // stays on with no endpoint, so nothing is sent; unreadable, it is off, as the studio may
  // have meant; a slow file does not hold the game long.
  function readSiteSettings() {
    const defaults = { analytics: true, analyticsEndpoint: "" };
    const off = { analytics: false, analyticsEndpoint: "" };
    const abort = new AbortController();
    const timeout = setTimeout(function () { abort.abort(); }, 3000);
    return fetch("settings.json", { cache: "no-cache", signal: abort.signal }).then(function (response) {
      if (response.status === 404) return defaults;
      if (!response.ok) throw new Error("HTTP " + response.status);
      return response.json().then(function (json) {
        if (json === null || typeof json !== "object" || Array.isArray(json)) throw new Error("it is no JSON object");
        if ("analytics" in json && typeof json.analytics !== "boolean") throw new Error("\"analytics\" must be true or false");
        if ("analyticsEndpoint" in json && typeof json.analyticsEndpoint !== "string") throw new Error("\"analyticsEndpoint\" must be a text");
        return Object.assign(defaults, json);
      });
    }).catch(function (e) {
      console.warn("settings.json: " + (abort.signal.aborted ? "no answer in time" : e.message) + "; analytics off");
      return off;
    }).finally(function () { clearTimeout(timeout); });
  }

  // The game hands each analytics event line to Module.onAnalyticsEvent: into the outbox
  // when there is an endpoint, otherwise only the game's own console lines tell of it.
  let outbox = null;
  function startAnalytics(settings) {
    Module.spellstrideAnalytics = settings.analytics;
    if (!settings.analytics) return window.SpellstrideOutbox.forget();
    if (!settings.analyticsEndpoint) return;
    outbox = window.SpellstrideOutbox.create({ endpoint: settings.analyticsEndpoint, table: "events",
      cap: 10000, batchLines: 50, batchSeconds: 10, droppedLine: function (count) {
        // Made by the game, with its install and session: until it runs, the count waits.
        if (!Module.calledRun) return null;
        return Module.ccall("spellstride_analytics_dropped", "string", ["number"], [count]) || null;
      } });
    window.spellstrideOutbox = outbox.state;
  }
  const settingsRead = readSiteSettings();

  // ?scene=GlyphAuthoring opens another scene than the boot scene; ?record=1 records the
  // session, offered as a file when the page is left or hidden, or on Shift+R.
  const query = new URLSearchParams(location.search);
  const scene = query.get("scene");
  const record = query.get("record") === "1";
  // The engine's log lines carry their level ("warning: ", "error: "; none for info), and an
  // abort is emscripten's own error.
  function consoleFor(text) {
    if (text.startsWith("error: ") || text.startsWith("Aborted(")) return console.error;
    if (text.startsWith("warning: ")) return console.warn;
    return console.info;
  }

  window.Module = {
    canvas: canvas,
    arguments: (scene ? ["--scene", scene] : []).concat(record ? ["--record"] : []),
    print: function (text) {
      log.push(text);
      console.info(text);
    },
    printErr: function (text) {
      log.push(text);
      consoleFor(text)(text);
    },
    onRuntimeInitialized: function () {
      document.getElementById("version").textContent = "v" + Module.ccall("spellstride_version", "string", [], []);
    },
    onStorageProblem: function (reason) {
      notice.textContent = "Saving is not possible here (" + reason + "): you can play, but progress will not be kept.";
      notice.hidden = false;
      window.spellstrideStorageProblem = reason;
    },
    onStorageSynced: function () {
      window.spellstrideSyncs = (window.spellstrideSyncs || 0) + 1;
    },
    onFirstFrame: function () {
      status.textContent = "";
      window.spellstrideFirstFrame = performance.now();
      window.spellstrideState = "running";
      // Not before: the worker's downloads would compete with the game's first start.
      if (worker) keepFilesOffline();
      keepProgress();
    },
    onSceneStart: function () {
      if (worker) atSceneStart();
    },
    onFatal: function (text) {
      fail("Spellstride cannot run here: " + text + ".");
      window.spellstrideState = "failed";
    },
    setStatus: function (text) {
      if (text && !window.spellstrideFirstFrame) status.textContent = text;
    },
    monitorRunDependencies: function () {},
    // The game starts once the site's settings say whether it reports anything; the small file
    // is fetched while the game downloads, so it seldom holds anything up.
    preRun: [function () {
      Module.addRunDependency("site-settings");
      settingsRead.then(function (settings) {
        startAnalytics(settings);
        Module.removeRunDependency("site-settings");
      });
    }],
    onAnalyticsEvent: function (line) {
      if (outbox) outbox.add(line);
    },
  };
  window.addEventListener("error", function (e) {
    log.push("error: " + e.message);
  });

  // Replays with `spellstride --headless --replay FILE` (README: "Recording a session").
  function offerRecording() {
    if (!window.spellstrideFirstFrame) return;
    const text = Module.ccall("spellstride_recording", "string", [], []);
    if (!text) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type: "application/x-ndjson" }));
    link.download = "spellstride-session.jsonl";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60_000);
  }
  if (record) {
    document.addEventListener("keydown", function (e) { if (e.key === "R" && e.shiftKey) offerRecording(); });
    document.addEventListener("visibilitychange", function () { if (document.hidden) offerRecording(); });
    window.addEventListener("pagehide", offerRecording);
  }

  const script = document.createElement("script");
  script.src = "spellstride.js";
  script.onerror = function () { fail("The game could not be downloaded."); };
  document.body.appendChild(script);
})();
