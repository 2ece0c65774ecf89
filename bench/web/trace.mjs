// Where the page's main thread spends each animation's frames, from a trace frames.mjs wrote
// (node bench/web/frames.mjs --runs 0 --trace FILE).
//
//   node bench/web/trace.mjs FILE
//
// For each window the bench marked ("pictavo:NAME" to "pictavo:end"): its frames (the browser's
// animation-frame services), and per frame on average the time of the game's animation-frame callback
// (its own frame and the canvas calls that record the frame), of the canvas's painting (the browser
// plays the recorded calls back when the frame is handed to the screen: the pixels themselves), the
// hand-over (the canvas copied for the compositor), style and layout, the collector, picture decoding
// and the rest of the main thread's busy time; then the script functions that took the most samples.
import fs from 'node:fs';

const file = process.argv[2];
if (!file) {
  console.error('usage: trace.mjs FILE');
  process.exit(2);
}
const data = JSON.parse(fs.readFileSync(file, 'utf8'));
const events = data.traceEvents || data;

// The renderer's main thread: the CrRendererMain with the most events.
const threadNames = new Map();
for (const e of events) if (e.ph === 'M' && e.name === 'thread_name') threadNames.set(`${e.pid}:${e.tid}`, e.args.name);
const counts = new Map();
for (const e of events) {
  const key = `${e.pid}:${e.tid}`;
  if (e.ph === 'X' && threadNames.get(key) === 'CrRendererMain') counts.set(key, (counts.get(key) || 0) + 1);
}
const mainKey = [...counts].sort((a, b) => b[1] - a[1])[0][0];
const main = events.filter((e) => `${e.pid}:${e.tid}` === mainKey && e.ph === 'X' && e.dur).sort((a, b) => a.ts - b.ts);

// The bench's marks, in the order they were made.
const marks = events.filter((e) => e.cat?.includes('blink.user_timing') && e.name?.startsWith('pictavo:') && (e.ph === 'R' || e.ph === 'I' || e.ph === 'n' || e.ph === 'b'))
  .sort((a, b) => a.ts - b.ts);
const windows = [];
for (let i = 0; i < marks.length; i++) {
  if (marks[i].name === 'pictavo:end') continue;
  const end = marks.slice(i + 1).find((m) => m.name === 'pictavo:end');
  if (end) windows.push({ name: marks[i].name.slice('pictavo:'.length), from: marks[i].ts, to: end.ts });
}

const groups = [
  ['callback', (n) => n === 'FireAnimationFrame'],
  ['painting', (n) => n === 'LayerTreeHost::DoUpdateLayers'],
  ['hand-over', (n) => /^Canvas2DResourceProvider::|CanvasResource/.test(n)],
  ['style, layout', (n) => /UpdateStyleAndLayout|^Layout$|UpdateLayoutTree|PrePaint|^Paint$|Blink\.Paint/.test(n)],
  ['collector', (n) => /^(MinorGC|MajorGC|V8\.GC_|V8\.GC[A-Z])/.test(n)],
  ['decoding', (n) => /Decode/.test(n)],
];

// Time per group within [from, to): each event's own time (less its children's), given to its own
// group or else to that of its nearest ancestor with one (the callback's canvas calls and wasm are
// the callback's).
function breakdown(from, to) {
  const inside = main.filter((e) => e.ts >= from && e.ts < to);
  const out = Object.fromEntries([...groups.map(([g]) => [g, 0]), ['other', 0]]);
  const stack = [], entries = [];
  for (const e of inside) {
    while (stack.length && stack.at(-1).e.ts + stack.at(-1).e.dur <= e.ts) stack.pop();
    const parent = stack.at(-1);
    const group = groups.find(([, test]) => test(e.name))?.[0] || parent?.group || 'other';
    if (parent) parent.children += e.dur;
    const entry = { e, group, children: 0 };
    stack.push(entry);
    entries.push(entry);
  }
  for (const { e, group, children } of entries) out[group] += (e.dur - children) / 1000;
  const frames = inside.filter((e) => e.name === 'PageAnimator::serviceScriptedAnimations').length;
  return { frames, ms: (to - from) / 1000, out };
}

// The script functions sampled most within [from, to), by their own time (idle and the engine's own
// work left out).
function samples(from, to) {
  const profiles = new Map(), nodes = new Map(), self = new Map();
  let total = 0;
  for (const e of events) if (e.name === 'Profile') profiles.set(`${e.pid}:${e.id}`, { t: e.args?.data?.startTime ?? e.ts });
  for (const e of events) {
    if (e.name !== 'ProfileChunk') continue;
    const p = profiles.get(`${e.pid}:${e.id}`), cp = e.args?.data?.cpuProfile, deltas = e.args?.data?.timeDeltas || [];
    if (!p || !cp) continue;
    for (const n of cp.nodes || []) nodes.set(`${e.pid}:${e.id}:${n.id}`, n);
    (cp.samples || []).forEach((id, i) => {
      p.t += deltas[i] || 0;
      if (p.t < from || p.t >= to) return;
      const n = nodes.get(`${e.pid}:${e.id}:${id}`);
      const name = n ? `${n.callFrame.functionName || '(anonymous)'} ${n.callFrame.url?.split('/').pop() || ''}` : '?';
      if (/^\((idle|program|garbage collector)\)/.test(name)) return;
      self.set(name, (self.get(name) || 0) + (deltas[i + 1] || deltas[i] || 0) / 1000);
      total += (deltas[i] || 0) / 1000;
    });
  }
  return { total, top: [...self].sort((a, b) => b[1] - a[1]).slice(0, 6) };
}

const f = (v, w = 7) => v.toFixed(1).padStart(w);
console.log(`${'window'.padEnd(26)}${'frames'.padStart(7)}${'ms'.padStart(7)}  per frame: ` +
            [...groups.map(([g]) => g), 'other'].map((g) => g.padStart(Math.max(9, g.length + 1))).join(''));
for (const w of windows) {
  const b = breakdown(w.from, w.to), n = Math.max(1, b.frames);
  console.log(`${w.name.padEnd(26)}${String(b.frames).padStart(7)}${f(b.ms, 7)}             ` +
              Object.entries(b.out).map(([g, v]) => f(v / n, Math.max(9, g.length + 1))).join(''));
}
for (const w of windows) {
  const s = samples(w.from, w.to);
  console.log(`\n${w.name}: script samples ${s.total.toFixed(0)} ms`);
  for (const [name, ms] of s.top) console.log(`  ${f(ms)} ms  ${name}`);
}
