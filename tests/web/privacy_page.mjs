// The privacy gate's View opens the game's own privacy policy, a page of the site, in a new tab.
//
//   node --test tests/web/privacy_page.mjs   (the site: --site DIR, $PICTAVO_WEB_SITE or build/web/site)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';
import * as play from './play.mjs';

let server, origin;
before(async () => { ({ server, origin } = await h.startServer(h.siteDir())); });
after(() => server?.close());

test('View opens the privacy policy of the site, and the gate stays', () => h.withPage('privacy', async (page, log) => {
  await h.visit(page, origin, '?nosw');
  await h.waitRunning(page);
  await play.tap(page, 'ViewButton');
  const opened = `${origin}/assets/privacy.html`;
  await play.waitLog(log, `[tab opened] ${opened}`, { timeoutMs: 10000 });
  await play.waitActive(page, 'AcceptButton'); // still on the gate

  // (The harness closes the tab, as a player comes back to the game: the page is read here.)
  const response = await fetch(opened);
  assert.equal(response.status, 200);
  const text = await response.text();
  assert.match(text, /<title>Pictavo: privacy policy<\/title>/);
  assert.match(text, /on your device/);
}));
