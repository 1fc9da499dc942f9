#pragma once

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace vevuvi::test {

// Gives the C library's LC_NUMERIC a locale whose decimal point is a comma,
// as a Qt program takes it from a Catalan desktop: an installed one, or
// Catalan built from Debian's locale sources into a temporary folder, once
// for every test process that asks. False when there is no way to either.
inline bool UseCommaLocale() {
  for (const char* name : {"ca_ES.UTF-8", "ca_ES.utf8", "de_DE.UTF-8", "fr_FR.UTF-8", "es_ES.UTF-8"}) {
    if (std::setlocale(LC_NUMERIC, name)) return true;
  }
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / "vevuvi-comma-locale";
  std::error_code ignored;
  if (!fs::exists(folder / "ca_ES.UTF-8")) {
    if (!fs::exists("/usr/share/i18n/locales/ca_ES")) return false;
    // Built aside and moved in whole, so that a test running beside this
    // one never reads a locale half written.
    const fs::path own = fs::temp_directory_path() / ("vevuvi-comma-locale." + std::to_string(::getpid()));
    fs::create_directories(own, ignored);
    const std::string build = "localedef -i ca_ES -f UTF-8 '" + (own / "ca_ES.UTF-8").string() + "' >/dev/null 2>&1";
    // localedef may end with 1 for a mere warning; the locale it made counts.
    if (std::system(build.c_str()) < 0 || !fs::exists(own / "ca_ES.UTF-8")) {
      fs::remove_all(own, ignored);
      return false;
    }
    fs::rename(own, folder, ignored);
    fs::remove_all(own, ignored);  // another test's was there first
  }
  ::setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_NUMERIC, "ca_ES.UTF-8") != nullptr;
}

inline void UseCLocale() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace vevuvi::test
