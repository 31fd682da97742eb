// The page as a phone app, checked in headless Chromium: the turn-your-phone picture in portrait
// with the game paused behind it; the full-screen button clear of the field and of the safe areas
// at every window size; the pause screen's capture of the battle against the native headless
// host's picture of it, and the wake lock held in the battle only; one tab playing, the other
// taking over with the first one's last save; the page's messages on their own lines and the back
// gesture leaving the page once the game has ended; a storage write that fails or stalls, and a
// save the game cannot write, told once while the game plays on.
// browser-test.js calls runPhoneChecks with its own helpers.
'use strict';
const assert = require('assert');
const fs = require('fs');
const path = require('path');

const PORTRAIT_PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LANDSCAPE = { width: 844, height: 390 };
// A 960x640 field with room beside it for the full-screen button, so the canvas is drawn 1:1.
const DESK = { viewport: { width: 1064, height: 640 }, deviceScaleFactor: 1 };
// On one seed the battle is the same; the page's press on the pause button lands a frame or
// three after the native host's (measured: 1.6 to 2.7% of the pixels differ, at the men's edges).
// A capture without the field, the fault this guards, differs in most of them.
const MOST_DIFFERENT_PAUSE_PIXELS = 0.05;
const PAUSE_SETTLE_S = 1.5;
const SEED = 1;                    // the native host's and the page's, so the battle is the same        // the pause panel's slide, then still
const BUTTON_GAP = 6;              // the least room kept between the full-screen button and the field

const rect = (page, selector) => page.evaluate((selector) => {
  const r = document.querySelector(selector).getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
}, selector);

const shown = (page, selector) => page.evaluate((selector) => {
  const element = document.querySelector(selector);
  return !!element && !element.hidden && getComputedStyle(element).display !== 'none';
}, selector);

function setHidden(page, hidden) {
  return page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

async function clockRuns(game, seconds = 0.5) {
  const before = (await game.state()).timeMs;
  await game.wait(seconds);
  return (await game.state()).timeMs > before;
}

// The centres (design points) of the shown `image`s inside the first shown `className`, left to right.
async function picturesIn(game, className, image) {
  const [owner] = (await game.nodesOf(className)).filter((n) => n.visible);
  assert.ok(owner, `${className} on screen`);
  const found = [];
  const walk = (node) => {
    if (typeof node.image === 'string' && node.image.endsWith(image) && node.visible) found.push(node);
    (node.children || []).forEach(walk);
  };
  walk(owner);
  assert.ok(found.length, `${image} in ${className}`);
  return found.map((n) => ({ x: n.world.x + n.world.w / 2, y: n.world.y + n.world.h / 2 })).sort((a, b) => a.x - b.x);
}

// From the title to a running battle of stage 1-1, through the help pages a new player is shown;
// the picture `pressAtGo` is pressed the moment the battle runs.
async function toBattle(game, pressAtGo = null) {
  await game.wait(3.5);  // the title's intro, then its menu takes touches
  await game.tapPicture('start_button.png');
  await game.wait(0.6);
  if ((await game.state()).scene !== 'StageScene') await game.tapPicture('x_button.png');
  await game.waitForScene('StageScene', 10);
  await enterFirstStage(game);
  const at = pressAtGo && await game.toPage(await game.find(pressAtGo));  // found during the opening
  await until(game, (state) => state.battle && state.battle.running, 10, 'the battle to start');
  if (at) await game.press('touchStart', at);
}

async function enterFirstStage(game) {
  await game.tapPicture('button_board.png');
  await game.wait(0.6);
  const first = (await game.nodesOf('StageCell'))[0].world;
  await game.tap({ x: first.x + first.w / 2, y: first.y + first.h / 2 });
  await game.waitForScene('GameScene', 10);
}

async function until(game, test, seconds, what) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const state = await game.state();
    if (test(state)) return state;
    await game.page.waitForTimeout(20);
  }
  throw new Error(`no ${what} within ${seconds} s`);
}

// ---- Portrait and the window's shapes ----

async function portraitHint({ browser, base, check, Game, outDir }) {
  await check('in portrait a phone shows the turn-your-phone picture, the game paused behind it', async () => {
    const context = await browser.newContext(PORTRAIT_PHONE);
    const page = await context.newPage();
    const game = new Game(page, true);
    await game.open(base);
    await game.wait(1);
    assert.ok(await shown(page, '#turn'), 'the picture shows in portrait');
    assert.ok(!(await clockRuns(game)), 'the game clock stands behind it');
    await page.screenshot({ path: path.join(outDir, 'phone-portrait.png') });
    await page.setViewportSize(LANDSCAPE);
    await game.wait(0.5);
    assert.ok(!(await shown(page, '#turn')), 'turned, the picture goes');
    assert.ok(await clockRuns(game), 'and the game runs');
    await page.setViewportSize(PORTRAIT_PHONE.viewport);
    await game.wait(0.3);
    assert.ok(await shown(page, '#turn') && !(await clockRuns(game)), 'turned back, it pauses again');
    await context.close();
  });
}

