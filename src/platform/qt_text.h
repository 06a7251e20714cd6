#pragma once
// The one crossing between the core's 8-bit (Windows-1252) text and Qt's
// Unicode strings. CR LF inside a text becomes a line break.

#include <QString>
#include <string>

namespace ombra {

QString ToQString(const std::string& text);
// Characters outside Windows-1252 become '?'.
std::string FromQString(const QString& text);

}  // namespace ombra
