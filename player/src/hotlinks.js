// ----- Hotlinks: real links over the picture, in percent of the drawn frame ---------------------

function holds(h, f) { return h.ranges.every(function (r) { return r[0] <= f && f <= r[1]; }); }

// Where a hotlink leads and how it is named, or null when its action leads nowhere we allow.
function hotlinkTarget(vn, h) {
  var a = h.action, A = FIELDS.action, base = vn.d.baseURI;
  if (a.code === A.linkHtml) {
    var href = safeUrl(a.url, base, vn.pageProtocol);
    if (!href) { vn.problems.push('hotlink ' + h.id + ': refused the address ' + a.url); return null; }
    var target = a.target || '_blank', u = new URL(href);
    return { href: href, target: target, label: 'Link: ' + (u.host + u.pathname || href) + (target === '_blank' ? ' (opens in new window)' : '') };
  }
  if (a.code !== A.replaceFile || !a.file) return null;
  var file = projectUrl(a.file, vn.url || base, vn.pageProtocol);
  if (!file) { vn.problems.push('hotlink ' + h.id + ': refused the project address ' + a.file); return null; }
  return { href: file, label: 'Open project: ' + lastSegment(a.file) };
}

// Updated in place: a link that holds on the next frame too keeps its element, and with it
// the keyboard focus.
function buildLinks(vn) {
  var wanted = {}, f = frameIndex(vn);
  if (vn.phase === 'animation') vn.project.hotlinks.forEach(function (h, i) {
    if (!h.action || h.action.code === FIELDS.action.playAudio || !holds(h, f)) return;
    var to = hotlinkTarget(vn, h);
    if (to) h.rects.forEach(function (r, k) {
      if (r[2] <= r[0] || r[3] <= r[1]) return;
      var key = i + ':' + k;
      wanted[key] = true;
      if (!vn.anchors[key]) vn.anchors[key] = hotlink(vn, h, i, r, to);
    });
  });
  for (var key in vn.anchors) if (!wanted[key]) { vn.anchors[key].remove(); delete vn.anchors[key]; }
}
function hotlink(vn, h, i, r, to) {
  var anchor = link(vn.overlay, to.href, to.target), a = h.action;
  anchor.setAttribute('aria-label', to.label);
  anchor.draggable = false;   // a drag over a link moves the animation, never the link
  var s = anchor.style;
  s.left = r[0] / 100 + '%'; s.top = r[1] / 100 + '%';
  s.width = (r[2] - r[0]) / 100 + '%'; s.height = (r[3] - r[1]) / 100 + '%';
  s.zIndex = vn.project.hotlinks.length - i;   // where hotlinks overlap the earlier one wins
  anchor.addEventListener('click', function (e) {
    if (vn.dragged || !fire(vn, 'vn:hotlink', { id: h.id, href: to.href, target: to.target || null, action: a.code }, true)) { e.preventDefault(); return; }
    if (a.code === FIELDS.action.replaceFile) { e.preventDefault(); replaceProject(vn, to.href); }
  });
  return anchor;
}
function replaceProject(vn, href) {
  vn.win.history.pushState({ vnPlayer: vn.id, url: href }, '', '#zpk=' + encodeURIComponent(lastSegment(href)));
  load(vn, href);
  vn.el.focus({ preventScroll: true });   // the link that had the focus is gone with its project
}
function onPopState(vn, e) {
  var s = e.state;
  if (s && s.vnPlayer === vn.id) load(vn, s.url);
  else if (!s && vn.firstUrl && vn.url !== vn.firstUrl) load(vn, vn.firstUrl);
}
// A click-through parameter of the page: followed as the visitor's own click on a link.
function openThrough(vn, through) {
  var href = safeUrl(through.url, vn.d.baseURI, vn.pageProtocol);
  if (!href) return;
  var a = link(vn.el, href, through.target);
  a.click();
  vn.el.removeChild(a);
}
