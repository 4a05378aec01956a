// The page's own scaling, in headless Chromium: the monitor at the largest
// size of its shape the visible area holds, at any factor, composed as every
// front end composes it:
//
//   node tests/web/sharp_test.mjs <dist/web>
//
// In a 1920 x 1080 viewport the title is the in-memory front end's golden
// tests/golden/title-sharp-1685x1080.png byte for byte (but for the blinking
// cursor's cell), the help window stands over it at the same factor, and
// ?scaling=integer keeps the whole 2x instead, the golden title in blocks.
// The board after a move is its golden board-sharp-*.png, in the canvas and
// on the screen, on a desktop browser (1920 x 1080, 1366 x 768) and on a
// phone upright (across its whole width), turned (its whole height) and
// turned with its on-screen keyboard up (the whole height above the
// keyboard). Where not even one device pixel per dot fits, the canvas holds
// the monitor at 1x and the browser shrinks it smoothly. Each case prints ok
// or FAIL with what it saw; the exit status is the number of failures.
import path from 'node:path';
import {check, decodePng, differsOnlyByCursor, difference, expect, grab, kGoldenTiles, launch, mirroredRows,
        openPage, readGolden, run, screenshot, serve, showKeyboard, type, waitFor} from './harness.mjs';
import {pathTo} from './fifteen_solver.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');
const golden = readGolden('title-sharp-1685x1080'), title = readGolden('title');
const kView = {width: 1920, height: 1080, sharp: true};

const canvases = page => page.evaluate(() => [...document.querySelectorAll('canvas:not([hidden])')].map(c => {
  const r = c.getBoundingClientRect();
  return {kind: c.className, width: c.width, height: c.height, left: r.left, top: r.top};
}));

// The golden image the page's monitor is compared with, handed to the page.
const setGolden = (page, image) => page.evaluate((rgb, width, height) => {
  window.uzu15Golden = {bytes: Uint8Array.from(atob(rgb), c => c.charCodeAt(0)), width, height};
}, Buffer.from(image.rgb).toString('base64'), image.width, image.height);

// The monitor's pixels that differ from the golden, counted in the page, and
// the box around them; null while the monitor is not the golden's size.
const goldenDifference = page => page.evaluate(() => {
  const canvas = document.querySelector('canvas.monitor'), g = window.uzu15Golden;
  if (!canvas || canvas.hidden || canvas.width !== g.width || canvas.height !== g.height) return null;
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const box = {count: 0, x0: g.width, y0: g.height, x1: 0, y1: 0};
  for (let i = 0; i < g.width * g.height; ++i) {
    if (data[i * 4] === g.bytes[i * 3] && data[i * 4 + 1] === g.bytes[i * 3 + 1] &&
        data[i * 4 + 2] === g.bytes[i * 3 + 2]) continue;
    const x = i % g.width, y = Math.floor(i / g.width);
    ++box.count;
    box.x0 = Math.min(box.x0, x), box.y0 = Math.min(box.y0, y);
    box.x1 = Math.max(box.x1, x + 1), box.y1 = Math.max(box.y1, y + 1);
  }
  return box;
});

// A cell of 8 x 16 dots covers at most 8 and 16 times the factor, rounded
// up, and a pixel more across its edges: at 1685 / 640, 23 x 44 pixels.
const withinOneCell = (box, factor = 1685 / 640) => box &&
    (box.count === 0 || (box.x1 - box.x0 <= Math.ceil(8 * factor) + 1 && box.y1 - box.y0 <= Math.ceil(16 * factor) + 1));

// The pixels of a screenshot of the page (at device pixels) that differ from
// the golden where the monitor's canvas stands, with the box around them, and
// whether the canvas lies whole within the visible area, on whole device
// pixels, one canvas pixel a device pixel.
async function onScreen(page, image) {
  const place = await page.evaluate(() => {
    const canvas = document.querySelector('canvas.monitor'), r = canvas.getBoundingClientRect();
    const v = window.visualViewport, dpr = window.devicePixelRatio;
    return {left: r.left * dpr, top: r.top * dpr, width: r.width * dpr, height: r.height * dpr,
            inside: r.left >= v.offsetLeft && r.top >= v.offsetTop && r.right <= v.offsetLeft + v.width + 0.01 &&
                r.bottom <= v.offsetTop + v.height + 0.01};
  });
  const shot = decodePng(await screenshot(page));
  const x0 = Math.round(place.left), y0 = Math.round(place.top);
  const placed = place.inside && Math.abs(place.left - x0) < 0.02 && Math.abs(place.top - y0) < 0.02 &&
      Math.abs(place.width - image.width) < 0.02 && Math.abs(place.height - image.height) < 0.02;
  const box = {count: 0, x0: image.width, y0: image.height, x1: 0, y1: 0};
  for (let y = 0; y < image.height; ++y) {
    for (let x = 0; x < image.width; ++x) {
      const i = (y * image.width + x) * 3, j = ((y0 + y) * shot.width + x0 + x) * 3;
      if (x0 + x < shot.width && y0 + y < shot.height && shot.rgb[j] === image.rgb[i] &&
          shot.rgb[j + 1] === image.rgb[i + 1] && shot.rgb[j + 2] === image.rgb[i + 2]) continue;
      ++box.count;
      box.x0 = Math.min(box.x0, x), box.y0 = Math.min(box.y0, y);
      box.x1 = Math.max(box.x1, x + 1), box.y1 = Math.max(box.y1, y + 1);
    }
  }
  return {placed, place, box};
}

