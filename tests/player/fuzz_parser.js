// Mutation fuzzing of the player's project reader under Node: hostile bytes must never throw, never
// take long, and must read the same whether they arrive whole or in pieces, as a download brings
// them. The texts and addresses it reads, and hostile ones made up here, go through the paths that
// turn them into links and messages, which must build text and safe links only. Findings are
// written to the output folder and fail the run.
//   node fuzz_parser.js PLAYER_JS OUT_DIR SECONDS SEED CORPUS_DIR...
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const assert = require('assert');

const [playerPath, outDir, secondsText, seedText, ...corpusDirs] = process.argv.slice(2);
const context = { TextDecoder, URL, Uint8Array, Math };
vm.runInNewContext(fs.readFileSync(playerPath, 'utf8'), context);
const { parse, model, messages } = context.VNPlayer;

const SLOW_MS = 2000;   // far above any parse of these small inputs; a slower one is a finding
const MAX_LENGTH = 1 << 16;

// A small, seeded generator (mulberry32), so that a run can be repeated from its seed.
let state = Number(seedText) >>> 0;
function random() {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const below = (n) => Math.floor(random() * n);

const corpus = corpusDirs.flatMap((dir) =>
  fs.readdirSync(dir).filter((name) => name.endsWith('.zpk')).map((name) => fs.readFileSync(path.join(dir, name))));
if (corpus.length === 0) throw new Error('no seeds in ' + corpusDirs.join(' '));

// Values that sit on the format's edges: sizes, counts and lengths that overflow or say nothing.
const EDGES = [0, 1, 0x7f, 0x80, 0xff, 0x0c, 0x14, 0x28];

function mutate(seed) {
  let bytes = Array.from(seed);
  for (let n = 1 + below(6); n > 0; n--) {
    const at = below(bytes.length + 1);
    switch (below(6)) {
      case 0: if (at < bytes.length) bytes[at] ^= 1 << below(8); break;
      case 1: if (at < bytes.length) bytes[at] = EDGES[below(EDGES.length)]; break;
      case 2: bytes.splice(at, below(16)); break;
      case 3: bytes.splice(at, 0, ...Array.from({ length: 1 + below(16) }, () => below(256))); break;
      case 4: bytes.length = Math.min(bytes.length, at); break;
      case 5: {
        const other = corpus[below(corpus.length)], from = below(other.length);
        bytes.splice(at, 0, ...other.subarray(from, from + below(64)));
        break;
      }
    }
  }
  return Uint8Array.from(bytes.slice(0, MAX_LENGTH));
}

// Hostile texts for the message paths: pieces that would break out of markup or carry a scheme.
const PIECES = ['"', "'", '<', '>', '&quot;', ' onfocus="x()" autofocus ', 'javascript:', 'JaVa\tScript:', 'mailto:', 'data:',
                'file:///', 'http://a.test/', 'https://b.test/', '//c.test/', '#', '?', '%', ' ', '\n', '/', '.zpk', 'a', '\u00e9'];
function hostileText() {
  let t = '';
  for (let n = below(8); n >= 0; n--) t += below(4) ? PIECES[below(PIECES.length)] : String.fromCharCode(below(0x3000));
  return t;
}

// A stand-in for the page's document that keeps the nodes it is asked to make and refuses any
// markup written as text.
function fakeDocument() {
  const doc = {
    createTextNode: (text) => ({ text: String(text) }),
    createElement: (tag) => {
      const node = { tag, attrs: {}, children: [], ownerDocument: doc,
                     setAttribute(k, v) { this.attrs[k] = String(v); },
                     appendChild(c) { this.children.push(c); return c; } };
      Object.defineProperty(node, 'textContent', { set(t) { node.children = t === '' ? [] : [doc.createTextNode(t)]; } });
      for (const k of ['innerHTML', 'outerHTML']) Object.defineProperty(node, k, { set() { throw new Error(k + ' written'); } });
      node.insertAdjacentHTML = () => { throw new Error('insertAdjacentHTML called'); };
      return node;
    },
  };
  return doc;
}

function textOf(node) { return node.text !== undefined ? node.text : node.children.map(textOf).join(''); }
function elementsOf(node) { return node.tag ? [node].concat(...node.children.map(elementsOf)) : []; }

// A text as a hotlink's project address and as the address of a project that failed to load: the
// address is refused or is one the player fetches, and the message is text and safe links only.
function checkMessage(text) {
  const pageProtocol = below(2) ? 'http:' : 'file:';
  const base = pageProtocol === 'http:' ? 'http://site.test/dir/p.zpk' : 'file:///dir/p.zpk';
  const href = model.projectUrl(text, base, pageProtocol);
  if (href !== null) {
    let absolute = true;
    try { new URL(text); } catch (e) { absolute = false; }
    assert.ok(/^https?:/.test(href) || (!absolute && pageProtocol === 'file:' && /^file:/.test(href)), 'project address ' + href);
  }
  let shown = href;
  if (shown === null) { try { shown = new URL(text, base).href; } catch (e) { shown = text; } }
  const parts = messages.loadFailure(shown, pageProtocol, below(2) ? text : below(2) ? 'disk' : undefined);
  const box = fakeDocument().createElement('div');
  messages.write(box, parts);
  const want = parts.map((p) => (typeof p === 'string' ? p : p.text)).join('');
  assert.equal(textOf(box), want, 'the message reads as its parts');
  for (const e of elementsOf(box).slice(1)) {
    assert.ok(e.tag === 'p' || e.tag === 'a', 'element ' + e.tag);
    if (e.tag !== 'a') { assert.deepEqual(Object.keys(e.attrs), []); continue; }
    assert.deepEqual(Object.keys(e.attrs).sort(), ['href', 'rel']);
    assert.equal(e.attrs.rel, 'noopener noreferrer');
    assert.ok(/^https?:/.test(e.attrs.href) || (pageProtocol === 'file:' && /^file:/.test(e.attrs.href)), 'message link ' + e.attrs.href);
  }
}

// Milliseconds of one parse whole and one in pieces of `chunk` bytes.
function timed(bytes, chunk) {
  const started = Date.now();
  parse(bytes);
  parse(bytes, chunk);
  return Date.now() - started;
}

function check(bytes) {
  const chunk = 1 + below(64);
  const started = Date.now();
  const whole = parse(bytes);
  const pieces = parse(bytes, chunk);
  // A busy machine or a garbage collection can stall one run: only a second slow run is a finding.
  if (Date.now() - started > SLOW_MS && timed(bytes, chunk) > SLOW_MS) {
    throw new Error('slow: ' + (Date.now() - started) + ' ms');
  }
  assert.deepStrictEqual(JSON.parse(JSON.stringify(pieces)), JSON.parse(JSON.stringify(whole)),
                         'pieces of ' + chunk + ' bytes read differently');
  // The project's own texts and addresses go through the message paths too.
  for (const h of whole.hotlinks) if (h.action) [h.action.file, h.action.url, h.action.target].forEach((t) => t !== undefined && checkMessage(t));
  checkMessage(whole.title);
  checkMessage(hostileText());
}

fs.mkdirSync(outDir, { recursive: true });
const deadline = Date.now() + Number(secondsText) * 1000;
let runs = 0, findings = 0;
corpus.forEach(check);
while (Date.now() < deadline) {
  const input = mutate(corpus[below(corpus.length)]);
  runs++;
  try {
    check(input);
  } catch (error) {
    findings++;
    const file = path.join(outDir, 'finding_' + findings + '.zpk');
    fs.writeFileSync(file, input);
    console.log(file + ': ' + String(error && error.stack || error).split('\n').slice(0, 3).join(' | '));
    if (findings >= 10) break;
  }
}
console.log(runs + ' runs, ' + findings + ' findings (seed ' + seedText + ')');
process.exit(findings ? 1 : 0);
