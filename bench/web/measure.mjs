// Measures the browser build: what a phone downloads, how soon the game answers, what it costs idle.
//
//   node bench/web/measure.mjs [--site build/web/site] [--runs 10] [--idle 10] [--json FILE]
//
// size         every file of the site raw, gzip -9 and brotli -q 11 (node's zlib): what a server that
//              compresses would send (most compress .js and .wasm; .data only if told to). The
//              pictures under assets/ are one row: the page fetches each when the game first draws
//              it, so the first load is the rest ("first load"); "whole site" is the offline copy.
// first frame  the time from the start of the navigation to the first interactive frame: the privacy
//              gate's ACCEPT button is laid out (window.pictavo.rect('AcceptButton') is not null) and
//              the game has drawn a frame (window.pictavo.frames() > 0). Headless Chromium at a phone
//              viewport (390 x 844 CSS px, 3 device px each, touch), each run a cold first visit in a
//              fresh browser context (no HTTP cache, no saved data, no service worker: ?nosw), the
//              site on a local server (no network delay: this is the CPU's part). Normal CPU, and the
//              CPU slowed 4x (CDP Emulation.setCPUThrottlingRate), as a mid-range phone is. Then warm
//              starts: repeat visits in one context, served by the offline copy (service worker),
//              after two visits that install it and let the browser cache the compiled wasm.
// idle         the page left alone on the privacy gate and then on the main menu after it settles:
//              main-thread busy time (CDP Performance.getMetrics TaskDuration, and ScriptDuration of it)
//              over the idle window, as a share of it, and the frames drawn meanwhile (0: frames are
//              drawn on demand only).
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

import { noteStates } from './page_hooks.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const chromium = process.env.PICTAVO_CHROMIUM || '/usr/bin/chromium';
const viewport = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const settleMs = 2000;
const limits = { compressedBytes: 6 * 1024 * 1024, throttledFirstFrameMs: 1500 };

function options() {
  const out = { site: path.join(root, 'build/web/site'), runs: 10, idle: 10, json: null };
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i += 2) {
    const name = args[i].replace(/^--/, ''), value = args[i + 1];
    if (!(name in out) || value === undefined) {
      console.error('usage: measure.mjs [--site DIR] [--runs N] [--idle SECONDS] [--json FILE]');
      process.exit(2);
    }
    out[name] = name === 'runs' || name === 'idle' ? Number(value) : value;
  }
  if (!fs.existsSync(path.join(out.site, 'index.html'))) {
    console.error(`measure.mjs: no site at ${out.site} (cmake --preset web && cmake --build --preset web)`);
    process.exit(2);
  }
  return out;
}

function loadPuppeteer() {
  try {
    return createRequire(path.join(root, 'tests/web/package.json'))('puppeteer-core');
  } catch {
    console.error('measure.mjs: puppeteer-core is not installed (npm install in tests/web)');
    process.exit(2);
  }
}

// --- size -------------------------------------------------------------------------------------

function sizes(site) {
  const files = fs.readdirSync(site, { recursive: true })
    .filter((name) => fs.statSync(path.join(site, name)).isFile()).sort();
  const rows = files.map((name) => {
    const body = fs.readFileSync(path.join(site, name));
    return {
      file: name.split(path.sep).join('/'),
      raw: body.length,
      gzip: zlib.gzipSync(body, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(body, {
        params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length },
      }).length,
    };
  });
  const sum = (file, of) => {
    const total = { file, raw: 0, gzip: 0, brotli: 0 };
    for (const row of of) for (const key of ['raw', 'gzip', 'brotli']) total[key] += row[key];
    return total;
  };
  const later = rows.filter((row) => row.file.startsWith('assets/'));
  const first = rows.filter((row) => !row.file.startsWith('assets/'));
  const out = [...first];
  if (later.length) out.push(sum(`assets/ (${later.length} pictures)`, later));
  return [...out, sum('first load', first), sum('whole site', rows)];
}

// --- the browser --------------------------------------------------------------------------------

async function startServer(site) {
  const { serve } = await import(path.join(root, 'tools/web/serve.mjs'));
  return serve(site, { port: 0, host: '127.0.0.1' });
}

