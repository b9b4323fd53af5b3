// The page side of the browser backend, appended to the generated module.
// The C++ side (src/platform/web/) calls these helpers from EM_JS functions;
// they hold what lives in the browser: the canvas and its 2D context, decoded
// sprites and fonts, the WebAudio context, local storage, and the automation
// interface the page offers as window.sumweave.
var SumweaveWeb = (function () {
  'use strict';
  var web = {
    canvas: null,
    ctx: null,
    measureCtx: null,
    sprites: new Map(),  // name -> {image, width, height, tinted: Map} or {missing: true}
    fonts: new Map(),    // family -> true once added to the document
    pendingFonts: [],
    audio: null,
    buffers: new Map(),  // file -> AudioBuffer, or a Promise while decoding
    sources: new Map(),  // source id -> {node, gain}
    outcomes: new Map(), // tag -> resolve function of a run() promise
    nextTag: 1,
    ready: false,        // fonts and sprites are loaded: the game may start
    started: false,
    firstFrameMs: null,
    frames: 0,
    saveWarned: false,
  };

  function colour(r, g, b, a) {
    return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
  }
  web.colour = colour;

  // ---- canvas ---------------------------------------------------------------
  web.attach = function () {
    var canvas = document.getElementById('canvas');
    web.canvas = canvas;
    web.ctx = canvas.getContext('2d', { alpha: false });
    web.measureCtx = document.createElement('canvas').getContext('2d');
    web.fit();
    web.listen(canvas);
  };

  // The backing store follows the element's size in device pixels, so the
  // picture stays crisp on high-density screens.
  web.fit = function () {
    var c = web.canvas;
    var dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(c.clientWidth * dpr));
    var h = Math.max(1, Math.round(c.clientHeight * dpr));
    if (c.width !== w || c.height !== h) {
      c.width = w;
      c.height = h;
    }
  };

  // CSS pixels of the page to output pixels of the canvas.
  web.toOutput = function (clientX, clientY) {
    var c = web.canvas;
    var r = c.getBoundingClientRect();
    var kx = r.width > 0 ? c.width / r.width : 1;
    var ky = r.height > 0 ? c.height / r.height : 1;
    return [(clientX - r.left) * kx, (clientY - r.top) * ky];
  };

  // ---- input ----------------------------------------------------------------
  var POINTER_DOWN = 0, POINTER_MOVE = 1, POINTER_UP = 2;
  function resumeAudio() {
    if (web.audio && web.audio.state === 'suspended') web.audio.resume();
  }
  // With the event's own time: a busy page may hand over a whole tap at once.
  function pointer(kind, clientX, clientY, e) {
    if (!web.started) return;
    var p = web.toOutput(clientX, clientY);
    Module._sumweave_pointer(kind, p[0], p[1], e.timeStamp);
  }
  var KEYS = {
    Control: 0, Backspace: 1, Delete: 2, Enter: 3, Escape: 4, Tab: 5,
    ArrowLeft: 6, ArrowRight: 7, ArrowUp: 8, ArrowDown: 9, Home: 10, End: 11,
  };
  var SELECT_ALL = 12;
  web.listen = function (canvas) {
    var mouseDown = false;
    var touchId = null;
    canvas.addEventListener('mousedown', function (e) {
      resumeAudio();
      if (e.button !== 0) return;
      mouseDown = true;
      pointer(POINTER_DOWN, e.clientX, e.clientY, e);
      e.preventDefault();
    });
    window.addEventListener('mousemove', function (e) { pointer(POINTER_MOVE, e.clientX, e.clientY, e); });
    window.addEventListener('mouseup', function (e) {
      if (e.button !== 0 || !mouseDown) return;
      mouseDown = false;
      pointer(POINTER_UP, e.clientX, e.clientY, e);
    });
    // The first finger is the pointer; the mouse events a browser makes up
    // from a touch are cancelled, so a touch counts once.
    function find(list) {
      for (var i = 0; i < list.length; ++i) if (list[i].identifier === touchId) return list[i];
      return null;
    }
    canvas.addEventListener('touchstart', function (e) {
      resumeAudio();
      e.preventDefault();
      if (touchId !== null) return;
      var t = e.changedTouches[0];
      touchId = t.identifier;
      pointer(POINTER_DOWN, t.clientX, t.clientY, e);
    }, { passive: false });
    canvas.addEventListener('touchmove', function (e) {
      e.preventDefault();
      var t = find(e.changedTouches);
      if (t) pointer(POINTER_MOVE, t.clientX, t.clientY, e);
    }, { passive: false });
    function touchEnd(e) {
      e.preventDefault();
      var t = find(e.changedTouches);
      if (!t) return;
      touchId = null;
      pointer(POINTER_UP, t.clientX, t.clientY, e);
    }
    canvas.addEventListener('touchend', touchEnd, { passive: false });
    canvas.addEventListener('touchcancel', touchEnd, { passive: false });

    window.addEventListener('keydown', function (e) {
      resumeAudio();
      if (!web.started) return;
      if ((e.ctrlKey || e.metaKey) && (e.key === 'a' || e.key === 'A')) {
        Module._sumweave_key(SELECT_ALL, 1);
        Module._sumweave_key(SELECT_ALL, 0);
        e.preventDefault();
        return;
      }
      if (e.key in KEYS) {
        Module._sumweave_key(KEYS[e.key], 1);
        if (e.key !== 'Control') e.preventDefault();
        return;
      }
      // One typed character (a code point) goes to the field in focus.
      if (!e.ctrlKey && !e.metaKey && !e.altKey && Array.from(e.key).length === 1) {
        Module.ccall('sumweave_text', null, ['string'], [e.key]);
        e.preventDefault();
      }
    });
    window.addEventListener('keyup', function (e) {
      if (web.started && e.key in KEYS) Module._sumweave_key(KEYS[e.key], 0);
    });
    window.addEventListener('blur', function () {
      if (web.started) Module._sumweave_key(KEYS.Control, 0);
    });

    // A hidden page draws nothing and is silent; a page being left writes the save.
    var wasPlaying = false;
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') {
        Module.pauseMainLoop();
        wasPlaying = !!web.audio && web.audio.state === 'running';
        if (wasPlaying) web.audio.suspend();
      } else {
        Module.resumeMainLoop();
        if (wasPlaying && web.audio) web.audio.resume();
        wasPlaying = false;
      }
    });
    window.addEventListener('pagehide', function () {
      if (web.started) Module._sumweave_save();
    });
  };

  // ---- drawing --------------------------------------------------------------
  // Every call draws in canvas pixels: the frame's transform maps the
  // 1080 x 1920 canvas into its letterbox.
  var base = [1, 0, 0, 1, 0, 0];
  var viewport = [0, 0, 1, 1];
  web.beginFrame = function (scale, ox, oy) {
    var ctx = web.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    base = [scale, 0, 0, scale, ox, oy];
    viewport = [ox, oy, 1080 * scale, 1920 * scale];
    ctx.setTransform(base[0], base[1], base[2], base[3], base[4], base[5]);
    ctx.save(); // the frame's state, restored at the next frame
  };
  web.endFrame = function () {
    var ctx = web.ctx;
    while (web.clipDepth > 0) { ctx.restore(); --web.clipDepth; }
    ctx.restore();
    web.frames++;
    if (web.firstFrameMs === null) {
      web.firstFrameMs = performance.now();
      var status = document.getElementById('status');
      if (status) status.style.display = 'none';
      console.log('sumweave: first frame after ' + Math.round(web.firstFrameMs) + ' ms');
    }
  };
  // A frame that would draw what the canvas already shows still counts.
  web.unchangedFrame = function () { web.frames++; };
  // A sprite still being decoded or a font still arriving: the next frame
  // must be drawn even if the game draws the same.
  web.stillLoading = function () {
    if (document.fonts && document.fonts.status === 'loading') return true;
    var loading = false;
    web.sprites.forEach(function (s) { if (s.loading) loading = true; });
    return loading;
  };
  web.clear = function (r, g, b, a) {
    var ctx = web.ctx;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, web.canvas.width, web.canvas.height);
    // A translucent background shows over black, as on a phone.
    a = Math.min(1, Math.max(0, a));
    ctx.fillStyle = colour(r * a, g * a, b * a, 1);
    ctx.fillRect(viewport[0], viewport[1], viewport[2], viewport[3]);
    ctx.restore();
  };
  web.clipDepth = 0;
  web.pushClip = function (x, y, w, h) {
    var ctx = web.ctx;
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, Math.max(0, w), Math.max(0, h));
    ctx.clip();
    web.clipDepth++;
  };
  web.popClip = function () {
    if (web.clipDepth <= 0) return;
    web.ctx.restore();
    web.clipDepth--;
  };

  // Moves the origin to a box's centre, turned counter-clockwise by `rotation` degrees.
  function enter(ctx, cx, cy, rotation) {
    ctx.save();
    ctx.translate(cx, cy);
    if (rotation) ctx.rotate(-rotation * Math.PI / 180);
  }
  function roundedPath(ctx, hw, hh, r) {
    r = Math.max(0, Math.min(r, hw, hh));
    if (r <= 0) {
      ctx.rect(-hw, -hh, 2 * hw, 2 * hh);
      return;
    }
    ctx.moveTo(-hw + r, -hh);
    ctx.lineTo(hw - r, -hh);
    ctx.arc(hw - r, -hh + r, r, -Math.PI / 2, 0);
    ctx.lineTo(hw, hh - r);
    ctx.arc(hw - r, hh - r, r, 0, Math.PI / 2);
    ctx.lineTo(-hw + r, hh);
    ctx.arc(-hw + r, hh - r, r, Math.PI / 2, Math.PI);
    ctx.lineTo(-hw, -hh + r);
    ctx.arc(-hw + r, -hh + r, r, Math.PI, Math.PI * 1.5);
    ctx.closePath();
  }
  // `stops` are (r, g, b, a) floats spread from the bottom edge (first) to the top edge (last).
  function paintOf(ctx, hh, stops, count, r, g, b, a) {
    if (count === 0) return colour(r, g, b, a);
    if (count === 1) return colour(stops[0], stops[1], stops[2], stops[3]);
    var grad = ctx.createLinearGradient(0, hh, 0, -hh);
    for (var i = 0; i < count; ++i)
      grad.addColorStop(i / (count - 1), colour(stops[4 * i], stops[4 * i + 1], stops[4 * i + 2], stops[4 * i + 3]));
    return grad;
  }
  web.fillShape = function (cx, cy, w, h, rotation, radius, r, g, b, a, stops, count) {
    var ctx = web.ctx;
    var hw = Math.abs(w) / 2, hh = Math.abs(h) / 2;
    if (!(hw > 0 && hh > 0)) return;
    enter(ctx, cx, cy, rotation);
    ctx.beginPath();
    roundedPath(ctx, hw, hh, radius);
    ctx.fillStyle = paintOf(ctx, hh, stops, count, r, g, b, a);
    ctx.fill();
    ctx.restore();
  };
  web.strokeBand = function (cx, cy, w, h, rotation, radius, thickness, r, g, b, a) {
    var ctx = web.ctx;
    var hw = Math.abs(w) / 2, hh = Math.abs(h) / 2;
    if (!(thickness > 0)) return;
    enter(ctx, cx, cy, rotation);
    ctx.beginPath();
    roundedPath(ctx, hw + thickness, hh + thickness, radius > 0 ? radius + thickness : 0);
    if (hw > 0 && hh > 0) roundedPath(ctx, hw, hh, radius);
    ctx.fillStyle = colour(r, g, b, a);
    ctx.fill('evenodd');
    ctx.restore();
  };
  web.fillCircle = function (cx, cy, radius, r, g, b, a) {
    if (!(radius > 0)) return;
    var ctx = web.ctx;
    ctx.beginPath();
    ctx.arc(cx, cy, radius, 0, 2 * Math.PI);
    ctx.fillStyle = colour(r, g, b, a);
    ctx.fill();
  };

  // ---- sprites ----------------------------------------------------------------
  function readFile(path) {
    try {
      return FS.readFile(path);
    } catch (e) {
      return null;
    }
  }
  function loadSprite(name) {
    var bytes = readFile('/data/Sprites/' + name + '.png');
    if (!bytes) {
      web.sprites.set(name, { missing: true, reason: 'no such file' });
      return Promise.resolve();
    }
    var entry = { loading: true };
    web.sprites.set(name, entry);
    return createImageBitmap(new Blob([bytes], { type: 'image/png' })).then(function (image) {
      web.sprites.set(name, { image: image, width: image.width, height: image.height, tinted: new Map() });
    }, function (e) {
      web.sprites.set(name, { missing: true, reason: String(e) });
    });
  }
  // 1: drawn; 0: still loading (nothing drawn); -1: the sprite cannot be had.
  web.spriteState = function (name) {
    var s = web.sprites.get(name);
    if (!s) { loadSprite(name); return 0; }
    if (s.missing) return -1;
    return s.loading ? 0 : 1;
  };
  web.spriteSize = function (name) {
    var s = web.sprites.get(name);
    return s && s.image ? [s.width, s.height] : [0, 0];
  };
  // The sprite multiplied by a colour, kept per colour (a handful per sprite).
  function tinted(s, r, g, b) {
    if (r >= 1 && g >= 1 && b >= 1) return s.image;
    var key = Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255);
    var t = s.tinted.get(key);
    if (t) return t;
    if (s.tinted.size > 32) s.tinted.clear();
    t = document.createElement('canvas');
    t.width = s.width;
    t.height = s.height;
    var c = t.getContext('2d');
    c.drawImage(s.image, 0, 0);
    c.globalCompositeOperation = 'multiply';
    c.fillStyle = colour(r, g, b, 1);
    c.fillRect(0, 0, s.width, s.height);
    c.globalCompositeOperation = 'destination-in';
    c.drawImage(s.image, 0, 0);
    s.tinted.set(key, t);
    return t;
  }
  // xs/ys: the grid's column and row edges in box-local canvas pixels; us/vs:
  // the same edges in sprite fractions (2 of each for a plain sprite, 4 for a nine-slice).
  web.drawSprite = function (name, cx, cy, rotation, r, g, b, a, xs, ys, us, vs, n) {
    var s = web.sprites.get(name);
    if (!s || !s.image) return;
    var ctx = web.ctx;
    var image = tinted(s, r, g, b);
    enter(ctx, cx, cy, rotation);
    ctx.globalAlpha = Math.max(0, Math.min(1, a));
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    for (var row = 0; row + 1 < n; ++row) {
      for (var col = 0; col + 1 < n; ++col) {
        var sx = us[col] * s.width, sy = vs[row] * s.height;
        var sw = (us[col + 1] - us[col]) * s.width, sh = (vs[row + 1] - vs[row]) * s.height;
        var dw = xs[col + 1] - xs[col], dh = ys[row + 1] - ys[row];
        if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
        ctx.drawImage(image, sx, sy, sw, sh, xs[col], ys[row], dw, dh);
      }
    }
    ctx.restore();
  };

  // ---- text -------------------------------------------------------------------
  // A font asset becomes a family of the document: its regular file and,
  // when there is one, its bold file as the family's bold weight.
  web.addFont = function (family, regular, bold) {
    if (web.fonts.has(family)) return;
    web.fonts.set(family, true);
    [[regular, 'normal'], [bold, 'bold']].forEach(function (pair) {
      if (!pair[0]) return;
      var bytes = readFile(pair[0]);
      if (!bytes) return;
      var face = new FontFace(family, bytes, { weight: pair[1] });
      document.fonts.add(face);
      web.pendingFonts.push(face.load().catch(function (e) {
        console.error('sumweave: font ' + pair[0] + ' cannot be read: ' + e);
      }));
    });
  };
  function fontOf(family, bold, size) {
    return (bold ? 'bold ' : '') + size + 'px "' + family + '", sans-serif';
  }
  web.measure = function (text, family, bold, size) {
    var c = web.measureCtx;
    c.font = fontOf(family, bold, size);
    return c.measureText(text).width;
  };
  web.lineHeight = function (family, size) {
    var c = web.measureCtx;
    c.font = fontOf(family, false, size);
    var m = c.measureText('Hg');
    var h = (m.fontBoundingBoxAscent || 0) + (m.fontBoundingBoxDescent || 0);
    return h > 0 ? h : size * 1.2;
  };
  // One line, its left edge at x and its middle at y in the box's own axes.
  web.drawText = function (text, family, bold, size, cx, cy, rotation, x, y, r, g, b, a) {
    var ctx = web.ctx;
    enter(ctx, cx, cy, rotation);
    ctx.font = fontOf(family, bold, size);
    var m = ctx.measureText('Hg');
    var ascent = m.fontBoundingBoxAscent || size * 0.8, descent = m.fontBoundingBoxDescent || size * 0.2;
    ctx.textAlign = 'left';
    ctx.textBaseline = 'alphabetic';
    ctx.fillStyle = colour(r, g, b, a);
    ctx.fillText(text, x, y - (ascent + descent) / 2 + ascent);
    ctx.restore();
  };

  // ---- sound ------------------------------------------------------------------
  web.audioStart = function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return false;
    try {
      web.audio = new Context();
    } catch (e) {
      return false;
    }
    return true;
  };
  // A browser without Ogg Vorbis gets the clip's WAV copy from the site's sounds/ folder.
  function fallback(file) {
    var name = file.slice(file.lastIndexOf('/') + 1).replace(/\.ogg$/, '.wav');
    return fetch('sounds/' + name).then(function (response) {
      if (!response.ok) throw new Error('no WAV copy (' + response.status + ')');
      return response.arrayBuffer();
    }).then(function (data) { return web.audio.decodeAudioData(data); });
  }
  function buffer(file) {
    // null: the clip could not be decoded (reported once).
    if (web.buffers.has(file)) return web.buffers.get(file);
    var bytes = readFile(file);
    if (!bytes) return null;
    // decodeAudioData takes the buffer over, so it gets a copy of its own.
    var copy = bytes.slice().buffer;
    var p = web.audio.decodeAudioData(copy).catch(function (e) {
      if (!/\.ogg$/.test(file)) throw e;
      return fallback(file);
    }).then(function (decoded) {
      web.buffers.set(file, decoded);
      return decoded;
    }, function (e) {
      console.error('sumweave: sound ' + file + ' cannot be decoded: ' + e);
      web.buffers.set(file, null);
      return null;
    });
    web.buffers.set(file, p);
    return p;
  }
  web.preloadSounds = function (dir) {
    if (!web.audio) return;
    var names;
    try { names = FS.readdir(dir); } catch (e) { return; }
    names.forEach(function (n) { if (n !== '.' && n !== '..') buffer(dir + '/' + n); });
  };
  function play(file, loop, volume, id) {
    var ctx = web.audio;
    var b = buffer(file);
    if (!b) return;
    var start = function (decoded) {
      if (!decoded) return;
      if (id !== 0 && !web.sources.has(id)) return; // stopped while decoding
      var node = ctx.createBufferSource();
      node.buffer = decoded;
      node.loop = loop;
      var gain = ctx.createGain();
      gain.gain.value = volume;
      node.connect(gain).connect(ctx.destination);
      node.start();
      if (id !== 0) {
        var old = web.sources.get(id);
        if (old && old.node) old.node.stop();
        web.sources.set(id, { node: node, gain: gain });
        node.onended = function () {
          var cur = web.sources.get(id);
          if (cur && cur.node === node) web.sources.delete(id);
        };
      }
    };
    if (b instanceof Promise) b.then(start);
    else start(b);
  }
  web.oneShot = function (file, volume) {
    // Before the player's first touch the context is silent; a one-shot then
    // would only pile up and play late.
    if (!web.audio || web.audio.state !== 'running') return;
    play(file, false, volume, 0);
  };
  web.startSource = function (id, file, loop, volume) {
    if (!web.audio) return;
    web.stopSource(id);
    web.sources.set(id, { node: null, gain: null });
    play(file, loop, volume, id);
  };
  web.stopSource = function (id) {
    var s = web.sources.get(id);
    if (!s) return;
    web.sources.delete(id);
    if (s.node) { try { s.node.stop(); } catch (e) { } }
  };
  web.sourceVolume = function (id, volume) {
    var s = web.sources.get(id);
    if (s && s.gain) s.gain.gain.value = volume;
  };

  // ---- local storage ----------------------------------------------------------
  web.storageGet = function (key) {
    try {
      var v = window.localStorage.getItem(key);
      return v === null ? '' : v;
    } catch (e) {
      return null;
    }
  };
  web.storageSet = function (key, value) {
    try {
      window.localStorage.setItem(key, value);
      return true;
    } catch (e) {
      return false;
    }
  };

  // ---- start-up -----------------------------------------------------------------
  // Sprites and fonts are read before the first frame, so the first frame is
  // drawn and measured in them.
  web.prepare = function () {
    var names = [];
    try { names = FS.readdir('/data/Sprites'); } catch (e) { }
    var loads = names.filter(function (n) { return /\.png$/.test(n); }).map(function (n) {
      return loadSprite(n.slice(0, -4));
    });
    Promise.all(loads.concat(web.pendingFonts)).then(function () {
      return document.fonts.ready;
    }).then(function () { web.ready = true; });
  };

  // A line for the player over the game (it fades after a while); the console gets it too.
  web.notice = function (text) {
    console.warn('sumweave: ' + text);
    var n = document.getElementById('notice');
    if (!n) return;
    n.textContent = text;
    n.style.display = 'block';
    clearTimeout(web.noticeTimer);
    web.noticeTimer = setTimeout(function () { n.style.display = 'none'; }, 6000);
  };
  // What the canvas shows, as a PNG file in the page's file system.
  web.screenshot = function (file) {
    try {
      var url = web.canvas.toDataURL('image/png');
      var bin = atob(url.slice(url.indexOf(',') + 1));
      var bytes = new Uint8Array(bin.length);
      for (var i = 0; i < bin.length; ++i) bytes[i] = bin.charCodeAt(i);
      FS.writeFile(file, bytes);
      return true;
    } catch (e) {
      console.error('sumweave: screenshot ' + file + ': ' + e);
      return false;
    }
  };

  // ---- automation -----------------------------------------------------------------
  web.outcome = function (tag, error, output) {
    var resolve = web.outcomes.get(tag);
    if (!resolve) return;
    web.outcomes.delete(tag);
    resolve({ ok: error === '', error: error, output: output });
  };

  window.sumweave = {
    // The game's state, as the desktop build's dump writes it.
    dump: function () {
      if (!web.started) return null;
      return JSON.parse(Module.ccall('sumweave_dump', 'string', [], []));
    },
    // Carries out one script line; resolves with {ok, error, output} once it is done.
    run: function (line) {
      return new Promise(function (resolve) {
        if (!web.started) {
          resolve({ ok: false, error: 'the game has not started yet', output: '' });
          return;
        }
        var tag = web.nextTag++;
        web.outcomes.set(tag, resolve);
        var error = Module.ccall('sumweave_run', 'string', ['string', 'number'], [line, tag]);
        if (error !== '') {
          web.outcomes.delete(tag);
          resolve({ ok: false, error: error, output: '' });
        }
      });
    },
    // Whether the game runs, and the page time of its first frame.
    started: function () { return web.started; },
    firstFrameMs: function () { return web.firstFrameMs; },
    frames: function () { return web.frames; },
    // Where a canvas pixel is on the page, in CSS pixels.
    toClient: function (x, y) {
      var c = web.canvas;
      var rect = c.getBoundingClientRect();
      var scale = Math.min(c.width / 1080, c.height / 1920);
      var ox = (c.width - 1080 * scale) / 2, oy = (c.height - 1920 * scale) / 2;
      return [rect.left + (ox + x * scale) * rect.width / c.width, rect.top + (oy + y * scale) * rect.height / c.height];
    },
    // WebAudio's state, the sources sounding now and the clips decoded so far.
    audioState: function () { return web.audio ? web.audio.state : 'none'; },
    audioSources: function () {
      var n = 0;
      web.sources.forEach(function (s) { if (s.node) ++n; });
      return n;
    },
    decodedSounds: function () {
      var n = 0;
      web.buffers.forEach(function (b) { if (b && !(b instanceof Promise)) ++n; });
      return n;
    },
  };
  return web;
})();
