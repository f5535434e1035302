// Opens a sprite in the real windows and saves pictures of them:
// zra-screens SPRITE.zra OUTDIR  -> OUTDIR/main-window.png, view-zoom1.png, view-zoom8-grid.png,
// color-table.png, view-pen-strokes.png, view-panel-rectangles.png, view-panel-actions.png,
// view-panel-frames.png, view-preview-zoom4.png, view-preview-handles.png, angles-window.png,
// new-file-dialog.png, view-frames-onion.png
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>

#include "editing/frame_commands.h"
#include "platform/file_io.h"
#include "qt/dialogs.h"
#include "qt/widgets.h"
#include "windows/action_editor.h"
#include "windows/angles_window.h"
#include "windows/attachment_editor.h"
#include "windows/color_table_window.h"
#include "windows/editor.h"
#include "windows/main_window.h"
#include "windows/new_file_dialog.h"
#include "windows/sequence_panel.h"
#include "windows/thumbnail_row.h"
#include "windows/view_window.h"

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
    zra::MemorySettings settings;
    zra::Editor editor(dialogs, settings);
    editor.mainWindow->show();
    editor.mainWindow->OpenSprite();
    for (const auto& e : dialogs.errors) std::cerr << e << '\n';
    const std::string out = argv[2];
    bool ok = Save(editor.mainWindow.get(), out + "/main-window.png");
    ok = Save(editor.viewWindow.get(), out + "/view-zoom1.png") && ok;
    editor.mainWindow->Ui().zoomSelector->setCurrentIndex(7);
    editor.mainWindow->ApplySelectedZoom();
    ok = Save(editor.viewWindow.get(), out + "/view-zoom8-grid.png") && ok;
    // The colour table with the pen on cell 37 (column 5, row 2) and the mouse over it.
    editor.mainWindow->ShowColorTable();
    editor.colorTable->PickPenAt(Qt::LeftButton, 125, 45);
    editor.colorTable->PointerMoved(125, 45);
    ok = Save(editor.colorTable.get(), out + "/color-table.png") && ok;
    // Two pen strokes with that pen at 1:8 with the grid; the second taken back and put back.
    editor.mainWindow->Ui().penTool->click();
    zra::ViewWindow& view = *editor.viewWindow;
    for (int row : {4, 9}) {
        view.PointerPressed(Qt::LeftButton, 8 * 3 + 4, 8 * row + 4);
        for (int x = 4; x < 20; ++x) view.DrawPenAt(8 * x + 4, 8 * (row + x / 4) + 4);
        view.PointerReleased(Qt::LeftButton, 8 * 20 + 4, 8 * row + 4);
    }
    view.StepHistory(true);
    view.StepHistory(false);
    ok = Save(editor.viewWindow.get(), out + "/view-pen-strokes.png") && ok;
    // A rectangle file beside the sprite: one action whose four angles are a plain sequence, a
    // rotated one, one reaching out of the frame and a small one; shown at 1:2 with each
    // section of the panel open in turn.
    const std::string rects = (std::filesystem::path(argv[1]).parent_path() / "rects.txt").string();
    const std::string text = "walk\n28 104 20 16 76 124\n20 30 70 40 20 96\n10 10 60 84 120 150\n6 6 0 0 32 32\n";
    zra::WriteWholeFile(rects, std::vector<std::uint8_t>(text.begin(), text.end()));
    dialogs.fileAnswers.push_back(rects);
    editor.mainWindow->LoadRectangles();
    editor.mainWindow->Ui().zoomSelector->setCurrentIndex(1);
    editor.mainWindow->ApplySelectedZoom();
    zra::SequencePanel& panel = editor.viewWindow->Panel();
    zra::AttachmentEditor& points = panel.Attachments();
    panel.ToggleSection(zra::kRectangleSection);
    panel.Thumbnails().Click(1);
    ok = Save(editor.viewWindow.get(), out + "/view-panel-rectangles.png") && ok;
    panel.ToggleSection(zra::kActionSection);
    panel.Actions().Ui().list->selectRow(0);
    panel.Actions().ListPressed(Qt::LeftButton, 5, 5);
    ok = Save(editor.viewWindow.get(), out + "/view-panel-actions.png") && ok;
    panel.ToggleSection(zra::kAttachmentSection);
    panel.Thumbnails().Click(0);
    points.ScrollStrip(true);
    ok = Save(editor.viewWindow.get(), out + "/view-panel-frames.png") && ok;
    // The composite preview of frame 0 of sequence 0 at 1:4 in a larger window: a weapon typed
    // in over the unit and a shield under it, the pointer on the weapon's tip.
    points.ScrollStrip(false);
    points.SelectStripFrame(0);
    const auto type = [&](std::vector<int> values, bool weapon, bool first) {
        if (points.Ui().weaponCheck->isChecked() != weapon) points.Ui().weaponCheck->click();
        for (std::size_t i = 0; i < values.size(); ++i) points.Ui().pointEdits[i]->setText(QString::number(values[i]));
        points.Ui().drawFirstCheck->setChecked(first);
        points.StorePoints();
    };
    type({12, -46, 40, -98}, true, false);
    type({-34, -78, -4, -82, -30, -36, 0, -40}, false, true);
    points.SelectStripFrame(0);
    editor.viewWindow->resize(1240, 900);
    editor.mainWindow->Ui().zoomSelector->setCurrentIndex(3);
    editor.mainWindow->ApplySelectedZoom();
    editor.viewWindow->PointerMoved(4 * (50 + 28 + 40) + 2, 4 * (50 + 104 - 98) + 2);
    ok = Save(editor.viewWindow.get(), out + "/view-preview-zoom4.png") && ok;
    // The same frame with the frames before and after shown dimmed: the weapon placed with two
    // pen clicks on frames 11 and 1, then on frame 0 its tip taken up with the cursor tool.
    points.Ui().neighboursCheck->click();
    const auto at = [](int x, int y) { return QPoint(4 * (50 + 28 + x) + 2, 4 * (50 + 104 + y) + 2); };
    editor.mainWindow->Ui().penTool->click();
    for (const auto& [frame, tipX] : {std::pair{11, 30}, std::pair{1, 48}}) {
        points.ShowFrame(frame);
        if (!points.Ui().weaponCheck->isChecked()) points.Ui().weaponCheck->click();
        for (const QPoint p : {at(12, -46), at(tipX, -96)}) {
            view.PointerPressed(Qt::LeftButton, p.x(), p.y());
            view.PointerReleased(Qt::LeftButton, p.x(), p.y());
        }
    }
    points.ShowFrame(0);
    editor.mainWindow->Ui().cursorTool->click();
    view.PointerPressed(Qt::LeftButton, at(40, -98).x(), at(40, -98).y());
    view.PointerMoved(at(42, -97).x(), at(42, -97).y());
    ok = Save(editor.viewWindow.get(), out + "/view-preview-handles.png") && ok;
    view.PointerReleased(Qt::LeftButton, at(42, -97).x(), at(42, -97).y());
    // The four angles of "walk" side by side at 1:2.
    editor.mainWindow->Ui().zoomSelector->setCurrentIndex(1);
    editor.mainWindow->ApplySelectedZoom();
    editor.anglesWindow->Open();
    ok = Save(editor.anglesWindow.get(), out + "/angles-window.png") && ok;
    editor.newFileDialog->show();
    ok = Save(editor.newFileDialog.get(), out + "/new-file-dialog.png") && ok;
    // Frames: an empty frame inserted after the first and drawn on at 1:8 with the onion skin
    // showing the frames before and after it, the frame strip under the view.
    editor.newFileDialog->hide();
    editor.anglesWindow->hide();
    editor.LeavePreview();
    editor.viewWindow->resize(900, 640);
    editor.viewWindow->ShowFrameStrip(true);
    editor.state.session.ShowFrame(0);
    editor.mainWindow->RunFrameCommand([&] { zra::InsertEmptyFrames(editor.state.session, 1); });
    editor.mainWindow->Ui().zoomSelector->setCurrentIndex(7);
    editor.mainWindow->ApplySelectedZoom();
    editor.mainWindow->ToggleOnionSkin();
    editor.mainWindow->Ui().penTool->click();
    for (int row : {20, 26}) {
        view.PointerPressed(Qt::LeftButton, 8 * 10 + 4, 8 * row + 4);
        for (int x = 10; x < 50; ++x) view.DrawPenAt(8 * x + 4, 8 * (row + (x - 10) / 5) + 4);
        view.PointerReleased(Qt::LeftButton, 8 * 50 + 4, 8 * (row + 8) + 4);
    }
    ok = Save(editor.viewWindow.get(), out + "/view-frames-onion.png") && ok;
    return ok && dialogs.errors.empty() ? 0 : 1;
}