// Notes in the page the moment the first interactive frame is there, checked every few ms and on
// every animation frame, against the navigation's start (performance.now() counts from it).
function watchFirstFrame() {
  const done = () => window.__firstInteractive !== undefined;
  const check = () => {
    const p = window.pictavo;
    if (!done() && p && p.state === 'running' && p.frames() > 0 && p.rect('AcceptButton') !== null) {
      window.__firstInteractive = performance.now();
    }
    if (done()) clearInterval(timer);
  };
  const timer = setInterval(check, 4);
  const onFrame = () => { check(); if (!done()) requestAnimationFrame(onFrame); };
  requestAnimationFrame(onFrame);
}

async function newPage(browser, throttle) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const cdp = await page.createCDPSession();
  if (throttle > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await page.evaluateOnNewDocument(noteStates);
  await page.evaluateOnNewDocument(watchFirstFrame);
  return { context, page, cdp };
}

async function load(page, url) {
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__firstInteractive !== undefined || window.pictavo?.state === 'failed',
                             { timeout: 120000, polling: 50 });
  const failed = await page.evaluate(() => window.pictavo.state === 'failed' && window.pictavo.error);
  if (failed) throw new Error(`the game did not start: ${failed}`);
}

async function openPage(browser, url, throttle) {
  const opened = await newPage(browser, throttle);
  await load(opened.page, url);
  return opened;
}

// The milestones of one start, in ms from the navigation's start: each file's last byte, main
// called (the wasm compiled, the packed assets in, the fonts loaded), the first interactive frame.
async function milestones(page) {
  return page.evaluate(() => {
    const out = {};
    for (const entry of performance.getEntriesByType('resource')) {
      const name = new URL(entry.name).pathname.slice(1);
      if (/^pictavo\.(js|wasm|data)$/.test(name)) out[name] = entry.responseEnd;
    }
    out.main = window.__states.running;
    out.interactive = window.__firstInteractive;
    return out;
  });
}

async function firstFrames(browser, url, runs, throttle) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const { context, page } = await openPage(browser, url, throttle);
    times.push(await milestones(page));
    await context.close();
  }
  return times;
}

// Repeat visits: the first one installs the offline copy, the next ones start from it (and from the
// browser's cache of the compiled wasm), as a player's every start after the first.
async function warmFirstFrames(browser, url, runs, throttle) {
  const { context, page } = await newPage(browser, throttle);
  await load(page, url);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((resolve) => setTimeout(resolve, 50));
  });
  await load(page, url); // the compiled wasm is cached on a later start
  const times = [];
  for (let i = 0; i < runs; i++) {
    await load(page, url);
    times.push(await milestones(page));
  }
  await context.close();
  return times;
}

async function idleCost(cdp, page, seconds) {
  const metrics = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
    .map((m) => [m.name, m.value]));
  await new Promise((resolve) => setTimeout(resolve, settleMs));
  const before = await metrics(), framesBefore = await page.evaluate(() => window.pictavo.frames());
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const after = await metrics(), framesAfter = await page.evaluate(() => window.pictavo.frames());
  const span = after.Timestamp - before.Timestamp;
  return {
    seconds: span,
    taskMs: (after.TaskDuration - before.TaskDuration) * 1000,
    scriptMs: (after.ScriptDuration - before.ScriptDuration) * 1000,
    busyPercent: 100 * (after.TaskDuration - before.TaskDuration) / span,
    frames: framesAfter - framesBefore,
  };
}

async function idle(browser, url, seconds) {
  const { context, page, cdp } = await openPage(browser, url, 1);
  await cdp.send('Performance.enable', { timeDomain: 'timeTicks' });
  const out = { 'privacy gate': await idleCost(cdp, page, seconds) };
  // ACCEPT leads to the main menu.
  const accept = await page.evaluate(() => window.pictavo.rect('AcceptButton'));
  await page.touchscreen.tap(accept.x + accept.width / 2, accept.y + accept.height / 2);
  await page.waitForFunction(() => window.pictavo.rect('PlayButton') !== null, { timeout: 30000, polling: 50 });
  out['main menu'] = await idleCost(cdp, page, seconds);
  await context.close();
  return out;
}

// --- the report -----------------------------------------------------------------------------------

const kb = (bytes) => (bytes / 1024).toFixed(1).padStart(9);
const ms = (value) => value.toFixed(0).padStart(6);

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b), n = sorted.length;
  const median = n % 2 ? sorted[(n - 1) / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
  return { runs: n, min: sorted[0], median, max: sorted[n - 1] };
}

