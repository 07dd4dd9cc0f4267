// The browser's analytics delivery against a real clickhouse-server on loopback, the page on
// another port: a phone's lost and retried levels reach the table, each event id once, through
// the network cut and back, a server down at load, a page closed with events unsent, a hostile
// endpoint; and a site that turns analytics off sends and keeps nothing.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { ClickHouse } from "./clickhouse.mjs";
import { artifacts, launchChromium, phone, serveSite, site } from "./harness.mjs";

let clickhouse;
let browser;
const servers = [];

before(async () => {
  fs.mkdirSync(artifacts, { recursive: true });
  clickhouse = await ClickHouse.start();
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  for (const s of servers) s.close();
  await clickhouse?.stop();
});

// A copy of the built site whose settings.json is `settings`, served on a port of its own.
async function siteWith(settings) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "spellstride-site-"));
  fs.cpSync(site, dir, { recursive: true });
  fs.writeFileSync(path.join(dir, "settings.json"), JSON.stringify(settings));
  const { server, origin } = await serveSite(dir);
  servers.push(server);
  return origin;
}

const hookJson = async (page, name) => JSON.parse(await page.evaluate((n) => Module.ccall(n, "string", [], []), name));
const pageLog = (page) => page.evaluate(() => window.spellstrideLog.slice());

async function waitFor(page, what, timeout, fn, arg) {
  try {
    await page.waitForFunction(fn, arg, { timeout, polling: 100 });
  } catch (e) {
    await page.screenshot({ path: path.join(artifacts, `analytics-timeout-${what.replace(/\W+/g, "-")}.png`) }).catch(() => {});
    const lines = await pageLog(page).catch(() => []);
    throw new Error(`waiting for ${what}: ${e.message}\nlast lines of the page's log:\n${lines.slice(-15).join("\n")}`);
  }
}

// As a player closes the tab: the page's leaving handlers run, and it is gone when this resolves
// (close() does not wait for that when they are to run).
async function closeTab(page) {
  const closed = new Promise((resolve) => page.once("close", resolve));
  await page.close({ runBeforeUnload: true });
  await closed;
}

async function openGame(context, origin) {
  const page = await context.newPage();
  page.consoleLines = [];
  page.on("console", (message) => page.consoleLines.push(message.text()));
  await page.goto(origin);
  await waitFor(page, "the first level", 90_000, () => window.spellstrideState === "running" &&
    Module.ccall("spellstride_scene", "string", [], []) === "Level1");
  await passFrontDoor(page);
  return page;
}

// One finger's tap at a point of the game's screen (pixels, y up), as a phone sends it.
async function tapScreen(page, [x, y]) {
  const box = await page.locator("#canvas").boundingBox();
  const screen = await hookJson(page, "spellstride_screen");
  const at = { x: box.x + (x / screen.width) * box.width, y: box.y + (1 - y / screen.height) * box.height };
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
}

// The level waits paused behind the front door until a tap.
async function passFrontDoor(page) {
  const doorUp = () => JSON.parse(Module.ccall("spellstride_front_door", "string", [], [])) !== null;
  await waitFor(page, "the front door", 30_000, doorUp);
  await tapScreen(page, (await hookJson(page, "spellstride_front_door")).tap);
  await waitFor(page, "play to start behind the front door", 10_000, `!(${doorUp})()`);
}

// The events the game made in this page so far, from its ANALYTICS console lines.
async function eventsMade(page) {
  return (await pageLog(page)).filter((l) => l.startsWith("ANALYTICS: ")).map((l) => JSON.parse(l.slice(11)).event).filter(Boolean);
}

// As a player who does not draw: the first enemy wins, and the lose panel's button is tapped.
// The game's clock runs fast meanwhile, there being nothing to do but wait.
async function loseAndRetry(page) {
  const lostPanel = () => JSON.parse(Module.ccall("spellstride_panel", "string", [], []))?.panel === "lost";
  await page.evaluate(() => Module.ccall("spellstride_set_time_scale", null, ["number"], [4]));
  await waitFor(page, "the lose panel", 60_000, lostPanel);
  await page.evaluate(() => Module.ccall("spellstride_set_time_scale", null, ["number"], [1]));
  const starts = () => window.spellstrideLog.filter((l) => l.startsWith("ANALYTICS: ") && l.includes('"call":"MissionStarted"')).length;
  const startsBefore = await page.evaluate(starts);
  await tapScreen(page, (await hookJson(page, "spellstride_panel")).button);
  // The retry is reported failed, then the level's new start started.
  await waitFor(page, "the level started again", 30_000, `(${starts})() > ${startsBefore}`);
}

