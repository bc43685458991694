/*
 * Turns a UTC timestamp into local date, time and offset. The fields are cut out by position and
 * made into a moment, which the C library breaks down for the local zone. Text that cannot be
 * converted comes back as given with the other parts empty, and local_time_text then returns it
 * alone.
 */
#include "text/local_time.hpp"

#include <charconv>
#include <chrono>
#include <ctime>

namespace hw {
namespace {

// Gives 0 when no digit stands at `at`; the caller keeps the range inside `text`.
int number_at(std::string_view text, std::size_t at, std::size_t length) {
  int value = 0;
  std::from_chars(text.data() + at, text.data() + at + length, value);
  return value;
}

std::string two_digits(int value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

LocalTime local_time(std::string_view utc) {
  using namespace std::chrono;
  // The length of 2024-05-01T22:30:00Z; the last field read below ends at index 19.
  if (utc.size() != 20) return {std::string(utc), {}, {}};
  const sys_days day = year{number_at(utc, 0, 4)} /
                       month{static_cast<unsigned>(number_at(utc, 5, 2))} /
                       std::chrono::day{static_cast<unsigned>(number_at(utc, 8, 2))};
  const sys_seconds when = day + hours{number_at(utc, 11, 2)} + minutes{number_at(utc, 14, 2)} +
                           seconds{number_at(utc, 17, 2)};
  const std::time_t moment = system_clock::to_time_t(when);
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &moment) != 0) return {std::string(utc), {}, {}};
#else
  if (localtime_r(&moment, &local) == nullptr) return {std::string(utc), {}, {}};
#endif
  // The offset is what the local fields say less the moment itself.
  const sys_days local_day = year{local.tm_year + 1900} /
                             month{static_cast<unsigned>(local.tm_mon + 1)} /
                             std::chrono::day{static_cast<unsigned>(local.tm_mday)};
  const sys_seconds as_local =
      local_day + hours{local.tm_hour} + minutes{local.tm_min} + seconds{local.tm_sec};
  // Whole dates are compared, so 22:30 UTC against 00:30 the next day gives 120, not -1320.
  const auto offset = duration_cast<minutes>(as_local - when).count();
  // The sign is written apart, as two_digits needs a value that is not negative: -210 becomes 210,
  // then "-03:30".
  const long long size = offset < 0 ? -offset : offset;
  LocalTime result;
  result.date = std::to_string(local.tm_year + 1900) + "-" + two_digits(local.tm_mon + 1) + "-" +
                two_digits(local.tm_mday);
  result.time =
      two_digits(local.tm_hour) + ":" + two_digits(local.tm_min) + ":" + two_digits(local.tm_sec);
  result.offset = std::string(offset < 0 ? "-" : "+") + two_digits(static_cast<int>(size / 60)) +
                  ":" + two_digits(static_cast<int>(size % 60));
  return result;
}

std::string local_time_text(std::string_view utc) {
  const LocalTime local = local_time(utc);
  if (local.time.empty()) return local.date;
  return local.date + " " + local.time + " " + local.offset;
}

}  // namespace hw
