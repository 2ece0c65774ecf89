// The same screens in the browser build and the desktop one, compared picture by picture.
//
//   node tests/web/golden/compare.mjs DESKTOP_BINARY SITE_DIR [--keep DIR]
//
// The desktop game plays looks.pvs in a real window under Xvfb at 390×844; the page plays it in
// headless Chromium at a 390×844 viewport, one device pixel per CSS pixel. For each screen ImageMagick
// measures how far the two differ (kMaxShare, kMaxRmse, kMaxRows) and the test fails past a limit.
// With --keep, the pairs (web | desktop) and their difference are written to DIR as NAME.png and
// NAME.diff.png.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve } = await import(path.join(here, '../../../tools/web/serve.mjs'));

const kWidth = 390, kHeight = 844;
const kScreens = ['01_privacy', '02_menu', '03_categories', '04_grid', '05_board', '06_complete', '07_board_after_an_ad'];
// What the game chooses at random in each run, painted over in both pictures of a screen: the
// letters dealt on a board, and the level-complete panel's second button (Share or Double, one of
// the two by chance). Both builds lay out alike, so the page's rectangles serve for both.
const kMasks = { '05_board': ['LettersBoard', 'HandPointer'], '06_complete': ['Body/Share', 'Body/DoubleCoins'],
                 '07_board_after_an_ad': ['LettersBoard'] };
// Two measures per screen. The share of pixels whose colour differs past 20% of full scale on a
// channel catches what is plainly wrong (a picture, panel or word missing, misplaced, miscoloured):
// the two text rasterisers (FreeType through SDL_ttf, Skia in the browser) shade glyph edges
// differently by up to about that much, and place glyphs within a long line up to a pixel apart, so
// matched builds measured 0.1–1.4% of the screen; past 2.5% a screen is wrong.
const kFuzz = '20%';
const kMaxShare = 0.025;
// The root mean square difference (0..1) catches the small shifts: a text line one pixel too high
// (the browser's own font box, rounded to nearest) raised it by 40–80% on every screen. Each limit is
// what the matched builds measured (Chromium 156, Mesa's software GL under Xvfb) plus 20%; what is
// left is glyph shading, half-pixel centring and the desktop's darker panel edges (it filters
// pictures with straight alpha). A change of the art or the layout may need them measured again:
// --keep writes the pictures and prints the values. (The level grid measured 0.0174 once its cells
// showed their numbers: twelve more lines of glyph shading.)
// Rows whose average colour differs by more than 7 of 255 on a channel: glyphs a pixel apart along a
// line average out, while a line of text one pixel up (38 rows on the privacy gate), a card's shadow
// tinted with the card's colour (34 on the categories) or a wrong line height moves whole rows. The
// matched builds measured 0–12 (the categories' twelve panel edges: the desktop filters pictures
// with straight alpha and so draws each edge a little darker).
const kRowStep = 7;
const kMaxRows = 16;
const kMaxRmse = { '01_privacy': 0.066, '02_menu': 0.017, '03_categories': 0.037, '04_grid': 0.021,
                   '05_board': 0.029, '06_complete': 0.037, '07_board_after_an_ad': 0.027 };

function fail(message) {
  console.error('golden: ' + message);
  process.exit(1);
}

function argsOf(argv) {
  const rest = [], options = {};
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--keep') options.keep = argv[++i];
    else rest.push(argv[i]);
  }
  return { binary: rest[0], site: rest[1], ...options };
}

function tool(name) {
  const file = '/usr/bin/' + name;
  if (!fs.existsSync(file)) fail(`${name} is missing (apt-get install ${name === 'xvfb-run' ? 'xvfb xauth' : 'imagemagick'})`);
  return file;
}

