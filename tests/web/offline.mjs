// The site works offline and updates cleanly, played in headless Chromium:
//   1. the first visit stores every file of the site, byte for byte, in the cache of the site's
//      version (the one the build wrote into sw.js; the pictures the page has not drawn come in the
//      background, soon after), and Chromium finds the page installable (its manifest reads without
//      errors);
//   2. with the server stopped, a reload (and the page by its other address) still starts the game
//      to the privacy gate, and the privacy policy the gate's View opens still reads;
//   3. the site rebuilt with a changed file has a new version: the next visit replaces the cache (the
//      old one is gone) and the changed file is what the page gets offline from then on, while a page
//      left open on the old version plays on (its ACCEPT still leads to the main menu, and the new
//      version opens on that menu: the player's data outlives the update).
//
//   node tests/web/offline.mjs --site build/web/site --cmake cmake \
//        --writer platform/web/WriteServiceWorker.cmake --template platform/web/sw.template.js
// The site is copied to a scratch folder first: the build's own site is never changed.
// Exit 0 passed, 1 failed, 77 skipped (no puppeteer-core or no Chromium here).
import { createHash } from 'node:crypto';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const chromium = process.env.PICTAVO_CHROMIUM || '/usr/bin/chromium';
const loadTimeout = 60000;

function options() {
  const wanted = ['site', 'cmake', 'writer', 'template'], out = {};
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i += 2) out[args[i].replace(/^--/, '')] = args[i + 1];
  const missing = wanted.filter((name) => !out[name]);
  if (missing.length) {
    console.error(`offline.mjs: missing --${missing.join(', --')}`);
    process.exit(2);
  }
  return out;
}

async function loadPuppeteer() {
  try {
    return (await import('puppeteer-core')).default;
  } catch {
    console.log(`offline.mjs: SKIP: puppeteer-core is not installed (npm install in ${here})`);
    process.exit(77);
  }
}

function siteFiles(site) {
  return fs.readdirSync(site, { recursive: true })
    .filter((name) => fs.statSync(path.join(site, name)).isFile())
    .filter((name) => name !== 'sw.js' && !name.split(path.sep).some((part) => part.startsWith('.')))
    .map((name) => name.split(path.sep).join('/'))
    .sort();
}

const sha256 = (file) => createHash('sha256').update(fs.readFileSync(file)).digest('hex');

function workerVersion(site) {
  const match = fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/const VERSION = '([0-9a-f]+)'/);
  if (!match) throw new Error('sw.js carries no version');
  return match[1];
}

// The one server of this test; stopped for good, connections and all, to take the site offline.
class Site {
  constructor(folder, serve) { this.folder = folder; this.serve = serve; this.port = 0; }
  async start() {
    this.server = await this.serve(this.folder, { port: this.port, host: '127.0.0.1' });
    this.port = this.server.address().port; // the same origin on every restart: the worker is per origin
  }
  async stop() {
    if (!this.server) return;
    this.server.closeAllConnections();
    await new Promise((resolve) => this.server.close(resolve));
    this.server = null;
  }
  get url() { return `http://127.0.0.1:${this.port}/`; }
}

// The caches of the page's origin: { name: { path: sha256 hex } }.
async function cachedFiles(page) {
  return page.evaluate(async () => {
    const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
    const out = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      out[name] = {};
      for (const request of await cache.keys()) {
        const body = await (await cache.match(request)).arrayBuffer();
        out[name][new URL(request.url).pathname.slice(1)] = hex(await crypto.subtle.digest('SHA-256', body));
      }
    }
    return out;
  });
}

async function expectInstallable(page) {
  const cdp = await page.createCDPSession();
  const manifest = await cdp.send('Page.getAppManifest');
  if (manifest.errors.length) throw new Error(`the manifest has errors: ${JSON.stringify(manifest.errors)}`);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length) throw new Error(`the page is not installable: ${JSON.stringify(installabilityErrors)}`);
  await cdp.detach();
}

