// Browser tests of the web build in Debian's chromium on an emulated phone: boot, a glyph
// drawn with real touch events, the save surviving a reload (and opening natively), the
// analytics lines on the page, and the messages for a browser without WebGL 2 or storage.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { artifacts, launchChromium, phone, serveSite } from "./harness.mjs";

const nativeGame = process.env.SPELLSTRIDE_BIN;  // the native spellstride, for `save show`
const screen = { width: 1080, height: 1920 };

let server;
let origin;
let browser;

before(async () => {
  fs.mkdirSync(artifacts, { recursive: true });
  ({ server, origin } = await serveSite());
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// ---- page helpers ----

const hook = (page, name, type = "number") => page.evaluate(([n, t]) => Module.ccall(n, t, [], []), [name, type]);
const hookJson = async (page, name) => JSON.parse(await hook(page, name, "string"));

async function openGame(context) {
  const page = await context.newPage();
  await page.goto(origin);
  await page.waitForFunction(() => window.spellstrideState === "running", null, { timeout: 60_000 });
  return page;
}

async function nextFrame(page) {
  const now = await hook(page, "spellstride_frames");
  await page.waitForFunction((n) => Module.ccall("spellstride_frames", "number", [], []) > n, now, { polling: 5 });
}

// `fn` is a function or the text of an expression, evaluated in the page until true.
async function waitFor(page, what, timeout, fn, arg) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 50 });
  } catch (e) {
    await shot(page, `timeout-${what}`);
    const lines = await pageLog(page).catch(() => []);
    throw new Error(`waiting for ${what}: ${e.message}\nlast lines of the page's log:\n${lines.slice(-15).join("\n")}`);
  }
}

// Screen pixels (origin bottom left) to the page's CSS pixels over the canvas.
async function pageMapper(page) {
  const box = await page.locator("#canvas").boundingBox();
  return ([x, y]) => ({ x: box.x + (x / screen.width) * box.width, y: box.y + (1 - y / screen.height) * box.height });
}

// Through the polyline in `count` even steps, one touch move per game frame: about a second
// of drawing, a person's pace.
function resample(points, count = 24) {
  const lengths = [0];
  for (let i = 1; i < points.length; i++)
    lengths.push(lengths[i - 1] + Math.hypot(points[i][0] - points[i - 1][0], points[i][1] - points[i - 1][1]));
  const total = lengths[lengths.length - 1];
  const out = [];
  for (let k = 0, i = 1; k <= count; k++) {
    const at = (total * k) / count;
    while (i < points.length - 1 && lengths[i] < at) i++;
    const span = lengths[i] - lengths[i - 1] || 1;
    const t = Math.min(1, Math.max(0, (at - lengths[i - 1]) / span));
    out.push([points[i - 1][0] + (points[i][0] - points[i - 1][0]) * t, points[i - 1][1] + (points[i][1] - points[i - 1][1]) * t]);
  }
  return out;
}

// A finger along the points, each move as soon as the browser took the last one.
async function touchPath(page, cdp, points) {
  const toPage = await pageMapper(page);
  const send = (type, point) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: point ? [toPage(point)] : [] });
  await send("touchStart", points[0]);
  for (const point of points.slice(1)) await send("touchMove", point);
  await nextFrame(page);
  await send("touchEnd");
  await nextFrame(page);
}

// The left mouse button along the points: down, a move per point, up.
async function mousePath(page, cdp, points) {
  const toPage = await pageMapper(page);
  const send = (type, point, buttons) =>
    cdp.send("Input.dispatchMouseEvent", { type, ...toPage(point), button: "left", buttons, clickCount: 1 });
  await send("mousePressed", points[0], 1);
  for (const point of points.slice(1)) await send("mouseMoved", point, 1);
  await nextFrame(page);
  await send("mouseReleased", points[points.length - 1], 0);
  await nextFrame(page);
}

