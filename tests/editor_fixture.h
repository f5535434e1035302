#pragma once
// A fixture for the window tests: a fresh editor with scripted dialogs and a folder of its own,
// with short ways to its windows, their widgets and the sections of the sequence panel.

#include <cstdint>
#include <memory>
#include <string>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "qt/dialogs.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"
#include "windows/action_editor.h"
#include "windows/attachment_editor.h"
#include "windows/color_table_window.h"
#include "windows/editor.h"
#include "windows/extra_info_dialog.h"
#include "windows/main_window.h"
#include "windows/new_file_dialog.h"
#include "windows/rectangle_editor.h"
#include "windows/sequence_panel.h"
#include "windows/thumbnail_row.h"
#include "windows/view_window.h"

namespace zra::testing {

class EditorTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        editor_ = std::make_unique<Editor>(dialogs_, settings_);
    }
    void TearDown() override {
        editor_.reset();
        TempDirTest::TearDown();
    }
    // Writes a sample sprite into the test's folder and returns its path.
    std::string Sample(std::int32_t frames, std::int32_t w, std::int32_t h, const std::string& name = "walk.zra") {
        SaveSpriteFile(MakeSampleSprite(w, h, frames), Path(name));
        return Path(name);
    }
    // "Open ZRA" with the open dialog answering path.
    void Open(const std::string& path) {
        dialogs_.fileAnswers.push_back(path);
        editor_->mainWindow->OpenSprite();
    }
    // A key typed into a window that is the active one, as a user's keys are.
    void Type(QWidget& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
        QTest::keyClick(&window, static_cast<Qt::Key>(key), modifiers);
    }
    EditorState& state() { return editor_->state; }
    MainWindow& mainWindow() { return *editor_->mainWindow; }
    const MainWindow::Controls& mainUi() { return mainWindow().Ui(); }
    ViewWindow& view() { return *editor_->viewWindow; }
    const ViewWindow::Controls& viewUi() { return view().Ui(); }
    ColorTableWindow& table() { return *editor_->colorTable; }
    const ColorTableWindow::Controls& tableUi() { return table().Ui(); }
    NewFileDialog& newFile() { return *editor_->newFileDialog; }
    const NewFileDialog::Controls& newFileUi() { return newFile().Ui(); }
    ExtraInfoDialog& extraInfo() { return *editor_->extraInfoDialog; }
    const ExtraInfoDialog::Controls& extraInfoUi() { return extraInfo().Ui(); }
    SequencePanel& panel() { return view().Panel(); }
    ThumbnailRow& thumbnails() { return panel().Thumbnails(); }
    RectangleEditor& rectangles() { return panel().Rectangles(); }
    ActionEditor& actions() { return panel().Actions(); }
    AttachmentEditor& attachmentEditor() { return panel().Attachments(); }

    // One sequence of the open document in the panel's thumbnails, with the frame strip open.
    void ShowOneSequence() {
        SequenceSet& set = editor_->state.sequences;
        set.sequences[0] = {0, 4, 8, 2, 2, 10, 10};
        set.sequenceCount = 1;
        thumbnails().Show();
        panel().ToggleSection(kAttachmentSection);
    }

    ScriptedDialogs dialogs_;
    MemorySettings settings_;  // never the user's file
    std::unique_ptr<Editor> editor_;
};

}  // namespace zra::testing
