// Thumbnail effects, the transition, startup behaviours, drag, keys, zoom, reduced motion and the
// size and idle budgets, on fixtures made by zpk, with the fake clock moved by hand.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const zlib = require('zlib');
const S = require('./support');

let browser, context;
before(async () => { browser = await S.launch(); context = await S.newContext(browser); });
after(async () => { await browser.close(); });

const play = (name, opts) => S.open(context, `${S.ORIGIN}/play?zpk=${name}.zpk`, opts);
const key = (page, k) => page.keyboard.press(k);
async function focusPlayer(page) { await page.focus('.vn-player'); }

test('snapped looping thumbnail: frames 0,1,2,3,0 every 128 ms, each cut clean at its edge', async () => {
  const page = await play('thumb_loop');
  assert.equal((await S.debug(page)).phase, 'thumbnail');
  await page.clock.runFor(16);
  for (let k = 0; k < 5; k++) {
    assert.equal((await S.debug(page)).thumbFrame, k % 4, `frame at ${k * 128} ms`);
    const want = S.STRIP[k % 4];
    // A GIF strip: exact colours, so a neighbour frame smeared into the edge shows.
    assert.deepEqual(await S.pixel(page, 160, 120), want, `centre at step ${k}`);
    assert.deepEqual(await S.pixel(page, 2, 120), want, `2 px inside the left edge at step ${k}`);
    assert.deepEqual(await S.pixel(page, 317, 120), want, `2 px inside the right edge at step ${k}`);
    await page.clock.runFor(128);
  }
  await page.close();
});

test('ping-pong thumbnail, then the automatic transition after one cycle', async () => {
  const page = await play('thumb_pingpong');
  const seen = [];
  await page.clock.runFor(16);
  for (let k = 0; k < 6; k++) {
    const frame = (await S.debug(page)).thumbFrame;
    seen.push(frame);
    // A JPEG strip made by zpk: within 6 per channel at the centre of each frame.
    const got = await S.pixel(page, 160, 120);
    assert.ok(S.near(got, S.STRIP[frame], 6), `${got} for frame ${frame}`);
    await page.clock.runFor(128);
  }
  assert.deepEqual(seen, [0, 1, 2, 3, 2, 1]);
  await page.clock.runFor(32);
  assert.equal((await S.debug(page)).phase, 'animation');
  await page.close();
});

test('no automatic scrolling: frame 0 stays and no display frames are asked for', async () => {
  const page = await play('thumb_still', { countFrames: true });
  await page.evaluate(() => { window.frameRequests = 0; });
  await page.clock.runFor(5000);
  assert.equal((await S.debug(page)).thumbFrame, 0);
  assert.equal(await page.evaluate(() => window.frameRequests), 0);
  await focusPlayer(page);
  await key(page, 'Enter');
  assert.equal((await S.debug(page)).phase, 'animation', 'Enter on the focused player transitions');
  await page.close();
});

test('on-click transition: the thumbnail stays a minute, a click shows frame 0', async () => {
  const page = await play('thumb_still');
  await page.clock.runFor(60000);
  assert.equal((await S.debug(page)).phase, 'thumbnail');
  assert.equal(await page.isVisible('.vn-start'), true, 'a visible Play button');
  await page.mouse.click(...(await centre(page)));
  assert.equal((await S.debug(page)).phase, 'animation');
  await page.clock.runFor(16);
  assert.deepEqual(await S.pixel(page, 160, 120), S.colour(0, 0));
  await page.close();
});

async function centre(page) {
  const b = await page.locator('.vn-player').boundingBox();
  return [b.x + b.width / 2, b.y + b.height / 2];
}

async function columnsOver(page, steps) {
  const seen = [];
  for (let i = 0; i < steps; i++) { seen.push((await S.debug(page)).column); await page.clock.runFor(250); }
  return seen;
}

