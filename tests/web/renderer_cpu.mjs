// The CPU time of the renderer process that runs a page, as Linux's
// scheduler counts it (to the nanosecond: the browser's own figure comes in
// 10 ms ticks).
import fs from 'node:fs';
import {waitFor} from './harness.mjs';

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
export function cpuMilliseconds(pid) {
  return Object.values(threadMilliseconds(pid)).reduce((sum, ms) => sum + ms, 0);
}
// The same by thread: 'main' for the process's main thread (Blink's, in a
// renderer), the others by their names (Compositor, ThreadPoolForegroundWorker
// and the like, as Linux keeps them: cut to 15 characters), those of one name
// added up. A thread that ends between two readings takes its time with it.
export function threadMilliseconds(pid) {
  const threads = {};
  try {
    for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
      try {
        const name = tid === String(pid) ? 'main' : fs.readFileSync(`/proc/${pid}/task/${tid}/comm`, 'utf8').trim();
        const ms = Number(fs.readFileSync(`/proc/${pid}/task/${tid}/schedstat`, 'utf8').split(' ')[0]) / 1e6;
        threads[name] = (threads[name] || 0) + ms;
      } catch {
        // The thread ended as it was read.
      }
    }
  } catch {
    // The process is gone.
  }
  return threads;
}
// The renderer process that runs a page: the one whose CPU time grows while
// the page is made to spin, by 150 ms at least and more than twice any
// other's. On a busy machine the page gets less of the processor, so it
// spins until then.
export async function rendererOf(page) {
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
