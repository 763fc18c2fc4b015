// Builds project files byte by byte for the player's tests, so that each damaged or unusual
// layout can be written exactly. Numbers are big-endian as in the file format.
(function (root) {
  'use strict';
  function be16(n) { return [(n >> 8) & 255, n & 255]; }
  function be32(n) { return [(n >>> 24) & 255, (n >>> 16) & 255, (n >>> 8) & 255, n & 255]; }
  function ascii(t) { return Array.from(new TextEncoder().encode(t)); }
  function cat() { return [].concat.apply([], arguments); }

  // A record: 12-byte header with the per-kind bytes 4..6, then the body.
  function record(kind, b4, b5, b6, body, size) {
    var total = size === undefined ? 12 + body.length : size;
    return cat(be32(0x77), [b4, b5, b6, kind], be32(total), body);
  }

  // o: title, author, copyright, description, flags, width, height, entries: [{id, named}]
  function info(o) {
    o = o || {};
    var texts = ['title', 'author', 'copyright', 'description'].map(function (k) {
      var t = k === 'title' && o.title === undefined ? 'untitled' : o[k] || '';
      return t ? ascii(t).concat([0]) : [];
    });
    var entries = (o.entries || []).map(function (e) {
      var bytes = cat(be32(e.named ? 88 : 24), [0x31, e.id, e.named ? 1 : 0, 0], be32(0), be32(0x77), be32(0), be32(0));
      return e.named ? bytes.concat(new Array(64).fill(65)) : bytes;
    });
    var textBytes = texts.reduce(function (n, t) { return n + t.length; }, 0);
    var entryBytes = entries.reduce(function (n, e) { return n + e.length; }, 0);
    var size = 40 + textBytes + entryBytes;
    var head = cat(be32(0), be16(10), [0, 0], be32(size), be32(o.flags || 0), be32(24 + textBytes),
                   be16(o.width === undefined ? 320 : o.width), be16(o.height === undefined ? 200 : o.height),
                   [entries.length, texts[1].length], be16(texts[0].length), be16(texts[2].length), be16(texts[3].length),
                   be32(size), be32(0));
    return cat.apply(null, [head].concat(texts, entries));
  }

  function thumbnail(effects, delayCode, frames, data) {
    return cat(be32(1), [0x10, effects, delayCode, 6], be32(20 + data.length), be16(frames), [0, 0], be32(data.length), data);
  }

  function media(type, id, subtype, data, size) {
    return cat(be32(0x77), [type, id, subtype, 1], be32(size === undefined ? 20 + data.length : size), be32(0), be32(0xFFFFFFFF), data);
  }

  function frameList(images) {
    return cat.apply(null, images.map(function (img, i) { return cat(be32(i), be32(img.length), img); }));
  }

  function layout(total, columns, tracks) {
    return cat([1], be32(total), be16(tracks > 1 ? 2 : 1), be16(columns), be16(tracks), be16(1), [0, 0, 0]);
  }

  // s: wrapColumns, wrapTracks, startup, interval, zoom (thousandths)
  function settings(s) {
    return cat(be16(0), be16(8), [s.wrapColumns ? 1 : 0, s.wrapTracks ? 1 : 0, 0, 0],
               be16(1), be16(14), be16(s.startup === undefined ? 2 : s.startup), be32(s.interval || 1000), be32(0),
               be16(2), be16(8), be32(s.zoom || 1500));
  }

  // h: id, first, last, rect [left, top, right, bottom] in ten-thousandths
  function hotlinkTable(mediaId, list) {
    var body = cat.apply(null, list.map(function (h) {
      var elements = [];
      if (h.first !== undefined) elements.push(cat(be16(0x1C), be32(h.first), be32(h.last)));
      (h.rects || [h.rect]).forEach(function (r) { elements.push(cat(be16(3), be16(r[0]), be16(r[1]), be16(r[2]), be16(r[3]))); });
      return cat([h.kind || 2, elements.length], be16(8 + 10 * elements.length), be32(h.id), cat.apply(null, elements));
    }));
    return record(4, 0, list.length, mediaId, body);
  }

  // a: id, code, url, target, file, flags, reserved
  function actionTable(list) {
    var body = cat.apply(null, list.map(function (a) {
      var t = a.code === 2
        ? cat(be16(a.target ? a.target.length + 1 : 0), a.target ? ascii(a.target).concat([0]) : [], ascii(a.url || '').concat([0]))
        : ascii(a.file || '').concat([0]);
      var extra = a.flags & 0x40 ? new Array(20).fill(0) : [];
      return cat([a.reserved || 0, a.code], be16(a.flags || 0x80), be16(12 + t.length + extra.length), be32(a.id), be16(t.length), extra, t);
    }));
    return record(3, 0, list.length, 0, body);
  }

  // An uncompressed 24-bit BMP of one colour: every browser decodes it, and its pixels are exact.
  function bmp(w, h, rgb) {
    var row = (w * 3 + 3) & ~3, size = 54 + row * h, out = new Uint8Array(size), v = new DataView(out.buffer);
    out[0] = 66; out[1] = 77;
    v.setUint32(2, size, true); v.setUint32(10, 54, true); v.setUint32(14, 40, true);
    v.setInt32(18, w, true); v.setInt32(22, h, true); v.setUint16(26, 1, true); v.setUint16(28, 24, true);
    for (var y = 0; y < h; y++) for (var x = 0; x < w; x++) {
      var p = 54 + y * row + x * 3;
      out[p] = rgb[2]; out[p + 1] = rgb[1]; out[p + 2] = rgb[0];
    }
    return Array.from(out);
  }
  // A strip of n frames side by side, frame k in colours[k].
  function bmpStrip(fw, h, colours) {
    var w = fw * colours.length, row = (w * 3 + 3) & ~3, bytes = bmp(w, h, [0, 0, 0]);
    for (var y = 0; y < h; y++) for (var x = 0; x < w; x++) {
      var c = colours[Math.floor(x / fw)], p = 54 + y * row + x * 3;
      bytes[p] = c[2]; bytes[p + 1] = c[1]; bytes[p + 2] = c[0];
    }
    return bytes;
  }

  root.ZpkBytes = { be16: be16, be32: be32, cat: cat, record: record, info: info, thumbnail: thumbnail, media: media,
                    frameList: frameList, layout: layout, settings: settings, hotlinkTable: hotlinkTable,
                    actionTable: actionTable, bmp: bmp, bmpStrip: bmpStrip };
})(this);
