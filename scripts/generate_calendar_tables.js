#!/usr/bin/env node
// Builds calendar/CalendarTables.cpp: the packed Chinese-calendar tables of
// CYiDate (lunar months 1900..2050 both ways, the solar terms 1900..2050 to
// the minute, the leap month of every lunar year -849..2100).
//
// Run through scripts/generate_calendar_tables.sh, which installs the pinned
// calendar library and passes its folder:
//   node scripts/generate_calendar_tables.js LIBRARY_DIR OUTPUT_FILE
//
// The library is only a source of calendar facts (month starts and lengths in
// Beijing time, leap months, solar-term moments). Everything written here is
// re-decoded with the same rules as calendar/Yidate.cpp and checked day by day
// before the output file is replaced; on any failure nothing is written.
'use strict';

const fs = require('fs');
const path = require('path');

const [libraryDir, outputFile] = process.argv.slice(2);
if (!libraryDir || !outputFile) {
  console.error('usage: generate_calendar_tables.js LIBRARY_DIR OUTPUT_FILE');
  process.exit(2);
}
const { Solar, LunarYear } = require(path.resolve(libraryDir));

const FIRST_YEAR = 1900;
const LAST_YEAR = 2050;
const FIRST_LEAP_YEAR = -849;
const LAST_LEAP_YEAR = 2100;

// Days the solar-to-lunar words cannot describe (a second lunar month begins
// on the 31st); the program answers them directly.
const DIRECT_SOLAR_DAYS = [
  '1902-10-31', '1938-01-31', '1957-03-31', '1962-07-31', '1967-12-31', '1981-07-31',
  '1986-12-31', '1989-08-31', '1997-10-31', '2000-07-31', '2049-05-31',
];
// Lunar days the lunar-to-solar words cannot describe (a month that begins on
// 31 January and runs into March); answered directly as well.
const DIRECT_LUNAR_DAYS = { '1938-1-30': '1938-03-01', '1957-1-30': '1957-03-01' };

// Solar-term minutes where the published values the program must reproduce
// differ from the source's moment rounded to the minute. Each entry names the
// source's minute so that a changed source stops the generator.
const TERM_OVERRIDES = [
  // 大寒 1900: the source has 19:32:25 UTC+8; the reference tables give 19:33.
  { year: 1900, month: 1, second: true, source: '19:32', use: '19:33' },
];

function fail(message) {
  throw new Error(message);
}

function hex(n) {
  return (n >>> 0).toString(16).toUpperCase();
}

