// The web page in Debian's headless chromium, against the native build:
//   node tests/web/browser-test.mjs
// Environment: PELMORA_SITE (the built site), PELMORA_CLI (a native
// pelmora-cli), PELMORA_WEB_FIXTURE (pelmora-web-fixture), PELMORA_CHROMIUM
// (default /usr/bin/chromium).
// It opens a folder the page has never seen, compares #picture and the entry
// names with the native build's, moves sliders, zooms, watches a blink, saves
// every format and the blink loop and compares each download with
// pelmora-cli's file, tries the demo button, and checks that no request left
// the page's origin and that the page logged no error.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { serve } from "./serve.mjs";

const site = path.resolve(process.env.PELMORA_SITE || "build-web/site");
const cli = path.resolve(process.env.PELMORA_CLI || "build-web/native/bin/pelmora-cli");
const fixtureTool = path.resolve(process.env.PELMORA_WEB_FIXTURE || "build/bin/pelmora-web-fixture");
const chromium = process.env.PELMORA_CHROMIUM || "/usr/bin/chromium";

const work = fs.mkdtempSync(path.join(os.tmpdir(), "pelmora-web-test."));
const folder = path.join(work, "unseen");
const downloads = path.join(work, "downloads");
const expected = path.join(work, "expected");
fs.mkdirSync(downloads);
fs.mkdirSync(expected);
execFileSync(fixtureTool, [folder]);
const catalog = path.join(folder, "Pelmora.dat");

let passed = 0;
let failed = 0;
async function check(name, body) {
  try {
    await body();
    passed++;
    console.log(`ok   ${name}`);
  } catch (error) {
    failed++;
    console.log(`FAIL ${name}\n     ${String(error.message).split("\n").join("\n     ")}`);
  }
}

// pelmora-cli's thumbnail of a character file of the folder, read back.
function nativeThumbnail(file) {
  const out = path.join(expected, `${file}.png`);
  execFileSync(cli, ["thumbnail", "-s", "64", path.join(folder, file), out]);
  return fs.readFileSync(out);
}

// pelmora-cli's file for the same request, read back.
function native(verb, entry, out, args) {
  const file = path.join(expected, out);
  execFileSync(cli, [verb, String(entry), "-o", file, "--catalog", catalog, "--dir", folder, ...args]);
  return fs.readFileSync(file);
}

// The pixels of an uncompressed 8-bit BMP as RGBA rows from the top.
function bmpRgba(bytes) {
  const offset = bytes.readUInt32LE(10);
  const width = bytes.readInt32LE(18);
  const height = bytes.readInt32LE(22);
  assert.equal(bytes.readUInt16LE(28), 8, "an 8-bit BMP");
  const stride = (width + 3) & ~3;
  const palette = 14 + bytes.readUInt32LE(14);
  const out = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y++) {
    const row = offset + (height - 1 - y) * stride;
    for (let x = 0; x < width; x++) {
      const c = palette + 4 * bytes[row + x];
      const o = 4 * (y * width + x);
      out[o] = bytes[c + 2];
      out[o + 1] = bytes[c + 1];
      out[o + 2] = bytes[c];
      out[o + 3] = 255;
    }
  }
  return { width, height, rgba: out };
}

async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("picture");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, rgba: Array.from(data) };
  });
}

async function expectCanvasIs(page, bmp, what) {
  const shown = await canvasPixels(page);
  const want = bmpRgba(bmp);
  assert.equal(shown.width, want.width, `${what}: width`);
  assert.equal(shown.height, want.height, `${what}: height`);
  const got = Buffer.from(shown.rgba);
  const first = got.findIndex((v, i) => v !== want.rgba[i]);
  assert.equal(first, -1, `${what}: pixel ${Math.floor(first / 4)} differs`);
}

async function waitForFile(name, timeoutMs = 10000) {
  const file = path.join(downloads, name);
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    if (fs.existsSync(file)) {
      const size = fs.statSync(file).size;
      await new Promise((r) => setTimeout(r, 100));
      if (fs.statSync(file).size === size && size > 0) {
        const bytes = fs.readFileSync(file);
        fs.unlinkSync(file);
        return bytes;
      }
    }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`no download ${name} (have: ${fs.readdirSync(downloads).join(", ")})`);
}

