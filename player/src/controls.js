// ----- The box's elements and buttons -----------------------------------------------------------

// The canvas and its links (clipped to the box), the message, the Play button, the bar (play,
// zoom, full screen; it may sit below a small box), the live region and the progress bar.
function buildElements(vn) {
  var el = vn.el;
  el.classList.add('vn-player');
  el.tabIndex = 0;
  el.setAttribute('role', 'group');
  el.setAttribute('aria-roledescription', 'interactive image sequence');
  vn.view = make('div', el, 'vn-view');
  vn.canvas = make('canvas', vn.view, '', { role: 'img', 'aria-label': 'Loading' });
  vn.ctx = vn.canvas.getContext('2d');
  vn.overlay = make('div', vn.view, 'vn-links');
  vn.message = make('div', el, 'vn-msg');
  vn.start = make('button', el, 'vn-start', { type: 'button', 'aria-label': 'Play animation' });
  vn.start.textContent = '\u25B6 Play';
  vn.start.hidden = true;
  vn.bar = make('div', el, 'vn-bar');
  vn.playButton = make('button', vn.bar, '', { type: 'button', 'aria-label': 'Play' });
  vn.outButton = make('button', vn.bar, '', { type: 'button', 'aria-label': 'Zoom out' });
  vn.inButton = make('button', vn.bar, '', { type: 'button', 'aria-label': 'Zoom in' });
  vn.fullButton = make('button', vn.bar, '', { type: 'button', 'aria-label': 'Full screen' });
  vn.live = make('div', el, 'vn-live', { 'aria-live': 'polite' });
  vn.progress = make('div', el, 'vn-progress');
}

// The bar shows only under the pointer or the focus; its symbols are written when either first
// comes. Written at once they would cost the page's first layout the search through the fallback
// fonts, which the first frame waits on. The buttons are named by their labels all along.
function writeBarSymbols(vn) {
  if (vn.barWritten) return;
  vn.barWritten = true;
  vn.outButton.textContent = '\u2212';
  vn.inButton.textContent = '+';
  vn.fullButton.textContent = '\u25A1';
  updateControls(vn);
}

function updateControls(vn) {
  var playing = vn.phase === 'animation' && vn.playing, project = vn.project, start = vn.start, d = vn.d;
  if (vn.barWritten) vn.playButton.textContent = playing ? '\u275A\u275A' : '\u25B6';
  vn.playButton.setAttribute('aria-label', playing ? 'Pause' : 'Play');
  var waiting = vn.wantAnimation && !project, focused = d.activeElement === start;
  // Zoom acts on the animation only, so its buttons show only there.
  vn.outButton.hidden = vn.inButton.hidden = !(vn.phase === 'animation' && levels(vn).length > 1);
  start.hidden = !(vn.phase === 'thumbnail' && !(project && project.info.flags & FIELDS.info.automatic)) && !waiting &&
                 !(vn.phase === 'animation' && vn.reduced && !vn.playing && !vn.userMoved && project.startup !== 0);
  // Play pressed before the frames are in: the button says it will start, and how far along.
  start.textContent = waiting ? 'Starting\u2026 ' + percent(vn) : '\u25B6 Play';
  start.setAttribute('aria-label', waiting ? 'The animation starts when its frames have arrived' : 'Play animation');
  if (start.hidden && focused) vn.el.focus({ preventScroll: true });   // keys keep working once it is gone
}

function listenToControls(vn) {
  var d = vn.d;
  vn.start.addEventListener('click', function () {
    vn.phase === 'thumbnail' || vn.phase === 'loading' ? transition(vn) : setPlaying(vn, true);
  });
  vn.playButton.addEventListener('click', function () { setPlaying(vn, !(vn.phase === 'animation' && vn.playing)); });
  vn.inButton.addEventListener('click', function () { zoomStep(vn, 1); });
  vn.outButton.addEventListener('click', function () { zoomStep(vn, -1); });
  vn.fullButton.addEventListener('click', function () { d.fullscreenElement ? d.exitFullscreen() : vn.el.requestFullscreen && vn.el.requestFullscreen(); });
}
