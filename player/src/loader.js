// ----- Loading: streamed, so that the thumbnail and the first frames show before the rest ------

function base64Bytes(b64) {
  var bin = root.atob(b64), out = new Uint8Array(bin.length);
  for (var i = 0; i < bin.length; i++) out[i] = bin.charCodeAt(i);
  return out;
}

// Appends a piece of the file and takes up whatever it completes.
function feed(vn, chunk, final) {
  if (chunk) {
    var len = vn.len;
    // The first piece is read where it lies: fresh memory costs a page fault per page touched,
    // tens of milliseconds for the megabytes a first read may bring, which frame 0 would wait on.
    if (!vn.buf) vn.buf = chunk;
    else {
      if (len + chunk.length > vn.buf.length) {
        var grown = new Uint8Array(Math.max(len + chunk.length, vn.total, vn.buf.length * 2));
        grown.set(vn.buf.subarray(0, len));
        vn.buf = grown;
      }
      vn.buf.set(chunk, len);
    }
    vn.len = vn.loaded = len + chunk.length;
    if (vn.total) vn.progress.style.width = Math.min(100, 100 * vn.len / vn.total) + '%';
  }
  parseSome(vn.parse, vn.buf || new Uint8Array(0), vn.len, final);
  if (!vn.thumb && (vn.thumb = thumbOf(vn.parse.thumb)) && !final) showThumbnail(vn);
  arrived(vn, final);
}
// Settles once frame 0 is decoded or known broken (at once while it is not being decoded). The
// rest of the file waits for it: bytes still streaming in keep the browser busy enough to hold
// back the first frame's decode by far longer than it takes to read them afterwards.
function firstFrameSettled(vn) { return Promise.resolve(vn.decoding[0]); }
// Settles in a task of its own: reads of bytes already in would otherwise follow one another in
// one long task and keep what was just drawn off the screen. (A message: timers may be paused.)
function nextTask() {
  return new Promise(function (go) { var ch = new MessageChannel(); ch.port1.onmessage = go; ch.port2.postMessage(0); });
}

// The start of the file is asked for on its own: it holds the thumbnail and, in most projects,
// frame 0. Streamed at once, the megabytes after it keep the browser busy while frame 0 is read,
// decoded and drawn; they are asked for once frame 0 is decoded.
var FIRST_PART = 1 << 18;

function request(href, headers) {
  return root.fetch(href, { headers: headers || {} }).then(function (r) {
    if (!r.ok) { var e = new Error('HTTP ' + r.status); e.status = r.status; throw e; }
    return r;
  });
}
// Where a partial response starts and how long the whole file is (0 when the server keeps it to
// itself); null when the response is not a part.
function partOf(r) {
  var m = r.status === 206 && /^bytes (\d+)-\d+\/(\d+|\*)$/.exec(r.headers.get('Content-Range') || '');
  return m ? { start: +m[1], total: m[2] === '*' ? 0 : +m[2] } : null;
}

// Takes up a response's body, frame 0 as soon as its bytes are in; `last` when the file ends with it.
function readBody(vn, r, mine, last) {
  if (!r.body) return r.arrayBuffer().then(function (ab) { if (mine === vn.gen) feed(vn, new Uint8Array(ab), last); });
  // Reads into arrays of our size where the browser lets us: small ones first, so that frame 0
  // is taken up as soon as its bytes are in rather than after megabytes more were copied.
  var reader, sized = true;
  try { reader = r.body.getReader({ mode: 'byob' }); } catch (e) { reader = r.body.getReader(); sized = false; }
  function pump(size) {
    return (sized ? reader.read(new Uint8Array(size)) : reader.read()).then(function (x) {
      if (mine !== vn.gen) return reader.cancel();
      if (x.done) return last && feed(vn, null, true);
      feed(vn, x.value, false);
      if (vn.wantAnimation) updateControls(vn);
      return firstFrameSettled(vn).then(nextTask).then(function () { return pump(Math.min(2 * size, 1 << 20)); });
    });
  }
  return pump(1 << 18);
}

