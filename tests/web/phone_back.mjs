// The phone's back (its gesture or button, the browser's back) in the page: every press goes where
// the screen's own Back goes, through the browser's real history: the board to the level grid, the
// grid to the main menu, the category list to the menu, a popup closed first, "Well done!" on to
// the next puzzle; on the main menu the next press leaves the page.
//
//   node --test tests/web/phone_back.mjs   (the site: --site DIR, $PICTAVO_WEB_SITE or build/web/site)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';
import * as play from './play.mjs';

let server, origin;
before(async () => { ({ server, origin } = await h.startServer(h.siteDir())); });
after(() => server?.close());

// The game opened from another page (about:blank, where a new tab starts), past the privacy gate.
async function openGame(page) {
  assert.equal(page.url(), 'about:blank');
  await h.visit(page, origin, '?nosw');
  await h.waitRunning(page);
  await page.evaluate(() => { window.samePage = true; });
  await play.tap(page, 'AcceptButton');
  await play.waitActive(page, 'PlayButton');
}

async function toFirstBoard(page, log) {
  await play.tap(page, 'PlayButton');
  await play.tap(page, 'Card_animals');
  await play.tap(page, 'Level_1');
  await play.waitLog(log, 'The tiles are dealt');
}

// One press of the browser's back, as the page hears it; the page stays the game's.
async function back(page) {
  await page.evaluate(() => history.back());
}

async function waitInactive(page, objectPath, timeoutMs = 10000) {
  await page.waitForFunction((p) => { const o = window.pictavo.inspect(p); return !o || !o.active; },
                             { timeout: timeoutMs, polling: 50 }, objectPath).catch((e) => {
    throw new Error(`${objectPath} is still shown after ${timeoutMs / 1000} s (${e.message})`);
  });
}

// The page still holds the game (no press has left it) and has an entry of its own to take the next.
async function expectInTheGame(page, hasBack) {
  await page.waitForFunction((wanted) => window.pictavo.screenHasBack === wanted && (window.pictavo.backEntries() > 0) === wanted,
                             { timeout: 10000, polling: 50 }, hasBack);
  assert.equal(page.url().startsWith(origin), true, `still the game's page (${page.url()})`);
  assert.equal(await page.evaluate(() => window.samePage === true && window.pictavo.state === 'running'), true, 'the same page, running');
}

async function onTheMainMenu(page) {
  await play.waitActive(page, 'PlayButton');
  await waitInactive(page, 'Directorys');
  await expectInTheGame(page, false);
}

test('from the board every press goes one screen back, with no touch between, and on the menu the page is left',
     () => h.withPage('back-screens', async (page, log) => {
  await openGame(page);
  await toFirstBoard(page, log);
  await expectInTheGame(page, true);
  // The browser's back button skips entries a page adds without a touch since the last back: none
  // are added from here on, those added at the touches take every press.
  const entries = await page.evaluate(() => history.length);
  await back(page);
  await play.waitActive(page, 'Level_1');
  await waitInactive(page, 'HintBar');
  await expectInTheGame(page, true);
  await back(page);
  await onTheMainMenu(page);
  assert.equal(await page.evaluate(() => history.length), entries, 'no entry added without a touch');
  await page.goBack({ waitUntil: 'load', timeout: 10000 });
  assert.equal(page.url(), 'about:blank', 'the press on the main menu leaves the game');
}));

test('the category list goes back to the menu, and a popup closes before its screen is left',
     () => h.withPage('back-popups', async (page, log) => {
  await openGame(page);
  await play.tap(page, 'PlayButton');
  await play.waitActive(page, 'Card_animals');
  await expectInTheGame(page, true);
  await back(page);
  await onTheMainMenu(page);

  await play.tap(page, 'SettingsButton');
  await play.waitActive(page, 'Settings');
  await expectInTheGame(page, true);
  await back(page);
  await waitInactive(page, 'Settings');
  await onTheMainMenu(page);

  await toFirstBoard(page, log);
  await play.tap(page, 'RevealLetter');
  await play.waitActive(page, 'HintsPanel');
  await back(page);
  await waitInactive(page, 'HintsPanel');
  await play.waitActive(page, 'HintBar');
  await expectInTheGame(page, true);
  await back(page);
  await play.waitActive(page, 'Level_1');
  await expectInTheGame(page, true);
}));

test('"Well done!" goes on to the next puzzle', () => h.withPage('back-well-done', async (page, log) => {
  await openGame(page);
  await toFirstBoard(page, log);
  await play.tapWord(page, play.answers('animals')[0]);
  await play.waitActive(page, 'LevelCompletePanel', 10000);
  await expectInTheGame(page, true);
  await back(page);
  await play.waitText(page, 'Level', 'Level 2 · 2/25', 10000);
  await expectInTheGame(page, true);
}));

test('two presses in quick succession from the board go two screens back', () => h.withPage('back-burst', async (page, log) => {
  await openGame(page);
  await toFirstBoard(page, log);
  await expectInTheGame(page, true);
  await page.evaluate(() => { history.back(); setTimeout(() => history.back(), 0); });
  await onTheMainMenu(page);
}));
