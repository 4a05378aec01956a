// The page offline and installed, in headless Chromium:
//
//   node tests/web/offline_test.mjs <dist/web>
//
// Served from a copy of the page's files: once opened, a reload takes none
// of its files from the server (at most the worker's script), and with the
// server stopped (its connections refused) it starts from the worker's
// cache, the title pixel for pixel. A changed build on the server: the next
// load is still the kept one, the new build's worker takes over, the old
// build's cache gone, and the load after that is the new build, offline
// too. The browser finds it installable, with the program's icons. Opened
// from disk it has neither manifest nor worker and says nothing about them.
// Each case prints ok or FAIL with what it saw;
// the exit status is the number of failures.
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {execFileSync} from 'node:child_process';
import {pathToFileURL} from 'node:url';
import {atEnd, check, decodePng, difference, differsOnlyByCursor, expect, grab, hashedName, launch, openPage,
        readGolden, repo, run, serve, waitFor} from './harness.mjs';

const root = path.resolve(process.argv[2] || 'dist/web');

const title = readGolden('title');
// The files the worker keeps, as the build lists them in sw.js.
const workerFiles = dir => JSON.parse(/const kFiles = (\[.*\]);/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1]);
const workerVersion = dir => /const kVersion = '([0-9a-f]+)';/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
// What the page's worker and caches are now.
const offlineState = page => page.evaluate(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  return {
    active: registration && registration.active && registration.active.state,
    controlled: !!navigator.serviceWorker.controller,
    caches: await caches.keys(),
  };
});
async function reload(page) {
  await page.reload();
  await page.waitForFunction('window.uzu15FirstFrameMs !== undefined', {timeout: 30000});
}
async function showsTitle(name, page) {
  const shot = await waitFor(`${name}: the monitor`, () => grab(page), shot => shot !== null).catch(() => null);
  const d = shot ? difference(shot, title) : {count: Infinity};
  // The cursor may have blinked on by now, on a loaded machine.
  check(`${name}: the title, pixel for pixel (but for the cursor)`, shot && differsOnlyByCursor(shot, title),
        `${d.count} pixels differ in ${JSON.stringify(d.box)}`);
}

// A copy of the page to change, served like the real one.
await run(async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'uzu15-page-'));
  atEnd(() => fs.rmSync(copy, {recursive: true, force: true}));
  fs.cpSync(root, copy, {recursive: true});
  const server = await serve(copy);
  const {url} = server;
  const chromium = await launch();
  const page = await openPage(chromium.browser, url);
  const version = workerVersion(copy);
  await expect(`the worker of build ${version} takes the page, its cache holding that build`, () => offlineState(page),
               s => s.active === 'activated' && s.controlled && s.caches.join() === `uzu15-${version}`);
  const cached = await page.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys()).map(r => r.url));
  const files = workerFiles(copy);
  check('the cache holds every file the page needs', files.every(f => cached.includes(url + f)),
        `cached ${JSON.stringify(cached)}, wanted ${JSON.stringify(files)}`);
  // Kept for good, the page's code must be named by what it is: a file
  // under another build's name would be served in its place.
  const loaded = await page.evaluate(
      () => performance.getEntriesByType('resource').map(r => new URL(r.name).pathname.slice(1)));
  for (const file of ['uzu15.js', 'uzu15.wasm']) {
    const name = hashedName(copy, file);
    const hash = crypto.createHash('sha256').update(fs.readFileSync(path.join(copy, name))).digest('hex').slice(0, 16);
    check(`the page loads ${file} as ${name}, the worker keeps it, its name its contents' hash`,
          loaded.includes(name) && files.includes(name) && name.split('.')[1] === hash,
          `loaded ${loaded.join()}; hash ${hash}`);
  }

  // Installable: the browser's own verdict, and the manifest's icons those
  // the program draws.
  const session = await page.createCDPSession();
  const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
  check('the browser finds the page installable', installabilityErrors.length === 0, JSON.stringify(installabilityErrors));
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  check('the manifest: full screen on black',
        ['fullscreen', 'standalone'].includes(manifest.display) && manifest.theme_color === '#000000' &&
        manifest.background_color === '#000000', JSON.stringify(manifest));
  for (const icon of manifest.icons.filter(i => i.type === 'image/png')) {
    const png = decodePng(fs.readFileSync(path.join(copy, icon.src)));
    const built = decodePng(fs.readFileSync(path.join(repo, 'build-web/src/icons', `${png.width}.png`)));
    check(`the manifest's ${icon.sizes} icon is the program's own`,
          icon.sizes === `${png.width}x${png.height}` && difference(png, built).count === 0,
          `${icon.src} is ${png.width}x${png.height}`);
  }

  // Online, a repeat visit comes from the cache: of the server it asks at
  // most whether the worker has changed.
  server.requests.length = 0;
  await reload(page);
  await showsTitle('online, reloaded', page);
  check('online, a reload takes none of the page\'s files from the server',
        server.requests.every(r => r === '/sw.js'), JSON.stringify(server.requests));

  // The server stopped, its connections refused: the page starts from its
  // cache.
  await server.stop();
  await reload(page);
  await showsTitle('offline, reloaded', page);
  check('offline: no script errors', page.uzu15Errors.length === 0, page.uzu15Errors.join('; '));

  // A changed build on the server: the next load is still the kept one, and
  // while it is shown the new build's worker takes over; the load after that
  // is the new build, and so it is with the server stopped again.
  await server.start();
  const index = path.join(copy, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>15 puzzle</title>', '<title>15 puzzle, new</title>'));
  execFileSync('node', [path.join(repo, 'tools/service_worker_gen.mjs'), path.join(repo, 'src/frontends/web/service_worker.js'),
                        copy, ...files]);
  const next = workerVersion(copy);
  check('the changed build has a worker of a new version', next !== version, next);
  await reload(page);
  const keptTitle = await page.title();
  check('online, the load after the change is the kept build', keptTitle === '15 puzzle', keptTitle);
  await expect(`the worker of build ${next} takes over, the old build's cache gone`, () => offlineState(page),
               s => s.active === 'activated' && s.controlled && s.caches.join() === `uzu15-${next}`);
  await reload(page);
  const newTitle = await page.title();
  check('online, the load after that is the changed build', newTitle === '15 puzzle, new', newTitle);
  await server.stop();
  await reload(page);
  const offlineTitle = await page.title();
  check('offline, the changed build starts from the cache', offlineTitle === '15 puzzle, new', offlineTitle);
  await showsTitle('offline, the changed build', page);
  await page.close();
  await server.start();

  // From disk: neither manifest nor worker, and no word about them.
  const disk = await openPage(chromium.browser, pathToFileURL(path.join(root, 'index.html')).href);
  const state = await disk.evaluate(() => ({
    manifest: !!document.querySelector('link[rel=manifest]'),
    worker: !!(navigator.serviceWorker && navigator.serviceWorker.controller),
  }));
  await showsTitle('opened from disk', disk);
  check('opened from disk: no manifest, no worker', !state.manifest && !state.worker, JSON.stringify(state));
  check('opened from disk: no script or console errors', !disk.uzu15Errors.length && !disk.uzu15ConsoleErrors.length,
        [...disk.uzu15Errors, ...disk.uzu15ConsoleErrors].join('; '));
  await disk.close();
});
