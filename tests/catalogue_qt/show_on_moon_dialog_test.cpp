// The Show On Moon dialog: filling from the live subset (miles when Metric is off), the type
// selector storing into the type shown before (into all fourteen for "All Features"), the label
// controls, the mark picker, font and colour choices, Apply and OK reading the filter, the empty
// manual longitude range, auto-scaling, Cancel and "Use Defaults".

#include "catalogue/qt/show_on_moon_dialog.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <cstring>

#include "catalogue/display_filter.h"
#include "catalogue/qt/mark_picker.h"
#include "catalogue_qt/filter_dialog_test_support.h"
#include "shell/qt/port.h"

namespace cratera {
namespace {

using namespace cratera::testing;

bool SameSubset(const UserSubset& a, const UserSubset& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

class ShowOnMoonTest : public ::testing::Test {
 protected:
  ShowOnMoonTest()
      : subset_(OpenSubset()),
        filter_(catalogue_, subset_, options_),
        dialog_(filter_, port_, Hooks()),
        built_(kShowOnMoonDialog) {
    FillCatalogue(catalogue_, {{"Clavius", -58, -14, 225},
                               {"Copernicus", 10, -20, 93},
                               {"Mare Crisium", 17, 59, 556, kMare},
                               {"Plato", 51, -9, 101},
                               {"Tycho", -43, -11, 85},
                               {"Bessel", 22, 18, 16},
                               {"Mons Piton", 41, -1, 25, kMons}});
    for (int code = 0; code < kTypeAttributesCount; ++code) {
      TextStyle& style = subset_.typeAttributes[code].labelStyle;
      DefaultTextStyle(style);
      style.color = RgbColor(static_cast<uint8_t>(code), 0, 0);  // each type its own colour
    }
    subset_.sizeAbove = 40;
    subset_.sizeBelow = 10;
    (void)filter_.RebuildDisplayList(kKeepUserSubset);
    registerDialogHandlers(kShowOnMoonDialog,
                           DialogHandlers{[this](DialogItems& items) { dialog_.Initialise(items); },
                                          [this](DialogItems& items, int id, int notification) {
                                            return dialog_.Command(items, id, notification);
                                          },
                                          {},
                                          [this](DialogItems& items, Point point) {
                                            dialog_.LeftButtonDown(items, point);
                                          }});
  }
  ~ShowOnMoonTest() override { registerDialogHandlers(kShowOnMoonDialog, DialogHandlers{}); }

  ShowOnMoonHooks Hooks() {
    ShowOnMoonHooks hooks;
    hooks.colongitude = [this] { return colongitude_; };
    hooks.rebuildLabelFonts = [this] { ++fontRebuilds_; };
    hooks.repaintMap = [this] { ++repaints_; };
    hooks.chooseColor = [this](Color& color) {
      color = chosenColor_;
      return true;
    };
    hooks.chooseFont = [](TextStyle& style) {
      style.size = 20;
      return true;
    };
    return hooks;
  }

  void Open() {
    ASSERT_TRUE(built_.dialog);
    dialog_.Initialise(built_.items);
  }
  DialogItems& items() { return built_.items; }
  // A click on a control, as the user makes it (the framework sends the command).
  void Click(int id) {
    auto* button = qobject_cast<QAbstractButton*>(items().item(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
  }
  void ShowType(uint8_t code) {
    items().SetComboSelection(kTypeList, MenuPositionOfFeatureType(code) + 1);
    built_.send(kTypeList, kNotifySelectionChanged);
  }
  // The dialog's handler for OK, Apply or Cancel; true when it keeps the dialog open.
  bool Press(int id) { return dialog_.Command(items(), id, kNotifyClicked); }

  Catalogue catalogue_;
  UserSubset subset_;
  DisplayOptions options_{};
  DisplayFilter filter_;
  Port port_;
  double colongitude_ = 0;  // morning: longitudes 0..90 are lit
  int fontRebuilds_ = 0;
  int repaints_ = 0;
  Color chosenColor_ = RgbColor(1, 2, 3);
  ShowOnMoonDialog dialog_;
  BuiltDialog built_;
  RecordingPresenter presenter_;
  ScopedAlertPresenter presenting_{&presenter_};
};

TEST_F(ShowOnMoonTest, OpensOnAllFeaturesWithTheFilterInMilesOrKilometres) {
  subset_.sizeAboveOn = 1;
  subset_.nameRangeOn = 1;
  SetNameBound(subset_.nameFrom, "B");
  SetNameBound(subset_.nameTo, "M");
  subset_.latitudeMin = -30;
  subset_.latitudeMax = 30;
  subset_.longitudeMin = -45;
  subset_.longitudeMax = 45;
  subset_.typeAttributes[0].showSize = 1;
  subset_.typeAttributes[0].labelPosition = 12;  // out of range: shown as 8
  subset_.typeAttributes[0].markKind = 4;
  options_.autoScaleText = 1;
  Open();

  EXPECT_EQ(items().GetComboSelection(kTypeList), 1);
  EXPECT_EQ(items().GetComboItemText(kTypeList, 2), "Craters");
  EXPECT_EQ(items().GetCheck(kShowSizeBox), 1);
  EXPECT_EQ(items().GetItemText(kLabelLimitField), "");  // no limit shows blank
  EXPECT_EQ(items().FirstCheckedRadio(kFirstPositionRadio, kLastPositionRadio), kLastPositionRadio);
  EXPECT_EQ(items().GetCheck(kMarkCenterBox), 1);
  EXPECT_EQ(items().GetCheck(kAutoScaleBox), 1);
  EXPECT_EQ(items().GetCheck(kSizeAboveBox), 1);
  EXPECT_EQ(items().GetItemText(kSizeAboveField), "24.9");  // 40 km
  EXPECT_EQ(items().GetItemText(kSizeBelowField), "6.2");   // 10 km
  EXPECT_EQ(items().GetItemText(kSizeAboveUnits), "Miles Dia");
  EXPECT_EQ(items().GetCheck(kNameRangeBox), 1);
  EXPECT_EQ(items().GetItemText(kNameFromField), "B");
  EXPECT_EQ(items().GetItemText(kNameToField), "M");
  EXPECT_EQ(items().GetCheck(kLatitudeRangeBox), 0);
  EXPECT_EQ(items().GetItemText(kLatitudeMinField), "-30.0");
  EXPECT_EQ(items().GetCheck(kLongitudeAutomaticBox), 0);
  EXPECT_EQ(items().GetItemText(kLongitudeMaxField), "45.0");
  EXPECT_EQ(items().GetCheck(kUseDefaultsBox), 0);

  options_.metric = 1;
  BuiltDialog metric(kShowOnMoonDialog);
  dialog_.Initialise(metric.items);
  EXPECT_EQ(metric.items.GetItemText(kSizeAboveField), "40.0");
  EXPECT_EQ(metric.items.GetItemText(kSizeAboveUnits), "Km Dia");
}

TEST_F(ShowOnMoonTest, ChangingTheTypeStoresIntoTheTypeShownBefore) {
  Open();
  ShowType(kCrater);
  Click(kShowSizeBox);
  items().SetCheck(kLabelBox, 0);
  items().SetItemText(kLabelLimitField, "7");
  Click(kFirstPositionRadio + 2);  // upper right: ticks "Label." again
  EXPECT_EQ(items().GetCheck(kLabelBox), 1);
  Click(kWrapTextBox);
  Click(kShadowBox);
  Click(kLeaderLineBox);

  ShowType(kMare);
  const TypeAttributes& crater = subset_.typeAttributes[kCrater];
  EXPECT_EQ(crater.showSize, 1);
  EXPECT_EQ(crater.showLabel, 1);
  EXPECT_EQ(crater.labelLimit, 7);
  EXPECT_EQ(crater.labelPosition, 2);
  EXPECT_EQ(crater.wrapLabel, 1);
  EXPECT_EQ(crater.labelStyle.labelShadow, 1);
  EXPECT_EQ(crater.leaderLine, 1);
  EXPECT_EQ(subset_.typeAttributes[kMare].showSize, 0);  // the other types are untouched
  // The controls now show the mare.
  EXPECT_EQ(items().GetCheck(kShowSizeBox), 0);
  EXPECT_EQ(items().GetItemText(kLabelLimitField), "");
  EXPECT_EQ(dialog_.shownPosition(), MenuPositionOfFeatureType(kMare));

  ShowType(kCrater);
  EXPECT_EQ(items().GetItemText(kLabelLimitField), "7");
  EXPECT_EQ(items().FirstCheckedRadio(kFirstPositionRadio, kLastPositionRadio),
            kFirstPositionRadio + 2);
}

TEST_F(ShowOnMoonTest, LabelLimitOutsideOneToFiftyIsNoLimit) {
  struct Case {
    const char* typed;
    int stored;
  };
  Open();
  for (const Case c :
       {Case{"7", 7}, Case{"50", 50}, Case{"51", 0}, Case{"-3", 0}, Case{"", 0}, Case{"x", 0}}) {
    ShowType(kCrater);
    items().SetItemText(kLabelLimitField, c.typed);
    ShowType(kMare);
    EXPECT_EQ(subset_.typeAttributes[kCrater].labelLimit, c.stored) << c.typed;
  }
}

TEST_F(ShowOnMoonTest, AllFeaturesStoresTheChangedControlsIntoEveryTypeAndKeepsTheirColours) {
  subset_.typeAttributes[kCrater].labelPosition = 8;
  subset_.typeAttributes[kCrater].markKind = 3;
  Open();
  // Looking at "All Features" and moving on changes nothing.
  ShowType(kCrater);
  EXPECT_EQ(subset_.typeAttributes[kCrater].labelPosition, 8);
  EXPECT_EQ(subset_.typeAttributes[kCrater].markKind, 3);
  ShowType(kAllFeatureTypes);
  Click(kShowSizeBox);
  Click(kWrapTextBox);
  ShowType(kCrater);
  for (int code = 0; code < kTypeAttributesCount; ++code) {
    EXPECT_EQ(subset_.typeAttributes[code].showSize, 1) << code;
    EXPECT_EQ(subset_.typeAttributes[code].wrapLabel, 1) << code;
    EXPECT_EQ(subset_.typeAttributes[code].labelStyle.color, RgbColor(code, 0, 0)) << code;
  }

  // A colour chosen for "All Features" goes to every type.
  ShowType(kAllFeatureTypes);
  Click(kSetColorButton);
  EXPECT_FALSE(Press(kOkItem));
  for (const TypeAttributes& type : subset_.typeAttributes)
    EXPECT_EQ(type.labelStyle.color, chosenColor_);
}

TEST_F(ShowOnMoonTest, FontAndColourGoToTheShownTypeOnly) {
  Open();
  ShowType(kCrater);
  Click(kSetFontButton);
  Click(kSetColorButton);
  const QImage swatch = qobject_cast<QLabel*>(items().item(kColorSwatch))->pixmap().toImage();
  EXPECT_EQ(swatch.pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(1, 2, 3));
  ShowType(kMare);
  EXPECT_EQ(subset_.typeAttributes[kCrater].labelStyle.size, 20);
  EXPECT_EQ(subset_.typeAttributes[kCrater].labelStyle.color, chosenColor_);
  EXPECT_EQ(subset_.typeAttributes[kCrater].labelStyle.fontHandle, 0u);
  EXPECT_EQ(subset_.typeAttributes[kMare].labelStyle.size, 12);
  EXPECT_EQ(subset_.typeAttributes[kMare].labelStyle.color, RgbColor(kMare, 0, 0));

  // A click on the swatch chooses the colour too.
  chosenColor_ = RgbColor(9, 9, 9);
  const QRect swatchPlace = items().item(kColorSwatch)->geometry();
  dialog_.LeftButtonDown(items(), Point{swatchPlace.center().x(), swatchPlace.center().y()});
  ShowType(kCrater);
  EXPECT_EQ(subset_.typeAttributes[kMare].labelStyle.color, RgbColor(9, 9, 9));
}

TEST_F(ShowOnMoonTest, MarkPickerChoosesTheCellUnderThePointer) {
  Open();
  built_.dialog->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(built_.dialog.get()));
  ShowType(kCrater);
  QWidget* picker = items().item(kMarkPicker);
  const Rect cell = MarkCellRect(9);  // row 1, column 2
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
  EXPECT_EQ(items().GetCheck(kMarkCenterBox), 1);
  ShowType(kMare);
  EXPECT_EQ(subset_.typeAttributes[kCrater].markKind, 9);

  // A click in a gap clears the mark; so does unticking "Mark center:".
  ShowType(kCrater);
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(cell.left - 2, cell.top + 5));
  EXPECT_EQ(items().GetCheck(kMarkCenterBox), 0);
  ShowType(kMare);
  EXPECT_EQ(subset_.typeAttributes[kCrater].markKind, 0);

  ShowType(kCrater);
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
  Click(kMarkCenterBox);  // untick
  ShowType(kMare);
  EXPECT_EQ(subset_.typeAttributes[kCrater].markKind, 0);

  // Clicks elsewhere in the dialog leave the mark alone.
  ShowType(kCrater);
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(cell.left + 5, cell.top + 5));
  QTest::mouseClick(built_.dialog.get(), Qt::LeftButton, {}, QPoint(3, 300));
  ShowType(kMare);
  EXPECT_EQ(subset_.typeAttributes[kCrater].markKind, 9);
}

TEST_F(ShowOnMoonTest, ApplyReadsTheFilterRebuildsAndStaysOpen) {
  Open();
  items().SetCheck(kSizeAboveBox, 1);
  items().SetItemText(kSizeAboveField, "50");  // miles: 80.47 km
  items().SetCheck(kSizeBelowBox, 0);
  items().SetCheck(kNameRangeBox, 1);
  items().SetItemText(kNameFromField, "c");
  items().SetItemText(kNameToField, "plato");
  items().SetCheck(kLatitudeRangeBox, 0);
  items().SetItemText(kLatitudeMinField, "5");
  items().SetCheck(kLongitudeAutomaticBox, 1);
  Click(kLongitudeAutomaticBox);  // untick: −90 and 90 are written
  EXPECT_EQ(items().GetItemText(kLongitudeMinField), "-90.0");
  EXPECT_EQ(items().GetItemText(kLongitudeMaxField), "90.0");
  items().SetItemText(kLongitudeMinField, "-50");
  items().SetItemText(kLongitudeMaxField, "10");

  EXPECT_TRUE(Press(kApplyButton));
  EXPECT_EQ(subset_.sizeAboveOn, 1);
  EXPECT_NEAR(subset_.sizeAbove, 80.4672, 1e-3);
  EXPECT_EQ(subset_.sizeBelowOn, 0);
  EXPECT_EQ(subset_.nameRangeOn, 1);
  EXPECT_EQ(subset_.nameFrom[0], 1);
  EXPECT_EQ(subset_.nameFrom[1], 'C');
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(subset_.nameTo + 1), subset_.nameTo[0]),
            "Plato");
  EXPECT_EQ(subset_.latitudeRangeOn, 0);
  EXPECT_EQ(subset_.latitudeMin, -90);
  EXPECT_EQ(subset_.latitudeMax, 90);
  EXPECT_EQ(options_.longitudeAutomatic, 0);
  EXPECT_EQ(subset_.longitudeMin, -50);
  EXPECT_EQ(subset_.longitudeMax, 10);
  EXPECT_EQ(repaints_, 1);
  EXPECT_EQ(fontRebuilds_, 1);
  // Craters over 80 km from C to P between 50 W and 10 E; the mountain is not size-filtered.
  std::vector<std::string> shown;
  for (const FeatureRecord* record : filter_.displayed()) shown.push_back(NameOf(record));
  EXPECT_EQ(shown, (std::vector<std::string>{"Clavius", "Copernicus", "Plato", "Mons Piton"}));

