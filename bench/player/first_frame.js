// Time to the first frame of a 300-frame 640 x 480 project (about 22 MB) in the published player
// page, beside a plain <img> of that frame from the same place, in the same Chromium and run:
// over http (a server on 127.0.0.1, which the browser counts as secure as https, so that the page
// decodes through ImageDecoder; and the same server under a host name, plain http, where it
// decodes through createImageBitmap), from disk (the page reads the data scripts Publish writes
// beside it), and at 5 MB/s (the server paces its writes; the figure there is the time from the
// frame's last byte leaving the server to the frame on screen).
// usage: node first_frame.js ZPK [RUNS]   (NODE_PATH holding playwright-core)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const http = require('http');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');
const Z = require('../../tests/player/zpk_bytes.js').ZpkBytes;

const zpk = process.argv[2], RUNS = +process.argv[3] || 5, FRAMES = 300, W = 640, H = 480, PACE = 5e6;
const now = () => performance.timeOrigin + performance.now();   // epoch ms, as the page reports them

// Noisy frames, so that each JPEG is as large as a photograph's (about 80 KB), made by Chromium.
async function makeFrames(browser) {
  const page = await browser.newPage();
  const list = await page.evaluate(async ([n, w, h]) => {
    const c = new OffscreenCanvas(w, h), g = c.getContext('2d'), out = [];
    for (let i = 0; i < n; i++) {
      g.fillStyle = `hsl(${i * 7 % 360},60%,50%)`;
      g.fillRect(0, 0, w, h);
      for (let k = 0; k < 400; k++) {
        g.fillStyle = `hsl(${(i * 13 + k * 29) % 360},70%,${30 + k % 40}%)`;
        g.fillRect((k * 97 + i * 31) % w, (k * 61 + i * 17) % h, 24 + k % 40, 16 + k % 30);
      }
      const b = await c.convertToBlob({ type: 'image/jpeg', quality: 0.92 });
      out.push(Array.from(new Uint8Array(await b.arrayBuffer())).map((v) => String.fromCharCode(v)).join(''));
    }
    return out;
  }, [FRAMES, W, H]);
  await page.close();
  return list.map((s) => Buffer.from(s, 'latin1'));
}

function project(frames) {
  const list = Buffer.concat(frames.flatMap((f, i) => [Buffer.from(Z.cat(Z.be32(i), Z.be32(f.length))), f]));
  const head = Buffer.from(Z.cat(Z.be32(0x77), [0x30, 0x66, 0, 1], Z.be32(20 + list.length), Z.be32(0), Z.be32(0xFFFFFFFF)));
  return Buffer.concat([Buffer.from(Z.cat(Z.info({ title: 'Bench', width: W, height: H }),
                                          Z.media(0x31, 0x66, 1, Z.layout(FRAMES, FRAMES, 1)),
                                          Z.media(0x31, 0x66, 2, Z.settings({ startup: 0 })))), head, list]);
}

// Serves the folder from memory, as a web server's cache would: reading the 23 MB project from
// disk for every request would count the server's own disk reads against the player. Like the
// common web servers it serves a part of a file that a Range header asks for. Paced, it writes
// 16 KB at a time at PACE bytes per second and notes when the byte at `mark` of the file has left.
function serve(dir, paced, mark) {
  const sent = {}, held = {};
  const server = http.createServer((req, res) => {
    const name = path.basename(decodeURIComponent(req.url.split('?')[0]));
    const file = path.join(dir, name);
    if (!fs.existsSync(file)) { res.statusCode = 404; return res.end(); }
    const whole = held[file] || (held[file] = fs.readFileSync(file));
    const range = /^bytes=(\d+)-(\d*)$/.exec(req.headers.range || '');
    const from = range ? +range[1] : 0, to = range && range[2] ? Math.min(+range[2] + 1, whole.length) : whole.length;
    if (from >= whole.length && range) { res.statusCode = 416; return res.end(); }
    const body = whole.subarray(from, to);
    if (range) {
      res.statusCode = 206;
      res.setHeader('Content-Range', `bytes ${from}-${to - 1}/${whole.length}`);
    }
    res.setHeader('Content-Type', name.endsWith('.htm') ? 'text/html' : name.endsWith('.jpg') ? 'image/jpeg' : 'application/octet-stream');
    res.setHeader('Content-Length', body.length);
    res.setHeader('Cache-Control', 'no-store');
    if (!paced || !/\.(zpk|jpg)$/.test(name)) return res.end(body);
    const start = now();
    let at = 0;
    (function next() {
      const end = Math.min(body.length, at + 16384);
      res.write(body.subarray(at, end), () => {
        if (from + at < mark[name] && from + end >= mark[name]) sent[name] = now();
        at = end;
        if (at >= body.length) return res.end();
        setTimeout(next, Math.max(0, start + at / PACE * 1000 - now()));
      });
    })();
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ server, sent, port: server.address().port })));
}

