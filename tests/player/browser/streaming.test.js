// A project plays while it arrives: over http (a server on 127.0.0.1 that holds back the rest of
// the file) the first frame shows once its bytes are in, and from disk the data scripts are read
// in order, the first frames playing without the parts after them.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const { execFileSync } = require('child_process');
const Z = require('../zpk_bytes.js').ZpkBytes;
const S = require('./support');

const W = 200, H = 150, COLOURS = [[200, 0, 0], [0, 200, 0], [0, 0, 200], [200, 200, 0]];
// Uncompressed frames of 90 KB each: the four do not fit the first data script.
const FRAMES = COLOURS.map((c) => Z.bmp(W, H, c));
function projectOf(frames) {
  return Buffer.from(Z.cat(Z.info({ title: 'Arriving', width: W, height: H }),
                           Z.media(0x31, 0x66, 1, Z.layout(4, 4, 1)), Z.media(0x31, 0x66, 2, Z.settings({ startup: 0 })),
                           Z.media(0x30, 0x66, 0, Z.frameList(frames))));
}
const PROJECT = projectOf(FRAMES);
const FIRST_FRAME_END = PROJECT.length - 3 * (8 + FRAMES[0].length);

let browser, context;
before(async () => { browser = await S.launch(); context = await browser.newContext({ viewport: { width: 480, height: 360 } }); });
after(async () => { await browser.close(); });

function state(page) { return S.debug(page); }
async function go(page, column) {
  await page.evaluate((c) => document.querySelector('.vn-player').vnPlayer.go(c, 0), column);
}

// Answers a request for the page, whose player plays the project at `zpk`, or for the player
// script; false for any other.
function servedPage(req, res, zpk) {
  if (req.url === '/page') {
    res.setHeader('Content-Type', 'text/html');
    res.end(`<!doctype html><body style="margin:0"><div class="vn-player" data-zpk="${zpk}" style="width:${W}px;height:${H}px"></div>` +
            '<script src="/vnplayer.js"></script>');
  } else if (req.url === '/vnplayer.js') {
    res.setHeader('Content-Type', 'text/javascript');
    res.end(fs.readFileSync(S.PLAYER));
  } else {
    return false;
  }
  return true;
}

// Serves a page, the player and the project; of the project only the bytes up to the end of frame
// 0 and a little of frame 1, the rest when `release` is called (or after 20 s, so nothing hangs).
function holdingServer() {
  let release;
  const released = new Promise((resolve) => { release = resolve; setTimeout(resolve, 20000).unref(); });
  const server = http.createServer((req, res) => {
    if (servedPage(req, res, 'p.zpk')) return;
    if (req.url !== '/p.zpk') { res.statusCode = 404; return res.end(); }
    res.setHeader('Content-Length', PROJECT.length);
    res.write(PROJECT.subarray(0, FIRST_FRAME_END + 1000));
    released.then(() => res.end(PROJECT.subarray(FIRST_FRAME_END + 1000)));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, release, port: server.address().port })));
}

test('over http the first frame plays while the rest of the file is still held back', async () => {
  const { server, release, port } = await holdingServer();
  try {
    const page = await S.open(context, `http://127.0.0.1:${port}/page`);
    let d = await state(page);
    assert.deepEqual([d.phase, d.project && d.project.frames, d.columns], ['animation', 1, 4]);
    assert.deepEqual(await S.pixel(page, W / 2, H / 2), COLOURS[0]);
    const bar = await page.evaluate(() => { const p = document.querySelector('.vn-progress'); return [p.hidden, parseFloat(p.style.width)]; });
    assert.equal(bar[0], false, 'the box shows how far the download is');
    assert.ok(bar[1] > 0 && bar[1] < 100, `progress ${bar[1]}%`);
    await go(page, 1);
    d = await state(page);
    assert.match(d.placeholder, /^Frame 2 is loading\u2026 \d+%$/);

    release();
    await page.waitForFunction(() => document.querySelector('.vn-player').vnPlayer.debug().project.frames === 4, null, { polling: 20 });
    assert.deepEqual(await S.pixel(page, W / 2, H / 2), COLOURS[1], 'the frame shows once it arrives');
    d = await state(page);
    assert.deepEqual([d.placeholder, d.problems], [null, []]);
    assert.equal(await page.evaluate(() => document.querySelector('.vn-progress').hidden), true);
    await page.close();
  } finally {
    release();
    server.close();
  }
});

