// Browser tests of the web build in Debian's chromium on an emulated phone: boot, a glyph
// drawn with real touch events, the save surviving a reload (and opening natively), the
// analytics lines on the page, the page as a home-screen app that starts offline and takes a
// new build between levels, the kept templates, the phone turned sideways, the sound under a
// phone's autoplay policy, the front door tapped on a 9:19.5 phone, and the messages for a
// browser without WebGL 2 or storage.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { artifacts, launchChromium, phone, serveSite, site } from "./harness.mjs";

const nativeGame = process.env.SPELLSTRIDE_BIN;  // the native spellstride, for `save show`
const stampWorker = fileURLToPath(new URL("../../tools/stamp_service_worker.py", import.meta.url));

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
const setTimeScale = (page, scale) => page.evaluate((s) => Module.ccall("spellstride_set_time_scale", null, ["number"], [s]), scale);

async function openGame(context, address = origin) {
  const page = await context.newPage();
  await page.goto(address);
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

// The game's screen, which takes the phone's shape; the hooks' points are in its pixels.
const screenOf = (page) => hookJson(page, "spellstride_screen");

// Screen pixels (origin bottom left) to the page's CSS pixels over the canvas.
async function pageMapper(page) {
  const box = await page.locator("#canvas").boundingBox();
  const screen = await screenOf(page);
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

// A finger along the points, each move as soon as the browser took the last one. A lift that
// replaces the page (a new build taken) has no next frame to wait for: `lifted` false.
async function touchPath(page, cdp, points, { lifted = true } = {}) {
  const toPage = await pageMapper(page);
  const send = (type, point) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: point ? [toPage(point)] : [] });
  await send("touchStart", points[0]);
  for (const point of points.slice(1)) await send("touchMove", point);
  await nextFrame(page);
  await send("touchEnd");
  if (lifted) await nextFrame(page);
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

// After a launch the first level waits behind the front door, which one tap anywhere opens: `tap`
// is the test's own finger or mouse. Play, an icon or a panel already up is no door to open.
const frontDoorUp = () => JSON.parse(Module.ccall("spellstride_front_door", "string", [], [])) !== null;
async function passFrontDoor(page, tap) {
  const iconUp = () => JSON.parse(Module.ccall("spellstride_counter_glyph", "string", [], [])).points !== null;
  const panelUp = () => JSON.parse(Module.ccall("spellstride_panel", "string", [], [])) !== null;
  await waitFor(page, "the front door, a counter-spell or a panel", 30_000, `(${frontDoorUp})() || (${iconUp})() || (${panelUp})()`);
  const door = await hookJson(page, "spellstride_front_door");
  if (!door) return;
  await tap([door.tap]);
  await waitFor(page, "play to start behind the front door", 10_000, `!(${frontDoorUp})()`);
}

async function drawCounterSpell(page, draw) {
  await passFrontDoor(page, draw);
  await waitFor(page, "the counter-spell icon", 30_000,
    () => JSON.parse(Module.ccall("spellstride_counter_glyph", "string", [], [])).points !== null);
  const glyph = await hookJson(page, "spellstride_counter_glyph");
  const frames = await hook(page, "spellstride_frames");
  const started = Date.now();
  // A touch event through the DevTools protocol costs a few frames where a finger costs one, so
  // the game's clock runs at a person's pace for the drawing however slow this machine is.
  await setTimeScale(page, 0.3);
  await draw(resample(glyph.points));
  await nextFrame(page);
  await setTimeScale(page, 1);
  const cast = (await pageLog(page)).filter((l) => l.includes("Distance to closest enemy")).pop();
  console.log(`drew ${glyph.spell}: ${await hook(page, "spellstride_frames") - frames} frames in ${Date.now() - started} ms; ${cast}`);
  return glyph.spell;
}

// As a player would: each time a counter-spell shows, draw it, until a panel comes up.
// Resolves to the panel ("won" or "lost") and how many glyphs were drawn.
async function playLevel(page, draw, picture) {
  const panelUp = () => JSON.parse(Module.ccall("spellstride_panel", "string", [], [])) !== null;
  const iconUp = () => JSON.parse(Module.ccall("spellstride_counter_glyph", "string", [], [])).points !== null;
  await passFrontDoor(page, draw);
  await waitFor(page, "a counter-spell or a panel", 30_000, `(${panelUp})() || (${iconUp})()`);
  let drawings = 0;
  while (!(await page.evaluate(panelUp))) {
    await drawCounterSpell(page, draw);
    drawings++;
    // The icon stays up a moment after a hit: wait for it to go, or for the panel.
    await waitFor(page, "the icon to go", 20_000, `(${panelUp})() || !(${iconUp})()`);
    await waitFor(page, "a counter-spell or a panel", 30_000, `(${panelUp})() || (${iconUp})()`);
  }
  await shot(page, picture);
  return { panel: (await hookJson(page, "spellstride_panel")).panel, drawings };
}

// The same, and the level must be won.
async function winLevel(page, draw, picture) {
  const { panel } = await playLevel(page, draw, picture);
  assert.equal(panel, "won", (await pageLog(page)).slice(-25).join("\n"));
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(artifacts, `${name}.png`) }).catch(() => {});
}

