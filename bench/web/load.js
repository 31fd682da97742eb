// The page over a phone's network, in the browser test's headless Chromium with its network and
// CPU slowed through the DevTools protocol (Network.emulateNetworkConditions,
// Emulation.setCPUThrottlingRate), the page served with brotli by tools/web/serve.js:
// a first visit played as a new player would (the start-up screens, the prologue read at a page a
// second, the title), then a second visit, then one with the server gone.
// Printed for each profile: first paint, first game frame, the prologue touchable, the title's
// menu, how long any screen waited for its files, and the bytes each visit downloaded.
// Usage: node bench/web/load.js DIST [PROFILE...]   (lighthouse, slow-3g; default both)
//   NODE_PATH: tools/web/node-modules.sh; TB_WEB_LOAD_FILES=1 lists the files of the first visit
'use strict';
const { serve } = require('../../tools/web/serve.js');
const { launch } = require('../../tools/web/chromium.js');
const { gameState, waitForScene, findPicture, toPage } = require('../../tools/web/game-page.js');

// Lighthouse's mobile profile, and a slow phone on 3G.
const PROFILES = {
  lighthouse: { latency: 150, down: 1.6e6, up: 750e3, cpu: 4 },
  'slow-3g': { latency: 400, down: 400e3, up: 400e3, cpu: 6 },
};
const GOALS = { firstPaintMs: 1000, firstFrameMs: 3000, secondFrameMs: 1500, firstVisitBytes: 2.5e6 };
const SCREEN = { viewport: { width: 960, height: 640 }, deviceScaleFactor: 1 };

const [dist, ...asked] = process.argv.slice(2);
if (!dist) {
  console.error('usage: node bench/web/load.js DIST [lighthouse|slow-3g ...]');
  process.exit(2);
}

const seconds = (ms) => (ms / 1000).toFixed(1) + ' s';
const megabytes = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

async function throttle(page, profile) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: profile.latency,
    downloadThroughput: profile.down / 8,
    uploadThroughput: profile.up / 8,
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: profile.cpu });
}

// Polls (in page time) until the predicate on the game's state holds.
async function pageTimeWhen(page, test, timeoutSeconds) {
  const deadline = Date.now() + timeoutSeconds * 1000;
  while (Date.now() < deadline) {
    const seen = await page.evaluate(() => {
      if (!window.Module || Module.tbFirstFrameMs === undefined) return null;
      const text = Module.ccall('tb_dump_state', 'number', [], []);
      const state = JSON.parse(Module.UTF8ToString(text));
      Module._tb_free(text);
      return { state, at: performance.now() };
    });
    if (seen && test(seen.state)) return seen.at;
    await page.waitForTimeout(50);
  }
  throw new Error(`not within ${timeoutSeconds} s`);
}

async function drag(page, from, to, ms) {
  const start = await toPage(page, from);
  const end = await toPage(page, to);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  const steps = 8;
  for (let i = 1; i <= steps; ++i) {
    await page.waitForTimeout(ms / steps);
    await page.mouse.move(start.x + ((end.x - start.x) * i) / steps, start.y + ((end.y - start.y) * i) / steps);
  }
  await page.mouse.up();
}

async function firstPaint(page) {
  return page.evaluate(() => {
    const paint = performance.getEntriesByType('paint').find((e) => e.name === 'first-contentful-paint') ||
                  performance.getEntriesByType('paint')[0];
    return paint ? paint.startTime : NaN;
  });
}

// A new player: the start-up screens, the prologue at a page a second, the title to its menu.
async function firstVisit(page, url) {
  await page.goto(url, { waitUntil: 'commit' });
  const touchable = await pageTimeWhen(page, (s) => s.scene === 'PrologueScene' && !s.transition, 180);
  await page.waitForTimeout(1000);
  for (let i = 2; i <= 5; ++i) {
    await drag(page, { x: 800, y: 320 }, { x: 160, y: 320 }, 300);
    await page.waitForTimeout(700);
  }
  const button = await findPicture(page, 'right_button.png');
  const at = await toPage(page, button);
  await page.mouse.click(at.x, at.y);
  await waitForScene(page, 'TitleScene', 60);
  // The title's menu comes once its loading mark is gone: everything preloaded.
  await page.waitForFunction(() => {
    const loader = window.tbLoader;
    return Object.keys(loader.arrivedAt).length === loader.build.packs.length && loader.waits.every((w) => w.to !== null);
  }, null, { timeout: 180000, polling: 100 });
  const menuAt = await page.evaluate(() => performance.now());
  const timings = await page.evaluate(() => ({ firstFrame: Module.tbFirstFrameMs, arrivedAt: tbLoader.arrivedAt, waits: tbLoader.waits }));
  return { firstPaint: await firstPaint(page), touchable, menuAt, ...timings };
}

