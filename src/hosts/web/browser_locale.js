// The browser's date and time formats for locale_text.cpp, in the page's own
// locale.
mergeInto(LibraryManager.library, {
  $Uzu15Intl: {
    // Browsers space times and dates with narrow and no-break spaces the
    // screen's code page lacks; to a reader they are spaces.
    plainSpaces: function(text) {
      return text.replace(/[\u00a0\u2007\u2009\u202f]/g, ' ');
    },
    write: function(text, out, size) {
      return stringToUTF8(Uzu15Intl.plainSpaces(text), out, size);
    },
  },

  // Node, where the build draws the page's first frame, may have no
  // navigator: its reader is taken as English, as the screen is the same.
  uzu15_browser_reads_japanese: function() {
    return typeof navigator !== 'undefined' && /^ja(-|$)/i.test(navigator.language || '') ? 1 : 0;
  },

  uzu15_intl_short_date__deps: ['$Uzu15Intl'],
  uzu15_intl_short_date: function(year, month, day, out, size) {
    try {
      var date = new Date(2000, 0, 1);
      date.setFullYear(year, month - 1, day);
      return Uzu15Intl.write(new Intl.DateTimeFormat(undefined, {dateStyle: 'short'}).format(date), out, size);
    } catch (e) {
      return -1;
    }
  },

  // The locale's time style applied to the duration as a time of day in UTC,
  // so that no time-zone offset shifts it, and without the zone's name. From
  // 24 hours on there is no such time of day: the hour is the full count and
  // the AM/PM mark goes.
  uzu15_intl_duration__deps: ['$Uzu15Intl'],
  uzu15_intl_duration: function(hours, minutes, seconds, out, size) {
    try {
      var whole = hours >= 24;
      var format = new Intl.DateTimeFormat(undefined, {timeStyle: 'medium', timeZone: 'UTC'});
      var parts = format.formatToParts(new Date(Date.UTC(1970, 0, 1, whole ? 12 : hours, minutes, seconds)));
      var text = '';
      for (var i = 0; i < parts.length; ++i) {
        var type = parts[i].type.toLowerCase();
        if (whole && type === 'hour') {
          text += String(hours);
        } else if (whole && type === 'dayperiod') {
          continue;
        } else if (whole && type === 'literal' && /^\s+$/.test(parts[i].value) &&
                   ((parts[i + 1] && parts[i + 1].type.toLowerCase() === 'dayperiod') ||
                    (parts[i - 1] && parts[i - 1].type.toLowerCase() === 'dayperiod'))) {
          continue;
        } else {
          text += parts[i].value;
        }
      }
      return Uzu15Intl.write(text.trim(), out, size);
    } catch (e) {
      return -1;
    }
  },
});
