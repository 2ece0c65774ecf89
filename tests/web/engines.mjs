// The game's page in the other browser engines a phone may have: WebKit (every iPhone browser),
// driven as WebKitGTK's MiniBrowser through WebKitWebDriver under a private Xvfb with plain W3C
// WebDriver calls, and Gecko (Firefox), headless through puppeteer-core. Both are given one small
// interface, so a test reads the same in either: goto, reload, evaluate, waitFor, tap, type, close;
// the page's console lines are kept in `log`, its errors and refused fonts in `log.errors`.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import puppeteer from 'puppeteer-core';

import { tempFolder, waitProcessGroupGone } from './harness.mjs';

export const miniBrowser = process.env.PICTAVO_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
export const firefox = process.env.PICTAVO_FIREFOX || '/usr/bin/firefox-esr';

// The engine a test runs in: $PICTAVO_ENGINE (webkit or firefox).
export function engineName() {
  const name = process.env.PICTAVO_ENGINE;
  if (name !== 'webkit' && name !== 'firefox') throw new Error(`PICTAVO_ENGINE must be webkit or firefox, not ${JSON.stringify(name)}`);
  return name;
}

// What this machine lacks to run `engine`, or null.
export function missing(engine) {
  const needs = engine === 'webkit' ? [miniBrowser, '/usr/bin/WebKitWebDriver', '/usr/bin/Xvfb'] : [firefox];
  return needs.find((file) => !fs.existsSync(file)) ?? null;
}

// Lines the engine prints that are errors of the page: a console error, an uncaught exception, a
// font the engine refused (Gecko: "downloadable font: ..."; the page itself warns "Pictavo: font").
const errorLine = /^\[(error|pageerror)\]|downloadable font|Pictavo: font /i;
function keep(log, line) {
  log.push(line);
  if (errorLine.test(line)) log.errors.push(line);
}

export function newLog() {
  const log = [];
  log.errors = [];
  return log;
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// A function and its arguments as a page script: its value (awaited) comes back through the
// WebDriver's callback as { value } or { error }.
function asyncScript(fn) {
  return `const done = arguments[arguments.length - 1];
Promise.resolve().then(() => (${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
  .then((value) => done({ value: value === undefined ? null : value }), (e) => done({ error: String(e && e.stack || e) }));`;
}

// Polls `fn(...args)` in the page until it returns something truthy; returns that.
async function pollUntil(evaluate, fn, args, { timeout = 15000, polling = 100, what = 'the page' } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await evaluate(fn, ...args).catch((e) => (Date.now() > deadline ? Promise.reject(e) : null));
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`waited ${timeout / 1000} s for ${what}: ${String(fn).slice(0, 160)}`);
    await pause(polling);
  }
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer().once('error', reject).listen(0, '127.0.0.1', () => {
      const port = s.address().port;
      s.close(() => resolve(port));
    });
  });
}

// A process started as the leader of its own group, ended with everything it started.
function killGroup(child) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  const gone = new Promise((r) => child.once('exit', r));
  try { process.kill(-child.pid, 'SIGKILL'); } catch { child.kill('SIGKILL'); }
  return gone.then(() => waitProcessGroupGone(child.pid));
}

// One X server for the WebKit browsers of a test file, on a display it picks itself (-displayfd).
let xServer = null;
async function display() {
  if (xServer) return xServer.display;
  const child = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                      { stdio: ['ignore', 'ignore', 'pipe', 'pipe'], detached: true });
  const err = [];
  child.stderr.on('data', (d) => err.push(String(d)));
  const number = await new Promise((resolve, reject) => {
    child.stdio[3].once('data', (d) => resolve(String(d).trim()));
    child.once('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${err.join('')}`)));
  });
  xServer = { child, display: `:${number}` };
  return xServer.display;
}
export async function stopDisplay() {
  const x = xServer;
  xServer = null;
  if (x) await killGroup(x.child);
}

class WebKitPage {
  constructor(driver, base, session, log) { this.driver = driver; this.base = base; this.session = session; this.log = log; }

  async command(method, where, body) {
    const response = await fetch(`${this.base}/session/${this.session}${where}`, {
      method, headers: { 'content-type': 'application/json' }, body: body === undefined ? undefined : JSON.stringify(body),
    });
    const reply = await response.json();
    if (reply.value && reply.value.error) throw new Error(`WebKitWebDriver ${where}: ${reply.value.error}: ${reply.value.message}`);
    return reply.value;
  }

  // WebKitGTK's driver hands on no console: once the page has loaded, its console and errors are
  // copied into a list that every evaluate takes back (what came before the load is not seen; a font
  // the engine refused is still found, see fontsRefused).
  async goto(url) { await this.command('POST', '/url', { url }); await this.listen(); }
  async reload() { await this.command('POST', '/refresh', {}); await this.listen(); }
  async listen() {
    await this.evaluate(() => {
      if (window.__engineLog) return;
      const lines = window.__engineLog = [];
      for (const type of ['log', 'info', 'warn', 'error']) {
        const original = console[type].bind(console);
        console[type] = (...a) => { lines.push(`[${type === 'warn' ? 'warning' : type}] ${a.join(' ')}`); original(...a); };
      }
      window.addEventListener('error', (e) => lines.push(`[pageerror] ${e.message}`));
      window.addEventListener('unhandledrejection', (e) => lines.push(`[pageerror] ${e.reason}`));
    });
  }
  async evaluate(fn, ...args) {
    const script = `${asyncScript(fn)}\n`.replace('const done = arguments[arguments.length - 1];',
      'const give = arguments[arguments.length - 1], done = (r) => { r.lines = (window.__engineLog || []).splice(0); give(r); };');
    const reply = await this.command('POST', '/execute/async', { script, args });
    for (const line of reply.lines || []) keep(this.log, line);
    if (reply.error) throw new Error(`in the page: ${reply.error}`);
    return reply.value;
  }
  waitFor(fn, args = [], options = {}) { return pollUntil((f, ...a) => this.evaluate(f, ...a), fn, args, options); }

