// A static server for the built page on localhost: serves DIR, and a file's precompressed copy
// (FILE.br, FILE.gz beside it) to a browser that accepts that encoding.
// Usage: node tools/web/serve.js DIR [PORT]   (PORT 0 or none: any free port)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

function pick(root, urlPath, acceptEncoding) {
  let relative;
  try {
    relative = decodeURIComponent(urlPath.split('?')[0]);
  } catch (e) {
    return null;
  }
  if (relative.endsWith('/')) relative += 'index.html';
  // Only files under the root: no '..' out of it, no dot files.
  const file = path.resolve(root, '.' + path.posix.normalize('/' + relative));
  if (!file.startsWith(root + path.sep) || path.basename(file).startsWith('.')) return null;
  if (!fs.existsSync(file) || !fs.statSync(file).isFile()) return null;
  for (const [name, suffix] of ENCODINGS) {
    if (acceptEncoding.includes(name) && fs.existsSync(file + suffix)) return { file, body: file + suffix, encoding: name };
  }
  return { file, body: file, encoding: null };
}

function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405).end();
      return;
    }
    const found = pick(root, request.url || '/', String(request.headers['accept-encoding'] || ''));
    if (!found) {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const headers = {
      'Content-Type': TYPES[path.extname(found.file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(found.body).size,
      'Cache-Control': 'no-cache',
      Vary: 'Accept-Encoding',
    };
    if (found.encoding) headers['Content-Encoding'] = found.encoding;
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else fs.createReadStream(found.body).pipe(response);
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: node serve.js DIR [PORT]');
    process.exit(2);
  }
  const show = (server) => {
    const address = `http://127.0.0.1:${server.address().port}/`;
    console.log(`Serving ${path.resolve(dir)}\nOpen ${address} to play (${address}?demo: the built-in player fights). Ctrl-C stops.`);
  };
  const fail = (error) => {
    console.error(`serve: ${error.message}`);
    process.exit(1);
  };
  serve(dir, Number(port || 0)).then(show, (error) => {
    // The port asked for is taken: any free one will do.
    if (error.code === 'EADDRINUSE' && Number(port)) serve(dir, 0).then(show, fail);
    else fail(error);
  });
}
