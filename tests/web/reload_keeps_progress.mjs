// A solved puzzle and its coins outlast the page: the page reloaded, and the browser closed and
// started again on the same profile, find them in IndexedDB.
//
//   node --test tests/web/reload_keeps_progress.mjs   (the site: --site DIR, $PICTAVO_WEB_SITE or build/web/site)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';
import * as play from './play.mjs';

let server, origin;
before(async () => { ({ server, origin } = await h.startServer(h.siteDir())); });
after(() => server?.close());

const animals = play.answers('animals');
const [firstAnswer] = animals;
const board = `?${new URLSearchParams({ args: '--scene GameScene --category animals' })}&nosw`;

// Solves the puzzle on the screen by typing it and waits until its coins have landed and the data
// folder has reached IndexedDB.
async function solve(page, log, answer, coinsAfter) {
  await page.keyboard.type(answer.toLowerCase());
  await play.waitActive(page, 'LevelCompletePanel', 10000);
  await play.waitText(page, 'CoinPill/Amount', coinsAfter, 10000);
  await h.waitStored(page);
}

async function withProfile(name, body) {
  const profile = h.tempFolder(name);
  const log = h.newLog();
  try {
    await body(profile, log);
    assert.deepEqual(log.errors, [], 'no page errors');
  } catch (e) {
    h.printLog(log, `the page's console (${name})`);
    throw e;
  } finally {
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }
}

test('the page reloaded goes on at the next puzzle with the coins kept', () => withProfile('reload', async (profile, log) => {
  const browser = await h.launch(profile);
  try {
    const page = await h.openPage(browser, log);
    await h.visit(page, origin, board);
    await play.waitLog(log, 'The tiles are dealt');
    await play.waitText(page, 'Level', 'Level 1 · 1/25');
    await play.waitText(page, 'CoinPill/Amount', '100');
    await solve(page, log, firstAnswer, '110');

    const mark = log.length;
    await page.reload({ waitUntil: 'load' });
    await h.waitRunning(page);
    await play.waitLog(log, 'The tiles are dealt', { from: mark });
    await play.waitText(page, 'Level', 'Level 2 · 2/25');
    await play.waitText(page, 'CoinPill/Amount', '110');
    const saves = await h.readSaves(page);
    assert.equal(saves.coinsCount, 110);
    assert.equal(saves.levelsInfo.find((l) => l.directoryName === 'animals')?.currentLevel, 2);
  } finally {
    await browser.close().catch(() => {});
  }
}));

test('the browser closed and started again: the menu, the coins and the solved count come back', () => withProfile('restart', async (profile, log) => {
  let browser = await h.launch(profile);
  try {
    const page = await h.openPage(browser, log);
    await h.visit(page, origin, '?nosw');
    await h.waitRunning(page);
    await play.tap(page, 'AcceptButton');
    await play.tap(page, 'PlayButton');
    await play.waitText(page, 'Card_animals/solvedText', `0/${animals.length}`);
    await play.tap(page, 'Card_animals');
    await play.tap(page, 'Level_1');
    await play.waitLog(log, 'The tiles are dealt');
    await solve(page, log, firstAnswer, '110');
  } finally {
    await browser.close().catch(() => {});
  }

  browser = await h.launch(profile);
  try {
    const page = await h.openPage(browser, log);
    await h.visit(page, origin, '?nosw');
    await h.waitRunning(page);
    // The privacy gate was accepted: straight to the menu.
    await play.waitActive(page, 'PlayButton');
    assert.equal((await play.inspect(page, 'PrivacyPolicy'))?.active ?? false, false, 'the privacy gate stays away');
    await play.waitText(page, 'Menu/TopBar/CoinPill/Coins', '110');
    await play.tap(page, 'PlayButton');
    await play.waitText(page, 'Card_animals/solvedText', `1/${animals.length}`);
  } finally {
    await browser.close().catch(() => {});
  }
}));
