// What the page costs, in headless Chromium from a local server, each the
// median of five measurements:
//
//   node tests/web/budgets.mjs <dist/web>
//
// - from the start of the page's load to the title's first frame on the
//   canvas (beside a page that only draws one frame), and the bytes the page
//   loads (uncompressed);
// - a key at the move prompt, from the key event to its drawing on the canvas;
// - the time the page's renderer works in 10 s of the title blinking.
// It prints the numbers and each budget; the exit status is the number of
// budgets exceeded.
import fs from 'node:fs';
import path from 'node:path';
import {launch, openPage, serve, sleep} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');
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
const {server, url} = await serve(root, {extra: {'one-frame.html': oneFrame}});
const chromium = await launch();
try {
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
  // the echo before the dispatch returns.
  {
    const page = await openPage(chromium.browser, url);
    for (const key of [' ', 'R', 'U', 'N', 'Enter', ' ']) await page.keyboard.press(key);
    await sleep(300);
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
    report('a key at the move prompt, handled and drawn', keys, 'ms', 1);
    await page.close();
  }

  // Idle: the title's cursor blinking, nothing else. The time the page's
  // renderer spends on its main thread (the process's own CPU time as the
  // browser reports it is too coarse, in 10 ms ticks). For comparison, a page
  // that only blinks a block of the same size on a canvas of the same size,
  // in plain script.
  const blinkOnly = 'data:text/html,' + encodeURIComponent(
      '<body style="margin:0;background:#000"><canvas width=640 height=410></canvas><script>' +
      'const c=document.querySelector("canvas").getContext("2d"),b=new Uint8ClampedArray(512);let on=0;' +
      'window.uzu15FirstFrameMs=performance.now();' +
      'setInterval(()=>{on^=1;b.fill(on*255);for(let i=3;i<512;i+=4)b[i]=255;' +
      'c.putImageData(new ImageData(b,8,16),4,96)},500)</script>');
  for (const [name, address] of [['the blinking title', url], ['a plain-script blink (comparison)', blinkOnly]]) {
    const page = await openPage(chromium.browser, address);
    const session = await page.createCDPSession();
    await session.send('Performance.enable');
    const busy = async () => (await session.send('Performance.getMetrics')).metrics.find(m => m.name === 'TaskDuration').value;
    await sleep(1500);
    const idle = [];
    for (let i = 0; i < 5; ++i) {
      const before = await busy();
      await sleep(10000);
      idle.push((await busy() - before) * 1000);
    }
    if (address === url) {
      report(`renderer main-thread time in 10 s of ${name}`, idle, 'ms', 20, true);
    } else {
      console.log(`     ${name}: median ${median(idle).toFixed(2)} ms (all ${idle.map(v => v.toFixed(2)).join(', ')})`);
    }
    await page.close();
  }
} finally {
  await chromium.close();
  server.close();
}
process.exit(exceeded);
