// Frame times on a slow phone and the first complete frame of a returning player's launch.
//
//   node bench/web/frames.mjs [--site build/web/site] [--throttle 4] [--runs 3] [--json FILE]
//
// Headless Chromium at a phone viewport (390 x 844 CSS px, 3 device px each), the CPU slowed
// (CDP Emulation.setCPUThrottlingRate, 4x by default, as a mid-range phone is).
//
// animation    the time between one frame the game draws and the next (requestAnimationFrame
//              timestamps of the frames whose count window.pictavo.frames() moved; after a pause of
//              the game's own, from the moment it asked for a frame again), while the board
//              deals its tiles (the board opened with --scene GameScene), the categories list pops
//              in and is flung, the scene changes to a level grid, the hint popup pops in, and the
//              answer typed completes the level (the confetti, then the coins' flight to the
//              counter). A frame within 16.7 ms keeps up with a 60 Hz screen.
// first frame  a returning player (the privacy notice accepted on an earlier visit) starts the game:
//              the time from the navigation's start to the first frame that shows the whole main
//              menu, every picture drawn: checked by pixel, it is the first frame whose canvas equals
//              the settled screen's. Against it, in the same browser and throttle, a minimal
//              emscripten page (built here with emcc) that draws one canvas frame: the ratio is the
//              game's start over that floor.
import fs from 'node:fs';
import path from 'node:path';

import { kill, launch, newLog, openPage, printLog, repoRoot, startServer, tempFolder, visit, waitRunning, waitStored }
  from '../../tests/web/harness.mjs';
import { answers, tap, waitActive } from '../../tests/web/play.mjs';
import { serve } from '../../tools/web/serve.mjs';
import { buildMinimalPage } from './minimal_page.mjs';

const kFrameBudgetMs = 1000 / 60;
const kQuietMs = 600; // no frame for this long: the animation is over
// What a trace of the animations (--trace FILE, read with trace.mjs) records: the main thread's tasks,
// the canvas's painting and hand-over, the collector and the script's samples.
const kTraceCategories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'toplevel', 'v8', 'blink', 'cc',
                          'disabled-by-default-v8.gc', 'blink.user_timing', 'disabled-by-default-v8.cpu_profiler'];

function options() {
  const out = { site: path.join(repoRoot, 'build/web/site'), throttle: 4, runs: 3, json: null, trace: null };
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i += 2) {
    const name = args[i].replace(/^--/, ''), value = args[i + 1];
    if (!(name in out) || value === undefined) {
      console.error('usage: frames.mjs [--site DIR] [--throttle N] [--runs N] [--json FILE] [--trace FILE]');
      process.exit(2);
    }
    out[name] = ['site', 'json', 'trace'].includes(name) ? value : Number(value);
  }
  if (!fs.existsSync(path.join(out.site, 'index.html'))) {
    console.error(`frames.mjs: no site at ${out.site} (cmake --preset web && cmake --build --preset web)`);
    process.exit(2);
  }
  return out;
}

// --- in the page -----------------------------------------------------------------------------------

