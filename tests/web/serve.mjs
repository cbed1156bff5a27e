// A static file server for the built site, on 127.0.0.1 only:
//   node tests/web/serve.mjs SITE [PORT]
// Prints the address it serves. Used by scripts/web --serve and the browser test.
// A client that takes gzip gets FILE.gz when the site has one (scripts/web
// writes them), else the file compressed here once and kept. Every answer
// carries an ETag and "no-cache": the names do not change with the content,
// so a browser asks again each time and gets 304 with no body when it has
// the file already.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".svg": "image/svg+xml",
  ".wasm": "application/wasm",
};
// What is worth compressing: the page, the module and the catalog; the game's
// files are small and the pictures are compressed already.
const PACKED = new Set([".html", ".js", ".css", ".json", ".svg", ".wasm", ".dat"]);

const packedHere = new Map();  // file -> { mtimeMs, bytes }

function gzipped(file, stat) {
  if (fs.existsSync(`${file}.gz`) && fs.statSync(`${file}.gz`).mtimeMs >= stat.mtimeMs) {
    return fs.readFileSync(`${file}.gz`);
  }
  const kept = packedHere.get(file);
  if (kept && kept.mtimeMs === stat.mtimeMs) {
    return kept.bytes;
  }
  const bytes = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  packedHere.set(file, { mtimeMs: stat.mtimeMs, bytes });
  return bytes;
}

export function serve(site, port = 0) {
  const root = path.resolve(site);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    let stat;
    try {
      stat = fs.statSync(file);
      if (stat.isDirectory()) {
        file = path.join(file, "index.html");
        stat = fs.statSync(file);
      }
    } catch {
      response.writeHead(404).end();
      return;
    }
    const extension = path.extname(file);
    const pack = PACKED.has(extension) && /\bgzip\b/.test(request.headers["accept-encoding"] || "");
    const tag = `"${stat.size.toString(36)}-${Math.floor(stat.mtimeMs).toString(36)}${pack ? "-gz" : ""}"`;
    const headers = {
      "Content-Type": TYPES[extension] || "application/octet-stream",
      "Cache-Control": "no-cache",
      "ETag": tag,
      "Vary": "Accept-Encoding",
    };
    if (request.headers["if-none-match"] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    let body;
    try {
      body = pack ? gzipped(file, stat) : fs.readFileSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    if (pack) {
      headers["Content-Encoding"] = "gzip";
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  });
  return new Promise((resolve) => {
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const site = process.argv[2] || "build-web/site";
  const server = await serve(site, Number(process.argv[3] || 8080));
  console.log(`Serving ${site} at http://127.0.0.1:${server.address().port}/`);
}
