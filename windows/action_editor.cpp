/*
 * Runs the actions part of the sequence panel: a list of named actions and, for the selected
 * action, four angle boxes, each showing the sequence in that action's slot. Every edit (adding,
 * renaming, reordering, dropping a sequence on an angle) copies the SequenceSet first, changes the
 * session's model, sets sequenceChanges.rectangles and passes the copy to RecordSequences. The
 * selection is set in the session with ChooseAction and ChooseSequence and read back from the
 * SequencePanel. List changes made by code block the list's signals so they do not reach
 * NameEdited.
 */
#include "windows/action_editor.h"

#include <algorithm>
#include <string>

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QMenu>
#include <QSignalBlocker>

#include "sequence/sequence_set.h"
#include "windows/attachment_editor.h"
#include "windows/panel_host.h"
#include "windows/panel_widgets.h"
#include "windows/sequence_panel.h"

namespace zra {

namespace {

// Slot k of action a; callers keep a within the table's rows and k within the angles.
std::int32_t& Slot(SequenceSet& set, std::int32_t a, int k) {
    // A slot stores a sequence index plus one, so a slot of 0 reads back as -1.
    return set.actionTable[static_cast<std::size_t>(a)][static_cast<std::size_t>(k)];
}

}  // namespace

ActionEditor::ActionEditor(PanelHost& host, SequencePanel& panel, QFrame* body) : host_(host), panel_(panel) {
    ui_.body = body;
    ui_.list = new ActionListView(body);
    ui_.list->setGeometry(2, 28, 190, 140);
    // ListPressed takes the row from the list's selection; the point only places the context menu.
    ui_.list->onMouseDown = [this](Qt::MouseButton b, int x, int y) { ListPressed(b, x, y); };
    QObject::connect(ui_.list, &QTableWidget::itemChanged, ui_.list,
                     [this](QTableWidgetItem* item) { NameEdited(item); });
    ui_.menu = new QMenu(ui_.list);
    BuildPointFileMenu();
    ui_.moveUpAction = ui_.menu->addAction("Move Up");
    ui_.moveDownAction = ui_.menu->addAction("Move Down");
    QObject::connect(ui_.moveUpAction, &QAction::triggered, ui_.list, [this] { MoveSelected(-1); });
    QObject::connect(ui_.moveDownAction, &QAction::triggered, ui_.list, [this] { MoveSelected(1); });
    ui_.addButton = PanelButton(body, "Add", QRect(204, 28, 70, 26));
    QObject::connect(ui_.addButton, &QToolButton::clicked, body, [this] { AddAction(); });
    ui_.allAnglesButton = PanelButton(body, "All angles", QRect(204, 60, 80, 26));
    QObject::connect(ui_.allAnglesButton, &QToolButton::clicked, body, [this] {
        host_.OpenAllAngles();
    });
    for (int k = 0; k < 4; ++k) {
        // The boxes form a 2 x 2 grid: box k sits in column k % 2 and row k / 2, e.g. box 3 at
        // 110, 250.
        QGroupBox* box =
            GroupBoxAt(body, QString("Angle%1").arg(k + 1), 2 + 108 * (k % 2), 172 + 78 * (k / 2), 104, 75);
        auto* picture = new PanelPicture(box, k, 100, 55);
        picture->setAcceptDrops(true);
        // Clicks run through the host's Guarded; drops are accepted only while DropAllowed holds,
        // and land on angle k.
        picture->onClick = [this, k] { host_.Guarded([&] { PreviewAngle(k); }); };
        picture->onDragOver = [this] { return DropAllowed(); };
        picture->onDrop = [this, k](PanelPicture& source) { DropOnAngle(k, source); };
        ui_.angleBoxes[static_cast<std::size_t>(k)] = box;
        ui_.anglePictures[static_cast<std::size_t>(k)] = picture;
    }
}

void ActionEditor::ShowAngles(std::int32_t a) {
    SequenceSet& set = host_.Session().model.sequences;
    const bool row = a >= 0 && a < kMaxActions;
    // An action outside the table's rows draws every box with -1.
    for (int k = 0; k < kAngles; ++k) DrawAngleBox(k, row ? Slot(set, a, k) - 1 : -1);
}

void ActionEditor::DrawAngleBox(int k, std::int32_t n) {
    const QString angle = QString("ANG%1").arg(k + 1);
    QGroupBox& box = *ui_.angleBoxes[static_cast<std::size_t>(k)];
    panel_.ShowSequenceInBox(*ui_.anglePictures[static_cast<std::size_t>(k)], box, n,
                             QString("%1 - SEQ%2").arg(angle).arg(n));
    // Keeps a title on the box when ShowSequenceInBox left it empty.
    if (box.title().isEmpty()) box.setTitle(angle);
}

void ActionEditor::Clear() {
    // Emptying the list under the blocker emits no itemChanged, so NameEdited records nothing.
    const QSignalBlocker quiet(ui_.list);
    ui_.list->setRowCount(0);
    ShowAngles(0);
}

void ActionEditor::ShowList() {
    const SequenceSet& set = host_.Session().model.sequences;
    const QSignalBlocker quiet(ui_.list);
    const int rows = std::clamp(set.actionCount, 0, kMaxActions);
    ui_.list->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        const std::size_t i = static_cast<std::size_t>(r);
        const std::string name = i < set.actionNames.size() ? set.actionNames[i] : std::string();
        ui_.list->setItem(r, 0, new QTableWidgetItem(QString::fromStdString(name)));
    }
    // A selection beyond the rebuilt list is cleared; with no selection the angle boxes show
    // action 0.
    if (panel_.SelectedAction() >= rows) host_.Session().ChooseAction(-1);
    const std::int32_t selected = panel_.SelectedAction();
    if (selected >= 0) ui_.list->selectRow(selected);
    ShowAngles(std::max(selected, 0));
}

