// Moving progress between two browsers with no server: in one profile the settings' Move progress
// card shows the code and saves it as a file (a download where there is no share sheet); in a fresh
// profile a mistyped code entered in the page's own text field is named and changes nothing, a file
// that is not ours is refused, and the downloaded file opened through the file picker shows what it
// holds and, once Replace is pressed, becomes this browser's progress, kept over a reload.
//
//   node --test tests/web/move_progress.mjs   (the site: --site DIR, $PICTAVO_WEB_SITE or build/web/site)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import * as h from './harness.mjs';
import * as play from './play.mjs';

let server, origin;
before(async () => { ({ server, origin } = await h.startServer(h.siteDir())); });
after(() => server?.close());

const shotsDir = process.env.PICTAVO_SCREENSHOT_DIR ? path.join(process.env.PICTAVO_SCREENSHOT_DIR, 'web', 'move_progress') : null;
async function shot(page, name) {
  if (!shotsDir) return;
  fs.mkdirSync(shotsDir, { recursive: true });
  await new Promise((r) => setTimeout(r, 400)); // the card's pop-in has settled
  await page.screenshot({ path: path.join(shotsDir, `${name}.png`) });
}

async function openCard(page) {
  await play.tap(page, 'Menu/TopBar/SettingsButton');
  await play.tap(page, 'MoveProgressRow');
  await play.waitActive(page, 'MoveProgress/Card/StartPage/CopyButton');
}

const message = 'MoveProgress/Card/Message';
async function waitMessage(page, fragment) {
  await page.waitForFunction((p, f) => (window.pictavo.inspect(p)?.text || '').includes(f), { timeout: 15000, polling: 50 },
                             message, fragment).catch(async () => {
    throw new Error(`the card never said "${fragment}" (it says ${JSON.stringify((await play.inspect(page, message))?.text)})`);
  });
}

test('a code saved as a file in one browser becomes the progress of a fresh one', async () => {
  const downloads = h.tempFolder('move-downloads');
  let code;
  try {
    await h.withPage('move-export', async (page, log) => {
      await h.seedData(page, origin, path.join(h.e2eDir, 'move_progress.data'));
      await h.visit(page, origin, '?nosw');
      await h.waitRunning(page);
      await play.waitText(page, 'Menu/TopBar/CoinPill/Coins', '312');
      await openCard(page);
      await shot(page, '01_move_progress');
      await play.tap(page, 'MoveProgress/Card/StartPage/CopyButton');
      await play.waitActive(page, 'MoveProgress/Card/CopiedPage/Code');
      code = (await play.inspect(page, 'MoveProgress/Card/CopiedPage/Code')).text.replaceAll(' ', '-');
      assert.match(code, /^PV[2-9A-HJKMNP-Z]{2}(-[2-9A-HJKMNP-Z]{1,4})+$/, code);
      await shot(page, '02_code_copied');
      const session = await page.browser().target().createCDPSession();
      await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
      await play.tap(page, 'MoveProgress/Card/CopiedPage/SaveFileButton');
      await waitMessage(page, 'Saved as pictavo-progress.txt');
      for (let i = 0; i < 100 && !fs.existsSync(path.join(downloads, 'pictavo-progress.txt')); i++)
        await new Promise((r) => setTimeout(r, 100));
      assert.equal(fs.readFileSync(path.join(downloads, 'pictavo-progress.txt'), 'utf8'), `Pictavo progress code\n${code}\n`);
      assert.ok(log.some((l) => l.includes(`Progress code copied: ${code}`)));
    });

    await h.withPage('move-import', async (page, log) => {
      await h.visit(page, origin, '?nosw');
      await h.waitRunning(page);
      await play.tap(page, 'AcceptButton');
      await play.waitText(page, 'Menu/TopBar/CoinPill/Coins', '100');
      await openCard(page);
      await play.tap(page, 'MoveProgress/Card/StartPage/EnterButton');

      // A typo, typed in the page's own text field (the phone's keyboard): named, nothing changed.
      const typo = code.slice(0, 6) + (code[6] === 'A' ? 'B' : 'A') + code.slice(7);
      await play.tap(page, 'MoveProgress/Card/EntryPage/Field');
      await page.waitForSelector('#pictavo-text textarea', { timeout: 5000 });
      await page.type('#pictavo-text textarea', typo.toLowerCase());
      await shot(page, '03_text_field');
      await page.click('#pictavo-text button.ok');
      await waitMessage(page, `Check group 2, character 2: "${typo[6]}" looks mistyped`);
      await shot(page, '04_typo_named');

      // A file that is not ours, through the file picker.
      const [picker] = await Promise.all([page.waitForFileChooser(), play.tap(page, 'MoveProgress/Card/EntryPage/OpenFileButton')]);
      await picker.accept([path.join(h.siteDir(), 'icons/icon-192.png')]);
      await waitMessage(page, 'This is not a Pictavo progress code');
      assert.equal((await h.readSaves(page))?.coinsCount ?? 100, 100, 'nothing was replaced');

      // The downloaded file.
      const [chooser] = await Promise.all([page.waitForFileChooser(), play.tap(page, 'MoveProgress/Card/EntryPage/OpenFileButton')]);
      await chooser.accept([path.join(downloads, 'pictavo-progress.txt')]);
      await play.waitText(page, 'MoveProgress/Card/ComparePage/CodeSide', 'Coins: 312, categories: 2\nlevel 14 in Animals');
      await play.waitText(page, 'MoveProgress/Card/ComparePage/DeviceSide', 'Coins: 100, categories: 0');
      await shot(page, '05_compare');
      await play.tap(page, 'MoveProgress/Card/ComparePage/ReplaceButton');
      await play.waitLog(log, 'Progress import: 312 coins and 2 categories');
      await play.waitText(page, 'Menu/TopBar/CoinPill/Coins', '312');
      await h.waitStored(page);
      assert.equal((await h.readSaves(page)).coinsCount, 312);
      assert.ok((await h.listGameFolder(page, '/data')).includes('progress-kept-1.txt'), 'the old progress is kept aside');

      await h.visit(page, origin, '?nosw');
      await h.waitRunning(page);
      await play.waitText(page, 'Menu/TopBar/CoinPill/Coins', '312');
    });
  } finally {
    fs.rmSync(downloads, { recursive: true, force: true });
  }
});
