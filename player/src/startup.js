// ----- Starting the players of a page ---------------------------------------------------------

function param(applet, name) {
  var p = applet.querySelector('param[name="' + name + '" i]');
  return p ? p.getAttribute('value') : null;
}

// A published applet page: the player takes the APPLET's place at its width, keeping its shape
// on a narrower screen; the project is named relative to the code base, which is relative to the page.
function revive(applet) {
  var d = applet.ownerDocument, base = applet.getAttribute('codebase');
  var codeBase = new URL(base ? quoteName(base).replace(/\/?$/, '/') : './', d.baseURI);
  var div = d.createElement('div');
  var w = parseInt(applet.getAttribute('width'), 10) || 320, h = parseInt(applet.getAttribute('height'), 10) || 200;
  div.style.width = w + 'px';
  div.style.aspectRatio = w + '/' + h;
  applet.parentNode.replaceChild(div, applet);
  return create(div, { src: new URL(quoteName(param(applet, 'zpkfile') || ''), codeBase).href, t1url: param(applet, 'T1URL'),
                       t2url: param(applet, 'T2URL'), showLinks: /^y/i.test(param(applet, 'ShowALink') || '') });
}

function startAll(d) {
  Array.prototype.forEach.call(d.querySelectorAll('[data-zpk]'), function (el) {
    if (el.vnPlayer) return;
    create(el, { src: el.getAttribute('data-zpk'), t1url: el.getAttribute('data-t1url'), t2url: el.getAttribute('data-t2url'),
                 showLinks: /^y/i.test(el.getAttribute('data-show-links') || '') });
  });
  Array.prototype.forEach.call(d.querySelectorAll('applet'), function (a) {
    if (/^vn\.class$/i.test(a.getAttribute('code') || '')) revive(a);
  });
}

root.VNPlayer = { create: create, startAll: startAll, parse: parse,
                  model: { thumbAt: thumbAt, columnAt: columnAt, stepAxis: stepAxis, bounce: bounce,
                           zoomLevels: zoomLevels, safeUrl: safeUrl, projectUrl: projectUrl, timeline: timeline },
                  messages: { loadFailure: loadFailure, write: writeMessage } };
// A page that carries the script after its players (as published pages do) starts them at once,
// without waiting for the rest of the page; players after the script start once it is read.
if (root.document && !root.VNPlayerManualStart) {
  startAll(root.document);
  if (root.document.readyState === 'loading') root.document.addEventListener('DOMContentLoaded', function () { startAll(root.document); });
}
