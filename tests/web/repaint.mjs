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

// Waits until the game has drawn no frame for 700 ms (the confetti down, the coins landed).
async function still(page) {
  for (let last = -1, same = 0; same < 7; await new Promise((r) => setTimeout(r, 100))) {
    const n = await page.evaluate(() => window.pictavo.frames());
    same = n === last ? same + 1 : 0;
    last = n;
  }
}

// The screen as the browser shows it (a screenshot of the canvas's box) against the frame the game
// drew (Module.pictavoShown): the pixels differing by more than 8 steps in a channel.
async function differenceOnScreen(page) {
  const box = await page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  const shot = await page.screenshot({ encoding: 'base64', clip: box });
  return page.evaluate(async (png) => {
    const pixels = async (url) => {
      const bitmap = await createImageBitmap(await (await fetch(url)).blob());
      const c = document.createElement('canvas');
      c.width = bitmap.width; c.height = bitmap.height;
      const g = c.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      return g.getImageData(0, 0, c.width, c.height);
    };
    const dimmed = [...document.body.children].some((e) => e.tagName === 'DIV' && e.style.opacity && e.style.display === 'block');
    const a = await pixels(`data:image/png;base64,${png}`), b = await pixels(window.Module.pictavoShown());
    if (a.width !== b.width || a.height !== b.height) return { dimmed, size: [a.width, a.height, b.width, b.height], count: -1 };
    let count = 0, most = 0;
    for (let i = 0; i < a.data.length; i++) {
      const d = Math.abs(a.data[i] - b.data[i]);
      if (d > 8) count++;
      if (d > most) most = d;
    }
    return { dimmed, count, most };
  }, shot);
}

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
  // The level-complete panel dims the board: the page blends that dimming and the panel over the
  // canvas, and the screen must show what the game drew.
  await play.waitActive(page, 'LevelCompletePanel', 30000);
  await still(page);
  const screen = await differenceOnScreen(page);
  assert.ok(screen.dimmed, 'the panel dims the board through the page');
  assert.equal(screen.count, 0, `pixels of the screen unlike the game's frame: ${JSON.stringify(screen)}`);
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
