// Starts compiling the module while the page is still being read, rather than
// once its glue runs after the page has been parsed: app.js hands what this
// makes to the glue (its instantiateWasm option). The fetch takes the
// response the page's preload asked for.
"use strict";

window.pelmoraCompiled = (async () => {
  try {
    return await WebAssembly.compileStreaming(fetch("pelmora-web.wasm"));
  } catch {
    // A server that does not say application/wasm, or a browser without it.
    const response = await fetch("pelmora-web.wasm");
    return WebAssembly.compile(await response.arrayBuffer());
  }
})();
// app.js reports a failure; this keeps it from being reported twice.
window.pelmoraCompiled.catch(() => {});
