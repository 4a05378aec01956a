// The web page typed into through IBus with Mozc, in hiragana from the
// start; run by tests/web/ime_test.sh, which starts the input method and
// gives the browser (CHROMIUM, a wrapper that runs it as the input method's
// user; CHROMIUM_PROFILE, its profile folder; DISPLAY, the X server):
//
//   node tests/web/ime_test.mjs <dist/web>
//
// The keys are real X key presses (xdotool) into the browser's window. What
// Mozc composes shows at the cursor over the monitor in the machine's
// glyphs, from the first key typed and after clicks elsewhere on
// the page; nothing of it reaches the game until it is committed; Escape
// cancels it and leaves the monitor exactly as the game drew it; the Enter
// that commits is no key of the game's. Each case prints ok or FAIL with what
// it saw; the exit status is the number of failures.
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {changedCells, check, differsOnlyByCursor, expectScreen, kRows, launch, openPage, pickMove, readGolden, run,
        sameCells, screenReader, serve} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');
const title = readGolden('title'), board = readGolden('board');
const reader = screenReader();

// Whether `shot` is `before` with a composition over `cells` cells from
// column `col` of `row`, and nothing else changed. Chromium does not say
// which part of a composition is being converted, so the page marks all of
// it: reversed, each cell mostly lit.
function composedAt(before, shot, row, col, cells) {
  const changed = changedCells(before, shot);
  if (changed.length !== cells || !changed.every(([c, r]) => r === row && c >= col && c < col + cells)) return false;
  return changed.every(([c]) => {
    let lit = 0;
    for (let y = row * 16; y < (row + 1) * 16; ++y) {
      for (let x = 4 + 8 * c; x < 12 + 8 * c; ++x) {
        const i = (y * shot.width + x) * 3;
        if (shot.rgb[i] | shot.rgb[i + 1] | shot.rgb[i + 2]) ++lit;
      }
    }
    return lit > 64;
  });
}
const announced = shot => [...Array(kRows).keys()].some(row => reader.read(shot, row) === '15 puzzle ----- Hit Any Key to Start !');

await run(async () => {
  const {url} = await serve(root);
  const chromium = await launch({display: process.env.DISPLAY, profile: process.env.CHROMIUM_PROFILE});
  const page = await openPage(chromium.browser, url);
  const xdotool = (...args) => execFileSync('xdotool', args).toString();
  const windows = xdotool('search', '--sync', '--onlyvisible', '--class', 'chromium').trim().split('\n');
  xdotool('windowfocus', '--sync', windows[windows.length - 1]);
  const type = text => xdotool('type', '--delay', '30', text);
  const press = (...keys) => xdotool('key', '--delay', '30', ...keys);

  // The first key on the page composes; Escape, which would switch the
  // machine on, only cancels.
  type('a');
  await expectScreen(page, 'the first key typed, a, composes あ at the title\'s cursor',
                     shot => composedAt(title, shot, 18, 59, 2));
  press('Escape');
  await expectScreen(page, 'Escape cancels it: the title as the game drew it', shot => differsOnlyByCursor(shot, title));
  // A space with nothing composed is a full-width space, committed at once.
  press('space');
  const boot = await expectScreen(page, 'a space switches the machine on', shot => reader.read(shot, 5) === 'OK');
  if (!boot) throw new Error('the machine never came on');

  // The page's input over the cursor's cell, after clicks on the page
  // beside the monitor and on the monitor.
  const monitor = await page.evaluate(() => {
    const r = document.querySelector('canvas.monitor').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height};
  });
  await page.mouse.click(monitor.left / 2, monitor.top / 2);
  await page.mouse.click(monitor.left + monitor.width / 2, monitor.top + monitor.height / 2);
  const input = await page.evaluate(() => {
    const r = document.getElementById('keys').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width, height: r.height, focused: document.activeElement.id === 'keys'};
  });
  const cell = {left: monitor.left + 4, top: monitor.top + 6 * 16, width: 8, height: 16};
  const near = (a, b) => Math.abs(a - b) < 0.01;
  check('after clicks beside the monitor and on it, the page\'s input has the keyboard over the prompt\'s cursor cell',
        input.focused && ['left', 'top', 'width', 'height'].every(k => near(input[k], cell[k])),
        `input ${JSON.stringify(input)}, cell ${JSON.stringify(cell)}`);

  type('kanji');
  const composing = await expectScreen(page, 'kanji composes かんじ at the prompt\'s cursor, nothing typed',
                                       shot => composedAt(boot, shot, 6, 0, 6));
  if (composing && process.env.IME_WEB_SHOT) {
    await page.screenshot({path: process.env.IME_WEB_SHOT, clip: {x: monitor.left, y: monitor.top, width: monitor.width,
                                                                  height: monitor.height}});
    console.log(`     wrote ${process.env.IME_WEB_SHOT}`);
  }
  press('Escape');
  await expectScreen(page, 'Escape cancels it: the boot screen as the game drew it', shot => differsOnlyByCursor(shot, boot));

  // "run" in romaji committed: る means nothing to the game and ｎ is an N.
  type('run');
  await expectScreen(page, 'run composes るｎ at the prompt', shot => composedAt(boot, shot, 6, 0, 4));
  press('Return');
  await expectScreen(page, 'Enter commits it: N alone typed, nothing run',
                     shot => reader.read(shot, 6) === 'N' && changedCells(boot, shot).every(([, row]) => row === 6));
  press('BackSpace');
  await expectScreen(page, 'Backspace erases the N', shot => differsOnlyByCursor(shot, boot));

  // F9 twice: full-width capitals, being converted; Enter commits them,
  // which types RUN and runs nothing; the next Enter runs it.
  type('run');
  press('F9', 'F9');
  await expectScreen(page, 'run and F9 twice: ＲＵＮ being converted at the prompt',
                     shot => composedAt(boot, shot, 6, 0, 6));
  press('Return');
  await expectScreen(page, 'Enter commits ＲＵＮ: RUN typed, not run',
                     shot => reader.read(shot, 6) === 'RUN' && changedCells(boot, shot).every(([, row]) => row === 6));
  press('Return');
  await expectScreen(page, 'the next Enter runs RUN', announced);
  press('space');
  const dealt = await expectScreen(page, 'a space deals the board', shot => sameCells(shot, board, 13, 0, 42));
  if (!dealt) throw new Error('no board');

  // A tile next to the empty cell, its number typed in full-width digits:
  // Enter commits them, which shows the number and moves nothing; the next
  // Enter moves the tile.
  const before = reader.readBoard(dealt), move = pickMove(before);
  if (!move) throw new Error(`no empty cell on the board dealt: ${before}`);
  const {tile, after: moved} = move;
  type(tile);
  await expectScreen(page, `${tile} composes in full-width digits at the move prompt`,
                     shot => composedAt(dealt, shot, 13, 42, 2 * tile.length));
  press('Return');
  await expectScreen(page, `Enter commits them: ${tile} shown at the move prompt, the board unchanged`,
                     shot => reader.read(shot, 13, 42) === tile && reader.readBoard(shot).join() === before.join());
  press('Return');
  await expectScreen(page, `the next Enter moves tile ${tile}`, shot => reader.readBoard(shot).join() === moved.join());
  check('no script or console errors', !page.uzu15Errors.length && !page.uzu15ConsoleErrors.length,
        [...page.uzu15Errors, ...page.uzu15ConsoleErrors].join('; '));
});