// The text of a file the page keeps in IndexedDB ("/data/userPreferences.dat"), null if none.
const keptFile = (page, name) => page.evaluate((file) => new Promise((resolve, reject) => {
  const open = indexedDB.open("/data");
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get(file);
    get.onerror = () => reject(get.error);
    get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
  };
}), name);

const pageLog = (page) => page.evaluate(() => window.spellstrideLog.slice());
const analytics = (lines) => lines.filter((l) => l.startsWith("ANALYTICS: ")).map((l) => JSON.parse(l.slice(11)));

// ---- the game on a phone: one context, so its IndexedDB carries from test to test ----

let phoneContext;
let game;
let cdp;

// The canvas covers the whole viewport; the game's screen and the drawing buffer (the phone's
// own pixels) both have the viewport's shape.
async function assertFillsScreen(page, viewport) {
  const box = await page.locator("#canvas").boundingBox();
  assert.ok(Math.abs(box.width - viewport.width) < 1 && Math.abs(box.height - viewport.height) < 1,
    `the canvas fills ${viewport.width} x ${viewport.height}, got ${box.width} x ${box.height}`);
  const screen = await screenOf(page);
  assert.equal(screen.width, 1080);
  assert.ok(Math.abs(screen.height - (1080 * viewport.height) / viewport.width) <= 1, `screen ${screen.width} x ${screen.height}`);
  const buffer = await page.evaluate(() => [canvas.width, canvas.height]);
  assert.ok(Math.abs(buffer[1] / buffer[0] - viewport.height / viewport.width) < 0.01, `drawing buffer ${buffer}`);
}

test("the boot scene loads the first level on a phone, filling the screen upright", async () => {
  phoneContext = await browser.newContext(phone);
  game = await openGame(phoneContext);
  cdp = await phoneContext.newCDPSession(game);
  await waitFor(game, "Level1", 30_000, () => Module.ccall("spellstride_scene", "string", [], []) === "Level1");
  assert.equal(await hook(game, "spellstride_level"), 0);
  assert.ok(await hook(game, "spellstride_enemies_alive") > 0, "the first level has enemies");
  await assertFillsScreen(game, phone.viewport);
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
  const text = await keptFile(game, "/data/userPreferences.dat");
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
  const shippedText = await page.evaluate(() => new TextDecoder().decode(FS.readFile("/assets/Resources/GesturesData.json")));
  const shipped = frostCount(shippedText);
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
  const kept = await keptFile(page, "/data/GesturesData.json");
  assert.ok(kept, "GesturesData.json is in IndexedDB");
  assert.equal(frostCount(kept), shipped + 1, "one more Frost template");
  assert.equal(JSON.parse(kept).type, "GesturesData", "the asset file as native writes it");
  const loaded = await page.evaluate(() => new TextDecoder().decode(FS.readFile("/assets/Resources/GesturesData.json")));
  assert.equal(loaded, kept, "the kept templates are the ones the game loads");
  assert.equal(await keptFile(page, "/data/GesturesData.shipped.json"), shippedText, "beside them, the shipped ones they were changed from");
  await context.close();
});

// What the game loads after a reload over kept template files, written as an earlier build
// would have left them.
async function templatesAfterReload(page, kept) {
  await page.evaluate((files) => new Promise((resolve, reject) => {
    for (const [name, text] of Object.entries(files)) FS.writeFile(name, text);
    FS.syncfs(false, (err) => (err ? reject(err) : resolve()));
  }), kept);
  await page.reload();
  await page.waitForFunction(() => window.spellstrideState === "running", null, { timeout: 60_000 });
  return JSON.parse(await page.evaluate(() => new TextDecoder().decode(FS.readFile("/assets/Resources/GesturesData.json"))));
}

