// The page under a real screen reader: Debian's Orca, with speech-dispatcher
// and espeak-ng, reading Chromium (a window on an Xvfb of its own, its
// renderer's accessibility on) through the AT-SPI bus of its own session;
// what Orca said is read from its debug log (screen_reader_session.mjs).
//
//   node tests/web/orca/orca_test.mjs <dist/web>
//
// Heard: the title in screen order; after a key the boot screen in order;
// after RUN and a key the board's four rows in order, each row's numbers in
// order, the blank named; a movable tile and Enter as its move, an unmovable
// one as no move; a digit typed at the move prompt adds at most a few
// characters of speech; HELP as a dialog with an OK button, closed by Enter
// on it, the next letter typed reaching the prompt; OFF. Each case prints ok
// or FAIL with what it heard; the exit status is the number of failures.
import fs from 'node:fs';
import path from 'node:path';
import {check, expect, grab, launch, openPage, pickMove, readGolden, run, sameCells, screenReader, serve, type,
        waitFor} from '../harness.mjs';
import {startXvfb} from '../xvfb.mjs';
import {startScreenReader} from './screen_reader_session.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');
const reader = screenReader(), board = readGolden('board');
// Whether `wanted` came in this order in `said` (text as Orca spoke it,
// utterances run together), each after the one before.
function inOrder(said, wanted) {
  let at = -1;
  return wanted.every(w => (at = said.indexOf(w, at + 1)) >= 0);
}

await run(async () => {
  const {display} = await startXvfb('1280x1024x24');
  const orca = await startScreenReader(display);
  const {url} = await serve(root);
  const chromium = await launch({display, env: orca.env, args: ['--force-renderer-accessibility', '--window-size=1000,800']});
  const page = await openPage(chromium.browser, url);
  // What Orca said from `since` (a count of utterances) on, run together.
  const heardSince = since => orca.heard().slice(since).join(' | ');
  // A check on what was heard; what it heard is printed after it, for the
  // log of the run.
  const expectHeard = async (name, since, ready) => {
    const said = await expect(name, () => heardSince(since), ready, said => JSON.stringify(said.slice(-1500)));
    if (said) console.log(`     heard: ${said.slice(0, 1500)}`);
    // Not heard: the events Orca was given meanwhile, to tell why.
    else console.log(fs.readFileSync(orca.log, 'utf8').split('\n').filter(line => /EVENT|SPEECH OUTPUT/.test(line))
                       .slice(-40).map(line => `     orca: ${line.slice(0, 200)}`).join('\n'));
    return said;
  };

  const title = ['このプログラムは', 'このゲームは、４×４マスで', '[H]+[E]+[L]+[P]+[Enter]', 'Hit Any key to Swith-On',
                 'uzu15 - the 15 puzzle in Uzu-BASIC', 'Press any key.'];
  await expectHeard('the title heard in screen order', 0, said => inOrder(said, title));

  let since = orca.heard().length;
  await type(page, ' ');
  await expectHeard('a key boots the machine: the boot screen heard in order', since,
                    said => inOrder(said, ['Recongnized FD Drive', 'UZU-1100 computer', 'Uzu-BASIC Version 1.0',
                                           'Date :', 'OK', 'Type a command, then Enter']));

  since = orca.heard().length;
  await type(page, 'RUN\r ');
  const shot = await waitFor('the board', () => grab(page), shot => shot && sameCells(shot, board, 13, 0, 42));
  const tiles = reader.readBoard(shot);
  const rows = [0, 1, 2, 3].map(r => tiles.slice(4 * r, 4 * r + 4).map(t => t || 'blank').join(' '));
  // (Orca may say the game's announcement after the board: both are
  // waited for, so that nothing of them is heard later, after the digit.)
  await expectHeard(`RUN and a key: the four rows heard in order, the blank named: ${rows.join(' / ')}`, since,
                    said => inOrder(said, rows) && said.includes('Hit Any Key to Start !'));

  // A digit typed at the move prompt: Backspace's "erased" follows it, and
  // what came before that is at most the key's own few characters.
  since = orca.heard().length;
  await type(page, '1');
  await type(page, '\b');
  const erased = await expectHeard('Backspace after a digit heard as "1 erased."', since, said => said.includes('1 erased.'));
  if (erased) {
    const before = erased.slice(0, erased.indexOf('1 erased.'));
    check('the digit typed at the move prompt added at most a few characters of speech',
          before.replace(/[ |]/g, '').length <= 3, JSON.stringify(before));
  }

  const move = pickMove(tiles);
  if (move) {
    since = orca.heard().length;
    await type(page, move.tile + '\r');
    await expectHeard(`${move.tile} and Enter heard as its move`, since,
                      said => said.includes(`${move.tile} moved `) && said.includes('The blank is now at row'));
    const empty = move.after.indexOf('');
    const stuck = move.after.find((t, i) => t && i % 4 !== empty % 4 && Math.floor(i / 4) !== Math.floor(empty / 4));
    since = orca.heard().length;
    await type(page, stuck + '\r');
    await expectHeard(`${stuck} and Enter heard as no move`, since, said => said.includes('Nothing moved.'));
  }

  // HELP: a dialog with an OK button, closed by Enter on that button; the
  // next letter typed reaches the prompt.
  // (Giving up and N first, heard to their end: their prompt's hint is the
  // one heard again when the help window closes. Orca says live messages
  // that wait together newest first, so only each line's order is Orca's
  // to keep.)
  since = orca.heard().length;
  await type(page, 'GN');
  await expectHeard('G and N: the question, then "Game End." and the OK prompt heard', since,
                    said => said.includes('Y or N.') && inOrder(said, ['Game End.', 'OK', 'Type a command, then Enter']));
  await type(page, 'HELP');
  since = orca.heard().length;
  await type(page, '\r');
  await expectHeard('HELP heard as a dialog with an OK button', since,
                    said => /Help dialog/i.test(said) && /OK (push )?button/i.test(said));
  since = orca.heard().length;
  await page.keyboard.press('Enter');
  await expectHeard('Enter on the OK button closes it: the monitor\'s prompt heard again', since,
                    said => said.includes('Type a command, then Enter'));
  // (The monitor's rows as the page mirrors them: the golden images, whose
  // shapes the test reads, hold no X.)
  await type(page, 'X');
  await expect('the next letter typed reaches the prompt',
               () => page.evaluate(() => [...document.querySelectorAll('#monitor-text > div')].map(row => row.textContent)),
               rows => rows.some(row => row.trim() === 'X'));

  since = orca.heard().length;
  await type(page, '\bOFF\r');
  await expectHeard('OFF heard', since, said => said.includes('The machine is switched off.'));
  await page.close();
}, {ranToEnd: 'the page was heard to its end'});
