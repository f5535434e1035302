// Opens a sprite in the real windows and saves pictures of them:
// zra-screens SPRITE.zra OUTDIR  -> OUTDIR/main-window.png, view-zoom1.png, view-zoom8-grid.png,
// color-table.png, view-pen-strokes.png, new-file-dialog.png
#include <iostream>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QPixmap>

#include "platform/qt/dialogs.h"
#include "platform/qt/widgets.h"
#include "windows/editor.h"
#include "windows/fUnit1.h"
#include "windows/fUnit2.h"
#include "windows/fUnit3.h"
#include "windows/fUnit4.h"

namespace {

bool Save(QWidget* window, const std::string& path) {
    zra::ProcessWaitingMessages();
    if (window->grab().save(QString::fromStdString(path))) return true;
    std::cerr << "zra-screens: cannot write " << path << '\n';
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: zra-screens SPRITE.zra OUTDIR\n";
        return 2;
    }
    QApplication application(argc, argv);
    zra::ScriptedDialogs dialogs;
    dialogs.fileAnswers.push_back(std::string(argv[1]));
    zra::Editor editor(dialogs);
    editor.Form1->show();
    editor.Form1->Open1Click();
    for (const auto& e : dialogs.errors) std::cerr << e << '\n';
    const std::string out = argv[2];
    bool ok = Save(editor.Form1.get(), out + "/main-window.png");
    ok = Save(editor.Form2.get(), out + "/view-zoom1.png") && ok;
    editor.Form1->ComboBox2->setCurrentIndex(7);
    editor.Form1->ComboBox2Click();
    ok = Save(editor.Form2.get(), out + "/view-zoom8-grid.png") && ok;
    // The colour table with the pen on cell 37 (column 5, row 2) and the mouse over it.
    editor.Form1->SpeedButton8Click();
    editor.Form3->FormMouseDown(Qt::LeftButton, 125, 45);
    editor.Form3->FormMouseMove(125, 45);
    ok = Save(editor.Form3.get(), out + "/color-table.png") && ok;
    // Two pen strokes with that pen at 1:8 with the grid, and one pixel taken back.
    editor.Form1->SpeedButton9->click();
    zra::TForm2& view = *editor.Form2;
    for (int row : {4, 9}) {
        view.PaintBox1MouseDown(Qt::LeftButton, 8 * 3 + 4, 8 * row + 4);
        for (int x = 4; x < 20; ++x) view.DrawMouseMove(8 * x + 4, 8 * (row + x / 4) + 4);
        view.PaintBox1MouseUp(Qt::LeftButton, 8 * 20 + 4, 8 * row + 4);
    }
    view.PaintBox1MouseUp(Qt::RightButton, 0, 0);
    ok = Save(editor.Form2.get(), out + "/view-pen-strokes.png") && ok;
    editor.Form4->show();
    ok = Save(editor.Form4.get(), out + "/new-file-dialog.png") && ok;
    return ok && dialogs.errors.empty() ? 0 : 1;
}
