// The View and Help menus of the main tool window: the keys for frames, zoom, tools and playback,
// which work in the view window as well, the list of shortcuts and the About box.
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "qt/widgets.h"
#include "windows/editor.h"
#include "windows/main_window.h"
#include "windows/picture_commands.h"
#include "windows/version.h"

namespace zra {

// Builds the View menu. AddMenuCommand gives each command its list of keys, and the first key is
// the one the menu shows. "Play all angles" gets no key. Each action is then connected: frame
// commands go to StepFrame and GoToFrame, zoom commands go to the editor, tool commands click the
// tool buttons, and playback commands are gated by the play button.
void MainWindow::BuildViewAndHelpMenus() {
    ui_.viewMenu = menuBar()->addMenu("&View");
    ui_.showViewAction = ui_.viewMenu->addAction("Show vie&w window");
    ui_.viewMenu->addSeparator();
    ui_.nextFrameAction = AddMenuCommand(ui_.viewMenu, "Ne&xt frame", {Qt::Key_PageDown, Qt::Key_Period});
    ui_.previousFrameAction = AddMenuCommand(ui_.viewMenu, "Pre&vious frame", {Qt::Key_PageUp, Qt::Key_Comma});
    ui_.firstFrameAction = AddMenuCommand(ui_.viewMenu, "&First frame", {Qt::Key_Home});
    ui_.lastFrameAction = AddMenuCommand(ui_.viewMenu, "&Last frame", {Qt::Key_End});
    ui_.viewMenu->addSeparator();
    ui_.zoomInAction = AddMenuCommand(ui_.viewMenu, "Zoom &in", {Qt::Key_Plus, Qt::Key_Equal});
    ui_.zoomOutAction = AddMenuCommand(ui_.viewMenu, "Zoom &out", {Qt::Key_Minus});
    ui_.actualSizeAction = AddMenuCommand(ui_.viewMenu, "&Actual size", {QKeySequence(Qt::CTRL | Qt::Key_0)});
    ui_.viewMenu->addSeparator();
    ui_.cursorToolAction = AddMenuCommand(ui_.viewMenu, "&Cursor tool", {Qt::Key_V});
    ui_.zoomToolAction = AddMenuCommand(ui_.viewMenu, "&Zoom tool", {Qt::Key_Z});
    ui_.eyedropperToolAction = AddMenuCommand(ui_.viewMenu, "&Eyedropper", {Qt::Key_I});
    ui_.penToolAction = AddMenuCommand(ui_.viewMenu, "Pe&n", {Qt::Key_B});
    ui_.viewMenu->addSeparator();
    ui_.playAction = AddMenuCommand(ui_.viewMenu, "Play or &stop", {Qt::Key_Space});
    ui_.allAnglesAction = ui_.viewMenu->addAction("&Play all angles");
    ui_.backToFrameAction = AddMenuCommand(ui_.viewMenu, "&Back to the frame", {Qt::Key_Escape});

    connect(ui_.showViewAction, &QAction::triggered, this, [this] { ShowViewWindow(); });
    connect(ui_.nextFrameAction, &QAction::triggered, this, [this] { StepFrame(1); });
    connect(ui_.previousFrameAction, &QAction::triggered, this, [this] { StepFrame(-1); });
    connect(ui_.firstFrameAction, &QAction::triggered, this, [this] { GoToFrame(false); });
    connect(ui_.lastFrameAction, &QAction::triggered, this, [this] { GoToFrame(true); });
    connect(ui_.zoomInAction, &QAction::triggered, this, [this] { editor_.ZoomStep(1); });
    connect(ui_.zoomOutAction, &QAction::triggered, this, [this] { editor_.ZoomStep(-1); });
    connect(ui_.actualSizeAction, &QAction::triggered, this, [this] { editor_.ZoomKeepingCentre(1); });
    const std::pair<QAction*, SpeedButton*> tools[] = {{ui_.cursorToolAction, ui_.cursorTool},
                                                       {ui_.zoomToolAction, ui_.zoomTool},
                                                       {ui_.eyedropperToolAction, ui_.eyedropperTool},
                                                       {ui_.penToolAction, ui_.penTool}};
    for (const auto& [action, button] : tools) {
        // The button is the connection's context, so the connection ends when the button is
        // destroyed. click() runs the same handler as a mouse click, so the tool change happens in
        // one place. The init-capture copies the pointer because a structured binding cannot be
        // captured by a C++17 lambda.
        connect(action, &QAction::triggered, button, [button = button] { button->click(); });
    }
    // Space starts or stops playback only while the play button is enabled. The key therefore
    // never starts playback in a state where the button would refuse it.
    connect(ui_.playAction, &QAction::triggered, this, [this] {
        if (ui_.playButton->isEnabled()) TogglePlayback();
    });
    connect(ui_.allAnglesAction, &QAction::triggered, this, [this] { editor_.OpenAllAngles(); });
    connect(ui_.backToFrameAction, &QAction::triggered, this, [this] { editor_.EscapeKey(); });
}

// Lists the keyed commands, plus FrameActions(), that ShowShortcuts puts in its table. An action
// with a key added here also appears there. "Show view window" and "Play all angles" are not in
// the list.
QList<QAction*> MainWindow::SharedActions() const {
    return QList<QAction*>{ui_.openAction,           ui_.saveAction,       ui_.saveAsAction,     ui_.newAction,
            ui_.quitAction,           ui_.undoAction,       ui_.redoAction,       ui_.nextFrameAction,
            ui_.previousFrameAction,  ui_.firstFrameAction, ui_.lastFrameAction,  ui_.zoomInAction,
            ui_.zoomOutAction,        ui_.actualSizeAction, ui_.cursorToolAction, ui_.zoomToolAction,
            ui_.eyedropperToolAction, ui_.penToolAction,    ui_.playAction,       ui_.backToFrameAction} +
           FrameActions();
}

// Moves `delta` frames with wrap-around. While the composite preview is shown it steps over the
// kAttachmentFrames preview frames. Otherwise it steps over the entries of the frame selector.
void MainWindow::StepFrame(int delta) {
    EditorState& s = editor_.state;
    if (s.session.Preview().shown) {
        // A negative preview frame counts as 0. The double modulo keeps the result in range for
        // negative steps, because C++ % keeps the dividend's sign.
        const int frame = ((std::max(s.session.Preview().frame, 0) + delta) % kAttachmentFrames + kAttachmentFrames) %
                          kAttachmentFrames;
        editor_.ShowPreviewFrame(frame);
        return;
    }
    const int count = ui_.frameSelector->count();
    // With no frames there is nothing to step to, and returning here also avoids a modulo by zero.
    if (count <= 0) return;
    // When no frame is chosen (a negative ChosenFrame), stepping starts from frame 0.
    const int current = std::max(ChosenFrame(), 0);
    // Example with count 5, current 0 and delta -1: (0 - 1) % 5 is -1, plus 5 is 4, and 4 % 5 is
    // 4, so Previous wraps to the last frame.
    ChooseFrame(((current + delta) % count + count) % count);
}

// Jumps to the first or last frame: of the preview while it is shown, else of the frame selector.
// An empty selector is left alone.
void MainWindow::GoToFrame(bool last) {
    if (editor_.state.session.Preview().shown) {
        editor_.ShowPreviewFrame(last ? kAttachmentFrames - 1 : 0);
        return;
    }
    const int count = ui_.frameSelector->count();
    if (count > 0) ChooseFrame(last ? count - 1 : 0);
}

void MainWindow::ShowViewWindow() { editor_.ShowViewWindow(); }

// Shows a modal table of every command that has a key, taken from SharedActions and the picture's
// tool and edit actions. The fixed rows for mouse and modifier gestures follow them.
void MainWindow::ShowShortcuts() {
    QDialog dialog(this);
    dialog.setWindowTitle("Keyboard shortcuts");
    auto* layout = new QVBoxLayout(&dialog);
    auto* table = new QTableWidget(0, 2, &dialog);
    table->setHorizontalHeaderLabels({"Command", "Keys"});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (QAction* action : SharedActions() + picture_->ToolActions() + picture_->EditActions()) {
        // Menu commands without a key are found in their menu.
        if (action->shortcuts().isEmpty()) continue;
        const int row = table->rowCount();
        table->insertRow(row);
        // Strips the mnemonic markers, so "Ne&xt frame" shows as "Next frame".
        table->setItem(row, 0, new QTableWidgetItem(action->text().remove('&')));
        QStringList keys;
        // Every key of the action is listed, so Next frame shows both its keys, joined with ", ",
        // in the platform's own spelling.
        for (const QKeySequence& key : action->shortcuts()) keys << key.toString(QKeySequence::NativeText);
        table->setItem(row, 1, new QTableWidgetItem(keys.join(", ")));
    }
    // These gestures have no QAction to read keys from, so they are written out here as text.
    const std::pair<const char*, const char*> mouse[] = {
        {"Scroll", "Wheel; Shift+wheel across"},
        {"Zoom about the pointer", "Ctrl+wheel"},
        {"Move the picture", "Middle button drag"},
        {"Take back the newest step", "Right click with the pen"},
        {"Move a weapon or shield point (preview)", "Drag its handle with the cursor tool"},
        {"Move the selected point a pixel (preview)", "Arrow keys"},
        {"Select the next, previous point (preview)", "Tab, Shift+Tab"},
        {"Place a weapon or shield (preview)", "Clicks with the pen, point by point"},
        {"Line in 45\u00b0 steps; fill through corners", "Shift with the line or the fill"},
        {"Cancel a line or rectangle being dragged", "Right click or Esc"},
        {"Move the selected pixels", "Drag inside the selection; arrow keys, Shift: 10 pixels"},
        {"Put a floating piece down", "Enter, or a click outside it"},
        {"Drop a floating piece; deselect", "Esc"},
        {"Swap two palette entries, pixels following", "Drag one onto the other in the colour table"},
        {"Move a palette entry, pixels following", "Shift+drag in the colour table"},
        {"Where a palette entry's pixels are", "Ctrl+click in the colour table"}};
    for (const auto& [command, keys] : mouse) {
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(command));
        table->setItem(row, 1, new QTableWidgetItem(keys));
    }
    table->resizeColumnsToContents();
    // Columns are first sized to their contents; the last one then takes any width the dialog has
    // to spare.
    table->horizontalHeader()->setStretchLastSection(true);
    // Both columns whole, with room for the vertical scroll bar.
    table->setMinimumWidth(table->horizontalHeader()->length() + 2 * table->frameWidth() +
                           table->verticalScrollBar()->sizeHint().width());
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // Close has the reject role, so pressing it ends exec(). The dialog lives on the stack and
    // owns every widget made here, so all of them go when the method returns.
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(420, 520);
    dialog.exec();
}

// Shows the program name with kProgramVersion in the editor's message dialog.
void MainWindow::ShowAbout() {
    editor_.dialogs.Message(std::string("Varnek's ZRA reader ") + kProgramVersion +
                            "\n\rAn editor for the sprite files of ZRA format (.zra, .buf).");
}

}  // namespace zra
