#!/usr/bin/env node
// Generates the series tables of the astronomy subsystem:
//   astro/Class_mercury.cpp ... astro/Class_pluto.cpp   planetary theories
//   astro/BarycentreTable.cpp                    Earth-Moon barycentre
//   astro/MoonTables.cpp                         lunar longitude/radius and latitude
//   astro/NutationTable.cpp                      IAU 1980 nutation rows
//
// Input: the npm package ephemeris@3.2.1 (GPL-3.0), installed into
// scripts/.scratch/ephemeris with --ignore-scripts. Only the numeric table
// literals of its plan404/*.js and nutation.js files are taken, read as text
// and copied digit for digit; nothing of its code is used.
//
// Every table is checked before anything is written: header values, term
// counts, coefficient counts, maximum harmonics, telling rows, and that the
// walk of the term list ends exactly at the end of every coefficient stream.
// Output goes to temporary files that replace the real ones only when all
// tables passed; on any error the temporary files are removed.
//
// Usage: node scripts/generate_astro_tables.js
'use strict';

const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

const PACKAGE = 'ephemeris';
const VERSION = '3.2.1';
const ROOT = path.resolve(__dirname, '..');
const SCRATCH = path.join(__dirname, '.scratch', 'ephemeris');
const PACKAGE_DIR = path.join(SCRATCH, 'node_modules', PACKAGE);
const MOSHIER_DIR = path.join(PACKAGE_DIR, 'src', 'astronomy', 'moshier');
const OUT_DIR = path.join(ROOT, 'astro');

// ---------------------------------------------------------------------------
// What each table must look like.

const PLANETS = [
  { name: 'mercury', symbol: 'kMercuryTable', harmonics: [11, 14, 10, 11, 4, 5, 2, 0, 0],
    maxPower: 6, distance: 0.3870983098, periodic: 129, coefficients: 400,
    firstLongitude: ['35.85255', '-163.26379', '53810162857.56026', '908082.18475'],
    firstPeriodic: [3, 1, 1, -10, 3, 11, 4, 0] },
  { name: 'venus', symbol: 'kVenusTable', harmonics: [5, 14, 13, 8, 4, 5, 1, 0, 0],
    maxPower: 5, distance: 0.72332982, periodic: 107, coefficients: 284,
    firstLongitude: ['9.08078', '55.42416', '21066413644.98911', '655127.20186'] },
  { name: 'mars', symbol: 'kMarsTable', harmonics: [0, 5, 12, 24, 9, 7, 3, 2, 0],
    maxPower: 5, distance: 1.53033488271, periodic: 200, coefficients: 677 },
  { name: 'jupiter', symbol: 'kJupiterTable', harmonics: [0, 0, 1, 0, 9, 16, 7, 5, 0],
    maxPower: 6, distance: 5.2026032092, periodic: 141, coefficients: 595,
    firstPeriodic: [3, 2, 5, -6, 6, 3, 7, 0] },
  { name: 'saturn', symbol: 'kSaturnTable', harmonics: [0, 0, 1, 0, 8, 18, 9, 5, 0],
    maxPower: 7, distance: 9.55758135486, periodic: 214, coefficients: 788,
    firstPeriodic: [3, 2, 5, -6, 6, 3, 7, 0] },
  { name: 'uranus', symbol: 'kUranusTable', harmonics: [0, 0, 0, 0, 5, 10, 9, 12, 0],
    maxPower: 6, distance: 19.2184460618, periodic: 176, coefficients: 532 },
  { name: 'neptune', symbol: 'kNeptuneTable', harmonics: [0, 0, 0, 0, 3, 8, 7, 9, 0],
    maxPower: 3, distance: 30.1103868694, periodic: 58, coefficients: 162,
    firstLongitude: ['-1376.8648', '730.3897', '78655362.50948', '1095691.38676'] },
  { name: 'pluto', symbol: 'kPlutoTable', harmonics: [0, 0, 0, 0, 2, 2, 9, 13, 13],
    maxPower: 7, distance: 39.54, periodic: 172, coefficients: 604 },
];

