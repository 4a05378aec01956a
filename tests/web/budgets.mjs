// What the page costs, in headless Chromium from a local server, each the
// median of five measurements:
//
//   node tests/web/budgets.mjs <dist/web>
//
// - from the start of the page's load to the title's first frame on the
//   canvas, and the bytes the page loads (uncompressed);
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

const {server, url} = await serve(root);
const chromium = await launch();
try {
  const loads = [], bytes = [];
  for (let i = 0; i < 5; ++i) {
    const page = await openPage(chromium.browser, url);
    loads.push(await page.evaluate(() => window.uzu15FirstFrameMs));
    const names = await page.evaluate(() => performance.getEntriesByType('resource').map(r => r.name));
    const files = ['index.html', ...names.map(n => new URL(n).pathname.slice(1)).filter(n => fs.existsSync(path.join(root, n)))];
    bytes.push(files.reduce((sum, f) => sum + fs.statSync(path.join(root, f)).size, 0) / 1024);
    await page.close();
  }
  report('page load to the title\'s first frame', loads, 'ms', 150);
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
