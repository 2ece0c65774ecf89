// The same screens in the browser build and the desktop one, compared picture by picture.
//
//   node tests/web/golden/compare.mjs DESKTOP_BINARY SITE_DIR [--keep DIR]
//
// The desktop game plays looks.pvs in a real window under Xvfb at 390×844; the page plays it in
// headless Chromium at a 390×844 viewport, one device pixel per CSS pixel. For each screen ImageMagick
// counts the pixels whose colour differs by more than a fuzz (see kFuzz) and the test fails when their
// share passes kMaxShare. With --keep, the pairs (web | desktop) and their difference are written
// to DIR as NAME.png and NAME.diff.png.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const { serve } = await import(path.join(here, '../../../tools/web/serve.mjs'));

const kWidth = 390, kHeight = 844;
const kScreens = ['01_privacy', '02_menu', '03_categories', '04_grid', '05_board', '06_complete', '07_board_pictographs'];
// A pixel counts as different past 20% of full scale on any channel: the two text rasterisers
// (FreeType through SDL_ttf, Skia in the browser) shade glyph edges differently by up to about that
// much, while a glyph, a picture or a panel drawn in a wrong place or colour differs far more.
const kFuzz = '20%';
// At most 1.5% of the screen may differ so: measured, the matched builds differ on 0.1–0.8% (the
// edges of glyphs placed half a pixel apart); a line of text one pixel too high or low, a wrong
// line height or emoji size moves whole words and passes 2% on the screens with text.
const kMaxShare = 0.015;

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
  let board = null;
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
    // Where the letter board is, for the mask (the same place in both builds: one layout).
    try {
      for (const until = Date.now() + 180000; ;) {
        const now = await page.evaluate(() => {
          const hooks = window.pictavo;
          return { state: hooks?.state, board: hooks?.state === 'running' ? hooks.rect('LettersBoard') : null };
        });
        if (now.board) board = now.board;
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
  return board;
}

// The letters of a board are dealt at random in each run: the board's rectangle is painted over in
// both pictures of the boards, so the rest of the screen is compared.
function maskBoard(file, board) {
  const r = [board.x, board.y, board.x + board.width, board.y + board.height].map(Math.round);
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

const { binary, site, keep } = argsOf(process.argv.slice(2));
if (!binary || !site) fail('usage: compare.mjs DESKTOP_BINARY SITE_DIR [--keep DIR]');
if (!fs.existsSync(binary)) fail(`the desktop game is not built at ${binary} (cmake --preset ci && cmake --build --preset ci): nothing to compare with`);
if (!fs.existsSync(path.join(site, 'pictavo.wasm'))) fail(`the browser build is not in ${site} (cmake --preset web && cmake --build --preset web)`);

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pictavo-golden-'));
const desktopDir = path.join(work, 'desktop'), webDir = path.join(work, 'web');
playDesktop(path.resolve(binary), desktopDir, work);
const board = await playWeb(site, webDir);
if (!board) fail('the page never showed the letter board (LettersBoard)');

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
  if (name.includes('board')) for (const file of [web, desktop]) maskBoard(file, board);
  const diffFile = path.join(keep || work, name + '.diff.png');
  const { share, rmse } = difference(web, desktop, diffFile);
  const ok = share <= kMaxShare;
  if (!ok) failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}: ${(share * 100).toFixed(2)}% of pixels differ past ${kFuzz} (limit ${kMaxShare * 100}%), RMSE ${rmse.toFixed(4)}`);
  if (keep) execFileSync(tool('convert'), [web, desktop, '+append', path.join(keep, name + '.png')]);
}
console.log(`golden: ${kScreens.length - failed} passed, ${failed} failed`);
if (!keep && !failed) fs.rmSync(work, { recursive: true, force: true });
else if (failed) console.log(`golden: the screenshots are in ${work}`);
process.exit(failed ? 1 : 0);
