// The monitor's glass on the page, in headless Chromium at 2x (a 1400 x 900
// viewport):
//
//   node tests/web/crt_test.mjs <dist/web>
//
// F2 gives the title the look of tests/golden/title-crt-2x.png and takes it
// away again, and the game never sees it as a key; ?crt in the address
// starts the page with the look. Each case prints ok or FAIL with what it
// saw; the exit status is the number of failures.
import path from 'node:path';
import {check, differsOnlyByCursor, expect, grab, launch, openPage, readGolden, run, screenReader,
        serve} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');

const title = readGolden('title'), glass = readGolden('title-crt-2x');
const reader = screenReader();
const kView = {width: 1400, height: 900};

// Hands the page the golden glass title once, with the blinking cursor's
// cell and the pixel either side of it (its glow's reach) left out.
async function giveGolden(page) {
  await page.evaluate((rgb, width, height) => {
    const bytes = Uint8Array.from(atob(rgb), c => c.charCodeAt(0));
    const skip = (x, y) => x >= 476 * 2 - 1 && x <= 484 * 2 && y >= 288 * 2 && y < 304 * 2;
    window.uzu15Glass = {bytes, width, height, skip};
  }, Buffer.from(glass.rgb).toString('base64'), glass.width, glass.height);
}
// The monitor's pixels that differ from the golden glass title, counted in
// the page; -1 while the monitor is not at 2x.
const glassDifference = page => page.evaluate(() => {
  const canvas = document.querySelector('canvas.monitor'), g = window.uzu15Glass;
  if (!canvas || canvas.hidden || canvas.width !== g.width || canvas.height !== g.height) return -1;
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  let count = 0;
  for (let y = 0; y < g.height; ++y) {
    for (let x = 0; x < g.width; ++x) {
      if (g.skip(x, y)) continue;
      const i = y * g.width + x;
      if (data[i * 4] !== g.bytes[i * 3] || data[i * 4 + 1] !== g.bytes[i * 3 + 1] ||
          data[i * 4 + 2] !== g.bytes[i * 3 + 2]) ++count;
    }
  }
  return count;
});
const plainTitle = shot => shot && shot.scale === 2 && shot.uniform && differsOnlyByCursor(shot, title);

await run(async () => {
  const {url} = await serve(root);
  const chromium = await launch();
  {
    const page = await openPage(chromium.browser, url, kView);
    await giveGolden(page);
    await expect('the plain title at 2x', () => grab(page), plainTitle);
    await page.keyboard.press('F2');
    await expect('F2: the title at 2x equals tests/golden/title-crt-2x.png', () => glassDifference(page), n => n === 0);
    await page.keyboard.press('F2');
    // Any key the game saw would have switched the machine on.
    await expect('F2 again: the plain title, the machine still off', () => grab(page), plainTitle);

    // At the prompt F2 between letters adds nothing to the line.
    await page.keyboard.press(' ');
    for (const key of ['A', 'F2', 'B', 'F2', 'C']) await page.keyboard.press(key);
    await expect('A, F2, B, F2, C at the prompt: the line reads ABC', () => grab(page),
                 shot => shot && shot.uniform && reader.read(shot, 6) === 'ABC');
    check('no page errors', page.uzu15Errors.length === 0, page.uzu15Errors.join('; '));
    await page.close();
  }
  {
    const page = await openPage(chromium.browser, url + '?crt', kView);
    await giveGolden(page);
    await expect('?crt: the page starts with the title under the glass', () => glassDifference(page), n => n === 0);
    await page.keyboard.press('F2');
    await expect('?crt, then F2: the plain title', () => grab(page), plainTitle);
    check('no page errors with ?crt', page.uzu15Errors.length === 0, page.uzu15Errors.join('; '));
    await page.close();
  }
});
