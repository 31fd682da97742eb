// Lays out the built page in DIR: the staged resources in packs, in the order the game needs them;
// every file but the entry points named by its content hash; the icons drawn from the game's art;
// the web app manifest; the service worker with this build's list; index.html naming it all; and
// a brotli and a gzip copy of each file to serve.
// Usage: node tools/web/publish.js --page DIR --emcc DIR --stage DIR --icon SVG [--note TEXT] OUT
//   --page   hosts/web/page (index.html, style.css, glue.js, loader.js, phone.js, tabs.js, sw.js)
//   --emcc   the folder with emcc's tissueball.js and tissueball.wasm
//   --stage  the resources as the page downloads them (stage_resources.py)
//   --note   folded into the build's id: a new build with the same files (for the browser test)
'use strict';
const { execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

// The resources by the moment the game first reads them, each pack named for the part of the
// game that waits for it. "launch": before the first frame (the tables, the text table, the font, the start-up
// screen's pictures); "prologue": when the logo ends (the prologue's pictures, music and button);
// "title": when the logo or the prologue ends (the title's and the menus' pictures, which the
// game makes at launch but first shows then: at launch they are transparent stand-ins of their
// size, read again when the real ones arrive); "game": at the title's loading mark (every other
// sound, the music, the battle, the shop, the stage map). A file in no rule goes with "game".
// The page warns in its console if the game opens a file before its pack has arrived; the
// browser test fails on that.
const MADE_AT_LAUNCH = [
  /^img\/(map|loading|copyright|credit|blackboard|half_board_01|x_button|left_button|right_button|button_01|check_box_0[12]|slash)\.png$/,
  /^img\/(start|speaker|music|vibration|help|prologue|credit|present|free_medal)_button\.png$/,
  /^img\/butten_back_0[123]\.png$/,
  /^img\/(blue_team|rad_team|title_vs|title_background|title_tissue|title_ball|tissue_ball|dust)\.png$/,
];
const PACKS = [
  ['launch', [/^dat\//, /^text\//, /^font\//, /^host\//, /^snd\/(popup_enter|throw)\.ogg$/, /^img\/(white_bg|grb_mark|logo)\.png$/]],
  ['prologue', [/^img\/(prologue_0\d|right_button)\.png$/, /^snd\/(prologue\.mp3|btn_ok\.ogg)$/]],
  ['title', MADE_AT_LAUNCH],
  ['game', [/./]],
];
const STAND_INS_IN = 'launch';
const HASH_LENGTH = 16;
const BUILD_RECORD = '.build.json';
const ICON_SIZES = [192, 512];
const MASKABLE_SIZE = 512;
const MASKABLE_SAFE = 0.8;  // the icon inside the circle every launcher's mask keeps
const THEME = '#000000';
const BACKGROUND = '#7cc846';  // the icon's grass, behind the maskable one

function parseArgs(argv) {
  const options = {};
  const rest = [];
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i].startsWith('--')) options[argv[i].slice(2)] = argv[++i];
    else rest.push(argv[i]);
  }
  for (const need of ['page', 'emcc', 'stage', 'icon']) {
    if (!options[need] || rest.length !== 1) {
      console.error('usage: node publish.js --page DIR --emcc DIR --stage DIR --icon SVG [--note TEXT] OUT');
      process.exit(2);
    }
  }
  return { ...options, out: rest[0] };
}

const sha = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

function hashedName(name, bytes) {
  const ext = path.extname(name);
  return `${name.slice(0, -ext.length)}.${sha(bytes).slice(0, HASH_LENGTH)}${ext}`;
}

function listFiles(root) {
  const found = [];
  const walk = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) walk(full);
      else if (entry.isFile()) found.push(path.relative(root, full).split(path.sep).join('/'));
    }
  };
  walk(root);
  return found;
}

