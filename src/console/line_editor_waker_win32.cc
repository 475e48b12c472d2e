// The prompt watch during a read of a command line: a thread for each read
// waits for the watch's event, or for its timeout, and then wakes the read
// with wake_key. It is stopped and joined as soon as the read returns; from
// then on it puts no key. A key put just as the console ended the read for
// another reason (Enter, Tab, Ctrl-C) reaches the next read, which takes it
// as a wake with nothing to do, or the next answer, which ignores it.
#include <cstdint>

#include "console/line_editor_win32.h"

namespace zeb::win32_editor {

WatchWaker::WatchWaker(const PromptWatch* watch) {
  if (watch == nullptr) return;
  std::intptr_t descriptor = watch->descriptor();
  int timeout_ms = watch->timeout_ms();
  if (descriptor == -1 && timeout_ms < 0) return;
  stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (stop_ == nullptr) return;
  waking_ = true;
  HANDLE changed = descriptor == -1 ? nullptr : reinterpret_cast<HANDLE>(descriptor);
  thread_ = std::thread([this, changed, timeout_ms] { wait(changed, timeout_ms); });
}

WatchWaker::~WatchWaker() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard guard(lock_);
    waking_ = false;
  }
  SetEvent(stop_);
  thread_.join();
  CloseHandle(stop_);
}

void WatchWaker::wait(HANDLE changed, int timeout_ms) {
  HANDLE waits[2] = {stop_, changed};
  DWORD count = changed == nullptr ? 1 : 2;
  DWORD timeout = timeout_ms < 0 ? INFINITE : static_cast<DWORD>(timeout_ms);
  DWORD waited = WaitForMultipleObjects(count, waits, FALSE, timeout);
  if (waited != WAIT_TIMEOUT && waited != WAIT_OBJECT_0 + 1) return;  // stopped, or failed
  std::lock_guard guard(lock_);
  if (waking_) put_wake_key();
}

}  // namespace zeb::win32_editor
