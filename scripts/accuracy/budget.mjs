// The accuracy budget: runs the built cratera-almanac over a span of years and compares what it
// prints with an independent high-precision ephemeris (the astronomy-engine package, used by this
// script only, and itself checked against Moshier's ephemeris), then writes docs/accuracy.md with
// the median, 95th percentile and worst errors.
//
//   cd scripts/accuracy && npm ci && node budget.mjs [--almanac PATH] [--from Y] [--to Y]
//                                                   [--out FILE]
//
// Defaults: the almanac in build/bin, the years 1950 to 2050, docs/accuracy.md. Takes a few
// minutes; nothing else in the build or the tests runs it.

import { execFileSync } from 'node:child_process';
import { writeFileSync, renameSync } from 'node:fs';
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import * as Astronomy from 'astronomy-engine';
import { createRequire } from 'node:module';

// A second, independent ephemeris (Moshier's analytical theories), only to check the reference.
const moshier = createRequire(import.meta.url)('ephemeris');

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, '..', '..');

function parseArguments(argv) {
  const options = {
    almanac: resolve(root, 'build', 'bin', 'cratera-almanac'),
    from: 1950,
    to: 2050,
    out: resolve(root, 'docs', 'accuracy.md'),
  };
  for (let i = 0; i < argv.length; i += 2) {
    const [name, value] = [argv[i], argv[i + 1]];
    if (value === undefined) throw new Error(`${name} needs a value`);
    if (name === '--almanac') options.almanac = resolve(value);
    else if (name === '--from') options.from = Number(value);
    else if (name === '--to') options.to = Number(value);
    else if (name === '--out') options.out = resolve(value);
    else throw new Error(`unknown option ${name}`);
  }
  if (!(options.from <= options.to)) throw new Error('--from must not be after --to');
  return options;
}

const options = parseArguments(process.argv.slice(2));

// ---------------------------------------------------------------------------------------------
// Reading the almanac.

function almanac(...args) {
  return execFileSync(options.almanac, args, { encoding: 'utf8', maxBuffer: 1 << 28 });
}

function csvRows(text) {
  const lines = text.trim().split('\n');
  const header = lines[0].split(',');
  return lines.slice(1).map((line) => {
    const cells = line.split(',');
    return Object.fromEntries(header.map((name, i) => [name, cells[i]]));
  });
}

const kUnixEpochJd = 2440587.5;
const kJ2000Jd = 2451545.0;
const kMinutesPerDay = 1440;

const dateOfJd = (jd) => new Date((jd - kUnixEpochJd) * 86400000);
const timeOfJd = (jd) => Astronomy.MakeTime(dateOfJd(jd));
const jdOfTime = (time) => time.ut + kJ2000Jd;

// ---------------------------------------------------------------------------------------------
// Statistics.

// Errors of one quantity: absolute values for the percentiles, signed ones for the bias.
class ErrorSample {
  constructor() {
    this.values = [];
  }
  add(signed) {
    this.values.push(signed);
  }
  summary() {
    const magnitudes = this.values.map(Math.abs).sort((a, b) => a - b);
    const n = magnitudes.length;
    if (n === 0) return null;
    const at = (fraction) => magnitudes[Math.min(n - 1, Math.ceil(fraction * n) - 1)];
    const sorted = [...this.values].sort((a, b) => a - b);
    return { n, median: at(0.5), p95: at(0.95), worst: magnitudes[n - 1], bias: sorted[Math.floor(n / 2)] };
  }
}

const wrapDegrees = (d) => ((((d + 180) % 360) + 360) % 360) - 180;

// The reference event nearest to `jd` in a sorted list of reference Julian dates.
function nearest(sortedJds, jd) {
  let low = 0;
  let high = sortedJds.length - 1;
  while (high - low > 1) {
    const middle = (low + high) >> 1;
    if (sortedJds[middle] < jd) low = middle;
    else high = middle;
  }
  return Math.abs(sortedJds[low] - jd) <= Math.abs(sortedJds[high] - jd) ? sortedJds[low] : sortedJds[high];
}

const startDate = () => new Date(Date.UTC(options.from, 0, 1));
const endDate = () => new Date(Date.UTC(options.to + 1, 0, 1));

// ---------------------------------------------------------------------------------------------
// Phase times: the events command lists every principal phase with its Julian date.