test('startup behaviours with three columns every 250 ms', async () => {
  const cases = [['start_loop', [0, 1, 2, 0, 1], true], ['start_pingpong', [0, 1, 2, 1, 0], true],
                 ['start_step', [0, 1, 2, 2, 2], false], ['start_none', [0, 0, 0, 0, 0], false]];
  for (const [name, want, playing] of cases) {
    const page = await play(name);
    assert.deepEqual(await columnsOver(page, 5), want, name);
    assert.equal((await S.debug(page)).playing, playing, name + ' playing');
    await page.close();
  }
  const page = await play('start_loop');
  await page.clock.runFor(250 + 16);
  assert.deepEqual(await S.pixel(page, 160, 120), S.colour(1, 0), 'the drawn frame follows autoplay');
  await page.close();
});

async function drag(page, dx, dy) {
  const [x, y] = await centre(page);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.mouse.move(x + dx / 2, y + dy / 2);
  await page.mouse.move(x + dx, y + dy);
  await page.mouse.up();
}

test('drag by one column and one track, with and without wrap; a 3 px move is a click', async () => {
  const page = await play('grid');
  await drag(page, 3, 0);
  assert.equal((await S.debug(page)).playing, true, 'a 3 px move leaves autoplay running');
  await drag(page, 1.05 * 320 / 3, 0);
  let d = await S.debug(page);
  assert.equal(d.playing, false, 'a drag stops autoplay');
  const from = d.column;
  await drag(page, 1.05 * 320 / 3, 0);
  assert.equal((await S.debug(page)).column, Math.min(from + 1, 2));
  await page.evaluate(() => document.querySelector('.vn-player').vnPlayer.go(0, 0));
  await drag(page, -1.05 * 320 / 3, 0);
  assert.equal((await S.debug(page)).column, 0, 'without wrap column 0 holds');
  await drag(page, 0, 1.05 * 240 / 2);
  assert.equal((await S.debug(page)).track, 1);
  await page.close();

  const wrapped = await play('wrap');
  await drag(wrapped, -1.05 * 320 / 3, 0);
  await drag(wrapped, 0, -1.05 * 240 / 2);
  d = await S.debug(wrapped);
  assert.deepEqual([d.column, d.track], [2, 1], 'with wrap both axes reach their last position');
  await wrapped.close();
});

test('keys act only while the player has focus', async () => {
  const page = await play('wrap');
  await page.focus('#outside');
  await key(page, 'ArrowRight');
  assert.equal((await S.debug(page)).column, 0);
  await page.focus('.vn-player');
  const steps = [['ArrowRight', 1, 0], ['ArrowDown', 1, 1], ['ArrowLeft', 0, 1], ['ArrowLeft', 2, 1], ['Home', 0, 1],
                 ['End', 2, 1], ['PageUp', 2, 0], ['PageDown', 2, 1], ['ArrowUp', 2, 0]];
  for (const [k, column, track] of steps) {
    await key(page, k);
    const d = await S.debug(page);
    assert.deepEqual([d.column, d.track], [column, track], k);
  }
  await key(page, ' ');
  assert.equal((await S.debug(page)).playing, true, 'Space plays');
  await key(page, ' ');
  assert.equal((await S.debug(page)).playing, false, 'and pauses');
  await page.close();
});

test('zoom by the factor; drag pans while zoomed; factor 1 has no zoom controls', async () => {
  const page = await play('grid');
  await focusPlayer(page);
  const zooms = [];
  for (const k of ['+', '=', '-', '0']) { await key(page, k); zooms.push((await S.debug(page)).zoom); }
  assert.deepEqual(zooms, [1.5, 2.25, 1.5, 1]);
  await key(page, 'ArrowRight');
  await key(page, '+');
  const before = await S.debug(page);
  await drag(page, 60, 0);
  const after = await S.debug(page);
  assert.equal(after.column, before.column, 'a drag while zoomed does not step');
  assert.notDeepEqual(await S.pixel(page, 20, 120), [0, 0, 0], 'the picture still covers the box');
  await page.close();

  const flat = await play('wrap');
  assert.deepEqual(await flat.$$eval('button[aria-label^="Zoom"]', (b) => b.map((x) => x.hidden)), [true, true]);
  await flat.close();
});

