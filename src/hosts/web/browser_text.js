// Code page 932 for text_codec.cpp, from the browser's Shift_JIS decoder
// (which the Encoding Standard defines as code page 932): every character it
// decodes, mapped back to its bytes. The table is made once, when first
// asked.
mergeInto(LibraryManager.library, {
  $Uzu15Sjis: {
    table: null,

    build: function() {
      var table = new Map();
      // Single bytes above ASCII: the half-width katakana.
      var decoder = new TextDecoder('shift_jis');
      var singles = new Uint8Array(0xDF - 0xA1 + 1);
      for (var b = 0xA1; b <= 0xDF; ++b) singles[b - 0xA1] = b;
      var katakana = decoder.decode(singles);
      for (var k = 0; k < katakana.length; ++k) table.set(katakana.charCodeAt(k), 0xA1 + k);
      // Every lead and trail pair in one pass, each pair followed by a line
      // feed: no trail byte is one, so a pair the code page lacks spoils
      // only its own line.
      var leads = [];
      for (var lead = 0x81; lead <= 0xFC; ++lead) {
        if (lead <= 0x9F || lead >= 0xE0) leads.push(lead);
      }
      var pairs = [];
      var bytes = new Uint8Array(leads.length * 188 * 3);
      var n = 0;
      leads.forEach(function(lead) {
        for (var trail = 0x40; trail <= 0xFC; ++trail) {
          if (trail === 0x7F) continue;
          pairs.push(lead << 8 | trail);
          bytes[n++] = lead;
          bytes[n++] = trail;
          bytes[n++] = 0x0A;
        }
      });
      var lines = decoder.decode(bytes).split('\n');
      // The first pair of a character wins, as the code page writes it,
      // except that the duplicates of rows 0xED and 0xEE are never chosen.
      var later = [];
      for (var i = 0; i < pairs.length; ++i) {
        // The code page has no character beyond the 16-bit plane.
        var line = lines[i];
        if (line.length !== 1 || line === '\ufffd') continue;
        var code = line.charCodeAt(0);
        var lead = pairs[i] >> 8;
        if (lead === 0xED || lead === 0xEE) {
          later.push([code, pairs[i]]);
        } else if (!table.has(code)) {
          table.set(code, pairs[i]);
        }
      }
      later.forEach(function(entry) {
        if (!table.has(entry[0])) table.set(entry[0], entry[1]);
      });
      return table;
    },
  },

  uzu15_sjis_from_code_point__deps: ['$Uzu15Sjis'],
  uzu15_sjis_from_code_point: function(codePoint) {
    if (!Uzu15Sjis.table) Uzu15Sjis.table = Uzu15Sjis.build();
    var sjis = Uzu15Sjis.table.get(codePoint);
    return sjis === undefined ? -1 : sjis;
  },
});
