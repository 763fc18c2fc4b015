// ----- What a parse gives the player ------------------------------------------------------------
// The playing media item as a grid with its settings, the thumbnail and the hotlinks, each
// read from the records the reader kept.

function actionOf(item) {
  var f = FIELDS.action;
  // Note: actions with the optional block or element list (flags 0x40, 0x20) or a non-zero
  // first byte are not the tool's; we leave them alone as its editor does.
  if (item[f.reserved] !== 0 || u16(item, f.flags) & (f.hasBlock | f.hasElements)) return null;
  var code = item[f.code], t = item.subarray(f.text, f.text + (item.length >= f.text ? u16(item, f.textLength) : 0)), a = { code: code };
  if (code === f.linkHtml && t.length >= 2) {
    var n = Math.min(u16(t, 0), t.length - 2);
    a.target = text(t.subarray(2, 2 + n));
    a.url = text(t.subarray(2 + n));
  } else {
    a.file = text(t);
  }
  return a;
}

function hotlinksOf(s, mediaId) {
  var fa = FIELDS.action, fh = FIELDS.hotlink, fe = FIELDS.element, actions = {}, list = [];
  s.actions.forEach(function (data) {
    items(data, fa.head, fa.length).forEach(function (item) {
      var id = item.length >= fa.hotlinkId + 4 ? u32(item, fa.hotlinkId) : -1;
      if (!(id in actions)) actions[id] = actionOf(item);   // the first action of a hotlink counts
    });
  });
  s.hotlinks.forEach(function (table) {
    if (table.id !== mediaId) return;
    items(table.data, fh.head, fh.length).forEach(function (item) {
      var id = u32(item, fh.id), h = { id: id, ranges: [], rects: [], action: actions[id] || null };
      for (var e = fh.head, k = 0; k < item[fh.elementCount] && e + fh.element <= item.length; k++, e += fh.element) {
        if (u16(item, e + fe.type) & fe.rectangle) {
          h.rects.push([u16(item, e + fe.left), u16(item, e + fe.top), u16(item, e + fe.right), u16(item, e + fe.bottom)]
            .map(function (v) { return clamp(v, 0, 10000); }));
        } else {
          h.ranges.push([u32(item, e + fe.first), u32(item, e + fe.last)]);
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

// The frames of the playing media's data record: each entry of a frame list (of a list still
// arriving, only the entries in whole), or the one image of a single-image record.
function framesOf(data) {
  var f = FIELDS.frame;
  if (data && data.type >> 4 === FIELDS.media.frameList >> 4) {
    return items(data.data, f.head, f.length, true).filter(function (e) { return !data.cut || e.length === u32(e, f.length) + f.head; })
      .map(function (e) { return e.subarray(f.head); });
  }
  return data && !data.cut ? [data.data] : [];
}

// Settings items as the options dialog stores them; absent ones keep the dialog's defaults.
function readSettings(p, data) {
  var f = FIELDS.setting, w = FIELDS.wrap, pb = FIELDS.playback, z = FIELDS.zoom;
  items(data, f.head, f.length).forEach(function (it) {
    var key = u16(it, f.key);
    if (key === f.wrap && it.length > w.tracks) { p.wrapColumns = !!it[w.columns]; p.wrapTracks = !!it[w.tracks]; }
    if (key === f.playback && it.length >= pb.interval + 4) { p.startup = u16(it, pb.startup); p.interval = u32(it, pb.interval); }
    if (key === f.zoom && it.length >= z.factor + 4) p.zoomFactor = u32(it, z.factor);
  });
}

function buildProject(s) {
  var M = FIELDS.media, L = FIELDS.layout, ids = {}, order = [];
  s.media.concat(s.growing || []).forEach(function (m) {
    var e = ids[m.id];
    if (!e) { e = ids[m.id] = {}; order.push(e); }
    if (!e[m.subtype]) e[m.subtype] = m;   // the first of each subtype, as the tool finds it
  });
  // Note: the animation plays when it has data; else the first media item that has some.
  var pick = ids[M.animation] && ids[M.animation][M.data] ? ids[M.animation] : order.filter(function (e) { return e[M.data]; })[0];
  var data = pick && pick[M.data], frames = framesOf(data);
  var p = { info: s.info || { version: 10, flags: 0, width: 320, height: 200, title: 'untitled', author: '', copyright: '', description: '' },
            mediaId: data ? data.id : M.animation, frames: frames, storedTracks: 0,
            wrapColumns: false, wrapTracks: false, startup: 2, interval: 1000, zoomFactor: 1500 };
  var layout = pick && pick[M.layout] && pick[M.layout].data;
  if (layout && layout.length >= L.tracks + 2) p.storedTracks = u16(layout, L.tracks);
  // A cut frame list: the layout's image count says how many frames should have come.
  p.expectedFrames = data && data.cut
    ? clamp(layout && layout.length >= L.imageCount + 4 ? u32(layout, L.imageCount) : 0, frames.length, frames.length + 65535) : frames.length;
  if (pick && pick[M.settings]) readSettings(p, pick[M.settings].data);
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
           width: i.width, height: i.height, automatic: !!(i.flags & FIELDS.info.automatic), mediaId: p.mediaId,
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
