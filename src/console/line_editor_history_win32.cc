// This session's history: the console's own, which keeps each command line
// read in line mode (Up/Down, F7/F8). Answers are read key by key and stay
// out of it.
#include <string>

#include "console/line_editor_win32.h"

namespace zeb::win32_editor {

void forget_earlier_sessions() {
  using Expunge = VOID(WINAPI*)(LPWSTR);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  auto expunge = reinterpret_cast<Expunge>(
      reinterpret_cast<void*>(GetProcAddress(kernel, "ExpungeConsoleCommandHistoryW")));
  if (expunge == nullptr) return;
  std::wstring path(MAX_PATH, L'\0');
  DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(size);
  std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
  expunge(name.data());
}

}  // namespace zeb::win32_editor
