// The tier-1 cases: the parser on damaged and unusual files, the time model, input, hotlink
// geometry and accessible names, each player on a manual clock.
(async function () {
  'use strict';
  var Z = ZpkBytes, M = VNPlayer.model, out = document.getElementById('results'), passed = 0, failed = 0;

  function check(name, ok, info) {
    if (ok) passed++; else failed++;
    out.textContent += (ok ? 'ok   ' : 'FAIL ') + name + (ok ? '' : '  ' + JSON.stringify(info)) + '\n';
  }
  function eq(name, got, want, extra) {
    check(name, JSON.stringify(got) === JSON.stringify(want), { got: got, want: want, extra: extra });
  }
  function sleep(ms) { return new Promise(function (r) { setTimeout(r, ms); }); }
  // Decoding runs in real time while timers run on Chromium's virtual time, which jumps to the end
  // of its budget as soon as the page waits on nothing but a decode. So a wait polls on a short
  // timer (always one pending) until the state is reached, bounded by 100 s of virtual time.
  async function until(what, cond) {
    for (var i = 0; i < 100000 && !cond(); i++) await sleep(1);
    check('reached: ' + what, cond());
  }
  // Time advances only when a case says so; display frames run every 16 ms of it.
  // Callbacks counts every display frame and timer the player asked for.
  function manualClock() {
    var t = 0, queue = [], timers = [];
    return {
      callbacks: 0,
      now: function () { return t; },
      frame: function (cb) { this.callbacks++; queue.push(cb); },
      after: function (ms, cb) { this.callbacks++; timers.push({ at: t + ms, cb: cb }); },
      pending: function () { return queue.length + timers.length; },
      advance: function (ms) {
        var end = t + ms;
        do {
          t = Math.min(end, t + 16);
          var due = timers.filter(function (x) { return x.at <= t; });
          timers = timers.filter(function (x) { return x.at > t; });
          due.forEach(function (x) { x.cb(); });
          var run = queue;
          queue = [];
          run.forEach(function (cb) { cb(t); });
        } while (t < end);
      }
    };
  }
  function colour(c, t) { return [40 * c, 40 * t, 128]; }
  function gridFrames(C, T, w, h) {
    var list = [];
    for (var t = 0; t < T; t++) for (var c = 0; c < C; c++) list.push(Z.bmp(w, h, colour(c, t)));
    return list;
  }
  function animation(C, T, settings, w, h) {
    var frames = gridFrames(C, T, w || 64, h || 48);
    return Z.cat(Z.media(0x30, 0x66, 1, Z.layout(frames.length, C, T)), Z.media(0x30, 0x66, 2, Z.settings(settings)),
                 Z.media(0x30, 0x66, 0, Z.frameList(frames)));
  }
  function box() {
    var el = document.createElement('div');
    el.className = 'box';
    document.body.appendChild(el);
    return el;
  }
  async function player(bytes, opts) {
    var clock = manualClock(), el = box(), p = VNPlayer.create(el, Object.assign({ clock: clock }, opts || {}));
    await p.load(new Uint8Array(bytes));
    return { p: p, el: el, clock: clock };
  }
  function pixel(el, x, y) {
    var c = el.querySelector('canvas'), d = c.getContext('2d').getImageData(Math.round(x * c.width / el.clientWidth), Math.round(y * c.height / el.clientHeight), 1, 1).data;
    return [d[0], d[1], d[2]];
  }
  function key(el, k, shift) {
    el.dispatchEvent(new KeyboardEvent('keydown', { key: k, shiftKey: !!shift, bubbles: true, cancelable: true }));
  }
  function drag(el, dx, dy) {
    var r = el.getBoundingClientRect(), x = r.left + r.width / 2, y = r.top + r.height / 2, o = { pointerId: 7, bubbles: true, pointerType: 'mouse', button: 0 };
    el.dispatchEvent(new PointerEvent('pointerdown', Object.assign({ clientX: x, clientY: y }, o)));
    el.dispatchEvent(new PointerEvent('pointermove', Object.assign({ clientX: x + dx / 2, clientY: y + dy / 2 }, o)));
    el.dispatchEvent(new PointerEvent('pointermove', Object.assign({ clientX: x + dx, clientY: y + dy }, o)));
    el.dispatchEvent(new PointerEvent('pointerup', Object.assign({ clientX: x + dx, clientY: y + dy }, o)));
  }

  try {
    // ----- parser
    var fresh = Z.info();
    eq('a new project is 49 bytes', fresh.length, 49);
    var d = VNPlayer.parse(fresh);
    eq('a new project parses clean with nothing to play', [d.title, d.frames, d.thumbnail, d.problems], ['untitled', 0, null, []]);
    var empty = await player(fresh);
    eq('a new project shows "nothing to play"', [empty.p.debug().phase, empty.el.querySelector('.vn-msg').textContent], ['empty', 'Nothing to play: this project has no frames yet.']);
    eq('an empty file is an untitled project', [VNPlayer.parse([]).title, VNPlayer.parse([]).problems], ['untitled', []]);

    var strip = Z.bmpStrip(16, 12, [[200, 0, 0], [0, 200, 0], [0, 0, 200], [200, 200, 0]]);
    var full = Z.cat(Z.info({ title: 'Full', flags: 0 }), Z.thumbnail(7, 3, 4, strip),
                     Z.hotlinkTable(0x66, [{ id: 1, first: 4, last: 4, rect: [2500, 2500, 7500, 7500] }]),
                     Z.actionTable([{ id: 1, code: 2, url: 'target.html', target: '' }]), animation(3, 2, { startup: 2, interval: 250 }));
    var whole = VNPlayer.parse(full);
    eq('a whole project', [whole.frames, whole.tracks, whole.columns, whole.startup, whole.interval, whole.zoomFactor,
                           whole.thumbnail.frames, whole.thumbnail.delayMs, whole.hotlinks.length, whole.problems],
       [6, 2, 3, 2, 250, 1500, 4, 128, 1, []]);
    [1, 7, 64].forEach(function (n) {
      eq('fed in pieces of ' + n + ' bytes it parses the same', VNPlayer.parse(full, n), whole);
    });

    var cut = VNPlayer.parse(full.slice(0, full.length - 10));
    eq('cut short: what came before stays, the rest is a problem',
       [cut.title, !!cut.thumbnail, cut.hotlinks.length, cut.frames, cut.expectedFrames, cut.problems.length], ['Full', true, 1, 5, 6, 1]);
    eq('cut inside the file information', VNPlayer.parse(fresh.slice(0, 45)).problems.length, 1);

    var oversize = Z.cat(Z.info({ title: 'Big' }), Z.media(0x30, 0x66, 0, [1, 2, 3], 0xFFFFFF00), animation(2, 1, {}));
    d = VNPlayer.parse(oversize);
    eq('a record_size past the end stops the reading', [d.title, d.frames, d.problems.length], ['Big', 0, 1]);

    var unknown = [2, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15].map(function (k) { return Z.record(k, 0, 0, 0, [9, 9, 9, 9]); });
    d = VNPlayer.parse(Z.cat.apply(null, [Z.info()].concat(unknown, [animation(2, 1, {})])));
    eq('unknown kinds are skipped by their size', [d.skipped, d.frames, d.problems], [11, 2, []]);
    d = VNPlayer.parse(Z.cat(Z.info(), Z.record(5, 0, 0, 0, [], 4), animation(2, 1, {})));
    eq('an unknown kind with a size below its header stops there', [d.frames, d.problems.length], [0, 1]);
    d = VNPlayer.parse(Z.cat(Z.info(), Z.media(0x30, 0x66, 0, [], 12), animation(2, 1, {})));
    eq('a media record_size below 20 stops there', [d.frames, d.problems.length], [0, 1]);
    d = VNPlayer.parse(Z.cat(Z.info(), Z.actionTable([]).slice(0, 8).concat(Z.be32(8)), animation(2, 1, {})));
    eq('a table record_size below 12 stops there', [d.frames, d.problems.length], [0, 1]);

    d = VNPlayer.parse(Z.cat(Z.info({ title: 'first', width: 100 }), animation(2, 1, {}), Z.info({ title: 'second', width: 200 })));
    eq('of two file informations the last wins', [d.title, d.width, d.frames], ['second', 200, 2]);
    d = VNPlayer.parse(Z.cat(Z.info({ title: 'Named', entries: [{ id: 0x66, named: true }, { id: 1 }] }), animation(3, 1, {})));
    eq('88-byte directory entries are read whole', [d.title, d.frames, d.problems], ['Named', 3, []]);
    d = VNPlayer.parse(Z.cat(Z.info(), [0, 0, 0, 0, 0]));
    eq('stray bytes after the last record are a problem', d.problems.length, 1);

    var links = Z.cat(Z.info(), Z.hotlinkTable(0x66, [{ id: 1, rect: [0, 0, 5000, 5000] }, { id: 2, rect: [0, 0, 5000, 5000] },
                                                       { id: 3, rect: [0, 0, 5000, 5000] }, { id: 4, rect: [0, 0, 5000, 5000] }]),
                      Z.actionTable([{ id: 2, code: 2, url: 'a.html', flags: 0xC0 }, { id: 3, code: 2, url: 'b.html', reserved: 1 },
                                     { id: 4, code: 0, file: 'other.zpk' }]), animation(2, 1, {}));
    d = VNPlayer.parse(links);
    eq('actions: none, flags 0x40, reserved byte set, replace file',
       d.hotlinks.map(function (h) { return h.action; }), [null, null, null, { code: 0, file: 'other.zpk' }]);
    d = VNPlayer.parse(Z.cat(Z.info(), Z.hotlinkTable(0x66, [{ id: 1, rect: [0, 0, 12000, 9000] }]), animation(2, 1, {})));
    eq('rectangles are held inside the frame', d.hotlinks[0].rects, [[0, 0, 10000, 9000]]);

    d = VNPlayer.parse(Z.cat(Z.info(), Z.media(0x10, 0x66, 0, Z.bmp(4, 4, [1, 2, 3]))));
    eq('a single-image media item plays as one frame', [d.frames, d.columns, d.tracks], [1, 1, 1]);
    d = VNPlayer.parse(Z.cat(Z.info(), Z.media(0x31, 0x20, 0, Z.frameList(gridFrames(2, 1, 4, 4))), animation(3, 1, {})));
    eq('the animation id plays before others', [d.mediaId, d.frames], [0x66, 3]);
    d = VNPlayer.parse(Z.cat(Z.info(), Z.media(0x31, 0x20, 0, Z.frameList(gridFrames(2, 1, 4, 4)))));
    eq('without it the first media item with data plays', [d.mediaId, d.frames], [0x20, 2]);
    [[0, 1], [7, 1], [2, 2]].forEach(function (c) {
      var bytes = Z.cat(Z.info(), Z.media(0x30, 0x66, 1, Z.layout(5, 5, c[0])), Z.media(0x30, 0x66, 0, Z.frameList(gridFrames(5, 1, 4, 4))));
      d = VNPlayer.parse(bytes);
      eq('stored tracks ' + c[0] + ' of 5 frames play as ' + c[1], [d.tracks, d.columns], [c[1], Math.floor(5 / c[1])]);
    });
    var latin = Z.info({ title: 'x' });
    latin[40] = 0xE9;
    eq('a title that is not UTF-8 is read as Windows-1252', VNPlayer.parse(latin).title, '\u00e9');
    var utf = Z.cat(Z.info({ title: 'xx' }));
    utf[40] = 0xC3; utf[41] = 0xA9;
    eq('a UTF-8 title', VNPlayer.parse(utf).title, '\u00e9');

    // Damaged copies of a whole project (seeded, so every run sees the same ones): the parser
    // neither throws nor loops, and reading in pieces gives what reading at once gives.
    var seed = 12345, rand = function (n) { seed ^= seed << 13; seed ^= seed >>> 17; seed ^= seed << 5; return (seed >>> 0) % n; };
    var damaged = 0, differed = [];
    for (var trial = 0; trial < 1500; trial++) {
      var copy = full.slice(0, trial % 3 ? full.length : rand(full.length));
      for (var flips = 1 + rand(4); flips; flips--) copy[rand(copy.length)] = rand(256);
      try {
        var once = VNPlayer.parse(copy);
        if (once.problems.length) damaged++;
        if (JSON.stringify(VNPlayer.parse(copy, 1 + rand(50))) !== JSON.stringify(once)) differed.push(trial);
      } catch (e) { differed.push(trial + ': ' + e); }
    }
    eq('1500 damaged projects parse without error, in pieces as at once', differed, []);
    check('some of them are seen as damaged', damaged > 100, damaged);

    // ----- time model
    eq('snapped looping thumbnail at 0,128,..,512 ms', [0, 128, 256, 384, 512].map(function (p) { return M.thumbAt(p, 128, 4, true); }), [0, 1, 2, 3, 0]);
    eq('ping-pong thumbnail', [0, 1, 2, 3, 4, 5, 6].map(function (s) { return M.thumbAt(s * 128, 128, 4, false); }), [0, 1, 2, 3, 2, 1, 0]);
    eq('delay 0 steps once per display frame', [0, 16, 32].map(function (p) { return M.thumbAt(p, 0, 4, true); }), [0, 1, 2]);
    eq('one strip frame stays', M.thumbAt(5000, 128, 1, false), 0);
    eq('startup loop', [0, 250, 500, 750].map(function (p) { return M.columnAt(p, 250, 3, 2).column; }), [0, 1, 2, 0]);
    eq('startup ping-pong', [0, 250, 500, 750, 1000].map(function (p) { return M.columnAt(p, 250, 3, 3).column; }), [0, 1, 2, 1, 0]);
    eq('step through and stop', [0, 250, 500, 750, 1000].map(function (p) { var c = M.columnAt(p, 250, 3, 1); return [c.column, c.done]; }),
       [[0, false], [1, false], [2, true], [2, true], [2, true]]);
    eq('steps with and without wrap', [M.stepAxis(0, -1, 3, true), M.stepAxis(0, -1, 3, false), M.stepAxis(2, 1, 3, true), M.stepAxis(2, 5, 3, false), M.stepAxis(1, -7, 3, true)],
       [2, 0, 0, 2, 0]);
    eq('zoom levels', [M.zoomLevels(1500), M.zoomLevels(1000), M.zoomLevels(500), M.zoomLevels(20000), M.zoomLevels(3000)],
       [[1, 1.5, 2.25, 3.375, 5.0625, 7.59375], [1], [1], [1, 20], [1, 3]]);
    var tl = M.timeline();
    tl.run(true, 100); var a = tl.at(300); tl.run(false, 300); var b = tl.at(900); tl.run(true, 1000);
    eq('a playhead stands still while stopped', [a, b, tl.at(1100)], [200, 200, 300]);
    var base = 'http://example.com/site/page.html';
    eq('link schemes', ['javascript:alert(1)', ' JavaScript:x', 'data:text/html,x', 'vbscript:x', 'blob:http://example.com/1',
                        'file:///etc/passwd', 'http://a.b/c', 'next.html', 'mailto:a@b.c', 'HTTPS://X.Y/'].map(function (u) { return M.safeUrl(u, base, 'http:'); }),
       [null, null, null, null, null, null, 'http://a.b/c', 'http://example.com/site/next.html', 'mailto:a@b.c', 'https://x.y/']);
    eq('file links from a page on disk', M.safeUrl('other.html', 'file:///site/page.html', 'file:'), 'file:///site/other.html');
    var hostile = 'mailto:x" autofocus onfocus="alert(document.domain)" style="position:fixed;inset:0';
    eq('project addresses: relative ones and http(s) URLs only',
       [hostile, 'javascript:alert(1)', '\tjava\nscript:alert(1)', 'data:application/octet-stream;base64,AAAA', 'file:///etc/x.zpk',
        'blob:http://example.com/1', 'other.zpk', '../up.zpk', 'https://elsewhere.test/p.zpk', '//elsewhere.test/p.zpk']
         .map(function (u) { return M.projectUrl(u, base, 'http:'); }),
       [null, null, null, null, null, null, 'http://example.com/site/other.zpk', 'http://example.com/up.zpk',
        'https://elsewhere.test/p.zpk', 'http://elsewhere.test/p.zpk']);
    eq('project addresses on disk: relative ones only',
       ['other.zpk', 'file:///etc/x.zpk', hostile].map(function (u) { return M.projectUrl(u, 'file:///site/demo.zpk', 'file:'); }),
       ['file:///site/other.zpk', null, null]);

    // ----- a playing grid: autoplay, keys, drag, hotlinks, names
    var grid = Z.cat(Z.info({ title: 'Spin', description: 'A turning cube', width: 320, height: 240 }),
                     Z.hotlinkTable(0x66, [{ id: 1, first: 4, last: 4, rect: [2500, 2500, 7500, 7500] },
                                           { id: 2, first: 0, last: 0, rect: [0, 0, 5000, 5000] },
                                           { id: 3, first: 0, last: 0, rect: [5000, 5000, 10000, 10000] },
                                           { id: 4, first: 1, last: 1, rect: [0, 0, 10000, 5000] }]),
                     Z.actionTable([{ id: 1, code: 2, url: 'target.html', target: '' }, { id: 2, code: 2, url: 'javascript:alert(1)', target: '_self' },
                                    { id: 4, code: 0, file: 'sub/other.zpk' }]),
                     animation(3, 2, { startup: 2, interval: 250 }));
    var g = await player(grid), el = g.el, p = g.p;
    await until('frame 0 drawn', function () { return pixel(el, 160, 120)[2] === 128; });
    eq('no thumbnail: the animation plays at once', [p.debug().phase, p.debug().playing, p.debug().column], ['animation', true, 0]);
    var seen = [];
    for (var i = 0; i < 4; i++) { seen.push(p.debug().column); g.clock.advance(250); }
    eq('autoplay loops the columns every 250 ms', seen, [0, 1, 2, 0]);
    await until('frame 1 drawn', function () { return pixel(el, 160, 120)[0] === 40; });
    eq('the drawn frame is the current one', pixel(el, 160, 120), colour(1, 0));
    eq('accessible names', [el.getAttribute('role'), el.getAttribute('aria-label'), el.querySelector('canvas').getAttribute('role'),
                            el.querySelector('canvas').getAttribute('aria-label')], ['group', 'Spin', 'img', 'Spin \u2014 A turning cube']);
    check('every button is named', Array.from(el.querySelectorAll('button')).every(function (b) { return b.getAttribute('aria-label'); }));
    eq('frame 1 holds the replace-project link', p.debug().links.map(function (l) { return [l.label, /sub\/other\.zpk$/.test(l.href)]; }),
       [['Open project: other.zpk', true]]);

    document.body.focus();
    key(document.body, 'ArrowRight');
    eq('keys are ignored while the player is not focused', p.debug().playing, true);
    el.focus();
    key(el, 'ArrowRight');
    var after = p.debug();
    eq('an arrow key stops autoplay and steps a column', [after.playing, after.column], [false, 2]);
    key(el, 'ArrowDown');
    eq('down steps a track', [p.debug().column, p.debug().track], [2, 1]);
    eq('the step is announced', el.querySelector('.vn-live').textContent, 'Column 3 of 3, track 2 of 2');
    key(el, 'ArrowRight');
    eq('without wrap the last column holds', p.debug().column, 2);
    key(el, 'Home'); var home = p.debug().column;
    key(el, 'End'); var end = p.debug().column;
    key(el, 'PageUp'); var up = p.debug().track;
    key(el, 'PageDown');
    eq('Home, End, PageUp, PageDown', [home, end, up, p.debug().track], [0, 2, 0, 1]);
    key(el, ' ');
    eq('Space plays', p.debug().playing, true);
    key(el, 'k');
    eq('K pauses', p.debug().playing, false);

    p.go(1, 1);
    await until('frame 4 drawn', function () { return pixel(el, 160, 120)[0] === 40 && pixel(el, 160, 120)[1] === 40; });
    var ls = p.debug().links;
    eq('the hotlink of frame 4 sits at 80,60 size 160x120', ls.map(function (l) { return [l.rect, l.target, /target\.html$/.test(l.href)]; }),
       [[{ x: 80, y: 60, w: 160, h: 120 }, '_blank', true]]);
    var anchor = el.querySelector('.vn-links a');
    eq('a new window link', [anchor.rel, anchor.getAttribute('aria-label')], ['noopener noreferrer', 'Link: ' + location.host + location.pathname.replace(/[^/]*$/, '') + 'target.html (opens in new window)']);
    p.go(0, 1);
    eq('frame 3 has no hotlink', p.debug().links.length, 0);
    p.go(0, 0);
    eq('javascript: is refused and a hotlink without action is not shown', p.debug().links.length, 0);
    check('the refusal is listed', p.debug().problems.some(function (t) { return /refused/.test(t); }), p.debug().problems);

    p.go(1, 1);
    key(el, '+'); var z1 = p.debug().zoom;
    key(el, '=');
    eq('zoom steps by the factor', [z1, p.debug().zoom], [1.5, 2.25]);
    eq('links follow the zoom', p.debug().links[0].rect, { x: -20, y: -15, w: 360, h: 270 });
    key(el, '0');
    eq('0 resets the zoom', p.debug().zoom, 1);

    p.go(0, 0);
    drag(el, 1.05 * 320 / 3, 0);
    eq('a drag of one column width steps one column', p.debug().column, 1);
    p.go(0, 0);
    drag(el, -1.05 * 320 / 3, 0);
    eq('without wrap a drag left from column 0 holds', p.debug().column, 0);
    drag(el, 0, 1.05 * 240 / 2);
    eq('a vertical drag steps a track', p.debug().track, 1);
    p.play();
    drag(el, 3, 0);
    eq('a 3 px move is a click, not a drag', p.debug().playing, true);
    drag(el, 120, 0);
    eq('a drag stops autoplay', p.debug().playing, false);

    var wrapped = await player(Z.cat(Z.info({ width: 320, height: 240 }), animation(3, 2, { startup: 0, wrapColumns: 1, wrapTracks: 1, zoom: 1000 })));
    await until('wrapped grid drawn', function () { return pixel(wrapped.el, 160, 120)[2] === 128; });
    drag(wrapped.el, -1.05 * 320 / 3, 0);
    eq('with wrap a drag left from column 0 reaches the last', wrapped.p.debug().column, 2);
    wrapped.el.focus();
    key(wrapped.el, 'ArrowUp');
    eq('with wrap up from track 0 reaches the last track', wrapped.p.debug().track, 1);
    eq('startup "none" does not play', wrapped.p.debug().playing, false);
    eq('zoom factor 1 hides the zoom buttons', Array.from(wrapped.el.querySelectorAll('button[aria-label^="Zoom"]')).map(function (b) { return b.hidden; }), [true, true]);
    key(wrapped.el, '+');
    eq('and keys do not zoom', wrapped.p.debug().zoom, 1);
    wrapped.clock.advance(1000);
    eq('an idle player asks for no display frames', wrapped.clock.pending(), 0);

    var slow = await player(Z.cat(Z.info({ width: 320, height: 240 }), animation(3, 1, { startup: 2, interval: 1000 })));
    await until('a slow autoplay drawn', function () { return slow.p.debug().drawn; });
    slow.clock.callbacks = 0;
    var cols = [];
    for (i = 0; i < 4; i++) {
      slow.clock.advance(1000);
      await until('the slow autoplay drew its step', function () { return slow.p.debug().drawn; });
      cols.push([slow.p.debug().column, pixel(slow.el, 160, 120)[0] / 40]);
    }
    eq('a 1000 ms autoplay wakes about twice a step, not every display frame', [cols, slow.clock.callbacks <= 12], [[[1, 1], [2, 2], [0, 0], [1, 1]], true], slow.clock.callbacks);

    // ----- thumbnail effects and the transition
    var onClick = await player(Z.cat(Z.info({ width: 320, height: 240 }), Z.thumbnail(7, 3, 4, strip), animation(3, 1, {})));
    await until('thumbnail shown', function () { return onClick.p.debug().phase === 'thumbnail'; });
    var frames = [];
    for (i = 0; i < 5; i++) { frames.push(onClick.p.debug().thumbFrame); onClick.clock.advance(128); }
    eq('snapped looping thumbnail frames', frames, [0, 1, 2, 3, 0]);
    onClick.clock.advance(16);
    eq('the drawn strip frame (1 at 656 ms)', pixel(onClick.el, 160, 120), [0, 200, 0]);
    eq('... also 2 px inside its left edge', pixel(onClick.el, 2, 120), [0, 200, 0]);
    onClick.clock.advance(60000);
    eq('on-click transition: still the thumbnail after a minute', onClick.p.debug().phase, 'thumbnail');
    check('with a visible Play button', !onClick.el.querySelector('.vn-start').hidden);
    onClick.el.focus();
    key(onClick.el, 'Enter');
    eq('Enter starts the animation', onClick.p.debug().phase, 'animation');

    var auto = await player(Z.cat(Z.info({ flags: 1 }), Z.thumbnail(3, 3, 4, strip), animation(3, 1, {})));
    await until('automatic thumbnail shown', function () { return auto.p.debug().phase === 'thumbnail'; });
    var order = [];
    for (i = 0; i < 6; i++) { order.push(auto.p.debug().thumbFrame); auto.clock.advance(128); }
    eq('ping-pong thumbnail frames', order, [0, 1, 2, 3, 2, 1]);
    auto.clock.advance(16);
    eq('automatic transition after one ping-pong cycle (768 ms)', auto.p.debug().phase, 'animation');

    var still = await player(Z.cat(Z.info(), Z.thumbnail(6, 3, 4, strip), animation(3, 1, {})));
    await until('still thumbnail shown', function () { return still.p.debug().phase === 'thumbnail'; });
    still.clock.advance(1000);
    eq('automatic scrolling off: frame 0 stays, no display frames asked', [still.p.debug().thumbFrame, still.clock.pending()], [0, 0]);

    // A panorama (no snap): scaled to the box height, one source pixel per step; a looping one
    // joins its ends without a seam, a ping-pong one turns at them.
    var pano = Z.bmpStrip(64, 48, [[200, 0, 0], [0, 0, 200]]);
    var looping = await player(Z.cat(Z.info(), Z.thumbnail(5, 1, 0, pano), animation(3, 1, {})));
    await until('panorama shown', function () { return looping.p.debug().phase === 'thumbnail'; });
    looping.clock.advance(32 * 32);   // offset 32: the left half red, the right half blue
    eq('a panorama moves one source pixel per step', [looping.p.debug().thumbFrame, pixel(looping.el, 2, 120), pixel(looping.el, 317, 120)],
       [32, [200, 0, 0], [0, 0, 200]]);
    looping.clock.advance(68 * 32);   // offset 100: blue, then red again past the end
    eq('a looping panorama wraps without a seam', [looping.p.debug().thumbFrame, pixel(looping.el, 2, 120), pixel(looping.el, 317, 120)],
       [100, [0, 0, 200], [200, 0, 0]]);
    var turning = await player(Z.cat(Z.info(), Z.thumbnail(1, 1, 0, pano), animation(3, 1, {})));
    await until('ping-pong panorama shown', function () { return turning.p.debug().phase === 'thumbnail'; });
    turning.clock.advance(80 * 32);
    eq('a ping-pong panorama turns at its end (64 source pixels of travel)', turning.p.debug().thumbFrame, 48);

    var sizeless = document.createElement('div');
    document.body.appendChild(sizeless);
    var unsized = VNPlayer.create(sizeless, { clock: manualClock() });
    await unsized.load(new Uint8Array(Z.cat(Z.info({ width: 0, height: 0 }), animation(2, 1, {}, 80, 48))));
    await until('an unsized box takes the first frame\'s size', function () { return sizeless.style.width === '80px'; });
    eq('... and its shape', sizeless.style.aspectRatio, '80 / 48');

    // ----- downloads cut short, damaged frames, Play while loading (bytes handed over by hand)
    var fetched = [], streams = {}, realFetch = window.fetch;
    window.fetch = function (u) {
      fetched.push(String(u));
      var name = String(u).split('/').pop();
      if (!streams[name]) return realFetch.apply(window, arguments);
      return Promise.resolve(new Response(streams[name].body, { headers: { 'Content-Length': String(streams[name].total) } }));
    };
    // A project that arrives when the case says: send(n) hands over the next n bytes, end() closes.
    function streamed(name, bytes) {
      var at = 0, ctl, s = { total: bytes.length, body: new ReadableStream({ start: function (c) { ctl = c; } }) };
      s.send = function (n) { ctl.enqueue(new Uint8Array(bytes.slice(at, at + n))); at += n; };
      s.end = function () { ctl.close(); };
      streams[name] = s;
      return s;
    }
    async function streamedPlayer(name, bytes, w, h) {
      var clock = manualClock(), el = box(), s = streamed(name, bytes);
      if (w) { el.style.width = w + 'px'; el.style.height = h + 'px'; }
      var p = VNPlayer.create(el, { clock: clock }), done = p.load('streamed/' + name);
      return { p: p, el: el, clock: clock, s: s, done: done };
    }
    function message(el) { return el.querySelector('.vn-msg').textContent; }

    var six = animation(3, 2, { startup: 0 }), lastByte = await streamedPlayer('last.zpk', six);
    lastByte.s.send(six.length - 1); lastByte.s.end(); await lastByte.done;
    await until('a download without its last byte plays', function () { return lastByte.p.debug().drawn; });
    eq('... the frames that arrived whole', [lastByte.p.debug().project.frames, lastByte.p.debug().columns, lastByte.p.debug().tracks], [5, 3, 2]);
    eq('... frame 1 as it is', pixel(lastByte.el, 160, 120), colour(0, 0));
    lastByte.p.go(2, 1);
    eq('... the missing frame as a placeholder in words', [lastByte.p.debug().placeholder, pixel(lastByte.el, 40, 120)], ['Frame 6 did not arrive', [51, 51, 51]]);

    var withThumb = Z.cat(Z.info({ flags: 0 }), Z.thumbnail(7, 3, 4, strip), six);
    var firstFrame = withThumb.length - six.length + 3 * 20 + 34 + 14 + 8;   // the layout, settings, frame list head, first frame head
    var noFrames = await streamedPlayer('cut.zpk', withThumb);
    noFrames.s.send(firstFrame + 10); noFrames.s.end(); await noFrames.done;
    eq('a download cut before any frame says so in words', [noFrames.p.debug().phase, message(noFrames.el)],
       ['empty', 'The project file is incomplete: 0 of 6 frames arrived.']);
    check('... with no dead Play button', noFrames.el.querySelector('.vn-start').hidden);

    var bad = Z.cat(Z.info({ width: 320, height: 240 }), Z.media(0x30, 0x66, 2, Z.settings({ startup: 0 })),
                    Z.media(0x30, 0x66, 0, Z.frameList([[1, 2, 3, 4, 5, 6, 7, 8], Z.bmp(8, 8, [9, 9, 9])])));
    var undecodable = await player(bad);
    await until('an undecodable first frame is told', function () { return undecodable.p.debug().placeholder; });
    eq('... on a grey placeholder, not a black box', [undecodable.p.debug().placeholder, pixel(undecodable.el, 40, 120)], ['Frame 1 cannot be shown', [51, 51, 51]]);

    var small = await streamedPlayer('small.zpk', withThumb, 120, 90);
    small.s.send(firstFrame); small.s.end(); await small.done;
    var msg = small.el.querySelector('.vn-msg'), block = msg.firstElementChild;
    eq('in a small box the message is one block of text that scrolls rather than being cut off',
       [msg.children.length, block.tagName, block.scrollWidth <= msg.clientWidth, getComputedStyle(msg).overflowY], [1, 'P', true, 'auto']);
    eq('a small box puts its controls below it', small.el.querySelector('.vn-bar').getBoundingClientRect().top >= small.el.getBoundingClientRect().bottom, true);

    var early = await streamedPlayer('early.zpk', withThumb);
    early.s.send(firstFrame);
    await until('the thumbnail shows while the frames load', function () { return early.p.debug().phase === 'thumbnail'; });
    var startButton = early.el.querySelector('.vn-start');
    startButton.focus();
    startButton.click();
    eq('Play while the frames load says it will start, with progress', [startButton.hidden, startButton.textContent],
       [false, 'Starting\u2026 ' + Math.floor(100 * firstFrame / withThumb.length) + '%']);
    eq('zoom buttons are not on the thumbnail', Array.from(early.el.querySelectorAll('button[aria-label^="Zoom"]')).map(function (b) { return b.hidden; }), [true, true]);
    early.p.zoomTo(2);
    early.s.send(withThumb.length - firstFrame); early.s.end(); await early.done;
    await until('... and then it starts', function () { return early.p.debug().phase === 'animation'; });
    eq('the animation starts at the whole picture', early.p.debug().zoom, 1);
    eq('the focus stays in the player once the Play button is gone', document.activeElement === early.el || early.el.contains(document.activeElement), true);

    // ----- keys wherever the focus is in the player; links that keep the focus; drags over links
    var linked = Z.cat(Z.info({ width: 320, height: 240 }), Z.hotlinkTable(0x66, [{ id: 1, rect: [0, 0, 5000, 5000] }]),
                       Z.actionTable([{ id: 1, code: 2, url: 'target.html', target: '_blank' }]), animation(3, 1, { startup: 2, interval: 250 }));
    var lk = await player(linked);
    await until('a linked grid drawn', function () { return lk.p.debug().drawn; });
    var bar = lk.el.querySelector('.vn-bar button');
    bar.focus();
    key(bar, 'ArrowRight');
    eq('keys work while a bar button has the focus', [lk.p.debug().playing, lk.p.debug().column], [false, 1]);
    lk.p.play();
    var focused = lk.el.querySelector('.vn-links a');
    focused.focus();
    lk.clock.advance(1000);
    eq('a focused link keeps the focus while frames would change', [document.activeElement === focused, focused.isConnected, lk.p.debug().playing], [true, true, false]);
    key(focused, 'ArrowRight');
    eq('... and arrow keys still step', lk.p.debug().column, 2);
    lk.p.go(0, 0);
    var followed = 0;
    lk.el.addEventListener('vn:hotlink', function () { followed++; });
    var r = focused.getBoundingClientRect(), o = { pointerId: 9, bubbles: true, pointerType: 'mouse', button: 0 };
    focused.dispatchEvent(new PointerEvent('pointerdown', Object.assign({ clientX: r.left + 10, clientY: r.top + 10 }, o)));
    focused.dispatchEvent(new PointerEvent('pointermove', Object.assign({ clientX: r.left + 130, clientY: r.top + 10 }, o)));
    focused.dispatchEvent(new PointerEvent('pointerup', Object.assign({ clientX: r.left + 130, clientY: r.top + 10 }, o)));
    var clickAfter = new MouseEvent('click', { bubbles: true, cancelable: true });
    focused.dispatchEvent(clickAfter);
    eq('a drag that starts on a hotlink moves the animation and does not follow the link', [lk.p.debug().column, followed, clickAfter.defaultPrevented], [1, 0, true]);

    // ----- a revived applet in a narrow column, its project named with a '#'
    var column = document.createElement('div');
    column.style.cssText = 'position:absolute;left:0;top:600px;width:200px';
    column.innerHTML = '<applet code="VN.class" width="640" height="480"><param name="zpkfile" value="a#1.zpk"></applet>';
    document.body.appendChild(column);
    VNPlayer.startAll(document);
    var revived = column.firstElementChild.getBoundingClientRect();
    eq('a revived applet keeps its shape in a narrow column', [revived.width, revived.height], [200, 150]);
    // From disk the player asks for the data script first and fetches the file itself once that fails.
    await until('a project name with # is quoted in its address', function () { return fetched.some(function (u) { return /\/a%231\.zpk$/.test(u); }); });
  } catch (e) {
    check('no exception', false, String(e && e.stack || e));
  }
  out.textContent += passed + ' passed, ' + failed + ' failed\n';
  document.title = 'done';
})();