async function setSlider(page, id, value) {
  await page.evaluate((id, value) => {
    const input = document.getElementById(id);
    input.value = String(value);
    input.dispatchEvent(new Event("input"));
  }, id, value);
}

// Whether a canvas on the page (by selector) shows a PNG's pixels.
async function canvasShowsPng(page, selector, png) {
  return page.evaluate(async (selector, bytes) => {
    const bitmap = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: "image/png" }));
    const scratch = new OffscreenCanvas(bitmap.width, bitmap.height);
    scratch.getContext("2d").drawImage(bitmap, 0, 0);
    const want = scratch.getContext("2d").getImageData(0, 0, bitmap.width, bitmap.height).data;
    const canvas = document.querySelector(selector);
    if (!canvas || canvas.width !== bitmap.width || canvas.height !== bitmap.height) {
      return false;
    }
    const got = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    return got.every((v, i) => v === want[i]);
  }, selector, Array.from(png));
}

// How long after `started` every gallery item on the screen has its
// thumbnail or its reason.
async function firstScreenfulMs(page, started) {
  await page.waitForFunction(() => {
    const items = [...document.querySelectorAll("#gallery [data-entry]")];
    const onScreen = items.filter((item) => {
      const r = item.getBoundingClientRect();
      const list = document.getElementById("gallery").getBoundingClientRect();
      return r.bottom > list.top && r.top < Math.min(list.bottom, innerHeight);
    });
    return onScreen.length > 0 && onScreen.every((item) => item.firstChild.hasChildNodes());
  }, { timeout: 30000, polling: 5 });
  return Date.now() - started;
}

