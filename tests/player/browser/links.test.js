// Hotlinks as real links, replace-project with Back, the published pages from disk and over
// http, and the revived applet page. Saves a screenshot of the published page playing.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('path');
const S = require('./support');

let browser, context;
before(async () => { browser = await S.launch(); context = await S.newContext(browser); });
after(async () => { await browser.close(); });

async function toFrame(page, column, track) {
  await page.evaluate(([c, t]) => document.querySelector('.vn-player').vnPlayer.go(c, t), [column, track]);
}
async function links(page) { return (await S.debug(page)).links; }
// Waits (the clock standing still) until the box plays the project of that title.
async function playing(page, title) {
  await page.waitForFunction((t) => {
    const d = document.querySelector('.vn-player').vnPlayer.debug();
    return d.phase !== 'loading' && d.project && d.project.title === t;
  }, title, { polling: 20 });
}

test('a hotlink is a link at its place on its frame only; javascript: is refused', async () => {
  const page = await S.open(context, `${S.ORIGIN}/play?zpk=grid.zpk`);
  await toFrame(page, 1, 1);   // frame 4
  const [link] = await links(page);
  assert.deepEqual(link.rect, { x: 80, y: 60, w: 160, h: 120 });
  assert.equal(link.target, '_self');
  const box = await page.locator('.vn-links a').boundingBox(), player = await page.locator('.vn-player').boundingBox();
  assert.deepEqual([box.x - player.x, box.y - player.y, box.width, box.height], [80, 60, 160, 120]);
  await toFrame(page, 0, 1);   // frame 3
  assert.equal((await links(page)).length, 0);
  await toFrame(page, 0, 0);   // frame 0: a javascript: address
  assert.equal(await page.locator('.vn-links a').count(), 0);

  await toFrame(page, 1, 1);
  await page.focus('.vn-player');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.closest('.vn-links') !== null), true, 'Tab reaches the link');
  await page.clock.runFor(16);
  const outline = await S.pixel(page, 81, 120);
  assert.notDeepEqual(outline, S.colour(1, 1), 'the focused link shows its outline');
  assert.deepEqual(await S.pixel(page, 160, 120), S.colour(1, 1), 'and the frame shows through it');

  await page.mouse.click(160 + (await page.locator('.vn-player').boundingBox()).x, 120);
  await page.waitForURL(/target\.html$/);
  await page.close();
});

test('a hotlink without target frame opens a new window', async () => {
  const page = await S.open(context, `${S.ORIGIN}/play?zpk=grid.zpk`);
  await toFrame(page, 2, 1);   // frame 5
  const [link] = await links(page);
  assert.equal(link.target, '_blank');
  const [popup] = await Promise.all([context.waitForEvent('page'), page.click('.vn-links a')]);
  await popup.waitForURL(/target\.html$/);
  assert.equal(await page.evaluate(() => document.querySelector('.vn-links a').rel), 'noopener noreferrer');
  assert.equal(await popup.evaluate(() => window.opener), null);
  await popup.close();
  await page.close();
});

test('replace project plays the other project in the same box, and Back returns', async () => {
  const page = await S.open(context, `${S.ORIGIN}/play?zpk=grid.zpk`);
  await toFrame(page, 2, 0);   // frame 2
  assert.equal((await links(page))[0].label, 'Open project: other.zpk');
  await page.click('.vn-links a');
  await playing(page, 'other');
  assert.match(page.url(), /#zpk=other\.zpk$/);
  await page.clock.runFor(16);
  assert.deepEqual(await S.pixel(page, 160, 120), [250, 250, 0]);
  const size = await page.locator('.vn-player').boundingBox();
  assert.deepEqual([size.width, size.height], [320, 240], 'the box keeps its size');
  await page.goBack();
  await playing(page, 'grid');
  await page.close();
});

// The published page opened from disk: thumbnail, a click to the animation, arrow keys, a hotlink.
test('the published player page plays from disk', async () => {
  const page = await S.open(context, 'file://' + path.join(S.FIXTURES, 'site', 'demo-player.htm'));
  assert.equal((await S.debug(page)).phase, 'thumbnail');
  await page.clock.runFor(16 + 128);
  assert.deepEqual(await S.pixel(page, 160, 120), S.STRIP[1]);
  const player = await page.locator('.vn-player').boundingBox();
  await page.mouse.click(player.x + 160, player.y + 120);
  assert.equal((await S.debug(page)).phase, 'animation');
  await page.keyboard.press('ArrowRight');
  await page.clock.runFor(16);
  assert.deepEqual(await S.pixel(page, 160, 120), S.colour(1, 0));
  assert.equal((await links(page)).length, 1);
  await page.screenshot({ path: process.env.VN_SCREENSHOT || path.join(S.FIXTURES, 'published_player.png') });
  await page.click('.vn-links a');
  await page.waitForURL(/target\.html$/);
  await page.close();
});

test('from disk a replace-project link plays the other published project, and Back returns', async () => {
  const page = await S.open(context, 'file://' + path.join(S.FIXTURES, 'site', 'demo-player.htm'));
  await page.focus('.vn-player');
  await page.keyboard.press('Enter');
  await page.keyboard.press('End');
  assert.equal((await links(page))[0].label, 'Open project: other.zpk');
  await page.click('.vn-links a');
  await playing(page, 'other');
  await page.goBack();
  await playing(page, 'thumb_loop');
  await page.close();
});

test('from disk without the data script the page says how to see it', async () => {
  const page = await S.open(context, 'file://' + path.join(S.FIXTURES, 'bare', 'demo-player.htm'));
  assert.equal((await S.debug(page)).phase, 'error');
  assert.match(await page.textContent('.vn-msg'), /web server/);
  await page.close();
});

test('over http a project that cannot be fetched is never loaded as a script', async () => {
  await context.route('http://elsewhere.test/**', (route) => route.abort());
  const page = await S.open(context, `${S.ORIGIN}/play?zpk=grid.zpk`);
  const scripts = [];
  page.on('request', (r) => { if (/\.zpk\.js$/.test(r.url())) scripts.push(r.url()); });
  await page.evaluate(() => document.querySelector('.vn-player').vnPlayer.load('http://elsewhere.test/p.zpk'));
  assert.equal((await S.debug(page)).phase, 'error');
  assert.match(await page.textContent('.vn-msg'), /cannot be read/);
  assert.deepEqual(scripts, []);
  await page.close();
});

test('over http the published page fetches the project', async () => {
  const page = await S.open(context, `${S.ORIGIN}/site/demo-player.htm`);
  const d = await S.debug(page);
  assert.deepEqual([d.phase, d.project.frames, await page.evaluate(() => !!window.VNPlayerData)], ['thumbnail', 3, false]);
  await page.close();
});

test('the applet page with the shared script plays in the applet\'s place', async () => {
  const page = await S.open(context, `${S.ORIGIN}/site/revived.htm`);
  assert.equal(await page.locator('applet').count(), 0);
  const box = await page.locator('.vn-player').boundingBox();
  assert.deepEqual([box.width, box.height], [320, 240]);
  assert.equal((await S.debug(page)).phase, 'thumbnail');
  await page.close();
});