// Opens a page and returns the epoch ms at which its first picture was on screen, and when the
// navigation began. The <img> is timed by Element Timing, which reports when the picture was
// painted, not only loaded (the browser decodes it for that paint); the player by the display
// frame after it drew frame 0. The page reports by a console message, so that nothing is
// evaluated in it while it loads.
async function firstPicture(browser, url) {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  await page.addInitScript(() => {
    const report = (at) => console.debug('first-picture ' + (performance.timeOrigin + at));
    new PerformanceObserver((list) => {
      const e = list.getEntries()[0];
      report(e.renderTime || e.loadTime);
    }).observe({ type: 'element', buffered: true });
    // The player's state is read only in the display frame after it drew a picture. Read on every
    // display frame, it would lay the page out each time and keep display frames coming, which
    // by itself brought the first frame some 50 ms sooner than a visitor's page gets it.
    let asked = false, done = false;
    const seen = (at) => {
      asked = false;
      const d = document.querySelector('.vn-player').vnPlayer.debug();
      if (d.phase === 'animation' && d.drawn) { done = true; report(at); }
    };
    const drawImage = CanvasRenderingContext2D.prototype.drawImage;
    CanvasRenderingContext2D.prototype.drawImage = function (...args) {
      drawImage.apply(this, args);
      if (!done && !asked) { asked = true; requestAnimationFrame(seen); }
    };
  });
  const reported = page.waitForEvent('console', { predicate: (m) => m.text().startsWith('first-picture '), timeout: 60000 });
  const began = now();
  await page.goto(url, { waitUntil: 'commit' });
  const at = +(await reported).text().split(' ')[1];
  await context.close();
  return { began, at };
}

const median = (xs) => xs.slice().sort((a, b) => a - b)[xs.length >> 1];
// One row: ours, the <img> of the same run, their ratio, and the goal (a ratio, or ms when given).
function line(what, ours, img, goal, goalMs) {
  const ratio = ours / img, ok = goalMs ? ours <= goalMs : ratio <= goal;
  console.log(`${what.padEnd(34)} ${ours.toFixed(0).padStart(6)} ms   <img> ${img.toFixed(0).padStart(4)} ms   ${ratio.toFixed(2)} x   ` +
              `goal ${goalMs ? '<= ' + goalMs + ' ms' : '<= ' + goal + ' x <img>'}   ${ok ? 'met' : 'MISSED'}`);
}

(async () => {
  // No --allow-file-access-from-files: from disk the page reads its data scripts, as it does when
  // a visitor opens it, not the project file itself.
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--host-resolver-rules=MAP plain.test 127.0.0.1'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args });
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vn-bench-'));
  try {
    const frames = await makeFrames(browser), bytes = project(frames);
    fs.writeFileSync(path.join(dir, 'p.zpk'), bytes);
    fs.writeFileSync(path.join(dir, 'frame0.jpg'), frames[0]);
    fs.writeFileSync(path.join(dir, 'img.htm'), '<!doctype html><body><img src="frame0.jpg" elementtiming="frame0">');
    execFileSync(zpk, ['publish', path.join(dir, 'p.zpk'), path.join(dir, 'p.htm')]);
    const frame0End = bytes.length - frames.slice(1).reduce((n, f) => n + 8 + f.length, 0);
    console.log(`project: ${FRAMES} frames of ${W} x ${H}, ${(bytes.length / 1e6).toFixed(1)} MB; frame 0: ${(frames[0].length / 1e3).toFixed(0)} KB; median of ${RUNS} runs`);

    // The player's page and the <img> take turns, so that the machine drifting during the runs
    // weighs on both alike. Gives the medians [player, <img>].
    const times = async (base) => {
      const player = [], img = [];
      for (let i = 0; i < RUNS; i++) {
        for (const [list, name] of [[player, 'p-player.htm'], [img, 'img.htm']]) {
          const r = await firstPicture(browser, base + name);
          list.push(r.at - r.began);
        }
      }
      return [median(player), median(img)];
    };
    const plain = await serve(dir, false, {});
    const [httpPlayer, httpImg] = await times(`http://127.0.0.1:${plain.port}/`);
    const [plainPlayer, plainImg] = await times(`http://plain.test:${plain.port}/`);
    plain.server.close();
    line('http (127.0.0.1): first frame', httpPlayer, httpImg, 1.5);
    line('plain http (host): first frame', plainPlayer, plainImg, 1.5);
    const [diskPlayer, diskImg] = await times('file://' + dir + '/');
    line('disk: first frame', diskPlayer, diskImg, 3);

    const paced = await serve(dir, true, { 'p.zpk': frame0End, 'frame0.jpg': frames[0].length });
    const after = [], imgAfter = [];
    for (let i = 0; i < RUNS; i++) {
      const r = await firstPicture(browser, `http://127.0.0.1:${paced.port}/p-player.htm`);
      after.push(r.at - paced.sent['p.zpk']);
      const q = await firstPicture(browser, `http://127.0.0.1:${paced.port}/img.htm`);
      imgAfter.push(q.at - paced.sent['frame0.jpg']);
    }
    paced.server.close();
    line('5 MB/s: after frame 0\'s bytes', median(after), median(imgAfter), null, 500);
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
})().catch((e) => { console.error(e); process.exit(1); });
