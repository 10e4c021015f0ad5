// The Guide's nightly views.
//
// Glossary terms the pages link to, each to "Definitions/Page n" with n the letter number of its
// initial (the Definitions chapter has one page per letter, and each of these terms must be
// explained on its page): catena, colongitude, crater, crescent, dorsum, earthshine, gibbous,
// lacus, mare, mons, palus, promontorium, ray, rima, rupes, sinus, terminator, vallis.

#include "nightly_views.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>
#include <system_error>

#include "astronomy/colongitude.h"
#include "astronomy/phase.h"
#include "catalogue/catalogue.h"
#include "catalogue/feature_types.h"
#include "catalogue_files.h"
#include "file_output.h"
#include "shell/pstring.h"

namespace cratera {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

// The new Moon of 2000 January 6 opens the lunations averaged over; 235 of them are 19 years.
constexpr double kFirstNewMoonJd = 2451550.26;
constexpr int kAveragedLunations = 235;

// Near the poles the Sun never climbs high, so everything there is always in "low Sun".
constexpr double kMaxFeatureLatitudeDeg = 70.0;
// Beyond the mean limb a feature is seen only at a favourable libration, if at all.
constexpr double kMaxFeatureLongitudeDeg = 90.0;
// Smaller features than this are hard to make out, unless they are on the showpiece list.
constexpr int kMinFeatureKm = 10;

constexpr int kBest100Level = 5;
constexpr int kExceptionalLevel = 6;
constexpr int kFascinatingLevel = 3;

constexpr const char* kGlossaryTerms[] = {
    "catena",  "colongitude", "crater", "crescent", "dorsum",     "earthshine",
    "gibbous", "lacus",       "mare",   "mons",     "palus",      "promontorium",
    "ray",     "rima",        "rupes",  "sinus",    "terminator", "vallis"};

// The degree sign of the pages' single-byte text.
constexpr char kDegree[] = "\xB0";

double Reduced360(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0) r += 360.0;
  return r;
}

// Into (-180, 180].
double SignedLongitude(double degrees) {
  double r = Reduced360(degrees);
  if (r > 180.0) r -= 360.0;
  return r;
}

