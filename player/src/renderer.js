// ----- Drawing: the canvas shows the thumbnail or the current frame, fitted into the box --------

function box(vn) { return { w: vn.el.clientWidth || 320, h: vn.el.clientHeight || 200 }; }

function fit(iw, ih, bw, bh) {
  var s = Math.min(bw / iw, bh / ih), w = iw * s, h = ih * s;
  return { x: (bw - w) / 2, y: (bh - h) / 2, w: w, h: h };
}
function imageRect(vn, bm, b) {
  var r = fit(bm.width, bm.height, b.w, b.h), z = vn.zoom;
  return { x: b.w / 2 + (r.x - b.w / 2) * z + vn.panX, y: b.h / 2 + (r.y - b.h / 2) * z + vn.panY, w: r.w * z, h: r.h * z };
}
// A small box has its controls below it.
function placeControls(vn) {
  var b = box(vn);
  vn.el.classList.toggle('vn-small', b.w < 160 || b.h < 120);
}
function draw(vn) {
  var canvas = vn.canvas, ctx = vn.ctx;
  vn.lastDrawn = drawnState(vn, vn.clock.now());
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, canvas.width, canvas.height);
  // While loading there is nothing to show, and measuring the box would lay the page out at
  // once, while the project's first bytes wait; the resize observer places the controls.
  if (vn.phase === 'loading') return;
  placeControls(vn);
  if (vn.phase === 'thumbnail') drawThumbnail(vn);
  else if (vn.phase === 'animation') drawFrame(vn);
}
// Sizes the canvas to the box in device pixels and gives the box's size. Called only just before
// a picture is drawn: a canvas resized with nothing on it would be put on screen empty, and that
// commit of a whole box of pixels would hold back the picture drawn after it.
function fitCanvas(vn) {
  var b = box(vn), canvas = vn.canvas, dpr = Math.min(vn.win.devicePixelRatio || 1, 2), cw = Math.round(b.w * dpr), ch = Math.round(b.h * dpr);
  if (canvas.width !== cw || canvas.height !== ch) { canvas.width = cw; canvas.height = ch; }
  vn.ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
  return b;
}
function drawThumbnail(vn) {
  var b = fitCanvas(vn), k = thumbPosition(vn, vn.clock.now()), ctx = vn.ctx, pan = vn.thumbPanorama;
  if (vn.thumbImages) {
    var img = vn.thumbImages[k], r = fit(img.width, img.height, b.w, b.h);
    ctx.drawImage(img, r.x, r.y, r.w, r.h);
  } else if (pan) {
    var s = b.h / pan.image.height, w = pan.image.width * s;
    if (pan.range <= 0) { var f = fit(pan.image.width, pan.image.height, b.w, b.h); ctx.drawImage(pan.image, f.x, f.y, f.w, f.h); return; }
    ctx.drawImage(pan.image, -k * s, 0, w, b.h);
    if (pan.looping) ctx.drawImage(pan.image, w - k * s, 0, w, b.h);   // the seam of a looping panorama
  }
}
function drawFrame(vn) {
  var f = frameIndex(vn), missing = f >= vn.project.frames.length, bm = missing || vn.broken[f] ? null : bitmap(vn, f) || vn.lastBitmap;
  if (f !== vn.shownFrame) frameChanged(vn, f);
  preload(vn);
  vn.placeholder = missing ? 'Frame ' + (f + 1) + (vn.project.loading ? ' is loading\u2026 ' + percent(vn) : ' did not arrive')
    : vn.broken[f] ? 'Frame ' + (f + 1) + ' cannot be shown' : null;
  if (vn.placeholder) return drawPlaceholder(vn, vn.placeholder);
  if (!bm) return;
  vn.lastBitmap = bm;
  var r = imageRect(vn, bm, fitCanvas(vn));   // measured once, before the resize dirties the layout
  vn.ctx.drawImage(bm.image, r.x, r.y, r.w, r.h);
  placeOverlay(vn, r);
}
// A frame that is not there is told in words on a crossed grey box, never by an older frame.
function drawPlaceholder(vn, words) {
  var b = fitCanvas(vn), ctx = vn.ctx;
  ctx.fillStyle = '#333';
  ctx.fillRect(0, 0, b.w, b.h);
  ctx.strokeStyle = '#777';
  ctx.beginPath();
  ctx.moveTo(0, 0); ctx.lineTo(b.w, b.h); ctx.moveTo(b.w, 0); ctx.lineTo(0, b.h);
  ctx.stroke();
  ctx.fillStyle = '#fff';
  ctx.font = '13px sans-serif';
  ctx.textAlign = 'center';
  ctx.textBaseline = 'middle';
  ctx.fillText(words, b.w / 2, b.h / 2, b.w - 8);
  placeOverlay(vn, { x: 0, y: 0, w: b.w, h: b.h });
}
function placeOverlay(vn, r) {
  var s = vn.overlay.style;
  s.left = r.x + 'px'; s.top = r.y + 'px'; s.width = r.w + 'px'; s.height = r.h + 'px';
}
