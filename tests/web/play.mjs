// Playing the web build the way a person does, for the browser tests: finding the game's objects on
// the page (window.pictavo.inspect), tapping them with real touch events, waiting for what the game
// logs, and the answers of the shipped puzzles.
import fs from 'node:fs';
import path from 'node:path';

import { repoRoot, visit, waitRunning } from './harness.mjs';

export async function inspect(page, objectPath) {
  return page.evaluate((p) => window.pictavo.inspect(p), objectPath);
}

// Waits until `objectPath` is active on the screen and returns what inspect() says of it.
export async function waitActive(page, objectPath, timeoutMs = 15000) {
  const handle = await page.waitForFunction((p) => {
    const o = window.pictavo.inspect(p);
    return o && o.active && o.rect.width > 0 ? o : null;
  }, { timeout: timeoutMs, polling: 50 }, objectPath).catch((e) => {
    throw new Error(`${objectPath} did not become active in ${timeoutMs / 1000} s (${e.message})`);
  });
  return handle.jsonValue();
}

export async function waitText(page, objectPath, text, timeoutMs = 15000) {
  await page.waitForFunction((p, t) => window.pictavo.inspect(p)?.text === t, { timeout: timeoutMs, polling: 50 },
                             objectPath, text).catch(async () => {
    const found = await inspect(page, objectPath);
    throw new Error(`${objectPath} never said "${text}" in ${timeoutMs / 1000} s (it says ${JSON.stringify(found?.text)})`);
  });
}

export function centre(rect) {
  return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2 };
}

// A finger's tap at the centre of an object, once it is active and nothing covers it (a person waits
// for a panel coming in, and would not press what lies under a dialog).
export async function tap(page, objectPath, timeoutMs = 15000) {
  const handle = await page.waitForFunction((p) => {
    const o = window.pictavo.inspect(p, 0);
    return o && o.active && o.rect.width > 0 && o.tappable ? o : null;
  }, { timeout: timeoutMs, polling: 50 }, objectPath).catch(async (e) => {
    const o = await page.evaluate((p) => window.pictavo.inspect(p, 0), objectPath);
    const why = !o ? 'it is not there' : !o.active ? 'it is inactive' : `a tap at its centre lands on ${o.hit || 'nothing'}`;
    throw new Error(`cannot tap ${objectPath} in ${timeoutMs / 1000} s: ${why} (${e.message})`);
  });
  const o = await handle.jsonValue();
  const at = centre(o.rect);
  await page.touchscreen.tap(at.x, at.y);
  return o;
}

// Waits until the page's console has a line containing `fragment` after position `from` of the log.
export async function waitLog(log, fragment, { from = 0, timeoutMs = 15000 } = {}) {
  const start = Date.now();
  for (;;) {
    const i = log.findIndex((line, index) => index >= from && line.includes(fragment));
    if (i >= 0) return i;
    if (Date.now() - start > timeoutMs) throw new Error(`the game never logged "${fragment}" in ${timeoutMs / 1000} s`);
    await new Promise((r) => setTimeout(r, 25));
  }
}

// A new player's way to the first puzzle, up to its dealt board: the page at `query` on `origin`, the
// privacy notice accepted, PLAY, Animals, level 1.
export async function firstPuzzle(page, origin, log, query = '?nosw') {
  await visit(page, origin, query);
  await waitRunning(page);
  await tap(page, 'AcceptButton');
  await tap(page, 'PlayButton');
  await tap(page, 'Card_animals');
  await tap(page, 'Level_1');
  await waitLog(log, 'The tiles are dealt');
}

// The answer slots on the screen: their letters (empty when free) and centres, row by row.
export async function slots(page) {
  const rows = await page.evaluate(() => window.pictavo.inspect('LettersFields', 2));
  if (!rows) throw new Error('the answer rows are not on the screen');
  return rows.children.flatMap((row) => row.children.filter((s) => s.active))
    .map((s) => ({ letter: s.text || '', at: centre(s.rect) }));
}

// Waits until `count` slots hold a letter (a tap or a key is taken on a later frame).
export async function waitSlotsFilled(page, count, timeoutMs = 5000) {
  const start = Date.now();
  for (;;) {
    const filled = (await slots(page)).filter((s) => s.letter).length;
    if (filled === count) return;
    if (Date.now() - start > timeoutMs) throw new Error(`${filled} slots filled, expected ${count}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// The shipped answers of a category, in level order, as a player types them: upper case, no spaces,
// and without the letters the board shows already (`openRange`: first position, counting spaces, and
// count).
export function answers(category, language = 'english') {
  return levels(category, language).map((l) => {
    const [first, count] = l.openRange ?? [0, 0];
    const typed = l.rightAnswer.slice(0, first) + l.rightAnswer.slice(first + count);
    return typed.toUpperCase().replace(/\s+/g, '');
  });
}

function levels(category, language) {
  const file = path.join(repoRoot, 'assets/StreamingAssets', `${language}.json`);
  const data = JSON.parse(fs.readFileSync(file, 'utf8'));
  const task = data.tasksData.find((t) => t.name === category);
  if (!task) throw new Error(`no category ${category} in ${file}`);
  return task.Levels;
}

// The coins each puzzle of a category pays, in level order (its own price, else the game's default).
export function coins(category, language = 'english') {
  return levels(category, language).map((l) => l.cost || tuning().defaultWinCoins);
}

// The shipped tuning values (assets/config/game.json).
export function tuning() {
  return JSON.parse(fs.readFileSync(path.join(repoRoot, 'assets/config/game.json'), 'utf8'));
}

// The letter tiles on the board: each shown tile's letter and centre, in board order.
export async function tiles(page) {
  const board = await inspect(page, 'LettersBoard');
  if (!board) throw new Error('no letter board on the screen');
  return board.children.filter((t) => t.active && t.text).map((t) => ({ letter: t.text, at: centre(t.rect) }));
}

// Taps, for each letter of `word`, the first shown tile with that letter not tapped yet.
export async function tapWord(page, word, { pauseMs = 0 } = {}) {
  const board = await tiles(page);
  const used = new Set();
  for (const letter of word) {
    const i = board.findIndex((t, index) => !used.has(index) && t.letter === letter);
    if (i < 0) throw new Error(`no tile shows ${letter} for ${word} (tiles: ${board.map((t) => t.letter).join('')})`);
    used.add(i);
    await page.touchscreen.tap(board[i].at.x, board[i].at.y);
    if (pauseMs) await new Promise((r) => setTimeout(r, pauseMs));
  }
}

// Turns the phone (or resizes the window) and waits until the game has drawn its new layout, as a
// person looks before the next tap.
export async function resize(page, viewport) {
  const before = await page.evaluate(() => window.pictavo.frames());
  await page.setViewport(viewport);
  const want = [Math.round(Math.min(viewport.width, viewport.height * 600 / 1067) * viewport.deviceScaleFactor),
                Math.round(viewport.height * viewport.deviceScaleFactor)];
  await page.waitForFunction((w, h, n) => {
    const c = document.getElementById('game');
    return Math.abs(c.width - w) <= 1 && c.height === h && window.pictavo.frames() > n;
  }, { timeout: 10000, polling: 20 }, want[0], want[1], before);
}
