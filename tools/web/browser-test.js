// The web version in Debian's headless Chromium, driven as a player would: a phone-sized touch
// screen through the start-up screens, the prologue and the title, the back gesture, stage 1-1
// played by the built-in player (?demo) to the result, the win found in the save after a reload,
// the page hidden and shown again; then, on a 960x640 screen with the mouse, the title compared
// with the native headless host's picture of it; then the page as a phone app (phone-checks.js),
// and its store and present box (store-checks.js).
// Usage: node browser-test.js DIST HEADLESS RESOURCES STAGE OUTDIR
//   DIST       the built page (tools/web/build.sh DIR)
//   HEADLESS   the native tissueball-headless, RESOURCES its Resources folder
//   STAGE      the staged resources the page packs (for the cut font's characters)
//   OUTDIR     where the pictures go
'use strict';
const assert = require('assert');
const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('./serve.js');
const { launch } = require('./chromium.js');
const { checkInstalled, checkStagedLoading } = require('./installed-test.js');

const [dist, headless, resources, stage, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node browser-test.js DIST HEADLESS RESOURCES STAGE OUTDIR');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const DESIGN = { width: 960, height: 640 };
// A Korean browser: the game speaks Korean, as the native host the pictures are compared with.
const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true, locale: 'ko-KR' };
// A 960x640 field with room beside it for the full-screen button, so the canvas is drawn 1:1.
const SCREEN = { viewport: { width: 1064, height: 640 }, deviceScaleFactor: 1, locale: 'ko-KR' };
const TITLE_SETTLE_MS = 5000;      // the title's intro, loading mark and menu, then still
const SAME_PIXEL_TOLERANCE = 16;   // per channel: WebGL and the software renderer round differently
const MOST_DIFFERENT_PIXELS = 0.025;  // measured: 1.7%, at the edges of sprites placed between pixels

