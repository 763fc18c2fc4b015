#pragma once
// A locale whose C library writes 1.5 as "1,5", for tests that numbers keep their point: the
// installed de_DE.UTF-8, or one built once from the system's locale sources into a shared
// temporary folder (used through LOCPATH, which stays set) when only the sources are installed.
#include <gtest/gtest.h>

#include <unistd.h>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline bool locale_writes_comma(const char* name) {
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    bool comma = false;
    if (std::setlocale(LC_ALL, name)) {
        char text[16];
        std::snprintf(text, sizeof text, "%g", 1.5);
        comma = std::string(text) == "1,5";
    }
    std::setlocale(LC_ALL, previous.c_str());
    return comma;
}

// The locale's name, or empty when there is none to be had.
inline std::string comma_locale() {
    const char* name = "de_DE.UTF-8";
    if (locale_writes_comma(name)) return name;
    const std::string folder = testing::TempDir() + "varnelio_locales";
    // Note: the C library remembers a locale it did not find, so it is asked only once the
    // folder holds one. It is built under a name of this process and renamed, so that tests
    // running side by side never see half a locale.
    if (!std::filesystem::exists(folder + "/" + name)) {
        const std::string part = folder + "/part." + std::to_string(getpid());
        const std::string command = "mkdir -p '" + folder + "' && localedef -c -i de_DE -f UTF-8 '" + part +
                                    "' >/dev/null 2>&1; mv -T '" + part + "' '" + folder + "/" + name +
                                    "' 2>/dev/null; rm -rf '" + part + "'";
        if (std::system(command.c_str()) == -1) return {};
    }
    setenv("LOCPATH", folder.c_str(), 1);
    if (locale_writes_comma(name)) return name;
    unsetenv("LOCPATH");
    return {};
}
