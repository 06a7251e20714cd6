/*
 * Implements the ScriptedOs members that do more than return a field: deletion acts on the real
 * file system, while process starts and web pages are only recorded.
 */
#include "platform/scripted_os.h"

#include <cstdio>

namespace ombra {

bool ScriptedOs::DeleteFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

ProcessStart ScriptedOs::StartProcess(const std::string& program, const std::string& argument,
                                      const std::string& folder) {
  // A refused start records nothing and returns no process id, together with start_error.
  if (!process_starts) return {std::nullopt, start_error};
  started.push_back(program + " " + argument + " @ " + folder);
  // The process id is the count of starts so far: the first start gets 1, the second gets 2.
  return {static_cast<std::int64_t>(started.size()), 0};
}

bool ScriptedOs::OpenWebPage(const std::string& address) {
  // The page is recorded before the outcome is returned, so a refused page still appears in
  // web_pages.
  web_pages.push_back(address);
  return web_pages_open;
}

}  // namespace ombra
