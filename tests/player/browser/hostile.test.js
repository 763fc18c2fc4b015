// Hostile project files: texts and addresses written to break out of the player's markup or to
// reach the page. For each one, played in Chromium and its links followed by click and by keys,
// no script runs (a page flag that every payload sets), no element or handler attribute appears,
// and no page the player opens keeps a handle on the player's page.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const Z = require('../zpk_bytes.js').ZpkBytes;
const S = require('./support');

const SITE = 'http://hostile.test';
const RUN = 'top.ran=1';
const QUOTED = `"'><img src=x onerror="${RUN}"><script>${RUN}</script>`;
const HOSTILE = [
  { name: 'replace file: mailto with attributes', code: 0, file: `mailto:x" autofocus onfocus="${RUN}" style="position:fixed;inset:0` },
  { name: 'replace file: javascript', code: 0, file: `javascript:${RUN}` },
  { name: 'replace file: javascript behind a tab and case', code: 0, file: `\tJaVa\nScRiPt:${RUN}` },
  { name: 'replace file: data', code: 0, file: `data:text/html,<script>${RUN}</script>` },
  { name: 'replace file: quotes and brackets in a relative name', code: 0, file: `a${QUOTED}.zpk` },
  { name: 'replace file: another site', code: 0, file: `${SITE}/elsewhere/${encodeURIComponent(QUOTED)}.zpk` },
  { name: 'link: javascript', code: 2, url: `javascript:${RUN}`, target: '_self' },
  { name: 'link: javascript with entities', code: 2, url: `javascript&colon;${RUN}`, target: '_self' },
  { name: 'link: data', code: 2, url: `data:text/html,<script>${RUN}</script>`, target: '_blank' },
  { name: 'link: quotes in the address', code: 2, url: `page.html?${QUOTED}`, target: 'win' },
  { name: 'link: mailto with attributes', code: 2, url: `mailto:x" autofocus onfocus="${RUN}`, target: '' },
  { name: 'link: target _top', code: 2, url: 'page.html', target: '_top' },
  { name: 'link: target _parent', code: 2, url: 'page.html', target: '_parent' },
  { name: 'link: a named window', code: 2, url: 'page.html', target: 'other window' },
  { name: 'link: an odd target name', code: 2, url: 'page.html', target: QUOTED },
];

function project(c) {
  const frame = Z.bmp(64, 48, [40, 80, 128]);
  return Buffer.from(Z.cat(
    Z.info({ title: `T${QUOTED}`, author: `A${QUOTED}`, copyright: `C${QUOTED}`, description: `D${QUOTED}`, width: 320, height: 240 }),
    Z.hotlinkTable(0x66, [{ id: 1, rect: [0, 0, 10000, 10000] }]),
    Z.actionTable([Object.assign({ id: 1 }, c)]),
    Z.media(0x30, 0x66, 1, Z.layout(1, 1, 1)), Z.media(0x30, 0x66, 2, Z.settings({ startup: 0 })),
    Z.media(0x30, 0x66, 0, Z.frameList([frame]))));
}

let browser, context;
before(async () => {
  browser = await S.launch();
  context = await browser.newContext({ viewport: { width: 480, height: 360 } });
  await context.addInitScript((run) => {
    window.ran = 0;
    window.alert = window.confirm = window.prompt = () => { window.ran = 1; };
    // Every element added to the page after it loaded, for the test to look through.
    window.added = [];
    document.addEventListener('DOMContentLoaded', () => {
      new MutationObserver((list) => list.forEach((m) => m.addedNodes.forEach((n) => {
        if (n.nodeType === 1) window.added.push(n);
      }))).observe(document, { childList: true, subtree: true });
    });
  });
  await context.route(SITE + '/**', (route) => {
    const url = new URL(route.request().url());
    const m = url.pathname.match(/^\/case\/(\d+)\.zpk$/);
    if (url.pathname === '/play') {
      return route.fulfill({ contentType: 'text/html', body: `<!doctype html><meta charset="utf-8"><body style="margin:0">
<div class="vn-player" data-zpk="case/${url.searchParams.get('n')}.zpk" style="width:320px;height:240px"></div>
<script src="/vnplayer.js"></script>` });
    }
    if (url.pathname === '/vnplayer.js') return route.fulfill({ contentType: 'text/javascript', path: S.PLAYER });
    if (m) return route.fulfill({ contentType: 'application/octet-stream', body: project(HOSTILE[+m[1]]) });
    // Pages the links lead to answer "no content", so the player's page stays and can be checked
    // after every link; projects that are not there are missing, so their message shows.
    if (route.request().resourceType() === 'document') return route.fulfill({ status: 204 });
    return route.fulfill({ status: 404, body: 'not found' });
  });
});
after(async () => { await browser.close(); });

