#pragma once

// Lines such as "Rises     9:16 AM" pad their label with blanks up to the column where the value
// begins. Blanks line the values up only in a fixed-pitch font; in a proportional one each value
// would start where its label's blanks happen to end. Splitting the line lets a window draw the
// label, then the value at one column measured in the font it draws with.

#include <string_view>

namespace cratera {

struct PaddedLabel {
  std::string_view label;  // empty: the line has no padded label and `value` is all of it
  std::string_view value;
};

// The label is the text before the first run of two or more blanks, the value the text after
// it. A line with no such run, with nothing before it or nothing after it, has no label.
PaddedLabel SplitPaddedLabel(std::string_view line);

// Lines whose label ends in a colon ("Maximum At:      11:36 AM", "Penumbral first contact: 8:48
// AM"): the label runs up to and with the first colon that a blank follows, the value starts
// after the blanks. No label when there is no such colon or nothing after the blanks.
PaddedLabel SplitColonLabel(std::string_view line);

}  // namespace cratera
