// A long session's memory in the browser: headless Chromium at a phone viewport plays puzzle after
// puzzle the way a new player does, with touches only (the privacy notice, PLAY, Animals, level 1,
// then each answer tapped in on the tiles, CONTINUE, each finished category on to the next; the
// rating prompt answered "Never", every interstitial closed).
//
//   node bench/web/memory.mjs [--site build/web/site] [--puzzles 200] [--sw 1] [--dump 0] [--json FILE]
//
// After puzzles 1, 50, 100, 150 and the last (read once the next puzzle's board is dealt) it prints
// the page's renderer processes' resident memory (VmRSS, RssAnon: /proc of every process of the
// browser started with --type=renderer), the same after a forced garbage collection (CDP
// HeapProfiler.collectGarbage), the JavaScript heap (Runtime.getHeapUsage), the DOM's counters
// (Memory.getDOMCounters), the WebAssembly heap, and what the game's drawing holds in the page
// (Module.pictavoMemory: decoded pictures, tinted copies, label canvases). The goal: renderer RSS
// after the last puzzle at most 15 MiB over the first's. --sw 0 plays without the service worker;
// --dump N adds Chromium's account of the renderer by allocator, N levels deep.
import fs from 'node:fs';
import path from 'node:path';

import { kill, launch, newLog, openPage, printLog, repoRoot, startServer, tempFolder, visit, waitRunning }
  from '../../tests/web/harness.mjs';
import { inspect, tap, tapWord, waitActive, waitLog } from '../../tests/web/play.mjs';

function options() {
  const out = { site: path.join(repoRoot, 'build/web/site'), puzzles: 200, sw: 1, dump: 0, json: null };
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i += 2) {
    const name = args[i].replace(/^--/, ''), value = args[i + 1];
    if (!(name in out) || value === undefined) {
      console.error('usage: memory.mjs [--site DIR] [--puzzles N] [--sw 0|1] [--dump 0|1] [--json FILE]');
      process.exit(2);
    }
    out[name] = name === 'site' || name === 'json' ? value : Number(value);
  }
  if (!fs.existsSync(path.join(out.site, 'index.html'))) {
    console.error(`memory.mjs: no site at ${out.site} (cmake --preset web && cmake --build --preset web)`);
    process.exit(2);
  }
  return out;
}

// The shipped English puzzles in the order a player meets them, each with the letters to tap (those
// its open range shows already, counted with the spaces, are left out).
function puzzles() {
  const data = JSON.parse(fs.readFileSync(path.join(repoRoot, 'assets/StreamingAssets/english.json'), 'utf8'));
  return data.tasksData.sort((a, b) => a.orderNumber - b.orderNumber).flatMap((task) => task.Levels.map((level, i) => {
    const [first, count] = level.openRange ?? [0, 0];
    const letters = [...level.rightAnswer.toUpperCase()].filter((c, at) => c !== ' ' && !(first <= at && at < first + count));
    return { category: task.name, level: i + 1, last: i + 1 === task.Levels.length, tap: letters.join('') };
  }));
}

// --- reading memory ----------------------------------------------------------------------------------

function processes() {
  const out = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      out.push({ pid: Number(entry), ppid, cmdline: fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8') });
    } catch { /* gone meanwhile */ }
  }
  return out;
}

// VmRSS and RssAnon (MiB) of the browser's largest process of a type: for renderers, the game's
// page (the others are the first blank tab and a spare, a few tens of MiB each).
function resident(browserPid, type) {
  const all = processes(), ours = new Set([browserPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of all) if (!ours.has(p.pid) && ours.has(p.ppid)) { ours.add(p.pid); grew = true; }
  }
  let largest = { rss: 0, anon: 0, count: 0 }, count = 0;
  for (const p of all) {
    if (!ours.has(p.pid) || !p.cmdline.includes(`--type=${type}`)) continue;
    try {
      const status = fs.readFileSync(`/proc/${p.pid}/status`, 'utf8');
      const rss = Number(/VmRSS:\s+(\d+)/.exec(status)?.[1] ?? 0) / 1024;
      const anon = Number(/RssAnon:\s+(\d+)/.exec(status)?.[1] ?? 0) / 1024;
      count++;
      if (rss > largest.rss) largest = { rss, anon };
    } catch { /* gone meanwhile */ }
  }
  return { ...largest, count };
}

