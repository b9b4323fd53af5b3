// Sound over WebAudio: clips decoded once (an Ogg clip the browser cannot
// decode falls back to its WAV copy), one-shots and numbered sources.
(function (web) {
  'use strict';
  var readFile = web.readFile;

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
})(SumweaveWeb);
