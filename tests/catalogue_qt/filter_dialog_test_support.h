#pragma once

// Helpers of the display-filter dialog tests: a small catalogue, a subset that shows everything,
// alert and beep recorders, and a dialog built from its template with its handlers registered.

#include <gtest/gtest.h>

#include <QDialog>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/feature_types.h"
#include "shell/beep.h"
#include "shell/qt/alert_boxes.h"
#include "shell/qt/dialog_framework.h"
#include "support/filter_fixtures.h"
#include "tools/user_subset.h"

namespace cratera::testing {

using test_support::Feature;
using test_support::NameOf;
using test_support::OpenSubset;
using test_support::SetNameBound;

// Reads the features into the catalogue in the given order (a space in a name is written as the
// catalogue's placeholder byte).
inline void FillCatalogue(Catalogue& catalogue, const std::vector<Feature>& features) {
  std::string text;
  for (const Feature& f : features) text += test_support::CatalogueLine(f);
  ASSERT_EQ(ReadCatalogueText(catalogue, text), 0);
  ASSERT_EQ(catalogue.count(), static_cast<int>(features.size()));
}

inline const FeatureRecord* RecordNamed(const Catalogue& catalogue, std::string_view name) {
  for (const FeatureRecord& record : catalogue.records())
    if (NameOf(&record) == name) return &record;
  ADD_FAILURE() << "no record " << name;
  return nullptr;
}

class RecordingPresenter final : public AlertPresenter {
 public:
  bool present(const AlertRequest& request) override {
    shown.push_back(request.title + "|" + request.text);
    return answer;
  }
  std::vector<std::string> shown;
  bool answer = true;
};

class CountingBeeps final : public BeepSink {
 public:
  void beep(int count) override { beeps += count; }
  int beeps = 0;
};

// A dialog built from its template, not shown and not run: the test initialises it and sends it
// commands as its controls would.
struct BuiltDialog {
  explicit BuiltDialog(int id) : dialog(BuildDialog(id, nullptr)), items(dialog.get()) {}
  void send(int controlId, int notification = kNotifyClicked) {
    SendDialogCommand(dialog.get(), controlId, notification);
  }
  std::unique_ptr<QDialog> dialog;
  DialogItems items;
};

}  // namespace cratera::testing