// Chromium's own account of the page's renderer (a memory-infra dump: V8, Blink's heap,
// PartitionAlloc, malloc, Skia, canvases, fonts...), MiB by allocator, largest first.
async function allocators(browser, depth = 1) {
  const cdp = await browser.target().createCDPSession();
  const events = [];
  cdp.on('Tracing.dataCollected', (e) => events.push(...e.value));
  const done = new Promise((r) => cdp.once('Tracing.tracingComplete', r));
  await cdp.send('Tracing.start', { transferMode: 'ReportEvents', traceConfig: {
    includedCategories: ['disabled-by-default-memory-infra'], memoryDumpConfig: { triggers: [] } } });
  await cdp.send('Tracing.requestMemoryDump', { deterministic: true, levelOfDetail: 'detailed' });
  await cdp.send('Tracing.end');
  await done;
  await cdp.detach();
  // The renderer is the process with a "blink_gc" allocator and the largest "v8"... the page's is
  // the one with the most in all.
  const byPid = new Map();
  for (const e of events) {
    const dumps = e.ph === 'v' && e.args?.dumps?.allocators;
    if (!dumps || !dumps.blink_gc) continue;
    const sizes = {};
    for (const [name, node] of Object.entries(dumps)) {
      if (name.split('/').length > depth || !node.attrs?.size) continue;
      sizes[name] = parseInt(node.attrs.size.value, 16) / 1048576;
    }
    const total = Object.values(sizes).reduce((a, b) => a + b, 0);
    if (!byPid.has(e.pid) || byPid.get(e.pid).total < total) byPid.set(e.pid, { total, sizes });
  }
  const page = [...byPid.values()].sort((a, b) => b.total - a.total)[0];
  return page ? Object.fromEntries(Object.entries(page.sizes).sort((a, b) => b[1] - a[1])) : {};
}

async function measure(page, cdp, browserPid) {
  const settle = () => new Promise((r) => setTimeout(r, 500));
  await settle();
  const before = resident(browserPid, 'renderer');
  await cdp.send('HeapProfiler.collectGarbage');
  await settle();
  const after = resident(browserPid, 'renderer');
  const heap = await cdp.send('Runtime.getHeapUsage');
  const dom = await cdp.send('Memory.getDOMCounters');
  const page_ = await page.evaluate(() => {
    // The game's file system (its files are JavaScript arrays, outside both heaps counted here).
    let files = 0;
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === '.' || name === '..' || (dir === '/' && ['dev', 'proc', 'sys'].includes(name))) continue;
        const at = (dir === '/' ? '' : dir) + '/' + name, st = FS.stat(at);
        if (FS.isDir(st.mode)) walk(at); else files += st.size;
      }
    };
    try { walk('/'); } catch { files = -1; }
    return { wasm: Module.HEAP8.length, files, drawing: Module.pictavoMemory() };
  });
  return { renderer: before, rendererAfterGc: after, gpu: resident(browserPid, 'gpu-process'),
           jsHeapMiB: heap.usedSize / 1048576, dom, wasmMiB: page_.wasm / 1048576, filesMiB: page_.files / 1048576,
           drawing: page_.drawing };
}

function row(n, m) {
  const d = m.drawing;
  return `${String(n).padStart(4)} ${m.renderer.rss.toFixed(1).padStart(8)} ${m.renderer.anon.toFixed(1).padStart(8)} ` +
    `${m.rendererAfterGc.rss.toFixed(1).padStart(8)} ${m.rendererAfterGc.anon.toFixed(1).padStart(8)} ${m.gpu.rss.toFixed(1).padStart(7)} ` +
    `${m.jsHeapMiB.toFixed(1).padStart(6)} ${m.wasmMiB.toFixed(0).padStart(5)} ${m.filesMiB.toFixed(1).padStart(5)} ${String(m.dom.nodes).padStart(5)} ` +
    `${String(d.decoded).padStart(4)}/${String(d.pictures).padEnd(4)} ${(d.decodedPixels * 4 / 1048576).toFixed(1).padStart(6)} ` +
    `${String(d.tints).padStart(4)} ${(d.tintPixels * 4 / 1048576).toFixed(1).padStart(6)} ` +
    `${String(d.labels).padStart(5)} ${(d.labelPixels * 4 / 1048576).toFixed(1).padStart(6)}`;
}

// --- playing ------------------------------------------------------------------------------------------

