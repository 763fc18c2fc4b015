// ----- Phases: loading, then the thumbnail, then the animation; or a box that says why not ------

function setLabels(vn) {
  var i = vn.project.info, name = i.title || 'Untitled project';
  vn.el.setAttribute('aria-label', name);
  vn.canvas.setAttribute('aria-label', i.description ? name + ' \u2014 ' + i.description : name);
  vn.canvas.textContent = vn.canvas.getAttribute('aria-label');
}
function showThumbnail(vn) {
  var th = vn.thumb, mine = vn.epoch, T = FIELDS.thumb;
  if (!th || vn.thumbStarted) return;
  vn.thumbStarted = true;
  root.createImageBitmap(new Blob([th.data])).then(function (img) {
    if (mine !== vn.epoch) return img.close();
    var n = th.effects & T.snaps ? Math.max(1, th.frames) : 0, fw = n ? Math.floor(img.width / n) : 0;
    if (n && fw >= 1) {
      // Each strip frame is cut out once: drawing a sub-rectangle of the strip would smear
      // the neighbouring frame into the edge when scaled.
      return Promise.all(Array.apply(null, Array(n)).map(function (_, k) {
        return root.createImageBitmap(img, k * fw, 0, fw, img.height);
      })).then(function (list) { if (mine === vn.epoch) vn.thumbImages = list; thumbShown(vn); });
    }
    var b = box(vn), visibleWidth = b.w * img.height / b.h;
    vn.thumbPanorama = { image: img, width: img.width, range: Math.max(0, Math.floor(img.width - visibleWidth)), looping: !!(th.effects & T.loops) };
    thumbShown(vn);
  }, function () {
    if (mine !== vn.epoch) return;
    vn.problems.push('the thumbnail cannot be decoded');
    vn.wantAnimation = true;
    if (vn.project) enterAnimation(vn);
  });
}
function thumbShown(vn) {
  if (vn.phase !== 'loading' || vn.wantAnimation) return;
  var now = vn.clock.now();
  vn.phase = 'thumbnail';
  vn.shownAt = now;
  vn.thumbTL.set(0, now);
  writeMessage(vn.message, []);
  updateControls(vn);
  syncTimelines(vn, now);
  draw(vn);
  schedule(vn);
}
function transition(vn) {
  if (vn.phase === 'animation') return;
  if (!vn.project) { vn.wantAnimation = true; updateControls(vn); return; }
  if (!columns(vn)) return;
  fire(vn, 'vn:transition', {});
  enterAnimation(vn);
}
function enterAnimation(vn) {
  var now = vn.clock.now();
  vn.wantAnimation = false;
  if (!columns(vn)) { nothingToPlay(vn); return; }
  vn.phase = 'animation';
  vn.col = 0; vn.track = 0;
  vn.zoom = 1; vn.panX = vn.panY = 0;   // the animation starts at the whole picture
  vn.shownFrame = -1;
  vn.playing = vn.project.startup !== 0 && !vn.reduced && columns(vn) > 1;
  vn.animTL.set(0, now);
  writeMessage(vn.message, []);
  syncTimelines(vn, now);
  updateControls(vn);
  draw(vn);
  schedule(vn);
}
// Frames play as they arrive: the project is taken up once its first frame is in whole, and
// again whenever more frames are; the end of the file settles it.
function arrived(vn, final) {
  var before = vn.project ? vn.project.frames.length : 0, p = buildProject(vn.parse);
  if (!final && p.frames.length === before) return;
  vn.project = p;
  p.loading = !final;
  if (!before && (final || p.frames.length)) begin(vn);
  // A frame on screen stays as it is (drawing it again costs a whole picture's conversion, for
  // every piece that brings a frame); only its neighbours may have come.
  else if (vn.phase === 'animation') showsCurrentFrame(vn) ? preload(vn) : draw(vn);
  if (final) finish(vn);
}
function begin(vn) {
  var el = vn.el, info = vn.project.info;
  vn.thumb = vn.project.thumb;
  // Note: a box the page did not size takes the stored size; without one (a first frame the
  // tool could not decode stores 0) the first frame's size, else 320 x 200.
  if (!vn.sized && !el.style.width && !el.style.height) {
    if (info.width && info.height) sizeBox(vn, info.width, info.height);
    else vn.sizeFromFrame = true;
  }
  vn.sized = true;
  setLabels(vn);
  el.style.touchAction = tracks(vn) === 1 && levels(vn).length === 1 ? 'pan-y' : 'none';
  if (!columns(vn)) return;
  decode(vn, 0);
  if (vn.thumb && !vn.wantAnimation) {
    if (vn.phase === 'thumbnail') { updateControls(vn); schedule(vn); } else showThumbnail(vn);
  } else {
    enterAnimation(vn);
  }
}
function finish(vn) {
  vn.problems = vn.parse.problems.concat(vn.problems);
  vn.progress.hidden = true;
  fire(vn, 'vn:ready', describe(vn.project, vn.problems));
  if (!columns(vn)) nothingToPlay(vn);
}
function nothingToPlay(vn) {
  vn.phase = 'empty';
  vn.wantAnimation = false;
  updateControls(vn);
  draw(vn);
  writeMessage(vn.message, [nothingToPlayMessage(vn.project, vn.parse.problems.length)]);
}
function percent(vn) { return vn.total ? Math.min(99, Math.floor(100 * vn.loaded / vn.total)) + '%' : ''; }
function sizeBox(vn, w, h) {
  vn.sizeFromFrame = false;
  vn.el.style.width = w + 'px';
  vn.el.style.aspectRatio = w + '/' + h;
}
function failed(vn, parts, what) {
  vn.phase = 'error';
  vn.progress.hidden = true;
  writeMessage(vn.message, parts);
  vn.problems.push(what);
  fire(vn, 'vn:error', { message: what });
}
