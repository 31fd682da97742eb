// A static server for the built page on localhost: serves DIR, and a file's precompressed copy
// (FILE.br, FILE.gz beside it) to a browser that accepts that encoding. Files whose names carry
// a content hash (name.0123456789ab.ext) are cached for a year and never asked again; everything
// else (index.html, the service worker, the manifest) is revalidated on every visit.
// Usage: node tools/web/serve.js DIR [PORT]   (PORT 0 or none: any free port)
'use strict';
const crypto = require('crypto');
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
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];
const HASHED_NAME = /\.[0-9a-f]{12,}\.[a-z0-9]+$/;
const IMMUTABLE = 'public, max-age=31536000, immutable';
const REVALIDATE = 'no-cache';

// The URL's path as a file path under root, or null: no dot component anywhere (no '..', no
// '.git'), whether written plainly or encoded, and no NUL.
function resolveUrl(root, urlPath) {
  let relative;
  try {
    relative = decodeURIComponent(urlPath.split('?')[0]);
  } catch (e) {
    return null;
  }
  if (relative.includes('\0') || relative.includes('\\')) return null;
  if (relative.endsWith('/')) relative += 'index.html';
  const parts = relative.split('/').filter((part) => part !== '');
  if (parts.length === 0 || parts.some((part) => part.startsWith('.'))) return null;
  return path.join(root, ...parts);
}

// An open regular file inside the real root (no link out of it), with its stat; null otherwise.
async function openInside(realRoot, file) {
  let real;
  try {
    real = await fs.promises.realpath(file);
  } catch (e) {
    return null;
  }
  if (!real.startsWith(realRoot + path.sep)) return null;
  let handle;
  try {
    handle = await fs.promises.open(real, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK);
    const stat = await handle.stat();
    if (stat.isFile()) return { handle, stat };
  } catch (e) {
    // vanished, unreadable: as missing
  }
  if (handle) await handle.close().catch(() => {});
  return null;
}

// The file to send: its best precompressed copy, or itself; null when there is none.
async function pick(realRoot, file, acceptEncoding) {
  const plain = await openInside(realRoot, file);
  if (!plain) return null;
  for (const [name, suffix] of ENCODINGS) {
    if (!acceptEncoding.includes(name)) continue;
    const copy = await openInside(realRoot, file + suffix);
    if (copy) {
      await plain.handle.close().catch(() => {});
      return { ...copy, encoding: name };
    }
  }
  return { ...plain, encoding: null };
}

function validator(stat, encoding) {
  const tag = crypto.createHash('sha1').update(`${stat.size}:${stat.mtimeMs}:${stat.ino}:${encoding || ''}`).digest('hex');
  return `"${tag.slice(0, 20)}"`;
}

function notModified(request, etag, stat) {
  const match = request.headers['if-none-match'];
  if (match) return match.split(',').some((tag) => tag.trim() === etag || tag.trim() === '*');
  const since = Date.parse(request.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) * 1000 <= since;
}

async function respond(realRoot, request, response, { onSent, hold }) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    response.writeHead(405).end();
    return;
  }
  if (hold) await hold(request.url);
  const file = resolveUrl(realRoot, request.url || '/');
  const found = file && await pick(realRoot, file, String(request.headers['accept-encoding'] || ''));
  if (!found) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const { handle, stat, encoding } = found;
  const etag = validator(stat, encoding);
  const headers = {
    'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
    'Cache-Control': HASHED_NAME.test(path.basename(file)) ? IMMUTABLE : REVALIDATE,
    ETag: etag,
    'Last-Modified': stat.mtime.toUTCString(),
    Vary: 'Accept-Encoding',
  };
  if (encoding) headers['Content-Encoding'] = encoding;
  if (notModified(request, etag, stat)) {
    await handle.close().catch(() => {});
    response.writeHead(304, headers).end();
    return;
  }
  headers['Content-Length'] = stat.size;
  response.writeHead(200, headers);
  if (onSent && request.method === 'GET') onSent(request.url, stat.size);
  if (request.method === 'HEAD') {
    await handle.close().catch(() => {});
    response.end();
    return;
  }
  // The open handle: a file renamed or removed after the check is still the one sent.
  // A file cut short meanwhile ends the connection rather than leaving the browser waiting.
  if (stat.size === 0) {
    await handle.close().catch(() => {});
    response.end();
    return;
  }
  const stream = handle.createReadStream({ start: 0, end: stat.size - 1 });
  let sent = 0;
  stream.on('data', (chunk) => { sent += chunk.length; });
  stream.on('error', () => response.destroy());
  stream.on('end', () => { if (sent < stat.size) response.destroy(); });
  stream.pipe(response);
}

// onSent(url, bytes): each file body sent (the benchmark counts what a visit downloads);
// hold(url): a promise the answer waits for (the browser test holds files back).
function serve(dir, port = 0, { onSent, hold } = {}) {
  const realRoot = fs.realpathSync(path.resolve(dir));
  const server = http.createServer((request, response) => {
    respond(realRoot, request, response, { onSent, hold }).catch((error) => {
      console.error(`serve: ${request.url}: ${error.message}`);
      if (!response.headersSent) response.writeHead(500, { 'Content-Type': 'text/plain' }).end('server error\n');
      else response.destroy();
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve, HASHED_NAME };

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