  // The latitude bounds count when their box is ticked.
  items().SetCheck(kLatitudeRangeBox, 1);
  items().SetItemText(kLatitudeMinField, "5");
  items().SetItemText(kLatitudeMaxField, "60");
  EXPECT_FALSE(Press(kOkItem));
  EXPECT_EQ(subset_.latitudeMin, 5);
  EXPECT_EQ(subset_.latitudeMax, 60);
  EXPECT_EQ(filter_.displayedCount(), 3);
}

TEST_F(ShowOnMoonTest, KilometresAreTakenAsTheyAreWithMetricOn) {
  options_.metric = 1;
  Open();
  items().SetItemText(kSizeBelowField, "12.5");
  EXPECT_FALSE(Press(kOkItem));
  EXPECT_FLOAT_EQ(subset_.sizeBelow, 12.5f);
}

TEST_F(ShowOnMoonTest, EmptyManualLongitudeRangeTurnsTheAutomaticRangeOn) {
  colongitude_ = 180;  // evening: longitudes −90..0 are lit
  Open();
  items().SetCheck(kLongitudeAutomaticBox, 0);
  items().SetItemText(kLongitudeMinField, "30");
  items().SetItemText(kLongitudeMaxField, "30");
  EXPECT_TRUE(Press(kApplyButton));
  EXPECT_EQ(options_.longitudeAutomatic, 1);
  EXPECT_EQ(items().GetCheck(kLongitudeAutomaticBox), 1);
  EXPECT_EQ(subset_.longitudeMin, -90);
  EXPECT_EQ(subset_.longitudeMax, 0);
  EXPECT_EQ(presenter_.shown.size(), 1u);
}

