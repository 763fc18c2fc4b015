// ----- Elements, links and messages: every text a project carries reaches the page as text -----

function make(tag, parent, cls, attrs) {
  var e = parent.ownerDocument.createElement(tag);
  if (cls) e.className = cls;
  for (var k in attrs || {}) e.setAttribute(k, attrs[k]);
  parent.appendChild(e);
  return e;
}

// Every link the player makes: the opened page gets no handle on this one, whatever the target.
function link(parent, href, target) {
  var a = make('a', parent, '', { href: href, rel: 'noopener noreferrer' });
  if (target) a.setAttribute('target', target);
  return a;
}

// A message in words, built node by node: strings are text, {href, text} a link.
function writeMessage(box, parts) {
  box.textContent = '';
  box.hidden = !parts.length;
  if (!parts.length) return;
  var p = make('p', box, '');
  parts.forEach(function (part) {
    if (typeof part === 'string') p.appendChild(box.ownerDocument.createTextNode(part));
    else link(p, part.href, null).textContent = part.text;
  });
}

// What a visitor reads when the project cannot be read; its name links to it when it is an
// address the player would fetch.
function loadFailure(href, pageProtocol, reason) {
  var name = lastSegment(href), named = fetchable(href, pageProtocol) ? { href: href, text: name } : name;
  if (reason === 'disk') {
    return ['This page was opened from disk and cannot read ', named,
            '. Open it through a web server, or publish the project again so that its .zpk.js file lies beside it.'];
  }
  return ['The project ', named, ' cannot be read' + (reason ? ' (' + reason + ').' : '.')];
}

// Why the box cannot play a project it has read: a download cut short, or no frames at all.
function nothingToPlayMessage(p, damaged) {
  return p.expectedFrames > p.frames.length
    ? 'The project file is incomplete: ' + p.frames.length + ' of ' + p.expectedFrames + ' frames arrived.'
    : damaged ? 'The project file is incomplete or damaged: none of its frames could be read.'
      : 'Nothing to play: this project has no frames yet.';
}
