// A desktop's screen reader on a private X server, for the page under a real
// one: a session bus of its own, the accessibility (AT-SPI) bus on it,
// speech-dispatcher with espeak-ng playing into ALSA's null device, and
// Debian's Orca, whose debug log (written a line at a time by
// orca_logged.py) tells what it said. Everything lives in one temporary
// folder and is stopped when the test ends (harness.mjs: run).
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';
import {atEnd, waitFor} from '../harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

// A child process, stopped at the end: asked first, then told.
function start(command, args, env, log) {
  const out = fs.openSync(log, 'w');
  const child = spawn(command, args, {env, stdio: ['ignore', out, out]});
  fs.closeSync(out);
  atEnd(async () => {
    if (child.exitCode !== null || child.signalCode !== null) return;
    const gone = new Promise(resolve => child.once('exit', resolve));
    child.kill('SIGTERM');
    const timer = setTimeout(() => child.kill('SIGKILL'), 5000);
    await gone;
    clearTimeout(timer);
  });
  return child;
}

const exists = file => () => fs.existsSync(file);

// Everything Orca said since the log began, one utterance an entry. Its log
// lines start with a time; an utterance may hold line breaks of its own.
export function spoken(log) {
  const text = fs.existsSync(log) ? fs.readFileSync(log, 'utf8') : '';
  const entries = text.split(/\n(?=\d\d:\d\d:\d\d\.\d+ - )/);
  return entries.map(entry => entry.match(/^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '([\s\S]*)'(\{[^\n]*\})?\s*$/))
      .filter(m => m).map(m => m[1]);
}

// Starts the session on X display `display`: {env, log, heard()}, env being
// what a program needs to be seen by the screen reader.
export async function startScreenReader(display) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'uzu15-orca-'));
  atEnd(() => fs.rmSync(dir, {recursive: true, force: true}));
  const run = path.join(dir, 'run'), home = path.join(dir, 'home');
  for (const d of [run, home, path.join(run, 'speech-dispatcher')]) fs.mkdirSync(d, {recursive: true, mode: 0o700});
  const env = {
    PATH: process.env.PATH, LANG: 'C.UTF-8', DISPLAY: display, HOME: home, XDG_RUNTIME_DIR: run,
    XDG_CONFIG_HOME: path.join(dir, 'config'), XDG_DATA_HOME: path.join(dir, 'data'),
    XDG_CACHE_HOME: path.join(dir, 'cache'),
  };

  // The session bus, its address written on fd 3 once it listens.
  const addressFile = path.join(dir, 'bus-address');
  const busOut = fs.openSync(addressFile, 'w');
  const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=3'],
                    {env, stdio: ['ignore', 'ignore', 'ignore', busOut]});
  fs.closeSync(busOut);
  atEnd(() => bus.exitCode === null && bus.signalCode === null && bus.kill());
  await waitFor('the session bus', () => fs.readFileSync(addressFile, 'utf8'), text => text.includes('\n'),
                {timeout: 10000});
  env.DBUS_SESSION_BUS_ADDRESS = fs.readFileSync(addressFile, 'utf8').trim();

  // The accessibility bus, announced on the session bus and on the X root
  // window, where Chromium and Orca look for it.
  start('/usr/libexec/at-spi-bus-launcher', ['--launch-immediately'], env, path.join(dir, 'at-spi.log'));

  // speech-dispatcher of its own: its socket where Orca's client looks for
  // it, sound into ALSA's null device, espeak-ng the voice.
  const config = path.join(dir, 'speechd');
  fs.cpSync('/etc/speech-dispatcher', config, {recursive: true});
  const conf = path.join(config, 'speechd.conf');
  fs.writeFileSync(conf, fs.readFileSync(conf, 'utf8') + '\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n');
  fs.writeFileSync(path.join(home, '.asoundrc'), 'pcm.!default { type null }\n');
  const socket = path.join(run, 'speech-dispatcher', 'speechd.sock');
  start('speech-dispatcher', ['-s', '-t', '0', '-C', config, '-c', 'unix_socket', '-S', socket,
                              '-P', path.join(dir, 'speechd.pid'), '-L', path.join(dir, 'speechd-logs')],
        env, path.join(dir, 'speechd.out'));
  env.SPEECHD_ADDRESS = `unix_socket:${socket}`;
  await waitFor('speech-dispatcher\'s socket', exists(socket), Boolean, {timeout: 10000});

  const log = path.join(dir, 'orca.log');
  const orca = start(path.join(here, 'orca_logged.py'), [log, path.join(dir, 'orca-prefs')], env,
                     path.join(dir, 'orca.out'));
  await waitFor('Orca switched on', () => orca.exitCode === null ? spoken(log) : ['exited'],
                said => said.includes('Screen reader on.') || said.includes('exited'), {timeout: 30000});
  if (orca.exitCode !== null) throw new Error(`Orca exited: ${fs.readFileSync(path.join(dir, 'orca.out'), 'utf8')}`);
  return {env, log, heard: () => spoken(log)};
}