function comparePhases() {
  const kinds = ['new_moon', 'first_quarter', 'full_moon', 'last_quarter'];
  const reference = kinds.map(() => []);
  const dynamical = kinds.map(() => []);
  for (let q = Astronomy.SearchMoonQuarter(startDate()); q.time.date < endDate(); q = Astronomy.NextMoonQuarter(q))
    reference[q.quarter].push(jdOfTime(q.time)), dynamical[q.quarter].push(q.time.tt + kJ2000Jd);

  const sample = new ErrorSample();
  const asDynamical = new ErrorSample();
  const rows = csvRows(almanac('events', '--from', `${options.from}-01-01`, '--to', `${options.to}-12-31`, '--format', 'csv'));
  let unmatched = 0;
  for (const row of rows) {
    const quarter = kinds.indexOf(row.event);
    if (quarter < 0) continue;
    const jd = Number(row.jd);
    const error = (jd - nearest(reference[quarter], jd)) * kMinutesPerDay;
    if (Math.abs(error) > 720) {
      unmatched += 1;
      continue;
    }
    sample.add(error);
    asDynamical.add((jd - nearest(dynamical[quarter], jd)) * kMinutesPerDay);
  }
  return { sample, asDynamical, unmatched, referenceCount: reference.reduce((sum, list) => sum + list.length, 0) };
}

// ---------------------------------------------------------------------------------------------
// Perigees and apogees: times and distances.

function compareApsides() {
  const reference = { perigee: [], apogee: [] };
  const distance = new Map();
  for (let a = Astronomy.SearchLunarApsis(startDate()); a.time.date < endDate(); a = Astronomy.NextLunarApsis(a)) {
    const jd = jdOfTime(a.time);
    reference[a.kind === Astronomy.ApsisKind.Pericenter ? 'perigee' : 'apogee'].push(jd);
    distance.set(jd, a.dist_km);
  }
  const times = { perigee: new ErrorSample(), apogee: new ErrorSample() };
  const distances = { perigee: new ErrorSample(), apogee: new ErrorSample() };
  let unmatched = 0;
  const rows = csvRows(almanac('apsides', '--from-year', String(options.from), '--to-year', String(options.to), '--format', 'csv'));
  for (const row of rows) {
    const jd = Number(row.jd);
    const match = nearest(reference[row.kind], jd);
    const error = (jd - match) * kMinutesPerDay;
    if (Math.abs(error) > 2 * kMinutesPerDay) {
      unmatched += 1;
      continue;
    }
    times[row.kind].add(error);
    distances[row.kind].add(Number(row.distance_km) - distance.get(match));
  }
  return { times, distances, unmatched };
}

// ---------------------------------------------------------------------------------------------
// Moonrise and moonset at a few fixed places, every day of the span.

const kPlaces = [
  { name: 'Greenwich', lat: 51.4769, lon: 0.0, zone: 0 },
  { name: 'New York', lat: 40.7128, lon: -74.006, zone: 5 },
  { name: 'Quito', lat: -0.1807, lon: -78.4678, zone: 5 },
  { name: 'Sydney', lat: -33.8688, lon: 151.2093, zone: -10 },
];

// Beyond this the almanac's event and the reference's nearest one are not the same event.
const kRiseSetMatchMinutes = 20;
const kMidnightSlackMinutes = 3;

function referenceRiseSets(observer, direction) {
  const list = [];
  const end = Astronomy.MakeTime(endDate()).AddDays(2);
  let t = Astronomy.MakeTime(startDate()).AddDays(-2);
  while (t.ut < end.ut) {
    const found = Astronomy.SearchRiseSet(Astronomy.Body.Moon, observer, direction, t, 3);
    if (!found) {
      t = t.AddDays(3);
      continue;
    }
    list.push(found);
    t = found.AddDays(0.1);
  }
  return list;
}

function azimuthAt(time, observer) {
  const equatorial = Astronomy.Equator(Astronomy.Body.Moon, time, observer, true, true);
  return Astronomy.Horizon(time, observer, equatorial.ra, equatorial.dec, 'normal').azimuth;
}

