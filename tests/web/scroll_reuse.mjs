// A list the player scrolls back and forth draws from what the page already made: every label and
// tinted card of the categories list is made the first time it shows and kept, so scrolling over
// them again makes no new canvas (each one costs a picture's pixels read back and drawn again).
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

test('scrolling the categories over again makes no new canvas', () => h.withPage('scroll_reuse', async (page) => {
  await page.evaluateOnNewDocument(() => {
    window.__canvasesMade = 0;
    const make = document.createElement.bind(document);
    document.createElement = (name, options) => {
      if (String(name).toLowerCase() === 'canvas') window.__canvasesMade++;
      return make(name, options);
    };
  });
  await h.visit(page, origin, '?nosw');
  await h.waitRunning(page);
  await play.tap(page, 'AcceptButton');
  await play.tap(page, 'PlayButton');
  await play.waitActive(page, 'Card_animals');
  // Down to the end of the list and back: every card has shown once.
  for (const distance of [350, 350, 350, -350, -350, -350]) await drag(page, distance);
  const made = await page.evaluate(() => window.__canvasesMade);
  for (const distance of [350, 350, 350, -350, -350, -350]) await drag(page, distance);
  const again = await page.evaluate(() => window.__canvasesMade);
  assert.equal(again - made, 0, `canvases made scrolling over the same cards again (${made} the first time)`);
}));