test("a new build's templates reach a returning player, with what the player added and removed on an earlier build", async () => {
  const context = await browser.newContext(phone);
  try {
    const page = await openGame(context);
    const shipped = JSON.parse(await page.evaluate(() => new TextDecoder().decode(FS.readFile("/assets/Resources/GesturesData.json"))));
    // A template is its raw and processed entries together; compared as the game's floats.
    const pairsOf = (doc) => doc.fields.RawTemplates.map((raw, i) => [raw, doc.fields.ProceedTemplates[i]]);
    const withPairs = (doc, pairs) => ({ ...doc, fields: { ...doc.fields, RawTemplates: pairs.map((p) => p[0]), ProceedTemplates: pairs.map((p) => p[1]) } });
    const asFloats = (doc) => JSON.parse(JSON.stringify(pairsOf(doc)), (key, v) => (typeof v === "number" ? Math.fround(v) : v));
    const moved = (pair, dx, name) => pair.map((t) => ({ Name: name ?? t.Name, Points: t.Points.map((p) => ({ ...p, Point: [p.Point[0] + dx, p.Point[1]] })) }));
    // The earlier build shipped its first template drawn otherwise.
    const earlierPairs = pairsOf(shipped).map((pair, i) => (i === 0 ? moved(pair, 5) : pair));
    const earlier = JSON.stringify(withPairs(shipped, earlierPairs));
    const files = (mine) => ({ "/data/GesturesData.json": mine, "/data/GesturesData.shipped.json": earlier });

    const untouched = await templatesAfterReload(page, files(earlier));
    assert.deepEqual(asFloats(untouched), asFloats(shipped), "a player who authored nothing plays the new build's templates");

    const authored = moved(pairsOf(shipped)[0], 9, "Frost");
    const mine = withPairs(shipped, [...earlierPairs.filter((_, i) => i !== 5), authored]);
    const carried = await templatesAfterReload(page, files(JSON.stringify(mine)));
    const expected = withPairs(shipped, [...pairsOf(shipped).filter((_, i) => i !== 5), authored]);
    assert.deepEqual(asFloats(carried), asFloats(expected), "the new build's templates, less the one removed, and the one authored");
  } finally {
    await context.close();
  }
});

test("a level played on a phone with ?record=1 comes as a file that replays natively to the same result and save", async (t) => {
  if (!nativeGame) {
    t.skip("SPELLSTRIDE_BIN is not set (scripts/web-test sets it)");
    return;
  }
  const context = await browser.newContext({ ...phone, acceptDownloads: true });
  const page = await openGame(context, `${origin}?record=1`);
  const finger = await context.newCDPSession(page);
  await waitFor(page, "Level1", 30_000, () => Module.ccall("spellstride_scene", "string", [], []) === "Level1");
  // Won or lost (a slow machine can lose it), the replay must come out the same way.
  const { panel, drawings } = await playLevel(page, (points) => touchPath(page, finger, points), "11-recorded-level");
  // On with the panel's button, which saves a won level, then quitting as leaving the page
  // does, so the save is the one a session ends with.
  await touchPath(page, finger, [(await hookJson(page, "spellstride_panel")).button]);
  if (panel === "won") await waitFor(page, "the won level saved", 10_000, () => Module.ccall("spellstride_level", "number", [], []) === 1);
  await nextFrame(page);
  await page.evaluate(() => Module.ccall("spellstride_quit", null, [], []));
  const saved = await page.evaluate(() => {
    try {
      return new TextDecoder().decode(FS.readFile("/data/userPreferences.dat"));
    } catch (e) {
      return null;
    }
  });

  const offered = page.waitForEvent("download");
  await page.keyboard.press("Shift+R");
  const file = await (await offered).path();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "spellstride-web-replay-"));
  try {
    const out = execFileSync(nativeGame, ["--headless", "--replay", file, "--json", "--data-dir", dir], { encoding: "utf8" });
    const report = JSON.parse(out.trim().split("\n").pop());
    assert.equal(report.levels.length, 1, out);
    console.log(`replayed the recorded session: ${out.trim().split("\n").slice(-2, -1)}; save ${saved ? "kept" : "none yet"}`);
    const result = panel === "won" ? "won" : "failed";
    assert.deepEqual([report.levels[0].level, report.levels[0].result, report.levels[0].casts], [0, result, drawings], out);
    const replaySave = path.join(dir, "userPreferences.dat");
    assert.equal(fs.existsSync(replaySave) ? fs.readFileSync(replaySave, "utf8") : null, saved, "the same save as the browser's");
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  await context.close();
});