function compareRiseSet() {
  const times = new ErrorSample();
  const azimuths = new ErrorSample();
  const perPlace = [];
  let unmatched = 0;
  let nextDayShown = 0;
  let events = 0;
  const days = Math.round((endDate() - startDate()) / 86400000);
  for (const place of kPlaces) {
    const observer = new Astronomy.Observer(place.lat, place.lon, 0);
    const placeTimes = new ErrorSample();
    const reference = {
      rise: referenceRiseSets(observer, +1),
      set: referenceRiseSets(observer, -1),
    };
    const jds = { rise: reference.rise.map(jdOfTime), set: reference.set.map(jdOfTime) };
    const timeOf = { rise: new Map(), set: new Map() };
    for (const kind of ['rise', 'set']) jds[kind].forEach((jd, i) => timeOf[kind].set(jd, reference[kind][i]));
    // The zone dates on which the reference has each kind of event.
    const zoneDate = (jd) => dateOfJd(jd - place.zone / 24).toISOString().slice(0, 10);
    const eventDates = { rise: new Set(jds.rise.map(zoneDate)), set: new Set(jds.set.map(zoneDate)) };

    const rows = [];
    // The almanac takes at most 36600 days at a time.
    for (let first = 0; first < days; first += 36600) {
      const start = new Date(startDate().getTime() + first * 86400000).toISOString().slice(0, 10);
      rows.push(...csvRows(almanac('riseset', '--lat', String(place.lat), '--lon', String(place.lon),
        '--zone', String(place.zone), '--date', start, '--days', String(Math.min(36600, days - first)), '--format', 'csv')));
    }
    for (const row of rows) {
      const [year, month, day] = row.date.split('-').map(Number);
      for (const kind of ['rise', 'set']) {
        if (!row[kind]) continue;
        events += 1;
        const [hour, minute] = row[kind].split(':').map(Number);
        // Zone time is hours west of Greenwich: UTC = zone time + zone.
        const utc = Date.UTC(year, month - 1, day, hour + place.zone, minute);
        const jd = utc / 86400000 + kUnixEpochJd;
        const match = nearest(jds[kind], jd);
        const error = (jd - match) * kMinutesPerDay;
        // An event within a few minutes of midnight may fall on the neighbouring date in the
        // reference and still be the same event.
        const sameEvent = Math.abs(error) <= kRiseSetMatchMinutes &&
          (eventDates[kind].has(row.date) || Math.abs(error) <= kMidnightSlackMinutes);
        if (!sameEvent) {
          // On a day with a rise but no set the almanac shows the set that ends that rise's
          // pass, on the next day; count those apart from real disagreements.
          const nextDay = (jd + 1 - nearest(jds[kind], jd + 1)) * kMinutesPerDay;
          if (Math.abs(nextDay) <= kRiseSetMatchMinutes) nextDayShown += 1;
          else unmatched += 1;
          continue;
        }
        times.add(error);
        placeTimes.add(error);
        const azimuth = Number(row[kind === 'rise' ? 'rise_azimuth_deg' : 'set_azimuth_deg']);
        azimuths.add(wrapDegrees(azimuth - azimuthAt(timeOf[kind].get(match), observer)));
      }
    }
    perPlace.push({ place, sample: placeTimes });
  }
  return { times, azimuths, perPlace, unmatched, nextDayShown, events };
}

// ---------------------------------------------------------------------------------------------
// Colongitude: the selenographic colongitude of the Sun, from the IAU orientation of the Moon.

function referenceColongitude(time) {
  const axis = Astronomy.RotationAxis(Astronomy.Body.Moon, time);
  const north = [axis.north.x, axis.north.y, axis.north.z];
  // The ascending node of the Moon's equator on the J2000 equator, then the prime meridian `spin`
  // degrees east of it along the Moon's equator.
  const nodeAngle = (axis.ra * 15 + 90) * (Math.PI / 180);
  const node = [Math.cos(nodeAngle), Math.sin(nodeAngle), 0];
  const cross = (a, b) => [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]];
  const dot = (a, b) => a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  const w = axis.spin * (Math.PI / 180);
  const across = cross(north, node);
  const meridian = node.map((v, i) => Math.cos(w) * v + Math.sin(w) * across[i]);
  const east = cross(north, meridian);
  const sun = Astronomy.GeoVector(Astronomy.Body.Sun, time, false);
  const moon = Astronomy.GeoMoon(time);
  const toSun = [sun.x - moon.x, sun.y - moon.y, sun.z - moon.z];
  const sunLongitude = Math.atan2(dot(toSun, east), dot(toSun, meridian)) * (180 / Math.PI);
  return (((90 - sunLongitude) % 360) + 360) % 360;
}

function compareColongitude() {
  const sample = new ErrorSample();
  const rows = csvRows(almanac('moon', '--from', `${options.from}-01-01T00:00`, '--to', `${options.to}-12-31T00:00`,
    '--step-days', '1.37', '--format', 'csv'));
  for (const row of rows) {
    const jd = Number(row.jd);
    sample.add(wrapDegrees(Number(row.colongitude_deg) - referenceColongitude(timeOfJd(jd))));
  }
  return { sample };
}

