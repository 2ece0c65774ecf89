// Opening the game in headless Chromium at a phone's size (390 × 844 points at 3×, touch), with a
// fresh profile, served from the built site.
import puppeteer from '../node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from '../../../tools/web/serve.mjs';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function launch(site) {
  const server = await serve(site, { port: 0 });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pictavo-input-'));
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args, headless: true, userDataDir: profile });
  browser.base = `http://127.0.0.1:${server.address().port}/`;
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); server.close(); fs.rmSync(profile, { recursive: true, force: true }); };
  return browser;
}

// A new tab on the game; `query` is added to the address (no service worker). A phone's screen unless
// `viewport` says otherwise.
export async function openGame(browser, query, viewport = {}) {
  const context = await browser.createBrowserContext(); // its own storage
  const page = await context.newPage();
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, ...viewport });
  const game = { page, log: [], errors: [] };
  page.on('console', (m) => game.log.push(m.text()));
  page.on('pageerror', (e) => game.errors.push(e.message));
  const separator = query.startsWith('?') ? '&' : '?';
  await page.goto(browser.base + query + separator + 'nosw&log=info'); // the game's info lines: waited for
  await page.waitForFunction(() => window.pictavo && window.pictavo.state !== 'loading', { timeout: 20000 });
  const close = page.close.bind(page);
  page.close = async () => { await close(); await context.close(); };
  return game;
}

export async function tapObject(page, name) {
  const r = await page.evaluate((n) => window.pictavo.rect(n), name);
  if (!r) throw new Error(`no active object '${name}' to tap`);
  await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

export async function waitForLog(game, fragment, timeoutMs = 10000) {
  for (const start = Date.now(); Date.now() - start < timeoutMs; await sleep(50))
    if (game.log.some((line) => line.includes(fragment))) return;
  throw new Error(`the game never logged "${fragment}"`);
}
