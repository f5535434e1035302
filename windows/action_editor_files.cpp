// The files of weapon and shield points on the action list's menu: one action's points, or
// those of every action, one file per action named after it.
#include <QAction>
#include <QMenu>

#include "sequence/attachments.h"
#include "windows/action_editor.h"
#include "windows/attachment_editor.h"
#include "windows/panel_host.h"
#include "windows/panel_widgets.h"
#include "windows/sequence_panel.h"

namespace zra {

namespace {

constexpr const char* kLoadTitles[4] = {"Load Weapon", "Load Shield", "Load All Weapon", "Load All Shield"};
constexpr const char* kSaveTitles[4] = {"Save Weapon", "Save Shield", "Save All Weapon", "Save All Shield"};

// Even PointFiles values (kWeaponFile 0, kAllWeaponFiles 2) give Weapon and odd ones (1, 3) give
// Shield, so the enum must keep weapon and shield commands alternating.
AttachmentKind KindOf(int files) { return files % 2 == 0 ? AttachmentKind::Weapon : AttachmentKind::Shield; }

}  // namespace

// Four load items, a separator, then four save items. Each item is stored at its PointFiles index,
// carries that index as data and captures it in its handler. The list is the connection's context,
// so the handlers stop with the list.
void ActionEditor::BuildPointFileMenu() {
    for (int files = 0; files < 4; ++files) {
        QAction* item = ui_.loadActions[std::size_t(files)] = ui_.menu->addAction(kLoadTitles[files]);
        item->setData(files);
        QObject::connect(item, &QAction::triggered, ui_.list, [this, files] { LoadPoints(files); });
    }
    ui_.menu->addSeparator();
    for (int files = 0; files < 4; ++files) {
        QAction* item = ui_.saveActions[std::size_t(files)] = ui_.menu->addAction(kSaveTitles[files]);
        item->setData(files);
        QObject::connect(item, &QAction::triggered, ui_.list, [this, files] { SavePoints(files); });
    }
    ui_.menu->addSeparator();
}

std::string ActionEditor::SelectedActionCaption() const {
    const QList<QTableWidgetItem*> selected = ui_.list->selectedItems();
    // Only the first selected item's text is used. It becomes the file name proposed by the
    // dialogs, and is empty with no selection.
    return selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
}

std::vector<std::string> ActionEditor::AllPointFiles(const std::string& chosen) const {
    // Capped by both the model's action count and the list's rows, so only rows that both have get
    // a file. A row without an item passes an empty name to AllAttachmentFileName.
    const std::int32_t count = std::min(host_.Session().model.sequences.actionCount, ui_.list->rowCount());
    std::vector<std::string> files;
    for (int row = 0; row < count; ++row) {
        const QTableWidgetItem* item = ui_.list->item(row, 0);
        files.push_back(AllAttachmentFileName(chosen, item ? item->text().toStdString() : std::string()));
    }
    return files;
}

void ActionEditor::LoadPoints(int files) { PointFileCommand(files, false); }

void ActionEditor::SavePoints(int files) { PointFileCommand(files, true); }

void ActionEditor::PointFileCommand(int files, bool save) {
    // Values outside the four PointFiles commands do nothing.
    if (files < kWeaponFile || files > kAllShieldFiles) return;
    const std::string proposed = SelectedActionCaption();
    const auto path = save ? host_.AskSave(FileKind::Points, kTextSaveFilter, 1, kSaveTitles[files], proposed, ".txt")
                           : host_.AskOpen(FileKind::Points, kTextOpenFilter, 1, kLoadTitles[files], proposed);
    // Without a path from the dialog, nothing is read or written.
    if (!path) return;
    EditModel& s = host_.Session().model;
    const AttachmentKind kind = KindOf(files);
    const auto run = [&](const std::string& file, std::int32_t action) {
        if (save) {
            SaveAttachmentFile(s.sequences, s.attachments, file, action, kind, s.document.header.width);
        } else {
            LoadAttachmentFile(s.sequences, s.attachments, file, action, kind, s.document.header.width);
        }
    };
    host_.Guarded([&] {
        // A single-file command works on the panel's selected action. An "All" command uses the
        // row index as the action index: with 3 rows, files 0, 1 and 2 go to actions 0, 1 and 2.
        if (files == kWeaponFile || files == kShieldFile) {
            run(*path, panel_.SelectedAction());
            return;
        }
        const std::vector<std::string> all = AllPointFiles(*path);
        for (std::size_t a = 0; a < all.size(); ++a) run(all[a], static_cast<std::int32_t>(a));
        // Every action's points of the kind are in files now.
        if (save) (kind == AttachmentKind::Weapon ? s.sequenceChanges.weapons : s.sequenceChanges.shields) = false;
    });
    // Also after a file that stopped part way: what it did read is shown.
    if (!save) panel_.Attachments().ShowStored(kind);
}

}  // namespace zra
