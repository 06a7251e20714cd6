/*
 * Converts one record to and from its 90-byte form, field by field in declaration order, so the
 * writer and the reader must change together. It also copies a list's records out and leaves the
 * list's cursor where it was.
 */
#include "measure/meas_record.h"

#include <string_view>

namespace ombra {
namespace {

// The reserved bytes are written as stored, not converted through Extended, so they come back
// unchanged.
void WriteRaw(const ExtendedBytes& bytes, BinaryWriter& out) {
  out.Raw(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

ExtendedBytes ReadRaw(BinaryReader& in) {
  ExtendedBytes bytes{};
  for (std::uint8_t& b : bytes) b = in.U8();
  return bytes;
}

}  // namespace

void WriteMeasRecord(const MeasRecord& record, BinaryWriter& out) {
  out.U8(record.Planet);
  out.U8(record.Station);
  out.F64(record.ObsTime);
  out.Extended(record.PixelX);
  out.Extended(record.PixelY);
  out.Extended(record.OffsetX);
  out.Extended(record.OffsetY);
  out.Extended(record.X);
  out.Extended(record.Y);
  WriteRaw(record.Reserved1, out);
  WriteRaw(record.Reserved2, out);
}

MeasRecord ReadMeasRecord(BinaryReader& in) {
  MeasRecord record;
  record.Planet = in.U8();
  record.Station = in.U8();
  record.ObsTime = in.F64();
  record.PixelX = in.Extended();
  record.PixelY = in.Extended();
  record.OffsetX = in.Extended();
  record.OffsetY = in.Extended();
  record.X = in.Extended();
  record.Y = in.Extended();
  record.Reserved1 = ReadRaw(in);
  record.Reserved2 = ReadRaw(in);
  return record;
}

std::vector<MeasRecord> RecordsOf(const MeasList& list) {
  // Walking moves the list's cursor, which decides where Insert puts equal
  // times; it is put back, so reading leaves the list as it was.
  MeasList& walked = const_cast<MeasList&>(list);
  // A negative index means no current item. Reset restores that state; otherwise GetAt on the
  // saved index puts the cursor back.
  const std::int32_t cursor = walked.CurIndex();
  std::vector<MeasRecord> records;
  records.reserve(static_cast<std::size_t>(walked.Count()));
  for (std::int32_t i = 0; i < walked.Count(); ++i) records.push_back(*walked.GetAt(i));
  if (cursor < 0) walked.Reset();
  else walked.GetAt(cursor);
  return records;
}

}  // namespace ombra
