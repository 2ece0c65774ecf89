// The game in the other engines of phone browsers ($PICTAVO_ENGINE: webkit, the engine of every
// iPhone browser, or firefox): a first puzzle tapped to its solution, the progress kept over a reload
// and over a restart of the browser, an offline start from the service worker's copy, the page at
// rest drawing nothing, the shared table of text rules; and never a console error or a refused font.
//
//   PICTAVO_ENGINE=webkit node --test tests/web/engine_play.mjs
//   (the site: --site DIR, $PICTAVO_WEB_SITE or build/web/site; the text rules program:
//    $PICTAVO_TEXT_RULES_DIR, else build/web/text_rules)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import * as engines from './engines.mjs';
import * as h from './harness.mjs';
import * as play from './play.mjs';
import { serve } from '../../tools/web/serve.mjs';

const engine = engines.engineName();
const lacking = engines.missing(engine);
const skip = lacking ? `${lacking} is not installed` : false;

let server, origin;
before(async () => { if (!skip) ({ server, origin } = await h.startServer(h.siteDir())); });
after(async () => { server?.close(); await engines.stopDisplay(); });

const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const [firstAnswer] = play.answers('animals');
const animals = play.answers('animals');

// The game's own helpers, as the Chromium tests use them, over the engine's page.
const inspect = (page, p, depth) => page.evaluate((q, d) => window.pictavo.inspect(q, d), p, depth ?? 1);
async function waitRunning(page) {
  const s = await page.waitFor(() => window.pictavo && window.pictavo.state !== 'loading' &&
                                     { state: window.pictavo.state, error: window.pictavo.error || null },
                               [], { timeout: 60000, what: 'the game to start' });
  assert.equal(s.state, 'running', `the game started (${JSON.stringify(s)})`);
}
function waitActive(page, p, timeout = 15000) {
  return page.waitFor((q) => { const o = window.pictavo.inspect(q, 0); return o && o.active && o.rect.width > 0 ? o : null; },
                      [p], { timeout, what: `${p} on the screen` });
}
function waitText(page, p, text, timeout = 15000) {
  return page.waitFor((q, t) => window.pictavo.inspect(q, 0)?.text === t, [p, text], { timeout, what: `${p} to say ${text}` });
}
async function tap(page, p) {
  const o = await page.waitFor((q) => { const x = window.pictavo.inspect(q, 0); return x && x.active && x.rect.width > 0 && x.tappable ? x : null; },
                               [p], { what: `${p} to be tappable` });
  const at = play.centre(o.rect);
  await page.tap(at.x, at.y);
}
// The board dealt: every tile in place and showing its letter, nothing moving.
async function waitDealt(page) {
  await page.waitFor(() => {
    const board = window.pictavo.inspect('LettersBoard');
    return board && board.children.filter((t) => t.active && t.text).length >= 14;
  }, [], { what: 'the tiles to be dealt' });
  await waitIdle(page);
}
// Waits until no frame has been drawn for a while (the screen at rest).
async function waitIdle(page, quietMs = 600, timeout = 15000) {
  const deadline = Date.now() + timeout;
  let last = await page.evaluate(() => window.pictavo.frames()), since = Date.now();
  while (Date.now() - since < quietMs) {
    if (Date.now() > deadline) throw new Error('the screen never came to rest');
    await pause(100);
    const now = await page.evaluate(() => window.pictavo.frames());
    if (now !== last) { last = now; since = Date.now(); }
  }
}
async function tapWord(page, word) {
  const board = await inspect(page, 'LettersBoard');
  const tiles = board.children.filter((t) => t.active && t.text).map((t) => ({ letter: t.text, at: play.centre(t.rect) }));
  const used = new Set();
  for (const letter of word) {
    const i = tiles.findIndex((t, index) => !used.has(index) && t.letter === letter);
    assert.ok(i >= 0, `a tile shows ${letter} (tiles: ${tiles.map((t) => t.letter).join('')})`);
    used.add(i);
    await page.tap(tiles[i].at.x, tiles[i].at.y);
    await pause(80);
  }
}
const waitStored = (page) => page.waitFor(() => window.pictavo.storing === false && window.pictavo.synced > 0, [],
                                          { what: 'the data to reach the browser\'s storage' });
const saves = (page) => page.evaluate(() => {
  try { return JSON.parse(new TextDecoder().decode(window.pictavo.readFile('/data/saves.json'))); } catch (e) { return null; }
});

