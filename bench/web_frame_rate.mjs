// The page's frame rate in headless chromium (WebGL on SwiftShader) on a 390 x 844 phone at 3x:
// a scene opened from the address, let run, then its animation frames counted for a while.
//   node bench/web_frame_rate.mjs [SITE] [SCENE] [SECONDS]    (tests/web's npm ci first)
import { launchChromium, phone, serveSite, site as builtSite } from "../tests/web/harness.mjs";

const [dir = builtSite, scene = "Level5", seconds = "10"] = process.argv.slice(2);
const { server, origin } = await serveSite(dir);
const browser = await launchChromium();
try {
  const context = await browser.newContext({ ...phone, deviceScaleFactor: 3 });
  const page = await context.newPage();
  await page.goto(`${origin}?scene=${scene}`);
  await page.waitForFunction((name) => {
    try {
      return Module.ccall("spellstride_scene", "string", [], []) === name;
    } catch {
      return false;
    }
  }, scene, { timeout: 60_000 });
  // The first frames compile shaders and upload textures: not what a level costs.
  await page.waitForTimeout(3000);
  const fps = await page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const tick = (now) => {
      if (now - start >= ms) return resolve((frames * 1000) / (now - start));
      ++frames;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  }), Number(seconds) * 1000);
  const size = await page.evaluate(() => [canvas.width, canvas.height]);
  console.log(`${scene} at ${size[0]} x ${size[1]}: ${fps.toFixed(1)} frames a second`);
} finally {
  await browser.close();
  server.close();
}
