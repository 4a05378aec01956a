// The pictures of the page in the README, taken by headless Chromium, each
// with a game dealt: the page at 1400 x 900 (the monitor at 2x), and a phone
// (390 x 844 CSS pixels at three device pixels each) upright with its
// on-screen keyboard up, and turned, at whole scales (?scaling=integer) and
// at the page's own sharp scaling, which fills the phone's width upright and
// its height turned.
//
//   node tests/web/screenshot.mjs <dist/web> <out_dir>
//
// writes web-page.png, web-phone-portrait.png, web-phone-landscape.png,
// web-phone-portrait-sharp.png and web-phone-landscape-sharp.png.
import fs from 'node:fs';
import path from 'node:path';
import {launch, mirroredRows, openPage, serve, screenshot, showKeyboard, waitFor} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');
const out = process.argv[3] || 'docs';
const kPhoneUpright = {width: 390, height: 844, dpr: 3, mobile: true};
const kPhoneTurned = {width: 844, height: 390, dpr: 3, mobile: true};
// Name, viewport, and the height an on-screen keyboard takes (0: none).
const shots = [
  ['web-page.png', {width: 1400, height: 900}, 0],
  ['web-phone-portrait.png', kPhoneUpright, 320],
  ['web-phone-landscape.png', kPhoneTurned, 0],
  ['web-phone-portrait-sharp.png', {...kPhoneUpright, sharp: true}, 320],
  ['web-phone-landscape-sharp.png', {...kPhoneTurned, sharp: true}, 0],
];
const {server, url} = await serve(root);
const chromium = await launch();
try {
  for (const [name, view, keyboard] of shots) {
    const page = await openPage(chromium.browser, url, view);
    if (keyboard) await showKeyboard(page, keyboard);
    for (const key of [' ', 'R', 'U', 'N', 'Enter', ' ']) await page.keyboard.press(key);
    await waitFor('the board and the move prompt', async () => (await mirroredRows(page))[13],
                  row => row && row.includes('[G]iveUp'));
    // The text follows the frame that drew it; one more frame puts it on
    // the screen.
    await page.evaluate(() => new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const file = path.join(out, name);
    fs.writeFileSync(file, await screenshot(page));
    console.log(`wrote ${file}`);
    await page.close();
  }
} finally {
  await chromium.close();
  server.close();
}
