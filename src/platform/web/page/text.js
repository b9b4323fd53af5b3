// Text: font assets added to the document as families, measured and drawn
// on the canvas.
(function (web) {
  'use strict';
  var colour = web.colour, readFile = web.readFile, enter = web.enterBox;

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
})(SumweaveWeb);