// Runs in every page before its scripts: on every animation frame, notes the timestamp when the game
// has drawn since the last one (or, on the minimal page, when it says it drew), and at the first
// frames of the game that may be complete (the menu laid out, no picture still decoding), a copy of
// the canvas, to be compared with the settled screen later.
function recordFrames() {
  // How long each animation-frame callback runs (the game draws in one): the rest of a frame's time
  // is the browser's own (style, paint, the canvas handed to the screen).
  window.__callbackMs = [];
  // When the game asked for its next frame from outside a frame (a timer or a touch woke it after
  // a pause of its own, the half second before a level's celebration): that frame's interval runs
  // from the asking, not from the frame before, or the pause would count as a slow frame.
  window.__inFrame = false;
  window.__woken = null;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    if (!window.__inFrame) window.__woken = performance.now();
    return request((t) => {
      const start = performance.now();
      window.__inFrame = true;
      try { callback(t); } finally { window.__inFrame = false; }
      window.__callbackMs.push(performance.now() - start);
    });
  };
  window.__frames = [];
  window.__shots = [];
  let seen = 0;
  const onFrame = (t) => {
    const p = window.pictavo;
    if (window.__minimalDrawn && window.__frames.length === 0) window.__frames.push({ t: performance.now(), n: 1 });
    if (p && p.state === 'running' && p.frames) {
      const n = p.frames();
      if (n !== seen) {
        seen = n;
        window.__frames.push({ t, n, woken: window.__woken });
        window.__woken = null;
        if (window.__watch && window.__watchedAt === null && p.rect(window.__watch)) window.__watchedAt = t;
        if (window.__shoot && window.__shots.length < 6 && p.picturesPending() === 0 && p.rect(window.__shoot)) {
          window.__shots.push({ t, n, png: document.getElementById('game').toDataURL('image/png') });
        }
      }
    }
    request(onFrame);
  };
  request(onFrame);
}

// --- measuring -------------------------------------------------------------------------------------

async function throttled(page, rate) {
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  return cdp;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until the game has drawn nothing for kQuietMs (or `limitMs` passed); the frames since `from`.
async function framesUntilQuiet(page, from, limitMs = 15000) {
  const start = Date.now();
  for (;;) {
    await sleep(100);
    const { frames, now } = await page.evaluate(() => ({ frames: window.__frames.length, now: performance.now() }));
    const last = await page.evaluate(() => window.__frames.at(-1)?.t ?? 0);
    if ((frames > from && now - last > kQuietMs) || Date.now() - start > limitMs) break;
  }
  return page.evaluate((i) => window.__frames.slice(i), from);
}

// Between each frame and the one before, or the moment the game woke after a pause.
function intervals(frames) {
  const out = [];
  for (let i = 1; i < frames.length; i++) {
    const from = frames[i].woken !== null && frames[i].woken > frames[i - 1].t ? frames[i].woken : frames[i - 1].t;
    out.push(Math.max(0, frames[i].t - from));
  }
  return out;
}

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b), n = sorted.length;
  if (!n) return { frames: 0, median: NaN, p90: NaN, max: NaN, within: NaN };
  const at = (q) => sorted[Math.min(n - 1, Math.floor(q * n))];
  return { frames: n, median: at(0.5), p90: at(0.9), max: sorted[n - 1],
           within: 100 * sorted.filter((v) => v <= kFrameBudgetMs * 1.1).length / n };
}

function median(values) {
  const s = [...values].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
}

const withDrawing = (frames, callbacks) =>
  ({ ...stats(intervals(frames)), drawing: stats(callbacks).median, intervals: intervals(frames).map((v) => +v.toFixed(2)) });

// Frames from now until the game is quiet again, after `act` (a tap, a drag, keys) started them.
// (Marked in a trace as "pictavo:NAME" up to "pictavo:end", for trace.mjs.)
async function measure(page, name, act, limitMs) {
  const before = await page.evaluate((n) => {
    window.__callbackMs.length = 0;
    performance.mark(`pictavo:${n}`);
    return window.__frames.length;
  }, name);
  await act();
  const frames = await framesUntilQuiet(page, before, limitMs);
  await page.evaluate(() => performance.mark('pictavo:end'));
  return { frames, callbacks: await page.evaluate(() => window.__callbackMs.splice(0)) };
}

