// The client of key_to_screen.py: from a key typed through the X server to
// the change it makes to a window's pixels, as the X server reports it.
import {spawn} from 'node:child_process';
import path from 'node:path';
import readline from 'node:readline';
import {fileURLToPath} from 'node:url';
import {atEnd, waitFor} from './harness.mjs';

const kProbe = path.join(path.dirname(fileURLToPath(import.meta.url)), 'key_to_screen.py');

// The probe on X server `display`: {find(text), focus(window, page),
// key(window, keyName), stop()}; find waits (with the tests' deadline) for a
// top-level window whose name holds `text` and gives its id; focus gives the
// window the keyboard and waits until its page has it (a key sent before
// the browser has taken the focus in may be lost); key gives the
// milliseconds, or null when the window did not change within the probe's
// 5 s.
export async function startProbe(display) {
  const probe = spawn('/usr/bin/python3', [kProbe], {env: {...process.env, DISPLAY: display},
                                                     stdio: ['pipe', 'pipe', 'inherit']});
  const stop = () => probe.exitCode === null && probe.signalCode === null && probe.kill();
  atEnd(stop);
  const lines = readline.createInterface({input: probe.stdout})[Symbol.asyncIterator]();
  const ask = async command => {
    probe.stdin.write(command + '\n');
    const {value, done} = await lines.next();
    if (done) throw new Error(`key_to_screen.py ended at "${command}"`);
    return value;
  };
  return {
    find: text => waitFor(`a window named "${text}"`, () => ask(`find ${text}`), id => id !== 'none'),
    focus: async (window, page) => {
      await ask(`focus ${window}`);
      await waitFor('the page to have the keyboard', () => page.evaluate(() => document.hasFocus()), has => has);
    },
    key: async (window, key) => {
      const answer = await ask(`key ${window} ${key}`);
      if (answer === 'timeout') return null;
      if (!/^[0-9.]+$/.test(answer)) throw new Error(`key ${key} to window ${window}: ${answer}`);
      return Number(answer);
    },
    stop,
  };
}
