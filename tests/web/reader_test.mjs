// The page as a screen reader meets it, in headless Chromium, through the
// browser's accessibility tree (DevTools' Accessibility domain) and the
// page's own elements:
//
//   node tests/web/reader_test.mjs <dist/web>
//
// The monitor is an image with a name, its text rows are there as text, one
// line a row (the title's, the board's numbers row by row after RUN), laid
// out whole and clipped from sight; one polite live region says what
// changed (the title, the board with its blank named, a move, an entry that
// moved nothing, each prompt's hint; nothing for a digit typed), its
// Japanese marked Japanese. The help window's text is a dialog whose OK
// button takes the focus and closes it on Enter, the focus then the
// monitor's keyboard again; OFF is said. In a Japanese browser the reader's
// own words are Japanese. Each case prints ok or FAIL with what it saw; the
// exit status is the number of failures.
import path from 'node:path';
import {check, expect, grab, launch, openPage, pickMove, readGolden, run, sameCells, screenReader, serve, type,
        waitFor} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');

// The accessibility tree as a screen reader gets it: the nodes that are not
// ignored, each with its role, name, properties and DOM node.
async function tree(session) {
  const {nodes} = await session.send('Accessibility.getFullAXTree');
  return nodes.filter(n => !n.ignored).map(n => ({
    role: n.role && n.role.value, name: n.name && n.name.value, node: n.backendDOMNodeId,
    properties: Object.fromEntries((n.properties || []).map(p => [p.name, p.value && p.value.value])),
  }));
}
// The text lines of the tree: each row of the page's text is one, whatever
// runs of language it is made of.
async function lines(session) {
  const {nodes} = await session.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map(n => [n.nodeId, n]));
  const text = n => n.role && n.role.value === 'StaticText' ? n.name.value
                                                            : (n.childIds || []).map(id => byId.get(id)).filter(c => c)
                                                                  .map(text).join('');
  const {root} = await session.send('DOM.getDocument', {depth: -1, pierce: false});
  const rows = [];
  for (const id of ['monitor-text', 'help-rows']) {
    const {nodeId} = await session.send('DOM.querySelector', {nodeId: root.nodeId, selector: '#' + id});
    if (!nodeId) continue;
    const {node} = await session.send('DOM.describeNode', {nodeId});
    const box = nodes.find(n => n.backendDOMNodeId === node.backendNodeId);
    if (box && !box.ignored) rows.push(...(box.childIds || []).map(c => byId.get(c)).filter(c => c).map(text));
  }
  return rows;
}
// A line with its blanks as the live region says them: none at the ends,
// one between words.
const plain = line => line.trim().replace(/\s+/g, ' ');
// The tree's lines that hold `needle`.
const linesWith = (rows, needle) => rows.filter(t => t.includes(needle));

// What the live region said, message by message, as the page received it:
// each message's lines, and the languages of its runs.
const installHeard = page => page.evaluate(() => {
  window.uzu15Heard = [];
  const region = document.getElementById('speech');
  const take = message => window.uzu15Heard.push({
    lines: [...message.querySelectorAll('.line')].map(line => line.textContent),
    runs: [...message.querySelectorAll('span[lang]')].map(span => ({lang: span.lang, text: span.textContent})),
  });
  [...region.children].forEach(take);
  new MutationObserver(records => records.forEach(r => r.addedNodes.forEach(take)))
      .observe(region, {childList: true});
});
const heard = page => page.evaluate(() => window.uzu15Heard);
// Waits for a message of the live region after the first `since` that
// `ready` takes; returns it, or null (a failed check, named `name`).
async function expectSaid(page, name, since, ready) {
  const all = await expect(name, () => heard(page), all => all.slice(since).some(ready),
                           all => JSON.stringify(all.slice(since).map(m => m.lines)));
  return all && all.slice(since).find(ready);
}
// The lines `wanted` in this order among `said`, not necessarily side by side.
const inOrder = (said, wanted) => {
  let at = -1;
  return wanted.every(w => (at = said.findIndex((line, i) => i > at && line.includes(w))) >= 0);
};

