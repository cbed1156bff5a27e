// The page: hands the chosen folder's files to the module, shows the session's
// picture on #picture and turns the controls into session actions. Nothing
// leaves the page: files are read in the browser and saved as downloads.
"use strict";

// The captions in every language the program has, from the message table and
// its translations (the "web." keys); scripts/web fills them in
// (pelmora-page-texts), so the page has them before its module has loaded.
const TEXTS = /* @PAGE_TEXTS@ */ {};

// The first of the browser's languages the page has, whole or by its language
// part; English when it has none of them.
function pickLanguage() {
  const wanted = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : [navigator.language || "en"];
  for (const code of wanted) {
    const lower = code.toLowerCase();
    const found = Object.keys(TEXTS).find((have) => have === lower || have === lower.split("-")[0]);
    if (found) {
      return found;
    }
  }
  return "en";
}

const LANGUAGE = pickLanguage();
const T = TEXTS[LANGUAGE] || {};
document.documentElement.lang = LANGUAGE;

const $ = (id) => document.getElementById(id);
const GAME = "/game";
const SITE = "/site";
const OUT = "/out";
const KINDS = ["face", "eyes", "mouth"];

let M = null;     // the module
let api = null;   // its functions
let timer = 0;    // the one timeout, armed to the session's next change
let calls = 0;    // calls into the module, for the browser test's figures

function status(text, isError = false) {
  const el = $("status");
  el.textContent = text;
  el.classList.toggle("error", isError);
}

function bindApi() {
  const f = (name, ret, args) => {
    const call = M.cwrap(name, ret, args);
    return (...values) => {
      calls++;
      return call(...values);
    };
  };
  api = {
    error: f("pw_error", "string", []),
    changes: f("pw_changes", "string", []),
    firstFile: f("pw_first_file", "string", []),
    entryFiles: f("pw_entry_files", "string", []),
    openFolder: f("pw_open_folder", "number", ["string"]),
    chooseEntry: f("pw_choose_entry", "number", ["number"]),
    stepEntry: f("pw_step_entry", "number", ["number"]),
    setChoice: f("pw_set_choice", "number", ["number", "number", "number"]),
    setZoom: f("pw_set_zoom", "number", ["number"]),
    rgba: f("pw_rgba", "number", []),
    formatCount: f("pw_format_count", "number", []),
    formatDescription: f("pw_format_description", "string", ["number"]),
    formatExtension: f("pw_format_extension", "string", ["number"]),
    suggestedName: f("pw_suggested_name", "string", []),
    save: f("pw_save", "number", ["string", "number"]),
    saveAnimation: f("pw_save_animation", "number", ["string"]),
    setAnimation: f("pw_set_animation", "number", ["number"]),
    setMotion: f("pw_set_motion", "number", ["number"]),
    saveSheet: f("pw_save_sheet", "number", ["string", "number"]),
    advance: f("pw_advance", "number", []),
    openLink: f("pw_open_link", "number", ["string"]),
    linkNotes: f("pw_link_notes", "string", []),
  };
  // Not counted: the gallery's idle work is no action's.
  api.thumbnail = M.cwrap("pw_thumbnail", "number", ["number", "number"]);
  window.pelmoraCalls = () => calls;
}