// A finger's drag up the list by `distance` CSS pixels in a tenth of a second, let go moving (a fling).
async function fling(page, objectPath, distance) {
  const o = await waitActive(page, objectPath, 30000);
  const x = o.rect.x + o.rect.width / 2, y = o.rect.y + o.rect.height * 0.7;
  await page.touchscreen.touchStart(x, y);
  for (let i = 1; i <= 6; i++) {
    await page.touchscreen.touchMove(x, y - distance * i / 6);
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
}

// Every animation a player sees, each measured from what starts it until the game is quiet: the deal
// of a fresh board (opened with --scene GameScene), and from a returning player's menu the categories
// list popping in, the list flung, the scene change to a level grid (through black), the board's hint
// popup popping in, and a solved level: the confetti (with the level-complete panel popping in over
// it) and the coins' flight to the counter, told apart by the time the panel showed.
async function animations(page, origin, rate) {
  const cdp = await throttled(page, rate);
  const out = {};
  await visit(page, origin, '?nosw&args=--scene%20GameScene%20--category%20animals');
  await waitRunning(page, 120000);
  await page.evaluate(() => performance.mark('pictavo:tile deal'));
  const deal = await framesUntilQuiet(page, 0);
  await page.evaluate(() => performance.mark('pictavo:end'));
  out['tile deal'] = withDrawing(deal, await page.evaluate(() => window.__callbackMs.splice(0)));

  await visit(page, origin, '?nosw');
  await waitRunning(page, 120000);
  await waitActive(page, 'PlayButton', 30000);
  await framesUntilQuiet(page, 0);
  let m = await measure(page, 'pop-in (categories)', () => tap(page, 'PlayButton'));
  out['pop-in (categories)'] = withDrawing(m.frames, m.callbacks);
  m = await measure(page, 'list scroll (fling)', () => fling(page, 'Directorys/Scroll', 300));
  out['list scroll (fling)'] = withDrawing(m.frames, m.callbacks);
  m = await measure(page, 'list scroll back', () => fling(page, 'Directorys/Scroll', -300));
  await sleep(300);
  // (A tap the list took as the end of its fling is tapped again: the categories are still there, idle.)
  m = await measure(page, 'scene fade (to a grid)', async () => {
    await tap(page, 'Card_animals', 30000);
    for (let waited = 0; ; waited += 3000) {
      try { return await waitActive(page, 'Level_1', 3000); } catch (e) { if (waited > 90000) throw e; }
      const idle = await page.evaluate(() => performance.now() - (window.__frames.at(-1)?.t ?? 0) > 1000 &&
                                            window.pictavo.inspect('Card_animals', 0)?.tappable);
      if (idle) await tap(page, 'Card_animals', 30000);
    }
  });
  out['scene fade (to a grid)'] = withDrawing(m.frames, m.callbacks);
  await tap(page, 'Level_1');
  await waitActive(page, 'LettersBoard', 30000);
  await framesUntilQuiet(page, 0);
  await sleep(1500);
  m = await measure(page, 'pop-in (hint popup)', () => tap(page, 'RemoveLetters'));
  out['pop-in (hint popup)'] = withDrawing(m.frames, m.callbacks);
  await tap(page, 'HintsPanel/Holder/Body/Close');
  await framesUntilQuiet(page, 0);
  await sleep(300);

  await page.evaluate(() => { window.__watch = 'LevelCompletePanel'; window.__watchedAt = null; });
  m = await measure(page, 'completion', () => page.keyboard.type(answers('animals')[0].toLowerCase(), { delay: 30 }), 20000);
  const shown = await page.evaluate(() => window.__watchedAt);
  // The confetti flies 1.2 s from just before the panel; the coins leave the panel 2 s after it shows.
  const confetti = m.frames.filter((f) => shown !== null && f.t <= shown + 1300);
  const coins = m.frames.filter((f) => shown !== null && f.t >= shown + 2000);
  out['confetti (and the panel)'] = withDrawing(confetti, []);
  out['coin flight'] = withDrawing(coins, []);
  out['completion, all of it'] = withDrawing(m.frames, m.callbacks);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  return out;
}

// The first complete frame of a launch at `url`: the first copy of the canvas equal to the settled one.
async function firstComplete(page, url, rate) {
  await throttled(page, rate);
  await page.evaluateOnNewDocument(() => { window.__shoot = 'PlayButton'; });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__shots.length > 0 && window.pictavo.picturesPending() === 0,
                             { timeout: 120000, polling: 100 });
  await sleep(1500);
  return page.evaluate(() => {
    const settled = document.getElementById('game').toDataURL('image/png');
    const first = window.__shots.find((s) => s.png === settled);
    return first ? { ms: first.t, frame: first.n } : { ms: NaN };
  });
}

