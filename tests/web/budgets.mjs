// What the page costs, in Chromium from a local server, each figure
// the median of five measurements (nine for the first frame, eighteen where
// nine say it fails), most of them beside a page that does only
// the least of the same in plain script (floor_pages.mjs), measured in the
// same run, browser and server:
//
//   node tests/web/budgets.mjs <dist/web>
//
// The browser runs on two cores (this script pins itself, and so the browser
// it starts, to the first two it may use), the server sends text and the
// module brotli-encoded.
// - The first frame on screen (first contentful paint), beside a page that
//   draws one frame from its own script: a first visit (a new profile), a
//   repeat visit (through the page's worker), and offline (the server
//   stopped: through the worker), each on loopback and on a network of
//   40 ms round trip and 10 Mbit/s each way as Chromium emulates it for the
//   page and its worker. Budget 1.2 times the one-frame page's.
// - The bytes the page loads (uncompressed, and as sent).
// - A key at the move prompt, from the key event to its drawing on the
//   canvas, at 1x, at 2x under the monitor's glass and on a phone at its
//   sharp factor.
// - A key at the move prompt typed through an X server (Xvfb) to the
//   browser's window changed on screen (key_to_screen.py), beside a page
//   that echoes a key on a canvas (budget 1.5 times its figure).
// - Idle: the CPU time the page's renderer process takes in 10 s of the
//   title blinking, beside a page that blinks a block of the cursor's size
//   (budget 1.1 times its figure), and that the page wakes once a blink.
// It prints each figure and its budget. A figure over its budget is reported
// (OVER) and does not fail the run: on a shared or slow machine the figures
// say more about the machine than about the page; a first frame or idle
// work over 1.5 times the plain page's fails it (FAIL), as does a page woken
// more than once a blink, or a run that cannot measure (the browser does
// not start, the page or this script fails).
import fs from 'node:fs';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import {check, failureCount, grab, kDeadlineMs, launch, mirroredRows, openPage, readGolden, run, sameCells, serve,
        sleep, waitFor} from './harness.mjs';
import {kBlinkOnly, kKeyEcho, kOneFrame} from './floor_pages.mjs';
import {startProbe} from './key_to_screen.mjs';
import {startXvfb} from './xvfb.mjs';
import {rendererOf, threadMilliseconds} from './renderer_cpu.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');
const kRuns = 5;
// A first paint is timed in steps of 4 ms and comes on a frame, 16 ms
// apart, against about 50 ms for the one-frame page: one late frame in a
// median of five moved a ratio past 1.5 on a loaded machine. Nine visits of
// each kind keep a single late frame out of the median.
const kFirstFrameRuns = 9;
// Past this many times the floor page's figure, a ratio fails the run.
const kFailRatio = 1.5;
const kSlowNetwork = {download: 10e6 / 8, upload: 10e6 / 8, latency: 40};

// The first two cores of those this process may use, for it and all it
// starts.
function pinToTwoCores() {
  const allowed = /Cpus_allowed_list:\s*(\S+)/.exec(fs.readFileSync('/proc/self/status', 'utf8'))[1];
  const cores = allowed.split(',').flatMap(range => {
    const [first, last = first] = range.split('-').map(Number);
    return Array.from({length: last - first + 1}, (_, i) => first + i);
  });
  const two = cores.slice(0, 2).join(',');
  execFileSync('taskset', ['--all-tasks', '--pid', '--cpu-list', two, String(process.pid)], {stdio: 'ignore'});
  return two;
}
// A key at the move prompt, ten times ('1' typed, then Backspace): from the
// event to its return, by which the module has drawn the echo.
async function keyTimes(page) {
  const keys = [];
  for (let i = 0; i < 5; ++i) {
    for (const key of ['1', 'Backspace']) {
      keys.push(await page.evaluate(key => {
        const start = performance.now();
        window.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
        return performance.now() - start;
      }, key));
    }
  }
  return keys;
}
const median = values => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const all = values => values.map(v => v.toFixed(2)).join(', ');
let over = 0;
function report(name, values, unit, budget, atMost = false) {
  const m = median(values);
  const ok = atMost ? m <= budget : m < budget;
  if (!ok) ++over;
  console.log(`${ok ? 'ok  ' : 'OVER'} ${name}: median ${m.toFixed(2)} ${unit} (budget ${atMost ? '<=' : '<'} ${budget}; ` +
              `all ${all(values)})`);
}
// A figure beside the floor page's: within `budget` times its median, ok;
// beyond, reported; beyond `failAbove` times, a failure. The ratio.
function reportRatio(name, values, floor, unit, budget, failAbove = kFailRatio) {
  const ratio = median(values) / median(floor);
  const text = `${name}: ${ratio.toFixed(2)}x (budget ${budget}x): median ${median(values).toFixed(2)} ${unit} ` +
               `beside ${median(floor).toFixed(2)} ${unit} (all ${all(values)}; beside ${all(floor)})`;
  if (ratio > failAbove) {
    check(text, false, `over ${failAbove}x`);
  } else {
    if (ratio > budget) ++over;
    console.log(`${ratio <= budget ? 'ok  ' : 'OVER'} ${text}`);
  }
  return ratio;
}