async function drawCounterSpell(page, draw) {
  await waitFor(page, "the counter-spell icon", 30_000,
    () => JSON.parse(Module.ccall("spellstride_counter_glyph", "string", [], [])).points !== null);
  const glyph = await hookJson(page, "spellstride_counter_glyph");
  const frames = await hook(page, "spellstride_frames");
  const started = Date.now();
  await draw(resample(glyph.points));
  await nextFrame(page);
  const cast = (await pageLog(page)).filter((l) => l.includes("Distance to closest enemy")).pop();
  console.log(`drew ${glyph.spell}: ${await hook(page, "spellstride_frames") - frames} frames in ${Date.now() - started} ms; ${cast}`);
  return glyph.spell;
}

// As a player would: each time a counter-spell shows, draw it, until a panel comes up; the
// level must be won.
async function winLevel(page, draw, picture) {
  const panelUp = () => JSON.parse(Module.ccall("spellstride_panel", "string", [], [])) !== null;
  const iconUp = () => JSON.parse(Module.ccall("spellstride_counter_glyph", "string", [], [])).points !== null;
  await waitFor(page, "a counter-spell or a panel", 30_000, `(${panelUp})() || (${iconUp})()`);
  while (!(await page.evaluate(panelUp))) {
    await drawCounterSpell(page, draw);
    // The icon stays up a moment after a hit: wait for it to go, or for the panel.
    await waitFor(page, "the icon to go", 20_000, `(${panelUp})() || !(${iconUp})()`);
    await waitFor(page, "a counter-spell or a panel", 30_000, `(${panelUp})() || (${iconUp})()`);
  }
  await shot(page, picture);
  const panel = await hookJson(page, "spellstride_panel");
  assert.equal(panel.panel, "won", (await pageLog(page)).slice(-25).join("\n"));
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(artifacts, `${name}.png`) }).catch(() => {});
}

const pageLog = (page) => page.evaluate(() => window.spellstrideLog.slice());
const analytics = (lines) => lines.filter((l) => l.startsWith("ANALYTICS: ")).map((l) => JSON.parse(l.slice(11)));

// ---- the game on a phone: one context, so its IndexedDB carries from test to test ----

let phoneContext;
let game;
let cdp;

test("the boot scene loads the first level on a phone, filling the screen upright", async () => {
  phoneContext = await browser.newContext(phone);
  game = await openGame(phoneContext);
  cdp = await phoneContext.newCDPSession(game);
  await waitFor(game, "Level1", 30_000, () => Module.ccall("spellstride_scene", "string", [], []) === "Level1");
  assert.equal(await hook(game, "spellstride_level"), 0);
  assert.ok(await hook(game, "spellstride_enemies_alive") > 0, "the first level has enemies");
  const box = await game.locator("#canvas").boundingBox();
  assert.ok(Math.abs(box.width / box.height - 9 / 16) < 0.01, `portrait 9:16, got ${box.width} x ${box.height}`);
  assert.ok(box.width >= phone.viewport.width - 1 || box.height >= phone.viewport.height - 1, "as large as the screen allows");
  await shot(game, "1-level1");
});

test("the analytics stand-ins' calls are printed in the page's log", async () => {
  const calls = analytics(await pageLog(game));
  const names = calls.map((c) => `${c.sdk}.${c.call}`);
  for (const expected of ["publisher_kit.SetUp", "social_events.Initialize", "social_events.ActivateApp", "publisher_kit.MissionStarted"])
    assert.ok(names.includes(expected), `${expected} in ${names.join(", ")}`);
  assert.equal(calls.find((c) => c.call === "MissionStarted").missionNumber, 1);
});

test("a glyph drawn with a finger on the canvas kills the first enemy", async () => {
  const before = await hook(game, "spellstride_enemies_alive");
  const spell = await drawCounterSpell(game, (points) => touchPath(game, cdp, points));
  await shot(game, "2-glyph-drawn");
  await waitFor(game, `the enemy killed by ${spell}`, 20_000,
    (n) => Module.ccall("spellstride_enemies_alive", "number", [], []) === n - 1, before);
  // Killed by the spell, not by running into the player.
  assert.equal(await hookJson(game, "spellstride_panel"), null, "no panel: the player lives on");
  assert.ok((await pageLog(game)).includes(`Recognized: ${spell}`) || (await pageLog(game)).some((l) => l.startsWith(`Recognized: ${spell},`)),
    `the canvas recognised ${spell}`);
  await shot(game, "3-first-enemy-dead");
});

