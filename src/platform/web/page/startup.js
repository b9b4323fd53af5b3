// Before the first frame and around the game: loading sprites and fonts,
// notices for the player, screenshots.
(function (web) {
  'use strict';
  var loadSprite = web.loadSprite;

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
})(SumweaveWeb);