// The board as the page's text for assistive technology holds it: rows 4,
// 6, 8 and 10, the frame read as one blank each and a tile's number in the
// two characters after it; null until it is a whole board.
async function mirroredBoard(page) {
  const rows = await mirroredRows(page), cells = [];
  for (const row of [4, 6, 8, 10]) {
    for (let i = 0; i < 4; ++i) cells.push(Number((rows[row] || '').slice(5 + 3 * i, 7 + 3 * i).trim() || 0));
  }
  return [...cells].sort((a, b) => a - b).every((tile, i) => tile === i) ? cells : null;
}

// Viewport, on-screen keyboard (CSS pixels it takes; 0: none) and the golden
// board the monitor then shows: the largest picture of the monitor's shape
// the visible area holds, in device pixels.
const kBoardCases = [
  ['1920 x 1080', {width: 1920, height: 1080}, 0, 'board-sharp-1685x1080'],
  ['1366 x 768', {width: 1366, height: 768}, 0, 'board-sharp-1198x768'],
  ['a phone upright, 390 x 844 at 3', {width: 390, height: 844, dpr: 3, mobile: true}, 0, 'board-sharp-1170x749'],
  ['a phone turned, 844 x 390 at 3', {width: 844, height: 390, dpr: 3, mobile: true}, 0, 'board-sharp-1826x1170'],
  ['a phone turned, its on-screen keyboard up', {width: 844, height: 390, dpr: 3, mobile: true}, 230,
   'board-sharp-749x480'],
];

// Deals a game and brings the board to the one the goldens show: the golden
// 1x board, then tile 1 moved, as the in-memory front end made them.
async function showGoldenBoard(page) {
  await type(page, ' RUN\rx');
  const dealt = await waitFor('the dealt board', () => mirroredBoard(page), cells => cells !== null);
  for (const tile of pathTo(dealt, kGoldenTiles.board)) await type(page, `${tile}\r`);
  await waitFor('the golden board', () => mirroredBoard(page),
                cells => cells && cells.join() === kGoldenTiles.board.join());
  await type(page, '1\r');
}

await run(async () => {
  const {url} = await serve(root);
  const chromium = await launch();
  {
    const page = await openPage(chromium.browser, url, kView);
    await setGolden(page, golden);
    const box = await waitFor('the title, as the golden', () => goldenDifference(page), withinOneCell);
    check('1920 x 1080: the monitor is 1685 x 1080, the golden sharp title but for the cursor\'s cell',
          withinOneCell(box), JSON.stringify(box));
    check('no page errors', page.uzu15Errors.length === 0, page.uzu15Errors.join('; '));
    await page.close();
  }
  {
    const page = await openPage(chromium.browser, url, kView);
    await type(page, ' HELP\r');
    const windows = await waitFor('the help window', () => canvases(page), c => c.length === 2);
    const [monitor, help] = windows.sort((a, b) => (a.kind === 'monitor' ? -1 : 1));
    // 376 * 1685 / 640 by 208 * 1080 / 410, centred over the picture.
    check('the help window at the monitor\'s factor, centred over it',
          help.width === 989 && help.height === 547 && help.left - monitor.left === 348 &&
              help.top - monitor.top === 266, JSON.stringify(windows));
    check('no page errors', page.uzu15Errors.length === 0, page.uzu15Errors.join('; '));
    await page.close();
  }
  {
    const page = await openPage(chromium.browser, url + '?scaling=integer', kView);
    const shot = await waitFor('the title', () => grab(page), s => s && s.width === 640);
    check('?scaling=integer: the monitor at 2x in whole blocks, the golden title',
          shot.scale === 2 && shot.uniform && differsOnlyByCursor(shot, title),
          `scale ${shot.scale}, uniform ${shot.uniform}, ${JSON.stringify(difference(shot, title))}`);
    await page.close();
  }
  for (const [name, view, keyboard, goldenName] of kBoardCases) {
    const board = readGolden(goldenName), factor = board.width / 640;
    const page = await openPage(chromium.browser, url, {...view, sharp: true});
    if (keyboard) await showKeyboard(page, keyboard);
    await setGolden(page, board);
    await showGoldenBoard(page);
    await expect(`${name}: the monitor's pixels are ${goldenName} but for the cursor's cell`,
                 () => goldenDifference(page), box => withinOneCell(box, factor));
    const shown = await onScreen(page, board);
    check(`${name}: on the screen too, in the visible area, a canvas pixel a device pixel`,
          shown.placed && withinOneCell(shown.box, factor), JSON.stringify(shown));
    check(`${name}: no page errors`, page.uzu15Errors.length === 0, page.uzu15Errors.join('; '));
    await page.close();
  }
  {
    // 300 x 200 holds the monitor at 0.47 of a pixel per dot: the canvas is
    // the 1x monitor, which the browser shrinks smoothly into the window.
    const page = await openPage(chromium.browser, url, {width: 300, height: 200, sharp: true});
    const shot = await waitFor('the title', () => grab(page), s => s && s.width === 640).catch(() => null);
    const style = await page.evaluate(() => {
      const canvas = document.querySelector('canvas.monitor');
      return {width: canvas.getBoundingClientRect().width, rendering: getComputedStyle(canvas).imageRendering};
    });
    check('300 x 200: the canvas the golden 1x title, shrunk to 300 pixels wide and smoothed',
          shot && shot.scale === 1 && differsOnlyByCursor(shot, title) && Math.abs(style.width - 300) < 0.5 &&
              style.rendering === 'auto', JSON.stringify({style, scale: shot && shot.scale}));
    await page.close();
  }
});