// Until ClickHouse holds every one of `events`; then each must be there once, and nothing else
// of their install.
async function assertDeliveredOnce(events, timeout = 60_000) {
  const ids = events.map((e) => e.eventId);
  let rows = {};
  for (const started = Date.now(); Date.now() - started < timeout; await new Promise((r) => setTimeout(r, 250))) {
    rows = await clickhouse.rowsById();
    if (ids.every((id) => id in rows)) break;
  }
  assert.deepEqual(ids.filter((id) => !(id in rows)), [], "every event reached the table");
  assert.deepEqual(ids.filter((id) => rows[id] !== 1), [], "no event is in the table twice");
  const installs = [...new Set(events.map((e) => e.installId))];
  const ofInstall = await clickhouse.query(`SELECT count() FROM events WHERE installId IN (${installs.map((i) => `'${i}'`).join(",")})`);
  assert.equal(Number(ofInstall), ids.length, "the table holds no other event of the install");
}

const outboxEmpty = () => window.spellstrideOutbox.entries.length === 0 && !window.spellstrideOutbox.sending;

// The lines the page keeps in IndexedDB for sending.
const keptLines = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open("spellstride-analytics");
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const all = open.result.transaction("outbox").objectStore("outbox").getAll();
    all.onsuccess = () => { open.result.close(); resolve(all.result); };
    all.onerror = () => reject(all.error);
  };
}));

test("a phone's lost and retried level reaches ClickHouse on another origin, each event once, in order", async () => {
  const origin = await siteWith({ analytics: true, analyticsEndpoint: clickhouse.url });
  const context = await browser.newContext(phone);
  const page = await openGame(context, origin);
  await loseAndRetry(page);
  const events = await eventsMade(page);
  assert.deepEqual(events.map((e) => [e.kind, e.mission, e.map, e.seq]),
    [["started", 1, "1 Level", 1], ["failed", 1, "1 Level", 2], ["started", 1, "1 Level", 3]]);
  assert.ok(events.every((e) => e.platform === "browser" && e.installId === events[0].installId));
  await assertDeliveredOnce(events);
  await waitFor(page, "the outbox emptied", 10_000, outboxEmpty);
  assert.deepEqual(await keptLines(page), [], "nothing left in IndexedDB once ClickHouse took it");
  await context.close();
});

test("events made with the network cut arrive once it is back, none twice", async () => {
  const origin = await siteWith({ analytics: true, analyticsEndpoint: clickhouse.url });
  const context = await browser.newContext(phone);
  const page = await openGame(context, origin);
  await assertDeliveredOnce(await eventsMade(page));
  await context.setOffline(true);
  await loseAndRetry(page);
  await waitFor(page, "a send that failed", 30_000, () => window.spellstrideOutbox.failures > 0);
  const offline = (await eventsMade(page)).slice(1);
  const rows = await clickhouse.rowsById();
  assert.deepEqual(offline.filter((e) => e.eventId in rows), [], "nothing arrived while offline");
  assert.equal((await keptLines(page)).length, 2, "the two offline events are kept in IndexedDB");
  await context.setOffline(false);
  await assertDeliveredOnce(await eventsMade(page));
  await context.close();
});

test("with ClickHouse down at load the events wait, and arrive once it is up", async () => {
  const origin = await siteWith({ analytics: true, analyticsEndpoint: clickhouse.url });
  await clickhouse.down();
  const context = await browser.newContext(phone);
  try {
    const page = await openGame(context, origin);
    await loseAndRetry(page);
    await waitFor(page, "a send that failed", 30_000, () => window.spellstrideOutbox.failures > 0);
    assert.equal((await eventsMade(page)).length, 3);
    await clickhouse.up();
    await assertDeliveredOnce(await eventsMade(page), 90_000);
  } finally {
    await clickhouse.up();
    await context.close();
  }
});

test("a page closed before its batch was due sends the batch as it goes", async () => {
  const origin = await siteWith({ analytics: true, analyticsEndpoint: clickhouse.url });
  const context = await browser.newContext(phone);
  const page = await openGame(context, origin);
  const events = await eventsMade(page);
  assert.deepEqual(await page.evaluate(() => [window.spellstrideOutbox.sent, window.spellstrideOutbox.entries.length]), [0, 1],
    "the level's start waits for its batch");
  await closeTab(page);
  await assertDeliveredOnce(events, 20_000);
  await context.close();
});