const results = [];
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${error && error.stack ? error.stack : error}`);
    throw error;
  }
}

// ---- The game, seen and driven through the page ----

class Game {
  constructor(page, touch) {
    this.page = page;
    this.touch = touch;  // touches (true) or the mouse
    this.texts = new Set();
  }

  async open(url) {
    this.cdp = this.cdp || await this.page.context().newCDPSession(this.page);
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.Module && Module.tbFirstFrameMs !== undefined, null, { timeout: 60000 });
  }

  state() {
    return this.page.evaluate(() => {
      const text = Module.ccall('tb_dump_state', 'number', [], []);
      const json = Module.UTF8ToString(text);
      Module._tb_free(text);
      return JSON.parse(json);
    });
  }

  async tree() {
    const tree = await this.page.evaluate(() => {
      const text = Module.ccall('tb_dump_tree', 'number', [], []);
      const json = Module.UTF8ToString(text);
      Module._tb_free(text);
      return JSON.parse(json);
    });
    const collect = (node) => {
      if (node.class === 'Label' && node.text) this.texts.add(node.text);
      (node.children || []).forEach(collect);
    };
    collect(tree);
    return tree;
  }

  async waitForScene(scene, seconds) {
    const deadline = Date.now() + seconds * 1000;
    let state;
    while (Date.now() < deadline) {
      state = await this.state();
      if (state.scene === scene && !state.transition) {
        await this.tree();
        return state;
      }
      await this.page.waitForTimeout(100);
    }
    throw new Error(`no ${scene} within ${seconds} s (on ${state && state.scene})`);
  }

  // The first node drawing `image` (shown ones first), as a design point at its centre.
  async find(image) {
    const found = [];
    const walk = (node) => {
      if (typeof node.image === 'string' && node.image.endsWith(image)) found.push(node);
      (node.children || []).forEach(walk);
    };
    walk(await this.tree());
    const node = found.find((n) => n.visible) || found[0];
    if (!node) throw new Error(`no ${image} on screen`);
    return { x: node.world.x + node.world.w / 2, y: node.world.y + node.world.h / 2 };
  }

  async nodesOf(className) {
    const found = [];
    const walk = (node) => {
      if (node.class === className) found.push(node);
      (node.children || []).forEach(walk);
    };
    walk(await this.tree());
    return found;
  }

  // Design points (960x640, origin bottom left) to the page's CSS pixels.
  async toPage(point) {
    const box = await this.page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
    return {
      x: box.left + (point.x / DESIGN.width) * box.width,
      y: box.top + ((DESIGN.height - point.y) / DESIGN.height) * box.height,
    };
  }

  async press(type, point, id = 0) {
    if (this.touch) {
      const points = type === 'touchEnd' ? [] : [{ x: point.x, y: point.y, id }];
      await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    } else if (type === 'touchStart') {
      await this.page.mouse.move(point.x, point.y);
      await this.page.mouse.down();
    } else if (type === 'touchMove') {
      await this.page.mouse.move(point.x, point.y);
    } else {
      await this.page.mouse.up();
    }
  }

  async tap(design) {
    const at = await this.toPage(design);
    await this.press('touchStart', at);
    await this.page.waitForTimeout(60);
    await this.press('touchEnd', at);
    await this.page.waitForTimeout(60);
  }

  async tapPicture(image) {
    await this.tap(await this.find(image));
  }

  async drag(from, to, seconds) {
    const steps = Math.max(2, Math.round(seconds * 30));
    const start = await this.toPage(from);
    const end = await this.toPage(to);
    await this.press('touchStart', start);
    for (let i = 1; i <= steps; ++i) {
      await this.page.waitForTimeout((seconds * 1000) / steps);
      await this.press('touchMove', { x: start.x + ((end.x - start.x) * i) / steps, y: start.y + ((end.y - start.y) * i) / steps });
    }
    await this.press('touchEnd', end);
  }

  wait(seconds) {
    return this.page.waitForTimeout(seconds * 1000);
  }

  // Start-up screens, then the prologue's five pages, to the title.
  async toTitle({ prologue }) {
    await this.waitForScene(prologue ? 'PrologueScene' : 'TitleScene', 20);
    if (!prologue) return;
    await this.wait(1.0);
    for (let page = 2; page <= 5; ++page) {
      await this.drag({ x: 800, y: 320 }, { x: 160, y: 320 }, 0.3);
      await this.wait(0.8);
      await this.tree();
    }
    await this.tapPicture('right_button.png');
    await this.waitForScene('TitleScene', 10);
  }

  async storageSettled() {
    await this.page.waitForFunction(() => !Module.tbStorage.busy && !Module.tbStorage.again, null, { timeout: 10000 });
    return this.page.evaluate(() => ({ written: Module.tbStorage.written, failed: Module.tbStorage.failed }));
  }
}

// ---- Pictures ----

// Counts the pixels of two PNGs (same size) that differ by more than the tolerance, in the page.
async function comparePictures(page, a, b) {
  return page.evaluate(async ({ a, b, tolerance }) => {
    const decode = async (base64) => {
      const blob = await (await fetch('data:image/png;base64,' + base64)).blob();
      const bitmap = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await decode(a), await decode(b)];
    if (x.width !== y.width || x.height !== y.height) return { size: [x.width, x.height, y.width, y.height] };
    let different = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      for (let c = 0; c < 3; ++c) {
        if (Math.abs(x.data[i + c] - y.data[i + c]) > tolerance) {
          different++;
          break;
        }
      }
    }
    return { different, total: x.width * x.height };
  }, { a: a.toString('base64'), b: b.toString('base64'), tolerance: SAME_PIXEL_TOLERANCE });
}

// The native headless host on a pipe: a command a line, `dump` and `tree` answer a line each.
class NativeGame {
  constructor() {
    this.scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'tb-web-native-'));
    // The page hands the shipped banner over to the game, as the desktop does.
    const banner = path.join(resources, 'host', 'bannerImage.png');
    this.process = spawn(headless, ['--resources', resources, '--writable', this.scratch, '--seed', '1', '--auto-startup',
                                    '--banner', banner, '-'],
                         { stdio: ['pipe', 'pipe', 'ignore'] });
    this.lines = [];
    this.waiting = null;
    let partial = '';
    this.process.stdout.on('data', (chunk) => {
      partial += chunk.toString('utf8');
      let newline;
      while ((newline = partial.indexOf('\n')) >= 0) {
        this.lines.push(partial.slice(0, newline));
        partial = partial.slice(newline + 1);
      }
      if (this.waiting && this.lines.length) this.waiting();
    });
  }

  send(command) {
    this.process.stdin.write(command + '\n');
  }

  answer(command) {
    this.send(command);
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no answer to ${command}`)), 30000);
      const take = () => {
        if (!this.lines.length) return;
        clearTimeout(timer);
        this.waiting = null;
        resolve(JSON.parse(this.lines.shift()));
      };
      this.waiting = take;
      take();
    });
  }

  async waitForScene(scene, seconds) {
    for (let waited = 0; waited <= seconds; waited += 0.1) {
      const state = await this.answer('dump');
      if (state.scene === scene && !state.transition) return state;
      this.send('wait 0.1');
    }
    throw new Error(`the native host reached no ${scene}`);
  }

  async find(image) {
    const found = [];
    const walk = (node) => {
      if (typeof node.image === 'string' && node.image.endsWith(image)) found.push(node);
      (node.children || []).forEach(walk);
    };
    walk(await this.answer('tree'));
    const node = found.find((n) => n.visible) || found[0];
    assert.ok(node, `the native host shows ${image}`);
    return { x: node.world.x + node.world.w / 2, y: node.world.y + node.world.h / 2 };
  }

  async close() {
    this.send('quit');
    this.process.stdin.end();
    await new Promise((resolve) => this.process.once('exit', resolve));
    fs.rmSync(this.scratch, { recursive: true, force: true });
  }
}