test("winning the level saves it, and a reload starts at the saved level", async () => {
  await winLevel(game, (points) => touchPath(game, cdp, points), "4-level-won");
  const syncs = await game.evaluate(() => window.spellstrideSyncs || 0);
  await touchPath(game, cdp, [(await hookJson(game, "spellstride_panel")).button]);
  await waitFor(game, "the save", 10_000, (n) => (window.spellstrideSyncs || 0) > n, syncs);
  assert.equal(await hook(game, "spellstride_level"), 1);
  assert.ok(analytics(await pageLog(game)).some((c) => c.call === "MissionComplete"), "MissionComplete reported");

  await game.reload();
  await game.waitForFunction(() => window.spellstrideState === "running", null, { timeout: 60_000 });
  await waitFor(game, "Level2 after the reload", 30_000, () => Module.ccall("spellstride_scene", "string", [], []) === "Level2");
  assert.equal(await hook(game, "spellstride_level"), 1);
  await shot(game, "5-reloaded-level2");
});

test("the save kept in IndexedDB opens with the native `spellstride save show`", async (t) => {
  const text = await game.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/data");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/userPreferences.dat");
      get.onerror = () => reject(get.error);
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
    };
  }));
  assert.ok(text, "userPreferences.dat is in IndexedDB");
  assert.match(text, /^[A-Za-z0-9+/=]+$/, "Base64, one line, as native");
  if (!nativeGame) {
    t.skip("SPELLSTRIDE_BIN is not set (scripts/web-test sets it)");
    return;
  }
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "spellstride-web-save-"));
  try {
    fs.writeFileSync(path.join(dir, "userPreferences.dat"), text);
    const shown = execFileSync(nativeGame, ["save", "show", "--data-dir", dir], { encoding: "utf8" });
    assert.match(shown, /^level: 1$/m);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  await phoneContext.close();
});

test("on a desktop browser the mouse draws by the mouse rules and kills the first enemy", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await openGame(context);
  await waitFor(page, "Level1", 30_000, () => Module.ccall("spellstride_scene", "string", [], []) === "Level1");
  const before = await hook(page, "spellstride_enemies_alive");
  const mouse = await context.newCDPSession(page);
  const spell = await drawCounterSpell(page, (points) => mousePath(page, mouse, points));
  await waitFor(page, `the enemy killed by ${spell}`, 20_000,
    (n) => Module.ccall("spellstride_enemies_alive", "number", [], []) === n - 1, before);
  assert.ok((await pageLog(page)).some((l) => l.startsWith(`Recognized: ${spell},`)), `the canvas recognised ${spell}`);
  await shot(page, "6-desktop-mouse");
  await context.close();
});

test("a template recorded in the authoring scene is kept across a reload, in the native format", async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const address = `${origin}?scene=GlyphAuthoring`;
  await page.goto(address);
  await page.waitForFunction(() => window.spellstrideState === "running", null, { timeout: 60_000 });
  const frostCount = (text) => JSON.parse(text).fields.RawTemplates.filter((t) => t.Name === "Frost").length;
  const shipped = frostCount(await page.evaluate(() => new TextDecoder().decode(FS.readFile("/assets/Resources/GesturesData.json"))));
  const mouse = await context.newCDPSession(page);
  // Template mode, the name field, "Frost", then a three-point drawing finished with Space.
  await mousePath(page, mouse, [[190, 1840]]);
  await mousePath(page, mouse, [[540, 1695]]);
  await page.keyboard.type("Frost");
  await page.keyboard.press("Enter");
  await nextFrame(page);
  await mousePath(page, mouse, [[300, 1300], [540, 500], [780, 1300]]);
  await page.keyboard.press(" ");
  await nextFrame(page);
  await shot(page, "10-authoring-recorded");

  // Quitting saves the templates. Leaving the page quits too, but the browser need not wait
  // for IndexedDB then, so the test quits first and waits for the write.
  const syncs = await page.evaluate(() => window.spellstrideSyncs || 0);
  await page.evaluate(() => Module.ccall("spellstride_quit", null, [], []));
  await waitFor(page, "the templates written to IndexedDB", 10_000, (n) => (window.spellstrideSyncs || 0) > n, syncs);
  await page.goto(address);
  await page.waitForFunction(() => window.spellstrideState === "running", null, { timeout: 60_000 });
  const kept = await page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/data");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/data/GesturesData.json");
      get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
      get.onerror = () => reject(get.error);
    };
  }));
  assert.ok(kept, "GesturesData.json is in IndexedDB");
  assert.equal(frostCount(kept), shipped + 1, "one more Frost template");
  assert.equal(JSON.parse(kept).type, "GesturesData", "the asset file as native writes it");
  const loaded = await page.evaluate(() => new TextDecoder().decode(FS.readFile("/assets/Resources/GesturesData.json")));
  assert.equal(loaded, kept, "the kept templates are the ones the game loads");
  await context.close();
});