function isGregorianLeap(y) {
  return (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;
}

function monthLength(y, m) {
  if (m === 2) return isGregorianLeap(y) ? 29 : 28;
  return [4, 6, 9, 11].includes(m) ? 30 : 31;
}

// Julian day number (noon) of a proleptic Gregorian date, and back.
function jdnOf(y, m, d) {
  const a = Math.floor((14 - m) / 12);
  const yy = y + 4800 - a;
  const mm = m + 12 * a - 3;
  return d + Math.floor((153 * mm + 2) / 5) + 365 * yy + Math.floor(yy / 4) -
    Math.floor(yy / 100) + Math.floor(yy / 400) - 32045;
}

function civilOf(jdn) {
  const s = Solar.fromJulianDay(jdn);
  return { y: s.getYear(), m: s.getMonth(), d: s.getDay() };
}

function ymd(c) {
  return `${c.y}-${String(c.m).padStart(2, '0')}-${String(c.d).padStart(2, '0')}`;
}

// ---------------------------------------------------------------- lunar months
// Every lunar month the source lists for years around the table range, once.
function collectMonths(fromYear, toYear) {
  const byStart = new Map();
  for (let y = fromYear; y <= toYear; y++) {
    for (const m of LunarYear.fromYear(y).getMonths()) {
      const first = m.getFirstJulianDay();
      if (!Number.isInteger(first)) fail(`month start ${first} is not a whole day`);
      byStart.set(first, {
        year: m.getYear(), month: Math.abs(m.getMonth()), leap: m.isLeap(),
        first, length: m.getDayCount(),
      });
    }
  }
  const months = [...byStart.values()].sort((a, b) => a.first - b.first);
  for (let i = 1; i < months.length; i++) {
    if (months[i - 1].first + months[i - 1].length !== months[i].first) {
      fail(`lunar months do not join at JD ${months[i].first}`);
    }
  }
  return months;
}

const months = collectMonths(FIRST_YEAR - 2, LAST_YEAR + 2);
const monthKey = (y, m, leap) => `${y}/${m}/${leap ? 1 : 0}`;
const monthByKey = new Map(months.map((m) => [monthKey(m.year, m.month, m.leap), m]));

const firstJdn = jdnOf(FIRST_YEAR, 1, 1);
const lastJdn = jdnOf(LAST_YEAR + 1, 3, 1);
const lunarByJdn = new Map();
for (const m of months) {
  for (let k = 0; k < m.length; k++) {
    const jdn = m.first + k;
    if (jdn >= firstJdn && jdn <= lastJdn) {
      lunarByJdn.set(jdn, { year: m.year, month: m.month, leap: m.leap, day: k + 1 });
    }
  }
}
function lunarOf(y, m, d) {
  const l = lunarByJdn.get(jdnOf(y, m, d));
  if (!l) fail(`no lunar date for ${y}-${m}-${d}`);
  return l;
}

// ------------------------------------------------------- solar-to-lunar words
// Month step of a lunar month seen from a Gregorian month: lunar month =
// Gregorian month - step, wrapping into the previous lunar year below 1.
function solarStep(gy, gm, l) {
  const step = gm - l.month + 12 * (gy - l.year);
  if (step < 0 || step > 3) fail(`month step ${step} at ${gy}-${gm}`);
  return step;
}

function solarToLunarWord(gy, gm) {
  const days = monthLength(gy, gm);
  const atStart = lunarOf(gy, gm, 1);
  const changes = [];
  for (let d = 2; d <= days; d++) if (lunarOf(gy, gm, d).day === 1) changes.push(d);
  const direct = changes.slice(1).map((d) => ymd({ y: gy, m: gm, d }));
  let word = ((atStart.day - 1) << 8) | (solarStep(gy, gm, atStart) << 13) |
    ((atStart.leap ? 1 : 0) << 15);
  if (changes.length === 0) return { word: word | days, direct };
  const after = lunarOf(gy, gm, changes[0]);
  word |= (changes[0] - 1) | (solarStep(gy, gm, after) << 5) | ((after.leap ? 1 : 0) << 7);
  return { word, direct };
}

// Mirror of CYiDate::SolarToLunar on the table path (without the direct days).
function decodeSolarToLunar(table, gy, gm, d) {
  const w = table[gy - FIRST_YEAR][gm - 1];
  const s = w & 31;
  let day, month, leap;
  if (d > s) {
    day = d - s; month = gm - ((w >> 5) & 3); leap = ((w >> 7) & 1) === 1;
  } else {
    day = d + ((w >> 8) & 31); month = gm - ((w >> 13) & 3); leap = ((w >> 15) & 1) === 1;
  }
  let year = gy;
  if (month < 1) { month += 12; year -= 1; }
  return { year, month, day, leap };
}

// ------------------------------------------------------- lunar-to-solar words
function lunarHalf(m) {
  const start = civilOf(m.first);
  const step = start.m - m.month + 12 * (start.y - m.year);
  if (step < 0 || step > 3) fail(`lunar step ${step} for ${monthKey(m.year, m.month, m.leap)}`);
  const thirty = m.length === 30 ? 1 << 7 : 0;
  const inFirstMonth = monthLength(start.y, start.m) - start.d + 1;
  if (start.d === 31 && step === 0) {
    // A month that begins on the 31st of the Gregorian month of its own
    // number: offset and step 0 with threshold 1 mark "day 1 is the 31st".
    return thirty | (1 << 8) | (1 << 13);
  }
  let half = (start.d - 1) | (step << 5) | thirty;
  if (inFirstMonth < m.length) half |= (inFirstMonth << 8) | ((step + 1) << 13);
  if ((half & 0x7f) === 0) fail(`ambiguous half for ${monthKey(m.year, m.month, m.leap)}`);
  return half;
}

function lunarToSolarWord(ly, lm) {
  const ordinary = monthByKey.get(monthKey(ly, lm, false));
  if (!ordinary) fail(`no month ${ly}/${lm}`);
  let word = lunarHalf(ordinary);
  const leap = monthByKey.get(monthKey(ly, lm, true));
  if (leap) word |= (lunarHalf(leap) | 0x8000) << 16;
  return word >>> 0;
}

// Mirror of CYiDate::LunarToSolar on the table path; null on failure.
function decodeLunarToSolar(table, ly, lm, L, leap) {
  if (L > 30) return null;
  let w = table[ly - FIRST_YEAR][lm - 1];
  if (leap && ((w >>> 31) & 1) === 0) return null;
  w = leap ? (w >>> 16) & 0xffff : w & 0xffff;
  const thirty = ((w >> 7) & 1) === 1;
  if ((!thirty && L > 29) || L > 30) return null;
  const t = (w >> 8) & 31;
  let y = ly, m, d;
  if (t !== 0 && L > t) {
    d = L - t; m = lm + ((w >> 13) & 3);
  } else if ((w & 31) === 0 && ((w >> 5) & 3) === 0 && L === t) {
    d = 31; m = lm;
  } else {
    d = L + (w & 31); m = lm + ((w >> 5) & 3);
  }
  if (m > 12) { m -= 12; y += 1; }
  return { y, m, d };
}

// ----------------------------------------------------------------- solar terms
// Term k of a Gregorian year (1 小寒 .. 24 冬至) as day, hour and minute,
// the source's Beijing-time moment rounded to the nearest minute.
function termMoment(gy, k) {
  const jd = LunarYear.fromYear(gy).getJieQiJulianDays()[k + 1];
  const t = jd + 0.5;
  let dayNumber = Math.floor(t);
  let minutes = Math.round((t - dayNumber) * 1440);
  if (minutes === 1440) { dayNumber += 1; minutes = 0; }
  const c = civilOf(dayNumber);
  const month = Math.ceil(k / 2);
  if (c.y !== gy || c.m !== month) fail(`term ${k} of ${gy} falls on ${ymd(c)}`);
  return { day: c.d, hour: Math.floor(minutes / 60), minute: minutes % 60 };
}

const hhmm = (t) => `${String(t.hour).padStart(2, '0')}:${String(t.minute).padStart(2, '0')}`;

function solarTermWord(gy, gm, usedOverrides) {
  const halves = [false, true].map((second) => {
    const t = termMoment(gy, 2 * gm - (second ? 0 : 1));
    const o = TERM_OVERRIDES.find((x) => x.year === gy && x.month === gm && x.second === second);
    if (o) {
      if (hhmm(t) !== o.source) fail(`override ${gy}-${gm}: source now says ${hhmm(t)}`);
      [t.hour, t.minute] = o.use.split(':').map(Number);
      usedOverrides.add(o);
    }
    return t.day | (t.hour << 5) | (t.minute << 10);
  });
  return (halves[0] | (halves[1] << 16)) >>> 0;
}

// ------------------------------------------------------------- leap months
// The leap month of each lunar year, as the source numbers it. A leap 11th or
// 12th month is decided by the winter-solstice year that follows, so the
// source lists it only among the next year's months; all listings are merged.
// Before -721 the source has no record of the historical calendars and places
// leap months by its computed new moons and the rule of the month without a
// 中气; in the eras that began the year in another month (before -104, and the
// 建丑 calendars of 9-23 and 237-239) it gives the leap month the number of
// the month it follows in today's naming, and it lists the month repeated on
// the return to 建寅 (in 23 and 239) as a leap 11th month. Those numbers are
// used as they stand; the fallback's month count is fitted to them.
function collectLeapMonths() {
  const leapOf = new Map();
  for (let y = FIRST_LEAP_YEAR - 1; y <= LAST_LEAP_YEAR + 1; y++) {
    for (const m of LunarYear.fromYear(y).getMonths()) {
      if (!m.isLeap()) continue;
      const n = Math.abs(m.getMonth());
      const known = leapOf.get(m.getYear());
      if (known !== undefined && known !== n) fail(`two leap months in ${m.getYear()}`);
      leapOf.set(m.getYear(), n);
    }
  }
  const table = [];
  for (let y = FIRST_LEAP_YEAR; y <= LAST_LEAP_YEAR; y++) table.push(leapOf.get(y) || 0);
  return table;
}

// ------------------------------------------------------------------ building
function build() {
  const solarToLunar = [];
  const lunarToSolar = [];
  const solarTerms = [];
  const directFound = [];
  const usedOverrides = new Set();
  for (let y = FIRST_YEAR; y <= LAST_YEAR; y++) {
    const s2l = [];
    const l2s = [];
    const terms = [];
    for (let m = 1; m <= 12; m++) {
      const r = solarToLunarWord(y, m);
      s2l.push(r.word);
      directFound.push(...r.direct);
      l2s.push(lunarToSolarWord(y, m));
      terms.push(solarTermWord(y, m, usedOverrides));
    }
    solarToLunar.push(s2l);
    lunarToSolar.push(l2s);
    solarTerms.push(terms);
  }
  if (usedOverrides.size !== TERM_OVERRIDES.length) fail('an override was not used');
  if (directFound.join() !== DIRECT_SOLAR_DAYS.join()) {
    fail(`direct solar days differ: ${directFound.join(' ')}`);
  }
  return { solarToLunar, lunarToSolar, solarTerms, leapMonths: collectLeapMonths() };
}

// --------------------------------------------------------------------- checks
function expectEqual(what, got, want) {
  if (got !== want) fail(`${what}: got ${got}, want ${want}`);
}

function checkTellingRows(t) {
  const s2l = (y, m) => hex(t.solarToLunar[y - FIRST_YEAR][m - 1]);
  const l2s = (y, m) => hex(t.lunarToSolar[y - FIRST_YEAR][m - 1]);
  const term = (y, m) => hex(t.solarTerms[y - FIRST_YEAR][m - 1]);
  const leap = (y) => t.leapMonths[y - FIRST_LEAP_YEAR];
  expectEqual('solar-to-lunar 2000-01', s2l(2000, 1), '5826');
  expectEqual('solar-to-lunar 2000-02', s2l(2000, 2), '5924');
  expectEqual('lunar-to-solar 2000/1', l2s(2000, 1), '59A4');
  expectEqual('lunar-to-solar 1999/12', l2s(1999, 12), '5926');
  expectEqual('lunar-to-solar 2001/4', l2s(2001, 4), 'C9362896');
  expectEqual('lunar-to-solar 2033/11', l2s(2033, 11), 'CA352995');
  expectEqual('solar terms 1900-01', term(1900, 1), '86741046');
  expectEqual('solar terms 2000-02', term(2000, 2), '8613A284');
  const leaps = { 1900: 8, 1984: 10, 2001: 4, 2033: 11, 2050: 3, 2100: 0 };
  for (const [y, n] of Object.entries(leaps)) expectEqual(`leap month ${y}`, leap(Number(y)), n);
  expectEqual('leap-month entries', t.leapMonths.length, LAST_LEAP_YEAR - FIRST_LEAP_YEAR + 1);
}

// Every day of the range: the table answer equals the source, and the
// lunar-to-solar table leads back to the same day; the direct answers are
// needed exactly on the listed days.
function checkEveryDay(t) {
  const directLunar = [];
  let days = 0;
  for (let jdn = jdnOf(FIRST_YEAR, 1, 31); jdn <= jdnOf(LAST_YEAR, 12, 31); jdn++) {
    const c = civilOf(jdn);
    const source = Solar.fromYmd(c.y, c.m, c.d).getLunar();
    const want = {
      year: source.getYear(), month: Math.abs(source.getMonth()),
      leap: source.getMonth() < 0, day: source.getDay(),
    };
    const mine = lunarByJdn.get(jdn);
    if (JSON.stringify(mine) !== JSON.stringify({ year: want.year, month: want.month, leap: want.leap, day: want.day })) {
      fail(`${ymd(c)}: month list and source disagree`);
    }
    if (!DIRECT_SOLAR_DAYS.includes(ymd(c))) {
      const got = decodeSolarToLunar(t.solarToLunar, c.y, c.m, c.d);
      if (JSON.stringify(got) !== JSON.stringify({ year: want.year, month: want.month, day: want.day, leap: want.leap })) {
        fail(`${ymd(c)}: solar-to-lunar table gives ${JSON.stringify(got)}`);
      }
    } else if (want.day !== 1 || want.leap) {
      fail(`${ymd(c)}: direct answer is not day 1 of an ordinary month`);
    }
    if (want.year > LAST_YEAR) continue;
    const back = decodeLunarToSolar(t.lunarToSolar, want.year, want.month, want.day, want.leap);
    const key = `${want.year}-${want.month}-${want.day}`;
    if (!back || ymd(back) !== ymd(c)) {
      if (DIRECT_LUNAR_DAYS[key] === ymd(c) && !want.leap) directLunar.push(key);
      else fail(`${key}${want.leap ? ' leap' : ''}: lunar-to-solar table gives ${back && ymd(back)}`);
    }
    days++;
  }
  expectEqual('direct lunar days', directLunar.join(), Object.keys(DIRECT_LUNAR_DAYS).join());
  // A 29-day month refuses day 30; a missing leap month is refused.
  for (const m of months) {
    if (m.year < FIRST_YEAR || m.year > LAST_YEAR) continue;
    if (decodeLunarToSolar(t.lunarToSolar, m.year, m.month, m.length + 1, m.leap)) {
      fail(`${monthKey(m.year, m.month, m.leap)} accepts day ${m.length + 1}`);
    }
  }
  for (let y = FIRST_YEAR; y <= LAST_YEAR; y++) {
    for (let m = 1; m <= 12; m++) {
      const has = monthByKey.has(monthKey(y, m, true));
      if (!has && decodeLunarToSolar(t.lunarToSolar, y, m, 1, true)) fail(`${y}/${m} invents a leap month`);
      expectEqual(`leap month of ${y}`, t.leapMonths[y - FIRST_LEAP_YEAR] === m, has);
    }
  }
  return days;
}

// ------------------------------------------------------------------ writing
function wordRows(table, comment) {
  return table.map((row, i) => {
    const words = row.map((w) => `0x${hex(w).padStart(8, '0')}`).join(', ');
    return `    {${words}},  // ${FIRST_YEAR + i}${comment ? ' ' + comment : ''}`;
  }).join('\n');
}

function leapRows(table) {
  const rows = [];
  for (let i = 0; i < table.length; i += 10) {
    const values = table.slice(i, i + 10).map((n) => (n >= 10 ? `'${n - 9}'` : String(n)));
    rows.push(`    ${values.join(', ')},  // ${FIRST_LEAP_YEAR + i}`);
  }
  return rows.join('\n');
}

function render(t) {
  return `// Generated by scripts/generate_calendar_tables.sh from lunar-javascript 1.7.7.
// Do not edit by hand: change the generator and run it again.
#include "calendar/CalendarTables.h"

namespace chengyao {

const std::uint32_t SolarToLunarTable[kTableYears][12] = {
${wordRows(t.solarToLunar)}
};

const std::uint32_t LunarToSolarTable[kTableYears][12] = {
${wordRows(t.lunarToSolar)}
};

const std::uint32_t SolarTermTable[kTableYears][12] = {
${wordRows(t.solarTerms)}
};

const unsigned char LeapMonthTable[kLeapTableYears] = {
${leapRows(t.leapMonths)}
};

}  // namespace chengyao
`;
}

function main() {
  const tables = build();
  checkTellingRows(tables);
  const days = checkEveryDay(tables);
  const leapYears = tables.leapMonths.filter((n) => n !== 0).length;
  const temp = `${outputFile}.tmp`;
  try {
    fs.writeFileSync(temp, render(tables));
    fs.renameSync(temp, outputFile);
  } catch (error) {
    fs.rmSync(temp, { force: true });
    throw error;
  }
  console.log(`checked ${days} days both ways; ${DIRECT_SOLAR_DAYS.length} + ` +
    `${Object.keys(DIRECT_LUNAR_DAYS).length} direct answers; ${TERM_OVERRIDES.length} term override(s)`);
  console.log(`leap-month years ${FIRST_LEAP_YEAR}..${LAST_LEAP_YEAR}: ${leapYears}`);
  console.log(`wrote ${outputFile}`);
}

try {
  main();
} catch (error) {
  console.error(`generate_calendar_tables: ${error.message}`);
  process.exit(1);
}
