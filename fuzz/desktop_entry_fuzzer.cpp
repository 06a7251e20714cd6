// libFuzzer target: the input as a desktop entry and as a mimeapps.list. A
// program found is never empty, and names listed are never empty.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/desktop_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (const auto entry = ombra::ParseDesktopEntry(text)) {
    if (entry->program.empty()) abort();
    for (const std::string& mime : entry->mime_types) {
      if (mime.empty()) abort();
    }
  }
  for (const std::string& name : ombra::DefaultApplications(text, "text/csv")) {
    if (name.empty()) abort();
  }
  return 0;
}
