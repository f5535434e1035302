#include "windows/editor.h"

#include "view/pixel_tools.h"
#include "windows/fUnit1.h"
#include "windows/fUnit2.h"
#include "windows/fUnit3.h"
#include "windows/fUnit4.h"
#include "windows/fUnit5.h"

namespace zra {

void EditorState::SetCurrentFrame(std::int32_t index) {
    CurrentFrame = FrameStart(document, index);
    CurrentFrameIndex = index;
}

Editor::Editor(Dialogs& d) : dialogs(d), messages(d) {
    Form1 = std::make_unique<TForm1>(*this);
    Form2 = std::make_unique<TForm2>(*this);
    Form3 = std::make_unique<TForm3>(*this);
    Form4 = std::make_unique<TForm4>(*this);
    Form5 = std::make_unique<TForm5>(*this);
}

Editor::~Editor() {
    Form5.reset();
    Form4.reset();
    Form3.reset();
    Form2.reset();
    Form1.reset();
}

void Editor::ShowError(const char* text) { dialogs.Error(text); }

}  // namespace zra
