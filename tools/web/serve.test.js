// The page's local server: it serves only the folder, and the compressed copies when asked.
'use strict';
const assert = require('assert');
const fs = require('fs');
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

  await t.test('nothing outside the folder, no dot files, only GET and HEAD', async () => {
    for (const bad of ['/../outside.txt', '/%2e%2e/outside.txt', '/sub/../../outside.txt', '/..%2foutside.txt',
                       '/.hidden', '/missing.js', '/%E0%A4%A']) {
      const response = await get(port, bad);
      assert.strictEqual(response.status, 404, bad);
      assert.ok(!response.body.toString().includes('outside') && !response.body.toString().includes('secret'), bad);
    }
    assert.strictEqual((await get(port, '/', {}, 'POST')).status, 405);
    const head = await get(port, '/', {}, 'HEAD');
    assert.strictEqual(head.status, 200);
    assert.strictEqual(head.body.length, 0);
  });
});