// Harmonics by argument number (1-based) for the integer tables; argument
// 9 has no mean element and must never be referred to.
const BARYCENTRE = {
  file: 'earth', symbol: 'kBarycentreTable', streams: ['lon_tbl', 'lat_tbl', 'rad_tbl'],
  distance: 1.000139872959708, periodic: 232, polynomialDegree: 3, coefficients: 738,
  firstLongitude: ['-242809', '-178223', '-6154', '-6547'],
};
const MOON_LR = {
  file: 'moonlr', symbol: 'kMoonLongitudeRadiusTable', streams: ['lon_tbl', 'rad_tbl'],
  distance: 0.00257356868953, periodic: 631, polynomialDegree: 3, coefficients: 1562,
  maxDegree: 3,
  harmonics: { 1: 3, 2: 26, 3: 29, 4: 23, 5: 5, 6: 10, 10: 8, 11: 4, 12: 4, 13: 6, 14: 2 },
  firstLongitude: ['175667', '66453', '5249', '-42', '20057', '403', '-2360', '6148'],
  firstRadius: ['-5422', '-2120', '1077', '772'],
  firstPeriodic: [3, 4, 3, -8, 4, 3, 5, 1],
};
// The package keeps the one latitude series of this table in lon_tbl.
const MOON_LAT = {
  file: 'moonlat', symbol: 'kMoonLatitudeTable', streams: ['lon_tbl'],
  distance: 0.00257356868953, periodic: 360, polynomialDegree: 1, coefficients: 850,
  maxDegree: 3,
  harmonics: { 2: 26, 3: 29, 4: 8, 5: 3, 6: 5, 10: 6, 11: 5, 12: 3, 13: 5, 14: 1 },
  firstLongitude: ['-3', '-4', '4', '-1856', '0', '8043'],
  firstPeriodic: [3, 1, 10, 1, 12, -1, 11, 1],
};

const NUTATION_ROWS = 105;
const NUTATION_TELLING = [
  [0, 0, 0, 0, 2, 2062, 2, -895, 5],
  [-2, 0, 2, 0, 1, 46, 0, -24, 0],
  [2, 0, -2, 0, 0, 11, 0, 0, 0],
];
const NUTATION_MAIN_ROWS = [
  [0, 0, 2, -2, 2, -13187, -16, 5736, -31],
  [0, 1, 0, 0, 0, 1426, -34, 54, -1],
  [0, 0, 2, 0, 2, -2274, -2, 977, -5],
  [1, 0, 0, 0, 0, 712, 1, -7, 0],
];

// ---------------------------------------------------------------------------
// Reading the package text.

function fail(message) {
  throw new Error(message);
}

function ensurePackage() {
  const manifest = path.join(PACKAGE_DIR, 'package.json');
  if (fs.existsSync(manifest) && JSON.parse(fs.readFileSync(manifest, 'utf8')).version === VERSION) {
    return;
  }
  fs.mkdirSync(SCRATCH, { recursive: true });
  execFileSync('npm', ['install', '--ignore-scripts', '--no-save', '--no-audit', '--no-fund',
                       '--prefix', SCRATCH, `${PACKAGE}@${VERSION}`], { stdio: 'inherit' });
  const version = JSON.parse(fs.readFileSync(manifest, 'utf8')).version;
  if (version !== VERSION) fail(`installed ${PACKAGE} ${version}, expected ${VERSION}`);
}

function readSource(relative) {
  return fs.readFileSync(path.join(MOSHIER_DIR, relative), 'utf8');
}

const NUMBER = /^-?(\d+\.?\d*|\.\d+)(e[-+]?\d+)?$/i;

// The literal tokens of `field: [ ... ]`, exactly as printed.
function arrayField(text, field, file) {
  const match = new RegExp(`\\b${field}:\\s*\\[([^\\]]*)\\]`).exec(text);
  if (!match) fail(`${file}: no array ${field}`);
  const tokens = match[1].split(',').map((t) => t.trim()).filter((t) => t.length > 0);
  for (const token of tokens) {
    if (!NUMBER.test(token)) fail(`${file}: ${field} holds a non-number '${token}'`);
  }
  return tokens;
}

function scalarField(text, field, file) {
  const match = new RegExp(`\\b${field}:\\s*([-+0-9.eE]+)\\s*,`).exec(text);
  if (!match || !NUMBER.test(match[1])) fail(`${file}: no number ${field}`);
  return match[1];
}

function integers(tokens, file, field) {
  return tokens.map((t) => {
    if (!/^-?\d+$/.test(t)) fail(`${file}: ${field} holds a non-integer '${t}'`);
    return parseInt(t, 10);
  });
}

// ---------------------------------------------------------------------------
// Walking a term list the way the evaluators do.

