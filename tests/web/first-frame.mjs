// Start-up of the web build: the page's download and the time from navigation to the game's
// first drawn frame in headless chromium, over fresh browser contexts (cold cache).
//   node tests/web/first-frame.mjs [RUNS]      (after scripts/web build)
// With SPELLSTRIDE_ORIGIN=http://127.0.0.1:8080/ it measures a running server instead (scripts/web
// serves compressed) rather than the tests' own, which sends the files as they are.
import fs from "node:fs";
import path from "node:path";
import { launchChromium, phone, serveSite, site } from "./harness.mjs";

const runs = Number(process.argv[2] || 5);
const size = (name) => fs.statSync(path.join(site, name)).size;
const files = ["spellstride.js", "spellstride.wasm", "spellstride.data", "index.html", "page.js", "page.css"];
let total = 0;
for (const name of files) {
  total += size(name);
  console.log(`${name}: ${size(name)} bytes`);
}
console.log(`files the page loads: ${total} bytes`);

const own = process.env.SPELLSTRIDE_ORIGIN ? null : await serveSite();
const origin = own ? own.origin : process.env.SPELLSTRIDE_ORIGIN;
const browser = await launchChromium();
const times = [];
let fetched = null;
try {
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(origin);
    await page.waitForFunction(() => window.spellstrideFirstFrame !== undefined, null, { timeout: 120_000 });
    times.push(await page.evaluate(() => window.spellstrideFirstFrame));
    // What came over the network up to the first frame, headers included, as the page saw it.
    fetched ??= await page.evaluate(() => performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))
      .map((e) => ({ name: new URL(e.name).pathname, transfer: e.transferSize, body: e.encodedBodySize, decoded: e.decodedBodySize })));
    await context.close();
  }
} finally {
  await browser.close();
  own?.server.close();
}
for (const e of fetched) console.log(`fetched ${e.name}: ${e.transfer} bytes (body ${e.body}, ${e.decoded} unpacked)`);
console.log(`fetched up to the first frame: ${fetched.reduce((sum, e) => sum + e.transfer, 0)} bytes`);
times.sort((a, b) => a - b);
console.log(`first frame, ms after navigation: ${times.map((t) => t.toFixed(0)).join(", ")}`);
console.log(`median: ${times[Math.floor(times.length / 2)].toFixed(0)} ms`);