// ---------------------------------------------------------------------------------------------
// Lunar eclipses: found, missed, kind, and the time of greatest eclipse.

function compareEclipses() {
  const kindNames = ['penumbral', 'partial', 'total'];
  const reference = [];
  for (let e = Astronomy.SearchLunarEclipse(startDate()); e.peak.date < endDate(); e = Astronomy.NextLunarEclipse(e.peak))
    reference.push({ jd: jdOfTime(e.peak), tt: e.peak.tt + kJ2000Jd, kind: e.kind, matched: false });
  const rows = csvRows(almanac('eclipses', '--from', String(options.from), '--to', String(options.to), '--zone', '0', '--format', 'csv'));
  const sample = new ErrorSample();
  const asDynamical = new ErrorSample();
  const extra = [];
  let sameKind = 0;
  const kindDisagreements = [];
  for (const row of rows) {
    const utc = Date.UTC(Number(row.year), Number(row.month) - 1, Number(row.day), Number(row.hour), Number(row.minute));
    const jd = utc / 86400000 + kUnixEpochJd;
    const kind = kindNames[Number(row.kind)];
    let best = null;
    for (const e of reference) if (!best || Math.abs(e.jd - jd) < Math.abs(best.jd - jd)) best = e;
    if (!best || Math.abs(best.jd - jd) > 1) {
      extra.push(`${dateOfJd(jd).toISOString().slice(0, 10)} (${kind})`);
      continue;
    }
    best.matched = true;
    sample.add((jd - best.jd) * kMinutesPerDay);
    asDynamical.add((jd - best.tt) * kMinutesPerDay);
    if (best.kind === kind) sameKind += 1;
    else kindDisagreements.push(`${dateOfJd(jd).toISOString().slice(0, 10)}: ${kind} here, ${best.kind} in the reference`);
  }
  const missed = reference.filter((e) => !e.matched).map((e) => `${dateOfJd(e.jd).toISOString().slice(0, 10)} (${e.kind})`);
  return { sample, asDynamical, found: rows.length - extra.length, referenceCount: reference.length, extra, missed, sameKind, kindDisagreements };
}

// ---------------------------------------------------------------------------------------------
// The reference itself, against Moshier's ephemeris: the Moon–Sun elongation, which fixes the
// phase times, at evenly spaced moments. That package reads its date as Dynamical Time.

function checkReference() {
  const sample = new ErrorSample();
  const first = startDate().getTime();
  const span = endDate().getTime() - first;
  const count = 1000;
  for (let i = 0; i < count; i += 1) {
    const date = new Date(first + ((i + 0.5) / count) * span);
    const observed = moshier.getAllPlanets(date, 0, 0, 0).observed;
    const theirs = observed.moon.apparentLongitudeDd - observed.sun.apparentLongitudeDd;
    const time = Astronomy.AstroTime.FromTerrestrialTime(Astronomy.MakeTime(date).ut);
    const moon = Astronomy.Ecliptic(Astronomy.GeoVector(Astronomy.Body.Moon, time, true));
    const sun = Astronomy.Ecliptic(Astronomy.GeoVector(Astronomy.Body.Sun, time, true));
    sample.add(wrapDegrees(moon.elon - sun.elon - theirs) * 3600);
  }
  return { sample };
}

// ---------------------------------------------------------------------------------------------
// The report.

