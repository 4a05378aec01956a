// What the page costs, in headless Chromium from a local server, each the
// median of five measurements:
//
//   node tests/web/budgets.mjs <dist/web>
//
// - from the start of the page's load to the title's first frame on the
//   canvas (beside a page that only draws one frame), and the bytes the page
//   loads (uncompressed);
// - a key at the move prompt, from the key event to its drawing on the canvas,
//   at 1x, at 2x under the monitor's glass and on a phone at its sharp
//   factor;
// - the CPU time the page's renderer process takes in 10 s of the title
//   blinking, and how much of it its main thread works.
// It prints the numbers and each budget. A figure over its budget is
// reported (OVER) and does not fail the run: on a shared or slow machine the
// figures say more about the machine than about the page. A run that cannot
// measure (the browser does not start, the page or this script fails) exits
// non-zero.
import fs from 'node:fs';
import path from 'node:path';
import {grab, launch, mirroredRows, openPage, readGolden, run, sameCells, serve, sleep, waitFor} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');
// Chromium's renderer processes, by process id.
function rendererProcesses() {
  return fs.readdirSync('/proc').filter(pid => {
    try {
      return /^\d+$/.test(pid) && fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer');
    } catch {
      return false;
    }
  });
}
// A process's CPU time so far, all its threads, in milliseconds; 0 once gone.
function cpuMilliseconds(pid) {
  try {
    return fs.readdirSync(`/proc/${pid}/task`).reduce(
        (sum, tid) => sum + Number(fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]) / 1e6, 0);
  } catch {
    return 0;
  }
}
// The renderer process that runs a page: the one whose CPU time grows while
// the page is made to spin, by 150 ms at least and more than twice any
// other's. On a busy machine the page gets less of the processor, so it
// spins until then.
async function rendererOf(page) {
  const pids = rendererProcesses(), before = pids.map(cpuMilliseconds);
  const grew = await waitFor('a renderer process taking the CPU time of the page\'s spin', async () => {
    await page.evaluate(() => {
      for (const end = performance.now() + 100; performance.now() < end;);
    });
    return pids.map((pid, i) => cpuMilliseconds(pid) - before[i]);
  }, grew => {
    const [first, second = 0] = [...grew].sort((a, b) => b - a);
    return first >= 150 && first > 2 * second;
  }, {timeout: 60000});
  return pids[grew.indexOf(Math.max(...grew))];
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
let exceeded = 0;
function report(name, values, unit, budget, atMost = false) {
  const m = median(values);
  const ok = atMost ? m <= budget : m < budget;
  if (!ok) ++exceeded;
  console.log(`${ok ? 'ok  ' : 'OVER'} ${name}: median ${m.toFixed(2)} ${unit} (budget ${atMost ? '<=' : '<'} ${budget}; ` +
              `all ${values.map(v => v.toFixed(2)).join(', ')})`);
}

// For comparison, what the same browser and server take for a page that
// draws one frame of the monitor's size from a script of its own.
const oneFrame = '<!DOCTYPE html><body style="margin:0;background:#000"><canvas width=640 height=410></canvas><script>' +
    'const b=new Uint8ClampedArray(640*410*4);for(let i=3;i<b.length;i+=4)b[i]=255;' +
    'document.querySelector("canvas").getContext("2d").putImageData(new ImageData(b,640,410),0,0);' +
    'window.uzu15FirstFrameMs=performance.now()</script>';
await run(async () => {
  const {url} = await serve(root, {extra: {'one-frame.html': oneFrame}});
  const chromium = await launch();
  const loads = [], bytes = [], oneFrameLoads = [];
  // The browser's own first page costs it more than any later one, whatever
  // the page: that is not the game's to count.
  await (await openPage(chromium.browser, url + 'one-frame.html')).close();
  for (let i = 0; i < 5; ++i) {
    const page = await openPage(chromium.browser, url);
    loads.push(await page.evaluate(() => window.uzu15FirstFrameMs));
    const names = await page.evaluate(() => performance.getEntriesByType('resource').map(r => r.name));
    const files = ['index.html', ...names.map(n => new URL(n).pathname.slice(1)).filter(n => fs.existsSync(path.join(root, n)))];
    bytes.push(files.reduce((sum, f) => sum + fs.statSync(path.join(root, f)).size, 0) / 1024);
    await page.close();
    const other = await openPage(chromium.browser, url + 'one-frame.html');
    oneFrameLoads.push(await other.evaluate(() => window.uzu15FirstFrameMs));
    await other.close();
  }
  report('page load to the title\'s first frame', loads, 'ms', 150);
  console.log(`     a page drawing one frame from its own script (comparison): median ${median(oneFrameLoads).toFixed(2)} ms ` +
              `(all ${oneFrameLoads.map(v => v.toFixed(2)).join(', ')})`);
  report('bytes loaded (HTML, script and module)', bytes, 'KB', 600);

  // A key at the move prompt: the event is handled, and the module draws
  // the echo before the dispatch returns. At 1x, and at 2x under the
  // monitor's glass (?crt), where every changed piece is composed with it.
  // The glass is off (F2) while the prompt is waited for, since the screen
  // is read by its plain dots, and on again (F2) for the keys.
  for (const [name, address, view] of [['', url, {}],
                                       [' at 2x under the glass (?crt)', url + '?crt', {width: 1400, height: 900}]]) {
    const glass = address !== url;
    const page = await openPage(chromium.browser, address, view);
    for (const key of [...(glass ? ['F2'] : []), ' ', 'R', 'U', 'N', 'Enter', ' ']) await page.keyboard.press(key);
    const board = readGolden('board');
    await waitFor('the move prompt', () => grab(page), shot => shot.uniform && sameCells(shot, board, 13, 0, 42),
                  {describe: shot => `scale ${shot.scale}, uniform ${shot.uniform}`});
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
    const page = await openPage(chromium.browser, url, {width: 390, height: 844, dpr: 3, mobile: true, sharp: true});
    for (const key of [' ', 'R', 'U', 'N', 'Enter', ' ']) await page.keyboard.press(key);
    const prompt = async () => [(await mirroredRows(page))[13],
                                await page.evaluate(() => document.querySelector('canvas.monitor').width)];
    await waitFor('the move prompt', prompt, ([text, width]) => text && text.includes('[G]iveUp') && width === 1170);
    report('a key at the move prompt on a phone upright (sharp, 1170 x 749), handled and drawn', await keyTimes(page),
           'ms', 1);
    await page.close();
  }

  // Idle: the title's cursor blinking, nothing else, over five spans of
  // 10 s. The CPU time of the page's renderer process, all threads, read from
  // Linux's scheduler (to the nanosecond: the browser's own figure comes in
  // 10 ms ticks), and the time the page's main thread worked as the browser
  // counts it. For comparison, a page that only blinks a block of the same
  // size on a canvas of the same size, in plain script.
  const blinkOnly = 'data:text/html,' + encodeURIComponent(
      '<body style="margin:0;background:#000"><canvas width=640 height=410></canvas><script>' +
      'const c=document.querySelector("canvas").getContext("2d"),b=new Uint8ClampedArray(512);let on=0;' +
      'window.uzu15FirstFrameMs=performance.now();' +
      'setInterval(()=>{on^=1;b.fill(on*255);for(let i=3;i<512;i+=4)b[i]=255;' +
      'c.putImageData(new ImageData(b,8,16),4,96)},500)</script>');
  for (const [name, address] of [['the blinking title', url], ['a plain-script blink (comparison)', blinkOnly]]) {
    const page = await openPage(chromium.browser, address);
    const renderer = await rendererOf(page);
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const mainThread = async () => (await session.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value * 1000;
    await sleep(1500);
    const cpu = [], main = [];
    for (let i = 0; i < 5; ++i) {
      const [cpu0, main0] = [cpuMilliseconds(renderer), await mainThread()];
      await sleep(10000);
      cpu.push(cpuMilliseconds(renderer) - cpu0);
      main.push(await mainThread() - main0);
    }
    if (address === url) {
      report(`CPU time in 10 s of ${name}, its renderer process`, cpu, 'ms', 20, true);
      console.log(`     of which its main thread: median ${median(main).toFixed(2)} ms (all ${main.map(v => v.toFixed(2)).join(', ')})`);
    } else {
      console.log(`     ${name}: median ${median(cpu).toFixed(2)} ms (all ${cpu.map(v => v.toFixed(2)).join(', ')}); ` +
                  `its main thread ${median(main).toFixed(2)} ms`);
    }
    await page.close();
  }
  console.log(exceeded ? `${exceeded} figure(s) over budget: reported, not failing the run` : 'every figure within its budget');
});
