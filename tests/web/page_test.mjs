// The web page in headless Chromium, as a player uses it:
//
//   node tests/web/page_test.mjs <dist/web> [YYYY-MM-DD...]
//
// The days given are more days the page's clock is set to for the boot
// screen's date (tests/test_days.txt).
//
// Each case prints ok or FAIL with what it saw; the exit status is the
// number of failures. Every check waits for the screen or state it expects
// (harness.mjs: waitFor), and one that never comes fails naming it.
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {changedCells, check, chord, difference, differsOnlyByCursor, expect, expectScreen, grab, hashedName, kGoldenDay,
        kHeight, kRows, kWidth, launch, openPage, pickMove, readGolden, run, sameCells, screenReader, screenText, serve,
        type, waitFor} from './harness.mjs';
import {solve} from './fifteen_solver.mjs';

const root = path.resolve(process.argv[2] || 'dist/web'), days = process.argv.slice(3);

const title = readGolden('title'), boot = readGolden('boot'), board = readGolden('board'),
      completion = readGolden('completion'), help = readGolden('help');
const reader = screenReader();
const kAnnouncement = '15 puzzle ----- Hit Any Key to Start !';

// Waits until the monitor shows what `ready` looks for; the shot it saw.
const untilScreen = (page, what, ready) => waitFor(what, () => grab(page), shot => shot && ready(shot), {describe: screenText});

// The page's browser's own texts, in its locale, with their spaces plain:
// today as a short date, and a duration of each number of seconds from 0 to
// `most` as a time of day. Of the locales tested here only Arabic writes a
// character the screen's code page lacks (its digits): the page shows the C
// locale's short date instead, month, day and year in two digits each.
const plainSpaces = text => text.replace(/[\u00a0\u2007\u2009\u202f]/g, ' ');
const shortDateOnPage = async page => {
  const {text, month, date, year} = await page.evaluate(() => {
    const today = new Date();
    return {text: new Intl.DateTimeFormat(undefined, {dateStyle: 'short'}).format(today),
            month: today.getMonth() + 1, date: today.getDate(), year: today.getFullYear()};
  });
  if (!/[\u0600-\u06ff]/.test(text)) return plainSpaces(text);
  const two = n => String(n % 100).padStart(2, '0');
  return `${two(month)}/${two(date)}/${two(year)}`;
};
const durationsOnPage = async (page, most) => (await page.evaluate(most => {
  const format = new Intl.DateTimeFormat(undefined, {timeStyle: 'medium', timeZone: 'UTC'});
  return Array.from({length: most + 1}, (_, s) => format.format(new Date(Date.UTC(1970, 0, 1, 0, 0, s))));
}, most)).map(plainSpaces);

// Checks that `act` leaves the monitor as it was: a K typed after it, at the
// command line, shows it has been handled, and must be all that changed.
// The K is erased again. `before`: the monitor to compare with, if not as
// it is now.
async function expectNothingBut(page, name, act, before = null) {
  before ||= await grab(page);
  await act();
  await type(page, 'K');
  const isK = shot => changedCells(before, shot).some(([col, row]) => reader.read(shot, row, col, 1) === 'K');
  const after = await expectScreen(page, `${name}: the K typed after it shows`, isK);
  if (after) {
    const changed = changedCells(before, after);
    check(`${name}: nothing but that K changed`, changed.length === 1,
          `cells changed (column, row): ${JSON.stringify(changed)}; screen ${screenText(after)}`);
  }
  await type(page, '\b');
  await untilScreen(page, `the K erased after ${name}`, shot => changedCells(before, shot).length === 0);
}

// What keydown events the page let through to the browser: a listener added
// after the page's own sees whether the page took each one.
const recordKeydowns = page => page.evaluate(() => {
  window.uzu15Keydowns = [];
  window.addEventListener('keydown', e => window.uzu15Keydowns.push({key: e.key, taken: e.defaultPrevented}));
});
const takeKeydowns = page => page.evaluate(() => window.uzu15Keydowns.splice(0));