// Waits, taking what comes over the screen away as a player does, until the next board is dealt.
async function toNextBoard(page, log, from) {
  const start = Date.now();
  for (;;) {
    if (log.findIndex((line, i) => i >= from && line.includes('The tiles are dealt')) >= 0) {
      // The deal is logged as the last tile lands: a prompt or an ad may still come over the board.
      await new Promise((r) => setTimeout(r, 300));
      if (!(await overlay(page))) return;
    }
    await overlay(page);
    if (Date.now() - start > 30000) throw new Error('the next board was never dealt');
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Closes an interstitial or answers the rating prompt "Never" if one is up; true when it did.
async function overlay(page) {
  for (const [shown, button] of [['AdInterstitial', 'AdClose'], ['RatingDialog', 'NeverButton']]) {
    if ((await inspect(page, shown))?.active) {
      await tap(page, button);
      await new Promise((r) => setTimeout(r, 200));
      return true;
    }
  }
  return false;
}

async function main() {
  const o = options();
  const all = puzzles();
  if (o.puzzles + 1 > all.length) throw new Error(`only ${all.length} puzzles are shipped`);
  const marks = [...new Set([1, 50, 100, 150, o.puzzles])].filter((n) => n <= o.puzzles).sort((a, b) => a - b);
  const { server, origin } = await startServer(o.site);
  const profile = tempFolder('bench-memory');
  const browser = await launch(profile);
  const log = newLog();
  const results = {};
  const started = Date.now();
  try {
    const page = await openPage(browser, log);
    const cdp = await page.createCDPSession();
    await visit(page, origin, o.sw ? '' : '?nosw');
    await waitRunning(page);
    await tap(page, 'AcceptButton');
    await tap(page, 'PlayButton');
    await tap(page, `Card_${all[0].category}`);
    let from = log.length;
    await tap(page, 'Level_1');
    console.log(`${o.puzzles} puzzles, ${o.sw ? 'with' : 'without'} the service worker; MiB unless counted`);
    console.log('   n renderer     anon   (GC)rss     anon     gpu jsheap  wasm files nodes  pics    MiB tint    MiB label    MiB');
    for (let n = 1; n <= o.puzzles; n++) {
      const p = all[n - 1];
      await toNextBoard(page, log, from);
      const level = await waitActive(page, 'Level');
      if (level.text !== `Level ${p.level}`) throw new Error(`puzzle ${n}: the board says ${level.text}, expected level ${p.level} of ${p.category}`);
      if (n - 1 >= 1 && marks.includes(n - 1)) {
        results[n - 1] = await measure(page, cdp, browser.process().pid);
        console.log(row(n - 1, results[n - 1]) + `  (${results[n - 1].renderer.count} renderers)`);
        if (o.dump) {
          results[n - 1].allocators = await allocators(browser, o.dump);
          console.log('     ' + Object.entries(results[n - 1].allocators).filter(([, v]) => v >= 0.5).slice(0, 40).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', '));
        }
      }
      await tapWord(page, p.tap, { pauseMs: 60 });
      await waitActive(page, 'LevelCompletePanel', 10000);
      from = log.length;
      await tap(page, 'Continue');
      if (p.last) {
        await waitActive(page, 'CategoryCompletePanel', 10000);
        await new Promise((r) => setTimeout(r, 1000));
        await tap(page, 'GoOn');
      }
    }
    await toNextBoard(page, log, from);
    results[o.puzzles] = await measure(page, cdp, browser.process().pid);
    console.log(row(o.puzzles, results[o.puzzles]));
    if (o.dump) {
      results[o.puzzles].allocators = await allocators(browser, o.dump);
      console.log('     ' + Object.entries(results[o.puzzles].allocators).filter(([, v]) => v >= 0.5).slice(0, 40).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', '));
    }
    const first = results[marks[0]], last = results[o.puzzles];
    console.log(`renderer RSS ${first.renderer.rss.toFixed(1)} -> ${last.renderer.rss.toFixed(1)} MiB ` +
                `(${(last.renderer.rss - first.renderer.rss).toFixed(1)}; after GC ${(last.rendererAfterGc.rss - first.rendererAfterGc.rss).toFixed(1)}; goal at most +15) ` +
                `in ${((Date.now() - started) / 60000).toFixed(1)} min`);
    if (o.json) fs.writeFileSync(o.json, JSON.stringify(results, null, 2));
  } catch (e) {
    printLog(log.slice(-60), 'the page\'s console (last lines)');
    throw e;
  } finally {
    await kill(browser).catch(() => {});
    server.close();
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  }
}

await main();
