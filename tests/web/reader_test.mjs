// The page as a screen reader meets it, in headless Chromium, through the
// browser's accessibility tree (DevTools' Accessibility domain):
//
//   node tests/web/reader_test.mjs <dist/web>
//
// The monitor is an image with a name, its text rows are there as text (in
// a polite live region), the title's, the board's numbers row by row after
// RUN, and the help window's text with its OK as a button, which closes the
// help window when activated. Each case prints ok or FAIL with what it saw;
// the exit status is the number of failures.
import path from 'node:path';
import {check, expect, grab, launch, openPage, readGolden, run, sameCells, screenReader, serve, type,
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
const texts = nodes => nodes.filter(n => n.role === 'StaticText').map(n => n.name);
// The text lines of the tree that hold `needle`.
const linesWith = (nodes, needle) => texts(nodes).filter(t => t.includes(needle));

const reader = screenReader(), board = readGolden('board');
await run(async () => {
  const {url} = await serve(root);
  const chromium = await launch();
  const page = await openPage(chromium.browser, url);
  const session = await page.createCDPSession();
  await session.send('Accessibility.enable');

  // The title screen: its lines as the game prints them, in Unicode.
  const titleLines = [
    'Hit Any key to Swith-On Uzu-BASIC Mode!',
    'このゲームは、４×４マスで、１～15を並び替える [15パズル] です。',
    '★ [H]+[E]+[L]+[P]+[Enter]で表示されるヘルプを参照して下さい。★',
  ];
  const title = await expect('the title screen\'s lines are text in the accessibility tree', () => tree(session),
                             nodes => titleLines.every(line => texts(nodes).some(t => t.trim() === line)),
                             nodes => JSON.stringify(texts(nodes)));
  if (title) {
    const monitor = title.find(n => n.role === 'image');
    check('the monitor is an image with a name', monitor && /monitor/i.test(monitor.name || ''), JSON.stringify(monitor));
    const log = title.find(n => n.role === 'log');
    check('its text is a polite live region', log && log.properties.live === 'polite', JSON.stringify(log));
  }

  // RUN: the board's numbers, each board row of the screen a line of text
  // with that row's tiles in order.
  await type(page, ' RUN\r ');
  const shot = await waitFor('the board', () => grab(page), shot => shot && sameCells(shot, board, 13, 0, 42));
  const tiles = reader.readBoard(shot);
  const rows = [0, 1, 2, 3].map(r => tiles.slice(4 * r, 4 * r + 4).filter(t => t).join(' '));
  const numbersOf = line => (line.match(/\d+/g) || []).join(' ');
  await expect(`the board's numbers row by row in the accessibility tree: ${rows.join(' / ')}`, () => tree(session),
               nodes => {
                 const lines = texts(nodes).map(numbersOf);
                 return rows.every(row => lines.includes(row)) &&
                     rows.map(row => lines.indexOf(row)).every((at, i, all) => i === 0 || at > all[i - 1]);
               }, nodes => JSON.stringify(texts(nodes).filter(t => /\d/.test(t))));

  // HELP: a dialog with the help text and an OK button; activating the
  // button closes the help window as a click on its OK does.
  await type(page, 'GNHELP\r');
  const help = await expect('HELP: the help window\'s text and its OK button in the accessibility tree',
                            () => tree(session),
                            nodes => nodes.some(n => n.role === 'dialog' && n.name === 'Help') &&
                                linesWith(nodes, '使用できる命令').length > 0 &&
                                nodes.some(n => n.role === 'button' && n.name === 'OK'),
                            nodes => JSON.stringify(nodes.filter(n => n.role !== 'StaticText' && n.role !== 'InlineTextBox')));
  if (help) {
    const button = help.find(n => n.role === 'button' && n.name === 'OK');
    const {object} = await session.send('DOM.resolveNode', {backendNodeId: button.node});
    await session.send('Runtime.callFunctionOn', {objectId: object.objectId, functionDeclaration: 'function() { this.click(); }'});
    await expect('activating the OK button closes the help window and its dialog', () => page.evaluate(() => {
      const canvas = document.querySelector('canvas.window');
      return {canvas: !canvas || canvas.hidden, dialog: document.getElementById('help-text').hidden};
    }), gone => gone.canvas && gone.dialog);
    await expect('the help window gone, the accessibility tree holds no dialog', () => tree(session),
                 nodes => !nodes.some(n => n.role === 'dialog'), nodes => JSON.stringify(nodes.map(n => n.role)));
    // The machine takes keys again: the OK prompt's line shows what is typed.
    await type(page, 'CLS');
    await expect('after the help window, typed text shows in the accessibility tree', () => tree(session),
                 nodes => texts(nodes).some(t => t.trim() === 'CLS'), nodes => JSON.stringify(texts(nodes)));
  }
  check('no script or console errors', !page.uzu15Errors.length && !page.uzu15ConsoleErrors.length,
        [...page.uzu15Errors, ...page.uzu15ConsoleErrors].join('; '));
  await page.close();
});