async function minimalFrame(page, url, rate) {
  await throttled(page, rate);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.__frames.length > 0, { timeout: 60000, polling: 20 });
  return page.evaluate(() => window.__frames[0].t);
}

// --- the report ------------------------------------------------------------------------------------

function report(result) {
  const f = (v) => (Number.isFinite(v) ? v.toFixed(1) : '-').padStart(8);
  console.log(`\nAnimation frames at ${result.throttle}x CPU throttle (ms between the game's frames)`);
  console.log(`  ${'animation'.padEnd(30)}${'frames'.padStart(8)}${'median'.padStart(8)}${'p90'.padStart(8)}${'max'.padStart(8)}` +
              `${'<=16.7'.padStart(9)}${'drawing'.padStart(9)}`);
  for (const [name, s] of Object.entries(result.animation)) {
    console.log(`  ${name.padEnd(30)}${String(s.frames).padStart(8)}${f(s.median)}${f(s.p90)}${f(s.max)}` +
                `${(s.within.toFixed(0) + ' %').padStart(9)}${f(s.drawing).padStart(9)}`);
  }
  console.log('  (drawing: the median time of an animation-frame callback, the game\'s own frame and its canvas calls)');
  if (!result.first.game.length) return;
  console.log(`\nFirst complete frame of a returning player's launch at ${result.throttle}x (ms from navigation start)`);
  console.log(`  game (median of ${result.first.game.length}): ${f(result.first.gameMedian).trim()}` +
              `   minimal emscripten page: ${f(result.first.minimalMedian).trim()}` +
              `   ratio: ${(result.first.gameMedian / result.first.minimalMedian).toFixed(2)}x`);
}

const opts = options();
const log = newLog();
const profile = tempFolder('bench-frames');
const minimalDir = buildMinimalPage();
const { server, origin } = await startServer(opts.site);
const minimalServer = await serve(minimalDir, { port: 0, host: '127.0.0.1' });
const minimalUrl = `http://127.0.0.1:${minimalServer.address().port}/`;
const browser = await launch(profile);
const result = { throttle: opts.throttle, animation: {}, first: { game: [], minimal: [] } };
try {
  // A first visit accepts the privacy notice: every later start is a returning player's.
  let page = await openPage(browser, log);
  await page.evaluateOnNewDocument(recordFrames);
  await visit(page, origin, '?nosw');
  await waitRunning(page, 120000);
  await tap(page, 'AcceptButton', 60000);
  await waitActive(page, 'PlayButton', 30000);
  await waitStored(page);
  await page.close();

  page = await openPage(browser, log);
  await page.evaluateOnNewDocument(recordFrames);
  if (opts.trace) await page.tracing.start({ path: opts.trace, categories: kTraceCategories });
  result.animation = await animations(page, origin, opts.throttle);
  if (opts.trace) await page.tracing.stop();
  await page.close();

  for (let i = 0; i < opts.runs; i++) {
    page = await openPage(browser, log);
    await page.evaluateOnNewDocument(recordFrames);
    result.first.game.push((await firstComplete(page, `${origin}/?nosw`, opts.throttle)).ms);
    await page.close();
    page = await openPage(browser, log);
    await page.evaluateOnNewDocument(recordFrames);
    result.first.minimal.push(await minimalFrame(page, minimalUrl, opts.throttle));
    await page.close();
  }
  result.first.gameMedian = median(result.first.game);
  result.first.minimalMedian = median(result.first.minimal);
} catch (e) {
  printLog(log, 'the page');
  throw e;
} finally {
  await kill(browser);
  server.close();
  minimalServer.close();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.rmSync(minimalDir, { recursive: true, force: true });
}
report(result);
if (opts.json) fs.writeFileSync(opts.json, JSON.stringify(result, null, 2) + '\n');
