// What every browser test of the web build shares: the built site served on a free local port (with
// tests/e2e mounted at /e2e/), headless Chromium at a phone's viewport with a profile of its own, the
// page's console kept for the failure report, and reading files out of the game's file system.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

import { serve } from '../../tools/web/serve.mjs';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const e2eDir = path.join(repoRoot, 'tests/e2e');

// A phone: 390 × 844 CSS pixels at 3 device pixels each, touch, the mobile viewport.
export const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// The site folder: --site DIR, else $PICTAVO_WEB_SITE, else the web preset's build.
export function siteDir(argv = process.argv) {
  const i = argv.indexOf('--site');
  const dir = i >= 0 ? argv[i + 1] : process.env.PICTAVO_WEB_SITE || path.join(repoRoot, 'build/web/site');
  for (const file of ['index.html', 'boot.js', 'pictavo.js', 'pictavo.wasm', 'pictavo.data']) {
    if (!fs.existsSync(path.join(dir, file))) throw new Error(`no built site at ${dir} (${file} is missing): cmake --build --preset web`);
  }
  return dir;
}

export async function startServer(site) {
  const server = await serve(site, { port: 0, host: '127.0.0.1', mounts: { '/e2e/': e2eDir } });
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}

export function tempFolder(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `pictavo-web-${prefix}-`));
}

// A browser on its own profile folder: the page's IndexedDB lives there and outlasts the browser.
export async function launch(userDataDir) {
  const args = ['--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync',
                '--disable-gpu', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: process.env.PICTAVO_CHROMIUM || '/usr/bin/chromium', headless: true,
                            userDataDir, args, protocolTimeout: 120000 });
}

