#include "windows/editor.h"

#include "windows/fUnit1.h"
#include "windows/fUnit2.h"
#include "windows/fUnit3.h"

namespace zra {

Editor::Editor(Dialogs& d) : dialogs(d), messages(d) {
    Form1 = std::make_unique<TForm1>(*this);
    Form2 = std::make_unique<TForm2>(*this);
    Form3 = std::make_unique<TForm3>(*this);
}

Editor::~Editor() {
    Form3.reset();
    Form2.reset();
    Form1.reset();
}

void Editor::ShowError(const char* text) { dialogs.Error(text); }

}  // namespace zra
