// The Frame menu, under the Edit menu of the main tool window (whose menu bar has no room for
// another menu): frames inserted, duplicated, deleted, moved and reversed,
// each one step of the history; and the onion skin's entries of the View menu. The keys work in the
// view window too.
#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>

#include "editing/frame_commands.h"
#include "qt/widgets.h"
#include "windows/editor.h"
#include "windows/main_window.h"
#include "windows/picture_dialogs.h"

namespace zra {

namespace {

// The onion skin's two numbers in a small dialog, each within 1 .. most; nothing when cancelled.
std::optional<std::pair<int, int>> AskTwoNumbers(QWidget* parent, const QString& title, const QString& firstLabel,
                                                 int first, int firstMost, const QString& secondLabel, int second,
                                                 int secondMost) {
    // The dialog lives on the stack; the layout, spin boxes and buttons are its children and go
    // with it. The spin boxes hold every value within 1 .. most, so the pair returned is always in
    // range.
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto* form = new QFormLayout(&dialog);
    auto* a = new QSpinBox(&dialog);
    a->setRange(1, firstMost);
    a->setValue(first);
    auto* b = new QSpinBox(&dialog);
    b->setRange(1, secondMost);
    b->setValue(second);
    form->addRow(firstLabel, a);
    form->addRow(secondLabel, b);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return std::pair{a->value(), b->value()};
}

}  // namespace

// Needs ui_.editMenu and ui_.viewMenu to exist already, as it adds to both.
void MainWindow::BuildFrameMenu() {
    FrameMenuControls& f = frameUi_;
    ui_.editMenu->addSeparator();
    f.menu = ui_.editMenu->addMenu("Fra&me");
    f.insertAfter = AddMenuCommand(f.menu, "&Insert frame after", {QKeySequence(Qt::ALT | Qt::Key_N)});
    f.insertBefore = AddMenuCommand(f.menu, "Insert frame &before");
    f.duplicate = AddMenuCommand(f.menu, "&Duplicate frame", {QKeySequence(Qt::ALT | Qt::Key_D)});
    f.menu->addSeparator();
    f.remove = AddMenuCommand(f.menu, "De&lete frame", {QKeySequence(Qt::ALT | Qt::Key_C)});
    f.removeRange = AddMenuCommand(f.menu, "Delete f&rames...");
    f.menu->addSeparator();
    f.moveEarlier = AddMenuCommand(f.menu, "Move frame &earlier", {QKeySequence(Qt::ALT | Qt::Key_Left)});
    f.moveLater = AddMenuCommand(f.menu, "Move frame la&ter", {QKeySequence(Qt::ALT | Qt::Key_Right)});
    f.reverse = AddMenuCommand(f.menu, "Re&verse frames...");

    ui_.viewMenu->addSeparator();
    f.onionSkin = AddMenuCommand(ui_.viewMenu, "Onion s&kin", {QKeySequence(Qt::Key_F3)});
    f.onionSkin->setCheckable(true);
    f.onionSettings = ui_.viewMenu->addAction("Onion skin frames and opacit&y...");
    // Off at the start: the strip takes its room from the view.
    f.frameStrip = ui_.viewMenu->addAction("Frame s&trip");
    f.frameStrip->setCheckable(true);

    // Enabled states are worked out only as the menu opens, from the state at that moment.
    connect(f.menu, &QMenu::aboutToShow, this, [this] { UpdateFrameMenu(); });
    // Greyed only while the menu shows, as the Edit menu's: the keys must work after a change.
    connect(f.menu, &QMenu::aboutToHide, this, [this] {
        for (QAction* action : frameUi_.menu->actions()) action->setEnabled(true);
    });
    EditSession& s = editor_.state.session;
    // Reads the session when a command runs, not when the menu is built, so each key acts on the
    // frame current at that time.
    const auto current = [&s] { return s.CurrentFrame(); };
    connect(f.insertAfter, &QAction::triggered, this, [=, this, &s] {
        editor_.RunFrameCommand([=, &s] { InsertEmptyFrames(s, current() + 1); });
    });
    connect(f.insertBefore, &QAction::triggered, this,
            [=, this, &s] { editor_.RunFrameCommand([=, &s] { InsertEmptyFrames(s, current()); }); });
    connect(f.duplicate, &QAction::triggered, this,
            [=, this, &s] { editor_.RunFrameCommand([=, &s] { DuplicateFrame(s, current()); }); });
    connect(f.remove, &QAction::triggered, this,
            [=, this, &s] { editor_.RunFrameCommand([=, &s] { DeleteFrames(s, current(), 1); }); });
    connect(f.moveEarlier, &QAction::triggered, this, [=, this, &s] {
        editor_.RunFrameCommand([=, &s] {
            // Because the actions are re-enabled whenever the menu hides, their keys can fire
            // where the menu would grey them. These checks keep moves at the ends from running.
            if (current() > 0) MoveFrame(s, current(), current() - 1);
        });
    });
    connect(f.moveLater, &QAction::triggered, this, [=, this, &s] {
        editor_.RunFrameCommand([=, &s] {
            if (current() + 1 < s.model.document.header.frameCount) MoveFrame(s, current(), current() + 1);
        });
    });
    connect(f.removeRange, &QAction::triggered, this, [this] { AskFrameRange(false); });
    connect(f.reverse, &QAction::triggered, this, [this] { AskFrameRange(true); });
    connect(f.onionSkin, &QAction::triggered, this, [this] { ToggleOnionSkin(); });
    connect(f.onionSettings, &QAction::triggered, this, [this] { AskOnionSkin(); });
    // The view makes room for it and the check follows, whoever showed it.
    connect(f.frameStrip, &QAction::triggered, this,
            [this](bool shown) { editor_.state.session.SetFrameStripShown(shown); });
}

// Only the actions with keys are listed. Insert before, the range commands, the onion settings and
// the strip have none.
QList<QAction*> MainWindow::FrameActions() const {
    const FrameMenuControls& f = frameUi_;
    return {f.insertAfter, f.duplicate, f.remove, f.moveEarlier, f.moveLater, f.onionSkin};
}

// A document with no width, no frames, or busy frames greys every command. Delete and reverse need
// at least two frames, so deleting never leaves none. Insert and duplicate need room below
// MaxFrameCount for the document's size.
void MainWindow::UpdateFrameMenu() {
    const SpriteDocument& d = editor_.state.document;
    const bool frames = d.header.width > 0 && d.header.frameCount > 0 && !FramesBusy();
    const std::int32_t current = editor_.state.session.CurrentFrame();
    const bool room = d.header.frameCount < MaxFrameCount(d.header.width, d.header.height);
    const FrameMenuControls& f = frameUi_;
    f.insertAfter->setEnabled(frames && room);
    f.insertBefore->setEnabled(frames && room);
    f.duplicate->setEnabled(frames && room);
    f.remove->setEnabled(frames && d.header.frameCount > 1);
    f.removeRange->setEnabled(frames && d.header.frameCount > 1);
    f.moveEarlier->setEnabled(frames && current > 0);
    f.moveLater->setEnabled(frames && current + 1 < d.header.frameCount);
    f.reverse->setEnabled(frames && d.header.frameCount > 1);
}

void MainWindow::AskFrameRange(bool reverse) {
    const SpriteDocument& d = editor_.state.document;
    if (FramesBusy() || d.header.width <= 0 || d.header.frameCount < 2) return;
    FrameRangeDialog dialog(this, reverse ? "Reverse frames" : "Delete frames", {});
    // The dialog proposes the range from the current frame to the last.
    const auto range = dialog.Ask(d.header.frameCount, {editor_.state.session.CurrentFrame(), d.header.frameCount - 1});
    if (!range) return;
    // Either end may come first: an answer of 5 .. 2 gives first 2 and count 4, covering frames 2,
    // 3, 4 and 5.
    const int first = std::min(range->first, range->last);
    const int count = std::abs(range->last - range->first) + 1;
    EditSession& s = editor_.state.session;
    editor_.RunFrameCommand([&] {
        if (reverse) {
            ReverseFrames(s, first, count);
        } else {
            DeleteFrames(s, first, count);
        }
    });
}

// Only shown flips; the number of frames and the opacity are kept.
void MainWindow::ToggleOnionSkin() {
    OnionSkin skin = editor_.state.session.Onion();
    skin.shown = !skin.shown;
    editor_.state.session.SetOnionSkin(skin);
}

void MainWindow::AskOnionSkin() {
    OnionSkin skin = editor_.state.session.Onion();
    const auto chosen = AskTwoNumbers(this, "Onion skin", "Frames each way:", skin.frames, kMostOnionFrames,
                                      "Opacity (%):", skin.opacity, 100);
    if (!chosen) return;
    skin.frames = chosen->first;
    skin.opacity = chosen->second;
    // Confirming the settings also turns the onion skin on.
    skin.shown = true;
    editor_.state.session.SetOnionSkin(skin);
}

void MainWindow::FramesChanged() {
    UpdateDocumentInfo();
    FollowCurrentFrame();
}

}  // namespace zra
