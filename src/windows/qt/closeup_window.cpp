#include "windows/qt/closeup_window.h"

#include <QTimer>
#include <QWidget>

#include "catalogue/catalogue.h"
#include "catalogue/display_filter.h"
#include "catalogue/feature_types.h"
#include "catalogue/feature_values.h"
#include "images/image_fit.h"
#include "mapview/qt/map_tools_qt.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/kind_window.h"
#include "shell/qt/program.h"
#include "shell/qt/qt_text.h"
#include "shell/window_kinds.h"
#include "tools/display_options.h"
#include "windows/qt/client_fit.h"
#include "windows/qt/feature_info_window.h"

namespace cratera {
namespace {

// Fitting the window leaves this much room round the photograph (4 pixels each side, the inset
// of the drawing), so that it is drawn at full size.
constexpr int kFitMargin = 8;
// Feature Information never enlarges its photograph.
constexpr double kInfoLargestScale = 1.0;
constexpr double kCloseupLargestScale = 3.0;

// A photograph that would not load: named in the message, as the user knows it.
void ReportMissingPhotograph(const std::string& name) { ShowProblem(3, name); }

}  // namespace

CloseupWindow::CloseupWindow(Program& program, DisplayFilter& filter, MapTools& tools,
                             FeatureInfoWindow& featureInfo, std::filesystem::path photosFolder)
    : program_(program), filter_(filter), tools_(tools), featureInfo_(featureInfo) {
  BuildImageFolderDB(index_, photosFolder, 2, kCollectFiles, ImageFolderMode::kPhotographs);
  SortImageFolderDB(index_);

  KindRoutes& routes = program_.core.routes(kCloseupKind);
  routes.paint = [this](KindWindow& window) { Paint(window); };
  routes.rightClick = [this](KindWindow& window, Point) { FitCloseupWindow(window); };
  routes.open = [this](bool bringToFront) { Open(bringToFront); };
  routes.close = [this](KindWindow& window) { Close(window); };
  // Find, Find Nearest and a change of the map's orientation.
  routes.refresh = [this] { ShowCloseup(filter_.selected()); };

  tools_.hooks().closeup = [this](const FeatureRecord& feature) { ShowCloseup(&feature); };
  FeatureInfoLinks& links = featureInfo_.links();
  links.hasCloseup = [this](const FeatureRecord& feature) { return HasCloseup(feature); };
  links.drawCloseup = [this](const FeatureRecord& feature, const Rect& area) {
    DrawInfoCloseup(feature, area);
  };
  links.openCloseup = [this] { program_.core.OpenKindWindow(kCloseupKind, true); };
}

CloseupWindow::~CloseupWindow() {
  program_.core.routes(kCloseupKind) = KindRoutes{};
  tools_.hooks().closeup = nullptr;
  FeatureInfoLinks& links = featureInfo_.links();
  links.hasCloseup = nullptr;
  links.drawCloseup = nullptr;
  links.openCloseup = nullptr;
}

KindWindow* CloseupWindow::window() const { return program_.core.windowOfKind(kCloseupKind); }

std::string CloseupWindow::Title() const {
  if (shown_ == nullptr) return "No Closeup Available";
  return "Closeup of " + std::string(NameText(*shown_));
}

// ---- Which features have a photograph ----

bool CloseupWindow::HasCloseup(const FeatureRecord& feature) {
  if (feature.closeupState > 0) return true;
  const std::span<FeatureRecord> records = program_.catalogue.records();
  const bool inCatalogue =
      !records.empty() && &feature >= records.data() && &feature < records.data() + records.size();
  const std::size_t place = inCatalogue ? static_cast<std::size_t>(&feature - records.data()) : 0;
  if (inCatalogue && place < lookedUpWithout_.size() && lookedUpWithout_[place] != 0) return false;
  const bool found = FindImageByName(index_, NameText(feature)) < index_.images.size();
  if (!inCatalogue) return found;
  if (found) {
    records[place].closeupState = 1;
  } else {
    if (lookedUpWithout_.size() < records.size()) lookedUpWithout_.resize(records.size(), 0);
    lookedUpWithout_[place] = 1;
  }
  return found;
}

void CloseupWindow::ForgetFeatures() {
  lookedUpWithout_.clear();
  shown_ = nullptr;
  infoFeature_ = nullptr;
  FreeImageObject(image_);
  FreeImageObject(infoImage_);
  UpdateTitle();
  Repaint();
}

// ---- Showing a feature ----

void CloseupWindow::ShowCloseup(const FeatureRecord* feature) {
  const FeatureRecord* found = nullptr;
  if (feature != nullptr && FindImageByName(index_, NameText(*feature)) < index_.images.size())
    found = feature;
  if (found != shown_ || (found != nullptr && !image_)) {
    // Another feature: the fit toggle starts again with fitting.
    if (found != shown_) fitNext_ = true;
    shown_ = found;
    FreeImageObject(image_);
    imageName_.clear();
    if (window() != nullptr) LoadShownImage();
  }
  UpdateTitle();
  Repaint();
}

void CloseupWindow::LoadShownImage() {
  FreeImageObject(image_);
  imageName_.clear();
  if (shown_ == nullptr) return;
  const std::size_t entry = FindImageByName(index_, NameText(*shown_));
  if (entry >= index_.images.size()) return;
  const ImageEntryStatus status =
      LoadImageEntry(index_, static_cast<std::ptrdiff_t>(entry), imageName_, image_);
  if (status == ImageEntryStatus::kNotLoaded) ReportMissingPhotograph(imageName_);
}

void CloseupWindow::UpdateTitle() {
  if (KindWindow* open = window()) {
    const QString title = toQString(Title());
    if (open->windowTitle() != title) open->setWindowTitle(title);
  }
}

void CloseupWindow::Repaint() {
  if (KindWindow* open = window()) program_.port.RefreshWindow(open);
}

ImageOrientation CloseupWindow::OrientationFor(const FeatureRecord* feature) const {
  if (feature != nullptr && feature->featureType == kLandingSite) return {};
  const DisplayOptions& options = program_.core.displayOptions();
  return {options.northUp == 0, options.eastOnRight == 0};
}

// ---- The window ----

void CloseupWindow::Open(bool bringToFront) {
  Port& port = program_.port;
  if (program_.core.ShowOpenWindow(kCloseupKind, bringToFront)) return;
  KindWindow* created = program_.core.CreateKindWindow(kCloseupKind);
  if (created == nullptr) return;
  DisplayOptions& options = program_.core.displayOptions();
  options.closeupsOpen = 1;
  port.SetPort(created);
  shown_ = nullptr;
  ShowCloseup(filter_.selected());
  // Placed at its rectangle, fitted to its photograph when it has one.
  fitNext_ = true;
  Rect place = IsEmptyRect(options.closeupsRect)
                   ? port.WindowOuterRect(created)
                   : ClampToDesktop(options.closeupsRect, DesktopClientRect());
  if (image_) {
    sizeBeforeFit_ = place;
    place = OuterRectForClient(port, *created, Point{place.left, place.top},
                         RectWidth(image_->bounds) + kFitMargin,
                         RectHeight(image_->bounds) + kFitMargin);
    fitNext_ = false;
  }
  port.PlaceWindow(created, place);
  created->show();
  created->raise();
  port.RefreshWindow(created);
}

void CloseupWindow::Close(KindWindow& closing) {
  refitWhenFramed_ = false;
  DisplayOptions& options = program_.core.displayOptions();
  options.closeupsRect = program_.port.WindowOuterRect(&closing);
  options.closeupsOpen = 0;
  FreeImageObject(image_);
  imageName_.clear();
  closing.destroyWindow();
}

void CloseupWindow::FitCloseupWindow(KindWindow& target) {
  Port& port = program_.port;
  if (fitNext_) {
    if (!image_) return;
    sizeBeforeFit_ = port.WindowOuterRect(&target);
    port.PlaceWindow(&target, OuterRectForClient(port, target,
                                           Point{sizeBeforeFit_.left, sizeBeforeFit_.top},
                                           RectWidth(image_->bounds) + kFitMargin,
                                           RectHeight(image_->bounds) + kFitMargin));
    fitNext_ = false;
  } else {
    if (!IsEmptyRect(sizeBeforeFit_)) port.PlaceWindow(&target, sizeBeforeFit_);
    fitNext_ = true;
  }
  port.RefreshWindow(&target);
}

void CloseupWindow::Paint(KindWindow& target) {
  Port& port = program_.port;
  if (refitWhenFramed_ && FrameKnown(target)) {
    // Fitted before the window manager had framed any companion: fitted again with the frame.
    refitWhenFramed_ = false;
    QTimer::singleShot(0, &target, [this, &target] {
      if (!image_ || fitNext_) return;
      fitNext_ = true;
      const Rect before = sizeBeforeFit_;
      FitCloseupWindow(target);
      sizeBeforeFit_ = before;
    });
  }
  const Rect client = port.PortRect(&target);
  port.EraseRect(client);
  FitRequest request;
  request.area = client;
  request.style = FitStyle::kCloseup;
  request.largestScale = kCloseupLargestScale;
  (void)DrawFittedImage(port, image_.get(), request, OrientationFor(shown_));
}

// ---- Feature Information's photograph ----

void CloseupWindow::DrawInfoCloseup(const FeatureRecord& feature, const Rect& area) {
  if (infoFeature_ != &feature) {
    infoFeature_ = &feature;
    FreeImageObject(infoImage_);
    const std::size_t entry = FindImageByName(index_, NameText(feature));
    std::string name;
    if (entry < index_.images.size() &&
        LoadImageEntry(index_, static_cast<std::ptrdiff_t>(entry), name, infoImage_) ==
            ImageEntryStatus::kNotLoaded)
      ReportMissingPhotograph(name);
  }
  FitRequest request;
  request.area = area;
  request.style = FitStyle::kCloseup;
  request.largestScale = kInfoLargestScale;
  (void)DrawFittedImage(program_.port, infoImage_.get(), request, OrientationFor(&feature));
}

}  // namespace cratera
