// The page's windows as the shared layer places them, in headless Chromium:
//
//   node tests/web/window_test.mjs <dist/web>
//
// F11 typed while the help window is open is the page's full screen (the
// page is the main window), and the help window follows the monitor's scale
// when the viewport changes; a page whose browser gives no canvas says so
// instead of starting. Each case prints ok or FAIL with what it saw; the
// exit status is the number of failures.
import path from 'node:path';
import {check, launch, openPage, run, serve, type} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');

// Waits up to 10 s for `predicate` (run in the page) to hold; false if it
// never does.
async function waitFor(page, predicate, arg) {
  return page.waitForFunction(predicate, {timeout: 10000}, arg).then(() => true, () => false);
}

// Where the two canvases stand, in CSS pixels, and their device-pixel sizes.
const canvases = () => Array.from(document.querySelectorAll('#screen canvas')).map(c => {
  const r = c.getBoundingClientRect();
  return {kind: c.className, hidden: c.hidden, left: r.left, top: r.top, width: c.width, height: c.height};
});

await run(async () => {
  const {url} = await serve(root);
  const chromium = await launch();
  {
    const page = await openPage(chromium.browser, url, {width: 800, height: 600});
    await type(page, ' HELP\r');
    const open = await waitFor(page, () => {
      const help = document.querySelector('canvas.window');
      return help && !help.hidden && help.width === 376;
    });
    check('HELP opens the help window at 1x', open);

    await page.keyboard.press('F11');
    const full = await waitFor(page, () => document.fullscreenElement === document.documentElement);
    check('F11 with the help window open: the page in full screen', full);
    const helpKept = await page.evaluate(() => !!document.querySelector('canvas.window:not([hidden])'));
    check('F11 makes no key: the help window stays open', helpKept);

    // The monitor takes the largest scale the viewport holds; the help
    // window follows it, centred over the monitor's picture.
    await page.setViewport({width: 1400, height: 900, deviceScaleFactor: 1});
    const followed = await waitFor(page, () => {
      const help = document.querySelector('canvas.window');
      return help && help.width === 752 && document.querySelector('canvas.monitor').width === 1280;
    });
    const [monitor, help] = (await page.evaluate(canvases)).sort((a, b) => (a.kind === 'monitor' ? -1 : 1));
    check('a larger viewport: the help window follows the monitor to 2x', followed,
          JSON.stringify([monitor, help]));
    check('the help window stands centred over the monitor',
          help.left - monitor.left === 132 * 2 && help.top - monitor.top === 101 * 2,
          JSON.stringify([monitor, help]));

    await page.keyboard.press('F11');
    const left = await waitFor(page, () => document.fullscreenElement === null);
    check('F11 again leaves full screen', left);
    check('no page errors', page.uzu15Errors.length === 0, page.uzu15Errors.join('; '));
    await page.close();
  }
  {
    // A browser that gives no canvas context (as where canvases are blocked).
    const page = await chromium.browser.newPage();
    await page.evaluateOnNewDocument(() => {
      HTMLCanvasElement.prototype.getContext = () => null;
    });
    await page.goto(url);
    const failed = await waitFor(page, () => document.documentElement.dataset.machine === 'failed');
    const message = await page.evaluate(() => document.getElementById('message').textContent);
    check('no canvas: the page says the game cannot start', failed && /cannot start/.test(message), message);
    const drawn = await page.evaluate(() => window.uzu15FirstFrameMs !== undefined);
    check('no canvas: nothing was drawn', !drawn);
    await page.close();
  }
});
