// The pictures of the page in the README, taken by headless Chromium, each
// with a game dealt: the page at 1400 x 900 (the monitor at 2x), and a phone
// (390 x 844 CSS pixels at three device pixels each) upright with its
// on-screen keyboard up, and turned.
//
//   node tests/web/screenshot.mjs <dist/web> <out_dir>
//
// writes web-page.png, web-phone-portrait.png and web-phone-landscape.png.
import path from 'node:path';
import {grab, launch, openPage, readGolden, sameCells, serve, showKeyboard, waitFor} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');
const out = process.argv[3] || 'docs';
// Name, viewport, and the height an on-screen keyboard takes (0: none).
const shots = [
  ['web-page.png', {width: 1400, height: 900}, 0],
  ['web-phone-portrait.png', {width: 390, height: 844, dpr: 3, mobile: true}, 320],
  ['web-phone-landscape.png', {width: 844, height: 390, dpr: 3, mobile: true}, 0],
];
const board = readGolden('board');
const {server, url} = await serve(root);
const chromium = await launch();
try {
  for (const [name, view, keyboard] of shots) {
    const page = await openPage(chromium.browser, url, view);
    if (keyboard) await showKeyboard(page, keyboard);
    for (const key of [' ', 'R', 'U', 'N', 'Enter', ' ']) await page.keyboard.press(key);
    await waitFor('the board and the move prompt', () => grab(page), shot => shot && sameCells(shot, board, 13, 0, 42));
    const file = path.join(out, name);
    await page.screenshot({path: file});
    console.log(`wrote ${file}`);
    await page.close();
  }
} finally {
  await chromium.close();
  server.close();
}
