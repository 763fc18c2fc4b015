// Frames look the same whichever way the page decodes them: a page on https or on this machine
// decodes through ImageDecoder, a page on plain http through createImageBitmap. One project of
// JPEG, PNG and GIF frames, a phone JPEG turned by its EXIF orientation and a broken frame plays
// on a page of each kind.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const http = require('http');
const Z = require('../zpk_bytes.js').ZpkBytes;
const S = require('./support');

const BOX = 128, RED = [220, 30, 30], BLUE = [30, 30, 220];
let browser, context, project;

// A 64 x 32 picture, red on the left and blue on the right, encoded by Chromium.
async function twoColours(type) {
  const page = await context.newPage();
  const bytes = await page.evaluate(async ([type, red, blue]) => {
    const c = new OffscreenCanvas(64, 32), g = c.getContext('2d');
    g.fillStyle = `rgb(${red})`; g.fillRect(0, 0, 32, 32);
    g.fillStyle = `rgb(${blue})`; g.fillRect(32, 0, 32, 32);
    return Array.from(new Uint8Array(await (await c.convertToBlob({ type, quality: 0.95 })).arrayBuffer()));
  }, [type, RED, BLUE]);
  await page.close();
  return bytes;
}

// The JPEG with an APP1 segment saying "turn 90 degrees clockwise" (orientation 6), as phones write.
function turned(jpeg) {
  const tiff = Z.cat([0x4D, 0x4D, 0, 0x2A], Z.be32(8), Z.be16(1), Z.be16(0x0112), Z.be16(3), Z.be32(1), Z.be16(6), [0, 0], Z.be32(0));
  const body = Z.cat([0x45, 0x78, 0x69, 0x66, 0, 0], tiff);
  return Z.cat(jpeg.slice(0, 2), [0xFF, 0xE1], Z.be16(body.length + 2), body, jpeg.slice(2));
}

before(async () => {
  browser = await S.launch();
  context = await S.newContext(browser, { viewport: { width: 320, height: 240 } });
  const jpeg = await twoColours('image/jpeg'), png = await twoColours('image/png');
  const gif = Array.from(fs.readFileSync(path.join(S.FIXTURES, 'img', 'frame_1_0.gif')));
  const broken = [0xFF, 0xD8, 0xFF].concat(new Array(200).fill(0x5A));
  const frames = [jpeg, png, gif, turned(jpeg), broken];
  project = Buffer.from(Z.cat(Z.info({ title: 'Kinds', width: BOX, height: BOX }),
                              Z.media(0x31, 0x66, 1, Z.layout(frames.length, frames.length, 1)),
                              Z.media(0x31, 0x66, 2, Z.settings({ startup: 0 })), Z.media(0x30, 0x66, 0, Z.frameList(frames))));
});
after(async () => { await browser.close(); });

// What the box shows of every frame: two points of each picture, and the placeholder's words.
async function shown(p) {
  const seen = [];
  for (let c = 0; c < 5; c++) {
    await p.evaluate((c) => document.querySelector('.vn-player').vnPlayer.go(c, 0), c);
    const d = await S.debug(p);
    seen.push(d.placeholder || [await S.pixel(p, 16, 64), await S.pixel(p, 112, 64), await S.pixel(p, 64, 16), await S.pixel(p, 64, 112)]);
  }
  return seen;
}

function assertFrames(seen, where) {
  const black = [0, 0, 0], gif = S.colour(1, 0);
  const near = (got, want) => S.near(got, want, 24);
  // A 64 x 32 picture fills the middle band of the square box: red left, blue right, black above and below.
  for (const [k, name] of [[0, 'JPEG'], [1, 'PNG']]) {
    assert.ok([RED, BLUE, black, black].every((want, i) => near(seen[k][i], want)), `${where}: ${name} ${JSON.stringify(seen[k])}`);
  }
  assert.ok(seen[2].slice(0, 2).every((got) => near(got, gif)), `${where}: GIF ${JSON.stringify(seen[2])}`);
  // Turned, it stands 32 x 64 in the middle: red above, blue below, black at the sides.
  assert.ok([black, black, RED, BLUE].every((want, i) => near(seen[3][i], want)), `${where}: turned JPEG ${JSON.stringify(seen[3])}`);
  assert.equal(seen[4], 'Frame 5 cannot be shown', where);
}

test('frames decode alike through ImageDecoder and through createImageBitmap', async () => {
  const server = http.createServer((req, res) => {
    if (req.url === '/vnplayer.js') { res.setHeader('Content-Type', 'text/javascript'); return res.end(fs.readFileSync(S.PLAYER)); }
    if (req.url === '/p.zpk') return res.end(project);
    res.setHeader('Content-Type', 'text/html');
    res.end(S.playPage('p.zpk', BOX, BOX));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  await context.route(S.ORIGIN + '/kinds.zpk', (route) => route.fulfill({ body: project }));
  try {
    // 127.0.0.1 counts as secure and has ImageDecoder; a named host over plain http does not.
    for (const [url, decoder] of [[`http://127.0.0.1:${server.address().port}/kinds`, 'function'], [`${S.ORIGIN}/play?zpk=kinds.zpk&w=${BOX}&h=${BOX}`, 'undefined']]) {
      const p = await S.open(context, url);
      assert.equal(await p.evaluate(() => typeof ImageDecoder), decoder, url);
      assertFrames(await shown(p), url);
      assert.deepEqual((await S.debug(p)).problems, ['frame 4 cannot be decoded'], url);
      await p.close();
    }
  } finally {
    server.close();
  }
});