std::string Whole(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// "12° E", "5° W", "0°".
std::string LongitudeText(double longitudeDeg) {
  const std::string amount = Whole(std::fabs(longitudeDeg)) + kDegree;
  if (amount == std::string("0") + kDegree) return amount;
  return amount + (longitudeDeg > 0 ? " E" : " W");
}

std::string LatitudeText(double latitudeDeg) {
  const std::string amount = Whole(std::fabs(latitudeDeg)) + kDegree;
  if (amount == std::string("0") + kDegree) return amount;
  return amount + (latitudeDeg > 0 ? " N" : " S");
}

std::string_view NameOf(const FeatureRecord& record) {
  return PStringText(record.name.data());
}

// A lettered satellite crater ("Repsold C"): named after its neighbour, seldom a sight of its own.
bool IsLetteredCrater(const FeatureRecord& record) {
  const std::string_view name = NameOf(record);
  return record.featureType == kCrater && name.size() > 2 && name[name.size() - 2] == ' ' &&
         name.back() >= 'A' && name.back() <= 'Z';
}

// Lower is more interesting; -1: not a candidate at all.
int InterestRank(const FeatureRecord& record) {
  switch (record.interestLevel) {
    case kBest100Level:
    case 7:
    case 8:
      return 0;
    case kExceptionalLevel:
      return IsLetteredCrater(record) ? 2 : 1;
    case kFascinatingLevel:
      return 2;
    default:
      return -1;
  }
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Writes glossary links, each term linked at its first use on a page only.
class PageWriter {
 public:
  std::string& text() { return text_; }

  // The term itself, linked to its glossary page the first time.
  std::string Term(std::string_view term) { return Term(term, term); }
  // `shown` linked to the glossary page of `term` the first time `term` is used.
  std::string Term(std::string_view term, std::string_view shown) {
    if (!linked_.insert(std::string(term)).second || term.empty()) return std::string(shown);
    const int letter = std::toupper(static_cast<unsigned char>(term.front())) - 'A' + 1;
    return "<A HREF=\"../../Definitions/Page " + std::to_string(letter) + "\">" +
           std::string(shown) + "</A>";
  }

 private:
  std::string text_;
  std::set<std::string> linked_;
};

std::string PhaseName(int day) {
  std::string name(phaseNameForAge(day));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Where and when to look, for the age.
std::string WhereToLook(PageWriter& page, int day) {
  if (day <= 2)
    return "The Moon is a thin " + page.Term("crescent") +
           " low in the west after sunset; look soon after dark, before it sets. The faint glow "
           "on the rest of the disc is " +
           page.Term("earthshine") + ", sunlight reflected from the Earth.";
  if (day <= 5)
    return "A " + page.Term("crescent") +
           " in the western sky at dusk, setting a few hours after the Sun. " +
           page.Term("earthshine", "Earthshine") + " still shows the unlit part of the disc.";
  if (day <= 8)
    return "Near first quarter the Moon is well up at sunset and sets around midnight, so the "
           "whole evening is available.";
  if (day <= 12)
    return "A waxing " + page.Term("gibbous") +
           " Moon, in the sky from the afternoon until after midnight: the evening is the time "
           "to look.";
  if (day <= 16)
    return "Near full the Moon rises around sunset and is up all night. Shadows vanish from "
           "the middle of the disc, and the bright " +
           page.Term("ray", "rays") +
           " of young craters such as Tycho and Copernicus take over; the low Sun is found only "
           "near the limb.";
  if (day <= 20)
    return "A waning " + page.Term("gibbous") +
           " Moon, rising a few hours after sunset: it is best seen late in the night.";
  if (day <= 23) return "Near last quarter the Moon rises around midnight and is highest at dawn.";
  return "A waning " + page.Term("crescent") +
         " that rises in the early hours: look low in the east before dawn. " +
         page.Term("earthshine", "Earthshine") + " shows the unlit part of the disc.";
}

std::string TerminatorParagraph(PageWriter& page, const NightlySky& sky) {
  std::string text = "The Sun's " + page.Term("colongitude") + " is about " +
                     Whole(sky.colongitudeDeg) + kDegree + ". ";
  const bool morningSeen = std::fabs(sky.morningTerminatorDeg) <= 90.0;
  const bool eveningSeen = std::fabs(sky.eveningTerminatorDeg) <= 90.0;
  if (morningSeen) {
    text += "The morning " + page.Term("terminator") +
            ", the line where the Sun is rising, runs near " +
            LongitudeText(sky.morningTerminatorDeg) + " longitude";
    text += eveningSeen ? "; the evening terminator lies near " +
                              LongitudeText(sky.eveningTerminatorDeg) + "."
                        : ".";
  } else {
    text += "The Sun is rising at " + LongitudeText(sky.morningTerminatorDeg) +
            " longitude, on the far side; the evening " + page.Term("terminator") +
            ", where it is setting, runs near " + LongitudeText(sky.eveningTerminatorDeg) + ".";
  }
  return text;
}

std::string SizeText(const FeatureRecord& record, bool linear) {
  return std::to_string(record.diameterKm) + (linear ? " km long" : " km across");
}

// What the feature is, with its glossary link: "a crater 93 km across".
std::string WhatItIs(PageWriter& page, const FeatureRecord& record) {
  const std::string_view name = NameOf(record);
  switch (record.featureType) {
    case kCrater:
      return "a " + page.Term("crater") + " " + SizeText(record, false);
    case kMare:
      if (StartsWith(name, "Oceanus"))
        return "the great lava plain of the west, " + SizeText(record, false) + ", a " +
               page.Term("mare") + " in all but name";
      return "a " + page.Term("mare") + ", a plain of dark lava " + SizeText(record, false);
    case kLacus:
      return "a small lava plain (" + page.Term("lacus") + ") " + SizeText(record, false);
    case kSinus:
      return "a bay (" + page.Term("sinus") + ") of lava " + SizeText(record, false);
    case kMons:
      if (StartsWith(name, "Montes"))
        return "a mountain range (" + page.Term("mons", "montes") + ") " + SizeText(record, true);
      return "a mountain (" + page.Term("mons") + ") " + SizeText(record, false);
    case kVallis:
      return "a valley (" + page.Term("vallis") + ") " + SizeText(record, true);
    case kPromontorium:
      return "a headland (" + page.Term("promontorium") + ") " + SizeText(record, false);
    case kRupes:
      return "a scarp (" + page.Term("rupes") + ") " + SizeText(record, true);
    case kCatena:
      return "a chain of craters (" + page.Term("catena") + ") " + SizeText(record, true);
    case kDorsum:
      return "a wrinkle ridge (" + page.Term("dorsum") + ") " + SizeText(record, true);
    case kRima:
      if (StartsWith(name, "Rimae"))
        return "a group of rilles (" + page.Term("rima", "rimae") + ") " + SizeText(record, true);
      return "a rille (" + page.Term("rima") + ") " + SizeText(record, true);
    default:
      if (StartsWith(name, "Palus"))
        return "a marsh (" + page.Term("palus") + "), a plain of lava " + SizeText(record, false);
      return "a feature " + SizeText(record, false);
  }
}

std::string LavaPlainSentence(const std::string& sun) {
  return sun +
         ", low enough for the gentle ridges and domes of the lava to cast shadows; under a "
         "high Sun they vanish.";
}

// What the low Sun shows there.
std::string WhatToLookFor(const FeatureRecord& record, double altitude, bool evening) {
  const std::string sun = "The Sun stands " +
                          (altitude < 0.5 ? std::string("less than 1") : Whole(altitude)) +
                          kDegree + " above the horizon there";
  const char* sunSide = evening ? "western" : "eastern";
  const char* farSide = evening ? "eastern" : "western";
  switch (record.featureType) {
    case kCrater:
      if (altitude < 4.0)
        return sun + (evening ? " and is about to set: shadow is filling the floor, and the "
                                "rim still catches the last light."
                              : " and has only just risen: most of the floor is still in "
                                "shadow, and the sunlit rim stands out against the dark.");
      if (altitude < 8.0)
        return sun + ": the " + sunSide + " rim throws a long shadow across the floor, and the " +
               farSide + " inner wall is brightly lit.";
      return sun +
             ": the shadows are shortening, yet the rim and any central peaks still "
             "stand out in relief.";
    case kMare:
    case kLacus:
    case kSinus:
      return LavaPlainSentence(sun);
    case kMons:
      if (StartsWith(NameOf(record), "Mons "))
        return sun + ": the mountain throws a long, pointed shadow towards the " +
               (evening ? "east." : "west.");
      return sun + ": the peaks throw long, pointed shadows towards the " +
             (evening ? "east." : "west.");
    case kVallis:
      return sun + ": shadow fills the valley and outlines its walls.";
    case kPromontorium:
      return sun + ": its shadow falls across the plain to the " + (evening ? "east." : "west.");
    case kRupes:
      return sun +
             ": a scarp that faces the Sun shows as a bright line, one that faces away "
             "as a dark line of shadow.";
    case kCatena:
      return sun + ": the craters of the chain show as a row of shadowed pits.";
    case kDorsum:
      return sun +
             ". Wrinkle ridges are so low that they can be seen only in a light as "
             "grazing as this.";
    case kRima:
      return sun + ": a rille shows as a thin dark line of shadow.";
    default:
      if (StartsWith(NameOf(record), "Palus")) return LavaPlainSentence(sun);
      return sun + ", low enough for its relief to cast shadows.";
  }
}

std::string FeatureParagraph(PageWriter& page, const NightlyFeature& chosen) {
  const FeatureRecord& record = *chosen.record;
  std::string text = "<P><B>" + std::string(NameOf(record)) + "</B>, " + WhatItIs(page, record) +
                     " (" + LatitudeText(record.latitude) + ", " + LongitudeText(record.longitude) +
                     "). ";
  text += WhatToLookFor(record, chosen.sunAltitudeDeg, chosen.evening);
  text += "\r\n";
  return text;
}

std::string Heading(const NightlySky& sky, int pageNumber, int pageCount) {
  std::string title = "Day " + std::to_string(sky.day);
  std::string text = "<TITLE>" + title + "</TITLE>\r\n<BODY>\r\n";
  text += "<CENTER><FONT SIZE=3><B>" + title + ": " + PhaseName(sky.day) + "</B></FONT>";
  if (pageCount > 1)
    text += "<BR>Page " + std::to_string(pageNumber) + " of " + std::to_string(pageCount);
  text += "</CENTER>\r\n";
  return text;
}

}  // namespace

double MorningTerminatorLongitude(double colongitudeDeg) {
  return SignedLongitude(-colongitudeDeg);
}

double SunAltitudeDeg(double colongitudeDeg, double sunLatitudeDeg, double latitudeDeg,
                      double longitudeDeg) {
  const double b0 = sunLatitudeDeg * kRadiansPerDegree;
  const double phi = latitudeDeg * kRadiansPerDegree;
  const double hourAngle = (colongitudeDeg + longitudeDeg) * kRadiansPerDegree;
  const double s =
      std::sin(b0) * std::sin(phi) + std::cos(b0) * std::cos(phi) * std::sin(hourAngle);
  return std::asin(std::clamp(s, -1.0, 1.0)) * kDegreesPerRadian;
}

NightlySky MeanNightlySky(int day) {
  // Colongitudes are averaged as directions, so that 359° and 1° make 0°, not 180°.
  double sumSin = 0, sumCos = 0, sumFraction = 0;
  const double firstK = lunationAt(kFirstNewMoonJd);
  for (int i = 0; i < kAveragedLunations; ++i) {
    const double jd = phaseTimesOfLunation(firstK + i).newMoon + day;
    const double c = computeColongitude(jd) * kRadiansPerDegree;
    sumSin += std::sin(c);
    sumCos += std::cos(c);
    sumFraction += computePhaseInfo(jd).illuminatedFraction;
  }
  NightlySky sky;
  sky.day = day;
  sky.colongitudeDeg = Reduced360(std::atan2(sumSin, sumCos) * kDegreesPerRadian);
  sky.illuminatedFraction = sumFraction / kAveragedLunations;
  sky.morningTerminatorDeg = MorningTerminatorLongitude(sky.colongitudeDeg);
  sky.eveningTerminatorDeg = SignedLongitude(sky.morningTerminatorDeg + 180.0);
  return sky;
}

std::vector<NightlyFeature> ChooseNightlyFeatures(std::span<const FeatureRecord> records,
                                                  const NightlySky& sky, std::size_t maxCount) {
  struct Candidate {
    NightlyFeature feature;
    int rank;
  };
  std::vector<Candidate> candidates;
  for (const FeatureRecord& record : records) {
    const int rank = InterestRank(record);
    if (rank < 0 || record.featureType == kLandingSite) continue;
    if (std::fabs(record.latitude) > kMaxFeatureLatitudeDeg ||
        std::fabs(record.longitude) > kMaxFeatureLongitudeDeg)
      continue;
    if (record.diameterKm < (rank == 0 ? 1 : kMinFeatureKm)) continue;
    const double altitude =
        SunAltitudeDeg(sky.colongitudeDeg, 0.0, record.latitude, record.longitude);
    if (altitude < kLowSunMinDeg || altitude > kLowSunMaxDeg) continue;
    // Morning while the Sun climbs (local time before noon), evening while it sinks.
    const double sinceSunrise = Reduced360(sky.colongitudeDeg + record.longitude);
    candidates.push_back({NightlyFeature{&record, altitude, sinceSunrise > 90.0}, rank});
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) {
                     if (a.rank != b.rank) return a.rank < b.rank;
                     if (a.feature.record->diameterKm != b.feature.record->diameterKm)
                       return a.feature.record->diameterKm > b.feature.record->diameterKm;
                     return NameOf(*a.feature.record) < NameOf(*b.feature.record);
                   });
  if (candidates.size() > maxCount) candidates.resize(maxCount);
  std::vector<NightlyFeature> chosen;
  for (const Candidate& c : candidates) chosen.push_back(c.feature);
  std::stable_sort(chosen.begin(), chosen.end(),
                   [](const NightlyFeature& a, const NightlyFeature& b) {
                     return a.record->latitude > b.record->latitude;
                   });
  return chosen;
}

std::vector<std::string> NightlyViewPages(const NightlySky& sky,
                                          const std::vector<NightlyFeature>& features) {
  const std::size_t perPage = kFeaturesPerNightlyPage;
  const int pageCount = features.size() > perPage ? 2 : 1;
  std::vector<std::string> pages;

  PageWriter first;
  std::string& text = first.text();
  text = Heading(sky, 1, pageCount);
  text += "<P ALIGN=CENTER><IMG SRC=\"Moon.jpg\" ALIGN=\"BOTTOM\"></P>\r\n";
  text += "<P>The Moon is " + std::to_string(sky.day) + (sky.day == 1 ? " day" : " days") +
          " old, " + (sky.day < 15 ? "waxing" : "waning") + ", and " +
          Whole(sky.illuminatedFraction * 100.0) + "% of the disc we see is lit. " +
          WhereToLook(first, sky.day) + "\r\n";
  text += "<P>" + TerminatorParagraph(first, sky) +
          " Features near the terminator are seen under a low Sun, with long shadows that "
          "show their relief; away from it the light falls from high above and the same "
          "ground looks flat.\r\n";
  if (features.empty()) {
    text +=
        "<P>No showpiece lies in low Sun tonight: look instead at the contrasts of the "
        "bright highlands and the dark plains.\r\n";
  } else {
    text += "<P><B>In low Sun tonight</B>, from north to south:\r\n";
  }
  const std::size_t onFirst = std::min(features.size(), perPage);
  for (std::size_t i = 0; i < onFirst; ++i) text += FeatureParagraph(first, features[i]);
  const std::string closing =
      "<P><I>The Sun's place varies by a few degrees from month to month, and libration tilts "
      "the Moon towards us and away, so a feature listed here may be at its best a night "
      "earlier or later.</I>\r\n</BODY>\r\n";
  text += pageCount == 1 ? closing : "<P><I>More on the next page.</I>\r\n</BODY>\r\n";
  pages.push_back(text);

  if (pageCount == 2) {
    PageWriter second;
    std::string& more = second.text();
    more = Heading(sky, 2, pageCount);
    more += "<P><B>More in low Sun tonight</B>, from north to south:\r\n";
    for (std::size_t i = onFirst; i < features.size(); ++i)
      more += FeatureParagraph(second, features[i]);
    more += closing;
    pages.push_back(more);
  }
  return pages;
}

std::span<const char* const> NightlyGlossaryTerms() {
  return kGlossaryTerms;
}

std::filesystem::path NightlyViewFolder(const std::filesystem::path& out, int day) {
  return out / "Guide" / "Nightly Views" / ("Day " + std::to_string(day));
}

bool BuildNightlyViews(const std::filesystem::path& out, std::string& error) {
  Catalogue catalogue;
  if (LoadCatalogueData(catalogue, out) != 0 || catalogue.empty()) {
    error = "the nightly views need the catalogue in " + (out / "Datafiles").string();
    return false;
  }
  for (int day = kFirstNightlyDay; day <= kLastNightlyDay; ++day) {
    const NightlySky sky = MeanNightlySky(day);
    const std::vector<std::string> pages =
        NightlyViewPages(sky, ChooseNightlyFeatures(catalogue.records(), sky, kMaxNightlyFeatures));
    const std::filesystem::path folder = NightlyViewFolder(out, day);
    std::error_code status;
    std::filesystem::create_directories(folder, status);
    if (status) {
      error = "cannot create " + folder.string() + ": " + status.message();
      return false;
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
      std::vector<uint8_t> enciphered;
      const std::filesystem::path path = folder / ("Page " + std::to_string(i + 1));
      if (!EncipherPadded(pages[i], enciphered)) {
        error = "cannot encipher " + path.string();
        return false;
      }
      if (!WriteFileAtomically(
              path, {reinterpret_cast<const char*>(enciphered.data()), enciphered.size()}, error))
        return false;
    }
    // A page an earlier build wrote beyond today's count would be counted as part of the day.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(folder, status)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("Page ", 0) != 0) continue;
      const std::string number = name.substr(5);
      if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos ||
          number.size() > 3)
        continue;
      if (static_cast<std::size_t>(std::stoi(number)) > pages.size()) stale.push_back(entry.path());
    }
    for (const auto& path : stale) std::filesystem::remove(path, status);
  }
  return true;
}

}  // namespace cratera
