#pragma once
// The names of the students (or the instructor) using the program, and the
// short user id that names their work folder.

#include <string>

namespace ombra {

struct LoginRec {
  std::string Name1;   // up to 40 characters
  std::string Name2;
  std::string Name3;
  std::string Name4;
  std::string Table;   // up to 4
  std::string UserId;  // up to 8
};

}  // namespace ombra