// A browser of the engine for one test: its log is printed when the test fails, and it must end
// with no console error and no refused font.
async function withBrowser(name, body) {
  const profile = h.tempFolder(`${engine}-${name}`);
  const log = engines.newLog();
  const open = [];
  const launch = async () => { const page = await engines.launch(engine, log, profile); open.push(page); return page; };
  try {
    await body(launch, log);
    for (const page of open.filter((p) => !p.closed)) assert.deepEqual(await engines.fontsRefused(page), [], 'no font refused');
    assert.deepEqual(log.errors, [], 'no console error');
  } catch (e) {
    h.printLog(log, `the page's console (${engine}, ${name})`);
    throw e;
  } finally {
    for (const page of open) await page.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }
}
const closeNow = async (page) => { await page.close(); page.closed = true; };

// From the privacy gate to the first puzzle's dealt board, by taps.
async function firstPuzzle(page) {
  await page.goto(`${origin}/?nosw`);
  await waitRunning(page);
  await tap(page, 'AcceptButton');
  await tap(page, 'PlayButton');
  await waitText(page, 'Card_animals/solvedText', `0/${animals.length}`);
  await tap(page, 'Card_animals');
  await tap(page, 'Level_1');
  await waitDealt(page);
}

test(`${engine}: taps from the privacy gate to a solved first puzzle, kept over a reload`, { skip }, () => withBrowser('play', async (launch) => {
  const page = await launch();
  await firstPuzzle(page);
  assert.equal((await inspect(page, 'Level')).text, 'Level 1 · 1/25');
  await tapWord(page, firstAnswer);
  await waitActive(page, 'LevelCompletePanel', 10000);
  await waitText(page, 'Answer', firstAnswer);
  await waitText(page, 'CoinPill/Amount', '110', 10000);
  await waitStored(page);

  await page.reload();
  await waitRunning(page);
  await waitActive(page, 'PlayButton');
  await waitText(page, 'Menu/TopBar/CoinPill/Coins', '110');
  const kept = await saves(page);
  assert.equal(kept?.coinsCount, 110, 'the coins in the save');
  assert.equal(kept?.levelsInfo.find((l) => l.directoryName === 'animals')?.currentLevel, 2, 'the next level in the save');
  await tap(page, 'PlayButton');
  await waitText(page, 'Card_animals/solvedText', `1/${animals.length}`);
}));

// WebKitGTK's automation runs each browser on an ephemeral data store: nothing outlives it there.
test(`${engine}: the browser closed and started again finds the progress`,
     { skip: skip || (!engines.profileKept(engine) && 'WebKitGTK\'s automation keeps no data from one browser to the next') },
     () => withBrowser('restart', async (launch) => {
  let page = await launch();
  await page.goto(`${origin}/?${new URLSearchParams({ args: '--scene GameScene --category animals' })}&nosw`);
  await waitRunning(page);
  await waitDealt(page);
  await page.type(firstAnswer.toLowerCase());
  await waitActive(page, 'LevelCompletePanel', 10000);
  await waitText(page, 'CoinPill/Amount', '110', 10000);
  await waitStored(page);
  await closeNow(page);

  page = await launch();
  await page.goto(`${origin}/?${new URLSearchParams({ args: '--scene GameScene --category animals' })}&nosw`);
  await waitRunning(page);
  await waitDealt(page);
  await waitText(page, 'Level', 'Level 2 · 2/25');
  await waitText(page, 'CoinPill/Amount', '110');
}));

// What an iPhone reads to put the page on its home screen as an app. WebKit has no vibration API
// (the game's vibration then does nothing: the other tests play there with no error).
test(`${engine}: the page as a home-screen app`, { skip }, () => withBrowser('app', async (launch) => {
  const page = await launch();
  await page.goto(`${origin}/?nosw`);
  await waitRunning(page);
  const app = await page.evaluate(async () => {
    const meta = (name) => document.querySelector(`meta[name="${name}"]`)?.content ?? null;
    const icon = document.querySelector('link[rel="apple-touch-icon"]');
    const picture = icon && await fetch(icon.href).then((r) => r.blob()).then((b) => createImageBitmap(b)).catch(() => null);
    return { capable: meta('apple-mobile-web-app-capable'), title: meta('apple-mobile-web-app-title'),
             bar: meta('apple-mobile-web-app-status-bar-style'), icon: picture && [picture.width, picture.height],
             vibrate: typeof navigator.vibrate };
  });
  assert.equal(app.capable, 'yes');
  assert.equal(app.title, 'Pictavo');
  assert.equal(app.bar, 'black-translucent');
  assert.ok(app.icon && app.icon[0] >= 180 && app.icon[0] === app.icon[1], `a square touch icon of at least 180 pixels (${app.icon})`);
  if (engine === 'webkit') assert.equal(app.vibrate, 'undefined', 'WebKit has no vibration');

  // Safari lets a page start its sound from a touchend (not from a pointerdown): a touchend alone
  // makes the sound's context and asks it to run.
  const sound = await page.evaluate(async () => {
    const audio = window.Module.pictavoAudio;
    const before = audio.ctx;
    const C = window.AudioContext || window.webkitAudioContext;
    let resumed = 0;
    const resume = C.prototype.resume;
    C.prototype.resume = function () { resumed++; return resume.call(this); };
    window.dispatchEvent(new Event('touchend'));
    return { before, made: !!audio.ctx, asked: resumed > 0 || audio.ctx?.state === 'running', listening: !!audio.listening };
  });
  assert.equal(sound.listening, true, 'the page listens for the first touch');
  assert.equal(sound.before, null, 'no sound before a touch');
  assert.ok(sound.made && sound.asked, `a touchend starts the sound (${JSON.stringify(sound)})`);
}));

