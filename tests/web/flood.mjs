// A seeded random flood of the web page in headless Chromium: keys of every
// kind, clicks on and off the windows, HELP now and then, full-screen
// toggles and resizes of the viewport, for a given time:
//
//   node tests/web/flood.mjs <dist/web> [seconds, default 60] [seed]
//
// It prints the seed (give it back to replay a run). After the flood the
// page must still answer (FILES lists the disk, read exactly), have logged
// no error, and hold no more memory than the bounds below. The exit status
// is the number of failures.
import path from 'node:path';
import {atEnd, check, expect, failureCount, grab, kRows, launch, openPage, run, screenReader, serve, type,
        waitFor} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');
const seconds = Number(process.argv[3] || 60);
const seed = process.argv[4] === undefined ? Date.now() % 0x100000000 : Number(process.argv[4]);
if (!(seconds > 0) || !Number.isInteger(seed)) {
  console.error('usage: node tests/web/flood.mjs <dist/web> [seconds] [seed]');
  process.exit(2);
}
console.log(`flood of ${seconds} s, seed ${seed}`);

// What the page may hold after the flood, its garbage collected. Measured:
// the page's JavaScript heap 0.87 MB after loading, 1.01-1.02 MB after
// floods of 20 s and 60 s; the module's memory 16 MB throughout. The bounds
// leave room for a longer flood, not for a leak that grows with it.
const kMaxJsHeapBytes = 4 << 20, kMaxModuleBytes = 32 << 20;

