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
