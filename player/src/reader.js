// ----- Reading the project file -------------------------------------------------------------
// Records follow one another with no file header; every number is big-endian. The stored
// positions are never trusted: we walk the records in order and stop at the first one that
// cannot be framed, keeping what was read.

function u16(b, i) { return (b[i] << 8) | b[i + 1]; }
function u32(b, i) { return b[i] * 16777216 + ((b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]); }
function clamp(v, lo, hi) { return v < lo ? lo : v > hi ? hi : v; }

// UTF-8 when the bytes are valid UTF-8 (the tool writes UTF-8), else Windows-1252.
function text(bytes) {
  var end = bytes.indexOf(0);
  if (end >= 0) bytes = bytes.subarray(0, end);
  try { return new TextDecoder('utf-8', { fatal: true }).decode(bytes); } catch (e) {
    return new TextDecoder('windows-1252').decode(bytes);
  }
}

// The four text lengths in file order: title, author, copyright, description.
function textLengths(b, at) {
  var f = FIELDS.info;
  return [u16(b, at + f.titleLength), b[at + f.authorLength], u16(b, at + f.copyrightLength), u16(b, at + f.descriptionLength)];
}

// Bytes the file information needs as far as the bytes in hand tell: its texts, then each
// directory entry (24 bytes, 88 when it carries a name).
function infoBytes(b, at, len) {
  var f = FIELDS.info, e = FIELDS.entry;
  if (len - at < f.head) return f.head;
  var n = textLengths(b, at).reduce(function (sum, k) { return sum + k; }, f.head);
  for (var i = 0; i < b[at + f.entryCount]; i++) {
    if (at + n + e.head > len) return n + e.head;
    n += b[at + n + e.flags] & e.hasName ? e.named : e.head;
  }
  return n;
}

function readInfo(b, at) {
  var f = FIELDS.info, p = at + f.head, texts = textLengths(b, at).map(function (n) {
    var t = text(b.subarray(p, p + n));
    p += n;
    return t;
  });
  return { version: u16(b, at + f.version), flags: u32(b, at + f.flags), width: u16(b, at + f.width), height: u16(b, at + f.height),
           title: texts[0], author: texts[1], copyright: texts[2], description: texts[3], fileLength: u32(b, at + f.fileLength) };
}

function newParse() {
  return { at: 0, info: null, thumb: null, media: [], growing: null, hotlinks: [], actions: [], skipped: 0, problems: [], done: false };
}

function readMedia(b, at, end) {
  var f = FIELDS.media;
  return { type: b[at + f.type], id: b[at + f.id], subtype: b[at + f.subtype], data: b.subarray(at + f.head, end) };
}

// The media record still arriving: its frames that are in whole can play before the rest.
function partialMedia(b, at, len) {
  if (len - at < FIELDS.media.head) return null;
  var m = readMedia(b, at, len);
  m.cut = true;
  return m;
}

// Bytes the record at `at` takes: the file information and the thumbnail by their own length
// fields (as the tool's reader), every other kind by its record size.
function recordBytes(b, at, len, kind, size) {
  var K = FIELDS.kind, th = FIELDS.thumb;
  if (kind === K.info) return infoBytes(b, at, len);
  if (kind === K.thumb) return len - at >= th.head ? th.head + u32(b, at + th.dataLength) : th.head;
  return size;
}

// Takes every whole record from s.at on. A record that does not fit yet waits for more bytes;
// when `final`, it is listed as a problem and reading ends there.
function parseSome(s, b, len, final) {
  var R = FIELDS.record, K = FIELDS.kind, th = FIELDS.thumb, tb = FIELDS.table;
  function stop(what) { s.problems.push('record at byte ' + s.at + ': ' + what); s.done = true; }
  s.growing = null;
  while (!s.done && len - s.at >= R.head) {
    var at = s.at, left = len - at, kind = b[at + R.kind] & 15, size = u32(b, at + R.size);
    var framed = kind === K.info || kind === K.thumb, min = kind === K.media ? FIELDS.media.head : R.head;
    var need = recordBytes(b, at, len, kind, size);
    if (!framed && size < min) { stop('kind ' + kind + ' with record_size ' + size + ' below its ' + min + '-byte header'); break; }
    if (need > left) {
      s.growing = kind === K.media ? partialMedia(b, at, len) : null;
      if (!final) break;
      stop('kind ' + kind + ' needs ' + need + ' bytes, ' + left + ' left');
      // A download cut inside the media data still holds the frames that arrived whole.
      if (s.growing) s.media.push(s.growing);
      s.growing = null;
      break;
    }
    var body = b.subarray(at, at + need);
    if (kind === K.info) s.info = readInfo(b, at);
    else if (kind === K.thumb) {
      s.thumb = { type: b[at + th.type], effects: b[at + th.effects], delayCode: b[at + th.delayCode], frames: u16(b, at + th.frames),
                  data: body.subarray(th.head) };
    } else if (kind === K.media) s.media.push(readMedia(b, at, at + need));
    else if (kind === K.hotlinks) s.hotlinks.push({ id: b[at + tb.mediaId], data: body.subarray(R.head) });
    else if (kind === K.actions) s.actions.push(body.subarray(R.head));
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
// `wide`: a 32-bit size of the bytes after the head (frames), else a 16-bit size of the whole.
function items(data, head, sizeAt, wide) {
  var out = [], at = 0;
  while (data.length - at >= head) {
    var size = Math.max(head, Math.min(wide ? u32(data, at + sizeAt) + head : u16(data, at + sizeAt), data.length - at));
    out.push(data.subarray(at, at + size));
    at += size;
  }
  return out;
}