// What the numbers come from; the figures quoted are this run's.
function explanation() {
  const phase = phases.sample.summary();
  const phaseTd = phases.asDynamical.summary();
  const perigee = apsides.times.perigee.summary();
  const apogee = apsides.times.apogee.summary();
  const rise = riseSet.times.summary();
  const colong = colongitude.sample.summary();
  const check = referenceCheck.sample.summary();
  // The Moon gains on the Sun about 0.51 arcseconds a second.
  const arcseconds = (v) => `${v.toFixed(1)}″`;
  const seconds = (v) => `${Math.ceil(v / 0.508)} s`;
  return [
    '## What explains the errors',
    '',
    '- **The methods\' series.** The engine keeps the largest periodic terms of classic short',
    '  methods: a series of corrections to the mean lunation for the phases, the tables of',
    '  periodic terms for perigee and apogee, a short lunar series for the colongitude and for the',
    '  Moon\'s place at rising and setting, and a shadow test at each full Moon for the eclipses.',
    '  The terms left out make the scatter in the table: a few minutes for phases and eclipses.',
    `  Perigee times scatter more (95% within ${minutes(perigee.p95)}, worst ${minutes(perigee.worst)})`,
    `  than apogee times (worst ${minutes(apogee.worst)}): the Sun's pull moves a perigee up to about`,
    '  three days from its mean time and an apogee less than one, so the perigee\'s table is the',
    '  larger one and the terms it leaves out weigh more.',
    '- **Dynamical Time shown as Universal Time.** The series run in Dynamical Time, the even',
    '  time of the ephemerides, and the almanac prints their results as Universal Time, the time',
    '  of the clock, without taking off the difference (ΔT) between them. ΔT was about half a',
    '  minute in 1950, is a little over a minute now, and grows in the distant past and future:',
    '  roughly 25 minutes in the year 1000 and about three hours near the year 0, which then',
    '  outweighs everything else. Read as Dynamical Time, the phase times lean the other way',
    `  (typical bias ${signedMinutes(phaseTd.bias)} against ${signedMinutes(phase.bias)}): within this span ΔT and the`,
    '  series\' own errors are of the same size.',
    '- **Whole minutes.** Moonrise and moonset are printed cut to the minute, not rounded, so',
    `  they read half a minute early on average; that is most of the typical bias of ${signedMinutes(rise.bias)}`,
    '  and a floor under the median. The rest comes from the Moon\'s place, interpolated over the',
    '  day from three positions. The azimuths agree to a few hundredths of a degree.',
    `- **Colongitude** differs by ${degrees(colong.median)} in the median and ${degrees(colong.worst)} at worst: the terminator`,
    `  moves that far in ${Math.max(1, Math.round(colong.worst / (12.19 / 1440)))} minutes or less, which no observer can see.`,
    '- **Distances at perigee and apogee** come out about 10 km larger than the reference at both',
    '  ends of the orbit. We have not traced that common offset: the reference\'s own lunar series',
    '  is truncated as well, and some of it may be its own. The scatter around it is a few km.',
    '- **Eclipses** that the two disagree on are all borderline: a penumbral eclipse grazing the',
    '  shadow\'s edge (magnitude a few thousandths) that one side finds and the other does not, or',
    '  a partial eclipse whose umbral magnitude lies within 0.02 of 0 or 1, where the kind',
    '  changes. Times of greatest eclipse agree within a few minutes.',
    '- **The reference** is the astronomy-engine package with its own ΔT model (the',
    '  Espenak–Meeus polynomials). Its authors promise positions within an arcminute, which for',
    '  the Moon would be two minutes of time, as much as the errors measured here; so the script',
    '  checks the reference too, against a second independent ephemeris, Moshier\'s analytical',
    '  theories (the `ephemeris` package): at 1000 evenly spaced moments the Moon–Sun elongation,',
    `  which fixes the phase times, agrees to ${arcseconds(check.median)} in the median and ${arcseconds(check.worst)} at worst,`,
    `  that is ${seconds(check.worst)} of time or less. The reference is far more accurate than the almanac.`,
  ];
}

const minutes = (v) => `${v < 10 ? v.toFixed(2) : v.toFixed(1)} min`;
const degrees = (v) => `${v.toFixed(v < 0.1 ? 4 : 3)}°`;
const kilometres = (v) => `${v.toFixed(v < 10 ? 1 : 0)} km`;
const signedMinutes = (v) => `${v >= 0 ? '+' : '−'}${minutes(Math.abs(v))}`;
const signedDegrees = (v) => `${v >= 0 ? '+' : '−'}${degrees(Math.abs(v))}`;
const signedKilometres = (v) => `${v >= 0 ? '+' : '−'}${kilometres(Math.abs(v))}`;

function tableRow(label, sample, unit, signedUnit) {
  const s = sample.summary();
  if (!s) return `| ${label} | 0 | – | – | – | – |`;
  return `| ${label} | ${s.n} | ${unit(s.median)} | ${unit(s.p95)} | ${unit(s.worst)} | ${signedUnit(s.bias)} |`;
}

const started = Date.now();
const phases = comparePhases();
const apsides = compareApsides();
const riseSet = compareRiseSet();
const colongitude = compareColongitude();
const eclipses = compareEclipses();
const referenceCheck = checkReference();
const elapsed = Math.round((Date.now() - started) / 1000);

