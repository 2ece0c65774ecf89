// The browser's first complete frame against a minimal emscripten page, cold, on a slow phone.
//
//   node bench/web/first_frame.mjs [--site build/web/site] [--throttle 4] [--runs 10] [--json FILE]
//                                  [--against OTHER_SITE]
//
// Headless Chromium at a phone viewport (390 x 844 CSS px, 3 device px each), the CPU slowed
// (CDP Emulation.setCPUThrottlingRate, 4x by default, as a mid-range phone is), every load cold: the
// browser's cache is off (CDP Network.setCacheDisabled: every file from the server, no compiled
// code kept from a visit before) and so is the service worker (?nosw). The site is on a local
// server: this is the CPU's part of a start, not the network's.
//
// Each round, in this order:
//   minimal     a minimal emscripten page (bench/web/minimal_page.mjs) draws one canvas frame: the
//               time from the navigation's start to the animation frame after it drew;
//   new player  a first visit in a fresh browser context: the privacy notice;
//   returning   a player who accepted the notice on a visit before (the data folder kept): the main
//               menu.
// The game's time is that of its first complete frame: the first frame whose canvas equals, pixel
// for pixel, the screen once it has settled (frames drawn while pictures were still being decoded
// are not copied: they cannot be complete). The ratio is the game's time over the minimal page's
// in the same round. Where the time goes: each file's last byte, the game's main called, its
// first frame and its first complete frame (medians). --against measures another build of the site
// in the same rounds, after this one (a change's before and after, on the same machine's load).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

import { kill, launch, newLog, phone, printLog, repoRoot, startServer, tempFolder, visit, waitRunning,
         waitStored } from '../../tests/web/harness.mjs';
import { tap, waitActive } from '../../tests/web/play.mjs';
import { serve } from '../../tools/web/serve.mjs';
import { buildMinimalPage } from './minimal_page.mjs';
import { noteStates } from './page_hooks.mjs';

const kSettleMs = 1500;
const kCopies = 8; // canvases copied at most: the first complete frame comes early

function options() {
  const out = { site: path.join(repoRoot, 'build/web/site'), against: null, throttle: 4, runs: 10, json: null };
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i += 2) {
    const name = args[i].replace(/^--/, ''), value = args[i + 1];
    if (!(name in out) || value === undefined) {
      console.error('usage: first_frame.mjs [--site DIR] [--against DIR] [--throttle N] [--runs N] [--json FILE]');
      process.exit(2);
    }
    out[name] = ['site', 'against', 'json'].includes(name) ? value : Number(value);
  }
  for (const site of [out.site, out.against].filter(Boolean)) {
    if (!fs.existsSync(path.join(site, 'index.html'))) {
      console.error(`first_frame.mjs: no site at ${site} (cmake --preset web && cmake --build --preset web)`);
      process.exit(2);
    }
  }
  return out;
}

// --- in the page -----------------------------------------------------------------------------------

// Runs in every page before its scripts, after noteStates. Notes on every animation frame after the
// game drew (or the minimal page said it drew) the frame's time; frames drawn with no picture left to decode are copied (a
// canvas of their own, cheaper than an image file) to be compared with the settled screen later.
function recordFrames(copies) {
  window.__frames = [];
  window.__copies = [];
  let seen = 0;
  const onFrame = (t) => {
    const p = window.pictavo;
    if (window.__minimalDrawn && window.__frames.length === 0) window.__frames.push({ t: performance.now(), n: 1 });
    if (p && p.state === 'running' && p.frames) {
      const n = p.frames();
      if (n !== seen) {
        seen = n;
        window.__frames.push({ t, n });
        if (window.__copies.length < copies && p.picturesPending() === 0) {
          const from = document.getElementById('game'), to = document.createElement('canvas');
          to.width = from.width;
          to.height = from.height;
          to.getContext('2d').drawImage(from, 0, 0);
          window.__copies.push({ t, n, canvas: to });
        }
      }
    }
    requestAnimationFrame(onFrame);
  };
  requestAnimationFrame(onFrame);
}

