// The first frame the page shows is the whole first screen: every picture of it is drawn, checked by
// pixel against the screen once it has settled (a frame without the logo or the buttons' art, which
// were still decoding, is never shown), and the first screen asks the site for none of the pictures
// it does not show (puzzle pictures, the emoji sheet). The CPU is slowed four times, as a mid-range
// phone's is, so the pictures take longer to decode than a frame does. A new player's privacy notice
// and a returning player's main menu.
//
//   node --test tests/web/first_frame.mjs   (the site: --site DIR, $PICTAVO_WEB_SITE or build/web/site)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { serve } from '../../tools/web/serve.mjs';
import * as h from './harness.mjs';
import * as play from './play.mjs';

let server, origin;
const fetched = [];
before(async () => {
  server = await serve(h.siteDir(), { port: 0, host: '127.0.0.1', onServed: (pathname) => fetched.push(pathname) });
  origin = `http://127.0.0.1:${server.address().port}`;
});
after(() => server?.close());

// In the page before its scripts: a copy of the canvas at the animation frame after each frame the
// game showed (nothing paints the canvas in between), up to a few.
function copyShownFrames() {
  window.__shown = [];
  let seen = 0;
  const onFrame = () => {
    const p = window.pictavo;
    const n = p && p.state === 'running' && p.frames ? p.frames() : 0;
    if (n !== seen && window.__shown.length < 4) {
      const from = document.getElementById('game'), to = document.createElement('canvas');
      to.width = from.width;
      to.height = from.height;
      to.getContext('2d').drawImage(from, 0, 0);
      window.__shown.push({ frame: n, canvas: to });
    }
    seen = n;
    requestAnimationFrame(onFrame);
  };
  requestAnimationFrame(onFrame);
}

// How many pixels of the first frame shown differ from the canvas as it is now.
function firstShownDiffers() {
  const pixels = (c) => c.getContext('2d', { willReadFrequently: true }).getImageData(0, 0, c.width, c.height).data;
  const now = pixels(document.getElementById('game')), first = pixels(window.__shown[0].canvas);
  if (now.length !== first.length) return -1;
  let differing = 0;
  for (let i = 0; i < now.length; i += 4) {
    if (now[i] !== first[i] || now[i + 1] !== first[i + 1] || now[i + 2] !== first[i + 2]) differing++;
  }
  return differing;
}

async function firstScreen(page, screen, shows) {
  fetched.length = 0;
  await h.visit(page, origin, '?nosw');
  await h.waitRunning(page, 60000);
  await play.waitActive(page, shows, 60000);
  await page.waitForFunction(() => window.__shown.length > 0 && window.pictavo.picturesPending() === 0,
                             { timeout: 60000, polling: 100 });
  await new Promise((r) => setTimeout(r, 1500)); // settled
  const shown = await page.evaluate(() => window.__shown.map((s) => s.frame));
  assert.equal(shown[0], 1, 'the first copy is of the first frame shown');
  assert.equal(await page.evaluate(firstShownDiffers), 0, `the first frame shown is the whole ${screen}`);
  assert.deepEqual(fetched.filter((p) => p.startsWith('/assets/') && p.endsWith('.png')), [],
                   `no picture of the site is fetched for the ${screen}`);
}

test('the first frame shown is the whole screen, its pictures drawn, and fetches no other', () =>
  h.withPage('first-frame', async (page) => {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await page.evaluateOnNewDocument(copyShownFrames);
    await firstScreen(page, 'privacy notice', 'AcceptButton');
    await play.tap(page, 'AcceptButton');
    await play.waitActive(page, 'PlayButton');
    await h.waitStored(page);
    await firstScreen(page, 'main menu', 'PlayButton');
  }));
