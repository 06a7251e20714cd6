#pragma once
// Window tests reach a widget, menu or action by its object name, as a user
// reaches it by what it is.

#include <QObject>
#include <QString>
#include <stdexcept>
#include <string>

namespace ombra::test {

// The child of `parent` of type T named `name`, at any depth. Throws when
// there is none, so the test fails with the name instead of crashing.
template <class T>
T* FindChild(const QObject& parent, const char* name) {
  T* child = parent.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) throw std::runtime_error(std::string("no child named ") + name);
  return child;
}

}  // namespace ombra::test
