// The page's listeners: mouse, first finger and keys handed to the game,
// and what a hidden or closing page does.
(function (web) {
  'use strict';
  var POINTER_DOWN = 0, POINTER_MOVE = 1, POINTER_UP = 2;
  function resumeAudio() {
    if (web.audio && web.audio.state === 'suspended') web.audio.resume();
  }
  // A game with nothing to do asks for no animation frames until an event
  // comes or its next timer is due (WebMain.cpp).
  web.sleep = function (ms) {
    Module.pauseMainLoop();
    web.asleep = true;
    clearTimeout(web.wakeTimer);
    web.wakeTimer = setTimeout(web.wake, ms);
  };
  web.wake = function () {
    if (!web.asleep) return;
    web.asleep = false;
    clearTimeout(web.wakeTimer);
    if (document.visibilityState !== 'hidden') Module.resumeMainLoop();
  };

  // With the event's own time: a busy page may hand over a whole tap at once.
  function pointer(kind, clientX, clientY, e) {
    if (!web.started) return;
    web.wake();
    var p = web.toOutput(clientX, clientY);
    Module._sumweave_pointer(kind, p[0], p[1], e.timeStamp);
  }
  var KEYS = {
    Control: 0, Backspace: 1, Delete: 2, Enter: 3, Escape: 4, Tab: 5,
    ArrowLeft: 6, ArrowRight: 7, ArrowUp: 8, ArrowDown: 9, Home: 10, End: 11,
  };
  var SELECT_ALL = 12, UNDO = 13, BACK_TAB = 14, SPACE = 15, HELP = 16;
  // Keys the game reads on its own, down and up at once, and keys it also takes as typed text.
  function press(code) {
    Module._sumweave_key(code, 1);
    Module._sumweave_key(code, 0);
  }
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
      web.wake();
      if ((e.ctrlKey || e.metaKey) && (e.key === 'a' || e.key === 'A')) {
        Module._sumweave_key(SELECT_ALL, 1);
        Module._sumweave_key(SELECT_ALL, 0);
        e.preventDefault();
        return;
      }
      if ((e.ctrlKey || e.metaKey) && (e.key === 'z' || e.key === 'Z')) {
        press(UNDO);
        e.preventDefault();
        return;
      }
      if (e.key === 'Tab' && e.shiftKey) {
        press(BACK_TAB);
        e.preventDefault();
        return;
      }
      if (e.key === 'F1') {
        press(HELP);
        e.preventDefault();
        return;
      }
      if (e.key === ' ') press(SPACE);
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
    // The wheel scrolls what is under the mouse (the level map), as a drag would.
    canvas.addEventListener('wheel', function (e) {
      if (!web.started) return;
      var p = web.toOutput(e.clientX, e.clientY);
      Module._sumweave_pointer(POINTER_MOVE, p[0], p[1], e.timeStamp);
      // Lines and pages in pixels, so every mouse scrolls about alike.
      var amount = e.deltaY * (e.deltaMode === 1 ? 40 : e.deltaMode === 2 ? 800 : 1);
      Module._sumweave_wheel(amount * 1080 / Math.max(1, canvas.clientWidth));
      e.preventDefault();
    }, { passive: false });
    window.addEventListener('keyup', function (e) {
      if (web.started && e.key in KEYS) {
        web.wake();
        Module._sumweave_key(KEYS[e.key], 0);
      }
    });
    // A new size is drawn at once.
    window.addEventListener('resize', function () { web.wake(); });
    window.addEventListener('blur', function () {
      if (web.started) {
        web.wake();
        Module._sumweave_key(KEYS.Control, 0);
      }
    });

    // A hidden page draws nothing and is silent; a page being left writes the save.
    var wasPlaying = false;
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') {
        Module.pauseMainLoop();
        wasPlaying = !!web.audio && web.audio.state === 'running';
        if (wasPlaying) web.audio.suspend();
      } else {
        web.asleep = false;
        clearTimeout(web.wakeTimer);
        Module.resumeMainLoop();
        if (wasPlaying && web.audio) web.audio.resume();
        wasPlaying = false;
      }
    });
    window.addEventListener('pagehide', function () {
      if (web.started) Module._sumweave_save();
    });
  };
})(SumweaveWeb);
