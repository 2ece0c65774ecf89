// The page draws on demand: once a screen has settled it draws no frame until something changes (a
// touch, a timed wait of the game), so an idle tab costs a phone no battery.
//
//   node --test tests/web/idle_page.mjs   (the site: --site DIR, $PICTAVO_WEB_SITE or build/web/site)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';
import * as play from './play.mjs';

let server, origin;
before(async () => { ({ server, origin } = await h.startServer(h.siteDir())); });
after(() => server?.close());

const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const frames = (page) => page.evaluate(() => window.pictavo.frames());

// Frames drawn over `ms` once the screen had `settleMs` to come to rest.
async function framesWhileIdle(page, settleMs = 1000, ms = 1500) {
  await pause(settleMs);
  const before = await frames(page);
  await pause(ms);
  return (await frames(page)) - before;
}

test('a settled screen draws nothing until a touch, then settles again', () => h.withPage('idle', async (page, log) => {
  await h.visit(page, origin, '?nosw');
  await h.waitRunning(page);
  await play.waitActive(page, 'AcceptButton');
  assert.equal(await framesWhileIdle(page), 0, 'the privacy gate at rest draws no frame');

  // A touch on the gate's text (no button) still draws: the press is shown, or at least looked at.
  const drawnBefore = await frames(page);
  await page.touchscreen.tap(195, 80);
  await pause(300);
  assert.ok((await frames(page)) > drawnBefore, 'a touch draws a frame');
  assert.equal(await framesWhileIdle(page, 500), 0, 'and the gate comes to rest again');

  // The board, once the tiles are dealt and the slots have settled (the share button's next visit
  // is 20 s away).
  await play.tap(page, 'AcceptButton');
  await play.tap(page, 'PlayButton');
  await play.tap(page, 'Card_animals');
  await play.tap(page, 'Level_1');
  await play.waitLog(log, 'The tiles are dealt');
  assert.equal(await framesWhileIdle(page), 0, 'the dealt board at rest draws no frame');
}));
