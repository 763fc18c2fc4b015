// ----- Addresses: what the player may link to and fetch -----------------------------------------

// Links may lead to web pages and mail; script-bearing and local-data schemes are refused
// (file: only from a page that is itself on disk).
function safeUrl(url, base, pageProtocol) {
  var u;
  try { u = new URL(url, base); } catch (e) { return null; }
  var p = u.protocol;
  return p === 'http:' || p === 'https:' || p === 'mailto:' || (p === 'file:' && pageProtocol === 'file:') ? u.href : null;
}
// Where the player may fetch a project from: the web, or the disk when the page is on disk.
function fetchable(href, pageProtocol) {
  return /^https?:/i.test(href) || (/^file:/i.test(href) && pageProtocol === 'file:');
}
// The project a replace-file hotlink names: an http(s) URL, or an address relative to the
// project holding the hotlink. Any other scheme is refused.
function projectUrl(ref, base, pageProtocol) {
  var u, absolute = true;
  try { new URL(ref); } catch (e) { absolute = false; }
  try { u = new URL(ref, base); } catch (e) { return null; }
  return /^https?:$/.test(u.protocol) || (!absolute && fetchable(u.href, pageProtocol)) ? u.href : null;
}

function lastSegment(url) { return String(url).split(/[?#]/)[0].split('/').pop(); }

// "url###target" as the applet's click-through parameters give it.
function clickThrough(value) {
  if (!value) return null;
  var parts = String(value).split('###');
  return { url: parts[0], target: parts[1] || '_self' };
}

// Names as an applet page gives them are file names, not URL text: a '#' is part of the name.
function quoteName(name) {
  return name.replace(/[%#? ]/g, function (c) { return '%' + c.charCodeAt(0).toString(16).toUpperCase(); });
}
