// The page in viewports of every shape, in headless Chromium: a browser
// window smaller than the monitor, a phone upright and turned, and a phone
// whose on-screen keyboard leaves only part of the page visible.
//
//   node tests/web/viewport_test.mjs <dist/web>
//
// In each, every pixel of the monitor and of the help window lies inside the
// visible area, on screen the picture is the golden one (whole device pixels
// per dot where at least one fits, shrunk whole below that), and a click on
// the help window's OK closes it. Each case prints ok or FAIL with what it
// saw; the exit status is the number of failures.
import path from 'node:path';
import {check, decodePng, difference, differsOnlyByCursor, expect, grab, kHeight, kWidth, launch, openPage,
        readGolden, run, screenshot, serve, showKeyboard, type, waitFor} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');

const title = readGolden('title'), help = readGolden('help');
const kHelpWidth = 376, kHelpHeight = 208;

// The visible area and the canvases' boxes, in CSS pixels, with their pixel
// sizes.
const layout = page => page.evaluate(() => {
  const v = window.visualViewport;
  const box = canvas => {
    if (!canvas || canvas.hidden) return null;
    const r = canvas.getBoundingClientRect();
    return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: canvas.width, height: canvas.height};
  };
  return {
    view: {left: v.offsetLeft, top: v.offsetTop, right: v.offsetLeft + v.width, bottom: v.offsetTop + v.height},
    dpr: window.devicePixelRatio,
    monitor: box(document.querySelector('canvas.monitor')), help: box(document.querySelector('canvas.window')),
  };
});
// Within by no more than rounding: boxes are put on whole device pixels.
const inside = (box, area) => box && box.left >= area.left - 0.01 && box.top >= area.top - 0.01 &&
    box.right <= area.right + 0.01 && box.bottom <= area.bottom + 0.01 && box.right > box.left && box.bottom > box.top;
// Scales alike to within the browser's layout units (1/64 CSS pixel) over
// the monitor's width.
const sameScale = (a, b, dpr) => Math.abs(a - b) * kWidth < dpr / 32;
// Device pixels per dot on screen.
const onScreenScale = (box, width1x, dpr) => (box.right - box.left) * dpr / width1x;

// The largest whole number of device pixels per dot the visible area holds,
// or the fraction that shrinks the monitor whole to fit it.
function expectedScale(view, dpr) {
  const width = Math.floor(view.right * dpr) - Math.ceil(view.left * dpr);
  const height = Math.floor(view.bottom * dpr) - Math.ceil(view.top * dpr);
  const whole = Math.floor(Math.min(width / kWidth, height / kHeight));
  return whole >= 1 ? whole : Math.min(width / kWidth, height / kHeight);
}

// The part of a screenshot of the page under a canvas, at 1x, its top-left
// corner (dx, dy) device pixels from where the box says: sampled at each
// dot's block of device pixels, and whether each block is one colour. Null
// where the box does not lie on whole device pixels (to within the browser's
// layout units, 1/64 CSS pixel).
function underBox(shot, box, dpr, width1x, height1x, dx0 = 0, dy0 = 0) {
  const x0 = box.left * dpr + dx0, y0 = box.top * dpr + dy0;
  const scale = Math.round((box.right - box.left) * dpr / width1x);
  if (Math.abs(x0 - Math.round(x0)) > dpr / 64 || Math.abs(y0 - Math.round(y0)) > dpr / 64) return null;
  const rgb = new Uint8Array(width1x * height1x * 3);
  let uniform = true;
  const at = (x, y) => (y * shot.width + x) * 3;
  for (let y = 0; y < height1x; ++y) {
    for (let x = 0; x < width1x; ++x) {
      const left = Math.round(x0) + x * scale, top = Math.round(y0) + y * scale;
      const first = at(left, top);
      rgb.set(shot.rgb.subarray(first, first + 3), (y * width1x + x) * 3);
      for (let dy = 0; dy < scale && uniform; ++dy) {
        for (let dx = 0; dx < scale; ++dx) {
          const other = at(left + dx, top + dy);
          if (shot.rgb[other] !== shot.rgb[first] || shot.rgb[other + 1] !== shot.rgb[first + 1] ||
              shot.rgb[other + 2] !== shot.rgb[first + 2]) {
            uniform = false;
            break;
          }
        }
      }
    }
  }
  return {width: width1x, height: height1x, rgb, uniform};
}

// Averages of the picture over a coarse grid, as grey levels: a picture
// shrunk by the browser is compared with the golden one through these.
function coarse(image, x0, y0, width, height, cols = 16, rows = 10) {
  const grid = new Float64Array(cols * rows), counts = new Float64Array(cols * rows);
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      const i = ((y0 + y) * image.width + x0 + x) * 3;
      const cell = Math.min(rows - 1, Math.floor(y * rows / height)) * cols + Math.min(cols - 1, Math.floor(x * cols / width));
      grid[cell] += (image.rgb[i] + image.rgb[i + 1] + image.rgb[i + 2]) / 3;
      counts[cell] += 1;
    }
  }
  return grid.map((sum, i) => sum / counts[i]);
}
function correlation(a, b) {
  const mean = v => v.reduce((s, x) => s + x, 0) / v.length;
  const ma = mean(a), mb = mean(b);
  let ab = 0, aa = 0, bb = 0;
  for (let i = 0; i < a.length; ++i) {
    ab += (a[i] - ma) * (b[i] - mb), aa += (a[i] - ma) ** 2, bb += (b[i] - mb) ** 2;
  }
  return ab / Math.sqrt(aa * bb);
}

