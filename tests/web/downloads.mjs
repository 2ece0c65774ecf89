// What the site costs a player to download, counted by the server byte by byte, with the service
// worker at work: a first visit up to the first solved puzzle, the offline copy completed after it,
// an update after a build that changed nothing, and one after a build that changed a picture; and a
// server holding another version of a file than the worker names (it is not stored).
//
//   node --test tests/web/downloads.mjs   (the site: --site DIR, $PICTAVO_WEB_SITE or build/web/site;
//                                          cmake: $PICTAVO_CMAKE or cmake on the PATH)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { serve } from '../../tools/web/serve.mjs';
import * as h from './harness.mjs';
import * as play from './play.mjs';

const kFirstVisitBudget = 6 * 1000 * 1000;
const webDir = path.join(h.repoRoot, 'platform/web');

// The bodies the server sent, per path: { path: { requests, downloads, bytes } } (a 304 is a
// request without a download).
class Tally {
  constructor() { this.paths = {}; }
  hear(pathname, status, bytes) {
    const entry = (this.paths[pathname] ??= { requests: 0, downloads: 0, bytes: 0 });
    entry.requests++;
    if (status === 200) entry.downloads++;
    entry.bytes += bytes;
  }
  get bytes() { return Object.values(this.paths).reduce((sum, e) => sum + e.bytes, 0); }
  downloaded() { return Object.keys(this.paths).filter((p) => this.paths[p].downloads > 0).sort(); }
  twice() { return Object.keys(this.paths).filter((p) => this.paths[p].downloads > 1); }
  summary() { return `${(this.bytes / 1e6).toFixed(2)} MB in ${Object.values(this.paths).reduce((n, e) => n + e.requests, 0)} requests`; }
}

// A scratch copy of the built site, served with every answer counted.
async function countedSite(name) {
  const scratch = h.tempFolder(name);
  const folder = path.join(scratch, 'site');
  fs.cpSync(h.siteDir(), folder, { recursive: true });
  const counted = { tally: new Tally() };
  const server = await serve(folder, { port: 0, host: '127.0.0.1', onServed: (...a) => counted.tally.hear(...a) });
  return { scratch, folder, counted, server, origin: `http://127.0.0.1:${server.address().port}` };
}

function writeWorker(folder) {
  execFileSync(process.env.PICTAVO_CMAKE || 'cmake', [`-DSITE=${folder}`, `-DTEMPLATE=${path.join(webDir, 'sw.template.js')}`,
                                                       '-P', path.join(webDir, 'WriteServiceWorker.cmake')], { stdio: 'pipe' });
  return fs.readFileSync(path.join(folder, 'sw.js'));
}

function siteFiles(folder) {
  return fs.readdirSync(folder, { recursive: true })
    .filter((name) => fs.statSync(path.join(folder, name)).isFile() && name !== 'sw.js')
    .map((name) => name.split(path.sep).join('/')).sort();
}

const workerVersion = (folder) => fs.readFileSync(path.join(folder, 'sw.js'), 'utf8').match(/const VERSION = '([0-9a-f]+)'/)[1];

// The site's files in the worker's cache `name`: { file: byte length }.
async function cached(page, name) {
  return page.evaluate(async (n) => {
    const cache = await caches.open(n), out = {};
    for (const request of await cache.keys()) {
      out[new URL(request.url).pathname.slice(1)] = (await (await cache.match(request)).arrayBuffer()).byteLength;
    }
    return out;
  }, name);
}

// Waits until the worker of `folder`'s version is the only cache and holds every file of the site.
async function waitOfflineCopy(page, folder, timeoutMs = 60000) {
  const name = 'pictavo-' + workerVersion(folder), files = siteFiles(folder);
  const start = Date.now();
  for (;;) {
    const names = await page.evaluate(() => caches.keys());
    const held = names.includes(name) ? Object.keys(await cached(page, name)) : [];
    if (names.length === 1 && held.length === files.length) {
      assert.deepEqual(held.sort(), files, 'the offline copy is the site');
      return name;
    }
    if (Date.now() - start > timeoutMs) throw new Error(`caches ${JSON.stringify(names)}; ${name} holds ${held.length} files of ${files.length}`);
    await new Promise((r) => setTimeout(r, 250));
  }
}

// Asks the browser to look for a new worker now, as it does when the page is opened again.
async function checkForUpdate(page) {
  await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
}