void ActionEditor::AddAction() {
    SequenceSet& set = host_.Session().model.sequences;
    // The copy is taken before AppendAction so the recorded change holds the set as it was.
    const SequenceSet before = set;
    const std::optional<std::int32_t> a = AppendAction(set);
    // No action was added: the user is warned and nothing is recorded.
    if (!a) {
        host_.UserDialogs().Warn("There can be at most 10 actions");
        return;
    }
    host_.Session().model.sequenceChanges.rectangles = true;
    host_.RecordSequences(before);
    // Only the new row is added; blocking signals keeps this setItem from reaching NameEdited.
    const QSignalBlocker quiet(ui_.list);
    ui_.list->setRowCount(set.actionCount);
    ui_.list->setItem(*a, 0, new QTableWidgetItem(QString::fromStdString(set.actionNames.back())));
}

void ActionEditor::NameEdited(QTableWidgetItem* item) {
    std::vector<std::string>& names = host_.Session().model.sequences.actionNames;
    const int row = item->row();
    // A row without a name entry is ignored.
    if (row < 0 || row >= static_cast<int>(names.size())) return;
    const SequenceSet before = host_.Session().model.sequences;
    names[static_cast<std::size_t>(row)] = item->text().toStdString();
    host_.Session().model.sequenceChanges.rectangles = true;
    host_.RecordSequences(before);
}

void ActionEditor::ListPressed(Qt::MouseButton button, int x, int y) {
    const QList<QTableWidgetItem*> selected = ui_.list->selectedItems();
    if (selected.isEmpty()) return;
    host_.Session().ChooseAction(selected.front()->row());
    ShowAngles(panel_.SelectedAction());
    if (button == Qt::RightButton) ui_.menu->popup(ui_.list->viewport()->mapToGlobal(QPoint(x, y)));
}

void ActionEditor::MoveSelected(int step) {
    const QList<QTableWidgetItem*> selected = ui_.list->selectedItems();
    if (selected.isEmpty()) return;
    const int i = selected.front()->row();
    const int j = i + step;
    const SequenceSet before = host_.Session().model.sequences;
    // When SwapActions refuses, nothing is recorded and the list stays as it is.
    if (!SwapActions(host_.Session().model.sequences, i, j)) return;
    host_.Session().model.sequenceChanges.rectangles = true;
    host_.RecordSequences(before);
    const QSignalBlocker quiet(ui_.list);
    // The two items are exchanged rather than rebuilt, so the list matches the swapped set without
    // a full ShowList, and the moved row stays selected.
    QTableWidgetItem* a = ui_.list->takeItem(i, 0);
    QTableWidgetItem* b = ui_.list->takeItem(j, 0);
    ui_.list->setItem(i, 0, b);
    ui_.list->setItem(j, 0, a);
    ui_.list->clearSelection();
    ui_.list->selectRow(j);
    host_.Session().ChooseAction(j);
}

bool ActionEditor::DropAllowed() const {
    // A drop needs a chosen action and a chosen sequence below sequenceCount.
    return panel_.SelectedAction() >= 0 && panel_.SelectedSequence() >= 0 &&
           panel_.SelectedSequence() < host_.Session().model.sequences.sequenceCount;
}

void ActionEditor::DropOnAngle(int angle, PanelPicture&) {
    if (!DropAllowed() || panel_.SelectedAction() >= kMaxActions || angle < 0 || angle >= kAngles) return;
    const SequenceSet before = host_.Session().model.sequences;
    // The slot stores the sequence index plus one, matching what ShowAngles subtracts.
    Slot(host_.Session().model.sequences, panel_.SelectedAction(), angle) = panel_.SelectedSequence() + 1;
    host_.Session().model.sequenceChanges.rectangles = true;
    host_.RecordSequences(before);
    DrawAngleBox(angle, panel_.SelectedSequence());
}

void ActionEditor::PreviewAngle(int angle) {
    SequenceSet& set = host_.Session().model.sequences;
    if (set.actionCount <= 0 || panel_.SelectedAction() < 0 || panel_.SelectedAction() >= kMaxActions) return;
    if (angle < 0 || angle >= kAngles) return;
    // An empty slot gives -1, which is passed to ChooseSequence unchanged; the strip then shows
    // the chosen sequence from its first frame.
    host_.Session().ChooseSequence(Slot(set, panel_.SelectedAction(), angle) - 1);
    panel_.ShowSequenceFrames(panel_.SelectedSequence());
    panel_.Attachments().SelectStripFrame(0);
}

void ActionEditor::SelectAction(std::int32_t a) {
    // Rows outside the list are ignored, so the session is only told of actions the list shows.
    if (a < 0 || a >= ui_.list->rowCount()) return;
    ui_.list->clearSelection();
    ui_.list->selectRow(a);
    host_.Session().ChooseAction(a);
    ShowAngles(a);
}

}  // namespace zra
