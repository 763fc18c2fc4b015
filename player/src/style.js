// ----- The player's look: one style sheet per page, shared by its players ----------------------

var CSS = ':where(.vn-player){position:relative;display:inline-block;vertical-align:top;overflow:hidden;background:#000;' +
  'max-width:100%;user-select:none;-webkit-user-select:none;outline-offset:2px}' +
  '.vn-view{position:absolute;left:0;top:0;right:0;bottom:0;overflow:hidden}' +
  '.vn-player canvas{position:absolute;left:0;top:0;width:100%;height:100%}' +
  '.vn-links{position:absolute}.vn-links a{position:absolute;display:block;cursor:pointer}' +
  '.vn-links a:hover,.vn-links a:focus-visible,.vn-show .vn-links a{outline:2px solid #fc0;outline-offset:-2px}' +
  '.vn-bar{position:absolute;right:4px;bottom:4px;display:flex;gap:4px;opacity:0}' +
  '.vn-player:hover .vn-bar,.vn-player:focus-within .vn-bar{opacity:1}' +
  '.vn-player.vn-small{overflow:visible;margin-bottom:36px}.vn-small .vn-bar{top:100%;bottom:auto;right:0;margin-top:4px}' +
  '.vn-bar button,.vn-start{min-width:28px;min-height:28px;font:14px/1 sans-serif;color:#fff;' +
  'background:rgba(0,0,0,.65);border:1px solid #fff;border-radius:4px;cursor:pointer}' +
  '.vn-start{position:absolute;left:6px;bottom:6px;padding:4px 12px}' +
  // A message is one block of text, centred, scrolling rather than cut off in a small box.
  '.vn-msg{position:absolute;left:0;top:0;right:0;bottom:0;display:flex;overflow:auto;padding:8px;color:#fff;' +
  'background:rgba(0,0,0,.7);font:14px/1.4 sans-serif}.vn-msg p{margin:auto;text-align:center;overflow-wrap:anywhere}' +
  '.vn-msg[hidden]{display:none}.vn-msg a{color:#9cf}.vn-small .vn-msg{padding:2px;font-size:11px}' +
  '.vn-live{position:absolute;width:1px;height:1px;overflow:hidden;clip:rect(0 0 0 0)}' +
  '.vn-progress{position:absolute;left:0;bottom:0;height:3px;background:#4af}' +
  '@media (forced-colors:active){.vn-links a:focus-visible,.vn-links a:hover{outline-color:Highlight}}';

function addStyle(d) {
  if (d.getElementById('vn-style')) return;
  var st = d.createElement('style');
  st.id = 'vn-style';
  st.textContent = CSS;
  (d.head || d.documentElement).appendChild(st);
}