// The network as slow for the service workers of a profile as for its
// pages: the browser emulates it for each target apart, and a worker's own
// fetches are its own. (A worker is its own target from its registration
// on, before its first fetch.)
function slowWorkers(context, network) {
  context.on('targetcreated', async target => {
    if (target.type() !== 'service_worker') return;
    const session = await target.createCDPSession();
    // Without the domain on, the worker's fetches go at full speed.
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', {
      offline: false, latency: network.latency, downloadThroughput: network.download, uploadThroughput: network.upload,
    });
  });
}

// When the page's first frame reached the screen, from the start of its
// navigation.
const firstPaint = page => page.waitForFunction(
    () => performance.getEntriesByName('first-contentful-paint')[0]?.startTime,
    {timeout: kDeadlineMs}).then(handle => handle.jsonValue());

// From the title to a game's move prompt. Under the monitor's glass, with
// the glass off (F2): the screen is read by its plain dots.
async function toMovePrompt(page, glass = false) {
  for (const key of [...(glass ? ['F2'] : []), ' ', 'R', 'U', 'N', 'Enter', ' ']) await page.keyboard.press(key);
  const board = readGolden('board');
  await waitFor('the move prompt', () => grab(page), shot => shot?.uniform && sameCells(shot, board, 13, 0, 42),
                {describe: shot => `scale ${shot?.scale}, uniform ${shot?.uniform}`});
}

