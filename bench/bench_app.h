#pragma once
// The one QApplication the window benchmarks share, offscreen unless told otherwise, and an
// editor with a sprite opened as a user opens it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <unistd.h>

#include "qt/dialogs.h"
#include "qt/settings.h"
#include "sprite/zra_file.h"
#include "windows/editor.h"
#include "windows/main_window.h"
#include "windows/view_window.h"

namespace zra {

inline void EnsureApplication() {
    if (QApplication::instance()) return;
    // Offscreen on a screen of 1600 x 1000, as the window steps are measured on a real X server too.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + ZRA_OFFSCREEN_SCREEN);
    }
    static int argc = 1;
    static char name[] = "zra-bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

// doc saved into a folder of its own and opened with File > Open in a fresh editor whose view
// asks for 1600 x 1000 pixels beside the panel, at zoom selector entry zoomIndex (0 is 1:1).
// The folder goes when the benchmark ends.
class OpenedSprite {
public:
    OpenedSprite(const SpriteDocument& doc, const std::string& name, int zoomIndex = 0)
        : dir_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        EnsureApplication();
        std::filesystem::create_directories(dir_);
        const std::string path = (dir_ / "big.zra").string();
        SaveSpriteFile(doc, path);
        dialogs.fileAnswers.push_back(path);
        editor = std::make_unique<Editor>(dialogs, settings);
        editor->viewWindow->resize(1600 + kSequencePanelWidth, 1000);
        editor->mainWindow->OpenSprite();
        if (zoomIndex != 0) {
            editor->mainWindow->Ui().zoomSelector->setCurrentIndex(zoomIndex);
            editor->mainWindow->ApplySelectedZoom();
        }
    }
    ~OpenedSprite() {
        editor.reset();
        std::filesystem::remove_all(dir_);
    }
    OpenedSprite(const OpenedSprite&) = delete;
    OpenedSprite& operator=(const OpenedSprite&) = delete;

    ScriptedDialogs dialogs;
    MemorySettings settings;
    std::unique_ptr<Editor> editor;

private:
    std::filesystem::path dir_;
};

}  // namespace zra