// Sized while frame 0 decodes, the empty canvas would be put on screen once on its own, which
// holds back the frame drawn after it.
test('the canvas is sized once a picture is in, and a frame on screen is not drawn again while the rest of the file arrives', async () => {
  const { server, release, port } = await holdingServer();
  const counting = await browser.newContext({ viewport: { width: 480, height: 360 } });
  try {
    await counting.addInitScript(() => {
      const drawImage = CanvasRenderingContext2D.prototype.drawImage;
      window.pictureDraws = 0;
      CanvasRenderingContext2D.prototype.drawImage = function (...args) { window.pictureDraws++; return drawImage.apply(this, args); };
      const createImageBitmap = window.createImageBitmap;
      window.decoded = 0;
      window.createImageBitmap = (...args) => createImageBitmap(...args).then((b) => { window.decoded++; return b; });
      const width = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, 'width');
      window.decodedWhenSized = [];
      Object.defineProperty(HTMLCanvasElement.prototype, 'width', {
        get: width.get, set(v) { window.decodedWhenSized.push(window.decoded); width.set.call(this, v); }, configurable: true });
    });
    const page = await S.open(counting, `http://127.0.0.1:${port}/page`);
    assert.deepEqual(await S.pixel(page, W / 2, H / 2), COLOURS[0]);
    const sized = await page.evaluate(() => window.decodedWhenSized);
    assert.ok(sized.length > 0 && sized.every((n) => n > 0), `pictures decoded when the canvas was sized: ${sized}`);
    const drawn = await page.evaluate(() => window.pictureDraws);
    release();
    await page.waitForFunction(() => document.querySelector('.vn-player').vnPlayer.debug().project.frames === 4, null, { polling: 20 });
    assert.equal(await page.evaluate(() => window.pictureDraws), drawn, 'frame 0 was drawn again as frames arrived');
    assert.deepEqual(await S.pixel(page, W / 2, H / 2), COLOURS[0]);
    await go(page, 1);
    assert.deepEqual(await S.pixel(page, W / 2, H / 2), COLOURS[1], 'the frames that came meanwhile play');
  } finally {
    release();
    server.close();
    await counting.close();
  }
});