function playDesktop(binary, outDir, work) {
  const data = path.join(work, 'desktop-data');
  fs.mkdirSync(data, { recursive: true });
  fs.mkdirSync(outDir, { recursive: true });
  const run = spawnSync(tool('xvfb-run'), ['-a', '-s', '-screen 0 720x1280x24', 'timeout', '240', binary,
    '--size', `${kWidth}x${kHeight}`, '--script', path.join(here, 'looks.pvs'), '--screenshot-dir', outDir,
    '--data-dir', data], { env: { ...process.env, ASAN_OPTIONS: 'detect_leaks=0' }, encoding: 'utf8' });
  if (run.status !== 0) {
    console.error(run.stdout.slice(-3000), run.stderr.slice(-3000));
    fail(`the desktop game ended with ${run.status ?? run.signal}`);
  }
}

async function playWeb(site, outDir) {
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve(site, { port: 0, mounts: { '/golden/': here } });
  const rects = {};
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--disable-background-networking',
           '--disable-component-update', '--no-first-run', '--disable-sync', '--disable-gpu'],
  });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: kWidth, height: kHeight, deviceScaleFactor: 1 });
    const logs = [];
    page.on('console', (m) => logs.push(m.text()));
    page.on('pageerror', (e) => logs.push('page error: ' + e.message));
    await page.goto(`http://127.0.0.1:${server.address().port}/?script=golden/looks.pvs&shots=1&nosw`);
    // Where the masked objects are, while they are on the screen.
    try {
      for (const until = Date.now() + 180000; ;) {
        const names = [...new Set(Object.values(kMasks).flat())];
        const now = await page.evaluate((names) => {
          const hooks = window.pictavo, found = {};
          if (hooks?.state === 'running') for (const name of names) found[name] = hooks.rect(name);
          return { state: hooks?.state, found };
        }, names);
        for (const [name, rect] of Object.entries(now.found)) if (rect) rects[name] = rect;
        if (['ended', 'failed'].includes(now.state)) break;
        if (Date.now() > until) throw new Error('180 s passed');
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    } catch (e) {
      console.error(logs.slice(-40).join('\n'));
      fail('the page did not finish the script: ' + e.message);
    }
    const { state, exitCode } = await page.evaluate(() => ({ state: window.pictavo.state, exitCode: window.pictavo.exitCode }));
    if (state !== 'ended' || exitCode) {
      console.error(logs.slice(-40).join('\n'));
      fail(`the page ended ${state} with code ${exitCode}`);
    }
    for (const name of kScreens) {
      const base64 = await page.evaluate((file) => {
        try {
          const bytes = window.pictavo.readFile(file);
          let s = '';
          for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
          return btoa(s);
        } catch (e) { return null; }
      }, `/shots/${name}.png`);
      if (base64) fs.writeFileSync(path.join(outDir, name + '.png'), Buffer.from(base64, 'base64'));
    }
  } finally {
    await browser.close();
    server.close();
  }
  return rects;
}

function mask(file, rect) {
  const r = [rect.x, rect.y, rect.x + rect.width, rect.y + rect.height].map(Math.round);
  execFileSync(tool('convert'), [file, '-fill', '#808080', '-draw', `rectangle ${r.join(',')}`, file]);
}

// The share of pixels that differ past the fuzz, and the root mean square difference (0..1).
function difference(web, desktop, diffFile) {
  const measure = (metric, extra) => {
    const run = spawnSync(tool('compare'), ['-metric', metric, ...extra, web, desktop, diffFile], { encoding: 'utf8' });
    if (run.status === 2) fail(`compare could not read ${web} or ${desktop}: ${run.stderr}`);
    return run.stderr.trim();
  };
  const rmse = Number((measure('RMSE', []).match(/\(([0-9.e-]+)\)/) || [])[1]);
  const differing = Number(measure('AE', ['-fuzz', kFuzz]).split(/\s/)[0]); // last: its picture is kept
  return { share: differing / (kWidth * kHeight), rmse };
}

