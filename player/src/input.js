// ----- Input: keys, pointers and wheel move through the grid, zoom and pan ----------------------

// The visitor takes over: autoplay stops where it is.
function userInput(vn) {
  var now = vn.clock.now();
  if (vn.phase === 'animation' && vn.playing) { vn.col = current(vn, now).column; vn.playing = false; syncTimelines(vn, now); updateControls(vn); }
  vn.userMoved = true;
}
function go(vn, col, track, announce) {
  if (vn.phase !== 'animation') return;
  vn.col = clamp(col, 0, columns(vn) - 1);
  vn.track = clamp(track, 0, tracks(vn) - 1);
  draw(vn);
  if (announce) vn.live.textContent = 'Column ' + (vn.col + 1) + ' of ' + columns(vn) + ', track ' + (vn.track + 1) + ' of ' + tracks(vn);
}
function move(vn, dc, dt) {
  userInput(vn);
  go(vn, stepAxis(vn.col, dc, columns(vn), vn.project.wrapColumns), stepAxis(vn.track, dt, tracks(vn), vn.project.wrapTracks), true);
}
function setPlaying(vn, on) {
  if (vn.phase === 'thumbnail') { if (on) transition(vn); return; }
  if (vn.phase !== 'animation') return;
  var now = vn.clock.now();
  if (on && !vn.playing) {
    if (startupMode(vn) === 1 && vn.col >= columns(vn) - 1) vn.col = 0;
    vn.animTL.set(vn.col * stepPeriod(vn.project.interval), now);
    vn.playing = columns(vn) > 1;
  } else if (!on && vn.playing) {
    vn.col = current(vn, now).column;
    vn.playing = false;
  }
  syncTimelines(vn, now);
  updateControls(vn);
  draw(vn);
  schedule(vn);
}
function zoomTo(vn, z, px, py) {
  var L = levels(vn), b = box(vn);
  z = clamp(z, 1, L[L.length - 1]);
  if (px === undefined) { px = b.w / 2; py = b.h / 2; }
  var k = z / vn.zoom;
  vn.panX = px - b.w / 2 - (px - b.w / 2 - vn.panX) * k;
  vn.panY = py - b.h / 2 - (py - b.h / 2 - vn.panY) * k;
  vn.zoom = z;
  pan(vn, 0, 0);
}
function zoomStep(vn, dir, px, py) {
  var L = levels(vn), i = 0;
  while (i < L.length - 1 && L[i] < vn.zoom - 1e-6) i++;
  zoomTo(vn, L[clamp(i + dir, 0, L.length - 1)], px, py);
}
function pan(vn, dx, dy) {   // keeps the zoomed picture over the box
  var bm = vn.lastBitmap, b = box(vn);
  if (!bm) return;
  var r = fit(bm.width, bm.height, b.w, b.h), mx = Math.max(0, (r.w * vn.zoom - b.w) / 2), my = Math.max(0, (r.h * vn.zoom - b.h) / 2);
  vn.panX = clamp(vn.panX + dx, -mx, mx);
  vn.panY = clamp(vn.panY + dy, -my, my);
  draw(vn);
}
function onKey(vn, e) {
  var k = e.key, el = vn.el, handled = true;
  // Keys work wherever the focus is inside the player; Enter and Space still press its own
  // buttons and follow its links.
  if (!el.contains(e.target) || e.altKey || e.ctrlKey || e.metaKey) return;
  if (e.target !== el && e.target.closest('a,button') && (k === 'Enter' || k === ' ')) return;
  if (vn.phase === 'thumbnail') {
    if (k === 'Enter' || k === ' ') transition(vn); else return;
    e.preventDefault();
    return;
  }
  if (vn.phase !== 'animation') return;
  var C = columns(vn), T = tracks(vn), shiftPan = e.shiftKey && vn.zoom > 1;
  if (k === 'ArrowLeft') shiftPan ? pan(vn, 20, 0) : move(vn, -1, 0);
  else if (k === 'ArrowRight') shiftPan ? pan(vn, -20, 0) : move(vn, 1, 0);
  else if (k === 'ArrowUp') shiftPan ? pan(vn, 0, 20) : move(vn, 0, -1);
  else if (k === 'ArrowDown') shiftPan ? pan(vn, 0, -20) : move(vn, 0, 1);
  else if (k === 'Home') { userInput(vn); go(vn, 0, vn.track, true); }
  else if (k === 'End') { userInput(vn); go(vn, C - 1, vn.track, true); }
  else if (k === 'PageUp') { userInput(vn); go(vn, vn.col, 0, true); }
  else if (k === 'PageDown') { userInput(vn); go(vn, vn.col, T - 1, true); }
  else if (k === ' ' || k === 'k' || k === 'K') setPlaying(vn, !vn.playing);
  else if (k === '+' || k === '=') zoomStep(vn, 1);
  else if (k === '-' || k === '\u2212') zoomStep(vn, -1);
  else if (k === '0') zoomTo(vn, 1);
  else if (k === 'Escape') { if (vn.d.fullscreenElement === el) vn.d.exitFullscreen(); zoomTo(vn, 1); }
  else handled = false;
  if (handled) e.preventDefault();
}
function onPointerDown(vn, e) {
  if (e.target.closest('button') || (e.pointerType === 'mouse' && e.button !== 0)) return;
  var onLink = !!e.target.closest('a'), pointers = vn.pointers;
  vn.dragged = false;
  pointers[e.pointerId] = { x: e.clientX, y: e.clientY };
  // On a link the pointer is taken only once it moves, so that a still click follows the link.
  if (!onLink) capture(vn, e.pointerId);
  var ids = Object.keys(pointers);
  if (ids.length === 2) {
    var a = pointers[ids[0]], b = pointers[ids[1]];
    vn.pinch = { dist: Math.hypot(a.x - b.x, a.y - b.y) || 1, zoom: vn.zoom };
    vn.drag = null;
    return;
  }
  vn.drag = { x: e.clientX, y: e.clientY, col: vn.col, track: vn.track, panX: vn.panX, panY: vn.panY, moved: false, onLink: onLink };
}
function onPointerMove(vn, e) {
  var pointers = vn.pointers, drag = vn.drag;
  if (!pointers[e.pointerId]) return;
  pointers[e.pointerId] = { x: e.clientX, y: e.clientY };
  if (vn.pinch) {
    var ids = Object.keys(pointers), a = pointers[ids[0]], b = pointers[ids[1]];
    if (b && vn.phase === 'animation') zoomTo(vn, vn.pinch.zoom * Math.hypot(a.x - b.x, a.y - b.y) / vn.pinch.dist);
    return;
  }
  if (!drag) return;
  var dx = e.clientX - drag.x, dy = e.clientY - drag.y;
  if (!drag.moved && Math.hypot(dx, dy) < 5) return;   // smaller moves are a click
  if (!drag.moved && drag.onLink) capture(vn, e.pointerId);
  drag.moved = vn.dragged = true;
  if (vn.phase !== 'animation') return;
  userInput(vn);
  if (vn.zoom > 1) { vn.panX = drag.panX; vn.panY = drag.panY; pan(vn, dx, dy); return; }
  // Dragging across the whole box passes every column once; every track likewise.
  var bx = box(vn), perCol = Math.max(4, bx.w / columns(vn)), perTrack = Math.max(8, bx.h / tracks(vn));
  go(vn, stepAxis(drag.col, Math.trunc(dx / perCol), columns(vn), vn.project.wrapColumns),
     stepAxis(drag.track, Math.trunc(dy / perTrack), tracks(vn), vn.project.wrapTracks), false);
}
function onPointerUp(vn, e) {
  if (!vn.pointers[e.pointerId]) return;
  delete vn.pointers[e.pointerId];
  if (vn.pinch) { if (!Object.keys(vn.pointers).length) vn.pinch = null; return; }
  var was = vn.drag, now = vn.clock.now();
  vn.drag = null;
  if (!was || was.moved || was.onLink) return;
  if (e.pointerType === 'touch' && vn.phase === 'animation' && now - vn.lastTap < 300 && levels(vn).length > 1) {
    var L = levels(vn), r = vn.el.getBoundingClientRect();
    vn.lastTap = 0;
    vn.zoom >= L[L.length - 1] ? zoomTo(vn, 1) : zoomStep(vn, 1, e.clientX - r.left, e.clientY - r.top);
    return;
  }
  vn.lastTap = now;
  if (vn.phase === 'thumbnail') {
    if (vn.project && vn.project.info.flags & FIELDS.info.automatic && vn.t1) openThrough(vn, vn.t1); else transition(vn);
  } else if (vn.phase === 'animation' && vn.t2) openThrough(vn, vn.t2);
}
function capture(vn, pointer) {
  try { vn.el.setPointerCapture(pointer); } catch (err) { /* synthetic pointers have no capture */ }
}
function onWheel(vn, e) {
  if (!(e.ctrlKey || e.metaKey) || vn.phase !== 'animation' || levels(vn).length < 2) return;   // page scroll stays the page's
  e.preventDefault();
  var r = vn.el.getBoundingClientRect();
  zoomStep(vn, e.deltaY < 0 ? 1 : -1, e.clientX - r.left, e.clientY - r.top);
}
