// The page's store and present box, checked in headless Chromium: with no store (the default) the
// free-medal button and a medal pack get the page's notice and deliver nothing; `?store=stand-in`
// delivers a medal pack a second later; the present box gives 100 medals once a calendar day, its
// day remembered in the page's storage (a broken record counts as not taken).
// browser-test.js calls runStoreChecks with its own helpers.
'use strict';
const assert = require('assert');
const path = require('path');

const DAY_KEY = 'tissueball-present-day';
const MENU_SETTLE_S = 3.5;     // the title's intro and its menu flying in
const DELIVERY_WAIT_S = 2.0;   // the stand-in store delivers a second after the purchase

const medals = async (game) => (await game.state()).data.medals;
const notices = (page) => page.evaluate(() => tbPhone.notices());

// The local date as the page's clock has it, `days` from today.
const localDay = (page, days = 0) => page.evaluate((days) => {
  const date = new Date();
  date.setDate(date.getDate() + days);
  const two = (n) => String(n).padStart(2, '0');
  return `${date.getFullYear()}-${two(date.getMonth() + 1)}-${two(date.getDate())}`;
}, days);

// The title's menu after a (re)load of a player past the prologue.
async function toMenu(game, url) {
  await game.open(url);
  await game.waitForScene('TitleScene', 20);
  await game.wait(MENU_SETTLE_S);
}

// From the title's menu to the stage map's medal tab, and the buy button pressed.
async function buyMedalPack(game) {
  await game.tapPicture('start_button.png');
  await game.wait(1.5);  // the help of a first start opens, or the fade to the map is under way
  if ((await game.state()).scene === 'TitleScene') await game.tapPicture('x_button.png');
  await game.waitForScene('StageScene', 10);
  await game.wait(1.0);
  await game.tapPicture('medal_tap.png');
  await game.wait(0.6);
  await game.tapPicture('buy_button.png');
}

// The last notice shown says `english` after its Korean line.
async function lastNoticeSays(page, english, what) {
  const shown = await notices(page);
  const last = (shown[shown.length - 1] || '').split('\n');
  assert.ok(last.length === 2 && /[가-힣]/.test(last[0]) && last[1] === english,
            `${what}: told in Korean and English, got ${JSON.stringify(shown)}`);
  assert.ok(await page.isVisible('#notice'), `${what}: the notice is on the page`);
}

async function runStoreChecks({ browser, base, check, Game, outDir, SCREEN }) {
  const context = await browser.newContext(SCREEN);  // a new player: storage of its own
  const page = await context.newPage();
  const game = new Game(page, false);
  const NO_STORE = 'The store is not available. Medals come from battles and from the present box, once a day.';
  const GIVEN = "Today's present: 100 medals!";
  const TAKEN = "You have taken today's present already. Come back tomorrow!";

  await check('with no store the free-medal button and a medal pack say so and deliver nothing', async () => {
    await game.open(base);
    await game.toTitle({ prologue: true });
    await game.wait(MENU_SETTLE_S);
    const before = await medals(game);
    await game.tapPicture('free_medal_button.png');
    await game.wait(0.3);
    await lastNoticeSays(page, NO_STORE, 'the free-medal button');
    await page.screenshot({ path: path.join(outDir, 'no-store-notice.png') });
    await buyMedalPack(game);
    await game.wait(DELIVERY_WAIT_S);
    await lastNoticeSays(page, NO_STORE, 'a medal pack');
    assert.strictEqual((await notices(page)).length, 2, 'told each time, nothing else');
    assert.strictEqual(await medals(game), before, 'nothing delivered');
    assert.ok((await game.state()).scene === 'StageScene', 'the shop goes on');
  });

  await check('the present box gives 100 medals once a day, remembered in the page\'s storage', async () => {
    const present = async (what) => {
      const before = await medals(game);
      await game.tapPicture('present_button.png');
      await game.wait(0.5);
      return (await medals(game)) - before;
    };
    await toMenu(game, base);
    assert.strictEqual(await present('first ever'), 100, 'the first present');
    await lastNoticeSays(page, GIVEN, 'the present');
    assert.strictEqual(await page.evaluate((key) => localStorage.getItem(key), DAY_KEY), await localDay(page));
    assert.strictEqual(await present('again'), 0, 'the same day again');
    await lastNoticeSays(page, TAKEN, 'the present taken');
    await toMenu(game, base);
    assert.strictEqual(await present('after a reload'), 0, 'the day is remembered over a reload');
    const cases = [['yesterday', await localDay(page, -1), 100], ['a broken record', 'someday', 100],
                   ['a clock set back', await localDay(page, 3), 0]];
    for (const [what, day, given] of cases) {
      const kept = await medals(game);
      await game.storageSettled();
      await page.evaluate(([key, day]) => localStorage.setItem(key, day), [DAY_KEY, day]);
      await toMenu(game, base);
      assert.strictEqual(await medals(game), kept, `${what}: the medals given before are in the save`);
      assert.strictEqual(await present(what), given, what);
    }
  });

  await check('?store=stand-in delivers a medal pack a second later, once', async () => {
    await toMenu(game, base + '?store=stand-in');
    const before = await medals(game);
    const told = (await notices(page)).length;
    await buyMedalPack(game);
    await game.wait(DELIVERY_WAIT_S);
    assert.strictEqual(await medals(game), before + 100, 'the first pack: 100 medals');
    await game.wait(DELIVERY_WAIT_S);
    assert.strictEqual(await medals(game), before + 100, 'delivered once');
    assert.strictEqual((await notices(page)).length, told, 'nothing to tell');
  });
  await context.close();
}

module.exports = { runStoreChecks };