// The help window: where a point of its image is on the page, in CSS pixels,
// and its pixels once drawn whole at the page's scale.
const kHelpWidth = 376, kHelpImageLeft = 2, kHelpImageTop = 2;
async function helpPoint(page, x, y) {
  const r = await page.evaluate(() => {
    const rect = document.querySelector('canvas.window').getBoundingClientRect();
    return {left: rect.left, top: rect.top, width: rect.width};
  });
  const scale = r.width / kHelpWidth;
  return {x: r.left + (kHelpImageLeft + x + 0.5) * scale, y: r.top + (kHelpImageTop + y + 0.5) * scale};
}
const helpDrawn = async (page, scale) => {
  const shot = await grab(page, 'canvas.window', kHelpWidth);
  return shot && shot.scale === scale && shot.uniform && difference(shot, help).count === 0;
};
const helpGone = page => page.evaluate(() => {
  const canvas = document.querySelector('canvas.window');
  return !canvas || canvas.hidden;
});
const monitorScale = page => page.evaluate(() => {
  const canvas = document.querySelector('canvas.monitor');
  return canvas.width / 640;
});

// Switches the machine on and waits for the OK prompt.
async function bootUp(page) {
  await type(page, ' ');
  await untilScreen(page, 'the boot screen', shot => reader.read(shot, 5) === 'OK');
}

const announced = shot => [...Array(kRows).keys()].some(row => reader.read(shot, row) === kAnnouncement);
// RUN and a key: the board dealt, the move prompt under it.
async function dealBoard(page) {
  await type(page, 'RUN\r');
  await untilScreen(page, 'the announcement of a game', announced);
  await type(page, ' ');
  const shot = await untilScreen(page, 'the board and the move prompt', shot => sameCells(shot, board, 13, 0, 42));
  return reader.readBoard(shot);
}