const server = await serve(site);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  userDataDir: path.join(work, "profile"),
  args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         "--disable-default-apps", "--lang=ja"],
});
const outside = [];
const errors = [];
const figures = {};
try {
  const page = await browser.newPage();
  page.on("request", (request) => {
    const url = request.url();
    if (!url.startsWith(`${origin}/`) && !url.startsWith("blob:") && !url.startsWith("data:")) {
      outside.push(url);
    }
  });
  page.on("console", (message) => {
    // The browser asks for /favicon.ico on its own for a document that is not
    // a page (the icon opened before the page, below); the page names its icon.
    if (message.type() === "error" && !(message.location().url || "").endsWith("/favicon.ico")) {
      errors.push(message.text());
    }
  });
  page.on("pageerror", (error) => errors.push(String(error)));
  // The page speaks the browser's first language it has: Japanese here
  // (headless chromium reports en-US whatever --lang says).
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, "languages", { get: () => ["ja-JP", "en-US"] });
  });
  const cdp = await page.createCDPSession();
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });

  // The browser's own part of a navigation: a file of the site with nothing
  // to load or run. It also starts the site's renderer, as a browser the
  // user already has open would have it.
  let started = Date.now();
  await page.goto(`${origin}/icon.svg`);
  figures.floorMs = Date.now() - started;
  started = Date.now();
  await page.goto(`${origin}/`);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
  figures.readyMs = Date.now() - started;
  figures.readyInPageMs = Math.round(await page.evaluate(
    () => performance.getEntriesByName("pelmora-ready")[0].startTime));

  await check("the captions are the message table's, in the browser's language", async () => {
    const captions = await page.evaluate(() => [document.documentElement.lang, document.getElementById("demo").textContent,
      document.getElementById("copy-link").textContent, document.getElementById("gallery").getAttribute("aria-label")]);
    assert.deepEqual(captions, ["ja", "ﾃﾞﾓを見る", "ﾘﾝｸをｺﾋﾟｰ", "ギャラリー"]);
  });

  const chooseFolder = async () => {
    const { root } = await cdp.send("DOM.getDocument");
    const { nodeId } = await cdp.send("DOM.querySelector", { nodeId: root.nodeId, selector: "#folder" });
    await cdp.send("DOM.setFileInputFiles", { nodeId, files: [folder] });
  };

  await check("the folder's own catalog and its character files give the native picture", async () => {
    // In the page: from the input's change event, when the page learns of the
    // choice, to the first frame drawn with the picture. Outside it, from the
    // protocol call that chooses the folder to the picture seen through the
    // protocol, which the browser's reading of the other files delays.
    await page.evaluate(() => {
      window.firstPicture = new Promise((resolve) => {
        document.getElementById("folder").addEventListener("change", () => {
          const chosen = performance.now();
          const frame = () => document.getElementById("picture").width > 0
            ? resolve(performance.now() - chosen) : requestAnimationFrame(frame);
          requestAnimationFrame(frame);
        }, { capture: true, once: true });
      });
    });
    started = Date.now();
    const callsBefore = await page.evaluate(() => window.pelmoraCalls());
    await chooseFolder();
    await page.waitForFunction(() => document.getElementById("picture").width > 0, { timeout: 30000 });
    figures.firstPictureOutsideMs = Date.now() - started;
    figures.firstPictureMs = Math.round(await page.evaluate(() => window.firstPicture));
    figures.openCalls = (await page.evaluate(() => window.pelmoraCalls())) - callsBefore;
    await expectCanvasIs(page, native("export", 0, "e0.bmp", ["--format", "bmp"]), "entry 0");
  });

  await check("an entry chosen while the folder's other files are read in shows once they are", async () => {
    await page.goto(`${origin}/`);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    // A slow disk: each file after the catalog and the first entry's takes
    // half a second more to read.
    await page.evaluate(() => {
      const read = File.prototype.arrayBuffer;
      let reads = 0;
      File.prototype.arrayBuffer = function () {
        return ++reads <= 2 ? read.call(this)
                            : new Promise((resolve) => setTimeout(resolve, 500)).then(() => read.call(this));
      };
    });
    await chooseFolder();
    await page.waitForFunction(() => document.getElementById("picture").width > 0, { timeout: 30000 });
    await page.evaluate(() => {
      const entry = document.getElementById("entry");
      entry.value = "2";
      entry.dispatchEvent(new Event("change"));
    });
    await page.waitForFunction(() => /^#entry=2(&|$)/.test(location.hash), { timeout: 30000 });
    await expectCanvasIs(page, native("export", 2, "e2-late.bmp", ["--format", "bmp"]), "entry 2");
    assert.equal(await page.$eval("#status", (e) => e.textContent), "");
    // The checks after this one start from the folder's first entry.
    await page.goto(`${origin}/`);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    await chooseFolder();
    await page.waitForFunction(() => document.getElementById("picture").width > 0, { timeout: 30000 });
  });

  await check("entry names are decoded as the native build decodes them", async () => {
    const options = await page.$$eval("#entry option", (all) => all.map((o) => [o.value, o.textContent]));
    assert.equal(options.length, 147);
    const listed = execFileSync(cli, ["list", "--catalog", catalog]).toString("utf8").split("\n");
    for (const [value, text] of options.slice(0, 3)) {
      const name = text.slice(4);
      assert.ok(listed[Number(value)].includes(name), `entry ${value}: "${name}" not in "${listed[Number(value)]}"`);
    }
    assert.ok(options[2][1].endsWith("試験③"), options[2][1]);
  });

  const pose = ["--pose", "0:1,1,1", "--pose", "1:0,2,0"];
  await check("sliders pose the characters as pelmora-cli --pose does", async () => {
    await setSlider(page, "slot0-face", 1);
    assert.equal(await page.$eval("#slot0-eyes", (e) => e.max), "1", "a new face brings its own ranges");
    await setSlider(page, "slot0-eyes", 1);
    await setSlider(page, "slot0-mouth", 1);
    await setSlider(page, "slot1-eyes", 2);
    await expectCanvasIs(page, native("export", 0, "posed.bmp", ["--format", "bmp", ...pose]), "posed");
  });

  await check("zoom scales the canvas on the page, not its bitmap", async () => {
    await page.select("#zoom", "3");
    const size = await page.$eval("#picture", (c) => [c.width, c.style.width, c.height, c.style.height]);
    assert.deepEqual(size, [96, "288px", 80, "240px"]);
    await expectCanvasIs(page, native("export", 0, "posed.bmp", ["--format", "bmp", ...pose]), "zoomed");
  });

  await check("every save format downloads pelmora-cli's bytes, named after the entry", async () => {
    const formats = await page.$$eval("#format option", (all) => all.map((o) => o.value));
    assert.equal(formats.length, 8);
    const names = ["bmp", "bmp-rle8", "gif87a", "gif87a-interlaced", "gif89a-transparent",
                   "gif89a-transparent-interlaced", "png", "png-transparent"];
    for (const value of formats) {
      const name = names[Number(value)];
      const extension = name.startsWith("bmp") ? ".bmp" : name.startsWith("gif") ? ".gif" : ".png";
      await page.select("#format", value);
      await page.click("#save");
      const got = await waitForFile(`000_Nc20${extension}`);
      const want = native("export", 0, `f${value}${extension}`, ["--format", name, ...pose]);
      assert.ok(got.equals(want), `${name}: ${got.length} bytes, pelmora-cli wrote ${want.length}`);
    }
  });

  await check("the blink loop downloads pelmora-cli animate's bytes", async () => {
    await page.click("#save-blink");
    const got = await waitForFile("000_Nc20.gif");
    const want = native("animate", 0, "blink.gif", pose);
    assert.ok(got.equals(want), `${got.length} bytes, pelmora-cli wrote ${want.length}`);
  });

  await check("with talk chosen the animation downloads pelmora-cli animate --talk's bytes", async () => {
    await page.select("#motion", "1");
    await page.click("#save-blink");
    const got = await waitForFile("000_Nc20.gif");
    const want = native("animate", 0, "talk.gif", [...pose, "--talk"]);
    assert.ok(got.equals(want), `${got.length} bytes, pelmora-cli wrote ${want.length}`);
    await page.select("#motion", "0");
  });

  await check("the expression sheet downloads pelmora-cli sheet's bytes", async () => {
    const slots = await page.$$eval("#sheet-slot option", (all) => all.map((o) => o.value));
    const slot = slots[slots.length - 1];
    await page.select("#sheet-slot", slot);
    await page.click("#save-sheet");
    const got = await waitForFile(`000_Nc20_sheet${Number(slot) + 1}.png`);
    const want = native("sheet", 0, "sheet.png", [...pose, "--slot", slot]);
    assert.ok(got.equals(want), `${got.length} bytes, pelmora-cli wrote ${want.length}`);
  });

  await check("with animation on the eyes blink and open again", async () => {
    // A blink ends on the first eye frame, as on the desktop.
    await setSlider(page, "slot0-eyes", 0);
    await setSlider(page, "slot1-eyes", 0);
    const before = await canvasPixels(page);
    await page.click("#animation");
    const changed = await page.waitForFunction((rgba) => {
      const c = document.getElementById("picture");
      const now = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
      return now.some((v, i) => v !== rgba[i]);
    }, { timeout: 8000, polling: 5 }, before.rgba).then(() => true, () => false);
    assert.ok(changed, "no blink within 8 s");
    await page.click("#animation");
    await new Promise((r) => setTimeout(r, 500));
    const after = await canvasPixels(page);
    assert.deepEqual(after.rgba, before.rgba, "the posed eyes again after the blink");
  });

  await check("an entry whose file differs in case is found, Page Down steps on", async () => {
    await page.select("#entry", "1");
    await page.select("#zoom", "1");
    await expectCanvasIs(page, native("export", 1, "e1.bmp", ["--format", "bmp"]), "entry 1");
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press("PageDown");
    assert.equal(await page.$eval("#entry", (e) => e.value), "2");
    await expectCanvasIs(page, native("export", 2, "e2.bmp", ["--format", "bmp"]), "entry 2");
  });

  await check("the gallery lists every entry, draws pelmora-cli's thumbnails, says why not", async () => {
    const items = await page.$$eval("#gallery [data-entry]", (all) =>
      all.map((item) => [item.dataset.entry, item.getAttribute("aria-label"), item.role || item.getAttribute("role")]));
    const options = await page.$$eval("#entry option", (all) => all.map((o) => o.textContent));
    assert.equal(items.length, 147);
    items.forEach(([entry, label, role], i) => {
      assert.equal(entry, String(i));
      assert.equal(role, "option");
      assert.ok(label.startsWith(options[i]), `entry ${i}: "${label}" is not "${options[i]}"`);
    });
    await page.waitForFunction(() => [...document.querySelectorAll("#gallery .thumb")]
      .every((thumb) => thumb.hasChildNodes()), { timeout: 30000 });
    for (const [entry, file] of [[0, "Nc20.bin"], [1, "NC21.BIN"]]) {
      assert.ok(await canvasShowsPng(page, `#gallery [data-entry="${entry}"] canvas`, nativeThumbnail(file)),
                `entry ${entry}: not pelmora-cli's thumbnail`);
    }
    // Entry 3's file is not there, entry 4's is cut short: each says why.
    for (const [entry, kind, file] of [[3, "missing", "Nc23.bin"], [4, "damaged", "Nc24.bin"]]) {
      const [canvas, className, reason, label] = await page.$eval(`#gallery [data-entry="${entry}"]`, (item) =>
        [item.querySelector("canvas") !== null, item.firstChild.className, item.firstChild.textContent,
         item.getAttribute("aria-label")]);
      assert.equal(canvas, false, `entry ${entry} drawn`);
      assert.equal(className, `thumb ${kind}`);
      assert.ok(reason.includes(file) && label === `${options[entry]}: ${reason}`, `${label} | ${reason}`);
    }
  });

  await check("a click or Enter in the gallery shows the entry; keys move and jump by name", async () => {
    await page.click('#gallery [data-entry="2"]');
    assert.equal(await page.$eval("#entry", (e) => e.value), "2");
    await expectCanvasIs(page, native("export", 2, "e2.bmp", ["--format", "bmp"]), "entry 2 clicked");
    const focused = () => page.evaluate(() => document.activeElement.dataset.entry);
    await page.focus('#gallery [data-entry="2"]');
    await page.keyboard.press("ArrowLeft");
    assert.equal(await focused(), "1");
    await page.keyboard.press("End");
    assert.equal(await focused(), "146");
    await page.keyboard.press("Home");
    // What is typed, as keys (puppeteer sends katakana as text, without keys).
    await page.evaluate(() => {
      for (const key of ["ﾃ", "ｽ"]) {
        document.activeElement.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
      }
    });
    assert.equal(await focused(), "1", "typing jumps to the name");
    await page.keyboard.press("Enter");
    assert.equal(await page.$eval("#entry", (e) => e.value), "1");
    assert.equal(await page.$eval('#gallery [aria-selected="true"]', (e) => e.dataset.entry), "1");
    await expectCanvasIs(page, native("export", 1, "e1.bmp", ["--format", "bmp"]), "entry 1 by Enter");
  });

  await check("the address follows the entry and the sliders, without new history", async () => {
    const length = await page.evaluate(() => history.length);
    assert.equal(await page.evaluate(() => location.hash), "#entry=1");
    await setSlider(page, "slot1-face", 1);
    await setSlider(page, "slot1-mouth", 1);
    assert.equal(await page.evaluate(() => location.hash), "#entry=1&pose=1:1,0,1");
    assert.equal(await page.evaluate(() => history.length), length);
  });

  await check("an address beyond the catalog or the entry is clamped with a note", async () => {
    await page.evaluate(() => { location.hash = "entry=1&pose=0:9,9,9&pose=5:0,0,0"; });
    await page.waitForFunction(() => document.getElementById("status").textContent !== "", { timeout: 5000 });
    const said = await page.$eval("#status", (e) => [e.textContent, e.className]);
    assert.equal(said[0], "ﾎﾟｰｽﾞ 0:9,9,9 はこのｴﾝﾄﾘにありません: 0:1,1,1 を表示します\n" +
                          "ﾎﾟｰｽﾞ 5:0,0,0 は使えないので使いません", said[0]);
    assert.equal(said[1], "");
    assert.equal(await page.evaluate(() => location.hash), "#entry=1&pose=0:1,1,1");
    await expectCanvasIs(page, native("export", 1, "clamped.bmp", ["--format", "bmp", "--pose", "0:1,1,1"]),
                         "clamped");
    await page.evaluate(() => { location.hash = "entry=400"; });
    await page.waitForFunction(() => document.getElementById("entry").value === "146", { timeout: 5000 });
    assert.equal(await page.$eval("#status", (e) => e.textContent), "ｴﾝﾄﾘ 400 はありません: ｴﾝﾄﾘ 146 を表示します");
  });

  await check("an address with a pose opens that pose once the folder is chosen", async () => {
    await page.goto(`${origin}/index.html#entry=2&pose=1:1,1,1&pose=0:0,3,2`);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    await chooseFolder();
    await page.waitForFunction(() => document.getElementById("entry").value === "2", { timeout: 30000 });
    await expectCanvasIs(page, native("export", 2, "linked.bmp", ["--format", "bmp", "--pose", "1:1,1,1",
                                                                   "--pose", "0:0,3,2"]), "linked");
    assert.equal(await page.$eval("#status", (e) => e.textContent), "");
    await page.goto(`${origin}/`);
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
  });

  await check("the demo button loads the demo set from the site", async () => {
    started = Date.now();
    await page.click("#demo");
    await page.waitForFunction(() => document.querySelectorAll("#entry option").length === 147 &&
      document.getElementById("status").textContent === "", { timeout: 30000, polling: 5 });
    const opened = Date.now();
    figures.demoOpenMs = opened - started;
    figures.demoScreenfulMs = await firstScreenfulMs(page, opened);
    const demo = path.join(site, "demo");
    const file = path.join(expected, "demo.bmp");
    const entry = await page.$eval("#entry", (e) => e.value);
    execFileSync(cli, ["export", entry, "-o", file, "--format", "bmp", "--catalog", path.join(site, "Pelmora.dat"),
                       "--dir", demo]);
    await expectCanvasIs(page, fs.readFileSync(file), `demo entry ${entry}`);
  });

  await check("copy puts the picture on the clipboard as PNG", async () => {
    await page.browserContext().overridePermissions(origin, ["clipboard-read", "clipboard-write",
                                                            "clipboard-sanitized-write"]);
    await page.click("#copy");
    await page.waitForFunction(() => document.getElementById("status").textContent !== "",
                               { timeout: 5000 });
    const same = await page.evaluate(async () => {
      const items = await navigator.clipboard.read();
      const blob = await items[0].getType("image/png");
      const bitmap = await createImageBitmap(blob);
      const picture = document.getElementById("picture");
      const scratch = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = scratch.getContext("2d");
      context.drawImage(bitmap, 0, 0);
      const copied = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const shown = picture.getContext("2d").getImageData(0, 0, picture.width, picture.height).data;
      return bitmap.width === picture.width && bitmap.height === picture.height &&
        copied.every((v, i) => v === shown[i]);
    });
    assert.ok(same, "the clipboard's picture differs from #picture");
  });

  await check("Copy Link puts the page's address on the clipboard", async () => {
    await page.click("#copy-link");
    await page.waitForFunction(() => document.getElementById("status").textContent === "ﾘﾝｸをｸﾘｯﾌﾟﾎﾞｰﾄﾞにｺﾋﾟｰしました。",
                               { timeout: 5000 });
    const [copied, address] = await page.evaluate(async () => [await navigator.clipboard.readText(), location.href]);
    assert.equal(copied, address);
    assert.match(address, /#entry=\d+$/);
  });

  await check("once loaded, the page works offline", async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForSelector('body[data-ready="true"]', { timeout: 30000 });
    await page.click("#demo");
    await page.waitForFunction(() => document.getElementById("picture").width > 0, { timeout: 30000 });
    await page.setOfflineMode(false);
  });

  await check("no request left the page's origin", async () => {
    assert.deepEqual(outside, []);
  });
  await check("the page logged no error", async () => {
    assert.deepEqual(errors, []);
  });
} finally {
  await browser.close();
  server.close();
}

console.log(`page ready in ${figures.readyMs} ms, ${figures.readyInPageMs} ms after the navigation began as the page ` +
            `sees it (a file of the site with nothing to load: ${figures.floorMs} ms); ` +
            `first picture ${figures.firstPictureMs} ms after the folder was chosen ` +
            `(${figures.firstPictureOutsideMs} ms seen from outside), ` +
            `${figures.openCalls} calls into the module; the demo open ${figures.demoOpenMs} ms after its button, ` +
            `its first screenful of thumbnails ${figures.demoScreenfulMs} ms after that`);
if (failed === 0) {
  fs.rmSync(work, { recursive: true, force: true });
} else {
  console.log(`kept ${work}`);
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
