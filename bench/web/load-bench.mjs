// What the web page weighs and how soon it is ready, in Debian's headless
// chromium:
//   node bench/web/load-bench.mjs [SITE] [RUNS] [FOLDER]
// SITE (default build-web/site) is the built site; RUNS (default 5) cold
// loads, each in a new browser profile, served by tests/web/serve.mjs as
// scripts/web --serve serves it; FOLDER (default the site's demo set) is the
// folder chosen. Needs tests/web's node modules (npm ci there).
// Prints each start file's size raw and gzipped, then the median, lowest and
// highest of: navigation to ready (the page's body[data-ready]), and the
// folder chosen to its first picture on the canvas.
// Environment: PELMORA_CHROMIUM (default /usr/bin/chromium).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { createRequire } from "node:module";
import { fileURLToPath } from "node:url";

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = path.resolve(process.argv[2] || "build-web/site");
const runs = Number(process.argv[3] || 5);
const chromium = process.env.PELMORA_CHROMIUM || "/usr/bin/chromium";
const puppeteer = createRequire(path.join(repo, "tests/web/package.json"))("puppeteer-core");
const { serve } = await import(path.join(repo, "tests/web/serve.mjs"));

// What the page fetches before it says it is ready.
const START = ["index.html", "style.css", "app.js", "pelmora-web.js", "pelmora-web.wasm"];
const CATALOG = "Pelmora.dat";

function sizes(names) {
  let raw = 0;
  let gz = 0;
  for (const name of names) {
    const bytes = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gz += packed;
    console.log(`${name.padEnd(20)} ${String(bytes.length).padStart(9)} ${String(packed).padStart(9)}`);
  }
  return { raw, gz };
}

console.log(`${"file".padEnd(20)} ${"bytes".padStart(9)} ${"gzipped".padStart(9)}`);
const start = sizes(START);
console.log(`${"start".padEnd(20)} ${String(start.raw).padStart(9)} ${String(start.gz).padStart(9)}` +
            `  (${(start.gz / 1024).toFixed(1)} KiB gzipped)`);
sizes([CATALOG]);

const folder = path.resolve(process.argv[4] || path.join(site, "demo"));
const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const ready = [];
const picture = [];
try {
  for (let run = 0; run < runs; run++) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pelmora-load-bench."));
    const browser = await puppeteer.launch({
      executablePath: chromium,
      headless: true,
      userDataDir: profile,
      args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--disable-default-apps", "--lang=ja"],
    });
    try {
      const page = await browser.newPage();
      const cdp = await page.createCDPSession();
      await page.goto("about:blank");  // the browser's own start is not the page's
      let began = Date.now();
      await page.goto(`${origin}/`);
      await page.waitForSelector('body[data-ready="true"]', { timeout: 60000 });
      ready.push(Date.now() - began);
      const { root } = await cdp.send("DOM.getDocument");
      const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#folder" });
      began = Date.now();
      await cdp.send("DOM.setFileInputFiles", { nodeId, files: [folder] });
      await page.waitForFunction(() => document.getElementById("picture").width > 0, { timeout: 60000 });
      picture.push(Date.now() - began);
    } finally {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }
} finally {
  server.close();
}

function line(name, values) {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  console.log(`${name.padEnd(28)} median ${String(median).padStart(5)} ms` +
              `  (${sorted[0]}-${sorted[sorted.length - 1]} ms, ${values.length} runs)`);
}
line("navigation to ready", ready);
line("folder chosen to picture", picture);
