#pragma once
// Several Qt Test classes in one executable: each test source registers its class with
// VESTRAL_QTEST(Klasse) in place of QTEST_MAIN(Klasse); the executable's main (qtest_main.cpp)
// runs the class its first argument names, with the remaining arguments given to QTest.

#include <QtTest/QtTest>

#include <map>
#include <string>

namespace vestral::testklassen {

using QtTestLauf = int (*)(int argc, char** argv);

inline std::map<std::string, QtTestLauf>& qtTestKlassen() {
    static std::map<std::string, QtTestLauf> klassen;
    return klassen;
}

inline bool qtTestAnmelden(const char* klasse, QtTestLauf lauf) {
    return qtTestKlassen().emplace(klasse, lauf).second;
}

}  // namespace vestral::testklassen

// What QTEST_MAIN does, as a function registered under the class name.
#define VESTRAL_QTEST(Klasse)                                                                      \
    namespace {                                                                                    \
    int vestralQtestLauf##Klasse(int argc, char** argv) {                                          \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<Klasse>();                             \
        QTEST_MAIN_SETUP()                                                                         \
        Klasse tc;                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    [[maybe_unused]] const bool vestralQtestAngemeldet##Klasse =                                                    \
        ::vestral::testklassen::qtTestAnmelden(#Klasse, &vestralQtestLauf##Klasse);                       \
    }