// The first copy equal to the canvas as it is now, settled: its time and frame number.
function firstEqualCopy() {
  const pixels = (c) => c.getContext('2d', { willReadFrequently: true }).getImageData(0, 0, c.width, c.height).data;
  const settled = pixels(document.getElementById('game'));
  for (const copy of window.__copies) {
    const p = pixels(copy.canvas);
    if (p.length !== settled.length) continue;
    let same = true;
    for (let i = 0; i < p.length && same; i++) same = p[i] === settled[i];
    if (same) return { ms: copy.t, frame: copy.n };
  }
  return { ms: NaN, frame: NaN, copies: window.__copies.map((c) => c.n) };
}

function milestones() {
  const out = {};
  for (const entry of performance.getEntriesByType('resource')) {
    const name = new URL(entry.name).pathname.replace(/^\//, '');
    if (/^pictavo[^/]*\.(js|wasm|data)$/.test(name)) out[name] = entry.responseEnd;
  }
  out.main = window.__states.running;
  out['first frame'] = window.__frames[0]?.t;
  return out;
}

// --- measuring -------------------------------------------------------------------------------------

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A page of `context` (a browser context, or the browser's own) at the phone's size, its CPU slowed,
// no browser cache, the frames recorded, its errors written down.
async function coldPage(context, log, rate) {
  const page = await context.newPage();
  page.on('pageerror', (e) => log.push(`[pageerror] ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warn') log.push(`[${m.type()}] ${m.text()}`); });
  await page.setViewport(phone);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.evaluateOnNewDocument(noteStates);
  await page.evaluateOnNewDocument(recordFrames, kCopies);
  return { page, cdp };
}

async function gameStart(context, log, url, shows, rate) {
  const { page, cdp } = await coldPage(context, log, rate);
  try {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction((name) => window.__copies.length > 0 && window.pictavo.picturesPending() === 0 &&
                               window.pictavo.rect(name) !== null, { timeout: 120000, polling: 100 }, shows);
    await sleep(kSettleMs);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const complete = await page.evaluate(firstEqualCopy);
    return { ...(await page.evaluate(milestones)), complete: complete.ms, frame: complete.frame };
  } finally {
    await page.close();
  }
}

async function minimalStart(context, log, url, rate) {
  const { page } = await coldPage(context, log, rate);
  try {
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => window.__frames.length > 0, { timeout: 60000, polling: 20 });
    return page.evaluate(() => window.__frames[0].t);
  } finally {
    await page.close();
  }
}

// --- the report ------------------------------------------------------------------------------------

function stats(values) {
  const s = values.filter(Number.isFinite).sort((a, b) => a - b), n = s.length;
  if (!n) return { n: 0, min: NaN, median: NaN, max: NaN };
  return { n, min: s[0], median: n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2, max: s[n - 1] };
}

const kScreens = ['new player', 'returning'];

function report(result) {
  const f = (v, d = 0) => (Number.isFinite(v) ? v.toFixed(d) : '-');
  const line = (name, s, d = 0, unit = '') =>
    `  ${name.padEnd(34)}${f(s.min, d).padStart(8)}${f(s.median, d).padStart(8)}${f(s.max, d).padStart(8)}${unit}`;
  console.log(`\nFirst complete frame, cold, ${result.throttle}x CPU throttle, ${result.rounds.length} rounds ` +
              `(load average ${result.load.before.map((l) => l.toFixed(1)).join(' ')} before, ` +
              `${result.load.after.map((l) => l.toFixed(1)).join(' ')} after)`);
  console.log(`  ${''.padEnd(34)}${'min'.padStart(8)}${'median'.padStart(8)}${'max'.padStart(8)}`);
  console.log(line('minimal page (ms)', stats(result.rounds.map((r) => r.minimal))));
  for (const [name, site] of Object.entries(result.sites)) {
    for (const screen of kScreens) {
      const rounds = result.rounds.map((r) => r[name][screen]);
      const label = Object.keys(result.sites).length > 1 ? `${name}: ${screen}` : screen;
      console.log(line(`${label} (ms)`, stats(rounds.map((r) => r.complete))));
      console.log(line(`${label} ratio`, stats(result.rounds.map((r) => r[name][screen].complete / r.minimal)), 2, ' x'));
      const missing = rounds.filter((r) => !Number.isFinite(r.complete)).length;
      if (missing) console.log(`  (${missing} rounds with no complete frame among the first ${kCopies} copied)`);
    }
  }
  console.log('\n  where the time goes (medians, ms from the navigation start)');
  for (const [name, site] of Object.entries(result.sites)) {
    console.log(`  ${name} (${site}):`);
    for (const screen of kScreens) {
      const rounds = result.rounds.map((r) => r[name][screen]);
      const keys = [...new Set(rounds.flatMap((r) => Object.keys(r)))].filter((k) => k !== 'frame' && k !== 'complete');
      const parts = [...keys, 'complete'].map((k) => `${k} ${f(stats(rounds.map((r) => r[k])).median)}`);
      console.log(`    ${screen}: ${parts.join(', ')} (frame ${f(stats(rounds.map((r) => r.frame)).median)})`);
    }
  }
}

// A first visit accepts the privacy notice in the browser's own profile: its later starts are a
// returning player's. (It also warms the browser's own start-up, which no round should pay.)
async function acceptNotice(browser, origin) {
  const page = await browser.newPage();
  await page.setViewport(phone);
  await visit(page, origin, '?nosw');
  await waitRunning(page, 120000);
  await tap(page, 'AcceptButton', 60000);
  await waitActive(page, 'PlayButton', 30000);
  await waitStored(page);
  await page.close();
}

const opts = options();
const log = newLog();
const profile = tempFolder('bench-first-frame');
const minimalDir = buildMinimalPage();
const sites = { game: opts.site, ...(opts.against ? { against: opts.against } : {}) };
const servers = {};
for (const [name, dir] of Object.entries(sites)) servers[name] = await startServer(dir);
const minimalServer = await serve(minimalDir, { port: 0, host: '127.0.0.1' });
const minimalUrl = `http://127.0.0.1:${minimalServer.address().port}/`;
const browser = await launch(profile);
const result = { throttle: opts.throttle, sites, load: { before: os.loadavg() }, rounds: [] };
try {
  for (const { origin } of Object.values(servers)) await acceptNotice(browser, origin);
  for (let i = 0; i < opts.runs; i++) {
    const round = {};
    let context = await browser.createBrowserContext();
    round.minimal = await minimalStart(context, log, minimalUrl, opts.throttle);
    await context.close();
    const said = [`minimal ${round.minimal.toFixed(0)} ms`];
    for (const [name, { origin }] of Object.entries(servers)) {
      round[name] = {};
      context = await browser.createBrowserContext();
      round[name]['new player'] = await gameStart(context, log, `${origin}/?nosw`, 'AcceptButton', opts.throttle);
      await context.close();
      round[name].returning = await gameStart(browser, log, `${origin}/?nosw`, 'PlayButton', opts.throttle);
      said.push(`${name}: new player ${round[name]['new player'].complete.toFixed(0)}, returning ${round[name].returning.complete.toFixed(0)}`);
    }
    result.rounds.push(round);
    console.log(`round ${i + 1}: ${said.join(', ')}`);
  }
  result.load.after = os.loadavg();
} catch (e) {
  printLog(log, 'the page');
  throw e;
} finally {
  await kill(browser);
  for (const { server } of Object.values(servers)) server.close();
  minimalServer.close();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.rmSync(minimalDir, { recursive: true, force: true });
}
report(result);
if (opts.json) fs.writeFileSync(opts.json, JSON.stringify(result, null, 2) + '\n');
