// What the browser tests share: a static server for dist/web on 127.0.0.1,
// Debian's Chromium driven through its DevTools protocol (puppeteer-core, no
// browser download), the monitor's pixels read back at 1x, the text of a
// screen row read back by the shapes of its characters as the golden images
// draw them, waiting for what a page should come to show, and what makes a
// script a test: its checks, each printed ok or FAIL, the number of failures
// as its exit status, and the teardown of the browsers, servers and X
// servers it started, however it ended (run).
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import vm from 'node:vm';
import zlib from 'node:zlib';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const kWidth = 640, kHeight = 410;  // the monitor at 1x
// Text cells: 8 x 16, the first column 4 pixels in from the left.
const kCell = 8, kRowPitch = 16, kLeft = 4;

// The name a built page gives one of its files named by their contents
// (tools/hashed_names.mjs): uzu15.wasm is uzu15.<hash>.wasm.
export function hashedName(root, file) {
  const dot = file.indexOf('.');
  const pattern = new RegExp(`^${file.slice(0, dot)}\\.[0-9a-f]{16}${file.slice(dot).replace(/\./g, '\\.')}$`);
  const names = fs.readdirSync(root).filter(name => pattern.test(name));
  if (names.length !== 1) throw new Error(`${root} holds ${names.length} files named as ${file} hashed`);
  return names[0];
}

// Options, to play servers that serve less: wasmType false sends the module
// without its type; missing lists files answered with 404. extra maps more
// file names to their contents. compress sends text and the module brotli-
// or gzip-encoded to a browser that takes it, as a web server would.
// Besides the server and its address: the paths asked for, in order
// (requests), and stop and start, which close it, connections and all, so
// that the browser's connections are refused, and open it again at the same
// address.
export async function serve(root, {wasmType = true, missing = [], extra = {}, compress = false} = {}) {
  const types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
                 '.svg': 'image/svg+xml', '.ico': 'image/x-icon', '.webmanifest': 'application/manifest+json'};
  if (wasmType) types['.wasm'] = 'application/wasm';
  const compressible = new Set(['.html', '.js', '.svg', '.webmanifest', '.wasm']);
  const requests = [];
  // Each file compressed once: brotli at its best takes a second for the
  // module.
  const encoded = new Map();
  const encode = (encoding, data) => {
    const key = encoding + crypto.createHash('sha256').update(data).digest('hex');
    if (!encoded.has(key)) {
      encoded.set(key, encoding === 'br' ? zlib.brotliCompressSync(data) : zlib.gzipSync(data, {level: 9}));
    }
    return encoded.get(key);
  };
  const send = (request, response, name, data) => {
    const headers = {'content-type': types[path.extname(name)] || 'application/octet-stream'};
    const accepted = String(request.headers['accept-encoding'] || '');
    if (compress && compressible.has(path.extname(name))) {
      const encoding = /\bbr\b/.test(accepted) ? 'br' : /\bgzip\b/.test(accepted) ? 'gzip' : null;
      if (encoding) {
        headers['content-encoding'] = encoding;
        data = encode(encoding, data);
      }
      headers.vary = 'accept-encoding';
    }
    response.writeHead(200, headers).end(data);
  };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    requests.push(name);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    if (missing.includes(path.basename(file))) {
      response.writeHead(404).end();
      return;
    }
    if (name.slice(1) in extra) {
      send(request, response, name, Buffer.from(extra[name.slice(1)]));
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      send(request, response, file, data);
    });
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  const port = server.address().port;
  atEnd(() => server.listening && server.close());
  const stop = () => new Promise(resolve => {
    server.close(resolve);
    server.closeAllConnections();
  });
  const start = () => new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', reject);
      resolve();
    });
  });
  return {server, url: `http://127.0.0.1:${port}/`, requests, stop, start};
}

