#include "shell/padded_label.h"

#include <gtest/gtest.h>

#include <string_view>

namespace cratera {
namespace {

TEST(PaddedLabel, SplitsAtTheFirstRunOfBlanks) {
  struct Case {
    std::string_view line, label, value;
  };
  const Case cases[] = {
      {"Rises     9:16 AM", "Rises", "9:16 AM"},
      // A label of two words keeps its single blank; the value keeps its own runs and its end.
      {"Up for    12h 22m  ", "Up for", "12h 22m  "},
      {"Apogee    Dec 11  6 Hrs. 47 Min.   406417 km ", "Apogee", "Dec 11  6 Hrs. 47 Min.   406417 km "},
      {"Total Eclipse:   3/3/2026", "Total Eclipse:", "3/3/2026"},
      // No label: single blanks only, blanks only at the end, blanks at the start, nothing.
      {"Colongitude: 320\xB0 28' 20\"", "", "Colongitude: 320\xB0 28' 20\""},
      {"Colongitude: 123.50\xB0  ", "", "Colongitude: 123.50\xB0  "},
      {"  indented", "", "  indented"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const PaddedLabel split = SplitPaddedLabel(c.line);
    EXPECT_EQ(split.label, c.label);
    EXPECT_EQ(split.value, c.value);
  }
}

TEST(PaddedLabel, SplitsAfterTheLabelsColon) {
  struct Case {
    std::string_view line, label, value;
  };
  const Case cases[] = {
      {"Maximum At:      11:36 AM", "Maximum At:", "11:36 AM"},
      {"Penumbral first contact: 8:48 AM", "Penumbral first contact:", "8:48 AM"},
      // The colons of a time are not followed by a blank.
      {"Totality ends:          12:03 PM", "Totality ends:", "12:03 PM"},
      {"12:03 PM", "", "12:03 PM"},
      {"Label:   ", "", "Label:   "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const PaddedLabel split = SplitColonLabel(c.line);
    EXPECT_EQ(split.label, c.label);
    EXPECT_EQ(split.value, c.value);
  }
}

}  // namespace
}  // namespace cratera
