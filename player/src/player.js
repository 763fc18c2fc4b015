// ----- One player: its record, its listeners and what a page may ask of it ---------------------
// A player is one record, `vn`, that every part of the script takes first: the box and its
// elements, the clock, the project being played and where it stands.

var players = 0;

function fire(vn, name, detail, cancelable) {
  return vn.el.dispatchEvent(new vn.win.CustomEvent(name, { detail: detail, bubbles: true, cancelable: !!cancelable }));
}

function visibilityChanged(vn) {
  vn.visible = !vn.d.hidden;
  syncTimelines(vn, vn.clock.now());
  schedule(vn);
}
function motionChanged(vn) {
  var now = vn.clock.now();
  vn.reduced = vn.motion.matches;
  if (vn.reduced && vn.playing) { vn.col = current(vn, now).column; vn.playing = false; }
  syncTimelines(vn, now);
  updateControls(vn);
  draw(vn);
  schedule(vn);
}

// Everything that reaches the player from outside; `destroy` lets go of the page's objects.
function listen(vn) {
  var el = vn.el, d = vn.d, win = vn.win, off = [];
  function on(target, type, handler, options) {
    var h = function (e) { handler(vn, e); };
    target.addEventListener(type, h, options);
    off.push(function () { target.removeEventListener(type, h, options); });
  }
  on(el, 'keydown', onKey);
  on(el, 'pointerover', writeBarSymbols);
  on(el, 'focusin', writeBarSymbols);
  on(el, 'pointerdown', onPointerDown);
  on(el, 'pointermove', onPointerMove);
  on(el, 'pointerup', onPointerUp);
  on(el, 'pointercancel', onPointerUp);
  on(el, 'wheel', onWheel, { passive: false });
  on(vn.overlay, 'focusin', function () { if (vn.playing) userInput(vn); });   // a focused link stays put
  on(el, 'dragstart', function (vn, e) { e.preventDefault(); });
  on(d, 'visibilitychange', visibilityChanged);
  on(win, 'popstate', onPopState);
  if (vn.motion && vn.motion.addEventListener) on(vn.motion, 'change', motionChanged);
  listenToControls(vn);
  var watcher = win.IntersectionObserver && new win.IntersectionObserver(function (list) {
    vn.inView = list[list.length - 1].isIntersecting;
    syncTimelines(vn, vn.clock.now());
    schedule(vn);
  });
  if (watcher) { watcher.observe(el); off.push(function () { watcher.disconnect(); }); }
  var resizer = win.ResizeObserver && new win.ResizeObserver(function () { vn.phase === 'loading' ? placeControls(vn) : draw(vn); });   // drawing places them too
  if (resizer) { resizer.observe(el); off.push(function () { resizer.disconnect(); }); }
  return function () { off.forEach(function (f) { f(); }); };
}

// What tests and the page's own scripts read of a player.
function debugState(vn) {
  var now = vn.clock.now(), c = current(vn, now), er = vn.el.getBoundingClientRect();
  return { phase: vn.phase, column: c.column, track: vn.track, columns: columns(vn), tracks: tracks(vn),
           drawn: vn.phase === 'thumbnail' || !!vn.placeholder || showsCurrentFrame(vn),
           placeholder: vn.phase === 'animation' ? vn.placeholder : null,
           playing: c.playing, thumbFrame: vn.phase === 'thumbnail' ? thumbPosition(vn, now) : null, zoom: vn.zoom,
           links: Array.prototype.map.call(vn.overlay.children, function (a) {
             var r = a.getBoundingClientRect();
             return { href: a.href, target: a.target, label: a.getAttribute('aria-label'),
                      rect: { x: r.left - er.left, y: r.top - er.top, w: r.width, h: r.height } };
           }),
           loadedBytes: vn.loaded, problems: vn.problems.slice(), project: vn.project && describe(vn.project, vn.problems) };
}

// Options: clock {now(), frame(cb), after(ms, cb)}, t1url/t2url ("url###target"), showLinks, src.
function create(el, opts) {
  opts = opts || {};
  var d = el.ownerDocument, win = d.defaultView;
  var motion = win.matchMedia ? win.matchMedia('(prefers-reduced-motion: reduce)') : null;
  var vn = { el: el, d: d, win: win, clock: opts.clock || defaultClock, id: ++players, pageProtocol: win.location.protocol,
             motion: motion, reduced: !!(motion && motion.matches), t1: clickThrough(opts.t1url), t2: clickThrough(opts.t2url),
             thumbTL: timeline(), animTL: timeline(), cache: new Map(), gen: 0, epoch: 0, url: null, firstUrl: null, sized: false,
             shownAt: 0, wake: 0, lastDrawn: '', barWritten: false, visible: !d.hidden, inView: true, drag: null, dragged: false,
             pointers: {}, pinch: null, lastTap: 0 };
  forgetProject(vn);
  addStyle(d);
  buildElements(vn);
  if (opts.showLinks) el.classList.add('vn-show');
  var stopListening, api = vn.api = {
    element: el,
    load: function (src) { return load(vn, src); },
    play: function () { setPlaying(vn, true); },
    pause: function () { setPlaying(vn, false); },
    go: function (col, track) { userInput(vn); go(vn, col, track === undefined ? vn.track : track, false); },
    zoomTo: function (z) { zoomTo(vn, z); },
    debug: function () { return debugState(vn); },
    destroy: function () {
      vn.gen++;
      forgetProject(vn);
      stopListening();
      [vn.view, vn.message, vn.start, vn.bar, vn.live, vn.progress].forEach(function (n) { n.remove(); });
    }
  };
  el.vnPlayer = api;
  if (opts.src) api.load(opts.src);   // before the listeners, so that the request goes out first
  stopListening = listen(vn);
  return api;
}