await run(async () => {
  const cores = pinToTwoCores();
  console.log(`     Chromium on cores ${cores}; the server sends brotli`);
  const server = await serve(root, {extra: {...kOneFrame, 'floor/key-echo.html': kKeyEcho}, compress: true});
  const game = server.url, floor = server.url + 'floor/one-frame.html';
  const chromium = await launch();
  // The browser's own first page, and its first profile, cost it more than
  // any later one, whatever the page: that is not the game's to count.
  const warmUp = await chromium.browser.createBrowserContext();
  for (const address of [floor, game]) await (await openPage(warmUp, address)).close();
  await warmUp.close();

  // Each round: both pages in profiles of their own, which start empty;
  // which of the two goes first alternates.
  const networks = [['loopback', null], ['40 ms, 10 Mbit/s', kSlowNetwork]];
  const visits = ['first visit', 'repeat visit', 'offline'];
  const times = {};
  for (const [net] of networks) for (const visit of visits) times[`${visit}, ${net}`] = {game: [], floor: []};
  const bytes = [], sent = [];
  const rounds = async count => {
    for (let i = 0; i < count; ++i) {
      for (const [net, network] of networks) {
        const pages = i % 2 ? [['floor', floor], ['game', game]] : [['game', game], ['floor', floor]];
        const contexts = await Promise.all(pages.map(() => chromium.browser.createBrowserContext()));
        if (network) for (const context of contexts) slowWorkers(context, network);
        const visit = async (name, each) => {
          for (const [[which, address], context] of pages.map((p, k) => [p, contexts[k]])) {
            const page = await openPage(context, address, {network});
            times[`${name}, ${net}`][which].push(await firstPaint(page));
            await each?.(which, page);
            await page.close();
          }
        };
        await visit('first visit', async (which, page) => {
          if (which === 'game' && !network) {
            const files = await page.evaluate(() => [performance.getEntriesByType('navigation')[0],
                                                     ...performance.getEntriesByType('resource')]
                                                        .map(r => ({name: r.name, size: r.transferSize})));
            const ours = files.filter(f => f.name.startsWith(game));
            const file = f => path.join(root, new URL(f.name).pathname.slice(1) || 'index.html');
            bytes.push(ours.filter(f => fs.existsSync(file(f))).reduce((sum, f) => sum + fs.statSync(file(f)).size, 0) / 1024);
            sent.push(ours.reduce((sum, f) => sum + f.size, 0) / 1024);
          }
          // The worker has its cache filled once it controls the page.
          await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: kDeadlineMs});
        });
        // Measured as they should be: through the worker.
        const throughWorker = name => async (which, page) => {
          if (!await page.evaluate(() => navigator.serviceWorker.controller !== null)) {
            check(`the ${which} page's ${name} (${net}) came through its worker`, false, 'no worker controls it');
          }
        };
        await visit('repeat visit', throughWorker('repeat visit'));
        await server.stop();
        await visit('offline', throughWorker('offline visit'));
        await server.start();
        await Promise.all(contexts.map(context => context.close()));
      }
    }
  };
  await rounds(kFirstFrameRuns);
  // A case over the failing ratio is measured again as long as before and
  // judged on all its visits: in one run on a busy two-core machine a repeat
  // visit's median of nine came to 1.56x while every other case stayed
  // within 1.2x.
  const suspect = Object.keys(times).filter(name => median(times[name].game) / median(times[name].floor) > kFailRatio);
  if (suspect.length) {
    console.log(`     over ${kFailRatio}x after ${kFirstFrameRuns} visits: ${suspect.join('; ')}; ` +
                `${kFirstFrameRuns} more of each`);
    await rounds(kFirstFrameRuns);
  }
  const ratios = {};
  for (const [name, {game, floor}] of Object.entries(times)) {
    ratios[name] = reportRatio(`the first frame on screen, ${name}`, game, floor, 'ms', 1.2);
  }
  report('bytes loaded (HTML, script and module), uncompressed', bytes, 'KB', 600, true);
  console.log(`     as sent: median ${median(sent).toFixed(2)} KB (all ${all(sent)})`);
  console.log('     | visit | loopback | 40 ms, 10 Mbit/s |');
  console.log('     | --- | --- | --- |');
  for (const visit of visits) {
    console.log(`     | ${visit} | ` + networks.map(([net]) => {
      const {game, floor} = times[`${visit}, ${net}`];
      return `${median(game).toFixed(0)} ms beside ${median(floor).toFixed(0)} ms: ${ratios[`${visit}, ${net}`].toFixed(2)}x`;
    }).join(' | ') + ' |');
  }

  // A key at the move prompt: the event is handled, and the module draws
  // the echo before the dispatch returns. At 1x, and at 2x under the
  // monitor's glass (?crt), where every changed piece is composed with it,
  // on again (F2) for the keys.
  for (const [name, address, view] of [['', game, {}],
                                       [' at 2x under the glass (?crt)', game + '?crt', {width: 1400, height: 900}]]) {
    const glass = address !== game;
    const page = await openPage(chromium.browser, address, view);
    await toMovePrompt(page, glass);
    if (glass) {
      await page.keyboard.press('F2');
      await waitFor('the glass on again', () => grab(page), shot => !shot.uniform,
                    {describe: shot => `uniform ${shot.uniform}`});
    }
    report(`a key at the move prompt${name}, handled and drawn`, await keyTimes(page), 'ms', 1);
    await page.close();
  }
  // The same on a phone upright at its sharp factor: the monitor 1170 x 749
  // device pixels, 1.83 per dot, each change composed by area weighting.
  // The prompt is waited for in the page's text, the picture being no whole
  // scale of the dots.
  {
    const page = await openPage(chromium.browser, game, {width: 390, height: 844, dpr: 3, mobile: true, sharp: true});
    for (const key of [' ', 'R', 'U', 'N', 'Enter', ' ']) await page.keyboard.press(key);
    const prompt = async () => [(await mirroredRows(page))[13],
                                await page.evaluate(() => document.querySelector('canvas.monitor').width)];
    await waitFor('the move prompt', prompt, ([text, width]) => text && text.includes('[G]iveUp') && width === 1170);
    report('a key at the move prompt on a phone upright (sharp, 1170 x 749), handled and drawn', await keyTimes(page),
           'ms', 1);
    await page.close();
  }

  // A key to its pixels on screen: typed through the X server (XTest) into
  // a Chromium with windows on an Xvfb, until the X server reports a change
  // to the window's pixels (DAMAGE), at the move prompt beside the key echo
  // page, each in a window of its own side by side, taking turns.
  {
    const {display} = await startXvfb('1700x700x24');
    const headed = await launch({display});
    const probe = await startProbe(display);
    const windows = [];
    for (const [address, name, left] of [[game, '15 puzzle', 0], [server.url + 'floor/key-echo.html', 'key echo', 840]]) {
      const page = await openPage(await headed.browser.createBrowserContext(), address);
      const session = await page.createCDPSession();
      const {windowId} = await session.send('Browser.getWindowForTarget');
      await session.send('Browser.setWindowBounds', {windowId, bounds: {left, top: 0, width: 820, height: 680}});
      if (address === game) await toMovePrompt(page);
      await page.evaluate(() => {
        window.uzu15KeyDowns = 0;
        window.addEventListener('keydown', () => ++window.uzu15KeyDowns, true);
      });
      windows.push({page, window: await probe.find(name), times: []});
    }
    // An X key that Chromium's window lets pass now and then is typed again;
    // one that reaches the page and changes nothing on screen is a fault.
    const keyToScreen = async ({page, window}, key) => {
      for (let attempt = 0; attempt < 3; ++attempt) {
        const before = await page.evaluate(() => window.uzu15KeyDowns);
        const ms = await probe.key(window, key);
        if (ms !== null) return ms;
        if (await page.evaluate(() => window.uzu15KeyDowns) !== before) {
          throw new Error(`${key} reached ${page.url()} and changed nothing on screen`);
        }
        await probe.focus(window, page);
      }
      throw new Error(`${key} never reached ${page.url()}`);
    };
    for (let i = 0; i < kRuns; ++i) {
      for (const w of windows) {
        await probe.focus(w.window, w.page);
        for (const key of ['1', 'BackSpace']) w.times.push(await keyToScreen(w, key));
      }
    }
    const board = readGolden('board');
    check('the keys typed through the X server reached the game and left its prompt as it was',
          sameCells(await grab(windows[0].page), board, 13, 0, 42));
    reportRatio('a key at the move prompt to its pixels on screen', windows[0].times, windows[1].times, 'ms', 1.5,
                Infinity);
    probe.stop();
    await headed.close();
  }

  // Idle: the title's cursor blinking, nothing else, beside the plain blink,
  // both at once over five spans of 10 s: the CPU time of each one's
  // renderer process, all threads, and where it went: its main thread
  // (script, style, layout, paint), its compositor thread and the rest, as
  // the scheduler counts them (the browser's own main-thread figure counts
  // its tasks alone). The page's timers and drawings are counted: a wait cut
  // short wakes it again before the blink.
  const idle = [];
  // Each in a profile, so a window, of its own: a page behind another in
  // the same window is hidden, its timers slowed. (The plain blink at its
  // own address: as a data: address it takes no options.)
  for (const [address, options] of [[game, {}], [kBlinkOnly, {sharp: true}]]) {
    const page = await openPage(await chromium.browser.createBrowserContext(), address, options);
    idle.push({page, renderer: await rendererOf(page), cpu: [], threads: {main: [], Compositor: [], others: []}});
  }
  await idle[0].page.evaluate(() => {
    window.uzu15Wakes = 0;
    window.uzu15Puts = 0;
    const setTimer = window.setTimeout, put = CanvasRenderingContext2D.prototype.putImageData;
    window.setTimeout = (...args) => (++window.uzu15Wakes, setTimer(...args));
    CanvasRenderingContext2D.prototype.putImageData = function(...args) {
      ++window.uzu15Puts;
      return put.apply(this, args);
    };
  });
  const visible = await Promise.all(idle.map(({page}) => page.evaluate(() => document.visibilityState)));
  check('both idle pages are visible, their timers unthrottled', visible.every(v => v === 'visible'), visible.join());
  await sleep(1500);
  for (let i = 0; i < kRuns; ++i) {
    const start = idle.map(p => threadMilliseconds(p.renderer));
    await sleep(10000);
    for (const [k, p] of idle.entries()) {
      const spent = {main: 0, Compositor: 0, others: 0};
      for (const [name, ms] of Object.entries(threadMilliseconds(p.renderer))) {
        spent[name === 'main' || name === 'Compositor' ? name : 'others'] += ms - (start[k][name] || 0);
      }
      p.cpu.push(spent.main + spent.Compositor + spent.others);
      for (const name in spent) p.threads[name].push(spent[name]);
    }
  }
  const counts = await idle[0].page.evaluate(() => ({wakes: window.uzu15Wakes, puts: window.uzu15Puts}));
  check(`the blinking title wakes once a blink (${counts.wakes} timers for ${counts.puts} drawings)`,
        counts.puts >= kRuns && counts.wakes <= counts.puts + 1, JSON.stringify(counts));
  reportRatio('CPU time in 10 s of the blinking title, its renderer process', idle[0].cpu, idle[1].cpu, 'ms', 1.1);
  for (const name in idle[0].threads) {
    console.log(`     ${name === 'main' ? 'its main thread' : name === 'others' ? 'its other threads' : `its ${name} thread`}: ` +
                `median ${median(idle[0].threads[name]).toFixed(2)} ms (all ${all(idle[0].threads[name])}); ` +
                `the plain blink's ${median(idle[1].threads[name]).toFixed(2)} ms (all ${all(idle[1].threads[name])})`);
  }
  for (const {page} of idle) await page.browserContext().close();
  console.log(`${over} figure(s) over budget: reported, not failing the run; ` +
              `${failureCount()} failing (a ratio over ${kFailRatio}x, or a check)`);
});