// The first request asks for the first part only; a server that does not serve parts sends the
// whole file. Another origin is asked for the whole file: it may refuse the headers a part needs.
function fetchInto(vn, href, mine) {
  var ranged = /^https?:/.test(href) && new URL(href).origin === vn.win.location.origin;
  var first = ranged ? request(href, { Range: 'bytes=0-' + (FIRST_PART - 1) }).catch(function (e) {
    if (e.status === 416) return request(href);   // an empty file has no first part
    throw e;
  }) : request(href);
  return first.then(function (r) {
    var part = partOf(r);
    if (part && part.start) throw new Error('HTTP 206 from byte ' + part.start);
    vn.total = part ? part.total : +r.headers.get('Content-Length') || 0;
    return readBody(vn, r, mine, !part).then(function () {
      if (part && mine === vn.gen) return readRest(vn, href, r, part, mine);
    });
  });
}
// The rest of the file, from where its first part ended, once frame 0 is decoded. The request
// names the version of the file the first part came from: a file changed meanwhile comes whole.
function readRest(vn, href, first, part, mine) {
  if (part.total && vn.len >= part.total) return feed(vn, null, true);
  var tag = first.headers.get('ETag'), version = tag && !/^W\//.test(tag) ? tag : first.headers.get('Last-Modified');
  return firstFrameSettled(vn).then(nextTask).then(function () {
    var headers = { Range: 'bytes=' + vn.len + '-' };
    if (version) headers['If-Range'] = version;
    return request(href, headers);
  }).then(function (rest) {
    if (mine !== vn.gen) return;
    var p = partOf(rest);
    // A part from elsewhere in the file leaves the file ending where it stands; the whole file
    // comes when it changed since its start was read, and is read again from its start.
    if (p) return p.start === vn.len ? readBody(vn, rest, mine, true) : feed(vn, null, true);
    forgetProject(vn);
    vn.total = +rest.headers.get('Content-Length') || 0;
    return readBody(vn, rest, mine, true);
  }, function () {
    if (mine === vn.gen) feed(vn, null, true);   // the frames that arrived still play
  });
}
// A page opened from disk cannot fetch; publishing writes the project beside it as data
// scripts too, which script elements may load. The first holds the start of the file and says
// how many follow (HREF.1.js, HREF.2.js, ...): once the first frame is decoded, all are asked for
// at once and run in order, so the first frames play while the rest is still being read.
function dataScripts(vn, ref, href, mine) {
  var d = vn.d;
  function lookup() {
    var data = root.VNPlayerData || {}, name = lastSegment(href), hit = data[ref];
    for (var k in data) if (!hit && new URL(k, d.baseURI).href === href) hit = data[k];
    for (k in data) if (!hit && lastSegment(k) === name) hit = data[k];
    return typeof hit === 'string' ? { parts: 1, data: hit } : hit;   // one script, as older pages were published
  }
  function inject(src) {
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
  return (present ? Promise.resolve(present) : inject(href + '.js')).then(function (first) {
    var parts = clamp(first.parts | 0, 1, 4096), chain = Promise.resolve();
    if (mine !== vn.gen) return;
    vn.total = +first.bytes || 0;
    feed(vn, base64Bytes(first.data), parts === 1);
    return firstFrameSettled(vn).then(function () {
      for (var i = 1; i < parts && mine === vn.gen; i++) {
        chain = chain.then(function (next, last) {
          return next.then(function (part) { if (mine === vn.gen) feed(vn, base64Bytes(part.data), last); });
        }.bind(null, inject(href + '.' + i + '.js'), i === parts - 1));
      }
      return chain;
    });
  });
}

// Everything that belongs to one project, as it is before its first byte. The project's epoch
// changes too, so that its pictures still being decoded are dropped when they come.
function forgetProject(vn) {
  vn.epoch++;
  dropFrames(vn);
  vn.thumbStarted = false; vn.thumbImages = null; vn.thumbPanorama = null; vn.project = null; vn.thumb = null;
  vn.buf = null; vn.len = 0; vn.parse = newParse();
  vn.phase = 'loading'; vn.problems = []; vn.playing = false; vn.wantAnimation = false; vn.userMoved = false;
  vn.zoom = 1; vn.panX = vn.panY = 0; vn.col = vn.track = 0; vn.loaded = 0; vn.total = 0; vn.placeholder = null;
  vn.anchors = {};
}

// A URL (relative to the page) or the project's bytes.
function load(vn, src) {
  var d = vn.d, mine = ++vn.gen, bytes = typeof src !== 'string', url = vn.url = bytes ? null : new URL(src, d.baseURI).href;
  forgetProject(vn);
  if (url && !vn.firstUrl) vn.firstUrl = url;
  // The request goes out first; the box is made ready while it travels.
  var fetched = bytes ? null : readProject(vn, src, url, mine);
  vn.overlay.textContent = '';
  vn.progress.hidden = false;
  vn.progress.style.width = '0';
  writeMessage(vn.message, []);
  updateControls(vn);
  draw(vn);
  if (bytes) {
    feed(vn, new Uint8Array(src.buffer || src, src.byteOffset || 0, src.byteLength).slice(), true);   // the page may reuse its array
    return Promise.resolve();
  }
  return fetched.catch(function (err) {
    if (mine === vn.gen) failed(vn, loadFailure(url, vn.pageProtocol, err.message), 'cannot read ' + url + ': ' + err.message);
  });
}

// Reads the project at `url`: fetched from the web, or from disk through its data scripts.
// Note: only a page on disk reads data scripts, and only for a file on disk: a script from the
// web would run with the page's rights. From disk the data scripts come first, since browsers
// refuse a request for the file itself (after some 80 ms); that request is made only when there
// is no data script, for the browsers that allow it.
function readProject(vn, src, url, mine) {
  if (vn.pageProtocol !== 'file:' || !/^file:/.test(url)) {
    return fetchable(url, vn.pageProtocol) ? fetchInto(vn, url, mine) : Promise.reject(new Error('not an address of a project'));
  }
  return dataScripts(vn, src, url, mine).catch(function () {
    if (mine !== vn.gen) return;
    // A part that is missing cuts the project there, as a cut download does.
    if (vn.len) return feed(vn, null, true);
    return fetchInto(vn, url, mine).catch(function (err) {
      if (mine !== vn.gen) return;
      if (vn.len) throw err;
      failed(vn, loadFailure(url, vn.pageProtocol, 'disk'), 'cannot read ' + url);
    });
  });
}
