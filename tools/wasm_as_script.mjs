// Writes a WebAssembly module as a script that hands its bytes to the page:
//
//   node tools/wasm_as_script.mjs <module.wasm> <out.js>
//
// A page opened from disk may load scripts but fetch nothing, so there the
// module comes in this form (base64, a third larger than the module).
import fs from 'node:fs';

const [input, output] = process.argv.slice(2);
if (!input || !output) {
  console.error('usage: node wasm_as_script.mjs <module.wasm> <out.js>');
  process.exit(2);
}
const base64 = fs.readFileSync(input).toString('base64');
fs.writeFileSync(output, `window.uzu15ModuleBase64 = "${base64}";\n`);
