// The display filter: the automatic longitude range, each step of the filter test (visible side,
// longitude and latitude ranges, type, the crater size band, the name range), the displayed list
// with and without a user subset, AddToDisplayList, and FindFeature in its modes.

#include "catalogue/display_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/catalogue_test_support.h"
#include "support/filter_fixtures.h"
#include "catalogue/feature_types.h"
#include "shell/beep.h"

namespace cratera {
namespace {

using testing::BufferFrom;
using testing::RecordingSink;

using test_support::CatalogueLine;
using test_support::Feature;
using test_support::NameOf;
using test_support::OpenSubset;

// A catalogue of the features in the given order (no sort: the tests choose the table order),
// with the alternate names handed to the flagged features in order.
void Fill(Catalogue& catalogue, const std::vector<Feature>& features,
          const std::vector<std::string>& alternateNames = {}) {
  std::string text;
  for (const Feature& f : features) text += CatalogueLine(f);
  // A failed assertion here ends only Fill, not the calling test, so the test goes on with
  // whatever the reader accepted and then fails on its own expectations.
  ASSERT_EQ(ReadCatalogueText(catalogue, text), 0);
  // The count check catches lines that the reader dropped or merged, which the return code alone
  // would not show.
  ASSERT_EQ(catalogue.count(), static_cast<int>(features.size()));
  std::string alternates = "#";
  // Each alternate name ends with CR LF. The names are handed out in order to the features whose
  // flag is set, so the order of this vector must match the order of the flagged features.
  for (const std::string& name : alternateNames) alternates += name + "\r\n";
  ReadAlternateNames(catalogue, BufferFrom(alternates));
}

// Turns a span of record pointers into their names, keeping the order, so that whole lists compare
// with one EXPECT_EQ and a failure prints readable names.
std::vector<std::string> Names(std::span<const FeatureRecord* const> records) {
  std::vector<std::string> names;
  for (const FeatureRecord* record : records) names.push_back(NameOf(record));
  return names;
}

// Adds up the count of each call rather than the number of calls, so one beep(2) counts as two.
class CountingBeeps final : public BeepSink {
 public:
  void beep(int count) override { beeps += count; }
  int beeps = 0;
};

// The members are built in declaration order. filter_ must stay declared after catalogue_, subset_
// and options_ because its constructor is handed all three.
class FilterFixture : public ::testing::Test {
 protected:
  // The tests change subset_ and options_ after construction and expect the filter to act on those
  // changes. Building the filter once here is therefore enough for every test.
  FilterFixture() : subset_(OpenSubset()), filter_(catalogue_, subset_, options_) {}

  // A linear search over the catalogue that returns the first record with that exact name. On a
  // miss it records a non-fatal failure and returns nullptr, so the test keeps running.
  const FeatureRecord* Record(std::string_view name) const {
    for (const FeatureRecord& record : catalogue_.records())
      if (NameOf(&record) == name) return &record;
    ADD_FAILURE() << "no record " << name;
    return nullptr;
  }

