// Writes the page's index.html with its first frame in it:
//
//   node tools/index_html_gen.mjs <template> <first_frame.json> <page_layout.js> <out>
//
// puts the title as tools/first_frame_gen.cpp wrote it for @FIRST_FRAME@ and
// the page's sizing (page_layout.js, which the module has too) for
// @PAGE_LAYOUT@, both inside the template's first script.
import fs from 'node:fs';

const [template, frameFile, layoutFile, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: index_html_gen.mjs <template> <first_frame.json> <page_layout.js> <out>');
  process.exit(2);
}
const frame = fs.readFileSync(frameFile, 'utf8').trim();
const layout = fs.readFileSync(layoutFile, 'utf8');
// Either would end the script early; and a frame that is not the JSON the
// page's decoder reads is a broken build, not a blank title.
const {width, height, palette, digits, runs} = JSON.parse(frame);
if (!(width > 0 && height > 0 && palette.length > 0 && digits.length === 64 && runs.length > 0)) {
  throw new Error(`${frameFile}: no picture`);
}
for (const [name, text] of [[frameFile, frame], [layoutFile, layout]]) {
  if (/<\/script|<!--/i.test(text)) throw new Error(`${name} cannot stand inside a script`);
}
const page = fs.readFileSync(template, 'utf8');
for (const mark of ['@FIRST_FRAME@', '@PAGE_LAYOUT@']) {
  if (page.split(mark).length !== 2) throw new Error(`${template}: ${mark} not there once`);
}
// A function as the replacement, so that no $ of the script is taken for a
// pattern.
fs.writeFileSync(out, page.replace('@FIRST_FRAME@', () => frame).replace('@PAGE_LAYOUT@', () => layout));
console.log(`${out}: the first frame in ${frame.length} bytes`);
