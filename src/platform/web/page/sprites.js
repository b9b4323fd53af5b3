// Sprites: PNG files of the data image decoded once, tinted copies per
// colour, drawn whole or as a nine-slice.
(function (web) {
  'use strict';
  var colour = web.colour, readFile = web.readFile, enter = web.enterBox;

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
  web.loadSprite = loadSprite;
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
})(SumweaveWeb);
