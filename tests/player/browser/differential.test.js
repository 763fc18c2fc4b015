// The player's reading of every fixture and every project file kept under tests/data agrees with
// `zpk info --json` on frames, tracks, settings, thumbnail effects and hotlinks.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const S = require('./support');

function projectFiles() {
  const found = [];
  const walk = (dir) => fs.readdirSync(dir, { withFileTypes: true }).forEach((e) => {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) walk(p); else if (e.name.endsWith('.zpk')) found.push(p);
  });
  walk(S.FIXTURES);
  walk(path.join(S.SOURCE, 'tests', 'data'));
  return found;
}

// What `zpk info --json` says, reduced to what the player reads: the playing media item (the
// animation when it has data, else the first with data) and its hotlinks.
function expected(info) {
  const ids = info.media.filter((m) => m.subtype.startsWith('0 '));
  const id = ids.some((m) => m.media_id === '0x66') ? '0x66' : ids.length ? ids[0].media_id : '0x66';
  const first = (sub) => info.media.find((m) => m.media_id === id && m.subtype.startsWith(sub));
  const data = first('0 '), layout = first('1 '), settings = first('2 ');
  const want = { frames: data ? (data.frames ? data.frames.length : 1) : 0, wrapColumns: false, wrapTracks: false,
                 startup: 2, interval: 1000, zoomFactor: 1500 };
  if (layout && layout.layout.tracks !== undefined) want.storedTracks = layout.layout.tracks;
  for (const item of settings ? settings.settings : []) {
    if (item.wrap_columns !== undefined) { want.wrapColumns = item.wrap_columns; want.wrapTracks = item.wrap_tracks; }
    if (item.startup !== undefined) { want.startup = parseInt(item.startup, 10); want.interval = item.interval_ms; }
    if (item.zoom_factor !== undefined) want.zoomFactor = Math.round(parseFloat(item.zoom_factor) * 1000);
  }
  const t = info.thumbnail;
  want.thumbnail = t && t.bytes ? { effects: parseInt(t.effect_flags, 16), frames: t.frames, delayMs: t.delay_ms, bytes: t.bytes } : null;
  want.hotlinks = [];
  for (const table of info.hotlink_tables.filter((x) => x.media_id === id)) {
    for (const h of table.hotlinks) {
      const r = h.rectangle, code = parseInt(h.action.code, 10);
      let action = null;
      if (code === 2) action = { code, target: h.action.target_frame, url: h.action.url };
      else if (!Number.isNaN(code)) action = { code, file: h.action.file || '' };
      want.hotlinks.push({ id: h.id, ranges: h.frames ? [h.frames.split('-').map(Number)] : [],
                           rects: r ? [[r.left, r.top, r.left + r.width, r.top + r.height]] : [], action });
    }
  }
  Object.assign(want, { title: info.file.title, width: info.file.applet_width, height: info.file.applet_height,
                        automatic: info.file.transition === 'automatic' });
  return want;
}

let browser, page;
before(async () => {
  browser = await S.launch();
  page = await browser.newPage();
  await page.setContent('<!doctype html><script>window.VNPlayerManualStart = true;</script>');
  await page.addScriptTag({ path: S.PLAYER });
});
after(async () => { await browser.close(); });

test('the player reads every project file as zpk info does', async () => {
  const files = projectFiles();
  assert.ok(files.length >= 12, `fixtures found: ${files.length}`);
  for (const file of files) {
    const run = spawnSync(process.env.VN_ZPK, ['info', file, '--json'], { encoding: 'utf8' });
    const info = JSON.parse(run.stdout);
    const want = expected(info);
    const bytes = Array.from(fs.readFileSync(file));
    const got = await page.evaluate((b) => VNPlayer.parse(b), bytes);
    const picked = {};
    for (const k of Object.keys(want)) picked[k] = got[k];
    if (want.storedTracks === undefined) delete picked.storedTracks;
    // Rectangles beyond the frame are held inside it by the player; the tool never writes them.
    assert.deepEqual(picked, want, path.relative(S.SOURCE, file));
    assert.equal(got.problems.length > 0, run.status !== 0, `${file}: damage seen by both or neither`);
  }
});
