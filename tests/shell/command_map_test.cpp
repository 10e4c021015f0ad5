#include "shell/command_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/alerts.h"

namespace cratera {
namespace {

class RecordingSink final : public AlertSink {
 public:
  void alert(std::string_view title, std::string_view text) override {
    alerts.emplace_back(std::string(title) + ": " + std::string(text));
  }
  std::vector<std::string> alerts;
};

TEST(CommandMap, EveryCommandMapsToItsItemAndBack) {
  std::set<int> seen;
  for (const MenuItemEntry& e : menuBarEntries()) {
    if (e.commandId == 0) continue;
    EXPECT_TRUE(seen.insert(e.commandId).second) << "command " << e.commandId << " listed twice";
    const MenuItemRef ref = MenuCommandToItem(e.commandId);
    EXPECT_EQ(ref.menu, e.menu) << e.commandId;
    EXPECT_EQ(ref.item, e.item) << e.commandId;
    EXPECT_EQ(MenuItemToCommand(e.menu, e.item), e.commandId);
  }
}

TEST(CommandMap, PublishedPairsAndTheHiddenCommands) {
  struct Case {
    int command, menu, item;
  };
  const Case cases[] = {{57600, 129, 1},  {57607, 129, 7}, {57605, 129, 7},  {40032, 129, 8},
                        {40026, 129, 10}, {57665, 129, 12}, {1, 130, 7},     {3, 130, 12},     {5, 130, 10},
                        {40029, 131, 1},  {40006, 131, 6}, {40002, 131, 10}, {40020, 131, 16},
                        {40025, 136, 1},  {40028, 136, 13}, {57667, 137, 3}};
  for (const Case& c : cases) {
    const MenuItemRef ref = MenuCommandToItem(c.command);
    EXPECT_EQ(ref.menu, c.menu) << c.command;
    EXPECT_EQ(ref.item, c.item) << c.command;
  }
  EXPECT_EQ(MenuCommandToItem(12345).menu, 0);
}

TEST(CommandMap, ItemsWithoutCommandReportTheirMenusMapError) {
  RecordingSink sink;
  ScopedAlertSink scoped(&sink);
  EXPECT_EQ(MenuItemToCommand(129, 6), 6);    // a separator
  EXPECT_EQ(MenuItemToCommand(130, 2), 2);
  EXPECT_EQ(MenuItemToCommand(131, 9), 9);
  EXPECT_EQ(MenuItemToCommand(136, 15), 15);  // past the end
  EXPECT_EQ(sink.alerts,
            (std::vector<std::string>{"Reporting information.: File-menu map error",
                                      "Reporting information.: Edit-menu map error",
                                      "Reporting information.: Options-menu map error",
                                      "Reporting information.: Special/windows-menu map error"}));
}

TEST(CommandMap, AcceleratorsNameMenuCommands) {
  std::set<std::string> keys;
  for (const AcceleratorEntry& a : acceleratorEntries()) {
    EXPECT_TRUE(keys.insert(std::string(a.keys)).second) << a.keys;
    EXPECT_NE(MenuCommandToItem(a.commandId).menu, 0) << a.keys;
  }
  EXPECT_EQ(keys.size(), 37u);  // Ctrl+A…Z, 0, 1, =, -, . and the six editing and space keys
}

}  // namespace
}  // namespace cratera
