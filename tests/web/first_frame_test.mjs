// The title the page shows from its HTML before its module runs, and what
// the player types in that time, in headless Chromium:
//
//   node tests/web/first_frame_test.mjs <dist/web>
//
// The module is held back (its requests wait until the test lets them go),
// so that the page's own first frame can be looked at alone: on screen,
// pixel for pixel the golden title at whole scales, where the module then
// puts its own, and replaced by the module's without a frame between; keys,
// text and a tap given before the module runs reach the game once each, in
// order.
import path from 'node:path';
import {check, chord, decodePng, difference, differsOnlyByCursor, expectScreen, grab, kHeight, kRows, kWidth, launch,
        readGolden, run, sameCells, screenReader, serve, type} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');
const title = readGolden('title'), board = readGolden('board');
const reader = screenReader();
const kAnnouncement = '15 puzzle ----- Hit Any Key to Start !';
const announced = shot => [...Array(kRows).keys()].some(row => reader.read(shot, row) === kAnnouncement);

// A page whose script and module wait until `release` is called. The page's
// own scripts run; the module cannot.
async function openHeld(browser, url, {width, height, dpr = 1, mobile = false}) {
  const page = await browser.newPage();
  page.uzu15Errors = [];
  page.on('pageerror', error => page.uzu15Errors.push(error.message));
  await page.setViewport({width, height, deviceScaleFactor: dpr, isMobile: mobile, hasTouch: mobile});
  // When the module's first frame takes the place of the page's: whether the
  // monitor's canvas shows then, and where, in the same task.
  await page.evaluateOnNewDocument(() => {
    new MutationObserver((changes, observer) => {
      const removed = changes.some(c => [...c.removedNodes].some(n => n.classList && n.classList.contains('first-frame')));
      if (!removed) return;
      observer.disconnect();
      const monitor = document.querySelector('#screen canvas.monitor');
      window.uzu15Handover = {drawn: window.uzu15FirstFrameMs !== undefined, shown: !!monitor && !monitor.hidden,
                              box: monitor && monitor.getBoundingClientRect().toJSON()};
    }).observe(document, {childList: true, subtree: true});
  });
  const held = [];
  let released = false;
  // The script and the module are held, under the names their contents
  // give them (uzu15.<hash>.js). The service worker an earlier page
  // installed would fetch them past the hold.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', request => {
    if (!released && /\/uzu15\.[0-9a-f]{16}\.(js|wasm|wasm\.js)$/.test(new URL(request.url()).pathname)) held.push(request);
    else request.continue();
  });
  await page.goto(url, {waitUntil: 'domcontentloaded'});
  const release = async () => {
    released = true;
    for (const request of held.splice(0)) await request.continue();
    await page.waitForFunction('window.uzu15FirstFrameMs !== undefined', {timeout: 30000});
  };
  return {page, release};
}

const boxOf = (page, selector) => page.evaluate(selector => {
  const element = document.querySelector(selector);
  return element && element.getBoundingClientRect().toJSON();
}, selector);
const sameBox = (a, b) => !!a && !!b && ['left', 'top', 'width', 'height'].every(k => Math.abs(a[k] - b[k]) < 1 / 64);

// What the screen shows under a box at `scale` device pixels per dot, at 1x:
// each dot's block sampled, and whether every block is one colour.
function underBox(shot, box, dpr, scale) {
  const x0 = Math.round(box.left * dpr), y0 = Math.round(box.top * dpr);
  const rgb = new Uint8Array(kWidth * kHeight * 3);
  let uniform = true;
  for (let y = 0; y < kHeight; ++y) {
    for (let x = 0; x < kWidth; ++x) {
      const first = ((y0 + y * scale) * shot.width + x0 + x * scale) * 3;
      rgb.set(shot.rgb.subarray(first, first + 3), (y * kWidth + x) * 3);
      for (let dy = 0; dy < scale && uniform; ++dy) {
        for (let dx = 0; dx < scale && uniform; ++dx) {
          const other = ((y0 + y * scale + dy) * shot.width + x0 + x * scale + dx) * 3;
          uniform = [0, 1, 2].every(c => shot.rgb[other + c] === shot.rgb[first + c]);
        }
      }
    }
  }
  return {width: kWidth, height: kHeight, rgb, uniform};
}