// Each window: the canvas inside the window less its safe areas, the button too, apart by BUTTON_GAP.
async function buttonClear({ browser, base, check, Game, PHONE }) {
  await check('the full-screen button stays clear of the field and the safe areas at every window size', async () => {
    const context = await browser.newContext({ ...PHONE, isMobile: false, hasTouch: false });
    const page = await context.newPage();
    const game = new Game(page, false);
    await game.open(base);
    const cdp = await context.newCDPSession(page);
    const none = { top: 0, right: 0, bottom: 0, left: 0 };
    const cases = [
      [{ width: 844, height: 390 }, none],
      [{ width: 1280, height: 800 }, none],
      [{ width: 960, height: 640 }, none],
      [{ width: 1024, height: 768 }, none],
      [{ width: 1920, height: 1080 }, none],
      [{ width: 640, height: 960 }, none],
      [{ width: 844, height: 390 }, { top: 0, right: 47, bottom: 21, left: 47 }],  // a phone's notch and home bar
      [{ width: 960, height: 640 }, { top: 0, right: 30, bottom: 20, left: 0 }],
    ];
    let canInset = true;
    for (const [size, inset] of cases) {
      if (inset !== none) {
        try {
          await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: inset });
        } catch (error) {
          if (canInset) console.log(`     this Chromium cannot pretend safe areas (${error.message}); those sizes skipped`);
          canInset = false;
          continue;
        }
      }
      await page.setViewportSize(size);
      await page.evaluate(() => window.dispatchEvent(new Event('resize')));
      await game.wait(0.4);
      const field = await rect(page, '#canvas');
      const button = await rect(page, '#fullscreen');
      const at = `${size.width}x${size.height} inset ${JSON.stringify(inset)}`;
      const inside = (r) => r.left >= inset.left - 0.5 && r.top >= inset.top - 0.5 &&
                            r.right <= size.width - inset.right + 0.5 && r.bottom <= size.height - inset.bottom + 0.5;
      assert.ok(await shown(page, '#fullscreen'), `the button shows at ${at}`);
      assert.ok(inside(field), `the field inside the safe area at ${at}: ${JSON.stringify(field)}`);
      assert.ok(inside(button), `the button inside the safe area at ${at}: ${JSON.stringify(button)}`);
      const apart = button.left >= field.right + BUTTON_GAP - 0.5 || button.top >= field.bottom + BUTTON_GAP - 0.5;
      assert.ok(apart, `the button clear of the field at ${at}: ${JSON.stringify({ field, button })}`);
      const fill = Math.max(field.width / (size.width - inset.left - inset.right), field.height / (size.height - inset.top - inset.bottom));
      assert.ok(fill > 0.9, `the field still fills the window at ${at} (${fill.toFixed(2)})`);
      if (inset !== none) await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: none });
    }
    await context.close();
  });
}

// ---- The battle: the capture behind the pause screen, the wake lock ----

// The browser's wake lock (headless Chromium grants it), with each request the page makes recorded.
function recordWakeLock() {
  window.tbWakeLog = [];
  const wakeLock = navigator.wakeLock;
  if (!wakeLock) return;
  const request = wakeLock.request.bind(wakeLock);
  wakeLock.request = (type) => {
    window.tbWakeLog.push('request ' + type);
    return request(type);
  };
}

// The native headless host's pause screen, taken as soon as the battle runs, as the page does.
async function nativePause(NativeGame, file) {
  const native = new NativeGame();
  try {
    await native.waitForScene('PrologueScene', 20);
    native.send('battle 1 1');  // as the stage map enters it
    let state = await native.answer('dump');
    for (let i = 0; i < 200 && !(state.battle && state.battle.running); ++i) {
      native.send(`wait ${1 / 60}`);  // a frame
      state = await native.answer('dump');
    }
    assert.ok(state.battle && state.battle.running, 'the native battle runs');
    const button = await native.find('stop_button.png');
    native.send(`tap ${button.x} ${button.y}`);
    native.send(`wait ${PAUSE_SETTLE_S}`);
    native.send(`shot ${file}`);
    assert.strictEqual((await native.answer('dump')).scene, 'PauseScene');
  } finally {
    await native.close();
  }
  return fs.readFileSync(file);
}

