// The page's text for assistive technology: the monitor's rows and the help
// window's as plain lines (text_mirror.cpp), which browse mode reads line by
// line, and one polite live region that says what changed (the desk's
// speech.h, through web_platform.cpp). None of it is drawn: the picture stays
// the canvases' alone. It is laid out only once the monitor's first frame is
// on the screen, so as not to delay it.
mergeInto(LibraryManager.library, {
  $Uzu15Reader: {
    // What waits for the first frame, in order.
    ready: false,
    waiting: [],
    later: function(work) {
      if (Uzu15Reader.ready) work(); else Uzu15Reader.waiting.push(work);
    },
    // The monitor's first frame is drawn: the text follows once the browser
    // has shown it (a task queued from the frame's own callback runs after
    // its paint), so that laying out the text, kana and kanji shaped through
    // the fonts' fallbacks, does not hold the frame back.
    firstFrame: function() {
      requestAnimationFrame(function() {
        setTimeout(function() {
          Uzu15Reader.ready = true;
          Uzu15Reader.waiting.splice(0).forEach(function(work) { work(); });
        }, 0);
      });
    },

    // Runs as web_platform.cpp encodes them: apart by \x1f, each led by 'j'
    // (Japanese) or 'e' (English).
    runs: function(encoded) {
      return encoded ? encoded.split('\x1f').map(function(run) {
        return {lang: run[0] === 'j' ? 'ja' : 'en', text: run.slice(1)};
      }) : [];
    },
    // A line of runs, each in a span of its language.
    spans: function(runs) {
      return runs.map(function(run) {
        var span = document.createElement('span');
        span.lang = run.lang;
        span.textContent = run.text;
        return span;
      });
    },

    // The element of row `row` of a screen's text, made on first use.
    row: function(which, row) {
      var box = document.getElementById(which === 0 ? 'monitor-text' : 'help-rows');
      if (!box) return null;
      while (box.children.length <= row) box.appendChild(document.createElement('div'));
      return box.children[row];
    },
    // The help window's button row: its text around a button that clicks
    // the window's OK.
    button: null,
    buttonAt: {row: -1, chars: 0},
    fill: function(element, text) {
      var at = Uzu15Reader.buttonAt, chars = Array.from(text);
      if (element !== element.parentNode.children[at.row]) {
        element.textContent = text;
        return;
      }
      var button = Uzu15Reader.button;
      if (!button) {
        button = Uzu15Reader.button = document.createElement('button');
        button.type = 'button';
        button.lang = 'en';
        button.tabIndex = -1;  // reached by the focus the help window gives it, not by Tab
        button.addEventListener('click', function() {
          Uzu15Page.post(function() { Module['_uzu15_web_help_button'](); });
        });
      }
      var label = chars.slice(at.chars, at.chars + 2).join('');
      button.textContent = label;
      element.replaceChildren(chars.slice(0, at.chars).join(''), button, chars.slice(at.chars + 2).join(''));
    },

    // One message of the live region, a paragraph whose lines are broken:
    // added whole, a screen reader takes it as one text, in order (lines
    // added one by one came to Orca in any order). The last few stay, for a
    // reader that reviews them.
    say: function(lines) {
      var region = document.getElementById('speech');
      if (!region) return;
      var message = document.createElement('p');
      lines.forEach(function(runs, i) {
        if (i) message.appendChild(document.createElement('br'));
        var line = document.createElement('span');
        line.className = 'line';
        line.replaceChildren.apply(line, Uzu15Reader.spans(runs));
        message.appendChild(line);
      });
      region.appendChild(message);
      while (region.children.length > 3) region.firstChild.remove();
    },
  },

  uzu15_web_reader_row__deps: ['$Uzu15Reader'],
  uzu15_web_reader_row: function(which, row, encoded) {
    var runs = Uzu15Reader.runs(UTF8ToString(encoded));
    Uzu15Reader.later(function() {
      var element = Uzu15Reader.row(which, row);
      if (!element) return;
      if (which === 0) {
        element.replaceChildren.apply(element, Uzu15Reader.spans(runs));
        return;
      }
      // The help window's rows are one language each, the button's row
      // being English around it.
      element.lang = runs.some(function(run) { return run.lang === 'ja'; }) ? 'ja' : 'en';
      Uzu15Reader.fill(element, runs.map(function(run) { return run.text; }).join(''));
    });
  },

  uzu15_web_say__deps: ['$Uzu15Reader'],
  uzu15_web_say: function(encoded) {
    var lines = UTF8ToString(encoded).split('\n').map(Uzu15Reader.runs);
    Uzu15Reader.later(function() { Uzu15Reader.say(lines); });
  },

  // Opened, the help window is a dialog whose button has the focus (but for
  // an on-screen keyboard's, which would close), so that a screen reader
  // says its name, its text and the button, and Enter or Space on the button
  // closes it as a click on its OK does; closed, the focus is the monitor's
  // keyboard again.
  uzu15_web_reader_help__deps: ['$Uzu15Reader', '$Uzu15Input'],
  uzu15_web_reader_help: function(shown, row, chars) {
    Uzu15Reader.later(function() {
      var dialog = document.getElementById('help-text'), box = document.getElementById('help-rows');
      if (!dialog || !box) return;
      var old = Uzu15Reader.buttonAt.row;
      Uzu15Reader.buttonAt = {row: row, chars: chars};
      // The rows the button leaves or comes to are written again.
      [old, row].forEach(function(r) {
        var element = r >= 0 && box.children[r];
        if (element) Uzu15Reader.fill(element, element.textContent);
      });
      var was = !dialog.hidden;
      dialog.hidden = !shown;
      // The focus moves once the frame that shows the dialog is drawn, so
      // that the dialog is already in the accessibility tree when a screen
      // reader asks what the focused button lies in: moved in the same task,
      // the reader was sometimes told of the button before its dialog, and
      // said only "OK push button".
      if (shown && !was && Uzu15Reader.button && !Uzu15Input.onScreenKeyboard) {
        requestAnimationFrame(function() {
          setTimeout(function() {
            if (!dialog.hidden) Uzu15Reader.button.focus({preventScroll: true});
          }, 0);
        });
      }
      if (!shown && was) Uzu15Input.takeKeyboard();
    });
  },

  uzu15_web_describe: function(id, isMain) {
    var canvas = Uzu15Page.canvases[id];
    if (!canvas) return;
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', isMain ? 'The monitor of the UZU-1100 computer; its text follows'
                                             : 'The help window; its text follows the monitor\'s');
  },
  uzu15_web_describe__deps: ['$Uzu15Page'],
});
