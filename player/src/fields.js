// ----- Where the fields of a project file lie ---------------------------------------------------
// Byte offsets from the start of a record, or of an item inside one, of every field the player
// reads, with the kinds, keys and codes it tells apart. The tool writes the same layout from its
// own constants; a test holds this table against them, so neither can move alone.

var FIELDS = {
  record: { kind: 7, size: 8, head: 12 },
  kind: { info: 0, media: 1, actions: 3, hotlinks: 4, thumb: 6 },
  info: { version: 4, flags: 12, width: 20, height: 22, entryCount: 24, authorLength: 25, titleLength: 26,
          copyrightLength: 28, descriptionLength: 30, fileLength: 32, head: 40, automatic: 1 },
  entry: { flags: 6, head: 24, named: 88, hasName: 1 },
  thumb: { type: 4, effects: 5, delayCode: 6, frames: 12, dataLength: 16, head: 20, scrolls: 1, snaps: 2, loops: 4 },
  media: { type: 4, id: 5, subtype: 6, head: 20, animation: 0x66, frameList: 0x30, data: 0, layout: 1, settings: 2 },
  frame: { length: 4, head: 8 },
  layout: { imageCount: 1, tracks: 9 },
  setting: { key: 0, length: 2, head: 4, wrap: 0, playback: 1, zoom: 2 },
  wrap: { columns: 4, tracks: 5 },
  playback: { startup: 4, interval: 6 },
  zoom: { factor: 4 },
  table: { mediaId: 6 },
  hotlink: { elementCount: 1, length: 2, id: 4, head: 8, element: 10 },
  element: { type: 0, first: 2, last: 6, left: 2, top: 4, right: 6, bottom: 8, rectangle: 1 },
  action: { reserved: 0, code: 1, flags: 2, length: 4, hotlinkId: 6, textLength: 10, text: 12, head: 10,
            hasBlock: 0x40, hasElements: 0x20, replaceFile: 0, playAudio: 1, linkHtml: 2 }
};
