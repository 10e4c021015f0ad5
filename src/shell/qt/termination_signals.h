#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace cratera {

// Turns the requests to end the program that arrive as signals (SIGTERM from a logout or a
// shutdown, SIGINT from a terminal, SIGHUP when the terminal goes) into a call on the event loop,
// where the program can quit as File/Exit does: settings saved, every window's open flag kept.
// A signal handler may do almost nothing, so it only writes a byte that a socket notifier reads.
// One instance at a time; the signals' previous dispositions return when it goes.
class TerminationSignals final : public QObject {
  Q_OBJECT

 public:
  explicit TerminationSignals(std::function<void()> onRequest);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

  // False when the signals could not be caught (they then end the program as before).
  bool active() const { return notifier_ != nullptr; }

 private:
  void readRequest();

  std::function<void()> onRequest_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace cratera