test(`${engine}: a settled screen draws nothing until a tap`, { skip }, () => withBrowser('idle', async (launch) => {
  const page = await launch();
  await page.goto(`${origin}/?nosw`);
  await waitRunning(page);
  await waitActive(page, 'AcceptButton');
  const framesOver = async (ms) => {
    const before = await page.evaluate(() => window.pictavo.frames());
    await pause(ms);
    return (await page.evaluate(() => window.pictavo.frames())) - before;
  };
  await waitIdle(page);
  assert.equal(await framesOver(1500), 0, 'the privacy gate at rest draws no frame');
  const drawn = await page.evaluate(() => window.pictavo.frames());
  const gate = await inspect(page, 'AcceptButton', 0);
  await page.tap(gate.rect.x + gate.rect.width / 2, gate.rect.y - 40); // the gate's text: no button
  await pause(300);
  assert.ok((await page.evaluate(() => window.pictavo.frames())) > drawn, 'a tap draws a frame');
  // (Firefox draws one more frame about a second after the first press; then nothing.)
  await waitIdle(page, 1500);
  assert.equal(await framesOver(1500), 0, 'and the gate comes to rest again');
}));

// A service worker needs a secure context: 127.0.0.1 is one in both engines.
test(`${engine}: with the server gone, the page starts from its offline copy`, { skip }, () => withBrowser('offline', async (launch) => {
  const site = h.tempFolder(`${engine}-site`);
  fs.cpSync(h.siteDir(), site, { recursive: true });
  let own = await serve(site, { port: 0, host: '127.0.0.1' });
  const url = `http://127.0.0.1:${own.address().port}/`;
  try {
    const page = await launch();
    await page.goto(url);
    await waitRunning(page);
    await waitActive(page, 'AcceptButton');
    const version = fs.readFileSync(path.join(site, 'sw.js'), 'utf8').match(/const VERSION = '([0-9a-f]+)'/)[1];
    await page.waitFor(async (name) => {
      await navigator.serviceWorker.ready;
      return (await caches.keys()).includes(name);
    }, [`pictavo-${version}`], { timeout: 60000, what: 'the offline copy' });
    // Installed (every file in the cache) once the worker is active.
    await page.waitFor(() => navigator.serviceWorker.controller !== null || navigator.serviceWorker.ready.then((r) => !!r.active),
                       [], { timeout: 30000, what: 'the worker to be active' });
    own.closeAllConnections();
    await new Promise((r) => own.close(r));
    own = null;
    await page.goto(url);
    await waitRunning(page);
    await waitActive(page, 'AcceptButton', 30000);
  } finally {
    if (own) { own.closeAllConnections(); own.close(); }
    fs.rmSync(site, { recursive: true, force: true });
  }
}));

// The text rules program of the web build (tests/web/text_rules), answered by this engine.
test(`${engine}: the shared table of text rules`, { skip }, async () => {
  const dir = process.env.PICTAVO_TEXT_RULES_DIR || path.join(h.repoRoot, 'build/web/text_rules');
  assert.ok(fs.existsSync(path.join(dir, 'text_rules_check.js')), `the text rules program is built in ${dir}`);
  const rules = await serve(dir, { port: 0, host: '127.0.0.1' });
  try {
    await withBrowser('text-rules', async (launch) => {
      const page = await launch();
      await page.goto(`http://127.0.0.1:${rules.address().port}/index.html`);
      const check = await page.waitFor(() => window.check && window.check.exitCode !== null && window.check, [],
                                       { timeout: 60000, what: 'the text rules check' });
      for (const line of check.lines.filter((l) => !/^\d+ cases/.test(l))) console.log(line);
      assert.ok(check.lines.some((l) => /^\d+ cases, 0 mismatches$/.test(l)), check.lines.join('\n'));
      assert.equal(check.exitCode, 0);
    });
  } finally {
    rules.close();
  }
});
