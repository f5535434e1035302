#include "windows/editor.h"

#include "windows/fUnit1.h"
#include "windows/fUnit2.h"

namespace zra {

Editor::Editor(Dialogs& d) : dialogs(d), messages(d) {
    Form1 = std::make_unique<TForm1>(*this);
    Form2 = std::make_unique<TForm2>(*this);
}

Editor::~Editor() {
    Form2.reset();
    Form1.reset();
}

void Editor::ShowError(const char* text) { dialogs.Error(text); }

}  // namespace zra
