// The browser's own input reaches the game as a phone's would: real touch events (a tap, a drag that
// scrolls the category list), the mouse wheel, the keyboard (letters typed, Backspace), the browser's
// back gesture closing a popup, the focus ring driven by Tab, Shift+Tab, Enter and Escape, and sound
// starting after the first touch without a word on screen, in a mix that never clips.
//
//   node browser_input.mjs SITE_DIR
import { launch, openGame, tapObject, waitForLog, sleep } from './page.mjs';

const site = process.argv[2];
if (!site) { console.error('usage: browser_input.mjs SITE_DIR'); process.exit(2); }

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

const browser = await launch(site);
try {
  // The privacy gate by touch, then the category list dragged and wheeled (on a short screen, where
  // the list is longer than the screen).
  let game = await openGame(browser, '', { width: 360, height: 560 });
  check(await game.page.evaluate(() => window.pictavo.rect('AcceptButton') !== null), 'the privacy gate is shown');
  await tapObject(game.page, 'AcceptButton');
  await game.page.waitForFunction(() => window.pictavo.rect('PlayButton') !== null);
  const audio = await game.page.evaluate(() => ({ state: Module.pictavoAudio.ctx && Module.pictavoAudio.ctx.state }));
  check(audio.state === 'running', `audio runs after the first touch (${audio.state})`);
  await tapObject(game.page, 'PlayButton');
  await sleep(300);
  check(await game.page.evaluate(() => Module.pictavoAudio.started) > 0, 'a click sound was started by the tap');
  // A whole reward's coins landing at once, played as the game plays a sound: what reaches the
  // speakers stays under full scale (summed as they come, 25 coins peak at about 9 times it).
  const mix = await game.page.evaluate(async () => {
    const a = Module.pictavoAudio, wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
    const coin = a.clips.findIndex((c) => c && /coins\.ogg$/.test(c.path));
    for (let i = 0; i < 100 && !(a.clips[coin] && a.clips[coin].buffer); i++) await wait(20);
    if (!a.output || !(a.clips[coin] && a.clips[coin].buffer)) return { peak: -1, voices: -1 };
    const analyser = a.ctx.createAnalyser();
    analyser.fftSize = 2048;
    a.output.connect(analyser);
    for (let i = 0; i < 25; i++) a.play(99, coin, false);
    const voices = a.voices.get(coin);
    const data = new Float32Array(analyser.fftSize);
    let peak = 0;
    for (let i = 0; i < 40; i++) {
      await wait(10);
      analyser.getFloatTimeDomainData(data);
      for (const v of data) peak = Math.max(peak, Math.abs(v));
    }
    return { peak, voices };
  });
  check(mix.peak > 0.05 && mix.peak <= 1, `25 coins at once are heard and never clip (peak ${mix.peak.toFixed(3)} of 1)`);
  check(mix.voices === 3, `one sound plays at most three times at once (${mix.voices})`);
  await game.page.waitForFunction(() => window.pictavo.rect('Card_animals') !== null);
  await sleep(600);
  const before = await game.page.evaluate(() => window.pictavo.rect('Card_animals'));
  const x = before.x + before.width / 2, y = before.y + before.height + 150;
  await game.page.touchscreen.touchStart(x, y);
  for (let i = 1; i <= 10; i++) { await game.page.touchscreen.touchMove(x, y - 20 * i); await sleep(16); }
  await game.page.touchscreen.touchEnd();
  await sleep(800);
  const dragged = await game.page.evaluate(() => window.pictavo.rect('Card_animals'));
  check(dragged && dragged.y < before.y - 20, `a touch drag scrolls the category list (${before.y.toFixed(0)} → ${dragged && dragged.y.toFixed(0)})`);
  await game.page.mouse.move(x, y - 100);
  await game.page.mouse.wheel({ deltaY: -2000 });
  await sleep(800);
  const wheeled = await game.page.evaluate(() => window.pictavo.rect('Card_animals'));
  check(wheeled && wheeled.y > dragged.y + 20, `the mouse wheel scrolls it back (${dragged.y.toFixed(0)} → ${wheeled && wheeled.y.toFixed(0)})`);
  check(game.errors.length === 0, `no page errors (${game.errors.join('; ')})`);
  await game.page.close();

  // The language popup closed by the browser's back gesture, and the page still the game's.
  game = await openGame(browser, '');
  await tapObject(game.page, 'AcceptButton');
  await game.page.waitForFunction(() => window.pictavo.rect('LanguageButton') !== null);
  await sleep(400);
  await tapObject(game.page, 'LanguageButton');
  await game.page.waitForFunction(() => window.pictavo.rect('LanguagePopup') !== null);
  await sleep(500);
  const url = game.page.url();
  await game.page.goBack();
  await sleep(800);
  check(await game.page.evaluate(() => window.pictavo.rect('LanguagePopup') === null), 'back closes the language popup');
  check(game.page.url() === url && await game.page.evaluate(() => window.pictavo.state === 'running'), 'back did not leave the game');
  await game.page.close();

  // The browser refuses to keep the data (storage full, a private window): the player is told.
  game = await openGame(browser, '');
  await game.page.evaluate(() => {
    const real = FS.syncfs;
    FS.syncfs = (populate, done) => (populate ? real(populate, done) : done(new Error('QuotaExceededError')));
  });
  await tapObject(game.page, 'AcceptButton'); // the choice is written, and its flush refused
  await waitForLog(game, 'The browser did not keep the saved data').then(() => check(true, 'a refused flush is logged'),
    () => check(false, 'a refused flush is logged'));
  const toast = await game.page.evaluate(() => window.pictavo.inspect('Toast', 3));
  check(JSON.stringify(toast || {}).includes("Progress can't be saved"), 'a refused flush is told on screen');
  await game.page.close();

  // A wide desktop window: the game is a portrait column in the middle, and the mouse plays it.
  game = await openGame(browser, '', { width: 1280, height: 800, deviceScaleFactor: 1, isMobile: false, hasTouch: false });
  const column = await game.page.evaluate(() => { const r = document.getElementById('game').getBoundingClientRect(); return [r.left, r.width, r.height]; });
  check(column[1] < column[2] && column[0] > 0, `a portrait column in a wide window (${column.map(Math.round).join(', ')})`);
  const accept = await game.page.evaluate(() => window.pictavo.rect('AcceptButton'));
  await game.page.mouse.click(accept.x + accept.width / 2, accept.y + accept.height / 2);
  await game.page.waitForFunction(() => window.pictavo.rect('PlayButton') !== null, { timeout: 5000 })
    .then(() => check(true, 'a mouse click accepts the privacy notice'), () => check(false, 'a mouse click accepts the privacy notice'));
  await game.page.close();

  // The keyboard alone: Enter accepts the privacy notice; on the menu Tab puts the ring on PLAY and
  // Shift+Tab takes it back to the language button, which Enter opens and Escape closes again.
  game = await openGame(browser, '');
  await game.page.keyboard.press('Enter');
  await game.page.waitForFunction(() => window.pictavo.rect('PlayButton') !== null, { timeout: 5000 })
    .then(() => check(true, 'Enter accepts the privacy notice'), () => check(false, 'Enter accepts the privacy notice'));
  await sleep(300);
  if (await game.page.evaluate(() => window.pictavo.rect('DailyRewardPanel') !== null)) {
    await game.page.keyboard.press('Escape'); // the daily bonus greets the first menu
    await sleep(400);
  }
  await game.page.keyboard.press('Tab');
  await sleep(100);
  await game.page.keyboard.down('Shift');
  await game.page.keyboard.press('Tab');
  await game.page.keyboard.up('Shift');
  await sleep(100);
  await game.page.keyboard.press('Enter');
  await game.page.waitForFunction(() => window.pictavo.rect('LanguagePopup') !== null, { timeout: 3000 })
    .then(() => check(true, 'Shift+Tab moves the ring back, Enter presses the button it is on'),
      () => check(false, 'Shift+Tab moves the ring back, Enter presses the button it is on'));
  await game.page.keyboard.press('Escape');
  await game.page.waitForFunction(() => window.pictavo.rect('LanguagePopup') === null, { timeout: 3000 })
    .then(() => check(true, 'Escape closes the popup'), () => check(false, 'Escape closes the popup'));
  await game.page.close();

  // A puzzle typed on the keyboard: a wrong answer, taken back with Backspace, then the right one.
  game = await openGame(browser, '?args=--scene%20GameScene%20--category%20animals');
  await waitForLog(game, 'The tiles are dealt');
  await game.page.keyboard.type('DGO', { delay: 40 });
  await sleep(500);
  check(await game.page.evaluate(() => window.pictavo.rect('LevelCompletePanel') === null), 'a wrong answer does not complete');
  for (let i = 0; i < 3; i++) { await game.page.keyboard.press('Backspace'); await sleep(80); }
  await game.page.keyboard.type('dog', { delay: 40 });
  await game.page.waitForFunction(() => window.pictavo.rect('LevelCompletePanel') !== null, { timeout: 8000 })
    .then(() => check(true, 'typing "dog" solves the first puzzle'), () => check(false, 'typing "dog" solves the first puzzle'));
  check(game.errors.length === 0, `no page errors (${game.errors.join('; ')})`);
  await game.page.close();
} finally {
  await browser.close();
}
if (failures.length) { console.error(`${failures.length} failed`); process.exit(1); }