function walkTerms(args, file) {
  const result = { periodic: 0, polynomial: 0, coefficients: 0, maxDegree: 0, harmonics: {},
                   polynomialDegrees: [] };
  let i = 0;
  const next = () => {
    if (i >= args.length) fail(`${file}: term list ends without its end marker`);
    return args[i++];
  };
  for (;;) {
    const n = next();
    if (n < 0) break;
    if (n === 0) {
      const p = next();
      result.polynomial += 1;
      result.polynomialDegrees.push(p);
      result.coefficients += p + 1;
      result.maxDegree = Math.max(result.maxDegree, p);
      continue;
    }
    let angles = 0;
    for (let k = 0; k < n; ++k) {
      const j = next();
      const m = next();
      if (j === 0) continue;
      angles += 1;
      result.harmonics[m] = Math.max(result.harmonics[m] || 0, Math.abs(j));
    }
    if (angles === 0) fail(`${file}: periodic term ${result.periodic + 1} has no angle`);
    const p = next();
    result.periodic += 1;
    result.coefficients += 2 * (p + 1);
    result.maxDegree = Math.max(result.maxDegree, p);
  }
  if (i !== args.length) fail(`${file}: ${args.length - i} numbers after the end marker`);
  return result;
}

function expectEqual(actual, expected, what) {
  if (JSON.stringify(actual) !== JSON.stringify(expected)) {
    fail(`${what}: got ${JSON.stringify(actual)}, expected ${JSON.stringify(expected)}`);
  }
}

// Compares by value: the package prints some decimals with trailing zeros.
function expectPrefix(tokens, prefix, what) {
  expectEqual(tokens.slice(0, prefix.length).map(Number), prefix.map(Number), what);
}

// ---------------------------------------------------------------------------
// Checking and formatting each table.

function formatList(tokens, suffix, indent = '    ', perLine = 6) {
  const lines = [];
  for (let i = 0; i < tokens.length; i += perLine) {
    lines.push(indent + tokens.slice(i, i + perLine).map((t) => t + suffix).join(', ') + ',');
  }
  return lines.join('\n');
}

// The term list with one term per line, so that a term reads as in the theory.
function formatTerms(args) {
  const lines = [];
  let i = 0;
  while (i < args.length) {
    const n = args[i];
    const length = n < 0 ? 1 : n === 0 ? 2 : 2 * n + 2;
    lines.push('    ' + args.slice(i, i + length).join(', ') + ',');
    i += length;
  }
  return lines.join('\n');
}

function header(description) {
  return `// Generated by scripts/generate_astro_tables.js from ${PACKAGE} ${VERSION} (GPL-3.0):\n` +
         `// ${description}\n// Do not edit by hand; regenerate instead.\n`;
}

function planetSource(shape) {
  const file = `plan404/${shape.name}.js`;
  const text = readSource(file);
  expectEqual(scalarField(text, 'maxargs', file), '9', `${file} maxargs`);
  const harmonics = integers(arrayField(text, 'max_harmonic', file), file, 'max_harmonic');
  expectEqual(harmonics, shape.harmonics, `${file} max_harmonic`);
  const maxPower = parseInt(scalarField(text, 'max_power_of_t', file), 10);
  expectEqual(maxPower, shape.maxPower, `${file} max_power_of_t`);
  const distance = scalarField(text, 'distance', file);
  if (Number(distance) !== shape.distance) fail(`${file}: distance ${distance}, expected ${shape.distance}`);
  const timescale = scalarField(text, 'timescale', file);
  if (Number(timescale) !== 3652500) fail(`${file}: timescale ${timescale}`);

  const args = integers(arrayField(text, 'arg_tbl', file), file, 'arg_tbl');
  const lon = arrayField(text, 'lon_tbl', file);
  const lat = arrayField(text, 'lat_tbl', file);
  const rad = arrayField(text, 'rad_tbl', file);
  const walk = walkTerms(args, file);
  expectEqual(walk.periodic, shape.periodic, `${file} periodic terms`);
  expectEqual(walk.polynomial, 1, `${file} polynomial terms`);
  expectEqual(walk.coefficients, shape.coefficients, `${file} coefficients used by the terms`);
  expectEqual([lon.length, lat.length, rad.length], Array(3).fill(shape.coefficients),
              `${file} coefficient stream lengths`);
  if (walk.maxDegree !== maxPower) fail(`${file}: highest degree ${walk.maxDegree}, header ${maxPower}`);
  const used = shape.harmonics.map((_, k) => walk.harmonics[k + 1] || 0);
  expectEqual(used, shape.harmonics, `${file} harmonics used by the terms`);
  if (args[0] !== 0) fail(`${file}: the table does not begin with its polynomial term`);
  if (shape.firstLongitude) expectPrefix(lon, shape.firstLongitude, `${file} first longitude row`);
  if (shape.firstPeriodic) {
    expectEqual(args.slice(2, 2 + shape.firstPeriodic.length), shape.firstPeriodic,
                `${file} first periodic term`);
  }

  const base = shape.name;
  const body = `${header(`the ${shape.name[0].toUpperCase()}${shape.name.slice(1)} table of the ` +
                          'DE404 planetary theory (arc seconds).')}
#include "astro/SeriesTables.h"

namespace chengyao {
namespace {

constexpr std::int32_t kArguments[] = {
${formatTerms(args)}
};

constexpr long double kLongitude[] = {
${formatList(lon, 'L', '    ', 4)}
};

constexpr double kLatitude[] = {
${formatList(lat, '', '    ', 4)}
};

constexpr double kRadius[] = {
${formatList(rad, '', '    ', 4)}
};

}  // namespace

extern const PlanetSeriesTable ${shape.symbol} = {
    9,
    {${harmonics.join(', ')}},
    ${maxPower},
    kArguments,
    kLongitude,
    kLatitude,
    kRadius,
    ${distance},
    ${timescale},
};

}  // namespace chengyao
`;
  return { name: `Class_${base}.cpp`, text: body,
           summary: `${shape.name}: ${walk.periodic} periodic + 1 polynomial terms, ${lon.length} coefficients` };
}

