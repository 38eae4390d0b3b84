/*
 * Helpers shared by the shell: the program directory, kept in one file-wide string, path
 * shortening and file-name extraction, date text, trimming and upper-casing, file existence with
 * wildcards, and CAS lookup in the bank lists. ProgrammVerzeichnisFestlegen has to run before the
 * functions that read the directory, since until then it is empty.
 */
#include "shell/Routinen.hpp"

#include "common/clock.hpp"
#include "common/file_lookup.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace vestral::shell {

namespace {
// Read by ProgrammVerzeichnis, ProgrammVerzeichnisSetzen and DateiExistiert; set only by
// ProgrammVerzeichnisFestlegen.
std::string g_programmVerzeichnis;

bool istTrenner(char c) { return c == '\\' || c == '/'; }

// Bytes of the first UTF-8 character of a non-empty text (a stray byte counts alone).
std::size_t zeichenLaenge(std::string_view s) {
    // A lead byte of 0xC0 or more takes the following 10xxxxxx continuation bytes, e.g. "ä" counts
    // 2 bytes and an ASCII letter 1.
    std::size_t n = 1;
    if (static_cast<unsigned char>(s[0]) >= 0xC0)
        while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return n;
}

// Glob match of * and ? without regard to letter case; ? stands for one character.
bool passt(std::string_view muster, std::string_view name) {
    // An empty pattern matches only an empty name.
    if (muster.empty()) return name.empty();
    if (muster.front() == '*') {
        // A star tries every split at whole characters, including the empty rest, e.g. "*.pj6"
        // against "a.PJ6" matches at k = 1.
        for (std::size_t k = 0;; k += zeichenLaenge(name.substr(k))) {
            if (passt(muster.substr(1), name.substr(k))) return true;
            if (k == name.size()) return false;
        }
    }
    if (name.empty()) return false;
    const std::size_t m = zeichenLaenge(muster), n = zeichenLaenge(name);
    // A question mark consumes one whole character of the name but one byte of the pattern.
    if (muster.front() != '?' && !equalsNoCase(muster.substr(0, m), name.substr(0, n)))
        return false;
    return passt(muster.substr(muster.front() == '?' ? 1 : m), name.substr(n));
}
}  // namespace

void ProgrammVerzeichnisFestlegen(const std::string& ordner) {
    // Trailing slashes are dropped, but a lone "/" is kept.
    std::string o = fs::path(ordner).generic_string();
    while (o.size() > 1 && o.back() == '/') o.pop_back();
    g_programmVerzeichnis = o;
}

const std::string& ProgrammVerzeichnis() { return g_programmVerzeichnis; }

bool ProgrammVerzeichnisSetzen() {
    std::error_code ec;
    // Returns false when the directory cannot be entered.
    fs::current_path(g_programmVerzeichnis, ec);
    return !ec;
}

std::string PfadKuerzen(const std::string& pfad, int n) {
    const int l = static_cast<int>(pfad.size());
    if (l <= n) return pfad;
    // Longer paths keep three leading characters and "...", then the tail from the first separator
    // at or after 1-based position l - n + 6, e.g. l 60 and n 45 search from position 21; without
    // one only the first three characters and "..." remain.
    for (int pos = std::max(1, l - n + 6); pos <= l; ++pos) {
        if (istTrenner(pfad[static_cast<std::size_t>(pos - 1)]))
            return pfad.substr(0, 3) + "..." + pfad.substr(static_cast<std::size_t>(pos - 1));
    }
    return pfad.substr(0, 3) + "...";
}

// Cuts the argument itself down to its file name and returns a copy.
std::string DateiNameAusPfad(std::string& pfad) {
    const auto pos = pfad.find_last_of("\\/");
    if (pos != std::string::npos) pfad.erase(0, pos + 1);
    return pfad;
}

std::string DatumText(int jahr, int monat, int tag) {
    char puffer[16];
    // Gives two-digit day and month and a four-digit year, separated by dots.
    std::snprintf(puffer, sizeof puffer, "%02d.%02d.%04d", tag, monat, jahr);
    return puffer;
}

