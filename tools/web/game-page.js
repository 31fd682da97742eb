// The game as the page shows it, for the browser test and the benchmarks: its state, its scenes,
// its pictures' places, and design points (960x640, origin bottom left) on the page.
'use strict';

const DESIGN = { width: 960, height: 640 };

function gameState(page) {
  return page.evaluate(() => {
    const text = Module.ccall('tb_dump_state', 'number', [], []);
    const json = Module.UTF8ToString(text);
    Module._tb_free(text);
    return JSON.parse(json);
  });
}

function gameTree(page) {
  return page.evaluate(() => {
    const text = Module.ccall('tb_dump_tree', 'number', [], []);
    const json = Module.UTF8ToString(text);
    Module._tb_free(text);
    return JSON.parse(json);
  });
}

// Polls until the scene runs, settled; the state then, or an error naming where the game is.
async function waitForScene(page, scene, seconds, pollMs = 100) {
  const deadline = Date.now() + seconds * 1000;
  let state;
  while (Date.now() < deadline) {
    state = await gameState(page);
    if (state.scene === scene && !state.transition) return state;
    await page.waitForTimeout(pollMs);
  }
  throw new Error(`no ${scene} within ${seconds} s (on ${state && state.scene})`);
}

// The centre of the first node drawing `image` (shown ones first), in design points.
async function findPicture(page, image) {
  const found = [];
  const walk = (node) => {
    if (typeof node.image === 'string' && node.image.endsWith(image)) found.push(node);
    (node.children || []).forEach(walk);
  };
  walk(await gameTree(page));
  const node = found.find((n) => n.visible) || found[0];
  if (!node) throw new Error(`no ${image} on screen`);
  return { x: node.world.x + node.world.w / 2, y: node.world.y + node.world.h / 2 };
}

async function toPage(page, point) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  return {
    x: box.left + (point.x / DESIGN.width) * box.width,
    y: box.top + ((DESIGN.height - point.y) / DESIGN.height) * box.height,
  };
}

module.exports = { DESIGN, gameState, gameTree, waitForScene, findPicture, toPage };
