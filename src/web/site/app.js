// The page: hands the chosen folder's files to the module, shows the session's
// picture on #picture and turns the controls into session actions. Nothing
// leaves the page: files are read in the browser and saved as downloads.
"use strict";

const TEXTS = {
  ja: {
    privacy: "ファイルはこのページの中だけで読まれ、どこにも送られません。",
    chooseFolder: "ゲームのフォルダを開く…",
    tryDemo: "デモを見る",
    dropHint: "ゲームのフォルダをここにドロップしても開けます。",
    face: "表情",
    eyes: "瞬き",
    mouth: "口",
    slot: "ｷｬﾗ%1",
    animation: "アニメーション",
    zoom: "表示",
    save: "名前を付けて保存",
    saveBlink: "ｱﾆﾒｰｼｮﾝGIFで保存",
    copy: "ｺﾋﾟｰ",
    loading: "読み込み中…",
    ready: "ゲームのフォルダを選んでください。",
    copied: "PNG としてクリップボードにコピーしました。",
    noClipboard: "このブラウザではクリップボードに画像をコピーできません。",
    noFiles: "フォルダにキャラクタファイル (Nc*.bin) がありません。",
  },
  en: {
    privacy: "Your files are read inside this page only and are never sent anywhere.",
    chooseFolder: "Open the Game Folder…",
    tryDemo: "Try the Demo",
    dropHint: "You can also drop the game folder here.",
    face: "Face",
    eyes: "Eyes",
    mouth: "Mouth",
    slot: "Character %1",
    animation: "Animation",
    zoom: "Zoom",
    save: "Save As",
    saveBlink: "Save Blink as Animated GIF",
    copy: "Copy",
    loading: "Loading…",
    ready: "Choose the game folder.",
    copied: "Copied to the clipboard as PNG.",
    noClipboard: "This browser cannot copy pictures to the clipboard.",
    noFiles: "The folder has no character files (Nc*.bin).",
  },
};

const language = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
const T = TEXTS[language.toLowerCase().startsWith("ja") ? "ja" : "en"];
document.documentElement.lang = T === TEXTS.ja ? "ja" : "en";

const $ = (id) => document.getElementById(id);
const GAME = "/game";
const SITE = "/site";
const OUT = "/out";
const KINDS = ["face", "eyes", "mouth"];

let M = null;     // the module
let api = null;   // its functions
let blinkTimer = 0;
let blinking = -1;  // the slot whose blink the page is showing, -1 when none

function status(text, isError = false) {
  const el = $("status");
  el.textContent = text;
  el.classList.toggle("error", isError);
}

// Runs a module function that returns 0 or -1; on -1 shows its error and
// returns false.
function ok(result) {
  if (result === 0) {
    return true;
  }
  status(api.error(), true);
  return false;
}

function bindApi() {
  const f = (name, ret, args) => M.cwrap(name, ret, args);
  api = {
    error: f("pw_error", "string", []),
    openFolder: f("pw_open_folder", "number", ["string"]),
    entryCount: f("pw_entry_count", "number", []),
    entryName: f("pw_entry_name", "string", ["number"]),
    entry: f("pw_entry", "number", []),
    chooseEntry: f("pw_choose_entry", "number", ["number"]),
    loaded: f("pw_loaded", "number", []),
    rows: f("pw_rows", "number", []),
    range: f("pw_range", "number", ["number", "number"]),
    choice: f("pw_choice", "number", ["number", "number"]),
    setChoice: f("pw_set_choice", "number", ["number", "number", "number"]),
    setZoom: f("pw_set_zoom", "number", ["number"]),
    width: f("pw_width", "number", []),
    height: f("pw_height", "number", []),
    rgba: f("pw_rgba", "number", []),
    formatCount: f("pw_format_count", "number", []),
    formatDescription: f("pw_format_description", "string", ["number"]),
    formatExtension: f("pw_format_extension", "string", ["number"]),
    suggestedName: f("pw_suggested_name", "string", []),
    save: f("pw_save", "number", ["string", "number"]),
    saveBlink: f("pw_save_blink", "number", ["string"]),
    setAnimation: f("pw_set_animation", "number", ["number"]),
    nextBlink: f("pw_next_blink", "number", ["number"]),
    dueSlot: f("pw_due_slot", "number", []),
    frameHold: f("pw_frame_hold", "number", []),
    eyeFrames: f("pw_eye_frames", "number", ["number"]),
    showEyeFrame: f("pw_show_eye_frame", "number", ["number", "number"]),
    blinkDone: f("pw_blink_done", "number", ["number"]),
  };
}

// ---- Files into the module ---------------------------------------------------

function clearFolder(folder) {
  for (const name of M.FS.readdir(folder)) {
    if (name !== "." && name !== "..") {
      M.FS.unlink(`${folder}/${name}`);
    }
  }
}

const wanted = (name) => /^nc.*\.bin$/i.test(name) || /^pelmora\.dat$/i.test(name);

