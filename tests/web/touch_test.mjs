// The web page on a phone, in headless Chromium emulating one (a touch screen,
// no mouse, no hardware keyboard), upright and on its side:
//
//   node tests/web/touch_test.mjs <dist/web>
//
// A tap gives the page the keyboard and it keeps it; text comes as an
// on-screen keyboard sends it (text inserted, or composed and then
// committed), and its Enter and Backspace as keys or as edits of the field;
// a game is played with them; the help window closes with a tap on its OK
// or its ×; a long press and swipes leave the page and the game as they
// were. Tap points come from where the page has put its canvases. Each case
// prints ok or FAIL with what it saw; the exit status is the number of
// failures.
import path from 'node:path';
import {check, expect, expectScreen, grab, kRows, launch, openPage, pickMove, readGolden, run, sameCells,
        screenReader, serve, sleep} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');

const board = readGolden('board'), completion = readGolden('completion');
const reader = screenReader();

// What an on-screen keyboard sends, through the DevTools protocol: text
// inserted, text composed and then committed, and its Enter and Backspace
// as the keys they are (most keyboards) or as edits of the field (some).
const keyboard = {
  insert: (session, text) => session.send('Input.insertText', {text}),
  async compose(session, composing, committed) {
    await session.send('Input.imeSetComposition', {text: composing, selectionStart: composing.length,
                                                   selectionEnd: composing.length});
    await session.send('Input.insertText', {text: committed});
  },
  async key(session, key) {
    const code = {Enter: 13, Backspace: 8}[key];
    for (const type of ['rawKeyDown', 'keyUp']) {
      await session.send('Input.dispatchKeyEvent', {type, key, code: key, windowsVirtualKeyCode: code});
    }
  },
  edit: (page, inputType) => page.evaluate(inputType => {
    document.getElementById('keys').dispatchEvent(new InputEvent('beforeinput', {inputType, bubbles: true,
                                                                                   cancelable: true}));
  }, inputType),
};

// The centre of a canvas and where a pixel of the help window's image is,
// in CSS pixels, from where the page has put them.
const kHelpWidth = 376, kHelpImageLeft = 2, kHelpImageTop = 2;
const canvasRect = (page, selector) => page.evaluate(selector => {
  const canvas = document.querySelector(selector), r = canvas.getBoundingClientRect();
  return {left: r.left, top: r.top, width: r.width, height: r.height};
}, selector);
async function monitorCentre(page) {
  const r = await canvasRect(page, 'canvas.monitor');
  return {x: r.left + r.width / 2, y: r.top + r.height / 2};
}
async function helpPoint(page, x, y) {
  const r = await canvasRect(page, 'canvas.window'), scale = r.width / kHelpWidth;
  return {x: r.left + (kHelpImageLeft + x + 0.5) * scale, y: r.top + (kHelpImageTop + y + 0.5) * scale};
}
const helpShown = page => grab(page, 'canvas.window', kHelpWidth).then(shot => shot !== null);
const focused = page => page.evaluate(() => document.activeElement && document.activeElement.id === 'keys');

// What a gesture may have done to the page besides the game: menus opened,
// a selection, the page scrolled or zoomed, the input's focus lost.
const watchPage = page => page.evaluate(() => {
  window.uzu15Seen = {menus: 0, blurs: 0};
  window.addEventListener('contextmenu', e => { if (!e.defaultPrevented) ++window.uzu15Seen.menus; });
  document.getElementById('keys').addEventListener('blur', () => ++window.uzu15Seen.blurs);
});
const pageState = page => page.evaluate(() => ({
  ...window.uzu15Seen, selection: String(window.getSelection()), scrollX: window.scrollX, scrollY: window.scrollY,
  zoom: window.visualViewport.scale, focused: document.activeElement.id,
}));
const untouched = {menus: 0, blurs: 0, selection: '', scrollX: 0, scrollY: 0, zoom: 1, focused: 'keys'};
const isUntouched = state => Object.entries(untouched).every(([key, value]) => state[key] === value);

// A finger held on a point for `ms` (how long it is held is what makes it a
// long press), or drawn from one point to another.
async function longPress(session, at, ms) {
  const point = {x: at.x, y: at.y};
  await session.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [point]});
  await sleep(ms);
  await session.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}
async function swipe(session, from, to) {
  await session.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [from]});
  for (let i = 1; i <= 10; ++i) {
    const point = {x: from.x + (to.x - from.x) * i / 10, y: from.y + (to.y - from.y) * i / 10};
    await session.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: [point]});
  }
  await session.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

const rowReads = (shot, text) => [...Array(kRows).keys()].some(row => reader.read(shot, row) === text);
const announced = shot => [...Array(kRows).keys()].some(row => reader.read(shot, row) === '15 puzzle ----- Hit Any Key to Start !');

