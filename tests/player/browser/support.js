// Shared by the browser tests: Debian's Chromium through playwright-core, the fixtures served
// under http://vn.test/ by a route (no server process), the fake clock, pixels from screenshots.
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');
const { PNG } = require('pngjs');

const FIXTURES = process.env.VN_FIXTURES;
const SOURCE = process.env.VN_SOURCE;
const PLAYER = process.env.VN_PLAYER;   // the joined script, as pages carry it
const ORIGIN = 'http://vn.test';

async function launch() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // playwright-core gives every launch a fresh profile folder of its own.
  return chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args });
}

const TYPES = { '.htm': 'text/html', '.html': 'text/html', '.js': 'text/javascript', '.zpk': 'application/octet-stream' };

// A page playing one fixture in a box of the given size.
function playPage(zpk, w, h) {
  return `<!doctype html><meta charset="utf-8"><body style="margin:0">
<div class="vn-player" data-zpk="${zpk}" style="width:${w}px;height:${h}px"></div>
<p><button id="outside">outside</button></p><script src="/vnplayer.js"></script>`;
}

async function newContext(browser, options) {
  const context = await browser.newContext(Object.assign({ viewport: { width: 480, height: 360 } }, options || {}));
  await context.route(ORIGIN + '/**', (route) => {
    const url = new URL(route.request().url());
    if (url.pathname === '/play') {
      return route.fulfill({ contentType: 'text/html', body: playPage(url.searchParams.get('zpk'), url.searchParams.get('w') || 320, url.searchParams.get('h') || 240) });
    }
    const file = url.pathname === '/vnplayer.js' ? PLAYER : path.join(FIXTURES, decodeURIComponent(url.pathname));
    if (!file.startsWith(FIXTURES) && file !== PLAYER || !fs.existsSync(file)) return route.fulfill({ status: 404, body: 'not found' });
    return route.fulfill({ contentType: TYPES[path.extname(file)] || 'application/octet-stream', body: fs.readFileSync(file) });
  });
  return context;
}

// Opens a page on a paused fake clock (time 1000 ms) and waits until the player left loading.
async function open(context, url, opts) {
  const page = await context.newPage();
  await page.clock.install({ time: 0 });
  await page.clock.pauseAt(1000);
  if (opts && opts.countFrames) {
    await page.addInitScript(() => {
      const raf = window.requestAnimationFrame.bind(window);
      window.frameRequests = 0;
      window.requestAnimationFrame = (cb) => { window.frameRequests++; return raf(cb); };
    });
  }
  await page.goto(url);
  await page.waitForFunction(() => {
    const el = document.querySelector('.vn-player');
    return el && el.vnPlayer && el.vnPlayer.debug().phase !== 'loading';
  }, null, { polling: 20 });
  return page;
}

function debug(page) {
  return page.evaluate(() => document.querySelector('.vn-player').vnPlayer.debug());
}

// A pixel of the box once its current frame is decoded and drawn (decoding runs in real time,
// beside the fake clock).
async function pixel(page, x, y) {
  await page.waitForFunction(() => document.querySelector('.vn-player').vnPlayer.debug().drawn, null, { polling: 20 });
  const box = await page.locator('.vn-player').first().boundingBox();
  const png = PNG.sync.read(await page.screenshot({ clip: { x: box.x + x, y: box.y + y, width: 1, height: 1 } }));
  return [png.data[0], png.data[1], png.data[2]];
}

function near(got, want, tolerance) {
  return got.every((v, i) => Math.abs(v - want[i]) <= tolerance);
}

const colour = (c, t) => [40 * c, 40 * t, 128];
const STRIP = [[200, 0, 0], [0, 200, 0], [0, 0, 200], [200, 200, 0]];

module.exports = { FIXTURES, SOURCE, PLAYER, ORIGIN, launch, playPage, newContext, open, debug, pixel, near, colour, STRIP };
