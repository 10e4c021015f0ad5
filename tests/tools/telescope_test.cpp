// The telescope calculator: the results and their texts for a table of instruments (inches and
// millimetres, with and without a Barlow lens, the smallest feature in miles, km and m), a stored
// record that would divide by zero, and the reading of the dialog's fields with its refusals.

#include "tools/telescope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cratera {
namespace {

ScopeData Scope(bool metric, float diameter, float focalLength, float eyepiece = 25,
                float apparentField = 35, float barlow = 0) {
  ScopeData scope = DefaultScopeData();
  scope.scopeMetric = metric ? 1 : 0;
  scope.focalLengthGiven = 1;
  scope.objectiveDiameter = diameter;
  scope.focalLength = focalLength;
  scope.eyepieceFocalLength = eyepiece;
  scope.eyepieceApparentField = apparentField;
  scope.barlowInUse = barlow > 0 ? 1 : 0;
  scope.barlowFactor = barlow > 0 ? barlow : 1;
  return scope;
}

TEST(TelescopeTest, ResultsAndTextsOfInstruments) {
  struct Case {
    const char* name;
    ScopeData scope;
    bool metricDistances;
    float magnification, trueField, resolution, smallestMiles;
    const char* first;
    const char* second;
  };
  const std::vector<Case> cases = {
      {"6-inch f/8, 25 mm eyepiece", DefaultScopeData(), false, 48.768f, 0.7177f, 0.76f, 0.912f,
       "Magnification: 48.8      \t\t(8x per inch)\rTrue FOV: 0.72 degrees (43.1 min)",
       "Airy disk: 0.76 \" (arc sec)\rSmallest feature: 0.91  miles "},
      {"the same, distances in km", DefaultScopeData(), true, 48.768f, 0.7177f, 0.76f, 0.912f,
       "Magnification: 48.8      \t\t(8x per inch)\rTrue FOV: 0.72 degrees (43.1 min)",
       "Airy disk: 0.76 \" (arc sec)\rSmallest feature: 1.47  km "},
      {"150 mm f/8 in millimetres", Scope(true, 150, 1200), false, 48, 0.7292f, 0.772f, 0.9265f,
       "Magnification: 48.0      \t\t(8x per inch)\rTrue FOV: 0.73 degrees (43.8 min)",
       "Airy disk: 0.77 \" (arc sec)\rSmallest feature: 0.93  miles "},
      {"a Barlow of 2 doubles M and halves T", Scope(false, 6, 48, 25, 35, 2), false, 97.536f,
       0.3589f, 0.76f, 0.912f,
       "Magnification: 97.5      \t\t(16x per inch)\rTrue FOV: 0.36 degrees (21.5 min)",
       "Airy disk: 0.76 \" (arc sec)\rSmallest feature: 0.91  miles "},
      {"12-inch: below 1 km, shown in metres", Scope(false, 12, 60, 10, 50), true, 152.4f,
       0.3281f, 0.38f, 0.456f,
       "Magnification: 152.4      \t\t(13x per inch)\rTrue FOV: 0.33 degrees (19.7 min)",
       "Airy disk: 0.38 \" (arc sec)\rSmallest feature: 734  m "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScopeResults r = CalculateScope(c.scope);
    EXPECT_NEAR(r.magnification, c.magnification, 0.01);
    EXPECT_NEAR(r.trueField, c.trueField, 0.0005);
    EXPECT_NEAR(r.resolution, c.resolution, 0.0005);
    EXPECT_NEAR(r.smallestFeatureMiles, c.smallestMiles, 0.0005);
    EXPECT_EQ(MagnificationText(c.scope, r), c.first);
    EXPECT_EQ(ResolutionText(r, c.metricDistances), c.second);
  }
}

TEST(TelescopeTest, StoredZerosGiveZeroResultsInsteadOfDividing) {
  struct Case {
    const char* name;
    void (*spoil)(ScopeData&);
    bool zeroMagnification, zeroResolution;
  };
  const std::vector<Case> cases = {
      {"diameter", [](ScopeData& s) { s.objectiveDiameter = 0; }, false, true},
      {"focal length", [](ScopeData& s) { s.focalLength = 0; }, true, false},
      {"eyepiece", [](ScopeData& s) { s.eyepieceFocalLength = 0; }, true, false},
      {"Barlow factor in use", [](ScopeData& s) { s.barlowInUse = 1, s.barlowFactor = 0; }, true,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopeData scope = DefaultScopeData();
    c.spoil(scope);
    const ScopeResults r = CalculateScope(scope);
    EXPECT_EQ(r.magnification == 0, c.zeroMagnification);
    EXPECT_EQ(r.trueField == 0, c.zeroMagnification);
    EXPECT_EQ(r.resolution == 0, c.zeroResolution);
    EXPECT_EQ(MagnificationText(scope, r).find("nan"), std::string::npos);
    EXPECT_EQ(MagnificationText(scope, r).find("inf"), std::string::npos);
  }
}

ScopeFields DefaultFields() {
  ScopeFields f;
  f.focalLengthGiven = false;
  f.diameter = "6.00";
  f.focalLength = "48.00";
  f.focalRatio = "8.00";
  f.apparentField = "35.0";
  f.eyepieceFocalLength = "25.0";
  f.barlowFactor = "1.0";
  return f;
}

TEST(TelescopeTest, ReadingFieldsDerivesTheOtherFocalValue) {
  ScopeData scope = DefaultScopeData();
  ScopeFields fields = DefaultFields();
  fields.focalRatio = " 10 ";  // the ratio entered: the focal length follows
  fields.focalLength = "not read";
  ASSERT_FALSE(ReadScopeFields(fields, scope));
  EXPECT_FLOAT_EQ(scope.focalLength, 60);
  EXPECT_EQ(scope.focalLengthGiven, 0);

  fields.focalLengthGiven = true;  // the focal length entered: the ratio follows
  fields.focalLength = "1200";
  fields.diameter = "150";
  fields.metric = true;
  fields.barlowInUse = true;
  fields.barlowFactor = "2.5";
  ASSERT_FALSE(ReadScopeFields(fields, scope));
  EXPECT_FLOAT_EQ(scope.focalRatio, 8);
  EXPECT_EQ(scope.scopeMetric, 1);
  EXPECT_EQ(scope.barlowInUse, 1);
  EXPECT_FLOAT_EQ(scope.barlowFactor, 2.5f);

  // Without a Barlow lens its factor is not needed: a bad one is kept out of the record.
  fields.barlowInUse = false;
  fields.barlowFactor = "x";
  ASSERT_FALSE(ReadScopeFields(fields, scope));
  EXPECT_FLOAT_EQ(scope.barlowFactor, 2.5f);
}

TEST(TelescopeTest, RefusesFieldsThatAreNotUsableNumbers) {
  struct Case {
    const char* name;
    void (*spoil)(ScopeFields&);
    ScopeField field;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"text", [](ScopeFields& f) { f.diameter = "six"; }, ScopeField::Diameter,
       "The Diameter must be a number: \"six\" is not one."},
      {"number with trailing text", [](ScopeFields& f) { f.diameter = "6in"; },
       ScopeField::Diameter, "The Diameter must be a number: \"6in\" is not one."},
      {"empty", [](ScopeFields& f) { f.eyepieceFocalLength = "  "; },
       ScopeField::EyepieceFocalLength, "The eyepiece's Focal Length is empty: please type a number."},
      {"zero diameter", [](ScopeFields& f) { f.diameter = "0"; }, ScopeField::Diameter,
       "The Diameter must be greater than zero."},
      {"zero focal ratio", [](ScopeFields& f) { f.focalRatio = "0.00"; }, ScopeField::FocalRatio,
       "The F/# must be greater than zero."},
      {"zero focal length given",
       [](ScopeFields& f) { f.focalLengthGiven = true, f.focalLength = "0"; },
       ScopeField::FocalLength, "The telescope's Focal Length must be greater than zero."},
      {"negative eyepiece", [](ScopeFields& f) { f.eyepieceFocalLength = "-25"; },
       ScopeField::EyepieceFocalLength, "The eyepiece's Focal Length must be greater than zero."},
      {"zero apparent field", [](ScopeFields& f) { f.apparentField = "0"; },
       ScopeField::ApparentField, "The eyepiece's Field Of View must be greater than zero."},
      {"zero Barlow factor in use", [](ScopeFields& f) { f.barlowInUse = true, f.barlowFactor = "0"; },
       ScopeField::BarlowFactor, "The Barlow Lens factor must be greater than zero."},
      {"too large", [](ScopeFields& f) { f.diameter = "1e30"; }, ScopeField::Diameter,
       "The Diameter must be less than 100000."},
      {"beyond float", [](ScopeFields& f) { f.diameter = "1e400"; }, ScopeField::Diameter,
       "The Diameter must be a number: \"1e400\" is not one."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopeFields fields = DefaultFields();
    c.spoil(fields);
    ScopeData scope = DefaultScopeData();
    scope.focalLength = 33;  // a value the fields would change
    const ScopeData before = scope;
    const auto fault = ReadScopeFields(fields, scope);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->field, c.field);
    EXPECT_EQ(fault->message, c.message);
    EXPECT_EQ(scope.focalLength, before.focalLength) << "the record is left as it was";
  }
}

TEST(TelescopeTest, FieldsWiderThanTheMoon) {
  EXPECT_TRUE(FieldWiderThanMoon(CalculateScope(DefaultScopeData()).trueField));
  EXPECT_FALSE(FieldWiderThanMoon(0.6));
  EXPECT_FALSE(FieldWiderThanMoon(CalculateScope(Scope(false, 6, 48, 10)).trueField));
}

}  // namespace
}  // namespace cratera
