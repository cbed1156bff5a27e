// Minifies a script with Debian's terser (its library; the packaged command
// lacks a module it needs): compresses and shortens local names, leaves
// properties and top-level names alone.
//   node tests/web/minify.mjs IN OUT
import fs from "node:fs";
import { createRequire } from "node:module";

const { minify } = createRequire(import.meta.url)("/usr/share/nodejs/terser");
const result = await minify(fs.readFileSync(process.argv[2], "utf8"), {
  compress: true,
  mangle: true,
  format: { comments: false },
});
fs.writeFileSync(process.argv[3], result.code);
