// Characters the keyboard does not have, typed into the web page in Chromium
// with a window on a private X server:
//
//   node tests/web/remapped_key_test.mjs <dist/web>
//
// xdotool types such a character by mapping a spare key to it for the one
// key press. Chromium then sends a keydown whose key is U+0000 and the
// character as input that follows; the page must leave that keydown alone
// and take the text. ＲＵＮ typed so at the prompt runs RUN. Each case prints
// ok or FAIL with what it saw; the exit status is the number of failures.
//
// Chromium reads the spare key's mapping when the key arrives, and xdotool
// undoes the mapping right after the key: sometimes Chromium reads it too
// late and has no text to give (the keydown comes, the input never does).
// Nothing reaches the page then, so such a character is typed again.
import {execFileSync} from 'node:child_process';
import path from 'node:path';
import {check, expectScreen, kRows, launch, openPage, run, screenReader, serve, waitFor} from './harness.mjs';
import {startXvfb} from './xvfb.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');
const reader = screenReader();

const kTries = 10;
await run(async () => {
  const xvfb = await startXvfb();
  const {url} = await serve(root);
  const chromium = await launch({display: xvfb.display});
  const page = await openPage(chromium.browser, url);
  const env = {...process.env, DISPLAY: xvfb.display};
  const xdotool = (...args) => execFileSync('xdotool', args, {env}).toString();
  const windows = xdotool('search', '--sync', '--onlyvisible', '--class', 'chromium').trim().split('\n');
  xdotool('windowfocus', '--sync', windows[windows.length - 1]);

  // The keys and text the page sees, and whether it took each keydown:
  // listeners added after the page's own.
  await page.evaluate(() => {
    window.uzu15Seen = [];
    window.addEventListener('keydown', e => window.uzu15Seen.push({type: 'keydown', key: e.key, taken: e.defaultPrevented}));
    window.addEventListener('keyup', e => window.uzu15Seen.push({type: 'keyup', key: e.key}));
    window.addEventListener('input', e => window.uzu15Seen.push({type: 'input', data: e.data}));
  });
  const seen = () => page.evaluate(() => window.uzu15Seen.splice(0));

  xdotool('key', 'space');
  await expectScreen(page, 'a space switches the machine on', shot => reader.read(shot, 5) === 'OK');
  await seen();

  // Each character until Chromium gives its text; the screen shows each
  // one as it comes.
  let typed = '';
  const remapped = [];
  for (const [c, ascii] of [['Ｒ', 'R'], ['Ｕ', 'U'], ['Ｎ', 'N']]) {
    let events = [];
    for (let attempt = 1; attempt <= kTries; ++attempt) {
      xdotool('type', c);
      const got = [];
      await waitFor(`the key up of ${c}`, async () => got.push(...await seen()), () => got.some(e => e.type === 'keyup'));
      events = got;
      if (got.some(e => e.type === 'input' && e.data === c)) break;
      console.log(`     (Chromium gave no text for ${c} on try ${attempt}: typed again)`);
    }
    const down = events.find(e => e.type === 'keydown');
    remapped.push(down);
    if (!events.some(e => e.type === 'input' && e.data === c)) {
      check(`Chromium gives the text of ${c} within ${kTries} tries`, false, JSON.stringify(events));
      break;
    }
    typed += ascii;
    await expectScreen(page, `${c} typed on a remapped key shows ${typed} at the prompt`, shot => reader.read(shot, 6) === typed);
  }
  check('those keydowns name U+0000 and the page leaves them to the browser',
        remapped.length === 3 && remapped.every(e => e && e.key === '\u0000' && !e.taken), JSON.stringify(remapped));
  xdotool('key', 'Return');
  await expectScreen(page, 'Enter runs RUN: the game announced',
                     shot => [...Array(kRows).keys()].some(row => reader.read(shot, row) === '15 puzzle ----- Hit Any Key to Start !'));
  check('no script or console errors', !page.uzu15Errors.length && !page.uzu15ConsoleErrors.length,
        [...page.uzu15Errors, ...page.uzu15ConsoleErrors].join('; '));
});
