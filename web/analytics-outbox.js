// The browser's analytics delivery: the game's event lines kept in an IndexedDB outbox and
// posted in batches to the studio's ClickHouse, deleted only once it answered 2xx.
"use strict";

(function () {
  const kDatabase = "spellstride-analytics";
  const kLines = "outbox";
  const kMeta = "meta";
  // A keepalive request may carry 64 KB, counting every one still in flight: one at a time,
  // under that.
  const kBatchBytes = 60 * 1024;
  const kLongestLine = 16 * 1024;
  const kAnswerBytes = 4096;     // of an error answer, for the console; the rest is not read
  const kRequestTimeout = 20_000;
  const kLongestEndpoint = 2048;  // as the native game
  const kFirstRetry = 1000;
  const kLongestRetry = 60_000;

  const warn = (text) => console.warn("OUTBOX: " + text);

  // The address to post to: the endpoint with the insert added, and the user and password of
  // an address like https://user:secret@host/ moved into the query, where ClickHouse reads them
  // (fetch refuses an address that carries them). Null when it is no http(s) address.
  function insertAddress(endpoint, table) {
    if (endpoint.length > kLongestEndpoint) return null;
    let url;
    try {
      url = new URL(endpoint);
    } catch (e) {
      return null;
    }
    if (url.protocol !== "https:" && url.protocol !== "http:") return null;
    if (url.username) url.searchParams.set("user", decodeURIComponent(url.username));
    if (url.password) url.searchParams.set("password", decodeURIComponent(url.password));
    url.username = "";
    url.password = "";
    // As the native game: a newer game's fields are skipped by an older table.
    if (!url.searchParams.has("query")) {
      url.searchParams.set("input_format_skip_unknown_fields", "1");
      url.searchParams.set("query", `INSERT INTO ${table} FORMAT JSONEachRow`);
    }
    // The page and ClickHouse are on different origins: its answer must allow us to read it.
    url.searchParams.set("add_http_cors_header", "1");
    return url.href;
  }

  // What the console may show of an endpoint: never its password or query.
  function shownAddress(endpoint) {
    try {
      const url = new URL(endpoint);
      return url.origin + url.pathname;
    } catch (e) {
      return "(not an address)";
    }
  }

  // Lines in IndexedDB under keys that sort oldest first; every call resolves, a failure
  // makes the store memory only (the lines in hand are still sent).
  function openDatabase() {
    return new Promise(function (resolve, reject) {
      if (typeof indexedDB === "undefined" || !indexedDB) return reject(new Error("IndexedDB is not available"));
      const open = indexedDB.open(kDatabase, 1);
      open.onupgradeneeded = function () {
        open.result.createObjectStore(kLines);
        open.result.createObjectStore(kMeta);
      };
      open.onsuccess = function () { resolve(open.result); };
      open.onerror = function () { reject(open.error || new Error("IndexedDB refused to open")); };
      open.onblocked = function () { reject(new Error("IndexedDB is blocked by another tab")); };
    });
  }

  function request(store, make) {
    return new Promise(function (resolve, reject) {
      const r = make(store);
      r.onsuccess = function () { resolve(r.result); };
      r.onerror = function () { reject(r.error); };
    });
  }

  function readKept(db) {
    const tx = db.transaction([kLines, kMeta], "readonly");
    return Promise.all([
      request(tx.objectStore(kLines), (s) => s.getAllKeys()),
      request(tx.objectStore(kLines), (s) => s.getAll()),
      request(tx.objectStore(kMeta), (s) => s.get("dropped")),
    ]).then(([keys, lines, dropped]) => ({ entries: keys.map((key, i) => ({ key, line: lines[i] })), dropped: dropped || 0 }));
  }

  // Time first, so keys sort oldest first; the event id after it keeps two tabs' keys apart.
  let lastTime = 0;
  function newKey(line) {
    lastTime = Math.max(Date.now(), lastTime + 1);
    let id = "";
    try { id = JSON.parse(line).eventId || ""; } catch (e) {}
    return String(lastTime).padStart(15, "0") + "-" + (id || Math.random().toString(36).slice(2));
  }

  // options: endpoint, table, cap (most lines kept), batchLines, batchSeconds, droppedLine
  // (count -> the line that reports dropped events, or null).
  function create(options) {
    const address = insertAddress(options.endpoint, options.table);
    const shown = shownAddress(options.endpoint);
    const state = { entries: [], dropped: 0, sent: 0, failures: 0, sending: false, storage: "opening" };
    let db = null;
    let writes = Promise.resolve();  // IndexedDB writes, in the order they were made
    let batchTimer = null;
    let retryTimer = null;
    let retryDelay = kFirstRetry;

    if (!address) warn(`the analytics endpoint ${shown} is no http or https address (of at most 2048 bytes); nothing is sent`);

    function write(what) {
      if (!db) return;
      writes = writes.then(function () {
        return new Promise(function (resolve) {
          if (!db) return resolve();
          let tx;
          try {
            tx = db.transaction([kLines, kMeta], "readwrite");
            what(tx.objectStore(kLines), tx.objectStore(kMeta));
          } catch (e) {
            // A full store may refuse at once (QuotaExceededError), before any event.
            storageLost(e);
            return resolve();
          }
          tx.oncomplete = resolve;
          tx.onabort = tx.onerror = function () {
            storageLost(tx.error);
            resolve();
          };
        });
      });
    }

    // Full or taken away: the lines in hand are still sent, only a reload loses them.
    function storageLost(error) {
      if (!db) return;
      db = null;
      state.storage = "memory";
      warn(`IndexedDB failed (${error && error.message ? error.message : error}); unsent analytics events are kept in memory only`);
    }

    function keepBounded() {
      const over = state.entries.length - options.cap;
      if (over <= 0) return;
      const gone = state.entries.splice(0, over);
      state.dropped += over;
      const dropped = state.dropped;
      write(function (lines, meta) {
        for (const e of gone) lines.delete(e.key);
        meta.put(dropped, "dropped");
      });
    }

    function add(line) {
      if (line.length > kLongestLine) return warn(`an analytics event of ${line.length} bytes is too long to send; it was dropped`);
      const entry = { key: newKey(line), line: line };
      state.entries.push(entry);
      write((lines) => lines.put(entry.line, entry.key));
      keepBounded();
      if (state.entries.length >= options.batchLines) send(false);
      else if (!batchTimer) batchTimer = setTimeout(function () { batchTimer = null; send(false); }, options.batchSeconds * 1000);
    }

    // The oldest lines that fit one request, with the dropped count's line first when there is one.
    function nextBatch() {
      const batch = [];
      let bytes = 0;
      const report = state.dropped > 0 ? options.droppedLine(state.dropped) : null;
      if (report) bytes += report.length + 1;
      for (const e of state.entries) {
        if (batch.length >= options.batchLines || bytes + e.line.length + 1 > kBatchBytes) break;
        batch.push(e);
        bytes += e.line.length + 1;
      }
      return { entries: batch, dropped: report ? state.dropped : 0, body: (report ? [report] : []).concat(batch.map((e) => e.line)).join("\n") + "\n" };
    }

    // At most kAnswerBytes of what the server said, for the console.
    async function answerText(response) {
      if (!response.body) return "";
      const reader = response.body.getReader();
      const chunks = [];
      let size = 0;
      while (size < kAnswerBytes) {
        const { done, value } = await reader.read();
        if (done) break;
        chunks.push(value);
        size += value.length;
      }
      reader.cancel().catch(function () {});
      const all = new Uint8Array(size);
      let at = 0;
      for (const c of chunks) { all.set(c, at); at += c.length; }
      return new TextDecoder().decode(all.subarray(0, kAnswerBytes));
    }

    // A batch sent on leaving may overlap one in flight: what is gone already counts once.
    function delivered(batch) {
      const sent = new Set(batch.entries.map((e) => e.key));
      const before = state.entries.length;
      state.entries = state.entries.filter((e) => !sent.has(e.key));
      state.sent += before - state.entries.length;
      state.dropped = Math.max(0, state.dropped - batch.dropped);
      const dropped = state.dropped;
      write(function (lines, meta) {
        for (const key of sent) lines.delete(key);
        meta.put(dropped, "dropped");
      });
      retryDelay = kFirstRetry;
    }

    function retryLater(why) {
      state.failures++;
      if (state.failures === 1 || state.failures % 20 === 0) warn(`could not send analytics events to ${shown} (${why}); they are kept and sent again later`);
      clearTimeout(retryTimer);
      retryTimer = setTimeout(function () { retryTimer = null; send(false); }, retryDelay * (0.75 + Math.random() / 2));
      retryDelay = Math.min(retryDelay * 2, kLongestRetry);
    }

    // One request at a time while the page stays. `leaving`: the page is going, and a request
    // in flight goes with it, so the waiting lines go again with `keepalive`, which outlives the
    // page (the table counts a line that arrives twice once). Only then: a keepalive request
    // holds the page's 64 KB until it ends, which a server that never answers would take.
    async function send(leaving) {
      clearTimeout(batchTimer);
      batchTimer = null;
      if (!address || (state.sending && !leaving) || state.storage === "opening") return;
      const batch = nextBatch();
      if (batch.entries.length === 0 && batch.dropped === 0) return;
      if (!leaving) state.sending = true;
      const abort = new AbortController();
      const timeout = setTimeout(function () { abort.abort(); }, kRequestTimeout);
      try {
        // A text body and no headers of our own: a simple request, so no preflight, which
        // ClickHouse does not answer. A redirect is refused rather than followed with the events.
        const response = await fetch(address, { method: "POST", body: batch.body, keepalive: leaving, redirect: "error",
          credentials: "omit", cache: "no-store", referrerPolicy: "no-referrer", signal: abort.signal });
        if (response.ok) {
          response.body?.cancel().catch(function () {});
          delivered(batch);
        } else {
          retryLater(`HTTP ${response.status}: ${(await answerText(response)).trim().slice(0, 200)}`);
        }
      } catch (e) {
        retryLater(abort.signal.aborted ? "no answer in time" : e.message);
      } finally {
        clearTimeout(timeout);
        if (!leaving) state.sending = false;
      }
      if (!leaving && !retryTimer && state.entries.length >= options.batchLines) send(false);
      else if (!leaving && !retryTimer && state.entries.length > 0 && !batchTimer) {
        batchTimer = setTimeout(function () { batchTimer = null; send(false); }, options.batchSeconds * 1000);
      }
    }

    // What an earlier visit left unsent goes first, before this visit's lines.
    openDatabase().then(function (opened) {
      db = opened;
      db.onversionchange = function () { db.close(); storageLost(new Error("the database was replaced")); };
      return readKept(db).then(function (kept) {
        state.entries = kept.entries.concat(state.entries);
        state.dropped += kept.dropped;
        state.storage = "indexeddb";
        for (const e of state.entries.slice(kept.entries.length)) write((lines) => lines.put(e.line, e.key));
        keepBounded();
      });
    }).catch(function (e) {
      db = null;
      state.storage = "memory";
      warn(`IndexedDB is not available (${e && e.message ? e.message : e}); unsent analytics events are kept in memory only`);
    }).then(function () {
      if (state.entries.length > 0 || state.dropped > 0) send(false);
    });

    // Hiding comes before pagehide when a tab closes: one send for the two.
    let leaving = null;
    const leave = function () {
      if (leaving || (state.entries.length === 0 && state.dropped === 0)) return;
      leaving = send(true).finally(function () { leaving = null; });
    };
    window.addEventListener("pagehide", leave);
    document.addEventListener("visibilitychange", function () { if (document.hidden) leave(); });
    window.addEventListener("online", function () {
      clearTimeout(retryTimer);
      retryTimer = null;
      retryDelay = kFirstRetry;
      send(false);
    });

    return { add: add, state: state, flush: function () { send(false); } };
  }

  // With analytics turned off nothing is kept: an outbox an earlier visit left goes.
  function forget() {
    if (typeof indexedDB !== "undefined" && indexedDB) indexedDB.deleteDatabase(kDatabase);
  }

  window.SpellstrideOutbox = { create: create, forget: forget, insertAddress: insertAddress, shownAddress: shownAddress };
})();
