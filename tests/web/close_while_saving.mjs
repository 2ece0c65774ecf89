// The page closed, or the whole browser killed, at random moments while the game keeps saving (one
// puzzle solved after another: every solve and every coin landing writes saves.json and flushes it to
// IndexedDB), then opened again on the same profile, several times over.
//
// IndexedDB is written asynchronously, so "kept" can only mean this: whatever saves.json held at a
// moment when no flush was under way or owed (window.pictavo.storing false) had been committed, and
// must come back; what was written after that may or may not. So each reopening must read a
// saves.json that parses, that is not moved aside as damaged, that is at least as far on as the
// last one seen with nothing owed, and no further on than the game could take the last one seen by
// itself: the answer typed last solved, and the coins of the session's solves credited (they land
// one by one, or all at once as the page is put away).
//
//   node --test tests/web/close_while_saving.mjs   ($PICTAVO_WEB_SEED replays one run's moments)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';
import * as play from './play.mjs';

let server, origin;
before(async () => { ({ server, origin } = await h.startServer(h.siteDir())); });
after(() => server?.close());

const answers = play.answers('animals');
const coins = play.coins('animals');
const board = `?${new URLSearchParams({ args: '--scene GameScene --category animals' })}&nosw`;
const rounds = 9;
// On a busy machine a round may end before a puzzle is solved: the test plays on (to a bound) until
// the save has moved on by two puzzles, so it always tests a save that changes.
const moreRounds = 9;
const movedOn = (stored) => stored && progress(JSON.parse(stored))[0] >= 2;

// A small seeded generator, so a failing run can be played again with the same moments.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6D2B79F5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// How far on a save is: puzzles solved (over every category), then coins.
function progress(saves) {
  const solved = (saves?.levelsInfo ?? []).reduce((n, l) => n + (l.currentLevel - 1), 0);
  return [solved, saves?.coinsCount ?? 0];
}
const behind = (a, b) => a[0] < b[0] || (a[0] === b[0] && a[1] < b[1]);

// How far the game may take a save by itself, with no more input. In one session coins come only
// from its solves, so the save goes at most to the answer typed last (level `typed`) solved, and to
// the coins the session started with (`start`: the first save it saw) plus what every puzzle solved
// since pays, its flight landed or not (the coins of two solves can be in flight at once).
function ceiling([solved], { typed, start }) {
  const last = Math.max(solved, typed);
  let most = start[1];
  for (let level = start[0] + 1; level <= last; level++) most += coins[level - 1];
  return [last, most];
}

// One read of the page: the save as the game holds it now, and whether a flush is under way or owed.
async function look(page) {
  return page.evaluate(() => {
    let text = null;
    try { text = new TextDecoder().decode(window.pictavo.readFile('/data/saves.json')); } catch { /* not written yet */ }
    return { storing: window.pictavo.storing, text };
  });
}

// Solves puzzle after puzzle until stopped: once the tiles are dealt (the board takes no letters
// before), type the answer, wave the rating prompt away, CONTINUE. `session.typed` is the level of
// the answer typed last.
async function keepSolving(page, log, from, stop, session) {
  while (!stop.now) {
    await play.waitLog(log, 'The tiles are dealt', { from, timeoutMs: 10000 });
    const level = await play.waitActive(page, 'Level', 10000);
    const n = Number(/(\d+)/.exec(level?.text ?? '')?.[1]);
    if (!(n >= 1 && n <= answers.length - 1)) return; // the category's last puzzles are left alone
    if (stop.now) return;
    session.typed = n;
    await page.keyboard.type(answers[n - 1].toLowerCase());
    await play.waitActive(page, 'LevelCompletePanel', 10000);
    await page.waitForFunction(() => window.pictavo.inspect('RatingDialog', 0)?.active || window.pictavo.inspect('Continue', 0)?.tappable,
                               { timeout: 10000, polling: 50 });
    if ((await play.inspect(page, 'RatingDialog'))?.active) await play.tap(page, 'NeverButton');
    from = log.length;
    await play.tap(page, 'Continue');
  }
}