// ---- a browser that cannot do everything ----

test("a browser without WebGL 2 gets a clear message instead of a blank page", async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : real.call(this, kind, ...rest);
    };
  });
  const page = await context.newPage();
  await page.goto(origin);
  await page.waitForFunction(() => window.spellstrideState === "no-webgl2");
  assert.match(await page.locator("#status").innerText(), /needs WebGL 2/);
  assert.equal(await page.locator("#canvas").isVisible(), false);
  await shot(page, "7-no-webgl2");
  await context.close();
});

test("with storage blocked the game still plays and says progress will not be kept", async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    Object.defineProperty(window, "indexedDB", { value: undefined });
  });
  const page = await openGame(context);
  await waitFor(page, "Level1", 30_000, () => Module.ccall("spellstride_scene", "string", [], []) === "Level1");
  assert.match(await page.locator("#notice").innerText(), /progress will not be kept/);
  assert.ok(await page.locator("#notice").isVisible());
  await shot(page, "8-storage-blocked");
  await context.close();
});

test("with storage full a won level still moves on, and the page says progress will not be kept", async () => {
  const context = await browser.newContext(phone);
  await context.addInitScript(() => {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  });
  const page = await openGame(context);
  const cdpFull = await context.newCDPSession(page);
  await winLevel(page, (points) => touchPath(page, cdpFull, points), "9-storage-full-level-won");
  assert.equal(await page.locator("#notice").isVisible(), false, "no notice before the first save");
  await touchPath(page, cdpFull, [(await hookJson(page, "spellstride_panel")).button]);
  await waitFor(page, "the notice", 10_000, () => !document.getElementById("notice").hidden);
  assert.match(await page.locator("#notice").innerText(), /full or blocked.*progress will not be kept/);
  await waitFor(page, "Level2", 30_000, () => Module.ccall("spellstride_scene", "string", [], []) === "Level2");
  assert.equal(await hook(page, "spellstride_level"), 1, "progress goes on in memory");
  await shot(page, "9-storage-full-notice");
  await context.close();
});

// Headless chromium lets a page play without a gesture, so what is checked here is that the
// game's mix reaches the page's Web Audio output once the first level's music is up. (On a
// phone the audio waits for the first touch, when emscripten's OpenAL resumes it.)
test("the level's sound comes out of the page's Web Audio", async () => {
  const context = await browser.newContext(phone);
  const page = await openGame(context);
  await page.evaluate(() => {
    const al = AL.currentCtx;
    window.soundProbe = al.audioCtx.createAnalyser();
    window.soundProbe.fftSize = 2048;
    al.gain.connect(window.soundProbe);
  });
  const loudness = () => page.evaluate(() => {
    const samples = new Float32Array(window.soundProbe.fftSize);
    window.soundProbe.getFloatTimeDomainData(samples);
    return Math.sqrt(samples.reduce((sum, v) => sum + v * v, 0) / samples.length);
  });
  await waitFor(page, "Level1", 30_000, () => Module.ccall("spellstride_scene", "string", [], []) === "Level1");
  let loudest = 0;
  for (let i = 0; i < 40 && loudest < 0.005; i++) {
    await page.waitForTimeout(250);
    loudest = Math.max(loudest, await loudness());
  }
  assert.ok(loudest >= 0.005, `the music is heard (RMS ${loudest.toFixed(4)})`);
  await context.close();
});
