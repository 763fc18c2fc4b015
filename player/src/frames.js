// ----- Decoding frames, nearest first, within a memory cap --------------------------------------

var MEMORY_CAP = 64 << 20;   // pixels of decoded frames kept, in bytes
// A decoded frame: what drawImage takes, and its size as shown.
function picture(image) { return { image: image, width: image.displayWidth || image.width, height: image.displayHeight || image.height }; }
var IMAGE_TYPES = { 255: 'jpeg', 71: 'gif', 137: 'png' };   // by the first byte: a wrong guess only costs the second chance
// Where the page may use it (https, or a page on this machine), ImageDecoder decodes the bytes
// where they lie; createImageBitmap has them copied to the browser's process and back first,
// which costs a frame some 50 ms more. Whatever it cannot decode gets that second chance.
function decodeImage(bytes) {
  var fallback = function () { return root.createImageBitmap(new Blob([bytes])).then(picture); }, type = IMAGE_TYPES[bytes[0]], decoder;
  if (!root.ImageDecoder || !type) return fallback();
  return new Promise(function (decoded) {
    decoder = new root.ImageDecoder({ data: bytes, type: 'image/' + type });
    decoded(decoder.decode());
  }).then(function (r) { decoder.close(); return picture(r.image); }, function () { if (decoder) decoder.close(); return fallback(); });
}
function bitmap(vn, i) {
  var e = vn.cache.get(i);
  if (e) { vn.cache.delete(i); vn.cache.set(i, e); return e.bm; }   // most recently used last
  decode(vn, i);
  return null;
}
function decode(vn, i) {
  var project = vn.project, mine = vn.epoch;
  if (!project || vn.decoding[i] || vn.broken[i] || vn.cache.has(i) || !project.frames[i]) return;
  vn.decoding[i] = decodeImage(project.frames[i]).then(function (bm) {
    delete vn.decoding[i];
    if (mine !== vn.epoch) { bm.image.close(); return; }
    var px = bm.width * bm.height * 4;
    vn.cache.set(i, { bm: bm, px: px });
    vn.used += px;
    if (i === 0 && vn.sizeFromFrame) sizeBox(vn, bm.width, bm.height);
    evict(vn);
    decoded(vn, i);
  }, function () {
    delete vn.decoding[i];
    if (mine !== vn.epoch) return;
    vn.broken[i] = true;
    vn.problems.push('frame ' + i + ' cannot be decoded');
    if (i === 0 && vn.sizeFromFrame) sizeBox(vn, 320, 200);
    decoded(vn, i);
  });
}
function evict(vn) {
  vn.cache.forEach(function (e, k) {
    if (vn.used <= MEMORY_CAP || k === vn.shownFrame || e.bm === vn.lastBitmap) return;
    vn.cache.delete(k);
    vn.used -= e.px;
    e.bm.image.close();
  });
}
function dropFrames(vn) {
  vn.cache.forEach(function (e) { e.bm.image.close(); });
  vn.cache.clear();
  vn.used = 0; vn.decoding = {}; vn.broken = {}; vn.lastBitmap = null; vn.shownFrame = -1;
}
function decoded(vn, i) {
  if (vn.phase === 'animation' && i === frameIndex(vn)) draw(vn);
  if (i === 0 && vn.phase === 'thumbnail') schedule(vn);
}
// The current frame's neighbours and the next autoplay frames, once the current frame is in:
// decodes side by side share the cores, and the frame on screen should not wait for the others.
function preload(vn) {
  if (vn.decoding[frameIndex(vn)]) return;
  var C = columns(vn), T = tracks(vn), c = vn.col, t = vn.track;
  [[c, t], [c + 1, t], [c - 1, t], [c, t + 1], [c, t - 1], [c + 2, t]].forEach(function (p) {
    decode(vn, stepAxis(t, p[1] - t, T, true) * C + stepAxis(c, p[0] - c, C, true));
  });
}
// Whether the canvas holds the current frame's own picture, not a placeholder or an older frame.
function showsCurrentFrame(vn) {
  var f = frameIndex(vn), shown = vn.cache.get(f);
  return !vn.placeholder && !!shown && shown.bm === vn.lastBitmap && vn.shownFrame === f;
}
function frameChanged(vn, f) {
  vn.shownFrame = f;
  buildLinks(vn);
  fire(vn, 'vn:frame', { column: vn.col, track: vn.track, frame: f });
}
