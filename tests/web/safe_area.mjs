// The game keeps clear of the phone's notch and home bar through the page's safe-area insets, and
// follows them when they change (a phone turned, the page added to the home screen), though it
// reads them from the page's style only when something changed, not every frame.
//
//   node --test tests/web/safe_area.mjs   (the site: --site DIR, $PICTAVO_WEB_SITE or build/web/site)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';
import * as play from './play.mjs';

let server, origin;
before(async () => { ({ server, origin } = await h.startServer(h.siteDir())); });
after(() => server?.close());

// Where the privacy gate's logo is once the game has drawn a frame after `change`.
async function logoAfter(page, change) {
  const frames = await page.evaluate(() => window.pictavo.frames());
  await change();
  await page.waitForFunction((n) => window.pictavo.frames() > n, { timeout: 10000, polling: 20 }, frames);
  await new Promise((r) => setTimeout(r, 300)); // the frames of the new layout settle
  return (await play.waitActive(page, 'PrivacyPolicy/Logo')).rect;
}

test('the screen moves clear of insets that appear, and back when they go', () => h.withPage('safe_area', async (page) => {
  await h.visit(page, origin, '?nosw');
  await h.waitRunning(page);
  const plain = (await play.waitActive(page, 'PrivacyPolicy/Logo')).rect;
  const cdp = await page.createCDPSession();
  const inset = await logoAfter(page, () => cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 60, bottom: 0 } }));
  assert.ok(inset.y > plain.y + 20, `the logo moved down clear of a 60 px notch (from ${plain.y} to ${inset.y})`);
  const back = await logoAfter(page, () => cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} }));
  assert.ok(Math.abs(back.y - plain.y) < 1, `the logo went back when the notch went (${plain.y}, now ${back.y})`);
}));