async function battle({ browser, base, check, Game, NativeGame, comparePictures, outDir }) {
  const context = await browser.newContext(DESK);
  const page = await context.newPage();
  await page.addInitScript(recordWakeLock);
  const game = new Game(page, false);
  const requests = () => page.evaluate(() => window.tbWakeLog.filter((entry) => entry.startsWith('request')).length);
  const awake = () => page.evaluate(() => tbPhone.awake());
  const running = (state) => state.scene === 'GameScene' && state.battle && state.battle.running;

  await check('the pause screen shows the dimmed field behind it, as the native host does', async () => {
    const native = await nativePause(NativeGame, path.join(outDir, 'native-pause.png'));
    // As the native host does: the first battle on the same seed, paused as soon as it runs.
    await game.open(base + '?seed=' + SEED);
    await game.toTitle({ prologue: true });
    await toBattle(game, 'stop_button.png');
    await game.press('touchEnd', {});
    await game.waitForScene('PauseScene', 5);
    await game.wait(PAUSE_SETTLE_S);
    const web = await page.locator('#canvas').screenshot({ path: path.join(outDir, 'web-pause.png') });
    const compared = await comparePictures(page, web, native);
    assert.ok(!compared.size, `pictures of one size (${compared.size})`);
    const part = compared.different / compared.total;
    console.log(`     ${compared.different} of ${compared.total} pixels differ (${(part * 100).toFixed(2)}%)`);
    assert.ok(part <= MOST_DIFFERENT_PAUSE_PIXELS, `at most ${MOST_DIFFERENT_PAUSE_PIXELS * 100}% of the pixels differ`);
  });

  await check('the screen is kept awake while a battle runs, and let sleep in menus, the pause and a hidden page', async () => {
    const before = await requests();  // the battle behind the pause asked once
    assert.ok(before === 1 && !(await awake()), 'let go in the pause');
    await game.tapPicture('back_button.png');
    await until(game, running, 5, 'the battle to resume');
    await game.wait(0.2);
    assert.ok(await awake(), 'held in the battle');
    await setHidden(page, true);
    await game.wait(0.2);
    assert.ok(!(await awake()), 'let go while the page is hidden');
    await setHidden(page, false);
    await game.wait(0.3);
    assert.ok(await awake(), 'asked for again when the page is shown');
    await game.tapPicture('stop_button.png');
    await game.waitForScene('PauseScene', 5);
    await game.wait(PAUSE_SETTLE_S);
    await game.tapPicture('menu_button.png');
    await game.waitForScene('TitleScene', 10);
    assert.ok(!(await awake()), 'none in the menus');
    assert.strictEqual(await requests() - before, 2, 'one request each time the battle came back, none in between');
  });
  await context.close();
}

// ---- Two tabs, the end of the game ----

const messageLines = (page) => page.evaluate(() => document.getElementById('message').innerText.split('\n').filter((l) => l.trim()));

async function twoTabs({ browser, base, check, Game, PHONE, outDir }) {
  const context = await browser.newContext({ ...PHONE, isMobile: false, hasTouch: false });
  const first = await context.newPage();
  const one = new Game(first, false);
  let second = null, two = null;

  await check('a second tab offers to play there; the first stops after its last save and says so', async () => {
    await one.open(base);
    await one.toTitle({ prologue: true });  // the prologue seen: a save the second tab must find
    second = await context.newPage();  // in front: the first tab is hidden now
    two = new Game(second, false);
    await second.goto(base);
    await second.waitForSelector('#tabs:not([hidden])', { timeout: 10000 });
    const offer = await second.textContent('#tabs');
    assert.ok(offer.includes('다른 탭') && offer.includes('another tab'), `the offer in Korean and English: ${offer}`);
    assert.ok(await second.evaluate(() => !window.Module || !Module.calledRun), 'the second tab does not start the game');
    await second.screenshot({ path: path.join(outDir, 'tabs-offer.png') });
    await first.bringToFront();
    assert.ok(await clockRuns(one), 'the first tab plays on meanwhile');

    await second.bringToFront();
    await second.click('#tabs-play');
    await second.waitForFunction(() => window.Module && Module.tbFirstFrameMs !== undefined, null, { timeout: 30000 });
    await first.waitForSelector('#message:not([hidden])', { timeout: 10000 });
    const lines = await messageLines(first);
    assert.ok(lines.length === 2 && lines[0].includes('다른 탭') && lines[1].includes('another tab'), `the first tab says where the game went: ${lines}`);
    assert.ok(await first.evaluate(() => !Module.tbStorage.busy && Module.tbStorage.failed === 0), 'its last save was written first');
    const stopped = await one.state();
    await one.wait(0.5);
    assert.strictEqual((await one.state()).frame, stopped.frame, 'the first tab runs no more frames');
    const state = await two.waitForScene('TitleScene', 20);
    assert.strictEqual(state.data.prologueSeen, 1, 'the second tab plays on the first one\'s save');
  });
  await first.close();

  await check('after the game has ended its message keeps its two lines and the back gesture leaves the page', async () => {
    await second.goto('about:blank');
    await two.open(base);
    await two.waitForScene('TitleScene', 20);
    await two.wait(3.5);
    await second.evaluate(() => history.back());
    await two.wait(0.8);
    const [, yes] = await picturesIn(two, 'ExitPopup', 'button_01.png');  // no, then yes
    await two.tap(yes);
    await second.waitForSelector('#message:not([hidden])', { timeout: 10000 });
    const lines = await messageLines(second);
    assert.strictEqual(lines.length, 2, `two lines: ${JSON.stringify(lines)}`);
    assert.ok(/[가-힣]/.test(lines[0]) && /ended/.test(lines[1]), `Korean, then English: ${lines}`);
    await second.screenshot({ path: path.join(outDir, 'ended.png') });
    await second.goBack({ timeout: 10000 });
    assert.strictEqual(second.url(), 'about:blank', 'one back gesture leaves the page');
  });
  await context.close();
}