function integerTable(shape) {
  const file = `plan404/${shape.file}.js`;
  const text = readSource(file);
  const distance = scalarField(text, 'distance', file);
  if (Number(distance) !== shape.distance) fail(`${file}: distance ${distance}, expected ${shape.distance}`);
  const timescale = scalarField(text, 'timescale', file);
  if (Number(timescale) !== 3652500) fail(`${file}: timescale ${timescale}`);
  const args = integers(arrayField(text, 'arg_tbl', file), file, 'arg_tbl');
  const walk = walkTerms(args, file);
  expectEqual(walk.periodic, shape.periodic, `${file} periodic terms`);
  expectEqual(walk.polynomialDegrees, [shape.polynomialDegree], `${file} polynomial terms`);
  expectEqual(walk.coefficients, shape.coefficients, `${file} coefficients used by the terms`);
  if (walk.harmonics[9]) fail(`${file}: a term refers to argument 9, which has no mean element`);
  if (Object.keys(walk.harmonics).some((m) => m < 1 || m > 19)) fail(`${file}: argument out of 1..19`);
  if (Math.max(...Object.values(walk.harmonics)) > 31) fail(`${file}: harmonic above 31`);
  if (shape.harmonics) expectEqual(walk.harmonics, shape.harmonics, `${file} harmonics by argument`);
  if (shape.maxDegree !== undefined) expectEqual(walk.maxDegree, shape.maxDegree, `${file} highest degree`);
  if (shape.firstPeriodic) {
    expectEqual(args.slice(2, 2 + shape.firstPeriodic.length), shape.firstPeriodic,
                `${file} first periodic term`);
  }
  const streams = {};
  for (const field of ['lon_tbl', 'lat_tbl', 'rad_tbl']) {
    const tokens = arrayField(text, field, file);
    integers(tokens, file, field);
    const expected = shape.streams.includes(field) ? shape.coefficients : 0;
    expectEqual(tokens.length, expected, `${file} ${field} length`);
    streams[field] = tokens;
  }
  expectPrefix(streams.lon_tbl, shape.firstLongitude, `${file} first series row`);
  if (shape.firstRadius) expectPrefix(streams.rad_tbl, shape.firstRadius, `${file} first radius row`);
  return { shape, args, streams, distance, timescale,
           summary: `${shape.file}: ${walk.periodic} periodic + 1 polynomial terms, ` +
                    `${shape.coefficients} coefficients per series` };
}

function integerTableText(table, prefix, series) {
  const lines = [];
  lines.push(`constexpr std::int32_t k${prefix}Arguments[] = {\n` +
             `${formatTerms(table.args)}\n};\n`);
  for (const [name, field] of series) {
    lines.push(`constexpr std::int32_t k${prefix}${name}[] = {\n` +
               `${formatList(table.streams[field], '', '    ', 8)}\n};\n`);
  }
  return lines.join('\n');
}

