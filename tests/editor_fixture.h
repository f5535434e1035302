#pragma once
// A fixture for the window tests: a fresh editor with scripted dialogs and a folder of its own.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/qt/dialogs.h"
#include "sprite/zra_file.h"
#include "support/sample_sprite.h"
#include "support/temp_dir.h"
#include "windows/editor.h"
#include "windows/fUnit1.h"
#include "windows/fUnit2.h"

namespace zra::testing {

class EditorTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        editor_ = std::make_unique<Editor>(dialogs_);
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
        editor_->Form1->Open1Click();
    }
    TForm1& f1() { return *editor_->Form1; }
    TForm2& f2() { return *editor_->Form2; }
    EditorState& state() { return editor_->state; }

    ScriptedDialogs dialogs_;
    std::unique_ptr<Editor> editor_;
};

}  // namespace zra::testing