// Runs a module action, shows what the session says changed and, when the
// action threw, its error; true when it went through.
function act(result) {
  const error = result === 0 ? "" : api.error();
  show(JSON.parse(api.changes()));
  if (error) {
    status(error, true);
  }
  return !error;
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
// File names as the module compares them: ASCII letters in either case.
const folded = (name) => name.replace(/[A-Z]/g, (c) => c.toLowerCase());

let opened = 0;       // folders opened: a read for an older one writes nothing
let reading = null;   // the open folder's files still being read in; null once all are in
let inFolder = new Set();  // the open folder's files, folded
let present = new Set();   // of those, the ones in the module
let entryFiles = [];       // each entry's character file, folded

// Runs `action` once every file of the open folder is in the module: what
// may need another entry's file (stepping to the next entry, a link) goes
// through here.
function whenRead(action) {
  if (reading) {
    reading.then(action);
  } else {
    action();
  }
}

// Whether what `entry` needs is in the module: its file has been read in,
// or the folder does not have it (and the session will say so).
function entryIn(entry) {
  if (!reading) {
    return true;
  }
  const name = entryFiles[entry];
  return name !== undefined && (present.has(name) || !inFolder.has(name));
}

// Runs `action` once the file of `entry` is in the module.
function whenIn(entry, action) {
  if (entryIn(entry)) {
    action();
  } else {
    reading.then(action);
  }
}

// Puts the chosen files, [{name, read: async () => bytes}], in the game folder
// and opens it. The picture needs only the catalog and the character file of
// the entry shown first, so those are read in first and the picture is shown;
// the folder's other files follow while `reading` is pending.
async function openGameFiles(files) {
  const folder = ++opened;
  let done = () => {};
  reading = new Promise((resolve) => (done = resolve));
  try {
    await readAndOpen(files, folder);
  } finally {
    if (folder === opened) {
      reading = null;
      done();
      gallery.schedule();
    } else {
      // What waited for this folder goes on once the newer one is in.
      (reading || Promise.resolve()).then(done);
    }
  }
}

async function readAndOpen(files, folder) {
  const put = async (file) => {
    const bytes = await file.read();
    if (folder === opened) {
      M.FS.writeFile(`${GAME}/${file.name}`, bytes);
      present.add(folded(file.name));
      gallery.schedule();
    }
  };
  clearFolder(GAME);
  inFolder = new Set(files.map((file) => folded(file.name)));
  present = new Set();
  entryFiles = [];
  const characterFile = files.find((file) => /\.bin$/i.test(file.name));
  if (!characterFile) {
    status(T["no-files"], true);
    return;
  }
  // The address names what to show once the folder is open (a link, or what
  // was shown before); read before the session's changes rewrite it. A link
  // may name any entry, so then every file is read before the picture.
  const link = location.hash.slice(1);
  const catalogs = files.filter((file) => /^pelmora\.dat$/i.test(file.name));
  await Promise.all(catalogs.map(put));
  const name = folder === opened && !link ? folded(api.firstFile()) : "";
  const shown = files.filter((file) => !catalogs.includes(file) &&
                                       (link || folded(file.name) === name));
  await Promise.all(shown.map(put));
  if (folder === opened) {
    status("");
    act(api.openFolder(`${GAME}/${characterFile.name}`));
    entryFiles = JSON.parse(api.entryFiles()).map(folded);
    if (link && !$("entry").disabled) {
      openLink(link);
    }
  }
  // The others once the picture has been on the screen, in the order of the
  // entries that need them (the gallery's first items first), a few at a time.
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  if (folder !== opened) {
    return;
  }
  const order = new Map();
  entryFiles.forEach((file, entry) => order.has(file) || order.set(file, entry));
  const at = (file) => order.get(folded(file.name)) ?? entryFiles.length;
  const rest = files.filter((file) => !catalogs.includes(file) && !shown.includes(file))
    .sort((a, b) => at(a) - at(b));
  let next = 0;
  const reader = async () => {
    while (next < rest.length && folder === opened) {
      await put(rest[next++]);
    }
  };
  await Promise.all(Array.from({ length: 6 }, reader));
}

// Shows the entry and pose of an address fragment; what had to be changed to
// fit the catalog and the entry is noted on the status line, before the
// error of an entry that could not be shown.
function openLink(link) {
  const result = api.openLink(link);
  const error = result === 0 ? "" : api.error();
  show(JSON.parse(api.changes()));
  status([api.linkNotes(), error].filter((line) => line !== "").join("\n"), error !== "");
}

async function readFileList(fileList) {
  // A folder input lists the folder's files as "folder/name"; only the files
  // right in the chosen folder are the game's.
  const files = [];
  for (const file of fileList) {
    const parts = (file.webkitRelativePath || file.name).split("/");
    if (parts.length <= 2 && wanted(file.name)) {
      files.push({ name: file.name, read: async () => new Uint8Array(await file.arrayBuffer()) });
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
      files.push({ name: entry.name, read: async () => new Uint8Array(await file.arrayBuffer()) });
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
  await openGameFiles(list.map((name) => ({ name, read: () => fetchBytes(`demo/${name}`) })));
}

// ---- Showing the session -------------------------------------------------------

let loaded = false;
let zoom = 1;

// Redraws what the session says changed (pw_changes) and arms the timeout.
function show(changes) {
  if (changes.entries) {
    fillEntries(changes.entries);
    gallery.fill(changes.entries);
  }
  if (changes.entry !== undefined) {
    $("entry").value = String(changes.entry);
    gallery.select(changes.entry);
  }
  if (changes.link !== undefined && location.hash.slice(1) !== changes.link) {
    history.replaceState(null, "", `#${changes.link}`);
  }
  if (changes.slots) {
    loaded = changes.loaded === 1;
    showSlots(changes.slots);
    for (const id of ["save", "save-blink", "save-sheet", "copy", "animation"]) {
      $(id).disabled = !loaded;
    }
  }
  if (changes.zoom !== undefined) {
    zoom = changes.zoom;
    $("zoom").value = String(zoom);
  }
  if (changes.picture) {
    showPicture(changes.picture[0], changes.picture[1], changes.area);
  } else if (changes.zoom !== undefined) {
    scaleCanvas();
  }
  clearTimeout(timer);
  timer = changes.next >= 0 ? setTimeout(() => act(api.advance()), changes.next) : 0;
}

const entryLabel = (i, name) => `${String(i).padStart(3, "0")} ${name}`;

function fillEntries(names) {
  const select = $("entry");
  select.textContent = "";
  names.forEach((name, i) => {
    const option = document.createElement("option");
    option.value = String(i);
    option.textContent = entryLabel(i, name);
    select.append(option);
  });
  select.disabled = names.length === 0;
  $("copy-link").disabled = names.length === 0;
}

// The sliders of the rows: [face, eye, mouth, last face, last eye, last mouth]
// each. The table is made again only when the number of rows changed, so that
// a slider being moved keeps the focus.
function showSlots(rows) {
  const body = $("slots").querySelector("tbody");
  if (body.rows.length !== rows.length) {
    body.textContent = "";
    rows.forEach((_, slot) => {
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
        input.setAttribute("aria-label", `${th.textContent} ${T[kind]}`);
        input.addEventListener("input", () => act(api.setChoice(slot, k, Number(input.value))));
        td.append(input);
        tr.append(td);
      });
      body.append(tr);
    });
  }
  // The characters whose expression sheet can be saved.
  const sheetSlot = $("sheet-slot");
  if (sheetSlot.options.length !== rows.length) {
    sheetSlot.textContent = "";
    rows.forEach((_, slot) => sheetSlot.add(new Option(T.slot.replace("%1", String(slot + 1)), String(slot))));
  }
  rows.forEach((row, slot) => {
    KINDS.forEach((kind, k) => {
      const input = $(`slot${slot}-${kind}`);
      input.max = String(row[3 + k]);
      input.value = String(row[k]);
      input.disabled = !loaded;
    });
  });
}

function scaleCanvas() {
  const canvas = $("picture");
  canvas.style.width = `${canvas.width * zoom}px`;
  canvas.style.height = `${canvas.height * zoom}px`;
}

// Puts the session's picture on the canvas; only `area` when given.
function showPicture(width, height, area) {
  const canvas = $("picture");
  const whole = !area || canvas.width !== width || canvas.height !== height;
  if (whole) {
    canvas.width = width;
    canvas.height = height;
  }
  scaleCanvas();
  if (width > 0 && height > 0 && (whole || (area[2] > 0 && area[3] > 0))) {
    const pointer = api.rgba();
    const pixels = new Uint8ClampedArray(M.HEAPU8.buffer, pointer, width * height * 4).slice();
    const image = new ImageData(pixels, width, height);
    const context = canvas.getContext("2d");
    if (whole) {
      context.putImageData(image, 0, 0);
    } else {
      context.putImageData(image, 0, 0, area[0], area[1], area[2], area[3]);
    }
  }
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
  const index = Number($("format").value);
  const extension = api.formatExtension(index);
  const name = api.suggestedName() + extension;
  const path = `${OUT}/${name}`;
  if (act(api.save(path, index))) {
    download(takeOut(path), name, MIME[extension]);
  }
}

function saveAnimation() {
  const name = `${api.suggestedName()}.gif`;
  const path = `${OUT}/${name}`;
  if (act(api.saveAnimation(path))) {
    download(takeOut(path), name, "image/gif");
  }
}

function saveSheet() {
  const slot = Number($("sheet-slot").value || 0);
  const name = `${api.suggestedName()}_sheet${slot + 1}.png`;
  const path = `${OUT}/${name}`;
  if (act(api.saveSheet(path, slot))) {
    download(takeOut(path), name, "image/png");
  }
}

async function copy() {
  if (!navigator.clipboard || typeof ClipboardItem === "undefined") {
    status(T["no-clipboard"], true);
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
  if (png < 0 || !act(api.save(path, png))) {
    return;
  }
  const blob = new Blob([takeOut(path)], { type: "image/png" });
  try {
    await navigator.clipboard.write([new ClipboardItem({ "image/png": blob })]);
    status(T.copied);
  } catch (error) {
    status(`${T["no-clipboard"]} (${error.message})`, true);
  }
}

async function copyLink() {
  try {
    await navigator.clipboard.writeText(location.href);
    status(T["link-copied"]);
  } catch (error) {
    status(`${T["no-link-clipboard"]} (${error.message})`, true);
  }
}

// ---- Start ---------------------------------------------------------------------

function applyTexts() {
  for (const el of document.querySelectorAll("[data-text]")) {
    el.textContent = T[el.dataset.text];
  }
  for (const el of document.querySelectorAll("[data-label]")) {
    el.setAttribute("aria-label", T[el.dataset.label]);
  }
}

function wire() {
  $("folder").addEventListener("change", async (event) => {
    status(T.loading);
    openGameFiles(await readFileList(event.target.files)).catch((e) => status(e.message, true));
  });
  $("demo").addEventListener("click", () => openDemo().catch((e) => status(e.message, true)));
  $("entry").addEventListener("change", () => {
    const entry = Number($("entry").value);
    whenIn(entry, () => act(api.chooseEntry(entry)));
  });
  $("zoom").addEventListener("change", () => act(api.setZoom(Number($("zoom").value))));
  $("animation").addEventListener("change",
                                  () => act(api.setAnimation($("animation").checked ? 1 : 0)));
  $("save").addEventListener("click", save);
  $("save-blink").addEventListener("click", saveAnimation);
  $("save-sheet").addEventListener("click", saveSheet);
  $("motion").addEventListener("change", () => act(api.setMotion(Number($("motion").value))));
  $("copy").addEventListener("click", copy);
  $("copy-link").addEventListener("click", copyLink);
  gallery.wire();
  // An address typed or pasted while a folder is open.
  window.addEventListener("hashchange", () => {
    if (!$("entry").disabled) {
      const link = location.hash.slice(1);
      whenRead(() => openLink(link));
    }
  });

  document.addEventListener("keydown", (event) => {
    if (event.target.tagName === "SELECT" || event.target.tagName === "INPUT" ||
        event.target.closest("#gallery")) {
      return;
    }
    if ((event.key === "PageDown" || event.key === "PageUp") && !$("entry").disabled) {
      const step = event.key === "PageDown" ? 1 : -1;
      whenRead(() => act(api.stepEntry(step)));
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
    openGameFiles(await readDropped(event.dataTransfer.items)).catch((e) => status(e.message, true));
  });
}

// The module, from what boot.js has compiled when it ran.
function makeModule() {
  const compiled = window.pelmoraCompiled;
  if (!compiled) {
    return createPelmora();
  }
  return createPelmora({
    instantiateWasm(imports, receive) {
      compiled.then((module) => WebAssembly.instantiate(module, imports)
        .then((instance) => receive(instance, module)))
        .catch((error) => status(String(error && error.message ? error.message : error), true));
      return {};
    },
  });
}

async function start() {
  applyTexts();
  status(T.loading);
  M = await makeModule();
  M.cwrap("pw_set_language", null, ["string"])(LANGUAGE);
  bindApi();
  for (const folder of [GAME, SITE, OUT]) {
    M.FS.mkdir(folder);
  }
  M.FS.writeFile(`${SITE}/Pelmora.dat`, await fetchBytes("Pelmora.dat"));
  fillFormats();
  wire();
  status(T.ready);
  document.body.dataset.ready = "true";
  performance.mark("pelmora-ready");  // for tools that time the page's start
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
}

start().catch((error) => status(String(error && error.message ? error.message : error), true));
