// Debian's Chromium, headless, through playwright-core: found on PATH or at $TB_CHROMIUM.
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

function chromiumPath() {
  const asked = process.env.TB_CHROMIUM;
  if (asked) return asked;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set TB_CHROMIUM)');
}

// No GPU here: WebGL through SwiftShader. No traffic of the browser's own (updates, sync, QUIC).
const ARGS = [
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
  '--autoplay-policy=user-gesture-required',
  '--disable-renderer-backgrounding',
  '--disable-background-timer-throttling',
];

function launch() {
  // Playwright adds --no-sandbox itself when run as root.
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args: ARGS });
}

module.exports = { launch, chromiumPath };
