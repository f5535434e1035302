// zra-editor-open [FILE]: opens a sprite file in the editor's windows (offscreen unless told
// otherwise) as File > Open does, shows it and exits, so that zra-peak-of-run can tell the memory
// the editor needs for it; with no file it opens nothing, for the footprint of the editor alone.
#include <cstdio>

#include <QApplication>

#include "qt/dialogs.h"
#include "qt/settings.h"
#include "windows/editor.h"
#include "windows/main_window.h"

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    zra::ScriptedDialogs dialogs;
    zra::MemorySettings settings;
    zra::Editor editor(dialogs, settings);
    if (argc >= 2) editor.mainWindow->OpenPath(argv[1]);
    QApplication::processEvents();
    if (!dialogs.errors.empty()) {
        std::fprintf(stderr, "%s\n", dialogs.errors.front().c_str());
        return 1;
    }
    return 0;
}
