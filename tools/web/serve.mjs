// A tiny static server for the web build: the site folder (and, for tests, more folders under their
// own prefixes), with the MIME types browsers insist on (.wasm must be application/wasm), and an
// ETag made from each file's contents, so a browser that holds a file revalidates it for nothing
// (304), as on any static host. `onServed(pathname, status, bytes)`, when given, hears of every
// answer and the bytes of its body (the tests count what a visit downloads).
//
//   node tools/web/serve.mjs SITE_DIR [PORT] [--host ADDRESS] [--mount PREFIX=DIR ...]
import { createHash } from 'node:crypto';
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8', '.png': 'image/png', '.svg': 'image/svg+xml',
  '.ttf': 'font/ttf', '.css': 'text/css; charset=utf-8', '.pvs': 'text/plain; charset=utf-8', '.txt': 'text/plain; charset=utf-8',
};

export function serve(siteDir, { port = 8080, host = '127.0.0.1', mounts = {}, onServed = () => {} } = {}) {
  const roots = [...Object.entries(mounts).map(([prefix, dir]) => [prefix.replace(/\/?$/, '/'), path.resolve(dir)]),
                 ['/', path.resolve(siteDir)]];
  const server = http.createServer((request, response) => {
    let pathname;
    try { pathname = decodeURIComponent(new URL(request.url, 'http://x').pathname); }
    catch { response.writeHead(400).end(); return; }
    const [prefix, root] = roots.find(([p]) => pathname.startsWith(p));
    let file = path.join(root, pathname.slice(prefix.length));
    // Never a file outside the folders served.
    if (file !== root && !file.startsWith(root + path.sep)) { response.writeHead(403).end(); return; }
    if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
    fs.readFile(file, (error, body) => {
      if (error) {
        onServed(pathname, 404, 9);
        response.writeHead(404, { 'content-type': 'text/plain' }).end('not found');
        return;
      }
      const etag = `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`;
      const headers = { 'content-type': types[path.extname(file)] || 'application/octet-stream', 'cache-control': 'no-cache', etag };
      if (request.headers['if-none-match'] === etag) {
        onServed(pathname, 304, 0);
        response.writeHead(304, headers).end();
        return;
      }
      const sent = request.method === 'HEAD' ? undefined : body;
      onServed(pathname, 200, sent ? sent.length : 0);
      response.writeHead(200, headers).end(sent);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const mounts = {};
  let host = '127.0.0.1';
  const rest = [];
  for (let i = 0; i < args.length; i++) {
    if (args[i] === '--host') host = args[++i];
    else if (args[i] === '--mount') { const [p, d] = args[++i].split('='); mounts[p] = d; }
    else rest.push(args[i]);
  }
  const [site, port = '8080'] = rest;
  if (!site) { console.error('usage: serve.mjs SITE_DIR [PORT] [--host ADDRESS] [--mount PREFIX=DIR]'); process.exit(2); }
  const server = await serve(site, { port: Number(port), host, mounts });
  const { port: bound } = server.address();
  console.log(`Pictavo is served on http://${host}:${bound}/ (Ctrl+C stops)`);
}