// ---- the page as an app: on a home screen, and without the network ----

async function download(url) {
  const response = await fetch(url);
  assert.equal(response.status, 200, `${url}: HTTP ${response.status}`);
  return Buffer.from(await response.arrayBuffer());
}

const pngSize = (png) => `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
// The images' sizes an .ico lists, each in a 16-byte entry after a 6-byte header.
const icoSizes = (ico) => Array.from({ length: ico.readUInt16LE(4) }, (_, i) => `${ico[6 + 16 * i]}x${ico[7 + 16 * i]}`);

test("the page links a manifest to open it full screen from a home screen, with its icons, and a favicon", async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(origin);
  const links = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll("link[rel]")].map((l) => [l.rel, l.href])));
  const { url, errors } = await (await context.newCDPSession(page)).send("Page.getAppManifest");
  assert.equal(url, links.manifest);
  assert.deepEqual(errors, [], "chromium reads the manifest without complaint");

  const manifest = JSON.parse(await download(links.manifest));
  assert.equal(manifest.name, "Spellstride");
  assert.equal(manifest.display, "fullscreen");
  assert.equal(manifest.orientation, "portrait");
  assert.doesNotMatch(manifest.start_url, /^(\/|[a-z]+:)/, "relative, so the site can live in any folder");
  assert.equal(new URL(manifest.start_url, links.manifest).href, origin);
  const iconSizes = await Promise.all(manifest.icons.map(async (icon) => pngSize(await download(new URL(icon.src, links.manifest)))));
  assert.deepEqual(iconSizes, manifest.icons.map((icon) => icon.sizes), "each icon is the size it claims");
  assert.ok(iconSizes.includes("192x192") && iconSizes.includes("512x512"), `192 and 512 px icons, got ${iconSizes}`);
  assert.deepEqual(icoSizes(await download(links.icon)), ["16x16", "32x32"]);
  assert.equal(pngSize(await download(links["apple-touch-icon"])), "192x192");
  await context.close();
});

// A copy of the built site on a server of its own, which a test may change or stop, or have
// hold back its service worker's file (holdWorker) until releaseWorker.
async function siteOfItsOwn(t) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "spellstride-site-"));
  fs.cpSync(site, dir, { recursive: true });
  let gate = null;
  let release = () => {};
  const { server, origin: address } = await serveSite(dir, (name) => (name === "/service-worker.js" ? gate : null));
  const holdWorker = () => { gate = new Promise((resolve) => { release = resolve; }); };
  const releaseWorker = () => { gate = null; release(); };
  const stop = () => new Promise((resolve) => {
    server.close(resolve);
    server.closeAllConnections();
  });
  t.after(async () => {
    releaseWorker();
    if (server.listening) await stop();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  return { dir, address, stop, holdWorker, releaseWorker };
}

// The first visit, until the service worker has kept the game's files and controls the page.
async function firstVisit(context, address) {
  const page = await openGame(context, address);
  await waitFor(page, "the service worker in control", 60_000, () => navigator.serviceWorker.controller !== null);
  return page;
}

const keptCaches = (page) => page.evaluate(() => caches.keys());
const keptFiles = (page, cache) =>
  page.evaluate(async (name) => (await (await caches.open(name)).keys()).map((r) => r.url.split("/").pop()).sort(), cache);

test("a second visit starts the game with the network cut, the boot scene or another", async (t) => {
  const own = await siteOfItsOwn(t);
  const context = await browser.newContext(phone);
  t.after(() => context.close());
  const page = await firstVisit(context, own.address);
  const worker = fs.readFileSync(path.join(own.dir, "service-worker.js"), "utf8");
  const version = worker.match(/^const version = "([0-9a-f]{16})";$/m)?.[1];
  assert.ok(version, "the build stamped a version into the worker");
  assert.deepEqual(await keptCaches(page), [`spellstride-${version}`]);
  const siteFiles = fs.readdirSync(own.dir).filter((name) => name !== "service-worker.js").sort();
  assert.deepEqual(await keptFiles(page, `spellstride-${version}`), siteFiles, "every file of the page is kept, icons included");

  await own.stop();
  await context.setOffline(true);
  const reached = await page.evaluate(() => fetch("not-kept.txt").then(() => true, () => false));
  assert.equal(reached, false, "the server is out of reach");
  for (const [query, scene] of [["", "Level1"], ["?scene=GlyphAuthoring", "GlyphAuthoring"]]) {
    await page.goto(own.address + query);
    await waitFor(page, `${scene} offline`, 60_000,
      (name) => window.spellstrideState === "running" && Module.ccall("spellstride_scene", "string", [], []) === name, scene);
  }
  await shot(page, "11-offline-second-visit");
});

// The game's frames, drawn without a GPU, keep a worker from installing here: paused a moment,
// as when a phone puts the game away, the page leaves it time.
async function letWorkerInstall(page) {
  await page.evaluate(() => Module.pauseMainLoop());
  const waiting = () => page.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.waiting?.state ?? null);
  // What to look at when it never comes: a new build already taken is no waiting worker, but an active one.
  const workers = () => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const of = (w) => (w ? `${w.state} ${w.scriptURL}` : "none");
    return `page "${document.title}"; installing ${of(registration?.installing)}, waiting ${of(registration?.waiting)}, active ${of(registration?.active)}`;
  });
  for (const deadline = Date.now() + 60_000; (await waiting()) !== "installed"; await page.waitForTimeout(200))
    if (Date.now() >= deadline) assert.fail(`waiting for the new build to install: ${await workers()}`);
  await page.evaluate(() => Module.resumeMainLoop());
}

test("a new build found at a level start waits for the next scene start, then the page starts again on it alone", async (t) => {
  const own = await siteOfItsOwn(t);
  const context = await browser.newContext(phone);
  t.after(() => context.close());
  const page = await firstVisit(context, own.address);
  const [oldCache] = await keptCaches(page);
  await waitFor(page, "the page's request to keep its storage answered", 10_000, () => window.spellstrideLog.some((l) => l.startsWith("storage: ")));

  // The rebuild: a changed page, and the worker stamped again as scripts/web does. The browser
  // looks for a new worker by itself after a navigation, and on a loaded machine it can find and
  // install one while the game is still loading, which the page then rightly takes at its first
  // scene start, before any level: the new worker's file is held back until the first level is
  // on, so it is found during that level, and only the page's own checks can take it.
  own.holdWorker();
  const index = path.join(own.dir, "index.html");
  fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<title>Spellstride</title>", "<title>Spellstride, rebuilt</title>"));
  execFileSync("python3", [stampWorker, own.dir]);
  // A returning player: the kept build starts, and its first level's start looks for a new one.
  await page.goto(own.address);
  const finger = await context.newCDPSession(page);
  await waitFor(page, "Level1", 60_000, () => window.spellstrideState === "running" && Module.ccall("spellstride_scene", "string", [], []) === "Level1");
  assert.equal(await page.title(), "Spellstride", "the kept build plays the first level");
  own.releaseWorker();
  await letWorkerInstall(page);
  await page.evaluate(() => { window.sameSession = true; });

  // The level plays on to its end on the kept build: nobody draws, so the runner loses it.
  await passFrontDoor(page, (points) => touchPath(page, finger, points));
  await setTimeScale(page, 4);
  await waitFor(page, "the level's end", 120_000, () => JSON.parse(Module.ccall("spellstride_panel", "string", [], [])) !== null);
  await setTimeScale(page, 1);
  await shot(page, "12-level-ended-before-new-build");
  assert.equal(await page.evaluate(() => window.sameSession), true, "no reload during the level");
  assert.equal(await page.title(), "Spellstride");
  assert.ok((await keptCaches(page)).includes(oldCache), "the kept build's files are still there");

  // The panel's button starts the next level (or the same again): the new build is taken then,
  // as soon as the scene starts, which on a loaded machine can be before a frame is seen.
  await touchPath(page, finger, [(await hookJson(page, "spellstride_panel")).button], { lifted: false });
  await page.waitForFunction(() => document.title === "Spellstride, rebuilt" && window.spellstrideState === "running", null, { timeout: 60_000 });
  const caches = await keptCaches(page);
  assert.equal(caches.length, 1, `one build's cache, have ${caches}`);
  assert.notEqual(caches[0], oldCache);
  assert.equal(await page.evaluate(() => window.sameSession), undefined, "a new session");
});

