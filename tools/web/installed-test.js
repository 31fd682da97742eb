// The browser test's checks of the loading in stages: with a pack held back the screen that
// needs it waits, showing the progress mark, and goes on once it comes. And of the page as an
// installed app: after one visit a second downloads
// no game file and an offline one plays; a new build put up meanwhile is taken whole at the next
// launch, the pages still open keep theirs; no file was opened before its pack arrived.
// Run from browser-test.js on a copy of the built page, at an address of its own.
'use strict';
const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('./serve.js');
const { publish } = require('./publish.js');
const { gameState, waitForScene, findPicture, toPage } = require('./game-page.js');

const SCREEN = { viewport: { width: 960, height: 640 }, deviceScaleFactor: 1 };
// What the browser may fetch on a visit from the worker's cache: the worker itself (its update
// check) and the manifest.
const NOT_GAME_FILES = /^\/(sw\.js|manifest\.webmanifest)(\?.*)?$/;

async function firstFrame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.tbFirstFrameMs !== undefined, null, { timeout: 60000 });
  return page.evaluate(() => window.tbBuild.id);
}

// A page opened beside a playing one: it waits for the player to take the game over, so it has
// no first frame; its build is whatever its files say.
async function besideBuild(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.tbBuild && tbBuild.id && !document.getElementById('tabs').hidden, null,
                             { timeout: 60000 });
  return page.evaluate(() => window.tbBuild.id);
}

async function workerKeepsBuild(page) {
  await page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return !!(registration && registration.active && registration.active.state === 'activated');
  }, null, { timeout: 60000, polling: 200 });
}

// Every file the page has fetched (by its path), for comparing with a build's list.
function fetchedFiles(page) {
  return page.evaluate(() => performance.getEntriesByType('resource')
    .map((entry) => new URL(entry.name)).filter((url) => url.origin === location.origin).map((url) => url.pathname.slice(1)));
}

// Once no page of the old build is open, the new build's worker takes over.
async function newWorkerActive(context, id) {
  const deadline = Date.now() + 30000;
  while (Date.now() < deadline) {
    for (const worker of context.serviceWorkers()) {
      const active = await worker.evaluate((id) => BUILD === id && !self.registration.waiting && !self.registration.installing &&
                                           !!self.registration.active && self.registration.active.state === 'activated', id)
        .catch(() => false);
      if (active) return;
    }
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  throw new Error(`build ${id}'s worker did not take over`);
}

async function checkInstalled({ browser, check, dist, stage, consoleLines }) {
  await check('no file was opened before its pack arrived', async () => {
    const early = consoleLines.filter((line) => line.includes('before its pack arrived'));
    assert.deepStrictEqual(early, []);
  });

  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'tb-web-site-'));
  fs.cpSync(dist, site, { recursive: true });
  let sent = [];
  let server = await serve(site, 0, { onSent: (file) => sent.push(file) });
  const port = server.address().port;
  const url = `http://127.0.0.1:${port}/`;
  const context = await browser.newContext(SCREEN);
  try {
    const firstId = await (async () => {
      const page = await context.newPage();
      const id = await firstFrame(page, url);
      await page.waitForFunction(() => Object.keys(tbLoader.arrivedAt).length === tbBuild.packs.length, null, { timeout: 60000 });
      await workerKeepsBuild(page);
      await page.close();
      return id;
    })();

    await check('a second visit downloads no game file', async () => {
      sent = [];
      const page = await context.newPage();
      await firstFrame(page, url);
      await waitForScene(page, 'LogoScene', 10);
      await page.close();
      assert.deepStrictEqual(sent.filter((file) => !NOT_GAME_FILES.test(file)), [], 'files sent by the server');
    });

    await check('with the server gone the game starts and plays from the worker\'s cache', async () => {
      server.close();
      server.closeAllConnections();
      const page = await context.newPage();
      assert.strictEqual(await firstFrame(page, url + '?market=1'), firstId);
      // The start-up screens and their files, then the prologue's.
      await waitForScene(page, 'PrologueScene', 30);
      await page.close();
    });

    await check('a new build is taken whole at the next launch, never mixed with the old', async () => {
      server = await serve(site, port);
      const old = await context.newPage();
      await firstFrame(old, url);
      const next = publish({ page: path.join(__dirname, '..', '..', 'hosts', 'web', 'page'), emcc: path.dirname(stage), stage,
                             icon: path.join(__dirname, '..', '..', 'art', 'host', 'icon.svg'), note: 'a new build', out: site });
      assert.notStrictEqual(next.id, firstId);
      // A page opened while the old one runs is still the old build, though its files are gone
      // from the server; the new worker fills its cache meanwhile and waits.
      const beside = await context.newPage();
      assert.strictEqual(await besideBuild(beside, url), firstId);
      // The update check a navigation makes, here at once.
      await beside.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
      await beside.waitForFunction(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !!(registration && registration.waiting);
      }, null, { timeout: 60000, polling: 200 });
      await beside.close();
      await old.close();
      await newWorkerActive(context, next.id);
      // No page of the old build open: the next launch is the new one, every file of it.
      const page = await context.newPage();
      assert.strictEqual(await firstFrame(page, url), next.id);
      const files = await fetchedFiles(page);
      const own = new Set(next.written);
      const gameFiles = files.filter((file) => /\.[0-9a-f]{16}\./.test(file));
      assert.ok(gameFiles.length >= 5, `the page fetched its files (${gameFiles.join(' ')})`);
      assert.deepStrictEqual(gameFiles.filter((file) => !own.has(file)), [], 'files of another build');
      await waitForScene(page, 'PrologueScene', 30);
      const caches = await page.evaluate(() => caches.keys());
      assert.deepStrictEqual(caches, ['tissueball-' + next.id], 'the old build\'s cache is gone');
      await page.close();
    });
  } finally {
    await context.close();
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
}

