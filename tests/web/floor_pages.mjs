// Pages that do only the least of what the game's page does, in plain
// script, for the budgets to measure beside it in the same browser and run:
// what they take is the browser's and the machine's, not the game's.

// One frame of the monitor's size drawn from the page's own script; after
// its load it registers a worker of its own that keeps it, as the game's
// page does, so that its repeat and offline visits come through a worker
// from a cache as the game's do. In a folder of its own, which is its
// worker's scope, apart from the game's.
export const kOneFrame = {
  'floor/one-frame.html': '<!DOCTYPE html><body style="margin:0;background:#000"><canvas width=640 height=410></canvas>' +
      '<script>const b=new Uint8ClampedArray(640*410*4);for(let i=3;i<b.length;i+=4)b[i]=255;' +
      'document.querySelector("canvas").getContext("2d").putImageData(new ImageData(b,640,410),0,0);' +
      'window.uzu15FirstFrameMs=performance.now();' +
      'addEventListener("load",()=>navigator.serviceWorker.register("one-frame-sw.js"))</script>',
  'floor/one-frame-sw.js': 'self.addEventListener("install",e=>e.waitUntil(caches.open("one-frame")' +
      '.then(c=>c.add(new Request("one-frame.html",{cache:"reload"}))).then(()=>self.skipWaiting())));' +
      'self.addEventListener("activate",e=>e.waitUntil(self.clients.claim()));' +
      'self.addEventListener("fetch",e=>{if(e.request.mode==="navigate")' +
      'e.respondWith(caches.match("one-frame.html").then(r=>r||fetch(e.request)))});',
};

// A block of the cursor's size blinking on a canvas of the monitor's size.
export const kBlinkOnly = 'data:text/html,' + encodeURIComponent(
    '<body style="margin:0;background:#000"><canvas width=640 height=410></canvas><script>' +
    'const c=document.querySelector("canvas").getContext("2d"),b=new Uint8ClampedArray(512);let on=0;' +
    'window.uzu15FirstFrameMs=performance.now();' +
    'setInterval(()=>{on^=1;b.fill(on*255);for(let i=3;i<512;i+=4)b[i]=255;' +
    'c.putImageData(new ImageData(b,8,16),4,96)},500)</script>');

// A key echoed on a canvas of the monitor's size: a character drawn in the
// next cell, Backspace erasing the last.
export const kKeyEcho = '<!DOCTYPE html><title>key echo</title><body style="margin:0;background:#000">' +
    '<canvas width=640 height=410></canvas><script>' +
    'const c=document.querySelector("canvas").getContext("2d");let x=4;c.font="16px monospace";' +
    'addEventListener("keydown",e=>{if(e.key==="Backspace"){x=Math.max(4,x-8);c.fillStyle="#000";' +
    'c.fillRect(x,0,8,16)}else if(e.key.length===1){c.fillStyle="#fff";c.fillText(e.key,x,13);x+=8}' +
    'e.preventDefault()});window.uzu15FirstFrameMs=performance.now()</script>';
