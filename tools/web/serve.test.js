// The page's local server: it serves only the folder, and the compressed copies when asked.
'use strict';
const assert = require('assert');
const fs = require('fs');
const { execFileSync } = require('child_process');
const http = require('http');
const os = require('os');
const path = require('path');
const test = require('node:test');
const { serve } = require('./serve.js');

function get(port, urlPath, headers = {}, method = 'GET') {
  return new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port, path: urlPath, headers, method }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on('error', reject);
    request.end();
  });
}

test('the server', async (t) => {
  const parent = fs.mkdtempSync(path.join(os.tmpdir(), 'tb-serve-'));
  const root = path.join(parent, 'dist');
  fs.mkdirSync(path.join(root, 'sub'), { recursive: true });
  fs.writeFileSync(path.join(root, 'index.html'), '<p>page</p>');
  fs.writeFileSync(path.join(root, 'tissueball.wasm'), 'wasm');
  fs.writeFileSync(path.join(root, 'tissueball.wasm.gz'), 'gzipped');
  fs.writeFileSync(path.join(root, 'tissueball.wasm.br'), 'brotlied');
  fs.writeFileSync(path.join(root, '.hidden'), 'secret');
  fs.writeFileSync(path.join(root, 'sub', 'index.html'), 'sub page');
  fs.writeFileSync(path.join(parent, 'outside.txt'), 'outside');
  fs.mkdirSync(path.join(root, '.git'));
  fs.writeFileSync(path.join(root, '.git', 'config'), 'secret');
  fs.mkdirSync(path.join(root, 'sub', '.git'));
  fs.writeFileSync(path.join(root, 'sub', '.git', 'config'), 'secret');
  fs.symlinkSync(path.join(parent, 'outside.txt'), path.join(root, 'out-link.txt'));
  fs.symlinkSync(parent, path.join(root, 'out-dir'));
  fs.symlinkSync('index.html', path.join(root, 'in-link.html'));
  fs.writeFileSync(path.join(root, 'glue.0123456789abcdef.js'), 'glue');
  fs.writeFileSync(path.join(root, 'style.css'), 'css');
  fs.mkdirSync(path.join(root, 'style.css.br'));  // a folder where a compressed copy should be
  fs.writeFileSync(path.join(root, 'style.css.gz'), 'gzipped css');
  fs.mkdirSync(path.join(root, 'folder.js'));
  execFileSync('mkfifo', [path.join(root, 'pipe.js')]);
  fs.writeFileSync(path.join(root, 'big.data'), Buffer.alloc(8 << 20, 7));
  const server = await serve(root);
  const port = server.address().port;
  t.after(() => {
    server.close();
    fs.rmSync(parent, { recursive: true, force: true });
  });

  await t.test('serves the page, and index.html for a folder, whatever the query', async () => {
    const page = await get(port, '/?demo');
    assert.strictEqual(page.status, 200);
    assert.strictEqual(page.body.toString(), '<p>page</p>');
    assert.match(page.headers['content-type'], /text\/html/);
    assert.strictEqual((await get(port, '/sub/')).body.toString(), 'sub page');
  });

  await t.test('sends the compressed copy the browser accepts, brotli first', async () => {
    const cases = [
      [{}, 'wasm', undefined],
      [{ 'Accept-Encoding': 'gzip, deflate' }, 'gzipped', 'gzip'],
      [{ 'Accept-Encoding': 'gzip, deflate, br' }, 'brotlied', 'br'],
    ];
    for (const [headers, body, encoding] of cases) {
      const response = await get(port, '/tissueball.wasm', headers);
      assert.strictEqual(response.body.toString(), body, JSON.stringify(headers));
      assert.strictEqual(response.headers['content-encoding'], encoding);
      assert.strictEqual(response.headers['content-type'], 'application/wasm');
    }
    assert.strictEqual((await get(port, '/tissueball.wasm.gz')).body.toString(), 'gzipped', 'a copy by its own name is plain');
  });

  await t.test('nothing outside the folder, no dot component anywhere, only GET and HEAD', async () => {
    for (const bad of ['/../outside.txt', '/%2e%2e/outside.txt', '/sub/../../outside.txt', '/..%2foutside.txt',
                       '/.hidden', '/.git/config', '/%2egit/config', '/%2Egit/config', '/sub/.git/config',
                       '/sub/%2e%2e/index.html', '/./index.html', '/%2e/index.html', '/sub%2f.git%2fconfig',
                       '/out-link.txt', '/out-dir/outside.txt', '/index.html%00.js', '/missing.js', '/%E0%A4%A']) {
      const response = await get(port, bad);
      assert.strictEqual(response.status, 404, bad);
      assert.ok(!response.body.toString().includes('outside') && !response.body.toString().includes('secret'), bad);
    }
    assert.strictEqual((await get(port, '/in-link.html')).body.toString(), '<p>page</p>', 'a link inside the folder is fine');
    assert.strictEqual((await get(port, '/', {}, 'POST')).status, 405);
    const head = await get(port, '/', {}, 'HEAD');
    assert.strictEqual(head.status, 200);
    assert.strictEqual(head.body.length, 0);
  });

  await t.test('file-system surprises are a 404 or a cut answer, never a dead server', async () => {
    const cases = [
      // path, what is there, status, body
      ['/style.css', 'a folder named like its brotli copy: the gzip one instead', 200, 'gzipped css'],
      ['/folder.js', 'a folder', 404, null],
      ['/pipe.js', 'a FIFO (opening it must not block)', 404, null],
    ];
    for (const [url, what, status, body] of cases) {
      const response = await get(port, url, { 'Accept-Encoding': 'gzip, br' });
      assert.strictEqual(response.status, status, what);
      if (body !== null) assert.strictEqual(response.body.toString(), body, what);
    }
    // A file cut short while it is being sent: the answer ends early, the server lives on.
    await new Promise((resolve) => {
      const request = http.get({ host: '127.0.0.1', port, path: '/big.data' }, (response) => {
        response.once('data', () => fs.truncateSync(path.join(root, 'big.data'), 0));
        response.on('data', () => {});
        response.on('end', resolve);
        response.on('error', resolve);
        response.on('aborted', resolve);
      });
      request.on('error', resolve);
    });
    // A file removed between the request and its answer is simply missing.
    fs.writeFileSync(path.join(root, 'brief.js'), 'brief');
    const pending = get(port, '/brief.js');
    fs.rmSync(path.join(root, 'brief.js'));
    assert.ok([200, 404].includes((await pending).status));
    assert.strictEqual((await get(port, '/')).status, 200, 'still serving');
  });

  await t.test('hashed files are cached for good, the rest revalidated', async () => {
    const hashed = await get(port, '/glue.0123456789abcdef.js');
    assert.match(hashed.headers['cache-control'], /max-age=31536000/);
    assert.match(hashed.headers['cache-control'], /immutable/);
    const page = await get(port, '/');
    assert.strictEqual(page.headers['cache-control'], 'no-cache');
    assert.ok(page.headers.etag && page.headers['last-modified'], 'validators sent');
    const cases = [
      [{ 'If-None-Match': page.headers.etag }, 304],
      [{ 'If-None-Match': '"other"' }, 200],
      [{ 'If-Modified-Since': page.headers['last-modified'] }, 304],
      [{ 'If-Modified-Since': 'Thu, 01 Jan 1970 00:00:00 GMT' }, 200],
    ];
    for (const [headers, status] of cases) {
      const response = await get(port, '/', headers);
      assert.strictEqual(response.status, status, JSON.stringify(headers));
      if (status === 304) assert.strictEqual(response.body.length, 0);
    }
    const br = await get(port, '/tissueball.wasm', { 'Accept-Encoding': 'br' });
    const gz = await get(port, '/tissueball.wasm', { 'Accept-Encoding': 'gzip' });
    assert.notStrictEqual(br.headers.etag, gz.headers.etag, 'each encoding its own validator');
    assert.strictEqual((await get(port, '/tissueball.wasm', { 'Accept-Encoding': 'gzip', 'If-None-Match': br.headers.etag })).status, 200);
  });
});
