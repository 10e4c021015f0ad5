#pragma once

// Driving a modal dialog from a test: the test queues what to do with the dialog, then runs the
// command that opens it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <utility>

namespace cratera::test_support {

// Acts on the modal dialog once its loop runs; a dialog still open afterwards is cancelled, so
// that no test waits on it.
inline void WhenShown(std::function<void(QDialog*)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no modal dialog is running";
    act(dialog);
  });
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ADD_FAILURE() << "the dialog stayed open";
      dialog->reject();
    }
  });
}

}  // namespace cratera::test_support