// ---- a browser that cannot do everything ----

test("the page shows the project's version, and the game's log lines reach the console at their own levels", async () => {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const seen = [];
  page.on("console", (m) => seen.push([m.type(), m.text()]));
  await page.goto(origin);
  await page.waitForFunction(() => window.spellstrideState === "running", null, { timeout: 60_000 });
  const cmake = fs.readFileSync(new URL("../../CMakeLists.txt", import.meta.url), "utf8");
  assert.equal(await page.locator("#version").innerText(), "v" + /project\(spellstride VERSION (\S+)/.exec(cmake)[1]);
  const written = [[0, "TEST: an info line", "info", "TEST: an info line"],
                   [1, "TEST: a warning line", "warning", "warning: TEST: a warning line"],
                   [2, "TEST: an error line", "error", "error: TEST: an error line"]];
  for (const [level, text] of written)
    await page.evaluate(([l, t]) => Module.ccall("spellstride_log", null, ["number", "string"], [l, t]), [level, text]);
  const typeOf = (text) => seen.find(([, t]) => t === text)?.[0];
  for (const [, , type, line] of written) assert.equal(typeOf(line), type, line);
  // The game's own lines: an info line of the start, and the analytics on standard output.
  const lines = await pageLog(page);
  for (const line of [lines.find((l) => l.startsWith("[Singleton] ")), lines.find((l) => l.startsWith("ANALYTICS: "))])
    assert.equal(typeOf(line), "info", line);
  await context.close();
});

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
  await waitFor(page, "Level1", 30_000, () => Module.ccall("spellstride_scene", "string", [], []) === "Level1");
  // The level's start makes the first analytics event, whose install record is the first write:
  // the notice comes with it, and the cast, the win and the save write on without a place to keep.
  await waitFor(page, "the notice at the first write", 10_000, () => !document.getElementById("notice").hidden);
  await winLevel(page, (points) => touchPath(page, cdpFull, points), "9-storage-full-level-won");
  await waitFor(page, "the notice", 10_000, () => !document.getElementById("notice").hidden);
  assert.match(await page.locator("#notice").innerText(), /full or blocked.*progress will not be kept/);
  await touchPath(page, cdpFull, [(await hookJson(page, "spellstride_panel")).button]);
  await waitFor(page, "Level2", 30_000, () => Module.ccall("spellstride_scene", "string", [], []) === "Level2");
  assert.equal(await hook(page, "spellstride_level"), 1, "progress goes on in memory");
  await shot(page, "9-storage-full-notice");
  await context.close();
});

