// Loading every replay below a folder, one after the other, in the order of
// their full paths: each exactly as `load PATH` loads it, then a summary.
#pragma once

#include <string_view>

namespace zeb {

// `word` is the folder's name as typed.
void load_folder(std::string_view word);

}  // namespace zeb
