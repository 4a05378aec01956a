// The picture of the page in the README, taken by headless Chromium: the
// page at 1400 x 900, the monitor at 2x, with a game dealt.
//
//   node tests/web/screenshot.mjs <dist/web> <out.png>
import path from 'node:path';
import {grab, launch, openPage, readGolden, sameCells, serve, waitFor} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');
const out = process.argv[3] || 'docs/web-page.png';
const {server, url} = await serve(root);
const chromium = await launch();
try {
  const page = await openPage(chromium.browser, url, {width: 1400, height: 900});
  for (const key of [' ', 'R', 'U', 'N', 'Enter', ' ']) await page.keyboard.press(key);
  const board = readGolden('board');
  await waitFor('the board and the move prompt', () => grab(page), shot => sameCells(shot, board, 13, 0, 42));
  await page.screenshot({path: out});
  console.log(`wrote ${out}`);
} finally {
  await chromium.close();
  server.close();
}
