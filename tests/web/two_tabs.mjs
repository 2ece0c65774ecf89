// Two tabs of the game on one profile: the first one opened keeps saving; the second says at once
// that the game is open elsewhere, plays, and never stores its copy of the data (read when it
// opened, so older than the first tab's progress) in the browser's storage. The first tab's
// progress is what the next start finds. With Web Locks, and without them (a page served neither
// over HTTPS nor from localhost has none: the tabs ask each other on a BroadcastChannel).
//
//   node --test tests/web/two_tabs.mjs   (the site: --site DIR, $PICTAVO_WEB_SITE or build/web/site)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';
import * as play from './play.mjs';

let server, origin;
before(async () => { ({ server, origin } = await h.startServer(h.siteDir())); });
after(() => server?.close());

const animals = play.answers('animals');
const board = `?${new URLSearchParams({ args: '--scene GameScene --category animals' })}&nosw`;
const notice = "Pictavo is open in another window or tab: progress made here won't be saved";

// Solves the puzzle on the screen and waits until its coins have landed and the data folder has
// reached IndexedDB; then CONTINUE to the next one (waving the rating prompt away).
async function solve(page, log, answer, coinsAfter) {
  const from = log.length;
  await page.keyboard.type(answer.toLowerCase());
  await play.waitActive(page, 'LevelCompletePanel', 10000);
  await play.waitText(page, 'CoinPill/Amount', coinsAfter, 10000);
  await h.waitStored(page);
  await page.waitForFunction(() => window.pictavo.inspect('RatingDialog', 0)?.active || window.pictavo.inspect('Continue', 0)?.tappable,
                             { timeout: 10000, polling: 50 });
  if ((await play.inspect(page, 'RatingDialog'))?.active) await play.tap(page, 'NeverButton');
  await play.tap(page, 'Continue');
  await play.waitLog(log, 'The tiles are dealt', { from });
}

async function openBoard(browser, log, withoutWebLocks) {
  const page = await h.openPage(browser, log);
  if (withoutWebLocks) await page.evaluateOnNewDocument(() => { delete Navigator.prototype.locks; });
  await h.visit(page, origin, board);
  await h.waitRunning(page);
  await play.waitLog(log, 'The tiles are dealt');
  return page;
}

async function withProfile(name, body) {
  const profile = h.tempFolder(name);
  const logs = { first: h.newLog(), second: h.newLog(), next: h.newLog() };
  let browser = null;
  try {
    await body(profile, logs, (b) => { browser = b; });
    for (const [tab, log] of Object.entries(logs)) assert.deepEqual(log.errors, [], `no page errors (${tab} tab)`);
  } catch (e) {
    for (const [tab, log] of Object.entries(logs)) h.printLog(log, `the ${tab} tab's console (${name})`);
    throw e;
  } finally {
    await browser?.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }
}

for (const withoutWebLocks of [false, true]) {
  const how = withoutWebLocks ? 'without Web Locks' : 'with Web Locks';
  test(`a second tab says the game is open elsewhere and the first tab's progress survives it (${how})`,
       () => withProfile(withoutWebLocks ? 'two-tabs-channel' : 'two-tabs', async (profile, logs, keep) => {
    let browser = await h.launch(profile);
    keep(browser);
    const first = await openBoard(browser, logs.first, withoutWebLocks);
    await play.waitText(first, 'CoinPill/Amount', '100');
    await solve(first, logs.first, animals[0], '110');
    assert.equal(await first.evaluate(() => window.pictavo.args.includes('--data-held-elsewhere')), false, 'the first tab writes');
    assert.equal(await first.evaluate(() => navigator.locks === undefined), withoutWebLocks, 'Web Locks as the case wants');

    // The second tab opens on the first one's progress and says it will not save.
    const second = await openBoard(browser, logs.second, withoutWebLocks);
    await play.waitText(second, 'Toast/Text', notice);
    assert.equal((await play.inspect(second, 'Toast'))?.active, true, 'the notice is on the screen');
    await play.waitText(second, 'Level', 'Level 2 · 2/25');
    await play.waitText(second, 'CoinPill/Amount', '110');
    assert.ok(!logs.first.some((line) => line.includes(notice)), 'the first tab is not told');

    // The first tab plays on and saves; then the player comes back to the second one and leaves it
    // (its game resumes and pauses, and would save each time).
    await first.bringToFront();
    await solve(first, logs.first, animals[1], '120');
    await second.bringToFront();
    await new Promise((r) => setTimeout(r, 500));
    await second.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    await new Promise((r) => setTimeout(r, 500));
    await h.waitStored(second);
    assert.equal(await second.evaluate(() => window.pictavo.synced), 0, 'the second tab never stored anything');
    // Ended at once, so nothing the first tab might store on coming back hides what the second did.
    await h.kill(browser);

    // The next start finds the first tab's progress.
    browser = await h.launch(profile);
    keep(browser);
    const next = await openBoard(browser, logs.next, withoutWebLocks);
    await play.waitText(next, 'Level', 'Level 3 · 3/25');
    await play.waitText(next, 'CoinPill/Amount', '120');
    const saves = await h.readSaves(next);
    assert.equal(saves.coinsCount, 120);
    assert.equal(saves.levelsInfo.find((l) => l.directoryName === 'animals')?.currentLevel, 3);
    assert.ok(!logs.next.some((line) => line.includes(notice)), 'alone again, the game saves');
  }));
}

test('a tab reloaded goes on saving: its own lock does not outlast the page it was', () => withProfile('reload-writer', async (profile, logs, keep) => {
  const browser = await h.launch(profile);
  keep(browser);
  const page = await openBoard(browser, logs.first, false);
  for (let round = 0; round < 3; round++) {
    const mark = logs.first.length;
    await page.reload({ waitUntil: 'load' });
    await h.waitRunning(page);
    await play.waitLog(logs.first, 'The tiles are dealt', { from: mark });
    assert.equal(await page.evaluate(() => window.pictavo.args.includes('--data-held-elsewhere')), false, `reload ${round}: the writer`);
  }
  await solve(page, logs.first, animals[0], '110');
  assert.ok(!logs.first.some((line) => line.includes(notice)), 'never told the game is open elsewhere');
  assert.equal((await h.readSaves(page))?.coinsCount, 110);
}));