// A picture's size from its first bytes: PNG, or WebP (lossy, lossless or extended).
function pictureSize(bytes) {
  if (bytes.readUInt32BE(0) === 0x89504e47) return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
  const chunk = bytes.toString('latin1', 12, 16);
  if (chunk === 'VP8L') {
    const bits = bytes.readUInt32LE(21);
    return { width: (bits & 0x3fff) + 1, height: ((bits >> 14) & 0x3fff) + 1 };
  }
  if (chunk === 'VP8X') return { width: bytes.readUIntLE(24, 3) + 1, height: bytes.readUIntLE(27, 3) + 1 };
  if (chunk === 'VP8 ') return { width: bytes.readUInt16LE(26) & 0x3fff, height: bytes.readUInt16LE(28) & 0x3fff };
  throw new Error('not a PNG or WebP picture');
}

function pngChunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(zlib.crc32(body));
  return Buffer.concat([length, body, crc]);
}

// A transparent PNG of the size: one bit a pixel, its one colour see-through; a few hundred bytes.
function standIn({ width, height }) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([1, 3, 0, 0, 0], 8);  // bit depth 1, palette, deflate, no filter, no interlace
  const rows = Buffer.alloc((Math.ceil(width / 8) + 1) * height);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), pngChunk('IHDR', header),
                        pngChunk('PLTE', Buffer.from([0, 0, 0])), pngChunk('tRNS', Buffer.from([0])),
                        pngChunk('IDAT', zlib.deflateSync(rows, { level: 9 })), pngChunk('IEND', Buffer.alloc(0))]);
}

// The languages of the game's words: the first is the shared pictures' own (Resources/img/...),
// the others have their pictures with words under Resources/<language>/ (en/img/...).
const LANGUAGES = ['ko', 'en'];

// The files one language's page reads: the shared ones, and that language's pictures with words
// (in place of the first language's, which only its page reads). Each as [file, path the pack
// rules see] (en/img/logo.png is read when img/logo.png would be).
function filesOf(stage, language) {
  const all = listFiles(stage);
  const own = (file) => LANGUAGES.slice(1).find((other) => file.startsWith(other + '/'));
  const present = new Set(all);
  const out = [];
  for (const file of all) {
    const of = own(file);
    if (of) {
      if (of === language) out.push([file, file.slice(of.length + 1)]);
    } else if (language === LANGUAGES[0] || !present.has(`${language}/${file}`)) {
      out.push([file, file]);
    }
  }
  return out;
}

// A pack: a little-endian u32 length, a JSON list of [path, size], then the files' bytes.
function makePacks(stage, language = LANGUAGES[0]) {
  const groups = PACKS.map(([name]) => ({ name, files: [], bodies: [] }));
  const standIns = [];
  for (const [file, seen] of filesOf(stage, language)) {
    const body = fs.readFileSync(path.join(stage, file));
    const at = PACKS.findIndex(([, rules]) => rules.some((rule) => rule.test(seen)));
    groups[at].files.push(file);
    groups[at].bodies.push(body);
    if (MADE_AT_LAUNCH.some((rule) => rule.test(seen))) {
      const early = groups.find((group) => group.name === STAND_INS_IN);
      early.files.push(file);
      early.bodies.push(standIn(pictureSize(body)));
      standIns.push(file);
    }
  }
  const packs = groups.map(({ name, files, bodies }) => {
    const index = Buffer.from(JSON.stringify(files.map((file, i) => [file, bodies[i].length])));
    const length = Buffer.alloc(4);
    length.writeUInt32LE(index.length);
    return { name, files, bytes: Buffer.concat([length, index, ...bodies]) };
  });
  return { packs, standIns };
}

function drawIcon(svg, size, out) {
  execFileSync('rsvg-convert', ['--format=png', `--width=${size}`, `--height=${size}`, `--output=${out}`, svg]);
  return fs.readFileSync(out);
}

