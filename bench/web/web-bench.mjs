// The session's steps of bench/session/SessionBench.cpp in the web build's
// module, under node:
//   node --no-experimental-fetch bench/web/web-bench.mjs [SITE]
// SITE (default build-web/site) holds the module, the catalog and the demo set.
// Prints the mean time of each step, as the native benchmark names them.
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const site = path.resolve(process.argv[2] || "build-web/site");
const createPelmora = createRequire(import.meta.url)(path.join(site, "pelmora-web.js"));
const M = await createPelmora({ locateFile: (file) => path.join(site, file) });
const call = (name, ret, args) => M.cwrap(name, ret, args);
const openFolder = call("pw_open_folder", "number", ["string"]);
const chooseEntry = call("pw_choose_entry", "number", ["number"]);
const setChoice = call("pw_set_choice", "number", ["number", "number", "number"]);
const range = call("pw_range", "number", ["number", "number"]);
const save = call("pw_save", "number", ["string", "number"]);
const error = call("pw_error", "string", []);

for (const folder of ["/game", "/site", "/out"]) {
  M.FS.mkdir(folder);
}
M.FS.writeFile("/site/Pelmora.dat", fs.readFileSync(path.join(site, "Pelmora.dat")));
for (const name of fs.readdirSync(path.join(site, "demo"))) {
  if (name.endsWith(".bin")) {
    M.FS.writeFile(`/game/${name}`, fs.readFileSync(path.join(site, "demo", name)));
  }
}
const must = (result) => {
  if (result !== 0) {
    throw new Error(error());
  }
};
must(openFolder("/game/Nc10.bin"));

// Runs `step` for about half a second after a warm-up; prints the mean.
function measure(name, step) {
  for (let i = 0; i < 3; i++) {
    step();
  }
  let runs = 0;
  const start = performance.now();
  while (performance.now() - start < 500) {
    step();
    runs++;
  }
  const us = ((performance.now() - start) * 1000) / runs;
  console.log(`${name.padEnd(28)} ${us.toFixed(1).padStart(10)} us  (${runs} runs)`);
}

for (const entry of [12, 40]) {
  measure(`BM_SessionChooseEntry/${entry}`, () => must(chooseEntry(entry)));
}
must(chooseEntry(12));
let face = 0;
measure("BM_SessionSetFace", () => {
  face = range(0, 0) > 0 ? 1 - face : 0;
  must(setChoice(0, 0, face));
});
const extensions = { 0: ".bmp", 1: ".bmp", 2: ".gif", 6: ".png" };
for (const index of [0, 1, 2, 6]) {
  measure(`BM_SessionSave/${index}`, () => must(save(`/out/bench${extensions[index]}`, index)));
}