  // A tap at CSS pixels of the page: WebKitGTK's driver has no touch pointer, so it is the mouse's
  // press and release (the game takes a mouse button as a finger).
  async tap(x, y) {
    const at = { type: 'pointerMove', duration: 0, origin: 'viewport', x: Math.round(x), y: Math.round(y) };
    await this.command('POST', '/actions', { actions: [{ type: 'pointer', id: 'finger', parameters: { pointerType: 'mouse' },
      actions: [at, { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 30 }, { type: 'pointerUp', button: 0 }] }] });
    await this.command('DELETE', '/actions');
  }
  async type(text) {
    const keys = [...text].flatMap((c) => [{ type: 'keyDown', value: c }, { type: 'keyUp', value: c }]);
    await this.command('POST', '/actions', { actions: [{ type: 'key', id: 'keys', actions: keys }] });
  }

  async close() {
    await this.command('DELETE', '').catch(() => {});
    await killGroup(this.driver);
  }
}

async function launchWebKit(log) {
  const port = await freePort();
  const driver = spawn('/usr/bin/WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'],
                       { env: { ...process.env, DISPLAY: await display() }, stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  driver.stderr.on('data', (d) => log.push(`[webdriver] ${String(d).trim()}`));
  const base = `http://127.0.0.1:${port}`;
  const capabilities = { alwaysMatch: { 'webkitgtk:browserOptions': { binary: miniBrowser,
    args: ['--automation'] } } };
  let session;
  for (let i = 0; !session; i++) {
    try {
      const reply = await (await fetch(`${base}/session`, { method: 'POST', headers: { 'content-type': 'application/json' },
                                                            body: JSON.stringify({ capabilities }) })).json();
      if (reply.value?.error) throw new Error(`${reply.value.error}: ${reply.value.message}`);
      session = reply.value.sessionId;
    } catch (e) {
      if (i >= 50 || driver.exitCode !== null) { await killGroup(driver); throw new Error(`no WebKit session: ${e.message}`); }
      await pause(100);
    }
  }
  const page = new WebKitPage(driver, base, session, log);
  // A phone-like column: WebKitGTK keeps its window at least 447 CSS pixels wide.
  await page.command('POST', '/window/rect', { width: 450, height: 900 }).catch(() => {});
  return page;
}

class FirefoxPage {
  constructor(browser, page, log) { this.browser = browser; this.page = page; this.log = log; }
  async goto(url) { await this.page.goto(url, { waitUntil: 'load' }); }
  async reload() { await this.page.reload({ waitUntil: 'load' }); }
  evaluate(fn, ...args) { return this.page.evaluate(fn, ...args); }
  waitFor(fn, args = [], options = {}) { return pollUntil((f, ...a) => this.evaluate(f, ...a), fn, args, options); }
  // Headless Firefox cannot make touches (its remote agent fails synthesizing one): the mouse's
  // press and release, as in WebKit.
  async tap(x, y) { await this.page.mouse.click(x, y, { delay: 30 }); }
  async type(text) { await this.page.keyboard.type(text); }
  async close() {
    const child = this.browser.process();
    await Promise.race([this.browser.close().catch(() => {}), pause(5000)]);
    await killGroup(child);
  }
}

async function launchFirefox(log, profile) {
  const browser = await puppeteer.launch({ browser: 'firefox', executablePath: firefox, headless: true, userDataDir: profile,
                                           protocolTimeout: 120000,
                                           extraPrefsFirefox: { 'media.autoplay.default': 0 } });
  try {
    const [page] = await browser.pages();
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3 });
    page.on('console', (m) => keep(log, `[${m.type()}] ${m.text()}`));
    page.on('pageerror', (e) => keep(log, `[pageerror] ${e.message}`));
    return new FirefoxPage(browser, page, log);
  } catch (e) {
    await killGroup(browser.process());
    throw e;
  }
}

// A browser of `engine` on `profile` (a folder of its own; WebKit's automation sessions keep their
// data in the driver's session only, see profileKept), with one page.
export function launch(engine, log, profile = tempFolder(engine)) {
  return engine === 'webkit' ? launchWebKit(log) : launchFirefox(log, profile);
}

// Whether the engine's automation keeps the page's storage from one browser to the next on one
// profile: Firefox's does; WebKitGTK's MiniBrowser in automation mode runs an ephemeral session
// (no data folder can be given), so there only a reload is tested.
export const profileKept = (engine) => engine === 'firefox';

// The font faces of the page the engine refused to load (a sanitizer's verdict is not always on the
// console the tests can read).
export function fontsRefused(page) {
  return page.evaluate(() => Array.from(document.fonts).filter((f) => f.status === 'error').map((f) => f.family));
}
