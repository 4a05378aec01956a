// Writes the page's service worker for the files of one build:
//
//   node tools/service_worker_gen.mjs <template> <web_dir> [--names <names.json>] <file>...
//
// writes <web_dir>/sw.js from the template, the files (names relative to
// <web_dir>) as the list it caches and a hash of their names and contents
// as its version: any changed file makes a new worker, which the browser
// installs on the next load. With --names, a file that names.json maps
// (tools/hashed_names.mjs wrote it) is kept under the name it maps to.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [template, dir, ...rest] = process.argv.slice(2);
const names = rest[0] === '--names' ? JSON.parse(fs.readFileSync(rest[1], 'utf8')) : {};
const files = (rest[0] === '--names' ? rest.slice(2) : rest).map(file => names[file] || file);
if (!template || !dir || files.length === 0) {
  console.error('usage: service_worker_gen.mjs <template> <web_dir> [--names <names.json>] <file>...');
  process.exit(2);
}
const hash = crypto.createHash('sha256');
for (const file of files) {
  const bytes = fs.readFileSync(path.join(dir, file));
  hash.update(`${file}\0${bytes.length}\0`).update(bytes);
}
const version = hash.digest('hex').slice(0, 16);
const worker = fs.readFileSync(template, 'utf8')
    .replace('@VERSION@', version)
    .replace('@FILES@', JSON.stringify(files));
fs.writeFileSync(path.join(dir, 'sw.js'), worker);
console.log(`sw.js: version ${version}, ${files.length} files`);