// Headless, unless `display` names an X server for the browser's window;
// `env` and `args` add to the browser's environment and command line. Its
// profile is a new temporary folder, or the empty folder `profile` (for a
// browser run as another user, one that user may write).
export async function launch({display = null, env = {}, args = [], profile = null} = {}) {
  profile ||= fs.mkdtempSync(path.join(os.tmpdir(), 'uzu15-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    userDataDir: profile,
    headless: !display,
    env: display ? {...process.env, DISPLAY: display, ...env} : {...process.env, ...env},
    defaultViewport: display ? null : undefined,
    args: [...(display ? [] : ['--headless']), '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync', ...args],
  });
  let closed = false;
  const close = async () => {
    if (closed) return;
    closed = true;
    await browser.close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  atEnd(close);
  return {browser, close};
}

// The day the golden boot screen shows.
export const kGoldenDay = '2026-12-15';

// A page whose clock reads 09:00 local time on `day` at load (YYYY-MM-DD;
// the golden boot screen's day unless given), in the given locale, at the
// given viewport.
// page.uzu15Errors collects its script errors, page.uzu15ConsoleErrors what
// it logs as errors.
// mobile: a phone's browser (touch, and the page's viewport tag obeyed).
// sharp: the page's own default, the picture at any factor; otherwise the
// address asks for whole scales (?scaling=integer), which the tests of the
// golden 1x pictures enlarged in blocks look for.
// network: the page's own traffic slowed as puppeteer's
// emulateNetworkConditions takes it ({download, upload, latency}).
// `browser` may be a browser context of its own.
export async function openPage(browser, url, {locale = 'en-US', width = 800, height = 600, dpr = 1, mobile = false,
                                               day = kGoldenDay, sharp = false, network = null} = {}) {
  if (!sharp) {
    const address = new URL(url);
    if (!address.searchParams.has('scaling')) address.searchParams.set('scaling', 'integer');
    url = address.href;
  }
  const page = await browser.newPage();
  const errors = [], consoleErrors = [];
  page.on('pageerror', error => errors.push(error.message));
  page.on('console', message => {
    if (message.type() === 'error') consoleErrors.push(message.text());
  });
  const session = await page.createCDPSession();
  await session.send('Emulation.setLocaleOverride', {locale});
  await page.setViewport({width, height, deviceScaleFactor: dpr, isMobile: mobile, hasTouch: mobile});
  await page.evaluateOnNewDocument(day => {
    const RealDate = Date;
    const [year, month, date] = day.split('-').map(Number);
    const epoch = new RealDate(year, month - 1, date, 9, 0, 0).getTime(), start = performance.now();
    const now = () => epoch + (performance.now() - start);
    class FixedDate extends RealDate {
      constructor(...args) {
        if (args.length === 0) super(now()); else super(...args);
      }
      static now() { return now(); }
    }
    window.Date = FixedDate;
    // The module's memory, for tests that watch what the page holds.
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = function(...args) {
      return instantiate.apply(this, args).then(result => {
        const exports = (result.instance || result).exports;
        window.uzu15Memory = Object.values(exports).find(value => value instanceof WebAssembly.Memory);
        return result;
      });
    };
  }, day);
  if (network) await page.emulateNetworkConditions(network);
  await page.goto(url);
  await page.waitForFunction('window.uzu15FirstFrameMs !== undefined', {timeout: 20000});
  page.uzu15Errors = errors;
  page.uzu15ConsoleErrors = consoleErrors;
  return page;
}

// An on-screen keyboard brought up by a tap on the monitor (which gives the
// page's text field the focus), taking `keyboard` CSS pixels at the bottom.
// The browser itself is made to show less of the page, as a phone's browser
// does while its keyboard is up: the viewport is made that much shorter on
// a screen that keeps its size (so that it is no turn of the phone), and
// the browser reports the shorter visual viewport and fires its resize
// events, as for a real keyboard. (Browsers that keep the layout viewport
// and shrink only the visual one report the same visible area there,
// which is all the page goes by; Chromium's DevTools can only shrink both.)
export async function showKeyboard(page, keyboard) {
  await page.tap('canvas.monitor');
  const {width, height, deviceScaleFactor} = page.viewport();
  // A session of its own, kept open: the override lasts as long as the
  // session that set it, and screenshot takes the page through it.
  const session = await page.createCDPSession();
  await session.send('Emulation.setDeviceMetricsOverride', {
    width, height: height - keyboard, deviceScaleFactor, mobile: true, screenWidth: width, screenHeight: height,
  });
  page.uzu15Keyboard = session;
}

// A PNG of what the page shows, at device pixels. Puppeteer's own
// screenshot puts its viewport back first, which would put an on-screen
// keyboard away: with one up, the shot is taken through its session.
export async function screenshot(page) {
  if (!page.uzu15Keyboard) return page.screenshot({type: 'png'});
  const {data} = await page.uzu15Keyboard.send('Page.captureScreenshot', {format: 'png'});
  return Buffer.from(data, 'base64');
}

// A canvas's pixels brought back to 1x: {width, height, scale, uniform (each
// scale x scale block one colour), rgb}.
export async function grab(page, selector = 'canvas.monitor', width1x = kWidth) {
  const shot = await page.evaluate((selector, width1x) => {
    const canvas = document.querySelector(selector);
    if (!canvas || canvas.hidden) return null;
    const scale = canvas.width / width1x;
    const w = canvas.width / scale, h = canvas.height / scale;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array(w * h * 3);
    let uniform = Number.isInteger(scale);
    for (let y = 0; y < h; ++y) {
      for (let x = 0; x < w; ++x) {
        const at = ((y * scale) * canvas.width + x * scale) * 4;
        for (let c = 0; c < 3; ++c) rgb[(y * w + x) * 3 + c] = data[at + c];
        for (let dy = 0; dy < scale && uniform; ++dy) {
          for (let dx = 0; dx < scale; ++dx) {
            const other = (((y * scale + dy) * canvas.width) + x * scale + dx) * 4;
            if (data[other] !== data[at] || data[other + 1] !== data[at + 1] || data[other + 2] !== data[at + 2]) {
              uniform = false;
              break;
            }
          }
        }
      }
    }
    let text = '';
    for (let i = 0; i < rgb.length; i += 0x8000) text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
    return {width: w, height: h, scale, uniform, rgb: btoa(text)};
  }, selector, width1x);
  if (!shot) return null;
  return {...shot, rgb: new Uint8Array(Buffer.from(shot.rgb, 'base64'))};
}

// The monitor's text rows as the page keeps them for assistive technology
// (empty until the first frame): what the screen says where its picture is
// at no whole scale, whose dots grab cannot read back.
export const mirroredRows = page => page.evaluate(() => {
  const box = document.getElementById('monitor-text');
  return box ? [...box.children].map(row => row.textContent) : [];
});

// The PNG decoder the unit tests use under node (tests/support/node_png.js),
// which is written as an Emscripten library: run it with a stand-in for the
// one call it makes.
function nodePng() {
  const source = fs.readFileSync(path.join(repo, 'tests/support/node_png.js'), 'utf8');
  const context = {
    mergeInto: (_, entries) => { context.NodePng = entries.$NodePng; }, LibraryManager: {library: {}},
    require: name => ({zlib}[name]), Buffer,
  };
  vm.runInNewContext(source, context);
  return context.NodePng;
}

// A PNG file's pixels: {width, height, rgb}.
export function decodePng(bytes) {
  const image = nodePng().decode(new Uint8Array(bytes));
  if (!image) throw new Error('not a PNG this decoder reads');
  return image;
}

export function readGolden(name) {
  const image = nodePng().decode(new Uint8Array(fs.readFileSync(path.join(repo, 'tests/golden', name + '.png'))));
  if (!image) throw new Error(`cannot read tests/golden/${name}.png`);
  return image;
}

// The pixels where two 1x images differ, as {count, box}.
export function difference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return {count: Infinity, box: null};
  let count = 0, x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
  for (let y = 0; y < a.height; ++y) {
    for (let x = 0; x < a.width; ++x) {
      const i = (y * a.width + x) * 3;
      if (a.rgb[i] === b.rgb[i] && a.rgb[i + 1] === b.rgb[i + 1] && a.rgb[i + 2] === b.rgb[i + 2]) continue;
      ++count;
      x0 = Math.min(x0, x), y0 = Math.min(y0, y), x1 = Math.max(x1, x), y1 = Math.max(y1, y);
    }
  }
  return {count, box: count ? {x0, y0, x1: x1 + 1, y1: y1 + 1} : null};
}