const reader = screenReader(), board = readGolden('board');
const kTitleLines = [
  'このプログラムは、1970年代末からの 8bit ｢マイクロコンピューター｣',
  'このゲームは、４×４マスで、１～15を並び替える [15パズル] です。',
  '★ [H]+[E]+[L]+[P]+[Enter]で表示されるヘルプを参照して下さい。★',
  'Hit Any key to Swith-On Uzu-BASIC Mode!',
  'uzu15 - the 15 puzzle in Uzu-BASIC (C) 2026 the uzu15 project',
];
// The board's rows as the live region says them, the blank named `blank`.
const spokenRows = (tiles, blank) => [0, 1, 2, 3].map(r => tiles.slice(4 * r, 4 * r + 4).map(t => t || blank).join(' '));
// A tile that cannot move: in neither the blank's row nor its column.
const stuckTile = tiles => {
  const empty = tiles.indexOf('');
  return tiles.find((t, i) => t && i % 4 !== empty % 4 && Math.floor(i / 4) !== Math.floor(empty / 4));
};

await run(async () => {
  const {url} = await serve(root);
  const chromium = await launch();
  const page = await openPage(chromium.browser, url);
  const session = await page.createCDPSession();
  await session.send('Accessibility.enable');

  // The title screen: its lines as the game prints them, in Unicode, one
  // line of the tree each.
  const titleRows = await expect('the title screen\'s lines are text in the accessibility tree, a line a row',
                                 () => lines(session),
                                 rows => kTitleLines.every(line => rows.some(t => plain(t) === line)),
                                 rows => JSON.stringify(rows));
  const nodes = await tree(session);
  const monitor = nodes.find(n => n.role === 'image');
  check('the monitor is an image with a name', monitor && /monitor/i.test(monitor.name || ''), JSON.stringify(monitor));
  const layout = await page.evaluate(() => {
    const reader = document.getElementById('reader'), rect = reader.getBoundingClientRect(), style = getComputedStyle(reader);
    const rows = [...document.querySelectorAll('#monitor-text > div')].filter(row => row.textContent.trim());
    return {width: rect.width, clip: style.clipPath, regions: document.querySelectorAll('[aria-live]').length,
            live: document.getElementById('speech').getAttribute('aria-live'),
            wrapped: rows.filter(row => row.getClientRects().length !== 1 ||
                                        row.getBoundingClientRect().height > 1.5 * parseFloat(getComputedStyle(row).lineHeight || 24)).length,
            lang: document.documentElement.lang};
  });
  check('the text is laid out as lines the viewport wide, each row unwrapped, and clipped from sight',
        layout.width >= 700 && layout.clip === 'inset(50%)' && layout.wrapped === 0, JSON.stringify(layout));
  check('one polite live region says what changes', layout.regions === 1 && layout.live === 'polite', JSON.stringify(layout));
  if (titleRows) {
    check('the mirror is in screen order', inOrder(titleRows.map(plain), kTitleLines), JSON.stringify(titleRows));
  }

  // What the live region says: the title in screen order, its Japanese
  // runs marked Japanese, and what the prompt takes.
  await installHeard(page);
  const title = await expectSaid(page, 'the live region says the title top to bottom, then "Press any key."', 0,
                                 m => inOrder(m.lines, kTitleLines) && m.lines[m.lines.length - 1] === 'Press any key.');
  if (title) {
    const japanese = title.runs.filter(r => /[ぁ-んァ-ン一-龯]/.test(r.text));
    check('its Japanese runs are marked Japanese, its English ones English',
          japanese.length > 0 && japanese.every(r => r.lang === 'ja') &&
              title.runs.some(r => r.lang === 'en' && r.text.includes('Hit Any key')), JSON.stringify(title.runs));
  }

  // A key: the boot screen, in order, and the OK prompt's hint.
  let since = (await heard(page)).length;
  await type(page, ' ');
  await expectSaid(page, 'a key: the boot screen in order, then the OK prompt and its hint', since,
                   m => inOrder(m.lines, ['Recongnized FD Drive', 'UZU-1100 computer', 'Uzu-BASIC Version 1.0', 'Date :',
                                          'OK', 'Type a command, then Enter']));

  // RUN: the board's numbers, each board row of the screen a line of text
  // with that row's tiles in order, and the live region reading them with
  // the blank named.
  since = (await heard(page)).length;
  await type(page, 'RUN\r ');
  const shot = await waitFor('the board', () => grab(page), shot => shot && sameCells(shot, board, 13, 0, 42));
  const tiles = reader.readBoard(shot);
  const rows = [0, 1, 2, 3].map(r => tiles.slice(4 * r, 4 * r + 4).filter(t => t).join(' '));
  const numbersOf = line => (line.match(/\d+/g) || []).join(' ');
  await expect(`the board's numbers row by row in the accessibility tree: ${rows.join(' / ')}`, () => lines(session),
               found => {
                 const numbers = found.map(numbersOf);
                 return rows.every(row => numbers.includes(row)) &&
                     rows.map(row => numbers.indexOf(row)).every((at, i, all) => i === 0 || at > all[i - 1]);
               }, found => JSON.stringify(found.filter(t => /\d/.test(t))));
  const said = spokenRows(tiles, 'blank');
  await expectSaid(page, `the live region reads the board's rows in order, the blank named: ${said.join(' / ')}`, since,
                   m => inOrder(m.lines, said) && said.every(row => m.lines.includes(row)) &&
                       m.lines[m.lines.length - 1].startsWith('Type the number of a tile'));

  // A digit typed says nothing; Backspace says what it erased.
  since = (await heard(page)).length;
  await type(page, '1\b');
  const erased = await expectSaid(page, 'Backspace says what it erased', since, m => m.lines.join() === '1 erased.');
  if (erased) {
    const between = (await heard(page)).slice(since);
    check('the digit typed before it said nothing', between.length === 1, JSON.stringify(between.map(m => m.lines)));
  }

  // A movable tile and Enter: what moved; one that cannot move: that
  // nothing did, the monitor unchanged.
  const move = pickMove(tiles);
  if (move) {
    since = (await heard(page)).length;
    await type(page, move.tile + '\r');
    await expectSaid(page, `${move.tile} and Enter: "${move.tile} moved" and where the blank is`, since,
                     m => m.lines.length === 1 && m.lines[0].startsWith(`${move.tile} moved `) &&
                         m.lines[0].includes('The blank is now at row'));
    const moved = await waitFor('the move on the monitor', () => grab(page),
                                shot => shot && reader.readBoard(shot).join() === move.after.join());
    const stuck = stuckTile(move.after);
    since = (await heard(page)).length;
    await type(page, stuck + '\r');
    await expectSaid(page, `${stuck} and Enter: "Nothing moved."`, since, m => m.lines.join() === 'Nothing moved.');
    const after = await grab(page);
    check('the monitor shows no word of it', after && reader.readBoard(after).join() === reader.readBoard(moved).join() &&
          sameCells(after, board, 13, 0, 45), 'the board or the prompt changed');
  }

  // HELP: a dialog with the help text and an OK button, which takes the
  // focus; Enter on it closes the help window as a click on its OK does,
  // and the focus and the live region are the monitor's again.
  await type(page, 'GNHELP');
  since = (await heard(page)).length;
  await type(page, '\r');
  const help = await expect('HELP: the help window\'s text and its OK button in the accessibility tree',
                            () => tree(session),
                            nodes => nodes.some(n => n.role === 'dialog' && n.name === 'Help') &&
                                nodes.some(n => n.role === 'button' && n.name === 'OK'),
                            nodes => JSON.stringify(nodes.filter(n => n.role !== 'StaticText' && n.role !== 'InlineTextBox')));
  if (help) {
    const helpRows = await lines(session);
    check('the help text is in the dialog', linesWith(helpRows, '使用できる命令').length > 0, JSON.stringify(helpRows));
    const dialog = help.find(n => n.role === 'dialog');
    const description = await page.evaluate(() => {
      const id = document.getElementById('help-text').getAttribute('aria-describedby');
      return id && document.getElementById(id) ? document.getElementById(id).textContent : '';
    });
    check('the dialog is described by its text', dialog.properties.describedby !== undefined &&
          description.includes('使用できる命令'), JSON.stringify(dialog));
    await expect('its OK button has the focus', () => page.evaluate(() => {
      const active = document.activeElement;
      return active && active.tagName === 'BUTTON' && active.closest('#help-text') !== null && active.textContent === 'OK';
    }), yes => yes);
    await page.keyboard.press('Enter');
    await expect('Enter on the OK button closes the help window and its dialog', () => page.evaluate(() => {
      const canvas = document.querySelector('canvas.window');
      return {canvas: !canvas || canvas.hidden, dialog: document.getElementById('help-text').hidden,
              focus: document.activeElement && document.activeElement.id};
    }), gone => gone.canvas && gone.dialog && gone.focus === 'keys', gone => JSON.stringify(gone));
    await expectSaid(page, 'back on the monitor: its OK and the hint', since,
                     m => m.lines.join(' | ') === 'OK | Type a command, then Enter: RUN, CLS, FILES, HELP or OFF.');
    await expect('the help window gone, the accessibility tree holds no dialog', () => tree(session),
                 nodes => !nodes.some(n => n.role === 'dialog'), nodes => JSON.stringify(nodes.map(n => n.role)));
    // The machine takes keys again: the OK prompt's line shows what is typed.
    await type(page, 'CLS');
    await expect('after the help window, typed text shows in the accessibility tree', () => lines(session),
                 found => found.some(t => t.trim() === 'CLS'), found => JSON.stringify(found));
  }

  // OFF: said.
  since = (await heard(page)).length;
  await type(page, '\b\b\bOFF\r');
  await expectSaid(page, 'OFF: the live region says the machine is switched off', since,
                   m => m.lines.join().startsWith('The machine is switched off.'));
  check('no script or console errors', !page.uzu15Errors.length && !page.uzu15ConsoleErrors.length,
        [...page.uzu15Errors, ...page.uzu15ConsoleErrors].join('; '));
  await page.close();

  // In a Japanese browser the reader's own words are Japanese, and so is
  // the page's language.
  // (The browser's language is its Accept-Language, set before a reload.)
  const ja = await openPage(chromium.browser, url, {locale: 'ja-JP'});
  const jaSession = await ja.createCDPSession();
  await jaSession.send('Emulation.setUserAgentOverride', {userAgent: await chromium.browser.userAgent(),
                                                          acceptLanguage: 'ja-JP'});
  await ja.reload();
  await installHeard(ja);
  await expectSaid(ja, 'in Japanese: the title\'s hint', 0, m => m.lines[m.lines.length - 1] === '何かキーを押してください。');
  since = (await heard(ja)).length;
  await type(ja, ' RUN\r ');
  const jaShot = await waitFor('the board', () => grab(ja), shot => shot && sameCells(shot, board, 13, 0, 42));
  const jaRows = spokenRows(reader.readBoard(jaShot), '空き');
  await expectSaid(ja, `in Japanese: the board with its blank named 空き: ${jaRows.join(' / ')}`, since,
                   m => inOrder(m.lines, jaRows) && m.runs.some(r => r.lang === 'ja' && r.text.includes('空き')));
  check('in Japanese: the page\'s language is Japanese', await ja.evaluate(() => document.documentElement.lang) === 'ja');
  await ja.close();
});