// ---- phones of every shape ----

for (const [shape, viewport] of [["9:16", { width: 360, height: 640 }], ["9:19.5", { width: 390, height: 845 }],
                                 ["9:21", { width: 360, height: 840 }]]) {
  test(`a ${shape} phone is filled edge to edge and a glyph drawn against its top edge is cast`, async () => {
    const context = await browser.newContext({ ...phone, viewport });
    try {
      const page = await openGame(context);
      const touch = await context.newCDPSession(page);
      await waitFor(page, "Level1", 30_000, () => Module.ccall("spellstride_scene", "string", [], []) === "Level1");
      await assertFillsScreen(page, viewport);
      const screen = await screenOf(page);
      const spell = await drawCounterSpell(page, (points) => {
        const top = Math.max(...points.map(([, y]) => y));
        return touchPath(page, touch, points.map(([x, y]) => [x, y + screen.height - 12 - top]));
      });
      assert.ok((await pageLog(page)).some((l) => l.startsWith(`Recognized: ${spell},`)), `the canvas recognised ${spell}`);
      await shot(page, `phone-${shape.replace(":", "x")}`);
    } finally {
      await context.close();
    }
  });
}

const gameTime = (page) => hook(page, "spellstride_game_time");
const turnMessageShows = () => getComputedStyle(document.getElementById("turn")).display !== "none";

// The phone turned in the hand: the viewport and the screen's orientation, as a phone reports them.
const turnPhone = (cdp, { width, height }) => cdp.send("Emulation.setDeviceMetricsOverride", {
  width, height, deviceScaleFactor: phone.deviceScaleFactor, mobile: true,
  screenOrientation: width > height ? { type: "landscapePrimary", angle: 90 } : { type: "portraitPrimary", angle: 0 },
});

