// The page side of the browser backend: these files (src/platform/web/page/)
// are appended to the generated module in the order Web.cmake lists them, this
// one first. The C++ side (src/platform/web/) calls their helpers from EM_JS
// functions as SumweaveWeb.*; they hold what lives in the browser: the canvas
// and its 2D context, decoded sprites and fonts, the WebAudio context, local
// storage, and the automation interface the page offers as window.sumweave.
// This file holds the state they share and the two helpers all of them use.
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
    partFrames: 0,       // frames drawn only where they changed
    saveWarned: false,
    asleep: false,       // the game has nothing to do: no animation frames asked for
    wakeTimer: null,
  };

  function colour(r, g, b, a) {
    return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
  }
  web.colour = colour;

  // A file of the preloaded data image, or null.
  web.readFile = function (path) {
    try {
      return FS.readFile(path);
    } catch (e) {
      return null;
    }
  };
  return web;
})();
