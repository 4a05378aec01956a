// The page's text for assistive technology (text_mirror.cpp): the monitor's
// rows and the help window's, kept off screen, and the canvases described.
// None of it is drawn: the picture stays the canvases' alone.
mergeInto(LibraryManager.library, {
  $Uzu15Reader: {
    // The element of row `row` of a screen's text, made on first use.
    row: function(which, row) {
      var box = document.getElementById(which === 0 ? 'monitor-text' : 'help-text');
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
      if (element.parentNode.id !== 'help-text' || element !== element.parentNode.children[at.row]) {
        element.textContent = text;
        return;
      }
      var button = Uzu15Reader.button;
      if (!button) {
        button = Uzu15Reader.button = document.createElement('button');
        button.type = 'button';
        button.tabIndex = -1;  // the keyboard stays the machine's
        button.addEventListener('click', function() {
          Uzu15Page.post(function() { Module['_uzu15_web_help_button'](); });
        });
      }
      var label = chars.slice(at.chars, at.chars + 2).join('');
      button.textContent = label;
      element.replaceChildren(chars.slice(0, at.chars).join(''), button, chars.slice(at.chars + 2).join(''));
    },
  },

  uzu15_web_reader_row__deps: ['$Uzu15Reader'],
  uzu15_web_reader_row: function(which, row, utf8) {
    var element = Uzu15Reader.row(which, row);
    if (!element) return;
    var text = UTF8ToString(utf8).replace(/\s+$/, '');
    if (which === 0) {
      // A new node, so that the polite live region reads the row as a new
      // line rather than the whole screen again.
      var fresh = document.createElement('div');
      fresh.textContent = text;
      element.replaceWith(fresh);
    } else {
      Uzu15Reader.fill(element, text);
    }
  },

  uzu15_web_reader_help__deps: ['$Uzu15Reader'],
  uzu15_web_reader_help: function(shown, row, chars) {
    var box = document.getElementById('help-text');
    if (!box) return;
    var old = Uzu15Reader.buttonAt.row;
    Uzu15Reader.buttonAt = {row: row, chars: chars};
    // The rows the button leaves or comes to are written again.
    [old, row].forEach(function(r) {
      var element = r >= 0 && box.children[r];
      if (element) Uzu15Reader.fill(element, element.textContent);
    });
    box.hidden = !shown;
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
