// Where the page's canvases go: the part of the viewport that can be seen,
// measured for the module in device pixels, and each canvas put where the
// module says. The module decides scale and placement (web_platform.cpp);
// the page only measures and sizes.
mergeInto(LibraryManager.library, {
  // The visible area: the visual viewport, which an on-screen keyboard or a
  // pinch zoom makes smaller than the window, where the browser has one.
  $Uzu15View: function() {
    var v = window.visualViewport;
    if (v) return {left: v.offsetLeft, top: v.offsetTop, width: v.width, height: v.height};
    return {left: 0, top: 0, width: window.innerWidth, height: window.innerHeight};
  },

  // Whole device pixels only, all of them inside the visible area. The
  // page's first frame, shown before the module runs, is measured and put
  // by this and $Uzu15Place too (index.html).
  $Uzu15DeviceView__deps: ['$Uzu15Page', '$Uzu15View'],
  $Uzu15DeviceView: function() {
    var view = Uzu15View(), dpr = Uzu15Page.dpr();
    return {x0: Math.ceil(view.left * dpr), y0: Math.ceil(view.top * dpr),
            x1: Math.floor((view.left + view.width) * dpr), y1: Math.floor((view.top + view.height) * dpr)};
  },
  uzu15_web_view__deps: ['$Uzu15DeviceView'],
  uzu15_web_view: function(rect) {
    var view = Uzu15DeviceView();
    HEAP32[rect >> 2] = view.x0;
    HEAP32[(rect >> 2) + 1] = view.y0;
    HEAP32[(rect >> 2) + 2] = view.x1;
    HEAP32[(rect >> 2) + 3] = view.y1;
  },

  // A window resized, a phone turned, an on-screen keyboard opened or closed,
  // a zoom: the visible area changed (several of these come for one change;
  // the module moves nothing that stays).
  uzu15_web_watch_viewport__deps: ['$Uzu15Page'],
  uzu15_web_watch_viewport: function() {
    var changed = function() {
      Uzu15Page.post(function() { Module['_uzu15_web_viewport'](); });
    };
    window.addEventListener('resize', changed);
    if (window.visualViewport) {
      window.visualViewport.addEventListener('resize', changed);
      window.visualViewport.addEventListener('scroll', changed);
    }
  },

  // A canvas of width x height pixels with its top-left at device pixel
  // (x, y), each of its pixels `shrink` device pixels wide: 1 draws it on
  // whole device pixels, nothing blurred; below 1 the browser shrinks it
  // whole to fit. Sized and moved by a transform of its pixels rather than
  // in CSS pixels: where a device pixel is a third of a CSS pixel, a box
  // measured in CSS pixels is rounded to the layout's units and the browser
  // resamples the canvas into it, blurring every dot.
  uzu15_web_place__deps: ['$Uzu15Page', '$Uzu15Place'],
  uzu15_web_place: function(id, x, y, width, height, shrink) {
    var canvas = Uzu15Page.canvases[id];
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    Uzu15Place(canvas, x, y, width, height, shrink, id === 0);
  },
  // The same for a canvas of any pixels, shown as width x height of them.
  $Uzu15Place__deps: ['$Uzu15Page'],
  $Uzu15Place: function(canvas, x, y, width, height, shrink, isMonitor) {
    var dpr = Uzu15Page.dpr();
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.style.transform = 'translate(' + (x / dpr) + 'px, ' + (y / dpr) + 'px) scale(' + (shrink / dpr) + ')';
    canvas.classList.toggle('shrunk', shrink < 1);
    var message = document.getElementById('message');
    if (isMonitor && message) {
      message.style.top = Math.min((y + height * shrink) / dpr + 8, window.innerHeight - 32) + 'px';
    }
  },
});