// Whether the only difference between two shots is the blinking cursor: one
// 8 x 16 cell drawn white in one of them.
export function differsOnlyByCursor(a, b) {
  const d = difference(a, b);
  if (d.count === 0) return true;
  const {box} = d;
  if (!box || box.x1 - box.x0 > kCell || box.y1 - box.y0 > kRowPitch) return false;
  const white = (image, i) => image.rgb[i] === 255 && image.rgb[i + 1] === 255 && image.rgb[i + 2] === 255;
  for (const cursor of [a, b]) {
    let all = true;
    for (let y = box.y0; y < box.y1 && all; ++y) {
      for (let x = box.x0; x < box.x1 && all; ++x) all = white(cursor, (y * cursor.width + x) * 3);
    }
    if (all) return true;
  }
  return false;
}

// The dots of one 8 x 16 character cell, as a string key.
function cellKey(image, col, row) {
  let key = '';
  for (let y = row * kRowPitch; y < (row + 1) * kRowPitch; ++y) {
    for (let x = kLeft + col * kCell; x < kLeft + (col + 1) * kCell; ++x) {
      const i = (y * image.width + x) * 3;
      key += image.rgb[i] | image.rgb[i + 1] | image.rgb[i + 2] ? '1' : '0';
    }
  }
  return key;
}

