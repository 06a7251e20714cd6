#pragma once
// The one crossing between the core's 8-bit (Windows-1252) text and Qt's
// Unicode strings. CR LF inside a text becomes a line break.

#include <QString>
#include <string>

namespace ombra {

QString ToQString(const std::string& text);
// Characters outside Windows-1252 become '?'.
std::string FromQString(const QString& text);

// Paths are the file system's bytes, not Windows-1252 text: a folder named
// "José" keeps its UTF-8 bytes both ways.
QString PathToQString(const std::string& path);
std::string PathFromQString(const QString& path);

}  // namespace ombra
