/*
 * Program entry, which chooses between the Qt editor and batch mode. With no arguments the editor
 * starts straight away. Otherwise the long options are read first, and an error, --help, --version
 * or --open is handled there and the program ends. Everything else goes to RunBatch with the short
 * arguments and the long options turned into BatchExtras, with messages to standard error and
 * usage to standard output.
 */
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QIcon>

#include "app/batch.h"
#include "app/long_options.h"
#include "platform/messages.h"
#include "qt/dialogs.h"
#include "qt/settings.h"
#include "qt/widgets.h"
#include "resources/pictures.h"
#include "sprite/document.h"
#include "sprite/names.h"
#include "windows/editor.h"
#include "windows/main_window.h"
#include "windows/version.h"

namespace {

int RunEditor(char** argv, const std::optional<std::string>& file) {
    // Only the program's name goes to Qt: the arguments are ours and read already.
    int qtArgc = 1;
    // qtArgc has to outlive application; it does, because both are locals of this function.
    QApplication application(qtArgc, argv);
    // The names the settings file is found by (~/.config/zra-reader/zra-reader.conf).
    QApplication::setOrganizationName("zra-reader");
    QApplication::setApplicationName("zra-reader");
    QApplication::setApplicationVersion(zra::kProgramVersion);
    // Two sizes go into one icon, so Qt can choose between them.
    QIcon icon(zra::ToPixmap(zra::ProgramIcon()));
    icon.addPixmap(zra::ToPixmap(zra::ProgramIconSmall()));
    QApplication::setWindowIcon(icon);
    zra::QtDialogs dialogs;
    // Declared before editor, so editor is destroyed first while settings and dialogs still exist.
    const std::unique_ptr<zra::Settings> settings = zra::SettingsForThisRun();
    zra::Editor editor(dialogs, *settings);
    editor.mainWindow->show();
    // The file is opened only after the main window is shown.
    if (file) editor.mainWindow->OpenPath(*file);
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    // Any nonzero exit code from Qt is reported as 1.
    if (argc <= 1) return RunEditor(argv, std::nullopt) == 0 ? 0 : 1;
    std::vector<std::string> args(argv, argv + argc);
    const zra::LongOptions options = zra::ReadLongOptions(args);
    if (options.any) {
        if (!options.error.empty()) {
            // The error goes to standard error, prefixed with the program's file name and followed
            // by a blank line and the full help text.
            std::cerr << zra::FileNameOf(args[0]) << ": " << options.error << "\n\n" << zra::HelpText(args[0]);
            return 1;
        }
        if (options.help) {
            std::cout << zra::HelpText(args[0]);
            return 0;
        }
        if (options.version) {
            std::cout << "zra-reader " << zra::kProgramVersion << '\n';
            return 0;
        }
        // Only reached once error, help and version are ruled out, so --help wins over --open.
        if (options.editor) return RunEditor(argv, options.open) == 0 ? 0 : 1;
    }
    zra::SpriteDocument document;
    zra::StreamSink messages(std::cerr);
    zra::StreamSink usage(std::cout);
    zra::BatchIo io{messages, usage};
    zra::BatchExtras extras;
    if (options.png) extras.frames = zra::FrameFormat::Png;
    extras.gifInterval = options.gif;
    extras.palette = options.palette;
    extras.paletteOut = options.paletteOut;
    // Long options and their separate files are removed; a line without long options reaches
    // RunBatch unchanged.
    return zra::RunBatch(zra::ShortArguments(args), document, io, extras);
}