test("a page closed with events unsent sends them on the next visit", async () => {
  const origin = await siteWith({ analytics: true, analyticsEndpoint: clickhouse.url });
  await clickhouse.down();
  const context = await browser.newContext(phone);
  try {
    const first = await openGame(context, origin);
    await loseAndRetry(first);
    const unsent = await eventsMade(first);
    for (const started = Date.now(); (await keptLines(first)).length < 3 && Date.now() - started < 10_000;)
      await new Promise((r) => setTimeout(r, 100));
    assert.equal((await keptLines(first)).length, 3, "the three events are kept in IndexedDB");
    await closeTab(first);
    await clickhouse.up();
    const second = await openGame(context, origin);
    const made = await eventsMade(second);
    assert.equal(made[0].installId, unsent[0].installId, "the same install on the next visit");
    assert.equal(made[0].seq, 4, "its numbers go on");
    await assertDeliveredOnce(unsent.concat(made));
    await waitFor(second, "the outbox emptied", 15_000, outboxEmpty);
  } finally {
    await clickhouse.up();
    await context.close();
  }
});

test("a site with analytics off sends nothing and keeps nothing, and the console lines stay", async () => {
  const origin = await siteWith({ analytics: false, analyticsEndpoint: clickhouse.url });
  const rowsBefore = await clickhouse.query("SELECT count() FROM events");
  const context = await browser.newContext(phone);
  const page = await openGame(context, origin);
  await loseAndRetry(page);
  const calls = (await pageLog(page)).filter((l) => l.startsWith("ANALYTICS: ")).map((l) => JSON.parse(l.slice(11)));
  assert.ok(calls.some((c) => c.call === "MissionFailed"), "the kit's calls are still printed");
  assert.ok(calls.every((c) => !("event" in c)), "no events are made");
  await new Promise((r) => setTimeout(r, 3000));
  assert.equal(await clickhouse.query("SELECT count() FROM events"), rowsBefore, "nothing reached ClickHouse");
  const databases = await page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
  assert.ok(!databases.includes("spellstride-analytics"), `no outbox among ${databases}`);
  const install = await page.evaluate(() => { try { return FS.readFile("/data/analyticsInstall.json"); } catch (e) { return null; } });
  assert.equal(install, null, "no install record kept");
  await context.close();
});

// An endpoint that answers the page's first posts badly, in turn: a redirect to ClickHouse, an
// error whose answer never ends, no answer at all; then it passes the posts on to ClickHouse.
function hostileEndpoint() {
  const seen = { redirect: false, hugeBytes: 0, hugeClosed: false, silentAt: 0, silentClosed: false, afterSilentMs: 0, posts: 0 };
  const ways = ["redirect", "huge", "silent"];
  // Where the post would go in ClickHouse, whose test user is its default one.
  const clickHouseUrl = (req) => {
    const url = new URL(req.url, clickhouse.url);
    seen.credentials = [url.searchParams.get("user"), url.searchParams.get("password")];
    url.searchParams.delete("user");
    url.searchParams.delete("password");
    return url;
  };
  const server = http.createServer(async (req, res) => {
    if (req.method !== "POST") return res.writeHead(404).end();
    const body = [];
    for await (const chunk of req) body.push(chunk);
    const way = ways[seen.posts++] || "pass";
    if (way === "redirect") {
      seen.redirect = true;
      return res.writeHead(307, { location: clickHouseUrl(req).href, "access-control-allow-origin": "*" }).end();
    }
    if (way === "huge") {
      res.writeHead(500, { "access-control-allow-origin": "*", "content-type": "text/plain" });
      const chunk = Buffer.alloc(64 * 1024, "x");
      res.on("close", () => { seen.hugeClosed = true; });
      (function more() {
        while (!res.destroyed && seen.hugeBytes < 1 << 30) {
          seen.hugeBytes += chunk.length;
          if (!res.write(chunk)) return res.once("drain", more);
        }
      })();
      return;
    }
    if (way === "silent") {
      seen.silentAt = Date.now();
      req.socket.on("close", () => { seen.silentClosed = true; });
      return;
    }
    if (seen.silentAt && !seen.afterSilentMs) seen.afterSilentMs = Date.now() - seen.silentAt;
    const answer = await fetch(clickHouseUrl(req), { method: "POST", body: Buffer.concat(body) });
    res.writeHead(answer.status, { "access-control-allow-origin": "*" }).end(await answer.text());
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => {
    servers.push(server);
    resolve({ url: `http://writer:s3cret@127.0.0.1:${server.address().port}/`, seen });
  }));
}

