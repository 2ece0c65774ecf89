// The page paints again only where a frame differs from the one before (and copies what stays still
// under what moves from a layer of its own): every frame must still come out as the whole frame
// painted afresh would (within a few steps of rounding). The page's check (window.pictavoCheckRepaint)
// paints each frame whole on a canvas of its own and counts the frames whose canvas differs
// anywhere, while the game moves the most: the privacy gate's pictures coming in, a scene change
// through black, the board dealing its tiles, letters typed, the level completed and its coins
// flying to the counter, the next puzzle.
//
//   node --test tests/web/repaint.mjs   (the site: --site DIR, $PICTAVO_WEB_SITE or build/web/site)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';
import * as play from './play.mjs';

let server, origin;
before(async () => { ({ server, origin } = await h.startServer(h.siteDir())); });
after(() => server?.close());

const checked = (page) => page.evaluate(() => ({ ...window.Module.pictavoRepaint }));

test('a frame painted in part is the whole frame, through scene changes, the deal and the coins', () => h.withPage('repaint', async (page, log) => {
  // One CSS pixel a canvas pixel: the check reads every pixel of two canvases each frame.
  await page.setViewport({ ...h.phone, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(() => { window.pictavoCheckRepaint = true; });
  await play.firstPuzzle(page, origin, log);
  const word = play.answers('animals')[0];
  // Each step shows before the next is taken, as a player sees it (on a busy machine a touch can
  // still be on its way when the next key arrives).
  await play.tapWord(page, word.slice(0, 1));
  await play.waitSlotsFilled(page, 1);
  await page.keyboard.press('Backspace');
  await play.waitSlotsFilled(page, 0);
  await page.keyboard.type(word.toLowerCase(), { delay: 40 });
  await play.tap(page, 'Continue', 30000);
  await new Promise((r) => setTimeout(r, 2500));
  const seen = await checked(page);
  assert.equal(seen.differing, 0, `frames that differ from the whole frame painted afresh: ${JSON.stringify(seen)}`);
  assert.ok(seen.frames > 60, `the check saw the game move (${seen.frames} frames)`);
  assert.ok(seen.partial > seen.frames / 3, `most moving frames were painted in part (${JSON.stringify(seen)})`);
  // The confetti, the level-complete panel and the coins move over a still board: those frames copy
  // the board from its layer instead of painting it again.
  assert.ok(seen.layered > 10, `frames painted over the still screen's layer (${JSON.stringify(seen)})`);
}));