async function waitForCaches(page, wanted, what) {
  const deadline = Date.now() + loadTimeout;
  for (;;) {
    const names = await page.evaluate(() => caches.keys());
    if (JSON.stringify(names.sort()) === JSON.stringify(wanted)) return;
    if (Date.now() > deadline) throw new Error(`${what}: caches are ${JSON.stringify(names)}, wanted ${JSON.stringify(wanted)}`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

// The game running with `object` on screen: AcceptButton (the privacy gate), PlayButton (the menu).
async function waitForScreen(page, what, object = 'AcceptButton') {
  try {
    await page.waitForFunction(
      (name) => window.pictavo && window.pictavo.state === 'running' && window.pictavo.frames() > 0 &&
                window.pictavo.rect(name) !== null,
      { timeout: loadTimeout, polling: 100 }, object);
  } catch (e) {
    const state = await page.evaluate(() => window.pictavo && [window.pictavo.state, window.pictavo.error]).catch(() => null);
    throw new Error(`${what}: no ${object} came (page state ${JSON.stringify(state)}): ${e.message}`);
  }
}

// Waits until the cache `name` holds `count` files (the worker fills it in the background).
async function waitForCacheSize(page, name, count, what) {
  const deadline = Date.now() + loadTimeout;
  for (;;) {
    const held = await page.evaluate(async (n) => (await (await caches.open(n)).keys()).length, name);
    if (held >= count) return;
    if (Date.now() > deadline) throw new Error(`${what}: the cache holds ${held} files of ${count}`);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

function expectCacheHolds(cache, folder, files, what) {
  const got = Object.keys(cache || {}).sort();
  if (JSON.stringify(got) !== JSON.stringify(files)) {
    throw new Error(`${what}: the cache holds ${JSON.stringify(got)}, the site is ${JSON.stringify(files)}`);
  }
  for (const file of files) {
    if (cache[file] !== sha256(path.join(folder, file))) throw new Error(`${what}: cached ${file} differs from the site's`);
  }
}

async function run(puppeteer, opts, scratch) {
  const folder = path.join(scratch, 'site');
  fs.cpSync(opts.site, folder, { recursive: true });
  const { serve } = await import(path.join(here, '../../tools/web/serve.mjs'));
  const site = new Site(folder, serve);
  await site.start();
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: path.join(scratch, 'profile'),
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-background-networking',
           '--disable-component-update', '--no-first-run', '--disable-sync', '--disable-gpu'],
  });
  const log = [];
  try {
    const page = await browser.newPage();
    page.on('console', (m) => log.push(`${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => log.push(`page error: ${e.message}`));
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });

    // 1. The first visit stores the whole site.
    const files = siteFiles(folder), first = 'pictavo-' + workerVersion(folder);
    await page.goto(site.url, { waitUntil: 'load' });
    await waitForScreen(page, 'first visit');
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitForCaches(page, [first], 'first visit');
    await waitForCacheSize(page, first, files.length, 'first visit');
    expectCacheHolds((await cachedFiles(page))[first], folder, files, 'first visit');
    await expectInstallable(page);
    console.log(`first visit: ${files.length} files in ${first}, installable`);

    // 2. No server: the game still starts, by either address of the page.
    await site.stop();
    const down = await fetch(site.url).then(() => false, () => true);
    if (!down) throw new Error('the server still answers after it was stopped');
    for (const address of [site.url, site.url + 'index.html']) {
      await page.goto(address, { waitUntil: 'load' }).catch((e) => { throw new Error(`offline ${address}: ${e.message}`); });
      await waitForScreen(page, `offline ${address}`);
    }
    console.log('offline: the game starts to the privacy gate with the server stopped');
    const policy = await page.goto(site.url + 'assets/privacy.html', { waitUntil: 'load' })
      .catch((e) => { throw new Error(`offline privacy policy: ${e.message}`); });
    if (!policy.ok() || (await page.title()) !== 'Pictavo: privacy policy')
      throw new Error(`offline privacy policy: status ${policy.status()}, title "${await page.title()}"`);
    console.log('offline: the privacy policy reads from the cache');
    // A puzzle's picture is a file of the site fetched when first drawn: offline it comes from the
    // cache too.
    const board = site.url + '?args=--scene%20GameScene%20--category%20animals';
    await page.goto(board, { waitUntil: 'load' }).catch((e) => { throw new Error(`offline board: ${e.message}`); });
    await waitForScreen(page, 'offline board', 'UIManager');
    await page.waitForFunction(() => window.pictavo.picturesPending() === 0, { timeout: loadTimeout, polling: 100 })
      .catch(() => { throw new Error('offline board: the puzzle picture never came'); });
    const unread = log.filter((line) => line.includes('could not be read'));
    if (unread.length) throw new Error(`offline board: ${unread.join('; ')}`);
    console.log('offline: a puzzle picture is fetched from the cache');

    // 3. A rebuilt site with a changed page: a new version replaces the old cache. Another tab stays
    // open on the old version meanwhile, and plays: it is the tab that saves (the first tab leaves the
    // game before it opens; while one tab has the game open, another saves nothing).
    await page.goto('about:blank');
    const old = await browser.newPage();
    old.on('pageerror', (e) => log.push(`old tab page error: ${e.message}`));
    await old.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await old.goto(site.url, { waitUntil: 'load' });
    await waitForScreen(old, 'the old tab');
    const marker = String(Date.now()), index = path.join(folder, 'index.html');
    const page0 = fs.readFileSync(index, 'utf8');
    if (!page0.includes('</head>')) throw new Error('index.html has no </head>');
    fs.writeFileSync(index, page0.replace('</head>', `<meta name="pictavo-rebuilt" content="${marker}">\n</head>`));
    execFileSync(opts.cmake, [`-DSITE=${folder}`, `-DTEMPLATE=${opts.template}`, '-P', opts.writer], { stdio: 'inherit' });
    const second = 'pictavo-' + workerVersion(folder);
    if (second === first) throw new Error(`a changed page left the version at ${first}`);
    await site.start();
    await page.goto(site.url, { waitUntil: 'load' });
    await waitForCaches(page, [second], 'after the rebuild');
    await waitForCacheSize(page, second, files.length, 'after the rebuild');
    expectCacheHolds((await cachedFiles(page))[second], folder, files, 'after the rebuild');
    await site.stop();
    const accept = await old.evaluate(() => window.pictavo.rect('AcceptButton'));
    const syncedBefore = await old.evaluate(() => window.pictavo.synced);
    await old.bringToFront();
    await old.touchscreen.tap(accept.x + accept.width / 2, accept.y + accept.height / 2);
    await waitForScreen(old, 'the tab open on the old version, after the update', 'PlayButton');
    // The choice is in the browser's storage before the tab goes (a storage write takes its time,
    // more so on a busy machine; the tab closed at once could lose it).
    await old.waitForFunction((before) => window.pictavo.synced > before, { timeout: loadTimeout, polling: 50 }, syncedBefore)
      .catch(() => { throw new Error('the tab open on the old version never stored the choice'); });
    await old.close();
    await page.bringToFront();
    // The choice made in the old tab is kept: the new version opens on the main menu.
    await page.goto(site.url, { waitUntil: 'load' });
    await waitForScreen(page, 'offline after the rebuild', 'PlayButton');
    const seen = await page.evaluate(() => document.querySelector('meta[name=pictavo-rebuilt]')?.content ?? null);
    if (seen !== marker) throw new Error('offline after the rebuild: the page is the old one');
    console.log(`rebuilt: ${second} replaced ${first}; offline the page is the new one; the old tab plays on`);
  } catch (e) {
    console.error(log.slice(-30).join('\n'));
    throw e;
  } finally {
    await browser.close();
    await site.stop();
  }
}

const opts = options();
if (!fs.existsSync(chromium)) {
  console.log(`offline.mjs: SKIP: no Chromium at ${chromium}`);
  process.exit(77);
}
const puppeteer = await loadPuppeteer();
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'pictavo-offline-'));
try {
  await run(puppeteer, opts, scratch);
  console.log('offline.mjs: passed');
} catch (e) {
  console.error(`offline.mjs: FAILED: ${e.message}`);
  process.exitCode = 1;
} finally {
  fs.rmSync(scratch, { recursive: true, force: true });
}