// Whether the page on screen shows the golden picture under a canvas's box.
async function shownAsGolden(page, box, dpr, golden, width1x, height1x) {
  const shot = decodePng(await screenshot(page));
  if (onScreenScale(box, width1x, dpr) >= 1) {
    // The browser may snap a canvas on half a CSS pixel to the next whole
    // one: a device pixel off, but still whole blocks.
    let seen = null;
    for (const [dx, dy] of [[0, 0], [1, 0], [0, 1], [1, 1], [-1, 0], [0, -1], [-1, -1]]) {
      seen = underBox(shot, box, dpr, width1x, height1x, dx, dy);
      if (seen && seen.uniform && differsOnlyByCursor(seen, golden)) return 'ok';
    }
    return `shown ${seen ? `uniform ${seen.uniform}, ${JSON.stringify(difference(seen, golden))}` : 'off whole device pixels'}`;
  }
  const left = Math.round(box.left * dpr), top = Math.round(box.top * dpr);
  const width = Math.round((box.right - box.left) * dpr), height = Math.round((box.bottom - box.top) * dpr);
  const r = correlation(coarse(shot, left, top, width, height), coarse(golden, 0, 0, width1x, height1x));
  return r > 0.9 ? 'ok' : `the shrunk picture correlates ${r.toFixed(3)} with the golden one`;
}

async function helpPoint(page, x, y) {
  const r = await page.evaluate(() => document.querySelector('canvas.window').getBoundingClientRect().toJSON());
  const scale = r.width / kHelpWidth;
  return {x: r.left + (2 + x + 0.5) * scale, y: r.top + (2 + y + 0.5) * scale};
}

// Viewport in CSS pixels, its device-pixel ratio, a phone or not, and the
// height an on-screen keyboard takes (0: none).
const cases = [
  ['a 300x200 desktop window', {width: 300, height: 200, dpr: 1}, 0],
  ['a 500x300 window at a device-pixel ratio of 2', {width: 500, height: 300, dpr: 2}, 0],
  ['a phone upright, 390x844 at 3', {width: 390, height: 844, dpr: 3, mobile: true}, 0],
  ['a phone turned, 844x390 at 3', {width: 844, height: 390, dpr: 3, mobile: true}, 0],
  ['a phone upright with its keyboard up', {width: 390, height: 844, dpr: 3, mobile: true}, 500],
  ['a phone turned with its keyboard up', {width: 844, height: 390, dpr: 3, mobile: true}, 250],
];

await run(async () => {
  const {url} = await serve(root);
  const chromium = await launch();
  for (const [name, view, keyboard] of cases) {
    const page = await openPage(chromium.browser, url, view);
    if (keyboard) await showKeyboard(page, keyboard);
    const fits = l => l.monitor && inside(l.monitor, l.view) &&
        sameScale(onScreenScale(l.monitor, kWidth, l.dpr), expectedScale(l.view, l.dpr), l.dpr);
    const placed = await expect(`${name}: the whole monitor in the visible area, at the scale it holds`,
                                () => layout(page), fits);
    const l = placed || await layout(page);
    const shown = l.monitor && await shownAsGolden(page, l.monitor, l.dpr, title, kWidth, kHeight);
    check(`${name}: on screen the monitor shows the title`, shown === 'ok', shown || JSON.stringify(l));
    const canvas = await grab(page);
    check(`${name}: the monitor's pixels are the golden title`, canvas && differsOnlyByCursor(canvas, title),
          canvas && JSON.stringify(difference(canvas, title)));

    await type(page, ' HELP\r');
    const helpFits = l => l.help && inside(l.help, l.view) && inside(l.help, l.monitor) &&
        sameScale(onScreenScale(l.help, kHelpWidth, l.dpr), onScreenScale(l.monitor, kWidth, l.dpr), l.dpr);
    const opened = await expect(`${name}: the help window whole in the visible area and over the monitor, at its scale`,
                                () => layout(page), helpFits);
    if (opened) {
      const drawn = await waitFor('the help window drawn', () => grab(page, 'canvas.window', kHelpWidth),
                                  shot => shot && difference(shot, help).count === 0).catch(() => null);
      const helpShown = drawn && await shownAsGolden(page, opened.help, opened.dpr, help, kHelpWidth, kHelpHeight);
      check(`${name}: on screen the help window is the golden one`, helpShown === 'ok', helpShown || 'never drawn');
      const ok = await helpPoint(page, 330, 175);
      await page.mouse.click(ok.x, ok.y);
      await expect(`${name}: a click on the help window's OK closes it`, () => layout(page), l => l.help === null);
    }
    check(`${name}: no script or console errors`, !page.uzu15Errors.length && !page.uzu15ConsoleErrors.length,
          [...page.uzu15Errors, ...page.uzu15ConsoleErrors].join('; '));
    await page.close();
  }

  // Turning a phone and back, with the help window open: the monitor and
  // the help window are laid out anew each time.
  {
    const page = await openPage(chromium.browser, url, {width: 390, height: 844, dpr: 3, mobile: true});
    await type(page, ' HELP\r');
    for (const [width, height, scale] of [[844, 390, 2], [390, 844, 1], [200, 130, 0.9375]]) {
      await page.setViewport({width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
      await expect(`turned to ${width}x${height}: monitor and help window at ${scale} device pixels per dot, ` +
                   'both whole in view', () => layout(page),
                   l => l.monitor && l.help && inside(l.monitor, l.view) && inside(l.help, l.view) &&
                       sameScale(onScreenScale(l.monitor, kWidth, 3), scale, 3) &&
                       sameScale(onScreenScale(l.help, kHelpWidth, 3), scale, 3));
    }
    await page.close();
  }
});