await run(async () => {
  const {url} = await serve(root);
  const chromium = await launch();
  // The title, pixel for pixel, at 1x and on a screen of two device pixels
  // per CSS pixel, where the canvas is drawn at 2x in device pixels.
  {
    const page = await openPage(chromium.browser, url);
    const shot = await grab(page);
    const d = difference(shot, title);
    // The cursor may have blinked on by now, on a loaded machine.
    check('title at 1x equals tests/golden/title.png (but for the cursor)', shot.scale === 1 && differsOnlyByCursor(shot, title),
          `scale ${shot.scale}, ${d.count} pixels differ in ${JSON.stringify(d.box)}`);
    const hasFocus = await page.evaluate(() => document.activeElement && document.activeElement.id === 'keys');
    check('the page takes the keyboard when it loads', hasFocus);
    const icon = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=icon]');
      const response = link && await fetch(link.href);
      return response && {status: response.status, head: [...new Uint8Array(await response.arrayBuffer()).slice(0, 4)]};
    });
    check('the page\'s icon is there, an .ico', icon && icon.status === 200 && icon.head.join() === '0,0,1,0',
          JSON.stringify(icon));
    // A larger window: the next whole-number scale, drawn anew.
    await page.setViewport({width: 1400, height: 900});
    await expectScreen(page, 'resized to 1400x900, the title is drawn again at 2x',
                       shot => shot.scale === 2 && shot.uniform && differsOnlyByCursor(shot, title));
    await page.close();
  }
  {
    const page = await openPage(chromium.browser, url, {width: 800, height: 600, dpr: 2});
    const shot = await grab(page);
    const css = await page.evaluate(() => {
      const canvas = document.querySelector('canvas.monitor'), r = canvas.getBoundingClientRect();
      return {width: r.width, height: r.height, left: r.left, top: r.top};
    });
    const d = difference(shot, title);
    check('title at 2x device pixels: 2x2 blocks that downscale to the golden title',
          shot.scale === 2 && shot.uniform && differsOnlyByCursor(shot, title),
          `scale ${shot.scale}, uniform ${shot.uniform}, ${d.count} pixels differ`);
    check('the monitor is centred at 640x410 CSS pixels on a 2x screen',
          css.width === kWidth && css.height === kHeight && Math.abs(css.left - (800 - kWidth) / 2) <= 0.5 &&
          Math.abs(css.top - (600 - kHeight) / 2) <= 0.5, JSON.stringify(css));
    await page.close();
  }

  // However the page is reached it starts: the module served without its
  // type, or not at all (it comes from its script then), and the page opened
  // from disk.
  {
    const plain = await serve(root, {wasmType: false});
    const partial = await serve(root, {missing: [hashedName(root, 'uzu15.wasm')]});
    for (const [how, address] of [['served without the module\'s type', plain.url],
                                  ['served without the module', partial.url],
                                  ['opened from disk', pathToFileURL(path.join(root, 'index.html')).href]]) {
      let page;
      try {
        page = await openPage(chromium.browser, address);
        const shot = await grab(page), d = difference(shot, title);
        check(`${how}, the page shows the title`, differsOnlyByCursor(shot, title) && page.uzu15Errors.length === 0,
              `${d.count} pixels differ; errors: ${page.uzu15Errors.join('; ')}`);
      } catch (error) {
        check(`${how}, the page shows the title`, false, error.message);
      }
      await page?.close();
    }
    plain.server.close();
    partial.server.close();
  }

  // Any key switches the machine on; the date follows the browser's locale,
  // on the golden image's day and on each day given after the page's folder.
  for (const day of [kGoldenDay, ...days]) {
    for (const locale of ['en-US', 'ja-JP', 'ar-EG']) {
      const page = await openPage(chromium.browser, url, {locale, day});
      const date = await shortDateOnPage(page);
      await type(page, 'x');
      const shot = await expectScreen(page, `${day}: boot screen in ${locale} shows "Date : ${date}"`,
                                      shot => reader.read(shot, 3) === `Date : ${date}` && reader.read(shot, 5) === 'OK');
      if (shot && locale === 'en-US' && day === kGoldenDay) {
        check('the en-US boot screen equals tests/golden/boot.png (but for the cursor)', differsOnlyByCursor(shot, boot),
              JSON.stringify(difference(shot, boot)));
      }
      await page.close();
    }
  }

  // The keys the page leaves alone: the browser's shortcuts and Tab keep
  // their default action, and none of them, nor a function or arrow key,
  // puts anything on the screen. Full screen, on F11 and on Alt+Enter, is the
  // page's: it takes the key and asks the browser for it.
  {
    const page = await openPage(chromium.browser, url);
    await bootUp(page);
    await recordKeydowns(page);
    const leftAlone = [['Tab'], ['Shift', 'Tab'], ['Control', 'r'], ['Control', 't'], ['Control', 'l'],
                       ['Control', 'Shift', 'I'], ['Alt', 'ArrowLeft'], ['F5'], ['F1'], ['ArrowUp'], ['Home']];
    await expectNothingBut(page, 'Tab, browser shortcuts, function and arrow keys', async () => {
      for (const keys of leftAlone) await chord(page, keys);
    });
    // The keydowns of the keys themselves, in order, then those of K and its
    // Backspace.
    const seen = (await takeKeydowns(page)).filter(e => !['Control', 'Shift', 'Alt'].includes(e.key));
    leftAlone.forEach((keys, i) => {
      const event = seen[i];
      check(`${keys.join('+')} is left to the browser (its keydown not default-prevented)`,
            event && event.key.toLowerCase() === keys[keys.length - 1].toLowerCase() && !event.taken, JSON.stringify(event));
    });
    const typed = seen[leftAlone.length];
    check('a K typed on the machine is taken by the page (default-prevented)', typed && typed.taken, JSON.stringify(typed));

    for (const keys of [['F11'], ['Alt', 'Enter']]) {
      const name = keys.join('+');
      const fullScreen = () => page.evaluate(() => document.fullscreenElement === document.documentElement);
      await expectNothingBut(page, `${name} twice`, async () => {
        await chord(page, keys);
        await expect(`${name} puts the page in full screen`, fullScreen, on => on);
        await chord(page, keys);
        await expect(`${name} again leaves full screen`, fullScreen, on => !on);
      });
      const events = (await takeKeydowns(page)).filter(e => e.key === keys[keys.length - 1]);
      check(`${name} is the page's (both keydowns default-prevented)`, events.length === 2 && events.every(e => e.taken),
            JSON.stringify(events));
    }
    check('no script or console errors on the page', !page.uzu15Errors.length && !page.uzu15ConsoleErrors.length,
          [...page.uzu15Errors, ...page.uzu15ConsoleErrors].join('; '));
    await page.close();
  }

  // The help window at 2x and on a screen of two device pixels per CSS
  // pixel: a click on its OK box or on its × closes it; clicks on the box's
  // drawn edge, below it and beside the × do not. A resize after those clicks
  // shows they have been handled: the window is drawn anew at the new scale,
  // and again at the first after a second resize.
  for (const [name, view, other] of [['at 2x', {width: 1400, height: 900, dpr: 1}, {width: 800, height: 600}],
                                     ['at a device-pixel ratio of 2', {width: 800, height: 600, dpr: 2},
                                      {width: 1400, height: 900}]]) {
    const page = await openPage(chromium.browser, url, view);
    await bootUp(page);
    const dpr = view.dpr;
    for (const [closer, x, y] of [['its OK', 330, 175], ['its ×', 364, 8]]) {
      const scale = await monitorScale(page);
      await type(page, 'HELP\r');
      await expect(`${name}: HELP opens the help window, drawn at ${scale}x`, () => helpDrawn(page, scale), drawn => drawn);
      for (const [px, py] of [[330, 163], [330, 200], [348, 8]]) {
        const at = await helpPoint(page, px, py);
        await page.mouse.click(at.x, at.y);
      }
      await page.setViewport({...other, deviceScaleFactor: dpr});
      const otherScale = Math.floor(Math.min(other.width * dpr / 640, other.height * dpr / 410));
      await expect(`${name}: after clicks on the OK box's edge, below it and beside the ×, the help window is still ` +
                   `there, drawn anew at ${otherScale}x`, () => helpDrawn(page, otherScale), drawn => drawn);
      await page.setViewport({width: view.width, height: view.height, deviceScaleFactor: dpr});
      await waitFor(`the help window drawn again at ${scale}x`, () => helpDrawn(page, scale), drawn => drawn);
      const at = await helpPoint(page, x, y);
      await page.mouse.click(at.x, at.y);
      await expect(`${name}: a click on ${closer} closes the help window`, () => helpGone(page), gone => gone);
    }
    await page.close();
  }

  // Games played to the end in two locales: the time taken, written as the
  // browser's locale writes a time of day, drawn on the page, and within
  // what the test measured around the game.
  for (const locale of ['en-US', 'ja-JP']) {
    const page = await openPage(chromium.browser, url, {locale});
    await bootUp(page);
    await type(page, 'RUN');
    const sent = Date.now();
    await type(page, '\r');
    await untilScreen(page, 'the announcement of a game', announced);
    const started = Date.now();
    await type(page, ' ');
    const dealt = (await untilScreen(page, 'the board', shot => sameCells(shot, board, 13, 0, 42)));
    const cells = reader.readBoard(dealt).map(Number);
    const entries = solve(cells);
    // The moves one after another; the solved board shows they all came.
    for (const tile of entries.slice(0, -1)) await type(page, tile + '\r');
    const lastSent = Date.now();
    await type(page, entries[entries.length - 1] + '\r');
    const solved = await expectScreen(page, `${locale}: a solved game shows the solved board, its time and the question`,
                                      shot => changedCells(completion, shot).every(([col, row]) => row === 13 && col >= 16));
    const seen = Date.now();
    if (solved) {
      const text = reader.read(solved, 13, 14);
      const least = Math.floor((lastSent - started) / 1000), most = Math.floor((seen - sent) / 1000);
      // Ten minutes over, so that a time too long reads as one.
      const written = await durationsOnPage(page, most + 600), shown = written.findIndex(time => text === ` !${time}`);
      check(`${locale}: the time taken is written as the browser writes a time of day (${written[least]})`, shown >= 0,
            `row 13 reads "★完成しました${text}"`);
      check(`${locale}: the time taken, ${shown} s, lies within the ${least}-${most} s measured around the game`,
            least <= shown && shown <= most, `row 13 reads "★完成しました${text}"`);
    }
    check(`${locale}: no script or console errors on the page`, !page.uzu15Errors.length && !page.uzu15ConsoleErrors.length,
          [...page.uzu15Errors, ...page.uzu15ConsoleErrors].join('; '));
    await page.close();
  }

  // A game: RUN, a legal move, G to give up, N: "Game End.".
  const page = await openPage(chromium.browser, url);
  await bootUp(page);
  // Letters drawn as the golden images draw them, typed and erased.
  {
    const before = await grab(page);
    await type(page, 'GE');
    await expectScreen(page, 'typed GE shows "GE" at the command line', shot => reader.read(shot, 6) === 'GE');
    await type(page, '\b\b');
    await expectScreen(page, 'Backspace erases what was typed', shot => differsOnlyByCursor(shot, before));
  }
  // Text from an input method, and from a key that names no character:
  // full-width letters fold to their ASCII keys, and nothing else reaches the
  // game. Ctrl+H erases as Backspace does.
  {
    const session = await page.createCDPSession();
    const cases = [
      ['the page\'s own handling of a composition ended with "ＫＫ"', 'KK', () => page.evaluate(() => {
        document.getElementById('keys').dispatchEvent(new CompositionEvent('compositionend', {data: 'ＫＫ'}));
      })],
      // A key remapped to type a character the keyboard lacks names U+0000;
      // its text follows as input.
      ['a key naming U+0000 whose text is "Ｒ"', 'R', () => session.send('Input.dispatchKeyEvent', {
        type: 'keyDown', key: '\u0000', code: '', text: 'Ｒ', unmodifiedText: 'Ｒ', windowsVirtualKeyCode: 0})],
      // The Enter pressed while composing belongs to the input method, which
      // commits the composition with it (here the protocol's composition
      // and a key event saying it is part of one).
      ['"ｒ" composed, an Enter while composing, then "Ｒ" committed', 'R', async () => {
        await session.send('Input.imeSetComposition', {text: 'ｒ', selectionStart: 1, selectionEnd: 1});
        await page.evaluate(() => {
          const input = document.getElementById('keys');
          input.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', isComposing: true, bubbles: true, cancelable: true}));
        });
        await session.send('Input.insertText', {text: 'Ｒ'});
      }],
    ];
    for (const [how, typed, act] of cases) {
      const before = await grab(page);
      await act();
      const shot = await expectScreen(page, `${how} types ${typed} at the command line`, shot => reader.read(shot, 6) === typed);
      if (shot) {
        const changed = changedCells(before, shot);
        check(`${how}: nothing else changed`, changed.every(([, row]) => row === 6), JSON.stringify(changed));
      }
      for (let i = 0; i < typed.length; ++i) await chord(page, ['Control', 'h']);
      await expectScreen(page, `Ctrl+H erases the ${typed}`, shot => differsOnlyByCursor(shot, before));
    }
  }
  const before = await dealBoard(page);
  const tiles = before.filter(t => t !== '').map(Number).sort((a, b) => a - b);
  check('RUN deals a board of the tiles 1-15 and one empty cell',
        tiles.join() === Array.from({length: 15}, (_, i) => i + 1).join(), JSON.stringify(before));
  await type(page, '47');
  await expectScreen(page, 'the move prompt echoes 47', shot => reader.read(shot, 13, 12) === '?(1-15,[Enter],[BS],[G]iveUp):47');
  await type(page, '\b\b');
  await expectScreen(page, 'Backspace erases the 47', shot => sameCells(shot, board, 13, 0, 45));
  const move = pickMove(before);
  if (move) {
    const {tile, after: expected} = move;
    await type(page, tile + '\r');
    await expectScreen(page, `moving tile ${tile} slides it into the empty cell`,
                       shot => reader.readBoard(shot).join() === expected.join() && sameCells(shot, board, 13, 0, 45));
  }
  await type(page, 'G');
  await expectScreen(page, 'G asks whether to play again', shot => sameCells(shot, completion, 15, 0, 36));
  await type(page, 'N');
  await expectScreen(page, 'then N: "Game End." and the OK prompt',
                     shot => reader.read(shot, 0) === 'Game End.' && reader.read(shot, 2) === 'OK');

  // HELP: a modal window over the monitor; keys typed meanwhile are lost
  // (but Enter and Space, which its OK button takes while it has the focus:
  // reader_test.mjs); a click on its OK closes it.
  await type(page, 'HELP\r');
  await expect('HELP opens the help window over the monitor, as tests/golden/help.png', () => helpDrawn(page, 1),
               drawn => drawn);
  const underHelp = await grab(page);
  await expectNothingBut(page, 'keys typed while the help window is open, then a click on its OK', async () => {
    await type(page, 'ZZZ\b');
    const ok = await helpPoint(page, 330, 175);
    await page.mouse.click(ok.x, ok.y);
    await waitFor('the help window closed by a click on its OK', () => helpGone(page), gone => gone);
  }, underHelp);

  // OFF: the monitor goes dark and a line says how to switch it on again.
  await type(page, 'OFF\r');
  const off = await waitFor('the machine switched off', () => page.evaluate(() => {
    const canvas = document.querySelector('canvas.monitor');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let lit = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] | data[i + 1] | data[i + 2]) ++lit;
    const message = document.getElementById('message');
    return {lit, state: document.documentElement.dataset.machine, shown: !message.hidden, text: message.textContent};
  }), state => state.state === 'off');
  check('OFF: the monitor is dark', off.lit === 0, JSON.stringify(off));
  check('OFF: a line says the machine is off and reloading starts it',
        off.shown && /switched off/.test(off.text) && /[Rr]eload/.test(off.text), JSON.stringify(off.text));
  check('no script or console errors on the page', !page.uzu15Errors.length && !page.uzu15ConsoleErrors.length,
        [...page.uzu15Errors, ...page.uzu15ConsoleErrors].join('; '));
  await page.close();
});
