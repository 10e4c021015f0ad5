#include "charts/qt/chart_maker.h"

#include <QWidget>

#include "astronomy/pipeline.h"
#include "catalogue/display_filter.h"
#include "charts/chart_legend.h"
#include "charts/qt/chart_renderer.h"
#include "mapview/map_geometry.h"
#include "mapview/qt/map_painter.h"
#include "mapview/qt/map_photo.h"
#include "shell/qt/port.h"
#include "tools/display_options.h"
#include "tools/user_subset.h"

namespace cratera {
namespace {

void ApplyLabels(UserSubset& subset, ChartLabels labels) {
  switch (labels) {
    case ChartLabels::standard:
      return;
    case ChartLabels::none:
      for (TypeAttributes& type : subset.typeAttributes) type.showLabel = 0;
      return;
    case ChartLabels::all:
      subset.sizeAboveOn = 0;
      for (TypeAttributes& type : subset.typeAttributes) type.showLabel = 1;
      return;
  }
}

}  // namespace

ChartMaker::ChartMaker(std::filesystem::path dataRoot) : dataRoot_(std::move(dataRoot)) {}

bool ChartMaker::Load(std::string& error) {
  std::error_code status;
  if (!std::filesystem::exists(CatalogueFilePath(dataRoot_), status) ||
      LoadCatalogueData(catalogue_, dataRoot_) != 0) {
    error = "no feature catalogue under " + dataRoot_.string();
    return false;
  }
  return true;
}

bool ChartMaker::Render(const ChartRequest& request, QByteArray& bytes, std::string& note,
                        std::string& error) {
  Port port;
  // The port draws through a registered window outside printing; the chart itself is a page.
  QWidget window;
  window.resize(64, 64);
  port.RegisterWindow(&window);
  port.SetPort(&window);

  DisplayOptions options = DefaultDisplayOptions(MeasurementSystem::metric);
  options.northUp = request.northUp ? 1 : 0;
  options.eastOnRight = request.eastOnRight ? 1 : 0;
  options.showMoonPhoto = request.photo ? 1 : 0;
  options.showEyepieceFov = 0;
  options.hideTerminator = 0;
  options.avoidLabelOverlap = request.declutter ? 1 : 0;
  UserSubset subset = DefaultUserSubset(false);
  ApplyLabels(subset, request.labels);

  const ChartMoon moon = ChartMoonAt(request.utc);
  AstronomyState sky;
  sky.currentMoment = request.utc;
  sky.zoneHoursWest = static_cast<int16_t>(request.zoneHoursWest);
  sky.activeZoneHours = request.zoneHoursWest;
  sky.localMoment = momentToLocal(request.utc, request.zoneHoursWest);
  if (request.place) {
    sky.observerLatitude = request.place->latitudeDeg;
    sky.observerLongitude = request.place->longitudeDeg;
  }
  sky.colongitude = moon.colongitudeDeg;
  sky.colongitudeSingle = static_cast<float>(moon.colongitudeDeg);
  sky.lastAge = static_cast<float>(moon.ageDays);
  sky.moonPhaseInfo.ageDays = static_cast<float>(moon.ageDays);
  sky.moonPhaseInfo.illuminatedFraction = static_cast<float>(moon.illuminatedFraction);

  DisplayFilter filter(catalogue_, subset, options);
  MapGeometry geometry(filter.visibleSide());
  MapPainter painter(MapScene{port, options, subset, catalogue_, geometry, filter, sky});
  painter.SetPageStyle(MapPainter::PageStyle{true, false});

  MapPhoto photo(dataRoot_);
  if (request.photo) {
    PhotoRequest wanted;
    wanted.moonMap = options.moonMap;
    wanted.northUp = request.northUp;
    wanted.eastOnRight = request.eastOnRight;
    wanted.ageDays = moon.ageDays;
    bool changed = false;
    if (photo.Ensure(wanted, changed)) {
      const PhotoImageInfo& image = photo.image();
      // The zoom of the photograph's own size: labels scale with the page, not the photograph.
      geometry.UsePhoto(photo.disc(), image.tiltXDeg, image.tiltYDeg, image.longitudeShiftDeg,
                        photo.nearSide(), RectWidth(photo.disc()));
      painter.SetPhotoPainter([&photo](Port& p, const Rect& disc) { return photo.Draw(p, disc); });
    } else {
      note = "no Moon photograph under " + (dataRoot_ / "Images").string() +
             "; the drawn disc is used";
      options.showMoonPhoto = 0;
    }
  }
  if (!options.showMoonPhoto) {
    options.mapFrame = kDrawnMapDisc;
    geometry.InitialiseDrawnMap(options.mapFrame, request.northUp, request.eastOnRight);
  }
  filter.ApplyAutomaticLongitudeRange(sky.colongitude);
  if (filter.RebuildDisplayList(kDropUserSubset) != 0) {
    port.UnregisterWindow(&window);
    error = "not enough memory for the list of features";
    return false;
  }
  painter.SetHasDisplayedList(true);

  const ChartMapPainter paintMap = [&](Port&, const ChartLayout& layout) {
    options.mapFrame = layout.disc;
    painter.PaintPageDisc(layout.disc);
    ChartFurniture furniture;
    furniture.legend = ChartLegendLines(request.utc, request.zoneHoursWest, request.place, moon);
    furniture.disc = layout.disc;
    furniture.marks = MarksFor(request.northUp, request.eastOnRight);
    return furniture;
  };
  const bool ok = RenderChart(port, request.format, request.side, paintMap, bytes, error);
  featuresDrawn_ = painter.features().drawnCount();
  painter.ReleaseTypeFonts();
  port.UnregisterWindow(&window);
  return ok;
}

bool ChartMaker::Write(const ChartRequest& request, std::string& note, std::string& error) {
  QByteArray bytes;
  return Render(request, bytes, note, error) && SaveChartBytes(bytes, request.out, error);
}

}  // namespace cratera