// Ends a round's browser as `how` says: the tab closed, or the whole browser at once as a phone ends
// it (h.kill); a browser still there after its tab closed is killed too.
async function end(browser, page, how) {
  if (how === 'the tab closed') {
    await page?.close({ runBeforeUnload: false }).catch(() => {});
    await browser.close().catch(() => {});
  }
  await h.kill(browser);
}

test('closed or killed at random moments while saving, the save read back is whole, never older than the last one stored and never further than the game could take it', async () => {
  const seed = Number(process.env.PICTAVO_WEB_SEED) || Date.now() % 1000000;
  console.log(`seed ${seed} (PICTAVO_WEB_SEED=${seed} replays it)`);
  const next = random(seed);
  const profile = h.tempFolder('close-while-saving');
  const log = h.newLog();
  let stored = null; // the last save seen with nothing owed
  let furthest = null; // the furthest the last save seen could have gone by itself
  const history = [];
  try {
    for (let round = 0; round < rounds || (!movedOn(stored) && round < rounds + moreRounds); round++) {
      const how = ['the tab closed', 'the browser killed', 'the browser killed as a flush starts'][round % 3];
      const after = Math.round(500 + next() * 5500);
      log.push(`==== round ${round}: ${how}, ${how.endsWith('starts') ? 'after at least' : 'after'} ${after} ms`);
      const from = log.length;
      const browser = await h.launch(profile);
      const stop = { now: false };
      let page = null, solving = Promise.resolve();
      try {
        page = await h.openPage(browser, log);
        await h.visit(page, origin, board);
        await h.waitRunning(page);

        // What came back.
        const back = await look(page);
        const files = await h.listGameFolder(page, '/data');
        assert.deepEqual(files.filter((f) => /corrupt|\.tmp/.test(f)), [], `round ${round}: nothing damaged or half written in /data (${files})`);
        if (stored) {
          assert.ok(back.text !== null, `round ${round}: saves.json came back`);
          let saves;
          assert.doesNotThrow(() => { saves = JSON.parse(back.text); }, `round ${round}: saves.json is whole JSON: ${back.text}`);
          const got = progress(saves), low = progress(JSON.parse(stored));
          history.push(`round ${round}: back ${got}, stored ${low}, at most ${furthest}`);
          assert.ok(!behind(got, low), `round ${round}: the save came back at ${got}, older than ${low}, which was stored`);
          assert.ok(!behind(furthest, got), `round ${round}: the save came back at ${got}, further than the game could take what was written (${furthest})`);
        }

        // Play, watching the save, until the moment comes.
        let seen = back.text === null ? null : progress(JSON.parse(back.text));
        const session = { typed: 0, start: seen ?? [0, play.tuning().startCoins] }; // a new player's, before any save
        solving = keepSolving(page, log, from, stop, session).catch((e) => { if (!stop.now) stop.error = e; });
        const deadline = Date.now() + after;
        for (;;) {
          const now = await look(page);
          if (now.text !== null) {
            const p = progress(JSON.parse(now.text));
            seen = p;
            if (!now.storing) stored = now.text;
          }
          if (stop.error) throw stop.error; // the player could not go on: fail now, not at the deadline
          if (Date.now() >= deadline && (!how.endsWith('starts') || now.storing)) break;
          if (Date.now() >= deadline + 8000) break; // no flush came: end it anyway
        }
        stop.now = true;
        furthest = seen && ceiling(seen, session);
      } finally {
        stop.now = true;
        await end(browser, page, how);
        await solving;
      }
      if (stop.error) throw stop.error;
    }
    console.log(history.join('\n'));
    assert.ok(movedOn(stored), 'the rounds solved puzzles (the save moved on)');
    assert.deepEqual(log.errors, [], 'no page errors');
  } catch (e) {
    console.log(history.join('\n'));
    h.printLog(log, `the page's console (seed ${seed})`);
    throw e;
  } finally {
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }
});
