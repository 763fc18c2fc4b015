// ----- Where the playheads are, and when the player next wakes ----------------------------------
// `vn` is one player's record (see create): every function here reads the time from its clock
// and its state, and asks for a display frame only while something moves.

function columns(vn) { return vn.project ? vn.project.columns : 0; }
function tracks(vn) { return vn.project ? vn.project.tracks : 0; }
function frameIndex(vn) { return vn.track * columns(vn) + vn.col; }
function levels(vn) { return zoomLevels(vn.project ? vn.project.zoomFactor : 1000); }
// Startup "none" still plays when asked to: as a loop.
function startupMode(vn) { return vn.project.startup === 0 ? 2 : vn.project.startup; }

function thumbMoves(vn) {
  if (!vn.thumb || !(vn.thumb.effects & FIELDS.thumb.scrolls) || vn.reduced) return false;
  return vn.thumbImages ? vn.thumbImages.length > 1 : !!(vn.thumbPanorama && vn.thumbPanorama.range > 0);
}
function thumbPosition(vn, now) {
  var th = vn.thumb, pan = vn.thumbPanorama;
  if (!thumbMoves(vn)) return 0;
  var looping = !!(th.effects & FIELDS.thumb.loops), p = vn.thumbTL.at(now);
  if (vn.thumbImages) return thumbAt(p, th.delayMs, vn.thumbImages.length, looping);
  return thumbAt(p, th.delayMs, looping ? pan.width : pan.range + 1, looping);
}
// The column and playing state at the clock's time.
function current(vn, now) {
  if (vn.phase !== 'animation' || !vn.playing) return { column: vn.col, playing: vn.playing };
  var c = columnAt(vn.animTL.at(now), vn.project.interval, columns(vn), startupMode(vn));
  return { column: c.column, playing: !c.done };
}
function syncTimelines(vn, now) {
  var on = vn.visible && vn.inView;
  vn.thumbTL.run(on && vn.phase === 'thumbnail' && thumbMoves(vn), now);
  vn.animTL.run(on && vn.phase === 'animation' && vn.playing, now);
}
function automaticPending(vn) { return vn.project && vn.project.info.flags & FIELDS.info.automatic && columns(vn) > 0; }
function needsFrames(vn) {
  if (!vn.visible || !vn.inView) return false;
  if (vn.phase === 'thumbnail') return thumbMoves(vn) || automaticPending(vn);
  return vn.phase === 'animation' && vn.playing;
}
// Time until the picture next changes: the next step of whatever moves.
function untilChange(vn, now) {
  if (vn.phase === 'animation') return untilStep(vn.animTL.at(now), vn.project.interval);
  return thumbMoves(vn) ? untilStep(vn.thumbTL.at(now), vn.thumb.delayMs) : DISPLAY_FRAME;
}
// One wake-up at a time, the latest asked for: a long step waits on a timer and draws on the
// display frame after it, so nothing runs in between.
function schedule(vn) {
  var mine = ++vn.wake, clock = vn.clock;
  if (!needsFrames(vn)) return;
  var wait = untilChange(vn, clock.now()), go = function () { if (mine === vn.wake) tick(vn); };
  if (wait > 2 * DISPLAY_FRAME && clock.after) clock.after(wait - DISPLAY_FRAME, function () { if (mine === vn.wake) clock.frame(go); });
  else clock.frame(go);
}
function drawnState(vn, now) {
  return vn.phase + ' ' + vn.col + ' ' + vn.track + ' ' + (vn.phase === 'thumbnail' ? thumbPosition(vn, now) : '');
}
// An automatic transition waits for frame 0 and one cycle of the thumbnail, at most a second.
function thumbCycleDone(vn, now) {
  var th = vn.project.thumb, imgs = vn.thumbImages;
  var cycle = imgs && imgs.length > 1 ? (th.effects & FIELDS.thumb.loops ? imgs.length : 2 * imgs.length - 2) * stepPeriod(th.delayMs) : 1000;
  return now - vn.shownAt >= Math.min(1000, cycle);
}
function tick(vn) {
  var now = vn.clock.now();
  if (vn.phase === 'thumbnail' && automaticPending(vn) && (vn.cache.has(0) || vn.broken[0]) && thumbCycleDone(vn, now)) {
    transition(vn);
    return;
  }
  if (vn.phase === 'animation' && vn.playing) {
    var c = current(vn, now);
    vn.col = c.column;
    if (!c.playing) { vn.playing = false; syncTimelines(vn, now); updateControls(vn); }
  }
  if (drawnState(vn, now) !== vn.lastDrawn) draw(vn);
  schedule(vn);
}