// Puts [{name, bytes}] in the game folder and opens it.
function openGameFiles(files) {
  endBlink();
  clearFolder(GAME);
  let characterFile = "";
  for (const file of files) {
    M.FS.writeFile(`${GAME}/${file.name}`, file.bytes);
    if (!characterFile && /\.bin$/i.test(file.name)) {
      characterFile = `${GAME}/${file.name}`;
    }
  }
  if (!characterFile) {
    status(T.noFiles, true);
    return;
  }
  status("");
  const opened = ok(api.openFolder(characterFile));
  fillEntries();
  showAll();
  if (opened) {
    status("");
  }
}

async function readFileList(fileList) {
  // A folder input lists the folder's files as "folder/name"; only the files
  // right in the chosen folder are the game's.
  const files = [];
  for (const file of fileList) {
    const parts = (file.webkitRelativePath || file.name).split("/");
    if (parts.length <= 2 && wanted(file.name)) {
      files.push({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
    }
  }
  return files;
}

// The files of a dropped folder (or the files dropped themselves).
async function readDropped(items) {
  const entries = [];
  for (const item of items) {
    const entry = item.webkitGetAsEntry && item.webkitGetAsEntry();
    if (entry) {
      entries.push(entry);
    }
  }
  const fileOf = (entry) => new Promise((resolve, reject) => entry.file(resolve, reject));
  const files = [];
  const take = async (entry) => {
    if (entry.isFile && wanted(entry.name)) {
      const file = await fileOf(entry);
      files.push({ name: entry.name, bytes: new Uint8Array(await file.arrayBuffer()) });
    }
  };
  for (const entry of entries) {
    if (entry.isDirectory) {
      const reader = entry.createReader();
      for (;;) {
        const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
        if (batch.length === 0) {
          break;
        }
        for (const child of batch) {
          await take(child);
        }
      }
    } else {
      await take(entry);
    }
  }
  return files;
}

async function fetchBytes(url) {
  const response = await fetch(url);
  if (!response.ok) {
    throw new Error(`${url}: ${response.status}`);
  }
  return new Uint8Array(await response.arrayBuffer());
}

async function openDemo() {
  status(T.loading);
  const list = await (await fetch("demo/files.json")).json();
  const files = await Promise.all(
    list.map(async (name) => ({ name, bytes: await fetchBytes(`demo/${name}`) })));
  openGameFiles(files);
}

// ---- Showing the session -------------------------------------------------------

function fillEntries() {
  const select = $("entry");
  select.textContent = "";
  const count = api.entryCount();
  for (let i = 0; i < count; i++) {
    const option = document.createElement("option");
    option.value = String(i);
    option.textContent = `${String(i).padStart(3, "0")} ${api.entryName(i)}`;
    select.append(option);
  }
  select.value = String(api.entry());
  select.disabled = count === 0;
}

function fillSlots() {
  const body = $("slots").querySelector("tbody");
  body.textContent = "";
  const rows = api.rows();
  for (let slot = 0; slot < rows; slot++) {
    const tr = document.createElement("tr");
    const th = document.createElement("th");
    th.textContent = T.slot.replace("%1", String(slot + 1));
    tr.append(th);
    KINDS.forEach((kind, k) => {
      const td = document.createElement("td");
      const input = document.createElement("input");
      input.type = "range";
      input.id = `slot${slot}-${kind}`;
      input.min = "0";
      input.max = String(api.range(slot, k));
      input.value = String(api.choice(slot, k));
      input.disabled = !api.loaded();
      input.setAttribute("aria-label", `${th.textContent} ${T[kind]}`);
      input.addEventListener("input", () => {
        endBlink();
        ok(api.setChoice(slot, k, Number(input.value)));
        if (k === 0) {
          fillSlots();  // a new face resets the eyes and the mouth and their ranges
        }
        showPicture();
        scheduleBlink();
      });
      td.append(input);
      tr.append(td);
    });
    body.append(tr);
  }
}

function showPicture() {
  const canvas = $("picture");
  const width = api.width();
  const height = api.height();
  canvas.width = width;
  canvas.height = height;
  const zoom = Number($("zoom").value);
  canvas.style.width = `${width * zoom}px`;
  canvas.style.height = `${height * zoom}px`;
  if (width > 0 && height > 0) {
    const pointer = api.rgba();
    const pixels = new Uint8ClampedArray(M.HEAPU8.buffer, pointer, width * height * 4).slice();
    canvas.getContext("2d").putImageData(new ImageData(pixels, width, height), 0, 0);
  }
  const loaded = api.loaded() === 1;
  for (const id of ["save", "save-blink", "copy", "animation"]) {
    $(id).disabled = !loaded;
  }
}

function showAll() {
  fillSlots();
  showPicture();
  scheduleBlink();
}

// ---- Blinking -----------------------------------------------------------------

// Ends a blink the page is showing at once, as the desktop's blink has ended
// before any other action runs; every action calls it first.
function endBlink() {
  clearTimeout(blinkTimer);
  blinkTimer = 0;
  if (blinking >= 0) {
    const slot = blinking;
    blinking = -1;
    ok(api.blinkDone(slot));
    showPicture();
  }
}

function scheduleBlink() {
  endBlink();
  const now = performance.now();
  const due = api.nextBlink(now);
  if (due >= 0) {
    blinkTimer = setTimeout(blink, Math.max(0, due - now));
  }
}

// Shows eye frames 1 to the last, each for the frame hold, then lets the
// session end the blink (the posed eyes again, the next countdown).
function blink() {
  const slot = api.dueSlot();
  if (slot < 0) {
    return;
  }
  const frames = api.eyeFrames(slot);
  const hold = api.frameHold();
  let frame = 1;
  blinking = slot;
  const step = () => {
    if (frame < frames) {
      if (!ok(api.showEyeFrame(slot, frame))) {
        blinking = -1;
        return;
      }
      showPicture();
      frame++;
      blinkTimer = setTimeout(step, hold);
      return;
    }
    blinking = -1;
    ok(api.blinkDone(slot));
    showPicture();
    scheduleBlink();
  };
  step();
}

// ---- Saving and copying -----------------------------------------------------------

function fillFormats() {
  const select = $("format");
  for (let i = 0; i < api.formatCount(); i++) {
    const option = document.createElement("option");
    option.value = String(i);
    option.textContent = api.formatDescription(i);
    select.append(option);
  }
}

// Reads a file the module wrote and removes it.
function takeOut(path) {
  const bytes = M.FS.readFile(path);
  M.FS.unlink(path);
  return bytes;
}

function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

const MIME = { ".bmp": "image/bmp", ".gif": "image/gif", ".png": "image/png" };

function save() {
  endBlink();
  const index = Number($("format").value);
  const extension = api.formatExtension(index);
  const name = api.suggestedName() + extension;
  const path = `${OUT}/${name}`;
  if (ok(api.save(path, index))) {
    download(takeOut(path), name, MIME[extension]);
  }
}

function saveBlink() {
  endBlink();
  const name = `${api.suggestedName()}.gif`;
  const path = `${OUT}/${name}`;
  if (ok(api.saveBlink(path))) {
    download(takeOut(path), name, "image/gif");
  }
}

async function copy() {
  endBlink();
  if (!navigator.clipboard || typeof ClipboardItem === "undefined") {
    status(T.noClipboard, true);
    return;
  }
  let png = -1;
  for (let i = 0; i < api.formatCount(); i++) {
    if (api.formatExtension(i) === ".png") {
      png = i;
      break;
    }
  }
  const path = `${OUT}/clipboard.png`;
  if (png < 0 || !ok(api.save(path, png))) {
    return;
  }
  const blob = new Blob([takeOut(path)], { type: "image/png" });
  try {
    await navigator.clipboard.write([new ClipboardItem({ "image/png": blob })]);
    status(T.copied);
  } catch (error) {
    status(`${T.noClipboard} (${error.message})`, true);
  }
}

// ---- Start ---------------------------------------------------------------------

function applyTexts() {
  for (const el of document.querySelectorAll("[data-text]")) {
    el.textContent = T[el.dataset.text];
  }
}

function wire() {
  $("folder").addEventListener("change", async (event) => {
    status(T.loading);
    openGameFiles(await readFileList(event.target.files));
  });
  $("demo").addEventListener("click", () => openDemo().catch((e) => status(e.message, true)));
  $("entry").addEventListener("change", () => {
    endBlink();
    ok(api.chooseEntry(Number($("entry").value)));
    showAll();
  });
  $("zoom").addEventListener("change", () => {
    endBlink();
    ok(api.setZoom(Number($("zoom").value)));
    showPicture();
  });
  $("animation").addEventListener("change", () => {
    endBlink();
    ok(api.setAnimation($("animation").checked ? 1 : 0));
    scheduleBlink();
  });
  $("save").addEventListener("click", save);
  $("save-blink").addEventListener("click", saveBlink);
  $("copy").addEventListener("click", copy);

  document.addEventListener("keydown", (event) => {
    if (event.target.tagName === "SELECT" || event.target.tagName === "INPUT") {
      return;
    }
    const select = $("entry");
    if ((event.key === "PageDown" || event.key === "PageUp") && !select.disabled) {
      const next = api.entry() + (event.key === "PageDown" ? 1 : -1);
      if (next >= 0 && next < api.entryCount()) {
        select.value = String(next);
        select.dispatchEvent(new Event("change"));
      }
      event.preventDefault();
    }
  });

  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    document.body.classList.add("dragging");
  });
  document.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
  document.addEventListener("drop", async (event) => {
    event.preventDefault();
    document.body.classList.remove("dragging");
    status(T.loading);
    openGameFiles(await readDropped(event.dataTransfer.items));
  });
}

async function start() {
  applyTexts();
  status(T.loading);
  M = await createPelmora();
  M.cwrap("pw_set_language", null, ["string"])(T === TEXTS.ja ? "ja" : "en");
  bindApi();
  for (const folder of [GAME, SITE, OUT]) {
    M.FS.mkdir(folder);
  }
  M.FS.writeFile(`${SITE}/Pelmora.dat`, await fetchBytes("Pelmora.dat"));
  fillFormats();
  wire();
  status(T.ready);
  document.body.dataset.ready = "true";
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
}

start().catch((error) => status(String(error && error.message ? error.message : error), true));
