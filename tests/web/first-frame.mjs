// Start-up of the web build: the page's download size and the time from navigation to the
// game's first drawn frame in headless chromium, over fresh browser contexts (cold cache).
//   node tests/web/first-frame.mjs [RUNS]      (after scripts/web build)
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
console.log(`download: ${total} bytes`);

const { server, origin } = await serveSite();
const browser = await launchChromium();
const times = [];
try {
  for (let i = 0; i < runs; i++) {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    await page.goto(origin);
    await page.waitForFunction(() => window.spellstrideFirstFrame !== undefined, null, { timeout: 120_000 });
    times.push(await page.evaluate(() => window.spellstrideFirstFrame));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
times.sort((a, b) => a - b);
console.log(`first frame, ms after navigation: ${times.map((t) => t.toFixed(0)).join(", ")}`);
console.log(`median: ${times[Math.floor(times.length / 2)].toFixed(0)} ms`);
