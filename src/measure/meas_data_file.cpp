/*
 * Writes and reads the measurement data file and turns read or decode failures into a user
 * message. EncodeMeasData writes the seven counts, then each station's records through RecordsOf
 * and WriteMeasRecord. DecodeMeasData checks the header, each count and each record in order,
 * stops at the first fault and keeps the records before it. LoadMeasDataFile joins ReadWholeFile
 * to the decoder and builds the message. InsertMeasData is a separate step, so the sound part of a
 * damaged file can still be merged.
 */
#include "measure/meas_data_file.h"

#include <cmath>

#include "astro/date_time.h"
#include "foundation/binary_io.h"

namespace ombra {
namespace {

constexpr const char* kDataFileCaption = "Data File Error!";
// Positions are display pixels and solar radii; beyond this a value can only
// come from a damaged file.
constexpr long double kMaxRecordMagnitude = 1e6L;

// Serial values of the calendar's first and last days (years -4000 to 8000).
double SerialOfDay(std::int32_t year, int month, int day) {
  // EncodeFields computes Serial from the year, month and day set here; the casts hold only for
  // months 1 to 12 and days 1 to 31.
  DateRec date;
  date.Year = year;
  date.Month = static_cast<std::int8_t>(month);
  date.Day = static_cast<std::int8_t>(day);
  EncodeFields(date);
  return date.Serial;
}

bool SoundRecord(const MeasRecord& r) {
  // The statics compute both bounds once, on the first check. last is the following day, so any
  // hour of 31 December 8000 passes the < test.
  static const double first = SerialOfDay(-4000, 1, 1);
  static const double last = SerialOfDay(8000, 12, 31) + 1;
  // isfinite is tested first because NaN compares false against both bounds and would otherwise
  // pass.
  if (!std::isfinite(r.ObsTime) || r.ObsTime < first || r.ObsTime >= last) return false;
  for (long double v : {r.PixelX, r.PixelY, r.OffsetX, r.OffsetY, r.X, r.Y}) {
    // One bound on magnitude for all six values: 2e6 fails, -999999 passes.
    if (!std::isfinite(v) || std::fabs(v) > kMaxRecordMagnitude) return false;
  }
  return true;
}

std::string StationText(int station) { return "station " + std::to_string(station); }

}  // namespace

std::size_t MeasDataDecoded::RecordCount() const {
  std::size_t n = 0;
  for (const auto& records : stations) n += records.size();
  return n;
}

std::string EncodeMeasData(const StationLists& lists) {
  BinaryWriter out;
  // All counts come first, in the same station order as the blocks below, so the header matches
  // them.
  for (int s = 1; s <= kStationCount; ++s) out.I32(lists.Station(s).Count());
  for (int s = 1; s <= kStationCount; ++s) {
    for (const MeasRecord& record : RecordsOf(lists.Station(s))) WriteMeasRecord(record, out);
  }
  return out.bytes();
}

MeasDataDecoded DecodeMeasData(std::string_view bytes) {
  MeasDataDecoded decoded;
  // A file too short for the header gives no records, only the damage text; for example 20 bytes
  // against 28.
  if (bytes.size() < kMeasDataHeaderBytes) {
    decoded.damage = "The file is " + std::to_string(bytes.size()) + " bytes long, shorter than its header of " +
                     std::to_string(kStationCount) + " record counts (" + std::to_string(kMeasDataHeaderBytes) +
                     " bytes).";
    return decoded;
  }
  BinaryReader in(bytes);
  std::array<std::int32_t, kStationCount> counts{};
  for (std::int32_t& count : counts) count = in.I32();
  for (int s = 1; s <= kStationCount; ++s) {
    const std::int32_t count = counts[static_cast<std::size_t>(s - 1)];
    // A negative count stops decoding at that station; records of earlier stations are kept.
    if (count < 0) {
      decoded.damage = "The record count of " + StationText(s) + " is negative (" + std::to_string(count) + ").";
      return decoded;
    }
    std::vector<MeasRecord>& records = decoded.stations[static_cast<std::size_t>(s - 1)];
    for (std::int32_t i = 0; i < count; ++i) {
      // Checked before every read, so a huge count allocates nothing. A count of 3 with 200 bytes
      // left reads two records, then finds 20 < 90 and reports 2.
      if (in.remaining() < kMeasRecordBytes) {
        decoded.damage = "The file ends inside the records of " + StationText(s) + ": its count is " +
                         std::to_string(count) + ", the file holds " + std::to_string(i) + ".";
        return decoded;
      }
      const MeasRecord record = ReadMeasRecord(in);
      if (!SoundRecord(record)) {
        decoded.damage = "Record " + std::to_string(i + 1) + " of " + StationText(s) +
                         " has a time or position that is not a number or is far out of range.";
        return decoded;
      }
      records.push_back(record);
    }
  }
  return decoded;
}

MeasDataLoad LoadMeasDataFile(const std::string& path) {
  MeasDataLoad load;
  const FileContents file = ReadWholeFile(path, kMaxMeasDataBytes);
  if (!file.result.ok()) {
    load.failure = {"Unable to Read Measurement Data File!\r\n\r\nFile Name: " + path + "\r\n" +
                        ReadFailureText(file.result, kMaxMeasDataBytes, "a measurement data file"),
                    kDataFileCaption, MsgIcon::Stop, MsgButtons::Ok};
    return load;
  }
  // data keeps the records before any damage, even when a failure is set below.
  load.data = DecodeMeasData(file.bytes);
  if (load.data.damage) {
    const std::size_t kept = load.data.RecordCount();
    load.failure = {"Measurement Data File is Damaged!\r\n\r\nFile Name: " + path + "\r\n" + *load.data.damage +
                        "\r\n\r\n" +
                        (kept == 0   ? std::string("No records were loaded.")
                         : kept == 1 ? std::string("The record before the damage was loaded.")
                                     : "The " + std::to_string(kept) + " records before the damage were loaded."),
                    kDataFileCaption, MsgIcon::Stop, MsgButtons::Ok};
  }
  return load;
}

void InsertMeasData(const MeasDataDecoded& data, StationLists& lists) {
  for (int s = 1; s <= kStationCount; ++s) {
    // Each record goes to the list of the block it came from; Insert keeps that list ordered by
    // time.
    for (const MeasRecord& record : data.stations[static_cast<std::size_t>(s - 1)]) lists.Station(s).Insert(record);
  }
}

}  // namespace ombra
