/*! vnplayer.js 1.0 - plays Qor Varnelio projects (.zpk) in a canvas; no dependencies */
(function (root) {
  'use strict';
  var doc = root.document;

  // ----- Reading the project file -------------------------------------------------------------
  // Records follow one another with no file header; every number is big-endian. The stored
  // positions are never trusted: we walk the records in order and stop at the first one that
  // cannot be framed, keeping what was read.

  var HEAD = 12, ANIMATION = 0x66, MEMORY_CAP = 64 << 20;

  function u16(b, i) { return (b[i] << 8) | b[i + 1]; }
  function u32(b, i) { return b[i] * 16777216 + ((b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]); }

  // UTF-8 when the bytes are valid UTF-8 (the tool writes UTF-8), else Windows-1252.
  function text(bytes) {
    var end = bytes.indexOf(0);
    if (end >= 0) bytes = bytes.subarray(0, end);
    try { return new TextDecoder('utf-8', { fatal: true }).decode(bytes); } catch (e) {
      return new TextDecoder('windows-1252').decode(bytes);
    }
  }

  // Bytes the file information needs as far as the bytes in hand tell: its texts, then each
  // directory entry (24 bytes, 88 when it carries a name).
  function infoBytes(b, at, len) {
    if (len - at < 40) return 40;
    var n = 40 + u16(b, at + 26) + b[at + 25] + u16(b, at + 28) + u16(b, at + 30);
    for (var i = 0; i < b[at + 24]; i++) {
      if (at + n + 24 > len) return n + 24;
      n += b[at + n + 6] & 1 ? 88 : 24;
    }
    return n;
  }

  function readInfo(b, at) {
    var p = at + 40, texts = [u16(b, at + 26), b[at + 25], u16(b, at + 28), u16(b, at + 30)].map(function (n) {
      var t = text(b.subarray(p, p + n));
      p += n;
      return t;
    });
    return { version: u16(b, at + 4), flags: u32(b, at + 12), width: u16(b, at + 20), height: u16(b, at + 22),
             title: texts[0], author: texts[1], copyright: texts[2], description: texts[3], fileLength: u32(b, at + 32) };
  }

  function newParse() {
    return { at: 0, info: null, thumb: null, media: [], growing: null, hotlinks: [], actions: [], skipped: 0, problems: [], done: false };
  }

  // The media record still arriving: its frames that are in whole can play before the rest.
  function partialMedia(b, at, len) {
    return len - at >= 20 ? { type: b[at + 4], id: b[at + 5], subtype: b[at + 6], data: b.subarray(at + 20, len), cut: true } : null;
  }

  // Takes every whole record from s.at on. A record that does not fit yet waits for more bytes;
  // when `final`, it is listed as a problem and reading ends there.
  function parseSome(s, b, len, final) {
    function stop(what) { s.problems.push('record at byte ' + s.at + ': ' + what); s.done = true; }
    s.growing = null;
    while (!s.done && len - s.at >= HEAD) {
      var at = s.at, left = len - at, kind = b[at + 7] & 15, size = u32(b, at + 8);
      var framed = kind === 0 || kind === 6, min = kind === 1 ? 20 : HEAD;
      var need = kind === 0 ? infoBytes(b, at, len) : kind === 6 ? (left >= 20 ? 20 + u32(b, at + 16) : 20) : size;
      if (!framed && size < min) { stop('kind ' + kind + ' with record_size ' + size + ' below its ' + min + '-byte header'); break; }
      if (need > left) {
        s.growing = kind === 1 ? partialMedia(b, at, len) : null;
        if (!final) break;
        stop('kind ' + kind + ' needs ' + need + ' bytes, ' + left + ' left');
        // A download cut inside the media data still holds the frames that arrived whole.
        if (s.growing) s.media.push(s.growing);
        s.growing = null;
        break;
      }
      var body = b.subarray(at, at + need);
      if (kind === 0) s.info = readInfo(b, at);
      else if (kind === 6) s.thumb = { type: b[at + 4], effects: b[at + 5], delayCode: b[at + 6], frames: u16(b, at + 12), data: body.subarray(20) };
      else if (kind === 1) s.media.push({ type: b[at + 4], id: b[at + 5], subtype: b[at + 6], data: body.subarray(20) });
      else if (kind === 4) s.hotlinks.push({ id: b[at + 6], data: body.subarray(HEAD) });
      else if (kind === 3) s.actions.push(body.subarray(HEAD));
      else s.skipped++;
      s.at += need;
    }
    if (final && !s.done) {
      if (len > s.at) s.problems.push(len - s.at + ' stray bytes after the last record');
      s.done = true;
    }
  }

  // Items that say their own size: an item whose head does not fit ends the walk, one claiming
  // more than is left is cut there, one claiming less than its head counts as its head.
  function items(data, head, sizeAt, wide) {
    var out = [], at = 0;
    while (data.length - at >= head) {
      var size = Math.max(head, Math.min(wide ? u32(data, at + sizeAt) + head : u16(data, at + sizeAt), data.length - at));
      out.push(data.subarray(at, at + size));
      at += size;
    }
    return out;
  }

  function actionOf(item) {
    // Note: actions with the optional block or element list (flags 0x40, 0x20) or a non-zero
    // first byte are not the tool's; we leave them alone as its editor does.
    if (item[0] !== 0 || u16(item, 2) & 0x60) return null;
    var code = item[1], t = item.subarray(12, 12 + (item.length >= 12 ? u16(item, 10) : 0)), a = { code: code };
    if (code === 2 && t.length >= 2) {
      var n = Math.min(u16(t, 0), t.length - 2);
      a.target = text(t.subarray(2, 2 + n));
      a.url = text(t.subarray(2 + n));
    } else {
      a.file = text(t);
    }
    return a;
  }

  function clamp(v, lo, hi) { return v < lo ? lo : v > hi ? hi : v; }

  function hotlinksOf(s, mediaId) {
    var actions = {}, list = [];
    s.actions.forEach(function (data) {
      items(data, 10, 4).forEach(function (item) {
        var id = item.length >= 10 ? u32(item, 6) : -1;
        if (!(id in actions)) actions[id] = actionOf(item);
      });
    });
    s.hotlinks.forEach(function (table) {
      if (table.id !== mediaId) return;
      items(table.data, 8, 2).forEach(function (item) {
        var h = { id: u32(item, 4), ranges: [], rects: [], action: actions[u32(item, 4)] || null };
        for (var e = 8, k = 0; k < item[1] && e + 10 <= item.length; k++, e += 10) {
          if (u16(item, e) & 1) {
            var r = [u16(item, e + 2), u16(item, e + 4), u16(item, e + 6), u16(item, e + 8)].map(function (v) { return clamp(v, 0, 10000); });
            h.rects.push(r);
          } else {
            h.ranges.push([u32(item, e + 2), u32(item, e + 6)]);
          }
        }
        list.push(h);
      });
    });
    return list;
  }

  // No thumbnail record, or one without data, is no thumbnail.
  function thumbOf(th) {
    return th && th.data.length ? { effects: th.effects, frames: th.frames, data: th.data,
                                    delayMs: th.delayCode ? 16 * Math.pow(2, th.delayCode) : 0 } : null;
  }

  // What a parse gives the player: the playing media item as a grid, its settings (defaults as
  // the options dialog has them), thumbnail and hotlinks.
  function buildProject(s) {
    var ids = {}, order = [];
    s.media.concat(s.growing || []).forEach(function (m) {
      var e = ids[m.id];
      if (!e) { e = ids[m.id] = {}; order.push(e); }
      if (!e[m.subtype]) e[m.subtype] = m;   // the first of each subtype, as the tool finds it
    });
    // Note: the animation plays when it has data; else the first media item that has some.
    var pick = ids[ANIMATION] && ids[ANIMATION][0] ? ids[ANIMATION] : order.filter(function (e) { return e[0]; })[0];
    var data = pick && pick[0], frames = [];
    if (data && data.type >> 4 === 3) frames = items(data.data, 8, 4, true).filter(function (f) { return !data.cut || f.length === u32(f, 4) + 8; })
      .map(function (f) { return f.subarray(8); });
    else if (data && !data.cut) frames = [data.data];
    var p = { info: s.info || { version: 10, flags: 0, width: 320, height: 200, title: 'untitled', author: '', copyright: '', description: '' },
              mediaId: data ? data.id : ANIMATION, frames: frames, storedTracks: 0,
              wrapColumns: false, wrapTracks: false, startup: 2, interval: 1000, zoomFactor: 1500 };
    var layout = pick && pick[1] && pick[1].data;
    if (layout && layout.length >= 11) p.storedTracks = u16(layout, 9);
    // A cut frame list: the layout's image count says how many frames should have come.
    p.expectedFrames = data && data.cut ? clamp(layout && layout.length >= 5 ? u32(layout, 1) : 0, frames.length, frames.length + 65535) : frames.length;
    if (pick && pick[2]) items(pick[2].data, 4, 2).forEach(function (it) {
      var key = u16(it, 0);
      if (key === 0 && it.length >= 6) { p.wrapColumns = !!it[4]; p.wrapTracks = !!it[5]; }
      if (key === 1 && it.length >= 10) { p.startup = u16(it, 4); p.interval = u32(it, 6); }
      if (key === 2 && it.length >= 8) p.zoomFactor = u32(it, 4);
    });
    // Note: no tracks, or more tracks than frames, plays as one track.
    var t = p.storedTracks, n = p.expectedFrames;
    p.tracks = t >= 1 && t <= n ? t : 1;
    p.columns = frames.length ? Math.floor(n / p.tracks) : 0;
    p.thumb = thumbOf(s.thumb);
    p.hotlinks = hotlinksOf(s, p.mediaId);
    p.skipped = s.skipped;
    return p;
  }

  // A plain description of a parse, for tests and for comparing with `zpk info --json`.
  function describe(p, problems) {
    var i = p.info, th = p.thumb;
    return { title: i.title, author: i.author, copyright: i.copyright, description: i.description,
             width: i.width, height: i.height, automatic: !!(i.flags & 1), mediaId: p.mediaId,
             frames: p.frames.length, expectedFrames: p.expectedFrames, storedTracks: p.storedTracks, tracks: p.tracks, columns: p.columns,
             wrapColumns: p.wrapColumns, wrapTracks: p.wrapTracks, startup: p.startup, interval: p.interval,
             zoomFactor: p.zoomFactor, skipped: p.skipped, problems: problems.slice(),
             thumbnail: th && { effects: th.effects, frames: th.frames, delayMs: th.delayMs, bytes: th.data.length },
             hotlinks: p.hotlinks.map(function (h) { return { id: h.id, ranges: h.ranges, rects: h.rects, action: h.action }; }) };
  }

  // `chunk` feeds the bytes in pieces of that size, as a download would bring them.
  function parse(bytes, chunk) {
    var b = bytes instanceof Uint8Array ? bytes : new Uint8Array(bytes), s = newParse(), end = 0;
    do {
      end = Math.min(b.length, end + (chunk || b.length));
      parseSome(s, b, end, end === b.length);
    } while (end < b.length);
    return describe(buildProject(s), s.problems);
  }

  // ----- Time model: pure functions of a playhead in milliseconds -----------------------------

  var DISPLAY_FRAME = 16;   // a period shorter than this is one step per display frame

  function bounce(s, n) {   // 0,1,..,n-1,n-2,..,1,0,1,...
    if (n <= 1) return 0;
    var m = s % (2 * n - 2);
    return m < n ? m : 2 * n - 2 - m;
  }
  function stepsAt(p, period) { return Math.floor(p / Math.max(period, DISPLAY_FRAME)); }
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
  // Links may lead to web pages and mail; script-bearing and local-data schemes are refused
  // (file: only from a page that is itself on disk).
  function safeUrl(url, base, pageProtocol) {
    var u;
    try { u = new URL(url, base); } catch (e) { return null; }
    var p = u.protocol;
    return p === 'http:' || p === 'https:' || p === 'mailto:' || (p === 'file:' && pageProtocol === 'file:') ? u.href : null;
  }
  // Where the player may fetch a project from: the web, or the disk when the page is on disk.
  function fetchable(href, pageProtocol) {
    return /^https?:/i.test(href) || (/^file:/i.test(href) && pageProtocol === 'file:');
  }
  // The project a replace-file hotlink names: an http(s) URL, or an address relative to the
  // project holding the hotlink. Any other scheme is refused.
  function projectUrl(ref, base, pageProtocol) {
    var u, absolute = true;
    try { new URL(ref); } catch (e) { absolute = false; }
    try { u = new URL(ref, base); } catch (e) { return null; }
    return /^https?:$/.test(u.protocol) || (!absolute && fetchable(u.href, pageProtocol)) ? u.href : null;
  }
  // What a visitor reads when the project cannot be read; its name links to it when it is an
  // address the player would fetch.
  function loadFailure(href, pageProtocol, reason) {
    var name = lastSegment(href), named = fetchable(href, pageProtocol) ? { href: href, text: name } : name;
    if (reason === 'disk') {
      return ['This page was opened from disk and cannot read ', named,
              '. Open it through a web server, or publish the project again so that its .zpk.js file lies beside it.'];
    }
    return ['The project ', named, ' cannot be read' + (reason ? ' (' + reason + ').' : '.')];
  }
  // Every link the player makes: the opened page gets no handle on this one, whatever the target.
  function link(parent, href, target) {
    var a = make('a', parent, '', { href: href, rel: 'noopener noreferrer' });
    if (target) a.setAttribute('target', target);
    return a;
  }
  // A message in words, built node by node: strings are text, {href, text} a link.
  function writeMessage(box, parts) {
    box.textContent = '';
    box.hidden = !parts.length;
    if (!parts.length) return;
    var p = make('p', box, '');
    parts.forEach(function (part) {
      if (typeof part === 'string') p.appendChild(box.ownerDocument.createTextNode(part));
      else link(p, part.href, null).textContent = part.text;
    });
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

  // ----- The player ------------------------------------------------------------------------------

  var CSS = ':where(.vn-player){position:relative;display:inline-block;vertical-align:top;overflow:hidden;background:#000;' +
    'max-width:100%;user-select:none;-webkit-user-select:none;outline-offset:2px}' +
    '.vn-view{position:absolute;left:0;top:0;right:0;bottom:0;overflow:hidden}' +
    '.vn-player canvas{position:absolute;left:0;top:0;width:100%;height:100%}' +
    '.vn-links{position:absolute}.vn-links a{position:absolute;display:block;cursor:pointer}' +
    '.vn-links a:hover,.vn-links a:focus-visible,.vn-show .vn-links a{outline:2px solid #fc0;outline-offset:-2px}' +
    '.vn-bar{position:absolute;right:4px;bottom:4px;display:flex;gap:4px;opacity:0}' +
    '.vn-player:hover .vn-bar,.vn-player:focus-within .vn-bar{opacity:1}' +
    '.vn-player.vn-small{overflow:visible;margin-bottom:36px}.vn-small .vn-bar{top:100%;bottom:auto;right:0;margin-top:4px}' +
    '.vn-bar button,.vn-start{min-width:28px;min-height:28px;font:14px/1 sans-serif;color:#fff;' +
    'background:rgba(0,0,0,.65);border:1px solid #fff;border-radius:4px;cursor:pointer}' +
    '.vn-start{position:absolute;left:6px;bottom:6px;padding:4px 12px}' +
    // A message is one block of text, centred, scrolling rather than cut off in a small box.
    '.vn-msg{position:absolute;left:0;top:0;right:0;bottom:0;display:flex;overflow:auto;padding:8px;color:#fff;' +
    'background:rgba(0,0,0,.7);font:14px/1.4 sans-serif}.vn-msg p{margin:auto;text-align:center;overflow-wrap:anywhere}' +
    '.vn-msg[hidden]{display:none}.vn-msg a{color:#9cf}.vn-small .vn-msg{padding:2px;font-size:11px}' +
    '.vn-live{position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0)}' +
    '.vn-progress{position:absolute;left:0;bottom:0;height:3px;background:#4af}' +
    '@media (forced-colors:active){.vn-links a:focus-visible,.vn-links a:hover{outline-color:Highlight}}';

  var players = 0;

  function addStyle(d) {
    if (d.getElementById('vn-style')) return;
    var st = d.createElement('style');
    st.id = 'vn-style';
    st.textContent = CSS;
    (d.head || d.documentElement).appendChild(st);
  }

  function make(tag, parent, cls, attrs) {
    var e = parent.ownerDocument.createElement(tag);
    if (cls) e.className = cls;
    for (var k in attrs || {}) e.setAttribute(k, attrs[k]);
    parent.appendChild(e);
    return e;
  }

  function fit(iw, ih, bw, bh) {
    var s = Math.min(bw / iw, bh / ih), w = iw * s, h = ih * s;
    return { x: (bw - w) / 2, y: (bh - h) / 2, w: w, h: h };
  }

  function base64Bytes(b64) {
    var bin = root.atob(b64), out = new Uint8Array(bin.length);
    for (var i = 0; i < bin.length; i++) out[i] = bin.charCodeAt(i);
    return out;
  }

  function lastSegment(url) { return String(url).split(/[?#]/)[0].split('/').pop(); }

  // "url###target" as the applet's click-through parameters give it.
  function clickThrough(value) {
    if (!value) return null;
    var parts = String(value).split('###');
    return { url: parts[0], target: parts[1] || '_self' };
  }

  // Options: clock {now(), frame(cb)}, t1url/t2url ("url###target"), showLinks, src.
  function create(el, opts) {
    opts = opts || {};
    var d = el.ownerDocument, win = d.defaultView, clock = opts.clock || defaultClock, id = ++players;
    var pageProtocol = win.location.protocol;
    addStyle(d);

    var st = { phase: 'loading', col: 0, track: 0, playing: false, zoom: 1, panX: 0, panY: 0, loaded: 0,
               problems: [], wantAnimation: false, userMoved: false, shownAt: 0, sized: false };
    var project = null, thumb = null, parseState = null, buf = null, len = 0, gen = 0, url = null, firstUrl = null;
    var thumbTL = timeline(), animTL = timeline(), thumbStarted = false, thumbImages = null, thumbPanorama = null;
    var cache = new Map(), decoding = {}, broken = {}, used = 0, lastBitmap = null, shownFrame = -1;
    var wake = 0, lastDrawn = '', visible = !d.hidden, inView = true, drag = null, pointers = {}, pinch = null, lastTap = 0;
    var motion = win.matchMedia ? win.matchMedia('(prefers-reduced-motion: reduce)') : null;
    var reduced = !!(motion && motion.matches);
    var t1 = clickThrough(opts.t1url), t2 = clickThrough(opts.t2url);

    el.classList.add('vn-player');
    if (opts.showLinks) el.classList.add('vn-show');
    el.tabIndex = 0;
    el.setAttribute('role', 'group');
    el.setAttribute('aria-roledescription', 'interactive image sequence');
    var canvas = make('canvas', el, '', { role: 'img', 'aria-label': 'Loading' });
    var ctx = canvas.getContext('2d');
    // The picture and its links are clipped to the box; the controls may sit below a small one.
    var view = make('div', el, 'vn-view');
    canvas.remove();
    view.appendChild(canvas);
    var overlay = make('div', view, 'vn-links'), anchors = {}, dragged = false;
    var message = make('div', el, 'vn-msg');
    var start = make('button', el, 'vn-start', { type: 'button', 'aria-label': 'Play animation' });
    start.textContent = '\u25B6 Play';
    start.hidden = true;
    var bar = make('div', el, 'vn-bar');
    var playButton = make('button', bar, '', { type: 'button', 'aria-label': 'Play' });
    var outButton = make('button', bar, '', { type: 'button', 'aria-label': 'Zoom out' });
    var inButton = make('button', bar, '', { type: 'button', 'aria-label': 'Zoom in' });
    var fullButton = make('button', bar, '', { type: 'button', 'aria-label': 'Full screen' });
    outButton.textContent = '\u2212';
    inButton.textContent = '+';
    fullButton.textContent = '\u25A1';
    var live = make('div', el, 'vn-live', { 'aria-live': 'polite' });
    var progress = make('div', el, 'vn-progress');

    function fire(name, detail, cancelable) {
      return el.dispatchEvent(new win.CustomEvent(name, { detail: detail, bubbles: true, cancelable: !!cancelable }));
    }
    function problem(what) { st.problems.push(what); }
    function show(parts) { writeMessage(message, parts || []); }

    function box() { return { w: el.clientWidth || 320, h: el.clientHeight || 200 }; }
    function columns() { return project ? project.columns : 0; }
    function tracks() { return project ? project.tracks : 0; }
    function frameIndex() { return st.track * columns() + st.col; }
    function levels() { return zoomLevels(project ? project.zoomFactor : 1000); }

    // ----- where the playheads are
    function thumbMoves() {
      if (!thumb || !(thumb.effects & 1) || reduced) return false;
      return thumbImages ? thumbImages.length > 1 : !!(thumbPanorama && thumbPanorama.range > 0);
    }
    function thumbPosition(now) {
      var th = thumb;
      if (!thumbMoves()) return 0;
      var looping = !!(th.effects & 4), p = thumbTL.at(now);
      if (thumbImages) return thumbAt(p, th.delayMs, thumbImages.length, looping);
      return thumbAt(p, th.delayMs, looping ? thumbPanorama.width : thumbPanorama.range + 1, looping);
    }
    function autoplay(now) {
      var c = columnAt(animTL.at(now), project.interval, columns(), project.startup === 0 ? 2 : project.startup);
      return c;
    }
    function current(now) {   // column and playing state at the clock's time
      if (st.phase !== 'animation' || !st.playing) return { column: st.col, playing: st.playing };
      var c = autoplay(now);
      return { column: c.column, playing: !c.done };
    }
    function syncTimelines(now) {
      var on = visible && inView;
      thumbTL.run(on && st.phase === 'thumbnail' && thumbMoves(), now);
      animTL.run(on && st.phase === 'animation' && st.playing, now);
    }
    function needsFrames() {
      if (!visible || !inView) return false;
      if (st.phase === 'thumbnail') return thumbMoves() || automaticPending();
      return st.phase === 'animation' && st.playing;
    }
    function automaticPending() { return project && project.info.flags & 1 && columns() > 0; }
    // Time until the picture next changes: the next step of whatever moves.
    function untilChange(now) {
      if (st.phase === 'animation') return untilStep(animTL.at(now), project.interval);
      return thumbMoves() ? untilStep(thumbTL.at(now), thumb.delayMs) : DISPLAY_FRAME;
    }
    function untilStep(p, period) { var q = Math.max(period, DISPLAY_FRAME); return q - p % q; }
    // One wake-up at a time, the latest asked for: a long step waits on a timer and draws on the
    // display frame after it, so nothing runs in between.
    function schedule() {
      var mine = ++wake;
      if (!needsFrames()) return;
      var wait = untilChange(clock.now()), go = function () { if (mine === wake) tick(); };
      if (wait > 2 * DISPLAY_FRAME && clock.after) clock.after(wait - DISPLAY_FRAME, function () { if (mine === wake) clock.frame(go); });
      else clock.frame(go);
    }
    function drawnState(now) {
      return st.phase + ' ' + st.col + ' ' + st.track + ' ' + (st.phase === 'thumbnail' ? thumbPosition(now) : '');
    }
    function tick() {
      var now = clock.now();
      if (st.phase === 'thumbnail' && automaticPending() && (cache.has(0) || broken[0])) {
        var th = project.thumb, period = th ? th.delayMs : 0;
        var cycle = thumbImages && thumbImages.length > 1 ? (th.effects & 4 ? thumbImages.length : 2 * thumbImages.length - 2) * Math.max(period, DISPLAY_FRAME) : 1000;
        if (now - st.shownAt >= Math.min(1000, cycle)) { transition(); return; }
      }
      if (st.phase === 'animation' && st.playing) {
        var c = autoplay(now);
        st.col = c.column;
        if (c.done) { st.playing = false; syncTimelines(now); updateControls(); }
      }
      if (drawnState(now) !== lastDrawn) draw();
      schedule();
    }

    // ----- drawing
    function imageRect(bm) {
      var b = box(), r = fit(bm.width, bm.height, b.w, b.h), z = st.zoom;
      return { x: b.w / 2 + (r.x - b.w / 2) * z + st.panX, y: b.h / 2 + (r.y - b.h / 2) * z + st.panY, w: r.w * z, h: r.h * z };
    }
    function draw() {
      var b = box(), dpr = Math.min(win.devicePixelRatio || 1, 2), cw = Math.round(b.w * dpr), ch = Math.round(b.h * dpr);
      el.classList.toggle('vn-small', b.w < 160 || b.h < 120);   // its controls go below it
      lastDrawn = drawnState(clock.now());
      if (canvas.width !== cw || canvas.height !== ch) { canvas.width = cw; canvas.height = ch; }
      ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
      ctx.clearRect(0, 0, b.w, b.h);
      if (st.phase === 'thumbnail') drawThumbnail(b);
      else if (st.phase === 'animation') drawFrame();
    }
    function drawThumbnail(b) {
      var k = thumbPosition(clock.now());
      if (thumbImages) {
        var img = thumbImages[k], r = fit(img.width, img.height, b.w, b.h);
        ctx.drawImage(img, r.x, r.y, r.w, r.h);
      } else if (thumbPanorama) {
        var pan = thumbPanorama, s = b.h / pan.image.height, w = pan.image.width * s;
        if (pan.range <= 0) { var f = fit(pan.image.width, pan.image.height, b.w, b.h); ctx.drawImage(pan.image, f.x, f.y, f.w, f.h); return; }
        ctx.drawImage(pan.image, -k * s, 0, w, b.h);
        if (pan.looping) ctx.drawImage(pan.image, w - k * s, 0, w, b.h);   // the seam of a looping panorama
      }
    }
    function drawFrame() {
      var f = frameIndex(), missing = f >= project.frames.length, bm = missing || broken[f] ? null : bitmap(f) || lastBitmap;
      if (f !== shownFrame) frameChanged(f);
      st.placeholder = missing ? 'Frame ' + (f + 1) + (project.loading ? ' is loading\u2026 ' + percent() : ' did not arrive')
        : broken[f] ? 'Frame ' + (f + 1) + ' cannot be shown' : null;
      if (st.placeholder) return drawPlaceholder(st.placeholder);
      if (!bm) return;
      lastBitmap = bm;
      var r = imageRect(bm);
      ctx.drawImage(bm, r.x, r.y, r.w, r.h);
      placeOverlay(r);
    }
    // A frame that is not there is told in words on a crossed grey box, never by an older frame.
    function drawPlaceholder(words) {
      var b = box();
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
      placeOverlay({ x: 0, y: 0, w: b.w, h: b.h });
    }
    function placeOverlay(r) {
      var s = overlay.style;
      s.left = r.x + 'px'; s.top = r.y + 'px'; s.width = r.w + 'px'; s.height = r.h + 'px';
    }

    // ----- decoding, nearest frames first, within a memory cap
    function bitmap(i) {
      var e = cache.get(i);
      if (e) { cache.delete(i); cache.set(i, e); return e.bm; }
      decode(i);
      return null;
    }
    function decode(i) {
      if (!project || decoding[i] || broken[i] || cache.has(i) || !project.frames[i]) return;
      var mine = gen;
      decoding[i] = root.createImageBitmap(new Blob([project.frames[i]])).then(function (bm) {
        delete decoding[i];
        if (mine !== gen) { bm.close(); return; }
        var px = bm.width * bm.height * 4;
        cache.set(i, { bm: bm, px: px });
        used += px;
        if (i === 0 && st.sizeFromFrame) sizeBox(bm.width, bm.height);
        evict();
        decoded(i);
      }, function () {
        delete decoding[i];
        if (mine !== gen) return;
        broken[i] = true;
        problem('frame ' + i + ' cannot be decoded');
        if (i === 0 && st.sizeFromFrame) sizeBox(320, 200);
        decoded(i);
      });
    }
    function evict() {
      cache.forEach(function (e, k) {
        if (used <= MEMORY_CAP || k === shownFrame || e.bm === lastBitmap) return;
        cache.delete(k);
        used -= e.px;
        e.bm.close();
      });
    }
    function decoded(i) {
      if (st.phase === 'animation' && i === frameIndex()) draw();
      if (i === 0 && st.phase === 'thumbnail') schedule();
    }
    // The current frame, then its neighbours, then the next autoplay frames.
    function preload() {
      var C = columns(), T = tracks(), c = st.col, t = st.track;
      [[c, t], [c + 1, t], [c - 1, t], [c, t + 1], [c, t - 1], [c + 2, t]].forEach(function (p) {
        decode(stepAxis(t, p[1] - t, T, true) * C + stepAxis(c, p[0] - c, C, true));
      });
    }
    function frameChanged(f) {
      shownFrame = f;
      buildLinks();
      preload();
      fire('vn:frame', { column: st.col, track: st.track, frame: f });
    }

    // ----- hotlinks: real links over the picture, in percent of the drawn frame
    function holds(h, f) { return h.ranges.every(function (r) { return r[0] <= f && f <= r[1]; }); }
    // Updated in place: a link that holds on the next frame too keeps its element, and with it
    // the keyboard focus.
    function buildLinks() {
      var wanted = {};
      if (st.phase === 'animation') project.hotlinks.forEach(function (h, i) {
        var a = h.action, f = frameIndex();
        if (!a || a.code === 1 || !holds(h, f)) return;
        var href, target, label;
        if (a.code === 2) {
          href = safeUrl(a.url, d.baseURI, pageProtocol);
          if (!href) { problem('hotlink ' + h.id + ': refused the address ' + a.url); return; }
          target = a.target || '_blank';
          var u = new URL(href);
          label = 'Link: ' + (u.host + u.pathname || href) + (target === '_blank' ? ' (opens in new window)' : '');
        } else if (a.code === 0 && a.file) {
          href = projectUrl(a.file, url || d.baseURI, pageProtocol);
          if (!href) { problem('hotlink ' + h.id + ': refused the project address ' + a.file); return; }
          label = 'Open project: ' + lastSegment(a.file);
        } else return;
        h.rects.forEach(function (r, k) {
          if (r[2] <= r[0] || r[3] <= r[1]) return;
          var key = i + ':' + k;
          wanted[key] = true;
          if (!anchors[key]) anchors[key] = hotlink(h, i, r, href, target, label);
        });
      });
      for (var key in anchors) if (!wanted[key]) { anchors[key].remove(); delete anchors[key]; }
    }
    function hotlink(h, i, r, href, target, label) {
      var anchor = link(overlay, href, target), a = h.action;
      anchor.setAttribute('aria-label', label);
      anchor.draggable = false;   // a drag over a link moves the animation, never the link
      var s = anchor.style;
      s.left = r[0] / 100 + '%'; s.top = r[1] / 100 + '%';
      s.width = (r[2] - r[0]) / 100 + '%'; s.height = (r[3] - r[1]) / 100 + '%';
      s.zIndex = project.hotlinks.length - i;   // where hotlinks overlap the earlier one wins
      anchor.addEventListener('click', function (e) {
        if (dragged || !fire('vn:hotlink', { id: h.id, href: href, target: target || null, action: a.code }, true)) { e.preventDefault(); return; }
        if (a.code === 0) { e.preventDefault(); replaceProject(href); }
      });
      return anchor;
    }
    function replaceProject(href) {
      win.history.pushState({ vnPlayer: id, url: href }, '', '#zpk=' + encodeURIComponent(lastSegment(href)));
      api.load(href);
      el.focus({ preventScroll: true });   // the link that had the focus is gone with its project
    }
    function onPopState(e) {
      var s = e.state;
      if (s && s.vnPlayer === id) api.load(s.url);
      else if (!s && firstUrl && url !== firstUrl) api.load(firstUrl);
    }
    function open(through) {
      var href = safeUrl(through.url, d.baseURI, pageProtocol);
      if (!href) return;
      var a = link(el, href, through.target);
      a.click();
      el.removeChild(a);
    }

    // ----- phases
    function setLabels() {
      var i = project.info, name = i.title || 'Untitled project';
      el.setAttribute('aria-label', name);
      canvas.setAttribute('aria-label', i.description ? name + ' \u2014 ' + i.description : name);
      canvas.textContent = canvas.getAttribute('aria-label');
    }
    function showThumbnail() {
      var th = thumb, mine = gen;
      if (!th || thumbStarted) return;
      thumbStarted = true;
      root.createImageBitmap(new Blob([th.data])).then(function (img) {
        if (mine !== gen) return img.close();
        var n = th.effects & 2 ? Math.max(1, th.frames) : 0, fw = n ? Math.floor(img.width / n) : 0;
        if (n && fw >= 1) {
          // Each strip frame is cut out once: drawing a sub-rectangle of the strip would smear
          // the neighbouring frame into the edge when scaled.
          return Promise.all(Array.apply(null, Array(n)).map(function (_, k) {
            return root.createImageBitmap(img, k * fw, 0, fw, img.height);
          })).then(function (list) { if (mine === gen) thumbImages = list; thumbShown(); });
        }
        var b = box(), visibleWidth = b.w * img.height / b.h;
        thumbPanorama = { image: img, width: img.width, range: Math.max(0, Math.floor(img.width - visibleWidth)), looping: !!(th.effects & 4) };
        thumbShown();
      }, function () {
        problem('the thumbnail cannot be decoded');
        if (mine !== gen) return;
        st.wantAnimation = true;
        if (project) enterAnimation();
      });
    }
    function thumbShown() {
      if (st.phase !== 'loading' || st.wantAnimation) return;
      var now = clock.now();
      st.phase = 'thumbnail';
      st.shownAt = now;
      thumbTL.set(0, now);
      show('');
      updateControls();
      syncTimelines(now);
      draw();
      schedule();
    }
    function transition() {
      if (st.phase === 'animation') return;
      if (!project) { st.wantAnimation = true; updateControls(); return; }
      if (!columns()) return;
      fire('vn:transition', {});
      enterAnimation();
    }
    function enterAnimation() {
      var now = clock.now();
      st.wantAnimation = false;
      if (!columns()) { nothingToPlay(); return; }
      st.phase = 'animation';
      st.col = 0; st.track = 0;
      st.zoom = 1; st.panX = st.panY = 0;   // the animation starts at the whole picture
      shownFrame = -1;
      st.playing = project.startup !== 0 && !reduced && columns() > 1;
      animTL.set(0, now);
      show('');
      syncTimelines(now);
      updateControls();
      draw();
      schedule();
    }
    // Frames play as they arrive: the project is taken up once its first frame is in whole, and
    // again whenever more frames are; the end of the file settles it.
    function arrived(final) {
      var before = project ? project.frames.length : 0, p = buildProject(parseState);
      if (!final && p.frames.length === before) return;
      project = p;
      project.loading = !final;
      if (!before && (final || p.frames.length)) begin();
      else if (st.phase === 'animation') draw();
      if (final) finish();
    }
    function begin() {
      thumb = project.thumb;
      // Note: a box the page did not size takes the stored size; without one (a first frame the
      // tool could not decode stores 0) the first frame's size, else 320 x 200.
      if (!st.sized && !el.style.width && !el.style.height) {
        if (project.info.width && project.info.height) sizeBox(project.info.width, project.info.height);
        else st.sizeFromFrame = true;
      }
      st.sized = true;
      setLabels();
      var f = levels().length > 1;
      el.style.touchAction = tracks() === 1 && !f ? 'pan-y' : 'none';
      if (!columns()) return;
      decode(0);
      if (project.thumb && !st.wantAnimation) {
        if (st.phase === 'thumbnail') { updateControls(); schedule(); } else showThumbnail();
      } else {
        enterAnimation();
      }
    }
    function finish() {
      st.problems = parseState.problems.concat(st.problems);
      progress.hidden = true;
      fire('vn:ready', describe(project, st.problems));
      if (!columns()) nothingToPlay();
    }
    // The box says why it cannot play: a download cut short, or a project without frames.
    function nothingToPlay() {
      var p = project, cut = p.expectedFrames > p.frames.length || parseState.problems.length;
      st.phase = 'empty';
      st.wantAnimation = false;
      updateControls();
      draw();
      show([p.expectedFrames > p.frames.length
        ? 'The project file is incomplete: ' + p.frames.length + ' of ' + p.expectedFrames + ' frames arrived.'
        : cut ? 'The project file is incomplete or damaged: none of its frames could be read.'
          : 'Nothing to play: this project has no frames yet.']);
    }
    function percent() { return st.total ? Math.min(99, Math.floor(100 * st.loaded / st.total)) + '%' : ''; }
    function sizeBox(w, h) {
      st.sizeFromFrame = false;
      el.style.width = w + 'px';
      el.style.aspectRatio = w + '/' + h;
    }
    function failed(parts, what) {
      st.phase = 'error';
      progress.hidden = true;
      show(parts);
      problem(what);
      fire('vn:error', { message: what });
    }

    // ----- loading: streamed so the thumbnail shows before the frames arrive
    function feed(chunk, final) {
      if (chunk) {
        if (!buf || len + chunk.length > buf.length) {
          var grown = new Uint8Array(Math.max(len + chunk.length, buf ? buf.length * 2 : Math.max(st.total, 65536)));
          if (buf) grown.set(buf.subarray(0, len));
          buf = grown;
        }
        buf.set(chunk, len);
        len += chunk.length;
        st.loaded = len;
        if (st.total) progress.style.width = Math.min(100, 100 * len / st.total) + '%';
      }
      parseSome(parseState, buf || new Uint8Array(0), len, final);
      if (!thumb && (thumb = thumbOf(parseState.thumb)) && !final) showThumbnail();
      arrived(final);
    }
    function fetchInto(href, mine) {
      return root.fetch(href).then(function (r) {
        if (!r.ok) { var e = new Error('HTTP ' + r.status); e.http = true; throw e; }
        st.total = +r.headers.get('Content-Length') || 0;
        if (!r.body) return r.arrayBuffer().then(function (ab) { if (mine === gen) feed(new Uint8Array(ab), true); });
        var reader = r.body.getReader();
        function pump() {
          return reader.read().then(function (x) {
            if (mine !== gen) return reader.cancel();
            if (x.done) return feed(null, true);
            feed(x.value, false);
            if (st.wantAnimation) updateControls();
            return pump();
          });
        }
        return pump();
      });
    }
    // A page opened from disk cannot fetch; publishing writes the project beside it as data
    // scripts too, which script elements may load. The first holds the start of the file and says
    // how many follow (HREF.1.js, HREF.2.js, ...): all are asked for at once and run in order, so
    // the first frames play while the rest is still being read.
    function dataScripts(ref, href, mine) {
      function lookup() {
        var data = root.VNPlayerData || {}, name = lastSegment(href), hit = data[ref];
        for (var k in data) if (!hit && new URL(k, d.baseURI).href === href) hit = data[k];
        for (k in data) if (!hit && lastSegment(k) === name) hit = data[k];
        return typeof hit === 'string' ? { parts: 1, data: hit } : hit;   // one script, as older pages were published
      }
      function load(src) {
        return new Promise(function (resolve, reject) {
          var s = d.createElement('script');
          s.src = src;
          s.async = false;
          s.onload = function () { s.remove(); var hit = lookup(); hit ? resolve(hit) : reject(new Error('no data')); };
          s.onerror = function () { s.remove(); reject(new Error('no data script')); };
          d.head.appendChild(s);
        });
      }
      var present = lookup();
      return (present ? Promise.resolve(present) : load(href + '.js')).then(function (first) {
        var parts = clamp(first.parts | 0, 1, 4096), chain = Promise.resolve();
        if (mine !== gen) return;
        st.total = +first.bytes || 0;
        feed(base64Bytes(first.data), parts === 1);
        for (var i = 1; i < parts; i++) {
          chain = chain.then(function (next, last) {
            return next.then(function (part) { if (mine === gen) feed(base64Bytes(part.data), last); });
          }.bind(null, load(href + '.' + i + '.js'), i === parts - 1));
        }
        return chain;
      });
    }

    // ----- user input
    function userInput() {
      var now = clock.now();
      if (st.phase === 'animation' && st.playing) { st.col = current(now).column; st.playing = false; syncTimelines(now); updateControls(); }
      st.userMoved = true;
    }
    function go(col, track, announce) {
      if (st.phase !== 'animation') return;
      st.col = clamp(col, 0, columns() - 1);
      st.track = clamp(track, 0, tracks() - 1);
      draw();
      if (announce) live.textContent = 'Column ' + (st.col + 1) + ' of ' + columns() + ', track ' + (st.track + 1) + ' of ' + tracks();
    }
    function move(dc, dt) {
      userInput();
      go(stepAxis(st.col, dc, columns(), project.wrapColumns), stepAxis(st.track, dt, tracks(), project.wrapTracks), true);
    }
    function setPlaying(on) {
      if (st.phase === 'thumbnail') { if (on) transition(); return; }
      if (st.phase !== 'animation') return;
      var now = clock.now();
      if (on && !st.playing) {
        var mode = project.startup === 0 ? 2 : project.startup;
        if (mode === 1 && st.col >= columns() - 1) st.col = 0;
        animTL.set(st.col * Math.max(project.interval, DISPLAY_FRAME), now);
        st.playing = columns() > 1;
      } else if (!on && st.playing) {
        st.col = current(now).column;
        st.playing = false;
      }
      syncTimelines(now);
      updateControls();
      draw();
      schedule();
    }
    function zoomTo(z, px, py) {
      var L = levels(), b = box();
      z = clamp(z, 1, L[L.length - 1]);
      if (px === undefined) { px = b.w / 2; py = b.h / 2; }
      var k = z / st.zoom;
      st.panX = px - b.w / 2 - (px - b.w / 2 - st.panX) * k;
      st.panY = py - b.h / 2 - (py - b.h / 2 - st.panY) * k;
      st.zoom = z;
      pan(0, 0);
    }
    function zoomStep(dir, px, py) {
      var L = levels(), i = 0;
      while (i < L.length - 1 && L[i] < st.zoom - 1e-6) i++;
      zoomTo(L[clamp(i + dir, 0, L.length - 1)], px, py);
    }
    function pan(dx, dy) {   // keeps the zoomed picture over the box
      var bm = lastBitmap, b = box();
      if (!bm) return;
      var r = fit(bm.width, bm.height, b.w, b.h), mx = Math.max(0, (r.w * st.zoom - b.w) / 2), my = Math.max(0, (r.h * st.zoom - b.h) / 2);
      st.panX = clamp(st.panX + dx, -mx, mx);
      st.panY = clamp(st.panY + dy, -my, my);
      draw();
    }
    function onKey(e) {
      var k = e.key, handled = true;
      // Keys work wherever the focus is inside the player; Enter and Space still press its own
      // buttons and follow its links.
      if (!el.contains(e.target) || e.altKey || e.ctrlKey || e.metaKey) return;
      if (e.target !== el && e.target.closest('a,button') && (k === 'Enter' || k === ' ')) return;
      if (st.phase === 'thumbnail') {
        if (k === 'Enter' || k === ' ') transition(); else return;
        e.preventDefault();
        return;
      }
      if (st.phase !== 'animation') return;
      var C = columns(), T = tracks(), shiftPan = e.shiftKey && st.zoom > 1;
      if (k === 'ArrowLeft') shiftPan ? pan(20, 0) : move(-1, 0);
      else if (k === 'ArrowRight') shiftPan ? pan(-20, 0) : move(1, 0);
      else if (k === 'ArrowUp') shiftPan ? pan(0, 20) : move(0, -1);
      else if (k === 'ArrowDown') shiftPan ? pan(0, -20) : move(0, 1);
      else if (k === 'Home') { userInput(); go(0, st.track, true); }
      else if (k === 'End') { userInput(); go(C - 1, st.track, true); }
      else if (k === 'PageUp') { userInput(); go(st.col, 0, true); }
      else if (k === 'PageDown') { userInput(); go(st.col, T - 1, true); }
      else if (k === ' ' || k === 'k' || k === 'K') setPlaying(!st.playing);
      else if (k === '+' || k === '=') zoomStep(1);
      else if (k === '-' || k === '\u2212') zoomStep(-1);
      else if (k === '0') zoomTo(1);
      else if (k === 'Escape') { if (d.fullscreenElement === el) d.exitFullscreen(); zoomTo(1); }
      else handled = false;
      if (handled) e.preventDefault();
    }
    function onPointerDown(e) {
      if (e.target.closest('button') || (e.pointerType === 'mouse' && e.button !== 0)) return;
      var onLink = !!e.target.closest('a');
      dragged = false;
      pointers[e.pointerId] = { x: e.clientX, y: e.clientY };
      // On a link the pointer is taken only once it moves, so that a still click follows the link.
      if (!onLink) capture(e.pointerId);
      var ids = Object.keys(pointers);
      if (ids.length === 2) {
        var a = pointers[ids[0]], b = pointers[ids[1]];
        pinch = { dist: Math.hypot(a.x - b.x, a.y - b.y) || 1, zoom: st.zoom };
        drag = null;
        return;
      }
      drag = { x: e.clientX, y: e.clientY, col: st.col, track: st.track, panX: st.panX, panY: st.panY, moved: false, onLink: onLink };
    }
    function onPointerMove(e) {
      if (!pointers[e.pointerId]) return;
      pointers[e.pointerId] = { x: e.clientX, y: e.clientY };
      if (pinch) {
        var ids = Object.keys(pointers), a = pointers[ids[0]], b = pointers[ids[1]];
        if (b && st.phase === 'animation') zoomTo(pinch.zoom * Math.hypot(a.x - b.x, a.y - b.y) / pinch.dist);
        return;
      }
      if (!drag) return;
      var dx = e.clientX - drag.x, dy = e.clientY - drag.y;
      if (!drag.moved && Math.hypot(dx, dy) < 5) return;   // smaller moves are a click
      if (!drag.moved && drag.onLink) capture(e.pointerId);
      drag.moved = dragged = true;
      if (st.phase !== 'animation') return;
      userInput();
      if (st.zoom > 1) { st.panX = drag.panX; st.panY = drag.panY; pan(dx, dy); return; }
      // Dragging across the whole box passes every column once; every track likewise.
      var b = box(), perCol = Math.max(4, b.w / columns()), perTrack = Math.max(8, b.h / tracks());
      go(stepAxis(drag.col, Math.trunc(dx / perCol), columns(), project.wrapColumns),
         stepAxis(drag.track, Math.trunc(dy / perTrack), tracks(), project.wrapTracks), false);
    }
    function onPointerUp(e) {
      if (!pointers[e.pointerId]) return;
      delete pointers[e.pointerId];
      if (pinch) { if (!Object.keys(pointers).length) pinch = null; return; }
      var was = drag;
      drag = null;
      if (!was || was.moved || was.onLink) return;
      var now = clock.now();
      if (e.pointerType === 'touch' && st.phase === 'animation' && now - lastTap < 300 && levels().length > 1) {
        lastTap = 0;
        var r = el.getBoundingClientRect();
        st.zoom >= levels()[levels().length - 1] ? zoomTo(1) : zoomStep(1, e.clientX - r.left, e.clientY - r.top);
        return;
      }
      lastTap = now;
      if (st.phase === 'thumbnail') {
        if (project && project.info.flags & 1 && t1) open(t1); else transition();
      } else if (st.phase === 'animation' && t2) open(t2);
    }
    function capture(pointer) {
      try { el.setPointerCapture(pointer); } catch (err) { /* synthetic pointers have no capture */ }
    }
    function onWheel(e) {
      if (!(e.ctrlKey || e.metaKey) || st.phase !== 'animation' || levels().length < 2) return;   // page scroll stays the page's
      e.preventDefault();
      var r = el.getBoundingClientRect();
      zoomStep(e.deltaY < 0 ? 1 : -1, e.clientX - r.left, e.clientY - r.top);
    }
    function updateControls() {
      var playing = st.phase === 'animation' && st.playing;
      playButton.textContent = playing ? '\u275A\u275A' : '\u25B6';
      playButton.setAttribute('aria-label', playing ? 'Pause' : 'Play');
      var waiting = st.wantAnimation && !project, focused = d.activeElement === start;
      // Zoom acts on the animation only, so its buttons show only there.
      outButton.hidden = inButton.hidden = !(st.phase === 'animation' && levels().length > 1);
      start.hidden = !(st.phase === 'thumbnail' && !(project && project.info.flags & 1)) && !waiting &&
                     !(st.phase === 'animation' && reduced && !st.playing && !st.userMoved && project.startup !== 0);
      // Play pressed before the frames are in: the button says it will start, and how far along.
      start.textContent = waiting ? 'Starting\u2026 ' + percent() : '\u25B6 Play';
      start.setAttribute('aria-label', waiting ? 'The animation starts when its frames have arrived' : 'Play animation');
      if (start.hidden && focused) el.focus({ preventScroll: true });   // keys keep working once it is gone
    }
    function visibility() {
      var now = clock.now();
      visible = !d.hidden;
      syncTimelines(now);
      schedule();
    }
    function motionChanged() {
      reduced = motion.matches;
      var now = clock.now();
      if (reduced && st.playing) { st.col = current(now).column; st.playing = false; }
      syncTimelines(now);
      updateControls();
      draw();
      schedule();
    }

    el.addEventListener('keydown', onKey);
    el.addEventListener('pointerdown', onPointerDown);
    el.addEventListener('pointermove', onPointerMove);
    el.addEventListener('pointerup', onPointerUp);
    el.addEventListener('pointercancel', onPointerUp);
    el.addEventListener('wheel', onWheel, { passive: false });
    start.addEventListener('click', function () {
      st.phase === 'thumbnail' || st.phase === 'loading' ? transition() : setPlaying(true);
    });
    overlay.addEventListener('focusin', function () { if (st.playing) userInput(); });   // a focused link stays put
    el.addEventListener('dragstart', function (e) { e.preventDefault(); });
    playButton.addEventListener('click', function () { setPlaying(!(st.phase === 'animation' && st.playing)); });
    inButton.addEventListener('click', function () { zoomStep(1); });
    outButton.addEventListener('click', function () { zoomStep(-1); });
    fullButton.addEventListener('click', function () { d.fullscreenElement ? d.exitFullscreen() : el.requestFullscreen && el.requestFullscreen(); });
    d.addEventListener('visibilitychange', visibility);
    win.addEventListener('popstate', onPopState);
    if (motion && motion.addEventListener) motion.addEventListener('change', motionChanged);
    var watcher = win.IntersectionObserver && new win.IntersectionObserver(function (list) {
      inView = list[list.length - 1].isIntersecting;
      syncTimelines(clock.now());
      schedule();
    });
    if (watcher) watcher.observe(el);
    var resizer = win.ResizeObserver && new win.ResizeObserver(function () { if (st.phase === 'animation' || st.phase === 'thumbnail') draw(); });
    if (resizer) resizer.observe(el);

    var api = {
      element: el,
      // A URL (relative to the page) or the project's bytes.
      load: function (src) {
        gen++;
        cache.forEach(function (e) { e.bm.close(); });
        cache.clear();
        used = 0; decoding = {}; broken = {}; lastBitmap = null; shownFrame = -1;
        thumbStarted = false; thumbImages = null; thumbPanorama = null; project = null; thumb = null; buf = null; len = 0;
        parseState = newParse();
        st.phase = 'loading'; st.problems = []; st.playing = false; st.wantAnimation = false; st.userMoved = false;
        st.zoom = 1; st.panX = st.panY = 0; st.col = st.track = 0; st.loaded = 0; st.total = 0; st.placeholder = null;
        overlay.textContent = '';
        anchors = {};
        progress.hidden = false;
        progress.style.width = '0';
        show('');
        updateControls();
        draw();
        var mine = gen;
        if (typeof src !== 'string') { url = null; feed(new Uint8Array(src.buffer || src, src.byteOffset || 0, src.byteLength), true); return Promise.resolve(); }
        url = new URL(src, d.baseURI).href;
        if (!firstUrl) firstUrl = url;
        var fetched = fetchable(url, pageProtocol) ? fetchInto(url, mine) : Promise.reject(new Error('not an address of a project'));
        return fetched.catch(function (err) {
          if (mine !== gen) return;
          // Note: only a page on disk falls back on a data script, and only for a file on disk: a
          // script from the web would run with the page's rights.
          if (err.http || len || pageProtocol !== 'file:' || !/^file:/.test(url)) throw err;
          return dataScripts(src, url, mine).catch(function () {
            if (mine !== gen) return;
            // A part that is missing cuts the project there, as a cut download does.
            if (len) feed(null, true); else failed(loadFailure(url, pageProtocol, 'disk'), 'cannot read ' + url);
          });
        }).catch(function (err) {
          if (mine === gen) failed(loadFailure(url, pageProtocol, err.message), 'cannot read ' + url + ': ' + err.message);
        });
      },
      play: function () { setPlaying(true); },
      pause: function () { setPlaying(false); },
      go: function (col, track) { userInput(); go(col, track === undefined ? st.track : track, false); },
      zoomTo: function (z) { zoomTo(z); },
      debug: function () {
        var now = clock.now(), c = current(now), er = el.getBoundingClientRect();
        var shown = cache.get(frameIndex());
        return { phase: st.phase, column: c.column, track: st.track, columns: columns(), tracks: tracks(),
                 drawn: st.phase === 'thumbnail' || !!st.placeholder || !!(shown && shown.bm === lastBitmap && shownFrame === frameIndex()),
                 placeholder: st.phase === 'animation' ? st.placeholder : null,
                 playing: c.playing, thumbFrame: st.phase === 'thumbnail' ? thumbPosition(now) : null, zoom: st.zoom,
                 links: Array.prototype.map.call(overlay.children, function (a) {
                   var r = a.getBoundingClientRect();
                   return { href: a.href, target: a.target, label: a.getAttribute('aria-label'),
                            rect: { x: r.left - er.left, y: r.top - er.top, w: r.width, h: r.height } };
                 }),
                 loadedBytes: st.loaded, problems: st.problems.slice(), project: project && describe(project, st.problems) };
      },
      destroy: function () {
        gen++;
        cache.forEach(function (e) { e.bm.close(); });
        cache.clear();
        if (watcher) watcher.disconnect();
        if (resizer) resizer.disconnect();
        d.removeEventListener('visibilitychange', visibility);
        win.removeEventListener('popstate', onPopState);
        if (motion && motion.removeEventListener) motion.removeEventListener('change', motionChanged);
        [canvas, overlay, message, start, bar, live, progress].forEach(function (n) { n.remove(); });
      }
    };
    el.vnPlayer = api;
    if (opts.src) api.load(opts.src);
    return api;
  }

  // ----- Starting the players of a page ---------------------------------------------------------

  function param(applet, name) {
    var p = applet.querySelector('param[name="' + name + '" i]');
    return p ? p.getAttribute('value') : null;
  }

  // A published applet page: the player takes the APPLET's place at its size; the project is
  // named relative to the code base, which is relative to the page.
  // Names as an applet page gives them are file names, not URL text: a '#' is part of the name.
  function quoteName(name) {
    return name.replace(/[%#? ]/g, function (c) { return '%' + c.charCodeAt(0).toString(16).toUpperCase(); });
  }

  // A published applet page: the player takes the APPLET's place at its width, keeping its shape
  // on a narrower screen; the project is named relative to the code base, which is relative to the page.
  function revive(applet) {
    var d = applet.ownerDocument, base = applet.getAttribute('codebase');
    var codeBase = new URL(base ? quoteName(base).replace(/\/?$/, '/') : './', d.baseURI);
    var div = d.createElement('div');
    var w = parseInt(applet.getAttribute('width'), 10) || 320, h = parseInt(applet.getAttribute('height'), 10) || 200;
    div.style.width = w + 'px';
    div.style.aspectRatio = w + '/' + h;
    applet.parentNode.replaceChild(div, applet);
    return create(div, { src: new URL(quoteName(param(applet, 'zpkfile') || ''), codeBase).href, t1url: param(applet, 'T1URL'),
                         t2url: param(applet, 'T2URL'), showLinks: /^y/i.test(param(applet, 'ShowALink') || '') });
  }

  function startAll(d) {
    Array.prototype.forEach.call(d.querySelectorAll('[data-zpk]'), function (el) {
      if (el.vnPlayer) return;
      create(el, { src: el.getAttribute('data-zpk'), t1url: el.getAttribute('data-t1url'), t2url: el.getAttribute('data-t2url'),
                   showLinks: /^y/i.test(el.getAttribute('data-show-links') || '') });
    });
    Array.prototype.forEach.call(d.querySelectorAll('applet'), function (a) {
      if (/^vn\.class$/i.test(a.getAttribute('code') || '')) revive(a);
    });
  }

  root.VNPlayer = { create: create, startAll: startAll, parse: parse,
                    model: { thumbAt: thumbAt, columnAt: columnAt, stepAxis: stepAxis, bounce: bounce,
                             zoomLevels: zoomLevels, safeUrl: safeUrl, projectUrl: projectUrl, timeline: timeline },
                    messages: { loadFailure: loadFailure, write: writeMessage } };
  if (doc && !root.VNPlayerManualStart) {
    if (doc.readyState === 'loading') doc.addEventListener('DOMContentLoaded', function () { startAll(doc); });
    else startAll(doc);
  }
})(this);
