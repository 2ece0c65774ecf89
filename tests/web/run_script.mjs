// Plays one real-window script (tests/e2e/NAME.pvs) in the browser build: headless Chromium at a
// phone's viewport, a fresh profile, the page asked for the script with screenshots on. The same
// side files as tests/e2e/run_e2e.sh: NAME.args (extra command line), NAME.restart and
// NAME.restart.args (the page loaded again on the same profile: progress must come back from
// IndexedDB), NAME.data/ (a player's data folder, put in the profile's IndexedDB first) and
// NAME.web.expect (checks of the screenshots, at the phone's 1170 × 2532 pixels). NAME.fsize (a disk
// that refuses writes) has no browser counterpart here: such a script is refused.
//
//   node tests/web/run_script.mjs NAME [--site DIR] [--timeout SECONDS]
//
// Screenshots and shared pictures go to $PICTAVO_SCREENSHOT_DIR/web/NAME (kept), or to a temporary
// folder kept only on failure. Exits 0 when the game ended with 0, no page error happened and every
// picture passed tests/e2e/check_shots.sh.
import fs from 'node:fs';
import path from 'node:path';

import * as h from './harness.mjs';

const argv = process.argv.slice(2);
const name = argv.find((a, i) => !a.startsWith('--') && !['--site', '--timeout'].includes(argv[i - 1]));
if (!name) {
  console.error('usage: run_script.mjs NAME [--site DIR] [--timeout SECONDS]');
  process.exit(2);
}
const timeoutArg = argv.indexOf('--timeout');
const timeoutMs = 1000 * (timeoutArg >= 0 ? Number(argv[timeoutArg + 1]) : 120);
const base = path.join(h.e2eDir, name);
if (!fs.existsSync(`${base}.pvs`)) {
  console.error(`web: no script ${base}.pvs`);
  process.exit(2);
}

function sideLine(file) {
  return fs.existsSync(file) ? fs.readFileSync(file, 'utf8').split('\n')[0].trim() : '';
}

function query(script, args) {
  const q = new URLSearchParams({ script: `e2e/${script}`, shots: '1' });
  if (args) q.set('args', args);
  return `?${q.toString()}&nosw`;
}

if (fs.existsSync(`${base}.fsize`)) {
  console.error(`web: ${name}: ${name}.fsize limits the game's file writes, which a page cannot do; not run`);
  process.exit(2);
}

const keep = Boolean(process.env.PICTAVO_SCREENSHOT_DIR);
const shots = keep ? path.join(process.env.PICTAVO_SCREENSHOT_DIR, 'web', name) : path.join(h.tempFolder(name), 'screenshots');
fs.rmSync(shots, { recursive: true, force: true });
fs.mkdirSync(shots, { recursive: true });
const profile = h.tempFolder(`${name}-profile`);
const log = h.newLog();
const problems = [];

// One page load playing `script`; its screenshots are copied out before the next load wipes them.
async function play(page, origin, script, args) {
  log.push(`==== ${script} ${args}`);
  console.log(`web: ${name}: ${script} ${args}`.trimEnd());
  await h.visit(page, origin, query(script, args));
  let s;
  try {
    s = await h.waitForState(page, ['ended', 'failed'], timeoutMs);
  } catch {
    s = await page.evaluate(() => ({ state: window.pictavo?.state, exitCode: window.pictavo?.exitCode }));
    problems.push(`${script} did not end within ${timeoutMs / 1000} s (state ${s.state})`);
  }
  if (s.state === 'running') { /* told above */ } else if (s.state === 'failed') problems.push(`${script}: the page failed: ${s.error}`);
  else if (s.exitCode !== 0) problems.push(`${script}: the game ended with ${s.exitCode}`);
  // What the game wrote at its end reaches IndexedDB before the page goes away, as a player's would
  // while the tab stays open.
  if (s.state !== 'running') try { await h.waitStored(page); } catch { problems.push(`${script}: the data folder was still being stored after 10 s`); }
  const pulled = await h.pullPictures(page, '/shots', shots);
  await h.pullPictures(page, '/data/shares', path.join(shots, 'shares'));
  if (pulled === 0 && fs.readFileSync(`${base}.pvs`, 'utf8').match(/^\s*screenshot /m) && script === `${name}.pvs`)
    problems.push(`${script} took no screenshot`);
  return s.state === 'ended' && s.exitCode === 0;
}

let browser;
let server;
try {
  const site = h.siteDir(process.argv);
  let origin;
  ({ server, origin } = await h.startServer(site));
  browser = await h.launch(profile);
  const page = await h.openPage(browser, log);
  if (fs.existsSync(`${base}.data`)) {
    const seeded = await h.seedData(page, origin, `${base}.data`);
    console.log(`web: ${name}: ${seeded} files of ${name}.data put in the browser's storage first`);
  }
  const args = sideLine(`${base}.args`);
  let ok = await play(page, origin, `${name}.pvs`, args);
  if (ok && fs.existsSync(`${base}.restart`)) {
    const restartArgs = [args, sideLine(`${base}.restart.args`)].filter(Boolean).join(' ');
    ok = await play(page, origin, `${name}.restart`, restartArgs);
  }
} catch (e) {
  problems.push(`the harness failed: ${e.stack || e}`);
} finally {
  await browser?.close().catch(() => {});
  server?.close();
}
if (log.errors.length) problems.push(`${log.errors.length} page errors: ${log.errors.join(' | ')}`);

const expect = fs.existsSync(`${base}.web.expect`) ? `${base}.web.expect` : null;
if (!h.checkShots(shots, expect, `web ${name}`)) problems.push('the screenshots failed their checks');

fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
if (problems.length) {
  for (const p of problems) console.error(`web: ${name}: ${p}`);
  h.printLog(log, `the page's console`);
  console.error(`web: ${name}: FAILED; screenshots kept in ${shots}`);
  process.exit(1);
}
console.log(`web: ${name}: passed`);
if (!keep) fs.rmSync(path.dirname(shots), { recursive: true, force: true });