// The native headless host's picture of the title, reached as the page reaches it.
async function nativeTitle(file) {
  const native = new NativeGame();
  try {
    await native.waitForScene('PrologueScene', 20);
    native.send('wait 1');
    for (let page = 2; page <= 5; ++page) native.send('drag 800 320 160 320 0.3\nwait 0.8');
    const button = await native.find('right_button.png');
    native.send(`tap ${button.x} ${button.y}`);
    await native.waitForScene('TitleScene', 10);
    native.send(`wait ${1 + TITLE_SETTLE_MS / 1000}`);
    native.send(`shot ${file}`);
    await native.answer('dump');
  } finally {
    await native.close();
  }
  return fs.readFileSync(file);
}

// The characters the page's cut font has.
function fontCharacters() {
  const out = execFileSync('/usr/bin/python3', [path.join(__dirname, 'font_chars.py'), path.join(stage, 'font', 'heumnemo162.smf')]);
  return new Set(Array.from(out.toString('utf8').replace(/\n$/, '')));
}

// ---- The run ----

async function main() {
  const server = await serve(dist);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  const consoleLines = [];
  const watch = (page) => {
    page.on('console', (m) => consoleLines.push(m.text()));
    page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));
  };
  try {
    const phone = await browser.newContext(PHONE);
    const page = await phone.newPage();
    watch(page);
    const game = new Game(page, true);

    await check('the page loads on a phone and letterboxes the field sharply', async () => {
      await game.open(base);
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height],
                 loadingHidden: document.getElementById('loading').hidden,
                 bar: document.getElementById('bar-fill').style.width };
      });
      assert.deepStrictEqual([canvas.width, canvas.height], [585, 390]);
      assert.strictEqual(Math.round(canvas.left), Math.round((844 - 585) / 2), 'centred between two bars');
      assert.deepStrictEqual(canvas.pixels, [585 * 3, 390 * 3], 'drawn at the device pixel ratio');
      assert.ok(canvas.loadingHidden, 'the loading screen is gone once the game draws');
      assert.strictEqual(parseFloat(canvas.bar), 100, 'its bar followed the download to the end');
    });

    await check('start-up screens and the prologue by touch, to the title', async () => {
      await game.toTitle({ prologue: true });
      const state = await game.state();
      assert.strictEqual(state.data.prologueSeen, 1);
      await game.wait(3.5);
      await page.screenshot({ path: path.join(outDir, 'phone-title.png') });
    });

    await check('the first touch unlocked the sound', async () => {
      const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
      assert.strictEqual(audio, 'running');
    });

    await check('the back gesture and Escape are the back key', async () => {
      await page.evaluate(() => history.back());
      await game.wait(0.8);
      assert.ok((await game.nodesOf('ExitPopup')).some((n) => n.visible), 'the exit question opens on back');
      await page.screenshot({ path: path.join(outDir, 'phone-exit-popup.png') });
      await page.keyboard.press('Escape');
      await game.wait(0.8);
      assert.ok(!(await game.nodesOf('ExitPopup')).some((n) => n.visible), 'Escape closes it again');
      assert.strictEqual((await game.state()).scene, 'TitleScene');
    });

    await check('the page hidden pauses the game and shown again resumes it', async () => {
      const setHidden = (hidden) => page.evaluate((hidden) => {
        Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
        Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      const before = await game.state();
      await setHidden(true);
      const hiddenAt = await game.state();
      await game.wait(0.5);
      const stillHidden = await game.state();
      assert.strictEqual(stillHidden.timeMs, hiddenAt.timeMs, 'the game clock stands while hidden');
      if (before.music.playing) assert.ok(stillHidden.music.paused, 'the music pauses');
      await setHidden(false);
      await game.wait(0.5);
      const shown = await game.state();
      assert.ok(shown.timeMs > stillHidden.timeMs + 300, 'the game clock runs again');
      assert.ok(!shown.music.paused, 'the music plays again');
    });

    await check('stage 1-1 played by the built-in player (?demo) to the result', async () => {
      await game.open(base + '?demo');
      await game.toTitle({ prologue: false });
      await game.wait(3.5);
      await game.tapPicture('start_button.png');
      await game.wait(0.6);
      if ((await game.state()).scene !== 'StageScene') {
        await page.screenshot({ path: path.join(outDir, 'phone-help.png') });
        await game.tapPicture('x_button.png');
      }
      await game.waitForScene('StageScene', 10);
      await game.tapPicture('button_board.png');
      await game.wait(0.6);
      const cells = await game.nodesOf('StageCell');
      assert.strictEqual(cells.length, 30);
      const first = cells[0].world;
      await game.tap({ x: first.x + first.w / 2, y: first.y + first.h / 2 });
      await game.waitForScene('GameScene', 10);
      await game.wait(5);
      await page.screenshot({ path: path.join(outDir, 'phone-battle.png') });
      await game.tree();
      const result = await game.waitForScene('ResultScene', 300);
      await game.wait(1.5);
      await page.screenshot({ path: path.join(outDir, 'phone-result.png') });
      assert.strictEqual(result.data.battleLost, 0, 'the built-in player wins 1-1');
      assert.ok(result.data.stars[0][0] > 0, 'stars for 1-1');
      const storage = await game.storageSettled();
      assert.ok(storage.written > 0 && storage.failed === 0, 'the save went to the browser storage');
    });

    await check('a reload finds the win in the save', async () => {
      const before = await game.state();
      await game.open(base);
      await game.waitForScene('TitleScene', 20);
      const after = await game.state();
      assert.deepStrictEqual(after.data.stars, before.data.stars);
      assert.strictEqual(after.data.clearedStages, before.data.clearedStages);
      assert.ok(after.data.clearedStages >= 1);
    });

    await check('every text drawn is in the cut font', async () => {
      const characters = fontCharacters();
      const missing = new Set();
      for (const text of game.texts) for (const ch of text) if (ch.trim() && !characters.has(ch)) missing.add(ch);
      assert.ok(game.texts.size > 5, `texts were seen (${game.texts.size})`);
      assert.deepStrictEqual([...missing], [], 'characters missing from the font');
    });
    await phone.close();

    await check('a browser without WebAssembly or WebGL gets a clear message', async () => {
      const cases = [
        ['WebAssembly', () => { delete window.WebAssembly; }],
        ['WebGL', () => { HTMLCanvasElement.prototype.getContext = () => null; }],
      ];
      for (const [lacking, takeAway] of cases) {
        const context = await browser.newContext(SCREEN);
        const page = await context.newPage();
        await page.addInitScript(takeAway);
        await page.goto(base);
        await page.waitForSelector('#message:not([hidden])', { timeout: 10000 });
        const text = await page.textContent('#message');
        assert.ok(text.includes(lacking), `the message names ${lacking}: ${text}`);
        assert.ok(await page.evaluate(() => !window.Module || !Module.calledRun), 'the game is not started');
        await context.close();
      }
    });

    await check('the page speaks the browser\'s language, ?lang= chooses and is remembered, and only its pictures come', async () => {
      const build = JSON.parse(fs.readFileSync(path.join(dist, '.build.json'), 'utf8'));
      const packsOf = (language) => build.languagePacks[language].map((pack) => pack.url);
      for (const [locale, query, expected, again] of [['en-US', '', 'en', 'en'], ['en-US', '?lang=ko', 'ko', 'ko'],
                                                     ['ko-KR', '?lang=en', 'en', 'en'], ['fr-FR', '', 'en', 'en']]) {
        const context = await browser.newContext({ ...SCREEN, locale });
        const page = await context.newPage();
        const asked = [];
        page.on('request', (request) => asked.push(path.basename(new URL(request.url()).pathname)));
        const game = new Game(page, false);
        await game.open(base + query);
        const state = await game.state();
        assert.strictEqual(state.language, expected, `${locale} ${query}`);
        await page.waitForFunction(() => Object.keys(tbLoader.arrivedAt).length === tbBuild.packs.length, null, { timeout: 60000 });
        const other = expected === 'en' ? 'ko' : 'en';
        assert.ok(packsOf(expected).every((pack) => asked.includes(pack)), `${locale} ${query}: its packs came`);
        assert.ok(!packsOf(other).some((pack) => asked.includes(pack)), `${locale} ${query}: no ${other} pack came`);
        await game.open(base);
        assert.strictEqual((await game.state()).language, again, `${locale} ${query}: remembered`);
        const words = [];
        const collect = (node) => {
          if (node.text) words.push(node.text);
          for (const child of node.children || []) collect(child);
        };
        collect(await page.evaluate(() => {
          const text = Module.ccall('tb_dump_tree', 'number', [], []);
          const json = Module.UTF8ToString(text);
          Module._tb_free(text);
          return JSON.parse(json);
        }));
        if (expected === 'en') assert.ok(!words.some((w) => /[\uac00-\ud7a3]/.test(w)), `no Korean: ${words}`);
        await context.close();
      }
    });

    await check('without IndexedDB the game still starts, and the page says why nothing will be kept', async () => {
      const context = await browser.newContext(SCREEN);
      const page = await context.newPage();
      const lines = [];
      page.on('console', (m) => lines.push(m.text()));
      await page.addInitScript(() => { delete window.indexedDB; });
      const game = new Game(page, false);
      await game.open(base);
      await game.wait(1);
      assert.ok((await game.state()).frame > 30, 'the game runs');
      assert.ok(lines.some((l) => l.includes('no persistent storage')), 'the page says the storage is missing');
      await context.close();
    });

    const desk = await browser.newContext(SCREEN);
    const deskPage = await desk.newPage();
    watch(deskPage);
    const mouse = new Game(deskPage, false);
    await check('with the mouse on a 960x640 screen the title matches the native host', async () => {
      const native = await nativeTitle(path.join(outDir, 'native-title.png'));
      await mouse.open(base);
      await mouse.toTitle({ prologue: true });
      await mouse.wait(1 + TITLE_SETTLE_MS / 1000);
      await deskPage.evaluate(() => { document.getElementById('fullscreen').hidden = true; });
      const web = await deskPage.locator('#canvas').screenshot({ path: path.join(outDir, 'web-title.png') });
      const compared = await comparePictures(deskPage, web, native);
      assert.ok(!compared.size, `pictures of one size (${compared.size})`);
      const part = compared.different / compared.total;
      console.log(`     ${compared.different} of ${compared.total} pixels differ (${(part * 100).toFixed(2)}%)`);
      assert.ok(part <= MOST_DIFFERENT_PIXELS, `at most ${MOST_DIFFERENT_PIXELS * 100}% of the pixels differ`);
    });
    await check('the full-screen button takes the page full screen and steps aside', async () => {
      await deskPage.evaluate(() => { document.getElementById('fullscreen').hidden = false; });
      await deskPage.click('#fullscreen');
      // The button hides itself on the change event, which comes a moment after the switch.
      await deskPage.waitForFunction(() => !!document.fullscreenElement && document.getElementById('fullscreen').hidden,
                                     null, { timeout: 5000 });
      await deskPage.evaluate(() => document.exitFullscreen());
      await deskPage.waitForFunction(() => !document.fullscreenElement && !document.getElementById('fullscreen').hidden, null, { timeout: 5000 });
    });
    await desk.close();

    await require('./phone-checks.js').runPhoneChecks({ browser, base, check, Game, NativeGame, comparePictures, outDir, PHONE });
    await require('./store-checks.js').runStoreChecks({ browser, base, check, Game, outDir, SCREEN });
    await checkStagedLoading({ browser, check, dist });
    await checkInstalled({ browser, check, dist, stage, consoleLines });
  } finally {
    fs.writeFileSync(path.join(outDir, 'console.log'), consoleLines.join('\n') + '\n');
    await browser.close();
    server.close();
  }
}

main().then(() => 0, () => 1).then((code) => {
  const passed = results.filter((r) => r.ok).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(code || (results.every((r) => r.ok) ? 0 : 1));
});
