// A private X server for the tests that need a browser with a window (an X
// keyboard, an input method): Xvfb on a display it picks itself.
import {spawn} from 'node:child_process';
import readline from 'node:readline';
import {atEnd} from './harness.mjs';

// Starts Xvfb; {display (":N"), stop()}. It is stopped when the test ends
// (harness.mjs: run) if not before.
export async function startXvfb(screen = '1280x1024x24') {
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', screen, '-nolisten', 'tcp'],
                     {stdio: ['ignore', 'pipe', 'pipe']});
  let log = '';
  xvfb.stderr.on('data', data => { log += data; });
  const number = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`Xvfb did not start within 10 s: ${log}`)), 10000);
    xvfb.on('error', error => { clearTimeout(timer); reject(error); });
    readline.createInterface({input: xvfb.stdout}).once('line', line => { clearTimeout(timer); resolve(line.trim()); });
  });
  const stop = () => xvfb.exitCode === null && xvfb.signalCode === null && xvfb.kill();
  atEnd(stop);
  return {display: `:${number}`, stop};
}