// The average colour of each row, as [r, g, b] per row.
function rowMeans(file) {
  const text = execFileSync(tool('convert'), [file, '-scale', `1x${kHeight}!`, '-depth', '8', 'txt:-'], { encoding: 'utf8' });
  return [...text.matchAll(/#([0-9A-F]{2})([0-9A-F]{2})([0-9A-F]{2})/gi)].map((m) => m.slice(1, 4).map((h) => parseInt(h, 16)));
}

function rowsMoved(web, desktop) {
  const a = rowMeans(web), b = rowMeans(desktop);
  return a.filter((row, y) => !b[y] || row.some((v, c) => Math.abs(v - b[y][c]) > kRowStep)).length;
}

const { binary, site, keep } = argsOf(process.argv.slice(2));
if (!binary || !site) fail('usage: compare.mjs DESKTOP_BINARY SITE_DIR [--keep DIR]');
if (!fs.existsSync(binary)) fail(`the desktop game is not built at ${binary} (cmake --preset release && cmake --build --preset release): nothing to compare with`);
if (!fs.existsSync(path.join(site, 'pictavo.wasm'))) fail(`the browser build is not in ${site} (cmake --preset web && cmake --build --preset web)`);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pictavo-golden-'));
const desktopDir = path.join(work, 'desktop'), webDir = path.join(work, 'web');
playDesktop(path.resolve(binary), desktopDir, work);
const rects = await playWeb(site, webDir);
if (!rects.LettersBoard) fail('the page never showed the letter board (LettersBoard)');
if (!rects['Body/Share'] && !rects['Body/DoubleCoins']) fail('the page never showed the level-complete panel\'s buttons');

let failed = 0;
if (keep) fs.mkdirSync(keep, { recursive: true });
for (const name of kScreens) {
  const web = path.join(webDir, name + '.png'), desktop = path.join(desktopDir, name + '.png');
  if (!fs.existsSync(web) || !fs.existsSync(desktop)) {
    console.log(`FAIL ${name}: no screenshot from the ${fs.existsSync(web) ? 'desktop' : 'web'} build`);
    failed++;
    continue;
  }
  const size = execFileSync(tool('identify'), ['-format', '%wx%h', web], { encoding: 'utf8' });
  if (size !== `${kWidth}x${kHeight}`) {
    console.log(`FAIL ${name}: the web screenshot is ${size}, not ${kWidth}x${kHeight}`);
    failed++;
    continue;
  }
  for (const object of kMasks[name] || []) if (rects[object]) for (const file of [web, desktop]) mask(file, rects[object]);
  // The hand pointing at a new player's first tap hangs under its tile, which the deal picks at
  // random: so is where it hangs, in each build its own place. The band under the board is painted
  // over too, as wide as the hand can reach past it.
  if (name === '05_board' && rects.LettersBoard) {
    const board = rects.LettersBoard, reach = rects.HandPointer ? rects.HandPointer.height : 40;
    const band = { x: board.x - reach, y: board.y + board.height, width: board.width + 2 * reach, height: 1.5 * reach };
    for (const file of [web, desktop]) mask(file, band);
  }
  const diffFile = path.join(keep || work, name + '.diff.png');
  const { share, rmse } = difference(web, desktop, diffFile);
  const rows = rowsMoved(web, desktop);
  const ok = share <= kMaxShare && rmse <= kMaxRmse[name] && rows <= kMaxRows;
  if (!ok) failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}: ${(share * 100).toFixed(2)}% of pixels differ past ${kFuzz} ` +
              `(limit ${kMaxShare * 100}%), RMSE ${rmse.toFixed(4)} (limit ${kMaxRmse[name]}), ` +
              `${rows} rows moved (limit ${kMaxRows})`);
  if (keep) execFileSync(tool('convert'), [web, desktop, '+append', path.join(keep, name + '.png')]);
}
console.log(`golden: ${kScreens.length - failed} passed, ${failed} failed`);
if (!keep && !failed) fs.rmSync(work, { recursive: true, force: true });
else if (failed) console.log(`golden: the screenshots are in ${work}`);
process.exit(failed ? 1 : 0);
