/*
 * Restores SIGPIPE's default after catching the end signals, and copies argv unchanged as the
 * arguments.
 */
#include <csignal>

#include "console/headless.h"
#include "shell/process.h"

namespace zeb {

void prepare_process() {
  catch_end_signals();
  std::signal(SIGPIPE, SIG_DFL);
}

std::vector<std::string> program_arguments(int argc, char** argv) {
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace zeb
