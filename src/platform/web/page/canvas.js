// The canvas: its backing store in device pixels, page-to-canvas coordinates,
// and the frame's drawing of fills, bands, circles and clips.
(function (web) {
  'use strict';
  var colour = web.colour;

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
  // Only this rectangle of canvas pixels is drawn this frame (until endFrame).
  web.limitFrame = function (x, y, w, h) {
    web.partFrames++;
    var ctx = web.ctx;
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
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
    // The room around the canvas takes the background's own colour, not black.
    a = Math.min(1, Math.max(0, a));
    ctx.fillStyle = colour(r * a, g * a, b * a, 1);
    ctx.fillRect(0, 0, web.canvas.width, web.canvas.height);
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
  web.enterBox = enter;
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
})(SumweaveWeb);
