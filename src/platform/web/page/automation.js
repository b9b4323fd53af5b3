// The automation interface of the page, window.sumweave: the dump, script
// lines, and what the browser tests read of the frames and the sound.
(function (web) {
  'use strict';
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
        web.wake();
        var tag = web.nextTag++;
        web.outcomes.set(tag, resolve);
        var error = Module.ccall('sumweave_run', 'string', ['string', 'number'], [line, tag]);
        if (error !== '') {
          web.outcomes.delete(tag);
          resolve({ ok: false, error: error, output: '' });
        }
      });
    },
    // The next frame draws the whole canvas rather than only what changed.
    redrawWhole: function () {
      Module._sumweave_redraw_whole();
      web.wake();
    },
    // Whether the game runs, and the page time of its first frame.
    started: function () { return web.started; },
    firstFrameMs: function () { return web.firstFrameMs; },
    frames: function () { return web.frames; },
    partFrames: function () { return web.partFrames; },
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
})(SumweaveWeb);
