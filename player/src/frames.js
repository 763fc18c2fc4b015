// ----- Decoding frames, nearest first, within a memory cap --------------------------------------

var MEMORY_CAP = 64 << 20;   // pixels of decoded frames kept, in bytes
// The smallest GIF: decoded once while the first request is out, since a page's first decode
// costs some 50 ms more than the ones after it, which the first frame would otherwise wait for.
var WARM_UP_IMAGE = [71, 73, 70, 56, 57, 97, 1, 0, 1, 0, 0, 0, 0, 44, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 0, 59], warmedUp = false;

function warmUpDecoder() {
  if (warmedUp || !root.createImageBitmap) return;
  warmedUp = true;
  root.createImageBitmap(new Blob([new Uint8Array(WARM_UP_IMAGE)])).then(function (bm) { bm.close(); }, function () {});
}

function bitmap(vn, i) {
  var e = vn.cache.get(i);
  if (e) { vn.cache.delete(i); vn.cache.set(i, e); return e.bm; }   // most recently used last
  decode(vn, i);
  return null;
}
function decode(vn, i) {
  var project = vn.project, mine = vn.gen;
  if (!project || vn.decoding[i] || vn.broken[i] || vn.cache.has(i) || !project.frames[i]) return;
  vn.decoding[i] = root.createImageBitmap(new Blob([project.frames[i]])).then(function (bm) {
    delete vn.decoding[i];
    if (mine !== vn.gen) { bm.close(); return; }
    var px = bm.width * bm.height * 4;
    vn.cache.set(i, { bm: bm, px: px });
    vn.used += px;
    if (i === 0 && vn.sizeFromFrame) sizeBox(vn, bm.width, bm.height);
    evict(vn);
    decoded(vn, i);
  }, function () {
    delete vn.decoding[i];
    if (mine !== vn.gen) return;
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
    e.bm.close();
  });
}
function dropFrames(vn) {
  vn.cache.forEach(function (e) { e.bm.close(); });
  vn.cache.clear();
  vn.used = 0; vn.decoding = {}; vn.broken = {}; vn.lastBitmap = null; vn.shownFrame = -1;
}
function decoded(vn, i) {
  if (vn.phase === 'animation' && i === frameIndex(vn)) draw(vn);
  if (i === 0 && vn.phase === 'thumbnail') schedule(vn);
}
// The current frame, then its neighbours, then the next autoplay frames.
function preload(vn) {
  var C = columns(vn), T = tracks(vn), c = vn.col, t = vn.track;
  [[c, t], [c + 1, t], [c - 1, t], [c, t + 1], [c, t - 1], [c + 2, t]].forEach(function (p) {
    decode(vn, stepAxis(t, p[1] - t, T, true) * C + stepAxis(c, p[0] - c, C, true));
  });
}
function frameChanged(vn, f) {
  vn.shownFrame = f;
  buildLinks(vn);
  preload(vn);
  fire(vn, 'vn:frame', { column: vn.col, track: vn.track, frame: f });
}