await run(async () => {
  const {url} = await serve(root);
  const chromium = await launch();
  for (const [width, height] of [[390, 844], [844, 390]]) {
    const name = `${width}x${height}`;
    const page = await openPage(chromium.browser, url, {width, height, dpr: 3, mobile: true});
    const session = await page.createCDPSession();

    // No keyboard until the player asks for one: a tap on the monitor.
    await page.evaluate(() => document.getElementById('keys').blur());
    await watchPage(page);
    let at = await monitorCentre(page);
    await page.touchscreen.tap(at.x, at.y);
    await expect(`${name}: a tap on the monitor gives the page's input the keyboard`, () => focused(page), yes => yes);
    await page.touchscreen.tap(at.x, at.y);
    const afterTaps = await pageState(page);
    check(`${name}: a second tap keeps it there, never losing it in between`, isUntouched(afterTaps),
          JSON.stringify(afterTaps));

    await keyboard.insert(session, ' ');
    await expectScreen(page, `${name}: a space from the on-screen keyboard switches the machine on`,
                       shot => reader.read(shot, 5) === 'OK');
    // RUN typed in three ways, and its Enter.
    await keyboard.insert(session, 'R');
    await keyboard.compose(session, 'ｕ', 'Ｕ');
    await keyboard.insert(session, 'ｋ');
    await expectScreen(page, `${name}: R inserted, Ｕ composed and committed, ｋ inserted: "RUK" at the prompt`,
                       shot => reader.read(shot, 6) === 'RUK');
    await keyboard.edit(page, 'deleteContentBackward');
    await keyboard.insert(session, 'N');
    await expectScreen(page, `${name}: the field's Backspace edit erased the K; N: "RUN"`, shot => reader.read(shot, 6) === 'RUN');
    await keyboard.key(session, 'Enter');
    await expectScreen(page, `${name}: the keyboard's Enter runs RUN`, announced);
    await keyboard.insert(session, ' ');
    const dealt = await expectScreen(page, `${name}: the board and the move prompt`,
                                     shot => sameCells(shot, board, 13, 0, 42));
    if (!dealt) {
      await page.close();
      continue;
    }

    // A move, its Enter as an edit of the field; a Backspace key first.
    const before = reader.readBoard(dealt), move = pickMove(before);
    if (!move) throw new Error(`${name}: no empty cell on the board dealt: ${before}`);
    const {tile, after: expected} = move;
    await keyboard.insert(session, '9');
    await keyboard.key(session, 'Backspace');
    await keyboard.insert(session, tile);
    await keyboard.edit(page, 'insertLineBreak');
    await expectScreen(page, `${name}: 9, the keyboard's Backspace, ${tile} and the field's line break move tile ${tile}`,
                       shot => reader.readBoard(shot).join() === expected.join() && sameCells(shot, board, 13, 0, 45));

    // A long press and a swipe over the monitor: no menu, no selection, no
    // scrolling or zooming, and the game unchanged (the G typed after them
    // is the next thing it takes).
    at = await monitorCentre(page);
    await longPress(session, at, 1500);
    await swipe(session, {x: at.x, y: at.y + 40}, {x: at.x + 10, y: at.y - 120});
    await swipe(session, {x: at.x - 60, y: at.y}, {x: at.x + 60, y: at.y});
    const afterGestures = await pageState(page);
    check(`${name}: a long press and swipes open no menu, select nothing, scroll and zoom nothing, keep the keyboard`,
          isUntouched(afterGestures), JSON.stringify(afterGestures));
    await keyboard.compose(session, 'ｇ', 'G');
    await expectScreen(page, `${name}: after them, G asks whether to play again`,
                       shot => sameCells(shot, completion, 15, 0, 36) && reader.readBoard(shot).join() === expected.join());
    await keyboard.insert(session, 'N');
    await expectScreen(page, `${name}: then N: "Game End." and the OK prompt`,
                       shot => reader.read(shot, 0) === 'Game End.' && reader.read(shot, 2) === 'OK');

    // HELP, closed by a tap on its OK and then on its ×.
    for (const [closer, x, y] of [['its OK', 330, 175], ['its ×', 364, 8]]) {
      await keyboard.insert(session, 'HELP');
      await keyboard.key(session, 'Enter');
      const shown = await expect(`${name}: HELP opens the help window`, () => helpShown(page), yes => yes);
      if (!shown) break;
      at = await helpPoint(page, x, y);
      await page.touchscreen.tap(at.x, at.y);
      await expect(`${name}: a tap on ${closer} closes it`, () => helpShown(page), yes => !yes);
      // The keyboard is the monitor's again.
      await keyboard.insert(session, 'K');
      await expectScreen(page, `${name}: a K typed after ${closer}'s tap shows on the monitor`, shot => rowReads(shot, 'K'));
      await keyboard.key(session, 'Backspace');
      await expectScreen(page, `${name}: and Backspace erases it`, shot => !rowReads(shot, 'K'));
    }
    const finalState = await pageState(page);
    check(`${name}: the keyboard kept through it all, no menu, selection or scroll`, isUntouched(finalState),
          JSON.stringify(finalState));
    check(`${name}: no script or console errors`, !page.uzu15Errors.length && !page.uzu15ConsoleErrors.length,
          [...page.uzu15Errors, ...page.uzu15ConsoleErrors].join('; '));
    await page.close();
  }
});
