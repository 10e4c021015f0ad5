#include "shell/qt/termination_signals.h"

#include <QSocketNotifier>
#include <array>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace cratera {
namespace {

constexpr std::array kSignals = {SIGTERM, SIGINT, SIGHUP};

// The write end is read by the signal handler, the read end by the notifier.
int signalPipe[2] = {-1, -1};
struct sigaction previousActions[kSignals.size()];

void onSignal(int) {
  const char byte = 1;
  // Nothing can be done about a full or closed pipe inside a handler; a request already waiting
  // is enough.
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onRequest)
    : onRequest_(std::move(onRequest)) {
  if (signalPipe[0] != -1) return;  // another instance holds the signals
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) {
    signalPipe[0] = signalPipe[1] = -1;
    return;
  }
  notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readRequest);
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    ::sigaction(kSignals[i], &action, &previousActions[i]);
}

TerminationSignals::~TerminationSignals() {
  if (notifier_ == nullptr) return;
  for (std::size_t i = 0; i < kSignals.size(); ++i)
    ::sigaction(kSignals[i], &previousActions[i], nullptr);
  delete notifier_;
  notifier_ = nullptr;
  ::close(signalPipe[0]);
  ::close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignals::readRequest() {
  char bytes[16];
  while (::read(signalPipe[1], bytes, sizeof bytes) > 0) {
  }
  if (onRequest_) onRequest_();
}

}  // namespace cratera