// The maskable icon: the art shrunk into the safe circle, on a full square of the grass's colour.
function drawMaskable(svgFile, scratch) {
  const art = fs.readFileSync(svgFile, 'utf8').replace(/<\?xml[^>]*>/, '');
  const inner = Math.round(MASKABLE_SIZE * MASKABLE_SAFE);
  const offset = (MASKABLE_SIZE - inner) / 2;
  const nested = art.replace(/<svg\b([^>]*)>/, (tag, attributes) =>
    `<svg${attributes.replace(/\s(width|height|x|y)="[^"]*"/g, '')} x="${offset}" y="${offset}" width="${inner}" height="${inner}">`);
  const wrapper = `<svg xmlns="http://www.w3.org/2000/svg" width="${MASKABLE_SIZE}" height="${MASKABLE_SIZE}">` +
    `<rect width="100%" height="100%" fill="${BACKGROUND}"/>${nested}</svg>`;
  const file = path.join(scratch, 'maskable.svg');
  fs.writeFileSync(file, wrapper);
  return drawIcon(file, MASKABLE_SIZE, path.join(scratch, 'maskable.png'));
}

function compress(file) {
  const bytes = fs.readFileSync(file);
  fs.writeFileSync(file + '.gz', zlib.gzipSync(bytes, { level: 9 }));
  fs.writeFileSync(file + '.br', zlib.brotliCompressSync(bytes, {
    params: {
      [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
      [zlib.constants.BROTLI_PARAM_LGWIN]: 24,
      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }));
}

// The previous build's files (its record, not served, lists them), so DIR keeps only this one.
function removePrevious(out) {
  const record = path.join(out, BUILD_RECORD);
  if (!fs.existsSync(record)) return;
  let previous = [];
  try {
    previous = JSON.parse(fs.readFileSync(record, 'utf8')).written || [];
  } catch (e) {
    return;
  }
  for (const name of previous) {
    if (name.includes('/') || name.startsWith('.')) continue;
    for (const suffix of ['', '.br', '.gz']) fs.rmSync(path.join(out, name + suffix), { force: true });
  }
}

function publish(options) {
  const out = path.resolve(options.out);
  fs.mkdirSync(out, { recursive: true });
  removePrevious(out);
  const scratch = fs.mkdtempSync(path.join(out, '.publish-'));
  const written = [];
  const write = (name, bytes) => {
    fs.writeFileSync(path.join(out, name), bytes);
    written.push(name);
    return name;
  };
  const hashed = (name, bytes) => write(hashedName(name, bytes), bytes);
  try {
    const files = {};
    const sizes = {};
    const note = options.note ? `\n/* ${options.note} */\n` : '';
    for (const name of ['style.css', 'glue.js', 'loader.js', 'phone.js', 'tabs.js']) {
      const bytes = Buffer.concat([fs.readFileSync(path.join(options.page, name)), Buffer.from(name.endsWith('.js') ? note : '')]);
      files[name] = hashed(name, bytes);
      sizes[name] = bytes.length;
    }
    for (const name of ['tissueball.js', 'tissueball.wasm']) {
      const bytes = fs.readFileSync(path.join(options.emcc, name));
      files[name] = hashed(name, bytes);
      sizes[name] = bytes.length;
    }
    // Every language's packs; the page downloads its own language's (page/loader.js).
    const languagePacks = {};
    const standIns = new Set();
    for (const language of LANGUAGES) {
      const made = makePacks(options.stage, language);
      made.standIns.forEach((file) => standIns.add(file));
      languagePacks[language] = made.packs.map((pack) => ({
        name: pack.name,
        url: hashed(`${pack.name}${language === LANGUAGES[0] ? '' : '.' + language}.pack`, pack.bytes),
        size: pack.bytes.length,
        count: pack.files.length,
      }));
    }
    const packs = languagePacks[LANGUAGES[0]];
    const icons = ICON_SIZES.map((size) => ({
      src: hashed(`icon-${size}.png`, drawIcon(options.icon, size, path.join(scratch, `icon-${size}.png`))),
      sizes: `${size}x${size}`,
      type: 'image/png',
      purpose: 'any',
    }));
    icons.push({ src: hashed(`icon-maskable-${MASKABLE_SIZE}.png`, drawMaskable(options.icon, scratch)),
                 sizes: `${MASKABLE_SIZE}x${MASKABLE_SIZE}`, type: 'image/png', purpose: 'maskable' });

    const manifest = {
      id: './',
      name: 'Tissue Ball',
      short_name: 'Tissue Ball',
      description: 'Throw tissue balls at the other team before they hit you.',
      lang: 'ko',
      start_url: './',
      scope: './',
      display: 'fullscreen',
      orientation: 'landscape',
      background_color: THEME,
      theme_color: THEME,
      icons,
    };
    write('manifest.webmanifest', JSON.stringify(manifest, null, 2) + '\n');

    // The page's own messages, from the text table the game reads.
    const texts = JSON.parse(fs.readFileSync(path.join(options.stage, 'text', 'texts.json'), 'utf8')).page || {};
    const id = sha(Buffer.from(JSON.stringify({ files, languagePacks, icons, texts, note: options.note || '' }))).slice(0, HASH_LENGTH);
    const build = { id, files, sizes, packs, languagePacks, standIns: [...standIns], texts };
    // The icon on the launch screen is the art itself, inline: it shows at the first paint.
    const art = fs.readFileSync(options.icon, 'utf8').replace(/<\?xml[^>]*>/, '').replace(/<!--[\s\S]*?-->/g, '')
      .replace(/<svg\b/, '<svg id="launch-icon" aria-hidden="true"');
    const page = fs.readFileSync(path.join(options.page, 'index.html'), 'utf8')
      .replace('<!--launch-icon-->', art.trim())
      .replace('/*build*/null', JSON.stringify(build))
      .replace(/(href|src)="(style\.css|glue\.js|loader\.js|phone\.js|tabs\.js|tissueball\.js)"/g, (all, attribute, name) => `${attribute}="${files[name]}"`)
      .replaceAll('href="icon-192.png"', `href="${icons[0].src}"`);
    write('index.html', page);

    // What the worker keeps: every file of this build, the page as the folder's address; not the
    // large icons, which the browser takes from the manifest itself when the game is installed.
    // Of the packs, only the page's language's: the worker is told it (sw.js?lang=).
    const large = new Set(icons.slice(1).map((icon) => icon.src));
    const packFiles = new Set(Object.values(languagePacks).flat().map((pack) => pack.url));
    const kept = ['./', ...written.filter((name) => name !== 'index.html' && !large.has(name) && !packFiles.has(name))];
    const keptPacks = Object.fromEntries(Object.entries(languagePacks).map(([language, list]) => [language, list.map((pack) => pack.url)]));
    const worker = fs.readFileSync(path.join(options.page, 'sw.js'), 'utf8')
      .replace("'@BUILD@'", JSON.stringify(id))
      .replace('[/*files*/]', JSON.stringify(kept))
      .replace('{/*packs*/}', JSON.stringify(keptPacks));
    write('sw.js', worker);

    for (const name of written) compress(path.join(out, name));
    const record = { ...build, written };
    fs.writeFileSync(path.join(out, BUILD_RECORD), JSON.stringify(record, null, 2) + '\n');
    return record;
  } finally {
    fs.rmSync(scratch, { recursive: true, force: true });
  }
}

module.exports = { publish, PACKS, LANGUAGES };

if (require.main === module) {
  const build = publish(parseArgs(process.argv.slice(2)));
  console.log(`web: build ${build.id}: ${build.packs.map((p) => `${p.name} pack ${p.count} files ${(p.size / 1e6).toFixed(2)} MB`).join(', ')}`);
}
