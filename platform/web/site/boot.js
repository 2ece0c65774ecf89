// Starts Pictavo in the page: mounts the player's data folder on the browser's storage, loads the
// bundled fonts, sizes the canvas to the screen at its pixel density, passes touches, the mouse and
// keys to the game, and then runs the game's main.
//
// The address may carry a command line for the game (tests, bug reports):
//   ?args=--scene%20GameScene%20--category%20animals   extra arguments
//   ?script=e2e/menus.pvs                              a scripted session (fetched from this site)
//   ?shots=1                                           screenshots into /shots (read back by tests)
//   ?log=info                                          the game's info lines in the console too (by
//                                                      default only its warnings and errors; also debug)
'use strict';

var Module = (function () {
  var canvas = document.getElementById('game');
  var params = new URLSearchParams(location.search);
  var dataFolder = '/data';
  var testHooks = { state: 'loading', exitCode: null, synced: 0, syncFailures: 0 };
  window.pictavo = testHooks;

  function fail(message) {
    var box = document.getElementById('loading');
    box.textContent = message;
    box.className = 'failed';
    box.style.display = 'flex';
    testHooks.state = 'failed';
    testHooks.error = message;
  }

  function pixelRatio() { return window.devicePixelRatio || 1; }

  function sizeCanvas() {
    // (The box's fractional size: a column of 219.26 CSS pixels is 658 device pixels, not 657.)
    var ratio = pixelRatio(), box = canvas.getBoundingClientRect();
    var w = Math.max(1, Math.round(box.width * ratio));
    var h = Math.max(1, Math.round(box.height * ratio));
    if (canvas.width === w && canvas.height === h) return false;
    canvas.width = w;
    canvas.height = h;
    return true;
  }

  // The screen's safe-area insets as they fall on the canvas (a canvas in the middle of a wide
  // window is clear of a notch at the window's side), in canvas pixels: left, top, right, bottom.
  // (The page's library keeps them until the window or the insets change: reading them makes the
  // browser lay the page out.)
  function safeInsets() {
    var style = getComputedStyle(document.getElementById('safe')), ratio = pixelRatio();
    var r = canvas.getBoundingClientRect();
    var margins = [r.left, r.top, window.innerWidth - r.right, window.innerHeight - r.bottom];
    return ['paddingLeft', 'paddingTop', 'paddingRight', 'paddingBottom'].map(function (side, i) {
      return Math.max(0, (parseFloat(style[side]) || 0) - Math.max(0, margins[i])) * ratio;
    });
  }

  // Canvas pixels of a pointer event.
  function at(e) {
    var r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
  }

  // The mouse is pointer 0, as on the desktop; fingers are 1, 2, ... while they are down.
  var fingers = new Map();
  function pointerId(e, create) {
    if (e.pointerType === 'mouse') return 0;
    if (fingers.has(e.pointerId)) return fingers.get(e.pointerId);
    if (!create) return -1;
    var id = 1, used = new Set(fingers.values());
    while (used.has(id)) id++;
    fingers.set(e.pointerId, id);
    return id;
  }

  var keyNames = { Escape: 'escape', Backspace: 'backspace', Enter: 'return', Delete: 'delete', ' ': 'space',
                   Tab: 'tab', ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down' };

  function wireInput() {
    var down = new Set();
    canvas.addEventListener('pointerdown', function (e) {
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      var id = pointerId(e, true), p = at(e);
      down.add(e.pointerId);
      try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
      canvas.focus({ preventScroll: true });
      Module._pictavo_pointer(0, id, p[0], p[1]);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', function (e) {
      if (!down.has(e.pointerId)) return; // hovering does nothing in the game
      var p = at(e);
      Module._pictavo_pointer(1, pointerId(e, false), p[0], p[1]);
      e.preventDefault();
    });
    var up = function (phase) {
      return function (e) {
        if (!down.has(e.pointerId)) return;
        down.delete(e.pointerId);
        var p = at(e);
        Module._pictavo_pointer(phase, pointerId(e, false), p[0], p[1]);
        fingers.delete(e.pointerId);
        e.preventDefault();
      };
    };
    canvas.addEventListener('pointerup', up(2));
    canvas.addEventListener('pointercancel', up(3));
    canvas.addEventListener('wheel', function (e) {
      var p = at(e), lines = e.deltaMode === 1 ? 1 : 1 / 40; // pixels to the desktop's wheel steps
      Module._pictavo_wheel(p[0], p[1], -e.deltaX * lines, -e.deltaY * lines);
      e.preventDefault();
    }, { passive: false });
    // No browser gesture steals the game's: no double-tap zoom, no long-press menu, no pull to refresh.
    ['touchstart', 'touchmove', 'gesturestart', 'dblclick', 'contextmenu'].forEach(function (type) {
      canvas.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
    });

    window.addEventListener('keydown', function (e) {
      if (e.ctrlKey || e.metaKey || e.altKey) return; // the browser's own shortcuts
      if (e.target && /^(TEXTAREA|INPUT)$/.test(e.target.tagName)) return; // the page's own text field
      var name = keyNames[e.key] || (/^[a-zA-Z0-9]$/.test(e.key) ? e.key.toLowerCase() : '');
      if (name === 'tab' && e.shiftKey) name = 'shift+tab'; // the focus ring goes back
      if (name) Module.ccallKey(name, e.repeat);
      if (e.key.length > 0 && !keyNames[e.key] && Array.from(e.key).length <= 2 && e.key !== 'Dead') Module.ccallText(e.key);
      if (name || e.key.length === 1) e.preventDefault();
    });

    wireBack();

    document.addEventListener('visibilitychange', function () { Module._pictavo_hidden(document.hidden ? 1 : 0); });
    window.addEventListener('pagehide', function () { Module._pictavo_hidden(1); });
    window.addEventListener('resize', function () {
      if (sizeCanvas()) Module._pictavo_resized();
    });
  }

  // The phone's back (its gesture or button, the browser's back) is the game's back key, which goes
  // where the screen's own Back goes. While the screen has a Back (the game says so: onBackTarget)
  // the page keeps entries of its own in the history above the game's first, so a press lands here
  // (popstate) and not on the page before; on a screen without one (the main menu) it takes them
  // out again, and the next press leaves the game. Chrome's back button skips every entry a page
  // added without a touch or a key since the last back or forward, so entries are added at a touch
  // or a key, enough for a run of presses (a popup over the board is four presses from the menu),
  // and after a back only when none is left.
  var kEntriesAhead = 5;
  var back = { has: false, activated: false, dropping: false, at: 0 };
  function entryDepth() { return (history.state && history.state.pictavoBack) || 0; }
  function keepEntries() {
    if (back.dropping) return;
    var depth = entryDepth();
    if (!back.has) {
      if (depth > 0) { back.dropping = true; history.go(-depth); }
      return;
    }
    for (var want = back.activated ? kEntriesAhead : 1; depth < want; depth++) history.pushState({ pictavoBack: depth + 1 }, '');
    back.at = depth;
  }
  function wireBack() {
    ['pointerdown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, function () { back.activated = true; keepEntries(); }, { capture: true });
    });
    window.addEventListener('popstate', function () {
      var depth = entryDepth(), wentBack = depth < back.at;
      back.at = depth;
      if (back.dropping) { back.dropping = false; keepEntries(); return; }
      back.activated = false;
      if (wentBack) Module._pictavo_back();
      keepEntries();
    });
    testHooks.backEntries = function () { return entryDepth(); };
  }
  function backTarget(has) {
    back.has = has;
    testHooks.screenHasBack = has;
    keepEntries();
  }

  function withString(text, call) {
    var n = lengthBytesUTF8(text) + 1, p = Module._malloc(n);
    stringToUTF8(text, p, n);
    try { call(p); } finally { Module._free(p); }
  }

  // The player's data lives in IndexedDB: read back before the game starts.
  function mountData() {
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    Module.pictavoDataFolder = dataFolder;
    Module.addRunDependency('pictavo-data');
    dataBaseOpened.then(function (db) {
      // Emscripten's file system keeps the database it opened (IDBFS.dbs): this one, when it is the
      // one it would open itself.
      if (db && db.version === IDBFS.DB_VERSION && db.objectStoreNames.contains(IDBFS.DB_STORE_NAME) && !IDBFS.dbs[dataFolder]) {
        IDBFS.dbs[dataFolder] = db;
      } else if (db) {
        db.close();
      }
      FS.syncfs(true, function (error) {
        if (error) console.warn('Pictavo: the saved data could not be read from the browser: ' + error);
        Module.removeRunDependency('pictavo-data');
      });
    });
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  }

  // The database of the data folder is opened as the page opens (opening it is the slow part of
  // reading the saved data back, most of all on a first visit, which makes it), the way emscripten's
  // IDBFS opens it: its version and its store of files with their times. Null where it cannot be:
  // IDBFS then tries itself and says why.
  var kDataBaseVersion = 21, kDataStore = 'FILE_DATA';
  function openDataBase() {
    return new Promise(function (resolve) {
      var request;
      try { request = indexedDB.open(dataFolder, kDataBaseVersion); } catch (e) { resolve(null); return; }
      request.onupgradeneeded = function () {
        var db = request.result;
        var store = db.objectStoreNames.contains(kDataStore) ? request.transaction.objectStore(kDataStore) : db.createObjectStore(kDataStore);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function (e) { e.preventDefault(); resolve(null); };
    });
  }

  // The puzzle, grid, hint and category pictures and the emoji sheet are files of the site, fetched
  // when the game first draws one (browser.js); the package holds only an index of their PNG headers, which give each
  // one's size at once (tools/web/pack_assets.py). Their folders are made here, and a picture's file
  // (its header) when the game first looks for it: not a thousand files before the game starts.
  var kPictureIndex = '/assets/site_pictures.json';
  function pictureFolders() {
    var index;
    try {
      index = JSON.parse(new TextDecoder().decode(FS.readFile(kPictureIndex)));
    } catch (e) {
      console.warn('Pictavo: no index of the pictures (' + e + '): they are missing');
      return;
    }
    var folders = new Map();
    Object.keys(index).forEach(function (rel) {
      var cut = rel.lastIndexOf('/'), folder = '/assets/' + rel.slice(0, cut);
      if (!folders.has(folder)) folders.set(folder, new Map());
      folders.get(folder).set(rel.slice(cut + 1), index[rel]);
    });
    folders.forEach(function (headers, folder) {
      FS.mkdirTree(folder);
      var node = FS.lookupPath(folder).node, ops = node.node_ops;
      var make = function (name) {
        var header = atob(headers.get(name)), bytes = new Uint8Array(header.length);
        for (var i = 0; i < header.length; i++) bytes[i] = header.charCodeAt(i);
        headers.delete(name); // (before: making the file looks the name up again)
        FS.createDataFile(folder, name, bytes, true, false, true);
      };
      node.node_ops = Object.assign({}, ops, {
        lookup: function (parent, name) {
          if (!headers.has(name)) return ops.lookup(parent, name);
          make(name);
          return FS.lookupNode(parent, name);
        },
        readdir: function (dir) {
          Array.from(headers.keys()).forEach(make);
          return ops.readdir(dir);
        },
      });
    });
  }

  // One tab at a time writes the player's data: a second tab's copy, read when it opened, is older
  // than the first tab's progress and would be stored over it. The first tab takes a Web Lock for
  // as long as it is open (the browser lets it go when the tab closes, crashes or reloads); a tab
  // that cannot have it plays without storing anything (the game, told with --data-held-elsewhere,
  // says so on screen). The lock is waited for a moment, not only asked for: the page before in this
  // same tab (a reload) lets its lock go as it unloads, which may come just after this page asks.
  // Without Web Locks (a page served neither over HTTPS nor from
  // localhost) the tabs ask each other on a BroadcastChannel; two tabs opened in the very same
  // instant may then both write. Resolves to true when this tab writes.
  var kDataLock = 'pictavo-data', kLockWaitMs = 1000, kAnswerWaitMs = 300;
  function claimData() {
    if (!navigator.locks || !navigator.locks.request || typeof AbortController === 'undefined') return claimByChannel();
    return new Promise(function (resolve) {
      var giveUp = new AbortController();
      var timer = setTimeout(function () { giveUp.abort(); }, kLockWaitMs);
      navigator.locks.request(kDataLock, { signal: giveUp.signal }, function () {
        clearTimeout(timer);
        resolve(true);
        return new Promise(function () {}); // held until the page goes
      }).catch(function (e) {
        if (e.name !== 'AbortError') console.warn('Pictavo: no lock on the saved data (' + e + '): this tab writes it');
        resolve(e.name !== 'AbortError');
      });
    });
  }
  function claimByChannel() {
    if (typeof BroadcastChannel === 'undefined') return Promise.resolve(true);
    var channel = new BroadcastChannel(kDataLock), answered = false;
    return new Promise(function (resolve) {
      channel.onmessage = function (e) { if (e.data === 'writing') answered = true; };
      channel.postMessage('who writes?');
      setTimeout(function () {
        if (answered) { channel.close(); resolve(false); return; }
        // This tab writes from now on, and says so to every tab that asks.
        channel.onmessage = function (e) { if (e.data === 'who writes?') channel.postMessage('writing'); };
        Module.pictavoDataChannel = channel;
        resolve(true);
      }, kAnswerWaitMs);
    });
  }

  // The bundled fonts, files of the site fetched as the page opens; the renderer reads the UI ones'
  // line metrics too (Module.uiFontBytes: regular, bold). The emoji font only spaces the emoji the
  // renderer draws from the emoji pictures: it has no colour glyphs, which Firefox and Safari refuse
  // in the desktop's emoji font (CBDT bitmaps). Resolves when every one is loaded or has failed.
  var uiFontBytes = [null, null];
  function loadFonts() {
    var faces = [
      ['Pictavo Sans', 'fonts/NotoSans-Regular.ttf', '400', 0],
      ['Pictavo Sans', 'fonts/NotoSans-Bold.ttf', '700', 1],
      ['Pictavo Emoji', 'fonts/PictavoEmojiMetrics.ttf', '400', -1],
    ];
    return Promise.all(faces.map(function (f) {
      return fetch(f[1]).then(function (response) {
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.arrayBuffer();
      }).then(function (bytes) {
        if (f[3] >= 0) uiFontBytes[f[3]] = new Uint8Array(bytes);
        var face = new FontFace(f[0], bytes, { weight: f[2] });
        document.fonts.add(face);
        return face.load();
      }).catch(function (e) { console.warn('Pictavo: font ' + f[1] + ': ' + e); });
    }));
  }

  // Safari on an iPhone or iPad clears a site's storage after seven days without a visit, unless the
  // page was added to the home screen (it then runs standalone): the game tells the player once.
  // (An iPad says it is a Mac, with a touch screen; the other browsers of iOS name themselves.)
  function storageMayExpire() {
    var ua = navigator.userAgent || '';
    var apple = /iPhone|iPad|iPod/.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1);
    var safari = /Version\/[\d.]+.*Safari\//.test(ua) && !/CriOS|FxiOS|EdgiOS|OPiOS/.test(ua);
    var standalone = navigator.standalone === true ||
                     (window.matchMedia && matchMedia('(display-mode: standalone)').matches);
    return apple && safari && !standalone;
  }

  // The phone's text size in percent, where the browser tells it: Safari's own (Dynamic Type: the
  // system's body font, 17 px at the standard size, a font only Apple's WebKit knows), else the
  // page's standard font size (16 px), which Chrome scales by Android's font size under the page's
  // text-scale meta, and which a desktop browser's font size setting changes. 100 elsewhere.
  function phoneTextPercent() {
    var probe = document.createElement('div');
    probe.style.font = '-apple-system-body';
    var apple = probe.style.font !== '';
    probe.style.position = 'absolute';
    probe.style.visibility = 'hidden';
    document.body.appendChild(probe);
    var px = parseFloat(getComputedStyle(apple ? probe : document.documentElement).fontSize);
    probe.remove();
    var percent = Math.round(px / (apple ? 17 : 16) * 100);
    return isFinite(percent) && percent >= 50 && percent <= 400 ? percent : 100;
  }

  function commandLine() {
    var args = (params.get('args') || '').split(' ').filter(function (a) { return a.length > 0; });
    var script = params.get('script');
    var fetched = Promise.resolve();
    if (script) {
      // Only a script of this site, never another's.
      var url = new URL(script, location.href);
      if (url.origin !== location.origin) return Promise.reject(new Error('a script from another site'));
      fetched = fetch(url).then(function (r) {
        if (!r.ok) throw new Error('no script at ' + script);
        return r.text();
      }).then(function (text) {
        FS.mkdirTree('/run');
        FS.writeFile('/run/script.pvs', text);
        args.push('--script', '/run/script.pvs');
      });
    }
    // The phone's reduced-motion setting, for a first start (the game's own switch wins after it).
    if (window.matchMedia && matchMedia('(prefers-reduced-motion: reduce)').matches) args.push('--phone-reduced-motion');
    if (storageMayExpire()) args.push('--storage-may-expire');
    var textPercent = phoneTextPercent();
    if (textPercent !== 100) args.push('--phone-text-size', String(textPercent));
    if (params.get('shots')) {
      FS.mkdirTree('/shots');
      args.push('--screenshot-dir', '/shots');
    }
    return fetched.then(function () { return args; });
  }

  // The game's code is fetched and compiled from the page's start, while the game's script still
  // downloads (emscripten would ask for it once that script has run), and instantiated when the
  // script asks (Module.instantiateWasm). A server that does not say application/wasm gets the
  // slower way, compiled from the same response's bytes.
  function compileCode() {
    return fetch('pictavo.wasm', { credentials: 'same-origin' }).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status + ' for pictavo.wasm');
      var copy = response.clone();
      return WebAssembly.compileStreaming(response).catch(function () {
        return copy.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
      });
    });
  }
  function instantiateCode(imports, receive) {
    codeCompiled.then(function (code) {
      return WebAssembly.instantiate(code, imports).then(function (instance) { receive(instance, code); });
    }).catch(function (e) { fail('Pictavo could not start: ' + e.message); });
    return {}; // the exports come to `receive`
  }

  // What the game waits for besides its code and assets is asked for at once, while those download
  // and compile: the fonts, the lock on the saved data and its database now, the saved data itself
  // as soon as the file system exists (startEarly).
  var codeCompiled = compileCode(), fontsLoaded = loadFonts(), dataClaimed = claimData(), dataBaseOpened = openDataBase();
  // The game's name on the page's background when the game takes more than a moment to start.
  setTimeout(function () {
    if (testHooks.state === 'loading') document.getElementById('loading').style.display = 'flex';
  }, 700);

  // Runs as soon as the game's script has run, before its code is compiled: the saved data is read
  // back, and the asset package unpacked as soon as it arrives (emscripten would wait for the code
  // before its pre-run steps, the package's among them).
  function startEarly() {
    mountData();
    // (The file system asks whether bytes written come from the code's memory, HEAP8, which exists
    // once the code is instantiated: until then an empty stand-in, which no package's bytes are.)
    if (typeof HEAP8 === 'undefined') window.HEAP8 = new Int8Array(0);
    while (Module.preRun.length) Module.preRun.shift()();
  }

  function start() {
    sizeCanvas();
    pictureFolders();
    Promise.all([fontsLoaded, commandLine(), dataClaimed]).then(function (results) {
      var args = results[1];
      if (!results[2]) {
        console.warn('Pictavo: the game is open in another tab: this one plays without saving');
        Module.pictavoDataHeldElsewhere = true; // no flush of the data folder from here on (browser.js)
        args.push('--data-held-elsewhere');
      }
      wireInput();
      document.getElementById('loading').style.display = 'none';
      testHooks.state = 'running';
      testHooks.args = args;
      var code = Module.callMain(args);
      if (code) { testHooks.state = 'ended'; testHooks.exitCode = code; }
    }).catch(function (e) { fail('Pictavo could not start: ' + e.message); });
  }

  // Where an active object is on the page, in CSS pixels, or null.
  testHooks.rect = function (path) {
    var out = Module._malloc(16), rect = null;
    withString(path, function (p) {
      if (Module._pictavo_object_rect(p, out)) rect = Array.from(HEAPF32.subarray(out >> 2, (out >> 2) + 4));
    });
    Module._free(out);
    if (!rect) return null;
    var box = canvas.getBoundingClientRect(), ratio = canvas.width / box.width;
    return { x: box.left + rect[0] / ratio, y: box.top + rect[1] / ratio, width: rect[2] / ratio, height: rect[3] / ratio };
  };
  // True while a flush of the data folder to IndexedDB is under way or owed.
  Object.defineProperty(testHooks, 'storing', { get: function () { return !!(Module.pictavoStoring && Module.pictavoStoring()); } });
  // An object and its children to `depth` levels (1 by default): name, active, rect in CSS pixels,
  // the text of its label; null when there is no such object.
  testHooks.inspect = function (path, depth) {
    var text = null;
    withString(path, function (p) {
      var out = Module._pictavo_object_info(p, depth === undefined ? 1 : depth);
      if (out) { text = UTF8ToString(out); Module._free(out); }
    });
    if (!text) return null;
    var box = canvas.getBoundingClientRect(), ratio = canvas.width / box.width;
    var css = function (o) {
      o.rect = { x: box.left + o.rect[0] / ratio, y: box.top + o.rect[1] / ratio, width: o.rect[2] / ratio, height: o.rect[3] / ratio };
      if (o.children) o.children.forEach(css);
      return o;
    };
    return css(JSON.parse(text));
  };
  testHooks.frames = function () { return Module._pictavo_frames_drawn(); };
  testHooks.picturesPending = function () { return Module._pictavo_pictures_pending(); };
  testHooks.readFile = function (path) { return FS.readFile(path); };
  testHooks.list = function (folder) {
    try { return FS.readdir(folder).filter(function (n) { return n !== '.' && n !== '..'; }); } catch (e) { return []; }
  };

  return {
    canvas: canvas,
    uiFontBytes: uiFontBytes,
    pictavoLog: params.get('log') || '',
    preRun: [],
    preInit: [startEarly],
    instantiateWasm: instantiateCode,
    onRuntimeInitialized: start,
    safeInsets: safeInsets,
    ccallKey: function (name, repeat) { withString(name, function (p) { Module._pictavo_key(p, repeat ? 1 : 0); }); },
    ccallText: function (text) { withString(text, function (p) { Module._pictavo_text(p); }); },
    onBackTarget: backTarget,
    onGameFinished: function (code) { testHooks.state = 'ended'; testHooks.exitCode = code; },
    onStorageSynced: function (ok) { if (ok) testHooks.synced++; else testHooks.syncFailures++; },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
  };
})();

if ('serviceWorker' in navigator && !new URLSearchParams(location.search).has('nosw')) {
  window.addEventListener('load', function () {
    navigator.serviceWorker.register('sw.js').catch(function (e) { console.info('Pictavo: no offline copy: ' + e); });
  });
}
