// The browser side of the web backend (linked with --js-library): drawing on the 2D canvas, Web
// Audio, vibration, sharing, the storage flush and the text rules. Every function here is small; the
// game's logic stays in C++.
mergeInto(LibraryManager.library, {
  $PV__deps: ['$FS'],
  // (Library objects are copied into the output as text: maps are made here, when it starts.)
  $PV__postset: 'PV.measures = new Map(); PV.metrics = new Map(); PV.labels = new Map(); PV.colours = new Map(); ' +
                'PV.list = []; PV.previous = []; PV.clips = [[0, 0, 1e9, 1e9]]; PV.toClose = []; PV.audio = { ctx: null, clips: [null], ' +
                'sources: new Map(), muted: new Map(), wantLoop: new Map(), gain: new Map(), music: new Set(), ' +
                'voices: new Map(), output: null, started: 0 }; ' +
                // (for the page's tests: the sounds started, the mix's last node, a sound played as the
                // game plays one, whether a flush of the data folder is owed)
                'Module.pictavoAudio = PV.audio; PV.audio.play = function (s, c, l) { PVAudio.Play(s, c, l); }; ' +
                'Module.pictavoStoring = function () { return PV.syncing || PV.syncAgain; }; ' +
                // (for the memory benchmark: what the page holds in pictures and canvases)
                'Module.pictavoMemory = function () { return PV.Memory(); }; ' +
                // (and what the screen shows, the planes over the canvas blended in, as a PNG data URL)
                'Module.pictavoShown = function () { return PV.Composed(PV.Ctx().canvas).toDataURL("image/png"); };',
  $PV: {
    canvas: null,
    ctx: null,
    textures: [null],
    freeIds: [],
    pending: 0,
    fonts: { regular: '"Pictavo Sans"', emoji: '"Pictavo Emoji"' },
    measures: null,
    metrics: null,
    // Labels drawn once into pictures of their own (see Label), the least recently drawn dropped
    // past the budget: a phone's memory holds a few screens of them.
    labels: null,
    labelPixels: 0,
    kLabelPixelBudget: 4 * 1024 * 1024,
    kLabelCount: 600,
    kTintPixels: 1024 * 1024, // the tinted copies a picture keeps (at least eight)
    colours: null,
    gradient: null,
    // A frame is written down as it is drawn and put on the canvas at its end (pv_end_frame), where
    // it is compared with the frame before: only the rectangle where the two differ is painted again.
    // The commands are objects kept from frame to frame (no garbage for the collector each frame).
    list: null,
    count: 0,
    previous: null,
    previousCount: 0,
    previousSize: '',
    clips: null,
    clipDepth: 0,
    toClose: null,
    audio: null,
    syncing: false,
    syncAgain: false,
    insets: null,
    insetsWatched: false,
    Ctx: function () {
      if (!PV.ctx) {
        PV.canvas = Module.canvas || document.getElementById('game');
        PV.ctx = PV.canvas.getContext('2d', { alpha: false });
        // A canvas the browser dropped (memory pressure, a tab long in the background) is painted whole again.
        PV.canvas.addEventListener('contextrestored', function () { PV.previousSize = ''; PV.Wake(); });
      }
      return PV.ctx;
    },
    // The canvas itself, and a context of a canvas of its own for measuring text: the page's canvas
    // gets its context at the first frame painted, so it costs the browser nothing before (a canvas
    // with a context is handed to the screen at every update of the page, even empty).
    Canvas: function () { return PV.canvas || Module.canvas || document.getElementById('game'); },
    measurer: null,
    Measurer: function () { return PV.measurer || (PV.measurer = document.createElement('canvas').getContext('2d')); },
    Rgb: function (rgb) {
      var found = PV.colours.get(rgb);
      if (found) return found;
      found = 'rgb(' + ((rgb >> 16) & 255) + ',' + ((rgb >> 8) & 255) + ',' + (rgb & 255) + ')';
      if (PV.colours.size > 256) PV.colours.clear();
      PV.colours.set(rgb, found);
      return found;
    },
    // A picture or canvas let go: its pixels are freed at the end of the frame (a command of this
    // frame may still paint it), not when the collector comes by.
    Release: function (image) { PV.toClose.push(image); },
    // Counts of what the page holds for the game's drawing: pictures (decoded ones and their pixels),
    // tinted copies, label canvases, and the caches of measures and colours.
    // A file through the share sheet where the browser has one that takes it, else as a download.
    ShareOrDownload: function (file, data) {
      if (navigator.canShare && navigator.canShare(data)) {
        navigator.share(data).catch(function (e) { console.info('Pictavo: sharing ended: ' + e); });
        return;
      }
      var link = document.createElement('a');
      link.href = URL.createObjectURL(file);
      link.download = file.name;
      document.body.appendChild(link);
      link.click();
      setTimeout(function () { URL.revokeObjectURL(link.href); link.remove(); }, 1000);
    },
    Memory: function () {
      var m = { pictures: 0, decoded: 0, decodedPixels: 0, tints: 0, tintPixels: 0, labels: PV.labels.size,
                labelPixels: PV.labelPixels, measures: PV.measures.size, colours: PV.colours.size, toClose: PV.toClose.length };
      PV.textures.forEach(function (tex) {
        if (!tex) return;
        m.pictures++;
        if (tex.bitmap) { m.decoded++; m.decodedPixels += tex.w * tex.h; }
        if (tex.tints) tex.tints.forEach(function (c) { m.tints++; m.tintPixels += c.width * c.height; });
      });
      return m;
    },
    // A line of text in one font and colour as a picture of its own, drawn by the browser once: the
    // canvas's fillText shapes the line again at every call, the costliest thing in a frame. The
    // picture has a margin for what glyphs draw outside their advance; `x`, `y` place the baseline.
    // (Lines come by their number, PV.texts: a label's key is a number, made with no allocation.)
    Label: function (bold, size, id, rgb) {
      var key = PV.TextKey(id, bold, size) * 16777216 + rgb, found = PV.labels.get(key);
      if (found) { PV.labels.delete(key); PV.labels.set(key, found); return found; }
      var text = PV.texts[id] || '';
      var g = PV.Measurer(), font = PV.Font(bold, size);
      g.font = font;
      var m = g.measureText(text), pad = Math.ceil(size / 4) + 2;
      var left = Math.ceil(Math.max(0, m.actualBoundingBoxLeft || 0)) + pad;
      var ascent = Math.ceil(Math.max(m.actualBoundingBoxAscent || 0, m.fontBoundingBoxAscent || size)) + pad;
      var descent = Math.ceil(Math.max(m.actualBoundingBoxDescent || 0, m.fontBoundingBoxDescent || 0)) + pad;
      var right = Math.ceil(Math.max(m.width, m.actualBoundingBoxRight || 0)) + pad;
      var c = document.createElement('canvas');
      c.width = Math.max(1, left + right);
      c.height = Math.max(1, ascent + descent);
      var lg = c.getContext('2d');
      lg.font = font;
      lg.textBaseline = 'alphabetic';
      lg.fillStyle = PV.Rgb(rgb);
      lg.fillText(text, left, ascent);
      found = { canvas: c, x: left, y: ascent, pixels: c.width * c.height };
      PV.labels.set(key, found);
      PV.labelPixels += found.pixels;
      while (PV.labels.size > 1 && (PV.labelPixels > PV.kLabelPixelBudget || PV.labels.size > PV.kLabelCount)) {
        var oldest = PV.labels.keys().next().value, gone = PV.labels.get(oldest);
        PV.labels.delete(oldest);
        PV.labelPixels -= gone.pixels;
        PV.Release(gone.canvas);
      }
      return found;
    },
    texts: [],
    TextKey: function (id, bold, size) { return (id * 1024 + size) * 2 + (bold ? 1 : 0); },
    Font: function (bold, size) {
      return (bold ? 'bold ' : '') + size + 'px ' + PV.fonts.regular + ', ' + PV.fonts.emoji + ', sans-serif';
    },
    Wake: function () { if (Module._pictavo_wake) Module._pictavo_wake(); },
    // The size of a PNG, JPEG, GIF or WebP from its first bytes: pictures decode later, their size is
    // needed now.
    // The PNG signature and header: all the package keeps of a picture the site serves whole.
    kPngHeaderBytes: 33,
    PictureSize: function (b) {
      var be32 = function (i) { return ((b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]) >>> 0; };
      if (b.length > 24 && b[0] === 0x89 && b[1] === 0x50 && b[2] === 0x4E && b[3] === 0x47) return [be32(16), be32(20)];
      if (b.length > 10 && b[0] === 0x47 && b[1] === 0x49 && b[2] === 0x46) return [b[6] | (b[7] << 8), b[8] | (b[9] << 8)];
      if (b.length > 4 && b[0] === 0xFF && b[1] === 0xD8) {
        for (var i = 2; i + 9 < b.length;) {
          if (b[i] !== 0xFF) return null;
          var marker = b[i + 1], length = (b[i + 2] << 8) | b[i + 3];
          if (marker >= 0xC0 && marker <= 0xCF && marker !== 0xC4 && marker !== 0xC8 && marker !== 0xCC)
            return [(b[i + 7] << 8) | b[i + 8], (b[i + 5] << 8) | b[i + 6]];
          i += 2 + length;
        }
      }
      return null;
    },
    // A copy of a picture multiplied by a colour (the canvas has no tinted drawing of its own), pixel
    // by pixel as the desktop's colour mod does: every pixel's colour times the tint, its alpha kept.
    // (The canvas's "multiply" blend would mix the tint itself into half-transparent pixels: a dark
    // shadow at the edge of a card tinted orange came out orange.)
    Tinted: function (tex, rgb) {
      var cache = tex.tints || (tex.tints = new Map());
      var found = cache.get(rgb);
      if (found) { cache.delete(rgb); cache.set(rgb, found); return found; }
      var c = document.createElement('canvas');
      c.width = tex.w; c.height = tex.h;
      var g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(tex.bitmap, 0, 0);
      var image = g.getImageData(0, 0, tex.w, tex.h), px = image.data;
      var r = (rgb >> 16) & 255, gr = (rgb >> 8) & 255, b = rgb & 255;
      for (var i = 0; i < px.length; i += 4) {
        px[i] = Math.round(px[i] * r / 255);
        px[i + 1] = Math.round(px[i + 1] * gr / 255);
        px[i + 2] = Math.round(px[i + 2] * b / 255);
      }
      g.putImageData(image, 0, 0);
      cache.set(rgb, c);
      // A small picture keeps a tint for each colour a screen gives it (the category cards are a
      // dozen colours of one panel: eight made a fling tint them again as they came into view).
      if (cache.size > Math.max(8, Math.floor(PV.kTintPixels / (tex.w * tex.h)))) {
        var oldest = cache.keys().next().value;
        PV.Release(cache.get(oldest));
        cache.delete(oldest);
      }
      return c;
    },
    // The next command of this frame, with its picture (or fill colour) and where it lands.
    Command: function (image, fill, sx, sy, sw, sh, dx, dy, dw, dh, alpha) {
      var list = PV.list;
      if (PV.count === list.length) list.push({});
      var c = list[PV.count++], clip = PV.clips[PV.clipDepth];
      c.image = image; c.fill = fill; c.alpha = alpha;
      c.sx = sx; c.sy = sy; c.sw = sw; c.sh = sh; c.dx = dx; c.dy = dy; c.dw = dw; c.dh = dh;
      c.cx0 = clip[0]; c.cy0 = clip[1]; c.cx1 = clip[2]; c.cy1 = clip[3];
      // What it may change: its rectangle (a pixel more for the edges of a scaled picture) in the clip.
      c.x0 = Math.max(clip[0], Math.floor(dx) - 1); c.y0 = Math.max(clip[1], Math.floor(dy) - 1);
      c.x1 = Math.min(clip[2], Math.ceil(dx + dw) + 1); c.y1 = Math.min(clip[3], Math.ceil(dy + dh) + 1);
      if (c.x1 <= c.x0 || c.y1 <= c.y0) PV.count--; // nothing of it shows
    },
    Same: function (a, b) {
      return a.image === b.image && a.fill === b.fill && a.alpha === b.alpha && a.sx === b.sx && a.sy === b.sy &&
        a.sw === b.sw && a.sh === b.sh && a.dx === b.dx && a.dy === b.dy && a.dw === b.dw && a.dh === b.dh &&
        a.cx0 === b.cx0 && a.cy0 === b.cy0 && a.cx1 === b.cx1 && a.cy1 === b.cy1;
    },
    // What a frame paints again: the tiles (kTile device pixels square) its changed commands touch,
    // old and new. The commands both frames begin and end with are the same, in the same order;
    // between them, commands are compared pair by pair from the front, and those without a like
    // pair (one frame has more) count as changed. A pixel no changed command touches is then covered
    // by the same commands in the same order in both frames: it keeps its colour.
    kTile: 64,
    damage: { tiles: null, columns: 0, rows: 0, count: 0, rects: [], rectCount: 0 },
    head: 0,
    // Marks in `d` the damage between this frame's commands [from, n) and the last frame's
    // [oldFrom, m) (all of it when `whole`); the number of tiles to paint (0: none). Leaves
    // `PV.head` at the number of leading commands both share.
    Damage: function (d, from, n, oldFrom, m, whole, w, h) {
      var now = PV.list, old = PV.previous;
      var columns = Math.ceil(w / PV.kTile), rows = Math.ceil(h / PV.kTile);
      if (!d.tiles || d.columns !== columns || d.rows !== rows) {
        d.tiles = new Uint8Array(columns * rows);
        d.columns = columns; d.rows = rows;
      } else d.tiles.fill(0);
      d.count = 0;
      PV.head = 0;
      if (whole) {
        d.tiles.fill(1);
        d.count = columns * rows;
        return d.count;
      }
      var head = 0;
      while (from + head < n && oldFrom + head < m && PV.Same(now[from + head], old[oldFrom + head])) head++;
      PV.head = head;
      var tail = 0;
      while (tail < n - from - head && tail < m - oldFrom - head && PV.Same(now[n - 1 - tail], old[m - 1 - tail])) tail++;
      var paired = Math.min(n - from, m - oldFrom) - tail;
      for (var i = head; i < n - from - tail; i++) if (i >= paired || !PV.Same(now[from + i], old[oldFrom + i])) PV.Mark(d, now[from + i], w, h);
      for (var j = head; j < m - oldFrom - tail; j++) if (j >= paired || !PV.Same(now[from + j], old[oldFrom + j])) PV.Mark(d, old[oldFrom + j], w, h);
      return d.count;
    },
    Mark: function (d, c, w, h) {
      var t = PV.kTile, tx0 = Math.max(0, Math.floor(c.x0 / t)), ty0 = Math.max(0, Math.floor(c.y0 / t));
      var tx1 = Math.min(d.columns, Math.ceil(Math.min(w, c.x1) / t)), ty1 = Math.min(d.rows, Math.ceil(Math.min(h, c.y1) / t));
      for (var y = ty0; y < ty1; y++) {
        for (var x = tx0, k = y * d.columns + tx0; x < tx1; x++, k++) {
          if (!d.tiles[k]) { d.tiles[k] = 1; d.count++; }
        }
      }
    },
    // The marked tiles of `tiles` (where `want` is set and `skip`, if given, is not) as rectangles in
    // `out` (device pixels, clipped to the canvas): runs along each row, joined down the rows where
    // they match. The number of rectangles.
    Rects: function (d, tiles, skip, out, w, h) {
      var t = PV.kTile, count = 0, open = PV.open, openCount = 0, next = PV.openNext, nextCount = 0;
      for (var y = 0; y < d.rows; y++) {
        nextCount = 0;
        for (var x = 0; x < d.columns;) {
          var k = y * d.columns + x;
          if (!tiles[k] || (skip && skip[k])) { x++; continue; }
          var x0 = x;
          while (x < d.columns && tiles[y * d.columns + x] && !(skip && skip[y * d.columns + x])) x++;
          var px0 = x0 * t, px1 = Math.min(w, x * t), found = -1;
          for (var o = 0; o < openCount; o++) {
            var r = out[open[o]];
            if (r[0] === px0 && r[2] === px1) { found = open[o]; break; }
          }
          if (found < 0) {
            if (count === out.length) out.push([0, 0, 0, 0]);
            found = count++;
            var fresh = out[found];
            fresh[0] = px0; fresh[1] = y * t; fresh[2] = px1;
          }
          out[found][3] = Math.min(h, (y + 1) * t);
          next[nextCount++] = found;
        }
        var swap = open; open = next; next = swap; openCount = nextCount;
      }
      PV.open = open; PV.openNext = next;
      return count;
    },
    open: [],
    openNext: [],
    // The still part of a moving screen, as a picture of its own: the first `count` commands (the
    // screen behind what moves: a board behind its confetti, a scene behind its popup or the black
    // of a scene change) painted once into it, tile by tile as frames need them, so a frame copies
    // them from it in one call a rectangle instead of painting them all again. Made once the same
    // commands have led two frames running and a good part of the screen changes; dropped as soon
    // as one of them changes.
    layer: { canvas: null, count: 0, background: null, tiles: null, rects: [] },
    lastHead: -1,
    kLayerMinCommands: 8,
    // The layer for this frame (kept, made or dropped) holding the damaged tiles: the number of
    // commands it holds (0: none).
    Layer: function (g, w, h, oldEnd) {
      var layer = PV.layer, d = PV.damage, head = PV.head, stable = head === PV.lastHead;
      PV.lastHead = head;
      if (layer.count > head || layer.background !== PV.background || !layer.tiles || layer.tiles.length !== d.tiles.length) {
        layer.count = 0;
      }
      if (!d.count) return layer.count;
      var large = d.count * 8 > d.tiles.length;
      // Everything of the frame before is still there, first (a popup, a scene's black or coins
      // come in over it): the canvas shows just the layer's commands, copied whole in one call.
      var under = head === oldEnd && oldEnd > 0;
      if (large && (stable || under) && head >= layer.count + PV.kLayerMinCommands) {
        if (!layer.canvas) layer.canvas = document.createElement('canvas');
        if (layer.canvas.width !== w || layer.canvas.height !== h) { layer.canvas.width = w; layer.canvas.height = h; }
        if (!layer.tiles || layer.tiles.length !== d.tiles.length) layer.tiles = new Uint8Array(d.tiles.length);
        layer.count = head;
        layer.background = PV.background;
        if (under) {
          var lg = layer.canvas.getContext('2d', { alpha: false });
          lg.globalAlpha = 1;
          lg.drawImage(g.canvas, 0, 0);
          layer.tiles.fill(1);
        } else layer.tiles.fill(0);
      }
      if (!layer.count) return 0;
      // The tiles it lacks are painted into it from its commands first.
      var missing = PV.Rects(d, d.tiles, layer.tiles, layer.rects, w, h);
      if (missing) {
        PV.Paint(layer.canvas.getContext('2d', { alpha: false }), layer.rects, missing, 0, layer.count, null);
        for (var k = 0; k < d.tiles.length; k++) if (d.tiles[k]) layer.tiles[k] = 1;
      }
      return layer.count;
    },
    // Paints commands `from` to `to` within the rectangles rects[0..rectCount), over the background
    // (or, when `base` is given, over the same rectangles of that picture, or over nothing: 'clear').
    Paint: function (g, rects, rectCount, from, to, base) {
      var c0 = g.canvas, bx0 = c0.width, by0 = c0.height, bx1 = 0, by1 = 0;
      g.save();
      g.beginPath();
      for (var r = 0; r < rectCount; r++) {
        var q = rects[r];
        g.rect(q[0], q[1], q[2] - q[0], q[3] - q[1]);
        if (q[0] < bx0) bx0 = q[0];
        if (q[1] < by0) by0 = q[1];
        if (q[2] > bx1) bx1 = q[2];
        if (q[3] > by1) by1 = q[3];
      }
      g.clip();
      g.globalAlpha = 1;
      if (!base) g.fillStyle = PV.background;
      for (var b = 0; b < rectCount; b++) {
        var p = rects[b], pw = p[2] - p[0], ph = p[3] - p[1];
        if (base === 'clear') g.clearRect(p[0], p[1], pw, ph);
        else if (base) g.drawImage(base, p[0], p[1], pw, ph, p[0], p[1], pw, ph);
        else g.fillRect(p[0], p[1], pw, ph);
      }
      // The clip of the command before, kept while the next ones share it.
      var clipped = false, x0 = 0, y0 = 0, x1 = c0.width, y1 = c0.height;
      for (var i = from; i < to; i++) {
        var c = PV.list[i];
        if (c.x1 <= bx0 || c.x0 >= bx1 || c.y1 <= by0 || c.y0 >= by1) continue;
        if (c.cx0 !== x0 || c.cy0 !== y0 || c.cx1 !== x1 || c.cy1 !== y1) {
          if (clipped) g.restore();
          x0 = c.cx0; y0 = c.cy0; x1 = c.cx1; y1 = c.cy1;
          clipped = x0 > 0 || y0 > 0 || x1 < c0.width || y1 < c0.height;
          if (clipped) {
            g.save();
            g.beginPath();
            g.rect(x0, y0, x1 - x0, y1 - y0);
            g.clip();
          }
        }
        g.globalAlpha = c.alpha;
        if (c.image) g.drawImage(c.image, c.sx, c.sy, c.sw, c.sh, c.dx, c.dy, c.dw, c.dh);
        else { g.fillStyle = c.fill; g.fillRect(c.dx, c.dy, c.dw, c.dh); }
      }
      if (clipped) g.restore();
      g.restore();
    },
    // For the page's tests: paints the whole frame again on a canvas of its own and counts the
    // frames whose canvas differs from it anywhere (Module.pictavoRepaint) by more than the rounding
    // a picture blended through a clip may take (a step or two, up to 7 seen where several
    // translucent coins overlap in flight); a pixel left from the frame before differs by far more.
    whole: [[0, 0, 0, 0]],
    // What the screen shows, as one canvas: the game's canvas, or while a part of it is dimmed, a
    // copy with the dimming and the canvas over it blended in as the page blends them.
    Composed: function (canvas) {
      var planes = PV.planes;
      if (!planes.shown) return canvas;
      var out = PV.composeCanvas || (PV.composeCanvas = document.createElement('canvas'));
      if (out.width !== canvas.width || out.height !== canvas.height) { out.width = canvas.width; out.height = canvas.height; }
      var g = out.getContext('2d', { alpha: false, willReadFrequently: true });
      g.globalAlpha = 1;
      g.drawImage(canvas, 0, 0);
      g.globalAlpha = planes.alpha;
      g.fillStyle = planes.fill;
      g.fillRect(0, 0, out.width, out.height);
      g.globalAlpha = 1;
      if (planes.overShown) g.drawImage(planes.over, 0, 0);
      return out;
    },
    CheckRepaint: function (g, painted, layered) {
      var w = g.canvas.width, h = g.canvas.height, seen = Module.pictavoRepaint ||
        (Module.pictavoRepaint = { frames: 0, partial: 0, layered: 0, unchanged: 0, differing: 0, first: null });
      var whole = PV.checkCanvas || (PV.checkCanvas = document.createElement('canvas'));
      if (whole.width !== w || whole.height !== h) { whole.width = w; whole.height = h; }
      var wg = whole.getContext('2d', { alpha: false, willReadFrequently: true });
      PV.whole[0][2] = w; PV.whole[0][3] = h;
      PV.Paint(wg, PV.whole, 1, 0, PV.count, null);
      var shown = PV.Composed(g.canvas), sg = shown === g.canvas ? g : shown.getContext('2d');
      var a = sg.getImageData(0, 0, w, h).data, b = wg.getImageData(0, 0, w, h).data;
      seen.frames++;
      if (!painted) seen.unchanged++;
      else if (painted < PV.damage.tiles.length) seen.partial++;
      if (painted && layered) seen.layered++;
      var count = 0, most = 0, at = -1;
      for (var i = 0; i < a.length; i++) {
        var d = Math.abs(a[i] - b[i]);
        if (d > 8) { count++; if (d > most) { most = d; at = i; } }
      }
      if (count) {
        seen.differing++;
        if (!seen.first) seen.first = { frame: seen.frames, x: (at >> 2) % w, y: Math.floor((at >> 2) / w), tiles: painted, layered: layered, count: count, most: most };
      }
    },
    // A dimmed screen (a popup's backdrop, the black of a scene change) is a fill over the whole
    // canvas, its opacity moving from frame to frame: painting it on the canvas would paint every
    // pixel of the screen again each frame. So the last such fill is a plane of the page instead
    // (PV.planes: an element of that colour and opacity over the canvas, the browser's compositor
    // blends it), and what is drawn after it goes to a clear canvas over that: the screen under it
    // stays as it is. The index of that fill in this frame, or -1.
    Split: function (w, h) {
      for (var i = PV.count - 1; i >= 0; i--) {
        var c = PV.list[i];
        if (!c.image && c.dx <= 0 && c.dy <= 0 && c.dx + c.dw >= w && c.dy + c.dh >= h &&
            c.cx0 <= 0 && c.cy0 <= 0 && c.cx1 >= w && c.cy1 >= h && (c.alpha < 1 || i === PV.count - 1)) return i;
      }
      return -1;
    },
    planes: { dim: null, over: null, placed: false, split: -1, fill: '', alpha: -1, shown: false, overShown: false, overStale: true,
              damage: { tiles: null, columns: 0, rows: 0, count: 0, rects: [], rectCount: 0 } },
    // The page's elements over the canvas, laid exactly on it.
    Place: function (planes) {
      var canvas = PV.canvas;
      if (!planes.dim) {
        planes.dim = document.createElement('div');
        planes.over = document.createElement('canvas');
        canvas.insertAdjacentElement('afterend', planes.over);
        canvas.insertAdjacentElement('afterend', planes.dim);
        var forget = function () { planes.placed = false; PV.Wake(); };
        window.addEventListener('resize', forget);
        if (window.ResizeObserver) new ResizeObserver(forget).observe(canvas);
      }
      var r = canvas.getBoundingClientRect();
      var style = 'position:fixed;margin:0;pointer-events:none;left:' + r.left + 'px;top:' + r.top + 'px;width:' +
        r.width + 'px;height:' + r.height + 'px;display:';
      planes.dim.style.cssText = style + (planes.shown ? 'block' : 'none') + ';background-color:' + planes.fill +
        ';opacity:' + planes.alpha + ';';
      planes.over.style.cssText = style + (planes.overShown ? 'block' : 'none') + ';';
      planes.placed = true;
    },
    // (The canvas over it only while something is drawn there: the black of a scene change has none.)
    Show: function (planes, shown, overShown) {
      if (!overShown) planes.overStale = true; // (what it holds is cleared when it shows again)
      if (planes.shown === shown && planes.overShown === overShown && planes.placed) return;
      planes.shown = shown;
      planes.overShown = overShown;
      if (!planes.placed) PV.Place(planes);
      planes.dim.style.display = shown ? 'block' : 'none';
      planes.over.style.display = overShown ? 'block' : 'none';
    },
    // The canvas over the dimmed screen: what this frame draws after the dimming fill.
    PaintOver: function (split, oldSplit, w, h) {
      var planes = PV.planes, over = planes.over;
      if (over.width !== w || over.height !== h) { over.width = w; over.height = h; planes.overStale = true; }
      var d = planes.damage;
      var from = split + 1, oldFrom = oldSplit < 0 ? PV.previousCount : oldSplit + 1;
      var whole = planes.overStale || PV.previousSize !== w + 'x' + h;
      var painted = PV.Damage(d, from, PV.count, oldFrom, PV.previousCount, whole, w, h);
      planes.overStale = false;
      if (!painted) return;
      d.rectCount = PV.Rects(d, d.tiles, null, d.rects, w, h);
      PV.Paint(over.getContext('2d'), d.rects, d.rectCount, from, PV.count, 'clear');
    },
    EndFrame: function () {
      var g = PV.Ctx(), w = g.canvas.width, h = g.canvas.height, planes = PV.planes;
      var split = PV.Split(w, h), oldSplit = planes.split;
      var end = split < 0 ? PV.count : split, oldEnd = oldSplit < 0 ? PV.previousCount : oldSplit;
      var d = PV.damage;
      var painted = PV.Damage(d, 0, end, 0, oldEnd, PV.previousSize !== w + 'x' + h, w, h);
      var layered = PV.Layer(g, w, h, oldEnd);
      if (painted) {
        d.rectCount = PV.Rects(d, d.tiles, null, d.rects, w, h);
        PV.Paint(g, d.rects, d.rectCount, layered, end, layered ? PV.layer.canvas : null);
      }
      if (split >= 0) {
        if (!planes.placed) PV.Place(planes);
        var dim = PV.list[split];
        if (planes.fill !== dim.fill) { planes.fill = dim.fill; planes.dim.style.backgroundColor = dim.fill; }
        if (planes.alpha !== dim.alpha) { planes.alpha = dim.alpha; planes.dim.style.opacity = String(dim.alpha); }
        var over = split < PV.count - 1;
        if (over) PV.PaintOver(split, oldSplit, w, h);
        PV.Show(planes, true, over);
      } else if (planes.shown) {
        PV.Show(planes, false, false);
      }
      planes.split = split;
      if (window.pictavoCheckRepaint) PV.CheckRepaint(g, painted, layered);
      var done = PV.previous;
      PV.previous = PV.list; PV.previousCount = PV.count; PV.previousSize = w + 'x' + h;
      PV.list = done; PV.count = 0;
      // Pictures let go during the frame were still to be painted: they are freed now.
      for (var i = 0; i < PV.toClose.length; i++) {
        var image = PV.toClose[i];
        if (image.close) image.close();
        else { image.width = 0; image.height = 0; }
      }
      PV.toClose.length = 0;
    },
    Sync: function () {
      // One flush at a time; writes during a flush are taken by one more flush after it. A tab that
      // does not write the data (another tab has the game open) never flushes its copy.
      if (!Module.pictavoDataFolder || Module.pictavoDataHeldElsewhere) return;
      if (PV.syncing) { PV.syncAgain = true; return; }
      PV.syncing = true;
      FS.syncfs(false, function (error) {
        PV.syncing = false;
        if (error) console.warn('Pictavo: the saved data could not be stored in the browser: ' + error);
        if (Module._pictavo_storage_result) Module._pictavo_storage_result(error ? 0 : 1);
        if (Module.onStorageSynced) Module.onStorageSynced(!error);
        if (PV.syncAgain) { PV.syncAgain = false; PV.Sync(); }
      });
    },
    // The UI fonts the page loads as "Pictavo Sans" (regular, bold; boot.js keeps their bytes in
    // Module.uiFontBytes): their vertical metrics.
    faces: [undefined, undefined],
    // unitsPerEm (head) and ascender, descender (hhea) of a font file, or null if it is not one.
    FaceMetrics: function (index) {
      if (PV.faces[index] !== undefined) return PV.faces[index];
      var found = null;
      try {
        var b = Module.uiFontBytes[index], v = new DataView(b.buffer, b.byteOffset, b.byteLength), upm = 0, hhea = -1;
        for (var i = 0, n = v.getUint16(4); i < n; i++) {
          var record = 12 + 16 * i, tag = String.fromCharCode(b[record], b[record + 1], b[record + 2], b[record + 3]);
          if (tag === 'head') upm = v.getUint16(v.getUint32(record + 8) + 18);
          if (tag === 'hhea') hhea = v.getUint32(record + 8);
        }
        if (upm >= 16 && hhea >= 0) found = { unitsPerEm: upm, ascender: v.getInt16(hhea + 4), descender: v.getInt16(hhea + 6) };
      } catch (e) {}
      if (!found) console.warn('Pictavo: no line metrics in the ' + (index ? 'bold' : 'regular') + ' font: the browser\'s own are used');
      PV.faces[index] = found;
      return found;
    },
    Utf8Length: function (s) { return lengthBytesUTF8(s); },
    NewString: function (s) {
      var n = lengthBytesUTF8(s) + 1, p = _malloc(n);
      stringToUTF8(s, p, n);
      return p;
    },
    // Exactly `bytes` bytes, NULs included, broken sequences as U+FFFD the way ICU reads them
    // (UTF8ToString stops at a NUL and, for short texts, decodes broken bytes as something else).
    decoder: null,
    Text: function (ptr, bytes) {
      if (!PV.decoder) PV.decoder = new TextDecoder('utf-8');
      return PV.decoder.decode(HEAPU8.subarray(ptr, ptr + bytes));
    },
  },

  pv_canvas_width__deps: ['$PV'],
  pv_canvas_width: function () { return PV.Canvas().width; },
  pv_canvas_height__deps: ['$PV'],
  pv_canvas_height: function () { return PV.Canvas().height; },
  // The insets are read from the page's style once and again only after the window changes: the game
  // asks for them every frame, and reading them makes the browser work out the page's style.
  pv_safe_inset__deps: ['$PV'],
  pv_safe_inset: function (side) {
    if (!PV.insets) {
      if (!PV.insetsWatched) {
        PV.insetsWatched = true;
        // (The hidden #safe box is as large as its padding, the insets: it changes size with them.)
        var forget = function () { if (PV.insets) { PV.insets = null; PV.Wake(); } };
        window.addEventListener('resize', forget);
        window.addEventListener('orientationchange', forget);
        var safe = document.getElementById('safe');
        if (safe && window.ResizeObserver) new ResizeObserver(forget).observe(safe, { box: 'border-box' });
      }
      PV.insets = Module.safeInsets ? Module.safeInsets() : [0, 0, 0, 0];
    }
    return PV.insets[side];
  },
  pv_open_url: function (url) {
    var u = UTF8ToString(url);
    if (!/^(https?:|mailto:)/i.test(u)) { console.warn('Pictavo: not opening ' + u); return; }
    window.open(u, '_blank', 'noopener');
  },
  // The game's own pages are served beside its pictures, under assets/ (tools/web/pack_assets.py),
  // and kept by the service worker with the rest of the site.
  pv_open_page: function (name) {
    window.open(new URL('assets/' + UTF8ToString(name), document.baseURI).href, '_blank', 'noopener');
  },
  // The game's log lines by level: console.info only for the levels the page's address asked for
  // (?log=info; Module.pictavoLog, boot.js), warnings and errors as such.
  pv_log_level: function () {
    var level = { debug: 0, info: 1, warning: 2, error: 3 }[Module.pictavoLog];
    return level === undefined ? 2 : level;
  },
  pv_log: function (level, text, bytes) {
    var line = UTF8ToString(text, bytes);
    if (level >= 3) console.error(line);
    else if (level === 2) console.warn(line);
    else if (level === 1) console.info(line);
    else console.debug(line);
  },
  pv_set_clipboard: function (text) {
    var t = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(t).catch(function () {});
  },
  pv_finished: function (code) { if (Module.onGameFinished) Module.onGameFinished(code); },
  pv_back_target: function (hasBack) { if (Module.onBackTarget) Module.onBackTarget(!!hasBack); },

  pv_begin_frame__deps: ['$PV'],
  pv_begin_frame: function (top, bottom) {
    var c = PV.Canvas();
    if (PV.ctx) PV.ctx.setTransform(1, 0, 0, 1, 0, 0);
    PV.count = 0;
    PV.clipDepth = 0;
    var whole = PV.clips[0];
    whole[0] = 0; whole[1] = 0; whole[2] = c.width; whole[3] = c.height;
    if (top === bottom) PV.background = PV.Rgb(top);
    else {
      // One gradient while the colours and the canvas's height stay.
      var key = top + ':' + bottom + ':' + c.height;
      if (!PV.gradient || PV.gradient.key !== key) {
        var gradient = PV.Measurer().createLinearGradient(0, 0, 0, c.height); // (a gradient serves any canvas)
        gradient.addColorStop(0, PV.Rgb(top));
        gradient.addColorStop(1, PV.Rgb(bottom));
        PV.gradient = { key: key, fill: gradient };
      }
      PV.background = PV.gradient.fill;
    }
  },
  pv_end_frame__deps: ['$PV'],
  pv_end_frame: function () { PV.EndFrame(); },
  pv_drop_frame__deps: ['$PV'],
  pv_drop_frame: function () { PV.count = 0; },
  pv_repaint_all__deps: ['$PV'],
  pv_repaint_all: function () { PV.previousSize = ''; },
  pv_texture_load__deps: ['$PV'],
  pv_texture_load: function (path, wOut, hOut) {
    var name = UTF8ToString(path), bytes;
    try { bytes = FS.readFile(name); } catch (e) { return 0; }
    var size = PV.PictureSize(bytes);
    if (!size || !size[0] || !size[1]) return -1;
    var tex = { w: size[0], h: size[1], bitmap: null, path: name };
    var id = PV.freeIds.length ? PV.freeIds.pop() : PV.textures.length;
    PV.textures[id] = tex;
    PV.pending++;
    // A picture the package holds only the header of (its size) is a file of the site, fetched now
    // (the service worker answers from its copy when offline).
    var whole = bytes.length > PV.kPngHeaderBytes ? Promise.resolve(new Blob([bytes]))
      : fetch(name.replace(/^\/+/, '')).then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.blob();
      });
    whole.then(function (blob) { return createImageBitmap(blob); }).then(function (bitmap) {
      tex.bitmap = bitmap;
    }, function (error) {
      console.warn('Pictavo: the picture ' + name + ' could not be read: ' + error);
    }).finally(function () { PV.pending--; PV.Wake(); });
    HEAP32[wOut >> 2] = size[0];
    HEAP32[hOut >> 2] = size[1];
    return id;
  },
  pv_texture_free__deps: ['$PV'],
  pv_texture_free: function (id) {
    var tex = PV.textures[id];
    if (!tex) return;
    if (tex.bitmap && tex.bitmap.close) PV.Release(tex.bitmap);
    if (tex.tints) tex.tints.forEach(PV.Release);
    PV.textures[id] = null;
    PV.freeIds.push(id);
  },
  pv_texture_ready__deps: ['$PV'],
  pv_texture_ready: function (id) { var tex = PV.textures[id]; return tex && tex.bitmap ? 1 : 0; },
  pv_textures_pending__deps: ['$PV'],
  pv_textures_pending: function () { return PV.pending; },
  pv_draw_texture__deps: ['$PV'],
  pv_draw_texture: function (id, sx, sy, sw, sh, dx, dy, dw, dh, rgb, alpha) {
    var tex = PV.textures[id];
    if (!tex || !tex.bitmap) return;
    PV.Command(rgb === 0xFFFFFF ? tex.bitmap : PV.Tinted(tex, rgb), null, sx, sy, sw, sh, dx, dy, dw, dh, alpha);
  },
  pv_fill_rect__deps: ['$PV'],
  pv_fill_rect: function (x, y, w, h, rgb, alpha) {
    PV.Command(null, PV.Rgb(rgb), 0, 0, 0, 0, x, y, w, h, alpha);
  },
  pv_text_name__deps: ['$PV'],
  pv_text_name: function (id, text) { PV.texts[id] = UTF8ToString(text); },
  // The numbers are given again: every label and width kept under one goes with them.
  pv_texts_forget__deps: ['$PV'],
  pv_texts_forget: function () {
    PV.texts.length = 0;
    PV.measures.clear();
    PV.labels.forEach(function (label) { PV.Release(label.canvas); });
    PV.labels.clear();
    PV.labelPixels = 0;
  },
  pv_measure_text__deps: ['$PV'],
  pv_measure_text: function (bold, size, id) {
    var key = PV.TextKey(id, bold, size), found = PV.measures.get(key);
    if (found !== undefined) return found;
    var g = PV.Measurer();
    g.font = PV.Font(bold, size);
    var width = g.measureText(PV.texts[id] || '').width;
    if (PV.measures.size > 4000) PV.measures.clear();
    PV.measures.set(key, width);
    return width;
  },
  // Line metrics as SDL_ttf gives them on the desktop, so text sits on the same pixel rows in both:
  // FreeType's 16.16 scale of the font's hhea ascender and descender at the pixel size, rounded up
  // to whole pixels (ascent: the baseline below the line's top; height: ascender minus descender,
  // rounded up once). The canvas's own font box rounds to nearest, a pixel higher at most sizes.
  $PVMetrics__deps: ['$PV'],
  $PVMetrics: function (bold, size) {
    var key = bold + ':' + size, m = PV.metrics.get(key);
    if (m) return m;
    var face = PV.FaceMetrics(bold ? 1 : 0);
    if (face) {
      var divFix = function (a, b) { return Math.floor((a * 65536 + (b >> 1)) / b); };
      var mulFix = function (a, b) { var c = Math.floor((Math.abs(a) * b + 0x8000) / 65536); return a < 0 ? -c : c; };
      var ceil26 = function (x) { return Math.floor((x + 63) / 64); };
      var scale = divFix(size * 64, face.unitsPerEm);
      m = { ascent: ceil26(mulFix(face.ascender, scale)), height: ceil26(mulFix(face.ascender - face.descender, scale)) };
    } else {
      var g = PV.Measurer();
      g.font = PV.Font(bold, size);
      var probe = g.measureText('Hg');
      m = { ascent: Math.ceil(probe.fontBoundingBoxAscent), height: Math.ceil(probe.fontBoundingBoxAscent + probe.fontBoundingBoxDescent) };
    }
    PV.metrics.set(key, m);
    return m;
  },
  pv_line_height__deps: ['$PVMetrics'],
  pv_line_height: function (bold, size) { return PVMetrics(bold, size).height; },
  pv_ascent__deps: ['$PVMetrics'],
  pv_ascent: function (bold, size) { return PVMetrics(bold, size).ascent; },
  pv_draw_text__deps: ['$PV'],
  pv_draw_text: function (bold, size, id, x, baseline, rgb, alpha) {
    var label = PV.Label(bold, size, id, rgb), c = label.canvas;
    PV.Command(c, null, 0, 0, c.width, c.height, x - label.x, baseline - label.y, c.width, c.height, alpha);
  },
  pv_push_clip__deps: ['$PV'],
  pv_push_clip: function (x, y, w, h) {
    var outer = PV.clips[PV.clipDepth], depth = ++PV.clipDepth;
    var clip = PV.clips[depth] || (PV.clips[depth] = [0, 0, 0, 0]);
    clip[0] = Math.max(outer[0], x); clip[1] = Math.max(outer[1], y); // the clips intersect
    clip[2] = Math.min(outer[2], x + w); clip[3] = Math.min(outer[3], y + h);
  },
  pv_pop_clip__deps: ['$PV'],
  pv_pop_clip: function () { if (PV.clipDepth > 0) PV.clipDepth--; },
  pv_save_png__deps: ['$PV'],
  pv_save_png: function (path) {
    try {
      var shown = PV.Composed(PV.Ctx().canvas), url = shown.toDataURL('image/png');
      if (shown !== PV.canvas) { shown.width = 0; shown.height = 0; } // (its pixels are not kept)
      var binary = atob(url.substring(url.indexOf(',') + 1));
      var bytes = new Uint8Array(binary.length);
      for (var i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
      FS.writeFile(UTF8ToString(path), bytes);
      return 1;
    } catch (e) {
      console.warn('Pictavo: the screen could not be saved: ' + e);
      return 0;
    }
  },

  // Web Audio: one gain node per source (its mute switch), clips decoded once. The context is made
  // at the first touch or key (browsers allow sound only from then on), so nothing warns before it.
  // The mix never clips, as on the desktop: the music keeps to its share, one sound plays at most
  // three times at once, and everything meets a limiter before the speakers.
  $PVAudio__deps: ['$PV'],
  $PVAudio: {
    kMusicShare: 48 / 128,
    kVoicesPerClip: 3,
    Limiter: function (ctx) {
      var limiter = ctx.createDynamicsCompressor();
      limiter.threshold.value = -6;
      limiter.knee.value = 0;
      limiter.ratio.value = 20;
      limiter.attack.value = 0.001;
      limiter.release.value = 0.1;
      limiter.connect(ctx.destination);
      return limiter;
    },
    Level: function (source) {
      var a = PV.audio;
      return a.muted.get(source) ? 0 : (a.music.has(source) ? PVAudio.kMusicShare : 1);
    },
    Listen: function () {
      var a = PV.audio;
      if (a.listening) return;
      a.listening = true;
      var unlock = function () {
        var C = window.AudioContext || window.webkitAudioContext;
        if (!C) { a.unavailable = true; return; }
        if (!a.ctx) {
          a.ctx = new C();
          a.output = PVAudio.Limiter(a.ctx);
          for (var id = 1; id < a.clips.length; id++) PVAudio.Decode(id);
        }
        if (a.ctx.state !== 'running') a.ctx.resume().catch(function () {});
      };
      ['pointerdown', 'touchend', 'keydown'].forEach(function (type) { window.addEventListener(type, unlock, { capture: true }); });
    },
    Decode: function (id) {
      var a = PV.audio, clip = a.clips[id];
      if (!clip.bytes) return;
      var bytes = clip.bytes;
      clip.bytes = null;
      a.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength), function (buffer) {
        clip.buffer = buffer;
        // Music asked for before its clip was ready starts now.
        a.wantLoop.forEach(function (want, source) {
          if (want === id) { a.wantLoop.delete(source); a.sources.set(source, PVAudio.Start(source, id, true)); }
        });
      }, function () { console.warn('Pictavo: the sound ' + clip.path + ' could not be decoded'); });
    },
    Gain: function (source) {
      var a = PV.audio, gain = a.gain.get(source);
      if (!gain) {
        gain = a.ctx.createGain();
        gain.gain.value = PVAudio.Level(source);
        gain.connect(a.output);
        a.gain.set(source, gain);
      }
      return gain;
    },
    Start: function (source, clip, loop) {
      var a = PV.audio, buffer = a.clips[clip] && a.clips[clip].buffer;
      if (!a.ctx || !buffer) return null;
      var voices = a.voices.get(clip) || 0;
      if (!loop && voices >= PVAudio.kVoicesPerClip) return null; // a fourth at once adds only loudness
      var node = a.ctx.createBufferSource();
      node.buffer = buffer;
      node.loop = !!loop;
      node.connect(PVAudio.Gain(source));
      if (!loop) {
        a.voices.set(clip, voices + 1);
        node.onended = function () { a.voices.set(clip, Math.max(0, (a.voices.get(clip) || 1) - 1)); };
      }
      node.start();
      a.started++;
      return node;
    },
    Play: function (source, clip, loop) {
      var a = PV.audio;
      if (loop) {
        a.music.add(source);
        if (a.ctx) PVAudio.Gain(source).gain.value = PVAudio.Level(source);
        var old = a.sources.get(source);
        if (old) { try { old.stop(); } catch (e) {} }
        var node = PVAudio.Start(source, clip, true);
        a.sources.set(source, node);
        if (!node) a.wantLoop.set(source, clip);
      } else {
        PVAudio.Start(source, clip, false); // before the first touch: not heard, as the browser wants
      }
    },
  },
  pv_audio_load__deps: ['$PVAudio'],
  pv_audio_load: function (path) {
    var a = PV.audio, name = UTF8ToString(path), bytes;
    try { bytes = FS.readFile(name); } catch (e) { return 0; }
    PVAudio.Listen();
    var id = a.clips.length;
    a.clips.push({ buffer: null, bytes: bytes, path: name });
    if (a.ctx) PVAudio.Decode(id);
    return id;
  },
  pv_audio_play__deps: ['$PVAudio'],
  pv_audio_play: function (source, clip, loop) { PVAudio.Play(source, clip, loop); },
  pv_audio_stop__deps: ['$PV'],
  pv_audio_stop: function (source) {
    var a = PV.audio, node = a.sources.get(source);
    a.wantLoop.delete(source);
    if (node) { try { node.stop(); } catch (e) {} }
    a.sources.delete(source);
  },
  pv_audio_mute__deps: ['$PVAudio'],
  pv_audio_mute: function (source, mute) {
    var a = PV.audio;
    a.muted.set(source, !!mute);
    if (a.ctx) PVAudio.Gain(source).gain.value = PVAudio.Level(source);
  },
  pv_vibrate: function (ms) {
    if (!navigator.vibrate) return 0;
    try { return navigator.vibrate(ms) ? 1 : 0; } catch (e) { return 0; }
  },
  pv_share_file__deps: ['$PV'],
  pv_share_file: function (path, text, title) {
    var name = UTF8ToString(path), message = UTF8ToString(text), subject = UTF8ToString(title), bytes;
    try { bytes = FS.readFile(name); } catch (e) { return; }
    var file = new File([bytes], name.substring(name.lastIndexOf('/') + 1), { type: 'image/png' });
    PV.ShareOrDownload(file, { files: [file], text: message, title: subject });
  },
  // Texts handed to the game whole (a progress code): pictavo_paste, at most a little more than any
  // code can be (the game says it is too long).
  $PVText: {
    kLongest: 70000,
    Deliver: function (text) {
      var t = String(text).slice(0, PVText.kLongest), bytes = lengthBytesUTF8(t) + 1, ptr = _malloc(bytes);
      stringToUTF8(t, ptr, bytes);
      Module['_pictavo_paste'](ptr);
      _free(ptr);
    },
    // The page's own text field over the game: the phone's keyboard and its paste work in it.
    Field: function (hint, ok, cancel) {
      var old = document.getElementById('pictavo-text');
      if (old) old.remove();
      var box = document.createElement('div');
      box.id = 'pictavo-text';
      box.style.cssText = 'position:fixed;inset:0;z-index:10;display:flex;align-items:center;justify-content:center;' +
        'background:rgba(0,0,0,0.55);touch-action:auto';
      var panel = document.createElement('div');
      panel.style.cssText = 'background:#fff;border-radius:18px;padding:16px;width:min(88vw,420px);font:16px sans-serif';
      var field = document.createElement('textarea');
      field.placeholder = hint;
      field.rows = 4;
      field.autocapitalize = 'characters';
      field.spellcheck = false;
      field.style.cssText = 'box-sizing:border-box;width:100%;font:bold 18px monospace;user-select:text;-webkit-user-select:text;' +
        'border:2px solid #5B3FD1;border-radius:10px;padding:8px';
      var row = document.createElement('div');
      row.style.cssText = 'display:flex;gap:10px;margin-top:12px';
      var button = function (label, primary, onClick) {
        var b = document.createElement('button');
        b.textContent = label;
        b.style.cssText = 'flex:1;font:bold 17px sans-serif;padding:12px;border:0;border-radius:12px;' +
          (primary ? 'background:#FFC83D;color:#1E1B2E' : 'background:#EEEAFB;color:#1E1B2E');
        b.addEventListener('click', onClick);
        row.appendChild(b);
        return b;
      };
      button(cancel, false, function () { box.remove(); });
      button(ok, true, function () { var t = field.value; box.remove(); PVText.Deliver(t); }).className = 'ok';
      panel.appendChild(field);
      panel.appendChild(row);
      box.appendChild(panel);
      document.body.appendChild(box);
      field.focus();
    },
  },
  pv_request_text__deps: ['$PVText'],
  pv_request_text: function (fieldOnly, hint, ok, cancel) {
    var h = UTF8ToString(hint), o = UTF8ToString(ok), c = UTF8ToString(cancel);
    var field = function () { PVText.Field(h, o, c); };
    if (fieldOnly || !navigator.clipboard || !navigator.clipboard.readText) { field(); return; }
    navigator.clipboard.readText().then(function (t) { if (t && t.trim()) PVText.Deliver(t); else field(); },
                                        function (e) { console.info('Pictavo: the clipboard was not given (' + e + '); a text field instead'); field(); });
  },
  pv_open_text_file__deps: ['$PVText'],
  pv_open_text_file: function () {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.txt,text/plain';
    input.style.display = 'none';
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      input.remove();
      if (!file) return;
      file.slice(0, PVText.kLongest).text().then(PVText.Deliver, function (e) { console.warn('Pictavo: the file could not be read: ' + e); });
    });
    document.body.appendChild(input);
    input.click();
  },
  pv_offer_text_file__deps: ['$PV'],
  pv_offer_text_file: function (name, text) {
    var file = new File([UTF8ToString(text)], UTF8ToString(name), { type: 'text/plain' });
    PV.ShareOrDownload(file, { files: [file], title: 'Pictavo' });
  },
  pv_storage_changed__deps: ['$PV'],
  pv_storage_changed: function () { PV.Sync(); },

  pv_graphemes__deps: ['$PV'],
  pv_graphemes: function (ptr, bytes) {
    var text = PV.Text(ptr, bytes), parts;
    if (typeof Intl !== 'undefined' && Intl.Segmenter) {
      // One segmenter for the page: making one costs far more than splitting a word with it.
      PV.segmenter = PV.segmenter || new Intl.Segmenter(undefined, { granularity: 'grapheme' });
      parts = [];
      for (var s of PV.segmenter.segment(text)) parts.push(s.segment);
    } else {
      parts = Array.from(text); // an old browser: code points
    }
    var out = _malloc(4 * (parts.length + 1));
    HEAP32[out >> 2] = parts.length;
    for (var i = 0; i < parts.length; i++) HEAP32[(out >> 2) + 1 + i] = PV.Utf8Length(parts[i]);
    return out;
  },
  pv_map_case__deps: ['$PV'],
  pv_map_case: function (ptr, bytes, locale, upper) {
    // No language: the rules of none (the page's own language may be Turkish), as ICU's root.
    var text = PV.Text(ptr, bytes), loc = UTF8ToString(locale), mapped;
    try {
      if (!loc) mapped = upper ? text.toUpperCase() : text.toLowerCase();
      else mapped = upper ? text.toLocaleUpperCase(loc) : text.toLocaleLowerCase(loc);
    }
    catch (e) { mapped = upper ? text.toUpperCase() : text.toLowerCase(); }
    return PV.NewString(mapped);
  },
  pv_compose__deps: ['$PV'],
  pv_compose: function (ptr, bytes) { return PV.NewString(PV.Text(ptr, bytes).normalize('NFC')); },
  pv_code_point_is: function (cp, what) {
    var c = String.fromCodePoint(cp);
    if (what === 0) return /\p{Uppercase}/u.test(c) ? 1 : 0;
    if (what === 1) return /\p{Lowercase}/u.test(c) ? 1 : 0;
    // Unicode's Grapheme_Cluster_Break Extend, ZWJ and SpacingMark (what ICU reads): spacing marks
    // are the Mc marks and Thai and Lao sara am, less a few Mc that begin a cluster (Myanmar, Tai Tham...).
    if (/[\p{Grapheme_Extend}\p{Emoji_Modifier}\u200D\u0E33\u0EB3]/u.test(c)) return 0;
    var mcStarting = /[\u102B\u102C\u1038\u1062-\u1064\u1067-\u106D\u1083\u1087-\u108C\u108F\u109A-\u109C\u1A61\u1A63\u1A64\uAA7B\uAA7D\u{11720}\u{11721}]/u;
    return /\p{Mc}/u.test(c) && !mcStarting.test(c) ? 0 : 1;
  },
});