async function arrivingShown(page) {
  return page.evaluate(() => !document.getElementById('arriving').hidden);
}

const sceneNow = (page) => gameState(page).then((state) => state.scene);

async function checkStagedLoading({ browser, check, dist }) {
  const held = new Map();  // pack name -> release
  const gates = new Map();
  for (const name of ['prologue', 'title', 'game']) gates.set(name, new Promise((resolve) => held.set(name, resolve)));
  const hold = (url) => {
    const match = /^\/(prologue|title|game)(?:\.[a-z]{2})?\.[0-9a-f]+\.pack/.exec(url);  // any language's
    return match ? gates.get(match[1]) : null;
  };
  const server = await serve(dist, 0, { hold });
  const context = await browser.newContext(SCREEN);
  const lines = [];
  try {
    const page = await context.newPage();
    page.on('console', (m) => lines.push(m.text()));
    await check('with the packs held back the logo waits for the prologue\'s, showing their progress', async () => {
      await firstFrame(page, `http://127.0.0.1:${server.address().port}/`);
      await page.waitForTimeout(8000);  // the start-up screens take 6 s
      assert.strictEqual(await sceneNow(page), 'LogoScene');
      assert.ok(await arrivingShown(page), 'the progress mark shows');
      held.get('prologue')();
      await waitForScene(page, 'PrologueScene', 30);
      assert.ok(!(await arrivingShown(page)), 'and goes once they are in');
    });
    await check('the prologue\'s last page waits for the title\'s pictures, the title\'s loading mark for the rest', async () => {
      await page.waitForTimeout(1000);
      for (let i = 2; i <= 5; ++i) {
        const from = await toPage(page, { x: 800, y: 320 });
        const to = await toPage(page, { x: 160, y: 320 });
        await page.mouse.move(from.x, from.y);
        await page.mouse.down();
        await page.mouse.move(to.x, to.y, { steps: 8 });
        await page.mouse.up();
        await page.waitForTimeout(800);
      }
      const button = await toPage(page, await findPicture(page, 'right_button.png'));
      await page.mouse.click(button.x, button.y);
      await page.waitForTimeout(2000);
      assert.strictEqual(await sceneNow(page), 'PrologueScene');
      assert.ok(await arrivingShown(page), 'the progress mark shows');
      held.get('title')();
      await waitForScene(page, 'TitleScene', 10);
      await page.waitForTimeout(4000);
      assert.ok(await arrivingShown(page), 'the progress mark shows at the loading mark');
      assert.ok((await gameState(page)).music.track !== 'snd/normal.mp3', 'the menu has not come');
      held.get('game')();
      await page.waitForFunction(() => document.getElementById('arriving').hidden && tbLoader.waits.every((w) => w.to !== null),
                                 null, { timeout: 30000 });
      await page.waitForTimeout(2000);
      const state = await gameState(page);
      assert.strictEqual(state.scene, 'TitleScene');
      assert.strictEqual(state.music.track, 'snd/normal.mp3', 'the menu\'s music plays: the title went on');
      assert.deepStrictEqual(lines.filter((line) => line.includes('before its pack arrived') || line.includes('cannot load')), []);
    });
  } finally {
    for (const release of held.values()) release();
    await context.close();
    server.close();
  }
}

module.exports = { checkInstalled, checkStagedLoading };