export const kCols = Math.floor((kWidth - kLeft) / kCell), kRows = Math.floor(kHeight / kRowPitch);
const kBlank = '0'.repeat(kCell * kRowPitch), kCursor = '1'.repeat(kCell * kRowPitch);

// The cells, as [col, row], whose dots differ between two screens, but for
// the cursor block standing on a blank cell in one of them.
export function changedCells(a, b) {
  const changed = [];
  for (let row = 0; row < kRows; ++row) {
    for (let col = 0; col < kCols; ++col) {
      const ka = cellKey(a, col, row), kb = cellKey(b, col, row);
      if (ka === kb || (ka === kCursor && kb === kBlank) || (ka === kBlank && kb === kCursor)) continue;
      changed.push([col, row]);
    }
  }
  return changed;
}

// Whether `count` cells of a row from `firstCol` are drawn alike in two
// screens (a golden image and a shot), the cursor block reading as blank.
export function sameCells(a, b, row, firstCol, count) {
  for (let col = firstCol; col < firstCol + count; ++col) {
    const ka = cellKey(a, col, row), kb = cellKey(b, col, row);
    if (ka !== kb && !((ka === kCursor || ka === kBlank) && (kb === kCursor || kb === kBlank))) return false;
  }
  return true;
}

// Text the golden images show, whose shapes the reader learns: golden image,
// row, first column, text (a space is a cell that must be blank).
const kGoldenText = [
  ['boot', 0, 0, 'Recongnized FD Drive 320Kbyte type'],
  ['boot', 1, 0, 'UZU-1100 computer CPU:z80 + Kanji ROM  Hazamura products Co.'],
  ['boot', 2, 0, 'Uzu-BASIC Version 1.0  (C) 1983'],
  ['boot', 3, 0, 'Date : 12/15/26'],
  ['boot', 5, 0, 'OK'],
  ['title', 14, 10, ' [H]+[E]+[L]+[P]+[Enter]'],
  ['title', 18, 20, 'Hit Any key to Swith-On Uzu-BASIC Mode!'],
  ['title', 23, 3, 'uzu15 - the 15 puzzle in Uzu-BASIC  (C) 2026 the uzu15 project'],
  ['board', 13, 12, '?(1-15,[Enter],[BS],[G]iveUp):'],
  ['completion', 13, 14, ' !00:02:05'],
  ['completion', 15, 20, '[Y]es or [N]o ?'],
];
// The tiles of the golden boards, in reading order (0 the empty cell).
export const kGoldenTiles = {
  board: [0, 10, 1, 6, 13, 12, 8, 9, 4, 11, 15, 7, 3, 5, 14, 2],
  completion: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0],
};
// Board cell i: row 4 + 2 (i / 4), two columns from 6 + 4 (i % 4).
export const tileCell = i => ({row: 4 + 2 * Math.floor(i / 4), col: 6 + 4 * (i % 4)});
// A move on the board `cells` as ScreenReader.readBoard reads it ('' the
// empty cell): the tile of a cell next to the empty one, and the board once
// it has slid there; null for a board without its empty cell.
export function pickMove(cells) {
  const empty = cells.indexOf('');
  const neighbour = [empty - 4, empty + 4, empty % 4 ? empty - 1 : -1, empty % 4 < 3 ? empty + 1 : -1]
                        .find(i => i >= 0 && i < 16);
  if (empty < 0 || neighbour === undefined) return null;
  const after = [...cells];
  after[empty] = cells[neighbour];
  after[neighbour] = '';
  return {tile: cells[neighbour], after};
}

