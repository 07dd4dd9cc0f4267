// What the browser tests and the start-up measurement share: the built page served on
// loopback, and Debian's chromium (found on PATH) started headless with this machine's flags.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const site = process.env.SPELLSTRIDE_SITE || path.resolve(here, "../../build/web/site");
export const artifacts = process.env.SPELLSTRIDE_ARTIFACTS || path.resolve(here, "../../build/web/artifacts");
export const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM to its path)");
}

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json", ".png": "image/png", ".ico": "image/x-icon" };

// The site (or a copy of it in `dir`) on a free loopback port; resolves to { server, origin }.
// `held(name)` may give a promise: the request for that file is answered once it settles.
export async function serveSite(dir = site, held = () => null) {
  if (!fs.existsSync(path.join(dir, "spellstride.wasm"))) throw new Error(`no web build in ${dir}: run scripts/web build`);
  const server = http.createServer(async (req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    await held(name);
    if (res.destroyed) return;
    const file = path.join(dir, name === "/" ? "index.html" : name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}/` };
}

// Without the background-networking flags chromium keeps dialling out of a closed network;
// WebGL runs on SwiftShader, there being no GPU. `extra`: more flags, as a phone's autoplay policy.
export function launchChromium(extra = []) {
  const args = [...extra, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}
