// The web page in headless Chromium, as a player uses it:
//
//   node tests/web/page_test.mjs <dist/web>
//
// Each case prints ok or FAIL with what it saw; the exit status is the
// number of failures.
import path from 'node:path';
import {pathToFileURL} from 'node:url';
import {differsOnlyByCursor, difference, grab, kHeight, kWidth, launch, openPage, readGolden, ScreenReader,
        serve, sleep} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');
let failures = 0;
function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${ok ? '' : ': ' + detail}`);
  if (!ok) ++failures;
}

// Enough time for a key to travel through the page and the module.
const settle = () => sleep(150);

async function type(page, text) {
  for (const c of text) {
    await page.keyboard.press({'\r': 'Enter', '\b': 'Backspace'}[c] || c);
  }
  await settle();
}

const title = readGolden('title'), boot = readGolden('boot');
// The screen reader learns the shapes of the boot screen's characters.
const reader = new ScreenReader();
['Recongnized FD Drive 320Kbyte type', 'UZU-1100 computer CPU:z80 + Kanji ROM  Hazamura products Co.',
 'Uzu-BASIC Version 1.0  (C) 1983', 'Date : 12/15/26', '', 'OK'].forEach((text, row) => reader.learn(boot, row, text));

const {server, url} = await serve(root);
const chromium = await launch();
try {
  // The title, pixel for pixel, at 1x and on a screen of two device pixels
  // per CSS pixel, where the canvas is drawn at 2x in device pixels.
  {
    const page = await openPage(chromium.browser, url);
    const shot = await grab(page);
    const d = difference(shot, title);
    check('title at 1x equals tests/golden/title.png', shot.scale === 1 && d.count === 0,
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
    await settle();
    const resized = await grab(page);
    check('resized to 1400x900, the title is drawn again at 2x (its cursor blinking by now)',
          resized.scale === 2 && resized.uniform && differsOnlyByCursor(resized, title),
          `scale ${resized.scale}, uniform ${resized.uniform}, ${JSON.stringify(difference(resized, title))}`);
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
          shot.scale === 2 && shot.uniform && d.count === 0,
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
    const plain = await serve(root, {wasmType: false}), partial = await serve(root, {missing: ['uzu15.wasm']});
    for (const [how, address] of [['served without the module\'s type', plain.url],
                                  ['served without uzu15.wasm', partial.url],
                                  ['opened from disk', pathToFileURL(path.join(root, 'index.html')).href]]) {
      let page;
      try {
        page = await openPage(chromium.browser, address);
        const d = difference(await grab(page), title);
        check(`${how}, the page shows the title`, d.count === 0 && page.uzu15Errors.length === 0,
              `${d.count} pixels differ; errors: ${page.uzu15Errors.join('; ')}`);
      } catch (error) {
        check(`${how}, the page shows the title`, false, error.message);
      }
      await page?.close();
    }
    plain.server.close();
    partial.server.close();
  }

  // Any key switches the machine on; the date follows the browser's locale.
  // Arabic digits have no code page 932 form: the C format instead.
  for (const [locale, date] of [['en-US', '12/15/26'], ['ja-JP', '2026/12/15'], ['ar-EG', '12/15/26']]) {
    const page = await openPage(chromium.browser, url, {locale});
    await type(page, 'x');
    const shot = await grab(page);
    const row = reader.read(shot, 3);
    check(`boot screen in ${locale} shows "Date : ${date}"`, row === `Date : ${date}`, `row 3 reads "${row}"`);
    if (locale === 'en-US') {
      check('the en-US boot screen equals tests/golden/boot.png (but for the cursor)', differsOnlyByCursor(shot, boot),
            JSON.stringify(difference(shot, boot)));
    }
    await page.close();
  }

  // A game: RUN, a legal move, G to give up, N: "Game End.".
  const page = await openPage(chromium.browser, url);
  await type(page, ' ');
  // Letters and digits the boot screen lacks, learnt as the command line and
  // the move prompt echo them.
  const learnTyped = async text => {
    const before = await grab(page);
    await type(page, text);
    reader.learnTyped(before, await grab(page), text);
    await type(page, '\b'.repeat(text.length));
    return before;
  };
  {
    const before = await learnTyped('GE');
    check('Backspace erases what was typed', differsOnlyByCursor(await grab(page), before),
          JSON.stringify(difference(await grab(page), before)));
  }
  // Text from an input method: full-width letters fold to their ASCII keys.
  // Ctrl+H erases as Backspace does.
  {
    await page.evaluate(() => {
      document.getElementById('keys').dispatchEvent(new CompositionEvent('compositionend', {data: 'ＫＫ'}));
    });
    await settle();
    const composed = reader.read(await grab(page), 6);
    await page.keyboard.down('Control');
    await page.keyboard.press('h');
    await page.keyboard.press('h');
    await page.keyboard.up('Control');
    await settle();
    const erased = reader.read(await grab(page), 6);
    check('input-method text "ＫＫ" types KK; Ctrl+H erases it', composed === 'KK' && erased === '',
          `"${composed}", then "${erased}"`);
  }
  await type(page, 'RUN\r ');
  await learnTyped('47');
  // The board: cell i at row 4 + 2 (i / 4), column 6 + 4 (i % 4).
  const readBoard = async () => {
    const shot = await grab(page);
    return Array.from({length: 16}, (_, i) => reader.read(shot, 4 + 2 * Math.floor(i / 4), 6 + 4 * (i % 4), 2).trim());
  };
  const before = await readBoard();
  const tiles = before.filter(t => t !== '').map(Number).sort((a, b) => a - b);
  check('RUN deals a board of the tiles 1-15 and one empty cell',
        tiles.join() === Array.from({length: 15}, (_, i) => i + 1).join(), JSON.stringify(before));
  const empty = before.indexOf('');
  const neighbour = [empty - 4, empty + 4, empty % 4 ? empty - 1 : -1, empty % 4 < 3 ? empty + 1 : -1]
                        .find(i => i >= 0 && i < 16);
  if (empty >= 0 && neighbour !== undefined) {
    const tile = before[neighbour];
    await type(page, tile + '\r');
    const after = await readBoard();
    const expected = [...before];
    expected[empty] = tile;
    expected[neighbour] = '';
    check(`moving tile ${tile} slides it into the empty cell`, after.join() === expected.join(),
          `before ${JSON.stringify(before)}, after ${JSON.stringify(after)}`);
  }
  await type(page, 'G');
  await type(page, 'N');
  {
    const shot = await grab(page);
    check('G then N: "Game End." and the OK prompt', reader.read(shot, 0) === 'Game End.' && reader.read(shot, 2) === 'OK',
          `rows 0 and 2 read "${reader.read(shot, 0)}", "${reader.read(shot, 2)}"`);
  }

  // HELP: a modal window over the monitor; keys typed meanwhile are lost;
  // a click on its OK closes it.
  await type(page, 'HELP\r');
  const help = await grab(page, 'canvas.window', 376);
  check('HELP opens the help window over the monitor', help !== null && help.scale === 1);
  const underHelp = await grab(page);
  await type(page, 'ZZZ\r');
  const mainWhileOpen = await grab(page);
  check('keys typed while the help window is open reach nothing', differsOnlyByCursor(mainWhileOpen, underHelp),
        JSON.stringify(difference(mainWhileOpen, underHelp)));
  // The OK box: image pixels (300-360, 163-190) of the help screen, whose
  // image starts 2 pixels into the window.
  const box = await page.evaluate(() => {
    const r = document.querySelector('canvas.window').getBoundingClientRect();
    return {left: r.left, top: r.top, width: r.width};
  });
  const scale = box.width / 376;
  await page.mouse.move(box.left + (2 + 330) * scale, box.top + (2 + 175) * scale);
  await page.mouse.down();
  await page.mouse.up();
  await settle();
  const closed = await page.evaluate(() => document.querySelector('canvas.window') === null);
  check('a click on OK closes the help window', closed);
  const afterHelp = await grab(page);
  check('what was typed during help left no trace', differsOnlyByCursor(afterHelp, underHelp),
        JSON.stringify(difference(afterHelp, underHelp)));
  await type(page, 'K');
  {
    const shot = await grab(page);
    const row = [...Array(25).keys()].map(r => reader.read(shot, r)).find(text => text === 'K');
    check('the monitor takes keys again after the help window', row === 'K');
  }

  // OFF: the monitor goes dark and a line says how to switch it on again.
  await type(page, '\b\rOFF\r');
  const off = await page.evaluate(() => {
    const canvas = document.querySelector('canvas.monitor');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let lit = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] | data[i + 1] | data[i + 2]) ++lit;
    const message = document.getElementById('message');
    return {lit, state: document.documentElement.dataset.machine, shown: !message.hidden, text: message.textContent};
  });
  check('OFF: the monitor is dark', off.state === 'off' && off.lit === 0, JSON.stringify(off));
  check('OFF: a line says the machine is off and reloading starts it',
        off.shown && /switched off/.test(off.text) && /[Rr]eload/.test(off.text), JSON.stringify(off.text));
  check('no script errors on the page', page.uzu15Errors.length === 0, page.uzu15Errors.join('; '));
  await page.close();
} catch (error) {
  check('the test ran to its end', false, error.stack);
} finally {
  await chromium.close();
  server.close();
}
process.exit(failures);
