// Everything the player gives the page: keys, text typed or composed through
// an input method or an on-screen keyboard, and the pointer (mouse, pen and
// touch alike). Text and the pointer reach the module through
// Uzu15Page.post (web_library.js), a key down through uzu15_web_key_down,
// which answers at once whether the key is the game's: what a key makes is
// the desk's to decide, as on every front end, and text goes there as text,
// so that it folds to key bytes in one place, the desk's.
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
    // Whether the browser is composing, from its composition events. The
    // desk has whether a composition shows, but the page cannot ask it: a key
    // down must be answered at once, while the composition reaches the desk
    // only when the waiting loop takes its queued events; and a browser may
    // send a key down or an input event of a composition without saying so
    // (isComposing false).
    composing: false,
    // The last key came from an on-screen keyboard, which closes when the
    // input loses the focus: the help window then leaves it there.
    onScreenKeyboard: false,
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
    // A key down to the desk, which decides what it makes and whether the
    // browser keeps it: true when its default action is to be prevented.
    // The module is called even while it waits, to answer at once.
    keyDown: function(key, e, composing) {
      var modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0);
      var taken = 0;
      withStackSave(function() {
        taken = Module['_uzu15_web_key_down'](allocateUTF8OnStack(key), modifiers, e.repeat ? 1 : 0, composing ? 1 : 0);
      });
      Uzu15Page.wakeUp();
      if (taken) e.preventDefault();
    },

    onKeyDown: function(e) {
      // The help window's button, which has the focus while a hardware
      // keyboard is used, takes Enter and Space as a button does: they
      // click it.
      var onButton = e.target && e.target.closest && e.target.closest('#help-text button');
      if (onButton && (e.key === 'Enter' || e.key === ' ')) return;
      // A character typed by a key: a hardware keyboard's (an on-screen one
      // types its characters as input, below).
      if (e.key.length === 1 && e.keyCode !== 229) Uzu15Input.onScreenKeyboard = false;
      Uzu15Input.keyDown(e.key, e, Uzu15Input.composing || e.isComposing || e.keyCode === 229);
    },

    // The on-screen keyboard's Enter and Backspace, where it sends no key.
    onBeforeInput: function(e) {
      var key = {insertLineBreak: 'Enter', insertParagraph: 'Enter', deleteContentBackward: 'Backspace'}[e.inputType];
      if (key) {
        Uzu15Input.onScreenKeyboard = true;
        Uzu15Input.keyDown(key, e, e.isComposing);
      }
    },
    onInput: function(e) {
      Uzu15Input.onScreenKeyboard = true;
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
      // The module has just opened its monitor and goes on to draw it and
      // wait: the player's events from the next task on, those the page kept
      // before the module ran first (index.html), so that they keep their
      // order.
      setTimeout(function() { Uzu15Input.listen(input); }, 0);
    },
    // An event the page kept, handed on as it came.
    replay: function(e) {
      var on = {keydown: Uzu15Input.onKeyDown, beforeinput: Uzu15Input.onBeforeInput, input: Uzu15Input.onInput,
                compositionstart: Uzu15Input.onComposition, compositionupdate: Uzu15Input.onComposition,
                compositionend: Uzu15Input.onCompositionEnd}[e.type];
      on(e);
    },
    listen: function(input) {
      input.hidden = false;
      if (window.uzu15EarlyInput) window.uzu15EarlyInput().forEach(Uzu15Input.replay);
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