// mulberry32: small, and the same numbers from the same seed everywhere.
let state = seed >>> 0;
function random() {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const below = n => Math.floor(random() * n);
const pick = items => items[below(items.length)];

// Printable keys, but for the letter O: a line "OFF" would switch the
// machine off, and the page could no longer be asked whether it answers.
const kPrintable = [...Array(95).keys()].map(i => String.fromCharCode(32 + i)).filter(c => c !== 'O' && c !== 'o');
// F11 toggles full screen; it has a case of its own.
const kFunctionKeys = ['F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10', 'F12'];

const fullScreen = page => page.evaluate(() => document.fullscreenElement !== null);
async function helpWindow(page) {
  return page.evaluate(() => {
    const canvas = document.querySelector('canvas.window');
    if (!canvas || canvas.hidden) return null;
    const r = canvas.getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
}

// Each kind of event, with its weight.
const kEvents = [
  [40, page => page.keyboard.press(pick(kPrintable))],
  [8, page => page.keyboard.press('Enter')],
  [6, page => page.keyboard.press('Backspace')],
  [3, page => page.keyboard.press('Escape')],
  [3, page => page.keyboard.press(pick(kFunctionKeys))],
  [1, page => page.keyboard.press('Tab')],
  // Text from an input method, full-width and kana.
  [1, page => page.keyboard.sendCharacter(pick(['Ｒ', 'ｱ', 'あ', '漢', '１']))],
  [2, page => type(page, '\rRUN\r')],
  [2, page => type(page, '\rHELP\r')],
  [2, page => type(page, String(1 + below(15)) + '\r')],
  [5, async page => {
    const viewport = page.viewport();
    await page.mouse.click(below(viewport.width), below(viewport.height));
  }],
  [6, async page => {
    const help = await helpWindow(page);
    if (help) await page.mouse.click(help.left + random() * help.width, help.top + random() * help.height);
  }],
  [2, async page => {
    if (below(2)) {
      await page.keyboard.press('F11');
    } else {
      await page.keyboard.down('Alt');
      await page.keyboard.press('Enter');
      await page.keyboard.up('Alt');
    }
  }],
  [2, page => page.setViewport({width: 200 + below(1600), height: 150 + below(1000), deviceScaleFactor: pick([1, 1, 2])})],
];
const kTotalWeight = kEvents.reduce((sum, [weight]) => sum + weight, 0);
function nextEvent() {
  let r = below(kTotalWeight);
  for (const [weight, event] of kEvents) {
    if (r < weight) return event;
    r -= weight;
  }
  throw new Error('unreachable');
}

// The page's JavaScript heap after a garbage collection, and the module's
// memory, in bytes.
async function memory(page, session) {
  await session.send('HeapProfiler.collectGarbage');
  const {usedSize} = await session.send('Runtime.getHeapUsage');
  const module = await page.evaluate(() => window.uzu15Memory && window.uzu15Memory.buffer.byteLength);
  return {jsHeap: usedSize, module};
}
const mb = bytes => (bytes / (1 << 20)).toFixed(2) + ' MB';

const reader = screenReader();
await run(async () => {
  // Printed after everything else, the browser closed.
  atEnd(() => {
    if (failureCount()) {
      console.log(`seed ${seed}: replay with node tests/web/flood.mjs ${process.argv[2] || 'dist/web'} ${seconds} ${seed}`);
    }
  });
  const {url} = await serve(root);
  const chromium = await launch();
  const page = await openPage(chromium.browser, url);
  let crashed = null;
  page.on('error', error => { crashed = error; });
  const session = await page.createCDPSession();
  const before = await memory(page, session);
  console.log(`     after loading: JavaScript heap ${mb(before.jsHeap)}, module ${mb(before.module)}`);

  // Gone if the page is loaded anew, which would hide what the flood did.
  await page.evaluate(() => { window.uzu15Flooded = true; });
  let events = 0;
  for (const end = Date.now() + seconds * 1000; Date.now() < end && !crashed; ++events) await nextEvent()(page);
  console.log(`     ${events} events`);
  check('the page did not crash', !crashed, crashed && crashed.message);
  check('the page was not loaded anew', await page.evaluate(() => window.uzu15Flooded === true));

  // Back to a known state: out of full screen, at 1x, the help window
  // closed; then G, G and N end whatever the machine was doing (a game
  // dealt, being played or just ended) at the command line, and Enter
  // ends the line: empty, or one ending in GN, which is no command. CLS
  // then leaves the listing of FILES alone on the monitor.
  await page.evaluate(() => document.fullscreenElement && document.exitFullscreen());
  await waitFor('the page out of full screen', () => fullScreen(page), on => !on);
  await page.setViewport({width: 800, height: 600, deviceScaleFactor: 1});
  await waitFor('the monitor laid out at 1x in the middle of 800x600', () => page.evaluate(() => {
    const canvas = document.querySelector('canvas.monitor');
    return {width: canvas.width, left: canvas.getBoundingClientRect().left};
  }), laid => laid.width === 640 && laid.left === 80);
  const help = await helpWindow(page);
  if (help) {
    // The × of the help window: 8 pixels in from the right and the top of
    // its image, which starts 2 pixels into the window.
    await page.mouse.click(help.left + 376 - 2 - 8 + 0.5, help.top + 2 + 8 + 0.5);
    await waitFor('the help window closed by its ×', () => helpWindow(page), open => open === null);
  }
  await type(page, 'GGN\rCLS\rFILES\r');
  const listing = ['FILES', 'DRIVE A:', '15PUZZLE BAS     1367 byte', '', 'OK'];
  const rows = async () => {
    const shot = await grab(page);
    return [...Array(kRows).keys()].map(row => reader.read(shot, row));
  };
  const listed = text => text.join('\n') === [...listing, ...Array(kRows - listing.length).fill('')].join('\n');
  await expect('after the flood FILES lists the disk', rows, listed);

  check('no script or console errors on the page', !page.uzu15Errors.length && !page.uzu15ConsoleErrors.length,
        [...page.uzu15Errors, ...page.uzu15ConsoleErrors].join('; '));
  const after = await memory(page, session);
  check(`the page's JavaScript heap after the flood, ${mb(after.jsHeap)}, within ${mb(kMaxJsHeapBytes)}`,
        after.jsHeap <= kMaxJsHeapBytes);
  check(`the module's memory after the flood, ${mb(after.module)}, within ${mb(kMaxModuleBytes)}`,
        after.module <= kMaxModuleBytes);
  await page.close();
}, {ranToEnd: 'the flood ran to its end'});
