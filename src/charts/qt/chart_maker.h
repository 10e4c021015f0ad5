#pragma once

// A chart made without the atlas's windows: the catalogue and the photograph read from the data
// tree, the moment's Moon computed, the map drawn by its own painter on the chart's page. Used by
// cratera-chart and the benchmarks.

#include <QByteArray>
#include <filesystem>
#include <memory>
#include <string>

#include "catalogue/catalogue.h"
#include "charts/chart_request.h"

namespace cratera {

class ChartMaker {
 public:
  // `dataRoot` holds Datafiles/, Maps/ and Images/.
  explicit ChartMaker(std::filesystem::path dataRoot);

  // Reads the catalogue; false with `error` set when the data tree has none.
  [[nodiscard]] bool Load(std::string& error);

  // The chart of the request, encoded in its format. `note` says when the photograph was asked
  // for but the data tree has none (the drawn disc is used then).
  [[nodiscard]] bool Render(const ChartRequest& request, QByteArray& bytes, std::string& note,
                            std::string& error);

  // Render, then written whole to request.out.
  [[nodiscard]] bool Write(const ChartRequest& request, std::string& note, std::string& error);

  int featuresDrawn() const { return featuresDrawn_; }

 private:
  std::filesystem::path dataRoot_;
  Catalogue catalogue_;
  int featuresDrawn_ = 0;
};

}  // namespace cratera
