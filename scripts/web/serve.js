// Serves the browser build on the loopback address only: node serve.js DIR PORT
// (also used by the smoke test, which starts it on a free port).
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png",
};

// `extra` maps paths to answers of their own ({"/probe": "ok"}), for the smoke test.
function serve(root, port, onListening, extra = {}) {
  const rootDir = path.resolve(root);
  const server = http.createServer((request, answer) => {
    const url = new URL(request.url, "http://127.0.0.1");
    if (Object.prototype.hasOwnProperty.call(extra, url.pathname)) {
      answer.writeHead(200, { "Content-Type": "text/plain; charset=utf-8", "Cache-Control": "no-cache" });
      answer.end(extra[url.pathname]);
      return;
    }
    const name = decodeURIComponent(url.pathname === "/" ? "/index.html" : url.pathname);
    const file = path.resolve(rootDir, "." + name);
    // Only files inside the build folder.
    if (request.method !== "GET" || !file.startsWith(rootDir + path.sep)) {
      answer.writeHead(404).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        answer.writeHead(404).end();
        return;
      }
      answer.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                              "Cache-Control": "no-cache" });
      answer.end(data);
    });
  });
  server.listen(port, "127.0.0.1", () => onListening && onListening(server.address().port));
  return server;
}

module.exports = { serve };

if (require.main === module) {
  const [root, port] = process.argv.slice(2);
  serve(root || ".", Number(port || 8080), (p) => console.log(`serving ${root} on http://127.0.0.1:${p}/`));
}