test("a hostile endpoint's redirect, endless answer and silence cost bounded bytes and time, and lose nothing", async () => {
  const endpoint = await hostileEndpoint();
  const origin = await siteWith({ analytics: true, analyticsEndpoint: endpoint.url });
  const context = await browser.newContext(phone);
  const page = await openGame(context, origin);
  await assertDeliveredOnce(await eventsMade(page), 120_000);
  assert.ok(endpoint.seen.redirect && endpoint.seen.posts >= 4, `the redirect was not followed and every way was tried: ${JSON.stringify(endpoint.seen)}`);
  assert.ok(endpoint.seen.hugeClosed, "the endless answer was hung up on");
  // What a socket's buffers hold past the few kilobytes read, not the gigabyte on offer.
  assert.ok(endpoint.seen.hugeBytes < 16 << 20, `${endpoint.seen.hugeBytes} bytes of the endless answer were taken`);
  // The page's 20 s, and a retry's wait of a few seconds after it.
  assert.ok(endpoint.seen.silentClosed, "the unanswered request was hung up on");
  assert.ok(endpoint.seen.afterSilentMs < 40_000, `the page tried again ${endpoint.seen.afterSilentMs} ms after a post that got no answer`);
  assert.deepEqual(endpoint.seen.credentials, ["writer", "s3cret"], "the address's user and password reach ClickHouse");
  const warnings = page.consoleLines.filter((l) => l.startsWith("OUTBOX: "));
  assert.ok(warnings.length > 0, "the failed sends are told in the console");
  assert.deepEqual(warnings.filter((l) => l.includes("s3cret") || l.includes("query=")), [], "the password and query are never shown");
  await context.close();
});

test("past its cap the outbox drops the oldest events and reports how many in a dropped event", async () => {
  const origin = await siteWith({ analytics: true, analyticsEndpoint: "" });
  const context = await browser.newContext(phone);
  const page = await openGame(context, origin);
  const made = await page.evaluate((endpoint) => {
    const outbox = window.SpellstrideOutbox.create({ endpoint, table: "events", cap: 3, batchLines: 50, batchSeconds: 1,
      droppedLine: (count) => Module.ccall("spellstride_analytics_dropped", "string", ["number"], [count]) || null });
    const lines = [];
    for (let i = 1; i <= 5; i++) {
      lines.push(JSON.stringify({ eventId: crypto.randomUUID(), installId: crypto.randomUUID(), sessionId: crypto.randomUUID(),
        version: "0", platform: "browser", mission: i, map: `${i} Level`, kind: "started", time: "2027-01-04 00:00:00", seq: i }));
      outbox.add(lines[i - 1]);
    }
    window.capped = outbox.state;
    return lines.map((l) => JSON.parse(l));
  }, clickhouse.url);
  await assertDeliveredOnce(made.slice(2));
  const rows = await clickhouse.rowsById();
  assert.deepEqual(made.slice(0, 2).filter((e) => e.eventId in rows), [], "the two oldest were dropped");
  const install = (await eventsMade(page))[0].installId;
  const dropped = await clickhouse.query(`SELECT kind, dropped, seq FROM events WHERE installId = '${install}' AND kind = 'dropped' FORMAT JSONEachRow`);
  assert.deepEqual(JSON.parse(dropped), { kind: "dropped", dropped: "2", seq: "0" });
  await waitFor(page, "the count reported", 10_000, () => window.capped.dropped === 0 && window.capped.entries.length === 0);
  await context.close();
});

for (const [storage, breakIt] of [
  ["blocked", () => Object.defineProperty(window, "indexedDB", { value: undefined })],
  ["full", () => {
    IDBObjectStore.prototype.put = function () {
      throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
    };
  }],
]) {
  test(`with IndexedDB ${storage} the events still reach ClickHouse, and the console says they are kept in memory only`, async () => {
    const origin = await siteWith({ analytics: true, analyticsEndpoint: clickhouse.url });
    const context = await browser.newContext(phone);
    await context.addInitScript(breakIt);
    const page = await openGame(context, origin);
    await loseAndRetry(page);
    await assertDeliveredOnce(await eventsMade(page));
    assert.ok(page.consoleLines.some((l) => l.startsWith("OUTBOX: ") && l.includes("kept in memory only")), page.consoleLines.join("\n"));
    await context.close();
  });
}
