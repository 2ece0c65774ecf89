// A new player's way to a solved puzzle with nothing but touches (no scripted player): the privacy
// gate, PLAY, the category, level 1, the tiles that spell the answer, the completion.
//
//   node --test tests/web/touch_play.mjs   (the site: --site DIR, $PICTAVO_WEB_SITE or build/web/site)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';
import * as play from './play.mjs';

let server, origin;
before(async () => { ({ server, origin } = await h.startServer(h.siteDir())); });
after(() => server?.close());

const [firstAnswer] = play.answers('animals');

test('taps from the privacy gate to a solved first puzzle', () => h.withPage('touch', async (page, log) => {
  await play.firstPuzzle(page, origin, log);
  const level = await play.inspect(page, 'Level');
  assert.equal(level.text, 'Level 1 · 1/25');
  await play.tapWord(page, firstAnswer, { pauseMs: 120 });
  await play.waitActive(page, 'LevelCompletePanel', 10000);
  await play.waitText(page, 'Answer', firstAnswer);
  // Its coins land on the counter, and the solve is in the save.
  await play.waitText(page, 'CoinPill/Amount', '110', 10000);
}));

test('a wrong spelling tapped in, taken back by tapping the slots, then the right one', () => h.withPage('touch-wrong', async (page, log) => {
  await play.firstPuzzle(page, origin, log);
  const wrong = [...firstAnswer].reverse().join('');
  assert.notEqual(wrong, firstAnswer, 'the first answer must not read the same backwards for this case');
  await play.tapWord(page, wrong, { pauseMs: 80 });
  // Each filled slot gives its letter back when tapped.
  await play.waitSlotsFilled(page, firstAnswer.length);
  for (const slot of await play.slots(page)) await page.touchscreen.tap(slot.at.x, slot.at.y);
  await play.waitSlotsFilled(page, 0);
  await play.tapWord(page, firstAnswer);
  await play.waitActive(page, 'LevelCompletePanel', 10000);
  await play.waitText(page, 'Answer', firstAnswer);
}));

test('the answer tapped in as fast as a finger can, then on to level 2 with no rating prompt in the way', () => h.withPage('touch-fast', async (page, log) => {
  await play.firstPuzzle(page, origin, log);
  await play.tapWord(page, firstAnswer);
  await play.waitActive(page, 'LevelCompletePanel', 10000);
  await play.waitText(page, 'Answer', firstAnswer);
  // A first solve is too soon for a store-rating prompt: CONTINUE goes straight on to level 2.
  assert.equal(await page.evaluate(() => window.pictavo.rect('RatingDialog')), null, 'no rating prompt');
  await play.tap(page, 'Continue');
  await play.waitText(page, 'Level', 'Level 2 · 2/25', 10000);
}));

// A window wider than the game's portrait column: a desktop browser, a phone turned on its side.
test('a wide window shows the whole portrait screen in its middle, and taps land, turned and turned back', () => h.withPage('touch-wide', async (page, log) => {
  const wide = { ...h.phone, width: 844, height: 390 };
  await page.setViewport(wide);
  await h.visit(page, origin, '?nosw');
  await h.waitRunning(page);
  await play.tap(page, 'AcceptButton');
  await play.waitActive(page, 'PlayButton');
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('game'), r = c.getBoundingClientRect();
    return { left: r.left, right: r.right, width: r.width, height: r.height, pixels: [c.width, c.height] };
  });
  assert.ok(canvas.width / canvas.height <= 600 / 1067 + 0.01, `a portrait canvas (${canvas.width} × ${canvas.height} CSS pixels)`);
  assert.ok(Math.abs(canvas.left - (wide.width - canvas.right)) <= 1, 'in the middle of the window');
  assert.deepEqual(canvas.pixels, [Math.round(canvas.width * 3), Math.round(canvas.height * 3)], 'at the device pixel ratio');
  const logo = await play.inspect(page, 'Logo');
  assert.ok(logo.rect.y >= 0 && logo.rect.x >= canvas.left - 1 && logo.rect.x + logo.rect.width <= canvas.right + 1,
            `the logo is whole on the screen (${JSON.stringify(logo.rect)})`);
  await play.tap(page, 'PlayButton');
  await play.tap(page, 'Card_animals');
  // Turned upright on the level grid (once it is there: a turn between a finger's down and up moves
  // the page under it), and back on its side on the board.
  await play.waitActive(page, 'Level_1');
  await play.resize(page, h.phone);
  await play.tap(page, 'Level_1');
  await play.waitLog(log, 'The tiles are dealt');
  await play.resize(page, wide);
  await play.tapWord(page, firstAnswer, { pauseMs: 100 });
  await play.waitActive(page, 'LevelCompletePanel', 10000);
  await play.waitText(page, 'Answer', firstAnswer);
}));