function report(result) {
  console.log('\nSite size (KiB)');
  console.log(`  ${'file'.padEnd(26)}${'raw'.padStart(9)}${'gzip'.padStart(9)}${'brotli'.padStart(9)}`);
  for (const row of result.size) console.log(`  ${row.file.padEnd(26)}${kb(row.raw)}${kb(row.gzip)}${kb(row.brotli)}`);

  console.log('\nFirst interactive frame (ms from navigation start): cold first visits, then warm repeat visits');
  console.log(`  ${'CPU'.padEnd(14)}${'runs'.padStart(6)}${'min'.padStart(6)}${'median'.padStart(8)}${'max'.padStart(6)}`);
  for (const [name, s] of Object.entries(result.firstFrame)) {
    console.log(`  ${name.padEnd(14)}${String(s.runs).padStart(6)}${ms(s.min)}${ms(s.median).padStart(8)}${ms(s.max)}`);
  }
  console.log('  where the time goes (medians, ms from navigation start):');
  const steps = ['pictavo.js', 'pictavo.wasm', 'pictavo.data', 'main', 'interactive'];
  console.log(`  ${'CPU'.padEnd(14)}${steps.map((step) => step.padStart(13)).join('')}`);
  for (const [name, s] of Object.entries(result.firstFrame)) {
    console.log(`  ${name.padEnd(14)}${steps.map((step) => ms(stats(s.milestones.map((m) => m[step])).median).padStart(13)).join('')}`);
  }

  console.log(`\nIdle page (${settleMs / 1000} s to settle, then the window below)`);
  console.log(`  ${'screen'.padEnd(14)}${'window s'.padStart(9)}${'task ms'.padStart(9)}${'script ms'.padStart(10)}${'busy %'.padStart(8)}${'frames'.padStart(8)}`);
  for (const [name, s] of Object.entries(result.idle)) {
    console.log(`  ${name.padEnd(14)}${s.seconds.toFixed(1).padStart(9)}${s.taskMs.toFixed(1).padStart(9)}` +
                `${s.scriptMs.toFixed(1).padStart(10)}${s.busyPercent.toFixed(2).padStart(8)}${String(s.frames).padStart(8)}`);
  }

  const total = result.size.at(-2), slow = result.firstFrame['4x throttled'];
  const notes = [];
  if (total.brotli > limits.compressedBytes) notes.push(`first load ${kb(total.brotli).trim()} KiB compressed is over 6 MiB`);
  if (slow && slow.median > limits.throttledFirstFrameMs) notes.push(`throttled first frame ${slow.median.toFixed(0)} ms is over 1.5 s`);
  for (const [name, s] of Object.entries(result.idle)) if (s.frames) notes.push(`${s.frames} frames drawn idle on the ${name}`);
  console.log(notes.length ? `\nOver the targets: ${notes.join('; ')}` : '\nWithin the targets (first load 6 MiB compressed, 1.5 s throttled, no idle frames).');
}

const opts = options();
const puppeteer = loadPuppeteer();
const result = { size: sizes(opts.site), firstFrame: {}, idle: {} };
const server = await startServer(opts.site);
const site = `http://127.0.0.1:${server.address().port}/`, cold = site + '?nosw';
const browser = await puppeteer.launch({
  executablePath: chromium,
  headless: true,
  args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-background-networking',
         '--disable-component-update', '--no-first-run', '--disable-sync', '--disable-gpu'],
});
try {
  await firstFrames(browser, cold, 1, 1); // a first run warms the browser's own start-up, not counted
  for (const [name, throttle, warm] of [['normal', 1, false], ['4x throttled', 4, false],
                                        ['warm, normal', 1, true], ['warm, 4x', 4, true]]) {
    const runs = warm ? await warmFirstFrames(browser, site, opts.runs, throttle)
                      : await firstFrames(browser, cold, opts.runs, throttle);
    result.firstFrame[name] = { ...stats(runs.map((m) => m.interactive)), milestones: runs };
  }
  result.idle = await idle(browser, cold, opts.idle);
} finally {
  await browser.close();
  server.close();
}
report(result);
if (opts.json) fs.writeFileSync(opts.json, JSON.stringify(result, null, 2) + '\n');