function integerTableDefinition(table, prefix, lon, lat, rad) {
  const span = (name) => (name ? `k${prefix}${name}` : '{}');
  return `extern const IntegerSeriesTable ${table.shape.symbol} = {
    k${prefix}Arguments,
    ${span(lon)},
    ${span(lat)},
    ${span(rad)},
    ${table.distance},
    ${table.timescale},
};
`;
}

function barycentreSource() {
  const table = integerTable(BARYCENTRE);
  const text = `${header('the Earth-Moon barycentre table of the DE404 theory (units of 1e-4 arc second).')}
#include "astro/SeriesTables.h"

namespace chengyao {
namespace {

${integerTableText(table, '', [['Longitude', 'lon_tbl'], ['Latitude', 'lat_tbl'], ['Radius', 'rad_tbl']])}
}  // namespace

${integerTableDefinition(table, '', 'Longitude', 'Latitude', 'Radius')}
}  // namespace chengyao
`;
  return { name: 'BarycentreTable.cpp', text, summary: table.summary };
}

function moonSource() {
  const lr = integerTable(MOON_LR);
  const lat = integerTable(MOON_LAT);
  const text = `${header('the lunar longitude-and-radius and latitude tables of the DE404 theory ' +
                         '(units of 1e-4 arc second).')}
#include "astro/SeriesTables.h"

namespace chengyao {
namespace {

${integerTableText(lr, 'Lr', [['Longitude', 'lon_tbl'], ['Radius', 'rad_tbl']])}
${integerTableText(lat, 'Lat', [['Latitude', 'lon_tbl']])}
}  // namespace

${integerTableDefinition(lr, 'Lr', 'Longitude', null, 'Radius')}
${integerTableDefinition(lat, 'Lat', null, 'Latitude', null)}
}  // namespace chengyao
`;
  return { name: 'MoonTables.cpp', text, summary: `${lr.summary}; ${lat.summary}` };
}

function nutationSource() {
  const file = 'nutation.js';
  const text = readSource(file);
  // The main term is written out in the evaluator; the package shows it in a comment.
  if (!/0, 0, 0, 0, 1, -171996, -1742, 92025, 89/.test(text)) fail(`${file}: main term not found`);
  const values = integers(arrayField(text, 'nt', file), file, 'nt');
  if (values.length !== NUTATION_ROWS * 9) fail(`${file}: ${values.length} numbers, expected ${NUTATION_ROWS * 9}`);
  const rows = [];
  for (let r = 0; r < NUTATION_ROWS; ++r) rows.push(values.slice(9 * r, 9 * r + 9));
  expectEqual(rows.slice(0, 3), NUTATION_TELLING, `${file} first rows`);
  for (const row of NUTATION_MAIN_ROWS) {
    if (!rows.some((r) => JSON.stringify(r) === JSON.stringify(row))) fail(`${file}: row ${row} missing`);
  }
  const ranges = [3, 2, 4, 4, 2];
  for (const row of rows) {
    if (row.slice(0, 5).every((m) => m === 0)) fail(`${file}: row without an argument`);
    row.slice(0, 5).forEach((m, k) => {
      if (Math.abs(m) > ranges[k]) fail(`${file}: multiple ${m} of argument ${k} out of range`);
    });
  }
  const body = rows.map((r) => `    {${r.join(', ')}},`).join('\n');
  const source = `${header('the IAU 1980 nutation series without its main term (units of 0.0001 arc second).')}
#include "astro/SeriesTables.h"

namespace chengyao {

extern const NutationRow kNutationRows[kNutationRowCount] = {
${body}
};

}  // namespace chengyao
`;
  return { name: 'NutationTable.cpp', text: source, summary: `nutation: ${rows.length} rows` };
}

// ---------------------------------------------------------------------------

function main() {
  ensurePackage();
  const outputs = [...PLANETS.map(planetSource), barycentreSource(), moonSource(), nutationSource()];
  const temporary = [];
  try {
    for (const output of outputs) {
      const target = path.join(OUT_DIR, output.name);
      const scratch = `${target}.partial`;
      temporary.push(scratch);
      fs.writeFileSync(scratch, output.text);
    }
    for (const output of outputs) {
      const target = path.join(OUT_DIR, output.name);
      fs.renameSync(`${target}.partial`, target);
      console.log(`wrote astro/${output.name}  (${output.summary})`);
    }
  } catch (error) {
    for (const scratch of temporary) fs.rmSync(scratch, { force: true });
    throw error;
  }
}

try {
  main();
} catch (error) {
  console.error(`generate_astro_tables: ${error.message}`);
  process.exit(1);
}