test("a phone turned sideways mid-level holds the game still behind the message to turn it, and plays on upright", async () => {
  const context = await browser.newContext(phone);
  try {
    const page = await openGame(context);
    const turn = await context.newCDPSession(page);
    await waitFor(page, "Level1", 30_000, () => Module.ccall("spellstride_scene", "string", [], []) === "Level1");
    await passFrontDoor(page, (points) => touchPath(page, turn, points));
    const enemies = await hook(page, "spellstride_enemies_alive");
    await turnPhone(turn, { width: 844, height: 390 });
    await waitFor(page, "the message to turn the phone", 5_000, turnMessageShows);
    const turned = await gameTime(page);
    let sideways;
    for (let before = -1, tries = 0; (sideways = await gameTime(page)) !== before && tries < 6; before = sideways, tries++)
      await page.waitForTimeout(500);
    assert.ok(sideways - turned < 0.5, `the game stops as the phone turns (${(sideways - turned).toFixed(2)} s after the message)`);
    // Longer than the first troll takes to reach a runner nobody steers, were the game running.
    await page.waitForTimeout(15_000);
    // Not Playwright's screenshot, which sets its own viewport, upright, to take it.
    const { data } = await turn.send("Page.captureScreenshot");
    fs.writeFileSync(path.join(artifacts, "phone-turned-sideways.png"), Buffer.from(data, "base64"));
    assert.equal(await gameTime(page), sideways, "no game time passes while the phone is sideways");
    assert.equal(await hookJson(page, "spellstride_panel"), null, "the level is not lost behind the message");
    assert.equal(await hook(page, "spellstride_enemies_alive"), enemies);

    await turnPhone(turn, { width: phone.viewport.width, height: phone.viewport.height });
    await waitFor(page, "the game to go on upright", 10_000, (t) => Module.ccall("spellstride_game_time", "number", [], []) > t + 0.5, sideways);
    assert.equal(await page.evaluate(turnMessageShows), false);
    assert.equal(await hookJson(page, "spellstride_panel"), null, "coming back is not a defeat");
  } finally {
    await context.close();
  }
});

test("a page opened on a phone held sideways waits behind the message until the phone is upright", async () => {
  const context = await browser.newContext({ ...phone, viewport: { width: 844, height: 390 } });
  try {
    const page = await context.newPage();
    await page.goto(origin);
    await waitFor(page, "the game loaded", 60_000, () => typeof Module.ccall === "function" && Module.ccall("spellstride_scene", "string", [], []) !== "");
    assert.equal(await page.evaluate(turnMessageShows), true);
    await page.waitForTimeout(2_000);
    assert.equal(await gameTime(page), 0, "not a moment of the game behind the message");
    await shot(page, "phone-landscape");
    await turnPhone(await context.newCDPSession(page), phone.viewport);
    await waitFor(page, "the game running upright", 30_000, () => window.spellstrideState === "running");
  } finally {
    await context.close();
  }
});

// Playwright's evaluations count as a user gesture, so the page's audio runs here without a
// touch: what is checked is that the game's mix reaches the page's Web Audio output once the
// first level's music is up. (The first touch's part is the next test's.)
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
  // Behind the front door the world, and its sound, stand still: play starts at the tap.
  const finger = await context.newCDPSession(page);
  await passFrontDoor(page, (points) => touchPath(page, finger, points));
  let loudest = 0;
  for (let i = 0; i < 40 && loudest < 0.005; i++) {
    await page.waitForTimeout(250);
    loudest = Math.max(loudest, await loudness());
  }
  assert.ok(loudest >= 0.005, `the music is heard (RMS ${loudest.toFixed(4)})`);
  await context.close();
});

// A page in a chromium under a phone's autoplay policy, and looks into it through the DevTools
// protocol, which (unlike Playwright's own evaluations) are no user gesture.
async function underAutoplayPolicy(t, viewport) {
  const strict = await launchChromium(["--autoplay-policy=document-user-activation-required"]);
  t.after(() => strict.close());
  const context = await strict.newContext({ ...phone, viewport });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const look = async (expression) =>
    (await cdp.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true })).result.value;
  const until = async (what, expression, timeout = 60_000) => {
    for (const deadline = Date.now() + timeout; !(await look(expression)); await page.waitForTimeout(100))
      if (Date.now() > deadline) throw new Error(`waiting for ${what}`);
  };
  return { context, page, cdp, look, until };
}

