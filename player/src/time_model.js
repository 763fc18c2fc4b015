// ----- Time model: pure functions of a playhead in milliseconds -----------------------------

var DISPLAY_FRAME = 16;   // a period shorter than this is one step per display frame

function bounce(s, n) {   // 0,1,..,n-1,n-2,..,1,0,1,...
  if (n <= 1) return 0;
  var m = s % (2 * n - 2);
  return m < n ? m : 2 * n - 2 - m;
}
function stepPeriod(period) { return Math.max(period, DISPLAY_FRAME); }
function stepsAt(p, period) { return Math.floor(p / stepPeriod(period)); }
// Time from playhead p to the next step.
function untilStep(p, period) { var q = stepPeriod(period); return q - p % q; }
// The thumbnail position at playhead p: a strip frame (snap) or a source-pixel offset.
function thumbAt(p, period, n, looping) {
  var s = stepsAt(p, period);
  return looping ? s % n : bounce(s, n);
}
// The column of autoplay at playhead p; `done` when step-through-and-stop has stopped.
function columnAt(p, interval, columns, startup) {
  var s = stepsAt(p, interval);
  if (startup === 1) return { column: Math.min(s, columns - 1), done: s >= columns - 1 };
  return { column: startup === 3 ? bounce(s, columns) : s % columns, done: false };
}
// One user step along an axis of n positions: wrapped or held at the ends.
function stepAxis(v, d, n, wrap) {
  if (n <= 0) return 0;
  return wrap ? ((v + d) % n + n) % n : clamp(v + d, 0, n - 1);
}
// Zoom levels: the factor per step, up to 8x (or one step when the factor alone passes 8).
function zoomLevels(thousandths) {
  var f = Math.max(1000, thousandths) / 1000, levels = [1];
  if (f === 1) return levels;
  for (var z = f; z <= 8 + 1e-9 || levels.length === 1; z *= f) levels.push(z);
  return levels;
}

// A playhead that advances only while running.
function timeline() {
  return {
    p0: 0, base: 0, on: false,
    at: function (now) { return this.on ? this.p0 + now - this.base : this.p0; },
    run: function (on, now) {
      if (on === this.on) return;
      if (on) this.base = now; else this.p0 = this.at(now);
      this.on = on;
    },
    set: function (p, now) { this.p0 = p; this.base = now; }
  };
}

var defaultClock = {
  now: function () { return root.performance.now(); },
  frame: function (cb) { root.requestAnimationFrame(cb); },
  after: function (ms, cb) { root.setTimeout(cb, ms); }
};
