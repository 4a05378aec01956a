// The page's side of the web front end (web_platform.cpp, web_window.cpp,
// web_entry_points.cpp): one canvas per window, the module's calls turned
// into canvases, and the wait that suspends the module's loop until one of
// the page's calls or a timer deadline. Scale and placement are the
// module's; where the canvases go, and what the page measures for it, is
// page_layout.js; the keyboard and the pointer are page_input.js's.
mergeInto(LibraryManager.library, {
  $Uzu15Page: {
    canvases: {},      // by window id; 0 is the monitor
    resume: null,      // set while the module waits
    switchedOff: false,
    started: false,

    dpr: function() { return window.devicePixelRatio || 1; },

    // Hands an event to the module, then lets its loop run if it waits.
    post: function(call) {
      if (!Uzu15Page.started || Uzu15Page.switchedOff) return;
      call();
      Uzu15Page.wakeUp();
    },
    wakeUp: function() {
      var resume = Uzu15Page.resume;
      if (resume) resume();
    },

    // The title the page showed before the module ran (index.html), which
    // the module's first frame replaces: taken away in the same task as
    // that frame is put, so that the browser shows one or the other.
    dropFirstFrame: function() {
      var first = document.querySelector('#screen canvas.first-frame');
      if (first) first.remove();
    },

    start: function() {
      if (Uzu15Page.started) return;
      Uzu15Page.started = true;
      var input = document.getElementById('keys');
      if (input) Uzu15Input.watchKeyboard(input);
    },
  },

  uzu15_web_can_draw: function() {
    return document.getElementById('screen') && document.createElement('canvas').getContext('2d') ? 1 : 0;
  },

  // The address asks for the monitor's glass: ?crt, alone or among others.
  uzu15_web_asks_for_crt: function() {
    return new URLSearchParams(location.search).has('crt') ? 1 : 0;
  },

  // The address asks for whole scales only: ?scaling=integer.
  uzu15_web_asks_for_integer_scaling: function() {
    return new URLSearchParams(location.search).get('scaling') === 'integer' ? 1 : 0;
  },

  uzu15_web_open__deps: ['$Uzu15Page', '$Uzu15Input'],
  uzu15_web_open: function(id, isMain) {
    var screen = document.getElementById('screen');
    var canvas = document.createElement('canvas');
    if (!screen || !canvas.getContext('2d')) return 0;
    canvas.className = isMain ? 'monitor' : 'window';
    canvas.hidden = true;
    Uzu15Page.canvases[id] = canvas;
    if (!isMain) Uzu15Input.watchPointer(canvas, id);
    screen.appendChild(canvas);
    if (isMain) Uzu15Page.start();
    return 1;
  },

  // Full screen on or off, as the browser has it now: the user may have
  // left it with the browser's own Escape.
  uzu15_web_full_screen: function() {
    var root = document.documentElement;
    if (document.fullscreenElement) {
      if (document.exitFullscreen) document.exitFullscreen().catch(function() {});
    } else if (root.requestFullscreen) {
      root.requestFullscreen().catch(function() {});
    }
  },

  uzu15_web_show__deps: ['$Uzu15Page'],
  uzu15_web_show: function(id) {
    Uzu15Page.canvases[id].hidden = false;
  },

  uzu15_web_hide__deps: ['$Uzu15Page'],
  uzu15_web_hide: function(id) {
    Uzu15Page.canvases[id].hidden = true;
  },

  // The monitor stays on the page to go dark; other windows leave it.
  uzu15_web_remove__deps: ['$Uzu15Page'],
  uzu15_web_remove: function(id) {
    if (id === 0) return;
    var canvas = Uzu15Page.canvases[id];
    if (canvas) canvas.remove();
    delete Uzu15Page.canvases[id];
  },

  uzu15_web_put__deps: ['$Uzu15Page'],
  uzu15_web_put: function(id, pixels, x, y, width, height) {
    var canvas = Uzu15Page.canvases[id];
    if (!canvas) return;
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(bytes, width, height), x, y);
  },

  // The monitor's first frame is on its canvas: it takes the place of the
  // page's own, the tests time it, and the reader's text follows.
  uzu15_web_drawn__deps: ['$Uzu15Page', '$Uzu15Reader'],
  uzu15_web_drawn: function(id) {
    if (id !== 0) return;
    Uzu15Page.dropFirstFrame();
    window.uzu15FirstFrameMs = performance.now();
    Uzu15Reader.firstFrame();
  },

  // The loop sleeps until an event wakes it. A timer's deadline does not:
  // the module fires its timers and puts what they changed from the page's
  // own timeout (uzu15_web_tick), since resuming the suspended loop at every
  // blink cost the page more than the blink. The tick wakes the loop only
  // where the loop must run.
  uzu15_web_wait__deps: ['$Uzu15Page'],
  uzu15_web_wait: function(ms) {
    return Asyncify.handleSleep(function(wakeUp) {
      var timer = 0;
      var resume = function() {
        if (Uzu15Page.resume !== resume) return;
        Uzu15Page.resume = null;
        clearTimeout(timer);
        wakeUp();
      };
      var tick = function() {
        if (Uzu15Page.resume !== resume) return;
        var next = Module['_uzu15_web_tick']();
        if (next === -2) resume();
        else timer = next >= 0 ? setTimeout(tick, next) : 0;
      };
      Uzu15Page.resume = resume;
      if (ms >= 0) timer = setTimeout(tick, ms);
    });
  },

  uzu15_web_switched_off__deps: ['$Uzu15Page', '$Uzu15Reader'],
  uzu15_web_switched_off: function() {
    Uzu15Page.switchedOff = true;
    for (var id in Uzu15Page.canvases) {
      var canvas = Uzu15Page.canvases[id];
      if (id !== '0') {
        canvas.hidden = true;
        continue;
      }
      var context = canvas.getContext('2d');
      context.fillStyle = '#000';
      context.fillRect(0, 0, canvas.width, canvas.height);
    }
    var message = document.getElementById('message');
    message.textContent = 'The machine is switched off. Reload the page to switch it on again.';
    message.hidden = false;
    Uzu15Reader.later(function() { Uzu15Reader.say([[{lang: 'en', text: message.textContent}]]); });
    document.documentElement.dataset.machine = 'off';
  },

  // The game could not start: no window to show it in.
  uzu15_web_failed__deps: ['$Uzu15Page'],
  uzu15_web_failed: function(why) {
    Uzu15Page.switchedOff = true;
    Uzu15Page.dropFirstFrame();
    var message = document.getElementById('message');
    if (message) {
      message.textContent = 'The game cannot start: ' + UTF8ToString(why) + '.';
      message.hidden = false;
    }
    document.documentElement.dataset.machine = 'failed';
  },
});