// Reads half-width characters back by their shapes, whatever their colour,
// as the golden images draw them: a character drawn wrong on the page reads
// as "?".
export class ScreenReader {
  constructor() {
    this.shapes = new Map();
    for (const [name, row, firstCol, text] of kGoldenText) this.learn(readGolden(name), row, text, firstCol);
    for (const [name, tiles] of Object.entries(kGoldenTiles)) {
      const image = readGolden(name);
      tiles.forEach((tile, i) => this.learn(image, tileCell(i).row, String(tile || '').padStart(2), tileCell(i).col));
    }
  }
  // A text misplaced in the table above shows here, not as a puzzling
  // misreading later.
  learn(image, row, text, firstCol) {
    [...text].forEach((c, i) => {
      const key = cellKey(image, firstCol + i, row);
      const known = this.shapes.get(key);
      if (c === ' ' ? key !== kBlank : key === kBlank || (known !== undefined && known !== c)) {
        throw new Error(`row ${row}, column ${firstCol + i} of a golden image is no "${c}"`);
      }
      if (c !== ' ') this.shapes.set(key, c);
    });
  }
  // `count` cells from `firstCol`; an unknown shape reads "?", trailing
  // blanks are dropped.
  read(image, row, firstCol = 0, count = kCols - firstCol) {
    let text = '';
    for (let col = firstCol; col < firstCol + count; ++col) {
      const key = cellKey(image, col, row);
      // The cursor block reads as the blank it stands on.
      text += key === kBlank || key === kCursor ? ' ' : this.shapes.get(key) || '?';
    }
    return text.replace(/ +$/, '');
  }
  readBoard(image) {
    return Array.from({length: 16}, (_, i) => this.read(image, tileCell(i).row, tileCell(i).col, 2).trim());
  }
}

// How long a test waits for what it expects: ample for a loaded two-core
// machine, and a page that never gets there still fails in bounded time.
export const kDeadlineMs = 30000;

export class NeverCame extends Error {}

// Calls `probe` until `ready` holds for what it returns, and returns that;
// past the deadline throws NeverCame, naming what never came and what was
// seen last.
export async function waitFor(what, probe, ready, {timeout = kDeadlineMs, describe = v => JSON.stringify(v)} = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (ready(value)) return value;
    if (Date.now() > end) throw new NeverCame(`${what} never came within ${timeout} ms; last seen: ${describe(value)}`);
    await sleep(25);
  }
}

export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// --- A test's checks, its exit status and its teardown ------------------------

let failures = 0;
const teardowns = [];

// Prints ok or FAIL with the check's name, and on failure what was seen
// instead; each failure counts.
export function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${ok ? '' : ': ' + detail}`);
  if (!ok) ++failures;
}
export const failureCount = () => failures;

// A check that passes once `probe` comes to what `ready` looks for (within
// waitFor's deadline); what it saw last, or null. `describe` writes what
// was seen for the message.
export async function expect(name, probe, ready, describe) {
  try {
    const value = await waitFor(name, probe, ready, describe && {describe});
    check(name, true);
    return value;
  } catch (error) {
    if (!(error instanceof NeverCame)) throw error;
    check(name, false, error.message);
    return null;
  }
}

// One reader of the screen for every test of a run: it learns its shapes
// from the golden images once.
let reader = null;
export const screenReader = () => (reader ||= new ScreenReader());
// The text rows of a shot of the monitor that hold anything, for messages.
export const screenText = shot => shot ? JSON.stringify(Object.fromEntries(
    [...Array(kRows).keys()].map(row => [row, screenReader().read(shot, row)]).filter(([, text]) => text))) : 'no canvas';
// A check that passes once the monitor shows what `ready` looks for; the
// shot, or null.
export const expectScreen = (page, name, ready) => expect(name, () => grab(page), shot => shot && ready(shot), screenText);

// Keys typed on the page's keyboard: each character of `text` (\r Enter,
// \b Backspace), and a chord, its keys held down in order and let go in
// reverse.
export async function type(page, text) {
  for (const c of text) await page.keyboard.press({'\r': 'Enter', '\b': 'Backspace'}[c] || c);
}
export async function chord(page, keys) {
  for (const key of keys.slice(0, -1)) await page.keyboard.down(key);
  await page.keyboard.press(keys[keys.length - 1]);
  for (const key of keys.slice(0, -1).reverse()) await page.keyboard.up(key);
}

// What run tears down when the test ends, last first: serve, launch and
// startXvfb give their own.
export const atEnd = teardown => teardowns.push(teardown);

// Runs a test: an error `body` throws is one more failure (named
// `ranToEnd`), and a teardown that fails is one too. Then the process ends,
// its status the number of failures (capped where an exit status ends, so
// that no count of them reads as success).
export async function run(body, {ranToEnd = 'the test ran to its end'} = {}) {
  try {
    await body();
  } catch (error) {
    check(ranToEnd, false, error.stack);
  }
  for (const teardown of teardowns.splice(0).reverse()) {
    try {
      await teardown();
    } catch (error) {
      check('the test\'s teardown', false, error.stack);
    }
  }
  process.exit(Math.min(failures, 255));
}