// Serves the project in parts, as web servers do: a Range asks for part of the file (416 when it
// starts past its end) and an If-Range naming another version gets the whole file. The project is
// `versions[0]` until the first part has gone out, then the next version if there is one; `rest`
// may refuse every request that does not start at the file's start. The page may live on another
// origin (`pageHost`), the project then being named by its full address and shared by CORS.
// `/later` answers after 300 ms, for pages that hold their decodes back (`slowDecodes`).
async function partServer(versions, { rest = 200, pageHost = '127.0.0.1' } = {}) {
  const requests = [];
  let version = 0;
  const server = http.createServer((req, res) => {
    if (servedPage(req, res, `http://127.0.0.1:${server.address().port}/p.zpk`)) return;
    if (req.url === '/later') return setTimeout(() => res.end(), 300);
    if (req.url !== '/p.zpk') { res.statusCode = 404; return res.end(); }
    const body = versions[version], tag = `"v${version}"`, range = /^bytes=(\d+)-(\d*)$/.exec(req.headers.range || '');
    requests.push([req.headers.range, req.headers['if-range']]);
    res.setHeader('ETag', tag);
    res.setHeader('Access-Control-Allow-Origin', '*');
    if (range && +range[1] > 0 && rest !== 200) { res.statusCode = rest; return res.end(); }
    if (!range || (req.headers['if-range'] && req.headers['if-range'] !== tag)) return res.end(body);
    const start = +range[1], end = Math.min(range[2] ? +range[2] + 1 : body.length, body.length);
    if (start >= body.length) { res.statusCode = 416; res.setHeader('Content-Range', `bytes */${body.length}`); return res.end(); }
    res.statusCode = 206;
    res.setHeader('Content-Range', `bytes ${start}-${end - 1}/${body.length}`);
    res.end(body.subarray(start, end));
    version = Math.min(version + 1, versions.length - 1);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, requests, page: `http://${pageHost}:${server.address().port}/page` };
}

const RECOLOURED = [[0, 200, 200], [200, 0, 200], [250, 250, 250], [100, 50, 0]];
const RECOLOURED_PROJECT = projectOf(RECOLOURED.map((c) => Z.bmp(W, H, c)));
const FIRST = 'bytes=0-262143', REST = 'bytes=262144-';

// Asked for whole, the rest of a large file would stream in while frame 0 is read and drawn.
test('a server that serves parts is asked for the start of the file, then for the rest from where it ended', async () => {
  const cases = [
    { name: 'the rest comes', versions: [PROJECT], requests: [[FIRST, undefined], [REST, '"v0"']], colours: COLOURS, frames: 4 },
    // Decodes of the old version's frames, still under way when it is read again, must not show.
    { name: 'the file changed between the parts', versions: [PROJECT, RECOLOURED_PROJECT], slowDecodes: true,
      requests: [[FIRST, undefined], [REST, '"v0"']], colours: RECOLOURED, frames: 4 },
    { name: 'the rest is refused', versions: [PROJECT], rest: 503, requests: [[FIRST, undefined], [REST, '"v0"']], colours: COLOURS, frames: 2,
      placeholder: 'Frame 3 did not arrive' },
    { name: 'an empty file', versions: [Buffer.alloc(0)], requests: [[FIRST, undefined], [undefined, undefined]], frames: 0,
      message: 'Nothing to play: this project has no frames yet.' },
    { name: 'a page of another origin', versions: [PROJECT], pageHost: 'localhost', requests: [[undefined, undefined]], colours: COLOURS, frames: 4 },
  ];
  // Every decode ends 300 ms late (a request to the server's `/later`; the page's clock is fake).
  const slow = await browser.newContext({ viewport: { width: 480, height: 360 } });
  await slow.addInitScript(() => {
    const late = (decoded) => decoded.then((picture) => fetch('/later').then(() => picture));
    const createImageBitmap = window.createImageBitmap;
    window.createImageBitmap = (...args) => late(createImageBitmap(...args));
    if (!window.ImageDecoder) return;
    const decode = ImageDecoder.prototype.decode;
    ImageDecoder.prototype.decode = function (...args) { return late(decode.apply(this, args)); };
  });
  try {
    for (const c of cases) {
      const { server, requests, page: url } = await partServer(c.versions, c);
      try {
        const page = await S.open(c.slowDecodes ? slow : context, url);
        await page.waitForFunction(() => document.querySelector('.vn-progress').hidden, null, { polling: 20 });   // the file is read
        const d = await state(page);
        assert.deepEqual(requests, c.requests, c.name);
        assert.equal(d.project.frames, c.frames, c.name);
        for (let i = 0; c.colours && i < c.frames; i++) {
          await go(page, i);
          assert.deepEqual(await S.pixel(page, W / 2, H / 2), c.colours[i], `${c.name}: frame ${i}`);
        }
        if (c.placeholder) { await go(page, c.frames); assert.equal((await state(page)).placeholder, c.placeholder, c.name); }
        if (c.message) assert.equal(await page.locator('.vn-msg').innerText(), c.message, c.name);
        await page.close();
      } finally {
        server.close();
      }
    }
  } finally {
    await slow.close();
  }
});

test('from disk the data scripts are read in order; without the later ones the first frames still play', async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vn-parts-'));
  try {
    fs.writeFileSync(path.join(dir, 'p.zpk'), PROJECT);
    execFileSync(process.env.VN_ZPK, ['publish', path.join(dir, 'p.zpk'), path.join(dir, 'p.htm')]);
    assert.deepEqual(fs.readdirSync(dir).filter((n) => n.endsWith('.js')).sort(), ['p.zpk.1.js', 'p.zpk.js']);
    const url = 'file://' + path.join(dir, 'p-player.htm');

    let page = await S.open(context, url);
    await go(page, 3);
    assert.deepEqual(await S.pixel(page, W / 2, H / 2), COLOURS[3], 'the last frame comes from the second script');
    await page.close();

    fs.unlinkSync(path.join(dir, 'p.zpk.1.js'));
    page = await S.open(context, url);
    assert.deepEqual(await S.pixel(page, W / 2, H / 2), COLOURS[0]);
    await go(page, 1);
    assert.deepEqual(await S.pixel(page, W / 2, H / 2), COLOURS[1]);
    await go(page, 2);
    const d = await state(page);
    assert.deepEqual([d.project.frames, d.placeholder], [2, 'Frame 3 did not arrive']);
    await page.close();
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

// The rest of the file waits for frame 0 to be decoded; a frame 0 that cannot be decoded must not
// hold it back for good, over http or from disk.
test('a first frame that cannot be decoded does not stop the rest of the file', async () => {
  const broken = Buffer.from(PROJECT);
  broken.fill(0x5a, FIRST_FRAME_END - FRAMES[0].length, FIRST_FRAME_END);   // frame 0's image bytes
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vn-broken-'));
  const server = http.createServer((req, res) => {
    const file = path.join(dir, path.basename(req.url));
    if (!fs.existsSync(file)) { res.statusCode = 404; return res.end(); }
    res.setHeader('Content-Type', file.endsWith('.htm') ? 'text/html' : 'application/octet-stream');
    res.end(fs.readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    fs.writeFileSync(path.join(dir, 'p.zpk'), broken);
    execFileSync(process.env.VN_ZPK, ['publish', path.join(dir, 'p.zpk'), path.join(dir, 'p.htm')]);
    for (const url of [`http://127.0.0.1:${server.address().port}/p-player.htm`, 'file://' + path.join(dir, 'p-player.htm')]) {
      const page = await S.open(context, url);
      await page.waitForFunction(() => document.querySelector('.vn-player').vnPlayer.debug().project.frames === 4, null, { polling: 20 });
      await page.waitForFunction(() => document.querySelector('.vn-player').vnPlayer.debug().placeholder, null, { polling: 20 });
      assert.equal((await state(page)).placeholder, 'Frame 1 cannot be shown', url);
      await go(page, 3);
      assert.deepEqual(await S.pixel(page, W / 2, H / 2), COLOURS[3], url);
      await page.close();
    }
  } finally {
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
