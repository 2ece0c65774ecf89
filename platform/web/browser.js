// The browser side of the web backend (linked with --js-library): drawing on the 2D canvas, Web
// Audio, vibration, sharing, the storage flush and the text rules. Every function here is small; the
// game's logic stays in C++.
mergeInto(LibraryManager.library, {
  $PV__deps: ['$FS'],
  // (Library objects are copied into the output as text: maps are made here, when it starts.)
  $PV__postset: 'PV.measures = new Map(); PV.metrics = new Map(); PV.audio = { ctx: null, clips: [null], ' +
                'sources: new Map(), muted: new Map(), wantLoop: new Map(), gain: new Map(), music: new Set(), ' +
                'voices: new Map(), output: null, started: 0 }; ' +
                // (for the page's tests: the sounds started, the mix's last node, a sound played as the
                // game plays one, whether a flush of the data folder is owed)
                'Module.pictavoAudio = PV.audio; PV.audio.play = function (s, c, l) { PVAudio.Play(s, c, l); }; ' +
                'Module.pictavoStoring = function () { return PV.syncing || PV.syncAgain; };',
  $PV: {
    canvas: null,
    ctx: null,
    textures: [null],
    freeIds: [],
    pending: 0,
    fonts: { regular: '"Pictavo Sans"', emoji: '"Pictavo Emoji"' },
    measures: null,
    metrics: null,
    audio: null,
    syncing: false,
    syncAgain: false,
    Ctx: function () {
      if (!PV.ctx) {
        PV.canvas = Module.canvas || document.getElementById('game');
        PV.ctx = PV.canvas.getContext('2d', { alpha: false });
      }
      return PV.ctx;
    },
    Rgb: function (rgb) { return 'rgb(' + ((rgb >> 16) & 255) + ',' + ((rgb >> 8) & 255) + ',' + (rgb & 255) + ')'; },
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
      if (cache.size > 8) cache.delete(cache.keys().next().value);
      return c;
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
    // The UI font files the page loads as "Pictavo Sans" (regular, bold; boot.js names them in
    // Module.uiFontFiles): their vertical metrics.
    faces: [undefined, undefined],
    // unitsPerEm (head) and ascender, descender (hhea) of a font file, or null if it is not one.
    FaceMetrics: function (index) {
      if (PV.faces[index] !== undefined) return PV.faces[index];
      var found = null;
      try {
        var b = FS.readFile(Module.uiFontFiles[index]), v = new DataView(b.buffer, b.byteOffset, b.byteLength), upm = 0, hhea = -1;
        for (var i = 0, n = v.getUint16(4); i < n; i++) {
          var record = 12 + 16 * i, tag = String.fromCharCode(b[record], b[record + 1], b[record + 2], b[record + 3]);
          if (tag === 'head') upm = v.getUint16(v.getUint32(record + 8) + 18);
          if (tag === 'hhea') hhea = v.getUint32(record + 8);
        }
        if (upm >= 16 && hhea >= 0) found = { unitsPerEm: upm, ascender: v.getInt16(hhea + 4), descender: v.getInt16(hhea + 6) };
      } catch (e) {}
      if (!found) console.warn('Pictavo: no line metrics in ' + (Module.uiFontFiles || [])[index] + ': the browser\'s own are used');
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
  pv_canvas_width: function () { return PV.Ctx().canvas.width; },
  pv_canvas_height__deps: ['$PV'],
  pv_canvas_height: function () { return PV.Ctx().canvas.height; },
  pv_safe_inset: function (side) { return Module.safeInsets ? Module.safeInsets()[side] : 0; },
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

  pv_begin_frame__deps: ['$PV'],
  pv_begin_frame: function (top, bottom) {
    var g = PV.Ctx(), c = g.canvas;
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    if (top === bottom) g.fillStyle = PV.Rgb(top);
    else {
      var gradient = g.createLinearGradient(0, 0, 0, c.height);
      gradient.addColorStop(0, PV.Rgb(top));
      gradient.addColorStop(1, PV.Rgb(bottom));
      g.fillStyle = gradient;
    }
    g.fillRect(0, 0, c.width, c.height);
  },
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
    if (tex.bitmap && tex.bitmap.close) tex.bitmap.close();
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
    var g = PV.Ctx();
    var image = rgb === 0xFFFFFF ? tex.bitmap : PV.Tinted(tex, rgb);
    g.globalAlpha = alpha;
    g.drawImage(image, sx, sy, sw, sh, dx, dy, dw, dh);
  },
  pv_fill_rect__deps: ['$PV'],
  pv_fill_rect: function (x, y, w, h, rgb, alpha) {
    var g = PV.Ctx();
    g.globalAlpha = alpha;
    g.fillStyle = PV.Rgb(rgb);
    g.fillRect(x, y, w, h);
  },
  pv_measure_text__deps: ['$PV'],
  pv_measure_text: function (bold, size, text) {
    var t = UTF8ToString(text), key = bold + ':' + size + ':' + t;
    var found = PV.measures.get(key);
    if (found !== undefined) return found;
    var g = PV.Ctx();
    g.font = PV.Font(bold, size);
    var width = g.measureText(t).width;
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
      var g = PV.Ctx();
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
  pv_draw_text: function (bold, size, text, x, baseline, rgb, alpha) {
    var g = PV.Ctx();
    g.font = PV.Font(bold, size);
    g.textBaseline = 'alphabetic';
    g.globalAlpha = alpha;
    g.fillStyle = PV.Rgb(rgb);
    g.fillText(UTF8ToString(text), x, baseline);
  },
  pv_push_clip__deps: ['$PV'],
  pv_push_clip: function (x, y, w, h) {
    var g = PV.Ctx();
    g.save();
    g.beginPath();
    g.rect(x, y, w, h);
    g.clip();
  },
  pv_pop_clip__deps: ['$PV'],
  pv_pop_clip: function () { PV.Ctx().restore(); },
  pv_save_png__deps: ['$PV'],
  pv_save_png: function (path) {
    try {
      var url = PV.Ctx().canvas.toDataURL('image/png');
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
  pv_share_file: function (path, text, title) {
    var name = UTF8ToString(path), message = UTF8ToString(text), subject = UTF8ToString(title), bytes;
    try { bytes = FS.readFile(name); } catch (e) { return; }
    var file = new File([bytes], name.substring(name.lastIndexOf('/') + 1), { type: 'image/png' });
    var data = { files: [file], text: message, title: subject };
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