// The source revision the almanac was presumably built from, for whoever repeats the run.
let revision = 'an unknown source revision';
try {
  revision = `source revision ${execFileSync('git', ['rev-parse', '--short', 'HEAD'], { cwd: root, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim()}`;
} catch {
  // Not a git checkout: the table stands without it.
}
const today = new Date().toISOString().slice(0, 10);
const span = `${options.from}–${options.to}`;

const lines = [
  '# How far to trust the almanac',
  '',
  `Made on ${today} by \`scripts/accuracy/budget.mjs\` (${elapsed} s) at ${revision}, for the`,
  `years ${span}.`,
  '',
  'The almanac and the atlas share one astronomy engine. This table compares what',
  '`cratera-almanac` prints with an independent high-precision ephemeris, the',
  '[astronomy-engine](https://www.npmjs.com/package/astronomy-engine) package (version 2.1.19),',
  'itself checked against a second one (see the end). Only this script uses them: neither the',
  'programs nor the tests depend on them.',
  'Errors are the almanac minus the reference; "typical bias" is the median of the signed',
  'errors. Times are in minutes, angles in degrees, distances in kilometres.',
  '',
  '| Quantity | Events | Median error | 95th percentile | Worst | Typical bias |',
  '| --- | ---: | ---: | ---: | ---: | ---: |',
  tableRow('Phase times (new, quarters, full)', phases.sample, minutes, signedMinutes),
  tableRow('&nbsp;&nbsp;the same, read as Dynamical Time', phases.asDynamical, minutes, signedMinutes),
  tableRow('Perigee times', apsides.times.perigee, minutes, signedMinutes),
  tableRow('Apogee times', apsides.times.apogee, minutes, signedMinutes),
  tableRow('Perigee distances', apsides.distances.perigee, kilometres, signedKilometres),
  tableRow('Apogee distances', apsides.distances.apogee, kilometres, signedKilometres),
  tableRow('Moonrise and moonset times', riseSet.times, minutes, signedMinutes),
  ...riseSet.perPlace.map(({ place, sample }) =>
    tableRow(`&nbsp;&nbsp;at ${place.name} (${place.lat.toFixed(2)}°, ${place.lon.toFixed(2)}°)`, sample, minutes, signedMinutes)),
  tableRow('Moonrise and moonset azimuths', riseSet.azimuths, degrees, signedDegrees),
  tableRow('Colongitude (every 1.37 days)', colongitude.sample, degrees, signedDegrees),
  tableRow('Lunar eclipses: time of greatest eclipse', eclipses.sample, minutes, signedMinutes),
  tableRow('&nbsp;&nbsp;the same, read as Dynamical Time', eclipses.asDynamical, minutes, signedMinutes),
  '',
  '## Lunar eclipses found and missed',
  '',
  `- The reference has ${eclipses.referenceCount} lunar eclipses (penumbral ones included) in ${span};`,
  `  the almanac lists ${eclipses.found + eclipses.extra.length}, of which ${eclipses.found} match one of them`,
  `  (same event within a day) and ${eclipses.sameKind} are of the same kind.`,
  `- Missed (in the reference, not in the almanac): ${eclipses.missed.length ? eclipses.missed.join(', ') : 'none'}.`,
  `- Listed by the almanac with no counterpart: ${eclipses.extra.length ? eclipses.extra.join(', ') : 'none'}.`,
  `- Of another kind: ${eclipses.kindDisagreements.length ? eclipses.kindDisagreements.join('; ') : 'none'}.`,
  '',
  '## Events left out of the table',
  '',
  `- Phases: ${phases.unmatched} of the almanac's phases had no reference phase of the same kind within 12 hours.`,
  `- Perigees and apogees: ${apsides.unmatched} had no reference counterpart within 2 days.`,
  `- Moonrise and moonset: of ${riseSet.events} times the almanac printed, ${riseSet.nextDayShown} are sets on the one day`,
  '  of a month that has a moonrise but no moonset at the place. There the almanac shows, by',
  '  design, the set that ends the pass begun by that rise, early on the next day; they are',
  `  compared with nothing here. ${riseSet.unmatched} more had no reference event of the same kind`,
  `  within ${kRiseSetMatchMinutes} minutes.`,
  '',
];
lines.push(...explanation(), '');

const temporary = `${options.out}.tmp`;
writeFileSync(temporary, lines.join('\n'));
renameSync(temporary, options.out);
console.log(lines.filter((line) => line.startsWith('|')).join('\n'));
console.log(`wrote ${options.out}`);