std::string DatumText() {
    const ClockTime h = systemClock();  // local time, not UTC
    return DatumText(h.year, h.month, h.day);
}

std::string TextTeilEntfernen(const std::string& s, int p, int k) {
    // p is 1-based and k characters are removed, e.g. "abcdef" with p 3 and k 2 gives "abef"; a
    // start past the end returns the text unchanged.
    if (p < 1) p = 1;
    if (k < 0) k = 0;
    const auto anfang = std::min(s.size(), static_cast<std::size_t>(p - 1));
    std::string r = s.substr(0, anfang);
    const auto weiter = static_cast<std::size_t>(p - 1) + static_cast<std::size_t>(k);
    if (weiter < s.size()) r += s.substr(weiter);
    return r;
}

std::string LeerzeichenEntfernen(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (char c : s)
        if (c != ' ') r.push_back(c);
    return r;
}

bool DateiExistiert(const std::string& name) {
    try {
        if (name.empty()) return false;
        // A name with a separator is tested as a path; backslashes become slashes only when the
        // path as written does not exist.
        if (name.find_first_of("\\/") != std::string::npos) {
            std::error_code ec;
            fs::path p(name);
            if (name.find('\\') != std::string::npos && !fs::exists(p, ec)) {
                std::string s = name;
                for (char& c : s)
                    if (c == '\\') c = '/';
                p = s;
            }
            return fs::is_regular_file(p, ec);
        }
        const fs::path ordner(g_programmVerzeichnis);
        // Wildcards are matched against the regular files of the program directory, ignoring case.
        if (name.find_first_of("*?") != std::string::npos) {
            std::error_code ec;
            for (fs::directory_iterator it(ordner, ec), ende; !ec && it != ende; it.increment(ec)) {
                std::error_code ec2;
                if (it->is_regular_file(ec2) && passt(name, it->path().filename().string()))
                    return true;
            }
            return false;
        }
        // A plain name is looked up in the program directory regardless of case.
        const auto gefunden = findFileNoCase(ordner, name);
        if (!gefunden) return false;
        std::error_code ec;
        return fs::is_regular_file(*gefunden, ec);
    } catch (const fs::filesystem_error&) {  // a path the system cannot examine names no file
        return false;
    }
}

std::string RTrim(const std::string& s) {
    const auto ende = s.find_last_not_of(' ');
    return ende == std::string::npos ? std::string() : s.substr(0, ende + 1);
}

std::string GrossBuchstaben(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // ASCII letters a to z are raised by 32.
        if (c >= 'a' && c <= 'z') {
            r.push_back(static_cast<char>(c - 32));
        } else if (c == 0xC3 && i + 1 < s.size()) {
            // Latin-1 lower-case letters U+00E0..U+00FE (except U+00F7) in UTF-8
            unsigned char d = static_cast<unsigned char>(s[i + 1]);
            // In the two-byte forms lead by 0xC3 the second byte drops by 0x20, e.g. "ä" (C3 A4)
            // becomes "Ä" (C3 84), while bytes outside that range, such as the second byte of "ß",
            // stay.
            if (d >= 0xA0 && d <= 0xBE && d != 0xB7) d = static_cast<unsigned char>(d - 0x20);
            r.push_back(static_cast<char>(c));
            r.push_back(static_cast<char>(d));
            ++i;
        } else {
            r.push_back(static_cast<char>(c));
        }
    }
    return r;
}

std::int16_t IndexVonCAS(std::string& cas, const projekt::Bankliste& bankliste) {
    // The caller's CAS text is trimmed in place; records are searched from 1 with trailing spaces
    // ignored, and 0 means none matched.
    cas = RTrim(cas);
    for (int i = 1; i <= bankliste.BankAnzahl && static_cast<std::size_t>(i) < bankliste.BankCAS.size(); ++i)
        if (RTrim(bankliste.BankCAS[static_cast<std::size_t>(i)]) == cas) return static_cast<std::int16_t>(i);
    return 0;
}

}  // namespace vestral::shell
