// The map view geometry: visible side, nearest feature (with its cache against a
// plain reference scan), distances, zoom commands with their limits, centring, scrolling,
// dragging, the eyepiece circle and the orientation toggles.

#include "mapview/map_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "shell/beep.h"
#include "tools/display_options.h"
#include "tools/user_subset.h"

namespace cratera {

std::ostream& operator<<(std::ostream& out, const Rect& r) {
  return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
std::ostream& operator<<(std::ostream& out, const Point& p) {
  return out << "(" << p.x << ", " << p.y << ")";
}

namespace {

class CountingBeeps : public BeepSink {
 public:
  void beep(int count) override { beeps += count; }
  int beeps = 0;
};

FeatureRecord Feature(float latitude, float longitude, int16_t diameterKm = 10) {
  FeatureRecord r;
  r.latitude = latitude;
  r.longitude = longitude;
  r.diameterKm = diameterKm;
  r.featureType = 1;
  return r;
}

// The nearest-feature rule without the cache: the reference twin of the cached scan.
const FeatureRecord* ReferenceNearest(const Projection& projection, bool nearSide, Point p,
                                      const std::vector<FeatureRecord>& records) {
  double best = 1000000.0f;
  const FeatureRecord* found = nullptr;
  for (int i = static_cast<int>(records.size()) - 1; i >= 0; --i) {
    const FeatureRecord& r = records[static_cast<size_t>(i)];
    if (!IsOnVisibleSide(r, nearSide)) continue;
    const Point q = projection.ProjectPixel(r.latitude, r.longitude);
    const int d = (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
    if (static_cast<float>(d) < best) {
      best = static_cast<float>(d);
      found = &r;
    }
  }
  return found;
}

std::vector<FeatureRecord> RandomCatalogue(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> lat(-89.f, 89.f), lon(-120.f, 120.f);
  std::vector<FeatureRecord> records;
  for (int i = 0; i < count; ++i) records.push_back(Feature(lat(random), lon(random)));
  return records;
}

// --- Visible side -------------------------------------------------------------------------------

// The map's side is the display filter's: a far-side photograph set turns the filter test (and
// Find, which asks the filter) over to the far side together with the map's picking, and the
// drawn map turns them all back.
TEST(MapGeometry, SwitchingSidesTurnsTheFilterAndTheMapAlike) {
  const Catalogue catalogue;
  UserSubset subset = DefaultUserSubset(false);
  subset.sizeAboveOn = 0;
  subset.longitudeMin = -180;
  subset.longitudeMax = 180;
  DisplayOptions options{};
  DisplayFilter filter(catalogue, subset, options);
  MapGeometry map(filter.visibleSide());
  Rect frame{};
  map.InitialiseDrawnMap(frame, true, true);
  const std::vector<FeatureRecord> records = {Feature(0, 150), Feature(0, 0)};
  const FeatureRecord& far = records[0];
  const FeatureRecord& near = records[1];
  const auto expectShown = [&](const FeatureRecord& shown, const FeatureRecord& hidden,
                               const char* when) {
    EXPECT_TRUE(map.IsOnVisibleSide(shown)) << when;
    EXPECT_TRUE(filter.IsOnVisibleSide(shown)) << when;
    EXPECT_TRUE(filter.PassesFilter(shown)) << when;
    EXPECT_FALSE(map.IsOnVisibleSide(hidden)) << when;
    EXPECT_FALSE(filter.IsOnVisibleSide(hidden)) << when;
    EXPECT_FALSE(filter.PassesFilter(hidden)) << when;
  };
  expectShown(near, far, "the drawn map");

  map.UsePhoto(Rect{0, 0, 2000, 2000}, 0, 0, 180.0f, false, 2000);
  map.SetupProjection(frame, true, true);
  EXPECT_FALSE(map.nearSide());
  EXPECT_FALSE(filter.visibleSide().nearSide());
  expectShown(far, near, "a far-side photograph");
  EXPECT_EQ(map.NearestFeatureAt(map.ProjectFeature(near), records), &far);

  map.UseDrawnMap();
  expectShown(near, far, "the drawn map again");
}

// --- Distances ----------------------------------------------------------------------------------

struct DistanceCase {
  const char* name;
  float latA, lonA, latB, lonB;
  bool metric;
  double expected;
  double tolerance;
};

void PrintTo(const DistanceCase& c, std::ostream* out) { *out << c.name; }

class Distance : public testing::TestWithParam<DistanceCase> {};

TEST_P(Distance, FlatApproximation) {
  const DistanceCase& c = GetParam();
  EXPECT_NEAR(FeatureDistance(Feature(c.latA, c.lonA), Feature(c.latB, c.lonB), c.metric),
              c.expected, c.tolerance);
  EXPECT_NEAR(FeatureDistance(Feature(c.latB, c.lonB), Feature(c.latA, c.lonA), c.metric),
              c.expected, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    MapGeometry, Distance,
    testing::Values(
        // Ten degrees of longitude along the equator.
        DistanceCase{"ten_degrees_km", 0, 0, 0, 10, true, 303.34, 0.005},
        DistanceCase{"ten_degrees_miles", 0, 0, 0, 10, false, 188.49, 0.005},
        // No cos(latitude): 10 degrees of longitude at 60 N are still 303.34 km.
        DistanceCase{"no_latitude_correction", 60, 0, 60, 10, true, 303.34, 0.005},
        DistanceCase{"along_a_meridian", -5, 20, 5, 20, true, 303.34, 0.005},
        // 3-4-5 in units of 1/360 of the circumference (30.3338 km).
        DistanceCase{"pythagoras", 0, 0, 3, 4, true, 5 * 10920.176063878122 / 360, 1e-3},
        DistanceCase{"same_place", 12, 34, 12, 34, true, 0, 0}),
    [](const testing::TestParamInfo<DistanceCase>& info) { return std::string(info.param.name); });

// --- Nearest feature ------------------------------------------------------------------------

TEST(NearestFeatureAt, TieGoesToTheLaterRecord) {
  MapGeometry map;
  Rect frame = kDrawnMapDisc;
  map.InitialiseDrawnMap(frame, true, true);
  const std::vector<FeatureRecord> records = {Feature(10, 10), Feature(-20, 5), Feature(10, 10)};
  const Point p = map.ProjectFeature(records[0]);
  EXPECT_EQ(map.NearestFeatureAt(p, records), &records[2]);
  EXPECT_EQ(map.NearestFeatureAt(Point{p.x + 3, p.y - 4}, records), &records[2]);
}

TEST(NearestFeatureAt, TieBetweenTwoPlacesGoesToTheLaterRecord) {
  MapGeometry map;
  Rect frame = kDrawnMapDisc;
  map.InitialiseDrawnMap(frame, true, true);
  std::vector<FeatureRecord> records = {Feature(0, -10), Feature(0, 10)};
  // A pixel equally far from both: on their common row, halfway; nudge the second feature east
  // until the gap between their pixels is even.
  const Point a = map.ProjectFeature(records[0]);
  Point b = map.ProjectFeature(records[1]);
  for (int i = 0; i < 50 && (b.x - a.x) % 2 != 0; ++i) {
    records[1].longitude += 0.05f;
    b = map.ProjectFeature(records[1]);
  }
  ASSERT_EQ(a.y, b.y);
  ASSERT_EQ((b.x - a.x) % 2, 0);
  const Point middle{(a.x + b.x) / 2, a.y};
  EXPECT_EQ(map.NearestFeatureAt(middle, records), &records[1]);
  std::swap(records[0], records[1]);
  map.InvalidateFeaturePixels();
  EXPECT_EQ(map.NearestFeatureAt(middle, records), &records[1]);
}

TEST(NearestFeatureAt, SkipsTheHiddenSideAndNothingPastAThousandPixels) {
  MapGeometry map;
  Rect frame = kDrawnMapDisc;
  map.InitialiseDrawnMap(frame, true, true);
  const std::vector<FeatureRecord> records = {Feature(0, 0), Feature(0, 100.0f)};
  // Longitude 100 lies behind the east limb, but its pixel is near (1998, 999); it is skipped.
  EXPECT_EQ(map.NearestFeatureAt(Point{1999, 999}, records), &records[0]);
  // From (1000, 999): 999 pixels away is found, 1000 is not.
  const Point centre = map.ProjectFeature(records[0]);
  const std::vector<FeatureRecord> one = {records[0]};
  map.InvalidateFeaturePixels();
  EXPECT_EQ(map.NearestFeatureAt(Point{centre.x + 999, centre.y}, one), &one[0]);
  EXPECT_EQ(map.NearestFeatureAt(Point{centre.x, centre.y - 1000}, one), nullptr);
  EXPECT_EQ(map.NearestFeatureAt(Point{centre.x + 600, centre.y + 800}, one), nullptr);
  EXPECT_EQ(map.NearestFeatureAt(Point{centre.x, centre.y}, std::span<const FeatureRecord>{}),
            nullptr);
}

TEST(NearestFeatureAt, FarSideViewPicksOnlyTheFarSide) {
  MapGeometry map;
  Rect frame = kDrawnMapDisc;
  map.InitialiseDrawnMap(frame, true, true);
  map.UsePhoto(Rect{0, 0, 2000, 2000}, 0, 0, 180.0f, false, 2000);
  map.SetZoom(ZoomCommand::relayout, frame, true, true, {}, Point{0, 0}, nullptr,
              Rect{0, 0, 2000, 2000});
  const std::vector<FeatureRecord> records = {Feature(0, 180), Feature(0, 0)};
  EXPECT_EQ(map.NearestFeatureAt(Point{1000, 1000}, records), &records[0]);
}

struct ViewCase {
  const char* name;
  Rect frame;
  bool northUp;
  bool eastOnRight;
  float rotation;
};

void PrintTo(const ViewCase& c, std::ostream* out) { *out << c.name; }

class NearestAgainstReference : public testing::TestWithParam<ViewCase> {};

TEST_P(NearestAgainstReference, CachedScanEqualsThePlainScan) {
  const ViewCase& c = GetParam();
  const std::vector<FeatureRecord> records = RandomCatalogue(kMaxFeatureRecords, 7);
  MapGeometry map;
  Rect frame = c.frame;
  map.SetRotationAngle(c.rotation);
  map.InitialiseDrawnMap(frame, c.northUp, c.eastOnRight);
  std::mt19937 random(11);
  std::uniform_int_distribution<int> h(frame.left - 200, frame.right + 200);
  std::uniform_int_distribution<int> v(frame.top - 200, frame.bottom + 200);
  for (int i = 0; i < 300; ++i) {
    const Point p{h(random), v(random)};
    EXPECT_EQ(map.NearestFeatureAt(p, records),
              ReferenceNearest(map.projection(), true, p, records))
        << p;
  }
  EXPECT_EQ(map.FeaturePixels(records).rebuildCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Views, NearestAgainstReference,
    testing::Values(ViewCase{"full_size", {0, 0, 2000, 2000}, true, true, 0},
                    ViewCase{"half_turn_zoomed", {-300, -200, 3700, 3800}, false, false, 0},
                    ViewCase{"mirror_small", {50, 60, 450, 460}, true, false, 0},
                    ViewCase{"rotated", {0, 0, 1200, 1200}, false, true, -41.5f}),
    [](const testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

TEST(FeaturePixelCache, RebuiltOnlyAfterAViewChange) {
  const std::vector<FeatureRecord> records = RandomCatalogue(200, 3);
  MapGeometry map;
  Rect frame = kDrawnMapDisc;
  map.InitialiseDrawnMap(frame, true, true);
  (void)map.NearestFeatureAt(Point{500, 500}, records);
  (void)map.NearestFeatureAt(Point{700, 500}, records);
  map.SetupProjection(frame, true, true);  // the same view again
  EXPECT_EQ(map.FeaturePixels(records).rebuildCount(), 1);
  map.ScrollMap(10, 0, frame, true, true);
  (void)map.NearestFeatureAt(Point{700, 500}, records);
  EXPECT_EQ(map.FeaturePixels(records).rebuildCount(), 2);
  map.SetRotationAngle(10);
  map.SetupProjection(frame, true, true);
  EXPECT_EQ(map.FeaturePixels(records).rebuildCount(), 3);
  map.InvalidateFeaturePixels();
  EXPECT_EQ(map.FeaturePixels(records).rebuildCount(), 4);
  // The cached pixels are the projected ones.
  const FeaturePixelCache& cache = map.FeaturePixels(records);
  for (size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(cache.PixelAt(static_cast<int32_t>(i)), map.ProjectFeature(records[i]));
    EXPECT_EQ(cache.IndexOf(&records[i]), static_cast<int32_t>(i));
  }
  const FeatureRecord stranger = Feature(0, 0);
  EXPECT_EQ(cache.IndexOf(&stranger), -1);
}

TEST(NearestFeatureAt, DisplayedListWalksBackwardsAndAsksTheShownTest) {
  const std::vector<FeatureRecord> records = {Feature(0, 0), Feature(0, 0), Feature(5, 5),
                                              Feature(0, 30)};
  MapGeometry map;
  Rect frame = kDrawnMapDisc;
  map.InitialiseDrawnMap(frame, true, true);
  const Point p = map.ProjectFeature(records[0]);
  const std::vector<const FeatureRecord*> list = {&records[1], &records[0], &records[2]};
  // A tie: the one met first walking backwards (the later list entry) wins.
  EXPECT_EQ(map.NearestFeatureAt(p, list, records), &records[0]);
  // Only features east of 1 degree are shown: the next nearest that is.
  const FeatureShownTest eastOfOne = [](const FeatureRecord& r, const void*) {
    return r.longitude > 1.0f;
  };
  EXPECT_EQ(map.NearestFeatureAt(p, list, records, eastOfOne), &records[2]);
  // With a context.
  const float limit = 10.0f;
  const FeatureShownTest eastOf = [](const FeatureRecord& r, const void* context) {
    return r.longitude > *static_cast<const float*>(context);
  };
  EXPECT_EQ(map.NearestFeatureAt(p, list, records, eastOf, &limit), nullptr);
  // Records outside the catalogue are projected on the spot.
  const FeatureRecord outside = Feature(0, 30);
  const std::vector<const FeatureRecord*> other = {&outside, nullptr};
  EXPECT_EQ(map.NearestFeatureAt(p, other, records), &outside);
  EXPECT_EQ(map.NearestFeatureAt(p, other, {}), &outside);
}

// --- Zoom -------------------------------------------------------------------------------------

struct ZoomCase {
  const char* name;
  std::vector<int> commands;
  float zoom;           // after the commands
  int frameWidth;       // after the commands
  bool lastOk;          // result of the last command
  int beeps;            // over all the commands
};

void PrintTo(const ZoomCase& c, std::ostream* out) { *out << c.name; }

class Zoom : public testing::TestWithParam<ZoomCase> {};

TEST_P(Zoom, StepsLimitsAndFrame) {
  const ZoomCase& c = GetParam();
  CountingBeeps beeps;
  ScopedBeepSink sink(&beeps);
  MapGeometry map;
  Rect frame{};
  map.InitialiseDrawnMap(frame, true, true);
  const Rect client{0, 0, 1000, 800};
  ZoomResult result;
  for (int command : c.commands) {
    result = map.SetZoom(command, frame, true, true, {}, Point{500, 400}, nullptr, client);
  }
  EXPECT_NEAR(map.zoom(), c.zoom, 1e-4);
  EXPECT_EQ(RectWidth(frame), c.frameWidth);
  EXPECT_EQ(RectHeight(frame), c.frameWidth);
  EXPECT_EQ(result.ok, c.lastOk);
  EXPECT_EQ(result.beeped, !c.lastOk && c.commands.back() != 7);
  EXPECT_EQ(beeps.beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    MapGeometry, Zoom,
    testing::Values(
        ZoomCase{"full_size", {0}, 1.0f, 2000, true, 0},
        ZoomCase{"in_once", {2}, 1.2f, 2400, true, 0},
        ZoomCase{"in_to_the_limit", {2, 2, 2, 2, 2}, 2.0f, 4000, true, 0},
        ZoomCase{"in_past_the_limit", {2, 2, 2, 2, 2, 2}, 2.0f, 4000, false, 1},
        ZoomCase{"in_from_two_twice", {2, 2, 2, 2, 2, 2, 2}, 2.0f, 4000, false, 2},
        ZoomCase{"out_steps", {3, 3}, 0.6f, 1200, true, 0},
        ZoomCase{"out_to_the_limit", {3, 3, 3, 3}, 0.2f, 400, true, 0},
        ZoomCase{"out_past_the_limit", {3, 3, 3, 3, 3}, 0.2f, 400, false, 1},
        ZoomCase{"in_out_back_to_one", {2, 2, 3, 3}, 1.0f, 2000, true, 0},
        ZoomCase{"snap_keeps_a_multiple", {3, 2, 1, 0, 3, 2, 2, -1}, 1.2f, 2400, true, 0},
        ZoomCase{"full_size_after_zoom", {2, 2, 0}, 1.0f, 2000, true, 0},
        ZoomCase{"relayout_keeps", {3, 1}, 0.8f, 1600, true, 0},
        // Command -2 steps the zoom out but leaves the frame's size.
        ZoomCase{"step_without_layout", {0, -2}, 0.8f, 2000, true, 0},
        ZoomCase{"step_without_layout_limit", {3, 3, 3, 3, -2}, 0.2f, 400, false, 1},
        ZoomCase{"unknown_command_refused", {2, 7}, 1.2f, 2400, false, 0}),
    [](const testing::TestParamInfo<ZoomCase>& info) { return std::string(info.param.name); });

TEST(Zoom, FloatStepsDoNotLoseAPixel) {
  for (float zoom = 0.2f; zoom < 2.05f; zoom += 0.2f) {
    const int want = static_cast<int>(std::lround(zoom * 10)) * 200;
    EXPECT_EQ(ScaleEdge(2000, zoom), want) << zoom;
  }
  EXPECT_EQ(ScaleEdge(-5, 1.5f), -7);
  EXPECT_EQ(ScaleEdge(999, 0.5f), 499);
}

TEST(Zoom, SnapToAMultipleOfTwoTenths) {
  EXPECT_NEAR(SnapZoom(1.0f), 1.0, 1e-6);
  EXPECT_NEAR(SnapZoom(0.73f), 0.8, 1e-6);
  EXPECT_NEAR(SnapZoom(0.69f), 0.6, 1e-6);
  EXPECT_NEAR(SnapZoom(1.99f), 2.0, 1e-6);
  EXPECT_NEAR(SnapZoom(0.05f), 0.0, 1e-6);
}

TEST(Zoom, RecentresOnTheFeatureNearestTheWindowCentre) {
  const std::vector<FeatureRecord> records = {Feature(20, -30), Feature(-10, 40),
                                              Feature(35, 15)};
  MapGeometry map;
  Rect frame{0, 0, 2000, 2000};
  map.InitialiseDrawnMap(frame, true, true);
  const Rect client{0, 0, 900, 700};
  const Point centre{450, 350};
  // Bring feature 1 near the window centre, then zoom in: it lands on the centre.
  map.CentreOnSelection(&records[1], frame, client, true, true);
  map.ScrollMap(7, -5, frame, true, true);
  (void)map.SetZoom(ZoomCommand::zoomIn, frame, true, true, records, centre, nullptr, client);
  EXPECT_EQ(map.zoomCentreFeature(), &records[1]);
  EXPECT_EQ(map.ProjectFeature(records[1]), centre);
  EXPECT_EQ(RectWidth(frame), 2400);
  // With a selection the selection is centred instead.
  (void)map.SetZoom(ZoomCommand::zoomOut, frame, true, true, records, centre, &records[2],
                    client);
  EXPECT_EQ(map.ProjectFeature(records[2]), centre);
}

TEST(Zoom, NothingToCentreOnLeavesTheFrameAtTheScaledDisc) {
  MapGeometry map;
  Rect frame{0, 0, 2000, 2000};
  map.InitialiseDrawnMap(frame, true, true);
  (void)map.SetZoom(ZoomCommand::zoomOut, frame, true, true, {}, Point{0, 0}, nullptr,
                    Rect{0, 0, 800, 600});
  EXPECT_EQ(frame, (Rect{0, 0, 1600, 1600}));
}

// --- Centring -----------------------------------------------------------------------------------

struct CentreCase {
  const char* name;
  bool northUp;
  bool eastOnRight;
  float rotation;
  Rect frame;
};

void PrintTo(const CentreCase& c, std::ostream* out) { *out << c.name; }

class Centre : public testing::TestWithParam<CentreCase> {};

TEST_P(Centre, FeatureLandsOnTheClientCentre) {
  const CentreCase& c = GetParam();
  MapGeometry map;
  map.SetRotationAngle(c.rotation);
  Rect frame = c.frame;
  map.InitialiseDrawnMap(frame, c.northUp, c.eastOnRight);
  const Rect client{0, 0, 1001, 767};
  for (const FeatureRecord& f : {Feature(0, 0), Feature(-47.5f, 62.25f), Feature(71, -80)}) {
    ASSERT_TRUE(map.CentreOnSelection(&f, frame, client, c.northUp, c.eastOnRight));
    EXPECT_EQ(map.ProjectFeature(f), (Point{500, 383}));
    EXPECT_EQ(map.projection().frame(), frame);
  }
}

INSTANTIATE_TEST_SUITE_P(
    MapGeometry, Centre,
    testing::Values(CentreCase{"plain", true, true, 0, {0, 0, 2000, 2000}},
                    CentreCase{"half_turn", false, false, 0, {0, 0, 2000, 2000}},
                    CentreCase{"zoomed_scrolled", true, false, 0, {-900, -100, 3100, 3900}},
                    CentreCase{"rotated", true, true, 30, {0, 0, 1200, 1200}}),
    [](const testing::TestParamInfo<CentreCase>& info) { return std::string(info.param.name); });

TEST(Centre, NothingSelectedAndNothingRemembered) {
  MapGeometry map;
  Rect frame{0, 0, 2000, 2000};
  map.InitialiseDrawnMap(frame, true, true);
  EXPECT_FALSE(map.CentreOnSelection(nullptr, frame, Rect{0, 0, 800, 600}, true, true));
  EXPECT_EQ(frame, (Rect{0, 0, 2000, 2000}));
}

// --- Scrolling --------------------------------------------------------------------------------

struct ScrollCase {
  const char* name;
  ScrollKey key;
  Rect frame;
  bool moved;
  Rect expected;
  int beeps;
};

void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

class Scroll : public testing::TestWithParam<ScrollCase> {};

// Client 800 × 600: half = 300, step = 18.
TEST_P(Scroll, KeyboardRules) {
  const ScrollCase& c = GetParam();
  CountingBeeps beeps;
  ScopedBeepSink sink(&beeps);
  MapGeometry map;
  Rect frame = c.frame;
  map.InitialiseDrawnMap(frame, true, true);
  const Rect client{0, 0, 800, 600};
  EXPECT_EQ(map.ScrollByKey(c.key, frame, client, true, true), c.moved);
  EXPECT_EQ(frame, c.expected);
  EXPECT_EQ(map.projection().frame(), frame);
  EXPECT_EQ(beeps.beeps, c.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    MapGeometry, Scroll,
    testing::Values(
        ScrollCase{"page_up", ScrollKey::pageUp, {0, 0, 2000, 2000}, true, {0, 300, 2000, 2300}, 0},
        ScrollCase{"page_up_refused", ScrollKey::pageUp, {0, 300, 2000, 2300}, false,
                   {0, 300, 2000, 2300}, 1},
        ScrollCase{"page_up_just_allowed", ScrollKey::pageUp, {0, 299, 2000, 2299}, true,
                   {0, 599, 2000, 2599}, 0},
        ScrollCase{"page_down", ScrollKey::pageDown, {0, 0, 2000, 2000}, true,
                   {0, -300, 2000, 1700}, 0},
        ScrollCase{"page_down_refused", ScrollKey::pageDown, {0, -1700, 2000, 300}, false,
                   {0, -1700, 2000, 300}, 1},
        ScrollCase{"left_arrow", ScrollKey::left, {0, 0, 2000, 2000}, true, {18, 0, 2018, 2000}, 0},
        ScrollCase{"left_arrow_refused", ScrollKey::left, {782, 0, 2782, 2000}, false,
                   {782, 0, 2782, 2000}, 1},
        ScrollCase{"right_arrow", ScrollKey::right, {0, 0, 2000, 2000}, true,
                   {-18, 0, 1982, 2000}, 0},
        ScrollCase{"right_arrow_refused", ScrollKey::right, {-1982, 0, 18, 2000}, false,
                   {-1982, 0, 18, 2000}, 1},
        ScrollCase{"up_arrow", ScrollKey::up, {0, 0, 2000, 2000}, true, {0, 18, 2000, 2018}, 0},
        ScrollCase{"up_arrow_refused", ScrollKey::up, {0, 582, 2000, 2582}, false,
                   {0, 582, 2000, 2582}, 1},
        ScrollCase{"down_arrow", ScrollKey::down, {0, 0, 2000, 2000}, true, {0, -18, 2000, 1982},
                   0},
        ScrollCase{"down_arrow_refused", ScrollKey::down, {0, -1982, 2000, 18}, false,
                   {0, -1982, 2000, 18}, 1},
        ScrollCase{"home", ScrollKey::home, {-340, 125, 1660, 2125}, true, {0, 0, 2000, 2000}, 0},
        ScrollCase{"home_at_home", ScrollKey::home, {0, 0, 2000, 2000}, false, {0, 0, 2000, 2000},
                   0},
        ScrollCase{"end_does_nothing", ScrollKey::end, {-340, 125, 1660, 2125}, false,
                   {-340, 125, 1660, 2125}, 0}),
    [](const testing::TestParamInfo<ScrollCase>& info) { return std::string(info.param.name); });

TEST(Scroll, StepIsAtLeastTwoPixels) {
  EXPECT_EQ(ScrollHalf(Rect{0, 0, 100, 50}), 25);
  EXPECT_EQ(ScrollStep(Rect{0, 0, 100, 50}), 2);
  EXPECT_EQ(ScrollStep(Rect{0, 0, 100, 640}), 20);
  EXPECT_EQ(ScrollStep(Rect{0, 10, 100, 20}), 2);
}

TEST(Scroll, ScrollMapMovesTheFrameAndTheProjectionFollows) {
  MapGeometry map;
  Rect frame{0, 0, 2000, 2000};
  map.InitialiseDrawnMap(frame, true, true);
  const FeatureRecord f = Feature(10, 20);
  const Point before = map.ProjectFeature(f);
  map.ScrollMap(-37, 12, frame, true, true);
  EXPECT_EQ(frame, (Rect{-37, 12, 1963, 2012}));
  EXPECT_EQ(map.ProjectFeature(f), (Point{before.x - 37, before.y + 12}));
}

struct DragCase {
  const char* name;
  Point pointer;
  bool moves;
};

void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class Drag : public testing::TestWithParam<DragCase> {};

TEST_P(Drag, ThresholdOfThreePixels) {
  const DragCase& c = GetParam();
  const MapDrag drag{Rect{10, 20, 2010, 2020}, Point{100, 100}};
  Rect frame{1, 2, 3, 4};
  EXPECT_EQ(drag.FrameFor(c.pointer, frame), c.moves);
  if (c.moves) {
    EXPECT_EQ(frame, (Rect{10 + c.pointer.x - 100, 20 + c.pointer.y - 100,
                           2010 + c.pointer.x - 100, 2020 + c.pointer.y - 100}));
  } else {
    EXPECT_EQ(frame, (Rect{1, 2, 3, 4}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    MapGeometry, Drag,
    testing::Values(DragCase{"still", {100, 100}, false}, DragCase{"two_right", {102, 100}, false},
                    DragCase{"three_both", {103, 97}, false},
                    DragCase{"four_right", {104, 100}, true},
                    DragCase{"four_up", {100, 96}, true},
                    DragCase{"far", {-250, 400}, true}),
    [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// --- Eyepiece circle ---------------------------------------------------------------------------

struct EyepieceCase {
  const char* name;
  float fieldDeg;
  Rect frame;
  Rect client;
  bool canBeShown;
  int radius;
};

void PrintTo(const EyepieceCase& c, std::ostream* out) { *out << c.name; }

class Eyepiece : public testing::TestWithParam<EyepieceCase> {};

TEST_P(Eyepiece, RadiusAndWhetherItFits) {
  const EyepieceCase& c = GetParam();
  const EyepieceCircle circle = ComputeEyepieceCircle(c.fieldDeg, c.frame, c.client);
  EXPECT_EQ(circle.canBeShown, c.canBeShown);
  EXPECT_EQ(circle.radius, c.radius);
  const Point centre{(c.client.left + c.client.right) / 2, (c.client.top + c.client.bottom) / 2};
  EXPECT_EQ(circle.centre, centre);
  EXPECT_EQ(circle.bounds,
            (Rect{centre.x - c.radius, centre.y - c.radius, centre.x + c.radius,
                  centre.y + c.radius}));
}

// Client 800 × 600 unless said: diagonal 1000.
INSTANTIATE_TEST_SUITE_P(
    MapGeometry, Eyepiece,
    testing::Values(
        EyepieceCase{"half_the_moon", 0.25f, {0, 0, 2000, 2000}, {0, 0, 800, 600}, true, 500},
        EyepieceCase{"too_large", 0.26f, {0, 0, 2000, 2000}, {0, 0, 800, 600}, false, 520},
        EyepieceCase{"zoomed_out", 0.26f, {0, 0, 400, 400}, {0, 0, 800, 600}, true, 104},
        // 0.5 / 0.5 × 1001 / 2 = 500.5: halves go away from zero. Client 900 × 700.
        EyepieceCase{"rounds_half_away", 0.5f, {0, 0, 1001, 1001}, {0, 0, 900, 700}, true, 501},
        EyepieceCase{"offset_client", 0.2f, {0, 0, 1000, 1000}, {10, 20, 310, 420}, true, 200}),
    [](const testing::TestParamInfo<EyepieceCase>& info) {
      return std::string(info.param.name);
    });

// --- State ------------------------------------------------------------------------------------

TEST(MapGeometry, StartUpMakesAnEmptyFrameTheDisc) {
  MapGeometry map;
  Rect frame{};
  map.InitialiseDrawnMap(frame, true, true);
  EXPECT_EQ(frame, kDrawnMapDisc);
  EXPECT_EQ(map.discBaseRect(), kDrawnMapDisc);
  EXPECT_TRUE(map.nearSide());
  EXPECT_EQ(map.zoom(), 1.0f);
  EXPECT_EQ(map.projection().centre(), (Point{1000, 1000}));
}

TEST(MapGeometry, StartUpKeepsAStoredFrameAndTakesItsZoom) {
  MapGeometry map;
  Rect frame{-200, 40, 1000, 1240};
  map.InitialiseDrawnMap(frame, false, false);
  EXPECT_EQ(frame, (Rect{-200, 40, 1000, 1240}));
  EXPECT_NEAR(map.zoom(), 0.6f, 1e-6);
  EXPECT_EQ(map.projection().frame(), frame);
  EXPECT_FALSE(map.projection().params().northUp);
}

TEST(MapGeometry, RotationIsClampedToAQuarterTurn) {
  MapGeometry map;
  map.SetRotationAngle(120);
  EXPECT_EQ(map.rotationAngle(), 90.0f);
  map.SetRotationAngle(-95.5f);
  EXPECT_EQ(map.rotationAngle(), -90.0f);
  map.SetRotationAngle(12.5f);
  EXPECT_EQ(map.rotationAngle(), 12.5f);
  map.SetRotationAngle(std::nanf(""));
  EXPECT_EQ(map.rotationAngle(), 0.0f);
}

TEST(MapGeometry, PhotoKeepsTheDiscsOnScreenSize) {
  MapGeometry map;
  Rect frame{0, 0, 2000, 2000};
  map.InitialiseDrawnMap(frame, true, true);
  map.UsePhoto(Rect{12, 8, 1012, 1100}, 1.5f, -2.0f, 3.0f, true, frame.right);
  EXPECT_EQ(map.discBaseRect(), (Rect{12, 8, 1012, 1008}));  // made square by its width
  EXPECT_NEAR(map.zoom(), 2.0f, 1e-6);                         // 2000 / 1000
  EXPECT_EQ(map.tiltX(), 1.5f);
  EXPECT_EQ(map.tiltY(), -2.0f);
  EXPECT_EQ(map.longitudeShift(), 3.0f);
  (void)map.SetZoom(ZoomCommand::relayout, frame, true, true, {}, Point{0, 0}, nullptr,
                    Rect{0, 0, 800, 600});
  EXPECT_EQ(frame, (Rect{24, 16, 2024, 2016}));
  EXPECT_EQ(map.projection().params().tiltXDeg, 1.5f);
  // 1000 on screen from a 2400-pixel photo disc: 0.4167 snaps to 0.4.
  map.UsePhoto(Rect{0, 0, 2400, 2400}, 0, 0, 0, true, 1000);
  EXPECT_NEAR(map.zoom(), 0.4f, 1e-6);
  map.UseDrawnMap();
  EXPECT_EQ(map.discBaseRect(), kDrawnMapDisc);
  EXPECT_EQ(map.tiltX(), 0.0f);
}

TEST(MapGeometry, OrientationToggles) {
  MapGeometry map;
  DisplayOptions options{};
  options.northUp = 1;
  options.eastOnRight = 1;
  options.mapFrame = kDrawnMapDisc;
  map.InitialiseDrawnMap(options.mapFrame, true, true);
  const FeatureRecord pole = Feature(90, 0);
  EXPECT_EQ(map.ProjectFeature(pole).y, 0);
  map.ToggleNorthUp(options);
  EXPECT_EQ(options.northUp, 0);
  EXPECT_EQ(options.eastOnRight, 0);
  EXPECT_NEAR(map.ProjectFeature(pole).y, 2000, 1);
  EXPECT_NEAR(map.ProjectFeature(Feature(0, 90)).x, 0, 1);
  map.ToggleEastOnRight(options);
  EXPECT_EQ(options.northUp, 0);
  EXPECT_EQ(options.eastOnRight, 1);
  EXPECT_NEAR(map.ProjectFeature(Feature(0, 90)).x, 2000, 1);
  map.ToggleNorthUp(options);
  EXPECT_EQ(options.northUp, 1);
  EXPECT_EQ(options.eastOnRight, 1);
  EXPECT_EQ(map.ProjectFeature(pole).y, 0);
}

TEST(MapGeometry, ForgetFeaturesDropsTheRememberedRecord) {
  const std::vector<FeatureRecord> records = {Feature(0, 0)};
  MapGeometry map;
  Rect frame{0, 0, 2000, 2000};
  map.InitialiseDrawnMap(frame, true, true);
  (void)map.SetZoom(ZoomCommand::relayout, frame, true, true, records, Point{1000, 1000}, nullptr,
                    Rect{0, 0, 2000, 2000});
  EXPECT_EQ(map.zoomCentreFeature(), &records[0]);
  map.ForgetFeatures();
  EXPECT_EQ(map.zoomCentreFeature(), nullptr);
}

}  // namespace
}  // namespace cratera