async function withSite(name, body) {
  const site = await countedSite(name);
  const log = h.newLog();
  const browser = await h.launch(path.join(site.scratch, 'profile'));
  try {
    const page = await h.openPage(browser, log);
    await body(page, site, log);
    assert.deepEqual(log.errors, [], 'no page errors');
  } catch (e) {
    h.printLog(log, `the page's console (${name})`);
    throw e;
  } finally {
    await browser.close().catch(() => {});
    site.server.closeAllConnections();
    site.server.close();
    fs.rmSync(site.scratch, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }
}

test('a first visit downloads what the first puzzle needs, no file twice, and completes the offline copy after', () => withSite('first-visit', async (page, site, log) => {
  await play.firstPuzzle(page, site.origin, log, '');
  await play.tapWord(page, play.answers('animals')[0]);
  await play.waitActive(page, 'LevelCompletePanel', 10000);
  const solved = site.counted.tally;
  console.log(`first visit to the first solved puzzle: ${solved.summary()}`);
  assert.ok(solved.bytes <= kFirstVisitBudget, `${solved.summary()} before the first puzzle is solved`);
  assert.deepEqual(solved.twice(), [], 'no file downloaded twice');

  await waitOfflineCopy(page, site.folder);
  console.log(`the offline copy complete: ${solved.summary()}`);
  assert.deepEqual(solved.twice(), [], 'no file downloaded twice');
  for (const file of [...siteFiles(site.folder), 'sw.js']) {
    assert.equal(solved.paths['/' + file]?.bytes, fs.statSync(path.join(site.folder, file)).size, `${file} downloaded once, whole`);
  }
  // Offline, the board's picture and the rest come from the copy.
  site.server.closeAllConnections();
  await new Promise((r) => site.server.close(r));
  await h.visit(page, site.origin, '?args=--scene%20GameScene%20--category%20vehicles');
  await h.waitRunning(page);
  await page.waitForFunction(() => window.pictavo.frames() > 0 && window.pictavo.picturesPending() === 0,
                             { timeout: 20000, polling: 100 });
  assert.deepEqual(log.filter((l) => l.includes('could not be read')), [], 'every picture read offline');
}));

test('an update downloads what changed: nothing after a build that changed nothing, a picture after one that changed it', () => withSite('update', async (page, site) => {
  await h.visit(page, site.origin, '?args=--help');
  const first = await waitOfflineCopy(page, site.folder);

  // The site built again from the same sources: the same worker, byte for byte, and nothing to fetch.
  const worker = fs.readFileSync(path.join(site.folder, 'sw.js'));
  assert.ok(writeWorker(site.folder).equals(worker), 'the same site gives the same worker');
  site.counted.tally = new Tally();
  await h.visit(page, site.origin, '?args=--help');
  await checkForUpdate(page);
  const same = site.counted.tally;
  console.log(`update after a build that changed nothing: ${same.summary()}`);
  assert.deepEqual(same.downloaded(), [], `nothing downloaded (${same.summary()})`);
  assert.equal(await waitOfflineCopy(page, site.folder), first);

  // One picture changed, one gone: the next visit downloads the new worker and that picture only,
  // and the gone one leaves the copy.
  const changed = 'assets/Resources/animals/1.png', gone = 'assets/Resources/vehicles/8.png';
  fs.copyFileSync(path.join(site.folder, 'assets/Resources/animals/2.png'), path.join(site.folder, changed));
  fs.rmSync(path.join(site.folder, gone));
  writeWorker(site.folder);
  site.counted.tally = new Tally();
  await h.visit(page, site.origin, '?args=--help');
  await checkForUpdate(page);
  const second = await waitOfflineCopy(page, site.folder);
  assert.notEqual(second, first);
  const update = site.counted.tally;
  console.log(`update after a changed picture: ${update.summary()}`);
  assert.deepEqual(update.downloaded(), ['/' + changed, '/sw.js'].sort(), `only the worker and the changed picture (${update.summary()})`);
  const held = await cached(page, second);
  assert.equal(held[changed], fs.statSync(path.join(site.folder, changed)).size, 'the new picture is kept');
  assert.equal(held[gone], undefined, 'the gone picture left the copy');
}));

test('a file the server holds in another version than the worker names is not stored, and the rest is', () => withSite('mismatch', async (page, site) => {
  // The server's picture changed after the worker was written (a site half copied to its host).
  const stale = 'assets/Resources/vehicles/1.png';
  fs.copyFileSync(path.join(site.folder, 'assets/Resources/vehicles/2.png'), path.join(site.folder, stale));
  await h.visit(page, site.origin, '?args=--help');
  const name = 'pictavo-' + workerVersion(site.folder), files = siteFiles(site.folder).filter((f) => f !== stale);
  await page.waitForFunction(async (n, count) => (await (await caches.open(n)).keys()).length >= count,
                             { timeout: 60000, polling: 250 }, name, files.length);
  await new Promise((r) => setTimeout(r, 1000)); // the fill has come to its end
  const held = await cached(page, name);
  assert.deepEqual(Object.keys(held).sort(), files, `the copy holds every file but ${stale}`);
}));
