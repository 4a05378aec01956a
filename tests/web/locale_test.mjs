// The dates and times the page takes from the browser (src/hosts/web/
// browser_locale.js), run in node's Intl, which has the same locale data, in
// one locale after another:
//
//   node tests/web/locale_test.mjs
//
// The exit status is the number of failures.
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import {check, repo, run} from './harness.mjs';

// The Emscripten library, run with stand-ins for what it calls: its texts
// are written into a plain array instead of the module's memory, and the
// default locale is whatever the case sets.
function loadLibrary(locale) {
  const written = {text: null};
  const RealFormat = Intl.DateTimeFormat;
  const IntlInLocale = {
    ...Intl,
    DateTimeFormat: function(requested, options) { return new RealFormat(requested || locale, options); },
  };
  const context = {
    Intl: IntlInLocale, Date,
    stringToUTF8: (text, out, size) => {
      written.text = text;
      return Buffer.byteLength(text);
    },
    mergeInto: (_, entries) => Object.assign(context, entries),
    LibraryManager: {library: {}},
  };
  vm.runInNewContext(fs.readFileSync(path.join(repo, 'src/hosts/web/browser_locale.js'), 'utf8'), context);
  context.Uzu15Intl = context.$Uzu15Intl;
  return {
    date: (y, m, d) => (context.uzu15_intl_short_date(y, m, d, 0, 128), written.text),
    duration: (h, m, s) => (context.uzu15_intl_duration(h, m, s, 0, 128), written.text),
  };
}

// A text and the one it should be; what was got shows either way.
const same = (name, got, want) => check(`${name}: ${JSON.stringify(got)}`, got === want, `want ${JSON.stringify(want)}`);

const cases = [
  // locale, [h, m, s], the duration, the date 2026-12-15
  ['en-US', [0, 2, 5], '12:02:05 AM', '12/15/26'],
  ['en-US', [13, 0, 5], '1:00:05 PM', null],
  // From a day on, the full hour count and no AM/PM.
  ['en-US', [24, 0, 0], '24:00:00', null],
  ['en-US', [25, 0, 5], '25:00:05', null],
  ['en-US', [123, 4, 5], '123:04:05', null],
  ['ja-JP', [0, 2, 5], '0:02:05', '2026/12/15'],
  ['ja-JP', [25, 0, 5], '25:00:05', null],
  ['de-DE', [0, 2, 5], '00:02:05', '15.12.26'],
  ['de-DE', [30, 1, 2], '30:01:02', null],
  // A 12-hour clock that puts its day period first.
  ['ko-KR', [25, 0, 5], '25:00:05', '26. 12. 15.'],
];
await run(() => {
  for (const [locale, [h, m, s], duration, date] of cases) {
    const library = loadLibrary(locale);
    same(`${locale} ${h}:${m}:${s}`, library.duration(h, m, s), duration);
    if (date) same(`${locale} 2026-12-15`, library.date(2026, 12, 15), date);
  }
});