TEST_F(ShowOnMoonTest, AutoScaleGoesIntoEveryTypesStyle) {
  Open();
  Click(kAutoScaleBox);
  EXPECT_FALSE(Press(kOkItem));
  EXPECT_EQ(options_.autoScaleText, 1);
  for (const TypeAttributes& type : subset_.typeAttributes)
    EXPECT_EQ(type.labelStyle.scalesWithZoom, 1);
}

TEST_F(ShowOnMoonTest, CancelPutsBackTheSubsetOfTheOpening) {
  options_.longitudeAutomatic = 0;
  const UserSubset before = subset_;
  Open();
  ShowType(kCrater);
  Click(kShowSizeBox);
  Click(kAutoScaleBox);
  items().SetCheck(kSizeAboveBox, 1);
  Click(kLongitudeAutomaticBox);  // on
  EXPECT_TRUE(Press(kApplyButton));
  ASSERT_FALSE(SameSubset(subset_, before));
  const int shownAfterApply = filter_.displayedCount();

  EXPECT_FALSE(Press(kCancelItem));
  EXPECT_TRUE(SameSubset(subset_, before));
  EXPECT_EQ(options_.autoScaleText, 0);
  EXPECT_EQ(options_.longitudeAutomatic, 0);
  EXPECT_EQ(repaints_, 2);
  EXPECT_NE(filter_.displayedCount(), shownAfterApply);
  EXPECT_EQ(filter_.displayedCount(), catalogue_.count());
}

