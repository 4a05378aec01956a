// Gives the page's code names that change with its contents, so that a
// browser or a service worker may keep them for good:
//
//   node tools/hashed_names.mjs <index.html> <web_dir> <names.json> <file>...
//
// copies each <file> of <web_dir> (uzu15.js, ...) to its hashed name beside
// it (uzu15.<hash>.js: the first 16 hex digits of its SHA-256), removes the
// hashed copies of earlier builds, writes <web_dir>/index.html from
// <index.html> with each quoted reference to a file replaced by its hashed
// name, and the names, {"uzu15.js": "uzu15.<hash>.js", ...}, to <names.json>.
// A file that the page does not name is an error: it would go unhashed.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [source, dir, namesFile, ...files] = process.argv.slice(2);
if (!source || !dir || !namesFile || files.length === 0) {
  console.error('usage: hashed_names.mjs <index.html> <web_dir> <names.json> <file>...');
  process.exit(2);
}
const stem = file => file.slice(0, file.indexOf('.'));
const extension = file => file.slice(file.indexOf('.'));
const hashed = new RegExp(`^(${files.map(f => stem(f)).join('|')})\\.[0-9a-f]{16}\\.`);
for (const old of fs.readdirSync(dir).filter(name => hashed.test(name))) fs.rmSync(path.join(dir, old));

let page = fs.readFileSync(source, 'utf8');
const names = {};
for (const file of files) {
  const bytes = fs.readFileSync(path.join(dir, file));
  const name = `${stem(file)}.${crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 16)}${extension(file)}`;
  fs.writeFileSync(path.join(dir, name), bytes);
  const reference = new RegExp(`(['"])${file.replace(/\./g, '\\.')}\\1`, 'g');
  if (!reference.test(page)) {
    console.error(`hashed_names.mjs: ${source} names no '${file}'`);
    process.exit(1);
  }
  page = page.replace(reference, `$1${name}$1`);
  names[file] = name;
}
fs.writeFileSync(path.join(dir, 'index.html'), page);
fs.writeFileSync(namesFile, JSON.stringify(names, null, 2) + '\n');
console.log(Object.values(names).join(', '));