test('reduced motion: no scrolling and no autoplay, the transition still happens', async () => {
  const calm = await S.newContext(browser, { reducedMotion: 'reduce' });
  let page = await S.open(calm, `${S.ORIGIN}/play?zpk=thumb_loop.zpk`);
  await page.clock.runFor(1000);
  assert.equal((await S.debug(page)).thumbFrame, 0);
  await page.focus('.vn-player');
  await page.keyboard.press('Enter');
  assert.equal((await S.debug(page)).phase, 'animation');
  page = await S.open(calm, `${S.ORIGIN}/play?zpk=start_loop.zpk`);
  await page.clock.runFor(1000);
  const d = await S.debug(page);
  assert.deepEqual([d.playing, d.column], [false, 0]);
  assert.equal(await page.isVisible('.vn-start'), true, 'a visible Play button');
  await calm.close();
});

test('accessible names, announcements and every control reachable by Tab', async () => {
  const page = await play('named');
  const names = await page.evaluate(() => {
    const el = document.querySelector('.vn-player');
    return [el.getAttribute('role'), el.getAttribute('aria-label'), el.getAttribute('aria-roledescription'),
            el.querySelector('canvas').getAttribute('aria-label'),
            document.querySelectorAll('[role=img]:not([aria-label])').length];
  });
  assert.deepEqual(names, ['group', 'Spin', 'interactive image sequence', 'Spin \u2014 A turning cube', 0]);
  // The bar's symbols wait for the pointer or the focus (their fonts would slow the first frame);
  // the buttons are named from the start, and show their symbols once the player has the focus.
  const bar = () => page.evaluate(() => Array.from(document.querySelectorAll('.vn-bar button'), (b) => [b.getAttribute('aria-label'), b.textContent]));
  assert.deepEqual(await bar(), [['Pause', ''], ['Zoom out', ''], ['Zoom in', ''], ['Full screen', '']]);
  await page.focus('.vn-player');
  assert.deepEqual(await bar(), [['Pause', '\u275A\u275A'], ['Zoom out', '\u2212'], ['Zoom in', '+'], ['Full screen', '\u25A1']]);
  await key(page, 'ArrowRight');
  assert.equal(await page.textContent('.vn-live'), 'Column 2 of 3, track 1 of 1');
  const reached = [];
  for (let i = 0; i < 6; i++) {
    await key(page, 'Tab');
    reached.push(await page.evaluate(() => document.activeElement.getAttribute('aria-label') || document.activeElement.id));
  }
  for (const name of ['Pause', 'Play', 'Zoom out', 'Zoom in', 'Full screen']) {
    if (name === 'Pause' || name === 'Play') continue;
    assert.ok(reached.includes(name), `${name} reached by Tab: ${reached}`);
  }
  assert.ok(reached.includes('Play') || reached.includes('Pause'), `play button reached: ${reached}`);
  await page.close();
});

test('budgets: script size, and an idle player asks for no display frames', async () => {
  // The script as Publish writes it.
  const script = require('child_process').execFileSync(process.env.VN_ZPK, ['player']);
  assert.ok(script.length <= 50 * 1024, `raw ${script.length}`);
  const gz = zlib.gzipSync(script, { level: 9 }).length;
  assert.ok(gz <= 16 * 1024, `gzip ${gz}`);
  const idle = await play('start_none', { countFrames: true });
  await idle.evaluate(() => { window.frameRequests = 0; });
  await idle.clock.runFor(5000);
  assert.equal(await idle.evaluate(() => window.frameRequests), 0);
  await idle.close();
  const busy = await play('start_loop', { countFrames: true });
  await busy.clock.runFor(1000);
  // Four steps of 250 ms: a display frame for each step, not one every 16 ms.
  const frames = await busy.evaluate(() => window.frameRequests);
  assert.ok(frames >= 3 && frames <= 10, `display frames asked by a playing player in a second: ${frames}`);
  await busy.close();
});
