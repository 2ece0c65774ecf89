// The game's log in the browser's console: by default only its warnings (console.warn) and errors
// (console.error), no info line (a player's console stays quiet, and shows no answers); the info
// lines too when the page's address asks for them (?log=info), as console.info.
//
//   node --test tests/web/console_levels.mjs   (the site: --site DIR, $PICTAVO_WEB_SITE or build/web/site)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';
import * as play from './play.mjs';

let server, origin;
before(async () => { ({ server, origin } = await h.startServer(h.siteDir())); });
after(() => server?.close());

// The board of the first puzzle, opened directly: its answer is an info line ("rightanserlist").
const board = '?args=--scene%20GameScene%20--category%20animals&nosw';

// A player's data folder with a preferences file that cannot be read (an error) and a save file
// with one wrong field (a warning: the save is repaired).
function brokenData() {
  const folder = h.tempFolder('console-data');
  fs.writeFileSync(path.join(folder, 'prefs.json'), '{"language": "english", ');
  fs.writeFileSync(path.join(folder, 'saves.json'), JSON.stringify({ coinsCount: 'many', levelsInfo: [] }));
  return folder;
}

const [firstAnswer] = play.answers('animals');
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The console messages of one visit of `query`, as { type, text }: the board comes up, its tiles are
// dealt, and the first letter of the answer is tapped (each tap logs the answer as an info line).
async function consoleOf(browser, query) {
  const page = await browser.newPage();
  await page.setViewport(h.phone);
  const messages = [];
  page.on('console', (m) => messages.push({ type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => messages.push({ type: 'pageerror', text: e.message }));
  await page.goto(`${origin}/${query}`, { waitUntil: 'load' });
  await h.waitRunning(page);
  await play.waitActive(page, 'LettersBoard');
  // The board takes taps once its tiles are dealt, which the page cannot tell without the info
  // lines: the first letter is tapped until a slot holds it.
  for (const start = Date.now(); !(await play.slots(page)).some((s) => s.letter); await pause(400)) {
    if (Date.now() - start > 15000) throw new Error('the board never took a tap');
    await play.tapWord(page, firstAnswer[0]);
  }
  await pause(300);
  await page.close();
  return messages;
}

const show = (messages) => messages.map((m) => `[${m.type}] ${m.text}`).join('\n');

test('info lines only when asked for; warnings and errors as such', async () => {
  const data = brokenData();
  const profile = h.tempFolder('console');
  const browser = await h.launch(profile);
  try {
    const seeding = await browser.newPage();
    await h.seedData(seeding, origin, data);
    await seeding.close();

    const quiet = await consoleOf(browser, board);
    const game = quiet.filter((m) => !m.text.startsWith('Pictavo: ')); // the page's own notes aside
    assert.deepEqual(game.filter((m) => !['warn', 'warning', 'error'].includes(m.type)), [],
                     `by default the game writes only warnings and errors:\n${show(quiet)}`);
    assert.ok(!quiet.some((m) => m.text.includes('rightanserlist')), `no answer in the console:\n${show(quiet)}`);
    assert.ok(quiet.some((m) => ['warn', 'warning'].includes(m.type) && m.text.includes('The save file /data/saves.json')),
              `the repaired save is a warning:\n${show(quiet)}`);
    assert.ok(quiet.some((m) => m.type === 'error' && m.text.includes('The preferences file could not be read')),
              `the unreadable preferences are an error:\n${show(quiet)}`);

    const asked = await consoleOf(browser, `${board}&log=info`);
    assert.ok(asked.some((m) => m.type === 'info' && m.text.includes('rightanserlist')),
              `with log=info the info lines come, as info:\n${show(asked)}`);
    assert.ok(asked.some((m) => m.type === 'info' && m.text.includes('Scene loaded: GameScene')), show(asked));
    assert.ok(!asked.some((m) => ['warn', 'warning'].includes(m.type) && m.text.includes('Scene loaded')),
              `no info line as a warning:\n${show(asked)}`);
    assert.deepEqual(asked.filter((m) => m.type === 'pageerror'), [], 'no page errors');
  } finally {
    await browser.close().catch(() => {});
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
    fs.rmSync(data, { recursive: true, force: true });
  }
});
