// Opens a sprite in the real windows and saves pictures of them:
// zra-screens SPRITE.zra OUTDIR  -> OUTDIR/main-window.png, view-zoom1.png, view-zoom8-grid.png,
// color-table.png, view-pen-strokes.png, view-panel-rectangles.png, view-panel-actions.png,
// view-panel-frames.png, view-preview-zoom4.png, view-preview-handles.png, angles-window.png,
// new-file-dialog.png, view-drawing-tools.png, view-selection-paste.png, replace-colour.png, and of
// the palette work: palette-keep-indices.png, palette-keep-colours.png, palette-drag.png,
// palette-where.png, palette-usage.png, palette-collision.png, and view-frames-onion.png
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>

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
#include "windows/picture_commands.h"
#include "windows/picture_dialogs.h"
#include "windows/palette_usage_view.h"
#include "windows/palette_work.h"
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

// The view and the colour table side by side in one picture.
bool SaveSideBySide(zra::Editor& editor, const std::string& path) {
    zra::ProcessWaitingMessages();
    const QPixmap view = editor.viewWindow->grab();
    const QPixmap table = editor.colorTable->grab();
    QPixmap both(view.width() + table.width() + 8, std::max(view.height(), table.height()));
    both.fill(Qt::black);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, view);
    painter.drawPixmap(view.width() + 8, 0, table);
    painter.end();
    if (both.save(QString::fromStdString(path))) return true;
    std::cerr << "zra-screens: cannot write " << path << '\n';
    return false;
}