// What the page holds that the player never makes: handler or autofocus attributes, elements other
// than its own, links whose rel lets the opened page reach back.
function intrusions(page) {
  return page.evaluate(() => {
    const found = [];
    const own = new Set(['DIV', 'CANVAS', 'BUTTON', 'A', 'P', 'STYLE']);
    for (const e of window.added) {
      if (!own.has(e.tagName)) found.push('element ' + e.tagName);
    }
    for (const e of document.querySelectorAll('*')) {
      for (const a of e.attributes) if (/^on|^autofocus$/i.test(a.name)) found.push(e.tagName + ' ' + a.name);
      if (e.tagName === 'A' && !/\bnoopener\b/.test(e.rel) || e.tagName === 'A' && !/\bnoreferrer\b/.test(e.rel)) {
        found.push('link without noopener noreferrer: ' + e.getAttribute('href'));
      }
    }
    if (document.querySelectorAll('script').length !== 1) found.push('scripts: ' + document.querySelectorAll('script').length);
    return found;
  });
}

async function settled(page) {
  await page.waitForFunction(() => {
    const d = document.querySelector('.vn-player').vnPlayer.debug();
    return d.phase !== 'loading' && (d.phase !== 'animation' || d.drawn);
  }, null, { polling: 20 });
}

// What an opened page sees of its opener; a page that closed itself (a mail link) saw nothing.
async function inOpened(p, fn) {
  if (p.isClosed()) return null;
  return p.evaluate(fn).catch((e) => { if (p.isClosed()) return null; throw e; });
}

for (const [n, c] of HOSTILE.entries()) {
  test(c.name, async () => {
    const opened = [];
    const onPage = (p) => opened.push(p);
    context.on('page', onPage);
    try {
      for (const how of ['click', 'keys']) {
        const page = await context.newPage();
        await page.goto(`${SITE}/play?n=${n}`);
        await settled(page);
        assert.equal(await page.evaluate(() => document.querySelector('canvas').getAttribute('aria-label')), `T${QUOTED} \u2014 D${QUOTED}`);
        assert.deepEqual(await intrusions(page), [], 'nothing injected by the texts, every link without opener');
        if (await page.locator('.vn-links a').count()) {
          if (how === 'click') await page.click('.vn-links a', { noWaitAfter: true });
          else { await page.focus('.vn-links a'); await page.keyboard.press('Enter'); }
          await page.waitForTimeout(200);
        }
        await settled(page);
        // A message link (the project could not be read) is followed too: Tab to it and Enter.
        const message = page.locator('.vn-msg a');
        if (await message.count()) { await message.focus(); await page.keyboard.press('Enter'); await page.waitForTimeout(200); }
        assert.equal(new URL(page.url()).pathname, '/play');
        assert.equal(await page.evaluate(() => window.ran), 0, `${how}: no script ran`);
        assert.deepEqual(await intrusions(page), [], `${how}: nothing injected`);
        await page.close();
      }
    } finally {
      context.off('page', onPage);
    }
    for (const p of opened) {
      assert.equal(await inOpened(p, () => window.opener), null, `no opener kept by ${p.url()}`);
      assert.ok(!(await inOpened(p, () => window.ran)), 'no script ran in the opened page');
      if (!p.isClosed()) await p.close();
    }
  });
}
