#include "astronomy/apsides.h"

#include <cmath>
#include <cstddef>

#include "astronomy/apsides_tables.h"
#include "astronomy/moment.h"

namespace cratera {
namespace {

using apsis_tables::ApsisTerm;

constexpr double kToRad = 0.017453292519943295;  // π/180
constexpr double kEarthRadiusKm = 6378.14;       // Meeus, Astronomical Algorithms, ch. 50

enum class ApsisKind { kPerigee, kApogee, kNeither };

ApsisKind kindOf(double k) {
  const double fraction = k - std::floor(k);
  if (fraction > 0.499 && fraction < 0.501) return ApsisKind::kApogee;
  if (fraction > 0.999 || fraction < 0.001) return ApsisKind::kPerigee;
  return ApsisKind::kNeither;
}

// The arguments of passage k (step 3 of the method), in radians, and T.
struct ApsisArguments {
  double k, t, d, m, f;
};

double reduce360(double x) {
  return x - 360.0 * std::floor(x / 360.0);
}

ApsisArguments argumentsOf(double k) {
  const double t = k / 1325.55;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;
  return {
      k, t,
      reduce360(171.9179 + 335.9106046 * k - 0.0100383 * t2 - 0.00001156 * t3 + 0.000000055 * t4) *
          kToRad,
      reduce360(347.3477 + 27.1577721 * k - 0.000813 * t2 - 0.000001 * t3) * kToRad,
      reduce360(316.6109 + 364.5287911 * k - 0.0125053 * t2 - 0.0000148 * t3) * kToRad};
}

template <std::size_t N>
double sumSines(const std::array<ApsisTerm, N>& table, const ApsisArguments& a) {
  double sum = 0;
  for (const ApsisTerm& term : table) {
    sum += (term.coefficient + a.t * term.tCoefficient) *
           std::sin(term.d * a.d + term.m * a.m + term.f * a.f);
  }
  return sum;
}

template <std::size_t N>
double sumCosines(const std::array<ApsisTerm, N>& table, const ApsisArguments& a) {
  double sum = 0;
  for (const ApsisTerm& term : table) {
    sum += (term.coefficient + a.t * term.tCoefficient) *
           std::cos(term.d * a.d + term.m * a.m + term.f * a.f);
  }
  return sum;
}

// Julian date of the mean passage k (Meeus 50.1), T = k/1325.55.
double meanPassage(double k, double t) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;
  return 2451534.6698 + 27.55454989 * k - 0.0006691 * t2 - 0.000001098 * t3 + 0.0000000052 * t4;
}

// Julian date of the passage: the mean passage plus the periodic terms of its table.
double passageTime(const ApsisArguments& a, bool apogee) {
  return meanPassage(a.k, a.t) + (apogee ? sumSines(apsis_tables::kApogeeTime, a)
                                         : sumSines(apsis_tables::kPerigeeTime, a));
}

double passageDistanceKm(const ApsisArguments& a, bool apogee) {
  const double parallaxArcsec = apogee ? sumCosines(apsis_tables::kApogeeParallax, a)
                                       : sumCosines(apsis_tables::kPerigeeParallax, a);
  return kEarthRadiusKm / std::sin(parallaxArcsec / 3600.0 * kToRad);
}

// The most a passage can fall after its mean time: the sum of the time table's amplitudes at T.
// The perigee table's sum (about 2.9 days) also bounds the apogee's (about 0.7 day).
template <std::size_t N>
double largestCorrection(const std::array<ApsisTerm, N>& table, double t) {
  double sum = 0;
  for (const ApsisTerm& term : table) sum += std::fabs(term.coefficient + t * term.tCoefficient);
  return sum;
}

bool monthAfter(const CalendarDate& date, int year, int month) {
  return date.year > year || (date.year == year && date.month > month);
}

bool monthBefore(const CalendarDate& date, int year, int month) {
  return date.year < year || (date.year == year && date.month < month);
}

}  // namespace

ApsisEvent apsisPassage(double k) {
  const ApsisKind kind = kindOf(k);
  if (kind == ApsisKind::kNeither) return {};  // not a passage number: an empty slot
  const bool apogee = kind == ApsisKind::kApogee;
  const ApsisArguments a = argumentsOf(k);
  ApsisEvent event;
  event.jd = passageTime(a, apogee);
  event.apogeeFlag = apogee ? 1.0 : 0.0;
  event.distanceKm = passageDistanceKm(a, apogee);
  return event;
}

MonthApsides fillMonthApsides(int year, int month) {
  MonthApsides slots{};
  std::size_t used = 0;
  double k = std::floor((year - 1999.97) * 13.2555);
  // The search walks from the year's first perigee. Passages that cannot reach the
  // month even at their mean time plus the largest possible correction are skipped without
  // evaluating their series; they would not have been listed (nor stopped the walk) anyway.
  // Both walks are bounded (a year holds about 27 passages) so that absurd years cannot hang.
  constexpr int kMaxSteps = 64;
  for (int step = 0; step < kMaxSteps; ++step) {
    const double t = k / 1325.55;
    const double latest = meanPassage(k, t) + largestCorrection(apsis_tables::kPerigeeTime, t);
    if (!monthBefore(calendarFromJulian(latest), year, month)) break;
    k += 0.5;
  }
  for (int step = 0; step < kMaxSteps; ++step, k += 0.5) {
    const bool perigee = (k - std::floor(k)) < 0.25;
    const ApsisArguments a = argumentsOf(k);
    const double jd = passageTime(a, !perigee);
    const CalendarDate date = calendarFromJulian(jd);
    if (monthAfter(date, year, month)) break;
    if (date.year == year && date.month == month && used < slots.size()) {
      ApsisEvent& event = slots[used++];
      event.jd = jd;
      event.apogeeFlag = perigee ? 0.0 : 1.0;
      event.distanceKm = passageDistanceKm(a, !perigee);
      event.isPerigee = perigee ? 1 : 0;
    }
  }
  return slots;
}

}  // namespace cratera