// The sprite opened afresh at 1:3: a palette file loaded keeping the indices, then (after an
// undo) keeping the colours; two entries dragged onto each other; the usage view with one entry's
// pixels marked; an entry given a colour that packs to another's word.
bool SavePaletteShots(zra::Editor& editor, zra::ScriptedDialogs& dialogs, const std::string& sprite,
                      const std::string& out) {
    dialogs.fileAnswers.push_back(sprite);
    editor.mainWindow->OpenSprite();
    editor.viewWindow->ShowSequencePanel(false);
    editor.viewWindow->resize(300, 420);
    editor.mainWindow->Ui().zoomSelector->setCurrentIndex(2);
    editor.mainWindow->ApplySelectedZoom();
    editor.mainWindow->ShowColorTable();
    zra::PaletteWork& work = editor.colorTable->Work();
    // A palette of hue ramps, light and dark, written as a GIMP palette beside the sprite.
    const std::string palette = (std::filesystem::path(sprite).parent_path() / "ramps.gpl").string();
    std::string text = "GIMP Palette\n";
    for (int k = 0; k < 256; ++k) {
        const QColor c = QColor::fromHsv(k % 64 * 360 / 64, k / 64 % 2 != 0 ? 255 : 90, k >= 128 ? 255 : 115);
        text += std::to_string(c.red()) + " " + std::to_string(c.green()) + " " + std::to_string(c.blue()) + "\n";
    }
    zra::WriteWholeFile(palette, std::vector<std::uint8_t>(text.begin(), text.end()));
    work.LoadPaletteFrom(palette, zra::PaletteLoadWay::KeepIndices);
    bool ok = SaveSideBySide(editor, out + "/palette-keep-indices.png");
    editor.StepHistory(true);
    work.LoadPaletteFrom(palette, zra::PaletteLoadWay::KeepColours);
    ok = SaveSideBySide(editor, out + "/palette-keep-colours.png") && ok;
    editor.StepHistory(true);
    // The most used colour entry dragged onto 40 and dropped: the picture stays.
    const zra::PaletteUsage& usage = work.Usage();
    const int from = static_cast<int>(std::max_element(usage.begin() + 1, usage.begin() + 255) - usage.begin());
    const auto cell = [](int index) { return QPoint(30 + 20 * (index % 16), 18 + 16 * (index / 16)); };
    zra::ColorTableWindow& table = *editor.colorTable;
    table.PickPenAt(Qt::LeftButton, cell(from).x(), cell(from).y());
    table.StartDrag(cell(from).x(), cell(from).y());
    table.DragTo(cell(40).x(), cell(40).y());
    table.EndDrag(cell(40).x(), cell(40).y(), false);
    table.PointerMoved(cell(40).x(), cell(40).y());
    ok = SaveSideBySide(editor, out + "/palette-drag.png") && ok;
    // Where the pixels of the entry now at 40 are.
    table.ShowWhereAt(cell(40).x(), cell(40).y());
    ok = SaveSideBySide(editor, out + "/palette-where.png") && ok;
    ok = Save(&work.UsageView(), out + "/palette-usage.png") && ok;
    work.ShowWhere(-1);
    work.UsageView().hide();
    // Entry 2 given a colour a step off entry 3's, which the colour mode cuts to the same word.
    editor.state.session.SetPen(2);
    dialogs.colourAnswers.push_back((editor.state.document.palette[3] & 0xFFFFFF) ^ 0x010101);
    table.EditPenColour();
    ok = SaveSideBySide(editor, out + "/palette-collision.png") && ok;
    return ok;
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
    // The drawing tools at 1:8: a line, a rectangle filled inside in another index, then that box
    // copied and pasted, floating with its ants beside where it came from; the replace-colour
    // window. All taken back afterwards, so the pictures below show the frame as it was.
    {
        const auto px = [](int v) { return 8 * v + 4; };
        const auto drag = [&](int x0, int y0, int x1, int y1) {
            view.PointerPressed(Qt::LeftButton, px(x0), px(y0));
            view.DrawPenAt(px((x0 + x1) / 2), px((y0 + y1) / 2));
            view.DrawPenAt(px(x1), px(y1));
            view.PointerReleased(Qt::LeftButton, px(x1), px(y1));
        };
        zra::PictureCommands& picture = editor.mainWindow->Picture();
        zra::EditSession& session = editor.state.session;
        const std::int32_t pen = session.Pen();
        const QString status = view.Ui().statusBar->currentMessage();
        const QString readout = editor.mainWindow->Ui().readout->text();
        const std::int32_t scrollX = editor.state.view.scrollX;
        const std::int32_t scrollY = editor.state.view.scrollY;
        view.ScrollTo(0, 0);
        session.SetPen(241);  // yellow
        picture.Ui().lineTool->click();
        drag(2, 26, 30, 34);
        picture.Ui().rectangleTool->click();
        drag(3, 38, 15, 50);
        session.SetPen(216);  // green
        picture.Ui().fillTool->click();
        view.PointerPressed(Qt::LeftButton, px(9), px(44));
        view.PointerReleased(Qt::LeftButton, px(9), px(44));
        ok = Save(editor.viewWindow.get(), out + "/view-drawing-tools.png") && ok;
        picture.Ui().marqueeTool->click();
        drag(3, 38, 15, 50);
        picture.Copy();
        picture.Paste();
        view.PictureKey(zra::SelectionKey::Right, true);
        view.PictureKey(zra::SelectionKey::Right, false);
        view.PictureKey(zra::SelectionKey::Right, false);
        view.PictureKey(zra::SelectionKey::Right, false);
        ok = Save(editor.viewWindow.get(), out + "/view-selection-paste.png") && ok;
        picture.AskReplaceColour();
        ok = Save(&picture.ReplaceDialog(), out + "/replace-colour.png") && ok;
        picture.ReplaceDialog().close();
        view.PictureKey(zra::SelectionKey::Escape, false);
        zra::Deselect(session);
        for (int step = 0; step < 3; ++step) view.StepHistory(true);
        session.SetPen(pen);
        editor.mainWindow->Ui().penTool->click();
        view.ScrollTo(scrollX, scrollY);
        view.ShowStatus(status.toStdString());
        editor.ShowReadout(readout);
    }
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
    editor.newFileDialog->hide();
    ok = SavePaletteShots(editor, dialogs, argv[1], out) && ok;
    // Frames: an empty frame inserted after the first and drawn on at 1:8 with the onion skin
    // showing the frames before and after it, the frame strip under the view.
    editor.anglesWindow->hide();
    editor.LeavePreview();
    editor.viewWindow->resize(900, 640);
    editor.viewWindow->ShowFrameStrip(true);
    editor.state.session.ShowFrame(0);
    editor.RunFrameCommand([&] { zra::InsertEmptyFrames(editor.state.session, 1); });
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