TEST_F(ShowOnMoonTest, UseDefaultsFillsFromTheDefaultsAndUntickingFromTheOpening) {
  const UserSubset before = subset_;
  ASSERT_EQ(filter_.RebuildDisplayListFromNames(std::vector<std::string>{"Plato", "Tycho"}), 0);
  Open();
  Click(kUseDefaultsBox);
  EXPECT_TRUE(SameSubset(subset_, DefaultUserSubset(false)));
  EXPECT_EQ(items().GetCheck(kSizeAboveBox), 1);
  EXPECT_EQ(items().GetItemText(kSizeAboveField), "24.9");
  EXPECT_EQ(items().GetCheck(kAutoScaleBox), 0);
  ShowType(kLandingSite);
  EXPECT_EQ(items().GetCheck(kMarkCenterBox), 1);
  EXPECT_EQ(items().FirstCheckedRadio(kFirstPositionRadio, kLastPositionRadio),
            kFirstPositionRadio + 2);

  Click(kUseDefaultsBox);  // untick: back to the opening copy
  EXPECT_TRUE(SameSubset(subset_, before));
  EXPECT_EQ(items().GetCheck(kSizeAboveBox), 0);

  // Applied, the defaults drop the user subset.
  Click(kUseDefaultsBox);
  EXPECT_FALSE(Press(kOkItem));
  EXPECT_FALSE(filter_.hasUserSubset());
  std::vector<std::string> shown;
  for (const FeatureRecord* record : filter_.displayed()) shown.push_back(NameOf(record));
  // Craters over 40 km, maria and landing sites; mountains show nothing by default.
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Clavius", "Copernicus", "Mare Crisium", "Plato", "Tycho"}));
}

}  // namespace
}  // namespace cratera
