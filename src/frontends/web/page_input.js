// Everything the player gives the page: keys, text typed or composed through
// an input method or an on-screen keyboard, and the pointer (mouse, pen and
// touch alike). Keys and text reach the module through Uzu15Page.post
// (web_library.js); text goes there as text, so that it folds to key bytes
// in one place, the desk's.
//
// The keyboard goes to one hidden input, #keys. It stands over the cursor's
// cell (uzu15_web_text_cursor), so an input method shows its candidates
// there, and has a real font size: Chromium cancels a composition in a field
// whose text has no size. Its text, caret and background are transparent;
// the desk draws the composition on the monitor in the machine's font.
mergeInto(LibraryManager.library, {
  $Uzu15Input__deps: ['$Uzu15Page', '$withStackSave'],
  $Uzu15Input: {
    input: null,
    composing: false,
    // The cursor's cell: the id of the window it is in and its rectangle in
    // that window's device pixels, or null.
    cursor: null,

    // UTF-8 text to one of the module's calls that takes text.
    sendText: function(call, text) {
      Uzu15Page.post(function() {
        withStackSave(function() { call(allocateUTF8OnStack(text)); });
      });
    },
    text: function(text) {
      if (text) Uzu15Input.sendText(function(p) { Module['_uzu15_web_text'](p); }, text);
    },
    // The text being composed and the part of it being converted, in
    // characters (code points), as the desk counts them.
    composition: function(text, targetBegin, targetEnd) {
      Uzu15Input.sendText(function(p) { Module['_uzu15_web_composition'](p, targetBegin, targetEnd); }, text);
    },
    key: function(code) {
      Uzu15Page.post(function() { Module['_uzu15_web_key'](code); });
    },

    // F2 alone switches the monitor's glass. No browser gives it a meaning
    // (F1 help, F3 find, F5 reload, F6 and F4 the address bar, F7 caret
    // browsing, F9 reader mode, F10 menus, F12 developer tools), nor does
    // a desktop. True when the key was this one.
    crtKey: function(e) {
      if (e.key !== 'F2' || e.ctrlKey || e.altKey || e.metaKey || e.shiftKey) return false;
      e.preventDefault();
      if (!e.repeat) Uzu15Page.post(function() { Module['_uzu15_web_crt_key'](); });
      return true;
    },

    onKeyDown: function(e) {
      if (Uzu15Input.crtKey(e)) return;
      if (e.key === 'F11' || (e.key === 'Enter' && e.altKey)) {
        e.preventDefault();
        if (!e.repeat) Uzu15Page.post(function() { Module['_uzu15_web_full_screen_key'](); });
        return;
      }
      // While an input method composes, its keys are its own: the Enter that
      // commits and the Escape that cancels are no keys of the game's.
      if (Uzu15Input.composing || e.isComposing || e.keyCode === 229) return;
      var single = e.key.length > 0 && Array.from(e.key).length === 1;
      var altGraph = e.ctrlKey && e.altKey;
      if ((e.ctrlKey || e.metaKey || e.altKey) && !altGraph) {
        // The browser keeps its shortcuts; Ctrl+letter still reaches the
        // machine as its control code, as on the desktop.
        if (e.ctrlKey && !e.altKey && !e.metaKey && /^[a-z]$/i.test(e.key)) {
          Uzu15Input.key(e.key.toUpperCase().charCodeAt(0) - 64);
        }
        return;
      }
      var control = {Enter: 13, Backspace: 8, Escape: 27}[e.key];
      if (control) {
        e.preventDefault();
        Uzu15Input.key(control);
      } else if (single && e.key.codePointAt(0) >= 0x20) {
        e.preventDefault();
        Uzu15Input.text(e.key);
      }
      // A key naming a control character (U+0000 from a key remapped to type
      // a character the keyboard lacks, or from a virtual keyboard) is no
      // text: the text comes with the input event that follows. Tab, arrows,
      // function keys: left to the browser.
    },

    // The on-screen keyboard's Enter and Backspace, where it sends no key.
    onBeforeInput: function(e) {
      if (e.isComposing) return;
      var control = {insertLineBreak: 13, insertParagraph: 13, deleteContentBackward: 8}[e.inputType];
      if (!control) return;
      e.preventDefault();
      Uzu15Input.key(control);
    },
    onInput: function(e) {
      if (Uzu15Input.composing || e.isComposing) return;
      if (e.inputType !== 'insertCompositionText' && e.data) Uzu15Input.text(e.data);
      Uzu15Input.input.value = '';
    },
    // Chromium tells a page nothing of which part of the text is being
    // converted (its composition events carry the text alone): the whole
    // text is marked so.
    onComposition: function(e) {
      var text = e.data || '';
      Uzu15Input.composing = true;
      Uzu15Input.composition(text, 0, Array.from(text).length);
    },
    onCompositionEnd: function(e) {
      Uzu15Input.composing = false;
      Uzu15Input.composition('', 0, 0);
      Uzu15Input.text(e.data);
      Uzu15Input.input.value = '';
    },

    // Keeps the keyboard, and the on-screen one open: a tap or click on the
    // page would take the focus from the input (to nothing), so the
    // browser's own handling of a press is cancelled; the pointer events,
    // which the help window's boxes go by, come all the same.
    takeKeyboard: function() {
      var input = Uzu15Input.input;
      if (input && document.activeElement !== input) input.focus({preventScroll: true});
    },
    watchKeyboard: function(input) {
      Uzu15Input.input = input;
      window.addEventListener('keydown', Uzu15Input.onKeyDown);
      input.addEventListener('beforeinput', Uzu15Input.onBeforeInput);
      input.addEventListener('input', Uzu15Input.onInput);
      input.addEventListener('compositionstart', Uzu15Input.onComposition);
      input.addEventListener('compositionupdate', Uzu15Input.onComposition);
      input.addEventListener('compositionend', Uzu15Input.onCompositionEnd);
      // A press on the page keeps the focus where it is and starts no
      // selection; a finger lifted focuses the input while it is a gesture of
      // the player's, which a phone needs before it opens its keyboard.
      document.addEventListener('mousedown', function(e) { e.preventDefault(); Uzu15Input.takeKeyboard(); });
      document.addEventListener('touchend', function(e) {
        // The page's own buttons (the help window's, for a screen reader)
        // are tapped as buttons.
        if (e.target.closest && e.target.closest('button')) return;
        if (e.cancelable) e.preventDefault();
        Uzu15Input.takeKeyboard();
      }, {passive: false});
      // A long press opens no menu over the game; the mouse's right button
      // still opens the browser's.
      document.addEventListener('contextmenu', function(e) {
        if (e.pointerType !== 'mouse') e.preventDefault();
      });
      window.addEventListener('focus', Uzu15Input.takeKeyboard);
      Uzu15Input.takeKeyboard();
    },

    // The input over the cursor's cell, in CSS pixels of the page, however
    // the canvas is scaled there. Measured before the next frame, not in
    // the key's handler, where it would lay out the page anew on each key.
    placing: 0,
    placeInput: function() {
      if (!Uzu15Input.placing) Uzu15Input.placing = requestAnimationFrame(Uzu15Input.placeNow);
    },
    placeNow: function() {
      Uzu15Input.placing = 0;
      var input = Uzu15Input.input, cursor = Uzu15Input.cursor;
      var canvas = cursor && Uzu15Page.canvases[cursor.id];
      if (!input || !canvas || canvas.hidden) return;
      var rect = canvas.getBoundingClientRect(), k = rect.width / canvas.width;
      var height = Math.max(1, (cursor.y1 - cursor.y0) * k);
      input.style.left = (rect.left + cursor.x0 * k) + 'px';
      input.style.top = (rect.top + cursor.y0 * k) + 'px';
      input.style.width = Math.max(1, (cursor.x1 - cursor.x0) * k) + 'px';
      input.style.height = height + 'px';
      input.style.fontSize = height + 'px';
    },

    // The pointer over a window, in its device pixels. The game finds what a
    // click is on where the pointer last moved, as a mouse always moves
    // there first: a finger or a pen that touches down somewhere new moves
    // there with its press and its release.
    watchPointer: function(canvas, id) {
      var pressed = null;  // the pointer that pressed, until released
      var send = function(kind, e) {
        var rect = canvas.getBoundingClientRect(), dpr = Uzu15Page.dpr();
        var x = Math.floor((e.clientX - rect.left) * dpr);
        var y = Math.floor((e.clientY - rect.top) * dpr);
        Uzu15Page.post(function() { Module['_uzu15_web_pointer'](kind, id, x, y); });
      };
      canvas.addEventListener('pointermove', function(e) {
        if (pressed === null || pressed === e.pointerId) send(0, e);
      });
      canvas.addEventListener('pointerdown', function(e) {
        if (e.button !== 0 || pressed !== null) return;
        pressed = e.pointerId;
        // The release counts even off the canvas, where it is no click.
        canvas.setPointerCapture(e.pointerId);
        send(0, e);
        send(1, e);
      });
      canvas.addEventListener('pointerup', function(e) {
        if (e.pointerId !== pressed) return;
        pressed = null;
        send(0, e);
        send(2, e);
      });
      // A finger taken by the browser (a gesture, a second finger): the
      // press ends where no click can be.
      canvas.addEventListener('pointercancel', function(e) {
        if (e.pointerId !== pressed) return;
        pressed = null;
        Uzu15Page.post(function() { Module['_uzu15_web_pointer'](2, id, -1, -1); });
      });
    },
  },

  // The cursor's cell in window `id`, in its device pixels.
  uzu15_web_text_cursor__deps: ['$Uzu15Input'],
  uzu15_web_text_cursor: function(id, x0, y0, x1, y1) {
    Uzu15Input.cursor = {id: id, x0: x0, y0: y0, x1: x1, y1: y1};
    Uzu15Input.placeInput();
  },
});
