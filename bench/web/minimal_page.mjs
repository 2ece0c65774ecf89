// The floor of the browser's start-up benchmarks: a minimal emscripten page that draws one canvas
// frame (built here with emcc), the least a WebAssembly game does to show something. It says it drew
// by window.__minimalDrawn.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

// Builds the page into a fresh temporary folder and returns the folder.
export function buildMinimalPage() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pictavo-bench-minimal-'));
  fs.writeFileSync(path.join(dir, 'minimal.c'), `#include <emscripten.h>
EM_JS(void, draw_one_frame, (void), {
        var c = document.getElementById('game'), g = c.getContext('2d', {alpha: false});
        c.width = Math.round(c.clientWidth * devicePixelRatio);
        c.height = Math.round(c.clientHeight * devicePixelRatio);
        g.fillStyle = '#2a3550';
        g.fillRect(0, 0, c.width, c.height);
        g.fillStyle = '#ffffff';
        g.font = '96px sans-serif';
        g.fillText('ready', 60, 200);
        window.__minimalDrawn = true;
});
int main(void) {
    draw_one_frame();
    return 0;
}
`);
  fs.writeFileSync(path.join(dir, 'index.html'), `<!doctype html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; height: 100%; background: #000; } canvas { display: block; width: 100%; height: 100%; }</style>
</head><body><canvas id="game"></canvas><script src="minimal.js"></script></body></html>
`);
  // (Debian's emscripten finds its node modules there, as the web preset tells it.)
  const env = { ...process.env, NODE_PATH: process.env.NODE_PATH || '/usr/share/nodejs' };
  const r = spawnSync('emcc', ['-O2', 'minimal.c', '-o', 'minimal.js'], { cwd: dir, encoding: 'utf8', env });
  if (r.status !== 0) throw new Error(`emcc could not build the minimal page: ${r.stderr}`);
  return dir;
}