  Catalogue catalogue_;
  UserSubset subset_;
  DisplayOptions options_{};
  DisplayFilter filter_;
};

// ---- The automatic longitude range ----

struct RangeCase {
  const char* name;
  // Colongitude in degrees. The cases include values below 0 and above 360 to check that they fold
  // into one turn.
  double colongitude;
  float min, max;
};

// Test names and failure messages show the case's name, not its bytes.
void PrintTo(const RangeCase& c, std::ostream* out) {
  *out << c.name;
}

class AutomaticRange : public ::testing::TestWithParam<RangeCase> {};

// A tolerance is used because the range comes back as floats computed from a double.
TEST_P(AutomaticRange, ShowsTheSunlitSide) {
  const RangeCase& c = GetParam();
  const LongitudeRange range = AutomaticLongitudeRange(c.colongitude);
  EXPECT_NEAR(range.min, c.min, 1e-4);
  EXPECT_NEAR(range.max, c.max, 1e-4);
}

// Worked from the cases: at colongitude 0 the range is 0..90, and each further degree pushes the
// west bound out by one, so 45 gives -45..90 and 90 gives -90..90. From 180 the east bound falls:
// 180 gives -90..0 and 200 gives -90..-20. At 270 the range is the empty -90..-90, and 300 gives
// 60..90. Both -60 and 300 give 60..90, and 405 matches 45, so the input folds modulo 360. The
// name generator makes each case name the test name, so the names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Colongitudes, AutomaticRange,
                         ::testing::Values(RangeCase{"sunrise_at_0", 0, 0, 90},
                                           RangeCase{"morning_45", 45, -45, 90},
                                           RangeCase{"full_90", 90, -90, 90},
                                           RangeCase{"evening_at_0", 180, -90, 0},
                                           RangeCase{"evening_200", 200, -90, -20},
                                           RangeCase{"all_night_270", 270, -90, -90},
                                           RangeCase{"morning_300", 300, 60, 90},
                                           RangeCase{"negative_folds", -60, 60, 90},
                                           RangeCase{"beyond_360_folds", 360 + 45, -45, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilterFixture, RefilterFollowsTheTerminatorOnlyWhenAutomatic) {
  // The second field of a Feature is the latitude and the third is the longitude, so East lies at
  // longitude +40 and West at -40.
  Fill(catalogue_, {{"East", 0, 40}, {"West", 0, -40}});
  options_.longitudeAutomatic = 1;
  // While automatic, Refilter recomputes the longitude range from the colongitude. At 0 the range
  // is 0..90, which holds East at 40 but not West. At 180 it is -90..0, which holds only West.
  filter_.Refilter(0);  // morning: the east is lit
  EXPECT_EQ(Names(filter_.displayed()), std::vector<std::string>{"East"});
  filter_.Refilter(180);  // evening: the west is lit
  EXPECT_EQ(Names(filter_.displayed()), std::vector<std::string>{"West"});

  // Back in manual mode the subset's own -90..90 range is used and the colongitude passed to
  // Refilter no longer matters, so both features show.
  options_.longitudeAutomatic = 0;
  subset_.longitudeMin = -90;
  subset_.longitudeMax = 90;
  filter_.Refilter(0);
  EXPECT_EQ(filter_.displayedCount(), 2);
}

// ---- The crater size band ----

struct SizeCase {
  const char* name;
  // Each bound has its own switch, so a bound value is ignored unless its flag is set.
  bool aboveOn;
  float above;
  bool belowOn;
  float below;
  std::vector<int> passing;  // of craters of 5, 10, 20, 40 and 50 km
};

void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << c.name;
}

class SizeBand : public FilterFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(SizeBand, KeepsTheCratersOfTheBand) {
  const SizeCase& c = GetParam();
  std::vector<Feature> features;
  // Each crater is named after its size (C5 to C50), so the expected list can be rebuilt from the
  // case's sizes.
  for (const int size : {5, 10, 20, 40, 50})
    features.push_back({"C" + std::to_string(size), 0, 0, size, kCrater});
  features.push_back({"Mons", 0, 0, 2, kMons});  // never size-filtered
  Fill(catalogue_, features);
  subset_.sizeAboveOn = c.aboveOn;
  subset_.sizeAbove = c.above;
  subset_.sizeBelowOn = c.belowOn;
  subset_.sizeBelow = c.below;
  // kDropUserSubset filters the whole catalogue. The displayed list keeps table order, which is
  // why Mons, filled last, always comes last.
  ASSERT_EQ(filter_.RebuildDisplayList(kDropUserSubset), 0);
  std::vector<std::string> want;
  for (const int size : c.passing) want.push_back("C" + std::to_string(size));
  want.push_back("Mons");
  EXPECT_EQ(Names(filter_.displayed()), want);
}

// The bounds are strict: "above 40" keeps only 50, and 40 itself drops out; "below 10" keeps only
// 5. When the above bound exceeds the below bound (40 and 10), the band is read as outside,
// keeping under 10 or over 40. When it is smaller (10 and 40), only sizes strictly between pass,
// which leaves 20. Equal bounds of 20 pass nothing, not even the 20 km crater.
INSTANTIATE_TEST_SUITE_P(
    Bounds, SizeBand,
    ::testing::Values(SizeCase{"no_bounds", false, 40, false, 10, {5, 10, 20, 40, 50}},
                      SizeCase{"above_only_strict", true, 40, false, 10, {50}},
                      SizeCase{"below_only_strict", false, 40, true, 10, {5}},
                      SizeCase{"outside_band_40_10", true, 40, true, 10, {5, 50}},
                      SizeCase{"within_band_10_40", true, 10, true, 40, {20}},
                      SizeCase{"equal_bounds_nothing", true, 20, true, 20, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The other steps of the filter ----

struct StepCase {
  const char* name;
  Feature feature;
  // The setter receives the subset, the options and the filter, so a case can change any of them,
  // including the filter's visible side. A null setter leaves the defaults in place.
  std::function<void(UserSubset&, DisplayOptions&, DisplayFilter&)> set;
  bool passes;
};

void PrintTo(const StepCase& c, std::ostream* out) {
  *out << c.name;
}

class FilterStep : public FilterFixture, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FilterStep, DecidesAsExpected) {
  const StepCase& c = GetParam();
  Fill(catalogue_, {c.feature});
  if (c.set) c.set(subset_, options_, filter_);
  // PassesFilter is called on the single record directly, so no display list is built and no
  // list-changed message is involved.
  EXPECT_EQ(filter_.PassesFilter(catalogue_.records()[0]), c.passes);
}

void Longitudes(UserSubset& s, float min, float max) {
  s.longitudeMin = min;
  s.longitudeMax = max;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FilterStep,
    ::testing::Values(
        // The visible side: −100 < longitude < 100, the other way on the far side. The ranges
        // are opened wide so that only the side decides.
        StepCase{"near_side_99_9",
                 {"A", 0, 99.9f},
                 [](UserSubset& s, auto&, auto&) { Longitudes(s, -180, 180); },
                 true},
        StepCase{"near_side_100_excluded",
                 {"A", 0, 100},
                 [](UserSubset& s, auto&, auto&) { Longitudes(s, -180, 180); },
                 false},
        StepCase{"near_side_minus_100_excluded",
                 {"A", 0, -100},
                 [](UserSubset& s, auto&, auto&) { Longitudes(s, -180, 180); },
                 false},
        StepCase{"far_side_takes_150",
                 {"A", 0, 150},
                 [](UserSubset& s, auto&, DisplayFilter& f) {
                   Longitudes(s, -180, 180);
                   // Switching to the far side reverses the side test, so 150 passes and 0 fails.
                   f.visibleSide().SetNearSide(false);
                 },
                 true},
        StepCase{"far_side_refuses_0",
                 {"A", 0, 0},
                 [](UserSubset& s, auto&, DisplayFilter& f) {
                   Longitudes(s, -180, 180);
                   f.visibleSide().SetNearSide(false);
                 },
                 false},
        // Longitude bounds are inclusive.
        StepCase{"longitude_at_min",
                 {"A", 0, -20},
                 [](UserSubset& s, auto&, auto&) { Longitudes(s, -20, 30); },
                 true},
        StepCase{"longitude_at_max",
                 {"A", 0, 30},
                 [](UserSubset& s, auto&, auto&) { Longitudes(s, -20, 30); },
                 true},
        StepCase{"longitude_beyond",
                 {"A", 0, 30.5f},
                 [](UserSubset& s, auto&, auto&) { Longitudes(s, -20, 30); },
                 false},
        // A manual range that is empty shows the whole disc; an automatic one is taken as it is.
        StepCase{"manual_empty_range_is_whole_disc",
                 {"A", 0, 80},
                 [](UserSubset& s, auto&, auto&) { Longitudes(s, 10, 10); },
                 true},
        StepCase{"automatic_range_as_is",
                 {"A", 0, 80},
                 [](UserSubset& s, DisplayOptions& o, auto&) {
                   // Refilter is never called, so PassesFilter takes the subset's -90..-90 as the
                   // range. Because the mode is automatic, that empty range is not widened to the
                   // whole disc and longitude 80 fails, unlike the manual 10..10 case above.
                   o.longitudeAutomatic = 1;
                   Longitudes(s, -90, -90);
                 },
                 false},
        // Latitudes only when the range is on, inclusive.
        StepCase{"latitude_range_off",
                 {"A", 50, 0},
                 [](UserSubset& s, auto&, auto&) {
                   // latitudeRangeOn is left off, so latitude 50 passes even though it lies
                   // outside -10..10.
                   s.latitudeMin = -10;
                   s.latitudeMax = 10;
                 },
                 true},
        StepCase{"latitude_outside",
                 {"A", 50, 0},
                 [](UserSubset& s, auto&, auto&) {
                   s.latitudeRangeOn = 1;
                   s.latitudeMin = -10;
                   s.latitudeMax = 10;
                 },
                 false},
        StepCase{"latitude_at_bound",
                 {"A", -10, 0},
                 [](UserSubset& s, auto&, auto&) {
                   s.latitudeRangeOn = 1;
                   s.latitudeMin = -10;
                   s.latitudeMax = 10;
                 },
                 true},
        // The type must show an outline, a label or a mark.
        StepCase{"type_shows_nothing",
                 {"A", 0, 0, 10, kVallis},
                 [](UserSubset& s, auto&, auto&) { s.typeAttributes[kVallis] = TypeAttributes{}; },
                 false},
        StepCase{"type_shows_mark_only",
                 {"A", 0, 0, 10, kVallis},
                 [](UserSubset& s, auto&, auto&) {
                   // TypeAttributes{} turns every display attribute off. A nonzero markKind alone
                   // is enough for the type to pass.
                   s.typeAttributes[kVallis] = TypeAttributes{};
                   s.typeAttributes[kVallis].markKind = 3;
                 },
                 true},
        StepCase{"type_shows_outline_only",
                 {"A", 0, 0, 10, kVallis},
                 [](UserSubset& s, auto&, auto&) {
                   s.typeAttributes[kVallis] = TypeAttributes{};
                   // A nonzero showSize alone counts as showing an outline.
                   s.typeAttributes[kVallis].showSize = 1;
                 },
                 true},
        StepCase{"other_type_hidden_does_not_matter",
                 {"A", 0, 0, 10, kVallis},
                 [](UserSubset& s, auto&, auto&) { s.typeAttributes[kCrater] = TypeAttributes{}; },
                 true},
        // The first letter of the name, compared as bytes without regard to case, bounds included.
        StepCase{"name_range_off",
                 {"Zeno", 0, 0},
                 [](UserSubset& s, auto&, auto&) {
                   // nameRangeOn stays off, so Zeno passes even though Z lies beyond A..C.
                   test_support::SetNameBound(s.nameFrom, "A");
                   test_support::SetNameBound(s.nameTo, "C");
                 },
                 true},
        StepCase{"name_at_first_bound",
                 {"Agrippa", 0, 0},
                 [](UserSubset& s, auto&, auto&) {
                   s.nameRangeOn = 1;
                   test_support::SetNameBound(s.nameFrom, "A");
                   test_support::SetNameBound(s.nameTo, "C");
                 },
                 true},
        StepCase{"name_at_last_bound",
                 {"Cyrillus", 0, 0},
                 [](UserSubset& s, auto&, auto&) {
                   s.nameRangeOn = 1;
                   test_support::SetNameBound(s.nameFrom, "A");
                   test_support::SetNameBound(s.nameTo, "C");
                 },
                 true},
        StepCase{"name_beyond",
                 {"Dawes", 0, 0},
                 [](UserSubset& s, auto&, auto&) {
                   s.nameRangeOn = 1;
                   test_support::SetNameBound(s.nameFrom, "A");
                   test_support::SetNameBound(s.nameTo, "C");
                 },
                 false},
        StepCase{"name_only_first_letters_count",
                 {"Czzz", 0, 0},
                 [](UserSubset& s, auto&, auto&) {
                   s.nameRangeOn = 1;
                   // Only the first letters take part: the bounds B and C hold the C of Czzz, and
                   // the letters after it are ignored.
                   test_support::SetNameBound(s.nameFrom, "Bxx");
                   test_support::SetNameBound(s.nameTo, "Caa");
                 },
                 true},
        // Names that begin in lower case (de Gasparis, van Albada) count under their capital.
        StepCase{"name_lower_case_within_A_to_Z",
                 {"de Gasparis", 0, 0},
                 [](UserSubset& s, auto&, auto&) {
                   // The lower-case d of de Gasparis is compared as D.
                   s.nameRangeOn = 1;
                   test_support::SetNameBound(s.nameFrom, "A");
                   test_support::SetNameBound(s.nameTo, "Z");
                 },
                 true},
        StepCase{"name_lower_case_at_its_capital",
                 {"van Albada", 0, 0},
                 [](UserSubset& s, auto&, auto&) {
                   s.nameRangeOn = 1;
                   test_support::SetNameBound(s.nameFrom, "V");
                   test_support::SetNameBound(s.nameTo, "V");
                 },
                 true},
        StepCase{"name_lower_case_beyond_its_range",
                 {"von Braun", 0, 0},
                 [](UserSubset& s, auto&, auto&) {
                   s.nameRangeOn = 1;
                   test_support::SetNameBound(s.nameFrom, "A");
                   test_support::SetNameBound(s.nameTo, "U");
                 },
                 false},
        StepCase{"name_lower_case_bounds_as_capitals",
                 {"Dawes", 0, 0},
                 [](UserSubset& s, auto&, auto&) {
                   s.nameRangeOn = 1;
                   // Lower-case bounds are read as C and D, so Dawes passes.
                   test_support::SetNameBound(s.nameFrom, "c");
                   test_support::SetNameBound(s.nameTo, "d");
                 },
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FilterFixture, NameRangeFromDToVKeepsTheNamesThatBeginInLowerCase) {
  // The result below follows table order, not alphabetical order. Every name whose first letter,
  // taken as a capital, lies in D..V is kept, and Agrippa and Zeno drop out.
  Fill(catalogue_, {{"Agrippa", 0, 0},
                    {"da Vinci", 0, 0},
                    {"de Gasparis", 0, 0},
                    {"Dawes", 0, 0},
                    {"van Albada", 0, 0},
                    {"von Braun", 0, 0},
                    {"Zeno", 0, 0}});
  subset_.nameRangeOn = 1;
  test_support::SetNameBound(subset_.nameFrom, "D");
  test_support::SetNameBound(subset_.nameTo, "V");
  ASSERT_EQ(filter_.RebuildDisplayList(kDropUserSubset), 0);
  EXPECT_EQ(Names(filter_.displayed()),
            (std::vector<std::string>{"da Vinci", "de Gasparis", "Dawes", "van Albada",
                                      "von Braun"}));
}

// ---- The displayed list ----

TEST_F(FilterFixture, ListKeepsTableOrderAndAddingMakesTheTypeShow) {
  // Big and Small have the default type, while Hidden is a valley whose type is then set to show
  // nothing, so the first rebuild drops it.
  Fill(catalogue_, {{"Big", 0, 0, 90}, {"Hidden", 0, 0, 50, kVallis}, {"Small", 0, 0, 5}});
  subset_.typeAttributes[kVallis] = TypeAttributes{};
  int changes = 0;
  // The callback counts list-changed messages: one per rebuild, and one more for each add that
  // really changes the list.
  filter_.messages().listChanged = [&changes] { ++changes; };
  ASSERT_EQ(filter_.RebuildDisplayList(kKeepUserSubset), 0);
  EXPECT_EQ(Names(filter_.displayed()), (std::vector<std::string>{"Big", "Small"}));
  EXPECT_EQ(changes, 1);

  const FeatureRecord* hidden = Record("Hidden");
  EXPECT_FALSE(filter_.IsInDisplayList(hidden));
  // AddToDisplayList appends at the end rather than in table order and turns on showLabel for the
  // record's type. The second call changes nothing, which is why changes ends at 2, not 3.
  filter_.AddToDisplayList(hidden);
  filter_.AddToDisplayList(hidden);  // once only
  EXPECT_TRUE(filter_.IsInDisplayList(hidden));
  EXPECT_EQ(Names(filter_.displayed()), (std::vector<std::string>{"Big", "Small", "Hidden"}));
  EXPECT_EQ(subset_.typeAttributes[kVallis].showLabel, 1);
  EXPECT_EQ(changes, 2);
  // A null pointer is never reported as being in the list.
  EXPECT_FALSE(filter_.IsInDisplayList(nullptr));

  // The type now shows, so a refilter keeps it too, in table order.
  ASSERT_EQ(filter_.RebuildDisplayList(kKeepUserSubset), 0);
  EXPECT_EQ(Names(filter_.displayed()), (std::vector<std::string>{"Big", "Hidden", "Small"}));
}

TEST_F(FilterFixture, AddingLeavesAShownTypeAlone) {
  Fill(catalogue_, {{"Marked", 0, 0, 50, kVallis}});
  subset_.typeAttributes[kVallis] = TypeAttributes{};
  // A nonzero markKind means the type already shows, so adding the record leaves showLabel
  // untouched.
  subset_.typeAttributes[kVallis].markKind = 2;
  filter_.AddToDisplayList(Record("Marked"));
  EXPECT_EQ(subset_.typeAttributes[kVallis].showLabel, 0);
}

// ---- User subsets ----

class SubsetFixture : public FilterFixture {
 protected:
  SubsetFixture() {
    // Lam\xE9 holds an accented byte that the searches fold. Far, at longitude 120, lies on the
    // far side and fails the default side test.
    Fill(catalogue_, {{"Copernicus", 10, -20, 93},
                      {"Plato", 51, -9, 101},
                      {"Tycho", -43, -11, 85},
                      {"Plato A", 52, -8, 12},
                      {"Lam\xE9", -14, -64, 84},
                      {"Far", 0, 120, 50}});
    // The callback's return value decides whether the remaining unknown names are still reported:
    // returning false stops further reports.
    filter_.messages().featureNotFound = [this](std::string_view name) {
      notFound_.emplace_back(name);
      return keepReporting_;
    };
    // Receives the number of subset records that the filter left out of the displayed list.
    filter_.messages().subsetNotDisplayed = [this](int count) { notDisplayed_.push_back(count); };
  }

  std::vector<std::string> notFound_;
  std::vector<int> notDisplayed_;
  bool keepReporting_ = true;
};

TEST_F(SubsetFixture, NamesBecomeASizeOrderedSubsetWithoutDuplicates) {
  const std::vector<std::string> names = {"Tycho",      "Nowhere", "plato",   "Tycho",
                                          "Copernicus", "lame",    "Plato A", "Atlantis"};
  // Worked: the unknown names Nowhere and Atlantis are reported in list order, the second Tycho is
  // dropped, "plato" matches Plato exactly without regard to case, and "lame" matches Lamé. The
  // subset is then ordered largest first: Plato 101, Copernicus 93, Tycho 85, Lamé 84, Plato A 12.
  ASSERT_EQ(filter_.RebuildDisplayListFromNames(names), 0);
  ASSERT_TRUE(filter_.hasUserSubset());
  // Exact matching first: "plato" is Plato, not Plato A; "lame" finds Lamé by its folded name.
  EXPECT_EQ(Names(filter_.userSubsetList()),
            (std::vector<std::string>{"Plato", "Copernicus", "Tycho", "Lam\xE9", "Plato A"}));
  // Every subset record is on the near side and no size bound is set, so the displayed list equals
  // the subset and subsetNotDisplayed is never called.
  EXPECT_EQ(Names(filter_.displayed()), Names(filter_.userSubsetList()));
  EXPECT_EQ(notFound_, (std::vector<std::string>{"Nowhere", "Atlantis"}));
  EXPECT_TRUE(notDisplayed_.empty());
}

TEST_F(SubsetFixture, DeclinedReportStopsTheRestAndTheOthersStillFormTheSubset) {
  // After the first report returns false, Atlantis is not reported, yet Tycho, which comes after
  // Nowhere, is still found.
  keepReporting_ = false;
  const std::vector<std::string> names = {"Nowhere", "Tycho", "Atlantis"};
  ASSERT_EQ(filter_.RebuildDisplayListFromNames(names), 0);
  EXPECT_EQ(notFound_, std::vector<std::string>{"Nowhere"});
  EXPECT_EQ(Names(filter_.displayed()), std::vector<std::string>{"Tycho"});
}

TEST_F(SubsetFixture, SubsetRecordsLeftOutAreCountedAndTheSubsetStaysForRefilters) {
  subset_.sizeAboveOn = 1;
  // Of Plato A 12, Tycho 85, Plato 101 and Far 50, only Plato is over 90 km. Far would also fail
  // the side test.
  subset_.sizeAbove = 90;
  const std::vector<std::string> names = {"Plato A", "Tycho", "Plato", "Far"};
  ASSERT_EQ(filter_.RebuildDisplayListFromNames(names), 0);
  EXPECT_EQ(Names(filter_.displayed()), std::vector<std::string>{"Plato"});
  EXPECT_EQ(notDisplayed_, std::vector<int>{3});  // two small craters, one on the far side

  subset_.sizeAboveOn = 0;
  // kKeepUserSubset refilters the same subset. With the size bound off, Plato, Tycho and Plato A
  // pass in size order, and Far stays out because of its side.
  ASSERT_EQ(filter_.RebuildDisplayList(kKeepUserSubset), 0);
  EXPECT_EQ(Names(filter_.displayed()), (std::vector<std::string>{"Plato", "Tycho", "Plato A"}));
  EXPECT_EQ(notDisplayed_.size(), 1u);  // only a new subset is reported

  // Dropping the subset returns to the whole catalogue, where the five near-side records pass.
  ASSERT_EQ(filter_.RebuildDisplayList(kDropUserSubset), 0);
  EXPECT_FALSE(filter_.hasUserSubset());
  EXPECT_EQ(filter_.displayedCount(), 5);
}

TEST_F(SubsetFixture, ListNamingNothingKnownKeepsTheCurrentSubset) {
  ASSERT_EQ(filter_.RebuildDisplayListFromNames(std::vector<std::string>{"Tycho"}), 0);
  // A list that names only unknown features leaves the previous subset in place instead of
  // emptying it.
  ASSERT_EQ(filter_.RebuildDisplayListFromNames(std::vector<std::string>{"Nowhere"}), 0);
  EXPECT_EQ(Names(filter_.userSubsetList()), std::vector<std::string>{"Tycho"});
  EXPECT_EQ(Names(filter_.displayed()), std::vector<std::string>{"Tycho"});
}

TEST_F(SubsetFixture, FileOfNamesWithMixedLineBreaksAndJunk) {
  testing::TempFolder folder;
  // The string is built with an explicit length so that its embedded zero byte stays part of the
  // line.
  const std::string junk("\x01\x02\xFF\x00zz", 6);
  // The lines end with CR LF, LF, LF CR and CR, and blank lines are included. By the expectations
  // below, the spaces after Tycho do not stop the match, and neither the blank lines nor X are
  // reported; only the junk line is.
  folder.write("list.txt", "Tycho   \r\nPlato\n\rX\rCopernicus\n\n" + junk + "\r\nTycho\n");
  ASSERT_EQ(filter_.RebuildDisplayListFromFile(folder.path() / "list.txt"), 0);
  // The subset is in size order, and the second Tycho is dropped.
  EXPECT_EQ(Names(filter_.userSubsetList()),
            (std::vector<std::string>{"Plato", "Copernicus", "Tycho"}));
  EXPECT_EQ(notFound_, std::vector<std::string>{junk});

  // A file that cannot be read changes nothing.
  ASSERT_EQ(filter_.RebuildDisplayListFromFile(folder.path() / "missing.txt"), 0);
  EXPECT_EQ(filter_.userSubsetList().size(), 3u);
}

// ---- FindFeature ----

class FindFixture : public FilterFixture {
 protected:
  FindFixture() {
    // Table order is size order, largest first.
    Fill(catalogue_,
         {{"Mare Serenitatis", 28, 17, 707, kMare},
          {"Bernoulli", 35, 60, 47, kCrater},
          {"Plato", 51, -9, 101, kCrater, true},
          {"Lam\xE9", -14, -64, 84, kCrater},
          {"Vallis Schr\xF6"
           "dinger",
           -67, 105, 310, kVallis},
          {"Fernelius", -38, 5, 65, kCrater},
          {"Plato A", 52, -8, 12, kCrater},
          {"Mons Piton", 41, -1, 25, kMons},
          {"Ternberg", 0, 10, 5, kCrater, true}},
         {"Platon", "Obscure Alternate"});
    (void)filter_.RebuildDisplayList(kKeepUserSubset);  // everything but the far-side valley
  }
  // beeps_ is declared before beeping_, so the sink exists before the scoped sink is installed and
  // outlives it when the members are destroyed in reverse order.
  CountingBeeps beeps_;
  ScopedBeepSink beeping_{&beeps_};
};

struct FindCase {
  const char* name;
  std::string text;
  int mode;
  int type;
  bool restrict;
  // In the exact and nearest cases, true searches the whole catalogue rather than the displayed
  // list.
  bool whole;
  std::string want;
};

void PrintTo(const FindCase& c, std::ostream* out) {
  *out << c.name;
}

class Find : public FindFixture, public ::testing::WithParamInterface<FindCase> {};

TEST_P(Find, FindsTheExpectedFeature) {
  const FindCase& c = GetParam();
  // The expected name "(none)" is used for cases where no feature is found.
  EXPECT_EQ(NameOf(filter_.FindFeature(c.text, c.mode, c.type, c.restrict, c.whole)), c.want);
}

// The displayed list runs Mare Serenitatis, Bernoulli, Plato, Lamé, Fernelius, Plato A, Mons
// Piton, Ternberg. Walking it from the end, "ERN" meets Ternberg first, while a walk from the
// start meets Bernoulli first.
INSTANTIATE_TEST_SUITE_P(
    Modes, Find,
    ::testing::Values(
        // Mode 1 walks the displayed list from its smallest feature: "ern" is in Bernoulli,
        // Fernelius and Ternberg; the last displayed wins, in any case.
        FindCase{"ordinary_from_the_end", "ERN", kFindOrdinary, 0, false, false, "Ternberg"},
        FindCase{"ordinary_restricted_type", "on", kFindOrdinary, kMons, true, false, "Mons Piton"},
        FindCase{"ordinary_substring_not_prefix", "lato", kFindOrdinary, 0, false, false,
                 "Plato A"},
        // Not displayed (far side): mode 1 goes on over the catalogue.
        FindCase{"ordinary_then_catalogue", "Schr", kFindOrdinary, 0, false, false,
                 "Vallis Schr\xF6"
                 "dinger"},
        // Accents fold only in the catalogue search.
        FindCase{"ordinary_folds_in_catalogue", "schrodinger", kFindOrdinary, 0, false, false,
                 "Vallis Schr\xF6"
                 "dinger"},
        FindCase{"anywhere_from_the_largest", "ern", kFindAnywhere, 0, false, false, "Bernoulli"},
        FindCase{"anywhere_folds_accents", "lame", kFindAnywhere, 0, false, false, "Lam\xE9"},
        FindCase{"anywhere_restricted", "p", kFindAnywhere, kMons, true, false, "Mons Piton"},
        // Exact match: the whole name, without case; a longer name that begins with it is not
        // found.
        FindCase{"exact_whole_name", "plato", kFindExactMatch, 0, false, true, "Plato"},
        FindCase{"exact_longer_name", "PLATO A", kFindExactMatch, 0, false, true, "Plato A"},
        FindCase{"exact_not_a_prefix", "Mons Pit", kFindExactMatch, 0, false, true, "(none)"},
        FindCase{"exact_folded", "LAME", kFindExactMatch, 0, false, true, "Lam\xE9"},
        FindCase{"exact_over_displayed_list",
                 "vallis schr\xF6"
                 "dinger",
                 kFindExactMatch, 0, false, false, "(none)"},
        FindCase{"exact_over_catalogue",
                 "vallis schr\xF6"
                 "dinger",
                 kFindExactMatch, 0, false, true,
                 "Vallis Schr\xF6"
                 "dinger"},
        FindCase{"exact_restricted_to_other_type", "Plato", kFindExactMatch, kMare, true, true,
                 "(none)"},
        // No name matches: the alternate names (searched from the last record) stand in.
        FindCase{"alternate_name", "obscure", kFindAnywhere, 0, false, false, "Ternberg"},
        FindCase{"alternate_name_after_exact", "Platon", kFindExactMatch, 0, false, true, "Plato"},
        // ... only when the last record examined passes the type test: the catalogue's last
        // record is a crater.
        FindCase{"alternate_name_type_of_last", "obscure", kFindAnywhere, kCrater, true, false,
                 "Ternberg"},
        FindCase{"alternate_name_refused_by_type", "obscure", kFindAnywhere, kMare, true, false,
                 "(none)"},
        FindCase{"empty_text", "", kFindAnywhere, 0, false, false, "(none)"},
        FindCase{"text_longer_than_every_name", "Bernoulli Bernoulli Bernoulli", kFindAnywhere, 0,
                 false, false, "(none)"},
        FindCase{"unknown_mode", "Plato", 3, 0, false, true, "(none)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FindFixture, FindNearestNeedsASelection) {
  // With no selection there is nothing to measure from, so the result is null and exactly one beep
  // sounds.
  EXPECT_EQ(filter_.FindNearest(), nullptr);
  EXPECT_EQ(beeps_.beeps, 1);
}

TEST_F(FindFixture, FindNearestTakesTheClosestFeatureButTheSelectedOne) {
  // The selected record itself is never a candidate, even at a distance of zero.
  filter_.SetSelected(Record("Plato"));
  // Plato A is 1 + 1 = 2 degrees² away; Mons Piton 100 + 64.
  EXPECT_EQ(NameOf(filter_.FindNearest()), "Plato A");
  // A successful search makes no beep.
  EXPECT_EQ(beeps_.beeps, 0);
}

TEST_F(FilterFixture, FindNearestTieGoesToTheFirstMetOverTheChosenRecords) {
  // From Centre, Hidden lies 0.25 squared degrees away, while North and South both lie 1 away.
  // North wins the tie because it comes first in the table.
  Fill(catalogue_,
       {{"Centre", 0, 0}, {"Hidden", 0, 0.5f, 10, kVallis}, {"North", 1, 0}, {"South", -1, 0}});
  subset_.typeAttributes[kVallis] = TypeAttributes{};
  (void)filter_.RebuildDisplayList(kKeepUserSubset);
  filter_.SetSelected(Record("Centre"));
  // Over the displayed list the hidden valley is no candidate; over the catalogue it wins.
  EXPECT_EQ(NameOf(filter_.FindNearest()), "North");
  // kFindNearestFeature with the whole-catalogue flag set searches the catalogue, where the hidden
  // valley is closest. The text is empty and plays no part.
  EXPECT_EQ(NameOf(filter_.FindFeature("", kFindNearestFeature, 0, false, true)), "Hidden");

  // Alone in the list: nothing.
  subset_.nameRangeOn = 1;
  // The name range C..C leaves only Centre displayed, and as the selected record it is no
  // candidate, so nothing is found.
  test_support::SetNameBound(subset_.nameFrom, "C");
  test_support::SetNameBound(subset_.nameTo, "C");
  (void)filter_.RebuildDisplayList(kKeepUserSubset);
  EXPECT_EQ(filter_.FindNearest(), nullptr);
}

TEST_F(FilterFixture, ResetForgetsEveryPointer) {
  Fill(catalogue_, {{"A", 0, 0}});
  ASSERT_EQ(filter_.RebuildDisplayListFromNames(std::vector<std::string>{"A"}), 0);
  filter_.SetSelected(Record("A"));
  // Reset empties the displayed list, forgets the user subset and the selected record, and clears
  // the user-selection flag.
  filter_.Reset();
  EXPECT_EQ(filter_.displayedCount(), 0);
  EXPECT_FALSE(filter_.hasUserSubset());
  EXPECT_EQ(filter_.selected(), nullptr);
  EXPECT_FALSE(filter_.userSelection());
}

}  // namespace
}  // namespace cratera