await run(async () => {
  const {url} = await serve(root);
  const chromium = await launch();

  // Views, and the address's scaling: at whole scales the picture is the
  // golden title in blocks; at any other factor it stands where the
  // module's monitor then stands, at its size.
  const views = [
    {name: '1x, whole scales asked for', width: 800, height: 600, query: '?scaling=integer', scale: 1},
    {name: '2x on a screen of two device pixels per CSS pixel', width: 800, height: 600, dpr: 2,
     query: '?scaling=integer', scale: 2},
    {name: '2x, the page\'s own scaling in a view of twice the monitor', width: 1280, height: 820, query: '', scale: 2},
    {name: 'the page\'s own scaling at a factor of no whole number', width: 1000, height: 700, query: ''},
    {name: 'a device pixel of two thirds of a CSS pixel', width: 900, height: 650, dpr: 1.5, query: ''},
    {name: 'shrunk to fit a small view', width: 500, height: 400, query: ''},
    {name: '1x under the glass, which changes nothing there', width: 800, height: 600, query: '?crt', scale: 1},
  ];
  for (const view of views) {
    const {page, release} = await openHeld(chromium.browser, url + view.query, view);
    const dpr = view.dpr || 1;
    const early = await boxOf(page, '#screen canvas.first-frame');
    const moduleRan = await page.evaluate(() => window.uzu15FirstFrameMs !== undefined);
    check(`${view.name}: the page shows a first frame before the module runs`, !!early && !moduleRan,
          `first frame ${JSON.stringify(early)}, module ran ${moduleRan}`);
    if (early && view.scale) {
      const seen = underBox(decodePng(await page.screenshot({type: 'png'})), early, dpr, view.scale);
      const d = difference(seen, title);
      check(`${view.name}: the first frame on screen is the golden title, each dot a ${view.scale} x ${view.scale} block`,
            seen.uniform && d.count === 0, `uniform ${seen.uniform}, ${JSON.stringify(d)}`);
    }
    await release();
    const handover = await page.evaluate(() => window.uzu15Handover);
    check(`${view.name}: the page's first frame gives way to the module's, shown, in the same task`,
          !!handover && handover.drawn && handover.shown, JSON.stringify(handover));
    check(`${view.name}: the module's monitor stands where the first frame stood, at its size`,
          !!handover && sameBox(handover.box, early), `first frame ${JSON.stringify(early)}, monitor ${JSON.stringify(handover)}`);
    if (view.scale) {
      const monitor = await boxOf(page, '#screen canvas.monitor');
      const seen = underBox(decodePng(await page.screenshot({type: 'png'})), monitor, dpr, view.scale);
      // The cursor may have blinked on by now, on a loaded machine.
      check(`${view.name}: the module's first frame on screen is the same`,
            seen.uniform && differsOnlyByCursor(seen, title), JSON.stringify(difference(seen, title)));
    }
    check(`${view.name}: no script error`, page.uzu15Errors.length === 0, page.uzu15Errors.join('; '));
    await page.close();
  }

  // Under the glass at 2x, whose look the page's first frame lacks, the page
  // shows none: the module's first frame is the first.
  {
    const {page, release} = await openHeld(chromium.browser, url + '?crt', {width: 1400, height: 900});
    check('2x under the glass: no first frame before the module', !(await boxOf(page, '#screen canvas.first-frame')));
    await release();
    check('2x under the glass: the module shows its monitor', !!(await grab(page)));
    await page.close();
  }

  // Given while the module is held back: each once and in order, or the
  // command line reads something other than RUN and answers otherwise. A
  // space switches the machine on, RUN and Enter announce a game (a second
  // Enter would clear the announcement for the board at once); a key after
  // the module runs then deals it, the module's own listeners in place.
  // Keys on a desktop, Ctrl+H erasing as Backspace does (a shortcut, which
  // the browser keeps, and a key of the game's); on a phone a tap, which
  // opens the keyboard, then text typed as an on-screen keyboard types it
  // (no key events) among keys.
  const typings = [
    {name: 'keys', view: {width: 800, height: 600}, give: async page => {
      await type(page, ' RUX');
      await chord(page, ['Control', 'h']);
      await type(page, 'N\r');
    }},
    {name: 'a tap, then text and keys', view: {width: 800, height: 600, mobile: true}, give: async page => {
      await page.touchscreen.tap(400, 300);
      await type(page, ' ');
      for (const c of 'RU') await page.keyboard.sendCharacter(c);
      await type(page, 'N\r');
    }},
  ];
  for (const {name, view, give} of typings) {
    const {page, release} = await openHeld(chromium.browser, url + '?scaling=integer', view);
    await give(page);
    await release();
    const shot = await expectScreen(page, `${name} before the module: RUN arrives once, in order, and announces a game`,
                                    announced);
    if (shot) {
      await type(page, ' ');
      await expectScreen(page, `${name} before the module: a key after it deals the board`,
                         shot => sameCells(shot, board, 13, 0, 42));
    }
    check(`${name} before the module: no script error`, page.uzu15Errors.length === 0, page.uzu15Errors.join('; '));
    await page.close();
  }
});