// ---- Saves that fail ----

// Breaks the browser's storage as window.tbBreakStorage says: 'fail' refuses every write (a full
// quota), 'stall' takes writes and never answers; anything else leaves it whole.
function breakableStorage() {
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    if (window.tbBreakStorage === 'fail') throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    return put.apply(this, args);
  };
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
    if (mode !== 'readwrite' || window.tbBreakStorage !== 'stall') return transaction.call(this, stores, mode, ...rest);
    const silent = () => ({});
    return { objectStore: () => ({ put: silent, get: silent, delete: silent }), abort() {} };
  };
}

async function saveFailures({ browser, base, check, Game, PHONE, outDir }) {
  await check('a save that fails or stalls is told once in Korean and English, the game plays on and a later save gets through', async () => {
    const cases = [
      ['the storage refuses the write', (page) => page.evaluate(() => { window.tbBreakStorage = 'fail'; }),
       (page) => page.evaluate(() => { window.tbBreakStorage = null; })],
      ['the storage never answers', (page) => page.evaluate(() => { window.tbBreakStorage = 'stall'; }),
       (page) => page.evaluate(() => { window.tbBreakStorage = null; })],
      ['the game cannot write its file', (page) => page.evaluate(() => Module.FS.chmod('/save', 0o555)),
       (page) => page.evaluate(() => Module.FS.chmod('/save', 0o777))],
    ];
    for (const [index, [name, breakIt, mendIt]] of cases.entries()) {
      const context = await browser.newContext({ ...PHONE, isMobile: false, hasTouch: false });
      const page = await context.newPage();
      await page.addInitScript(breakableStorage);
      const game = new Game(page, false);
      await game.open(base);
      await game.storageSettled();
      await breakIt(page);
      await game.toTitle({ prologue: true });  // the prologue's end saves
      await page.waitForSelector('#notice:not([hidden])', { timeout: 10000 });
      await page.screenshot({ path: path.join(outDir, `save-notice-${index + 1}.png`) });
      const notice = (await page.innerText('#notice')).split('\n');
      assert.ok(notice.length === 2 && /[가-힣]/.test(notice[0]) && /saved/.test(notice[1]), `${name}: told in Korean and English: ${notice}`);
      assert.ok(await clockRuns(game), `${name}: the game plays on`);
      await game.wait(3.5);
      await game.tapPicture('start_button.png');  // a new player's first start saves again, and fails
      await game.storageSettled();  // no write waits for ever behind a stalled one
      await game.wait(0.5);
      assert.strictEqual(await page.evaluate(() => tbPhone.noticesShown()), 1, `${name}: told once`);
      await mendIt(page);
      const before = (await game.storageSettled()).written;
      await game.tapPicture('x_button.png');  // closing the help goes on to the map
      await game.waitForScene('StageScene', 10);
      await enterFirstStage(game);  // a battle's start saves
      await page.waitForFunction((before) => Module.tbStorage.written > before, before, { timeout: 10000 })
        .catch(() => assert.fail(`${name}: a later save reached the storage`));
      await game.storageSettled();
      await game.open(base);
      const state = await game.waitForScene('TitleScene', 20);
      assert.strictEqual(state.data.prologueSeen, 1, `${name}: the later save kept the progress`);
      await context.close();
    }
  });
}

async function runPhoneChecks(context) {
  for (const checks of [portraitHint, buttonClear, battle, twoTabs, saveFailures]) await checks(context);
}

module.exports = { runPhoneChecks, portraitHint, buttonClear, battle, twoTabs, saveFailures };
