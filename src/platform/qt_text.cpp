/*
 * Converts the core's 8-bit text to and from QString one character at a time. Bytes 0x80..0x9F go
 * through kHigh, and every other byte is used as its own code point. Paths do not use the table;
 * they use QFile's file-name coding.
 */
#include "platform/qt_text.h"

#include <QFile>

#include <array>

namespace ombra {
namespace {

// Windows-1252 bytes 0x80..0x9F; the rest of the range is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString ToQString(const std::string& text) {
  QString out;
  out.reserve(static_cast<qsizetype>(text.size()));
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Made unsigned so that bytes above 0x7F compare and index as 128..255 rather than as negative
    // values.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The CR of a CR LF pair is dropped and the LF is kept; a lone CR passes through unchanged.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.append(c >= 0x80 && c < 0xA0 ? QChar(kHigh[c - 0x80]) : QChar(c));
  }
  return out;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    // ASCII and 0xA0..0xFF map straight back to the same byte; only other characters need the
    // table search.
    if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
      out.push_back(static_cast<char>(u));
      continue;
    }
    char mapped = '?';
    // This is a linear search over the 32 entries. A character absent from the table, such as a
    // CJK letter, keeps the '?'.
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
      if (kHigh[i] == u) mapped = static_cast<char>(0x80 + i);
    }
    out.push_back(mapped);
  }
  return out;
}

// Uses QFile's file-name coding instead of the table, so the bytes on disk come back unchanged.
QString PathToQString(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

std::string PathFromQString(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace ombra