async function laterVisit(page, url) {
  await page.goto(url, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.Module && Module.tbFirstFrameMs !== undefined, null, { timeout: 120000, polling: 50 });
  return { firstPaint: await firstPaint(page), firstFrame: await page.evaluate(() => Module.tbFirstFrameMs) };
}

async function run(browser, name, profile) {
  let sent = [];
  const server = await serve(dist, 0, { onSent: (file, bytes) => sent.push({ file, bytes }) });
  const url = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.newContext(SCREEN);
  const take = () => {
    const files = sent;
    sent = [];
    return { bytes: files.reduce((sum, f) => sum + f.bytes, 0), files };
  };
  try {
    let page = await context.newPage();
    await throttle(page, profile);
    const first = await firstVisit(page, url);
    // The worker keeps the build once it has all arrived.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      return registration && registration.active && registration.active.state === 'activated';
    }, null, { timeout: 60000 });
    const firstSent = take();
    await page.close();

    page = await context.newPage();
    await throttle(page, profile);
    const second = await laterVisit(page, url);
    await page.waitForTimeout(2000);
    const secondSent = take();
    await page.close();

    server.close();
    server.closeAllConnections();
    page = await context.newPage();
    await throttle(page, profile);
    let offline;
    try {
      offline = await laterVisit(page, url);
    } catch (error) {
      offline = null;
    }
    await page.close();
    return { name, profile, first, firstSent, second, secondSent, offline };
  } finally {
    await context.close();
    server.close();
  }
}

function report(r) {
  const p = r.profile;
  const waited = r.first.waits.reduce((sum, w) => sum + (w.to - w.from), 0);
  const packs = Object.entries(r.first.arrivedAt).map(([n, t]) => `${n} ${seconds(t)}`).join(', ');
  const gameFiles = r.secondSent.files.filter((f) => !/^\/(sw\.js|manifest\.webmanifest)?(\?.*)?$/.test(f.file));
  const met = (value, goal) => (value <= goal ? 'met' : `over by ${seconds(value - goal)}`);
  console.log(`web load (${r.name}: ${p.latency} ms round trip, ${p.down / 1e6} Mbit/s down, ${p.up / 1e6} up, CPU ${p.cpu}x slower)`);
  console.log(`  first visit: first paint ${seconds(r.first.firstPaint)} (goal 1 s: ${met(r.first.firstPaint, GOALS.firstPaintMs)}), ` +
              `first game frame ${seconds(r.first.firstFrame)} (goal 3 s: ${met(r.first.firstFrame, GOALS.firstFrameMs)}), ` +
              `prologue touchable ${seconds(r.first.touchable)}, title's menu ${seconds(r.first.menuAt)}`);
  console.log(`  packs arrived: ${packs}; screens waited for files ${seconds(waited)} in ${r.first.waits.length} wait(s)`);
  console.log(`  downloaded: first visit ${megabytes(r.firstSent.bytes)} (goal 2.5 MB: ${r.firstSent.bytes <= GOALS.firstVisitBytes ? 'met' : 'over'}), ` +
              `second visit ${megabytes(r.secondSent.bytes)} in ${r.secondSent.files.length} file(s)` +
              `${gameFiles.length ? ' (game files: ' + gameFiles.map((f) => f.file).join(' ') + ')' : ', no game file'}`);
  if (process.env.TB_WEB_LOAD_FILES) for (const f of r.firstSent.files) console.log(`    sent ${f.file} ${f.bytes}`);
  console.log(`  second visit: first game frame ${seconds(r.second.firstFrame)} (goal 1.5 s: ${met(r.second.firstFrame, GOALS.secondFrameMs)}); ` +
              `offline visit: ${r.offline ? 'starts, first game frame ' + seconds(r.offline.firstFrame) : 'does not start'}`);
}

async function main() {
  const names = asked.length ? asked : Object.keys(PROFILES);
  for (const name of names) if (!PROFILES[name]) throw new Error(`no profile ${name} (${Object.keys(PROFILES).join(', ')})`);
  const browser = await launch();
  try {
    for (const name of names) report(await run(browser, name, PROFILES[name]));
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(`web load: ${error && error.stack ? error.stack : error}`);
  process.exit(1);
});
