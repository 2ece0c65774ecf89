// A list the player scrolls back and forth draws from what the page already made: every tinted card
// of the categories list (a dozen colours of one panel) is made the first time it shows and kept, so
// scrolling over them again reads no picture back (a tint is made by reading the picture's pixels).
//
//   node --test tests/web/scroll_reuse.mjs   (the site: --site DIR, $PICTAVO_WEB_SITE or build/web/site)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';
import * as play from './play.mjs';

let server, origin;
before(async () => { ({ server, origin } = await h.startServer(h.siteDir())); });
after(() => server?.close());

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A finger's drag along the list by `distance` CSS pixels (up is positive), held still before it lets
// go so the list stops where the finger does.
async function drag(page, distance) {
  const o = await play.waitActive(page, 'Directorys/Scroll');
  const x = o.rect.x + o.rect.width / 2, y = o.rect.y + o.rect.height / 2 + distance / 2;
  await page.touchscreen.touchStart(x, y);
  for (let i = 1; i <= 10; i++) {
    await page.touchscreen.touchMove(x, y - distance * i / 10);
    await sleep(30);
  }
  await sleep(300);
  await page.touchscreen.touchEnd();
  await sleep(500);
}

test('scrolling the categories over again tints no card again', () => h.withPage('scroll_reuse', async (page) => {
  await page.evaluateOnNewDocument(() => {
    window.__readBack = 0;
    const read = CanvasRenderingContext2D.prototype.getImageData;
    CanvasRenderingContext2D.prototype.getImageData = function (...args) {
      window.__readBack++;
      return read.apply(this, args);
    };
  });
  await h.visit(page, origin, '?nosw');
  await h.waitRunning(page);
  await play.tap(page, 'AcceptButton');
  await play.tap(page, 'PlayButton');
  await play.waitActive(page, 'Card_animals');
  // Down to the end of the list and back: every card has shown once.
  for (const distance of [350, 350, 350, -350, -350, -350]) await drag(page, distance);
  const made = await page.evaluate(() => window.__readBack);
  for (const distance of [350, 350, 350, -350, -350, -350]) await drag(page, distance);
  const again = await page.evaluate(() => window.__readBack);
  assert.ok(made > 0, 'the first time down the list, its cards were tinted');
  assert.equal(again - made, 0, `pictures read back scrolling over the same cards again (${made} the first time)`);
}));
