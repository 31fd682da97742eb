// The web version's budget: what a first visit downloads (compressed, as the local server sends
// it, every pack and the service worker's own fetches included) and how soon the first frame is
// drawn, in the browser test's headless Chromium on localhost. Goals: at most 2.5 MB downloaded,
// the first frame within 1.5 s. It also counts the game's steps over two seconds of the start-up
// screens: 60 a second. bench/web/load.js measures the page on a phone's network.
// Usage: node bench/web/budget.js DIST [LOADS]   (NODE_PATH: tools/web/node-modules.sh)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve } = require('../../tools/web/serve.js');
const { launch } = require('../../tools/web/chromium.js');

const GOAL_BYTES = 2.5 * 1000 * 1000;
const GOAL_FIRST_FRAME_MS = 1500;

const [dist, loadsText] = process.argv.slice(2);
if (!dist) {
  console.error('usage: node bench/web/budget.js DIST [LOADS]');
  process.exit(2);
}
const loads = Number(loadsText || 5);

function megabytes(bytes) {
  return (bytes / 1e6).toFixed(2) + ' MB';
}

// One cold visit: a new browser context (empty cache and storage) loads the page, to the packs
// all in and the service worker keeping them; sent(): what the server sent meanwhile.
async function visit(browser, url, sent) {
  const context = await browser.newContext({ viewport: { width: 960, height: 640 } });
  const page = await context.newPage();
  sent.length = 0;
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.tbFirstFrameMs !== undefined, null, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => Module.tbFirstFrameMs);
  const frame = () => page.evaluate(() => {
    const text = Module.ccall('tb_dump_state', 'number', [], []);
    const state = JSON.parse(Module.UTF8ToString(text));
    Module._tb_free(text);
    return { frame: state.frame, at: performance.now() };
  });
  const from = await frame();
  await page.waitForTimeout(2000);
  const to = await frame();
  const stepsPerSecond = ((to.frame - from.frame) * 1000) / (to.at - from.at);
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !!(registration && registration.active && registration.active.state === 'activated');
  }, null, { timeout: 60000, polling: 200 });
  await context.close();
  const files = sent.slice();
  return { firstFrame, stepsPerSecond, files, bytes: files.reduce((sum, f) => sum + f.bytes, 0) };
}

async function main() {
  const sent = [];
  const server = await serve(dist, 0, { onSent: (url, bytes) => sent.push({ url, bytes }) });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  const visits = [];
  try {
    for (let i = 0; i < loads; ++i) visits.push(await visit(browser, url, sent));
  } finally {
    await browser.close();
    server.close();
  }

  console.log('web budget: the files of the page, as stored and as sent');
  for (const name of fs.readdirSync(dist).filter((n) => !/\.(gz|br)$/.test(n) && !n.startsWith('.')).sort()) {
    const file = path.join(dist, name);
    const raw = fs.statSync(file).size;
    const gz = fs.existsSync(file + '.gz') ? fs.statSync(file + '.gz').size : zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
    const br = fs.existsSync(file + '.br') ? fs.statSync(file + '.br').size : NaN;
    console.log(`  ${name.padEnd(34)} ${String(raw).padStart(9)} B   gzip ${String(gz).padStart(9)} B   brotli ${String(br).padStart(9)} B`);
  }
  const first = visits[0];
  for (const f of first.files) console.log(`  sent ${f.url}: ${f.bytes} B`);
  const frames = visits.map((v) => v.firstFrame).sort((a, b) => a - b);
  const median = frames[Math.floor(frames.length / 2)];
  const bytes = first.bytes;
  console.log(`web budget: download ${megabytes(bytes)} (goal ${megabytes(GOAL_BYTES)}): ${bytes <= GOAL_BYTES ? 'met' : 'over by ' + megabytes(bytes - GOAL_BYTES)}`);
  console.log(`web budget: first frame ${median.toFixed(0)} ms median of ${frames.length} cold loads (${frames.map((f) => f.toFixed(0)).join(', ')}) ` +
              `(goal ${GOAL_FIRST_FRAME_MS} ms): ${median <= GOAL_FIRST_FRAME_MS ? 'met' : 'over'}`);
  console.log(`web budget: ${visits.map((v) => v.stepsPerSecond.toFixed(1)).join(', ')} game steps a second (60 wanted)`);
}

main().catch((error) => {
  console.error(`web budget: ${error && error.stack ? error.stack : error}`);
  process.exit(1);
});