// Waits (up to 5 s) until no process of the group led by `pid` is left.
export async function waitProcessGroupGone(pid) {
  for (let i = 0; i < 100; i++) {
    try { process.kill(-pid, 0); } catch { return; }
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Tabs a test is opening itself (a second tab of the game), per browser: not links the game opened.
const opening = new WeakMap();

// Ends the whole browser at once, as a phone ends it: its process group (puppeteer starts it as the
// leader of one), so no renderer or storage process outlives it and writes on.
export async function kill(browser) {
  const child = browser.process();
  if (!child || child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((r) => child.once('exit', r));
  try { process.kill(-child.pid, 'SIGKILL'); } catch { child.kill('SIGKILL'); }
  await gone;
  await waitProcessGroupGone(child.pid);
}

// Runs `body(page, log)` on a phone-sized page of a browser on a fresh profile, then checks the page
// raised no error. On a failure the page's console is printed; the browser is killed either way.
export async function withPage(name, body) {
  const profile = tempFolder(name);
  const log = newLog();
  const browser = await launch(profile);
  try {
    const page = await openPage(browser, log);
    await body(page, log);
    assert.deepEqual(log.errors, [], 'no page errors');
  } catch (e) {
    printLog(log, `the page's console (${name})`);
    throw e;
  } finally {
    await kill(browser).catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }
}

// A page at the phone's size whose console and errors are written down as they come. A tab the game
// opens (a link) is written down and closed again, as a player comes back from a link to the game.
export async function openPage(browser, log) {
  opening.set(browser, (opening.get(browser) ?? 0) + 1);
  let page;
  try {
    page = await browser.newPage();
  } finally {
    opening.set(browser, opening.get(browser) - 1);
  }
  await page.setViewport(phone);
  browser.on('targetcreated', async (target) => {
    if (target.type() !== 'page' || target === page.target() || opening.get(browser) > 0) return;
    const other = await target.page().catch(() => null);
    log.push(`[tab opened] ${target.url()}`);
    await other?.close().catch(() => {});
    await page.bringToFront().catch(() => {});
  });
  page.on('console', (m) => log.push(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => { log.push(`[pageerror] ${e.message}`); log.errors.push(e.message); });
  page.on('requestfailed', (r) => log.push(`[requestfailed] ${r.url()} ${r.failure()?.errorText ?? ''}`));
  page.on('response', (r) => { if (r.status() >= 400) log.push(`[http ${r.status()}] ${r.url()}`); });
  return page;
}

export function newLog() {
  const log = [];
  log.errors = [];
  return log;
}

// The page at `query` ("?script=...") on this site. The game's info lines are asked for too
// (log=info), unless the query says otherwise: the tests wait for them.
export async function visit(page, origin, query = '') {
  const q = /[?&]log=/.test(query) ? query : `${query}${query.includes('?') ? '&' : '?'}log=info`;
  await page.goto(`${origin}/${q}`, { waitUntil: 'load' });
}

export async function waitForState(page, states, timeoutMs) {
  await page.waitForFunction((wanted) => window.pictavo && wanted.includes(window.pictavo.state),
                             { timeout: timeoutMs, polling: 100 }, states);
  return page.evaluate(() => ({ state: window.pictavo.state, exitCode: window.pictavo.exitCode, error: window.pictavo.error }));
}

// Waits for the game to run (the saved data read back, main called).
export async function waitRunning(page, timeoutMs = 30000) {
  const s = await waitForState(page, ['running', 'ended', 'failed'], timeoutMs);
  if (s.state !== 'running') throw new Error(`the game did not start: ${JSON.stringify(s)}`);
}

// Waits until every flush of the data folder the game asked for has reached IndexedDB.
export async function waitStored(page, timeoutMs = 10000) {
  await page.waitForFunction(() => window.pictavo.storing === false, { timeout: timeoutMs, polling: 50 });
}

// A file of the game's file system, or null when there is none.
export async function readGameFile(page, file) {
  const base64 = await page.evaluate((p) => {
    let bytes;
    try { bytes = window.pictavo.readFile(p); } catch { return null; }
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }, file);
  return base64 === null ? null : Buffer.from(base64, 'base64');
}

export async function listGameFolder(page, folder) {
  return page.evaluate((f) => window.pictavo.list(f), folder);
}

// Copies every .png of a folder of the game's file system into `out`.
export async function pullPictures(page, folder, out) {
  const names = (await listGameFolder(page, folder)).filter((n) => n.endsWith('.png'));
  if (names.length) fs.mkdirSync(out, { recursive: true });
  for (const name of names) {
    const bytes = await readGameFile(page, `${folder}/${name}`);
    if (bytes) fs.writeFileSync(path.join(out, name), bytes);
  }
  return names.length;
}

// tests/e2e/check_shots.sh on a folder of pictures: true when it passed; its lines go to `print`.
export function checkShots(folder, expectFile, label, print = console.log) {
  const args = [path.join(e2eDir, 'check_shots.sh'), folder];
  if (expectFile && fs.existsSync(expectFile)) args.push(expectFile);
  const r = spawnSync('bash', args, { encoding: 'utf8', env: { ...process.env, CHECK_SHOTS_LABEL: label } });
  for (const line of `${r.stdout}${r.stderr}`.split('\n').filter(Boolean)) print(line);
  return r.status === 0;
}

// Puts the files of a folder (a player's data folder as it may be found: NAME.data of a script)
// into the profile's IndexedDB, the way the page keeps them, before the game is first started: the
// page is opened with a command line that ends at once (--help), the files are written into the
// mounted data folder and flushed.
export async function seedData(page, origin, folder) {
  const files = [];
  const walk = (dir, rel) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name), name = rel ? `${rel}/${entry.name}` : entry.name;
      if (entry.isDirectory()) walk(full, name);
      else files.push({ name, base64: fs.readFileSync(full).toString('base64') });
    }
  };
  walk(folder, '');
  await visit(page, origin, '?args=--help&nosw');
  await waitRunning(page);
  await page.evaluate((list) => new Promise((resolve, reject) => {
    const FS = window.Module.FS;
    for (const f of list) {
      const target = `/data/${f.name}`;
      FS.mkdirTree(target.substring(0, target.lastIndexOf('/')));
      FS.writeFile(target, Uint8Array.from(atob(f.base64), (c) => c.charCodeAt(0)));
    }
    FS.syncfs(false, (error) => (error ? reject(new Error(String(error))) : resolve()));
  }), files);
  return files.length;
}

// The game's state for a test to look at: the saves file parsed, or null when missing.
export async function readSaves(page) {
  const bytes = await readGameFile(page, '/data/saves.json');
  return bytes === null ? null : JSON.parse(bytes.toString('utf8'));
}

export function printLog(log, title) {
  console.error(`---- ${title} (${log.length} lines) ----`);
  for (const line of log) console.error(line);
  console.error('---- end ----');
}