// Mobile browsers start a page's audio only after a user activation, which a touch becomes when
// it lifts (touchend), not when it lands (touchstart). Playwright's own evaluations count as a
// user gesture, which would start the sound by themselves: every look into this page goes through
// the DevTools protocol without one, and the finger is the protocol's touch events alone.
test("under a phone's autoplay policy the first tap starts the sound, and a refused start is tried again at the next", async (t) => {
  const { context, page, cdp, look, until } = await underAutoplayPolicy(t, phone.viewport);
  const audioState = () => look("AL.currentCtx.audioCtx.state");
  const finger = (type) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x: 195, y: 700 }] });
  const tap = async () => {
    await finger("touchStart");
    await page.waitForTimeout(200);
    await finger("touchEnd");
    await page.waitForTimeout(300);
  };

  await page.goto(origin);
  await until("Level1", `window.spellstrideState === "running" && Module.ccall("spellstride_scene", "string", [], []) === "Level1"`);
  assert.equal(await audioState(), "suspended", "no sound before the player touches the page");
  await finger("touchStart");
  await page.waitForTimeout(300);
  assert.equal(await audioState(), "suspended", "a finger landing is no user activation");
  await finger("touchEnd");
  await until("the sound after the first tap", `AL.currentCtx.audioCtx.state === "running"`, 5_000);

  // The audio stopped (as a phone call does), and every start refused during the next tap.
  await look(`(async () => {
    const audio = AL.currentCtx.audioCtx;
    await audio.suspend();
    const resume = audio.resume.bind(audio);
    window.refuseResume = true;
    audio.resume = () => (window.refuseResume ? Promise.reject(new DOMException("refused", "NotAllowedError")) : resume());
  })()`);
  await tap();
  assert.equal(await audioState(), "suspended", "the refused start leaves the sound off");
  await look("window.refuseResume = false");
  await tap();
  await until("the sound after the tap following a refused start", `AL.currentCtx.audioCtx.state === "running"`, 5_000);
  await context.close();
});

// The first screen on a 9:19.5 phone under its autoplay policy, with a finger alone: the front
// door waits over the first level with no sound; its tap is the user activation that starts it,
// and the level is then played to its win by touch. Until the tap every look goes through the
// DevTools protocol, which is no user gesture.
test("on a 9:19.5 phone the front door's tap starts the sound, and the level is then won by touch", async (t) => {
  const { context, page, cdp, look, until } = await underAutoplayPolicy(t, { width: 360, height: 780 });
  const doorUp = `JSON.parse(Module.ccall("spellstride_front_door", "string", [], [])) !== null`;

  await page.goto(origin);
  await until("the front door over Level1",
    `window.spellstrideState === "running" && Module.ccall("spellstride_scene", "string", [], []) === "Level1" && ${doorUp}`);
  await look(`(() => {
    const al = AL.currentCtx;
    window.soundProbe = al.audioCtx.createAnalyser();
    window.soundProbe.fftSize = 2048;
    al.gain.connect(window.soundProbe);
  })()`);
  const loudness = () => look(`(() => {
    const samples = new Float32Array(window.soundProbe.fftSize);
    window.soundProbe.getFloatTimeDomainData(samples);
    return Math.sqrt(samples.reduce((sum, v) => sum + v * v, 0) / samples.length);
  })()`);
  const held = await look(`Module.ccall("spellstride_game_time", "number", [], [])`);
  await page.waitForTimeout(1_000);
  assert.equal(await look(`Module.ccall("spellstride_game_time", "number", [], [])`), held, "the world waits behind the door");
  assert.equal(await look("AL.currentCtx.audioCtx.state"), "suspended", "no sound before the tap");
  await shot(page, "front-door-9x19.5");

  const middle = { x: 180, y: 390 };
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [middle] });
  await page.waitForTimeout(150);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await until("the sound after the door's tap", `AL.currentCtx.audioCtx.state === "running"`, 5_000);
  await until("play to start", `!(${doorUp})`, 5_000);
  let loudest = 0;
  for (let i = 0; i < 40 && loudest < 0.005; i++) {
    await page.waitForTimeout(250);
    loudest = Math.max(loudest, await loudness());
  }
  assert.ok(loudest >= 0.005, `the level is heard after the tap (RMS ${loudest.toFixed(4)})`);
  await shot(page, "front-door-9x19.5-playing");

  await winLevel(page, (points) => touchPath(page, cdp, points), "front-door-9x19.5-won");
  await context.close();
});
