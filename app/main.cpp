#include <iostream>
#include <string>
#include <vector>

#include <QApplication>

#include "app/batch.h"
#include "platform/messages.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/settings.h"
#include "platform/qt/widgets.h"
#include "resources/pictures.h"
#include "sprite/document.h"
#include "windows/editor.h"
#include "windows/main_window.h"

namespace {

int RunEditor(int argc, char** argv) {
    QApplication application(argc, argv);
    // The names the settings file is found by (~/.config/zra-reader/zra-reader.conf).
    QApplication::setOrganizationName("zra-reader");
    QApplication::setApplicationName("zra-reader");
    QApplication::setWindowIcon(QIcon(zra::ToPixmap(zra::ProgramIcon())));
    zra::QtDialogs dialogs;
    const std::unique_ptr<zra::Settings> settings = zra::SettingsForThisRun();
    zra::Editor editor(dialogs, *settings);
    editor.mainWindow->show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc <= 1) return RunEditor(argc, argv) == 0 ? 0 : 1;
    std::vector<std::string> args(argv, argv + argc);
    zra::SpriteDocument document;
    zra::StreamSink messages(std::cerr);
    zra::StreamSink usage(std::cout);
    zra::BatchIo io{messages, usage};
    return zra::RunBatch(args, document, io);
}
