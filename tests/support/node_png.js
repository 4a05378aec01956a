// PNG files for the unit tests when they run as WebAssembly under node, which
// has no libpng to link: node's own zlib does the compression. Reads 8-bit
// RGB and RGBA images (what the golden images are) and writes RGB ones.
mergeInto(LibraryManager.library, {
  $NodePng: {
    crcTable: null,
    crc32: function(bytes) {
      if (!NodePng.crcTable) {
        NodePng.crcTable = new Int32Array(256);
        for (var n = 0; n < 256; ++n) {
          var c = n;
          for (var k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
          NodePng.crcTable[n] = c;
        }
      }
      var crc = -1;
      for (var i = 0; i < bytes.length; ++i) crc = NodePng.crcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >>> 8);
      return (crc ^ -1) >>> 0;
    },
    paeth: function(a, b, c) {
      var p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
    },
    // The image as {width, height, rgb}, or null.
    decode: function(file) {
      var signature = [0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A];
      for (var s = 0; s < 8; ++s) if (file[s] !== signature[s]) return null;
      var view = new DataView(file.buffer, file.byteOffset, file.byteLength);
      var width = 0, height = 0, channels = 0, idat = [];
      for (var at = 8; at + 8 <= file.length;) {
        var length = view.getUint32(at), type = String.fromCharCode.apply(null, file.subarray(at + 4, at + 8));
        var data = file.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
          width = view.getUint32(at + 8);
          height = view.getUint32(at + 12);
          var depth = data[8], colour = data[9], interlace = data[12];
          if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6)) return null;
          channels = colour === 2 ? 3 : 4;
        } else if (type === 'IDAT') {
          idat.push(data);
        }
        at += 12 + length;
      }
      if (!channels) return null;
      var raw = require('zlib').inflateSync(Buffer.concat(idat));
      var stride = width * channels;
      if (raw.length < height * (stride + 1)) return null;
      var pixels = new Uint8Array(height * stride);
      for (var y = 0; y < height; ++y) {
        var filter = raw[y * (stride + 1)], line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (var x = 0; x < stride; ++x) {
          var a = x >= channels ? pixels[y * stride + x - channels] : 0;
          var b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
          var c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
          var predictor = [0, a, b, (a + b) >> 1, NodePng.paeth(a, b, c)][filter];
          if (predictor === undefined) return null;
          pixels[y * stride + x] = (line[x] + predictor) & 0xFF;
        }
      }
      var rgb = new Uint8Array(width * height * 3);
      for (var i = 0; i < width * height; ++i) {
        rgb[i * 3] = pixels[i * channels];
        rgb[i * 3 + 1] = pixels[i * channels + 1];
        rgb[i * 3 + 2] = pixels[i * channels + 2];
      }
      return {width: width, height: height, rgb: rgb};
    },
    chunk: function(type, data) {
      var out = Buffer.alloc(12 + data.length);
      out.writeUInt32BE(data.length, 0);
      out.write(type, 4, 'latin1');
      Buffer.from(data).copy(out, 8);
      out.writeUInt32BE(NodePng.crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
      return out;
    },
  },

  uzu15_node_png_read__deps: ['$NodePng', 'malloc'],
  uzu15_node_png_read: function(path, widthOut, heightOut) {
    var image;
    try {
      image = NodePng.decode(new Uint8Array(require('fs').readFileSync(UTF8ToString(path))));
    } catch (e) {
      return 0;
    }
    if (!image) return 0;
    var buffer = _malloc(image.rgb.length);
    HEAPU8.set(image.rgb, buffer);
    HEAP32[widthOut >> 2] = image.width;
    HEAP32[heightOut >> 2] = image.height;
    return buffer;
  },

  uzu15_node_png_write__deps: ['$NodePng'],
  uzu15_node_png_write: function(path, rgb, width, height) {
    var header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    var raw = Buffer.alloc(height * (width * 3 + 1));
    for (var y = 0; y < height; ++y) {
      HEAPU8.subarray(rgb + y * width * 3, rgb + (y + 1) * width * 3).forEach(function(v, i) {
        raw[y * (width * 3 + 1) + 1 + i] = v;
      });
    }
    try {
      require('fs').writeFileSync(UTF8ToString(path), Buffer.concat([
        Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]), NodePng.chunk('IHDR', header),
        NodePng.chunk('IDAT', require('zlib').deflateSync(raw)), NodePng.chunk('IEND', Buffer.alloc(0))]));
      return 1;
    } catch (e) {
      return 0;
    }
  },
});
