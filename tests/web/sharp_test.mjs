// The page's own scaling, in headless Chromium: the monitor at the largest
// size of its shape the viewport holds, at any factor, composed as every
// front end composes it:
//
//   node tests/web/sharp_test.mjs <dist/web>
//
// In a 1920 x 1080 viewport the title is the in-memory front end's golden
// tests/golden/title-sharp-1685x1080.png byte for byte (but for the blinking
// cursor's cell), the help window stands over it at the same factor, and
// ?scaling=integer keeps the whole 2x instead. Each case prints ok or FAIL
// with what it saw; the exit status is the number of failures.
import path from 'node:path';
import {check, grab, launch, openPage, readGolden, run, serve, type, waitFor} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');
const golden = readGolden('title-sharp-1685x1080');
const kView = {width: 1920, height: 1080, sharp: true};

const canvases = page => page.evaluate(() => [...document.querySelectorAll('canvas:not([hidden])')].map(c => {
  const r = c.getBoundingClientRect();
  return {kind: c.className, width: c.width, height: c.height, left: r.left, top: r.top};
}));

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

// At 1685 / 640 a cell of 8 x 16 dots covers at most 23 x 44 window pixels.
const withinOneCell = box => box && (box.count === 0 || (box.x1 - box.x0 <= 23 && box.y1 - box.y0 <= 44));

await run(async () => {
  const {url} = await serve(root);
  const chromium = await launch();
  {
    const page = await openPage(chromium.browser, url, kView);
    await page.evaluate((rgb, width, height) => {
      window.uzu15Golden = {bytes: Uint8Array.from(atob(rgb), c => c.charCodeAt(0)), width, height};
    }, Buffer.from(golden.rgb).toString('base64'), golden.width, golden.height);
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
    check('?scaling=integer: the monitor at 2x in whole blocks', shot.scale === 2 && shot.uniform,
          `scale ${shot.scale}, uniform ${shot.uniform}`);
    await page.close();
  }
});
