#pragma once
// The one QApplication the window benchmarks share, offscreen unless told otherwise.

#include <QApplication>

namespace zra {

inline void EnsureApplication() {
    if (QApplication::instance()) return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "zra-bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

}  // namespace zra