// A phone set to reduce motion: the game starts with its own reduced motion on, as the settings show.
test('a first start on a phone that asks for reduced motion has the game\'s reduced motion on', () => h.withPage('touch-calm', async (page) => {
  await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  await h.visit(page, origin, '?nosw');
  await h.waitRunning(page);
  assert.ok((await page.evaluate(() => window.pictavo.args)).includes('--phone-reduced-motion'), 'the page passes the phone\'s setting');
  await play.tap(page, 'AcceptButton');
  await play.tap(page, 'Menu/TopBar/SettingsButton');
  await play.waitText(page, 'MotionButton/Text', 'REDUCED MOTION ON');
}));

// Safari on an iPhone, in a tab, clears the data of a site unvisited for a week: the player is told
// once how to keep the progress; on the home screen (standalone), or in another browser, never.
test('Safari on an iPhone in a tab tells once how to keep the progress; standalone or elsewhere it does not', async () => {
  const iphone = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_5 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.5 Mobile/15E148 Safari/604.1';
  const chromeOnIphone = iphone.replace('Version/17.5', 'CriOS/126.0.6478.54');
  const cases = [
    { what: 'Safari in a tab', ua: iphone, standalone: false, told: true },
    { what: 'Safari on the home screen', ua: iphone, standalone: true, told: false },
    { what: 'Chrome on an iPhone', ua: chromeOnIphone, standalone: false, told: false },
    { what: 'this Chromium', ua: null, standalone: false, told: false },
  ];
  for (const c of cases) {
    await h.withPage(`touch-storage-${cases.indexOf(c)}`, async (page, log) => {
      if (c.ua) await page.setUserAgent(c.ua);
      if (c.standalone) await page.evaluateOnNewDocument(() => Object.defineProperty(navigator, 'standalone', { get: () => true }));
      await h.visit(page, origin, '?nosw');
      await h.waitRunning(page);
      const args = await page.evaluate(() => window.pictavo.args);
      assert.equal(args.includes('--storage-may-expire'), c.told, `${c.what}: ${JSON.stringify(args)}`);
      await play.waitActive(page, 'AcceptButton');
      const toldAt = log.findIndex((line) => line.includes('Toast: Safari clears'));
      assert.equal(toldAt >= 0, c.told, `${c.what}: the notice ${c.told ? 'is' : 'is not'} shown`);
      if (!c.told) return;
      // Once: the page reloaded says nothing more.
      const mark = log.length;
      await h.waitStored(page);
      await page.reload({ waitUntil: 'load' });
      await h.waitRunning(page);
      await play.waitActive(page, 'AcceptButton');
      assert.equal(log.slice(mark).some((line) => line.includes('Toast: Safari clears')), false, `${c.what}: told once`);
    });
  }
});

// The phone's text size, where the browser tells it (here the browser's standard font size, which
// Chrome on Android scales by the phone's font size): the game's text size follows it.
test('a browser whose standard text is larger starts the game at the text size nearest it', () => h.withPage('touch-text', async (page) => {
  const cdp = await page.createCDPSession();
  await cdp.send('Page.enable');
  await cdp.send('Page.setFontSizes', { fontSizes: { standard: 20 } });
  await h.visit(page, origin, '?nosw');
  await h.waitRunning(page);
  const args = await page.evaluate(() => window.pictavo.args);
  assert.deepEqual(args.slice(args.indexOf('--phone-text-size'), args.indexOf('--phone-text-size') + 2), ['--phone-text-size', '125']);
  await play.tap(page, 'AcceptButton');
  await play.tap(page, 'Menu/TopBar/SettingsButton');
  await play.waitText(page, 'TextSizeButton/Text', 'TEXT SIZE 125%');
}));
